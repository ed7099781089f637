#!/usr/bin/env bash
# A long fuzzing run: each target named (default: all, see scripts/fuzz.sh)
# for the given number of seconds (default 1800) over all the machine's cores
# (libFuzzer's -fork), one target after the other. The corpus grows in
# build-fuzz/corpora/<target>; at the end it is minimised, together with the
# corpus kept before, into fuzz/corpus/<target>.tar.xz, which is kept in the
# repository (packed, as the inputs share most of their text) and seeds every
# later run, the test command's short one included. Findings are left in
# build-fuzz/ as <target>-crash-* and the like (once fixed, an input is kept in
# fuzz/regressions/<target>); the log of each run in build-fuzz/<target>-long.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-1800}
shift $(($# > 0 ? 1 : 0))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(reader reader-only reader-threads json csv compare history gamedata settings)
jobs=${KARVEL_FUZZ_JOBS:-$(nproc)}
bash scripts/fuzz.sh 1 "${targets[@]}" >/dev/null
for target in "${targets[@]}"; do
  echo "== fuzz $target for $seconds seconds on $jobs processes"
  log=build-fuzz/$target-long.log
  regressions=()
  [ ! -d "fuzz/regressions/$target" ] || regressions=("../fuzz/regressions/$target")
  (cd build-fuzz && "./karvel-fuzz-$target" -fork="$jobs" -ignore_crashes=1 -max_total_time="$seconds" \
    -dict=../fuzz/reader.dict -max_len=65536 -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$target-" "corpora/$target" seeds "kept/$target" "${regressions[@]}" \
    >"$target-long.log" 2>&1) || true
  grep -E "^#[0-9]+: cov:" "$log" | tail -n 1 || true
  grep -cE "^INFO: log of crashing|CRASH|deadly signal" "$log" | sed 's/^/findings (log lines): /' || true
  # Minimise: the smallest set of inputs that keeps every feature.
  fresh=build-fuzz/corpus-$target.min
  rm -rf "$fresh" && mkdir -p "$fresh"
  (cd build-fuzz && "./karvel-fuzz-$target" -merge=1 -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
    "corpus-$target.min" "kept/$target" "corpora/$target" >"$target-merge.log" 2>&1)
  mkdir -p fuzz/corpus
  tar --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner -C "$fresh" -cf - . | xz -9 >"fuzz/corpus/$target.tar.xz"
  echo "fuzz/corpus/$target.tar.xz: $(ls "$fresh" | wc -l) files, $(du -sh --apparent-size "$fresh" | cut -f1)" \
    "unpacked, $(du -h --apparent-size "fuzz/corpus/$target.tar.xz" | cut -f1) packed"
done
