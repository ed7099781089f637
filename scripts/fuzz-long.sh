#!/usr/bin/env bash
# A longer fuzzing run of the reader: scripts/fuzz.sh for the given number of
# seconds (default 3600). The corpus grows in build-fuzz/corpus and is reused
# by later runs, short ones included.
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/fuzz.sh "${1:-3600}"
