#!/usr/bin/env bash
# Configures and builds Karvel in build/ (or the folder given): everything,
# or only the targets named after the folder (e.g. `build karvel karvel-dump`
# for the viewer and karvel-dump alone). The build type and options are the
# test command's, so either build reuses the other's work.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift $(($# > 0 ? 1 : 0))
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVEL_WERROR=ON >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$dir" --target "$@"
else
  cmake --build "$dir"
fi
