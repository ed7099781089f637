#!/usr/bin/env bash
# Installs the Debian packages Karvel needs to build, run and test, each only
# when it is missing. Runs apt-get as root, through sudo when needed.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkgconf python3
  qt6-base-dev qt6-svg-dev libgl-dev qt6-charts-dev libqt6opengl6-dev
  nlohmann-json3-dev libgtest-dev
  clang-14 libclang-rt-14-dev clang-format-14
  fonts-dejavu-core
  librsvg2-bin desktop-file-utils appstream dpkg-dev file xz-utils
  xvfb xauth dbus at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is installed"
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
