#include "calc/engine/tarif.h"

#include <array>

#include "calc/engine/zahlen.h"

namespace salrix {
namespace {

constexpr long double kGrenzeKlasse5und6 = 62856.0L;
constexpr long double kMindestsatz = 0.259L;
constexpr long double kSpitzensatz = 0.53L;

// Zone 4 of the tariff begins at step 2223 (120042 = 2223 * 54); classes 5 and 6 change their
// rule at step 1164 (62856 = 1164 * 54), within which step the unrounded amount decides.
constexpr std::size_t kStufenBisZone4 = 2223;
constexpr std::size_t kStufeGrenze5und6 = 1164;
static_assert(kStufeGrenze5und6 * kTabellenstufe == kGrenzeKlasse5und6);

// Products inside the tariff are cut to 3 decimals before the next step.
long double c(long double v) { return AbschneidenStellen(v, 3); }

long double Zone4(long double X) { return Int(kSpitzensatz * X - 22842.0L); }

// Classes 5 and 6 above the limit: twice the difference of the tariff at 1.25 and 0.75 times it.
long double UeberDerGrenze5und6() {
  return (TarifEinkommensteuer(kGrenzeKlasse5und6 * 1.25L) - TarifEinkommensteuer(kGrenzeKlasse5und6 * 0.75L)) * 2.0L;
}

// Below zone 4 the tax of an amount depends on its 54-DM step j alone, and the tax of each
// step is a whole number of DM that 32 bits hold: computed once for every step from 1 on, by
// the rule itself. Step 0 and below keep the rule, which gives zeros of either sign there.
struct TStufentabelle {
  std::array<std::int32_t, kStufenBisZone4> Tarif{};          // TarifEinkommensteuer(54 j)
  std::array<std::int32_t, kStufeGrenze5und6> Klasse5und6{};  // Jahressteuer(54 j, 5)
  long double Ueber5und6 = UeberDerGrenze5und6();
};

[[gnu::noinline]] const TStufentabelle& Stufentabelle() {
  static const TStufentabelle tabelle = [] {
    TStufentabelle t;
    for (std::size_t j = 1; j < t.Tarif.size(); ++j) {
      t.Tarif[j] = static_cast<std::int32_t>(TarifEinkommensteuer(static_cast<long double>(j) * kTabellenstufe));
    }
    for (std::size_t j = 1; j < t.Klasse5und6.size(); ++j) {
      t.Klasse5und6[j] =
          static_cast<std::int32_t>(detail::JahressteuerDirekt(static_cast<long double>(j) * kTabellenstufe, 5));
    }
    return t;
  }();
  return tabelle;
}

}  // namespace

long double TarifEinkommensteuer(long double x) {
  long double steuer;
  if (x >= 120042.0L) {
    steuer = Zone4(x);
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

long double detail::JahressteuerDirekt(long double x, std::uint8_t steuerklasse) {
  long double X = steuerklasse == 3 ? x / 2.0L : x;
  X = Int(X / kTabellenstufe) * kTabellenstufe;

  long double T;
  if (steuerklasse <= 4) {
    T = TarifEinkommensteuer(X);
    if (steuerklasse == 3) T = 2.0L * T;
  } else {
    const long double k = Int(x / kTabellenstufe);
    if (x <= kGrenzeKlasse5und6) {
      const long double A = TarifEinkommensteuer(Int(X * 12.5L) / 10.0L);
      const long double B = TarifEinkommensteuer(Int(k * 7.5L * kTabellenstufe) / 10.0L);
      const long double T1 = (A - B) * 2.0L;
      T = Int(k * kMindestsatz * kTabellenstufe);
      if (T1 > T) T = T1;
    } else {
      T = Int((k * kTabellenstufe - kGrenzeKlasse5und6) * kSpitzensatz) + UeberDerGrenze5und6();
    }
  }
  if (T < 0.0L) T = 0.0L;
  return Int(T);
}

void TarifVorbereiten() { Stufentabelle(); }

long double Jahressteuer(long double x, std::uint8_t steuerklasse) {
  // The step j as the rule takes it; in classes 5 and 6 it is also their k.
  const long double j = Int((steuerklasse == 3 ? x / 2.0L : x) / kTabellenstufe);
  if (!(j >= 1.0L)) return detail::JahressteuerDirekt(x, steuerklasse);
  const TStufentabelle& t = Stufentabelle();
  if (steuerklasse <= 4) {
    // From zone 4 on, the tax of the step is its formula; it and the step's tax are whole and
    // positive, so neither the bound at 0 nor the last Int changes them.
    const long double T = j < static_cast<long double>(kStufenBisZone4)
                              ? static_cast<long double>(t.Tarif[static_cast<std::size_t>(x87::Ganzzahl(j))])
                              : Zone4(j * kTabellenstufe);
    return steuerklasse == 3 ? 2.0L * T : T;
  }
  if (j < static_cast<long double>(kStufeGrenze5und6)) {
    return static_cast<long double>(t.Klasse5und6[static_cast<std::size_t>(x87::Ganzzahl(j))]);
  }
  if (j == static_cast<long double>(kStufeGrenze5und6)) return detail::JahressteuerDirekt(x, steuerklasse);
  return Int((j * kTabellenstufe - kGrenzeKlasse5und6) * kSpitzensatz) + t.Ueber5und6;
}

}  // namespace salrix
