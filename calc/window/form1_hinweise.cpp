// The hint texts of the main window's controls, word for word as designed (typos included).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <vector>

#include "calc/window/form1.h"
#include "platform/fenster/hinweise.h"
#include "platform/fenster/spin_button.h"

namespace salrix {

// Walks a local table and hands every control in it its text through plattform::HinweisSetzen. The
// controls must exist by then, because the table copies the member pointers as they are at the
// time of the call. CheckBox5Click keeps no list of its own: it asks plattform::HatHinweis about
// each child widget and then goes by control type, so a row for a new button or edit needs no
// change there.
void TForm1::HinweiseSetzen() {
  struct THinweis {
    // Controls of different classes share a row as QWidget pointers. That conversion needs their
    // full class definitions, hence the widget includes above.
    std::vector<QWidget*> steuerelemente;
    const char* text;
  };
  // Not static, since the rows hold this window's own controls; a static table would keep pointing
  // at those of the first window. An edit and its label stand in one row, as Edit4 and Label5 do,
  // so their wording cannot drift apart. Adjacent literals join without a gap, so each piece that
  // ends between two words carries the space itself. Figures in the texts are prose: the range 1
  // to 6 is checked in Edit1Change, and the change from 1 to 1.7 is made in ComboBox1Change.
  const THinweis hinweise[] = {
      {{Edit3}, "Bitte geben Sie den Namen des Gehaltsempfängers ein"},
      {{ComboBox1},
       "Bitte wählen Sie den Abrechnungsmonat - Für das Jahr 1996 wird dadurch automatisch die "
       "Pflegeversicherung korrigiert (falls Prozentwert)!"},
      {{Edit9, SpinButton1},
       "Bitte wählen Sie das Abrechnungsjahr - Für das Jahr 1996 wird dadurch automatisch die "
       "Pflegeversicherung korrigiert (falls Prozentwert)!"},
      {{Edit1, Label1}, "Die Steuerklasse darf zwischen 1 (ledig) und 6 liegen."},
      {{Edit2, Label3}, "Bitte geben Sie hier die auf der Lohnsteuerkarte eingetragenen Kinder ein"},
      {{CheckBox6},
       "Auszahlung des Kindergeldes erfolgt durch Arbeitgeber (markiert) oder durch das "
       "Arbeitsamt (nicht markiert)"},
      {{CheckBox3}, "Beamte unterliegen der besonderen Steuertabelle. Bitte hier wählen"},
      {{CheckBox4},
       "Fals dieser Punkt gewählt wird, werden die geringeren Beitragsbemessungsgrenzen der "
       "neuen Bundesländer berücksichtigt"},
      {{Edit4, Label5}, "Bitte geben Sie hier den auf der Lohnsteuerkarte eingetragenen Freibetrag ein."},
      {{Edit5, Label4},
       "Bitte geben Sie hier den Monatslohn/gehalt ein. Einmalzahlungen nur, soweit sie der "
       "vollen Steuer- & Sozialversicherungspflicht unterliegen."},
      {{Edit6, Label6},
       "Der Krankenkassenbeitrag in der gesetzl. Krankenkasse (Ersatzkasse) liegt zwischen "
       "ca. 13,5% und 14,5%. Bei Privatversicherungen geben Sie hier den Monatsbeitrag in DM "
       "ein und löschen den Wahlpunkt Prozent"},
      {{CheckBox1},
       "Bitte wählen Sie hier, ob der nebenstehende Krankenkassenbeitrag in DM, oder in Prozent "
       "eingegeben wird"},
      {{Edit7, Label7},
       "Die Pflegeversicherung beträgt in der gesetzlichen Krankenkasse (Ersatzkasse) bis zum "
       "30.6.1996 1%, ab dem 1.7.1996 1.7%. Bei Privatversicherungen geben Sie den DM-Betrag "
       "ein und löschen den Wahlpunkt Prozent!"},
      {{CheckBox2},
       "Bitte wählen Sie hier, ob der nebenstehende Pfelgeversicherungsbeitrag in DM, oder in "
       "Prozent eingegeben wird"},
      {{Edit8, Label8},
       "Die Kirchensteuer beträgt je nach Region und Konfession 8% oder 9%. Wenn Sie keiner "
       "Konfession angehören, geben Sie 0 ein."},
      {{CheckBox5}, "Hier können die gelben Hilfshinweise ein/ausgeschaltet werden"},
      {{BitBtn3}, "Lohnsteuer, Kirchensteuer und Solidaritätszuschlag in Tabellenform darstellen"},
      {{SpeedButton5}, "Abrechnung auf Standarddrucker(!) ausgeben"},
      {{BitBtnClose}, "SALARIX beenden"},
      {{SpeedButton6}, "Neuen Startwert für die Tabelle festlegen"},
      {{SpeedButton3}, "Tabelle ins Clippboard kopieren!"},
      {{SpeedButton1}, "Schriftart wechseln - Nur nichtproportionale Schriften!"},
      {{SpeedButton7}, "Tabelle ausdrucken"},
      {{SpeedButton8}, "Druckrichtung horizontal - vertikal"},
      {{SpinEdit1}, "Maximale Anzahl der zu druckenden Seiten (0: alle Seiten)"},
      {{SpeedButton2}, "Tabelle beenden"},
  };
  for (const THinweis& h : hinweise) {
    // The umlauts take two bytes each in UTF-8; read as Latin-1, the ä of "Gehaltsempfängers"
    // would turn into two wrong characters.
    for (QWidget* w : h.steuerelemente) plattform::HinweisSetzen(w, QString::fromUtf8(h.text));
  }
}

}  // namespace salrix
