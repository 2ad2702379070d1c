#!/usr/bin/env bash
# iCalendar in and out of the command line, as another calendar reads it:
# the full table of 32767 appointments exported and read back by
# python3-icalendar gives every appointment exactly, texts that need escaping
# included, and imported into an empty folder gives back the same file byte
# for byte, once: a second import adds nothing, and --undo takes the import
# back. An appointment whose text
# iCalendar cannot carry is named and left out; an export is written whole,
# and never writes the data folder, beside a running tray program's lock.
#
# Usage: ics_test.sh PROGRAM FULL_JOURNAL_FILE
set -euo pipefail

program=$1
full_journal_file=$2
here=$(dirname "$0")
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

work=$(mktemp -d "${TMPDIR:-/tmp}/pebble-ics-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

check() { /usr/bin/python3 "$here/ics_check.py" "$@" || fail "python3-icalendar reads $1 differently from $2"; }

folder=$work/data
mkdir "$folder"
printf '%s\n' $$ pebbleJOURNAL "$(hostname)" >"$folder/pebbleJOURNAL.lock"

# The full table, to standard output.
"$full_journal_file" >"$folder/Appointments.txt"
cp "$folder/Appointments.txt" "$work/stored"
status=0
"$program" --export-ics --data-dir "$folder" >"$work/full.ics" 2>"$work/err" || status=$?
[[ $status == 0 && ! -s $work/err ]] || fail "export of the full table: status $status, $(cat "$work/err")"
[[ $(check "$work/full.ics" "$work/stored") == 32767 ]] || fail "the full table is not exported whole"
mkdir "$work/empty"
status=0
"$program" --import-ics - --data-dir "$work/empty" <"$work/full.ics" >"$work/out" 2>"$work/err" || status=$?
[[ $status == 0 && ! -s $work/out && ! -s $work/err ]] || fail "import of the full table: status $status, $(cat "$work/err")"
cmp "$work/empty/Appointments.txt" "$work/stored" || fail "the full table does not come back byte for byte"
status=0
"$program" --import-ics "$work/full.ics" --data-dir "$work/empty" >"$work/out" 2>"$work/err" || status=$?
[[ $status == 0 && $(cat "$work/err") == "pebbleJOURNAL: 32767 appointments were in Appointments.txt already and are not added again" ]] ||
    fail "second import: status $status, $(cat "$work/err")"
cmp -s "$work/empty/Appointments.txt" "$work/stored" || fail "the second import changed Appointments.txt"
# The import is one step, which --undo takes back whole; then nothing is left to undo.
status=0
"$program" --undo --data-dir "$work/empty" >"$work/out" 2>"$work/err" || status=$?
[[ $status == 0 && $(cat "$work/out") == "Undid importing 32767 appointments." && ! -s $work/err ]] ||
    fail "undo of the import: status $status, $(cat "$work/out" "$work/err")"
[[ -f $work/empty/Appointments.txt && ! -s $work/empty/Appointments.txt ]] || fail "the undone import left appointments"
status=0
"$program" --undo --data-dir "$work/empty" >"$work/out" 2>"$work/err" || status=$?
[[ $status == 1 && ! -s $work/out && $(cat "$work/err") == "pebbleJOURNAL: Nothing to undo." ]] ||
    fail "a second undo: status $status, $(cat "$work/out" "$work/err")"

# Texts that need escaping and folding, and one iCalendar cannot carry, to a file.
flags="@ True @ False @ True @ False @ True"
printf '%s\r\n' \
    "09:30 12/03/2004 back\\slash, comma; semicolon \\n \\, \\; @ Caf"$'\xe9'" L"$'\xf6'"we \\ $flags" \
    "10:00 12/03/2004 Bell"$'\a'" @  $flags" \
    "23:59 31/12/2099 $(printf 'long %.0s' {1..40})"$'\x80'" @ $(printf 'place %.0s' {1..20}) $flags" \
    >"$folder/Appointments.txt"
sed -n '1p;3p' "$folder/Appointments.txt" >"$work/carried"
cp "$folder/Appointments.txt" "$work/stored"
echo "an older export" >"$work/out.ics"
status=0
"$program" --export-ics "$work/out.ics" --data-dir "$folder" >"$work/out" 2>"$work/err" || status=$?
[[ $status == 1 && ! -s $work/out ]] || fail "export with a bell: status $status, output $(cat "$work/out")"
[[ $(cat "$work/err") == 'pebbleJOURNAL: "Bell<U+0007>" at 10:00 12/03/2004 is left out: its description holds U+0007, which iCalendar cannot carry' ]] ||
    fail "the bell is not named: $(cat "$work/err")"
[[ $(check "$work/out.ics" "$work/carried") == 2 ]] || fail "the carried appointments are not exported"

# Nothing in the data folder changed.
cmp -s "$folder/Appointments.txt" "$work/stored" || fail "the export changed Appointments.txt"
[[ $(ls "$folder") == $'Appointments.txt\npebbleJOURNAL.lock' ]] || fail "the export left $(ls "$folder")"

# A file that cannot be written keeps the old one and says so.
status=0
"$program" --export-ics "$work/missing/out.ics" --data-dir "$folder" >/dev/null 2>"$work/err" || status=$?
[[ $status == 1 && $(tail -1 "$work/err") == "pebbleJOURNAL: cannot write $work/missing/out.ics: Path not found" ]] ||
    fail "export into a missing folder: status $status, $(cat "$work/err")"
echo "PASS"
