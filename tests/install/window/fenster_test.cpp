/*
 * Drives the installer's form from opening to closing and checks what it shows, installs, records
 * and asks of Windows. A test writes a script into a_, calls Oeffnen, and then clicks or types;
 * skript_ answers and records the dialogs, windows_ records the calls to Windows, and uhr_
 * supplies the time, so the pause and the countdown pass without waiting. The script must be
 * written before Oeffnen, since the form reads it while opening. zustand_ is shared by form and
 * test and outlives a single form, so it is reset before a test opens a second one.
 */
#include "tests/install/window/fenster_test.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>

#include "install/aufzeichnung.h"
#include "install/programm_ende.h"
#include "install/window/about_box.h"
#include "install/window/diskettenordner.h"
#include "platform/fenster/hinweise.h"
#include "platform/fenster/text.h"

namespace deplox::test {
namespace {

using plattform::TKnopf;
using ::testing::EndsWith;

// Ends inside [options], so a test may append further options directly and must put them ahead of
// the first new section.
const std::string kKopf =
    "[options]\r\nProgramname=salrix\r\nProgramdisplay=SALRIX\r\nProgramdir=C:\\SALRIX\r\nGroupname=SALRIX\r\n";

class Fenster : public TFensterTest {};

TEST_F(Fenster, WaehlbareOrdnerOhneDatenordner) {
  Skript(kKopf);
  TForm1& f = Oeffnen();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Version 1.10"));
  EXPECT_EQ(f.Label10->text(), QStringLiteral("Installation von SALRIX"));
  EXPECT_EQ(f.Edit1->text(), QStringLiteral("A:\\"));
  EXPECT_EQ(f.Edit2->text(), QStringLiteral("C:\\SALRIX"));
  EXPECT_FALSE(f.Edit2->isReadOnly());
  EXPECT_TRUE(f.Edit2->styleSheet().isEmpty());
  const QString ziel = QStringLiteral(
      "Verzeichnis, in das SALRIX installiert wird. Sollte das Verzeichnis noch nicht bestehen, so wird es erstellt!");
  EXPECT_EQ(plattform::Hinweis(f.Edit2), ziel);
  EXPECT_EQ(plattform::Hinweis(f.Label7), ziel);
  EXPECT_EQ(plattform::Hinweis(f.Edit1),
            QStringLiteral("Bitte geben Sie hier den Pfad ein, wo sich die Installationsdateien befinden"));
  EXPECT_EQ(plattform::Hinweis(f.Label6), plattform::Hinweis(f.Edit1));
  EXPECT_EQ(plattform::Hinweis(f.BitBtn1),
            QStringLiteral("Hiermit können Sie die Installation abbrechen bzw. beenden"));
  EXPECT_EQ(plattform::Hinweis(f.BitBtn2), QStringLiteral("Hiermit starten Sie die Installation!"));
  // No data folder: its field and caption stay hidden, and the run gets none.
  EXPECT_TRUE(f.Edit3->isHidden());
  EXPECT_TRUE(f.Label11->isHidden());
  EXPECT_EQ(f.Datenfeld(), std::nullopt);
  EXPECT_EQ(f.BitBtn2->text(), QStringLiteral("Starten"));
  EXPECT_TRUE(f.Memo1->isHidden());
  EXPECT_TRUE(f.Panel5->isHidden());
  // One call when the form opens; with this mode Windows reports critical disk errors to the
  // program instead of showing its own box.
  EXPECT_EQ(windows_.Fehlermodi(), std::vector<unsigned>{plattform::kSemFailCriticalErrors});
}

// The lines under the fields say where the program and the data folder lie on the host, as the
// run will take them; a host path typed into a field installs there.
TEST_F(Fenster, WoDieOrdnerAufDemRechnerLiegen) {
  Skript(kKopf + "[database]\r\nPath=DATEN\r\n[NOCOPY]\r\nINSTALL.INI\r\n");
  DateiSchreiben(a_ / "salrix", "p");
  TForm1& f = Oeffnen();
  const auto zeilen = [&f] { return f.LabelHostort->text().toStdString(); };
  EXPECT_EQ(zeilen(),
            "C:\\SALRIX = " + (c_ / "SALRIX").string() + "\nC:\\SALRIX\\DATEN = " + (c_ / "SALRIX" / "DATEN").string())
      << "the data folder below the program folder";

  // A host path in the field is turned back into its DOS form on the mapped drive: the folder
  // below c_ appears as C:\Lohn Programme, and DATEN follows it because the data path is relative.
  const std::string host = (c_ / "Lohn Programme").string();
  f.Edit2->setText(QString::fromStdString(host));
  EXPECT_EQ(zeilen(), "C:\\Lohn Programme = " + host + "\nC:\\Lohn Programme\\DATEN = " + host + "/DATEN");
  // No drive in this mapping covers /nirgends; the data folder lies below it and fails the same
  // way, hence the same line twice.
  f.Edit2->setText(QStringLiteral("/nirgends"));
  EXPECT_EQ(zeilen(), "kein Laufwerk erreicht /nirgends\nkein Laufwerk erreicht /nirgends");
  EXPECT_EQ(plattform::Hinweis(f.LabelHostort).toStdString(), zeilen());

  // The reachable path has to be put back before the start button is pressed.
  f.Edit2->setText(QString::fromStdString(host));
  f.BitBtn2->click();
  EXPECT_EQ(DateiInhalt(c_ / "Lohn Programme" / "salrix"), "p");
  EXPECT_TRUE(fs::is_directory(c_ / "Lohn Programme" / "DATEN"));

  // Without a data folder, one line.
  zustand_ = {};
  Skript(kKopf);
  EXPECT_EQ(Oeffnen().LabelHostort->text().toStdString(), "C:\\SALRIX = " + (c_ / "SALRIX").string());
}

// The host lines with drive C: in a home folder as long as a real one and longer: each line
// whole, broken at "/" where it must, inside the label, and the label left of the buttons,
// above the countdown and inside the window; so too when a longer path is typed into a field.
class FensterHostorte : public TFensterTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Moves drive C: to a folder of the wanted length before a form is opened, so the label is laid
  // out with the long path from the beginning.
  FensterHostorte() {
    c_ = ordner_.Pfad() / GetParam();
    fs::create_directories(c_);
    laufwerke_.Setzen('C', c_);
  }

