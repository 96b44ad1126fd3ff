#include "calc/engine/dezimal_lesen.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <string>

#include "calc/engine/x87.h"
#include "calc/engine/zahlen.h"

namespace salrix {
namespace {

using x87::kZehnerL;

constexpr int kMaxSchnelleZiffern = 19;  // 10^19 - 1 still fits 64 bits
constexpr int kExponentGrenze = 4999;

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

TDezimalGelesen Fehler(std::size_t index) { return {0.0L, static_cast<int>(index) + 1}; }

// The host's decimal reader is correctly rounded; it must not see the user's locale.
long double GenauLesen(const std::string& text) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtold_l(text.c_str(), nullptr, c_locale);
}

}  // namespace

TDezimalGelesen DezimalLesen(std::string_view text) {
  long double wert;
  if (detail::SchlichtLesen(text, '.', wert)) return {wert, 0};
  return detail::DezimalLesenAllgemein(text);
}

bool detail::SchlichtLesen(std::string_view text, char trenner, long double& wert) {
  // 19 digits and a separator at most: the digits' number fits 64 bits.
  if (text.empty() || text.size() > std::size_t{kMaxSchnelleZiffern} + 1) return false;
  std::uint64_t ziffern = 0;
  int nachkomma = -1;  // digits after the separator, -1 before it
  for (const char c : text) {
    const auto ziffer = static_cast<unsigned>(static_cast<unsigned char>(c) - '0');
    if (ziffer < 10) {
      ziffern = ziffern * 10 + ziffer;
      nachkomma += nachkomma >= 0 ? 1 : 0;
    } else if ((c == '.' || c == trenner) && nachkomma < 0) {
      nachkomma = 0;
    } else {
      return false;
    }
  }
  const std::size_t stellen = text.size() - (nachkomma >= 0 ? 1 : 0);
  if (stellen == 0 || stellen > std::size_t{kMaxSchnelleZiffern}) return false;
  // An exact integer and an exact power of ten: one correctly rounded division. Where 5^k divides
  // the digits, the quotient (digits / 5^k) / 2^k is a value itself, the division's result.
  if (ziffern == 0) {
    wert = 0.0L;
  } else if (nachkomma <= 0) {
    wert = static_cast<long double>(ziffern);
  } else if (nachkomma == 1 && ziffern % 5 == 0) {
    wert = static_cast<long double>(ziffern / 5) * 0.5L;
  } else if (nachkomma == 2 && ziffern % 25 == 0) {
    wert = static_cast<long double>(ziffern / 25) * 0.25L;
  } else {
    wert = static_cast<long double>(ziffern) / kZehnerL[static_cast<std::size_t>(nachkomma)];
  }
  return true;
}

TDezimalGelesen detail::DezimalLesenAllgemein(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  const std::size_t anfang = i;

  bool negativ = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negativ = text[i] == '-';
    ++i;
  }

  std::uint64_t ziffern = 0;
  int gezaehlt = 0;      // significant digits held in `ziffern`
  int verschiebung = 0;  // decimal exponent of the last held digit
  bool zuViele = false;  // more digits than 64 bits hold: the exact reader decides
  bool mantisse = false;

  auto ziffer = [&](char c, bool nachkomma) {
    if (gezaehlt == 0 && c == '0') {
      if (nachkomma) --verschiebung;
      return;
    }
    if (gezaehlt < kMaxSchnelleZiffern) {
      ziffern = ziffern * 10 + static_cast<std::uint64_t>(c - '0');
      ++gezaehlt;
      if (nachkomma) --verschiebung;
    } else {
      zuViele = true;
    }
  };

  while (i < n && IstZiffer(text[i])) {
    mantisse = true;
    ziffer(text[i++], false);
  }
  if (i < n && text[i] == '.') {
    mantisse = true;
    ++i;
    while (i < n && IstZiffer(text[i])) ziffer(text[i++], true);
  }
  if (!mantisse) return Fehler(i);

  int exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool expNegativ = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      expNegativ = text[i] == '-';
      ++i;
    }
    if (i >= n || !IstZiffer(text[i])) return Fehler(i);
    const std::size_t ersteZiffer = i;
    while (i < n && IstZiffer(text[i])) {
      exponent = exponent * 10 + (text[i++] - '0');
      if (exponent >= kExponentGrenze) return Fehler(ersteZiffer);
    }
    if (expNegativ) exponent = -exponent;
  }
  if (i != n) return Fehler(i);

  long double wert;
  const int k = verschiebung + exponent;
  if (ziffern == 0 && !zuViele) {
    wert = 0.0L;
  } else if (!zuViele && k >= 0 && k < static_cast<int>(kZehnerL.size())) {
    wert = static_cast<long double>(ziffern) * kZehnerL[static_cast<std::size_t>(k)];
  } else if (!zuViele && k < 0 && -k < static_cast<int>(kZehnerL.size())) {
    wert = static_cast<long double>(ziffern) / kZehnerL[static_cast<std::size_t>(-k)];
  } else {
    wert = GenauLesen(std::string(text.substr(anfang)));
    if (std::signbit(wert)) wert = -wert;
    // Too large for 80 bits: the text is not a valid amount.
    if (std::isinf(wert)) return Fehler(n);
  }
  return {negativ ? -wert : wert, 0};
}

}  // namespace salrix
