#!/usr/bin/env bash
# Runs a command beside a Radicale server of its own: on a free port of
# 127.0.0.1, its calendars in a fresh temporary folder, one login from an
# htpasswd file; with --tls over https, with a certificate made for the run
# and signed by nobody. The command finds the server in the environment:
#   RADICALE_URL   http://127.0.0.1:PORT/ (https with --tls)
#   RADICALE_USER, RADICALE_PASSWORD  the login
#   RADICALE_FOLDER  the server's storage folder
# The server is stopped by its process id when the command ends, and the
# command's status is the script's.
#
# Usage: with_radicale.sh [--tls] COMMAND [ARGUMENT...]
set -euo pipefail
tls=no
if [ "${1:-}" = --tls ]; then
  tls=yes
  shift
fi
[ $# -ge 1 ] || { echo "usage: $0 [--tls] COMMAND [ARGUMENT...]" >&2; exit 2; }

work=$(mktemp -d)
server=
stop() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop EXIT

export RADICALE_USER=phone-owner RADICALE_PASSWORD='s3cret pass'
printf '%s:%s\n' "$RADICALE_USER" "$RADICALE_PASSWORD" >"$work/htpasswd"
mkdir "$work/storage"
export RADICALE_FOLDER="$work/storage"

# A port the system has just handed out and let go; another process taking it
# in the moment between shows as a server that never answers below.
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
scheme=http
tls_options=()
if [ $tls = yes ]; then
  openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
    -keyout "$work/key.pem" -out "$work/certificate.pem" 2>/dev/null
  tls_options=(--server-ssl True --server-certificate "$work/certificate.pem" --server-key "$work/key.pem")
  scheme=https
fi
# Debian's own Python holds Radicale.
/usr/bin/python3 -m radicale --config "" --server-hosts "127.0.0.1:$port" "${tls_options[@]}" \
  --storage-filesystem-folder "$work/storage" \
  --auth-type htpasswd --auth-htpasswd-filename "$work/htpasswd" --auth-htpasswd-encryption plain \
  --logging-level warning >"$work/radicale.log" 2>&1 &
server=$!
export RADICALE_URL="$scheme://127.0.0.1:$port/"

for _ in $(seq 100); do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "Radicale ended at its start:" >&2
    cat "$work/radicale.log" >&2
    exit 1
  fi
  /usr/bin/python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 0.2).close()' "$port" 2>/dev/null && break
  sleep 0.1
done
/usr/bin/python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 0.2).close()' "$port" 2>/dev/null \
  || { echo "Radicale did not answer on port $port within 10 s" >&2; cat "$work/radicale.log" >&2; exit 1; }

status=0
"$@" || status=$?
if [ $status -ne 0 ] && [ -s "$work/radicale.log" ]; then
  echo "--- Radicale's log:" >&2
  cat "$work/radicale.log" >&2
fi
exit $status
