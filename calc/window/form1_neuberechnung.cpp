// The recalculation: every input into one TLohnEingabe, the engine, the texts of the reports
// into the labels. It runs on nearly every change of an input, so the panel always shows the
// inputs' pay slip.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "calc/engine/eingabe_lesen.h"
#include "calc/engine/fehler.h"
#include "calc/engine/lohnabrechnung.h"
#include "calc/reports/abrechnungstexte.h"
#include "calc/window/form1.h"
#include "calc/window/kopfzeilen_label.h"
#include "platform/fenster/text.h"

namespace salrix {
namespace {

void Setzen(QLabel* label, std::string_view cp1252) { label->setText(plattform::AusCp1252(cp1252)); }

}  // namespace

void TForm1::BitBtn1Click(QObject*) {
  if (!zustand_.Bereit) return;
  // The kept fields are stored as soon as they are read, so that they stay current even when
  // the run stops at the tax class.
  TLohnEingabe& e = zustand_.LetzteEingabe;
  const TEingabeTexte t = EingabeTexte();

  TZahlfelder zahlen;  // the window reads a field that holds no number by the rules, and goes on
  EingabeOhneSteuerklasseLesen(Sichten(t), zustand_.TabellenStart, e, zahlen);

  // The heading, the child benefit and the two grosses are shown before the tax class is read;
  // none of the reading above can fail.
  const TAbrechnungskopf kopf = AbrechnungskopfBilden(e);
  const TKopfzeile& k = kopf.Label30;
  Label30->TeileSetzen(plattform::AusCp1252(k.Vorn), plattform::AusCp1252(k.Name), plattform::AusCp1252(k.Hinten));
  if (kopf.KindergeldSichtbar) Setzen(Label29, kopf.Label29);
  Label28->setVisible(kopf.KindergeldSichtbar);
  Label29->setVisible(kopf.KindergeldSichtbar);
  Setzen(Label41, kopf.Label41);
  Setzen(Label42, kopf.Label42);

  try {
    e.Steuerklasse = SteuerklasseLesen(t.Steuerklasse);
    if (e.Steuerklasse >= 5) {
      // Fires Edit2's change: a nested run with 0 children, which hides the child benefit.
      Edit2->setText(QStringLiteral("0"));
      e.Kinder = 0.0L;
    }
    Setzen(Label24, kopf.Label24);

    zustand_.LetztesErgebnis = LohnabrechnungBerechnen(e);
    const TAbrechnungsbetraege b = AbrechnungsbetraegeBilden(zustand_.LetztesErgebnis);
    Setzen(Label10, b.Label10);
    Setzen(Label20, b.Label20);
    Setzen(Label15, b.Label15);
    Setzen(Label16, b.Label16);
    Setzen(Label19, b.Label19);
    Setzen(Label18, b.Label18);
    Setzen(Label22, b.Label22);
    Setzen(Label12, b.Label12);
    Setzen(Label14, b.Label14);
    Setzen(Label26, b.Label26);
    Label27->setVisible(b.HinweisSichtbar);
  } catch (const EAbrechnungsfehler&) {
    // An invalid tax class or an overflow: no message, the red note under the panel says it.
    Panel2->setVisible(false);
  }
}

}  // namespace salrix
