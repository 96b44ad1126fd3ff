/*
 * Pins how the texts of the input fields become the numbers of a wage calculation. Each reader is
 * first tried alone on well-formed, malformed and out-of-range texts, then EingabeLesen runs them
 * together on a set of texts. Outside the tax class, the bad texts tried here raise no error: they
 * become 0, a leading part or a year within bounds. The last test covers the flags in TZahlfelder,
 * which tell a number that was really read from such a substitute.
 */
#include "calc/engine/eingabe_lesen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/engine/fehler.h"

namespace salrix {
namespace {

TEST(EingabeLesen, Bruttolohn) {
  std::string start;
  EXPECT_EQ(BruttoLesen("45", start), 45.0L);
  EXPECT_EQ(BruttoLesen("45,0", start), 45.0L);
  EXPECT_EQ(start, "45.0");
  // A point as thousands separator and a comma as decimal separator: two points, invalid.
  EXPECT_EQ(BruttoLesen("4.500,50", start), 0.0L);
  // A trailing space spoils the number, while a leading one is skipped.
  EXPECT_EQ(BruttoLesen("4500 ", start), 0.0L);
  EXPECT_EQ(BruttoLesen(" 4500", start), 4500.0L);
  // A negative gross passes through unchanged; only the allowance and the children are raised to
  // 0.
  EXPECT_EQ(BruttoLesen("-100", start), -100.0L);
  // Cut to 15 characters before it is read; the cut text is the table's start.
  EXPECT_EQ(BruttoLesen("1234567890123456789", start), 123456789012345.0L);
  EXPECT_EQ(start, "123456789012345");
  // The cut keeps "4500," and ten zeros, so the letters are gone before the number is parsed.
  EXPECT_EQ(BruttoLesen("4500,00000000000xyz", start), 4500.0L);
  // Too large for an 80-bit long double: the result is 0, not an overflow error.
  EXPECT_EQ(BruttoLesen("1e4950", start), 0.0L);
}

// Children are rounded to halves with ties going up: 1.3 doubled is 2.6, rounds to 3 and gives
// 1.5, while 0.25 gives 0.5. Unlike the gross, a text with a leading number counts by that number.
TEST(EingabeLesen, Kinder) {
  const std::pair<const char*, long double> faelle[] = {
      {"1,5", 1.5L}, {"1,3", 1.5L}, {"1,2", 1.0L},  {"-2", 0.0L},   {"2 Kinder", 2.0L},
      {"x", 0.0L},   {"", 0.0L},    {"2,75", 3.0L}, {"0.25", 0.5L},
  };
  for (const auto& [text, soll] : faelle) EXPECT_EQ(KinderLesen(text), soll) << text;
}

TEST(EingabeLesen, FreibetragVersicherungKirchensteuer) {
  EXPECT_EQ(FreibetragLesen("-100"), 0.0L);
  EXPECT_EQ(FreibetragLesen("250,5"), 250.5L);
  EXPECT_EQ(FreibetragLesen("abc"), 0.0L);
  EXPECT_EQ(VersicherungswertLesen("-1"), -1.0L);
  EXPECT_EQ(VersicherungswertLesen("13,5"), 13.5L);
  EXPECT_EQ(VersicherungswertLesen("13.5%"), 0.0L);
  // Only the rates 8 and 9 survive; another number gives 0, just as text does.
  const std::pair<const char*, long double> kirche[] = {
      {"8", 8.0L}, {"8,0", 8.0L}, {"9", 9.0L}, {"0", 0.0L}, {"8,5", 0.0L}, {"10", 0.0L}, {"acht", 0.0L}, {"", 0.0L},
  };
  for (const auto& [text, soll] : kirche) EXPECT_EQ(KirchensteuersatzLesen(text), soll) << text;
}

// The year is held to 1996 and 1997, and a text that is no integer gives 1996. 99999 must be
// bounded before it is narrowed: in 16 bits it would turn negative and end up as 1996. "$7CD" is
// hexadecimal for 1997.
TEST(EingabeLesen, Jahr) {
  const std::pair<const char*, std::int16_t> faelle[] = {
      {"1996", 1996}, {"1997", 1997},  {"1995", 1996}, {"2001", 1997},  {"", 1996},      {"neunzehn", 1996},
      {"-5", 1996},   {"99999", 1997}, {"$7CD", 1997}, {" 1997", 1997}, {"1997 ", 1996},
  };
  for (const auto& [text, soll] : faelle) EXPECT_EQ(JahrLesen(text), soll) << text;
}

TEST(EingabeLesen, Steuerklasse) {
  EXPECT_EQ(SteuerklasseLesen(" 3"), 3);
  EXPECT_EQ(SteuerklasseLesen("6"), 6);
  // Tested on the integer before it is narrowed: 257 would be class 1 in 8 bits.
  for (const char* text : {"0", "7", "257", "-1"})
    EXPECT_THROW(SteuerklasseLesen(text), ESteuerklasseUngueltig) << text;
  // No integer at all is a different error type from an integer outside 1 to 6.
  for (const char* text : {"", "I", "3a", "1 "}) EXPECT_THROW(SteuerklasseLesen(text), EKonvertierungsfehler) << text;
  try {
    SteuerklasseLesen("9");
    // Without this line the test would pass silently if nothing were thrown.
    FAIL() << "no error for class 9";
  } catch (const ESteuerklasseUngueltig& f) {
    EXPECT_STREQ(f.what(), "Steuerklasse");
  }
}

// Class 5 overrides the children given in the text, and the 300-character recipient is cut to the
// limit. The other expected values come from the defaults of TEingabeTexte.
TEST(EingabeLesen, GanzeEingabeInKlasseFuenfOhneKinder) {
  TEingabeTexte t;
  t.Steuerklasse = "5";
  t.Kinder = "2";
  t.Empfaenger = std::string(300, 'x');
  std::string start;
  const TLohnEingabe e = EingabeLesen(t, start);
  EXPECT_EQ(e.Steuerklasse, 5);
  EXPECT_EQ(e.Kinder, 0.0L);
  EXPECT_EQ(e.Empfaenger.size(), kMaxTextlaenge);
  EXPECT_EQ(e.BruttoMonat, 4500.0L);
  EXPECT_EQ(e.KVWert, 13.5L);
  EXPECT_EQ(e.PVWert, 1.7L);
  EXPECT_EQ(e.Jahr, 1997);
  EXPECT_EQ(e.Monat, "Januar");
  EXPECT_EQ(start, "4500");
}

// Which fields the reading took as the number their text holds: the window reads the others
// as 0 or by their leading part, and a batch refuses them. Empty fields are the window's own.
TEST(EingabeLesen, ZahlfelderSagenWasKeineZahlWar) {
  // Each row pairs a text field with its flag through member pointers, so one loop serves them
  // all. The flag judges the parsing, not the value used: "10" as church tax rate and "-100" as
  // allowance count as numbers although both are then read as 0.
  const struct {
    std::string_view TEingabeSichten::*feld;
    bool TZahlfelder::*zahl;
    const char* text;
    bool erwartet;
  } faelle[] = {
      {&TEingabeSichten::BruttoMonat, &TZahlfelder::BruttoMonat, "4500,50", true},
      {&TEingabeSichten::BruttoMonat, &TZahlfelder::BruttoMonat, "4.500,50", false},
      {&TEingabeSichten::BruttoMonat, &TZahlfelder::BruttoMonat, "4500 ", false},
      {&TEingabeSichten::BruttoMonat, &TZahlfelder::BruttoMonat, "", true},
      // As the field holds it: its first 15 characters.
      {&TEingabeSichten::BruttoMonat, &TZahlfelder::BruttoMonat, "4500,00000000000xyz", true},
      {&TEingabeSichten::Kinder, &TZahlfelder::Kinder, "2 Kinder", false},
      {&TEingabeSichten::Kinder, &TZahlfelder::Kinder, "1,5", true},
      {&TEingabeSichten::FreibetragMonat, &TZahlfelder::FreibetragMonat, "-100", true},
      {&TEingabeSichten::FreibetragMonat, &TZahlfelder::FreibetragMonat, "hundert", false},
      {&TEingabeSichten::KVWert, &TZahlfelder::KVWert, "13,5%", false},
      {&TEingabeSichten::PVWert, &TZahlfelder::PVWert, ".", true},
      {&TEingabeSichten::Kirchensteuersatz, &TZahlfelder::Kirchensteuersatz, "10", true},
      {&TEingabeSichten::Kirchensteuersatz, &TZahlfelder::Kirchensteuersatz, "acht", false},
      {&TEingabeSichten::Jahr, &TZahlfelder::Jahr, "neunzehn", false},
      {&TEingabeSichten::Jahr, &TZahlfelder::Jahr, "$7CD", true},
      {&TEingabeSichten::Jahr, &TZahlfelder::Jahr, "", true},
  };
  const TEingabeTexte vorgaben;
  for (const auto& f : faelle) {
    TEingabeSichten t = Sichten(vorgaben);
    t.*f.feld = f.text;
    std::string start;
    TLohnEingabe e;
    TZahlfelder zahlen;
    EingabeLesen(t, start, e, zahlen);
    EXPECT_EQ(zahlen.*f.zahl, f.erwartet) << f.text;
    // The defaults all count as numbers, so the one replaced field alone decides Alle().
    EXPECT_EQ(zahlen.Alle(), f.erwartet) << f.text;
  }
  // Told whole also when the tax class then fails.
  TEingabeSichten t = Sichten(vorgaben);
  t.BruttoMonat = "viel";
  t.Steuerklasse = "7";
  std::string start;
  TLohnEingabe e;
  TZahlfelder zahlen;
  // The flags come back through a reference, so they remain readable after the throw.
  EXPECT_THROW(EingabeLesen(t, start, e, zahlen), ESteuerklasseUngueltig);
  EXPECT_FALSE(zahlen.BruttoMonat);
  EXPECT_TRUE(zahlen.Jahr);
}

}  // namespace
}  // namespace salrix
