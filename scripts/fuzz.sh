#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time
# (seconds, 20 unless given), starting from its corpus in fuzz/corpus/, whose
# every input is replayed first. A crash fails the run, and its input is
# copied into the corpus so that every later run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$(nproc)"

failed=0
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  # New inputs go to a folder of the build; the corpus in the repository stays as written.
  found=build-fuzz/found/$target
  crashes=build-fuzz/crashes/$target
  rm -rf "$crashes"
  mkdir -p "$found" "$crashes"
  echo "fuzz_$target for ${seconds}s"
  if ! "build-fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$found" "$corpus" >"build-fuzz/$target.log" 2>&1; then
    tail -n 40 "build-fuzz/$target.log"
    for input in "$crashes"/*; do
      [ -e "$input" ] || continue
      cp "$input" "$corpus"
      echo "fuzz_$target: kept $(basename "$input") in $corpus"
    done
    failed=1
  fi
  grep -E '^#[0-9]+[[:space:]]+DONE' "build-fuzz/$target.log" || true
done
exit "$failed"
