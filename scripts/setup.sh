#!/usr/bin/env bash
# Installs the Debian packages the game, its content builder and its tests
# need, when any is missing. Safe to run again: it installs nothing when all
# are there.
set -euo pipefail

PACKAGES=(
  g++ make pkg-config cmake ninja-build
  libsdl2-dev libgl-dev libegl-dev libglu1-mesa-dev libgl1-mesa-dri
  libopenmpt-dev libvorbisidec-dev libogg-dev
  libpng-dev libjpeg-dev zlib1g-dev libmeshoptimizer-dev
  libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth vorbis-tools python3 xdotool
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    {
      echo "setup.sh: these packages are missing: ${missing[*]}"
      echo "Installing them needs root, and this machine has no sudo: run scripts/setup.sh as root"
      echo "(for example: su -c scripts/setup.sh), or have them installed with apt-get install."
    } >&2
    exit 1
  fi
  SUDO=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
