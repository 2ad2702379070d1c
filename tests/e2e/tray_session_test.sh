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

source "$(dirname "$0")/desktop.sh"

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
find_tray_icon || fail "no icon in the tray"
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
