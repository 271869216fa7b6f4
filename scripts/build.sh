#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BUBBLE_BUILD_DIR;
# build-asan/ with BUBBLE_SANITIZE=1, build-fuzz/ with BUBBLE_FUZZ=1).
# Build output goes to standard error; the build folder is printed last on standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh >&2
BUILD_DIR=${BUBBLE_BUILD_DIR:-build}
ARGS=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ "${BUBBLE_SANITIZE:-0}" = 1 ] && { BUILD_DIR=${BUBBLE_BUILD_DIR:-build-asan}; ARGS+=(-DBUBBLE_SANITIZE=ON); }
[ "${BUBBLE_WERROR:-0}" = 1 ] && ARGS+=(-DBUBBLE_WERROR=ON)
if [ "${BUBBLE_FUZZ:-0}" = 1 ]; then
  # The libFuzzer programs of tools/fuzz, instrumented with ASan and UBSan.
  BUILD_DIR=${BUBBLE_BUILD_DIR:-build-fuzz}
  export CC=clang CXX=clang++
  ARGS+=(-DBUBBLE_FUZZ=ON -DBUBBLE_TESTS=OFF -DBUBBLE_BENCH=OFF)
fi
cmake -S . -B "$BUILD_DIR" "${ARGS[@]}" >&2
ninja -C "$BUILD_DIR" "$@" >&2
echo "$BUILD_DIR"
