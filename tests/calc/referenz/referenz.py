#!/usr/bin/env python3
"""A second, independent pay calculation in exact rational arithmetic, rounded to 80 bits after
every operation, checked against `salrix stapel` on random pay slips.

Usage: referenz.py SALRIX [ANZAHL] [SAAT]
"""
import csv
import io
import random
import subprocess
import sys
from decimal import Decimal, getcontext, ROUND_HALF_EVEN, ROUND_DOWN, ROUND_HALF_UP
from fractions import Fraction as F

getcontext().prec = 6000
BITS = 64


def r80(x):
    """Nearest value with a 64-bit significand, ties to even."""
    x = F(x)
    if x == 0:
        return x
    neg = x < 0
    a = -x if neg else x
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e > a:
        e -= 1
    # a in [2^e, 2^(e+1)): scale to 64 integer bits
    skal = F(2) ** (BITS - 1 - e)
    m = a * skal
    q, rest = divmod(m.numerator, m.denominator)
    doppelt = 2 * rest
    if doppelt > m.denominator or (doppelt == m.denominator and q % 2 == 1):
        q += 1
    w = F(q) / skal
    return -w if neg else w


class X:
    """An 80-bit value; every operation rounds once. The sign of zero is tracked."""

    __slots__ = ("v", "neg0")

    def __init__(self, v, neg0=False):
        self.v = r80(v)
        self.neg0 = neg0 and self.v == 0

    @staticmethod
    def k(text):
        return X(F(text))

    def _zero_sign(self):
        return self.neg0 if self.v == 0 else self.v < 0

    def __add__(a, b):
        b = b if isinstance(b, X) else X(b)
        s = a.v + b.v
        return X(s, s == 0 and a._zero_sign() and b._zero_sign())

    def __sub__(a, b):
        b = b if isinstance(b, X) else X(b)
        s = a.v - b.v
        return X(s, s == 0 and a._zero_sign() and not b._zero_sign())

    def __mul__(a, b):
        b = b if isinstance(b, X) else X(b)
        return X(a.v * b.v, a._zero_sign() != b._zero_sign())

    def __truediv__(a, b):
        b = b if isinstance(b, X) else X(b)
        return X(a.v / b.v, a._zero_sign() != b._zero_sign())

    def __neg__(a):
        return X(-a.v, not a._zero_sign())

    def __lt__(a, b):
        return a.v < (b.v if isinstance(b, X) else F(b))

    def __le__(a, b):
        return a.v <= (b.v if isinstance(b, X) else F(b))

    def __gt__(a, b):
        return a.v > (b.v if isinstance(b, X) else F(b))

    def __ge__(a, b):
        return a.v >= (b.v if isinstance(b, X) else F(b))

    def __eq__(a, b):
        return a.v == (b.v if isinstance(b, X) else F(b))

    def __ne__(a, b):
        return not a == b


def Int(x):
    n = x.v.numerator // x.v.denominator if x.v >= 0 else -((-x.v).numerator // (-x.v).denominator)
    return X(n, x._zero_sign())


def text18(x):
    """The fixed-point text with 18 decimals of the 18-significant-digit form."""
    neg = x._zero_sign()
    a = abs(x.v)
    if a == 0:
        return neg, Decimal(0)
    d = Decimal(a.numerator) / Decimal(a.denominator)  # exact: the denominator is a power of 2
    exp = d.adjusted()
    d = d.quantize(Decimal(1).scaleb(exp - 17), rounding=ROUND_HALF_EVEN)
    if d.adjusted() < -1:  # below 0.1
        d = d.quantize(Decimal(1).scaleb(-18), rounding=ROUND_HALF_UP)
    return neg, d


def AbschneidenStellen(x, stellen):
    neg, d = text18(x)
    d = d.quantize(Decimal(1).scaleb(-stellen), rounding=ROUND_DOWN)
    v = X(F(d))
    return -v if neg else v


def Festkomma(x, stellen):
    neg, d = text18(x)
    d = d.quantize(Decimal(1).scaleb(-stellen), rounding=ROUND_HALF_UP)
    return ("-" if neg else "") + format(d, "f")


