#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(bash scripts/build.sh bubble | tail -n 1)
exec "$BUILD_DIR/bubble" "$@"
