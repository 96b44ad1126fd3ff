#!/usr/bin/env bash
# The manual pages as `cmake --install` puts them into a prefix, read as a user reads them with
# `man`: German headings, the name line, the version of the program, every command in a section of
# its own and every option of every command's help in the page.
#   handbuch_test.sh CMAKE BAUORDNER PROGRAMM…
set -euo pipefail
cmake=$1 bau=$2
shift 2
ziel=$(mktemp -d)
trap 'rm -rf "$ziel"' EXIT
"$cmake" --install "$bau" --prefix "$ziel" >/dev/null

fehler=0
falsch() { echo "$seite: $*" >&2; fehler=1; }
for programm in "$@"; do
  name=$(basename "$programm")
  seite=$ziel/share/man/man1/$name.1
  if [ ! -s "$seite" ]; then falsch "nicht installiert"; continue; fi
  text=$(MAN_DISABLE_SECCOMP=1 MANWIDTH=200 LC_ALL=C.UTF-8 man -l "$seite" 2>/dev/null)
  for ueberschrift in BEZEICHNUNG ÜBERSICHT BESCHREIBUNG VERSION "SIEHE AUCH"; do
    grep -qx "$ueberschrift" <<<"$text" || falsch "keine Überschrift $ueberschrift"
  done
  grep -q "^ *$name - [A-Z]" <<<"$text" || falsch "keine Zeile mit Name und Beschreibung"
  # Name and version in the foot line, the revision in its section, as --version says them.
  version=$("$programm" --version)
  erste=$(head -1 <<<"$version")
  fuss="${erste#* (}"
  fuss="${fuss%%)*} ${erste#*) }"
  tail -1 <<<"$text" | grep -qF "$fuss" || falsch "Fußzeile ohne \"$fuss\""
  grep -qF "$(sed -n 2p <<<"$version")" <<<"$text" || falsch "ohne die Revision"
  # Text that went through a wrong code page on its way ("fÃ¼r").
  if grep -q 'Ã' <<<"$text"; then falsch "falsch kodierte Umlaute"; fi

  hilfe=$("$programm" --help)
  for befehl in $(sed -n '/^Befehle:$/,/^$/s/^  \([a-z][a-z-]*\)  .*/\1/p' <<<"$hilfe"); do
    grep -qx "BEFEHL ${befehl^^}" <<<"$text" || falsch "kein Abschnitt für den Befehl $befehl"
    hilfe+=$'\n'$("$programm" "$befehl" --help)
  done
  for option in $(grep -o -- '--[a-z][a-z0-9-]*' <<<"$hilfe" | sort -u); do
    grep -q -- "$option\b" <<<"$text" || falsch "ohne die Option $option"
  done
done
exit $fehler