K = X.k
P = {
    1996: dict(RV=K("0.096"), AV=K("0.0325"), West=K(96000), Ost=K(81600), KFB=K(6264), KG=[200, 200, 300, 350]),
    1997: dict(RV=K("0.1015"), AV=K("0.0325"), West=K(98400), Ost=K(85200), KFB=K(6912), KG=[220, 220, 300, 350]),
}


def c(v):
    return AbschneidenStellen(v, 3)


def tarif(x):
    if x >= 120042:
        t = Int(K("0.53") * x - K(22842))
    elif x <= 12095:
        t = X(0)
    elif x < 55728:
        y = (x - K(12042)) / K(10000)
        t = Int((c(K("86.63") * y) + K(2590)) * y)
    else:
        z = (x - K(55674)) / K(10000)
        t = Int(c((c(K("151.91") * z) + K(3346)) * z) + K(12949))
    if t < 0:
        t = X(0)
    return t


def jahressteuer(x, kl):
    X_ = x / K(2) if kl == 3 else x
    X_ = Int(X_ / K(54)) * K(54)
    if kl <= 4:
        T = tarif(X_)
        if kl == 3:
            T = K(2) * T
    else:
        k = Int(x / K(54))
        if x <= 62856:
            A = tarif(Int(X_ * K("12.5")) / K(10))
            B = tarif(Int(k * K("7.5") * K(54)) / K(10))
            T1 = (A - B) * K(2)
            T = Int(k * K("0.259") * K(54))
            if T1 > T:
                T = T1
        else:
            T1 = (tarif(K(62856) * K("1.25")) - tarif(K(62856) * K("0.75"))) * K(2)
            T = Int((k * K(54) - K(62856)) * K("0.53")) + T1
    if T < 0:
        T = X(0)
    return Int(T)


def vorsorge(gek, f, lohn):
    P_ = K("0.2") * lohn
    if not gek:
        A = f * K(2610)
        B = f * K(1305)
        V = f * K(6000) - K("0.16") * lohn
        if V < 0:
            V = X(0)
    else:
        A = f * K(2214)
        B = X(0)
        V = X(0)
    if P_ < V:
        V = P_
    R = P_ - V
    if R < 0:
        R = X(0)
    T = R
    if T > A:
        T = A
    R = R - T
    if R < 0:
        R = X(0)
    H = R / K(2)
    if H > B:
        H = B
    return Int((T + H + V) / K(54)) * K(54)


def jahreslohnsteuer(lohn, frei, kl, gek, gegeben):
    VP = X(0)
    if kl <= 4:
        VP = gegeben if gegeben != 0 else vorsorge(gek, K(2) if kl == 3 else K(1), lohn - frei)
    SA = K(108)
    if kl == 2:
        Z = lohn - frei - SA - K(5616) - VP
    elif kl == 3:
        Z = lohn - frei - K(2) * SA - VP
    elif kl == 5:
        Z = lohn - frei
    elif kl == 6:
        Z = lohn - frei - K(2)
    else:
        Z = lohn - frei - SA - VP
    if kl != 6:
        Z = Z - K(2000)
    Z = Z + K("0.1999")
    return jahressteuer(Z, kl), VP


def monatssteuern(brutto, frei_m, kl, kinder, kist, beamter, jahr):
    p = P[jahr]
    W = brutto * K(12)
    frei = frei_m * K(12)
    Kf = p["KFB"] * kinder
    if kl >= 5:
        Kf = X(0)
    if kl == 4:
        Kf = Kf / K(2)
    E1, VP = jahreslohnsteuer(W, frei, kl, beamter, X(0))
    LSt = AbschneidenStellen(E1 / K(12), 2)
    E2, _ = jahreslohnsteuer(W - Kf, frei, kl, beamter, VP)
    S = AbschneidenStellen(E2 * K("0.075") / K(12), 2)
    Fg = K(2664) if kl == 3 else K(1332)
    if E2 < Fg:
        S = X(0)
    C = AbschneidenStellen((E2 - Fg) * K("0.2") / K(12), 2)
    if C < 0:
        C = X(0)
    if C < S:
        S = C
    KiSt = AbschneidenStellen(E2 * kist / K(1200), 2)
    return dict(Lohnsteuer=LSt, Solidaritaetszuschlag=S, Kirchensteuer=KiSt, JahresLohnsteuer=E1,
                JahressteuerMitKinderfreibetraegen=E2, Vorsorgepauschale=VP)


