/*
 * Tests the dialogs in two ways: through TDialogSkript, which answers them from prepared entries
 * and records what was asked, and with the real Qt windows. A real modal dialog blocks its caller,
 * so a zero timer set beforehand acts inside the dialog's own event loop, reads what it needs and
 * closes it. The message box is also shown without a modal loop, which lets a test measure it and
 * click its buttons directly. Answers for the script must be put in before the call that uses
 * them.
 */
#include "platform/fenster/dialoge.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "platform/fenster/anwendung.h"
#include "platform/fenster/meldungsbox.h"
#include "tests/platform/attrappen/dialog_skript.h"
#include "tests/platform/qt_druck.h"

namespace {

using plattform::TKnopf;
using plattform::TMeldungsart;
using testhilfe::TDialogSkript;

// The Qt box of a message and the script of the other dialogs; the script of the boxes
// themselves is tested with the platform's core.
TEST(Dialoge, QtMeldungMitTextAusEinemSteuerelement) {
  TDialogSkript skript;
  // The answer is laid down before the question; Meldung then takes it and the script keeps text
  // and title for the checks below.
  skript.Knopf(TKnopf::Alles);
  EXPECT_EQ(plattform::Meldung(QStringLiteral("Datei überschreiben?"), TMeldungsart::Warnung,
                               {TKnopf::Nein, TKnopf::OK, TKnopf::Abbrechen, TKnopf::Alles}),
            TKnopf::Alles);
  ASSERT_EQ(skript.Meldungen().size(), 1u);
  EXPECT_EQ(skript.Meldungen()[0].text, "Datei überschreiben?");
  EXPECT_EQ(skript.Meldungen()[0].titel, "Warnung");
}

// The real font dialog, answered from the event loop it runs: it starts on the face that stands in
// for the old name, and that name stays when the user keeps the face.
TEST(Dialoge, SchriftwahlBeginntBeimErsatzUndBehaeltDenAltenNamen) {
  struct Fall {
    const char* anders;  // the face the user picks, or nullptr to keep it
    const char* ergebnis;
  };
  // Without a choice the old name comes back although the dialog showed its substitute; a face
  // picked by the user replaces the name.
  for (const Fall fall : {Fall{nullptr, "Courier New"}, Fall{"DejaVu Sans Mono", "DejaVu Sans Mono"}}) {
    QString begonnen;
    // Set before the call, because Schriftwahl returns only after the dialog is closed. The timer
    // fires once the dialog's event loop runs.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
      // If no font dialog is the active window, begonnen stays empty and the comparison with
      // "Liberation Mono" fails.
      if (dialog == nullptr) return;
      begonnen = dialog->currentFont().family();
      if (fall.anders != nullptr) dialog->setCurrentFont(QFont(QString::fromLatin1(fall.anders), 6));
      dialog->accept();
    });
    const auto schrift = plattform::Schriftwahl(QFont(QStringLiteral("Courier New"), 6));
    ASSERT_TRUE(schrift.has_value());
    EXPECT_EQ(begonnen, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(schrift->family(), QString::fromLatin1(fall.ergebnis));
    EXPECT_EQ(schrift->pointSize(), 6);
  }
}

// Qt's own texts are German whatever the locale, as every other text of the programs: the font
// dialog as the table's font buttons open it.
TEST(Dialoge, SchriftwahlSprichtDeutsch) {
  QStringList texte;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    texte << dialog->windowTitle();
    // Labels, buttons and group boxes are gathered from the whole tree below the dialog, as their
    // captions come from Qt and not from the caller.
    for (const QLabel* l : dialog->findChildren<QLabel*>()) texte << l->text();
    for (const QAbstractButton* k : dialog->findChildren<QAbstractButton*>()) texte << k->text();
    for (const QGroupBox* g : dialog->findChildren<QGroupBox*>()) texte << g->title();
    dialog->reject();
  });
  EXPECT_FALSE(plattform::Schriftwahl(QFont(QStringLiteral("Courier New"), 6)).has_value());
  // Dropping "&" lets a word match wherever its shortcut letter is; the "|" between the captions
  // keeps a word from arising out of two neighbours.
  const QString alle = texte.join(QLatin1Char('|')).remove(QLatin1Char('&'));
  for (const char* englisch : {"Select Font", "Font style", "Size", "Effects", "Strikeout", "Underline", "Sample",
                               "Cancel", "Writing System"}) {
    EXPECT_FALSE(alle.contains(QString::fromLatin1(englisch))) << englisch << " in " << alle.toStdString();
  }
  for (const char* deutsch :
       {"Schriftart", "Schriftstil", "Größe", "Effekte", "Durchgestrichen", "Unterstrichen", "Beispiel", "Abbrechen"}) {
    // Read as UTF-8 because of "Größe"; the English words above are plain ASCII, for which Latin-1
    // gives the same.
    EXPECT_TRUE(alle.contains(QString::fromUtf8(deutsch))) << deutsch << " not in " << alle.toStdString();
  }
}

