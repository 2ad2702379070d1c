#!/usr/bin/env bash
# Reminders on the real program under dunst, with the program's clock set
# and sped up tenfold by libfaketime (from outside; the program has no way to
# be told another time):
#   1. the first start on the folder tells the start hint; a reminder
#      notification stays (expire_timeout 0, urgency critical) and carries the
#      actions default, snooze-5 and snooze-15; its default action opens the
#      calendar; snooze-5 on another closes it and brings it back five minutes
#      later, once, titled "Snoozed: Reminder", and the data files stay as
#      they were; the end of the run closes the snoozed copy still on screen;
#   2. quit before a reminder's minute and started after it: one "Missed
#      reminders" notification lists it once, after the snoozed copy left
#      unanswered, and no start hint again;
#   3. under openbox, with reminders as boxes: the icon's tip says what comes
#      next, the reminder box offers the snoozes, and "Snooze 5 minutes" brings
#      it back as "Snoozed: Reminder".
# Screenshots of a reminder under dunst, the tip and the box go to the output
# folder.
#
# Usage: reminders_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=$1
output=$2

# dunst's context menu picks the action named in this file.
export PEBBLE_E2E_PICK=$output/reminders-pick
printf '[global]\n    dmenu = %s\n' "$(cd "$(dirname "$0")" && pwd)/dunst_pick.sh" >"$output/reminders-dunstrc"
dunst_config=$output/reminders-dunstrc

source "$(dirname "$0")/desktop.sh"

today=$(date +%F)
day=$(date -d "$today" +%d/%m/%Y)
# start_program_at TIME FOLDER [SPEED]: the program's clock starts at TIME
# today and runs SPEED (10 unless given) times as fast.
start_program_at() {
    program_launcher=(env LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 FAKETIME="@$today $1 x${3:-10}")
    start_program "$2"
}

# The Notify calls whose title and body are these, as JSON, one a line.
notify_calls() {
    jq -c --arg title "$1" --arg body "$2" \
        'select(.member == "Notify" and .payload.data[3] == $title and .payload.data[4] == $body) | .payload.data' \
        "$work/bus.jsonl"
}
calls_at_least() { (($(notify_calls "$1" "$2" | wc -l) >= $3)); }
# When the latest such call went over the bus, in real seconds.
call_time() {
    jq -s --arg title "$1" --arg body "$2" \
        '[.[] | select(.member == "Notify" and .payload.data[3] == $title and .payload.data[4] == $body)] | last | ."timestamp-realtime" / 1000000 | floor' \
        "$work/bus.jsonl"
}
# The server's id of the latest notification with this title and body.
notification_id() {
    jq -s --arg title "$1" --arg body "$2" \
        '([.[] | select(.member == "Notify" and .payload.data[3] == $title and .payload.data[4] == $body)] | last | .cookie) as $call
         | [.[] | select(.type == "method_return" and .reply_cookie == $call)] | first | .payload.data[0]' "$work/bus.jsonl"
}
closed() {
    jq -e -s --argjson id "$1" 'any(.[]; .member == "CloseNotification" and .payload.data[0] == $id)' "$work/bus.jsonl" >/dev/null
}
expect_reminder_call() {
    local call
    call=$(notify_calls "${2:-Reminder}" "$1" | tail -n 1)
    jq -e '.[7] == 0 and .[6].urgency.type == "y" and .[6].urgency.data == 2
        and .[5] == ["default", "Open the calendar", "snooze-5", "Snooze 5 minutes", "snooze-15", "Snooze 15 minutes"]' \
        <<<"$call" >/dev/null || fail "reminder notification: $call"
}

# --- 1. a day's reminders ------------------------------------------------------

appointments="11:00 $day Dentist @ High Street @ False @ False @ False @ False @ True"$'\r\n'
appointments+="11:01 $day Bus @  @ False @ False @ False @ False @ True"$'\r\n'
appointments+="11:20 $day Lunch @ Canteen @ False @ False @ False @ False @ True"$'\r\n'
options=$' 0\r\n 2\r\n'
folder=$work/reminders
mkdir "$folder"
printf '%s' "$appointments" >"$folder/Appointments.txt"
printf '%s' "$options" >"$folder/Options.txt"

start_program_at 10:59:20 "$folder"
wait_for 20 "start-up notification" count_at_least 1
wait_for 10 "start hint" eval '(($(start_hint_count) == 1))'
# The announcement is information: the server's usual time, normal urgency, no actions.
jq -e -s '[.[] | select(.member == "Notify")] | first | .payload.data | .[7] == -1 and .[6] == {} and .[5] == []' \
    "$work/bus.jsonl" >/dev/null || fail "start-up notification: $(notifications | head -n 1)"

wait_for 30 "Dentist's reminder" calls_at_least Reminder "Dentist @ High Street (11:00)" 1
expect_reminder_call "Dentist @ High Street (11:00)"
sleep 0.5 # dunst draws it
import -window root "$output/e2e-reminder.png"

