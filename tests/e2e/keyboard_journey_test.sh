#!/usr/bin/env bash
# The keyboard user's journey, on the real program in the desktop of
# desktop.sh with a real window manager (openbox): after one start, no
# pointer. Starting the program again, as a launcher does with its startup id,
# raises the calendar with the focus on today and ends the launch; the arrow
# keys move to a day, the menu key opens the add dialog on it, and an appointment with
# a reminder, repeated weekly, is entered by keys; the file then holds each
# line. Shift+F10 pops up the tray's menu, its letter opens the long view, and
# the long view's year spinner goes to next year with Down.
#
# Usage: keyboard_journey_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=$1
output=$2
here=$(dirname "$0")

source "$here/desktop.sh"

# The month must stay until the end: not in the month's last minutes.
not_the_months_end() { [[ "$(date -d '+5 minutes' +%m)" == "$(date +%m)" ]]; }
wait_for 330 "a time five minutes before the month's end" not_the_months_end

start_openbox

journey=$work/journey
mkdir "$journey"
printf '' >"$journey/Appointments.txt"
printf ' 0\r\n 1\r\n' >"$journey/Options.txt"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN
start_program "$journey"
wait_for 10 "icon in the tray" find_tray_icon

# --- a second start, from a launcher -------------------------------------------------

/usr/bin/python3 "$here/startup_messages.py" watch >"$work/startup-messages.log" 2>&1 &
started+=($!)
wait_for 10 "startup-notification watcher" grep -q watching "$work/startup-messages.log"
startup_id="pebble-e2e-launcher-$$-0_TIME$(/usr/bin/python3 "$here/startup_messages.py" time)"
DESKTOP_STARTUP_ID=$startup_id "$journey/pebbleJOURNAL" >"$work/second-start.log" 2>&1 ||
    fail "the second start ended with status $?"
wait_for 10 "calendar" managed_window_titled pebbleJOURNAL
calendar=$window
wait_for 10 "the focus on the calendar" has_the_focus "$calendar"
xprop -id "$calendar" _NET_STARTUP_ID | grep -qF "= \"$startup_id\"" ||
    fail "the calendar's startup id: $(xprop -id "$calendar" _NET_STARTUP_ID)"
wait_for 10 "the launch's end" grep -qxF "remove: ID=\"$startup_id\"" "$work/startup-messages.log"
import -window root "$output/e2e-keyboard-calendar.png"

# --- an appointment by keys ---------------------------------------------------------

# The calendar opens with the focus on today; Up goes a week back, Left and
# Right from day to day.
day_of_month() { printf '%02d/%s' "$1" "$(date +%m/%Y)"; }
day_title() { LC_ALL=C date -d "$(date +%Y-%m)-$1" '+%A, %-d %B %Y'; }
today=$(date +%-d)
to_the_10th=()
for ((day = today; day - 7 >= 10; day -= 7)); do to_the_10th+=(Up); done
for (( ; day > 10; day--)); do to_the_10th+=(Left); done
for (( ; day < 10; day++)); do to_the_10th+=(Right); done
xdotool key --delay 50 "${to_the_10th[@]}" Menu
add_title="Add reminder for $(day_title 10)"
wait_for 10 "add dialog on the 10th" managed_window_titled "$add_title"
wait_for 10 "the focus on the add dialog" has_the_focus "$window"
xdotool type --delay 20 "Piano lesson"
xdotool key Tab
xdotool type --delay 20 "Music School"
# The time list's first time, then "5 minutes before" by its letter.
xdotool key Tab alt+Down
sleep 0.3
xdotool key Home Return alt+b
# Recur: once a week until the 24th.
xdotool key alt+r
wait_for 10 "recurrence dialog" managed_window_titled "Appointment recurrence"
xdotool key alt+w alt+r
xdotool type --delay 20 "$(day_of_month 24)"
import -window root "$output/e2e-keyboard-recurrence.png"
xdotool key Return
wait_for 10 "recurrence dialog closing" window_gone "Appointment recurrence"
xdotool key Return
printf -v lines '00:00 %s Piano lesson @ Music School @ True @ False @ False @ False @ False\r\n' \
    "$(day_of_month 10)" "$(day_of_month 17)" "$(day_of_month 24)"
wait_for 10 "the three lines in Appointments.txt" file_holds "$journey/Appointments.txt" "$lines"
# A box says how many the series made; Return answers it.
count_box_has_the_focus() {
    local id
    id=$(xdotool getactivewindow 2>/dev/null) && [[ $id != "$calendar" ]] &&
        [[ "$(xdotool getwindowname "$id")" == pebbleJOURNAL ]]
}
wait_for 10 "the box with the series' count" count_box_has_the_focus
xdotool key Return
wait_for 10 "add dialog closing" window_gone "$add_title"

# --- the tray's menu, the long view and next year -----------------------------------

# Back from the 10th past the nine days before it to the year spinner, where
# Shift+F10 pops up the tray's menu; L is the long view's letter.
wait_for 10 "the focus back on the calendar" has_the_focus "$calendar"
xdotool key --delay 50 $(printf 'shift+Tab %.0s' {1..10}) shift+F10
sleep 0.5
xdotool key l
long_view_title="pebbleJOURNAL - Long view"
wait_for 10 "long view" managed_window_titled "$long_view_title"
wait_for 10 "the focus on the long view" has_the_focus "$window"
# The long view opens on its day scroll bar; after the month list and the
# year box comes its year spinner.
xdotool key --delay 50 Tab Tab Tab Down
next_year=$(($(date +%Y) + 1))
shows_next_year() {
    read_window "$long_view_title" &&
        [[ "$(jq -r '[.controls[] | select(.role == "text")][0].text' <<<"$shown")" == "$next_year" ]]
}
wait_for 15 "next year in the long view" shows_next_year
import -window root "$output/e2e-keyboard-long-view.png"

echo "PASS: raised with the focus by a second start, an appointment repeated weekly by keys, the menu and next year by keys"
