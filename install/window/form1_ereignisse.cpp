// The installer window's events: FormCreate, FormShow, FormClose, the two buttons and the menu,
// and what the script reading, the run and the end phase show in the window.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <cmath>

#include "install/installation.h"
#include "install/ordnerangabe.h"
#include "install/programmgruppe.h"
#include "install/skript_lesen.h"
#include "install/window/about_box.h"
#include "install/window/form1.h"
#include "platform/fenster/anwendung.h"
#include "platform/fenster/dialoge.h"
#include "platform/fenster/hinweise.h"
#include "platform/fenster/text.h"
#include "platform/windows/windows_aufrufe.h"
#include "platform/zeichensatz/cp1252.h"

namespace deplox {

using plattform::Behandelt;

void TForm1::EreignisseVerbinden() {
  connect(BitBtn1, &QPushButton::clicked, this, Behandelt([this] { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, Behandelt([this] { BitBtn2Click(); }));
  connect(About1, &QAction::triggered, this, Behandelt([this] { About1Click(); }));
  for (QLineEdit* feld : {Edit2, Edit3}) connect(feld, &QLineEdit::textChanged, this, [this] { HostortZeigen(); });
  // Enter presses the focused button, and anywhere else the OK-kind button, as on the old forms.
  for (const int taste : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* eingabe = new QShortcut(QKeySequence(taste), this);
    connect(eingabe, &QShortcut::activated, this, [this] {
      auto* knopf = qobject_cast<QPushButton*>(QApplication::focusWidget());
      if (knopf == nullptr || knopf->window() != this) knopf = BitBtn2;
      if (knopf->isEnabled() && knopf->isVisible()) knopf->click();
    });
  }
}

void TForm1::FormCreate() {
  // The class library scaled the designed size by the screen's pixels per inch.
  const double faktor = logicalDpiX() / 96.0;
  resize(static_cast<int>(std::lround(width() * faktor)), static_cast<int>(std::lround(height() * faktor)));
  plattform::Windows().SetErrorMode(plattform::kSemFailCriticalErrors);
  TInstallOptionen& o = zustand_.Optionen;
  o.WindowsBeenden = o.ArchivUeberschreiben = o.AlteSymboleLoeschen = false;
  zustand_.StartAbbrechen = false;
  SkriptLesen(zustand_, dos_, *this, parameter_, systemIni_);
  PlatzSchaffen();
  // Centred on the screen, as designed.
  if (const QScreen* bildschirm = screen()) move(bildschirm->availableGeometry().center() - rect().center());
}

void TForm1::FormShow() {
  if (zustand_.StartAbbrechen) {
    close();
    return;
  }
  Label13->move(Label1->x() + Label1->width(), Label13->y());
  Label20->move(Label13->x() + Label13->width(), Label20->y());
  Label21->move(Label20->x() + Label20->width(), Label21->y());
  Memo1->setGeometry(0, 0, centralWidget()->width(), 277);
  // Down to the progress line, which long host lines may have moved down.
  Panel5->resize(BitBtn2->x() - 2, std::max(Panel5->height(), Label9->y() + Label9->height() - Panel5->y()));
  // The first control the user can reach: the source field, or the button under the text.
  (Memo1->isHidden() ? static_cast<QWidget*>(Edit1) : static_cast<QWidget*>(BitBtn2))->setFocus();
}

void TForm1::FormClose() {
  if (zustand_.SchliessenErledigt) return;
  TInstallOptionen& o = zustand_.Optionen;
  for (std::vector<std::string>* liste : {&o.NichtKopieren, &o.Programmdateien, &zustand_.ProgrammordnerInhalt,
                                          &zustand_.DatenordnerInhalt, &o.Archive, &o.ArchivZiele})
    liste->clear();
  if (!o.StartOrdner.empty()) dos_.OrdnerWechseln(o.StartOrdner);  // a failure is passed over
  zustand_.SchliessenErledigt = true;
  ende_.Beenden();
  if (o.WindowsBeenden && VorWindows95(zustand_.WindowsVersion)) plattform::Windows().ExitWindows(0, 0);
}

std::string TForm1::Hostortzeile(QLineEdit* feld) {
  try {
    // A host path in its DOS form, a relative data folder below the program folder.
    std::string ordner = DosOrdner(dos_, plattform::NachCp1252(feld->text()));
    if (feld == Edit3 && zustand_.Optionen.DatenordnerRelativ && ordner.find(':') == std::string::npos) {
      std::string ziel = DosOrdner(dos_, plattform::NachCp1252(Edit2->text()));
      if (!ziel.empty() && ziel.back() == '\\') ziel.pop_back();
      ordner = DatenordnerDesLaufs(true, ziel, ordner);
    }
    return Hostort(dos_, ordner);
  } catch (const EOrdnerangabe& fehler) {
    return plattform::Cp1252ZuUtf8(fehler.what());
  }
}

void TForm1::HostortZeigen() {
  QStringList zeilen;
  for (QLineEdit* feld : {Edit2, Edit3}) {
    if (feld == Edit3 && Edit3->isHidden()) continue;
    zeilen << QString::fromStdString(Hostortzeile(feld));
  }
  LabelHostort->setText(zeilen.join(QLatin1Char('\n')));
  plattform::HinweisSetzen(LabelHostort, LabelHostort->text());
  HostortLegen();
}

void TForm1::BitBtn1Click() {
  ende_.Beenden();
  close();
}

void TForm1::BitBtn2Click() {
  // The end phase belongs to the run that finished: no second start beside it.
  if (ende_.Laeuft() || zustand_.SchliessenErledigt) return;
  deplox::BitBtn2Click(zustand_, dos_, *this);
  HostortZeigen();
}

void TForm1::About1Click() { plattform::ModalZeigen(*aboutBox_); }

void TForm1::TextdateiZeigen(const std::string& dosPfad) {
  const std::optional<std::filesystem::path> datei = dos_.HostPfad(dosPfad);
  if (!datei) return;
  QFile text(QString::fromStdString(datei->string()));
  if (!text.open(QIODevice::ReadOnly)) return;
  const QByteArray inhalt = text.readAll();
  if (text.error() != QFileDevice::NoError) return;
  // A DOS text, in the code page of every text of the system.
  Memo1->setPlainText(
      plattform::AusCp1252(std::string_view(inhalt.constData(), static_cast<std::size_t>(inhalt.size()))));
  Memo1->show();
  Memo1->raise();
  BitBtn2->setText(QStringLiteral("OK"));
  Panel5->show();
  Panel5->raise();
}

void TForm1::OptionenZeigen(const TInstallOptionen& o) {
  Label10->setText(Label10->text() + plattform::AusCp1252(o.ProgrammAnzeige));
  Label10->repaint();
  NurLesen(Edit2, !o.ProgrammordnerWaehlbar);
  NurLesen(Edit3, !o.DatenordnerWaehlbar);
}

void TForm1::DatenordnerZeigen(const std::string& datenordner) {
  Edit3->show();
  Label11->show();
  Edit3->setText(plattform::AusCp1252(datenordner));
}

void TForm1::FelderFuellen(const TInstallOptionen& o) {
  const QString titel = plattform::AusCp1252(o.ProgrammAnzeige);
  const QString nicht = QStringLiteral(" Nicht änderbar!");
  QString ziel = QStringLiteral("Verzeichnis, in das ") + titel +
                 QStringLiteral(" installiert wird. Sollte das Verzeichnis noch nicht bestehen, so wird es erstellt!");
  if (Edit2->isReadOnly()) ziel += nicht;
  plattform::HinweisSetzen(Edit2, ziel);
  QString daten = QStringLiteral("Verzeichnis, in das die Daten von ") + titel +
                  QStringLiteral(" kopiert werden. Sollte das Verzeichnis noch nicht bestehen, so wird es erstellt!");
  if (Edit3->isReadOnly()) daten += nicht;
  plattform::HinweisSetzen(Edit3, daten);
  plattform::HinweisSetzen(Label7, plattform::Hinweis(Edit2));
  Edit1->setText(plattform::AusCp1252(o.Quellordner));
  Edit2->setText(plattform::AusCp1252(o.Programmordner));
}

bool TForm1::TextdateiVerbergen() {
  if (Memo1->isHidden()) return false;
  Memo1->hide();
  Panel5->hide();
  BitBtn2->setText(QStringLiteral("Starten"));
  Edit1->setFocus();
  return true;
}

std::string TForm1::Quellfeld() { return plattform::NachCp1252(Edit1->text()); }

std::string TForm1::Zielfeld() { return plattform::NachCp1252(Edit2->text()); }

std::optional<std::string> TForm1::Datenfeld() {
  if (Edit3->isHidden()) return std::nullopt;
  return plattform::NachCp1252(Edit3->text());
}

void TForm1::Fortschritt(const std::string& text) {
  Label9->setText(plattform::AusCp1252(text));
  Label9->repaint();
}

void TForm1::UeberschriftNeuZeichnen() { Label10->repaint(); }

void TForm1::FensterNeuZeichnen() { repaint(); }

void TForm1::Schliessen() { close(); }

void TForm1::NachDerLetztenDiskette() {
  ProgrammgruppeAnlegen(zustand_, DdeClientConv1, *this);
  // Closed while the commands went out: there is nothing left to count down.
  if (!zustand_.SchliessenErledigt) ende_.Beginnen(zustand_.Optionen.ProgrammAnzeige);
}

void TForm1::NachVorne() {
  // Made a stay-on-top window and at once a normal one again: it comes to the front.
  raise();
  activateWindow();
}

void TForm1::StartSperren() {
  activateWindow();
  BitBtn2->setEnabled(false);
  activateWindow();
  BitBtn1->setFocus();
}

void TForm1::Countdown(const std::string& text) { Label8->setText(plattform::AusCp1252(text)); }

void TForm1::showEvent(QShowEvent* ereignis) {
  QMainWindow::showEvent(ereignis);
  if (gezeigt_) return;
  gezeigt_ = true;
  Behandelt([this] { FormShow(); })();
}

void TForm1::closeEvent(QCloseEvent* ereignis) {
  Behandelt([this] { FormClose(); })();
  ereignis->accept();
}

void TForm1::resizeEvent(QResizeEvent* ereignis) {
  QMainWindow::resizeEvent(ereignis);
  // The text across the top keeps the full width.
  if (!Memo1->isHidden()) Memo1->resize(centralWidget()->width(), Memo1->height());
}

}  // namespace deplox
