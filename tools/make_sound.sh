#!/usr/bin/env bash
# Makes the game's sounds again: installs the encoders make_sound.py runs
# (Debian's vorbis-tools and lame) when they are missing, as root or through
# a passwordless sudo, then runs it with the given arguments (--check, --out).
# The game itself needs neither: it plays the committed files.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
PACKAGES=(python3 vorbis-tools lame)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=""
  if [ "$(id -u)" -eq 0 ]; then
    as_root="env"
  elif command -v sudo > /dev/null 2>&1 && sudo -n true 2> /dev/null; then
    as_root="sudo -n env"
  fi
  if [ -z "$as_root" ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  $as_root DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $as_root DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
exec python3 "$here/make_sound.py" "$@"
