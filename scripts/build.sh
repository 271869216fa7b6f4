#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BUBBLE_BUILD_DIR).
# Build output goes to standard error; the build folder is printed last on standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh >&2
BUILD_DIR=${BUBBLE_BUILD_DIR:-build}
ARGS=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ "${BUBBLE_SANITIZE:-0}" = 1 ] && { BUILD_DIR=${BUBBLE_BUILD_DIR:-build-asan}; ARGS+=(-DBUBBLE_SANITIZE=ON); }
[ "${BUBBLE_WERROR:-0}" = 1 ] && ARGS+=(-DBUBBLE_WERROR=ON)
cmake -S . -B "$BUILD_DIR" "${ARGS[@]}" >&2
ninja -C "$BUILD_DIR" "$@" >&2
echo "$BUILD_DIR"
