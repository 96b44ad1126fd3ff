#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts SALRIX (or DEPLOX with "./run.sh deplox").
set -euo pipefail
cd "$(dirname "$0")"
scripts/pakete.sh
cmake --preset release >/dev/null
cmake --build --preset release
programm=salrix
if [ "${1:-}" = "deplox" ]; then programm=deplox; shift; fi
exec "build/release/bin/$programm" "$@"
