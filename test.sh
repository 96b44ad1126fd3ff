#!/usr/bin/env bash
# Installs what is missing, builds and runs every test under ctest.
# SANITIZE=1 ./test.sh runs the same suite in the Debug build with AddressSanitizer and UBSan,
# CLANG=1 ./test.sh in a Release build by clang (the fuzz targets with libFuzzer).
set -euo pipefail
cd "$(dirname "$0")"
scripts/pakete.sh
preset=release
if [ "${SANITIZE:-0}" = "1" ]; then preset=debug-asan; fi
if [ "${CLANG:-0}" = "1" ]; then preset=clang; fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
