#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts SALRIX (or DEPLOX with "./run.sh deplox").
set -euo pipefail
cd "$(dirname "$0")"
scripts/pakete.sh
cmake --preset release >/dev/null
# The two programs only: the first start does not wait for the tests and benchmarks.
cmake --build --preset release --target salrix deplox
programm=salrix
if [ "${1:-}" = "deplox" ]; then programm=deplox; shift; fi
exec "build/release/bin/$programm" "$@"
