// The pay's chart for the salrix program, which loads this module only for `salrix kurve`: Qt
// Charts and Qt Svg are loaded by nothing else.
#include "calc/window/kurvenmodul.h"

#include <QApplication>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include "calc/reports/lohnkurve.h"
#include "calc/window/kurvenbild.h"
#include "platform/befehlszeile/ausnahmetext.h"
#include "platform/datei/ersetzende_datei.h"
#include "platform/fenster/anwendung.h"
#include "platform/fenster/schriften.h"

namespace {

int argc = 1;
char name[] = "salrix";
char* argv[] = {name, nullptr};

}  // namespace

// Its exceptions pass through to the program: both share the one C++ library.
extern "C" void SalrixKurveSchreiben(const salrix::TLohnkurve& kurve, int art, const std::filesystem::path& datei,
                                     int breite, int hoehe) {
  // Charts are widgets of a scene and need the application object, but no display.
  const std::unique_ptr<QGuiApplication> anwendung = plattform::OhneBildschirmAnwendung(argc, argv, true);
  const QByteArray bytes = salrix::KurvenbildBilden(kurve, static_cast<salrix::TKurvenbildart>(art), breite, hoehe);
  plattform::DateiErsetzen(datei, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Nothing is thrown out of the window: its exit code and its message say it all.
extern "C" int SalrixKurveZeigen(const salrix::TLohnkurve& kurve, int breite, int hoehe,
                                 const char* ohneFenstersystem) {
  try {
    plattform::OhneFenstersystemBeenden(ohneFenstersystem);
    plattform::TAnwendung anwendung(argc, argv);
    plattform::SchriftersatzEinrichten();
    salrix::TKurvenfenster fenster(kurve, breite, hoehe);
    fenster.show();
    return QApplication::exec();
  } catch (...) {
    std::cerr << "salrix: " << plattform::AusnahmeText(std::current_exception()) << '\n';
    return 2;
  }
}
