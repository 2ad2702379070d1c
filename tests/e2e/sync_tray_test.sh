#!/usr/bin/env bash
# The tray program syncing with a Radicale of the test's own, python3-caldav
# as the phone: the start-up sync sends the file's appointment; an outside
# edit reaches the server within 15 s; an event the phone adds reaches the
# file at the next periodic sync (--interval 1); and with a server that takes
# connections and never answers, the calendar opens at once all the same.
#
# Usage: with_radicale.sh sync_tray_test.sh PROGRAM
set -euo pipefail

program=$1
source "$(dirname "$0")/desktop.sh"

calendar_url="${RADICALE_URL}$RADICALE_USER/tray/"
curl -sf -o /dev/null -u "$RADICALE_USER:$RADICALE_PASSWORD" -X MKCALENDAR "$calendar_url"

# phone_holds SUMMARY...: the phone's calendar holds an event of each summary.
phone_holds() {
    /usr/bin/python3 - "$calendar_url" "$@" <<'PY'
import os, sys, caldav
client = caldav.DAVClient(os.environ["RADICALE_URL"], username=os.environ["RADICALE_USER"], password=os.environ["RADICALE_PASSWORD"])
summaries = {str(e.icalendar_component.get("SUMMARY")) for e in client.calendar(url=sys.argv[1]).events()}
sys.exit(0 if set(sys.argv[2:]) <= summaries else 1)
PY
}

today=$(date +%d/%m/%Y)
folder=$work/tray
mkdir "$folder"
printf '09:30 %s Dentist @ High Street @ False @ False @ False @ False @ False\r\n' "$today" >"$folder/Appointments.txt"
printf ' 0\r\n 2\r\n' >"$folder/Options.txt"
cp "$(dirname "$program")/pebbleJOURNAL-sync.so" "$folder/"
"$program" --data-dir "$folder" --sync-setup "$calendar_url" --user "$RADICALE_USER" \
    --password-command 'printf "%s\n" "$RADICALE_PASSWORD"' --interval 1 >/dev/null </dev/null
start_program "$folder"
wait_for 20 "start-up sync" phone_holds Dentist
started_at=$SECONDS

printf '18:00 %s Walk @  @ False @ False @ False @ False @ False\r\n' "$today" >>"$folder/Appointments.txt"
wait_for 15 "outside edit on the server" phone_holds Dentist Walk

/usr/bin/python3 - "$calendar_url" <<'PY'
import os, sys, caldav
client = caldav.DAVClient(os.environ["RADICALE_URL"], username=os.environ["RADICALE_USER"], password=os.environ["RADICALE_PASSWORD"])
client.calendar(url=sys.argv[1]).save_event(
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\nUID:phone-tea\r\n"
    "DTSTAMP:20260101T000000Z\r\nDTSTART:20300101T160000\r\nSUMMARY:Tea\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
PY
tea_in_file() { grep -q ' Tea @' "$folder/Appointments.txt"; }
wait_for $((started_at + 75 - SECONDS)) "phone's event in the file at the periodic sync" tea_in_file
stop_program TERM

# A server that takes the connection and never says a word.
silent_port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -c 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(8)
held = [s.accept()[0] for _ in range(8)]
time.sleep(600)' "$silent_port" &
started+=($!)
sed -i "s|^calendar-url .*|calendar-url http://127.0.0.1:$silent_port/calendar/|" "$folder/Sync.txt"
start_program "$folder"
wait_for 10 "icon in the tray" find_tray_icon
sleep 1 # the start-up sync is under way, and waits for its answer
click_icon 1
wait_for 3 "calendar while the server keeps silent" calendar_found
stop_program TERM
