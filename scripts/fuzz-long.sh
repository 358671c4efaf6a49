#!/usr/bin/env bash
# fuzz-long.sh [--merge] [seconds]: long local fuzz runs (default 600 s per
# target), the same way as fuzz.sh: from a copy of the committed seed corpus,
# with the dictionaries. With --merge, the inputs that reach new coverage are
# merged back into fuzz/<module>/corpus/<target>/ (review and commit them like
# any other change; make_corpus.py keeps them when it rewrites the seeds).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
merge=0
seconds=600
for a in "$@"; do
  case "$a" in
    --merge) merge=1 ;;
    ''|*[!0-9]*) echo "usage: $0 [--merge] [seconds]" >&2; exit 2 ;;
    *) seconds=$a ;;
  esac
done
FUZZ_MERGE=$merge exec bash "$root/scripts/fuzz.sh" "$seconds"
