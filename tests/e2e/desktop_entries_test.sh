#!/usr/bin/env bash
# A new user's desktop gets pebbleJOURNAL: the build installed as start.sh
# installs it, then its desktop entries. The launcher and the autostart entry
# are valid, their Exec names the installed program even in a folder whose name
# needs quoting, the icon is there at every size; without autostart, the
# autostart entry goes and the launcher stays.
#
# Usage: desktop_entries_test.sh BUILD_FOLDER INSTALL_ENTRIES_SCRIPT
set -euo pipefail

build=$1
install_entries=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/pebble-entries-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A home whose name a launcher must quote.
export HOME="$work/home of \"Ann\" \$x \`y\` \\z"
unset XDG_DATA_HOME XDG_CONFIG_HOME
folder="$HOME/.local/share/pebbleJOURNAL"
# CMake cannot install into such a folder itself; the program does not mind being moved.
cmake --install "$build" --prefix "$work/staged" >/dev/null
mkdir -p "$(dirname "$folder")"
mv "$work/staged" "$folder"
bash "$install_entries" "$folder"

# Quoted, with '"', '$', '`' and '\' escaped; then every backslash doubled.
exact_exec='Exec="WORK/home of \\"Ann\\" \\$x \\`y\\` \\\\z/.local/share/pebbleJOURNAL/pebbleJOURNAL"'
launcher="$HOME/.local/share/applications/pebbleJOURNAL.desktop"
autostart="$HOME/.config/autostart/pebbleJOURNAL.desktop"
for entry in "$launcher" "$autostart"; do
    [ -f "$entry" ] || fail "no $entry"
    problems=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $problems"
    [ -z "$problems" ] || fail "desktop-file-validate: $problems"
    grep -qx 'Categories=Office;Calendar;' "$entry" || fail "categories of $(basename "$entry"): $(grep Categories "$entry")"
    # The command line as a desktop reads it: GLib unescapes the value, then splits it like a shell.
    argv=$(/usr/bin/python3 -c '
import json, sys
from gi.repository import Gio, GLib
info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
print(json.dumps(GLib.shell_parse_argv(info.get_commandline())[1]))' "$entry")
    [[ $argv == "$(jq -cn --arg program "$folder/pebbleJOURNAL" '[$program]')" ]] || fail "Exec reads as $argv"
    # Readers forgive escapes left out; the entry must not need that.
    grep -qFx "${exact_exec/WORK/$work}" "$entry" || fail "$(grep Exec= "$entry")"
done
[ -x "$folder/pebbleJOURNAL" ] || fail "the program is not installed"

for size in 16 22 24 32 48 64 128 256; do
    icon="$HOME/.local/share/icons/hicolor/${size}x$size/apps/pebbleJOURNAL.png"
    [[ "$(identify -format '%m %wx%h' "$icon" 2>/dev/null)" == "PNG ${size}x$size" ]] || fail "no ${size}x$size icon"
done

bash "$install_entries" "$folder" --no-autostart
[ ! -e "$autostart" ] || fail "the autostart entry stayed after --no-autostart"
[ -f "$launcher" ] || fail "the launcher went with the autostart entry"

echo "PASS: launcher and autostart entries valid, the icon at every size, autostart left out on request"
