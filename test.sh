#!/usr/bin/env bash
# Installs what is missing, builds and runs every test under ctest.
# SANITIZE=1 ./test.sh runs the same suite in the Debug build with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
scripts/pakete.sh
preset=release
if [ "${SANITIZE:-0}" = "1" ]; then preset=debug-asan; fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
