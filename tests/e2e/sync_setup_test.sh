#!/usr/bin/env bash
# --sync-setup and --sync-off as a user meets them, against a Radicale of the
# test's own (run by with_radicale.sh): a calendar's address taken as it is,
# the calendars found from the server's address, chosen by name or listed,
# the settings kept 0600 without the password, the sync state kept for the
# same calendar only; and one clear line for a wrong password, no server, a
# server that is no CalDAV server, and plain http to another machine.
#
# Usage: with_radicale.sh sync_setup_test.sh PROGRAM
set -euo pipefail

program=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/pebble-sync-setup-XXXXXX")
web=
cleanup() {
    if [ -n "$web" ]; then
        kill "$web" 2>/dev/null || true
        wait "$web" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run ARGUMENT...: the program on the test's data folder, with no terminal,
# setting out, err and status.
run() {
    status=0
    setsid -w "$program" --data-dir "$work/data" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

# expect STATUS: the last run ended so, and wrote at most one error line.
expect() {
    [[ $status == "$1" ]] || fail "expected status $1, got $status; output: $out; errors: $err"
    [[ $(wc -l <"$work/err") -le 1 ]] || fail "more than one error line: $err"
}

make_calendar() { # NAME DISPLAYNAME
    curl -sf -o /dev/null -u "$RADICALE_USER:$RADICALE_PASSWORD" -X MKCALENDAR -H 'Content-Type: application/xml' \
        --data "<?xml version=\"1.0\"?><C:mkcalendar xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><D:set><D:prop><D:displayname>$2</D:displayname></D:prop></D:set></C:mkcalendar>" \
        "${RADICALE_URL}$RADICALE_USER/$1/"
}

# The phone's view of a calendar: how many events it holds.
events_in() { # DISPLAYNAME
    /usr/bin/python3 - "$1" <<'PY'
import os, sys, caldav
client = caldav.DAVClient(os.environ["RADICALE_URL"], username=os.environ["RADICALE_USER"], password=os.environ["RADICALE_PASSWORD"])
calendar = next(c for c in client.principal().calendars() if c.name == sys.argv[1])
print(len(calendar.events()))
PY
}

mkdir "$work/data"
printf '09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True @ False\r\n' >"$work/data/Appointments.txt"
password_command='printf "%s\n" "$RADICALE_PASSWORD"'
work_url="${RADICALE_URL}$RADICALE_USER/work/"
make_calendar work Work

# A calendar's own address is taken as it is.
run --sync-setup "$work_url" --user "$RADICALE_USER" --password-command "$password_command"
expect 0
[[ $out == "Set up sync with the calendar \"Work\" at $work_url, every 5 minutes." ]] || fail "setup said: $out"
[[ $(stat -c %a "$work/data/Sync.txt") == 600 ]] || fail "Sync.txt is $(stat -c %a "$work/data/Sync.txt")"
grep -qF "$RADICALE_PASSWORD" "$work/data/Sync.txt" && fail "Sync.txt holds the password"
grep -qxF "password-command $password_command" "$work/data/Sync.txt" || fail "Sync.txt lacks the command: $(cat "$work/data/Sync.txt")"
[[ $(events_in Work) == 0 ]] || fail "the check of writing left an event behind"

# From the server's own address, two calendars and none chosen: both listed.
make_calendar home%20stuff Home
run --sync-setup "$RADICALE_URL" --user "$RADICALE_USER" --password-command "$password_command"
expect 2
[[ $out == *$'work\tWork\t'"$work_url"* && $out == *$'home stuff\tHome\t'"${RADICALE_URL}$RADICALE_USER/home%20stuff/"* ]] ||
    fail "the calendars were not listed: $out"
[[ $err == "pebbleJOURNAL: there are 2 calendars at $RADICALE_URL; choose one with --calendar NAME" ]] || fail "$err"
run --sync-setup "$RADICALE_URL" --user "$RADICALE_USER" --password-command "$password_command" --calendar Nowhere
expect 2
[[ $out == *$'work\tWork'* ]] || fail "an unknown calendar's name did not list the calendars: $out"

# Set up again for the same calendar, by its display name: the sync state stays.
echo "state" >"$work/data/Sync.state"
echo "journal" >"$work/data/Sync.journal"
run --sync-setup "$RADICALE_URL" --user "$RADICALE_USER" --password-command "$password_command" --calendar Work --interval 30
expect 0
[[ $out == *" at $work_url, every 30 minutes." ]] || fail "setup said: $out"
[[ -f $work/data/Sync.state && -f $work/data/Sync.journal ]] || fail "the sync state of the same calendar was dropped"
grep -qx "interval 30" "$work/data/Sync.txt" || fail "the interval was not kept"
# Another calendar, by the last part of its path: what was synced before says nothing of it.
run --sync-setup "$RADICALE_URL" --user "$RADICALE_USER" --password-command "$password_command" --calendar "home stuff"
expect 0
[[ ! -e $work/data/Sync.state && ! -e $work/data/Sync.journal ]] || fail "the sync state of another calendar was kept"
grep -qxF "calendar-url ${RADICALE_URL}$RADICALE_USER/home%20stuff/" "$work/data/Sync.txt" || fail "$(cat "$work/data/Sync.txt")"

# What cannot be used is said in one line, and the settings stay as they were.
cp "$work/data/Sync.txt" "$work/settings-before"
run --sync-setup "$work_url" --user "$RADICALE_USER" --password-command "echo wrong"
expect 1
authority=${RADICALE_URL#http://}
[[ $err == "pebbleJOURNAL: the server at ${authority%/} refuses the login of $RADICALE_USER" ]] || fail "$err"
run --sync-setup "http://127.0.0.1:1/" --user "$RADICALE_USER" --password-command "$password_command"
expect 1
[[ $err == "pebbleJOURNAL: cannot reach 127.0.0.1:1: "* ]] || fail "$err"
# The password command is not even run for plain http to another machine.
run --sync-setup "http://192.0.2.1/" --user "$RADICALE_USER" --password-command "touch '$work/asked'; echo pw"
expect 1
[[ $err == "pebbleJOURNAL: will not send the password over plain http to 192.0.2.1; use its https address" ]] || fail "$err"
[[ ! -e $work/asked ]] || fail "the password was asked for"
# No password on the command line and no terminal to ask on.
run --sync-setup "$work_url" --user "$RADICALE_USER"
expect 1
[[ $err == "pebbleJOURNAL: the password of $RADICALE_USER is needed: run this in a terminal, or give --password-command" ]] || fail "$err"
# Over https, a certificate signed by nobody the system trusts.
bash "$(dirname "$0")/../support/with_radicale.sh" --tls bash -c \
    'setsid -w "$0" --data-dir "$1" --sync-setup "$RADICALE_URL" --user "$RADICALE_USER" --password-command "echo $RADICALE_PASSWORD" \
        </dev/null >"$2/out" 2>"$2/err"; echo $? >"$2/status"; echo "$RADICALE_URL" >"$2/tls-url"' "$program" "$work/data" "$work"
status=$(cat "$work/status") err=$(cat "$work/err") tls_server=$(cat "$work/tls-url")
tls_server=${tls_server#https://}
[[ $tls_server == 127.0.0.1:* ]] || fail "the https server did not start"
expect 1
[[ $err == "pebbleJOURNAL: cannot reach ${tls_server%/}: "*certificate* ]] || fail "$err"

# A web server that is no CalDAV server.
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir "$work/site"
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$work/site" "$port" >/dev/null 2>&1 &
web=$!
for _ in $(seq 50); do
    curl -s -o /dev/null "http://127.0.0.1:$port/" && break
    sleep 0.1
done
run --sync-setup "http://127.0.0.1:$port/" --user "$RADICALE_USER" --password-command "$password_command"
expect 1
[[ $err == "pebbleJOURNAL: http://127.0.0.1:$port/ is no CalDAV server (it answers with status 501)" ]] || fail "$err"
cmp -s "$work/settings-before" "$work/data/Sync.txt" || fail "a failed setup changed the settings"

# Sync off: the settings and the state are gone, the appointments stay.
echo "state" >"$work/data/Sync.state"
echo "journal" >"$work/data/Sync.journal"
run --sync-off
expect 0
[[ $out == "Sync with ${RADICALE_URL}$RADICALE_USER/home%20stuff/ is off; the appointments stay." ]] || fail "$out"
[[ ! -e $work/data/Sync.txt && ! -e $work/data/Sync.state && ! -e $work/data/Sync.journal ]] || fail "sync off left its files"
[[ -s $work/data/Appointments.txt ]] || fail "sync off touched the appointments"
run --sync-off
expect 0
[[ $out == "Sync was not set up." ]] || fail "$out"
echo "PASS"
