#pragma once
// The Windows calls of the installer: GetVersion, MessageBeep, SetErrorMode and ExitWindows,
// behind one interface. The window program sets its own (Qt's beep, the desktop session's
// logout); a TWindowsAufzeichnung answers in tests; without either the fallback below answers.
#include <cstdint>
#include <optional>
#include <string_view>

namespace plattform {

// The sound of a question (MB_ICONQUESTION).
inline constexpr std::uint16_t kTonFrage = 0x20;
// Critical errors fail without the system's box (SEM_FAILCRITICALERRORS).
inline constexpr std::uint16_t kOhneKritischeFehlerbox = 0x0001;
// The environment variable that sets the version GetVersion reports, for example "3.10".
inline constexpr const char* kWindowsVersionVariable = "DEPLOX_WINDOWS_VERSION";

class TWindows {
 public:
  virtual ~TWindows() = default;
  // Major version in the low byte, minor in the high byte of the low word.
  virtual std::uint32_t GetVersion() = 0;
  virtual void MessageBeep(std::uint16_t art) = 0;
  // Returns the mode set before.
  virtual std::uint16_t SetErrorMode(std::uint16_t modus) = 0;
  // Asks for the end of the session; other programs may still refuse. False when it could not
  // even be asked for.
  virtual bool ExitWindows(std::uint32_t rueckgabecode, std::uint16_t reserviert) = 0;
};

// The fallback, for a program without a window: GetVersion reports 3.95 (this platform's desktop
// behaves like the newer shell) unless kWindowsVersionVariable names another; MessageBeep rings
// the terminal's bell; SetErrorMode only keeps the mode, which has no meaning here; ExitWindows
// cannot reach a desktop session and says so in an information box.
class TWindowsOhneFenster : public TWindows {
 public:
  std::uint32_t GetVersion() override;
  void MessageBeep(std::uint16_t art) override;
  std::uint16_t SetErrorMode(std::uint16_t modus) override;
  bool ExitWindows(std::uint32_t rueckgabecode, std::uint16_t reserviert) override;
};

// The program's own Windows calls; nullptr restores the fallback. Returns the one set before.
TWindows* WindowsSetzen(TWindows* windows);
// Whoever answers now: a living TWindowsAufzeichnung, else the program's own, else the fallback.
TWindows& Windows();

std::uint32_t GetVersion();
void MessageBeep(std::uint16_t art);
std::uint16_t SetErrorMode(std::uint16_t modus);
bool ExitWindows(std::uint32_t rueckgabecode, std::uint16_t reserviert);

// GetVersion's value for a version text "3.10" (also "3.1", which is the same number); nothing
// for a text that is no version.
std::optional<std::uint32_t> VersionAusText(std::string_view text);
// The version GetVersion reports when kWindowsVersionVariable is unset or no version.
inline constexpr std::uint32_t kStandardversion = 3u | (95u << 8);

// The text of the information box when no desktop session can be asked to end (cp1252).
extern const char* const kSitzungNichtBeendbar;

namespace intern {
// The youngest living TWindowsAufzeichnung, or nullptr.
TWindows*& AufzeichnendeWindows();
}  // namespace intern

}  // namespace plattform