def beitrag(S, W, G):
    if S >= 1:
        return S
    return S * W if W <= G else S * G


def kindergeld(k, jahr, durch_ag):
    if not (k > 0 and durch_ag):
        return X(0)
    kg = [K(v) for v in P[jahr]["KG"]]
    b2 = kg[0] + kg[1]
    b3 = b2 + kg[2]
    b4 = b3 + kg[3]
    if k < 2:
        return k * kg[0]
    if k < 3:
        return (k - K(2)) * kg[1] + b2
    if k < 4:
        return (k - K(3)) * kg[2] + b3
    return (k - K(4)) * kg[3] + b4


def abrechnung(e):
    p = P[e["Jahr"]]
    W = e["Brutto"] * K(12)
    frei = e["Frei"] * K(12)
    kinder = X(0) if e["Klasse"] >= 5 else e["Kinder"]
    r = {}
    r["Kindergeld"] = kindergeld(kinder, e["Jahr"], e["KDA"])
    r["SVBrutto"] = W / K(12)
    r["SteuerBrutto"] = (W - frei) / K(12)
    G = p["Ost"] if e["Ost"] else p["West"]
    GKV = G * K("0.75")
    RV = beitrag(p["RV"], W, G)
    AV = beitrag(p["AV"], W, G)
    if e["Beamter"]:
        RV = X(0)
        AV = X(0)
    kv = e["KV"] / K(100) if e["KVP"] else e["KV"]
    KV = beitrag(kv, W, GKV)
    ueber = W > GKV
    pv = e["PV"] / K(100) if e["PVP"] else e["PV"]
    PV = beitrag(pv, W, GKV)
    r.update(monatssteuern(e["Brutto"], e["Frei"], e["Klasse"], kinder, e["KiSt"], e["Beamter"], e["Jahr"]))
    r["Rentenversicherung"] = AbschneidenStellen(RV / K(12), 2)
    r["Arbeitslosenversicherung"] = AbschneidenStellen(AV / K(12), 2)
    if e["KVP"]:
        r["Krankenversicherung"] = KV / K(24) if ueber else KV / K(-24)
    else:
        r["Krankenversicherung"] = e["KV"] / K(2)
    if e["PVP"]:
        r["Pflegeversicherung"] = PV / K(24) if ueber else PV / K(-24)
    else:
        r["Pflegeversicherung"] = e["PV"] / K(2)
    r["Auszahlung"] = (W / K(12) + r["Krankenversicherung"] + r["Pflegeversicherung"] - r["Lohnsteuer"]
                       - r["Rentenversicherung"] - r["Arbeitslosenversicherung"] + r["Kindergeld"]
                       - r["Solidaritaetszuschlag"] - r["Kirchensteuer"])
    r["UeberBBG"] = ueber
    return r


def zufallsfall(rnd):
    brutto = rnd.choice([
        rnd.randint(0, 20000) / 100, rnd.randint(0, 1500000) / 100, rnd.randint(0, 50000000) / 100,
        rnd.randint(0, 3000) * 4.5 + 0.15, rnd.randint(0, 10**7) / 1000])
    kinder = rnd.choice([0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 4.5, 6])
    return dict(
        Klasse=rnd.randint(1, 6), Kinder=kinder, Frei=rnd.choice([0, 0, 100, 250.5, rnd.randint(0, 500000) / 100]),
        Brutto=brutto, KV=rnd.choice([13.5, 14.2, 0, 100, 350.0, 120]), KVP=rnd.random() < 0.8,
        PV=rnd.choice([1.7, 1, 0, 40.5]), PVP=rnd.random() < 0.8, KiSt=rnd.choice([0, 8, 9]),
        Jahr=rnd.choice([1996, 1997]), Beamter=rnd.random() < 0.2, Ost=rnd.random() < 0.3, KDA=rnd.random() < 0.7)


