#!/usr/bin/env bash
# Puts an installed pebbleJOURNAL into the user's desktop: a launcher in the
# application menu, its icon in the hicolor theme, and an autostart entry so
# that it starts with every desktop session (a reminder program that is not
# running misses every reminder). With --no-autostart, the autostart entry is
# left out, and one installed before is removed.
#
# Usage: install-desktop-entries.sh PROGRAM_FOLDER [--no-autostart]
# PROGRAM_FOLDER holds the installed program and its icons/ folder.
set -euo pipefail

usage() {
    echo "usage: $0 PROGRAM_FOLDER [--no-autostart]" >&2
    exit 2
}
(($# >= 1 && $# <= 2)) || usage
folder=$(realpath "$1")
autostart=yes
if (($# == 2)); then
    [[ $2 == --no-autostart ]] || usage
    autostart=no
fi
[ -x "$folder/pebbleJOURNAL" ] || { echo "$0: no program in $folder" >&2; exit 1; }
# An entry is one line per key: a path with a line break cannot be written in one.
[[ $folder != *$'\n'* ]] || { echo "$0: the program's folder name holds a line break" >&2; exit 1; }

data_home=${XDG_DATA_HOME:-$HOME/.local/share}
config_home=${XDG_CONFIG_HOME:-$HOME/.config}

# The program's path as one argument of Exec: quoted, with the characters that
# are special inside the quotes escaped; then every backslash doubled, as the
# desktop entry format reads escapes in every string value; "%" starts a field
# code, so it is doubled too.
exec_argument() {
    local path=$1
    path=${path//\\/\\\\}
    path=${path//\"/\\\"}
    path=${path//\`/\\\`}
    path=${path//\$/\\\$}
    path=\"$path\"
    path=${path//\\/\\\\}
    printf '%s' "${path//%/%%}"
}

# write_entry FILE: the entry, written whole or not at all.
write_entry() {
    mkdir -p "$(dirname "$1")"
    cat >"$1.new" <<EOF
[Desktop Entry]
Type=Application
Name=pebbleJOURNAL
GenericName=Calendar and Reminders
Comment=Keep appointments and get reminded of them, from the notification area
Exec=$(exec_argument "$folder/pebbleJOURNAL")
Icon=pebbleJOURNAL
Terminal=false
Categories=Office;Calendar;
Keywords=appointment;reminder;diary;agenda;
StartupNotify=false
StartupWMClass=pebbleJOURNAL
EOF
    mv -f "$1.new" "$1"
}

icons="$data_home/icons/hicolor"
mkdir -p "$icons"
cp -R "$folder/icons/hicolor/." "$icons/"
# Icon caches look at the theme folder's time to notice new icons.
touch "$icons"

write_entry "$data_home/applications/pebbleJOURNAL.desktop"
if [[ $autostart == yes ]]; then
    write_entry "$config_home/autostart/pebbleJOURNAL.desktop"
else
    rm -f "$config_home/autostart/pebbleJOURNAL.desktop"
fi
if command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$data_home/applications" || true
fi
