// Changing an archive: which members the new one holds for add, update, freshen, delete and
// convert, in which order, and what it holds of each.
#include "install/arc/arc_aendern.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "install/arc/arc_inhalt.h"
#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/speicher_ports.h"
#include "tests/install/arc/testlauf.h"

namespace deplox::test {
namespace {

using ::testing::ElementsAre;
using TArt = TArcSchritt::TArt;

constexpr std::uint16_t kTag = 0x5D94;                // 20.12.2026
constexpr std::uint16_t kMittag = 0x6000;             // 12:00:00
constexpr arc::TDosZeit kFrueher{kTag, kMittag - 1};  // two seconds before
constexpr arc::TDosZeit kGleich{kTag, kMittag};
constexpr arc::TDosZeit kSpaeter{kTag, kMittag + 1};

TTestMitglied Alt(const std::string& name, const std::string& inhalt, std::uint8_t methode = 2) {
  TTestMitglied m = Kodiert(methode, name, Bytes(inhalt));
  m.Datum = kTag;
  m.Zeit = kMittag;
  return m;
}

// The old archive in memory, the files beside it, and what writing a plan reads.
struct TAenderung : TArcPlanQuellen {
  TBytes Archiv;
  std::vector<TArcMitglied> Mitglieder;
  std::vector<TArcDatei> Dateien;
  std::vector<TBytes> Inhalte;
  std::vector<std::unique_ptr<TSpeicherQuelle>> Quellen;

  TAenderung(const std::vector<TTestMitglied>& alt,
             const std::vector<std::tuple<std::string, std::string, arc::TDosZeit>>& dateien)
      : Archiv(test::Archiv(alt)) {
    TLauf lauf;
    lauf.Fs.Dateien[kArchiv] = Archiv;
    Mitglieder = ArcInhalt(kArchiv, lauf.Fs).Mitglieder;
    for (const auto& [name, inhalt, zeit] : dateien) {
      Dateien.push_back({"ordner/" + name, name, zeit});
      Inhalte.push_back(Bytes(inhalt));
    }
  }

  TArcQuelle& Quelle(TBytes daten) {
    Quellen.push_back(std::make_unique<TSpeicherQuelle>(std::move(daten)));
    return *Quellen.back();
  }
  TArcQuelle& Gespeichert(const TArcMitglied& m) override {
    const auto anfang = Archiv.begin() + static_cast<std::ptrdiff_t>(m.Position);
    return Quelle(TBytes(anfang, anfang + m.Eintrag.Groesse));
  }
  TArcQuelle& Datei(std::size_t i) override { return Quelle(Inhalte[i]); }
  TArcQuelle& Entpackt(std::size_t alt) override {
    TLauf lauf;
    lauf.Extrahieren(Archiv);
    return Quelle(lauf.Datei(NameText(Mitglieder[alt].Eintrag)));
  }

