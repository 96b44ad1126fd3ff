#include "calc/engine/tarif.h"

#include "calc/engine/zahlen.h"

namespace salrix {
namespace {

constexpr long double kStufe = 54.0L;
constexpr long double kGrenzeKlasse5und6 = 62856.0L;
constexpr long double kMindestsatz = 0.259L;
constexpr long double kSpitzensatz = 0.53L;

// Products inside the tariff are cut to 3 decimals before the next step.
long double c(long double v) { return AbschneidenStellen(v, 3); }

}  // namespace

long double TarifEinkommensteuer(long double x) {
  long double steuer;
  if (x >= 120042.0L) {
    steuer = Int(kSpitzensatz * x - 22842.0L);
  } else if (x <= 12095.0L) {
    steuer = 0.0L;
  } else if (x < 55728.0L) {
    const long double y = (x - 12042.0L) / 10000.0L;
    steuer = Int((c(86.63L * y) + 2590.0L) * y);
  } else {
    const long double z = (x - 55674.0L) / 10000.0L;
    steuer = Int(c((c(151.91L * z) + 3346.0L) * z) + 12949.0L);
  }
  if (steuer < 0.0L) steuer = 0.0L;
  return steuer;
}

long double Jahressteuer(long double x, std::uint8_t steuerklasse) {
  long double X = steuerklasse == 3 ? x / 2.0L : x;
  X = Int(X / kStufe) * kStufe;

  long double T;
  if (steuerklasse <= 4) {
    T = TarifEinkommensteuer(X);
    if (steuerklasse == 3) T = 2.0L * T;
  } else {
    const long double k = Int(x / kStufe);
    if (x <= kGrenzeKlasse5und6) {
      const long double A = TarifEinkommensteuer(Int(X * 12.5L) / 10.0L);
      const long double B = TarifEinkommensteuer(Int(k * 7.5L * kStufe) / 10.0L);
      const long double T1 = (A - B) * 2.0L;
      T = Int(k * kMindestsatz * kStufe);
      if (T1 > T) T = T1;
    } else {
      const long double T1 = (TarifEinkommensteuer(kGrenzeKlasse5und6 * 1.25L) -
                              TarifEinkommensteuer(kGrenzeKlasse5und6 * 0.75L)) *
                             2.0L;
      T = Int((k * kStufe - kGrenzeKlasse5und6) * kSpitzensatz) + T1;
    }
  }
  if (T < 0.0L) T = 0.0L;
  return Int(T);
}

}  // namespace salrix