# A click on it, dunst's default action, opens the calendar.
dunstctl action 0
wait_for 20 "calendar opened from the reminder" calendar_found

wait_for 30 "Bus's reminder" calls_at_least Reminder "Bus (11:01)" 1
expect_reminder_call "Bus (11:01)"
bus_id=$(notification_id Reminder "Bus (11:01)")
printf 'Snooze 5 minutes' >"$PEBBLE_E2E_PICK"
snoozed_at=$(date +%s)
dunstctl context
wait_for 10 "the snoozed notification closed" closed "$bus_id"
# Five minutes of the program's clock are 30 s; the snooze counts from the
# minute it was chosen in, so it comes between four and five minutes on.
wait_for 60 "the snoozed reminder" calls_at_least "Snoozed: Reminder" "Bus (11:01)" 1
back_after=$(($(call_time "Snoozed: Reminder" "Bus (11:01)") - snoozed_at))
((back_after >= 20 && back_after <= 40)) || fail "the snoozed reminder came back after $back_after s, not five minutes"
expect_reminder_call "Bus (11:01)" "Snoozed: Reminder"
snoozed_id=$(notification_id "Snoozed: Reminder" "Bus (11:01)")
sleep 8 # a minute and more of the program's clock: no third time
(($(notify_calls Reminder "Bus (11:01)" | wc -l) == 1 && $(notify_calls "Snoozed: Reminder" "Bus (11:01)" | wc -l) == 1)) ||
    fail "the snoozed reminder came more than once"

stop_program TERM
# Its snooze would have reached no one.
closed "$snoozed_id" || fail "the snoozed copy was left on screen at the end of the run"
expect_file "$folder/Appointments.txt" "$appointments"
state=$(compgen -G "$XDG_STATE_HOME/pebbleJOURNAL/pebbleJOURNAL-*.state") || fail "no state file in $XDG_STATE_HOME"
[[ "$(stat -c %a "$state")" == 600 ]] || fail "state file of mode $(stat -c %a "$state")"

# --- 2. what fell due while the program was not running --------------------------

before=$(notification_count)
start_program_at 11:30:00 "$folder"
missed=$'Snoozed: Reminder: Bus (11:01)\nReminder: Lunch @ Canteen (11:20)'
wait_for 20 "missed reminders" calls_at_least "Missed reminders" "$missed" 1
sleep 8
(($(notifications | tail -n +$((before + 1)) | grep -c Missed) == 1)) ||
    fail "missed reminders: $(notifications | tail -n +$((before + 1)))"
jq -e '.[7] == 0 and .[6].urgency.data == 2 and .[5] == []' \
    <<<"$(notify_calls "Missed reminders" "$missed")" >/dev/null ||
    fail "missed reminders notification: $(notify_calls "Missed reminders" "$missed")"
(($(start_hint_count) == 1)) || fail "the start hint was told again"
stop_program TERM

# --- 3. the tip, and a reminder box with its snoozes ----------------------------

openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
wait_for 10 "openbox" eval 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
folder=$work/boxes
mkdir "$folder"
printf '%s' "11:00 $day Dentist @ High Street @ False @ False @ False @ False @ True"$'\r\n' >"$folder/Appointments.txt"
printf ' 1\r\n 2\r\n' >"$folder/Options.txt"
# At the clock's own pace: a faster one would hide the tip before it is seen.
cp -r "$folder" "$work/tip"
start_program_at 10:35:00 "$work/tip" 1
wait_for 20 "icon in the tray" find_tray_icon
# The pointer rests on the icon after a few moves over it, as a hand's would.
for step in 1 2 3 4 5; do
    xdotool mousemove $((icon_x + 6 + step)) $((icon_y + 10))
    sleep 0.3
done
sleep 1.5 # the tip shows
import -window root "$output/e2e-tray-tip.png"
xdotool mousemove 600 400
stop_program TERM

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Twenty times as fast: the box comes after 6 s, a snooze of five minutes is 15 s.
start_program_at 10:58:00 "$folder" 20
wait_for 20 "reminder box" managed_window_titled Reminder
wait_for 15 "reminder box over AT-SPI" read_window Reminder
control label "Dentist @ High Street (11:00)" >/dev/null || fail "reminder box: $shown"
import -window root "$output/e2e-reminder-box-snooze.png"
click_control 1 "push button" "Snooze 5 minutes"
wait_for 10 "reminder box closing" eval '! managed_window_titled Reminder'
wait_for 30 "snoozed reminder box" managed_window_titled "Snoozed: Reminder"
stop_program TERM

echo "PASS: the start hint once, reminders stay with their actions, open the calendar, snooze five minutes and close, the run's end closes what is left and the next start lists it; the tip and the reminder box's snoozes"
