#!/usr/bin/env bash
# Starting the program again on the folder it runs from, as a user does from
# the launcher, on the desktop of desktop.sh:
#   1. the second start asks the running copy to open its calendar and ends
#      at once with status 0; the calendar opens by the tray, one copy runs;
#   2. a running copy that cannot answer (stopped) leaves the second start to
#      say so on stderr and end with status 1;
#   3. a copy on another folder is another program and starts as usual;
#   4. after a crash the next copy takes over the socket and the lock left
#      behind, and a second start opens its calendar;
#   5. SIGTERM ends the running copy with both files written and its socket
#      and lock gone.
# Screenshots go to the output folder.
#
# Usage: second_copy_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=$1
output=$2

source "$(dirname "$0")/desktop.sh"

appointments=$'09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True @ False\r\n'
options=$' 0\r\n 2\r\n'
home=$work/home
mkdir "$home"
printf '%s' "$appointments" >"$home/Appointments.txt"
printf '%s' "$options" >"$home/Options.txt"

# start_and_wait FOLDER: starts the program there and waits for its start-up
# notification.
start_and_wait() {
    local before
    before=$(notification_count)
    start_program "$1"
    wait_for 20 "start-up notification from $(basename "$1")" count_at_least $((before + 1))
}

# second_start FOLDER: runs the program there again, in the foreground, and
# sets second_status; its error output is in $work/second.err.
second_start() {
    second_status=0
    timeout 10 "$1/pebbleJOURNAL" >"$work/second.out" 2>"$work/second.err" || second_status=$?
    ((second_status != 124)) || fail "the second start did not end within 10 s"
}

# expect_calendar_opened_by_second_start FOLDER
expect_calendar_opened_by_second_start() {
    second_start "$1"
    ((second_status == 0)) || fail "the second start ended with status $second_status: $(cat "$work/second.err")"
    wait_for 10 "calendar opened by the second start" calendar_found
    expect_calendar_by_the_tray "$calendar"
    (($(copies_running_from "$1") == 1)) || fail "$(copies_running_from "$1") copies run from $(basename "$1")"
    program_has_ended && fail "the running copy ended"
    return 0
}

# --- 1. a second start opens the running copy's calendar --------------------

start_and_wait "$home"
calendar_found && fail "a calendar is open before the second start"
expect_calendar_opened_by_second_start "$home"
import -window root "$output/e2e-second-copy-calendar.png"

# --- 2. a running copy that cannot answer -----------------------------------

kill -STOP "$program_pid"
second_start "$home"
kill -CONT "$program_pid"
((second_status == 1)) || fail "the second start beside a stopped copy ended with status $second_status"
grep -qF "pebbleJOURNAL is already running from " "$work/second.err" ||
    fail "the second start beside a stopped copy said: $(cat "$work/second.err")"

# --- 3. a copy on another folder ----------------------------------------------

first_pid=$program_pid
other=$work/other
mkdir "$other"
printf '' >"$other/Appointments.txt"
printf '%s' "$options" >"$other/Options.txt"
start_and_wait "$other"
stop_program TERM
expect_file "$other/Options.txt" "$options"
program_pid=$first_pid

# --- 4. a crash leaves the socket behind ---------------------------------------

kill -KILL "$program_pid"
wait_for 10 "end of the killed copy" program_has_ended
wait "$program_pid" 2>/dev/null || true
[[ -n "$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'pebbleJOURNAL-*' -type s)" ]] || fail "the killed copy left no socket to take over"
start_and_wait "$home"
expect_calendar_opened_by_second_start "$home"

# --- 5. SIGTERM -------------------------------------------------------------------

stop_program TERM
expect_file "$home/Appointments.txt" "$appointments"
expect_file "$home/Options.txt" "$options"
compgen -G "$XDG_RUNTIME_DIR/pebbleJOURNAL-*" >/dev/null && fail "a socket or lock is left: $(ls "$XDG_RUNTIME_DIR")"

echo "PASS: a second start opens the running copy's calendar; a copy that cannot answer, another folder, a crash, SIGTERM"
