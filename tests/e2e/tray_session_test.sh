#!/usr/bin/env bash
# The real program in a real X server, as a user meets it: Xvfb as the screen,
# trayer as the notification area, dunst as the notification server, all on a
# private session bus. Three runs:
#   1. a first start without data files: the two error boxes, answered; both
#      files written at SIGTERM;
#   2. a start with data files: the icon in the tray with its tip, the start-up
#      notification, the reminders of the minute after start-up, and SIGTERM
#      writing both files back unchanged;
#   3. the X server going away with the session while an error box waits:
#      both files still written.
# Screenshots go to the output folder.
#
# Usage: tray_session_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=$1
output=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/pebble-e2e-XXXXXX")
started=() # every process this script starts, stopped by its id at the end

stop_all() {
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
    done
    for i in "${started[@]}"; do
        wait "$i" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop_all EXIT

fail() {
    echo "FAIL: $*" >&2
    local log
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; } >&2
    done
    exit 1
}

# poll SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds; 1 on timeout.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# wait_for SECONDS WHAT COMMAND...
wait_for() {
    local seconds=$1 what=$2
    shift 2
    poll "$seconds" "$@" || fail "no $what within $seconds s"
}

# --- the desktop -------------------------------------------------------------

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb

# Xvfb picks a free display and writes its number once it accepts clients.
# -noreset: it would otherwise reset whenever its last client leaves, and
# whatever connects during the reset fails.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
started+=("$xvfb_pid")
wait_for 20 "X server" test -s "$work/display"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS" >"$work/dbus.log" 2>&1 &
started+=($!)
wait_for 10 "session bus" test -S "$XDG_RUNTIME_DIR/bus"

tray_is_up() {
    kill -0 "$1" 2>/dev/null && xwininfo -root -tree | grep -q '"panel": ("panel" "trayer")'
}
# trayer sometimes fails on its first try.
for attempt in 1 2 3 4 5; do
    trayer --edge bottom --align right --widthtype pixel --width 100 --height 24 >"$work/trayer.log" 2>&1 &
    tray_pid=$!
    if poll 5 tray_is_up "$tray_pid"; then
        started+=("$tray_pid")
        break
    fi
    kill "$tray_pid" 2>/dev/null || true
    wait "$tray_pid" 2>/dev/null || true
    ((attempt < 5)) || fail "trayer did not start"
done

notification_server_is_up() {
    dbus-send --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null | grep -q "boolean true"
}
dunst >"$work/dunst.log" 2>&1 &
started+=($!)
wait_for 10 "dunst on the bus" notification_server_is_up

# Every call to the notification server, one JSON object a line.
busctl --address="$DBUS_SESSION_BUS_ADDRESS" monitor --json=short org.freedesktop.Notifications \
    >"$work/bus.jsonl" 2>"$work/busctl.log" &
started+=($!)
monitor_is_up() {
    dbus-send --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
        org.freedesktop.Notifications.GetServerInformation >/dev/null 2>&1
    grep -q GetServerInformation "$work/bus.jsonl"
}
wait_for 10 "bus monitor" monitor_is_up

# Title and body of every notification so far, one ["title","body"] a line.
notifications() {
    jq -c 'select(.member == "Notify") | [.payload.data[3], .payload.data[4]]' "$work/bus.jsonl"
}
notification_count() {
    notifications | wc -l
}
count_at_least() {
    (($(notification_count) >= $1))
}
expected_notification() {
    jq -cn --arg title "$1" --arg body "$2" '[$title, $body]'
}

# --- the program -------------------------------------------------------------

# start_program FOLDER: a copy of the program in FOLDER, started from there.
start_program() {
    cp "$program" "$1/pebbleJOURNAL"
    "$1/pebbleJOURNAL" >"$work/program-$(basename "$1").log" 2>&1 &
    program_pid=$!
    started+=("$program_pid")
}

# The program is this script's child: once ended it stays a zombie until waited for.
program_has_ended() {
    local state
    read -r _ _ state _ 2>/dev/null <"/proc/$program_pid/stat" || return 0
    [[ $state == Z ]]
}

# stop_program SIGNAL: sends it and waits for the program to end with status 0.
stop_program() {
    kill "-$1" "$program_pid"
    wait_for 15 "end of the program after SIG$1" program_has_ended
    local status=0
    wait "$program_pid" || status=$?
    ((status == 0)) || fail "the program ended with status $status after SIG$1"
}

# A visible top-level window titled exactly TITLE, other than the ids given.
visible_window_titled() {
    local title=$1 id
    shift
    for id in $(xdotool search --onlyvisible --maxdepth 1 --name "^$title\$" 2>/dev/null); do
        [[ " $* " == *" $id "* ]] && continue
        [[ "$(xdotool getwindowname "$id")" == "$title" ]] && { echo "$id"; return 0; }
    done
    return 1
}

answer_box() {
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers Return
}

expect_file() {
    local file=$1 expected=$2
    [ -f "$file" ] || fail "$(basename "$file") was not written"
    cmp -s "$file" <(printf '%s' "$expected") ||
        fail "$(basename "$file") holds $(od -c "$file" | head -5), expected $(printf '%s' "$expected" | od -c | head -5)"
}

# --- 1. first start ----------------------------------------------------------

first=$work/first-start
mkdir "$first"
before=$(notification_count)
start_program "$first"

# A box is shown for each missing file, first the appointments, then the options.
box_found() { box=$(visible_window_titled "$@"); }
wait_for 20 "error box for Appointments.txt" box_found pebbleJournal
first_box=$box
import -window root "$output/e2e-first-start-box.png"
answer_box "$first_box"
wait_for 20 "error box for Options.txt" box_found pebbleJournal "$first_box"
answer_box "$box"

