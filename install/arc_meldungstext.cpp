/*
 * Turns reports and member names of the archive unit into UTF-8 for display. MeldungsText adds the
 * method number, member name or space figures to three known texts when the member or target
 * folder they need is given; other reports go through AnzeigeText unchanged in wording.
 */
#include "install/arc_meldungstext.h"

#include "install/arc/arc_extrahieren.h"
#include "install/arc/arc_format.h"
#include "platform/zeichensatz/cp850.h"
#include "platform/zeichensatz/utf8.h"

namespace deplox {
namespace {

// "(12 Bytes nötig, 5 frei)"
std::string PlatzGrund(const TArcMeldung& meldung) {
  std::string grund = "(" + std::to_string(meldung.Benoetigt) + " Bytes nötig, ";
  if (meldung.Frei < 0) return grund + "freier Platz unbekannt)";
  return grund + std::to_string(meldung.Frei) + " frei)";
}

}  // namespace

std::string AnzeigeText(std::string_view text) {
  std::string utf8;
  std::size_t i = 0;
  char32_t zeichen = 0;
  while (i < text.size()) {
    const std::size_t n = plattform::Utf8Lesen(text, i, zeichen);
    if (n > 0) {
      utf8.append(text.substr(i, n));
      i += n;
    } else {
      // Only one byte is converted before UTF-8 is tried again, so a valid sequence right after it
      // is kept: a lone 0x81 becomes ü and i moves on by one.
      utf8 += plattform::Cp850ZuUtf8(text.substr(i, 1));
      ++i;
    }
  }
  return plattform::Sichtbar(utf8);
}

std::string NamensText(const TArcEintrag& eintrag) {
  // The whole name is taken as code page 850, even where its bytes would form valid UTF-8.
  return plattform::Sichtbar(plattform::Cp850ZuUtf8(NameText(eintrag)));
}

std::string MeldungsText(const TArcMeldung& meldung, std::string_view zielordner, bool mitName) {
  const TArcMitglied* m = meldung.Mitglied;
  const auto genannt = [&](std::string text) {
    if (mitName && m) text += ": " + NamensText(m->Eintrag);
    return text;
  };
  // Without a member there is no method byte to show, so the text falls through to AnzeigeText.
  if (meldung.Text == kMeldungUnbekannt && m) {
    const std::string methode = std::to_string(m->MethodeImArchiv);
    if (m->MethodeImArchiv >= arc::kErsteUnbekannteMethode) return genannt("Unbekannte Methode " + methode);
    return genannt("Falsche Codebreite bei Methode " + methode) + " (mit 12 Bit gelesen)";
  }
  if (meldung.Text == kMeldungMediumVoll && m)
    return genannt(std::string(kMeldungMediumVoll)) + " " + PlatzGrund(meldung);
  if (meldung.Text == kMeldungZuwenigSpeicher && !zielordner.empty())
    return std::string(kMeldungZuwenigSpeicher) + ": " + plattform::Sichtbar(zielordner) + " " + PlatzGrund(meldung);
  return AnzeigeText(meldung.Text);
}

}  // namespace deplox
