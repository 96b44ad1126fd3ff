#include "calc/cli/ausgabe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "calc/cli/kuerzeste_zahl.h"
#include "calc/engine/zahlen.h"
#include "platform/zeichensatz/cp1252.h"

namespace salrix::cli {

namespace {

constexpr std::uint64_t kZehner[] = {1, 10, 100, 1000, 10000};
constexpr long double kZehnerL[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L};
constexpr int kMaxNachkomma = 4;

int Stellen(std::uint64_t n) {
  int stellen = 1;
  while (n >= 10) {
    n /= 10;
    ++stellen;
  }
  return stellen;
}

// Most results are amounts with at most four decimals. Such a value is n / 10^4 for one n
// (the division of two exact numbers is correctly rounded, like the reading), and its shortest
// text drops the trailing zeros of n. It is taken when the fixed form is not longer than the
// scientific one, as std::to_chars would choose; everything else goes to std::to_chars.
bool KurzAlsFestkomma(std::string& ziel, long double wert) {
  const bool negativ = std::signbit(wert);
  const long double betrag = negativ ? -wert : wert;
  if (!(betrag >= 1e-4L && betrag < 1e14L)) return false;
  // Adding 2^63 leaves a unit in the last place of 1: the sum is rounded to a whole number,
  // and its significand is that number plus 2^63.
  constexpr long double kZweiHoch63 = 9223372036854775808.0L;
  const long double summe = betrag * kZehnerL[kMaxNachkomma] + kZweiHoch63;
  std::uint64_t n;
  std::memcpy(&n, &summe, sizeof n);
  n -= 9223372036854775808ULL;
  if (static_cast<long double>(n) / kZehnerL[kMaxNachkomma] != betrag) return false;
  int k = kMaxNachkomma;
  while (k > 0 && n % 10 == 0) {
    n /= 10;
    --k;
  }

  const std::uint64_t ganz = n / kZehner[k];
  const int festLaenge = Stellen(ganz) + (k > 0 ? 1 + k : 0);
  std::uint64_t ziffern = n;
  while (ziffern % 10 == 0) ziffern /= 10;
  const int signifikant = Stellen(ziffern);
  const int exponent = Stellen(n) - 1 - k;  // position of the first digit
  const int expLaenge = std::max(2, Stellen(static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent)));
  const int wissLaenge = signifikant + (signifikant > 1 ? 1 : 0) + 2 + expLaenge;
  if (festLaenge > wissLaenge) return false;

  char puffer[kFestkommaPuffer];
  char* ende = puffer + sizeof puffer;
  ziel.append(FestkommaZiffern(ende, n, k, negativ), ende);
  return true;
}

}  // namespace

void ZahlAnhaengen(std::string& ziel, long double wert) {
  if (KurzAlsFestkomma(ziel, wert) || KuerzesteZahlAnhaengen(ziel, wert)) return;
  char puffer[64];
  const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, wert);
  ziel.append(puffer, ergebnis.ptr);
}

namespace detail {
std::string ZahlStandard(long double wert) {
  char puffer[64];
  const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, wert);
  return std::string(puffer, ergebnis.ptr);
}
}  // namespace detail

std::string Zahl(long double wert) {
  std::string text;
  ZahlAnhaengen(text, wert);
  return text;
}

void JsonTextAnhaengen(std::string& ziel, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  ziel.push_back('"');
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      ziel.push_back('\\');
      ziel.push_back(c);
    } else if (b < 0x20) {
      ziel.append("\\u00");
      ziel.push_back(kHex[b >> 4]);
      ziel.push_back(kHex[b & 0xF]);
    } else {
      ziel.push_back(c);
    }
  }
  ziel.push_back('"');
}

std::string Utf8(std::string_view cp1252) { return plattform::Cp1252ZuUtf8(cp1252); }
std::string Cp1252(std::string_view utf8) { return plattform::Utf8ZuCp1252(utf8); }

}  // namespace salrix::cli
