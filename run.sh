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
    laufwerk="$PWD/build/release/disketten/LAUFWERK"
    ln -sfn DISK1 "$laufwerk"
    echo "Diskette 1 liegt in Laufwerk A: ($laufwerk)."
    echo "Fragt DEPLOX nach Diskette 2, legen Sie sie so ein und klicken dann auf OK:"
    echo "  ln -sfn DISK2 $laufwerk"
    export DEPLOX_LAUFWERKE="A=$laufwerk${DEPLOX_LAUFWERKE:+;$DEPLOX_LAUFWERKE}"
    set -- 'PATH=A:\'
  fi
fi
exec "build/release/bin/$programm" "$@"
