#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, in three builds with
# clang:
#  - build-test: AddressSanitizer + UndefinedBehaviorSanitizer, the whole
#    project (libraries, modules, tools, every test binary, the libFuzzer
#    targets); every test but the long runs runs there, then each fuzz
#    target (fuzz/, a folder per module) a few seconds from its seed corpus;
#  - build-release: Release, the binaries of the long runs (CTest label
#    "lent"), which run there, and every benchmark program (kv_benchmarks:
#    built so that none rots, not run; scripts/bench.sh runs them);
#  - build-tsan: ThreadSanitizer, only the test binaries whose tests start
#    threads (kv_area_tests ... THREADS, CTest label "threads") and what
#    they link and load, which run there, each with only the tests that
#    start threads (their FILS filter), and each compiled there from only
#    the test files that hold those tests (a threaded test written among
#    single-threaded ones has a small file of its own, test_<Name>Fils.cpp)
#    and the test support they need (kv_sources_fils in cmake/KVArea.cmake).
# The two sanitizer builds are unoptimised (the AddressSanitizer one but for a few
# loop-heavy areas), with line tables only (KV_SANITIZE_FLAGS,
# KV_TSAN_FLAGS), and compiled in unity batches. At the end each step's wall time and processor
# time are printed, with the build's compile throughput and what the run
# would take on two cores, now and with twice the code. FUZZ_SECONDS sets
# the fuzzing time of each target (default 1: the run proves every target
# builds and passes its seeds, and half of them, by turns, a few thousand
# inputs beyond; long runs are scripts/fuzz-long.sh's), FUZZ_RUNS the inputs
# after which a target stops sooner (default 5000), FUZZ_PART which targets
# fuzz past their seeds (k/n, or all).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=$(nproc)
hz=$(getconf CLK_TCK)
steps=()
build_wall=0; build_cpu=0; wall_total=0; cpu_total=0; est2_total=0; est2_fixed=0
# Processor time (seconds) used so far by this shell's finished children.
cpu_children() { awk -v hz="$hz" '{ printf "%d\n", ($16 + $17) / hz }' /proc/$$/stat; }
step() {  # step <name> <command...>: runs the command and records its times
  local name=$1; shift
  local t0=$SECONDS c0 c1 wall cpu est2
  c0=$(cpu_children)
  echo "==== $name"
  "$@"
  c1=$(cpu_children)
  wall=$((SECONDS - t0)); cpu=$((c1 - c0))
  # On two cores a step takes at least its processor time shared by two,
  # and at least what it took here.
  est2=$(( cpu / 2 > wall ? cpu / 2 : wall ))
  wall_total=$((wall_total + wall)); cpu_total=$((cpu_total + cpu)); est2_total=$((est2_total + est2))
  case $name in
    build*) build_wall=$((build_wall + wall)); build_cpu=$((build_cpu + cpu)) ;;
    install*) est2_fixed=$((est2_fixed + est2)) ;;
  esac
  steps+=("$(printf '%-30s %5ds wall %6ds cpu %5ds on 2 cores' "$name" "$wall" "$cpu" "$est2")")
}
summary() {
  local rc=$?
  echo "==== step times ($cores cores here)"
  [ ${#steps[@]} -gt 0 ] && printf '%s\n' "${steps[@]}"
  printf '%-30s %5ds wall %6ds cpu %5ds on 2 cores\n' "total" "$wall_total" "$cpu_total" "$est2_total"
  if [ "$build_cpu" -gt 0 ]; then
    # Lines of C++ the builds compile (sources, headers, grammars), tests included. A tracked file
    # deleted in the working tree (not yet committed) is skipped.
    local lines
    lines=$(cd "$root" && git ls-files -- '*.cpp' '*.h' '*.inc' '*.l' '*.y' | xargs cat 2>/dev/null | wc -l || true)
    echo "compile throughput: $lines lines, $((lines / build_cpu)) lines per second per core over both builds"
    # Everything but installing grows with the code; the limit is 45 minutes.
    local projected=$(( est2_fixed + 2 * (est2_total - est2_fixed) ))
    # Processor time measured on more cores runs higher (shared caches, the
    # linker's threads): there these two figures are upper bounds.
    echo "on 2 cores: about ${est2_total}s now; about ${projected}s with twice the code (limit 2700s)"
    [ "$cores" -gt 2 ] && echo "(estimated from $cores cores: upper bounds; time it with taskset -c 0,1)"
  fi
  return $rc
}
trap summary EXIT

step "install dependencies" bash "$root/scripts/install-deps.sh"
step "build: asan+ubsan" env CC=clang CXX=clang++ \
  bash "$root/scripts/build.sh" "$root/build-test" -DKV_SANITIZE=ON -DKV_BENCH=OFF

# Every header compiles on its own, without the precompiled headers the
# libraries get (a harness or a program that includes it first has none).
step "headers alone" /usr/bin/python3 "$root/tools/check_headers.py" "$root/build-test"

export QT_QPA_PLATFORM=offscreen
# Allocation stacks of eight frames: enough to place a leak or a bad free,
# and a seventh less run time than the default thirty.
# intercept_tls_get_addr=0: clang 14's leak checker guesses the size of a
# dynamically loaded library's thread-local block from a header older glibc
# put before it; glibc 2.36 has none, so when the block lands 16 bytes past a
# page (about one run in ten of a test that loads plugins) it reads heap
# bytes as a range and the tracer crashes after every test has passed. Other
# placements give the block size 0, so it was never scanned: nothing is lost.
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:malloc_context_size=8:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Races the sanitizer reports inside uninstrumented Qt are listed in
# scripts/tsan.supp.
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp
step "tests: asan+ubsan" ctest --test-dir "$root/build-test" -LE lent --output-on-failure -j "$cores" --timeout 600
# The long runs (CTest label "lent": thousands of transactions, six processes
# at once on one database) in a Release build of only their binaries
# (kv_lent_tests): what they look for is what only volume and several
# processes at once show, and the sanitizers would multiply their time. The
# same build compiles every benchmark (kv_benchmarks), sharing the libraries'
# Release objects, so that a change that breaks one is seen at once.
step "build: release (long runs, benchmarks)" env CC=clang CXX=clang++ TARGETS="kv_lent_tests kv_benchmarks" \
  bash "$root/scripts/build.sh" "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DKV_BENCH=ON
step "tests: release (long runs)" ctest --test-dir "$root/build-release" -L lent --output-on-failure -j "$cores" --timeout 1200
# Every target replays its seeds; half of them, taking turns by commit (the
# first hex digit of HEAD), fuzz past them (FUZZ_PART=all fuzzes every one).
tour=$(git -C "$root" rev-parse HEAD 2>/dev/null | cut -c1 || true)
part=${FUZZ_PART:-$(( 0x${tour:-0} % 2 ))/2}
[ "$part" = all ] && part=
step "fuzz" env FUZZ_BUILD_DIR="$root/build-test" FUZZ_RUNS="${FUZZ_RUNS:-5000}" FUZZ_PART="$part" bash "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-1}"
# The ThreadSanitizer build makes only the test binaries labelled "threads"
# and what they link and load (the target kv_threaded_tests), not the
# libraries no threaded test reaches, nor the test files, modules and tools
# only the tests it does not run use.
step "build: tsan (threaded tests)" env CC=clang CXX=clang++ TARGETS=kv_threaded_tests \
  bash "$root/scripts/build.sh" "$root/build-tsan" -DKV_TSAN=ON -DKV_BENCH=OFF
step "tests: tsan" ctest --test-dir "$root/build-tsan" -L threads --output-on-failure -j "$cores" --timeout 600
