#include "calc/cli/ergebnisspalten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "calc/engine/x87.h"
#include "calc/engine/zahlen.h"

namespace salrix::cli {
namespace {

using x87::u128;

// "00" to "99", two characters each.
constexpr auto kZweiZiffern = [] {
  std::array<std::array<char, 2>, 100> t{};
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
  return t;
}();

// The number of decimal digits of n, from its bit length: one too small at most.
int Stellen(std::uint64_t n) {
  const int bits = 64 - __builtin_clzll(n | 1);
  const int d = (bits * 1233) >> 12;
  return d + (n >= x87::kZehner64[static_cast<std::size_t>(d)] ? 1 : 0);
}

constexpr std::uint64_t kUnentschieden = ~std::uint64_t{0};

// Near half a pfennig, for an amount a from 1 to 10^15 with whole part `ganz`, `abstand` units of
// 2^-64 from the half h in 100 a, above it when `darueber`: whether its 18-digit text T rounds up.
// h / 100 ends in its third decimal, a multiple of the 18th digit's unit u = 10^(K-17) where
// 10^K <= a: T is h / 100 when a lies within u / 2 of it (then rounded half away, up), else T
// lies on a's side of it. Exactly u / 2 away the tie of the 18th digit decides: kUnentschieden.
std::uint64_t HalbAuf(std::uint64_t ganz, std::uint64_t abstand, bool darueber) {
  const int K = Stellen(ganz) - 1;
  // |a - h / 100| < u / 2 is abstand / 2^64 / 100 < 10^(K-17) / 2.
  const u128 links = static_cast<u128>(abstand) * x87::kZehner64[static_cast<std::size_t>(17 - K)];
  const u128 rechts = static_cast<u128>(50) << 64;
  if (links < rechts) return 1;
  if (links == rechts) return kUnentschieden;
  return darueber ? 1 : 0;
}

// The slip's text of an amount below 2^47 in magnitude (negated with `negieren`), from its bits
// in integers alone. Its whole part g and its fraction F / 2^64 make p = 100 * |amount| =
// 100 g + (100 F) / 2^64, the product's upper word the pfennigs of the fraction and its lower
// word w the fraction of p, in units of 2^-64. The 18-digit text T lies within 5 * 10^-18 of the
// amount relative to it (10^-18 absolute below 0.1), so 100 T lies within p * 2^-56 + 2^-50 of p,
// that is within p * 2^8 + 2^14 units of w (and F, cut below 1, loses 100 units at most): where w
// is further than that from a half, T rounds to the same whole number of pfennigs as p. Nearer a
// half (an amount that ends in half a pfennig, as a subsidy may) the text decides: nullptr. The
// value is read from memory and never enters the FPU, whose loads and stores of 80 bits hold up
// the next instructions.
char* SchnellSchreiben(char* ziel, const long double& wert, bool negieren, char dezimalzeichen) {
  const x87::TTeile teile = x87::Zerlegen(wert);
  const int E = teile.Exponent - x87::kExponentVersatz;  // the amount lies in [2^E, 2^(E+1))
  const std::uint64_t m = teile.Signifikand;
  std::uint64_t n = 0;
  if (E > 46) return nullptr;
  // Below 2^-20 (and zeros, denormals) 100 times the amount is below 10^-4: no pfennig.
  if (E >= -20 && m != 0) {
    if ((m >> 63) == 0) return nullptr;  // not a normal number
    std::uint64_t ganz = 0;
    std::uint64_t bruch;
    if (E >= 0) {
      ganz = m >> (63 - E);
      bruch = m << (E + 1);
    } else {
      bruch = m >> -(E + 1);
    }
    const u128 produkt = static_cast<u128>(bruch) * 100;
    const std::uint64_t w = static_cast<std::uint64_t>(produkt);
    n = ganz * 100 + static_cast<std::uint64_t>(produkt >> 64);
    constexpr std::uint64_t kHalb = std::uint64_t{1} << 63;
    const std::uint64_t abstand = w > kHalb ? w - kHalb : kHalb - w;
    if (abstand > ((n + 1) << 8) + (std::uint64_t{1} << 14) + 128) {
      n += w > kHalb ? 1 : 0;
    } else {
      if (E < 0) return nullptr;
      const std::uint64_t auf = HalbAuf(ganz, abstand, w > kHalb);
      if (auf == kUnentschieden) return nullptr;
      n += auf;
    }
  }
  std::uint64_t ganz = n / 100;
  const int stellen = std::max(1, Stellen(ganz));
  // A zero has no sign, though the amount was a deduction of nothing or a little below zero.
  char* z = ziel;
  if (n != 0 && teile.Negativ != negieren) *z++ = '-';
  // Written in place from the separator backwards, two digits at a time.
  char* const trenner = z + stellen;
  char* p = trenner;
  while (ganz >= 100) {
    p -= 2;
    std::memcpy(p, kZweiZiffern[ganz % 100].data(), 2);
    ganz /= 100;
  }
  if (ganz >= 10) {
    std::memcpy(p - 2, kZweiZiffern[ganz].data(), 2);
  } else {
    p[-1] = static_cast<char>('0' + ganz);
  }
  *trenner = dezimalzeichen;
  std::memcpy(trenner + 1, kZweiZiffern[n % 100].data(), 2);
  return trenner + 3;
}

long double Slipwert(const TErgebnisfeld& f, const TLohnErgebnis& r) {
  const long double wert = r.*f.Betrag;
  return f.Abzug ? -wert : wert;
}

// Field f from `ziel` on, which has room for kMaxZahltext bytes; nullptr when its text is longer.
char* FeldSchreiben(char* ziel, const TErgebnisfeld& f, const TLohnErgebnis& r, const TZahlform& form) {
  if (f.Betrag == nullptr) {
    *ziel++ = r.*f.Schalter ? '1' : '0';
    return ziel;
  }
  if (form.Exakt) {
    char* const ende = ZahlSchreiben(ziel, r.*f.Betrag);
    if (form.Dezimalzeichen != '.') {
      for (char* p = ziel; p < ende; ++p) {
        if (*p == '.') *p = form.Dezimalzeichen;
      }
    }
    return ende;
  }
  if (char* ende = SchnellSchreiben(ziel, r.*f.Betrag, f.Abzug, form.Dezimalzeichen)) return ende;
  const std::string text = detail::AbrechnungsbetragAllgemein(Slipwert(f, r), form.Dezimalzeichen);
  if (text.size() > kMaxZahltext) return nullptr;
  text.copy(ziel, text.size());
  return ziel + text.size();
}

// A decimal comma among commas that separate the cells: the amounts are quoted.
bool Quoten(const TErgebnisfeld& f, const TZahlform& form, char trennzeichen) {
  return f.Betrag != nullptr && form.Dezimalzeichen == trennzeichen;
}

}  // namespace

std::string detail::AbrechnungsbetragAllgemein(long double betrag, char dezimalzeichen) {
  std::string text = FestkommaText(betrag, 0, 2);
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  if (const std::size_t punkt = text.find('.'); punkt != std::string::npos) text[punkt] = dezimalzeichen;
  return text;
}

std::string Abrechnungsbetrag(long double betrag, char dezimalzeichen) {
  char text[32];
  if (const char* ende = SchnellSchreiben(text, betrag, false, dezimalzeichen))
    return std::string(text, static_cast<std::size_t>(ende - text));
  return detail::AbrechnungsbetragAllgemein(betrag, dezimalzeichen);
}

std::string Ergebnisfeldtext(const TErgebnisfeld& f, const TLohnErgebnis& r, const TZahlform& form) {
  char text[kMaxZahltext];
  if (const char* ende = FeldSchreiben(text, f, r, form))
    return std::string(text, static_cast<std::size_t>(ende - text));
  return detail::AbrechnungsbetragAllgemein(Slipwert(f, r), form.Dezimalzeichen);
}

void ErgebnisspaltenAnhaengen(std::string& zeile, const TLohnErgebnis& r, const TZahlform& form, char trennzeichen) {
  for (const TErgebnisfeld& f : kErgebnisfelder) {
    zeile.push_back(trennzeichen);
    if (Quoten(f, form, trennzeichen)) {
      zeile.append("\"").append(Ergebnisfeldtext(f, r, form)).append("\"");
    } else {
      zeile.append(Ergebnisfeldtext(f, r, form));
    }
  }
}

char* ErgebnisspaltenSchreiben(char* ziel, const TLohnErgebnis& r, const TZahlform& form, char trennzeichen) {
  for (const TErgebnisfeld& f : kErgebnisfelder) {
    *ziel++ = trennzeichen;
    const bool quoten = Quoten(f, form, trennzeichen);
    if (quoten) *ziel++ = '"';
    ziel = FeldSchreiben(ziel, f, r, form);
    if (ziel == nullptr) return nullptr;
    if (quoten) *ziel++ = '"';
  }
  return ziel;
}

}  // namespace salrix::cli
