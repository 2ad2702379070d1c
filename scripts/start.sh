#!/usr/bin/env bash
# Installs what building and running pebbleJOURNAL need (not what its tests
# need), builds it, installs it into a folder of the user's own with a command
# on PATH, and starts it from there, detached, in the desktop's notification
# area. Running this again lets the running copy shut down (it writes its
# files), installs the new build and starts it.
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

bash scripts/setup-machine.sh --run-only
cmake -S . -B build-program -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-program -j "$(nproc)"
bash scripts/install-program.sh build-program "${autostart[@]}"

echo "pebbleJOURNAL is installed in $folder"
echo "Its data files, Appointments.txt and Options.txt, are there too."
if [ "$(readlink "$HOME/.local/bin/pebbleJOURNAL")" = "$program" ]; then
    echo "In a terminal it is the command pebbleJOURNAL (try pebbleJOURNAL --agenda), linked from ~/.local/bin."
    case ":$PATH:" in
    *":$HOME/.local/bin:"*) ;;
    *)
        echo "~/.local/bin is not on your PATH yet: Debian's ~/.profile adds it at your next login."
        echo "Until then, or if your ~/.profile does not, run: export PATH=\"\$HOME/.local/bin:\$PATH\""
        echo "(and add that line to ~/.profile to keep it)."
        ;;
    esac
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "There is no desktop session to start it in: start it from your desktop's application menu, or with $program" >&2
    exit 1
fi

(cd "$folder" && setsid -f "$program" >/dev/null 2>&1 </dev/null)
echo "pebbleJOURNAL is running in the notification area."
