#include "calc/window/fenster_starten.h"

#include <filesystem>
#include <system_error>
#include <thread>

#include "calc/engine/tarif.h"
#include "calc/window/form1.h"
#include "calc/window/hilfe_themen.h"
#include "calc/window/programmzustand.h"
#include "calc/window/ressourcen.h"
#include "platform/fenster/anwendung.h"
#include "platform/fenster/bildformate.h"
#include "platform/fenster/schriften.h"

namespace salrix {

std::filesystem::path EinstellungsdateiBilden(const std::string& arbeitsordner) {
  std::string pfad = arbeitsordner;
  if (!pfad.empty() && pfad.back() != '/') pfad.push_back('/');
  return pfad + kEinstellungsname;
}

int FensterStarten(int argc, char** argv) {
  // The first recalculation comes before the window shows and would make the tariff's table
  // itself; made meanwhile, while Qt opens the display, it is ready by then.
  std::jthread tarif;
  try {
    tarif = std::jthread([] { TarifVorbereiten(); });
  } catch (const std::system_error&) {
  }
  plattform::TSchriftenVorlauf schriften;
  plattform::DruckprogrammSetzen(kDruckprogramm);
  plattform::TAnwendung anwendung(argc, argv);
  const plattform::TBildformateVorlauf bildformate;
  schriften.Abwarten();
  anwendung.setDesktopFileName(QStringLiteral("salrix"));

  TProgrammzustand zustand;
  zustand.Bereit = false;
  // A working directory that no longer exists leaves the name relative; writing it then fails
  // with the usual message.
  std::error_code fehler;
  const std::filesystem::path ordner = std::filesystem::current_path(fehler);
  zustand.Einstellungsdatei = EinstellungsdateiBilden(fehler ? std::string() : ordner.string());
  zustand.Versionstext = QString::fromLatin1(kVersionstext);

  plattform::AnwendungstitelSetzen(kAnwendungstitel);
  HilfeEinrichten();
  anwendung.setWindowIcon(Programmsymbol());

  TForm1 form(zustand);
  form.Zeigen();
  return anwendung.exec();
}

}  // namespace salrix
