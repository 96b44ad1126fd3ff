#pragma once
// The Windows calls of the installer: GetVersion, MessageBeep, SetErrorMode and ExitWindows.
// The defaults are those of a program without a window; the window program sets its own
// (Qt's beep, the desktop session's logout, platform/windows/qt/); tests record them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace plattform {

// MessageBeep's sound of the question box.
inline constexpr unsigned kMbIconQuestion = 0x20;
// SetErrorMode's flag that makes critical errors fail without the system's box.
inline constexpr unsigned kSemFailCriticalErrors = 0x0001;
// GetVersion's value of version 3.95: this platform's desktop behaves like the newer shell.
inline constexpr std::uint32_t kStandardversion = 3u | (95u << 8);

class TWindowsAufrufe {
 public:
  virtual ~TWindowsAufrufe() = default;
  // Major version in the low byte, minor in the high byte of the low word: kStandardversion.
  virtual std::uint32_t GetVersion();
  // Silent without a window.
  virtual void MessageBeep(unsigned art);
  // Only keeps the mode, which has no meaning here; returns the one set before.
  virtual unsigned SetErrorMode(unsigned modus);
  // Asks for the end of the session; other programs may still refuse. Without a window there
  // is no session to ask: an information box says so, and the result is false.
  virtual bool ExitWindows(std::uint32_t rueckgabecode, unsigned reserviert);
};

// Returns the ones set before; nullptr restores the defaults.
TWindowsAufrufe* WindowsAufrufeSetzen(TWindowsAufrufe* aufrufe);
TWindowsAufrufe& Windows();

// GetVersion's value for a version text "3.10" (also "3.1", which is the same number); nothing
// for a text that is no version.
std::optional<std::uint32_t> VersionAusText(std::string_view text);

// The text of the information box when no desktop session can be asked to end (cp1252).
extern const char* const kSitzungNichtBeendbar;

}  // namespace plattform
