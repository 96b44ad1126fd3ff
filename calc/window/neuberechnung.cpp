// The recalculation: every input into one TLohnEingabe, the engine, the results into the labels.
// It runs on nearly every change of an input, so the panel always shows the inputs' pay slip.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <exception>

#include "calc/engine/beitraege.h"
#include "calc/engine/eingabe_lesen.h"
#include "calc/engine/lohnabrechnung.h"
#include "calc/reports/abrechnungstexte.h"
#include "calc/window/form1.h"
#include "platform/fenster/text.h"

namespace salrix {
namespace {

std::string Text(const QLineEdit* feld) { return Kurztext(plattform::NachCp1252(feld->text())); }

void Setzen(QLabel* label, std::string_view cp1252) { label->setText(plattform::AusCp1252(cp1252)); }

}  // namespace

void TForm1::BitBtn1Click(QObject*) {
  if (!zustand_.Bereit) return;
  // The kept fields are stored as soon as they are read, so that they stay current even when
  // the run stops at the tax class.
  TLohnEingabe& e = zustand_.LetzteEingabe;

  e.Jahr = JahrLesen(Text(Edit9));
  e.Empfaenger = Text(Edit3);
  e.Monat = Kurztext(plattform::NachCp1252(ComboBox1->currentText()));
  Setzen(Label30, Kopfzeile(e.Empfaenger, e.Monat, e.Jahr));

  e.Beamter = CheckBox3->isChecked();
  e.KVProzent = CheckBox1->isChecked();
  e.PVProzent = CheckBox2->isChecked();
  e.NeueBundeslaender = CheckBox4->isChecked();

  e.Kinder = KinderLesen(Text(Edit2));
  e.KindergeldDurchArbeitgeber = CheckBox6->isChecked();
  const bool kindergeld = e.Kinder > 0.0L && e.KindergeldDurchArbeitgeber;
  if (kindergeld) Setzen(Label29, Betragstext(KindergeldBerechnen(e.Kinder, e.Jahr, true)));
  Label28->setVisible(kindergeld);
  Label29->setVisible(kindergeld);

  e.FreibetragMonat = FreibetragLesen(Text(Edit4));
  e.KVWert = VersicherungswertLesen(Text(Edit6));
  e.PVWert = VersicherungswertLesen(Text(Edit7));
  e.BruttoMonat = BruttoLesen(Text(Edit5), zustand_.TabellenStart);
  e.Kirchensteuersatz = KirchensteuersatzLesen(Text(Edit8));

  // The same arithmetic as the engine's SVBrutto and SteuerBrutto; they are shown before the
  // tax class is known.
  const long double jahresbrutto = e.BruttoMonat * 12.0L;
  const long double svBrutto = jahresbrutto / 12.0L;
  Setzen(Label41, SteuerbruttoText((jahresbrutto - e.FreibetragMonat * 12.0L) / 12.0L));
  Setzen(Label42, SVBruttoText(svBrutto));

  try {
    e.Steuerklasse = SteuerklasseLesen(Text(Edit1));
    if (e.Steuerklasse >= 5) {
      // Fires Edit2's change: a nested run with 0 children, which hides the child benefit.
      Edit2->setText(QStringLiteral("0"));
      e.Kinder = 0.0L;
    }
    Setzen(Label24, Betragstext(svBrutto));

    const TLohnErgebnis r = LohnabrechnungBerechnen(e);
    zustand_.LetztesErgebnis = r;
    Setzen(Label10, Betragstext(-r.Lohnsteuer));
    Setzen(Label20, Betragstext(-r.Rentenversicherung));
    Setzen(Label15, KrankenversicherungsText(r.Krankenversicherung));
    Setzen(Label16, Betragstext(r.Krankenversicherung));
    Setzen(Label19, PflegeversicherungsText(r.Pflegeversicherung));
    Setzen(Label18, Betragstext(r.Pflegeversicherung));
    Setzen(Label22, Betragstext(-r.Arbeitslosenversicherung));
    Setzen(Label12, Betragstext(-r.Solidaritaetszuschlag));
    Setzen(Label14, Betragstext(-r.Kirchensteuer));
    Setzen(Label26, Betragstext(r.Auszahlung));
    Label27->setVisible(r.UeberBBG);
  } catch (const std::exception&) {
    // An invalid tax class or an overflow: no message, the red note under the panel says it.
    Panel2->setVisible(false);
  }
}

}  // namespace salrix
