#!/usr/bin/env bash
# The tray program's resident memory while idle after start-up, on an empty
# table and on the full one (32767 appointments), each in the desktop the
# end-to-end tests use: Xvfb, trayer as the notification area and dunst.
# VmRSS is read once the icon is in the tray and the start-up notification
# is out, and then again each second until two readings agree (half a
# minute at most).
#
# Usage: idle_memory.sh PROGRAM FULL_JOURNAL_FILE
#   PROGRAM is the built pebbleJOURNAL, with its module beside it;
#   FULL_JOURNAL_FILE is the build's tests/e2e/full_journal_file.
set -euo pipefail

program=$(realpath "$1")
full_journal_file=$(realpath "$2")

source "$(dirname "$0")/../tests/e2e/desktop.sh"

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status"; }

# idle_resident NAME: the program started in a folder of that name, already
# holding its data files; prints its settled VmRSS in KiB and ends it.
idle_resident() {
    local folder=$work/$1 before now
    before=$(notification_count)
    start_program "$folder"
    wait_for 30 "tray icon" find_tray_icon
    wait_for 30 "start-up notification" count_at_least $((before + 1))
    now=$(resident_kib)
    for _ in {1..30}; do
        sleep 1
        before=$now
        now=$(resident_kib)
        ((now != before)) || break
    done
    echo "$now"
    stop_program TERM
}

mkdir "$work/empty" "$work/full"
printf '' >"$work/empty/Appointments.txt"
"$full_journal_file" >"$work/full/Appointments.txt"
for folder in empty full; do
    printf ' 0\r\n 2\r\n' >"$work/$folder/Options.txt"
done

empty=$(idle_resident empty)
full=$(idle_resident full)
echo "idle after start-up: empty table $empty KiB, full table $full KiB, difference $((full - empty)) KiB"
