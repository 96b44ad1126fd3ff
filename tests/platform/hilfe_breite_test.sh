#!/usr/bin/env bash
# Every line of every --help keeps to the width of the help's paragraphs, 92 characters: each
# program's own, each command's and each command's of "deplox arc", found as the completion
# test finds them.
#   hilfe_breite_test.sh PROGRAMM…
set -euo pipefail
export LC_ALL=C.UTF-8
breite=92
fehler=0
pruefen() {  # pruefen AUFRUF…
  local text zeile n=0
  text=$("$@" --help)
  while IFS= read -r zeile; do
    n=$((n + 1))
    if [ "${#zeile}" -gt "$breite" ]; then
      echo "$* --help, Zeile $n, ${#zeile} Zeichen: $zeile" >&2
      fehler=1
    fi
  done <<<"$text"
}
befehle() { "$@" --help | sed -n '/^Befehle:$/,/^$/s/^  \([a-z][a-z-]*\)  .*/\1/p'; }
# A command of commands (deplox arc) lists its own, one letter each.
unterbefehle() { "$@" --help | sed -n 's/^  \([a-z]\) [A-Z].*/\1/p'; }
for programm in "$@"; do
  pruefen "$programm"
  [ -n "$(befehle "$programm")" ] || { echo "$programm --help nennt keine Befehle" >&2; fehler=1; }
  for befehl in $(befehle "$programm"); do
    pruefen "$programm" "$befehl"
    for unter in $(unterbefehle "$programm" "$befehl"); do pruefen "$programm" "$befehl" "$unter"; done
  done
done
exit $fehler
