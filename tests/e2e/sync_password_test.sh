#!/usr/bin/env bash
# The password of --sync-setup without --password-command, against a Radicale
# of the test's own (run by with_radicale.sh) and a GNOME Keyring of its own
# on a private session bus: asked once on the terminal, kept in the Secret
# Service and never in the data folder, found there when the setup runs
# again without a terminal, and forgotten with --sync-off.
#
# Usage: with_radicale.sh sync_password_test.sh PROGRAM
set -euo pipefail

program=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/pebble-sync-password-XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ -z "${PEBBLE_IN_SESSION:-}" ]; then
    # A home, a runtime folder and a session bus of the test's own, so that
    # the keyring is a fresh one and no desktop's is touched.
    mkdir -m 0700 "$work/home" "$work/runtime"
    unset DISPLAY WAYLAND_DISPLAY XDG_DATA_HOME XDG_CONFIG_HOME
    HOME=$work/home XDG_RUNTIME_DIR=$work/runtime PEBBLE_IN_SESSION=1 \
        timeout 100 dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
    exit
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The keyring, created unlocked with a password of its own.
eval "$(printf 'keyring password' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL

curl -sf -o /dev/null -u "$RADICALE_USER:$RADICALE_PASSWORD" -X MKCALENDAR "${RADICALE_URL}$RADICALE_USER/work/"
calendar="${RADICALE_URL}$RADICALE_USER/work/"
mkdir "$work/data"

# Typed on a terminal: script gives the program one, and types the password.
status=0
printf '%s\n' "$RADICALE_PASSWORD" | timeout 30 script -qec \
    "$(printf '%q ' "$program" --data-dir "$work/data" --sync-setup "$calendar" --user "$RADICALE_USER")" \
    "$work/typescript" >/dev/null || status=$?
[[ $status == 0 ]] || fail "the setup with a typed password ended with $status: $(cat "$work/typescript")"
server=${RADICALE_URL#http://}
grep -qF "Password for $RADICALE_USER at ${server%/}: " "$work/typescript" || fail "no password was asked for"
grep -rqF "$RADICALE_PASSWORD" "$work/data" && fail "the data folder holds the password"
grep -q '^password-command' "$work/data/Sync.txt" && fail "Sync.txt names a password command"

# Again, without a terminal: the kept password serves.
status=0
setsid -w "$program" --data-dir "$work/data" --sync-setup "$calendar" --user "$RADICALE_USER" \
    </dev/null >"$work/out" 2>"$work/err" || status=$?
[[ $status == 0 ]] || fail "the kept password did not serve: $(cat "$work/err")"

# Sync off forgets it: a setup without a terminal has no password any more.
setsid -w "$program" --data-dir "$work/data" --sync-off </dev/null >/dev/null
status=0
setsid -w "$program" --data-dir "$work/data" --sync-setup "$calendar" --user "$RADICALE_USER" \
    </dev/null >"$work/out" 2>"$work/err" || status=$?
[[ $status == 1 && $(cat "$work/err") == "pebbleJOURNAL: the password of $RADICALE_USER is needed: run this in a terminal, or give --password-command" ]] ||
    fail "after sync off the password was still there: status $status, $(cat "$work/err")"
echo PASS
