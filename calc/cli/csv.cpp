#include "calc/cli/csv.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/zeichensatz/utf8.h"

namespace salrix::cli {
namespace {

constexpr std::size_t kPuffergroesse = 1 << 20;
constexpr int kEnde = -1;

}  // namespace

TCsvLeser::TCsvLeser(int datei) : datei_(datei), puffer_(kPuffergroesse) {}

bool TCsvLeser::Nachladen() {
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
  return static_cast<unsigned char>(puffer_[position_]);
}

// At the end of the buffer or of the record's room: the rare way, kept out of the loop's code.
bool TCsvLeser::Weiter() {
  if (position_ == ende_ && !Nachladen()) return false;
  if (position_ >= sicht_) {
    Fehler("Die Zeile ist l\xC3\xA4nger als 1 MiB (" + std::to_string(kHoechsteSatzlaenge) + " Bytes).");
  }
  return true;
}

inline int TCsvLeser::Zeichen() {
  if (position_ >= sicht_ && !Weiter()) return kEnde;
  const int c = static_cast<unsigned char>(puffer_[position_++]);
  // A CR followed by LF is one line end, counted at the LF.
  if (c == '\n' || (c == '\r' && Ansehen() != '\n')) ++zeile_;
  return c;
}

void TCsvLeser::Fehler(std::string_view was) const {
  throw ECsvFehler("Zeile " + std::to_string(anfangszeile_) + ": " + std::string(was));
}

void TCsvLeser::FeldPruefen(const std::string& feld) const {
  const std::size_t stelle = plattform::Utf8Fehlerstelle(feld);
  if (stelle == std::string::npos) return;
  Fehler("Feld " + std::to_string(felderzahl_) + " ist " + plattform::EUngueltigesUtf8(stelle).what() + ".");
}

bool TCsvLeser::Naechster(std::vector<std::string>& felder) {
  // The fields' strings are reused from record to record, so a long file allocates nothing.
  felderzahl_ = 0;
  if (erstes_) {
    erstes_ = false;
    // A byte order mark some editors put before UTF-8 text.
    if (Ansehen() == 0xEF) {
      anfangszeile_ = 1;
      Zeichen();
      if (Zeichen() != 0xBB || Zeichen() != 0xBF) Fehler("Die Datei ist kein UTF-8-Text.");
    }
  }
  for (;;) {
    satzAnfang_ = basis_ + position_;
    SichtSetzen();
    anfangszeile_ = zeile_;
    const int c = Ansehen();
    if (c == kEnde) {
      felder.clear();
      return false;
    }
    if (c != '\n' && c != '\r') break;
    Zeichen();
  }

  for (;;) {
    if (felderzahl_ < hoechstFelder_ && felderzahl_ == felder.size()) felder.emplace_back();
    std::string& feld = felderzahl_ < hoechstFelder_ ? felder[felderzahl_] : ueberzaehlig_;
    ++felderzahl_;
    feld.clear();
    unsigned oder = 0;  // any byte above 0x7F makes the field worth a UTF-8 check
    int c = Zeichen();
    if (c == '"') {
      for (;;) {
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
      while (c != ',' && c != '\n' && c != '\r' && c != kEnde) {
        if (c == '"') Fehler("Ein Anf\xC3\xBChrungszeichen steht mitten in einem Feld ohne Anf\xC3\xBChrungszeichen.");
        oder |= static_cast<unsigned>(c);
        feld.push_back(static_cast<char>(c));
        c = Zeichen();
      }
    }
    if (c == '\r') {
      if (Ansehen() == '\n') Zeichen();
      c = '\n';
    }
    if (c != ',' && c != '\n' && c != kEnde) {
      Fehler("Nach dem schlie\xC3\x9F" "enden Anf\xC3\xBChrungszeichen muss ein Komma oder das Zeilenende folgen.");
    }
    if (oder >= 0x80) FeldPruefen(feld);
    if (c != ',') {
      if (felder.size() > felderzahl_) felder.resize(felderzahl_);
      return true;
    }
  }
}

void CsvFeldAnhaengen(std::string& zeile, std::string_view feld) {
  bool quoten = false;
  for (const char c : feld) quoten = quoten || c == ',' || c == '"' || c == '\r' || c == '\n';
  if (!quoten) {
    zeile.append(feld);
    return;
  }
  zeile.push_back('"');
  for (const char c : feld) {
    if (c == '"') zeile.push_back('"');
    zeile.push_back(c);
  }
  zeile.push_back('"');
}

}  // namespace salrix::cli