  // The new archive: each member as "NAME=inhalt".
  std::vector<std::string> Schreiben(const TArcPlan& plan, const TArcSchreibwahl& wahl = {}) {
    TSpeicherAusgabe aus;
    ArcPlanSchreiben(plan, Mitglieder, Dateien, *this, aus, wahl);
    TLauf lauf;
    EXPECT_THAT(lauf.Extrahieren(aus.Daten).Meldungen, ::testing::IsEmpty());
    std::vector<std::string> namen;
    for (const TArcMitglied& m : ArcInhalt(kArchiv, lauf.Fs).Mitglieder) {
      const std::string name = NameText(m.Eintrag);
      const TBytes& d = lauf.Datei(name);
      namen.push_back(name + "=" + std::string(d.begin(), d.end()));
    }
    Neu = aus.Daten;
    return namen;
  }
  TBytes Neu;  // the new archive of the last Schreiben
};

TEST(ArcAendern, HinzufuegenAktualisierenAuffrischenNachDerZeit) {
  struct Fall {
    TArcAenderung Art;
    std::vector<std::string> Ergebnis;
  };
  // Old: A, B and D at 12:00:00. Files: B two seconds older, C new, D two seconds newer, and E at
  // the same time as nothing (new).
  const Fall faelle[] = {
      {TArcAenderung::Hinzufuegen, {"A.TXT=a alt", "B.TXT=b neu", "C.TXT=c neu", "D.TXT=d neu", "E.TXT=e neu"}},
      {TArcAenderung::Aktualisieren, {"A.TXT=a alt", "B.TXT=b alt", "C.TXT=c neu", "D.TXT=d neu", "E.TXT=e neu"}},
      {TArcAenderung::Auffrischen, {"A.TXT=a alt", "B.TXT=b alt", "D.TXT=d neu"}},
  };
  for (const Fall& f : faelle) {
    TAenderung a({Alt("A.TXT", "a alt"), Alt("B.TXT", "b alt"), Alt("D.TXT", "d alt")}, {{"D.TXT", "d neu", kSpaeter},
                                                                                         {"B.TXT", "b neu", kFrueher},
                                                                                         {"C.TXT", "c neu", kGleich},
                                                                                         {"E.TXT", "e neu", kGleich}});
    arc::TArcAuswahl alle;
    const TArcPlan plan = ArcPlanen(a.Mitglieder, a.Dateien, f.Art, alle);
    EXPECT_EQ(a.Schreiben(plan), f.Ergebnis) << static_cast<int>(f.Art);
    EXPECT_TRUE(plan.Aendert());
  }
}

TEST(ArcAendern, GleicheZeitIstNichtNeuer) {
  TAenderung a({Alt("A.TXT", "a alt")}, {{"A.TXT", "a neu", kGleich}});
  arc::TArcAuswahl alle;
  for (TArcAenderung art : {TArcAenderung::Aktualisieren, TArcAenderung::Auffrischen}) {
    const TArcPlan plan = ArcPlanen(a.Mitglieder, a.Dateien, art, alle);
    EXPECT_FALSE(plan.Aendert());
    EXPECT_THAT(a.Schreiben(plan), ElementsAre("A.TXT=a alt"));
  }
}

TEST(ArcAendern, ReihenfolgeUndGrossKleinschreibung) {
  // arc keeps the case of its names; ours are capitals and take the place of the same name. An
  // archive out of order stays so, new names go before the first greater one.
  TAenderung a({Alt("d.txt", "d alt"), Alt("b.txt", "b alt")},
               {{"B.TXT", "b neu", kGleich}, {"C.TXT", "c neu", kGleich}, {"Z.TXT", "z neu", kGleich}});
  arc::TArcAuswahl alle;
  const TArcPlan plan = ArcPlanen(a.Mitglieder, a.Dateien, TArcAenderung::Hinzufuegen, alle);
  EXPECT_THAT(a.Schreiben(plan), ElementsAre("C.TXT=c neu", "d.txt=d alt", "B.TXT=b neu", "Z.TXT=z neu"));
}

TEST(ArcAendern, LoeschenUndUmwandeln) {
  const std::vector<TTestMitglied> alt = {Alt("A.TXT", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"), Alt("B.DAT", "bbb"),
                                          Alt("C.TXT", "c c c c c c c c c c c c c c")};
  {
    TAenderung a(alt, {});
    arc::TArcAuswahl masken({"b*.*", "X.Y"});
    const TArcPlan plan = ArcPlanen(a.Mitglieder, a.Dateien, TArcAenderung::Loeschen, masken);
    EXPECT_THAT(plan.Entfernt, ElementsAre(1u));
    EXPECT_THAT(masken.Unbenutzt(), ElementsAre("X.Y"));
    EXPECT_THAT(a.Schreiben(plan),
                ElementsAre("A.TXT=aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "C.TXT=c c c c c c c c c c c c c c"));
  }
  {
    // The stored members that the mask takes are encoded anew with the best method, date and
    // time kept; the others are copied byte for byte.
    TAenderung a(alt, {});
    arc::TArcAuswahl masken({"*.TXT"});
    const TArcPlan plan = ArcPlanen(a.Mitglieder, a.Dateien, TArcAenderung::Umwandeln, masken);
    ASSERT_EQ(plan.Schritte.size(), 3u);
    EXPECT_EQ(plan.Schritte[0].Art, TArt::Umgewandelt);
    EXPECT_EQ(plan.Schritte[1].Art, TArt::Behalten);
    a.Schreiben(plan);
    TLauf lauf;
    lauf.Fs.Dateien[kArchiv] = a.Neu;
    const std::vector<TArcMitglied> neu = ArcInhalt(kArchiv, lauf.Fs).Mitglieder;
    ASSERT_EQ(neu.size(), 3u);
    EXPECT_EQ(neu[0].Methode, 3);  // the run of "a" is packed
    EXPECT_EQ(neu[0].Eintrag.Datum, kTag);
    EXPECT_EQ(neu[0].Eintrag.Zeit, kMittag);
    EXPECT_EQ(neu[1].Methode, 2);
    const auto kopie = [](const TBytes& archiv, const TArcMitglied& m) {
      return TBytes(archiv.begin() + static_cast<std::ptrdiff_t>(m.Position) - 29,
                    archiv.begin() + static_cast<std::ptrdiff_t>(m.Position + m.Eintrag.Groesse));
    };
    EXPECT_EQ(kopie(a.Neu, neu[1]), kopie(a.Archiv, a.Mitglieder[1]));
  }
}

TEST(ArcAendern, ZweiDateienEinName) {
  TAenderung a({}, {{"A.TXT", "1", kGleich}, {"a.txt", "2", kGleich}});
  arc::TArcAuswahl alle;
  EXPECT_THROW(ArcPlanen(a.Mitglieder, a.Dateien, TArcAenderung::Hinzufuegen, alle), EArcSchreibfehler);
}

}  // namespace
}  // namespace deplox::test
