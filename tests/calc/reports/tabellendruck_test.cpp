// The paged table printout on the recording printer: a page of exactly 60 line heights holds
// nine wage steps below its headings.
#include "calc/reports/tabellendruck.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "calc/reports/lohnsteuertabelle.h"
#include "tests/platform/attrappen/druckaufzeichnung.h"

namespace salrix {
namespace {

using testhilfe::TDruckaufzeichnung;
using TArt = TDruckaufzeichnung::TArt;

constexpr int kH = 60;  // 50 units of text height x 1.2
constexpr std::string_view kTitel = "SALARIX Monatliche Lohnsteuertabelle 1997";

// "        | II  |..." or the wage and "| I   |...": a line of a tax class, no heading.
bool IstKlassenzeile(const std::string& text) {
  return text.size() > 10 && text[8] == '|' && (text[10] == 'I' || text[10] == 'V');
}

struct TSeite {
  std::vector<TDruckaufzeichnung::TAufruf> Texte;
  std::vector<TDruckaufzeichnung::TAufruf> Linien;  // pairs: move to, line to
};

class Tabellendruck : public ::testing::Test {
 protected:
  Tabellendruck() {
    drucker_.Hoehenmass = [](const plattform::TSchrift&) { return 50; };
    drucker_.Hoehe = 60 * kH;
  }

  // Prints and cuts the calls into pages at each new page.
  std::vector<TSeite> Drucken(bool beamter, int limit, bool querformat = true) {
    zeilen_ = LohnsteuertabelleZeilen("4500", beamter, 1997);
    TPrintSet druckrichtung(drucker_);
    TabelleDrucken(drucker_, druckrichtung, zeilen_, kTitel, "SALARIX V. 1.04",
                   "SALARIX V. 1.04 Lohnsteuertabelle 1997", {"Courier New", 6}, querformat, limit);
    std::vector<TSeite> seiten(1);
    for (const auto& a : drucker_.Aufrufe()) {
      if (a.Art == TArt::NeueSeite) seiten.emplace_back();
      if (a.Art == TArt::Text) seiten.back().Texte.push_back(a);
      if (a.Art == TArt::Bewegen || a.Art == TArt::Linie) seiten.back().Linien.push_back(a);
    }
    return seiten;
  }

  // The class lines of a page, counted in wage steps.
  std::size_t Stufen(const TSeite& s) const {
    const auto n = std::count_if(s.Texte.begin(), s.Texte.end(), [](const auto& t) { return IstKlassenzeile(t.Text); });
    return static_cast<std::size_t>(n) / 6;
  }

