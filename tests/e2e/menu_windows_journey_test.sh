#!/usr/bin/env bash
# The user's journey through the tray menu's windows, on the real program in
# the desktop of desktop.sh: "Long View" shows a week of days with their
# appointments; an appointment written into the file by an editor beside the
# program appears in it, and a right click on a row adds one that the file
# then holds beside the editor's, and the view shows; "Delete an Appointment" deletes one that the file then lacks
# and stays with the rows left;
# "Options" switches the week to Monday, written at once, and the calendar's
# header then starts with "M"; "About/Help" shows its box; "Quit" leaves the
# long view on the screen, and closing it ends the program with both files
# written. Windows are read over AT-SPI. Screenshots go to the output folder.
#
# Usage: menu_windows_journey_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=$1
output=$2
here=$(dirname "$0")

source "$here/desktop.sh"

# The week shown must not move on during the journey: not in the day's last minutes.
not_the_days_end() { [[ "$(date +%H:%M)" < 23:58 ]]; }
wait_for 125 "a minute before 23:58" not_the_days_end

day() { date -d "+$1 day" +%d/%m/%Y; }
day_title() { LC_ALL=C date -d "+$1 day" '+%A, %-d %B %Y'; }
record() { printf '%s %s %s @ %s @ True @ False @ False @ False @ False' "$1" "$(day "$2")" "$3" "$4"; }

dentist=$(record 09:00 0 Dentist "High Street")
choir=$(record 18:30 1 Choir "Church Hall")
lunch=$(record 12:00 3 "Lunch with Ann" "The Mill")
haircut=$(record 00:00 2 Haircut "Market Square")

journey=$work/journey
mkdir "$journey"
printf '%s\r\n' "$dentist" "$choir" >"$journey/Appointments.txt"
# Reminders as notifications, weeks starting on Sunday.
printf ' 0\r\n 1\r\n' >"$journey/Options.txt"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program "$journey"
wait_for 10 "icon in the tray" find_tray_icon

# --- the long view ------------------------------------------------------------------

long_view_title="pebbleJOURNAL - Long view"
menu "Long View"
wait_for 10 "long view" window_titled "$long_view_title"
long_view=$window
wait_for 15 "long view over AT-SPI" read_window "$long_view_title"
# Row by row, the day's caption and the label of its appointments beside it.
rows() { jq -c '[.controls[] | select(.role == "label") | .name]' <<<"$shown"; }
# The appointments of the days from today, as the long view shows them.
days=("09:00 Dentist @ High Street" "18:30 Choir @ Church Hall")
# expected_rows FIRST: the seven rows from that many days after today.
expected_rows() {
    local d
    for ((d = $1; d < $1 + 7; d++)); do
        day_title "$d"
        echo "${days[d]:-No appointments on this day}"
    done | jq -Rsc 'split("\n")[:-1]'
}
[[ "$(rows)" == "$(expected_rows 0)" ]] || fail "the long view's rows: $(rows)"

# An editor saves the file with one more appointment, writing a new file and
# renaming it over the old one, as editors do.
printf '%s\r\n' "$dentist" "$choir" "$lunch" >"$journey/edited.txt"
mv "$journey/edited.txt" "$journey/Appointments.txt"
days[3]="12:00 Lunch with Ann @ The Mill"
shows_rows_from() { read_window "$long_view_title" && [[ "$(rows)" == "$(expected_rows "$1")" ]]; }
wait_for 10 "the editor's appointment in the long view" shows_rows_from 0
import -window root "$output/e2e-long-view.png"

# A right click on the third row's day adds to that day.
third_day=$(jq -r '[.controls[] | select(.role == "push button")][2].name' <<<"$shown")
click_control 3 "push button" "$third_day"
add_title="Add reminder for $(day_title 2)"
wait_for 10 "add dialog for the third row's day" window_titled "$add_title"
xdotool windowfocus --sync "$window"
xdotool type --delay 20 Haircut
xdotool key Tab
xdotool type --delay 20 "Market Square"
# The time list, opened and its first time picked; then, past the chosen gap
# and "At the start time", "5 minutes before".
xdotool key Tab alt+Down
sleep 0.3
xdotool key Home Return Tab Tab Tab space
sleep 0.3
xdotool key Return
printf -v added '%s\r\n' "$dentist" "$choir" "$lunch" "$haircut"
wait_for 10 "the new line in Appointments.txt" file_holds "$journey/Appointments.txt" "$added"
wait_for 10 "add dialog closing" window_gone "$add_title"
# The view lays out again from the day added to.
days[2]="00:00 Haircut @ Market Square"
wait_for 10 "the new appointment in the long view" shows_rows_from 2
import -window root "$output/e2e-long-view-added.png"