  // Measures instead of relying on the layout: the text is wrapped to the label's inner width with
  // practically unlimited height, and the resulting box must fit. A piece that can't be broken
  // would make the box too wide, too many lines too high.
  static void Lesbar(TForm1& f, const std::string& erwartet) {
    QLabel* l = f.LabelHostort;
    EXPECT_EQ(l->text().toStdString(), erwartet) << "not shortened";
    const QRect platz = l->contentsRect();
    const QRect text = l->fontMetrics().boundingRect(QRect(0, 0, platz.width(), 100000), Qt::TextWordWrap, l->text());
    EXPECT_LE(text.width(), platz.width()) << erwartet;
    EXPECT_LE(text.height(), platz.height()) << erwartet;
    for (QWidget* w : std::initializer_list<QWidget*>{f.BitBtn1, f.BitBtn2, f.Label8, f.Label9, f.Edit2, f.Edit3})
      EXPECT_FALSE(l->geometry().intersects(w->geometry())) << w->objectName().toStdString();
    EXPECT_TRUE(f.centralWidget()->rect().contains(l->geometry()));
  }
};

TEST_P(FensterHostorte, GanzLesbarNebenDenKnoepfen) {
  Skript(kKopf + "[database]\r\nPath=DATEN\r\n");
  TForm1& f = Oeffnen();
  // Label8 is empty until the countdown runs; filling it makes the overlap check count with the
  // space it needs.
  f.Countdown(TInstallationsende::Countdowntext(10));
  const std::string programm = (c_ / "SALRIX").string();
  Lesbar(f, "C:\\SALRIX = " + programm + "\nC:\\SALRIX\\DATEN = " + programm + "/DATEN");

  const std::string dos = "C:\\Lohn und Gehalt\\Abrechnungsprogramme der Buchhaltung\\SALRIX";
  const fs::path host = c_ / "Lohn und Gehalt" / "Abrechnungsprogramme der Buchhaltung" / "SALRIX";
  // The field is changed with the form already open, so text and layout have to follow while the
  // window is showing.
  f.Edit2->setText(QString::fromStdString(dos));
  Lesbar(f, dos + " = " + host.string() + "\n" + dos + "\\DATEN = " + host.string() + "/DATEN");
}

INSTANTIATE_TEST_SUITE_P(Heimordner, FensterHostorte,
                         ::testing::Values("c", "home/mustermann/.local/share/deplox/c",
                                           "home/erika.mustermann-schulze/Eigene Dateien/.local/share/deplox/c"));

// Started from the desktop's menu item (no PATH=, in a folder without a script), DEPLOX asks for
// the first disk's folder instead of ending with "INSTALL.INI nicht gefunden".
TEST_F(Fenster, OhnePfadUndSkriptWirdDerOrdnerErfragt) {
  const std::string titel = "Ordner der ersten Diskette (mit INSTALL.INI) wählen";
  // C: holds no INSTALL.INI here, which is what makes the question necessary.
  ASSERT_TRUE(Dos().OrdnerWechseln("C:\\"));
  skript_.Ordner(QStringLiteral("/media/diskette"));
  EXPECT_EQ(DiskettenordnerWaehlen(Dos(), {}), std::vector<std::string>{"PATH=/media/diskette"});
  skript_.Ordner(std::nullopt);
  EXPECT_EQ(DiskettenordnerWaehlen(Dos(), {}), std::nullopt) << "cancelled: nothing to install";
  ASSERT_EQ(skript_.Ordnerfragen().size(), 2u);
  EXPECT_EQ(skript_.Ordnerfragen()[0].first.toStdString(), titel);
  EXPECT_EQ(skript_.Ordnerfragen()[0].second, QDir::homePath());

  // A folder named, or a script where it starts: no question.
  EXPECT_EQ(DiskettenordnerWaehlen(Dos(), {"PATH=A:\\"}), std::vector<std::string>{"PATH=A:\\"});
  Skript(kKopf);
  ASSERT_TRUE(Dos().OrdnerWechseln("A:\\"));
  // An empty list means go on without arguments, while nullopt above means there is nothing to
  // install; a caller has to tell the two apart.
  EXPECT_EQ(DiskettenordnerWaehlen(Dos(), {}), std::vector<std::string>{});
  EXPECT_EQ(skript_.Ordnerfragen().size(), 2u);
}

TEST_F(Fenster, FesteOrdnerSindGrauFlachUndNichtAenderbar) {
  // The fixed-folder options follow kKopf while [options] is still open. Datapathrelativ=no lets
  // the data go to D:\DATEN instead of below C:\SALRIX.
  Skript(kKopf + "Programpath=fixed\r\nDatapath=fixed\r\nDatapathrelativ=no\r\n[database]\r\nPath=D:\\DATEN\r\n");
  TForm1& f = Oeffnen();
  for (QLineEdit* feld : {f.Edit2, f.Edit3}) {
    EXPECT_TRUE(feld->isReadOnly()) << feld->objectName().toStdString();
    EXPECT_TRUE(feld->styleSheet().contains(QStringLiteral("palette(button)"))) << "the colour of button faces";
    // The hint is compared as CP1252 bytes, where ä is 0xE4.
    EXPECT_THAT(plattform::NachCp1252(plattform::Hinweis(feld)), EndsWith(" Nicht \xE4nderbar!"));
  }
  EXPECT_EQ(plattform::Hinweis(f.Edit3),
            QStringLiteral("Verzeichnis, in das die Daten von SALRIX kopiert werden. Sollte das Verzeichnis noch nicht "
                           "bestehen, so wird es erstellt! Nicht änderbar!"));
  EXPECT_EQ(plattform::Hinweis(f.Label7), plattform::Hinweis(f.Edit2));
  EXPECT_FALSE(f.Edit3->isHidden());
  EXPECT_FALSE(f.Label11->isHidden());
  EXPECT_EQ(f.Edit3->text(), QStringLiteral("D:\\DATEN"));
  EXPECT_EQ(f.Datenfeld(), std::optional<std::string>("D:\\DATEN"));
}

TEST_F(Fenster, TextdateiVorDemStart) {
  Skript(kKopf + "Textdatei=WILLKOMM.TXT\r\n");
  // The script says WILLKOMM.TXT and the file is lower case, so the lookup must ignore case. 0xF6
  // is ö in CP1252 and has to arrive as ö in the memo, with CRLF as a plain line feed.
  DateiSchreiben(a_ / "willkomm.txt", "Willkommen!\r\nSALRIX berechnet Nettol\xF6hne.\r\n");
  TForm1& f = Oeffnen();
  EXPECT_FALSE(f.Memo1->isHidden());
  EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("Willkommen!\nSALRIX berechnet Nettolöhne.\n"));
  EXPECT_EQ(f.Memo1->geometry(), QRect(0, 0, f.centralWidget()->width(), 277)) << "across the top";
  EXPECT_FALSE(f.Panel5->isHidden());
  EXPECT_EQ(f.Panel5->width(), f.BitBtn2->x() - 2);
  EXPECT_EQ(f.BitBtn2->text(), QStringLiteral("OK"));

