/*
 * Tests the command line reader and the texts shown when a call or program fails. Words are sorted
 * into options, values and plain arguments against a list of allowed options, and a bad call
 * throws EAufruf, whose text is then wrapped with the program name and a help hint. Small lambdas
 * run code that throws and hand back the resulting text, so that the expected wording sits beside
 * its cause.
 */
#include "platform/befehlszeile/optionen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/befehlszeile/ausnahmetext.h"
#include "platform/datei/ersetzende_datei.h"

namespace {

using plattform::EAufruf;
using plattform::OptionenLesen;
using plattform::TOptionDefinition;

// The fields are the long name, whether a value must follow, and an optional single letter.
// beamter has no letter, so -b is unknown.
const std::vector<TOptionDefinition> kErlaubt = {{"brutto", true}, {"beamter", false}, {"ueberschreiben", false, 'o'}};

TEST(Optionen, WerteSchalterUndArgumenteInJederReihenfolge) {
  // --brutto takes 4500 as its value, a lone - is a plain argument, and -- ends the options, so
  // the two words behind it stay arguments although they look like options.
  const auto o =
      OptionenLesen({"a.arc", "--brutto", "4500", "-o", "-", "--beamter", "--", "--brutto=1", "-o"}, kErlaubt);
  EXPECT_EQ(*o.Wert("brutto"), "4500");
  EXPECT_TRUE(o.Gesetzt("beamter"));
  EXPECT_TRUE(o.Gesetzt("ueberschreiben")) << "the one-letter form counts under the long name";
  EXPECT_EQ(o.Argumente, (std::vector<std::string>{"a.arc", "-", "--brutto=1", "-o"}));
  EXPECT_FALSE(o.Hilfe);

  // The "=" form also for an empty text and one that begins with "-".
  EXPECT_EQ(*OptionenLesen({"--brutto="}, kErlaubt).Wert("brutto"), "");
  EXPECT_EQ(*OptionenLesen({"--brutto=-5"}, kErlaubt).Wert("brutto"), "-5");
  // The word after an option that takes a value is its value, even with a leading minus.
  EXPECT_EQ(*OptionenLesen({"--brutto", "-5"}, kErlaubt).Wert("brutto"), "-5");
  // Wert returns a null pointer for an option not given, so the result must be tested before it is
  // dereferenced.
  EXPECT_EQ(OptionenLesen({"x"}, kErlaubt).Wert("brutto"), nullptr);
  EXPECT_TRUE(OptionenLesen({"l", "-h"}, kErlaubt).Hilfe);
  EXPECT_TRUE(OptionenLesen({"--help"}, {}).Hilfe);
}

TEST(Optionen, FalscheAufrufeMitDenselbenTexten) {
  const struct {
    std::vector<std::string> argumente;
    const char* text;
  } faelle[] = {
      {{"--bruto", "5"}, "Unbekannte Option: --bruto"},
      {{"--bruto=5"}, "Unbekannte Option: --bruto"},
      {{"-q"}, "Unbekannte Option: -q"},
      {{"-oo"}, "Unbekannte Option: -oo"},
      {{"-b"}, "Unbekannte Option: -b"},  // no one-letter form for --beamter
      {{"--brutto"}, "Die Option --brutto erwartet einen Wert."},
      {{"--beamter=1"}, "Die Option --beamter nimmt keinen Wert an."},
      {{"--ueberschreiben=ja"}, "Die Option --ueberschreiben nimmt keinen Wert an."},
  };
  for (const auto& f : faelle) {
    try {
      OptionenLesen(f.argumente, kErlaubt);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << f.argumente.front();
    } catch (const EAufruf& e) {
      EXPECT_STREQ(e.what(), f.text);
    }
  }
}

TEST(Optionen, MeldungMitHinweisAufEinenAufrufDerGeht) {
  const auto meldung = [](auto werfen) {
    try {
      werfen();
    } catch (const EAufruf& e) {
      return plattform::AufrufFehlerText("salrix", "salrix --help", e);
    }
    return std::string("kein Fehler");
  };
  EXPECT_EQ(meldung([] { plattform::UnbekannterBefehl("rechnen"); }),
            "salrix: Unbekannter Befehl: rechnen\nHilfe: salrix --help\n");
  EXPECT_EQ(meldung([] { plattform::UnbekannterBefehl(""); }),
            "salrix: Unbekannter Befehl: \"\"\nHilfe: salrix --help\n");
  // What the line quotes cannot reach the terminal raw.
  EXPECT_EQ(meldung([] { plattform::UnbekannterBefehl("\x1b[2J\n"); }),
            "salrix: Unbekannter Befehl: \\x1b[2J\\n\nHilfe: salrix --help\n");
  // With three arguments a limit of 2 names the third, c, and a limit of 3 lets the call pass.
  const auto zuViele = OptionenLesen({"a", "b", "c"}, {});
  EXPECT_EQ(meldung([&] { plattform::ArgumenteHoechstens(zuViele, 2); }),
            "salrix: Unerwartetes Argument: c\nHilfe: salrix --help\n");
  EXPECT_EQ(meldung([&] { plattform::ArgumenteHoechstens(zuViele, 3); }), "kein Fehler");
}

TEST(Ausnahmetext, DeutscheTexteFuerWasNiemandFing) {
  const auto text = [](auto werfen) {
    try {
      werfen();
    } catch (...) {
      // Catching everything lets values that are no std::exception, such as 42 below, reach the
      // text function as well.
      return plattform::AusnahmeText(std::current_exception());
    }
    return std::string();
  };
  EXPECT_EQ(text([] { throw std::bad_alloc(); }), "Nicht genügend Arbeitsspeicher");
  EXPECT_EQ(text([] {
              throw std::filesystem::filesystem_error("x", "/a/b", std::make_error_code(std::errc::permission_denied));
            }),
            "Zugriff verweigert: /a/b");
  EXPECT_EQ(text([] { throw std::system_error(ENOSPC, std::generic_category()); }),
            "Kein Speicherplatz mehr auf dem Datenträger");
  EXPECT_EQ(text([] { throw plattform::ESchreibfehler("aus.csv", EROFS); }),
            "Kann nicht nach aus.csv schreiben: Datenträger ist schreibgeschützt");
  // An unforeseen exception keeps its own text behind a general prefix, with control characters
  // written out.
  EXPECT_EQ(text([] { throw std::runtime_error("kaputt\x1b"); }), "Unerwarteter Fehler: kaputt\\x1b");
  EXPECT_EQ(text([] { throw 42; }), "Unerwarteter Fehler");
}

}  // namespace
