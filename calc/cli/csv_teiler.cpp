#include "calc/cli/csv_teiler.h"

#include <emmintrin.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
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
  const char* Ende;   // after the last LF taken; the start if none
  std::size_t Anzahl;
  bool Schnitt;       // the last one taken reached `hoechstens` or `grenze`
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
  std::size_t gezaehlt = 0;     // records ended in this part
  std::size_t ganzeSaetze = 0;  // the part's bytes up to the end of its last record
  for (;;) {
    if (anfang_ == ende_) {
      bool weiter;
      try {
        weiter = Lesen();
      } catch (const ECsvLesefehler&) {
        // TCsvLeser gives the records before the error, not the one it was reading.
        fertig_ = true;
        teil.Daten.resize(ganzeSaetze);
        if (teil.Daten.empty()) throw;
        fehler_ = std::current_exception();
        return true;
      }
      if (!weiter) {
        // A CR as the file's last byte ends its line on its own.
        if (crOffen_) ++zeile_;
        crOffen_ = false;
        fertig_ = true;
        return !teil.Daten.empty();
      }
    }
    const char* const p = puffer_.data() + anfang_;
    const char* const e = puffer_.data() + ende_;
    const char* q = p;
    bool schnitt = false;
    // A line end outside quotes ends the record; the part may be cut after it.
    const auto satzEnde = [&] {
      satzBegonnen_ = false;
      satzlaenge_ = 0;
      ++gezaehlt;
      ganzeSaetze = teil.Daten.size() + static_cast<std::size_t>(q - p);
      schnitt = ganzeSaetze >= bytes || gezaehlt >= saetze;
    };
    // `n` bytes of a record; false when they pass its limit, at whose first byte beyond the
    // part is cut so that its reader reports it.
    const auto satzbytes = [&](std::size_t n) {
      if (!satzBegonnen_) {
        satzBegonnen_ = true;
        satzlaenge_ = 0;
      }
      satzlaenge_ += n;
      return satzlaenge_ <= kHoechsteSatzlaenge;
    };
    while (q < e && !schnitt) {
      if (crOffen_) {
        // The line of the CR ends: with the LF that follows it, or at the CR alone.
        crOffen_ = false;
        ++zeile_;
        if (*q == '\n') {
          if (satzBegonnen_ && !satzbytes(1)) {
            teil.Abgeschnitten = true;
            break;
          }
          ++q;
        }
        if (!inAnfuehrung_) satzEnde();
        continue;
      }
      if (!satzBegonnen_ && !inAnfuehrung_) {
        // Lines without a quote or a CR end at their LF: memchr finds it, and nothing else of
        // them needs a look.
        std::size_t stelle = static_cast<std::size_t>(q - puffer_.data());
        if (stelle >= frei_) {
          const std::size_t fenster = std::min(ende_ - stelle, kSuchfenster);
          const void* const anf = std::memchr(q, '"', fenster);
          const std::size_t bis = anf ? static_cast<std::size_t>(static_cast<const char*>(anf) - q) : fenster;
          const void* const cr = std::memchr(q, '\r', bis);
          frei_ = stelle + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - q) : bis);
        }
        // Each LF up to `frei` ends a record, until the part is full.
        const std::size_t schon = teil.Daten.size() + static_cast<std::size_t>(q - p);
        const TZeilenenden z = ZeilenendenNehmen(q, puffer_.data() + frei_, std::max<std::size_t>(1, saetze - gezaehlt),
                                                 bytes > schon ? bytes - schon : 0);
        if (z.Anzahl > 0) {
          q = z.Ende;
          zeile_ += static_cast<long>(z.Anzahl);
          gezaehlt += z.Anzahl;
          ganzeSaetze = teil.Daten.size() + static_cast<std::size_t>(q - p);
          schnitt = z.Schnitt;
        }
        if (schnitt || q == e) continue;
      }
      const char* r = q;
      while (r < e && !kBesonders[static_cast<unsigned char>(*r)]) ++r;
      if (r > q) {
        if (!satzbytes(static_cast<std::size_t>(r - q))) {
          q = r - (satzlaenge_ - kHoechsteSatzlaenge - 1);
          teil.Abgeschnitten = true;
          break;
        }
        q = r;
        if (q == e) break;
      }
      const char c = *q;
      if ((c == '\r' || c == '\n') && !satzBegonnen_ && !inAnfuehrung_) {
        // An empty line before a record: TCsvLeser skips it.
        ++q;
        if (c == '\r') {
          crOffen_ = true;
        } else {
          ++zeile_;
          satzEnde();
        }
        continue;
      }
      if (!satzbytes(1)) {
        ++q;
        teil.Abgeschnitten = true;
        break;
      }
      ++q;
      if (c == '"') {
        inAnfuehrung_ = !inAnfuehrung_;
      } else if (c == '\r') {
        crOffen_ = true;
      } else {
        ++zeile_;
        if (!inAnfuehrung_) satzEnde();
      }
    }
    teil.Daten.append(p, static_cast<std::size_t>(q - p));
    anfang_ += static_cast<std::size_t>(q - p);
    if (teil.Abgeschnitten) {
      fertig_ = true;
      return true;
    }
    if (schnitt) return true;
  }
}

}  // namespace salrix::cli