  f.BitBtn2->click();  // only hides the text
  EXPECT_TRUE(f.Memo1->isHidden());
  EXPECT_TRUE(f.Panel5->isHidden());
  EXPECT_EQ(f.BitBtn2->text(), QStringLiteral("Starten"));
  EXPECT_TRUE(skript_.Meldungen().empty()) << "nothing was installed yet";
}

TEST_F(Fenster, FehlendeTextdateiStartetOhneSie) {
  Skript(kKopf + "Textdatei=FEHLT.TXT\r\n");
  TForm1& f = Oeffnen();
  EXPECT_TRUE(f.Memo1->isHidden());
  EXPECT_EQ(f.BitBtn2->text(), QStringLiteral("Starten"));
  EXPECT_TRUE(skript_.Meldungen().empty()) << "passed over without a message";
}

// The error comes up while the form is being shown, so the form closes itself: Oeffnen still
// returns it, but hidden and with its closing work done. Windows isn't asked to end, as there was
// no script that could have requested it.
TEST_F(Fenster, SkriptfehlerSchliesstDasFensterBeimZeigen) {
  TForm1& f = Oeffnen();  // no INSTALL.INI
  EXPECT_EQ(Texte(), std::vector<std::string>{"Fehler! Datei INSTALL.INI nicht gefunden!"});
  EXPECT_TRUE(zustand_.StartAbbrechen);
  EXPECT_TRUE(f.isHidden());
  EXPECT_TRUE(zustand_.SchliessenErledigt);
  EXPECT_TRUE(windows_.Beendigungen().empty());
}

