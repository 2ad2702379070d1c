#!/usr/bin/env bash
# Installs the Debian packages that building and running pebbleJOURNAL need
# and, unless told --run-only, those its tests need as well. Quick and quiet
# when they are all there already. With --list, prints the packages one a line
# instead of installing them.
#
# Usage: setup-machine.sh [--run-only] [--list]
set -euo pipefail

# Building and running: what scripts/start.sh installs on a user's machine.
run_packages=(
  g++ cmake make pkgconf
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libxcb1-dev # the X11 requests that raise the calendar for a later start
  libcurl4-openssl-dev # the CalDAV client's requests
  libexpat1-dev # reading the CalDAV server's answers
  libsecret-1-dev # the CalDAV password kept in the desktop's Secret Service
)

# Testing only. Some of these bring services of their own (a notification
# server, a screen reader, a window manager) that must not land on a user's
# desktop.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libqt6test6
  xvfb xauth x11-utils xdotool imagemagick trayer dunst dbus dbus-x11 libnotify-bin jq
  systemd # busctl, which the end-to-end test reads notifications with
  python3-gi gir1.2-atspi-2.0 at-spi2-core # AT-SPI, which the end-to-end tests read widgets with
  python3-xlib # asking a window to close, as a window manager's close box does
  desktop-file-utils # checking the launcher and autostart entries
  python3-icalendar python3-dateutil # an independent reading of our iCalendar files, and of recurrence rules
  unicode-cldr-core # CLDR's windowsZones.xml, which the table of Windows zone names is checked against
  faketime # a clock set and sped up for the real program, for the reminders over minutes
  openbox # a real window manager, whose focus rules the keyboard journey meets
  orca speech-dispatcher # a screen reader speaking into a transcript, for the journey heard with Orca
  clang libclang-rt-14-dev # libFuzzer and its sanitizers, for the fuzz targets of the readers
  radicale # a CalDAV server of the tests' own
  python3-caldav # a second CalDAV client, the phone of the sync tests
  gnome-keyring # a Secret Service of the sync tests' own, for the password kept there
)

usage() {
  echo "usage: $0 [--run-only] [--list]" >&2
  exit 2
}
packages=("${run_packages[@]}" "${test_packages[@]}")
list=no
for argument in "$@"; do
  case "$argument" in
  --run-only) packages=("${run_packages[@]}") ;;
  --list) list=yes ;;
  *) usage ;;
  esac
done
if [[ $list == yes ]]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
