#include "calc/cli/csv.h"

#include <emmintrin.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/zeichensatz/cp1252.h"
#include "platform/zeichensatz/utf8.h"

namespace salrix::cli {
namespace {

// Small enough that the bytes the system copies in are still in the core's cache when the records
// are taken apart; a record longer than the buffer takes the byte-wise way across refills.
constexpr std::size_t kPuffergroesse = 1 << 17;
constexpr int kEnde = -1;

// The bytes that end a run of a field's plain bytes: outside quotes the separator and the quote,
// inside them the quote and the line ends (which are counted).
constexpr auto Tabelle(std::string_view besondere) {
  std::array<bool, 256> t{};
  for (const char c : besondere) t[static_cast<unsigned char>(c)] = true;
  return t;
}
constexpr auto kEndetZitat = Tabelle("\"\r\n");
std::array<bool, 256> EndetFeld(char trenner) {
  std::array<bool, 256> t = Tabelle("\"\r\n");
  t[static_cast<unsigned char>(trenner)] = true;
  return t;
}

}  // namespace

std::string_view TrennzeichenName(char trennzeichen) {
  switch (trennzeichen) {
    case ';': return "ein Semikolon";
    case '\t': return "ein Tabulator";
    default: return "ein Komma";
  }
}

TCsvLeser::TCsvLeser(int datei, const TCsvDialekt& dialekt)
    : dialekt_(dialekt),
      trenner_(dialekt.Trennzeichen),
      endetFeld_(EndetFeld(dialekt.Trennzeichen)),
      datei_(datei),
      puffer_(kPuffergroesse),
      daten_(puffer_.data()) {}

TCsvLeser::TCsvLeser(std::string_view daten, long ersteZeile, bool abgeschnitten, const TCsvDialekt& dialekt)
    : dialekt_(dialekt),
      trenner_(dialekt.Trennzeichen),
      endetFeld_(EndetFeld(dialekt.Trennzeichen)),
      datei_(-1),
      daten_(daten.data()),
      abgeschnitten_(abgeschnitten),
      zeile_(ersteZeile),
      erstes_(false) {
  ende_ = daten.size();
  SichtSetzen();
}

bool TCsvLeser::Nachladen() {
  if (datei_ < 0) {
    // A part ends where its file goes on only inside a record that is too long.
    if (abgeschnitten_) ZuLang();
    return false;
  }
  basis_ += ende_;
  ssize_t n = 0;
  do {
    n = ::read(datei_, puffer_.data(), puffer_.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) throw ECsvLesefehler(errno);
  position_ = 0;
  ende_ = static_cast<std::size_t>(n);
  SichtSetzen();
  return ende_ > 0;
}

void TCsvLeser::SichtSetzen() {
  const std::uint64_t grenze = satzAnfang_ + kHoechsteSatzlaenge;
  sicht_ = grenze <= basis_ ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(ende_, grenze - basis_));
}

// Looking ahead may pass the record's limit; only taking a byte may not.
int TCsvLeser::Ansehen() {
  if (position_ == ende_ && !Nachladen()) return kEnde;
  return static_cast<unsigned char>(daten_[position_]);
}

// At the end of the buffer or of the record's room: the rare way, kept out of the loop's code.
bool TCsvLeser::Weiter() {
  if (position_ == ende_ && !Nachladen()) return false;
  if (position_ >= sicht_) ZuLang();
  return true;
}

void TCsvLeser::ZuLang() const {
  Fehler("Die Zeile ist l\xC3\xA4nger als 1 MiB (" + std::to_string(kHoechsteSatzlaenge) + " Bytes).");
}

inline int TCsvLeser::Zeichen() {
  if (position_ >= sicht_ && !Weiter()) return kEnde;
  const int c = static_cast<unsigned char>(daten_[position_++]);
  // A CR followed by LF is one line end, counted at the LF.
  if (c == '\n' || (c == '\r' && Ansehen() != '\n')) ++zeile_;
  return c;
}

// The plain bytes from the position on, up to the first that `endet` marks, the end of the buffer
// or the record's room, whichever comes first: taken at once. The byte-wise way after it
// handles what ends the run.
unsigned TCsvLeser::Lauf(std::string& feld, const std::array<bool, 256>& endet) {
  const char* const anfang = daten_ + position_;
  const char* const grenze = daten_ + sicht_;
  const char* p = anfang;
  unsigned oder = 0;
  while (p < grenze && !endet[static_cast<unsigned char>(*p)]) oder |= static_cast<unsigned char>(*p++);
  feld.append(anfang, static_cast<std::size_t>(p - anfang));
  position_ += static_cast<std::size_t>(p - anfang);
  return oder;
}

void TCsvLeser::Fehler(std::string_view was) const {
  throw ECsvFehler("Zeile " + std::to_string(anfangszeile_) + ": " + std::string(was));
}

void TCsvLeser::FeldPruefen(const std::string& feld) const {
  if (dialekt_.Zeichensatz != TZeichensatz::Utf8) return;
  const std::size_t stelle = plattform::Utf8Fehlerstelle(feld);
  if (stelle == std::string::npos) return;
  const std::string text = "Zeile " + std::to_string(anfangszeile_) + ": Feld " + std::to_string(felderzahl_) +
                           " ist " + plattform::EUngueltigesUtf8(stelle).what() + ".";
  if (plattform::Cp1252Belegt(feld)) throw ECsvZeichensatz(text, TZeichensatz::Cp1252);
  throw ECsvFehler(text);
}

bool TCsvLeser::Naechster(std::vector<std::string>& felder) {
  const bool gelesen = Naechster();
  felder.assign(Felder().begin(), Felder().end());
  return gelesen;
}

bool TCsvLeser::Naechster() {
  felderzahl_ = 0;
  behalten_ = 0;
  satztext_ = {};
  if (erstes_) {
    erstes_ = false;
    // A byte order mark some editors put before UTF-8 text. In cp1252 its bytes would be "ï»¿",
    // which begins no header: the file is UTF-8.
    if (Ansehen() == 0xEF) {
      anfangszeile_ = 1;
      if (dialekt_.Zeichensatz == TZeichensatz::Utf8) {
        Zeichen();
        if (Zeichen() != 0xBB || Zeichen() != 0xBF) Fehler("Die Datei ist kein UTF-8-Text.");
      } else if (position_ + 3 <= ende_ && std::string_view(daten_ + position_, 3) == "\xEF\xBB\xBF") {
        throw ECsvZeichensatz(
            "Zeile 1: Die Datei beginnt mit der Kennung von UTF-8 (EF BB BF) und ist kein Text in cp1252.",
            TZeichensatz::Utf8);
      }
    }
  }
  for (;;) {
    satzAnfang_ = basis_ + position_;
    SichtSetzen();
    anfangszeile_ = zeile_;
    const int c = Ansehen();
    if (c == kEnde) return false;
    if (c != '\n' && c != '\r') break;
    Zeichen();
  }
  return (!zeichenweise_ && SchnellerSatz()) || ZeichenweiserSatz();
}

// Most records are plain ASCII without quotes or CR and end with LF within the buffer and the
// record's room: their fields are views of the buffer, their separators found 16 bytes at a
// time. Any other record is left as it was for the byte-wise way.
bool TCsvLeser::SchnellerSatz() {
  const char* const grenze = daten_ + sicht_;
  const char* p = daten_ + position_;
  const char* feld = p;
  std::size_t n = 0;
  const auto feldEnde = [&](const char* ende) {
    if (n < hoechstFelder_) {
      if (n == felder_.size()) felder_.emplace_back();
      felder_[n] = {feld, static_cast<std::size_t>(ende - feld)};
    }
    ++n;
    feld = ende + 1;
  };
  const auto kommas = [&](unsigned maske) {
    for (; maske != 0; maske &= maske - 1) feldEnde(p + __builtin_ctz(maske));
  };
  const char* zeilenende = nullptr;
  for (; p + 16 <= grenze; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto gleich = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const auto komma = static_cast<unsigned>(_mm_movemask_epi8(gleich(trenner_)));
    // The high bit of a byte above 0x7F is its own mark.
    const auto besonders = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(gleich('"'), gleich('\r')), _mm_or_si128(gleich('\n'), v))));
    if (besonders == 0) {
      kommas(komma);
      continue;
    }
    const int stelle = __builtin_ctz(besonders);
    if (p[stelle] != '\n') return false;
    kommas(komma & ((1u << stelle) - 1));
    zeilenende = p + stelle;
    break;
  }
  for (; zeilenende == nullptr; ++p) {
    if (p == grenze) return false;
    const auto c = static_cast<unsigned char>(*p);
    if (c == static_cast<unsigned char>(trenner_)) {
      feldEnde(p);
    } else if (c == '\n') {
      zeilenende = p;
    } else if (c == '"' || c == '\r' || c >= 0x80) {
      return false;
    }
  }
  feldEnde(zeilenende);
  felderzahl_ = n;
  behalten_ = std::min(n, hoechstFelder_);
  satztext_ = {daten_ + position_, static_cast<std::size_t>(zeilenende - (daten_ + position_))};
  position_ = static_cast<std::size_t>(zeilenende + 1 - daten_);
  ++zeile_;
  gequotet_ = false;
  ascii_ = true;
  crlf_ = false;
  return true;
}

