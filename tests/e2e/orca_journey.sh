#!/usr/bin/env bash
# A journey listened to with a real screen reader: Orca, on the desktop of
# desktop.sh with openbox as its window manager, speaking into a private
# speech-dispatcher whose only voice writes each text it is given to a
# transcript. The calendar is opened at the tray, on today, and gone through
# by the arrow keys and Tab; the menu key on the first day opens the add
# dialog, gone through by Tab while a place is typed; the options are opened
# from the tray's menu. What Orca said is written to
# OUTPUT_FOLDER/orca-transcript.txt, and checked for what a listener must
# hear: every box by its name, a day as its date, the chosen options and what
# the gap options do. Orca orders its pieces differently from run to run, so the checks
# are patterns, never sequences. Too slow and too dependent on Orca's timing
# for every test run: run it by hand.
#
# Usage: orca_journey.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=$1
output=$2
here=$(dirname "$0")

source "$here/desktop.sh"

# Orca and speech-dispatcher keep their settings under the home folder.
export HOME=$work/home
mkdir -p "$HOME"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
wait_for 10 "openbox" eval 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

# --- the speech -----------------------------------------------------------------

transcript=$work/transcript.txt
: >"$transcript"
speech=$work/speech
mkdir -p "$speech/modules"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$transcript" >"$speech/write-transcript"
chmod +x "$speech/write-transcript"
cat >"$speech/speechd.conf" <<CONF
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule transcript
LanguageDefaultModule "en" "transcript"
# The module opens a sound device although it never plays: ALSA's null one.
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
cat >"$speech/modules/transcript.conf" <<CONF
GenericExecuteSynth "$speech/write-transcript \'\$DATA\'"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "en"
CONF
socket=$work/speechd.sock
speech-dispatcher -s -t 0 -c unix_socket -S "$socket" -C "$speech" >"$work/speechd.log" 2>&1 &
started+=($!)
wait_for 10 "speech-dispatcher" test -S "$socket"

# --- the screen reader ----------------------------------------------------------------

journey=$work/journey
mkdir "$journey"
printf '09:00 %s Dentist @ High Street @ True @ False @ False @ False @ False\r\n' "$(date +%d/%m/%Y)" >"$journey/Appointments.txt"
# Weeks starting on Monday, which the options dialog must say is chosen.
printf ' 0\r\n 2\r\n' >"$journey/Options.txt"

mkdir "$work/orca"
SPEECHD_ADDRESS="unix_socket:$socket" orca -u "$work/orca" --debug-file "$work/orca-debug.log" >"$work/orca.log" 2>&1 &
started+=($!)
wait_for 30 "Orca speaking" test -s "$transcript"

start_program "$journey"
wait_for 10 "icon in the tray" find_tray_icon

# heard PATTERN WHAT: waits until the transcript holds a line matching PATTERN.
heard() { wait_for 10 "Orca saying $2" grep -Eq "$1" "$transcript"; }
mark() { printf -- "--- %s\n" "$1" >>"$transcript"; cp "$transcript" "$output/orca-transcript.txt"; }
keys() { xdotool key --delay 400 "$@"; sleep 1.5; }

mark "the calendar from the tray"
click_icon 1
# Under a window manager a window is found by what the screen reader reads.
wait_for 15 "calendar" read_window pebbleJOURNAL
sleep 2
# The calendar opens on today: Up and Left go back to the 1st, and past the
# year box and its spinner and back again.
today=$(date +%-d)
to_the_1st=()
for ((day = today; day - 7 >= 1; day -= 7)); do to_the_1st+=(Up); done
for (( ; day > 1; day--)); do to_the_1st+=(Left); done
((${#to_the_1st[@]} == 0)) || keys "${to_the_1st[@]}"
keys shift+Tab shift+Tab Tab Tab
mark "the menu key on the first of the month"
keys Menu
wait_for 15 "add dialog" read_window "Add reminder for $(LC_ALL=C date -d "$(date +%Y-%m-01)" '+%A, %-d %B %Y')"
sleep 2
keys Tab
xdotool type --delay 100 "Town Hall"
sleep 1
keys Tab Tab Tab
keys Escape
mark "the options"
keys Escape
menu Options
wait_for 15 "options" read_window "pebbleJOURNAL Options"
sleep 2
keys Tab Tab Tab
keys Escape
sleep 1

mark "the end"
heard '^pebbleJOURNAL frame\.$' "the calendar as a window"
heard '^Year text\.$' "the year box by name"
heard '^Previous or next year scroll bar 20[0-9]{2}\.$' "the year spinner with its year"
heard '^[A-Z][a-z]+day, 1 [A-Z][a-z]+ 20[0-9]{2} push button\.$' "a day as its date"
heard '^[^,]+, (no appointments|[0-9]+ appointments?)\.$' "how far the day lies and what it holds"
heard '^Description text\.$' "the description box by name"
heard '^Place text\.$' "the place box by name"
heard '^15 minutes\.$' "the chosen gap"
heard '^The step of the start time list, not a reminder\.$' "what the gap options do"
heard '^Monday\.$' "the chosen start of the week"
echo "PASS: heard by Orca; the transcript is $output/orca-transcript.txt"
