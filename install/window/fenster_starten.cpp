/*
 * Runs the installer with its window: sets up the application, the DOS drives, the program manager
 * and the record, settles the script's folder, then shows TForm1 and enters the event loop. The
 * result is the process's exit code.
 */
#include "install/window/fenster_starten.h"

#include <QIcon>

#include "install/aufzeichnung.h"
#include "install/laufwerke_einrichten.h"
#include "install/programm_ende.h"
#include "install/programmgruppe.h"
#include "install/system_ini.h"
#include "install/window/diskettenordner.h"
#include "install/window/form1.h"
#include "install/window/ressourcen.h"
#include "platform/fenster/anwendung.h"
#include "platform/progman/progman.h"
#include "platform/windows/qt/qt_windows.h"
#include "platform/windows/qt/qt_zeitgeber.h"

namespace deplox {

int FensterStarten(int argc, char** argv, const std::vector<std::string>& parameter) {
  plattform::TAnwendung anwendung(argc, argv);
  anwendung.setDesktopFileName(QStringLiteral("deplox"));
  RessourcenLaden();
  anwendung.setWindowIcon(QIcon(QStringLiteral(":/deplox/symbol/deplox-64.png")));
  const plattform::TWindowsMitQt windows;
  plattform::TQtZeitgeber zeitgeber;

  TInstallerzustand zustand;
  zustand.WindowsVersion = WindowsVersionNehmen();
  zustand.SchliessenErledigt = false;
  plattform::AnwendungstitelSetzen("Deplox Installer");

  // The objects from here on build on each other: menue, progman and aufzeichnung take what was
  // made before them. Locals are destroyed in reverse order, so keep this order of declaration.
  plattform::TDosDateisystem dos(DeploxLaufwerke());
  // The program manager of this desktop, which the installer's commands reach through DDE.
  const TDeploxOrte orte = TDeploxOrte::DesBenutzers();
  plattform::TDesktopMenue menue(orte.Menue, kDeploxMenuenamen);
  const plattform::TProgman progman(menue, dos);
  TInstallationsaufzeichnung aufzeichnung(dos, menue, orte);
  zustand.Aufzeichnung = &aufzeichnung;
  const plattform::TIniDatei systemIni = SystemIniOeffnen();
  const std::optional<std::vector<std::string>> ordner = DiskettenordnerWaehlen(dos, parameter);
  // Cancelling the folder dialog is no error and gives exit code 0.
  if (!ordner) return 0;
  try {
    // Built inside the try, so that an EProgrammEnde raised while the form is constructed also
    // becomes the exit code.
    TForm1 form(zustand, dos, *ordner, systemIni, zeitgeber);
    form.show();
    // A script error closed the window the moment it was shown.
    if (form.isHidden()) return 0;
    return anwendung.exec();
  } catch (const EProgrammEnde& ende) {
    return ende.Rueckgabewert;
  }
}

}  // namespace deplox
