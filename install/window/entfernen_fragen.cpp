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
  const std::string bericht = entfernen();
  if (!bericht.empty())
    plattform::Meldung(QString::fromStdString(bericht), plattform::TMeldungsart::Information, {TKnopf::OK});
  return true;
}

bool EntfernenImFenster(int argc, char** argv, const std::string& frage, const std::function<std::string()>& entfernen) {
  plattform::TAnwendung anwendung(argc, argv);
  anwendung.setDesktopFileName(QStringLiteral("deplox"));
  RessourcenLaden();
  anwendung.setWindowIcon(QIcon(QStringLiteral(":/deplox/symbol/deplox-64.png")));
  plattform::AnwendungstitelSetzen("Deplox Installer");
  return EntfernenFragen(frage, entfernen);
}

}  // namespace deplox
