/*
 * Turns a text or an exception into a TMeldung and hands it to whoever answers at that moment.
 * Both ways in go through Meldungen(), which picks the priority answerer first, then the standard
 * one, then a fallback on standard error. The two answerers are plain pointers in process-wide
 * state and are not owned here, so one must be replaced before it is destroyed.
 */
#include "platform/meldung/meldung.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

#include "platform/befehlszeile/ausnahmetext.h"
#include "platform/zeichensatz/cp1252.h"

namespace plattform {
namespace {

// Without a program of its own to show boxes, a box is at least not lost.
class TFehlerausgabe : public TMeldungen {
 public:
  TKnopf Frage(const TMeldung& meldung) override {
    const std::string text = meldung.titel + ": " + meldung.text + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    return Escapeknopf(meldung.knoepfe);
  }
};

// Hands out a reference to the pointer itself so that the setter can assign through it; as a local
// static it exists from the first call on, even during static initialisation.
TMeldungen*& Standard() {
  static TMeldungen* standard = nullptr;
  return standard;
}

std::string& Titel() {
  static std::string titel;
  return titel;
}

TMeldungen*& Vorrangige() {
  static TMeldungen* vorrangige = nullptr;
  return vorrangige;
}

}  // namespace

std::string Knopftext(TKnopf knopf) {
  switch (knopf) {
    case TKnopf::Ja: return "&Ja";
    case TKnopf::Nein: return "&Nein";
    case TKnopf::OK: return "&OK";
    case TKnopf::Abbrechen: return "&Abbruch";
    case TKnopf::Abbruch: return "Abbruch";
    case TKnopf::Wiederholen: return "&Wiederholen";
    case TKnopf::Ignorieren: return "&Ignorieren";
    case TKnopf::Alles: return "&Alles";
    case TKnopf::Hilfe: return "&Hilfe";
  }
  return {};
}

std::string Meldungstitel(TMeldungsart art) {
  switch (art) {
    case TMeldungsart::Warnung: return "Warnung";
    case TMeldungsart::Fehler: return "Fehler";
    case TMeldungsart::Information: return "Information";
    // The escapes are the two UTF-8 bytes of the umlaut; the second ends at "t", which is no hex
    // digit.
    case TMeldungsart::Bestaetigung: return "Best\xC3\xA4tigen";
    case TMeldungsart::Ohne: return Cp1252ZuUtf8(Programmdateiname());
  }
  return {};
}

TMeldungen* MeldungenSetzen(TMeldungen* meldungen) {
  TMeldungen* vorher = Standard();
  Standard() = meldungen;
  return vorher;
}

TMeldungen* VorrangigeMeldungenSetzen(TMeldungen* meldungen) {
  TMeldungen* vorher = Vorrangige();
  Vorrangige() = meldungen;
  return vorher;
}

TMeldungen& Meldungen() {
  static TFehlerausgabe fehlerausgabe;
  if (TMeldungen* vorrangige = Vorrangige()) return *vorrangige;
  if (TMeldungen* standard = Standard()) return *standard;
  return fehlerausgabe;
}

TKnopf Meldung(std::string_view text, TMeldungsart art, std::initializer_list<TKnopf> knoepfe, int hilfekontext) {
  return Meldungen().Frage(TMeldung{art, Meldungstitel(art), Cp1252ZuUtf8(text), knoepfe, hilfekontext});
}

// The order of the buttons decides, not the kind: Ja, Nein, Abbrechen gives Nein. With none of the
// three, the first button is the answer, and an empty list gives OK.
TKnopf Escapeknopf(const std::vector<TKnopf>& knoepfe) {
  for (TKnopf k : knoepfe)
    if (k == TKnopf::Abbrechen || k == TKnopf::Abbruch || k == TKnopf::Nein) return k;
  return knoepfe.empty() ? TKnopf::OK : knoepfe.front();
}

void AusnahmeZeigen(const std::exception& ausnahme) { AusnahmetextZeigen(AusnahmeMeldungstext(ausnahme)); }

void AusnahmetextZeigen(std::string_view text) {
  // Does not go through Meldung(), which would convert the UTF-8 text a second time as if it were
  // cp1252.
  Meldungen().Frage(
      TMeldung{TMeldungsart::Fehler, Cp1252ZuUtf8(Anwendungstitel()), std::string(text), {TKnopf::OK}, 0});
}

std::string AusnahmeMeldungstext(const std::exception& ausnahme) {
  if (auto text = PlattformAusnahmeText(ausnahme)) return *std::move(text);
  return Cp1252ZuUtf8(ausnahme.what());
}

void AnwendungstitelSetzen(std::string_view titel) { Titel() = std::string(titel); }

std::string Anwendungstitel() { return Titel().empty() ? Programmdateiname() : Titel(); }

std::string Programmdateiname() {
  char pfad[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", pfad, sizeof pfad);
  if (n <= 0) return {};
  // readlink writes no terminating zero, so the length must come from n.
  const std::string_view ganz(pfad, static_cast<std::size_t>(n));
  return Utf8ZuCp1252(ganz.substr(ganz.rfind('/') + 1), TUngueltigesUtf8::Fragezeichen);
}

}  // namespace plattform
