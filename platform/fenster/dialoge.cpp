#include "platform/fenster/dialoge.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>

#include "platform/fenster/anwendung.h"
#include "platform/fenster/hilfe.h"
#include "platform/fenster/meldungsbox.h"
#include "platform/fenster/text.h"

namespace plattform {
namespace {

class TQtMeldungen : public TMeldungen {
 public:
  TKnopf Frage(const TMeldung& meldung) override {
    TMeldungsbox box(meldung, QApplication::activeWindow());
    for (;;) {
      box.exec();
      // As in the old boxes, help opens the topic and leaves the question standing.
      if (box.Antwort() == TKnopf::Hilfe && meldung.hilfekontext != 0) {
        Hilfe().Kontext(meldung.hilfekontext);
        continue;
      }
      // With help context 0 a press of Hilfe is returned to the caller like any other button.
      return box.Antwort();
    }
  }
};

class TQtDialoge : public TDialoge {
 public:
  bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert) override {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(titel);
    dialog.setLabelText(aufforderung);
    dialog.setTextValue(wert);
    // Wide enough that the window manager can show the whole caption. The dialog's layout sets its
    // minimum from the controls, so the field takes the width.
    if (auto* feld = dialog.findChild<QLineEdit*>()) {
      const QMargins r = dialog.layout() != nullptr ? dialog.layout()->contentsMargins() : QMargins();
      feld->setMinimumWidth(Titelbreite(dialog, titel) - r.left() - r.right());
    }
    dialog.setOkButtonText(QString::fromStdString(Knopftext(TKnopf::OK)));
    dialog.setCancelButtonText(QString::fromStdString(Knopftext(TKnopf::Abbrechen)));
    if (auto* feld = dialog.findChild<QLineEdit*>()) feld->selectAll();
    if (dialog.exec() != QDialog::Accepted) return false;
    wert = dialog.textValue();
    return true;
  }

  int Modal(QDialog& dialog) override { return dialog.exec(); }

  std::optional<QString> Ordnerwahl(const QString& titel, const QString& start) override {
    const QString ordner = QFileDialog::getExistingDirectory(QApplication::activeWindow(), titel, start);
    if (ordner.isEmpty()) return std::nullopt;
    return ordner;
  }

  std::optional<QFont> Schriftwahl(const QFont& aktuell) override {
    bool ok = false;
    // The dialog lists the faces of this system, not the old names that stand in for them: it
    // starts on the face that "Courier New" is shown in, and a name the user keeps stays as it was.
    QFont start = aktuell;
    start.setFamily(QFontInfo(aktuell).family());
    QFont schrift =
        QFontDialog::getFont(&ok, start, QApplication::activeWindow(), QString(), QFontDialog::MonospacedFonts);
    if (!ok) return std::nullopt;
    if (schrift.family() == start.family()) schrift.setFamily(aktuell.family());
    return schrift;
  }
};

TQtDialoge& Qt() {
  static TQtDialoge qt;
  return qt;
}

TDialoge*& Aktuelle() {
  static TDialoge* aktuelle = &Qt();
  return aktuelle;
}

}  // namespace

TDialoge& Dialoge() { return *Aktuelle(); }

TDialoge* DialogeSetzen(TDialoge* dialoge) {
  TDialoge* vorher = Aktuelle();
  Aktuelle() = dialoge != nullptr ? dialoge : &Qt();
  return vorher;
}

TMeldungen& QtMeldungen() {
  static TQtMeldungen qt;
  return qt;
}

TKnopf Meldung(const QString& text, TMeldungsart art, std::initializer_list<TKnopf> knoepfe, int hilfekontext) {
  // Unicode goes into the box as it is: a path outside cp1252 stays readable.
  return Meldungen().Frage(TMeldung{art, Meldungstitel(art), text.toUtf8().toStdString(), knoepfe, hilfekontext});
}

bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert) {
  return Dialoge().Eingabe(titel, aufforderung, wert);
}

std::optional<QFont> Schriftwahl(const QFont& aktuell) { return Dialoge().Schriftwahl(aktuell); }

int ModalZeigen(QDialog& dialog) { return Dialoge().Modal(dialog); }

std::optional<QString> Ordnerwahl(const QString& titel, const QString& start) {
  return Dialoge().Ordnerwahl(titel, start);
}

}  // namespace plattform
