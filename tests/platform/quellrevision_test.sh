#!/usr/bin/env bash
# The build's revision (cmake/Quellrevision.cmake) from a git work tree, a changed one, a source
# archive without git and a folder inside someone else's repository.
#   quellrevision_test.sh CMAKE SKRIPT
set -euo pipefail
cmake=$1 skript=$2
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
export GIT_CONFIG_NOSYSTEM=1 HOME=$ordner GIT_CEILING_DIRECTORIES=$ordner

revision() {  # revision QUELLE: the text the generated file returns
  "$cmake" -DQUELLE="$1" -DZIEL="$ordner/wert.cpp" -P "$skript"
  sed -n 's/.*return "\(.*\)";.*/\1/p' "$ordner/wert.cpp"
}
pruefe() {  # pruefe FALL ERWARTET ERHALTEN
  if [ "$2" != "$3" ]; then echo "$1: erwartet '$2', erhalten '$3'" >&2; exit 1; fi
}

git() { command git -c user.name=Test -c user.email=test@example.invalid "$@"; }
mkdir "$ordner/quelle"
printf 'eins\n' >"$ordner/quelle/datei.txt"
git -C "$ordner/quelle" init -q
pruefe "ohne Commit" "" "$(revision "$ordner/quelle")"
git -C "$ordner/quelle" add datei.txt
git -C "$ordner/quelle" commit -q -m eins
stand=$(git -C "$ordner/quelle" rev-parse --short=12 HEAD)
pruefe "eingecheckt" "$stand" "$(revision "$ordner/quelle")"

# An untouched revision leaves the file as it was, so nothing is compiled again.
touch -d '2001-01-01' "$ordner/wert.cpp"
revision "$ordner/quelle" >/dev/null
pruefe "unverändert nicht neu geschrieben" "2001-01-01" "$(date -r "$ordner/wert.cpp" +%F)"

printf 'neu\n' >>"$ordner/quelle/datei.txt"
pruefe "geändert" "$stand+" "$(revision "$ordner/quelle")"
printf 'fremd\n' >"$ordner/quelle/unbekannt.txt"
git -C "$ordner/quelle" checkout -q datei.txt
pruefe "nur eine neue, nicht verfolgte Datei" "$stand" "$(revision "$ordner/quelle")"

# A source archive unpacked on its own, and one unpacked inside another repository.
mkdir "$ordner/archiv"
cp "$ordner/quelle/datei.txt" "$ordner/archiv/"
pruefe "Quellarchiv" "" "$(revision "$ordner/archiv")"
mkdir "$ordner/quelle/entpackt"
pruefe "in einem fremden Repository" "" "$(revision "$ordner/quelle/entpackt")"
echo "Quellrevision: alle Fälle richtig"
