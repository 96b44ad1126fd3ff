#include "platform/fenster/dialoge.h"

#include <QApplication>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>

#include "platform/fenster/anwendung.h"
#include "platform/fenster/hilfe.h"
#include "platform/fenster/meldungsbox.h"
#include "platform/fenster/text.h"

namespace plattform {
namespace {

class TQtDialoge : public TDialoge {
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
      return box.Antwort();
    }
  }

  bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert) override {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(titel);
    dialog.setLabelText(aufforderung);
    dialog.setTextValue(wert);
    dialog.setOkButtonText(Knopftext(TKnopf::OK));
    dialog.setCancelButtonText(Knopftext(TKnopf::Abbrechen));
    if (auto* feld = dialog.findChild<QLineEdit*>()) feld->selectAll();
    if (dialog.exec() != QDialog::Accepted) return false;
    wert = dialog.textValue();
    return true;
  }

  int Modal(QDialog& dialog) override { return dialog.exec(); }

  std::optional<QFont> Schriftwahl(const QFont& aktuell) override {
    bool ok = false;
    const QFont schrift = QFontDialog::getFont(&ok, aktuell, QApplication::activeWindow(), QString(),
                                               QFontDialog::MonospacedFonts);
    if (!ok) return std::nullopt;
    return schrift;
  }
};

TDialoge*& Aktuelle() {
  static TQtDialoge qt;
  static TDialoge* aktuelle = &qt;
  return aktuelle;
}

}  // namespace

QString Knopftext(TKnopf knopf) {
  switch (knopf) {
    case TKnopf::Ja: return QStringLiteral("&Ja");
    case TKnopf::Nein: return QStringLiteral("&Nein");
    case TKnopf::OK: return QStringLiteral("&OK");
    case TKnopf::Abbrechen: return QStringLiteral("&Abbruch");
    case TKnopf::Abbruch: return QStringLiteral("Abbruch");
    case TKnopf::Wiederholen: return QStringLiteral("&Wiederholen");
    case TKnopf::Ignorieren: return QStringLiteral("&Ignorieren");
    case TKnopf::Alles: return QStringLiteral("&Alles");
    case TKnopf::Hilfe: return QStringLiteral("&Hilfe");
  }
  return {};
}

QString Meldungstitel(TMeldungsart art) {
  switch (art) {
    case TMeldungsart::Warnung: return QStringLiteral("Warnung");
    case TMeldungsart::Fehler: return QStringLiteral("Fehler");
    case TMeldungsart::Information: return QStringLiteral("Information");
    case TMeldungsart::Bestaetigung: return QStringLiteral("Bestätigen");
    case TMeldungsart::Ohne: return Programmdateiname();
  }
  return {};
}

TDialoge& Dialoge() { return *Aktuelle(); }

TKnopf Meldung(const QString& text, TMeldungsart art, std::initializer_list<TKnopf> knoepfe,
               int hilfekontext) {
  return Dialoge().Frage(TMeldung{art, Meldungstitel(art), text, knoepfe, hilfekontext});
}

bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert) {
  return Dialoge().Eingabe(titel, aufforderung, wert);
}

std::optional<QFont> Schriftwahl(const QFont& aktuell) { return Dialoge().Schriftwahl(aktuell); }

int ModalZeigen(QDialog& dialog) { return Dialoge().Modal(dialog); }

void AusnahmeZeigen(const std::exception& ausnahme) {
  Dialoge().Frage(TMeldung{TMeldungsart::Fehler, Anwendungstitel(), AusCp1252(ausnahme.what()),
                           {TKnopf::OK}, 0});
}

TDialogSkript::TDialogSkript() : vorher_(Aktuelle()) { Aktuelle() = this; }

TDialogSkript::~TDialogSkript() { Aktuelle() = vorher_; }

TKnopf TDialogSkript::Frage(const TMeldung& meldung) {
  meldungen_.push_back(meldung);
  if (knoepfe_.empty()) {
    ++unbeantwortet_;
    return meldung.knoepfe.empty() ? TKnopf::OK : meldung.knoepfe.front();
  }
  const TKnopf antwort = knoepfe_.front();
  knoepfe_.pop_front();
  return antwort;
}

bool TDialogSkript::Eingabe(const QString& titel, const QString& aufforderung, QString& wert) {
  eingaben_.push_back({titel, aufforderung, wert});
  if (texte_.empty()) {
    ++unbeantwortet_;
    return false;
  }
  const auto antwort = texte_.front();
  texte_.pop_front();
  if (!antwort) return false;
  wert = *antwort;
  return true;
}

int TDialogSkript::Modal(QDialog& dialog) {
  modale_.push_back(dialog.objectName());
  if (fenster_.empty()) {
    ++unbeantwortet_;
    return QDialog::Rejected;
  }
  const auto handeln = std::move(fenster_.front());
  fenster_.pop_front();
  return handeln(dialog);
}

std::optional<QFont> TDialogSkript::Schriftwahl(const QFont&) {
  ++schriftfragen_;
  if (schriften_.empty()) {
    ++unbeantwortet_;
    return std::nullopt;
  }
  auto antwort = schriften_.front();
  schriften_.pop_front();
  return antwort;
}

}  // namespace plattform
