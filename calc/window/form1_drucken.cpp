// The pay slip printout from the window, and PrintSet1, which both printouts use.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

#include "calc/reports/abrechnungsdruck.h"
#include "calc/reports/druckauftrag.h"
#include "calc/reports/print_set.h"
#include "calc/window/form1.h"
#include "platform/fenster/dialoge.h"
#include "platform/fenster/text.h"

namespace salrix {

TPrintSet& TForm1::Druckrichtung() {
  if (!PrintSet1) PrintSet1 = std::make_unique<TPrintSet>(plattform::Drucker());
  return *PrintSet1;
}

TEingabeTexte TForm1::EingabeTexte() const {
  const auto text = [](const QLineEdit* feld) { return Kurztext(plattform::NachCp1252(feld->text())); };
  TEingabeTexte t;
  t.Steuerklasse = text(Edit1);
  t.Kinder = text(Edit2);
  t.Empfaenger = text(Edit3);
  t.FreibetragMonat = text(Edit4);
  t.BruttoMonat = text(Edit5);
  t.KVWert = text(Edit6);
  t.KVProzent = CheckBox1->isChecked();
  t.PVWert = text(Edit7);
  t.PVProzent = CheckBox2->isChecked();
  t.Kirchensteuersatz = text(Edit8);
  t.Jahr = text(Edit9);
  t.Monat = Kurztext(plattform::NachCp1252(ComboBox1->currentText()));
  t.Beamter = CheckBox3->isChecked();
  t.NeueBundeslaender = CheckBox4->isChecked();
  t.KindergeldDurchArbeitgeber = CheckBox6->isChecked();
  return t;
}

void TForm1::SpeedButton5Click(QObject*) {
  // While the tax class is invalid the panel shows no pay slip, and the last one belongs to
  // other inputs: printing it would put wrong amounts under this heading.
  if (Panel2->isHidden()) {
    plattform::Meldung(plattform::AusCp1252(kLabel2), plattform::TMeldungsart::Information, {plattform::TKnopf::OK});
    return;
  }
  const TAbrechnungstexte texte = AbrechnungstexteBilden(zustand_.LetzteEingabe, zustand_.LetztesErgebnis);
  const TEingabeTexte eingaben = EingabeTexte();
  const std::string auftrag = plattform::NachCp1252(zustand_.Versionstext);
  AbrechnungDrucken(plattform::Drucker(), Druckrichtung(), auftrag,
                    Abrechnungsdokument(auftrag, eingaben.Empfaenger, eingaben.Monat, zustand_.LetzteEingabe.Jahr),
                    texte.Label30.Text(), AbrechnungszeilenBilden(eingaben, zustand_.LetzteEingabe.Kinder, texte));
}

}  // namespace salrix
