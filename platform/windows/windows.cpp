/*
 * Routes the four Windows calls through one replaceable object: each free function asks Windows()
 * who answers now and forwards to it. The pointers and the error mode live in function-local
 * statics, so they are ready at first use and shared by the whole process. The fallback takes its
 * version from an environment text by way of VersionAusText.
 */
#include "platform/windows/windows.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/meldung/meldung.h"

namespace plattform {
namespace {

TWindows*& Eigene() {
  static TWindows* eigene = nullptr;
  return eigene;
}

std::uint16_t& Fehlermodus() {
  static std::uint16_t modus = 0;
  return modus;
}

}  // namespace

namespace intern {
TWindows*& AufzeichnendeWindows() {
  static TWindows* aufzeichnung = nullptr;
  return aufzeichnung;
}
}  // namespace intern

const char* const kSitzungNichtBeendbar =
    "Die Sitzung kann nicht beendet werden, weil keine Sitzungsverwaltung erreichbar ist. "
    "Bitte melden Sie sich selbst ab und wieder an.";

std::uint32_t TWindowsOhneFenster::GetVersion() {
  // Read anew at each call; an unset variable and a text that is no version end in the same
  // default.
  const char* text = std::getenv(kWindowsVersionVariable);
  if (text == nullptr) return kStandardversion;
  return VersionAusText(text).value_or(kStandardversion);
}

void TWindowsOhneFenster::MessageBeep(std::uint16_t) {
  // The bell goes out only when standard error is a terminal, so redirected output gets no stray
  // control byte.
  if (::isatty(STDERR_FILENO) == 1) (void)!::write(STDERR_FILENO, "\a", 1);
}

std::uint16_t TWindowsOhneFenster::SetErrorMode(std::uint16_t modus) {
  const std::uint16_t vorher = Fehlermodus();
  Fehlermodus() = modus;
  return vorher;
}

bool TWindowsOhneFenster::ExitWindows(std::uint32_t, std::uint16_t) {
  Meldung(kSitzungNichtBeendbar, TMeldungsart::Information, {TKnopf::OK});
  return false;
}

TWindows* WindowsSetzen(TWindows* windows) {
  TWindows* vorher = Eigene();
  Eigene() = windows;
  return vorher;
}

TWindows& Windows() {
  static TWindowsOhneFenster ohne_fenster;
  // The recording is asked first, so it wins even over an object set after it.
  if (TWindows* aufzeichnung = intern::AufzeichnendeWindows()) return *aufzeichnung;
  if (TWindows* eigene = Eigene()) return *eigene;
  return ohne_fenster;
}

std::uint32_t GetVersion() { return Windows().GetVersion(); }
void MessageBeep(std::uint16_t art) { Windows().MessageBeep(art); }
std::uint16_t SetErrorMode(std::uint16_t modus) { return Windows().SetErrorMode(modus); }
bool ExitWindows(std::uint32_t rueckgabecode, std::uint16_t reserviert) {
  return Windows().ExitWindows(rueckgabecode, reserviert);
}

std::optional<std::uint32_t> VersionAusText(std::string_view text) {
  // Major and minor are bytes; the minor part is hundredths, so "3.1" is 3.10.
  const std::size_t punkt = text.find('.');
  const std::string_view haupt = text.substr(0, punkt);
  const std::string_view neben = punkt == std::string_view::npos ? std::string_view() : text.substr(punkt + 1);
  const auto ziffern = [](std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  // Checked before converting, so the sums stay small. "3" passes without a point, but "3." fails
  // because the part after a point must have a digit.
  if (!ziffern(haupt) || haupt.size() > 3 || (punkt != std::string_view::npos && (!ziffern(neben) || neben.size() > 2)))
    return std::nullopt;
  unsigned h = 0;
  for (char c : haupt) h = h * 10 + static_cast<unsigned>(c - '0');
  unsigned n = 0;
  for (char c : neben) n = n * 10 + static_cast<unsigned>(c - '0');
  if (neben.size() == 1) n *= 10;
  if (h > 255) return std::nullopt;
  // For "3.1" n is 1, then 10, and the result is 3 + 10 * 256 = 2563.
  return h | (n << 8);
}

}  // namespace plattform
