#!/usr/bin/env bash
# The click-to-window time measured from outside: the real program in the
# end-to-end desktop (Xvfb, trayer, dunst), a left click on its tray icon
# until its calendar is mapped, COUNT times on an empty table and COUNT times
# on the full one. Prints each run's median, range and first click in
# milliseconds.
#
# Usage: click_to_window.sh PROGRAM FULL_JOURNAL_FILE [COUNT] [openbox]
#   PROGRAM: build/src/pebbleJOURNAL; FULL_JOURNAL_FILE: the full table's
#   writer, build/tests/e2e/full_journal_file; openbox: with that window
#   manager, the time until the frame that holds the calendar is mapped.
set -euo pipefail

program=$1
full_journal_file=$2
count=${3:-30}
window_manager=${4:-}
here=$(dirname "$0")

source "$here/../tests/e2e/desktop.sh"

if [[ $window_manager == openbox ]]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    started+=($!)
    window_manager_is_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
    wait_for 10 "openbox" window_manager_is_up
fi

# measure NAME: starts the program on $work/NAME, clicks, and ends it.
measure() {
    local folder=$work/$1
    start_program "$folder"
    wait_for 20 "icon in the tray" find_tray_icon
    sleep 2 # start-up over, as when a user first clicks
    /usr/bin/python3 "$here/click_to_window.py" $((icon_x + 11)) $((icon_y + 11)) "$count" >"$work/$1.times"
    sort -n "$work/$1.times" | awk -v name="$1" -v first="$(head -n 1 "$work/$1.times")" '{ t[NR] = $1 }
        END { printf "%s: median %.1f ms, from %.1f to %.1f ms over %d clicks, the first %.1f ms\n", name, t[int((NR + 1) / 2)], t[1], t[NR], NR, first }'
    stop_program TERM
}

mkdir "$work/empty" "$work/full"
printf '' >"$work/empty/Appointments.txt"
"$full_journal_file" >"$work/full/Appointments.txt"
for folder in empty full; do
    printf ' 0\r\n 1\r\n' >"$work/$folder/Options.txt"
done
measure empty
measure full
