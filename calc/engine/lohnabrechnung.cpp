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

  TLohnErgebnis r;
  r.Kindergeld = KindergeldBerechnen(kinder, e.Jahr, e.KindergeldDurchArbeitgeber);
  r.SVBrutto = SVBruttoBerechnen(e);
  r.SteuerBrutto = SteuerBruttoBerechnen(e);

  const TBeitraege b = BeitraegeBerechnen(W, e, parameter);
  r.UeberBBG = b.UeberBBG;

  const TMonatssteuern m = MonatssteuernBerechnen(e.BruttoMonat, e.FreibetragMonat, e.Steuerklasse, kinder,
                                                  e.Kirchensteuersatz, e.Beamter, e.Jahr);
  r.Lohnsteuer = m.Lohnsteuer;
  r.Solidaritaetszuschlag = m.Solidaritaetszuschlag;
  r.Kirchensteuer = m.Kirchensteuer;
  r.JahresLohnsteuer = m.JahresLohnsteuer;
  r.JahressteuerMitKinderfreibetraegen = m.JahressteuerMitKinderfreibetraegen;
  r.Vorsorgepauschale = m.Vorsorgepauschale;

  r.Rentenversicherung = AbschneidenStellen(b.RV / 12.0L, 2);
  r.Arbeitslosenversicherung = AbschneidenStellen(b.AV / 12.0L, 2);

  // Percentages: the employee's half (negative) or, above the ceiling, the employer's subsidy.
  // A premium in DM: half of it as the subsidy to a privately insured employee.
  if (e.KVProzent) {
    r.Krankenversicherung = b.UeberBBG ? b.KV / 24.0L : b.KV / -24.0L;
  } else {
    r.Krankenversicherung = e.KVWert / 2.0L;
  }
  if (e.PVProzent) {
    r.Pflegeversicherung = b.UeberBBG ? b.PV / 24.0L : b.PV / -24.0L;
  } else {
    r.Pflegeversicherung = e.PVWert / 2.0L;
  }

  r.Auszahlung = W / 12.0L + r.Krankenversicherung + r.Pflegeversicherung - r.Lohnsteuer -
                 r.Rentenversicherung - r.Arbeitslosenversicherung + r.Kindergeld -
                 r.Solidaritaetszuschlag - r.Kirchensteuer;
  if (!std::isfinite(r.Auszahlung) || !std::isfinite(r.SteuerBrutto)) throw EGleitkommaUeberlauf();
  return r;
}

}  // namespace salrix
