#!/usr/bin/env bash
# Installs what is missing, builds and runs every test under ctest.
# SANITIZE=1 ./test.sh runs the same suite in the Debug build with AddressSanitizer and UBSan,
# CLANG=1 ./test.sh in a Release build by clang (the fuzz targets with libFuzzer). After the tests
# it checks the layout and lint of the sources (scripts/stil_pruefen.sh; STIL=0 leaves it out).
set -euo pipefail
cd "$(dirname "$0")"
scripts/pakete.sh
preset=release
if [ "${SANITIZE:-0}" = "1" ]; then preset=debug-asan; fi
if [ "${CLANG:-0}" = "1" ]; then preset=clang; fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
if [ "${STIL:-1}" = "1" ]; then
  # It compares with the history: a source archive without one is built and tested only.
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    scripts/stil_pruefen.sh "build/$preset"
  else
    echo "Keine Git-Arbeitskopie: Layout und Lint der Quellen nicht geprüft." >&2
  fi
fi
