// The pay slip printout on the recording printer: rows, fonts, line steps and the amount column.
#include "calc/reports/abrechnungsdruck.h"

#include <gtest/gtest.h>

#include "calc/engine/lohnabrechnung.h"
#include "calc/reports/druckauftrag.h"
#include "tests/platform/attrappen/druckaufzeichnung.h"

namespace salrix {
namespace {

using testhilfe::TDruckaufzeichnung;
using TArt = TDruckaufzeichnung::TArt;

// 10 points: 33 units high, 14 points: 35; every character 10 units wide.
void Masse(TDruckaufzeichnung& d) {
  d.Hoehenmass = [](const plattform::TSchrift& s) { return s.Punkte == 14 ? 35 : 33; };
  d.Breitenmass = [](const plattform::TSchrift&, std::string_view text) { return 10 * static_cast<int>(text.size()); };
  d.Hoehe = 3000;
  d.Breite = 2000;
}

std::vector<TAbrechnungszeile> Zeilen(const TEingabeTexte& e) {
  std::string start;
  const TLohnEingabe eingabe = EingabeLesen(e, start);
  return AbrechnungszeilenBilden(e, eingabe.Kinder, AbrechnungstexteBilden(eingabe, LohnabrechnungBerechnen(eingabe)));
}

TEST(Abrechnungsdruck, ZeilenWieDasFensterSieZeigt) {
  TEingabeTexte e;
  e.Kinder = "1,5";
  e.Empfaenger = "M\xFCller";
  const auto z = Zeilen(e);
  ASSERT_EQ(z.size(), 14u) << "with the child benefit row";
  EXPECT_EQ(z[0].Links, "Steuerklasse:");
  EXPECT_EQ(z[0].Betrag, "1");
  EXPECT_EQ(z[0].Bemerkung, "1,5 Kinder") << "as typed";
  EXPECT_EQ(z[1].Links, "Monatlicher Krankenkassenbeitrag [%]:");
  EXPECT_EQ(z[1].Betrag, "13.5");
  EXPECT_EQ(z[2].Links, "Monatlicher Pflegeversicherungsbeitrag [%]:");
  EXPECT_EQ(z[3].Links, "Kirchensteuersatz [%]:");
  EXPECT_EQ(z[4].Links, "Bruttolohn/gehalt:");
  EXPECT_EQ(z[4].Betrag, "   4500.00");
  EXPECT_EQ(z[4].Bemerkung, "(Steuerbrutto: 4500.00)");
  EXPECT_EQ(z[8].Links, "Krankenkassenbeitrag");
  EXPECT_EQ(z[8].Bemerkung, "(SV-Brutto: 4500.00)");
  EXPECT_EQ(z[12].Links, "Kindergeld:");
  EXPECT_EQ(z[13].Links, "Auszahlungsbetrag:");

  e.Kinder = "0";
  e.KVProzent = false;
  e.KVWert = "300";
  e.PVProzent = false;
  const auto ohne = Zeilen(e);
  ASSERT_EQ(ohne.size(), 13u) << "no child benefit row";
  EXPECT_EQ(ohne[0].Bemerkung, "Keine Kinder");
  EXPECT_EQ(ohne[1].Links, "Monatlicher Krankenkassenbeitrag:");
  EXPECT_EQ(ohne[2].Links, "Monatlicher Pflegeversicherungsbeitrag:");
  EXPECT_EQ(ohne[8].Links, "Arbeitgeberzuschu\xDF freiw. Krankenkasse");
  EXPECT_EQ(ohne[12].Links, "Auszahlungsbetrag:");

  // Classes 5 and 6 count no children, whatever the field says.
  e.Steuerklasse = "5";
  e.Kinder = "2";
  EXPECT_EQ(Zeilen(e)[0].Bemerkung, "Keine Kinder");
}

// What a printout holds, for the name of its PDF file: the parts that are there, one blank apart.
TEST(Abrechnungsdruck, Dokumentnamen) {
  EXPECT_EQ(Abrechnungsdokument("SALARIX V. 1.04", "J\xFCrgen M\xFCller", "M\xE4rz", 1996),
            "SALARIX V. 1.04 Gehaltsabrechnung J\xFCrgen M\xFCller M\xE4rz 1996");
  EXPECT_EQ(Abrechnungsdokument("SALARIX V. 1.04", "", "Januar", 1997),
            "SALARIX V. 1.04 Gehaltsabrechnung Januar 1997");
  EXPECT_EQ(Abrechnungsdokument("SALARIX V. 1.04", "Erika", "", 1997), "SALARIX V. 1.04 Gehaltsabrechnung Erika 1997")
      << "no month selected";
  EXPECT_EQ(Tabellendokument("SALARIX V. 1.04", 1996), "SALARIX V. 1.04 Lohnsteuertabelle 1996");
}

TEST(Abrechnungsdruck, SeiteMitTitelZeilenschrittUndBetragsspalte) {
  TDruckaufzeichnung d;
  Masse(d);
  TPrintSet p(d);
  const std::vector<TAbrechnungszeile> zeilen = {{"Steuerklasse:", "1", "Keine Kinder"},
                                                 {"Krankenkasse:", "13.5", {}},
                                                 {"Pflege:", "13,5", {}},
                                                 {"Mischung:", "1.234,5", {}},
                                                 {"Auszahlungsbetrag:", "   2673.57", {}}};
  AbrechnungDrucken(d, p, "SALARIX V. 1.04", "SALARIX V. 1.04 Gehaltsabrechnung Januar 1997",
                    "Gehaltsabrechnung f\xFCr , Januar 1997", zeilen);

  EXPECT_EQ(d.Ausrichtung(), plattform::TAusrichtung::Hochformat);
  EXPECT_EQ(d.Aufrufe(TArt::Titel).front().Text, "SALARIX V. 1.04");
  EXPECT_EQ(d.Dokumentname(), "SALARIX V. 1.04 Gehaltsabrechnung Januar 1997");
  const auto t = d.Aufrufe(TArt::Text);
  ASSERT_EQ(t.size(), 1u + 5u + 5u + 1u);  // title, left texts, amounts, one remark
  // The title twelve 10-point heights above the middle, centred, 14 points bold underlined.
  EXPECT_EQ(t[0].Y, 3000 / 2 - 12 * 33);
  EXPECT_EQ(t[0].Text, "Gehaltsabrechnung f\xFCr , Januar 1997");
  EXPECT_EQ(t[0].X, (2000 - 10 * 35) / 2);
  EXPECT_EQ(t[0].Schrift.Punkte, 14);
  EXPECT_TRUE(t[0].Schrift.Fett && t[0].Schrift.Unterstrichen);
  EXPECT_EQ(t[0].Schrift.Name, "MS Sans Serif");
  // The step after the title in 14 points: 35 x 1.5 = 52.5 to 52; then 33 x 1.5 = 49.5 to 50.
  const int erste = t[0].Y + 52;
  const int spalte = 1000 + 10 * 12;
  struct Erwartet {
    std::size_t index;
    int x;
    int y;
  };
  const Erwartet erwartet[] = {
      {1, 1000 - 10 * 15, erste},          // "Steuerklasse:" ends an "AB" left of the middle
      {2, 1000 + 10 * 15, erste},          // the remark
      {3, spalte - 10 * 1, erste},         // "1": no separator, it ends on the column
      {5, spalte - 10 * 3, erste + 50},    // "13.5": the right edge of the point on the column
      {7, spalte - 10 * 3, erste + 100},   // "13,5" likewise
      {9, spalte - 10 * 6, erste + 150},   // "1.234,5": the comma wins
      {11, spalte - 10 * 8, erste + 200},  // leading blanks count
  };
  for (const Erwartet& e : erwartet) {
    EXPECT_EQ(t[e.index].X, e.x) << t[e.index].Text;
    EXPECT_EQ(t[e.index].Y, e.y) << t[e.index].Text;
  }
  EXPECT_FALSE(t[1].Schrift.Fett);
  EXPECT_EQ(t[1].Schrift.Punkte, 10);
  EXPECT_TRUE(t[10].Schrift.Fett && t[10].Schrift.Unterstrichen) << "the payout row";
  EXPECT_TRUE(t[11].Schrift.Fett && t[11].Schrift.Unterstrichen);
  EXPECT_EQ(d.Aufrufe(TArt::NeueSeite).size(), 0u);
  EXPECT_EQ(d.Aufrufe(TArt::Beenden).size(), 1u);
}

TEST(Abrechnungsdruck, FehlerDerDruckrichtungDruckenNichts) {
  TDruckaufzeichnung d;
  d.TreiberFehlt = true;
  TPrintSet p(d);
  EXPECT_THROW(AbrechnungDrucken(d, p, "SALARIX V. 1.04", "Dokument", "Kopf", {{"a", "1", {}}}), plattform::EPrinter);
  EXPECT_TRUE(d.Aufrufe(TArt::Beginnen).empty());
  EXPECT_TRUE(d.Aufrufe(TArt::Text).empty());
}

TEST(Abrechnungsdruck, Trennerstelle) {
  EXPECT_EQ(Trennerstelle("1"), 1u);
  EXPECT_EQ(Trennerstelle("13.5"), 3u);
  EXPECT_EQ(Trennerstelle("13,5"), 3u);
  EXPECT_EQ(Trennerstelle("1.234,5"), 6u);
  EXPECT_EQ(Trennerstelle("   -868.08"), 8u);
  EXPECT_EQ(Trennerstelle(""), 0u);
}

}  // namespace
}  // namespace salrix
