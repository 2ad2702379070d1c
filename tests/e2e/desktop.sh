# The desktop the end-to-end tests run the program on, sourced by each test:
# Xvfb as the screen, trayer as the notification area at the bottom right,
# dunst as the notification server, all on a private session bus, and a bus
# monitor that records every call to the notification server. Also the
# helpers the tests share. Every process started here or by the helpers is
# stopped by its id when the test ends.
#
# Expects: $program, the program to test; optionally $dunst_config, a
# configuration file for dunst, and the array program_launcher, a command
# that start_program runs the program with.
# Gives: $work (a temporary folder, removed at the end), $XDG_RUNTIME_DIR,
# $XDG_STATE_HOME (both in $work), $xvfb_pid, $DISPLAY,
# $DBUS_SESSION_BUS_ADDRESS, $program_pid once start_program has run.

work=$(mktemp -d "${TMPDIR:-/tmp}/pebble-e2e-XXXXXX")
started=() # every process started, stopped by its id at the end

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
# The program's state files go here, not into the user's own.
export XDG_STATE_HOME=$work/state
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

bus_name_has_owner() {
    dbus-send --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q "boolean true"
}
dunst ${dunst_config:+-config "$dunst_config"} >"$work/dunst.log" 2>&1 &
started+=($!)
wait_for 10 "dunst on the bus" bus_name_has_owner org.freedesktop.Notifications

# Every call to the notification server, one JSON object a line.
busctl --address="$DBUS_SESSION_BUS_ADDRESS" monitor --json=short org.freedesktop.Notifications \
    >"$work/bus.jsonl" 2>"$work/busctl.log" &
started+=($!)
monitor_is_up() {
    dbus-send --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
        org.freedesktop.Notifications.GetServerInformation >/dev/null 2>&1
    grep -qs GetServerInformation "$work/bus.jsonl"
}
wait_for 10 "bus monitor" monitor_is_up

