#include "calc/engine/lohnabrechnung.h"

#include <cmath>

#include "calc/engine/beitraege.h"
#include "calc/engine/fehler.h"
#include "calc/engine/lohnsteuer.h"
#include "calc/engine/zahlen.h"

namespace salrix {

// Through the annual amounts, as every other figure of the slip: x 12 / 12 is not always the
// identity in 80 bits.
long double SVBruttoBerechnen(const TLohnEingabe& e) { return e.BruttoMonat * 12.0L / 12.0L; }

long double SteuerBruttoBerechnen(const TLohnEingabe& e) {
  return (e.BruttoMonat * 12.0L - e.FreibetragMonat * 12.0L) / 12.0L;
}

[[gnu::flatten]] TLohnErgebnis LohnabrechnungBerechnen(const TLohnEingabe& e) {
  const TJahresParameter& parameter = JahresParameterFuer(e.Jahr);
  const long double W = e.BruttoMonat * 12.0L;
  const long double kinder = e.Steuerklasse >= 5 ? 0.0L : e.Kinder;

  // Every field is computed into its own name and the result built at once, without clearing
  // the record before.
  const long double kindergeld = KindergeldBerechnen(kinder, e.Jahr, e.KindergeldDurchArbeitgeber);
  const long double svBrutto = SVBruttoBerechnen(e);
  const long double steuerBrutto = SteuerBruttoBerechnen(e);

  const TBeitraege b = BeitraegeBerechnen(W, e, parameter);
  const TMonatssteuern m = MonatssteuernBerechnen(e.BruttoMonat, e.FreibetragMonat, e.Steuerklasse, kinder,
                                                  e.Kirchensteuersatz, e.Beamter, e.Jahr);
  const long double rv = AbschneidenStellen(b.RV / 12.0L, 2);
  const long double av = AbschneidenStellen(b.AV / 12.0L, 2);

  // Percentages: the employee's half (negative) or, above the ceiling, the employer's subsidy.
  // A premium in DM: half of it as the subsidy to a privately insured employee.
  long double kv;
  if (e.KVProzent) {
    kv = b.UeberBBG ? b.KV / 24.0L : b.KV / -24.0L;
  } else {
    kv = e.KVWert / 2.0L;
  }
  long double pv;
  if (e.PVProzent) {
    pv = b.UeberBBG ? b.PV / 24.0L : b.PV / -24.0L;
  } else {
    pv = e.PVWert / 2.0L;
  }

  const long double auszahlung =
      W / 12.0L + kv + pv - m.Lohnsteuer - rv - av + kindergeld - m.Solidaritaetszuschlag - m.Kirchensteuer;
  if (!std::isfinite(auszahlung) || !std::isfinite(steuerBrutto)) throw EGleitkommaUeberlauf();
  return {.SVBrutto = svBrutto,
          .SteuerBrutto = steuerBrutto,
          .Lohnsteuer = m.Lohnsteuer,
          .Solidaritaetszuschlag = m.Solidaritaetszuschlag,
          .Kirchensteuer = m.Kirchensteuer,
          .Rentenversicherung = rv,
          .Arbeitslosenversicherung = av,
          .Krankenversicherung = kv,
          .Pflegeversicherung = pv,
          .Kindergeld = kindergeld,
          .Auszahlung = auszahlung,
          .UeberBBG = b.UeberBBG,
          .Vorsorgepauschale = m.Vorsorgepauschale,
          .JahresLohnsteuer = m.JahresLohnsteuer,
          .JahressteuerMitKinderfreibetraegen = m.JahressteuerMitKinderfreibetraegen};
}

}  // namespace salrix
