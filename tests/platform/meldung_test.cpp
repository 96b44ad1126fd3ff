/*
 * Tests message boxes by their recorded content. While a TMeldungsSkript object lives, it answers
 * boxes from prepared buttons and records title, text, kind and buttons, which the tests then
 * inspect; with none alive the box text goes to standard error. Further tests turn exceptions into
 * box texts and check that cp1252 and UTF-8 sources both end as UTF-8. The application title is
 * state shared by the whole process, so the test that changes it sets it back.
 */
#include "platform/meldung/meldung.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/datei/ersetzende_datei.h"
#include "platform/dos/ea_fehler.h"
#include "tests/platform/attrappen/meldungs_skript.h"

namespace {

using plattform::TKnopf;
using plattform::TMeldungsart;
using testhilfe::TMeldungsSkript;

// The kind without a title of its own falls back to the program's file name, which holds as long
// as no test leaves an application title set. Abbrechen and Abbruch show the same word and differ
// in the ampersand that marks the shortcut key.
TEST(Meldung, ArtenTragenIhreTitelUndKnoepfeIhreTexte) {
  EXPECT_EQ(plattform::Meldungstitel(TMeldungsart::Warnung), "Warnung");
  EXPECT_EQ(plattform::Meldungstitel(TMeldungsart::Fehler), "Fehler");
  EXPECT_EQ(plattform::Meldungstitel(TMeldungsart::Information), "Information");
  EXPECT_EQ(plattform::Meldungstitel(TMeldungsart::Bestaetigung), "Bestätigen");
  EXPECT_EQ(plattform::Meldungstitel(TMeldungsart::Ohne), "plattform_tests");

  // clang-format off
  const std::pair<TKnopf, const char*> knoepfe[] = {
      {TKnopf::Ja, "&Ja"},           {TKnopf::Nein, "&Nein"},
      {TKnopf::OK, "&OK"},           {TKnopf::Abbrechen, "&Abbruch"},
      {TKnopf::Abbruch, "Abbruch"},  {TKnopf::Wiederholen, "&Wiederholen"},
      {TKnopf::Ignorieren, "&Ignorieren"}, {TKnopf::Alles, "&Alles"},
      {TKnopf::Hilfe, "&Hilfe"},
  };
  // clang-format on
  for (const auto& [knopf, text] : knoepfe) EXPECT_EQ(plattform::Knopftext(knopf), text);
}

TEST(Meldung, SkriptAntwortetDerReiheNachUndZeichnetAuf) {
  TMeldungsSkript skript;
  // One answer for two boxes: the first call uses it up, and the second gets the first button in
  // its list and counts as unanswered.
  skript.Knopf(TKnopf::Alles);
  EXPECT_EQ(plattform::Meldung("Datei \374berschreiben?", TMeldungsart::Warnung,
                               {TKnopf::Nein, TKnopf::OK, TKnopf::Abbrechen, TKnopf::Alles}),
            TKnopf::Alles);
  // Without a prepared answer the first button counts, and the test can see it.
  EXPECT_EQ(plattform::Meldung("Weiter?", TMeldungsart::Bestaetigung, {TKnopf::OK, TKnopf::Abbrechen}), TKnopf::OK);
  // Stops here on a wrong count, since the lines below index into the recording.
  ASSERT_EQ(skript.Meldungen().size(), 2u);
  const auto& erste = skript.Meldungen()[0];
  EXPECT_EQ(erste.art, TMeldungsart::Warnung);
  EXPECT_EQ(erste.titel, "Warnung");
  EXPECT_EQ(erste.text, "Datei überschreiben?") << "the system's cp1252 becomes the boxes' UTF-8";
  EXPECT_EQ(erste.knoepfe, (std::vector<TKnopf>{TKnopf::Nein, TKnopf::OK, TKnopf::Abbrechen, TKnopf::Alles}));
  EXPECT_EQ(skript.Meldungen()[1].titel, "Bestätigen");
  EXPECT_EQ(skript.Unbeantwortet(), 1);
}

// The newest script receives the boxes; once innen is destroyed, recording goes back to aussen,
// which therefore holds one message and not two.
TEST(Meldung, SkripteLassenSichVerschachteln) {
  TMeldungsSkript aussen;
  {
    TMeldungsSkript innen;
    plattform::Meldung("innen", TMeldungsart::Information, {TKnopf::OK});
    EXPECT_EQ(innen.Meldungen().size(), 1u);
  }
  plattform::Meldung("aussen", TMeldungsart::Information, {TKnopf::OK});
  ASSERT_EQ(aussen.Meldungen().size(), 1u);
  EXPECT_EQ(aussen.Meldungen()[0].text, "aussen");
}

TEST(Meldung, EscapeDruecktAbbruchNeinOderDenEinzigenKnopf) {
  using K = std::vector<TKnopf>;
  EXPECT_EQ(plattform::Escapeknopf(K{TKnopf::OK, TKnopf::Abbrechen}), TKnopf::Abbrechen);
  EXPECT_EQ(plattform::Escapeknopf(K{TKnopf::Nein, TKnopf::OK, TKnopf::Abbrechen, TKnopf::Alles}), TKnopf::Nein);
  EXPECT_EQ(plattform::Escapeknopf(K{TKnopf::Abbruch, TKnopf::Ignorieren}), TKnopf::Abbruch);
  EXPECT_EQ(plattform::Escapeknopf(K{TKnopf::OK}), TKnopf::OK);
}

// Without a program of its own the box goes to standard error and is not lost.
TEST(Meldung, OhneEigeneBoxenAufDieFehlerausgabe) {
  // Capture has to begin before the box is raised. No script is alive, and the answer is
  // Abbrechen, the button Escape would press, not the first in the list.
  testing::internal::CaptureStderr();
  EXPECT_EQ(plattform::Meldung("Zielverzeichnis existiert nocht nicht! Anlegen?", TMeldungsart::Information,
                               {TKnopf::OK, TKnopf::Abbrechen}),
            TKnopf::Abbrechen);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Information: Zielverzeichnis existiert nocht nicht! Anlegen?\n");
}

// Every exception's text reaches the box in the boxes' one encoding: the platform's own, which
// name host paths and system errors in UTF-8, as they are; the system's texts from cp1252.
TEST(Meldung, AusnahmetexteInEinerKodierung) {
  // The snowman has no cp1252 code, so a path forced through that encoding could not come out
  // unchanged.
  const std::filesystem::path umlaute = "/home/jürgen/Dokumente/Lohn ☃/SALARIX.pdf";
  // Each case stores its throw as a function, so it runs inside the loop's try block.
  const struct {
    std::function<void()> werfen;
    const char* text;
  } faelle[] = {
      {[&] { throw plattform::ESchreibfehler(umlaute, ENOSPC); },
       "Kann nicht nach /home/jürgen/Dokumente/Lohn ☃/SALARIX.pdf schreiben: Kein Speicherplatz mehr auf dem "
       "Datenträger"},
      {[] { throw std::runtime_error("Gleitkomma\374berlauf"); }, "Gleitkommaüberlauf"},
      {[] { throw plattform::EEAFehler(EACCES, "Datei kann nicht angelegt werden", "C:\\M\xDCLL"); },
       "Datei kann nicht angelegt werden: C:\\MÜLL (Zugriff verweigert)"},
      {[&] {
         throw std::filesystem::filesystem_error("x", umlaute, std::make_error_code(std::errc::no_space_on_device));
       },
       "Kein Speicherplatz mehr auf dem Datenträger: /home/jürgen/Dokumente/Lohn ☃/SALARIX.pdf"},
      {[] { throw std::bad_alloc(); }, "Nicht genügend Arbeitsspeicher"},
  };
  for (const auto& fall : faelle) {
    // A new script for each case keeps the recorded count at one.
    TMeldungsSkript skript;
    try {
      fall.werfen();
    } catch (const std::exception& ausnahme) {
      // Catching by reference keeps the dynamic type, which the path and error code in the
      // expected texts depend on.
      plattform::AusnahmeZeigen(ausnahme);
    }
    ASSERT_EQ(skript.Meldungen().size(), 1u);
    EXPECT_EQ(skript.Meldungen()[0].text, fall.text);
  }
}

TEST(Meldung, AusnahmeboxMitDemTitelDesProgramms) {
  TMeldungsSkript skript;
  plattform::AusnahmeZeigen(std::runtime_error("Kann nicht nach C:\\M\xFCll schreiben"));
  plattform::AnwendungstitelSetzen("Deplox Installer");
  plattform::AusnahmeZeigen(std::runtime_error("Steuerklasse"));
  // Puts the shared title back, so that tests expecting the file name as title do not depend on
  // the run order.
  plattform::AnwendungstitelSetzen("");
  ASSERT_EQ(skript.Meldungen().size(), 2u);
  EXPECT_EQ(skript.Meldungen()[0].titel, "plattform_tests") << "without a title the program's file name";
  EXPECT_EQ(skript.Meldungen()[0].text, "Kann nicht nach C:\\Müll schreiben");
  EXPECT_EQ(skript.Meldungen()[1].art, TMeldungsart::Fehler);
  EXPECT_EQ(skript.Meldungen()[1].titel, "Deplox Installer");
  EXPECT_EQ(skript.Meldungen()[1].knoepfe, std::vector<TKnopf>{TKnopf::OK});
}

}  // namespace
