#pragma once
// Runs a program as a user or a script would, and collects what it writes.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testhilfe {

struct TLauf {
  int Rueckgabe = -1;  // the exit code, or 128 + the signal that ended it
  std::string Ausgabe;
  std::string Fehler;
  // The largest resident set. It counts from the test's own at the fork: measure with little in
  // the test's memory.
  long SpeicherKiB = 0;
};

struct TLaufArt {
  // "NAME=WERT" sets a variable for the program, "NAME" removes it.
  std::vector<std::string> Umgebung;
  // Standard input comes from this file instead of `eingabe`.
  std::string EingabeVon;
  // Standard output goes to this file instead of being collected ("/dev/full").
  std::string AusgabeNach;
  // Standard output is closed when the program starts.
  bool AusgabeGeschlossen = false;
  // A dialogue: called with all of standard error so far whenever more of it arrives; what it
  // returns is written to standard input, which then stays open until the program ends.
  std::function<std::string(const std::string& fehler)> Antworten;
};

// A run without any display (nor a Qt platform named), as from a terminal of a server.
inline TLaufArt OhneBildschirm() {
  TLaufArt art;
  art.Umgebung = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  return art;
}

TLauf Ausfuehren(const std::string& programm, const std::vector<std::string>& argumente, std::string eingabe = "",
                 const TLaufArt& art = {});

// A program that runs while the test feeds its standard input. Its standard output is /dev/null
// opened for reading (nothing arrives anywhere), standard error the file `fehlerNach` or the same.
class TLaufenderProzess {
 public:
  TLaufenderProzess(const std::string& programm, const std::vector<std::string>& argumente,
                    const std::string& fehlerNach = "");
  ~TLaufenderProzess();
  TLaufenderProzess(const TLaufenderProzess&) = delete;
  TLaufenderProzess& operator=(const TLaufenderProzess&) = delete;

  // False when the program has stopped reading.
  bool Schreiben(const std::string& text);
  void EingabeSchliessen();
  void Signal(int signal);
  // The exit code, or 128 + the signal that ended it.
  int Warten();
  pid_t Kennung() const { return kind_; }

 private:
  pid_t kind_ = -1;
  int ein_ = -1;
  bool gewartet_ = false;
  int rueckgabe_ = -1;
};

// What a running program has done (a file it made, a line it wrote) shows only from outside:
// asks `erfuellt` every few milliseconds until it holds, for at most `frist`; false when it never did.
bool WartenBis(const std::function<bool()>& erfuellt, std::chrono::milliseconds frist = std::chrono::seconds(20));

std::string DateiLesen(const std::string& pfad);
void DateiSchreiben(const std::string& pfad, const std::string& inhalt);

}  // namespace testhilfe
