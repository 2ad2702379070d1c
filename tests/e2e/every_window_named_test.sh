#!/usr/bin/env bash
# Every window of the real program, read over AT-SPI as a screen reader reads
# it, in the desktop of desktop.sh: the calendar, the add dialog and its
# recurrence dialog, the long view, the options, the delete dialog with its
# question, and the About box. Each is announced as a window or a dialog,
# never as a nameless filler, and every control in it that takes the focus
# has a name. Today's button in the calendar is spoken as its date, with
# how far it lies and what it holds as its description.
#
# Usage: every_window_named_test.sh PROGRAM
set -euo pipefail

program=$1
here=$(dirname "$0")

source "$here/desktop.sh"

# Today must stay today until the end: not in the day's last minutes.
not_the_days_end() { [[ "$(date +%H:%M)" < 23:58 ]]; }
wait_for 125 "a minute before 23:58" not_the_days_end
today_title=$(LC_ALL=C date '+%A, %-d %B %Y')

journey=$work/journey
mkdir "$journey"
printf '09:00 %s Dentist @ High Street @ True @ False @ False @ False @ False\r\n' "$(date +%d/%m/%Y)" >"$journey/Appointments.txt"
printf ' 0\r\n 1\r\n' >"$journey/Options.txt"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program "$journey"
wait_for 10 "icon in the tray" find_tray_icon

# heard TITLE ROLE: reads the window of that title and expects it announced
# with ROLE, and a name on every control of it that takes the focus.
heard() {
    wait_for 15 "\"$1\" over AT-SPI" read_window "$1"
    local role unnamed
    role=$(jq -r .role <<<"$shown")
    [[ $role == "$2" ]] || fail "\"$1\" is announced as a $role"
    unnamed=$(jq -c '[.controls[] | select(.focusable and (.name // "") == "") | {role, text, tooltip}]' <<<"$shown")
    [[ $unnamed == "[]" ]] || fail "\"$1\" has controls without a name: $unnamed"
}

# press_in WINDOW KEY...
press_in() {
    xdotool windowfocus --sync "$1"
    shift
    xdotool key --clearmodifiers "$@"
}

# --- the calendar and the add dialog --------------------------------------------------

click_icon 1
wait_for 10 "calendar" calendar_found
heard pebbleJOURNAL frame
today=$(control "push button" "$today_title") || fail "no day spoken as \"$today_title\" in $(jq -c '[.controls[] | .name]' <<<"$shown")"
[[ $(jq -r .tooltip <<<"$today") == "Today, 1 appointment, F2 lists them to change or delete" ]] || fail "today is described as $(jq .tooltip <<<"$today")"
# A day spoken as a date, and heard with what it holds and how to change it,
# on every day shown.
days=$(jq -c '[.controls[] | select(.role == "push button")]' <<<"$shown")
jq -e 'length >= 28 and all(.[]; (.name | test("^[A-Z][a-z]+day, [1-9][0-9]? [A-Z][a-z]+ [0-9]{4}$"))
        and (.tooltip | test("(no appointments|[0-9]+ appointments?, F2 lists them to change or delete)$")))' <<<"$days" >/dev/null ||
    fail "the days are heard as $(jq -c '[.[] | [.name, .tooltip]]' <<<"$days")"

click_control 3 "push button" "$today_title"
add_title="Add reminder for $today_title"
wait_for 10 "add dialog" window_titled "$add_title"
add=$window
heard "$add_title" dialog
press_in "$add" alt+r
wait_for 10 "recurrence dialog" window_titled "Appointment recurrence"
recur=$window
heard "Appointment recurrence" dialog
press_in "$recur" Escape
wait_for 10 "recurrence dialog closing" window_gone "Appointment recurrence"
press_in "$add" Escape
wait_for 10 "add dialog closing" window_gone "$add_title"
# The question of the delete dialog carries the calendar's title.
/usr/bin/python3 "$here/close_window.py" "$calendar"
wait_for 10 "calendar closing" window_gone pebbleJOURNAL

# --- the windows of the tray menu -------------------------------------------------------

long_view_title="pebbleJOURNAL - Long view"
menu "Long View"
wait_for 10 "long view" window_titled "$long_view_title"
heard "$long_view_title" frame
/usr/bin/python3 "$here/close_window.py" "$window"
wait_for 10 "long view closing" window_gone "$long_view_title"

menu Options
wait_for 10 "options" window_titled "pebbleJOURNAL Options"
heard "pebbleJOURNAL Options" dialog
press_in "$window" Escape
wait_for 10 "options closing" window_gone "pebbleJOURNAL Options"

menu "Delete an Appointment"
wait_for 10 "delete dialog" window_titled "Delete an Appointment"
heard "Delete an Appointment" dialog
row=$(jq -r '[.controls[] | select(.role == "list item")][0].name' <<<"$shown")
click_control 1 "list item" "$row"
click_control 1 "push button" Delete
wait_for 10 "the question" window_titled pebbleJOURNAL
heard pebbleJOURNAL alert
# Escape answers No.
press_in "$window" Escape
wait_for 10 "the question closing" window_gone pebbleJOURNAL
wait_for 15 "delete dialog over AT-SPI" read_window "Delete an Appointment"
click_control 1 "push button" Close
wait_for 10 "delete dialog closing" window_gone "Delete an Appointment"

menu "About/Help"
wait_for 10 "about box" window_titled "About pebbleJOURNAL"
heard "About pebbleJOURNAL" dialog
answer_box "$window"
wait_for 10 "about box closing" window_gone "About pebbleJOURNAL"

menu Quit
expect_program_status 0 "Quit"

echo "PASS: every window announced as one, every control that takes the focus named, the days spoken as dates"
