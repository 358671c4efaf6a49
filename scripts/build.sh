#!/usr/bin/env bash
# build.sh <build-dir> [extra cmake options...]: configures and builds; the
# TARGETS environment variable, when set, limits the build to those targets;
# JOBS sets the parallel jobs (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:?build directory}; shift
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
if [ -n "${TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target $TARGETS
else
  cmake --build "$dir" -j "${JOBS:-$(nproc)}"
fi
