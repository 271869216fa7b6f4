#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BUBBLE_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD_DIR=${BUBBLE_BUILD_DIR:-build}
ARGS=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ "${BUBBLE_SANITIZE:-0}" = 1 ] && { BUILD_DIR=${BUBBLE_BUILD_DIR:-build-asan}; ARGS+=(-DBUBBLE_SANITIZE=ON); }
[ "${BUBBLE_WERROR:-0}" = 1 ] && ARGS+=(-DBUBBLE_WERROR=ON)
cmake -S . -B "$BUILD_DIR" "${ARGS[@]}" >/dev/null
ninja -C "$BUILD_DIR" "$@"
echo "$BUILD_DIR"