# The hint a first start on a data folder gives, after the start-up notification.
start_hint='pebbleJOURNAL is in the notification area: click it for the calendar, right-click a day to add an appointment'
# Title and body of every notification so far, one ["title","body"] a line;
# the start hint is left out (start_hint_count counts it).
notifications() {
    jq -c --arg hint "$start_hint" \
        'select(.member == "Notify" and .payload.data[4] != $hint) | [.payload.data[3], .payload.data[4]]' "$work/bus.jsonl"
}
start_hint_count() {
    jq -s --arg hint "$start_hint" \
        '[.[] | select(.member == "Notify" and .payload.data[3] == "pebbleJOURNAL" and .payload.data[4] == $hint)] | length' \
        "$work/bus.jsonl"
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

# start_program FOLDER: a copy of the program and its tray module in FOLDER,
# started from there (through program_launcher when set).
start_program() {
    cp "$program" "$1/pebbleJOURNAL"
    cp "$(dirname "$program")/pebbleJOURNAL-desktop.so" "$1/"
    ${program_launcher[@]+"${program_launcher[@]}"} "$1/pebbleJOURNAL" >"$work/program-$(basename "$1").log" 2>&1 &
    program_pid=$!
    started+=("$program_pid")
}

# The processes running the program copied into FOLDER.
copies_running_from() {
    local exe count=0
    for exe in /proc/[0-9]*/exe; do
        [[ "$(readlink "$exe" 2>/dev/null)" == "$1/pebbleJOURNAL" ]] && count=$((count + 1))
    done
    echo "$count"
}

# The program is this script's child: once ended it stays a zombie until waited for.
program_has_ended() {
    local state
    read -r _ _ state _ 2>/dev/null <"/proc/$program_pid/stat" || return 0
    [[ $state == Z ]]
}

# expect_program_status STATUS WHAT: waits for the program to end with STATUS.
expect_program_status() {
    wait_for 15 "end of the program after $2" program_has_ended
    local status=0
    wait "$program_pid" || status=$?
    ((status == $1)) || fail "the program ended with status $status after $2"
}

# stop_program SIGNAL: sends it and waits for the program to end with status 0.
stop_program() {
    kill "-$1" "$program_pid"
    expect_program_status 0 "SIG$1"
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

window_titled() { window=$(visible_window_titled "$1"); }

window_gone() { ! visible_window_titled "$1" >/dev/null; }

# read_window TITLE: sets shown to what the program's window of that title
# shows, read over AT-SPI with the system's Python, where its bindings are.
read_window() { shown=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/program_widgets.py" "$1"); }

# control ROLE NAME: the first showing control of that role and name in the
# window read last, as JSON.
control() { jq -ec --arg role "$1" --arg name "$2" '[.controls[] | select(.role == $role and .name == $name)][0]' <<<"$shown"; }
click_control() {
    local found
    found=$(control "$2" "$3") || fail "no $2 \"$3\" in $(jq -c '[.controls[] | {role, name}]' <<<"$shown")"
    xdotool mousemove "$(jq .x <<<"$found")" "$(jq .y <<<"$found")" click "$1"
}

# menu ENTRY: opens the tray menu with a right click and picks ENTRY with the
# keyboard, as the menu lists them from the top.
menu() {
    local entries=(Quit "About/Help" "Find an Appointment" "Delete an Appointment"
        "Import an iCalendar File…" Options "Add an Appointment"
        "Long View" Calendar "Today's Appointments") i
    for i in "${!entries[@]}"; do
        [[ ${entries[i]} == "$1" ]] && break
    done
    click_icon 3
    sleep 0.5
    xdotool key --delay 50 $(printf 'Down %.0s' $(seq 0 "$i")) Return
}

answer_box() {
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers Return
}

# file_holds FILE BYTES: whether FILE holds exactly BYTES.
file_holds() { cmp -s "$1" <(printf '%s' "$2"); }

expect_file() {
    local file=$1 expected=$2
    [ -f "$file" ] || fail "$(basename "$file") was not written"
    file_holds "$file" "$expected" ||
        fail "$(basename "$file") holds $(od -c "$file" | head -5), expected $(printf '%s' "$expected" | od -c | head -5)"
}

# window_place WINDOW|root: prints its left, top, width and height on the screen.
window_place() {
    local which=(-id "$1")
    [[ $1 == root ]] && which=(-root)
    xwininfo "${which[@]}" |
        awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 }
             END { print x, y, w, h }'
}

# --- a window manager ------------------------------------------------------

# start_openbox: a real window manager, which frames every window and moves
# the focus as on a desktop.
start_openbox() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    started+=($!)
    wait_for 10 "openbox" window_manager_is_up
}
window_manager_is_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# A window manager puts each window into a frame of its own: the program's
# windows are no longer children of the root. Sets window to the visible
# window titled exactly TITLE.
managed_window_titled() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [[ "$(xdotool getwindowname "$id")" == "$1" ]] && { window=$id; return 0; }
    done
    return 1
}
has_the_focus() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }
# focus_on TITLE [ID...]: the window with the focus is titled exactly TITLE and
# is none of the ids given; sets window to it.
focus_on() {
    local title=$1 id
    shift
    id=$(xdotool getactivewindow 2>/dev/null) || return 1
    [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$title" && " $* " != *" $id "* ]] || return 1
    window=$id
}

# The calendar on the screen: sets calendar to its window.
calendar_found() { calendar=$(visible_window_titled pebbleJOURNAL); }

# expect_calendar_by_the_tray WINDOW: the calendar's frame keeps its designed
# distance from the screen's bottom right corner, next to the tray: 4 pixels
# from the right edge, 52 above the bottom. With no window manager the
# available area is the whole screen.
expect_calendar_by_the_tray() {
    local screen_w screen_h x y w h
    read -r _ _ screen_w screen_h < <(window_place root)
    read -r x y w h < <(window_place "$1")
    ((x + w == screen_w - 4 && y + h == screen_h - 52)) ||
        fail "calendar at ${w}x${h}+$x+$y on a ${screen_w}x$screen_h screen"
    ((w == 210 && (h == 204 || h == 184))) || fail "calendar of ${w}x$h"
}

# click_icon BUTTON: a click on the program's icon in the tray, with the
# pointer moved away at once, so that no tip follows.
click_icon() {
    xdotool mousemove $((icon_x + 11)) $((icon_y + 11)) click "$1" mousemove 600 400
}

# The program's icon in trayer's panel: sets icon_x and icon_y, its top left
# on the screen.
find_tray_icon() {
    local panel icon_line
    panel=$(xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ { print $1 }')
    icon_line=$(xwininfo -tree -id "$panel" | grep '("pebbleJOURNAL" "pebbleJOURNAL")') || return 1
    read -r icon_x icon_y < <(sed -E 's/.* \+(-?[0-9]+)\+(-?[0-9]+)$/\1 \2/' <<<"$icon_line")
}