// A missing shell entry is worse than a script error: it ends the program through EProgrammEnde
// with exit value 1 rather than closing the form.
TEST_F(Fenster, OhneShellInSystemIniEndetDasProgramm) {
  Skript(kKopf);
  try {
    Oeffnen({}, "[386Enh]\r\n");
    FAIL() << "the program went on";
  } catch (const EProgrammEnde& ende) {
    EXPECT_EQ(ende.Rueckgabewert, 1);
  }
  EXPECT_EQ(Texte(), std::vector<std::string>{"Fehler! Programmanager nicht gefunden!"});
}

TEST_F(Fenster, TitelteileStossenAneinanderUndNichtsWirdAbgeschnitten) {
  Skript(kKopf);
  TForm1& f = Oeffnen();
  // Four labels make up the title, and each must start at the pixel where the one before ends, or
  // gaps and overlaps would show when a font has other widths.
  EXPECT_EQ(f.Label13->x(), f.Label1->x() + f.Label1->width());
  EXPECT_EQ(f.Label20->x(), f.Label13->x() + f.Label13->width());
  EXPECT_EQ(f.Label21->x(), f.Label20->x() + f.Label20->width());
  EXPECT_EQ((f.Label1->text() + f.Label13->text() + f.Label20->text() + f.Label21->text()),
            QStringLiteral("Deplox Installer"));
  EXPECT_GE(f.width(), 544);
  EXPECT_GE(f.height(), 480);
  f.Countdown(TInstallationsende::Countdowntext(10));
  for (QLabel* l : {f.Label6, f.Label7, f.Label11, f.Label10, f.Label8}) {
    // sizeHint is the width the text needs in the current font; the check after it takes the
    // label's right edge in window coordinates.
    EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
    EXPECT_LE(l->mapTo(&f, QPoint(l->width(), 0)).x(), f.width()) << l->objectName().toStdString();
  }
  for (QLabel* l : {f.Label6, f.Label7, f.Label11})
    EXPECT_LE(l->x() + l->width(), f.Edit1->x()) << "the caption ends before its field";
  // Accelerators move into the fields.
  EXPECT_EQ(f.Label6->buddy(), f.Edit1);
  EXPECT_EQ(f.Label7->buddy(), f.Edit2);
  EXPECT_EQ(f.Label11->buddy(), f.Edit3);
  EXPECT_EQ(f.Label6->text(), QStringLiteral("&Quellverzeichnis:"));
}

