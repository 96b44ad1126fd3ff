#!/usr/bin/env bash
# ./run.sh as a user calls it from a folder of their own, in a copy of the clone with stand-ins
# for the package script, cmake and the programs: it builds only the targets of the program it
# starts, and starts that in the caller's folder with the caller's words. Then the real build's
# targets of those names bring what the programs load and no test.
#   run_test.sh QUELLE BAUORDNER
set -euo pipefail
quelle=$1 bau=$2
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
klon=$ordner/klon protokoll=$ordner/protokoll
mkdir -p "$klon/scripts" "$klon/build/release/bin" "$ordner/bin" "$ordner/nutzer"
cp "$quelle/run.sh" "$klon/"
printf '#!/bin/sh\n' >"$klon/scripts/pakete.sh"
printf '#!/bin/sh\necho "cmake in $PWD: $*" >>"%s"\n' "$protokoll" >"$ordner/bin/cmake"
for programm in salrix deplox; do
  printf '#!/bin/sh\necho "%s in $PWD: $* (${DEPLOX_LAUFWERKE:-})" >>"%s"\n' "$programm" "$protokoll" \
    >"$klon/build/release/bin/$programm"
done
chmod +x "$klon/scripts/pakete.sh" "$ordner/bin/cmake" "$klon/build/release/bin/"*

fehler=0
lauf() {  # lauf ERWARTET WORT…: ./run.sh WORT… from the user's folder writes ERWARTET
  local erwartet=$1
  shift
  : >"$protokoll"
  (cd "$ordner/nutzer" && PATH=$ordner/bin:$PATH DEPLOX_LAUFWERKE= "$klon/run.sh" "$@")
  if [ "$(cat "$protokoll")" != "$erwartet" ]; then
    printf 'run.sh %s:\nerwartet:\n%s\nerhalten:\n%s\n' "$*" "$erwartet" "$(cat "$protokoll")" >&2
    fehler=1
  fi
}
k=$klon n=$ordner/nutzer d=$klon/build/release/disketten
lauf "cmake in $k: --preset release
cmake in $k: --build --preset release --target salrix
salrix in $n:  ()"
lauf "cmake in $k: --preset release
cmake in $k: --build --preset release --target deplox
deplox in $n: arc l test.arc ()" deplox arc l test.arc
lauf "cmake in $k: --preset release
cmake in $k: --build --preset release --target deplox disketten
deplox in $n: PATH=A:\\ (A=$d/DISK1|$d/DISK2)" deplox >/dev/null

# The targets as the build has them: each brings the modules its program loads.
bringt() {  # bringt ZIEL DATEI…
  local ziel=$1
  shift
  local eingaben
  eingaben=$(ninja -C "$bau" -t inputs "$ziel")
  for datei in "$@"; do
    grep -qx "$datei" <<<"$eingaben" || { echo "$ziel baut $datei nicht" >&2; fehler=1; }
  done
  if grep -q '_tests$' <<<"$eingaben"; then echo "$ziel baut Tests" >&2; fehler=1; fi
}
bringt salrix lib/salrix/salrix-fenster.so lib/salrix/qt-drucker.so
bringt deplox lib/deplox/deplox-fenster.so
bringt disketten bin/salrix bin/deplox
exit $fehler
