#!/usr/bin/env bash
# Fuzzes Karvel with libFuzzer (built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/): each target named (default:
# all) for the given number of seconds (default 30), one after the other.
#   reader       bytes in, model, the dump's JSON, the map and its hit test
#   reader-only  the reader alone, many times faster
#   reader-threads  the reader on one thread against several, in pieces the input places
#   json         the dump's JSON parsed back and compared with the model
#   csv          the CSV form parsed back and compared with the cells
#   compare      one input cut into two reports, compared both ways
#   history      one input cut into turn files: the archive against each dump,
#                and the files in another order; a file rewritten between
#                updates and one cut short during one
#   gamedata     the game's data file read, written again and read back
#   settings     the viewer's settings file read
# Each starts from the sample report, the test fixtures, the corpus kept in
# fuzz/corpus/<target>.tar.xz (unpacked into build-fuzz/kept/<target>), the
# inputs of earlier findings kept in
# fuzz/regressions/<target> (each replayed first) and the corpus grown by
# earlier runs in build-fuzz/corpora/<target>. A crash, hang, sanitizer report or leak fails
# the run and leaves the input in build-fuzz/ as <target>-crash-* and the like.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift $(($# > 0 ? 1 : 0))
all=(reader reader-only reader-threads json csv compare history gamedata settings)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
# KARVEL_FUZZ_SEED fixes libFuzzer's random seed (the test command's short run
# uses one, so the same tree fuzzes the same way); unset, every run differs.
seed_option=()
if [ -n "${KARVEL_FUZZ_SEED:-}" ]; then
  seed_option=(-seed="$KARVEL_FUZZ_SEED")
fi
CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVEL_FUZZ=ON -DKARVEL_WERROR=ON >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/karvel-fuzz-}"
mkdir -p build-fuzz/seeds
cp examples/*.txt build-fuzz/seeds/
find tests/data -type f -size -256k -exec cp {} build-fuzz/seeds/ \;
for target in "${targets[@]}"; do
  echo "== fuzz $target for $seconds seconds"
  mkdir -p "build-fuzz/corpora/$target"
  rm -rf "build-fuzz/kept/$target" && mkdir -p "build-fuzz/kept/$target"
  [ ! -f "fuzz/corpus/$target.tar.xz" ] || tar -xJf "fuzz/corpus/$target.tar.xz" -C "build-fuzz/kept/$target"
  regressions=()
  [ ! -d "fuzz/regressions/$target" ] || regressions=("../fuzz/regressions/$target")
  (cd build-fuzz && "./karvel-fuzz-$target" "${seed_option[@]}" -max_total_time="$seconds" -dict=../fuzz/reader.dict \
    -max_len=65536 -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$target-" \
    "corpora/$target" seeds "kept/$target" "${regressions[@]}" 2>&1 | tail -n 25)
done
