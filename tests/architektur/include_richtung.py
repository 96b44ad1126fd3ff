#!/usr/bin/env python3
"""Checks every #include of the program folders against the folder table of docs/architecture.md,
and that the rows that know neither program name neither.

Usage: include_richtung.py ARCHITEKTUR_MD QUELLORDNER [ERWARTET]
Prints one line per include that the table does not allow and ends with 1 if there is any. With
ERWARTET (a file of the lines it must print, for its own test on planted faults) it ends with 0
exactly when it prints those lines.
"""
import re
import sys
from pathlib import Path

# The names the "depends on" column uses, as rows of the same table.
VOKABULAR = {
    "nothing": [],
    "engine": ["calc/engine/"],
    "reports": ["calc/reports/"],
    "window": ["calc/window/"],
    "archive unit": ["install/arc/"],
    "installer": ["install/"],
    "installer window": ["install/window/"],
    "platform": ["platform/*"],  # every row of the platform
    "platform (core)": ["platform/"],
    "Qt": [],
}
PROGRAMMORDNER = ("calc/", "install/", "platform/")
# The programs, whose names a row that "Knows neither program" never spells: what one program
# needs of the platform (a prefix, a module, a variable) it passes in.
PROGRAMME = re.compile(r"salrix|deplox", re.IGNORECASE)
OHNE_PROGRAMME = "Knows neither program"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def tabelle_lesen(text):
    """Rows of the folder table: folder -> (allowed rows, Qt allowed, knows no program)."""
    zeilen = {}
    for zeile in text.splitlines():
        zellen = [z.strip() for z in zeile.strip().strip("|").split("|")]
        if len(zellen) != 3 or not zellen[0].startswith("`"):
            continue
        ordner = zellen[0].strip("`")
        if not ordner.startswith(PROGRAMMORDNER):
            continue
        erlaubt, qt = set(), False
        for wort in (w.strip() for w in zellen[2].split(",")):
            if wort not in VOKABULAR:
                raise SystemExit(f"docs/architecture.md, Zeile {ordner}: unbekannte Abhängigkeit {wort!r}")
            erlaubt.update(VOKABULAR[wort])
            qt = qt or wort == "Qt"
        zeilen[ordner] = (erlaubt, qt, OHNE_PROGRAMME in zellen[1])
    alle = [o for o in zeilen if o.startswith("platform/")]
    for erlaubt, _, _ in zeilen.values():
        if "platform/*" in erlaubt:
            erlaubt.discard("platform/*")
            erlaubt.update(alle)
    return zeilen


def zeile_von(pfad, zeilen):
    passend = [o for o in zeilen if pfad.startswith(o)]
    return max(passend, key=len) if passend else None


def pruefen(zeilen, wurzel):
    verstoesse = []
    # The two programs stay apart in the table itself.
    for ordner, (erlaubt, _, _) in zeilen.items():
        for ziel in erlaubt:
            if {ordner[:5], ziel[:5]} == {"calc/", "insta"}:
                verstoesse.append(f"docs/architecture.md: {ordner} darf nicht von {ziel} abhängen")
    dateien = sorted(d for o in PROGRAMMORDNER for d in (wurzel / o).rglob("*"))
    for datei in dateien:
        quelle = datei.suffix in (".h", ".cpp", ".in")
        if not (quelle or datei.name == "CMakeLists.txt") or not datei.is_file():
            continue
        relativ = datei.relative_to(wurzel).as_posix()
        eigene = zeile_von(relativ, zeilen)
        if eigene is None:
            if quelle:
                verstoesse.append(f"{relativ}: der Ordner steht nicht in docs/architecture.md")
            continue
        erlaubt, qt, ohne_programme = zeilen[eigene]
        for nummer, zeile in enumerate(datei.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            if ohne_programme and (name := PROGRAMME.search(zeile)):
                verstoesse.append(f"{relativ}:{nummer}: {eigene} nennt das Programm {name.group(0)}")
            if not quelle:
                continue
            treffer = INCLUDE.match(zeile)
            if not treffer:
                continue
            art, name = treffer.groups()
            if art == "<":
                if re.match(r"Q[A-Za-z]", name) and not qt:
                    verstoesse.append(f"{relativ}:{nummer}: Qt ({name}) ist in {eigene} nicht erlaubt")
                continue
            ziel = zeile_von(name, zeilen)
            if ziel is None:
                if name.startswith(("tests/", "bench/")) or "/" in name:
                    verstoesse.append(f"{relativ}:{nummer}: {name} gehört zu keinem Ordner der Tabelle")
                continue
            if ziel != eigene and ziel not in erlaubt:
                verstoesse.append(f"{relativ}:{nummer}: {eigene} darf {name} nicht einbinden")
    return verstoesse


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    zeilen = tabelle_lesen(Path(sys.argv[1]).read_text(encoding="utf-8"))
    verstoesse = pruefen(zeilen, Path(sys.argv[2]))
    ausgabe = verstoesse + [f"{len(verstoesse)} Verstöße"]
    print("\n".join(ausgabe))
    if len(sys.argv) == 4:
        return 0 if ausgabe == Path(sys.argv[3]).read_text(encoding="utf-8").splitlines() else 1
    return 1 if verstoesse else 0


if __name__ == "__main__":
    sys.exit(main())