  TDruckaufzeichnung drucker_;
  std::vector<std::string> zeilen_;
};

// The columns need a fixed pitch: a font the printer has none of by that name prints in the
// table's own font.
TEST_F(Tabellendruck, NurNichtproportionaleSchriften) {
  drucker_.Festbreiten = [](std::string_view name) { return name == "Courier New" || name == "DejaVu Sans Mono"; };
  EXPECT_EQ(Tabellenschriftname(drucker_, "DejaVu Sans Mono"), "DejaVu Sans Mono");
  EXPECT_EQ(Tabellenschriftname(drucker_, "Arial"), "Courier New");
  const std::vector<std::string> zeilen = LohnsteuertabelleZeilen("4500", false, 1997);
  TPrintSet druckrichtung(drucker_);
  TabelleDrucken(drucker_, druckrichtung, zeilen, kTitel, "SALARIX V. 1.04", "Tabelle", {"Arial", 7}, true, 1);
  for (const auto& t : drucker_.Aufrufe(TArt::Text)) {
    EXPECT_EQ(t.Schrift.Name, "Courier New");
    EXPECT_EQ(t.Schrift.Punkte, 7);
  }
}

TEST_F(Tabellendruck, NeunStufenJeSeiteFuenfSeiten) {
  const std::vector<TSeite> seiten = Drucken(false, 0);
  ASSERT_EQ(seiten.size(), 5u) << "a limit of 0 prints every page";
  for (std::size_t n = 0; n < 4; ++n) EXPECT_EQ(Stufen(seiten[n]), 9u) << "page " << n + 1;
  EXPECT_EQ(Stufen(seiten[4]), 5u);
  // The last line of the table is the last one printed.
  EXPECT_EQ(seiten[4].Texte.back().Text, zeilen_.back());
  EXPECT_EQ(drucker_.Aufrufe(TArt::Beenden).size(), 1u);
  EXPECT_EQ(drucker_.Aufrufe(TArt::Titel).front().Text, "SALARIX V. 1.04");
  EXPECT_EQ(drucker_.Dokumentname(), "SALARIX V. 1.04 Lohnsteuertabelle 1997");
}

TEST_F(Tabellendruck, SeitenLimit) {
  struct Fall {
    int limit;
    std::size_t seiten;
    std::size_t stufen;
  };
  for (const Fall fall : {Fall{3, 3, 27}, Fall{1, 1, 9}, Fall{9, 5, 41}, Fall{5, 5, 41}, Fall{4, 4, 36}}) {
    TDruckaufzeichnung drucker;
    drucker.Hoehenmass = drucker_.Hoehenmass;
    drucker.Hoehe = drucker_.Hoehe;
    const std::vector<std::string> zeilen = LohnsteuertabelleZeilen("4500", false, 1997);
    TPrintSet druckrichtung(drucker);
    TabelleDrucken(drucker, druckrichtung, zeilen, kTitel, "SALARIX V. 1.04", "Tabelle", {"Courier New", 6}, true,
                   fall.limit);
    EXPECT_EQ(drucker.Aufrufe(TArt::NeueSeite).size(), fall.seiten - 1) << "limit " << fall.limit;
    const auto texte = drucker.Aufrufe(TArt::Text);
    const auto klassenzeilen =
        std::count_if(texte.begin(), texte.end(), [](const auto& t) { return IstKlassenzeile(t.Text); });
    EXPECT_EQ(static_cast<std::size_t>(klassenzeilen), 6 * fall.stufen) << "limit " << fall.limit;
    EXPECT_EQ(drucker.Aufrufe(TArt::Linie).size(), 10 * fall.seiten) << "rules on every page";
  }
}

TEST_F(Tabellendruck, TitelKopfUndSpaltenlinien) {
  const std::vector<TSeite> seiten = Drucken(false, 0);
  // The rules stand at the centre of every "|" of H1: 6 units per character at 6 points.
  std::vector<int> mitten;
  for (std::size_t k = 0; k < zeilen_[0].size(); ++k) {
    if (zeilen_[0][k] == '|') mitten.push_back(10 + 6 * static_cast<int>(k) + 3);
  }
  ASSERT_EQ(mitten.size(), 10u);
  for (std::size_t n = 0; n < seiten.size(); ++n) {
    SCOPED_TRACE("page " + std::to_string(n + 1));
    const auto& t = seiten[n].Texte;
    const std::size_t kopf = n == 0 ? 1 : 0;
    if (n == 0) {
      EXPECT_EQ(t[0].Text, kTitel);
      EXPECT_EQ(t[0].Y, kH);
      EXPECT_TRUE(t[0].Schrift.Fett);
    }
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(t[kopf + k].Text, zeilen_[k]);
      EXPECT_EQ(t[kopf + k].Y, static_cast<int>(kopf + k + 1) * kH);
      EXPECT_EQ(t[kopf + k].Schrift.Unterstrichen, k == 2);
      EXPECT_FALSE(t[kopf + k].Schrift.Fett);
    }
    for (const auto& zeile : t) {
      EXPECT_EQ(zeile.X, 10);
      EXPECT_EQ(zeile.Schrift.Name, "Courier New");
      EXPECT_EQ(zeile.Schrift.Punkte, 6);
    }
    // Lines follow each other h apart.
    for (std::size_t k = 1; k < t.size(); ++k) EXPECT_EQ(t[k].Y - t[k - 1].Y, kH);

    const auto& l = seiten[n].Linien;
    ASSERT_EQ(l.size(), 20u);
    for (std::size_t k = 0; k < 10; ++k) {
      EXPECT_EQ(l[2 * k].Art, TArt::Bewegen);
      EXPECT_EQ(l[2 * k].X, mitten[k]);
      EXPECT_EQ(l[2 * k].Y, t.back().Y + kH) << "from below the last line";
      EXPECT_EQ(l[2 * k + 1].Art, TArt::Linie);
      EXPECT_EQ(l[2 * k + 1].X, mitten[k]);
      EXPECT_EQ(l[2 * k + 1].Y, n == 0 ? 2 * kH : kH) << "up to the top of H1";
      EXPECT_EQ(l[2 * k + 1].Stift, 2);
    }
  }
  // The title is on page 1 only.
  for (std::size_t n = 1; n < seiten.size(); ++n) EXPECT_EQ(seiten[n].Texte[0].Text, zeilen_[0]);
}

// Decided for the civil servant table: its own line is a second title line on page 1, and H1 to
// H3 after it head every page and give the rules.
TEST_F(Tabellendruck, BeamtentabelleMitZweitemTitel) {
  const std::vector<TSeite> seiten = Drucken(true, 0);
  ASSERT_EQ(zeilen_.size(), 250u);
  const auto& erste = seiten[0].Texte;
  EXPECT_EQ(erste[0].Text, kTitel);
  EXPECT_EQ(erste[1].Text, kBeamtenzeile);
  EXPECT_EQ(erste[1].Y, 2 * kH);
  EXPECT_TRUE(erste[1].Schrift.Fett);
  EXPECT_EQ(erste[2].Text, zeilen_[1]);
  EXPECT_EQ(erste[4].Text, zeilen_[3]);
  EXPECT_TRUE(erste[4].Schrift.Unterstrichen);
  EXPECT_EQ(seiten[0].Linien[1].Y, 3 * kH) << "the rules begin at H1";
  EXPECT_EQ(Stufen(seiten[0]), 8u) << "one line less room on page 1";
  EXPECT_EQ(seiten[1].Texte[0].Text, zeilen_[1]) << "later pages: H1 to H3 only";
  std::size_t stufen = 0;
  for (const TSeite& s : seiten) stufen += Stufen(s);
  EXPECT_EQ(stufen, 41u);
  EXPECT_EQ(seiten[0].Linien[0].X, 10 + 3 + 6 * 8) << "the first | of H1";
}

TEST_F(Tabellendruck, AusrichtungVorDemAuftrag) {
  Drucken(false, 1, false);
  const auto& a = drucker_.Aufrufe();
  ASSERT_GE(a.size(), 3u);
  EXPECT_EQ(a[0].Art, TArt::Ausrichtung);
  EXPECT_EQ(a[0].Text, "hoch");
  EXPECT_EQ(a[1].Art, TArt::Treiber);
  EXPECT_EQ(drucker_.Auftragseinstellungen().dmOrientation, plattform::DMORIENT_PORTRAIT);
  EXPECT_EQ(a[2].Art, TArt::Titel);
}

// A font so large that no step fits below the headings: each page still takes one step, and the
// printout ends.
TEST_F(Tabellendruck, ZuKleineSeiteNimmtDochEineStufe) {
  drucker_.Hoehe = 8 * kH;
  const std::vector<TSeite> seiten = Drucken(false, 0);
  EXPECT_EQ(seiten.size(), 41u);
  for (const TSeite& s : seiten) EXPECT_EQ(Stufen(s), 1u);
}

TEST(GeradeGerundet, HalbeZurGeradenNachbarzahl) {
  EXPECT_EQ(GeradeGerundet(49.5L), 50);
  EXPECT_EQ(GeradeGerundet(52.5L), 52);
  EXPECT_EQ(GeradeGerundet(60.4L), 60);
  EXPECT_EQ(GeradeGerundet(60.6L), 61);
}

}  // namespace
}  // namespace salrix