def tabelle_pruefen(salrix, rnd):
    """The cells of `salrix tabelle --csv` against the reference, for a random start."""
    start = f"{rnd.randint(0, 1500000) / 100:.2f}"
    jahr = rnd.choice([1996, 1997])
    beamter = rnd.random() < 0.5
    argumente = [salrix, "tabelle", "--csv", "--start", start, "--jahr", str(jahr)] + (["--beamter"] if beamter else [])
    lauf = subprocess.run(argumente, capture_output=True, text=True, check=True)
    s = K(start)
    W = Int(s * K(12) / K(54)) * K(54) / K(12) + K("0.15")
    fehler = 0
    zeilen = list(csv.DictReader(io.StringIO(lauf.stdout)))
    i = 0
    for _ in range(41):
        for kl in range(1, 7):
            for spalte in range(7 if kl <= 4 else 1):
                z = zeilen[i]
                i += 1
                kinder = K(spalte) * K("0.5")
                m = monatssteuern(W, X(0), kl, kinder, K(8), beamter, jahr)
                soll = [W, m["Lohnsteuer"], m["Solidaritaetszuschlag"], m["Kirchensteuer"],
                        AbschneidenStellen(m["JahressteuerMitKinderfreibetraegen"] * K(9) / K(1200), 2)]
                ist = [z[n] for n in ("Lohn", "Lohnsteuer", "Solidaritaetszuschlag", "Kirchensteuer8", "Kirchensteuer9")]
                for a, b in zip(ist, soll):
                    if X(F(Decimal(a))).v != b.v:
                        fehler += 1
                        if fehler <= 10:
                            print("Tabelle: Abweichung", z, "soll", [float(x.v) for x in soll])
        W = W + K("4.5")
    print(f"Tabelle ab {start} ({jahr}, Beamter {beamter}): {i} Zellen verglichen, {fehler} Abweichungen")
    return fehler


def text(v):
    s = repr(v)
    return s[:-2] if s.endswith(".0") else s


def main():
    salrix = sys.argv[1]
    anzahl = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
    rnd = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1997)
    faelle = [zufallsfall(rnd) for _ in range(anzahl)]
    eingabe = io.StringIO()
    w = csv.writer(eingabe, lineterminator="\n")
    w.writerow(["Steuerklasse", "Kinder", "FreibetragMonat", "BruttoMonat", "KVWert", "KVProzent", "PVWert",
                "PVProzent", "Kirchensteuersatz", "Jahr", "Beamter", "NeueBundeslaender",
                "KindergeldDurchArbeitgeber"])
    for f in faelle:
        w.writerow([f["Klasse"], text(f["Kinder"]), text(f["Frei"]), text(f["Brutto"]), text(f["KV"]),
                    int(f["KVP"]), text(f["PV"]), int(f["PVP"]), f["KiSt"], f["Jahr"], int(f["Beamter"]),
                    int(f["Ost"]), int(f["KDA"])])
    lauf = subprocess.run([salrix, "stapel", "--exakt", "-"], input=eingabe.getvalue(), capture_output=True, text=True)
    if lauf.returncode != 0:
        print("salrix stapel:", lauf.returncode, lauf.stderr)
        return 1
    zeilen = list(csv.DictReader(io.StringIO(lauf.stdout)))
    fehler = 0
    for f, z in zip(faelle, zeilen):
        e = {k: (K(text(v)) if isinstance(v, float) or k in ("Kinder", "Frei", "Brutto", "KV", "PV", "KiSt") and not isinstance(v, bool) else v)
             for k, v in f.items()}
        soll = abrechnung(e)
        for name, wert in soll.items():
            ist = z[name]
            if name == "UeberBBG":
                gleich = ist == ("1" if wert else "0")
            else:
                ist_x = X(F(Decimal(ist))) if ist not in ("-0",) else X(0, True)
                gleich = ist_x.v == wert.v and (wert.v != 0 or ist.startswith("-") == wert._zero_sign())
            if not gleich:
                fehler += 1
                if fehler <= 20:
                    print("Abweichung", name, "ist", ist, "soll", wert.v if name != "UeberBBG" else wert, f)
    if len(zeilen) != len(faelle):
        print("Zeilenzahl", len(zeilen), "statt", len(faelle))
        return 1
    print(f"{len(faelle)} Abrechnungen verglichen, {fehler} Abweichungen")
    fehler += tabelle_pruefen(salrix, rnd)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
