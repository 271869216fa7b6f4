#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, and any
# named as arguments (when root, non-interactively), or prints the apt-get
# line to run. The window test uses Xvfb, xdotool and ImageMagick;
# BUBBLE_FUZZ=1 adds clang, BUBBLE_LINT=1 clang-format and clang-tidy.
set -euo pipefail
PACKAGES=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libosmesa6-dev libgl1-mesa-dev libbox2d-dev rapidjson-dev libpugixml-dev
  libsqlite3-dev sqlite3 libgtest-dev libbenchmark-dev fonts-dejavu-core python3
  xvfb xauth xdotool imagemagick x11-utils)
# The libFuzzer build (BUBBLE_FUZZ=1) needs clang and its runtime libraries.
[ "${BUBBLE_FUZZ:-0}" = 1 ] && PACKAGES+=(clang libclang-rt-dev)
# The lint step (scripts/lint.sh, BUBBLE_LINT=1) needs clang-format and clang-tidy.
[ "${BUBBLE_LINT:-0}" = 1 ] && PACKAGES+=(clang-format clang-tidy)
# A script may ask for more (scripts/coverage.sh: gcovr).
PACKAGES+=("$@")
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
# As root, or through sudo when it asks no password (CI): never a prompt.
as_root=""
if [ "$(id -u)" -eq 0 ]; then
  as_root="env"
elif command -v sudo > /dev/null 2>&1 && sudo -n true 2> /dev/null; then
  as_root="sudo -n env"
fi
if [ -n "$as_root" ]; then
  $as_root DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $as_root DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
