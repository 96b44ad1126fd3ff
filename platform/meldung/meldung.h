#pragma once
// The class library's message boxes behind one interface, without any window system: the
// program asks through Meldung(); Qt answers in the window programs, the terminal in the
// installer's unattended mode, a test's scripted answers in tests, so that no test waits for a box.
// A box's texts are UTF-8, which holds every path a host can name: the system's cp1252 texts
// become UTF-8 where they enter (Meldung, AusnahmeZeigen), the controls' Unicode at the window's
// own entry, and whoever shows a box takes them as they are.
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace plattform {

// The kinds of message box; each has its caption and symbol. Ohne is the plain box, captioned
// with the program's file name.
enum class TMeldungsart { Warnung, Fehler, Information, Bestaetigung, Ohne };

// Abbrechen is the cancel button "&Abbruch", Abbruch the abort button "Abbruch".
enum class TKnopf { Ja, Nein, OK, Abbrechen, Abbruch, Wiederholen, Ignorieren, Alles, Hilfe };

// UTF-8 (and ASCII, so cp1252 too).
std::string Knopftext(TKnopf knopf);
// "Warnung", "Fehler", "Information", "Bestätigen", or the program's file name; UTF-8.
std::string Meldungstitel(TMeldungsart art);

// One question as the user would see it; texts in UTF-8.
struct TMeldung {
  TMeldungsart art = TMeldungsart::Information;
  std::string titel;
  std::string text;
  std::vector<TKnopf> knoepfe;  // left to right
  int hilfekontext = 0;
};

class TMeldungen {
 public:
  virtual ~TMeldungen() = default;
  // The button pressed.
  virtual TKnopf Frage(const TMeldung& meldung) = 0;
};

// The program's own way of showing boxes (Qt's, the terminal's); nullptr restores the fallback,
// which writes the text to standard error and answers with the box's cancel button. Returns the
// one set before. Those of VorrangigeMeldungenSetzen answer in its place.
TMeldungen* MeldungenSetzen(TMeldungen* meldungen);
// Answers before the program's own way while set: a test's scripted answers, also in a program
// whose application object has set Qt's boxes. Returns the one set before; nullptr ends it.
TMeldungen* VorrangigeMeldungenSetzen(TMeldungen* meldungen);
// Whoever answers now.
TMeldungen& Meldungen();

// A message box of a kind with its caption, buttons in the given order; the text is the system's,
// in cp1252.
TKnopf Meldung(std::string_view text, TMeldungsart art, std::initializer_list<TKnopf> knoepfe, int hilfekontext = 0);

// The button that Escape presses: the first cancel, abort or no button, or the only one.
TKnopf Escapeknopf(const std::vector<TKnopf>& knoepfe);

// The default exception box: the exception's text in an error box captioned with the program's
// title, with one OK button. The text is AusnahmeMeldungstext's.
void AusnahmeZeigen(const std::exception& ausnahme);
// The same box with a text made for it already, in UTF-8.
void AusnahmetextZeigen(std::string_view text);
// An exception's text for a box, UTF-8: the platform's own exceptions that name host paths or
// system errors as AusnahmeText gives them (already UTF-8), every other text as the system's,
// in cp1252.
std::string AusnahmeMeldungstext(const std::exception& ausnahme);

// The title of the running program (the class library's application title), cp1252.
void AnwendungstitelSetzen(std::string_view titel);
// The title, or the program's file name while none is set.
std::string Anwendungstitel();
// The program's file name, the caption of a plain message box.
std::string Programmdateiname();

}  // namespace plattform
