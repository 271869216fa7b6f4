#!/usr/bin/env bash
# Line coverage of the engine, the game and the program by the whole test
# suite: installs gcovr with the build's packages (scripts/deps.sh: as root,
# or through sudo when it asks no password; otherwise it prints the apt-get
# line), builds into build-cov with -DBUBBLE_COVERAGE=ON, runs every test
# and prints gcovr's summary; the per-file table goes to
# build-cov/coverage.txt. JOBS sets the build's and the tests' parallelism
# (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-4}
bash scripts/deps.sh gcovr
cmake -S . -B build-cov -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUBBLE_COVERAGE=ON -DBUBBLE_BENCH=OFF > /dev/null
ninja -C build-cov -j "$JOBS"
# Counts of an earlier run would be added to this one's.
find build-cov -name '*.gcda' -delete
status=0
(cd build-cov && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest -j "$JOBS" --timeout 300 --output-on-failure) ||
  status=$?
gcovr --root . --object-directory build-cov --filter 'engine/' --filter 'Classes/' --filter 'desktop/' \
  -j "$JOBS" --txt build-cov/coverage.txt --print-summary
exit "$status"
