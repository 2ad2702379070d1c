#!/usr/bin/env bash
# A new user's install, as start.sh makes it: under a umask that would leave
# files readable by all, the data folder is 0700 and the empty data files are
# 0600; `pebbleJOURNAL` runs as a command from ~/.local/bin and reads the data
# beside the installed program, not beside the link. Installing again keeps the
# data files, and a pebbleJOURNAL of the user's own in ~/.local/bin is left
# alone and named.
#
# Usage: install_test.sh BUILD_FOLDER INSTALL_SCRIPT
set -euo pipefail

build=$1
install_program=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/pebble-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

export HOME="$work/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
folder="$HOME/.local/share/pebbleJOURNAL"
link="$HOME/.local/bin/pebbleJOURNAL"
umask 022
bash "$install_program" "$build" >/dev/null

for file in "$folder:700" "$folder/Appointments.txt:600" "$folder/Options.txt:600"; do
    mode=$(stat -c %a "${file%:*}")
    [[ $mode == "${file##*:}" ]] || fail "${file%:*} is $mode, not ${file##*:}"
done
[[ $(readlink "$link") == "$folder/pebbleJOURNAL" ]] || fail "$link is not a link to the program"

printf '09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ False @ False\r\n' >"$folder/Appointments.txt"
agenda=$(cd "$work" && PATH="$HOME/.local/bin:$PATH" pebbleJOURNAL --agenda 12/03/2004) || fail "pebbleJOURNAL --agenda on PATH failed"
[[ $agenda == "09:30 Dentist @ High Street" ]] || fail "the agenda on PATH reads: $agenda"

bash "$install_program" "$build" >/dev/null
grep -q Dentist "$folder/Appointments.txt" || fail "installing again replaced Appointments.txt"
[[ $(readlink "$link") == "$folder/pebbleJOURNAL" ]] || fail "installing again lost the link"

rm "$link"
echo 'echo mine' >"$link"
said=$(bash "$install_program" "$build" 2>&1 >/dev/null)
grep -qx "echo mine" "$link" && [ ! -L "$link" ] || fail "the user's own $link was replaced"
[[ $said == *"$link"*"left as it is"* ]] || fail "the user's own $link was not named: $said"

echo "PASS: data folder 0700 and files 0600, the command on PATH reads the installed data, the user's own command kept"