TEST(Dialoge, SkriptFuerEingabeUndSchrift) {
  TDialogSkript skript;
  skript.Text(QStringLiteral("5000"));
  // No value stands for Cancel. The answers are used in the order they were put in, so this one
  // meets the second Eingabe.
  skript.Text(std::nullopt);
  skript.Schrift(QFont(QStringLiteral("DejaVu Sans Mono"), 10));

  QString wert = QStringLiteral("4500");
  EXPECT_TRUE(plattform::Eingabe(QStringLiteral("Lohnsteuertabelle"), QStringLiteral("Ab monatl. Einkommen:"), wert));
  EXPECT_EQ(wert, QStringLiteral("5000"));
  EXPECT_FALSE(plattform::Eingabe(QStringLiteral("T"), QStringLiteral("P"), wert));
  EXPECT_EQ(wert, QStringLiteral("5000")) << "Cancel leaves the text alone";
  ASSERT_EQ(skript.Eingaben().size(), 2u);
  // The script records the text as it was before the answer: "4500", not the "5000" that replaced
  // it.
  EXPECT_EQ(skript.Eingaben()[0].vorgabe, QStringLiteral("4500"));
  EXPECT_EQ(skript.Eingaben()[0].aufforderung, QStringLiteral("Ab monatl. Einkommen:"));

  const auto schrift = plattform::Schriftwahl(QFont());
  ASSERT_TRUE(schrift.has_value());
  EXPECT_EQ(schrift->pointSize(), 10);
  // The only prepared font is used up, so this call returns no value, as after a cancel; the
  // question still counts, which makes two.
  EXPECT_FALSE(plattform::Schriftwahl(QFont()).has_value());
  EXPECT_EQ(skript.Schriftfragen(), 2);
}

