#!/usr/bin/env bash
# Installs what is missing, builds every target with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test, then runs them again in an
# optimised build (faults that only the optimiser exposes, such as calls
# through interfaces implemented in another module, show only there).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
start=$(date +%s)
bash "$root/scripts/build.sh" "$root/build-test" -DKV_SANITIZE=ON -DKV_BENCH=ON
echo "build time: $(( $(date +%s) - start ))s"
start=$(date +%s)
bash "$root/scripts/build.sh" "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DKV_BENCH=OFF
echo "optimised build time: $(( $(date +%s) - start ))s"
# The libFuzzer targets (built with clang) run briefly before the tests.
bash "$root/scripts/fuzz.sh" 15
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root/build-release" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
cd "$root/build-test"
ctest --output-on-failure -j "$(nproc)" --timeout 600