TEST_F(Fenster, InfosAusDemMenue) {
  Skript(kKopf);
  TForm1& f = Oeffnen();
  EXPECT_EQ(f.About1->text(), QStringLiteral("&About"));
  EXPECT_EQ(f.MainMenu1->actions(), QList<QAction*>{f.About1});
  f.About1->trigger();
  EXPECT_EQ(skript_.ModaleFenster(), std::vector<QString>{QStringLiteral("AboutBox")});
  const TAboutBox* about = f.AboutBox();
  EXPECT_EQ(about->windowTitle(), QStringLiteral("Infos"));
  EXPECT_EQ(about->ProductName->text(), QStringLiteral("DEPLOX  WINDOWS- Installationsprogramm"));
  EXPECT_EQ(about->Version->text(), QStringLiteral("Version1.10"));
  EXPECT_FALSE(about->ProgramIcon->pixmap().isNull()) << "the program's icon";
  EXPECT_EQ(about->ProgramIcon->size(), QSize(35, 35));
  EXPECT_GE(about->width(), 331);
  EXPECT_GE(about->height(), 194);
}

// A set of two disks through the window: the second is put in when it is asked for.
TEST_F(Fenster, VollstaendigeInstallationVonZweiDisketten) {
  Skript(kKopf +
         "[database]\r\nPath=DATEN\r\n[readme]\r\nreaddisplay=Liesmich\r\nreadorder=NOTEPAD.EXE LIESMICH.TXT\r\n"
         "[Diskno]\r\nDISK2.ID\r\n[PROGRAMFILES]\r\nSALRIX\r\nLIESMICH.TXT\r\n[NOCOPY]\r\nINSTALL.INI\r\n");
  DateiSchreiben(a_ / "salrix", "#!/bin/sh\n");
  fs::permissions(a_ / "salrix", fs::perms::owner_exec, fs::perm_options::add);
  DateiSchreiben(a_ / "LIESMICH.TXT", "Hallo");
  // Runs when a message comes up. On the request for disk 2 it empties a_ and puts in the second
  // disk's files; from then on the first disk is gone, so anything still needed from it would be
  // missing. Other messages change nothing.
  skript_.Beim = [this](const plattform::TMeldung& m) {
    if (m.text != "Bitte legen Sie Diskette Nr. 2 ein") return;
    fs::remove_all(a_);
    DateiSchreiben(a_ / "DISK2.ID", "");
    DateiSchreiben(a_ / "BEISPIEL.DAT", "Beispiel");
  };
  TForm1& f = Oeffnen();
  f.BitBtn2->click();

  EXPECT_EQ(Texte(), (std::vector<std::string>{"Zielverzeichnis existiert nocht nicht! Anlegen?",
                                               "Datenverzeichnis existiert nocht nicht! Anlegen?",
                                               "Bitte legen Sie Diskette Nr. 2 ein"}));
  // salrix and LIESMICH.TXT are listed under [PROGRAMFILES] and go to the program folder;
  // BEISPIEL.DAT from disk 2 isn't and goes to DATEN.
  EXPECT_EQ(DateiInhalt(c_ / "SALRIX" / "salrix"), "#!/bin/sh\n");
  EXPECT_EQ(DateiInhalt(c_ / "SALRIX" / "LIESMICH.TXT"), "Hallo");
  EXPECT_EQ(DateiInhalt(c_ / "SALRIX" / "DATEN" / "BEISPIEL.DAT"), "Beispiel");
  const fs::path eintraege = ordner_.Pfad() / "daten" / "applications";
  EXPECT_TRUE(fs::exists(eintraege / "deplox-SALRIX-SALRIX.desktop"));
  EXPECT_THAT(DateiInhalt(eintraege / "deplox-SALRIX-Liesmich.desktop"),
              ::testing::HasSubstr("Exec=xdg-open " + (c_ / "SALRIX" / "LIESMICH.TXT").string() + "\n"));
  EXPECT_TRUE(fs::exists(ordner_.Pfad() / "konfig" / "menus" / "applications-merged" / "deplox-SALRIX.menu"));

  // The pause, then the success text, the countdown and the close.
  EXPECT_TRUE(f.Ende().Laeuft());
  EXPECT_TRUE(f.BitBtn2->isEnabled());
  // The pause is over by 2600 ms. The countdown then drops by one each second: 9 after 1000 ms, 1
  // after 9000, closed after 10000. The number is padded to two places, hence the double blank.
  uhr_.Vorspulen(2600);
  EXPECT_FALSE(f.BitBtn2->isEnabled());
  EXPECT_EQ(f.Label9->text(), QStringLiteral("Programm SALRIX installiert!"));
  EXPECT_TRUE(f.Label8->text().isEmpty());
  uhr_.Vorspulen(1000);
  EXPECT_EQ(f.Label8->text(), QStringLiteral("DEPLOXB beendet sich in  9 Sekunden selbst, oder Abbruch betätigen"));
  uhr_.Vorspulen(8000);
  EXPECT_EQ(f.Label8->text(), QStringLiteral("DEPLOXB beendet sich in  1 Sekunden selbst, oder Abbruch betätigen"));
  EXPECT_TRUE(f.isVisible());
  uhr_.Vorspulen(1000);
  EXPECT_TRUE(f.isHidden()) << "closed after 10 seconds";
  EXPECT_TRUE(zustand_.SchliessenErledigt);
  EXPECT_TRUE(zustand_.Optionen.NichtKopieren.empty()) << "the lists are freed";
  EXPECT_TRUE(windows_.Beendigungen().empty()) << "3.95 ends nothing";
}

