#!/usr/bin/env bash
# The layout and lint check: every C++ file of the tree laid out as .clang-format says, and no
# finding of .clang-tidy in the files changed since the commit that scripts/stil_basis names.
#   scripts/stil_pruefen.sh [--alle] [BAUORDNER]
# BAUORDNER holds the compile_commands.json clang-tidy reads (build/release). --alle lints every
# file. Exit code 0 when all is well, 1 with the files and the command that mends them.
#
# "Changed" is decided by the repository alone, so that a clean clone in CI checks the same as a
# developer's tree: stil_basis names a commit at which the whole tree was linted clean; the files
# changed since then (in the commits after it and in the working tree) are linted. Without a
# commit there, or where the history does not hold it (a shallow clone), every file is. After a
# clean `--alle` the commit may be moved on, which keeps the run short.
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"

alle=0
if [ "${1:-}" = "--alle" ]; then
  alle=1
  shift
fi
bau=${1:-build/release}

mapfile -t quellen < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
fehler=0

# Layout: every file, as it is cheap.
unformatiert=()
for datei in "${quellen[@]}"; do
  [ -f "$datei" ] || continue
  if ! clang-format --dry-run --Werror "$datei" >/dev/null 2>&1; then unformatiert+=("$datei"); fi
done
if [ ${#unformatiert[@]} -gt 0 ]; then
  echo "Nicht wie .clang-format gesetzt:" >&2
  printf '  %s\n' "${unformatiert[@]}" >&2
  echo "Richten mit: clang-format -i ${unformatiert[*]}" >&2
  fehler=1
fi

# Lint: the changed files that the build compiles, and the changed headers through them.
basis=
if [ -f scripts/stil_basis ]; then basis=$(sed -n 's/^\([0-9a-f]\{7,40\}\)$/\1/p' scripts/stil_basis | head -n 1); fi
if [ "$alle" = 0 ] && [ -n "$basis" ] && git cat-file -e "$basis^{commit}" 2>/dev/null; then
  mapfile -t geaendert < <({ git diff --name-only "$basis" -- '*.cpp' '*.h'; git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
else
  geaendert=("${quellen[@]}")
fi
if [ ${#geaendert[@]} -gt 0 ]; then
  if [ ! -f "$bau/compile_commands.json" ]; then
    echo "Keine $bau/compile_commands.json: erst bauen (cmake --preset release)." >&2
    exit 1
  fi
  # Which files the build compiles, and which changed headers a finding may lie in.
  mapfile -t uebersetzt < <(python3 - "$bau/compile_commands.json" "$PWD" <<'EOF'
import json, os, sys
wurzel = sys.argv[2]
for eintrag in json.load(open(sys.argv[1])):
    pfad = os.path.normpath(os.path.join(eintrag["directory"], eintrag["file"]))
    if pfad.startswith(wurzel + os.sep):
        print(os.path.relpath(pfad, wurzel))
EOF
  )
  declare -A im_bau=()
  for datei in "${uebersetzt[@]}"; do im_bau[$datei]=1; done
  ziele=() koepfe=()
  for datei in "${geaendert[@]}"; do
    [ -f "$datei" ] || continue
    case "$datei" in
      *.h)
        koepfe+=("$datei")
        # A header is linted in the file of its name, or in the first one that includes it.
        quelle=${datei%.h}.cpp
        if [ -z "${im_bau[$quelle]:-}" ]; then
          quelle=
          mapfile -t einbinder < <(git grep -l -F "#include \"$datei\"" -- '*.cpp' || true)
          for q in "${einbinder[@]}"; do
            if [ -n "${im_bau[$q]:-}" ]; then
              quelle=$q
              break
            fi
          done
        fi
        if [ -n "$quelle" ]; then ziele+=("$quelle"); fi ;;
      *) if [ -n "${im_bau[$datei]:-}" ]; then ziele+=("$datei"); fi ;;
    esac
  done
  mapfile -t ziele < <(printf '%s\n' "${ziele[@]}" | sort -u | sed '/^$/d')
  if [ ${#ziele[@]} -gt 0 ]; then
    # Findings only in the changed files: the headers among them by name, the others not at all.
    filter='^$'
    if [ ${#koepfe[@]} -gt 0 ]; then
      filter="$PWD/($(printf '%s\n' "${koepfe[@]}" | sed 's/[.]/[.]/g' | paste -sd '|'))\$"
    fi
    protokoll=$(mktemp)
    trap 'rm -f "$protokoll"' EXIT
    # g++'s own warning options in the build's commands are unknown to clang.
    printf '%s\n' "${ziele[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$bau" --quiet \
      --extra-arg=-Wno-unknown-warning-option --header-filter="$filter" >"$protokoll" 2>/dev/null || true
    if grep -q -E ': (warning|error): ' "$protokoll"; then
      echo "clang-tidy meldet (.clang-tidy):" >&2
      grep -E ': (warning|error): ' "$protokoll" | sed "s|^$PWD/|  |" >&2
      echo "Beheben wie gemeldet; was clang-tidy selbst richten kann, richtet:" >&2
      echo "  clang-tidy -p $bau --fix --extra-arg=-Wno-unknown-warning-option --header-filter='$filter' ${ziele[*]}" >&2
      fehler=1
    fi
  fi
fi
exit $fehler
