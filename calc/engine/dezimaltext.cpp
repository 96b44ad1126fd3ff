// The 18-significant-digit decimal text through which amounts are cut and written.
//
// The text of a value: round to nearest (ties to even) at the 18th significant digit; a value
// below 0.1 in magnitude is then rounded half away from zero at the 18th decimal; the text has
// exactly 18 decimals and no exponent. Cutting drops decimals of that text; writing rounds it
// half away from zero.
//
// The fast path works on the binary significand with integer arithmetic for magnitudes in
// [2^-27, 2^50); everything else, and the reference for the tests, goes through the exact
// decimal expansion that the C library prints.
#include "calc/engine/dezimaltext.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/engine/fehler.h"
#include "calc/engine/x87.h"
#include "calc/engine/zahlen.h"

namespace salrix {
namespace {

using x87::kFuenfer64;
using x87::kZehner64;
using x87::kZehnerL;
using x87::u128;

constexpr int kStellen = 18;
constexpr std::uint64_t kUntereGrenze = 100000000000000000ULL;  // 10^17: 18 digits
constexpr std::uint64_t kObereGrenze = 1000000000000000000ULL;  // 10^18

// The text of a value as |text| = Z * 10^-t with t <= 18: the digits beyond are zeros.
struct TDezimal {
  bool negativ = false;
  std::uint64_t Z = 0;
  int t = 0;
};

bool SchnellZerlegen(long double wert, TDezimal& d) {
  const x87::TTeile teile = x87::Zerlegen(wert);
  const std::uint64_t signifikand = teile.Signifikand;
  const int exponent = teile.Exponent;
  d.negativ = teile.Negativ;
  if (signifikand == 0 && exponent == 0) {
    d.Z = 0;
    d.t = kStellen;
    return true;
  }
  const int e = exponent - x87::kExponentVersatz;  // wert in [2^e, 2^(e+1))
  if (e < -27 || e >= 50) return false;
  const int e2 = e - 63;  // wert = signifikand * 2^e2

  // floor(e * log10(2)), then at most one step of correction below.
  int s = 17 - x87::Log10Von2(e);
  std::uint64_t D = 0;
  for (int versuch = 0; versuch < 3; ++versuch) {
    if (s < 0 || s > 27 || s + e2 >= 0) return false;
    const u128 p = static_cast<u128>(signifikand) * kFuenfer64[static_cast<std::size_t>(s)];
    const int schieben = -(s + e2);
    if (schieben >= 127) return false;
    u128 q = p >> schieben;
    const u128 rest = p - (q << schieben);
    const u128 halb = static_cast<u128>(1) << (schieben - 1);
    if (rest > halb || (rest == halb && (q & 1) != 0)) ++q;
    if (q >= kObereGrenze) {
      --s;
      continue;
    }
    if (q < kUntereGrenze) {
      ++s;
      continue;
    }
    D = static_cast<std::uint64_t>(q);
    break;
  }
  if (D == 0) return false;

  if (s > kStellen) {
    // Below 0.1: half away from zero at the 18th decimal.
    const std::uint64_t p = kZehner64[static_cast<std::size_t>(s - kStellen)];
    std::uint64_t q = D / p;
    if (D % p >= p / 2) ++q;
    d.Z = q;
    d.t = kStellen;
  } else {
    d.Z = D;
    d.t = s;
  }
  return true;
}

// Writes n / 10^stellen with a point, at least one integer digit and a leading "-" when
// `negativ`, backwards so that it ends at `ende`; returns its first character.
constexpr int kFestkommaPuffer = 48;
char* FestkommaZiffern(char* ende, std::uint64_t n, int stellen, bool negativ) {
  char* z = ende;
  for (int i = 0; i < stellen; ++i) {
    *--z = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (stellen > 0) *--z = '.';
  do {
    *--z = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (negativ) *--z = '-';
  return z;
}

std::string Einruecken(std::string text, int breite) {
  if (breite > 0 && text.size() < static_cast<std::size_t>(breite)) {
    text.insert(0, static_cast<std::size_t>(breite) - text.size(), ' ');
  }
  return text;
}

std::string NichtEndlich(long double wert) {
  if (std::isnan(wert)) return "NAN";
  return std::signbit(wert) ? "-INF" : "INF";
}

// Adds one unit in the last place of a decimal digit string; returns the carry.
bool ZiffernErhoehen(std::string& ziffern) {
  for (std::size_t i = ziffern.size(); i-- > 0;) {
    if (ziffern[i] == '9') {
      ziffern[i] = '0';
    } else {
      ++ziffern[i];
      return false;
    }
  }
  return true;
}

}  // namespace

namespace detail {

std::string Dezimaltext18(long double wert) {
  if (!std::isfinite(wert)) return NichtEndlich(wert);
  // glibc prints the exact binary value and rounds it in the current mode: to nearest, ties even.
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%.17Le", std::fabs(wert));
  std::string ziffern;
  ziffern.push_back(puffer[0]);
  ziffern.append(puffer + 2, 17);
  const int x = std::atoi(std::strchr(puffer, 'e') + 1);  // exponent of the first digit

  std::string ganz;
  std::string bruch;
  if (wert == 0.0L) {
    ganz = "0";
    bruch.assign(kStellen, '0');
  } else if (x >= 0) {
    const auto vorne = static_cast<std::size_t>(x) + 1;
    if (vorne >= ziffern.size()) {
      ganz = ziffern + std::string(vorne - ziffern.size(), '0');
      bruch.assign(kStellen, '0');
    } else {
      ganz = ziffern.substr(0, vorne);
      bruch = ziffern.substr(vorne);
      bruch.append(kStellen - bruch.size(), '0');
    }
  } else {
    ganz = "0";
    bruch = std::string(static_cast<std::size_t>(-x - 1), '0') + ziffern;
    if (bruch.size() > kStellen) {
      // Below 0.1: half away from zero at the 18th decimal. A leading zero stops the carry.
      const bool auf = bruch[kStellen] >= '5';
      bruch.resize(kStellen);
      if (auf) ZiffernErhoehen(bruch);
    }
  }
  return (std::signbit(wert) ? "-" : "") + ganz + "." + bruch;
}

long double AbschneidenStellenGenau(long double wert, int stellen) {
  if (!std::isfinite(wert)) throw EGleitkommaUeberlauf();
  const std::string text = Dezimaltext18(wert);
  const std::size_t punkt = text.find('.');
  const std::size_t laenge = punkt + 1 + static_cast<std::size_t>(stellen < 0 ? 0 : stellen);
  return DezimalLesen(std::string_view(text).substr(0, laenge)).Wert;
}

std::string FestkommaTextGenau(long double wert, int breite, int stellen) {
  if (!std::isfinite(wert)) return Einruecken(NichtEndlich(wert), breite);
  if (stellen < 0) stellen = 0;
  const std::string text = Dezimaltext18(wert);
  const bool negativ = text[0] == '-';
  const std::size_t punkt = text.find('.');
  std::string ganz = text.substr(negativ ? 1 : 0, punkt - (negativ ? 1 : 0));
  std::string bruch = text.substr(punkt + 1);
  const auto behalten = static_cast<std::size_t>(stellen);
  if (behalten < bruch.size()) {
    const bool auf = bruch[behalten] >= '5';
    bruch.resize(behalten);
    if (auf) {
      std::string alle = ganz + bruch;
      if (ZiffernErhoehen(alle)) alle.insert(0, 1, '1');
      ganz = alle.substr(0, alle.size() - behalten);
      bruch = alle.substr(alle.size() - behalten);
    }
  } else {
    bruch.append(behalten - bruch.size(), '0');
  }
  std::string ergebnis = negativ ? "-" : "";
  ergebnis += ganz;
  if (stellen > 0) ergebnis += "." + bruch;
  return Einruecken(std::move(ergebnis), breite);
}

}  // namespace detail

long double detail::AbschneidenStellenText(long double wert, int stellen) {
  if (wert == 0.0L) return wert;  // a zero of either sign is its own text
  TDezimal d;
  if (stellen >= 0 && stellen <= kStellen && SchnellZerlegen(wert, d)) {
    std::uint64_t n = d.Z;
    int skala = d.t;
    if (d.t > stellen) {
      n = x87::DurchZehnerpotenz(d.Z, d.t - stellen);
      skala = stellen;
    }
    // n and 10^skala are exact, so the one division is the nearest value of the cut text.
    const long double betrag = static_cast<long double>(n) / kZehnerL[static_cast<std::size_t>(skala)];
    return d.negativ ? -betrag : betrag;
  }
  return detail::AbschneidenStellenGenau(wert, stellen);
}

std::string FestkommaText(long double wert, int breite, int stellen) {
  TDezimal d;
  if (stellen >= 0 && stellen <= kStellen && SchnellZerlegen(wert, d)) {
    std::uint64_t n;
    if (d.t > stellen) {
      const std::uint64_t p = kZehner64[static_cast<std::size_t>(d.t - stellen)];
      n = d.Z / p;
      if (d.Z % p >= p / 2) ++n;
    } else {
      const std::uint64_t p = kZehner64[static_cast<std::size_t>(stellen - d.t)];
      if (d.Z > UINT64_MAX / p) return detail::FestkommaTextGenau(wert, breite, stellen);
      n = d.Z * p;
    }
    char puffer[kFestkommaPuffer];
    char* ende = puffer + sizeof puffer;
    char* z = FestkommaZiffern(ende, n, stellen, d.negativ);
    const auto laenge = static_cast<int>(ende - z);
    std::string ergebnis;
    ergebnis.reserve(static_cast<std::size_t>(breite > laenge ? breite : laenge));
    if (breite > laenge) ergebnis.append(static_cast<std::size_t>(breite - laenge), ' ');
    ergebnis.append(z, ende);
    return ergebnis;
  }
  return detail::FestkommaTextGenau(wert, breite, stellen);
}

}  // namespace salrix
