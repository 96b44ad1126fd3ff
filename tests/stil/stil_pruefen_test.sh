#!/usr/bin/env bash
# scripts/stil_pruefen.sh on a planted repository with the tree's .clang-format and .clang-tidy:
# a clean tree passes; an unformatted file and a lint finding in a changed file each fail with
# the file and the command that mends it; a finding in a file unchanged since stil_basis's
# commit does not count, and counts again once the file changes.
#   stil_pruefen_test.sh QUELLE
set -euo pipefail
quelle=$1
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
mkdir scripts bau
cp "$quelle/.clang-format" "$quelle/.clang-tidy" .
cp "$quelle/scripts/stil_pruefen.sh" scripts/
git init -q
git config user.email t@t
git config user.name t

cat >gut.cpp <<'CPP'
#include <string>

int Laenge(const std::string& text) { return static_cast<int>(text.size()); }
CPP
cat >befund.cpp <<'CPP'
#include <string>

// A copy of the text on every call: performance-unnecessary-value-param.
int Zeichen(std::string text) { return static_cast<int>(text.size()); }
CPP
python3 - "$PWD" <<'PY'
import json, sys
w = sys.argv[1]
json.dump([{"directory": w, "file": f, "command": f"clang++ -std=c++20 -c {f}"} for f in ("gut.cpp", "befund.cpp")],
          open(w + "/bau/compile_commands.json", "w"))
PY

fehler=0
pruefe() {  # pruefe ERWARTETER_CODE TEXT…: the check's exit code, and each TEXT in its messages
  local erwartet=$1 code=0
  shift
  scripts/stil_pruefen.sh bau >ausgabe 2>&1 || code=$?
  if [ "$code" != "$erwartet" ]; then
    echo "Exit-Code $code statt $erwartet:" >&2
    cat ausgabe >&2
    fehler=1
  fi
  for text in "$@"; do
    if ! grep -q -F -- "$text" ausgabe; then
      echo "Fehlt in der Meldung: $text" >&2
      cat ausgabe >&2
      fehler=1
    fi
  done
}

mv befund.cpp befund.cpp.weg
git add gut.cpp .clang-format .clang-tidy scripts
git commit -q -m sauber
pruefe 0

printf 'int  f( ){return 1;}\n' >unformatiert.cpp
pruefe 1 "unformatiert.cpp" "Richten mit: clang-format -i unformatiert.cpp"
rm unformatiert.cpp

mv befund.cpp.weg befund.cpp
pruefe 1 "befund.cpp:4:" "performance-unnecessary-value-param" "clang-tidy -p bau --fix" "befund.cpp"

# Committed, and the commit recorded as linted: the finding lies in a file unchanged since.
git add befund.cpp
git commit -q -m befund
git rev-parse HEAD >scripts/stil_basis
pruefe 0
echo '// changed' >>befund.cpp
pruefe 1 "performance-unnecessary-value-param"
exit $fehler
