// SALRIX.INI: the table of its keys, and FormShow and FormClose, which read and write them.
#include "calc/window/einstellungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

#include "calc/engine/eingabe_lesen.h"
#include "calc/window/form1.h"
#include "platform/fenster/text.h"
#include "platform/ini/ini_datei.h"

namespace salrix {
namespace {

// Section and key names are how a stored value is found again; after a rename the reader falls
// back to the default.
constexpr const char* kAlteWerte = "Alte Werte";
constexpr const char* kOptions = "Options";
// The table's print font, in points, when the file has none or a size Qt cannot take.
constexpr std::int32_t kSchriftgroesse = 6;

// Ties a key to a line edit. The functions capture a pointer to the member, not a form, so one
// entry works for whichever form it is given. The file side holds cp1252 and the control holds
// Qt's text, hence a conversion in each direction.
TEinstellung Textfeld(const char* schluessel, const char* vorgabe, QLineEdit* TForm1::*feld) {
  return {kAlteWerte, schluessel, std::string(vorgabe),
          [feld](TForm1& f, const TEinstellungswert& w) {
            (f.*feld)->setText(plattform::AusCp1252(std::get<std::string>(w)));
          },
          [feld](const TForm1& f) -> TEinstellungswert { return plattform::NachCp1252((f.*feld)->text()); }};
}

TEinstellung Kaestchen(const char* abschnitt, const char* schluessel, bool vorgabe, QCheckBox* TForm1::*box) {
  return {abschnitt, schluessel, vorgabe,
          [box](TForm1& f, const TEinstellungswert& w) { (f.*box)->setChecked(std::get<bool>(w)); },
          [box](const TForm1& f) -> TEinstellungswert { return (f.*box)->isChecked(); }};
}

std::vector<TEinstellung> TabelleBilden() {
  std::vector<TEinstellung> t;
  t.push_back(Textfeld("Steuerklasse", "1", &TForm1::Edit1));
  t.push_back(Textfeld("Kinder", "0", &TForm1::Edit2));
  t.push_back(Textfeld("Empf\xE4nger", "", &TForm1::Edit3));
  t.push_back({kAlteWerte, "Monat", std::int32_t{0},
               [](TForm1& f, const TEinstellungswert& w) {
                 // Setting the month fires nothing; an index outside the months selects none.
                 const std::int32_t monat = std::get<std::int32_t>(w);
                 f.ComboBox1->setCurrentIndex(monat >= 0 && monat <= 11 ? monat : -1);
               },
               [](const TForm1& f) -> TEinstellungswert { return std::int32_t{f.ComboBox1->currentIndex()}; }});
  t.push_back(Textfeld("Monatsfreibetrag", "0", &TForm1::Edit4));
  TEinstellung gehalt = Textfeld("Gehalt", "4500", &TForm1::Edit5);
  gehalt.Setzen = [setzen = gehalt.Setzen](TForm1& f, const TEinstellungswert& w) {
    setzen(f, w);
    f.Zustand().TabellenStart = plattform::NachCp1252(f.Edit5->text()).substr(0, kMaxBruttoLaenge);
  };
  t.push_back(std::move(gehalt));
  t.push_back(Textfeld("KVbeitrag", "13", &TForm1::Edit6));
  t.push_back(Textfeld("Pfbeitrag", "1,7", &TForm1::Edit7));
  t.push_back(Textfeld("KiSt", "0", &TForm1::Edit8));
  t.push_back(Textfeld("Jahr", "1996", &TForm1::Edit9));
  t.push_back(Kaestchen(kAlteWerte, "Beruf", false, &TForm1::CheckBox3));
  t.push_back(Kaestchen(kAlteWerte, "Neue BuL", false, &TForm1::CheckBox4));
  t.push_back(Kaestchen(kAlteWerte, "KvProzent", true, &TForm1::CheckBox1));
  t.push_back(Kaestchen(kAlteWerte, "PfProzent", true, &TForm1::CheckBox2));
  t.push_back(Kaestchen(kAlteWerte, "KiAuszlg", true, &TForm1::CheckBox6));
  t.push_back(Kaestchen(kOptions, "SofHilfe", true, &TForm1::CheckBox5));
  t.push_back({kOptions, "FontName", std::string("Courier New"),
               [](TForm1& f, const TEinstellungswert& w) {
                 f.Zustand().TabellenSchrift.setFamily(plattform::AusCp1252(std::get<std::string>(w)));
               },
               [](const TForm1& f) -> TEinstellungswert {
                 return plattform::NachCp1252(f.Zustand().TabellenSchrift.family());
               }});
  t.push_back(
      {kOptions, "Fontgr\366\337e", kSchriftgroesse,
       [](TForm1& f, const TEinstellungswert& w) {
         // Qt knows no font of 0 points or less; such a size takes the default.
         const std::int32_t punkte = std::get<std::int32_t>(w);
         f.Zustand().TabellenSchrift.setPointSize(punkte > 0 ? punkte : kSchriftgroesse);
       },
       [](const TForm1& f) -> TEinstellungswert { return std::int32_t{f.Zustand().TabellenSchrift.pointSize()}; }});
  t.push_back({kOptions, "Tabelle quer drucken", true,
               [](TForm1& f, const TEinstellungswert& w) { f.Zustand().Querformat = std::get<bool>(w); },
               [](const TForm1& f) -> TEinstellungswert { return f.Zustand().Querformat; }});
  t.push_back({kOptions, "Seiten", std::int32_t{6},
               [](TForm1& f, const TEinstellungswert& w) {
                 f.SpinEdit1->setValue(std::clamp(std::get<std::int32_t>(w), 0, 9));
               },
               [](const TForm1& f) -> TEinstellungswert { return std::int32_t{f.SpinEdit1->value()}; }});
  return t;
}

// The type of the default decides how the key is read, and the value returned has that same type.
// The setters rely on this, since std::get throws on any other alternative.
TEinstellungswert Lesen(const plattform::TIniDatei& ini, const TEinstellung& e) {
  if (const auto* text = std::get_if<std::string>(&e.Vorgabe)) {
    return ini.TextLesen(e.Abschnitt, e.Schluessel, *text);
  }
  if (const auto* zahl = std::get_if<std::int32_t>(&e.Vorgabe)) {
    return ini.GanzzahlLesen(e.Abschnitt, e.Schluessel, *zahl);
  }
  return ini.WahrheitswertLesen(e.Abschnitt, e.Schluessel, std::get<bool>(e.Vorgabe));
}

// Here the type of the current value decides, not that of the default. An entry's Holen has to
// return the type of its Vorgabe, or the key is written in one form and read in another.
void Schreiben(plattform::TIniDatei& ini, const TEinstellung& e, const TEinstellungswert& wert) {
  if (const auto* text = std::get_if<std::string>(&wert)) {
    ini.TextSchreiben(e.Abschnitt, e.Schluessel, *text);
  } else if (const auto* zahl = std::get_if<std::int32_t>(&wert)) {
    ini.GanzzahlSchreiben(e.Abschnitt, e.Schluessel, *zahl);
  } else {
    ini.WahrheitswertSchreiben(e.Abschnitt, e.Schluessel, std::get<bool>(wert));
  }
}

}  // namespace

const std::vector<TEinstellung>& Einstellungen() {
  // Built on the first call and kept until the program ends, so the reference stays valid.
  static const std::vector<TEinstellung> tabelle = TabelleBilden();
  return tabelle;
}

void TForm1::FormShow() {
  Label32->setText(zustand_.Versionstext);
  // Starts from a fresh font, so nothing from an earlier showing survives; the entries then set
  // only family and size.
  zustand_.TabellenSchrift = QFont();
  {
    const plattform::TIniDatei ini(zustand_.Einstellungsdatei);
    // Each value goes into its control at once, and the control's own handler fires: the tax
    // class check, the tooltip switch, and through the year the care rate rule. The
    // recalculation inside them waits for Bereit.
    for (const TEinstellung& e : Einstellungen()) e.Setzen(*this, Lesen(ini, e));
  }
  // The file stores no style, so whatever the application's default font brings along is cleared
  // here.
  zustand_.TabellenSchrift.setBold(false);
  zustand_.TabellenSchrift.setItalic(false);
  zustand_.TabellenSchrift.setUnderline(false);
  zustand_.TabellenSchrift.setStrikeOut(false);
  // Setting a check box to the state it already has signals nothing, so the handler is called once
  // directly to apply the setting in either case.
  CheckBox5Click(nullptr);
  // Set only after every control is filled, so the inputs are calculated once as a whole and not
  // after each key with half of them still old.
  zustand_.Bereit = true;
  BitBtn1Click(nullptr);
}

// Writes every entry, changed or not, so defaults and corrected values end up in the file too: a
// font size of 0 read at the start is stored as 6.
void TForm1::FormClose() {
  plattform::TIniDatei ini(zustand_.Einstellungsdatei);
  // A failed write raises "Kann nicht nach ... schreiben"; the keys after it are not written.
  for (const TEinstellung& e : Einstellungen()) Schreiben(ini, e, e.Holen(*this));
}

}  // namespace salrix
