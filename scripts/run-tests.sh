#!/usr/bin/env bash
# Checks the code layout, builds Karvel (warnings are errors) and runs every
# test: the normal suite, the installed tree and its Debian package, a short
# fuzzing run of every fuzz target, the whole
# suite again under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, and the core's tests (the reader on many threads, the turn
# archive) under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# The four build trees take about 6 GB together; a full disk fails the build
# halfway with "No space left on device", so say it first.
free_kib=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [ "${free_kib:-0}" -lt $((8 * 1024 * 1024)) ]; then
  echo "run-tests.sh: only $((free_kib / 1024)) MiB free here; the builds need about 6 GB" >&2
fi

echo "== Code layout"
bash scripts/check-format.sh

echo "== Normal build and tests"
bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== The installed tree and the Debian package"
bash scripts/check-install.sh build

echo "== Fuzzing each target for ${KARVEL_FUZZ_SECONDS:-30} seconds"
KARVEL_FUZZ_SEED=${KARVEL_FUZZ_SEED:-1} bash scripts/fuzz.sh "${KARVEL_FUZZ_SECONDS:-30}"

echo "== Sanitizer build and tests"
# Line tables (-g1) are all a sanitizer's stack trace needs; full debug
# information made this tree about 4.5 GB.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVEL_SANITIZE=ON -DKARVEL_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build-asan
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== ThreadSanitizer build of the core's tests"
# Only the core's test targets (the reader on many threads, the turn
# archive), to keep the time down. The session's are left out: Qt, not built
# with the sanitizer, hands work between threads (its thread pool, queued
# calls, its own locks) out of the sanitizer's sight, which then reports
# races inside Qt and on every object so handed on. Left out too: the reader
# against one thread on generated reports (sharedreading), which takes
# minutes there, while the reader's own tests run it on many threads.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVEL_WERROR=ON -DKARVEL_BUILD_GUI=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
mapfile -t tsan_tests < <(ctest --test-dir build-tsan -N | grep -oE 'core_[a-z_]+_test' | grep -v sharedreading | sort -u)
cmake --build build-tsan --target "${tsan_tests[@]}"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" -R "^($(IFS='|'; echo "${tsan_tests[*]}"))\$"
