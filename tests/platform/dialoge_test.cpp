#include "platform/fenster/dialoge.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/platform/qt_druck.h"

#include <algorithm>

#include "platform/fenster/anwendung.h"

namespace {

using plattform::TDialogSkript;
using plattform::TKnopf;
using plattform::TMeldungsart;

TEST(Dialoge, ArtenTragenIhreTitelUndKnoepfeIhreTexte) {
  EXPECT_EQ(plattform::Meldungstitel(TMeldungsart::Warnung), QStringLiteral("Warnung"));
  EXPECT_EQ(plattform::Meldungstitel(TMeldungsart::Fehler), QStringLiteral("Fehler"));
  EXPECT_EQ(plattform::Meldungstitel(TMeldungsart::Information), QStringLiteral("Information"));
  EXPECT_EQ(plattform::Meldungstitel(TMeldungsart::Bestaetigung), QStringLiteral("Bestätigen"));
  EXPECT_EQ(plattform::Meldungstitel(TMeldungsart::Ohne), QStringLiteral("plattform_fenster_tests"));

  const std::pair<TKnopf, const char*> knoepfe[] = {
      {TKnopf::Ja, "&Ja"},           {TKnopf::Nein, "&Nein"},
      {TKnopf::OK, "&OK"},           {TKnopf::Abbrechen, "&Abbruch"},
      {TKnopf::Abbruch, "Abbruch"},  {TKnopf::Wiederholen, "&Wiederholen"},
      {TKnopf::Ignorieren, "&Ignorieren"}, {TKnopf::Alles, "&Alles"},
      {TKnopf::Hilfe, "&Hilfe"},
  };
  for (const auto& [knopf, text] : knoepfe) EXPECT_EQ(plattform::Knopftext(knopf), QString::fromUtf8(text));
}

TEST(Dialoge, SkriptAntwortetDerReiheNachUndZeichnetAuf) {
  TDialogSkript skript;
  skript.Knopf(TKnopf::Alles);
  EXPECT_EQ(plattform::Meldung(QStringLiteral("Datei überschreiben?"), TMeldungsart::Warnung,
                               {TKnopf::Nein, TKnopf::OK, TKnopf::Abbrechen, TKnopf::Alles}),
            TKnopf::Alles);
  // Without a prepared answer the first button counts, and the test can see it.
  EXPECT_EQ(plattform::Meldung(QStringLiteral("Weiter?"), TMeldungsart::Bestaetigung,
                               {TKnopf::OK, TKnopf::Abbrechen}),
            TKnopf::OK);
  ASSERT_EQ(skript.Meldungen().size(), 2u);
  const auto& erste = skript.Meldungen()[0];
  EXPECT_EQ(erste.art, TMeldungsart::Warnung);
  EXPECT_EQ(erste.titel, QStringLiteral("Warnung"));
  EXPECT_EQ(erste.text, QStringLiteral("Datei überschreiben?"));
  EXPECT_EQ(erste.knoepfe,
            (std::vector<TKnopf>{TKnopf::Nein, TKnopf::OK, TKnopf::Abbrechen, TKnopf::Alles}));
  EXPECT_EQ(skript.Meldungen()[1].titel, QStringLiteral("Bestätigen"));
  EXPECT_EQ(skript.Unbeantwortet(), 1);
}

TEST(Dialoge, SkriptFuerEingabeUndSchrift) {
  TDialogSkript skript;
  skript.Text(QStringLiteral("5000"));
  skript.Text(std::nullopt);
  skript.Schrift(QFont(QStringLiteral("DejaVu Sans Mono"), 10));

  QString wert = QStringLiteral("4500");
  EXPECT_TRUE(plattform::Eingabe(QStringLiteral("Lohnsteuertabelle"), QStringLiteral("Ab monatl. Einkommen:"), wert));
  EXPECT_EQ(wert, QStringLiteral("5000"));
  EXPECT_FALSE(plattform::Eingabe(QStringLiteral("T"), QStringLiteral("P"), wert));
  EXPECT_EQ(wert, QStringLiteral("5000")) << "Cancel leaves the text alone";
  ASSERT_EQ(skript.Eingaben().size(), 2u);
  EXPECT_EQ(skript.Eingaben()[0].vorgabe, QStringLiteral("4500"));
  EXPECT_EQ(skript.Eingaben()[0].aufforderung, QStringLiteral("Ab monatl. Einkommen:"));

  const auto schrift = plattform::Schriftwahl(QFont());
  ASSERT_TRUE(schrift.has_value());
  EXPECT_EQ(schrift->pointSize(), 10);
  EXPECT_FALSE(plattform::Schriftwahl(QFont()).has_value());
  EXPECT_EQ(skript.Schriftfragen(), 2);
}

TEST(Dialoge, SkripteLassenSichVerschachteln) {
  TDialogSkript aussen;
  {
    TDialogSkript innen;
    plattform::Meldung(QStringLiteral("innen"), TMeldungsart::Information, {TKnopf::OK});
    EXPECT_EQ(innen.Meldungen().size(), 1u);
  }
  plattform::Meldung(QStringLiteral("aussen"), TMeldungsart::Information, {TKnopf::OK});
  ASSERT_EQ(aussen.Meldungen().size(), 1u);
  EXPECT_EQ(aussen.Meldungen()[0].text, QStringLiteral("aussen"));
}

// The one test of the real box: it is answered from a timer, and its buttons must stand in the
// caller's order whatever Qt's button box would do with their roles.
TEST(Dialoge, EchteMeldungHaeltDieReihenfolgeDerKnoepfe) {
  std::vector<QString> gesehen;
  QString titel;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    titel = box->windowTitle();
    auto knoepfe = box->buttons();
    std::sort(knoepfe.begin(), knoepfe.end(),
              [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    for (auto* k : knoepfe) gesehen.push_back(k->text());
    knoepfe[2]->click();
  });
  const TKnopf antwort = plattform::Meldung(
      QStringLiteral("Datei überschreiben?"), TMeldungsart::Warnung,
      {TKnopf::Nein, TKnopf::OK, TKnopf::Abbrechen, TKnopf::Alles});
  EXPECT_EQ(antwort, TKnopf::Abbrechen);
  EXPECT_EQ(titel, QStringLiteral("Warnung"));
  EXPECT_EQ(gesehen, (std::vector<QString>{QStringLiteral("&Nein"), QStringLiteral("&OK"),
                                           QStringLiteral("&Abbruch"), QStringLiteral("&Alles")}));
}

}  // namespace
