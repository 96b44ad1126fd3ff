// Among the decimals that round to the value (the half-way points between it and its
// neighbours belong to it when its significand is even), the one with the fewest digits, and
// of those the one nearest the value (ties to even). Every quantity is exact: the bounds are
// (4m +- 2) * 2^(e-2), scaled by 10^q as (4m +- 2) * 5^q / 2^s in 128-bit integers.
#include "calc/cli/kuerzeste_zahl.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "calc/engine/x87.h"

namespace salrix::cli {
namespace {

using x87::kZehner128;
using x87::u128;

constexpr int kMaxSkala = 27;  // 5^26 * 2^66 < 2^128

constexpr u128 kUint64Grenze = static_cast<u128>(1) << 64;

constexpr std::uint64_t kZehnHoch19 = 10000000000000000000ULL;

// "00" to "99": two digits at a time, the first in the lower byte.
constexpr auto kZweiZiffern = [] {
  std::array<std::uint16_t, 100> t{};
  for (int i = 0; i < 100; ++i)
    t[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(('0' + i / 10) | (('0' + i % 10) << 8));
  return t;
}();

// The 8 digits of n < 10^8 as one word, the first digit in its lowest byte: in memory, the text.
// Two halves of four digits and four pairs, each independent of the others.
std::uint64_t AchtZiffern(std::uint64_t n) {
  const std::uint64_t vorne = n / 10000;
  const std::uint64_t hinten = n % 10000;
  const auto paar = [](std::uint64_t zwei) -> std::uint64_t { return kZweiZiffern[static_cast<std::size_t>(zwei)]; };
  return paar(vorne / 100) | paar(vorne % 100) << 16 | paar(hinten / 100) << 32 | paar(hinten % 100) << 48;
}

// The last `anzahl` (1 to 8) digits of the word from z on. It stores 8 bytes: those after the
// digits are room that the text's next characters take.
void Block(char* z, std::uint64_t ziffern, int anzahl) {
  ziffern >>= 8 * (8 - anzahl);
  std::memcpy(z, &ziffern, 8);
}

int Stellen(std::uint64_t n) {
  // floor(log10) from the bit length, one too small at most.
  const int bits = 64 - __builtin_clzll(n | 1);
  const int d = (bits * 1233) >> 12;
  return d + (n >= x87::kZehner64[static_cast<std::size_t>(d)] ? 1 : 0);
}

int Stellen(u128 n) {
  if (n < kUint64Grenze) return Stellen(static_cast<std::uint64_t>(n));
  int stellen = 20;
  while (stellen < 39 && n >= kZehner128[static_cast<std::size_t>(stellen)]) ++stellen;
  return stellen;
}

// The `anzahl` (at most 20) digits of n < 10^anzahl, zeros in front where it has fewer, written
// from z on in blocks of eight; up to 8 bytes after them are written too.
[[gnu::noinline]] void VieleZiffern(std::uint64_t n, int anzahl, char* z) {
  constexpr std::uint64_t kZehnHoch8 = 100000000;
  if (anzahl <= 16) {
    Block(z, AchtZiffern(n / kZehnHoch8), anzahl - 8);
  } else {
    Block(z, AchtZiffern(n / (kZehnHoch8 * kZehnHoch8)), anzahl - 16);
    Block(z + anzahl - 16, AchtZiffern(n / kZehnHoch8 % kZehnHoch8), 8);
  }
  Block(z + anzahl - 8, AchtZiffern(n % kZehnHoch8), 8);
}

// The digits of 0 < n < 10^8 from z on, without zeros in front; returns how many. Their count
// is where the word's first digit other than '0' stands, so no count is made beforehand.
int KurzeGanzzahl(std::uint64_t n, char* z) {
  constexpr std::uint64_t kAchtNullen = 0x3030303030303030;
  const std::uint64_t ziffern = AchtZiffern(n);
  const int vorn = __builtin_ctzll(ziffern ^ kAchtNullen) / 8;
  Block(z, ziffern, 8 - vorn);
  return 8 - vorn;
}

// Most numbers have 8 digits at most: those in place.
inline void Ziffern(std::uint64_t n, int anzahl, char* z) {
  if (anzahl <= 8) {
    Block(z, AchtZiffern(n), anzahl);
  } else {
    VieleZiffern(n, anzahl, z);
  }
}

// The `anzahl` digits of t from z on; returns their end.
char* Ziffern(u128 t, int anzahl, char* z) {
  if (anzahl > 19) {
    Ziffern(static_cast<std::uint64_t>(t / kZehnHoch19), anzahl - 19, z);
    Ziffern(static_cast<std::uint64_t>(t % kZehnHoch19), 19, z + anzahl - 19);
  } else {
    Ziffern(static_cast<std::uint64_t>(t), anzahl, z);
  }
  return z + anzahl;
}

// Moves the last `hinten` characters before `ende` one place on and puts `zeichen` before them;
// returns the new end.
char* Einfuegen(char* ende, int hinten, char zeichen) {
  for (char* p = ende; p > ende - hinten; --p) *p = p[-1];
  ende[-hinten] = zeichen;
  return ende + 1;
}

// ceil(a / 10) and floor(b / 10) while a multiple of ten is left in [a, b]; returns the count.
int ZiffernStreichen(std::uint64_t& a, std::uint64_t& b) {
  int gestrichen = 0;
  for (;;) {
    const std::uint64_t a2 = (a + 9) / 10;
    const std::uint64_t b2 = b / 10;
    if (a2 > b2) return gestrichen;
    a = a2;
    b = b2;
    ++gestrichen;
  }
}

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
  gestrichen += ZiffernStreichen(a64, b64);
  a = a64;
  b = b64;
  return gestrichen;
}

char* Schreiben(char* z, bool negativ, u128 t, int exponent) {
  // The value is t * 10^exponent; t has no trailing zeros. Each form is written in place.
  const int n = Stellen(t);
  const int wissExponent = n - 1 + exponent;
  const int wissBetrag = wissExponent < 0 ? -wissExponent : wissExponent;
  const int wissExpStellen = wissBetrag < 10 ? 1 : wissBetrag < 100 ? 2 : wissBetrag < 1000 ? 3 : 4;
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
  const auto nullen = [&z](int anzahl) {
    for (int i = 0; i < anzahl; ++i) *z++ = '0';
  };

  if (negativ) *z++ = '-';
  if (festLaenge <= wissLaenge) {
    if (nachkomma <= 0) {
      z = Ziffern(t, n, z);
      nullen(-nachkomma);
      return z;
    }
    if (n > nachkomma) return Einfuegen(Ziffern(t, n, z), nachkomma, '.');
    *z++ = '0';
    *z++ = '.';
    nullen(nachkomma - n);
    return Ziffern(t, n, z);
  }
  z = Ziffern(t, n, z);
  if (n > 1) z = Einfuegen(z, n - 1, '.');
  *z++ = 'e';
  *z++ = wissExponent < 0 ? '-' : '+';
  return Ziffern(static_cast<u128>(wissBetrag), wissExpStellen < 2 ? 2 : wissExpStellen, z);
}

// Most amounts have at most four decimals. Such a value is the 80-bit value nearest to n / 10^4
// for one n, and its shortest digits are n without its trailing zeros: found with one
// multiplication instead of the interval search. In integers, as the value is m * 2^k with
// k < 0: n = m * 10^4 / 2^-k rounded, and n / 10^4 is nearest to the value when it is less than
// half a unit in the last place away, |n * 2^-k - m * 10^4| < 10^4 / 2. Ties and powers of two
// (whose lower neighbour is nearer) take the interval search.
char* KurzeZahlSchreiben(char* ziel, const x87::TTeile& teile) {
  constexpr std::uint64_t kZehntausend = 10000;
  const std::uint64_t m = teile.Signifikand;
  const int E = teile.Exponent - x87::kExponentVersatz;
  // [10^-4, 10^14) lies within [2^-14, 2^47).
  if (E < -14 || E > 46 || m == x87::kFuehrendesBit || (m >> 63) == 0) return nullptr;
  const int s = 63 - E;  // -k, from 17 to 77
  const u128 x = static_cast<u128>(m) * kZehntausend;
  // The low s bits of x are within 10^4 / 2 of a multiple of 2^s: the nearest n is the one.
  const u128 maske = (static_cast<u128>(1) << s) - 1;
  if (((x + (kZehntausend / 2 - 1)) & maske) > kZehntausend - 2) return nullptr;
  auto n = static_cast<std::uint64_t>((x + (static_cast<u128>(1) << (s - 1))) >> s);
  // n / 10^4 within [10^-4, 10^14).
  if (n < 1 || n >= 1000000000000000000ULL) return nullptr;
  int exponent = -4;
  if (n % kZehntausend == 0) {
    n /= kZehntausend;
    exponent = 0;
    while (n % 10 == 0) {
      n /= 10;
      ++exponent;
    }
  } else {
    if (n % 100 == 0) {
      n /= 100;
      exponent += 2;
    }
    if (n % 10 == 0) {
      n /= 10;
      ++exponent;
    }
  }
  // Most amounts: a whole number without trailing zeros, or a point among the digits. Both are
  // written in fixed form, which is never longer than the other there.
  const int stellen = Stellen(n);
  if (exponent == 0 || (exponent < 0 && stellen > -exponent)) {
    char* z = ziel;
    if (teile.Negativ) *z++ = '-';
    Ziffern(n, stellen, z);
    z += stellen;
    return exponent == 0 ? z : Einfuegen(z, -exponent, '.');
  }
  return Schreiben(ziel, teile.Negativ, n, exponent);
}

// The decimals of a fraction r * 2^-s (0 < r < 2^s, 17 <= s <= 63) that round to the value:
// the fewest, and of those the nearest (ties to even). As F / 2^64 with F = r * 2^(64-s), the
// value's interval is (F +- 2^(63-s)) / 2^64; at 10^d with 10^d > 2^s it holds a multiple of
// 10^-d, and each bound times 10^d fits 128 bits, its upper word the whole part. A bound,
// halfway between two values, has s + 1 binary places and so as many decimals, more than d:
// it is never a candidate, and whether it belongs to the value does not matter.
// Writes them from z on and returns their end.
char* BruchSchreiben(char* z, std::uint64_t r, int s) {
  const int d = x87::Log10Von2(s) + 1;
  const std::uint64_t zehnerD = x87::kZehner64[static_cast<std::size_t>(d)];
  const u128 v = static_cast<u128>(r << (64 - s)) * zehnerD;
  const u128 halbeBreite = static_cast<u128>(zehnerD) << (63 - s);
  const u128 lo = v - halbeBreite;
  const u128 hi = v + halbeBreite;
  auto a = static_cast<std::uint64_t>(lo >> 64) + 1;
  auto b = static_cast<std::uint64_t>(hi >> 64);

  // Of the candidates in [a, b] at the fewest decimals, the one nearest the value: the value's
  // digits t are taken one by one along, what they drop kept in `rest` (of p).
  auto t = static_cast<std::uint64_t>(v >> 64);
  const auto vRest = static_cast<std::uint64_t>(v);
  std::uint64_t rest = 0;
  std::uint64_t p = 1;
  int j = 0;
  for (;;) {
    const std::uint64_t a2 = (a + 9) / 10;
    const std::uint64_t b2 = b / 10;
    if (a2 > b2) break;
    a = a2;
    b = b2;
    rest += t % 10 * p;
    t /= 10;
    p *= 10;
    ++j;
  }
  bool auf;
  if (j == 0) {
    constexpr std::uint64_t kHalb = std::uint64_t{1} << 63;
    auf = vRest > kHalb || (vRest == kHalb && (t & 1) != 0);
  } else {
    const std::uint64_t halb = p / 2;
    auf = rest > halb || (rest == halb && (vRest != 0 || (t & 1) != 0));
  }
  if (auf) ++t;
  if (t < a) t = a;
  if (t > b) t = b;
  // Fewer decimals would have been found: t has no trailing zero, and at least one digit.
  Ziffern(t, d - j, z);
  return z + (d - j);
}

// Values in [1, 2^47), the range of the amounts. Every whole number below 2^64 is a value, so
// all decimals that round to one share its whole part, and the fewest digits are the fewest
// decimals; the fixed form is then never longer than the other, but for whole numbers with
// many trailing zeros.
char* AbEinsSchreiben(char* ziel, const x87::TTeile& teile) {
  const std::uint64_t m = teile.Signifikand;
  const int s = 63 - (teile.Exponent - x87::kExponentVersatz);
  const std::uint64_t ganz = m >> s;
  const std::uint64_t r = m & ((std::uint64_t{1} << s) - 1);
  char* z = ziel;
  if (teile.Negativ) *z++ = '-';
  constexpr std::uint64_t kZehnHoch8 = 100000000;
  int stellen;
  if (ganz < kZehnHoch8) {
    stellen = KurzeGanzzahl(ganz, z);
  } else {
    stellen = Stellen(ganz);
    Ziffern(ganz, stellen, z);
  }
  if (r == 0) {
    // With four trailing zeros at most the fixed form is the shorter.
    if (ganz % 100000 != 0) return z + stellen;
    int nullen = 0;
    while (z[stellen - 1 - nullen] == '0') ++nullen;
    const int k = stellen - nullen;
    if (stellen > k + (k > 1 ? 1 : 0) + 4) {
      return Schreiben(ziel, teile.Negativ, ganz / x87::kZehner64[static_cast<std::size_t>(nullen)], nullen);
    }
    return z + stellen;
  }
  z += stellen;
  *z++ = '.';
  // Most amounts have at most six decimals. Below 2^44 a value is less than 10^-6 wide, so one
  // such decimal at most rounds to it: the nearest n / 10^6, when it is within half a unit in
  // the last place. With the fraction as F / 2^64 (F = r * 2^(64-s)) and P = F * 10^6 + 2^63,
  // n is P's upper word, and |n / 10^6 - F / 2^64| < 2^-s / 2 is |2^63 - P mod 2^64| below
  // T = 10^6 * 2^(63-s). Its digits less their trailing zeros.
  constexpr std::uint64_t kMillion = 1000000;
  constexpr std::uint64_t kHalb = std::uint64_t{1} << 63;
  if (s >= 20) {
    const u128 P = static_cast<u128>(r << (64 - s)) * kMillion + kHalb;
    const std::uint64_t T = kMillion << (63 - s);
    if (static_cast<std::uint64_t>(P) - kHalb + (T - 1) < 2 * T - 1) {
      const std::uint64_t ziffern = AchtZiffern(static_cast<std::uint64_t>(P >> 64)) >> 16;
      std::memcpy(z, &ziffern, 8);
      // The trailing zeros are the word's highest bytes that hold '0'; one digit at least is not.
      constexpr std::uint64_t kSechsNullen = 0x303030303030;
      return z + 6 - __builtin_clzll((ziffern ^ kSechsNullen) << 16) / 8;
    }
  }
  return BruchSchreiben(z, r, s);
}

}  // namespace

char* detail::KuerzesteZahlAllgemein(char* ziel, const long double& wert) {
  const x87::TTeile teile = x87::Zerlegen(wert);
  const std::uint64_t m = teile.Signifikand;
  const bool negativ = teile.Negativ;
  const int exponent = teile.Exponent;
  if (exponent == 0 && m == 0) {
    if (negativ) *ziel++ = '-';
    *ziel++ = '0';
    return ziel;
  }
  const int E = exponent - x87::kExponentVersatz;  // the value lies in [2^E, 2^(E+1))
  if (E < -13 || E > 46 || (m >> 63) == 0) return nullptr;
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
    return Schreiben(ziel, negativ, t, j - q);
  }
  return nullptr;
}

char* KuerzesteZahlSchreiben(char* ziel, const long double& wert) {
  const x87::TTeile teile = x87::Zerlegen(wert);
  const int E = teile.Exponent - x87::kExponentVersatz;
  if (E >= 0 && E <= 46 && (teile.Signifikand >> 63) != 0) return AbEinsSchreiben(ziel, teile);
  // Zeros are the next most frequent, many a slip has several.
  if (teile.Exponent == 0 && teile.Signifikand == 0) {
    if (teile.Negativ) *ziel++ = '-';
    *ziel++ = '0';
    return ziel;
  }
  if (char* ende = KurzeZahlSchreiben(ziel, teile)) return ende;
  return detail::KuerzesteZahlAllgemein(ziel, wert);
}

bool KuerzesteZahlAnhaengen(std::string& ziel, long double wert) {
  char text[kMaxKuerzesteZahl];
  const char* const ende = KuerzesteZahlSchreiben(text, wert);
  if (ende == nullptr) return false;
  ziel.append(text, static_cast<std::size_t>(ende - text));
  return true;
}

}  // namespace salrix::cli
