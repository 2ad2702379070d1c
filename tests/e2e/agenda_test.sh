#!/usr/bin/env bash
# The command line as a status bar or a script meets it, with no X server, no
# Wayland and no session bus: `--agenda` prints a day's agenda exactly, from
# the program's own folder or from --data-dir; --help, --version and mistaken
# command lines end with their statuses; none of it changes anything in the
# data folder, whose lock a running tray program holds meanwhile. Started
# without its tray module, the program says so.
#
# Usage: agenda_test.sh PROGRAM VERSION
set -euo pipefail

program=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

work=$(mktemp -d "${TMPDIR:-/tmp}/pebble-agenda-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run ARGUMENT...: runs the program, setting out, err and status.
run() {
    status=0
    "$@" >"$work/out" 2>"$work/err" || status=$?
    out=$(cat "$work/out"; echo .)
    out=${out%.}
    err=$(cat "$work/err")
}

# expect STATUS OUT ERR: what the last run gave, exactly.
expect() {
    [[ $status == "$1" && $out == "$2" && $err == "$3" ]] ||
        fail "expected status $1, output $(printf %q "$2"), errors $(printf %q "$3");" \
            "got status $status, output $(printf %q "$out"), errors $(printf %q "$err")"
}

# The program installed alone in its folder, with its data files.
folder=$work/installed
mkdir "$folder"
cp "$program" "$folder/pebbleJOURNAL"
flags="@ True @ False @ False @ True @ False"
# Today's lines stand apart from the rest; bare LF ends and Windows-1252
# texts are read as the tray program reads them.
write_appointments() {
    printf '%s\r\n' \
        "14:00 $1 Team meeting @  $flags" \
        "09:30 $1 Dentist @ High Street $flags" \
        "10:00 12/03/2004 Tie A @  $flags" >"$folder/Appointments.txt"
    printf '%s\n' \
        "09:00 12/03/2004 Caf"$'\xe9'" L"$'\xf6'"we @ Stra"$'\xdf'"e 5 $flags" \
        "10:00 12/03/2004 Tie C @ & <b> $flags" \
        "23:59 12/03/2004 Late @  $flags" >>"$folder/Appointments.txt"
}
printf ' 1\r\n 2\r\n' >"$folder/Options.txt"
# A lock in the folder, as an earlier build's tray program held there and
# another computer's may still appear, which the agenda neither needs nor takes.
printf '%s\n' $$ pebbleJOURNAL "$(hostname)" >"$folder/pebbleJOURNAL.lock"

# Today, read once more after the run so that midnight cannot fall in between.
for _ in 1 2 3; do
    today=$(date +%d/%m/%Y)
    write_appointments "$today"
    run "$folder/pebbleJOURNAL" --agenda
    [[ $(date +%d/%m/%Y) == "$today" ]] && break
done
expect 0 $'09:30 Dentist @ High Street\n14:00 Team meeting\n' ""

snapshot() {
    find "$folder" -printf '%p %s %T@ %m\n' | sort
    md5sum "$folder"/*
}
before=$(snapshot)

run "$folder/pebbleJOURNAL" --agenda "Friday, 12 March 2004"
march12=$'09:00 Caf\xc3\xa9 L\xc3\xb6we @ Stra\xc3\x9fe 5\n10:00 Tie A\n10:00 Tie C @ & <b>\n23:59 Late\n'
expect 0 "$march12" ""

# Another copy, elsewhere and started from yet another folder, reads the
# folder given; without it, its own folder, which has no data files.
elsewhere=$work/elsewhere
mkdir "$elsewhere"
cp "$program" "$elsewhere/pebbleJOURNAL"
(cd "$work" && run "$elsewhere/pebbleJOURNAL" --data-dir installed --agenda=12032004 && expect 0 "$march12" "")
run "$elsewhere/pebbleJOURNAL" --agenda 12/03/2004
expect 1 "" "pebbleJOURNAL: cannot read $elsewhere/Appointments.txt: File not found"
run "$elsewhere/pebbleJOURNAL" --agenda 13/03/2004 --data-dir "$folder"
expect 0 $'No appointments on this day\n' ""

run "$folder/pebbleJOURNAL" --help
[[ $status == 0 && $out == "Usage: pebbleJOURNAL "* && $err == "" ]] || fail "--help: status $status, errors $err"
run "$folder/pebbleJOURNAL" --version
expect 0 "pebbleJOURNAL $version"$'\n' ""

hint="Try 'pebbleJOURNAL --help' for more information."
run "$folder/pebbleJOURNAL" --bogus
expect 2 "" "pebbleJOURNAL: unknown option '--bogus'"$'\n'"$hint"
run "$folder/pebbleJOURNAL" --agenda 31/02/2004
expect 2 "" "pebbleJOURNAL: cannot read '31/02/2004' as a date (for example 12/03/2004 or '12 March 2004')"$'\n'"$hint"
run "$folder/pebbleJOURNAL" --agenda --version
expect 2 "" "pebbleJOURNAL: option '--version' cannot be combined with other arguments"$'\n'"$hint"

# The tray program lives in a module that this copy lacks.
run "$folder/pebbleJOURNAL"
[[ $status == 1 && $out == "" && $err == "pebbleJOURNAL: cannot start the tray program: $folder/pebbleJOURNAL-desktop.so: "* ]] ||
    fail "without its module: status $status, errors $err"

[[ "$(snapshot)" == "$before" ]] || fail "the data folder changed: $(diff <(echo "$before") <(snapshot))"
echo "PASS"
