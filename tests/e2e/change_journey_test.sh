#!/usr/bin/env bash
# Finding, changing, deleting and undoing by keys alone, on the real program
# in the desktop of desktop.sh under openbox. A second start raises the
# calendar with the focus, and Ctrl+F opens the find window: a word inside an
# appointment finds it, Enter opens it for a change and its time changes; a
# weekly series found by its word takes a new description for the whole
# series; "this and the following ones" deletes all but its first; Ctrl+Z
# twice takes both steps back. Appointments.txt holds exactly what it should
# after each step.
#
# Usage: change_journey_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=$1
output=$2
here=$(dirname "$0")

source "$here/desktop.sh"
start_openbox

journey=$work/journey
mkdir "$journey"
# Lines of the file, in any order: a change may move a line.
line() { printf '%s @ False @ %s @ False @ False @ False' "$1" "$2"; }
dentist() { line "$1 12/03/2030 Dentist @ High Street" False; }
weekly() { line "18:00 $1/03/2030 $2 @ Gym" True; }
printf '%s\r\n' "$(dentist 09:30)" "$(weekly 04 Yoga)" "$(weekly 11 Yoga)" "$(weekly 18 Yoga)" "$(weekly 25 Yoga)" \
    >"$journey/Appointments.txt"
printf ' 0\r\n 1\r\n' >"$journey/Options.txt"

# file_lines LINE...: whether Appointments.txt holds exactly these lines, in any order.
file_lines() {
    diff -q <(tr -d '\r' <"$journey/Appointments.txt" | sort) <(printf '%s\n' "$@" | sort) >/dev/null
}
expect_lines() {
    local what=$1
    shift
    poll 10 file_lines "$@" ||
        fail "after $what Appointments.txt holds: $(cat "$journey/Appointments.txt"); expected: $(printf '%s|' "$@")"
}

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN
start_program "$journey"
wait_for 10 "icon in the tray" find_tray_icon
"$journey/pebbleJOURNAL" >"$work/second-start.log" 2>&1 || fail "the second start ended with status $?"
wait_for 10 "the focus on the calendar" focus_on pebbleJOURNAL
calendar=$window

# --- find by a word inside, and change the time -------------------------------------

xdotool key ctrl+f
wait_for 10 "the focus on the find window" focus_on "Find an Appointment"
find=$window
xdotool type --delay 20 "street"
xdotool key Return
wait_for 10 "the change dialog" focus_on "Change an Appointment"
# Past the description and the place to the time, typed over.
xdotool key --delay 50 Tab Tab ctrl+a
xdotool type --delay 20 "10:45 AM"
xdotool key Return
expect_lines "the changed time" "$(dentist 10:45)" "$(weekly 04 Yoga)" "$(weekly 11 Yoga)" "$(weekly 18 Yoga)" \
    "$(weekly 25 Yoga)"

# --- the whole weekly series takes a new description --------------------------------

wait_for 10 "the focus back on the find window" focus_on "Find an Appointment"
xdotool key ctrl+a
xdotool type --delay 20 "yoga"
sleep 0.3
import -window root "$output/e2e-change-find-window.png"
xdotool key Return
wait_for 10 "the series question" focus_on "Change an Appointment"
question=$window
import -window root "$output/e2e-change-series-question.png"
xdotool key alt+w
wait_for 10 "the change dialog after the question" focus_on "Change an Appointment" "$question"
xdotool type --delay 20 "Pilates"
xdotool key Return
expect_lines "the whole series changed" "$(dentist 10:45)" "$(weekly 04 Pilates)" "$(weekly 11 Pilates)" \
    "$(weekly 18 Pilates)" "$(weekly 25 Pilates)"

# --- this and the following ones deleted ----------------------------------------------

wait_for 10 "the focus back on the find window" focus_on "Find an Appointment"
xdotool key ctrl+a
xdotool type --delay 20 "pilates"
# The first is the next to come; the second is one down, in the list.
xdotool key --delay 50 Down Tab Delete
wait_for 10 "the series question" focus_on "Delete an Appointment"
xdotool key alt+f
wait_for 10 "the question naming what goes" focus_on pebbleJOURNAL "$calendar"
xdotool key Return
expect_lines "this and the following ones deleted" "$(dentist 10:45)" "$(weekly 04 Pilates)"

# --- undo twice -------------------------------------------------------------------------

wait_for 10 "the focus back on the find window" focus_on "Find an Appointment"
xdotool key ctrl+z
expect_lines "the first undo" "$(dentist 10:45)" "$(weekly 04 Pilates)" "$(weekly 11 Pilates)" \
    "$(weekly 18 Pilates)" "$(weekly 25 Pilates)"
xdotool key ctrl+z
expect_lines "the second undo" "$(dentist 10:45)" "$(weekly 04 Yoga)" "$(weekly 11 Yoga)" "$(weekly 18 Yoga)" \
    "$(weekly 25 Yoga)"

echo "PASS: found by a word, its time changed, a weekly series renamed, this and the following ones deleted, two undos, all by keys"
