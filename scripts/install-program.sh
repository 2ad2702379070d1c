#!/usr/bin/env bash
# Installs a build of pebbleJOURNAL into the user's own folder,
# ${XDG_DATA_HOME:-~/.local/share}/pebbleJOURNAL, where the program keeps
# Appointments.txt and Options.txt beside itself, out of reach of a clean
# rebuild. A running copy from that folder is let shut down first (it writes
# its files). Then the desktop's launcher and autostart entries (with
# --no-autostart, no autostart entry), empty data files for a fresh install,
# and a link in ~/.local/bin so that `pebbleJOURNAL` runs as a command.
#
# Usage: install-program.sh BUILD_FOLDER [--no-autostart]
set -euo pipefail

usage() {
    echo "usage: $0 BUILD_FOLDER [--no-autostart]" >&2
    exit 2
}
(($# >= 1 && $# <= 2)) || usage
build=$1
autostart=()
if (($# == 2)); then
    [[ $2 == --no-autostart ]] || usage
    autostart=(--no-autostart)
fi
scripts=$(dirname "$0")

folder="${XDG_DATA_HOME:-$HOME/.local/share}/pebbleJOURNAL"
program="$folder/pebbleJOURNAL"

# A running copy holds a lock file beside its socket, in the user's runtime
# folder or, without a private one, in /tmp/pebbleJOURNAL-<uid>; the lock's
# first line is its process id. Each copy of the installed program is stopped.
run_folders=("/tmp/pebbleJOURNAL-$(id -u)")
if [ -n "${XDG_RUNTIME_DIR:-}" ]; then
    run_folders=("$XDG_RUNTIME_DIR" "${run_folders[@]}")
fi
for run_folder in "${run_folders[@]}"; do
    for lock in "$run_folder"/pebbleJOURNAL-*.lock; do
        [ -f "$lock" ] || continue
        pid=$(head -n 1 "$lock")
        if [[ "$pid" =~ ^[0-9]+$ ]] && [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$(readlink -f "$program")" ]; then
            echo "Stopping the running pebbleJOURNAL (it saves its data first)"
            kill -TERM "$pid"
            for _ in $(seq 100); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            if kill -0 "$pid" 2>/dev/null; then
                echo "pebbleJOURNAL (process $pid) did not stop; close it from its tray menu and try again." >&2
                exit 1
            fi
        fi
    done
done

# A data folder made here is the user's alone; one already there keeps its mode.
[ -d "$folder" ] || mkdir -p -m 0700 "$folder"
cmake --install "$build" --prefix "$folder" >/dev/null
bash "$scripts/install-desktop-entries.sh" "$folder" "${autostart[@]}"
# A fresh install starts with no appointments and the usual settings, rather
# than with the program's two "file not found" error boxes. Appointments are
# personal: the files are the user's alone, as the program's own saves make them.
if [ ! -e "$folder/Appointments.txt" ] && [ ! -e "$folder/Options.txt" ]; then
    (
        umask 077
        : >"$folder/Appointments.txt"
        printf ' 0\r\n 0\r\n' >"$folder/Options.txt"
    )
fi

# ~/.local/bin is where desktops and Debian's ~/.profile look for a user's own
# commands. A file there that is not our link is the user's, and stays.
link="$HOME/.local/bin/pebbleJOURNAL"
if [ -L "$link" ] && [ "$(readlink "$link")" = "$program" ]; then
    :
elif [ -e "$link" ] || [ -L "$link" ]; then
    echo "$link is there already and is not a link to $program, so it was left as it is; run pebbleJOURNAL as $program" >&2
else
    mkdir -p "$(dirname "$link")"
    ln -s "$program" "$link"
fi
