#include "calc/cli/csv.h"

namespace salrix::cli {
namespace {

constexpr std::size_t kPuffergroesse = 1 << 20;
constexpr int kEnde = -1;

}  // namespace

TCsvLeser::TCsvLeser(std::FILE* datei) : datei_(datei), puffer_(kPuffergroesse) {}

int TCsvLeser::Ansehen() {
  if (position_ == ende_) {
    ende_ = std::fread(puffer_.data(), 1, puffer_.size(), datei_);
    position_ = 0;
    if (ende_ == 0) return kEnde;
  }
  return static_cast<unsigned char>(puffer_[position_]);
}

int TCsvLeser::Zeichen() {
  const int c = Ansehen();
  if (c != kEnde) {
    ++position_;
    if (c == '\n') ++zeile_;
  }
  return c;
}

void TCsvLeser::Fehler(std::string_view was) const {
  throw ECsvFehler("Zeile " + std::to_string(anfangszeile_) + ": " + std::string(was));
}

bool TCsvLeser::Naechster(std::vector<std::string>& felder) {
  // The fields' strings are reused from record to record, so a long file allocates nothing.
  std::size_t anzahl = 0;
  if (erstes_) {
    erstes_ = false;
    // A byte order mark some editors put before UTF-8 text.
    if (Ansehen() == 0xEF) {
      Zeichen();
      if (Zeichen() != 0xBB || Zeichen() != 0xBF) {
        anfangszeile_ = 1;
        Fehler("Die Datei ist kein UTF-8-Text.");
      }
    }
  }
  for (;;) {
    anfangszeile_ = zeile_;
    int c = Ansehen();
    if (c == kEnde) {
      felder.clear();
      return false;
    }
    if (c == '\n') {
      Zeichen();
      continue;
    }
    if (c == '\r') {
      Zeichen();
      if (Ansehen() == '\n') {
        Zeichen();
        continue;
      }
    }
    break;
  }

  for (;;) {
    if (anzahl == felder.size()) felder.emplace_back();
    std::string& feld = felder[anzahl++];
    feld.clear();
    int c = Zeichen();
    if (c == '"') {
      for (;;) {
        c = Zeichen();
        if (c == kEnde) Fehler("Das Anf\xC3\xBChrungszeichen wird nicht geschlossen.");
        if (c == '"') {
          if (Ansehen() != '"') break;
          Zeichen();
        }
        feld.push_back(static_cast<char>(c));
      }
      c = Zeichen();
      if (c == '\r' && Ansehen() == '\n') c = Zeichen();
      if (c != ',' && c != '\n' && c != kEnde) {
        Fehler("Nach dem schlie\xC3\x9F" "enden Anf\xC3\xBChrungszeichen muss ein Komma oder das Zeilenende folgen.");
      }
    } else {
      while (c != ',' && c != '\n' && c != kEnde) {
        if (c == '"') Fehler("Ein Anf\xC3\xBChrungszeichen steht mitten in einem Feld ohne Anf\xC3\xBChrungszeichen.");
        if (c == '\r' && Ansehen() == '\n') {
          c = Zeichen();
          break;
        }
        feld.push_back(static_cast<char>(c));
        c = Zeichen();
      }
    }
    if (c != ',') {
      felder.resize(anzahl);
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
