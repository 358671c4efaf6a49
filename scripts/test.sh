#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, in two builds:
#  - clang, AddressSanitizer + UndefinedBehaviorSanitizer, with the libFuzzer
#    targets, which then run a few seconds each from their seed corpora;
#  - gcc, optimised (the code under test at -O2, test code at -O1), with
#    ThreadSanitizer, for the threaded tests and those that call across
#    modules: faults that only the optimiser exposes (calls through
#    interfaces implemented in another module) and data races show there.
# Each step's time is printed at the end. FUZZ_SECONDS sets the fuzzing time
# of each target (default 5).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
steps=()
step() {  # step <name> <command...>: runs the command and records its time
  local name=$1; shift
  local t0=$SECONDS
  echo "==== $name"
  "$@"
  steps+=("$(printf '%-28s %4ds' "$name" $((SECONDS - t0)))")
}
summary() {
  echo "==== step times"
  printf '%s\n' "${steps[@]}"
  echo "total                        $((SECONDS - start))s"
}
start=$SECONDS
trap summary EXIT

step "install dependencies" bash "$root/scripts/install-deps.sh"
step "build: asan+ubsan (clang)" env CC=clang CXX=clang++ \
  bash "$root/scripts/build.sh" "$root/build-test" -DKV_SANITIZE=ON -DKV_BENCH=ON
# The optimised build runs the threaded tests and those that call across
# modules (value routines, errors, resources, the component interface) and
# the host's end-to-end tests.
step "build: optimised+tsan (gcc)" env CC=gcc CXX=g++ \
  bash "$root/scripts/build.sh" "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DKV_TSAN=ON -DKV_BENCH=OFF \
  "-DKV_TEST_AREAS=platform;runtime;strings;compress;resources;errors;component;values;system;vmlink;regex;libxml;contenu;gestion;client;signature;xml;barcodes;masks;sql;module;fonctions;langage;json;jsonpath;db;analyse;aztec;transactions;transaction"
step "fuzz" env FUZZ_BUILD_DIR="$root/build-test" bash "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-5}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
step "tests: optimised+tsan" ctest --test-dir "$root/build-release" --output-on-failure -j "$(nproc)" --timeout 600
step "tests: asan+ubsan" ctest --test-dir "$root/build-test" --output-on-failure -j "$(nproc)" --timeout 600