bool TCsvLeser::ZeichenweiserSatz() {
  // The copies are reused from record to record, so a long file allocates nothing.
  gequotet_ = false;
  ascii_ = true;
  crlf_ = false;
  for (;;) {
    if (felderzahl_ < hoechstFelder_ && felderzahl_ == kopien_.size()) kopien_.emplace_back();
    std::string& feld = felderzahl_ < hoechstFelder_ ? kopien_[felderzahl_] : ueberzaehlig_;
    ++felderzahl_;
    feld.clear();
    unsigned oder = 0;  // any byte above 0x7F makes the field worth a UTF-8 check
    int c;
    if (Ansehen() == '"') {
      gequotet_ = true;
      Zeichen();
      for (;;) {
        oder |= Lauf(feld, kEndetZitat);
        c = Zeichen();
        if (c == kEnde) Fehler("Das Anf\xC3\xBChrungszeichen wird nicht geschlossen.");
        if (c == '"') {
          if (Ansehen() != '"') break;
          Zeichen();
        }
        oder |= static_cast<unsigned>(c);
        feld.push_back(static_cast<char>(c));
      }
      c = Zeichen();
    } else {
      for (;;) {
        oder |= Lauf(feld, endetFeld_);
        c = Zeichen();
        if (c == trenner_ || c == '\n' || c == '\r' || c == kEnde) break;
        if (c == '"') Fehler("Ein Anf\xC3\xBChrungszeichen steht mitten in einem Feld ohne Anf\xC3\xBChrungszeichen.");
        // A plain byte where the buffer or the record's room ended the run.
        oder |= static_cast<unsigned>(c);
        feld.push_back(static_cast<char>(c));
      }
    }
    if (c == '\r') {
      if (Ansehen() == '\n') {
        Zeichen();
        crlf_ = true;
      }
      c = '\n';
    }
    if (c != trenner_ && c != '\n' && c != kEnde) {
      Fehler("Nach dem schlie\u00DFenden Anf\xC3\xBChrungszeichen muss " + std::string(TrennzeichenName(trenner_)) +
             " oder das Zeilenende folgen.");
    }
    if (oder >= 0x80) {
      FeldPruefen(feld);
      ascii_ = false;
    }
    if (c != trenner_) {
      behalten_ = std::min(felderzahl_, hoechstFelder_);
      if (felder_.size() < behalten_) felder_.resize(behalten_);
      for (std::size_t i = 0; i < behalten_; ++i) felder_[i] = kopien_[i];
      return true;
    }
  }
}

}  // namespace salrix::cli