// The window's run, as its program start sets it up, records what it installed, with the item
// that removes it.
TEST_F(Fenster, InstallationWirdVerzeichnet) {
  Skript(kKopf + "[NOCOPY]\r\nINSTALL.INI\r\n");
  DateiSchreiben(a_ / "salrix", "#!/bin/sh\n");
  fs::permissions(a_ / "salrix", fs::perms::owner_exec, fs::perm_options::add);
  TInstallationsaufzeichnung aufzeichnung(Dos(), *desktop_, Orte());
  // Set before Oeffnen so that the run finds it. The record is a local and zustand_ belongs to the
  // fixture, so the pointer is cleared at the end, before the local goes away.
  zustand_.Aufzeichnung = &aufzeichnung;
  TForm1& f = Oeffnen();
  f.BitBtn2->click();
  const std::optional<TInstallationsprotokoll> p = ProtokollDateiLesen(Orte().Protokolle / "SALRIX.ini");
  ASSERT_TRUE(p);
  ASSERT_EQ(p->Dateien.size(), 1u);
  EXPECT_EQ(p->Dateien[0].Pfad, (TDosHostPfad{"C:\\SALRIX\\salrix", c_ / "SALRIX" / "salrix"}));
  EXPECT_EQ(p->Ordner, (std::vector<TDosHostPfad>{{"C:\\SALRIX", c_ / "SALRIX"}}));
  // The item that removes the installation must itself be in the recorded list of menu files.
  const std::optional<fs::path> entfernen = desktop_->Eintragsdatei("SALRIX", "SALRIX entfernen");
  ASSERT_TRUE(entfernen);
  EXPECT_NE(std::find(p->Menuedateien.begin(), p->Menuedateien.end(), *entfernen), p->Menuedateien.end());
  zustand_.Aufzeichnung = nullptr;
}

