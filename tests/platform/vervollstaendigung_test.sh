#!/usr/bin/env bash
# The bash completion of both programs as `cmake --install` puts it into a prefix, loaded into
# bash-completion and driven as bash drives it (COMP_WORDS, COMP_CWORD, COMP_LINE, COMP_POINT,
# the words split at "=" as bash splits them): commands, options, their values and the files
# and folders of the arguments, in a folder of test files. Every command's offered options are
# the ones its --help names, so the tables and the help cannot drift apart.
#   vervollstaendigung_test.sh CMAKE BAUORDNER ORDNER_IM_PRAEFIX SALRIX DEPLOX
set -uo pipefail
cmake=$1 bau=$2 unterordner=$3
salrix=$(realpath "$4") deplox=$(realpath "$5")
bash_completion=/usr/share/bash-completion/bash_completion
if [ ! -r "$bash_completion" ]; then
  echo "übersprungen: bash-completion ist nicht installiert (scripts/pakete.sh)"
  exit 77
fi
ziel=$(mktemp -d)
trap 'rm -rf "$ziel"' EXIT
"$cmake" --install "$bau" --prefix "$ziel/praefix" >/dev/null || exit 1
# shellcheck source=/dev/null
source "$bash_completion"
for programm in salrix deplox; do
  # shellcheck source=/dev/null
  source "$ziel/praefix/$unterordner/$programm" || { echo "$programm: nicht installiert" >&2; exit 1; }
done
export LC_ALL=C.UTF-8

mkdir "$ziel/dateien" "$ziel/dateien/ordner" && cd "$ziel/dateien" || exit 1
touch a.csv B.CSV c.txt x.pdf t.arc U.ARC
# Two recorded installations, which deplox --entfernen completes by their groups as the program
# found on the path lists them.
export XDG_DATA_HOME="$ziel/daten" PATH="$(dirname "$deplox"):$PATH"
mkdir -p "$XDG_DATA_HOME/deplox/installationen"
for gruppe in SALRIX "Lohn Büro"; do
  printf '[Gruppe]\nName=%s\n[Installation]\nAnzeige=A\nProgrammordnerHost=/x\n' "$gruppe" \
    >"$XDG_DATA_HOME/deplox/installationen/${gruppe// /_}.ini"
done

# ergaenze ZEILE: what the completion offers for the end of ZEILE, sorted, on one line.
ergaenze() {
  local zeile=$1
  COMP_LINE=$zeile
  COMP_POINT=${#zeile}
  read -ra COMP_WORDS <<<"${zeile//=/ = }"
  [[ $zeile == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  local funktion
  funktion=$(complete -p "${COMP_WORDS[0]}" | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
  "$funktion" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
  if ((${#COMPREPLY[@]})); then printf '%s\n' "${COMPREPLY[@]}" | sort -u | paste -sd' '; else echo; fi
}

fehler=0
erwarte() {  # erwarte ZEILE ERWARTET
  local erhalten
  erhalten=$(ergaenze "$1")
  if [ "$erhalten" != "$2" ]; then
    echo "\"$1\": erwartet \"$2\", erhalten \"$erhalten\"" >&2
    fehler=1
  fi
}

while IFS='|' read -r zeile erwartet; do
  [ -n "$zeile" ] && erwarte "$zeile" "$erwartet"
done <<'FAELLE'
salrix |abrechnung brutto kurve stapel tabelle
salrix t|tabelle
salrix --v|--version
salrix tabelle --p|--pdf
salrix tabelle --pdf |ordner x.pdf
salrix tabelle --pdf=|ordner x.pdf
salrix tabelle --pdf=o|ordner
salrix abrechnung --pdf |ordner x.pdf
salrix brutto --netto 3000 --pdf=|ordner x.pdf
salrix kurve --steuerklasse 3 --pdf |ordner x.pdf
salrix stapel a.csv --pdf |ordner x.pdf
salrix kurve --png |ordner
salrix kurve --csv |B.CSV a.csv ordner
salrix kurve --f|--fenster --freibetrag
salrix tabelle --schrift |
salrix tabelle --schrift Arial --h|--help --hochformat
salrix stapel |B.CSV a.csv ordner
salrix stapel --threads 4 a.csv |B.CSV a.csv ordner
salrix stapel a.csv a.csv |--ausgabe-dezimalkomma --ausgabe-dezimalpunkt --ausgabe-trennzeichen --ausgabe-zeichensatz --ausgabe-zeilenende --dezimalkomma --exakt --excel --help --pdf --threads --trennzeichen --zeichensatz
salrix stapel -- -x |B.CSV a.csv ordner
salrix abrechnung --kv|--kv --kv-dm
deplox |PATH= arc
deplox P|PATH=
deplox PATH=|ordner
deplox PATH=/x PATH=o|ordner
deplox --unbeaufsichtigt --ziel |ordner
deplox --unbeaufsichtigt --daten=|ordner
deplox --b|--bash-vervollstaendigung
deplox --entfernen |Lohn\ Büro SALRIX
deplox --entfernen S|SALRIX
deplox --entfernen=L|Lohn\ Büro
deplox --entfernen SALRIX --|--bash-vervollstaendigung --daten --entfernen --hauptverzeichnis --help --ja --liste --ueberschreiben --unbeaufsichtigt --version --ziel
deplox arc |a c d f l m p t u v x
deplox arc x |U.ARC ordner t.arc
deplox arc x t.arc |ordner
deplox arc x t.arc ordner |
deplox arc a neu.arc |B.CSV U.ARC a.csv c.txt ordner t.arc x.pdf
deplox arc a neu.arc c.txt |B.CSV U.ARC a.csv c.txt ordner t.arc x.pdf
deplox arc v t.arc |--help --nicht-warten
deplox arc x t.arc -|--help --nicht-warten --passwort --ueberschreiben --zeit -o
deplox arc --passwort geheim x |U.ARC ordner t.arc
deplox arc -o x t.arc --p|--passwort
deplox arc l t.arc --|--help --nicht-warten
FAELLE

# Every command's options as its --help names them: those of its call forms and the first of each
# line that describes an option ("--help" always). Options named in a description's text are
# another command's.
optionen_der_hilfe() {
  {
    echo --help
    "$@" --help | awk '
      /^Aufruf: / { aufruf = 1 }
      /^$/ { aufruf = 0 }
      aufruf { while (match($0, /--[a-z][a-z0-9-]*/)) { print substr($0, RSTART, RLENGTH); $0 = substr($0, RSTART + RLENGTH) } next }
      /^ +(-[a-zA-Z], )?--[a-z]/ { match($0, /--[a-z][a-z0-9-]*/); print substr($0, RSTART, RLENGTH) }'
  } | sort -u | paste -sd' '
}
vergleiche() {  # vergleiche ZEILE PROGRAMM [BEFEHL…]
  local zeile=$1
  shift
  erwarte "$zeile" "$(optionen_der_hilfe "$@")"
}
befehle() { "$1" --help | sed -n '/^Befehle:$/,/^$/s/^  \([a-z][a-z-]*\)  .*/\1/p'; }
for programm in salrix deplox; do
  pfad=${!programm}
  vergleiche "$programm --" "$pfad"
  for befehl in $(befehle "$pfad"); do vergleiche "$programm $befehl --" "$pfad" "$befehl"; done
done
for befehl in $("$deplox" arc --help | sed -n 's/^  \([a-z]\) [A-Z].*/\1/p'); do
  vergleiche "deplox arc $befehl --" "$deplox" arc "$befehl"
done
exit $fehler
