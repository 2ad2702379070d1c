#!/usr/bin/env bash
# Sets up the machine, builds everything warning-free and runs every test;
# then builds everything again with AddressSanitizer and UBSan and runs the
# tests once more (the end-to-end run, already done, apart). Last, the
# readers are fuzzed for 15 s each.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-machine.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEBBLE_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPEBBLE_WERROR=ON -DPEBBLE_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --exclude-regex '^e2e_'

bash scripts/fuzz.sh 15
