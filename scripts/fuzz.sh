#!/usr/bin/env bash
# Fuzzes the reader (bytes in, model, JSON, map) with libFuzzer for the given
# number of seconds (default 60), starting from the sample report, the test
# fixtures and the corpus kept in build-fuzz/corpus by earlier runs.
# A crash, hang, sanitizer report or leak fails the run and leaves the input
# in build-fuzz/ as crash-*, timeout-* or leak-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
# KARVEL_FUZZ_SEED fixes libFuzzer's random seed (the test command's short run
# uses one, so the same tree fuzzes the same way); unset, every run differs.
seed_option=()
if [ -n "${KARVEL_FUZZ_SEED:-}" ]; then
  seed_option=(-seed="$KARVEL_FUZZ_SEED")
fi
CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVEL_FUZZ=ON -DKARVEL_WERROR=ON >/dev/null
cmake --build build-fuzz --target karvel-fuzz-reader
mkdir -p build-fuzz/corpus build-fuzz/seeds
cp examples/*.txt build-fuzz/seeds/
find tests/data -type f -size -256k -exec cp {} build-fuzz/seeds/ \;
cd build-fuzz
./karvel-fuzz-reader "${seed_option[@]}" -max_total_time="$seconds" -dict=../fuzz/reader.dict -max_len=65536 -timeout=20 \
  -rss_limit_mb=4096 -print_final_stats=1 corpus seeds 2>&1 | tail -n 60
