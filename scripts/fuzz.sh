#!/usr/bin/env bash
# fuzz.sh [seconds]: builds the libFuzzer targets with clang (with the
# sanitizers) and runs each for the given time (default 15 s), from an empty
# corpus in a scratch folder. A crash fails the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-15}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not installed, skipped"
  exit 0
fi
# FUZZ_BUILD_DIR: a clang build with the sanitizers to reuse (the test
# script's); otherwise a build of the fuzz targets alone.
dir=${FUZZ_BUILD_DIR:-$root/build-fuzz}
if [ -z "${FUZZ_BUILD_DIR:-}" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DKV_SANITIZE=ON -DKV_TESTS=OFF -DKV_BENCH=OFF >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" --target fuzz_all
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "$dir"/base/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  mkdir -p "$work/$name"
  echo "fuzz: $name for ${seconds}s"
  (cd "$work" && "$f" -max_total_time="$seconds" -rss_limit_mb=2048 "$work/$name" 2>"$work/$name.log") || {
    tail -50 "$work/$name.log"; echo "fuzz: $name failed"; exit 1; }
  grep -E "^Done|#[0-9]+ *DONE" "$work/$name.log" | tail -1 || true
done
