#!/usr/bin/env bash
# What scripts/start.sh installs on a user's machine is what building and
# running need, and none of the test bench: a second notification server, a
# screen reader or a window manager there would compete with the desktop's
# own. The test command still installs everything its tests need. Both scripts
# run for real against a machine where nothing is installed, with apt-get
# recording what it is asked for and cmake failing, so that nothing is built.
#
# Usage: start_packages_test.sh SOURCE_FOLDER
set -euo pipefail

source=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/pebble-packages-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir "$work/bin" "$work/home"
stub() {
    printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}
stub dpkg-query 'exit 1'
stub apt-get '[[ $* == *install* ]] && printf "%s\n" "$@" >>"'"$work"'/asked" || true'
stub sudo 'exec "$@"'
stub cmake 'exit 1'

# installed SCRIPT: the packages SCRIPT asked apt-get to install.
installed() {
    rm -f "$work/asked"
    HOME="$work/home" PATH="$work/bin:$PATH" bash "$source/scripts/$1" >/dev/null 2>&1 </dev/null && fail "$1 went on past its failed cmake"
    [ -f "$work/asked" ] || fail "$1 installed nothing"
    grep -v '^-' "$work/asked" | grep -vx install | sort -u
}

run_time=$(installed start.sh)
everything=$(installed run-tests.sh)

# Test-only by what they are for, whatever list they stand in.
for package in dunst orca speech-dispatcher openbox xvfb faketime clang trayer xdotool \
    libgtest-dev libbenchmark-dev libqt6test6 jq; do
    grep -qx "$package" <<<"$everything" || fail "the test command does not install $package"
    ! grep -qx "$package" <<<"$run_time" || fail "start.sh installs the test-only package $package"
done
for package in g++ cmake qt6-base-dev qt6-qpa-plugins libxcb1-dev; do
    grep -qx "$package" <<<"$run_time" || fail "start.sh does not install $package, which building or running needs"
done
extra=$(comm -23 <(echo "$run_time") <(echo "$everything"))
[ -z "$extra" ] || fail "start.sh installs what the test command does not: $extra"

echo "PASS: start.sh installs $(wc -l <<<"$run_time") packages for building and running, the test command $(wc -l <<<"$everything")"
