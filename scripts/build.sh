#!/usr/bin/env bash
# Configures and builds Karvel in build/ (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVEL_WERROR=ON >/dev/null
cmake --build "$dir"
