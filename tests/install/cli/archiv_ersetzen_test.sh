#!/usr/bin/env bash
# An archive member replaces the file it installs over only once it is whole, as the installed
# program sees it, one disk installed unattended by the real program:
#   voll    the program folder is a 64 KiB file system of its own (a tmpfs in a mount namespace of
#           the test's own) holding an older 30 KB BIG.DAT; the archive's 100 KB BIG.DAT does not
#           fit: it is reported, the old file stays whole, the member after it is installed.
#   sigint  SIGINT while a member of many MiB is being written over an older file: the program
#           ends by the signal, the old file stays whole and no temporary file is left.
#   archiv_ersetzen_test.sh voll|sigint DEPLOX
# Exit code 77 (skipped) where the system gives no mount namespace.
set -euo pipefail
fall=$1 deplox=$2
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "$fall: $*" >&2; exit 1; }

# A one-disk set: the program, the archive and the script that extracts it into C:\APP.
diskette() {
  mkdir -p "$arbeit/a" "$arbeit/c/APP" "$arbeit/stapel"
  printf 'programm' > "$arbeit/a/SALRIX.EXE"
  printf 'gut' > "$arbeit/stapel/OK.TXT"
  (cd "$arbeit/stapel" && "$deplox" arc a --speichern "$arbeit/a/SETUP.ARC" BIG.DAT OK.TXT >/dev/null)
  printf '[options]\r\nProgramname=SALRIX.EXE\r\nProgramdisplay=Messung\r\nProgramdir=C:\\APP\r\nArchiveOverwrite=yes\r\n[NOCOPY]\r\nINSTALL.INI\r\n[Archives]\r\nSETUP=PROG\r\n' \
    > "$arbeit/a/INSTALL.INI"
}
# The program in place of the shell that calls this, so that a job's process is the program.
starten() {
  DEPLOX_LAUFWERKE="A=$arbeit/a;C=$arbeit/c" XDG_CONFIG_HOME="$arbeit/konfig" XDG_DATA_HOME="$arbeit/daten" \
    exec "$deplox" --unbeaufsichtigt 'PATH=A:\' </dev/null >"$arbeit/aus" 2>"$arbeit/fehler"
}
temporaere() { find "$arbeit/c/APP" -name '.BIG.DAT.*' | wc -l; }

case $fall in
voll)
  unshare -rm true 2>/dev/null || { echo "keine eigene Einhängung möglich" >&2; exit 77; }
  mkdir -p "$arbeit/stapel"
  head -c 100000 /dev/urandom > "$arbeit/stapel/BIG.DAT"
  diskette
  head -c 30000 /dev/urandom > "$arbeit/alt"
  export -f starten
  export arbeit deplox
  status=0
  unshare -rm bash -c '
    mount -t tmpfs -o size=64k tmpfs "$arbeit/c/APP" || exit 77
    cp "$arbeit/alt" "$arbeit/c/APP/BIG.DAT"
    (starten)
    status=$?
    cp -a "$arbeit/c/APP" "$arbeit/danach"  # what the mount held, for the checks outside it
    exit $status' || status=$?
  [ "$status" = 77 ] && { echo "tmpfs nicht einhängbar" >&2; exit 77; }
  [ "$status" = 1 ] || fehler "Rückgabewert $status statt 1: $(cat "$arbeit/fehler")"
  cmp -s "$arbeit/alt" "$arbeit/danach/BIG.DAT" || fehler "die alte BIG.DAT ist nicht mehr ganz ($(stat -c %s "$arbeit/danach/BIG.DAT") Bytes)"
  [ "$(cat "$arbeit/danach/OK.TXT")" = gut ] || fehler "OK.TXT fehlt"
  grep -q "Speichermedium ist voll: BIG.DAT" "$arbeit/fehler" || fehler "nicht gemeldet: $(cat "$arbeit/fehler")"
  [ -z "$(find "$arbeit/danach" -name '.BIG.DAT.*')" ] || fehler "eine temporäre Datei ist geblieben"
  ;;
sigint)
  # A background job ignores SIGINT without job control.
  set -m
  for mib in 64 256 1024; do
    rm -rf "$arbeit/a" "$arbeit/c" "$arbeit/stapel"
    mkdir -p "$arbeit/stapel"
    head -c $((mib << 20)) /dev/zero > "$arbeit/stapel/BIG.DAT"
    diskette
    head -c 30000 /dev/urandom > "$arbeit/alt"
    cp "$arbeit/alt" "$arbeit/c/APP/BIG.DAT"
    starten &
    pid=$!
    # Interrupted while the member is being written (its replacement is there, or the old
    # file changes). A run that ends first is tried again with a larger member.
    while kill -0 "$pid" 2>/dev/null && [ "$(temporaere)" = 0 ] && cmp -s "$arbeit/alt" "$arbeit/c/APP/BIG.DAT"; do :; done
    kill -INT "$pid" 2>/dev/null || true
    status=0
    wait "$pid" || status=$?
    [ "$status" = 0 ] && continue
    [ "$status" = 130 ] || fehler "Rückgabewert $status statt 130 (SIGINT): $(cat "$arbeit/fehler")"
    cmp -s "$arbeit/alt" "$arbeit/c/APP/BIG.DAT" || fehler "die alte BIG.DAT ist nicht mehr ganz"
    [ "$(temporaere)" = 0 ] || fehler "eine temporäre Datei ist geblieben"
    exit 0
  done
  fehler "die Installation war jedes Mal fertig, bevor das Signal kam"
  ;;
*)
  fehler "unbekannter Fall"
  ;;
esac