# --- deleting an appointment -------------------------------------------------------

menu "Delete an Appointment"
wait_for 10 "delete dialog" window_titled "Delete an Appointment"
wait_for 15 "delete dialog over AT-SPI" read_window "Delete an Appointment"
# Every appointment in table order, each row ending in its start date in the
# system's short form.
list_rows=$(jq -c '[.controls[] | select(.role == "list item") | .name]' <<<"$shown")
jq -e '. as $rows | ["Dentist @ High Street (09:00) ", "Choir @ Church Hall (18:30) ",
        "Lunch with Ann @ The Mill (12:00) ", "Haircut @ Market Square (00:00) "] |
    length == ($rows | length) and all(to_entries[]; .value as $prefix | $rows[.key] | startswith($prefix))' <<<"$list_rows" >/dev/null ||
    fail "the delete dialog's rows: $list_rows"
choir_row=$(jq -r '.[1]' <<<"$list_rows")
click_control 1 "list item" "$choir_row"
import -window root "$output/e2e-delete-dialog.png"
click_control 1 "push button" Delete
wait_for 10 "the question" window_titled pebbleJOURNAL
import -window root "$output/e2e-delete-question.png"
# Yes is the default.
answer_box "$window"
printf -v left '%s\r\n' "$dentist" "$lunch" "$haircut"
wait_for 10 "Appointments.txt without the deleted line" file_holds "$journey/Appointments.txt" "$left"
# The dialog stays for more, its rows read again.
rows_left() {
    read_window "Delete an Appointment" &&
        (($(jq '[.controls[] | select(.role == "list item")] | length' <<<"$shown") == 3))
}
wait_for 15 "the delete dialog's three rows left" rows_left
click_control 1 "push button" Close
wait_for 10 "delete dialog closing" window_gone "Delete an Appointment"

# --- the options -------------------------------------------------------------------------

menu Options
wait_for 10 "options" window_titled "pebbleJOURNAL Options"
wait_for 15 "options over AT-SPI" read_window "pebbleJOURNAL Options"
click_control 1 "radio button" Monday
import -window root "$output/e2e-options.png"
click_control 1 "push button" OK
# Written at once, not only at the end.
wait_for 10 "Monday in Options.txt" file_holds "$journey/Options.txt" $' 0\r\n 2\r\n'
wait_for 10 "options closing" window_gone "pebbleJOURNAL Options"

click_icon 1
wait_for 10 "calendar" calendar_found
wait_for 15 "calendar over AT-SPI" read_window pebbleJOURNAL
# The header's letters are heard as the weekdays' names, Monday's first.
header=$(jq -r '[.controls[] | select(.role == "label") | .name] | join(" ")' <<<"$shown")
[[ $header == "Monday Tuesday Wednesday Thursday Friday Saturday Sunday" ]] ||
    fail "the calendar's header reads \"$header\""
import -window root "$output/e2e-calendar-monday.png"

# --- the about box -------------------------------------------------------------------------

menu "About/Help"
wait_for 10 "about box" window_titled "About pebbleJOURNAL"
wait_for 15 "about box over AT-SPI" read_window "About pebbleJOURNAL"
about=$(jq -r '[.controls[] | select(.role == "text")][0].text' <<<"$shown")
[[ $about == "pebbleJOURNAL "*$'\n\nTips:\n'*"Right-click on a date to add an appointment to it"* ]] ||
    fail "the about box reads: $about"
import -window root "$output/e2e-about.png"
answer_box "$window"
wait_for 10 "about box closing" window_gone "About pebbleJOURNAL"

# --- Quit with the long view open -----------------------------------------------------

# Quit writes both files; they are taken away here to see them come back.
rm "$journey/Appointments.txt" "$journey/Options.txt"
menu Quit
wait_for 10 "the icon leaving the tray" eval '! find_tray_icon'
sleep 1
program_has_ended && fail "the program ended with the long view open"
visible_window_titled "$long_view_title" >/dev/null || fail "the long view closed at Quit"
/usr/bin/python3 "$here/close_window.py" "$long_view"
expect_program_status 0 "closing the long view after Quit"
expect_file "$journey/Appointments.txt" "$left"
expect_file "$journey/Options.txt" $' 0\r\n 2\r\n'

echo "PASS: long view with an editor's appointment and one added beside it, one deleted, Monday chosen, the about box, Quit with the long view open"