class FensterEnde : public TFensterTest {
 protected:
  // Brings the form to the point where the installation is done and the closing sequence runs.
  // C:\SALRIX is made beforehand, so the question about creating it doesn't come up. zusatz is
  // placed while [options] is still open and therefore holds option lines.
  void Installieren(const std::string& zusatz = "") {
    Skript(kKopf + zusatz + "[NOCOPY]\r\nINSTALL.INI\r\n");
    DateiSchreiben(a_ / "salrix", "#!/bin/sh\n");
    fs::create_directories(c_ / "SALRIX");
    Oeffnen().BitBtn2->click();
    ASSERT_TRUE(form_->Ende().Laeuft());
  }
};

TEST_F(FensterEnde, AbbruchInDerPauseSchliesstEinmal) {
  Installieren();
  // 1000 ms lies inside the pause. The 60 seconds wound on afterwards would set off a timer left
  // running.
  uhr_.Vorspulen(1000);
  form_->BitBtn1->click();
  EXPECT_TRUE(form_->isHidden());
  EXPECT_FALSE(form_->Ende().Laeuft());
  uhr_.Vorspulen(60000);
  EXPECT_TRUE(form_->Label8->text().isEmpty()) << "no countdown";
  EXPECT_TRUE(form_->Label9->text().isEmpty()) << "no success text after the close";
}

TEST_F(FensterEnde, AbbruchImCountdown) {
  Installieren();
  // 3500 ms into the countdown three full seconds have gone by, and 10 - 3 = 7. The number starts
  // at position 24, behind "DEPLOXB beendet sich in ", and is two characters wide.
  uhr_.Vorspulen(2600 + 3500);
  EXPECT_EQ(form_->Label8->text().mid(24, 2), QStringLiteral(" 7"));
  EXPECT_EQ(form_->BitBtn1->shortcut(), QKeySequence(Qt::Key_Escape)) << "the cancel-kind button";
  form_->BitBtn1->click();
  EXPECT_TRUE(form_->isHidden());
  uhr_.Vorspulen(60000);
  EXPECT_EQ(form_->Label8->text().mid(24, 2), QStringLiteral(" 7"));
}

TEST_F(FensterEnde, ZweiterStartWaehrendDesEndesTutNichts) {
  Installieren();
  // A second run would give itself away by new messages, so their number is taken before the
  // click.
  const std::size_t fragen = skript_.Meldungen().size();
  form_->BitBtn2->click();
  EXPECT_EQ(skript_.Meldungen().size(), fragen);
  EXPECT_TRUE(form_->Ende().Laeuft());
}

TEST_F(FensterEnde, ZweimalSchliessenArbeitetEinmal) {
  Installieren("Windows beenden=yes\r\n");
  // 3.10 is a version on which closing ends the session, which gives the count below something to
  // measure.
  zustand_.WindowsVersion = {3, 10};  // as if taken at the start
  form_->close();
  zustand_.Optionen.Archive = {"NEU.ARC"};  // would be freed by a second closing work
  form_->close();
  // The closing work is also called directly, past whatever close() does for a hidden window.
  form_->FormClose();
  EXPECT_EQ(zustand_.Optionen.Archive, std::vector<std::string>{"NEU.ARC"});
  EXPECT_EQ(windows_.Beendigungen().size(), 1u) << "the session is asked to end once";
}

// "Windows beenden=yes": the session ends at every close on the older Windows, never on 3.95.
class WindowsBeenden : public TFensterTest, public testing::WithParamInterface<std::tuple<unsigned, int>> {
 protected:
  // Version word as Windows gives it: major in the low byte, minor in the next. 3.10 becomes 3 +
  // 10 * 256 = 2563, 3.95 becomes 3 + 95 * 256 = 24323.
  WindowsBeenden() : TFensterTest(3u | (std::get<0>(GetParam()) << 8)) {}
};

