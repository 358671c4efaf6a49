#!/usr/bin/env bash
# fuzz.sh [seconds]: builds the libFuzzer targets with clang (with the
# sanitizers) and runs each for the given time (default 5 s). Each target
# starts from a copy of its committed seed corpus
# (fuzz/<module>/corpus/<target>/, written by fuzz/make_corpus.py; <module>
# is the folder that holds its harness <target>.cpp) in a scratch folder,
# with its dictionary (fuzz/<module>/<target>.dict) where there is one; the
# committed corpus is never written, unless FUZZ_MERGE=1 (set by fuzz-long.sh
# --merge) asks to merge the inputs that add coverage back into it. A crash,
# leak or hang fails the script: the log's tail and the input are printed,
# and the input is kept in build-fuzz/crashes/. The targets are the links of
# <build>/fuzz/, one per harness.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
merge=${FUZZ_MERGE:-0}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not installed, skipped"
  exit 0
fi
# FUZZ_BUILD_DIR: a clang build with the sanitizers to reuse (the test
# script's, whose code carries the edge counters only); otherwise a build of
# the fuzz targets alone, optimised and with the fuzzer's full coverage
# instrumentation (comparison hooks too), for longer runs.
dir=${FUZZ_BUILD_DIR:-$root/build-fuzz}
if [ -z "${FUZZ_BUILD_DIR:-}" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DKV_SANITIZE=ON -DKV_TESTS=OFF -DKV_BENCH=OFF \
    "-DKV_SANITIZE_FLAGS=-O1 -gline-tables-only" -DKV_COVERAGE_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" --target fuzz_all
# The targets that make an application need no display.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
crashes="$dir/crashes"
# One target: run from a copy of its seeds; everything it prints goes to
# $work/<target>.out, shown once the target is over, so parallel runs do not
# mix their lines.
run_one() {
  local f=$1 seul=${2:-0} name module seeds corpus args before
  name=$(basename "$f")
  # The module folder of the target: the one that holds its harness.
  module=$root/fuzz
  for c in "$root"/fuzz/*/"$name.cpp"; do
    if [ -f "$c" ]; then module=$(dirname "$c"); fi
  done
  seeds="$module/corpus/$name"
  corpus="$work/$name"
  mkdir -p "$corpus" "$work/$name.artifacts"
  if [ -d "$seeds" ]; then
    cp -R "$seeds"/. "$corpus"/
  else
    echo "fuzz: $name has no seed corpus, starting empty"
  fi
  args=(-max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=4096
        -artifact_prefix="$work/$name.artifacts/")
  # FUZZ_RUNS: also stop after that many inputs (the seeds and those past
  # them), whichever comes first.
  [ -n "${FUZZ_RUNS:-}" ] && args+=(-runs="$FUZZ_RUNS")
  # Seeds only: the target replays its corpus and stops (one run past it).
  [ "$seul" = 1 ] && args+=(-runs=1)
  [ -f "$module/$name.dict" ] && args+=(-dict="$module/$name.dict")
  if [ "$seul" = 1 ]; then
    echo "fuzz: $name: its $(ls "$corpus" | wc -l) seeds only"
  else
    echo "fuzz: $name for ${seconds}s from $(ls "$corpus" | wc -l) seeds"
  fi
  if ! (cd "$work" && "$f" "${args[@]}" "$corpus" 2>"$work/$name.log"); then
    tail -40 "$work/$name.log"
    mkdir -p "$crashes"
    for a in "$work/$name.artifacts"/*; do
      [ -f "$a" ] || continue
      cp "$a" "$crashes/$name-$(basename "$a")"
      echo "fuzz: input kept as $crashes/$name-$(basename "$a") ($(wc -c <"$a") bytes), first bytes:"
      od -A x -t x1z -v "$a" | head -32
    done
    echo "fuzz: $name failed (rerun: $f <input>)"
    return 1
  fi
  grep -E "INITED cov:" "$work/$name.log" | tail -1 || true
  grep -E "^Done|#[0-9]+ *DONE" "$work/$name.log" | tail -1 || true
  if [ "$merge" = 1 ] && [ -d "$seeds" ]; then
    # Only inputs that reach code the corpus does not reach are copied (named
    # by their SHA-1); hit counts do not count, so the corpus stays small.
    before=$(ls "$seeds" | wc -l)
    (cd "$work" && "$f" -merge=1 -use_counters=0 -rss_limit_mb=2048 -max_len=4096 "$seeds" "$corpus" 2>"$work/$name.merge.log") || {
      tail -20 "$work/$name.merge.log"; echo "fuzz: merging into $seeds failed"; return 1; }
    echo "fuzz: $name: $(( $(ls "$seeds" | wc -l) - before )) inputs merged into $seeds"
  fi
}
# The targets run side by side, FUZZ_JOBS at a time (default: one per core).
# FUZZ_PART=k/n: only the targets whose rank is k modulo n fuzz past their
# seeds; the others replay their seeds only (the CI's runs take turns).
jobs=${FUZZ_JOBS:-$(nproc)}
part=${FUZZ_PART:-}
failed=0
names=()
rang=0
# FUZZ_TARGETS: only the targets of these names (separated by spaces).
for f in "$dir"/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $(basename "$f") "* ]]; then continue; fi
  names+=("$(basename "$f")")
  seul=0
  if [ -n "$part" ] && [ $((rang % ${part#*/})) -ne "${part%/*}" ]; then seul=1; fi
  rang=$((rang + 1))
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  ( if run_one "$f" "$seul" >"$work/$(basename "$f").out" 2>&1; then rc=0; else rc=1; fi
    echo $rc >"$work/$(basename "$f").rc" ) &
done
wait
for name in "${names[@]}"; do
  cat "$work/$name.out"
  [ "$(cat "$work/$name.rc" 2>/dev/null)" = 0 ] || failed=1
done
exit $failed
