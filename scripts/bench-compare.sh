#!/usr/bin/env bash
# Usage: scripts/bench-compare.sh REV [karvel-bench options, e.g. --sizes 1,10 --repetitions 3]
#
# Compares karvel-bench's time figures of git revision REV with those of the
# working tree as it is (uncommitted changes included). REV is exported
# (git archive) into a temporary folder and built in build-old/; the working
# tree's karvel-bench is built in build/ as scripts/build.sh builds it.
# Neither the working tree nor the repository is changed. Then the old and
# the new karvel-bench run alternately, 7 times each, with the options
# given, and scripts/benchfigures.py prints for each figure the old and the
# new median and whether it holds: the new median is at most 10 % or 2 ms
# above the old. Exits 1 when a figure does not hold. The outputs of the runs
# are kept in build-old/bench-compare/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ "$1" = "--help" ] || [ "$1" = "-h" ]; then
  sed -n '2,13s/^# \{0,1\}//p' "$0"
  exit 2
fi
rev=$(git rev-parse --verify --quiet "$1^{commit}") || { echo "bench-compare: no such revision: $1" >&2; exit 2; }
shift
runs=7
top=$PWD
old_build=$top/build-old

# The old tree, exported once per revision; build-old/ is made anew when it
# was configured for another one.
source_dir=${TMPDIR:-/tmp}/karvel-bench-compare-$rev
if [ ! -f "$source_dir/.exported" ]; then
  rm -rf "$source_dir"
  mkdir -p "$source_dir"
  git archive "$rev" | tar -x -C "$source_dir"
  touch "$source_dir/.exported"
fi
if [ -f "$old_build/CMakeCache.txt" ] &&
  ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$source_dir" "$old_build/CMakeCache.txt"; then
  rm -rf "$old_build"
fi
echo "== Building karvel-bench of ${rev:0:12} in build-old/"
cmake -S "$source_dir" -B "$old_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$old_build" --target karvel-bench
echo "== Building karvel-bench of the working tree in build/"
bash scripts/build.sh build karvel-bench

out=$old_build/bench-compare
rm -rf "$out"
mkdir -p "$out"
run() { # run WHICH NUMBER PROGRAM [OPTION...]
  local which=$1 number=$2 program=$3
  shift 3
  if ! "$program" "$@" >"$out/$which-$number.txt" 2>"$out/$which-$number.err"; then
    echo "bench-compare: the $which karvel-bench failed (run $number); its messages:" >&2
    tail -n 20 "$out/$which-$number.err" >&2
    exit 1
  fi
}
echo "== Running the old and the new karvel-bench alternately, $runs times each${*:+, with: $*}"
for i in $(seq 1 "$runs"); do
  echo "   run $i of $runs"
  run old "$i" "$old_build/karvel-bench" "$@"
  run new "$i" "$top/build/karvel-bench" "$@"
done

echo "== Old ${rev:0:12} against the working tree, medians of $runs runs"
old_files=() new_files=()
for i in $(seq 1 "$runs"); do
  old_files+=("$out/old-$i.txt")
  new_files+=("$out/new-$i.txt")
done
python3 scripts/benchfigures.py compare --old "${old_files[@]}" --new "${new_files[@]}"
