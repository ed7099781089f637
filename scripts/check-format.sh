#!/usr/bin/env bash
# Checks that every C++ file of the project is laid out as .clang-format
# says; prints the places that are not and fails. `--fix` rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.h.in' 2>/dev/null || find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' -o -name '*.h.in')
if [ "${1:-}" = "--fix" ]; then
  clang-format-14 -i "${files[@]}"
else
  clang-format-14 --dry-run -Werror "${files[@]}"
  echo "check-format: ${#files[@]} files laid out as .clang-format says"
fi
