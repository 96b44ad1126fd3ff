#!/usr/bin/env bash
# Installs what is missing, builds in Release what it starts and starts SALRIX (or DEPLOX with
# "./run.sh deplox") in the caller's working directory, where SALRIX keeps its SALRIX.INI and
# where DEPLOX's and its archive unit's relative paths start. "./run.sh deplox" alone builds the
# disk set that installs SALRIX and opens DEPLOX on its first disk; with arguments they go to
# deplox. `./test.sh` builds everything.
set -euo pipefail
quelle=$(cd "$(dirname "$0")" && pwd)
"$quelle/scripts/pakete.sh"
programm=salrix
ziele=(salrix)
if [ "${1:-}" = "deplox" ]; then
  programm=deplox
  ziele=(deplox)
  shift
  if [ $# -eq 0 ]; then ziele+=(disketten); fi
fi
# Each program's target brings the modules it loads (its window, the printers).
(
  cd "$quelle"
  cmake --preset release >/dev/null
  cmake --build --preset release --target "${ziele[@]}"
)
if [ "$programm" = deplox ] && [ $# -eq 0 ]; then
  # Drive A: holds both disks' folders, so DEPLOX finds disk 2 without asking for it.
  disketten="$quelle/build/release/disketten"
  echo "Laufwerk A: hält die Disketten $disketten/DISK1 und DISK2."
  export DEPLOX_LAUFWERKE="A=$disketten/DISK1|$disketten/DISK2${DEPLOX_LAUFWERKE:+;$DEPLOX_LAUFWERKE}"
  set -- 'PATH=A:\'
fi
exec "$quelle/build/release/bin/$programm" "$@"
