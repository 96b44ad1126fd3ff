#include "calc/engine/lohnsteuer.h"

#include <algorithm>
#include <cmath>

#include "calc/engine/fehler.h"
#include "calc/engine/tarif.h"
#include "calc/engine/zahlen.h"

namespace salrix {
namespace {

constexpr long double kAnteilVorsorge = 0.2L;
constexpr long double kVorwegabzug = 6000.0L;
constexpr long double kKuerzungVorwegabzug = 0.16L;
constexpr long double kHoechstbetragAllgemein = 2610.0L;
constexpr long double kHoechstbetragGekuerzt = 2214.0L;
constexpr long double kHalbierterHoechstbetrag = 1305.0L;
constexpr long double kZuschlagZumEinkommen = 0.1999L;
constexpr long double kAbzugKlasse6 = 2.0L;
constexpr long double kSoliSatz = 0.075L;
constexpr long double kSoliFreigrenze = 1332.0L;
constexpr long double kSoliFreigrenzeKlasse3 = 2664.0L;
constexpr long double kSoliUebergang = 0.2L;

// Whole annual taxes from 1 DM up to this bound have their monthly shares taken in integers.
constexpr long double kGanzeSteuerBis = 1e9L;

// A whole annual tax within that range as an integer, 0 for any other value.
std::int64_t GanzeSteuer(long double E) {
  if (!(E >= 1.0L && E < kGanzeSteuerBis)) return 0;
  const std::int64_t n = x87::Ganzzahl(E);
  return static_cast<long double>(n) == E ? n : 0;
}

long double Pfennige(std::int64_t n) { return static_cast<long double>(n) / 100.0L; }

}  // namespace

long double VorsorgepauschaleBerechnen(bool gekuerzt, long double faktor, long double lohn) {
  const long double P = kAnteilVorsorge * lohn;
  long double A;
  long double B;
  long double V;
  if (!gekuerzt) {
    A = faktor * kHoechstbetragAllgemein;
    B = faktor * kHalbierterHoechstbetrag;
    V = faktor * kVorwegabzug - kKuerzungVorwegabzug * lohn;
    if (V < 0.0L) V = 0.0L;
  } else {
    A = faktor * kHoechstbetragGekuerzt;
    B = 0.0L;
    V = 0.0L;
  }
  if (P < V) V = P;
  long double R = P - V;
  if (R < 0.0L) R = 0.0L;
  long double T = R;
  if (T > A) T = A;
  R = R - T;
  if (R < 0.0L) R = 0.0L;
  long double H = R / 2.0L;
  if (H > B) H = B;
  return Int((T + H + V) / kTabellenstufe) * kTabellenstufe;
}

TJahreslohnsteuer JahreslohnsteuerBerechnen(long double lohn, long double freibetrag, std::uint8_t steuerklasse,
                                            bool gekuerzt, const TJahresParameter& parameter, long double vorgegeben) {
  long double VP = 0.0L;
  if (steuerklasse <= 4) {
    VP = vorgegeben != 0.0L ? vorgegeben
                            : VorsorgepauschaleBerechnen(gekuerzt, steuerklasse == 3 ? 2.0L : 1.0L, lohn - freibetrag);
  }
  const long double SA = parameter.Sonderausgabenpauschbetrag;
  long double Z;
  switch (steuerklasse) {
    case 2: Z = lohn - freibetrag - SA - parameter.Haushaltsfreibetrag - VP; break;
    case 3: Z = lohn - freibetrag - 2.0L * SA - VP; break;
    case 5: Z = lohn - freibetrag; break;
    case 6: Z = lohn - freibetrag - kAbzugKlasse6; break;
    default: Z = lohn - freibetrag - SA - VP; break;
  }
  if (steuerklasse != 6) Z = Z - parameter.Arbeitnehmerpauschbetrag;
  Z = Z + kZuschlagZumEinkommen;
  return {Jahressteuer(Z, steuerklasse), VP};
}

[[gnu::flatten]] TMonatssteuern MonatssteuernBerechnen(long double bruttoMonat, long double freibetragMonat,
                                                       std::uint8_t steuerklasse, long double kinder,
                                                       long double kirchensteuersatz, bool beamter, std::int16_t jahr) {
  if (steuerklasse < 1 || steuerklasse > 6) throw ESteuerklasseUngueltig();
  const TJahresParameter& parameter = JahresParameterFuer(jahr);
  const long double W = bruttoMonat * 12.0L;
  const long double freibetrag = freibetragMonat * 12.0L;

  long double K = parameter.Kinderfreibetrag * kinder;
  if (steuerklasse >= 5) K = 0.0L;
  if (steuerklasse == 4) K = K / 2.0L;

  TMonatssteuern m{};
  const TJahreslohnsteuer erster = JahreslohnsteuerBerechnen(W, freibetrag, steuerklasse, beamter, parameter, 0.0L);
  m.JahresLohnsteuer = erster.Steuer;
  m.Vorsorgepauschale = erster.Vorsorgepauschale;
  m.Lohnsteuer = LohnsteuerImMonat(erster.Steuer);

  // Without child allowances (K is +0, so W - K is W) the second run is the first one again:
  // the same wage, and the lump sum it is given is the one it would compute.
  const long double E2 =
      K == 0.0L && !std::signbit(K)
          ? erster.Steuer
          : JahreslohnsteuerBerechnen(W - K, freibetrag, steuerklasse, beamter, parameter, erster.Vorsorgepauschale)
                .Steuer;
  m.JahressteuerMitKinderfreibetraegen = E2;
  m.Solidaritaetszuschlag = SolidaritaetszuschlagImMonat(E2, steuerklasse);
  m.Kirchensteuer = KirchensteuerFuerSatz(E2, kirchensteuersatz);
  return m;
}

// The monthly taxes are shares E * a / b of a whole annual tax E, cut to the pfennig. The
// share's hundredfold 100 E a / b is whole, or at least 1/b away from the next whole number;
// below kGanzeSteuerBis the 80-bit quotient and its 18-digit text lie far closer to it than
// that, and where it is whole the text is that number of pfennigs exactly. So the cut is the
// whole part of 100 E a / b, which integers give at once.
long double LohnsteuerImMonat(long double jahresLohnsteuer) {
  if (const std::int64_t E = GanzeSteuer(jahresLohnsteuer)) return Pfennige(25 * E / 3);  // E / 12
  return detail::LohnsteuerImMonatSchrittweise(jahresLohnsteuer);
}

long double SolidaritaetszuschlagImMonat(long double E2, std::uint8_t steuerklasse) {
  if (const std::int64_t E = GanzeSteuer(E2)) {
    const std::int64_t F = steuerklasse == 3 ? static_cast<std::int64_t>(kSoliFreigrenzeKlasse3)
                                             : static_cast<std::int64_t>(kSoliFreigrenze);
    if (E < F) return 0.0L;
    // E * 0.075 / 12, at most the transition's (E - F) * 0.2 / 12.
    return Pfennige(std::min(5 * E / 8, 5 * (E - F) / 3));
  }
  return detail::SolidaritaetszuschlagImMonatSchrittweise(E2, steuerklasse);
}

long double KirchensteuerFuerSatz(long double jahressteuerMitKinderfreibetraegen, long double satz) {
  if (const std::int64_t E = GanzeSteuer(jahressteuerMitKinderfreibetraegen)) {
    if (satz == 8.0L) return Pfennige(2 * E / 3);  // E * 8 / 1200
    if (satz == 9.0L) return Pfennige(3 * E / 4);  // E * 9 / 1200
  }
  return detail::KirchensteuerFuerSatzSchrittweise(jahressteuerMitKinderfreibetraegen, satz);
}

long double detail::LohnsteuerImMonatSchrittweise(long double jahresLohnsteuer) {
  return AbschneidenStellen(jahresLohnsteuer / 12.0L, 2);
}

long double detail::SolidaritaetszuschlagImMonatSchrittweise(long double E2, std::uint8_t steuerklasse) {
  long double S = AbschneidenStellen(E2 * kSoliSatz / 12.0L, 2);
  const long double F = steuerklasse == 3 ? kSoliFreigrenzeKlasse3 : kSoliFreigrenze;
  if (E2 < F) S = 0.0L;
  long double C = AbschneidenStellen((E2 - F) * kSoliUebergang / 12.0L, 2);
  if (C < 0.0L) C = 0.0L;
  if (C < S) S = C;
  return S;
}

long double detail::KirchensteuerFuerSatzSchrittweise(long double jahressteuerMitKinderfreibetraegen,
                                                      long double satz) {
  return AbschneidenStellen(jahressteuerMitKinderfreibetraegen * satz / 1200.0L, 2);
}

}  // namespace salrix