TEST_P(WindowsBeenden, BeimSchliessen) {
  const auto [neben, wie] = GetParam();
  const std::size_t erwartet = neben < 95 ? 1 : 0;
  DateiSchreiben(a_ / "salrix", "#!/bin/sh\n");
  fs::create_directories(c_ / "SALRIX");
  switch (wie) {
    case 0:  // closed before installing anything
      Skript(kKopf + "Windows beenden=yes\r\n");
      Oeffnen().BitBtn1->click();
      break;
    case 1:  // a script error found after the key
      // Programname is missing, but the key comes first and has been read by the time the script
      // is refused, so the older version still ends the session.
      Skript("[options]\r\nWindows beenden=yes\r\nProgramdisplay=SALRIX\r\n");
      Oeffnen();
      EXPECT_TRUE(zustand_.StartAbbrechen);
      break;
    case 2:  // at the end of the countdown
      Skript(kKopf + "Windows beenden=yes\r\n[NOCOPY]\r\nINSTALL.INI\r\n");
      Oeffnen().BitBtn2->click();
      // Longer than pause and countdown together, which take at most 2600 + 10000 = 12600 ms.
      uhr_.Vorspulen(15000);
      break;
  }
  EXPECT_TRUE(form_->isHidden());
  ASSERT_EQ(windows_.Beendigungen().size(), erwartet) << "3." << neben << " / " << wie;
  if (erwartet > 0) {
    EXPECT_EQ(windows_.Beendigungen()[0], (std::pair<std::uint32_t, unsigned>{0, 0}));
  }
}

// Two versions times three ways of closing give six runs.
INSTANTIATE_TEST_SUITE_P(Versionen, WindowsBeenden,
                         testing::Combine(testing::Values(10u, 95u), testing::Values(0, 1, 2)));

class FensterAlt : public TFensterTest {
 protected:
  FensterAlt() : TFensterTest(3u | (10u << 8)) {}
};

// A script error found before the key leaves it unread: nothing is ended.
TEST_F(FensterAlt, SkriptfehlerVorDemSchluesselBeendetNichts) {
  // OHNE under [Archives] has no equals sign and stops the reading there, so the second [options]
  // section with the key is never reached.
  Skript("[options]\r\nProgramdisplay=SALRIX\r\n[Archives]\r\nOHNE\r\n[options]\r\nWindows beenden=yes\r\n");
  Oeffnen();
  EXPECT_TRUE(zustand_.StartAbbrechen);
  EXPECT_FALSE(zustand_.Optionen.WindowsBeenden);
  EXPECT_TRUE(windows_.Beendigungen().empty());
}

}  // namespace
}  // namespace deplox::test

namespace deplox::test {
namespace {

// On the older Windows the service is the shell's name from SYSTEM.INI: "progman.exe" reaches
// the program manager, "C:\WINDOWS\PROGMAN.EXE" (cut to "C:\WINDOWS\P", no point) reaches none.
TEST_F(FensterAlt, DienstAusSystemIni) {
  Skript(kKopf + "[NOCOPY]\r\nINSTALL.INI\r\n");
  DateiSchreiben(a_ / "salrix", "#!/bin/sh\n");
  fs::create_directories(c_ / "SALRIX");
  Oeffnen({}, "[boot]\r\nshell=C:\\WINDOWS\\PROGMAN.EXE\r\n").BitBtn2->click();
  EXPECT_EQ(Texte(), std::vector<std::string>(3, "Fehler! Programmgruppe kann nicht angelegt werden!"))
      << "CreateGroup, ShowGroup and AddItem, each tried twice";
  EXPECT_FALSE(fs::exists(ordner_.Pfad() / "daten")) << "no menu entry";
  EXPECT_TRUE(form_->Ende().Laeuft()) << "the installation ends as usual";
  form_->close();

  // The form goes before the state it works on is replaced. A fresh TInstallerzustand makes the
  // second half a new program start.
  form_.reset();
  zustand_ = TInstallerzustand();
  Oeffnen({}, "[boot]\r\nshell=progman.exe\r\n").BitBtn2->click();
  const std::vector<std::string> texte = Texte();
  // The message list still holds the first half's three boxes, so an unchanged count of 3 means
  // the second run added none. Counting this one text lets other messages pass.
  EXPECT_EQ(std::count(texte.begin(), texte.end(), "Fehler! Programmgruppe kann nicht angelegt werden!"), 3)
      << "no further error box";
  EXPECT_TRUE(fs::exists(ordner_.Pfad() / "daten" / "applications" / "deplox-SALRIX-SALRIX.desktop"));
}

}  // namespace
}  // namespace deplox::test
