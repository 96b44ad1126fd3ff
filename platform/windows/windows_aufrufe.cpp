/*
 * Keeps the one current set of Windows calls and supplies the defaults for a program without a
 * window. Windows() hands out the object that was set, or a static default object when there is
 * none. VersionAusText stands apart from this state: it packs a version text into the number
 * layout of GetVersion.
 */
#include "platform/windows/windows_aufrufe.h"

#include "platform/meldung/meldung.h"

namespace plattform {
namespace {

TWindowsAufrufe*& Gesetzt() {
  static TWindowsAufrufe* gesetzt = nullptr;
  return gesetzt;
}

// Kept outside the objects, so every object that inherits SetErrorMode shares one mode, which
// starts at 0.
unsigned& Fehlermodus() {
  static unsigned modus = 0;
  return modus;
}

}  // namespace

const char* const kSitzungNichtBeendbar =
    "Die Sitzung kann nicht beendet werden, weil keine Sitzungsverwaltung erreichbar ist. "
    "Bitte melden Sie sich selbst ab und wieder an.";

std::uint32_t TWindowsAufrufe::GetVersion() { return kStandardversion; }

void TWindowsAufrufe::MessageBeep(unsigned) {}

unsigned TWindowsAufrufe::SetErrorMode(unsigned modus) {
  const unsigned vorher = Fehlermodus();
  Fehlermodus() = modus;
  return vorher;
}

bool TWindowsAufrufe::ExitWindows(std::uint32_t, unsigned) {
  Meldung(kSitzungNichtBeendbar, TMeldungsart::Information, {TKnopf::OK});
  return false;
}

// Only the pointer is kept: the object must stay alive until another one, or nullptr, is set.
TWindowsAufrufe* WindowsAufrufeSetzen(TWindowsAufrufe* aufrufe) {
  TWindowsAufrufe* vorher = Gesetzt();
  Gesetzt() = aufrufe;
  return vorher;
}

TWindowsAufrufe& Windows() {
  static TWindowsAufrufe ohne_fenster;
  return Gesetzt() ? *Gesetzt() : ohne_fenster;
}

std::optional<std::uint32_t> VersionAusText(std::string_view text) {
  // Major and minor are bytes; the minor part is hundredths, so "3.1" is 3.10.
  const std::size_t punkt = text.find('.');
  const std::string_view haupt = text.substr(0, punkt);
  const std::string_view neben = punkt == std::string_view::npos ? std::string_view() : text.substr(punkt + 1);
  const auto ziffern = [](std::string_view s, std::size_t hoechstens) {
    if (s.empty() || s.size() > hoechstens) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  // With a dot, one or two digits must follow, so "3." and "3.100" give nothing. The length limits
  // also keep the sums below small.
  if (!ziffern(haupt, 3) || (punkt != std::string_view::npos && !ziffern(neben, 2))) return std::nullopt;
  unsigned h = 0;
  for (char c : haupt) h = h * 10 + static_cast<unsigned>(c - '0');
  unsigned n = 0;
  for (char c : neben) n = n * 10 + static_cast<unsigned>(c - '0');
  // "3.1" gives n = 1, then 10, the same as "3.10"; "3.01" has two digits and stays 1.
  if (neben.size() == 1) n *= 10;
  // Three digits reach 999, but a major version above 255 would spill into the minor byte.
  if (h > 255) return std::nullopt;
  return h | (n << 8);
}

}  // namespace plattform
