#!/usr/bin/env bash
# The unattended installation of one file from a script whose section "options" holds many keys
# (20 000, 40 000 and 100 000 by default), as a hostile or broken script may: the time of each
# run, which must grow with the script, not with its square. Needs the Release build.
#   [DEPLOX=PROGRAMM] bench/install/schluessel_messen.sh [ANZAHL…]
set -euo pipefail
cd "$(dirname "$0")/../.."
deplox=${DEPLOX:-$PWD/build/release/bin/deplox}
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
mkdir -p "$arbeit/a"
printf 'p' > "$arbeit/a/SALRIX.EXE"
[ $# -gt 0 ] || set -- 20000 40000 100000
for anzahl in "$@"; do
  {
    printf '[options]\r\nProgramname=SALRIX.EXE\r\nProgramdisplay=Viele\r\nProgramdir=C:\\APP\r\n'
    awk -v n="$anzahl" 'BEGIN { for (i = 0; i < n; i++) printf "Schluessel%d=Wert\r\n", i }'
    printf '[NOCOPY]\r\nINSTALL.INI\r\n'
  } > "$arbeit/a/INSTALL.INI"
  rm -rf "$arbeit/c" "$arbeit/daten" "$arbeit/konfig"
  mkdir -p "$arbeit/c"
  anfang=$(date +%s.%N)
  DEPLOX_LAUFWERKE="A=$arbeit/a;C=$arbeit/c" XDG_DATA_HOME="$arbeit/daten" XDG_CONFIG_HOME="$arbeit/konfig" \
    "$deplox" --unbeaufsichtigt 'PATH=A:\' </dev/null >/dev/null 2>"$arbeit/fehler" \
    || { cat "$arbeit/fehler" >&2; exit 1; }
  ende=$(date +%s.%N)
  awk -v n="$anzahl" -v a="$anfang" -v e="$ende" 'BEGIN { printf "%7d Schlüssel: %8.3f s\n", n, e - a }'
done