wait_for 20 "start-up notification of the first start" count_at_least $((before + 1))
[[ "$(notifications | sed -n "$((before + 1))p")" == "$(expected_notification \
    "$(LC_ALL=C date '+%A, %-d %B %Y')" "No appointments on this day")" ]] ||
    fail "first start-up notification: $(notifications | tail -n 1)"

stop_program TERM
expect_file "$first/Appointments.txt" ""
expect_file "$first/Options.txt" $' 0\r\n 0\r\n'

# --- 2. a day with appointments ------------------------------------------------

# The first reminder pass comes one minute after start-up, so a reminder due
# in the minute after start-up is the one to check. Start at most 40 s into a
# minute, so that start-up surely ends within it, and not in the day's last
# minute, so that today stays today.
while :; do
    now=$(date +%s)
    minute_start=$((now - now % 60))
    ((now - minute_start <= 40)) && [[ "$(date -d "@$minute_start" +%H:%M)" != 23:59 ]] && break
    sleep 1
done
due=$((minute_start + 60))
today=$(date -d "@$minute_start" +%d/%m/%Y)
yesterday=$(date -d "$(date -d "@$minute_start" +%F) 12:00 1 day ago" +%d/%m/%Y)
due_time=$(date -d "@$due" +%H:%M)
today_title=$(LC_ALL=C date -d "@$minute_start" '+%A, %-d %B %Y')

appointments="00:00 $today Early start @  @ False @ False @ False @ False @ False"$'\r\n'
appointments+="$due_time $today Tea & <cake> @ Kitchen @ False @ False @ False @ False @ True"$'\r\n'
appointments+="12:00 $yesterday Gone by @ Old Town @ True @ True @ True @ True @ True"$'\r\n'
appointments+="$due_time $today Call the plumber @  @ True @ False @ False @ False @ True"$'\r\n'
options=$' 0\r\n 2\r\n'

day=$work/day
mkdir "$day"
printf '%s' "$appointments" >"$day/Appointments.txt"
printf '%s' "$options" >"$day/Options.txt"
dunstctl close-all # so that the screenshot shows this run's notification alone
before=$(notification_count)
start_program "$day"

wait_for 20 "start-up notification" count_at_least $((before + 1))
(($(date +%s) < due)) || fail "start-up took until the next minute; the reminder check cannot be timed"
sleep 1 # dunst draws it
import -window root "$output/e2e-notification.png"
[[ "$(notifications | sed -n "$((before + 1))p")" == "$(expected_notification "$today_title" \
    $'00:00 Early start\n'"$due_time"$' Tea &amp; &lt;cake&gt; @ Kitchen\n'"$due_time Call the plumber")" ]] ||
    fail "start-up notification: $(notifications | tail -n 1)"

# The icon sits in trayer's panel; hovering it shows its tip.
panel=$(xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ { print $1 }')
icon_line=$(xwininfo -tree -id "$panel" | grep '("pebbleJOURNAL" "pebbleJOURNAL")') || fail "no icon in the tray"
read -r icon_x icon_y < <(sed -E 's/.* \+(-?[0-9]+)\+(-?[0-9]+)$/\1 \2/' <<<"$icon_line")
# Qt shows a tip once the pointer has entered the icon and moved on it.
xdotool mousemove $((icon_x + 10)) $((icon_y + 10))
sleep 0.3
xdotool mousemove $((icon_x + 11)) $((icon_y + 11))
# The tip is the program's one visible top-level window here (its title is not its text).
tip_found() { [ -n "$(xdotool search --onlyvisible --maxdepth 1 --class '^pebbleJOURNAL$' 2>/dev/null)" ]; }
wait_for 10 "tip over the icon" tip_found
import -window root "$output/e2e-tray.png"
xdotool mousemove 600 400

# Two reminders of the same minute, in table order, at the first pass.
wait_for $((due + 75 - $(date +%s))) "reminders" count_at_least $((before + 3))
[[ "$(notifications | sed -n "$((before + 2)),$((before + 3))p")" == \
    "$(expected_notification Reminder "Tea &amp; &lt;cake&gt; @ Kitchen ($due_time)")"$'\n'"$(expected_notification \
        Reminder "Call the plumber ($due_time)")" ]] ||
    fail "reminders: $(notifications | tail -n 2)"

stop_program TERM
(($(notification_count) == before + 3)) || fail "unexpected notifications: $(notifications | tail -n +$((before + 4)))"
expect_file "$day/Appointments.txt" "$appointments"
expect_file "$day/Options.txt" "$options"

# --- 3. the session ends with the X server ---------------------------------------

# The session ends while the program waits in the error box for its missing
# Options.txt. Appointments.txt is written as someone might have edited it on
# Linux (bare LF); it loads fine and is written back in the program's own
# form, so finding that form proves the program wrote it on its way out.
ending=$work/session-end
mkdir "$ending"
printf '09:30 %s Dentist @ High Street @ True @ False @ False @ True @ False\n' "$today" >"$ending/Appointments.txt"
start_program "$ending"
wait_for 20 "error box for Options.txt" box_found pebbleJournal

kill "$xvfb_pid"
wait_for 15 "end of the program after the X server went" program_has_ended
expect_file "$ending/Appointments.txt" "09:30 $today Dentist @ High Street @ True @ False @ False @ True @ False"$'\r\n'
expect_file "$ending/Options.txt" $' 0\r\n 0\r\n'

echo "PASS: first start, tray icon and tip, start-up notification, reminders, SIGTERM and session end"
