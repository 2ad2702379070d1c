#!/usr/bin/env bash
# The user's journey through the calendar and the tray menu, on the real
# program in the desktop of desktop.sh: a left click on the tray icon opens
# the calendar by the tray; a left click on today shows its balloon; a right
# click on today opens the add dialog, where an appointment is entered and
# saved; the menu's "Today's Appointments" announces it; the menu's "Quit"
# ends the program with both files written and the icon gone. The calendar's
# controls are read over AT-SPI. Screenshots go to the output folder.
#
# Usage: calendar_journey_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=$1
output=$2
here=$(dirname "$0")

source "$here/desktop.sh"

# Today must stay today until the end: not in the day's last minute.
not_the_last_minute() { [[ "$(date +%H:%M)" != 23:59 ]]; }
wait_for 65 "a minute other than 23:59" not_the_last_minute
today=$(date +%d/%m/%Y)
today_title=$(LC_ALL=C date '+%A, %-d %B %Y')

journey=$work/journey
mkdir "$journey"
printf '' >"$journey/Appointments.txt"
# Bare line ends, which the program reads; its own CR LF afterwards shows
# that it wrote the file at the end.
printf ' 0\n 2\n' >"$journey/Options.txt"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
before=$(notification_count)
start_program "$journey"
wait_for 20 "start-up notification" count_at_least $((before + 1))
wait_for 10 "icon in the tray" find_tray_icon

# A visible top-level window of the program's class other than the ids given.
other_window_found() {
    local id
    for id in $(xdotool search --onlyvisible --maxdepth 1 --class '^pebbleJOURNAL$' 2>/dev/null); do
        [[ " $* " == *" $id "* ]] || { other=$id; return 0; }
    done
    return 1
}

# click_menu_row first|last: clicks the top or the bottom entry of the menu
# that is up, $other, half an entry's height in from its edge.
click_menu_row() {
    local mx my mh
    read -r mx my _ mh < <(window_place "$other")
    if [[ $1 == first ]]; then
        xdotool mousemove $((mx + 30)) $((my + 11)) click 1
    else
        xdotool mousemove $((mx + 30)) $((my + mh - 11)) click 1
    fi
}

# --- the calendar by the tray ----------------------------------------------------

click_icon 1
wait_for 10 "calendar" calendar_found

expect_calendar_by_the_tray "$calendar"

wait_for 15 "calendar over AT-SPI" read_window pebbleJOURNAL
month=$(jq -r '[.controls[] | select(.role == "combo box")][0].name' <<<"$shown")
year=$(jq -r '[.controls[] | select(.role == "text")][0].text' <<<"$shown")
[[ $month == "$(LC_ALL=C date +%B)" && $year == "$(date +%Y)" ]] || fail "calendar shows $month $year"
# A screen reader hears each day as its date, with how far it lies from today.
today_button=$(jq -c --arg day "$today_title" '[.controls[] | select(.role == "push button" and .name == $day)][0]' <<<"$shown")
[[ "$(jq -r .tooltip <<<"$today_button")" == "Today, "* ]] ||
    fail "no button spoken as \"$today_title\" and Today: $(jq -c '[.controls[] | {name, tooltip}]' <<<"$shown")"
read -r day_x day_y < <(jq -r '"\(.x) \(.y)"' <<<"$today_button")
import -window root "$output/e2e-calendar.png"

# --- a day's balloon ---------------------------------------------------------------

xdotool mousemove "$day_x" "$day_y" click 1
wait_for 10 "balloon of the day" other_window_found "$calendar"
read -r _ balloon_y _ _ < <(window_place "$other")
((balloon_y > day_y && balloon_y < day_y + 40)) || fail "balloon at y $balloon_y, the day at y $day_y"
import -window root "$output/e2e-day-balloon.png"

# --- a right click on the day: the add dialog ------------------------------------

xdotool click 3
wait_for 10 "add dialog" window_titled "Add reminder for $today_title"
xdotool windowfocus --sync "$window"
xdotool type --delay 20 Dentist
xdotool key Tab
xdotool type --delay 20 "High Street"
# The time list, opened and its first time picked; then, past the chosen gap
# and "At the start time", "5 minutes before".
xdotool key Tab alt+Down
sleep 0.3
xdotool key Home Return Tab Tab Tab space
sleep 0.3
import -window root "$output/e2e-add-dialog.png"
xdotool key Return

line="00:00 $today Dentist @ High Street @ True @ False @ False @ False @ False"$'\r\n'
wait_for 10 "the new line in Appointments.txt" file_holds "$journey/Appointments.txt" "$line"
wait_for 10 "add dialog closing" window_gone "Add reminder for $today_title"

# --- the tray menu -------------------------------------------------------------------

click_icon 3
wait_for 10 "tray menu" other_window_found "$calendar"
import -window root "$output/e2e-menu.png"
click_menu_row last
wait_for 10 "notification of today's appointments" count_at_least $((before + 2))
[[ "$(notifications | sed -n "$((before + 2))p")" == "$(expected_notification "$today_title" "00:00 Dentist @ High Street")" ]] ||
    fail "today's appointments: $(notifications | tail -n 1)"

# Quit writes both files: the appointments file, taken away here, comes back.
rm "$journey/Appointments.txt"
click_icon 3
wait_for 10 "tray menu" other_window_found "$calendar"
click_menu_row first
expect_program_status 0 Quit
! find_tray_icon || fail "the icon stayed in the tray"
expect_file "$journey/Appointments.txt" "$line"
expect_file "$journey/Options.txt" $' 0\r\n 2\r\n'
(($(notification_count) == before + 2)) || fail "unexpected notifications: $(notifications | tail -n +$((before + 3)))"

echo "PASS: calendar by the tray, a day's balloon, an appointment added, today's appointments and Quit"
