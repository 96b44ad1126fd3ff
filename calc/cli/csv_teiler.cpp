#include "calc/cli/csv_teiler.h"

#include <emmintrin.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <utility>

#include "calc/cli/csv.h"

namespace salrix::cli {
namespace {

constexpr std::size_t kPuffergroesse = std::size_t{1} << 20;
// How far ahead a search for a quote or a CR looks: a file that has none is searched once per
// window, one with a quote in every line only up to the next.
constexpr std::size_t kSuchfenster = std::size_t{1} << 16;

// The bytes the cutting looks at; all others only count.
constexpr auto kBesonders = [] {
  std::array<bool, 256> t{};
  for (const char c : {'"', '\r', '\n'}) t[static_cast<unsigned char>(c)] = true;
  return t;
}();

// A line found that far from a record's start is within its limit.
static_assert(kSuchfenster < kHoechsteSatzlaenge);

struct TZeilenenden {
  const char* Ende;  // after the last LF taken; the start if none
  std::size_t Anzahl;
  bool Schnitt;  // the last one taken reached `hoechstens` or `grenze`
};

// The LFs of [q, e) in order, sixteen bytes at a time: up to the `hoechstens`-th (at least 1),
// or up to the first one after which `grenze` bytes from q are reached.
TZeilenenden ZeilenendenNehmen(const char* q, const char* e, std::size_t hoechstens, std::size_t grenze) {
  TZeilenenden z{q, 0, false};
  const auto nehmen = [&](const char* lf) {
    z.Ende = lf + 1;
    ++z.Anzahl;
    z.Schnitt = z.Anzahl == hoechstens || static_cast<std::size_t>(z.Ende - q) >= grenze;
    return z.Schnitt;
  };
  const __m128i zeilenende = _mm_set1_epi8('\n');
  const char* p = q;
  for (; e - p >= 16; p += 16) {
    auto maske = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), zeilenende)));
    for (; maske != 0; maske &= maske - 1) {
      if (nehmen(p + __builtin_ctz(maske))) return z;
    }
  }
  for (; p < e; ++p) {
    if (*p == '\n' && nehmen(p)) return z;
  }
  return z;
}

}  // namespace

struct TCsvTeiler::TTeilLauf {
  TCsvTeil& Teil;
  std::size_t Bytes;
  std::size_t Saetze;
  std::size_t Gezaehlt = 0;     // records ended in this part
  std::size_t GanzeSaetze = 0;  // the part's bytes up to the end of its last record
  const char* P = nullptr;      // the bytes at hand from here, taken into the part at the end
  const char* Q = nullptr;      // the next byte to look at
  const char* E = nullptr;      // the end of the bytes at hand
  bool Schnitt = false;         // the part is full after its last record
};

TCsvTeiler::TCsvTeiler(int datei, std::string_view rest, long zeile)
    : datei_(datei), puffer_(std::max(kPuffergroesse, rest.size())), zeile_(zeile) {
  rest.copy(puffer_.data(), rest.size());
  ende_ = rest.size();
}

bool TCsvTeiler::Lesen() {
  ssize_t n = 0;
  do {
    n = ::read(datei_, puffer_.data(), kPuffergroesse);
  } while (n < 0 && errno == EINTR);
  if (n < 0) throw ECsvLesefehler(errno);
  anfang_ = 0;
  ende_ = static_cast<std::size_t>(n);
  frei_ = 0;
  return ende_ > 0;
}

bool TCsvTeiler::Naechster(TCsvTeil& teil, std::size_t bytes, std::size_t saetze) {
  teil.Daten.clear();
  teil.ErsteZeile = zeile_;
  teil.Abgeschnitten = false;
  if (fehler_) std::rethrow_exception(std::exchange(fehler_, nullptr));
  if (fertig_) return false;
  TTeilLauf l{teil, bytes, saetze};
  for (;;) {
    if (anfang_ == ende_) {
      if (const std::optional<bool> ende = Auffuellen(l)) return *ende;
    }
    l.P = puffer_.data() + anfang_;
    l.Q = l.P;
    l.E = puffer_.data() + ende_;
    while (l.Q < l.E && !l.Schnitt && !teil.Abgeschnitten) {
      if (!crOffen_ && !satzBegonnen_ && !inAnfuehrung_) {
        ZeilenendenLaufen(l);
        if (l.Schnitt || l.Q == l.E) continue;
      }
      Schritt(l);
    }
    teil.Daten.append(l.P, static_cast<std::size_t>(l.Q - l.P));
    anfang_ += static_cast<std::size_t>(l.Q - l.P);
    if (teil.Abgeschnitten) {
      fertig_ = true;
      return true;
    }
    if (l.Schnitt) return true;
  }
}

