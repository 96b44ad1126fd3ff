/*
 * Builds the German strings that the archive commands print: error lines, DOS dates and times,
 * percentages, method words and padded columns. Its functions hand back text and write nothing, so
 * the caller picks the stream. Meldungszeile leans on Meldungsgrund, comparing its own text with
 * the bare reason to see whether the member still has to be named.
 */
#include "install/cli/anzeige.h"

#include <cstdio>

#include "platform/datei/systemfehler.h"
#include "platform/zeichensatz/utf8.h"

namespace deplox {

std::string DateifehlerText(int fehlernummer, std::string_view vorgang, std::string_view name) {
  return std::string(vorgang) + ": " + plattform::Sichtbar(name) + " (" + plattform::SystemfehlerText(fehlernummer) +
         ")";
}

std::string Meldungsgrund(const TArcMeldung& meldung) {
  // The decoder's own text is English; damaged data is what it means.
  if (meldung.Text == "Stack overflow") return "Stapelüberlauf beim Entpacken (Daten beschädigt)";
  return MeldungsText(meldung, "", false);
}

std::string Meldungszeile(const TArcMeldung& meldung, std::string_view zielordner) {
  std::string text = meldung.Text == "Stack overflow" ? Meldungsgrund(meldung) : MeldungsText(meldung, zielordner);
  // Text equal to the bare reason carries no name yet, unless it ends with one as below.
  if (meldung.Mitglied != nullptr && text == Meldungsgrund(meldung)) {
    // "Unzulässiger Dateiname im Archiv: .." and "Fehler beim Schreiben auf NAME" end with it.
    const std::string name = NamensText(meldung.Mitglied->Eintrag);
    if (!text.ends_with(": " + name) && !text.ends_with(" auf " + name)) text += ": " + name;
  }
  return "deplox: " + text;
}

std::string DosDatum(std::uint16_t datum) {
  char puffer[16];
  // Day in bits 0 to 4, month in 5 to 8, years since 1980 above: 0x2194 gives 20.12.1996.
  std::snprintf(puffer, sizeof puffer, "%02u.%02u.%04u", datum & 31u, (datum >> 5) & 15u, 1980u + (datum >> 9));
  return puffer;
}

std::string DosZeit(std::uint16_t zeit) {
  char puffer[16];
  // Seconds are stored halved: 0x706B gives 14:03:22.
  std::snprintf(puffer, sizeof puffer, "%02u:%02u:%02u", zeit >> 11, (zeit >> 5) & 63u, (zeit & 31u) * 2);
  return puffer;
}

std::string Quote(std::uint64_t gepackt, std::uint64_t entpackt) {
  if (entpackt == 0) return "0%";
  // Adding half the divisor rounds to nearest: 2 of 3 bytes is 201 / 3 = 67%.
  return std::to_string((gepackt * 100 + entpackt / 2) / entpackt) + "%";
}

// Stored bytes beyond the decoded ones save nothing, as in arc's list.
std::string Ersparnis(std::uint64_t gepackt, std::uint64_t entpackt) {
  // Also keeps the unsigned subtraction below from wrapping.
  if (entpackt == 0 || gepackt >= entpackt) return "0%";
  return std::to_string(100 - (gepackt * 100 + entpackt / 2) / entpackt) + "%";
}

std::string MethodenWort(std::uint8_t methode) {
  switch (methode) {
    case 1:
    case 2: return "gespeichert";
    case 3: return "gepackt";
    case 4: return "gequetscht";
    case 5:
    case 6:
    case 7:
    case 8: return "gecruncht";
    case 9: return "gesquasht";
    default: return "unbekannt";
  }
}

std::string Spalte(std::string_view text, std::size_t breite, bool rechts) {
  std::size_t zeichen = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++zeichen;
  // Longer text is returned uncut; the test keeps the unsigned difference from wrapping.
  const std::string fuell(zeichen < breite ? breite - zeichen : 0, ' ');
  return rechts ? fuell + std::string(text) : std::string(text) + fuell;
}

}  // namespace deplox