// The real box, shown without a modal loop: its buttons stand in the caller's order whatever
// Qt's button box would do with their roles, and the one clicked is the answer.
TEST(Dialoge, EchteMeldungsboxHaeltDieReihenfolgeDerKnoepfe) {
  plattform::TMeldungsbox box({TMeldungsart::Warnung,
                               plattform::Meldungstitel(TMeldungsart::Warnung),
                               "Datei überschreiben?",
                               {TKnopf::Nein, TKnopf::OK, TKnopf::Abbrechen, TKnopf::Alles},
                               0},
                              nullptr);
  // The layout must have placed the buttons before their x positions mean anything.
  box.show();
  EXPECT_EQ(box.windowTitle(), QStringLiteral("Warnung"));
  EXPECT_EQ(box.icon(), QMessageBox::Warning);
  auto knoepfe = box.buttons();
  // Sorted from left to right, since the list from buttons() need not follow the order on the
  // screen.
  std::sort(knoepfe.begin(), knoepfe.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
  std::vector<QString> texte;
  for (auto* k : knoepfe) texte.push_back(k->text());
  EXPECT_EQ(texte, (std::vector<QString>{QStringLiteral("&Nein"), QStringLiteral("&OK"), QStringLiteral("&Abbruch"),
                                         QStringLiteral("&Alles")}));
  EXPECT_EQ(box.defaultButton(), knoepfe[0]);
  EXPECT_EQ(box.escapeButton(), knoepfe[0]) << "Escape presses the first of no, cancel or abort";
  EXPECT_EQ(box.Antwort(), TKnopf::Nein) << "nothing pressed yet: the first";
  // The third from the left is "Abbruch"; its click must both set the answer and close the box.
  knoepfe[2]->click();
  EXPECT_EQ(box.Antwort(), TKnopf::Abbrechen);
  EXPECT_FALSE(box.isVisible());
}

// A line that fits the screen stays whole, a path with blanks too, and can be selected; the box
// and the prompt are as wide as their captions need.
TEST(Dialoge, ZeilenUndTitelGanz) {
  // Blanks give a word wrap its places to break, and the characters outside ASCII check that the
  // text survives the way through std::string.
  const QString pfad =
      QStringLiteral("/home/jürgen/Dokumente ☃/SALARIX V. 1.04 Gehaltsabrechnung Jürgen Müller März 1997 "
                     "2026-12-20 14-03-22.pdf");
  const std::string text = "Es ist kein Drucker eingerichtet. Der Ausdruck steht in der Datei\n" + pfad.toStdString();
  for (const std::string& titel :
       {std::string("Information"), std::string("SALARIX 4 WINDOWS Lohnsteuertabelle 1996")}) {
    plattform::TMeldungsbox box({TMeldungsart::Information, titel, text, {TKnopf::OK}, 0}, nullptr);
    box.show();
    // The name Qt itself gives the text label inside a QMessageBox.
    const auto* feld = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(feld, nullptr);
    EXPECT_EQ(feld->text(), QString::fromStdString(text));
    // As plain text a path or message with "<" or "&" is shown as it is and not read as markup.
    EXPECT_EQ(feld->textFormat(), Qt::PlainText);
    EXPECT_TRUE(feld->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_GE(feld->width(), feld->fontMetrics().horizontalAdvance(pfad));
    // Less than three line heights at the present width means that the two lines of the text were
    // not wrapped into more.
    EXPECT_LT(feld->heightForWidth(feld->width()), 3 * feld->fontMetrics().lineSpacing())
        << "two lines: the path is not broken at its blanks";
    // The allowance is three lines of text, the row of buttons and 80 pixels for margins; a taller
    // box holds empty space.
    EXPECT_LE(box.height(), 3 * feld->fontMetrics().lineSpacing() + box.findChild<QDialogButtonBox*>()->height() + 80)
        << "no room for lines that are not there";
    EXPECT_GE(box.width(), plattform::Titelbreite(box, box.windowTitle()));
    box.close();
  }

  // Starting values that fail the check at the end, 0 against 1, in case the timer never meets the
  // dialog.
  int breite = 0;
  int titelbreite = 1;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    breite = dialog->width();
    titelbreite = plattform::Titelbreite(*dialog, dialog->windowTitle());
    dialog->reject();
  });
  QString wert = QStringLiteral("4500");
  EXPECT_FALSE(plattform::Eingabe(QStringLiteral("Lohnsteuertabelle"), QStringLiteral("Ab monatl. Einkommen:"), wert));
  EXPECT_GE(breite, titelbreite);
}

TEST(Dialoge, ModaleFensterLaufenImSkriptNichtModal) {
  TDialogSkript skript;
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("AboutBox"));
  bool gesehen = false;
  // Stands in for the user: it gets the dialog that would have been shown, and its return value
  // becomes the result of ModalZeigen.
  skript.Fenster([&](QDialog& d) {
    gesehen = &d == &dialog;
    return static_cast<int>(QDialog::Accepted);
  });
  EXPECT_EQ(plattform::ModalZeigen(dialog), QDialog::Accepted);
  // The one handler is used up, so the second showing counts as unanswered and gives Rejected.
  EXPECT_EQ(plattform::ModalZeigen(dialog), QDialog::Rejected);
  EXPECT_TRUE(gesehen);
  // Both showings are recorded by object name, the unanswered one too.
  EXPECT_EQ(skript.ModaleFenster(), (std::vector<QString>{QStringLiteral("AboutBox"), QStringLiteral("AboutBox")}));
  EXPECT_EQ(skript.Unbeantwortet(), 1);
}

}  // namespace
