#!/usr/bin/env bash
# The program under a StatusNotifierItem host rather than an XEmbed tray, on
# the desktop of desktop.sh with a stand-in host: the icon registers with the
# host and exports the tray menu with its nine entries; the host's left click
# (Activate) opens the calendar, by the bottom right corner since such a host
# does not say where the icon is; "Quit", clicked in the exported menu, ends
# the program with both files written.
#
# Usage: status_notifier_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=$1
output=$2
here=$(dirname "$0")

source "$here/desktop.sh"

# The host must be there before the program looks for a tray. The system's
# Python, where the GLib bindings are installed.
/usr/bin/python3 "$here/status_notifier_host.py" >"$work/host.out" 2>"$work/host.log" &
started+=($!)
wait_for 10 "stand-in host" bus_name_has_owner org.kde.StatusNotifierWatcher

folder=$work/status-notifier
mkdir "$folder"
printf '' >"$folder/Appointments.txt"
# Bare line ends; the program's own CR LF afterwards shows that it wrote the file.
printf ' 0\n 2\n' >"$folder/Options.txt"
start_program "$folder"

item_registered() { [ -s "$work/host.out" ]; }
wait_for 20 "item registered with the host" item_registered
# Qt exports each entry's mnemonic as DBusMenu marks it, with an underscore.
item=$(head -n 1 "$work/host.out")
[[ "$(jq -c '[.entries[].label]' <<<"$item")" == \
    '["_Quit","-","_About/Help","_Find an Appointment","_Delete an Appointment","_Import an iCalendar File…","_Options","-","Add a_n Appointment","_Long View","_Calendar","_Today'"'"'s Appointments"]' ]] ||
    fail "exported menu: $(jq -c .entries <<<"$item")"

wait_for 10 "calendar after Activate" calendar_found
expect_calendar_by_the_tray "$calendar"
import -window root "$output/e2e-status-notifier-calendar.png"

dbus-send --print-reply --dest="$(jq -r .service <<<"$item")" "$(jq -r .menu <<<"$item")" com.canonical.dbusmenu.Event \
    "int32:$(jq '.entries[] | select(.label == "_Quit") | .id' <<<"$item")" string:clicked variant:int32:0 uint32:0 >/dev/null
expect_program_status 0 "Quit in the exported menu"
expect_file "$folder/Appointments.txt" ""
expect_file "$folder/Options.txt" $' 0\r\n 2\r\n'

echo "PASS: item registered with its menu, calendar on Activate, Quit from the exported menu"
