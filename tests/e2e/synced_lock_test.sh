#!/usr/bin/env bash
# A data folder that a sync engine shares with another computer, on the
# desktop of desktop.sh: while a copy runs, the engine takes any lock out of
# the folder and puts the other computer's in its place, and the lock where
# the running copy keeps it is lost too. A second start still hands over to
# the running copy: one copy, one tray icon, each reminder once. Nothing of
# the run is written into the data folder, and the state file is the user's
# alone in the user's state folder.
# The program's clock is set and sped up tenfold by libfaketime.
#
# Usage: synced_lock_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=$1
output=$2

source "$(dirname "$0")/desktop.sh"

today=$(date +%F)
day=$(date -d "$today" +%d/%m/%Y)
appointments="11:02 $day Standup @  @ False @ False @ False @ False @ True"$'\r\n'
options=$' 0\r\n 2\r\n'
home=$work/synced
mkdir "$home"
printf '%s' "$appointments" >"$home/Appointments.txt"
printf '%s' "$options" >"$home/Options.txt"

# A lock of the other computer's, older than any age a lock is trusted for.
foreign_lock() {
    printf '%s\n' 4242 pebbleJOURNAL other-computer >"$1"
    touch -d '10 minutes ago' "$1"
}

tray_icons() {
    local panel
    panel=$(xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ { print $1 }')
    xwininfo -tree -id "$panel" | grep -c '("pebbleJOURNAL" "pebbleJOURNAL")' || true
}

reminders_shown() {
    jq -c 'select(.member == "Notify" and .payload.data[3] == "Reminder" and .payload.data[4] == "Standup (11:02)")' \
        "$work/bus.jsonl" | wc -l
}
reminder_shown() { (($(reminders_shown) >= 1)); }

program_launcher=(env LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 FAKETIME="@$today 11:00:00 x10")
start_program "$home"
wait_for 20 "start-up notification" count_at_least 1
wait_for 10 "tray icon" find_tray_icon

lock=$(compgen -G "$XDG_RUNTIME_DIR/pebbleJOURNAL-*.lock") || fail "no lock in the runtime folder: $(ls "$XDG_RUNTIME_DIR")"
rm "$lock"
foreign_lock "$home/pebbleJOURNAL.lock"
foreign_lock "$lock"

second_status=0
timeout 10 "$home/pebbleJOURNAL" >"$work/second.out" 2>"$work/second.err" || second_status=$?
((second_status == 0)) || fail "the second start ended with status $second_status: $(cat "$work/second.err")"
wait_for 10 "calendar opened by the second start" calendar_found
(($(copies_running_from "$home") == 1)) || fail "$(copies_running_from "$home") copies run"
(($(tray_icons) == 1)) || fail "$(tray_icons) tray icons"

# 11:02 comes 12 s after the start; a minute of the program's clock more is 6 s.
wait_for 30 "the reminder" reminder_shown
sleep 7
(($(reminders_shown) == 1)) || fail "the reminder came $(reminders_shown) times"

stop_program TERM
# The journal of the appointments' identities belongs with them; nothing of
# this computer's run does.
[[ "$(ls "$home")" == $'Appointments.journal\nAppointments.txt\nOptions.txt\npebbleJOURNAL\npebbleJOURNAL-desktop.so\npebbleJOURNAL.lock' ]] ||
    fail "the data folder holds $(ls "$home")"
state=$(compgen -G "$XDG_STATE_HOME/pebbleJOURNAL/pebbleJOURNAL-*.state") || fail "no state file in $XDG_STATE_HOME"
[[ "$(stat -c %a "$state")" == 600 && "$(stat -c %a "$XDG_STATE_HOME/pebbleJOURNAL")" == 700 ]] ||
    fail "state file of mode $(stat -c %a "$state") in a folder of mode $(stat -c %a "$XDG_STATE_HOME/pebbleJOURNAL")"

echo "PASS: with the locks replaced by another computer's, a second start hands over: one copy, one icon, one reminder"
