// Among the decimals that round to the value (the half-way points between it and its
// neighbours belong to it when its significand is even), the one with the fewest digits, and
// of those the one nearest the value (ties to even). Every quantity is exact: the bounds are
// (4m +- 2) * 2^(e-2), scaled by 10^q as (4m +- 2) * 5^q / 2^s in 128-bit integers.
#include "calc/cli/kuerzeste_zahl.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "calc/engine/x87.h"

namespace salrix::cli {
namespace {

using x87::kZehner128;
using x87::u128;

constexpr int kMaxSkala = 27;  // 5^26 * 2^66 < 2^128

constexpr u128 kUint64Grenze = static_cast<u128>(1) << 64;

int Stellen(u128 n) {
  int stellen = 1;
  while (stellen < 39 && n >= kZehner128[static_cast<std::size_t>(stellen)]) ++stellen;
  return stellen;
}

// The digits of n, at most 39.
int Ziffern(u128 n, char* ziel) {
  char puffer[40];
  char* ende = puffer + sizeof puffer;
  char* z = ende;
  while (n >= kUint64Grenze) {
    const u128 oben = n / 10000000000000000000ULL;  // 10^19
    auto unten = static_cast<std::uint64_t>(n - oben * 10000000000000000000ULL);
    for (int i = 0; i < 19; ++i) {
      *--z = static_cast<char>('0' + unten % 10);
      unten /= 10;
    }
    n = oben;
  }
  auto rest = static_cast<std::uint64_t>(n);
  do {
    *--z = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  const auto laenge = static_cast<int>(ende - z);
  std::memcpy(ziel, z, static_cast<std::size_t>(laenge));
  return laenge;
}

// ceil(a / 10) and floor(b / 10) while a multiple of ten is left in [a, b]; returns the count.
int ZiffernStreichen(u128& a, u128& b) {
  int gestrichen = 0;
  while (b >= kUint64Grenze) {
    const u128 a2 = (a + 9) / 10;
    const u128 b2 = b / 10;
    if (a2 > b2) return gestrichen;
    a = a2;
    b = b2;
    ++gestrichen;
  }
  auto a64 = static_cast<std::uint64_t>(a);
  auto b64 = static_cast<std::uint64_t>(b);
  for (;;) {
    const std::uint64_t a2 = (a64 + 9) / 10;
    const std::uint64_t b2 = b64 / 10;
    if (a2 > b2) break;
    a64 = a2;
    b64 = b2;
    ++gestrichen;
  }
  a = a64;
  b = b64;
  return gestrichen;
}

void Schreiben(std::string& ziel, bool negativ, u128 t, int exponent) {
  // The value is t * 10^exponent; t has no trailing zeros.
  char ziffern[40];
  const int n = Ziffern(t, ziffern);
  const int wissExponent = n - 1 + exponent;
  const int wissExpStellen = Stellen(static_cast<u128>(wissExponent < 0 ? -wissExponent : wissExponent));
  const int wissLaenge = n + (n > 1 ? 1 : 0) + 2 + (wissExpStellen < 2 ? 2 : wissExpStellen);
  const int nachkomma = -exponent;
  int festLaenge;
  if (nachkomma <= 0) {
    festLaenge = n - nachkomma;
  } else if (n > nachkomma) {
    festLaenge = n + 1;
  } else {
    festLaenge = nachkomma + 2;
  }

  if (negativ) ziel.push_back('-');
  if (festLaenge <= wissLaenge) {
    if (nachkomma <= 0) {
      ziel.append(ziffern, static_cast<std::size_t>(n));
      ziel.append(static_cast<std::size_t>(-nachkomma), '0');
    } else if (n > nachkomma) {
      ziel.append(ziffern, static_cast<std::size_t>(n - nachkomma));
      ziel.push_back('.');
      ziel.append(ziffern + (n - nachkomma), static_cast<std::size_t>(nachkomma));
    } else {
      ziel.append("0.");
      ziel.append(static_cast<std::size_t>(nachkomma - n), '0');
      ziel.append(ziffern, static_cast<std::size_t>(n));
    }
    return;
  }
  ziel.push_back(ziffern[0]);
  if (n > 1) {
    ziel.push_back('.');
    ziel.append(ziffern + 1, static_cast<std::size_t>(n - 1));
  }
  ziel.push_back('e');
  ziel.push_back(wissExponent < 0 ? '-' : '+');
  if (wissExpStellen < 2) ziel.push_back('0');
  char exp[8];
  ziel.append(exp, static_cast<std::size_t>(Ziffern(static_cast<u128>(wissExponent < 0 ? -wissExponent : wissExponent), exp)));
}

// Most amounts have at most four decimals. Such a value is n / 10^4 for one n (the division of
// two exact numbers is correctly rounded, like the reading), and its shortest digits are n
// without its trailing zeros: found with one multiplication instead of the interval search.
bool KurzeZahlAnhaengen(std::string& ziel, long double wert) {
  constexpr long double kZehntausend = 1e4L;
  const bool negativ = std::signbit(wert);
  const long double betrag = negativ ? -wert : wert;
  if (!(betrag >= 1e-4L && betrag < 1e14L)) return false;
  std::uint64_t n = x87::Zerlegen(betrag * kZehntausend + x87::kZweiHoch63).Signifikand - x87::kFuehrendesBit;
  if (static_cast<long double>(n) / kZehntausend != betrag) return false;
  int exponent = -4;
  while (n % 10 == 0) {
    n /= 10;
    ++exponent;
  }
  Schreiben(ziel, negativ, n, exponent);
  return true;
}

}  // namespace

bool KuerzesteZahlAnhaengen(std::string& ziel, long double wert) {
  if (KurzeZahlAnhaengen(ziel, wert)) return true;
  const x87::TTeile teile = x87::Zerlegen(wert);
  const std::uint64_t m = teile.Signifikand;
  const bool negativ = teile.Negativ;
  const int exponent = teile.Exponent;
  if (exponent == 0 && m == 0) {
    ziel.append(negativ ? "-0" : "0");
    return true;
  }
  const int E = exponent - x87::kExponentVersatz;  // the value lies in [2^E, 2^(E+1))
  if (E < -13 || E > 46 || (m >> 63) == 0) return false;

  // Bounds and value in units of 2^(E - 65): the lower gap is half as wide at a power of two.
  const bool geschlossen = (m & 1) == 0;
  const u128 mitte = static_cast<u128>(m) << 2;
  const u128 oben = mitte + 2;
  const u128 unten = mitte - (m == x87::kFuehrendesBit ? 1 : 2);
  const int k = E - 65;

  // Start with about 18 digits; an interval without a whole number at that scale needs more.
  const int n10 = x87::Log10Von2(E);
  for (int q = 17 - n10; q < kMaxSkala; ++q) {
    const int s = -(k + q);
    const u128 f = x87::kFuenfer64[static_cast<std::size_t>(q)];
    const u128 maske = (static_cast<u128>(1) << s) - 1;
    const u128 lo = unten * f;
    const u128 hi = oben * f;
    u128 a = (lo >> s) + 1;
    if ((lo & maske) == 0 && geschlossen) a = lo >> s;
    u128 b = hi >> s;
    if ((hi & maske) == 0 && !geschlossen) b -= 1;
    if (a > b) continue;

    const int j = ZiffernStreichen(a, b);
    // Of the candidates in [a, b] at 10^j, the one nearest the value, ties to even.
    const u128 v = mitte * f;
    const u128 vGanz = v >> s;
    const u128 vRest = v & maske;
    const u128 p = kZehner128[static_cast<std::size_t>(j)];
    u128 t = vGanz / p;
    const u128 r = vGanz - t * p;
    bool auf;
    if (j == 0) {
      const u128 halb = static_cast<u128>(1) << (s - 1);
      auf = vRest > halb || (vRest == halb && (t & 1) != 0);
    } else {
      const u128 halb = p / 2;
      auf = r > halb || (r == halb && (vRest != 0 || (t & 1) != 0));
    }
    if (auf) ++t;
    if (t < a) t = a;
    if (t > b) t = b;
    Schreiben(ziel, negativ, t, j - q);
    return true;
  }
  return false;
}

}  // namespace salrix::cli
