#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts SALRIX (or DEPLOX with "./run.sh deplox").
# "./run.sh deplox" alone builds the disk set that installs SALRIX and opens DEPLOX on its first
# disk; with arguments they go to deplox.
set -euo pipefail
cd "$(dirname "$0")"
scripts/pakete.sh
cmake --preset release >/dev/null
cmake --build --preset release
programm=salrix
if [ "${1:-}" = "deplox" ]; then
  programm=deplox
  shift
  if [ $# -eq 0 ]; then
    cmake --build --preset release --target disketten >/dev/null
    # Drive A: holds both disks' folders, so DEPLOX finds disk 2 without asking for it.
    disketten="$PWD/build/release/disketten"
    echo "Laufwerk A: hält die Disketten $disketten/DISK1 und DISK2."
    export DEPLOX_LAUFWERKE="A=$disketten/DISK1|$disketten/DISK2${DEPLOX_LAUFWERKE:+;$DEPLOX_LAUFWERKE}"
    set -- 'PATH=A:\'
  fi
fi
exec "build/release/bin/$programm" "$@"
