#!/usr/bin/env bash
# Checks every C++ source (engine/, Classes/, desktop/, tests/, bench/,
# tools/fuzz/) against the committed .clang-format and .clang-tidy; any
# finding fails. Installs clang-format and clang-tidy (scripts/deps.sh with
# BUBBLE_LINT=1) and configures build-lint/ (or $BUBBLE_LINT_DIR) for its
# compile database; nothing is built. BUBBLE_LINT_JOBS sets the parallel
# clang-tidy runs (default: every core). Arguments, if any, are regexes on
# the paths: only the matching sources are checked.
set -euo pipefail
cd "$(dirname "$0")/.." && cd "$(pwd -P)"
BUBBLE_LINT=1 bash scripts/deps.sh >&2
BUILD_DIR=${BUBBLE_LINT_DIR:-build-lint}
JOBS=${BUBBLE_LINT_JOBS:-$(nproc)}
FOLDERS=(engine Classes desktop tests bench tools/fuzz)
start=$SECONDS

pick() {
  if [ $# -eq 0 ]; then cat; else grep -E "$(IFS='|'; echo "$*")" || true; fi
}

# --- format -------------------------------------------------------------------
mapfile -t sources < <(find "${FOLDERS[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort | pick "$@")
format_failed=0
if [ ${#sources[@]} -gt 0 ] && ! clang-format --dry-run --Werror "${sources[@]}"; then
  format_failed=1
  echo "lint: clang-format wants changes (run: clang-format -i FILE)" >&2
fi

# --- clang-tidy ---------------------------------------------------------------
# The compile database of a plain build (no sanitizers). The compile commands
# are g++'s; its own warning flags are unknown to clang.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUBBLE_SANITIZE=OFF \
  -DBUBBLE_TESTS=ON -DBUBBLE_BENCH=ON > /dev/null
mapfile -t units < <(python3 - "$BUILD_DIR/compile_commands.json" "${FOLDERS[@]}" <<'PY' | sort -u | pick "$@"
import json, os, sys
roots = [os.path.realpath(folder) + os.sep for folder in sys.argv[2:]]
for entry in json.load(open(sys.argv[1])):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if any(path.startswith(root) for root in roots):
        print(path)
PY
)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
tidy_failed=0
if [ ${#units[@]} -gt 0 ]; then
  # Each unit's findings in a file of its own; a unit with any finding exits
  # non-zero (every warning counts as an error).
  printf '%s\n' "${units[@]}" | xargs -P "$JOBS" -I{} sh -c \
    'clang-tidy -p "$1" --quiet --warnings-as-errors="*" --extra-arg=-Wno-unknown-warning-option "$2" \
       > "$3/$(echo "$2" | tr / _).log" 2>&1 || echo "$2" >> "$3/failed"' _ "$BUILD_DIR" {} "$out"
  if [ -s "$out/failed" ]; then
    tidy_failed=1
    # One line a finding (`clang-tidy -p $BUILD_DIR FILE` shows its context);
    # a header's finding shows once, however many units include it.
    cat "$out"/*.log | grep -E ': (error|warning): ' |
      sed -e "s|$(realpath "$BUILD_DIR")/include/[A-Za-z]*/||" -e "s|$PWD/||" | awk '!seen[$0]++' > "$out/findings" || true
    if [ -s "$out/findings" ]; then
      cat "$out/findings" >&2
    else
      # No diagnostic to show (clang-tidy itself failed): its own output.
      while read -r unit; do cat "$out/$(echo "$unit" | tr / _).log" >&2; done < "$out/failed"
    fi
    echo "lint: clang-tidy findings in $(wc -l < "$out/failed") of ${#units[@]} units" >&2
  fi
fi

echo "lint: ${#sources[@]} files format-checked, ${#units[@]} units tidied with $JOBS jobs in $((SECONDS - start)) s" >&2
[ $format_failed -eq 0 ] && [ $tidy_failed -eq 0 ]
