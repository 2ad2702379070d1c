#!/usr/bin/env bash
# Sets up the machine, builds pebbleJOURNAL, installs it into a folder of the
# user's own and starts it from there, detached, in the desktop's notification
# area. The program keeps Appointments.txt and Options.txt beside itself, so
# they live in that folder, out of reach of a clean rebuild. Running this again
# lets the running copy shut down (it writes its files), installs the new
# build and starts it.
# It also puts pebbleJOURNAL into the desktop's application menu and into the
# programs that start with the desktop session; with --no-autostart, not into
# the latter.
set -euo pipefail
cd "$(dirname "$0")/.."

autostart=()
case "${1:-}" in
"") ;;
--no-autostart) autostart=(--no-autostart) ;;
*)
    echo "usage: $0 [--no-autostart]" >&2
    exit 2
    ;;
esac

folder="${XDG_DATA_HOME:-$HOME/.local/share}/pebbleJOURNAL"
program="$folder/pebbleJOURNAL"

bash scripts/setup-machine.sh
cmake -S . -B build-program -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-program -j "$(nproc)" --target pebbleJOURNAL pebbleJOURNAL-desktop desktop_icons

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
cmake --install build-program --prefix "$folder" >/dev/null
bash scripts/install-desktop-entries.sh "$folder" "${autostart[@]}"
# A fresh install starts with no appointments and the usual settings, rather
# than with the program's two "file not found" error boxes.
if [ ! -e "$folder/Appointments.txt" ] && [ ! -e "$folder/Options.txt" ]; then
    : >"$folder/Appointments.txt"
    printf ' 0\r\n 0\r\n' >"$folder/Options.txt"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "pebbleJOURNAL is installed in $folder, but there is no desktop session to start it in." >&2
    echo "Start it from your desktop with: $program" >&2
    exit 1
fi

(cd "$folder" && setsid -f "$program" >/dev/null 2>&1 </dev/null)
echo "pebbleJOURNAL is running in the notification area."
echo "Its data files, Appointments.txt and Options.txt, are in $folder"
