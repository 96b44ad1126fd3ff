/*
 * Asks before a removal, runs it through a callback and shows its report or an error. The two
 * functions ending in ImFenster do the same for a process that has no application object yet,
 * which MitAnwendung sets up around the boxes.
 */
#include "install/window/entfernen_fragen.h"

#include <QIcon>

#include "install/window/ressourcen.h"
#include "platform/fenster/anwendung.h"
#include "platform/fenster/dialoge.h"

namespace deplox {

bool EntfernenFragen(const std::string& frage, const std::function<std::string()>& entfernen) {
  using plattform::TKnopf;
  if (plattform::Meldung(QString::fromStdString(frage), plattform::TMeldungsart::Bestaetigung,
                         {TKnopf::Ja, TKnopf::Nein}) != TKnopf::Ja)
    return false;
  // Runs after a yes and before the report is shown; the result is true whatever the report says.
  const std::string bericht = entfernen();
  if (!bericht.empty())
    plattform::Meldung(QString::fromStdString(bericht), plattform::TMeldungsart::Information, {TKnopf::OK});
  return true;
}

void EntfernenFehlerZeigen(const std::string& text) {
  plattform::Meldung(QString::fromStdString(text), plattform::TMeldungsart::Fehler, {plattform::TKnopf::OK});
}

namespace {

// The application object of the boxes, as the installer's window has it.
template <class F>
auto MitAnwendung(int argc, char** argv, F boxen) {
  // Qt needs the application object before icons and boxes are made; as a local it lives until
  // `boxen` has returned.
  plattform::TAnwendung anwendung(argc, argv);
  anwendung.setDesktopFileName(QStringLiteral("deplox"));
  // Comes before the icon, whose ":/" path is looked up among the loaded resources.
  RessourcenLaden();
  anwendung.setWindowIcon(QIcon(QStringLiteral(":/deplox/symbol/deplox-64.png")));
  plattform::AnwendungstitelSetzen("Deplox Installer");
  return boxen();
}

}  // namespace

bool EntfernenImFenster(int argc, char** argv, const std::string& frage,
                        const std::function<std::string()>& entfernen) {
  return MitAnwendung(argc, argv, [&] { return EntfernenFragen(frage, entfernen); });
}

void EntfernenFehlerImFenster(int argc, char** argv, const std::string& text) {
  MitAnwendung(argc, argv, [&] { EntfernenFehlerZeigen(text); });
}

}  // namespace deplox
