#include "calc/engine/lohnsteuer.h"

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
constexpr long double kStufe = 54.0L;
constexpr long double kZuschlagZumEinkommen = 0.1999L;
constexpr long double kAbzugKlasse6 = 2.0L;
constexpr long double kSoliSatz = 0.075L;
constexpr long double kSoliFreigrenze = 1332.0L;
constexpr long double kSoliFreigrenzeKlasse3 = 2664.0L;
constexpr long double kSoliUebergang = 0.2L;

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
  return Int((T + H + V) / kStufe) * kStufe;
}

TJahreslohnsteuer JahreslohnsteuerBerechnen(long double lohn, long double freibetrag,
                                            std::uint8_t steuerklasse, bool gekuerzt,
                                            const TJahresParameter& parameter,
                                            long double vorgegeben) {
  long double VP = 0.0L;
  if (steuerklasse <= 4) {
    VP = vorgegeben != 0.0L
             ? vorgegeben
             : VorsorgepauschaleBerechnen(gekuerzt, steuerklasse == 3 ? 2.0L : 1.0L, lohn - freibetrag);
  }
  const long double SA = parameter.Sonderausgabenpauschbetrag;
  long double Z;
  switch (steuerklasse) {
    case 2:
      Z = lohn - freibetrag - SA - parameter.Haushaltsfreibetrag - VP;
      break;
    case 3:
      Z = lohn - freibetrag - 2.0L * SA - VP;
      break;
    case 5:
      Z = lohn - freibetrag;
      break;
    case 6:
      Z = lohn - freibetrag - kAbzugKlasse6;
      break;
    default:
      Z = lohn - freibetrag - SA - VP;
      break;
  }
  if (steuerklasse != 6) Z = Z - parameter.Arbeitnehmerpauschbetrag;
  Z = Z + kZuschlagZumEinkommen;
  return {Jahressteuer(Z, steuerklasse), VP};
}

TMonatssteuern MonatssteuernBerechnen(long double bruttoMonat, long double freibetragMonat,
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
  m.Lohnsteuer = AbschneidenStellen(erster.Steuer / 12.0L, 2);

  const long double E2 =
      JahreslohnsteuerBerechnen(W - K, freibetrag, steuerklasse, beamter, parameter, erster.Vorsorgepauschale).Steuer;
  m.JahressteuerMitKinderfreibetraegen = E2;

  long double S = AbschneidenStellen(E2 * kSoliSatz / 12.0L, 2);
  const long double F = steuerklasse == 3 ? kSoliFreigrenzeKlasse3 : kSoliFreigrenze;
  if (E2 < F) S = 0.0L;
  long double C = AbschneidenStellen((E2 - F) * kSoliUebergang / 12.0L, 2);
  if (C < 0.0L) C = 0.0L;
  if (C < S) S = C;
  m.Solidaritaetszuschlag = S;

  m.Kirchensteuer = KirchensteuerFuerSatz(E2, kirchensteuersatz);
  return m;
}

long double KirchensteuerFuerSatz(long double jahressteuerMitKinderfreibetraegen, long double satz) {
  return AbschneidenStellen(jahressteuerMitKinderfreibetraegen * satz / 1200.0L, 2);
}

}  // namespace salrix