std::optional<bool> TCsvTeiler::Auffuellen(TTeilLauf& l) {
  bool weiter;
  try {
    weiter = Lesen();
  } catch (const ECsvLesefehler&) {
    // TCsvLeser gives the records before the error, not the one it was reading.
    fertig_ = true;
    l.Teil.Daten.resize(l.GanzeSaetze);
    if (l.Teil.Daten.empty()) throw;
    fehler_ = std::current_exception();
    return true;
  }
  if (weiter) return std::nullopt;
  // A CR as the file's last byte ends its line on its own.
  if (crOffen_) ++zeile_;
  crOffen_ = false;
  fertig_ = true;
  return !l.Teil.Daten.empty();
}

[[gnu::always_inline]] void TCsvTeiler::SatzEnde(TTeilLauf& l) {
  satzBegonnen_ = false;
  satzlaenge_ = 0;
  ++l.Gezaehlt;
  l.GanzeSaetze = l.Teil.Daten.size() + static_cast<std::size_t>(l.Q - l.P);
  l.Schnitt = l.GanzeSaetze >= l.Bytes || l.Gezaehlt >= l.Saetze;
}

[[gnu::always_inline]] bool TCsvTeiler::Satzbytes(std::size_t n) {
  if (!satzBegonnen_) {
    satzBegonnen_ = true;
    satzlaenge_ = 0;
  }
  satzlaenge_ += n;
  return satzlaenge_ <= kHoechsteSatzlaenge;
}

[[gnu::always_inline]] void TCsvTeiler::ZeilenendenLaufen(TTeilLauf& l) {
  const std::size_t stelle = static_cast<std::size_t>(l.Q - puffer_.data());
  if (stelle >= frei_) {
    const std::size_t fenster = std::min(ende_ - stelle, kSuchfenster);
    const void* const anf = std::memchr(l.Q, '"', fenster);
    const std::size_t bis = anf ? static_cast<std::size_t>(static_cast<const char*>(anf) - l.Q) : fenster;
    const void* const cr = std::memchr(l.Q, '\r', bis);
    frei_ = stelle + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - l.Q) : bis);
  }
  // Each LF up to `frei` ends a record, until the part is full.
  const std::size_t schon = l.Teil.Daten.size() + static_cast<std::size_t>(l.Q - l.P);
  const TZeilenenden z = ZeilenendenNehmen(l.Q, puffer_.data() + frei_, std::max<std::size_t>(1, l.Saetze - l.Gezaehlt),
                                           l.Bytes > schon ? l.Bytes - schon : 0);
  if (z.Anzahl > 0) {
    l.Q = z.Ende;
    zeile_ += static_cast<long>(z.Anzahl);
    l.Gezaehlt += z.Anzahl;
    l.GanzeSaetze = l.Teil.Daten.size() + static_cast<std::size_t>(l.Q - l.P);
    l.Schnitt = z.Schnitt;
  }
}

[[gnu::always_inline]] void TCsvTeiler::Schritt(TTeilLauf& l) {
  if (crOffen_) {
    // The line of the CR ends: with the LF that follows it, or at the CR alone.
    crOffen_ = false;
    ++zeile_;
    if (*l.Q == '\n') {
      if (satzBegonnen_ && !Satzbytes(1)) {
        l.Teil.Abgeschnitten = true;
        return;
      }
      ++l.Q;
    }
    if (!inAnfuehrung_) SatzEnde(l);
    return;
  }
  const char* r = l.Q;
  while (r < l.E && !kBesonders[static_cast<unsigned char>(*r)]) ++r;
  if (r > l.Q) {
    if (!Satzbytes(static_cast<std::size_t>(r - l.Q))) {
      l.Q = r - (satzlaenge_ - kHoechsteSatzlaenge - 1);
      l.Teil.Abgeschnitten = true;
      return;
    }
    l.Q = r;
    if (l.Q == l.E) return;
  }
  const char c = *l.Q;
  if ((c == '\r' || c == '\n') && !satzBegonnen_ && !inAnfuehrung_) {
    // An empty line before a record: TCsvLeser skips it.
    ++l.Q;
    if (c == '\r') {
      crOffen_ = true;
    } else {
      ++zeile_;
      SatzEnde(l);
    }
    return;
  }
  if (!Satzbytes(1)) {
    ++l.Q;
    l.Teil.Abgeschnitten = true;
    return;
  }
  ++l.Q;
  if (c == '"') {
    inAnfuehrung_ = !inAnfuehrung_;
  } else if (c == '\r') {
    crOffen_ = true;
  } else {
    ++zeile_;
    if (!inAnfuehrung_) SatzEnde(l);
  }
}

}  // namespace salrix::cli
