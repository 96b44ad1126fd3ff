#!/usr/bin/env python3
"""Checks that every source file of the program folders has a header of its name.

Usage: kopf_je_quelle.py QUELLORDNER [ERWARTET]
A file NAME.cpp needs NAME.h beside it, or holds a part of what a header declares and is named
after it and the part (form1_aufbau.cpp of form1.h, arc_zustand_leser.cpp of arc_zustand.h), or is
a program (it defines main). Prints one line per file that is none of these and ends with 1 if
there is any; with ERWARTET (the lines it must print, for its own test on planted faults) it ends
with 0 exactly when it prints those lines.
"""
import re
import sys
from pathlib import Path

PROGRAMMORDNER = ("calc", "install", "platform")
MAIN = re.compile(r"^\s*int\s+main\s*\(", re.MULTILINE)


def kopf_des_teils(quelle):
    """The header whose part the file is: the longest NAME.h with NAME_ a prefix of its name."""
    teile = quelle.stem.split("_")
    for anzahl in range(len(teile) - 1, 0, -1):
        kopf = quelle.with_name("_".join(teile[:anzahl]) + ".h")
        if kopf.is_file():
            return kopf
    return None


def pruefen(wurzel):
    verstoesse = []
    for quelle in sorted(q for o in PROGRAMMORDNER for q in (wurzel / o).rglob("*.cpp")):
        if quelle.with_suffix(".h").is_file() or kopf_des_teils(quelle):
            continue
        if MAIN.search(quelle.read_text(encoding="utf-8", errors="replace")):
            continue
        relativ = quelle.relative_to(wurzel).as_posix()
        verstoesse.append(f"{relativ}: keine Kopfdatei ihres Namens ({quelle.stem}.h)")
    return verstoesse


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    verstoesse = pruefen(Path(sys.argv[1]))
    ausgabe = verstoesse + [f"{len(verstoesse)} Verstöße"]
    print("\n".join(ausgabe))
    if len(sys.argv) == 3:
        return 0 if ausgabe == Path(sys.argv[2]).read_text(encoding="utf-8").splitlines() else 1
    return 1 if verstoesse else 0


if __name__ == "__main__":
    sys.exit(main())
