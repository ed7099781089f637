#!/usr/bin/env bash
# Builds Karvel and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"
