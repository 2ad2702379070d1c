#!/usr/bin/env bash
# A sync engine's conflict copy on the real program under dunst: a
# Syncthing-style copy renamed into place beside Appointments.txt while the
# program runs gives exactly one notification naming it, with how many of its
# appointments the file lacks; nothing is taken from it, and a restart does
# not tell of it again. A copy too large to read is told of as unreadable.
# A screenshot goes to the output folder.
#
# Usage: conflict_copy_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=$1
output=$2

source "$(dirname "$0")/desktop.sh"

title="Conflict copy found"
copy=Appointments.sync-conflict-20261215-101200-ABCDEFG.txt
body="$copy holds 2 appointments that are not in Appointments.txt. Nothing was taken from it."

conflict_calls() {
    jq -c --arg title "$title" 'select(.member == "Notify" and .payload.data[3] == $title) | .payload.data' \
        "$work/bus.jsonl"
}
told_once() { (($(conflict_calls | wc -l) == 1)); }

dentist=$'09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True @ False\r\n'
barbers=$'10:00 12/03/2004 Barbers @  @ False @ False @ False @ False @ False\r\n'
meeting=$'14:00 12/03/2004 Meeting @  @ False @ False @ False @ False @ False\r\n'
folder=$work/synced
mkdir "$folder"
printf '%s' "$dentist" >"$folder/Appointments.txt"
printf ' 0\r\n 2\r\n' >"$folder/Options.txt"

start_program "$folder"
wait_for 20 "start-up notification" count_at_least 1
conflict_calls | grep -q . && fail "a conflict copy told of before there was one: $(conflict_calls)"

# Syncthing writes the other side under a temporary name and renames it.
printf '%s' "$dentist$barbers$meeting" >"$folder/.syncthing.$copy.tmp"
sleep 1 # the temporary file alone is no copy
mv "$folder/.syncthing.$copy.tmp" "$folder/$copy"
wait_for 20 "conflict copy notification" told_once
# Information: the server's usual time, normal urgency, no actions.
jq -e --arg body "$body" '.[4] == $body and .[7] == -1 and .[6] == {} and .[5] == []' <<<"$(conflict_calls)" >/dev/null ||
    fail "conflict copy notification: $(conflict_calls)"
sleep 0.5 # dunst draws it
import -window root "$output/e2e-conflict-copy.png"

# Further changes in the folder tell nothing more.
printf '%s' "$dentist$meeting" >"$folder/Appointments.txt.edited"
mv "$folder/Appointments.txt.edited" "$folder/Appointments.txt"
sleep 3
told_once || fail "the copy was told of again after a change in the folder: $(conflict_calls)"

stop_program TERM
expect_file "$folder/Appointments.txt" "$dentist$meeting"

before=$(notification_count)
start_program "$folder"
wait_for 20 "start-up notification after the restart" count_at_least $((before + 1))
sleep 3
told_once || fail "the copy was told of again after a restart: $(conflict_calls)"
stop_program TERM
expect_file "$folder/$copy" "$dentist$barbers$meeting"

# A copy of a terabyte that costs no disk: reading it whole once took the
# program down at every start. It is told of as one that cannot be read.
huge="Appointments (conflicted copy 2026-12-16 090000).txt"
truncate -s 1T "$folder/$huge"
# Not by jq's status: the monitor's last line may still be cut short.
huge_told() {
    grep -qFx -- "$(expected_notification "$title" "$huge could not be read. Nothing was taken from it.")" \
        <<<"$(notifications 2>/dev/null)"
}
start_program "$folder"
wait_for 20 "notification of the copy too large to read" huge_told
stop_program TERM
rm "$folder/$huge"

echo "PASS: a conflict copy is told of once, named with its count, and not again after a restart; one too large to read is told of as unreadable"
