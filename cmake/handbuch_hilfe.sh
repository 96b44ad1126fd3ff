#!/bin/sh
# The program help2man reads for one manual page. "--version" is the program's own, its lines
# after the first (the revision) in a section "Version". "--help" is the program's help and that
# of every command its section "Befehle:" lists: every call form of them all first, as one
# "Aufruf:" with "oder:" lines (help2man's synopsis), then the program's text, then each
# command's text in a section of its own, where its "Optionen:" are a subsection.
#   HANDBUCH_PROGRAMM=PROGRAMM handbuch_hilfe.sh --help|--version
set -eu
programm=$HANDBUCH_PROGRAMM
if [ "$1" = "--version" ]; then
  "$programm" --version | sed '2s/^/\n*Version*\n/'
  exit
fi
name=$(basename "$programm")
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

# zerlegen TEIL: the help on standard input into TEIL.aufruf (one call form a line, wrapped lines
# joined) and TEIL.text (everything else).
zerlegen() {
  awk -v name="$name" -v aufruf="$ordner/$1.aufruf" -v text="$ordner/$1.text" '
    /^Aufruf: / { im = 1; sub(/^Aufruf: +/, ""); form[++n] = $0; next }
    im && /^ +[^ ]/ {
      zeile = $0; sub(/^ +/, "", zeile)
      if (index(zeile, name " ") == 1) form[++n] = zeile; else form[n] = form[n] " " zeile
      next
    }
    { im = 0; print > text }
    END { for (i = 1; i <= n; i++) print form[i] > aufruf; close(text) }'
}

"$programm" --help | zerlegen 0
befehle=$(sed -n '/^Befehle:$/,/^$/s/^  \([a-z][a-z-]*\)  .*/\1/p' "$ordner/0.text")
i=0
for befehl in $befehle; do
  i=$((i + 1))
  "$programm" "$befehl" --help | zerlegen "$i"
done

erste=1
for teil in $(seq 0 "$i"); do
  while IFS= read -r form; do
    if [ "$erste" = 1 ]; then printf 'Aufruf: %s\n' "$form"; erste=0; else printf '  oder: %s\n' "$form"; fi
  done <"$ordner/$teil.aufruf"
done
cat "$ordner/0.text"
i=0
for befehl in $befehle; do
  i=$((i + 1))
  printf '\n*Befehl %s*\n' "$befehl"
  sed 's/^Optionen:$/Optionen des Befehls:/' "$ordner/$i.text"
done
