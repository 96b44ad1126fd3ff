#include "platform/fenster/qt_drucker.h"

#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QStandardPaths>

#include "platform/fenster/anwendung.h"
#include "platform/fenster/dialoge.h"
#include "platform/fenster/pdf_strom.h"
#include "platform/fenster/schriften.h"
#include "platform/fenster/systemdrucker.h"
#include "platform/fenster/text.h"

namespace plattform {
namespace {

constexpr const char* kPdf = "PDF";
// The printable area of a PDF page: the margins of a common laser printer.
constexpr qreal kRandMillimeter = 6.35;

// The function can share its name with the namespace: before :: only namespaces and types are
// looked up, so Qt::black still works below.
QPageLayout::Orientation Qt(TAusrichtung a) {
  return a == TAusrichtung::Querformat ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Room for the time, " (NN)" and ".pdf" within the 255 bytes of a file name.
constexpr qsizetype kNamensbytes = 200;

// A name as part of a file name: no folder separators, no control characters, at most
// kNamensbytes of UTF-8, never cut inside a character.
QString Dateinamensteil(const QString& name) {
  QString sicher;
  qsizetype bytes = 0;
  for (const QChar c : name) {
    const bool ersetzen = c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    const QChar zeichen = ersetzen ? QLatin1Char('_') : c;
    // cp1252 holds no surrogates: every character is one QChar.
    const qsizetype laenge = QString(zeichen).toUtf8().size();
    if (bytes + laenge > kNamensbytes) break;
    bytes += laenge;
    sicher += zeichen;
  }
  return sicher;
}

// "SALARIX V. 1.04 Lohnsteuertabelle 1996 2026-12-20 14-03-22.pdf", with " (2)" and on while such
// a file exists.
std::filesystem::path Ablagedatei(const std::filesystem::path& ordner, const std::string& dokument) {
  const QString name = Dateinamensteil(AusCp1252(dokument));
  const QString zeit = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
  const QString stamm = (name.isEmpty() ? QStringLiteral("Ausdruck") : name) + QLatin1Char(' ') + zeit;
  std::filesystem::path pfad = ordner / (stamm + QStringLiteral(".pdf")).toStdString();
  for (int n = 2; std::filesystem::exists(pfad); ++n) {
    pfad = ordner / (stamm + QStringLiteral(" (%1).pdf").arg(n)).toStdString();
  }
  return pfad;
}

std::filesystem::path DokumentenOrdner() {
  const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!dokumente.isEmpty() && QDir(dokumente).exists()) return dokumente.toStdString();
  return std::filesystem::current_path();
}

struct TDruckendes {
  std::string datei;
  std::string name;
};

TDruckendes& Druckprogramm() {
  static TDruckendes programm;
  return programm;
}

}  // namespace

void DruckprogrammSetzen(TDruckprogramm programm) {
  Druckprogramm() = {std::string(programm.Datei), std::string(programm.Name)};
}

// The driver of a Qt printer takes the orientation for the next job.
class TQtDrucker::TTreiber : public TDruckertreiber {
 public:
  explicit TTreiber(TQtDrucker& drucker) : drucker_(drucker) {}
  bool HatEinstellungen() const override { return true; }
  int Einstellungen(const std::string&, const std::string&, TGeraetemodus& aus, const TGeraetemodus& ein,
                    int modus) override {
    // Merged in a copy, so that an orientation that is neither portrait nor landscape returns 0
    // before aus is written.
    TGeraetemodus neu = drucker_.modus_;
    if ((modus & DM_IN_BUFFER) != 0) {
      if ((ein.dmFields & DM_ORIENTATION) != 0) {
        if (ein.dmOrientation != DMORIENT_PORTRAIT && ein.dmOrientation != DMORIENT_LANDSCAPE) return 0;
        neu.dmOrientation = ein.dmOrientation;
      }
      neu.dmFields |= ein.dmFields;
    }
    if ((modus & DM_OUT_BUFFER) != 0) aus = neu;
    return IDOK;
  }

 private:
  TQtDrucker& drucker_;
};

TQtDrucker::TQtDrucker(TZiel ziel) : ziel_(std::move(ziel)) {}

// A job still open is discarded, and no PDF file is written for it.
TQtDrucker::~TQtDrucker() { Abbrechen(); }

std::string TQtDrucker::Geraetename() const {
  if (ziel_.PdfDatei.empty() && ziel_.Systemdrucker) {
    if (const TSystemdruckerModul* drucker = plattform::Systemdrucker(Druckprogramm().datei)) {
      const QString standard = drucker->Standarddrucker();
      if (!standard.isEmpty()) return NachCp1252(standard);
    }
  }
  return kPdf;
}

// The returned pointer leads to the member itself, not to a copy: it is valid as long as this
// printer, and writing through it changes the printer's mode.
TGeraetemodus* TQtDrucker::GeraetHolen(std::string& geraet, std::string& treiber, std::string& anschluss) {
  geraet = Geraetename();
  treiber = geraet;
  anschluss = geraet == kPdf ? "FILE:" : "";
  return &modus_;
}

std::unique_ptr<TDruckertreiber> TQtDrucker::TreiberLaden(const std::string&) {
  // Every job asks CUPS for the default printer again, and a PDF file stands in for one that
  // has gone since the settings were taken: the next job's settings can always be taken.
  return std::make_unique<TTreiber>(*this);
}

void TQtDrucker::TitelSetzen(std::string_view titel) { titel_ = std::string(titel); }

void TQtDrucker::DokumentnameSetzen(std::string_view name) { dokument_ = std::string(name); }

void TQtDrucker::Beginnen() {
  if (maler_) throw EPrinter("Printing in progress");
  const std::string geraet = Geraetename();
  if (geraet == kPdf || !SystemdruckerBeginnen(geraet)) PdfBeginnen();
  SchriftSetzen(schrift_);
  StiftbreiteSetzen(stift_);
}

bool TQtDrucker::SystemdruckerBeginnen(const std::string& geraet) {
  // A printer's name comes from the module only.
  const TSystemdruckerModul& modul = *plattform::Systemdrucker(Druckprogramm().datei);
  geraet_.reset(modul.Oeffnen(AusCp1252(geraet), kDruckaufloesung, AusCp1252(titel_), Qt(ausrichtung_)));
  maler_ = std::make_unique<QPainter>();
  if (maler_->begin(geraet_.get())) {
    systemdrucker_ = true;
    return true;
  }
  maler_.reset();
  geraet_.reset();
  // A printer that went between the question and the job: the PDF file stands in for it.
  if (!modul.Vorhanden(AusCp1252(geraet))) return false;
  Schliessen();
  throw EPrinter("Der Drucker " + geraet + " ist nicht bereit.");
}

void TQtDrucker::PdfBeginnen() {
  ablage_ = ziel_.PdfDatei.empty();
  datei_ = ablage_ ? Ablagedatei(ziel_.Ablage.empty() ? DokumentenOrdner() : ziel_.Ablage,
                                 dokument_.empty() ? titel_ : dokument_)
                   : ziel_.PdfDatei;
  strom_ = std::make_unique<TPdfStrom>(datei_);
  auto pdf = std::make_unique<QPdfWriter>(strom_.get());
  pdf->setTitle(AusCp1252(titel_));
  pdf->setCreator(AusCp1252(Druckprogramm().name));
  pdf->setResolution(kDruckaufloesung);
  pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), Qt(ausrichtung_),
                                 QMarginsF(kRandMillimeter, kRandMillimeter, kRandMillimeter, kRandMillimeter),
                                 QPageLayout::Millimeter));
  geraet_ = std::move(pdf);
  maler_ = std::make_unique<QPainter>();
  if (!maler_->begin(geraet_.get())) {
    Schliessen();
    throw EPrinter(std::string("Der Drucker ") + kPdf + " ist nicht bereit.");
  }
}

void TQtDrucker::NeueSeite() {
  Maler();
  geraet_->newPage();
  // The page before has been written now: a full disk stops the job here.
  if (strom_) strom_->FehlerWerfen();
}

void TQtDrucker::Beenden() {
  Maler().end();
  const std::filesystem::path datei = datei_;
  const bool ablage = ablage_;
  if (strom_) {
    try {
      strom_->Abschliessen();
    } catch (...) {
      Schliessen();
      throw;
    }
  }
  Schliessen();
  letzteDatei_ = datei;
  if (datei.empty()) return;
  if (ablage) {
    Meldung(QStringLiteral("Es ist kein Drucker eingerichtet. Der Ausdruck steht in der Datei\n") +
                QString::fromStdString(datei.string()),
            TMeldungsart::Information, {TKnopf::OK});
  }
}

void TQtDrucker::Abbrechen() {
  if (!maler_) return;
  if (systemdrucker_) plattform::Systemdrucker(Druckprogramm().datei)->Abbrechen(geraet_.get());
  maler_->end();
  Schliessen();
}

void TQtDrucker::Schliessen() {
  maler_.reset();
  geraet_.reset();
  // Without Abschliessen the temporary file goes, and the old file stays.
  strom_.reset();
  datei_.clear();
  dokument_.clear();
  ablage_ = false;
  systemdrucker_ = false;
}

QPainter& TQtDrucker::Maler() const {
  if (!maler_) throw EPrinter("Printer is not currently printing");
  return *maler_;
}

int TQtDrucker::Seitenhoehe() const { return Maler().device()->height(); }

int TQtDrucker::Seitenbreite() const { return Maler().device()->width(); }

void TQtDrucker::SchriftSetzen(const TSchrift& schrift) {
  schrift_ = schrift;
  if (!maler_) return;
  QFont f(AusCp1252(schrift.Name));
  // Qt does not accept a point size of 0 or less.
  f.setPointSize(std::max(1, schrift.Punkte));
  f.setBold(schrift.Fett);
  f.setItalic(schrift.Kursiv);
  f.setUnderline(schrift.Unterstrichen);
  f.setStrikeOut(schrift.Durchgestrichen);
  // Tied to the device, the font is measured at the printer's resolution and not the screen's: 10
  // points are 10 / 72 * 1200, about 167 units.
  maler_->setFont(QFont(f, maler_->device()));
}

bool TQtDrucker::Festbreit(std::string_view name) { return FestbreitInstalliert(AusCp1252(name)); }

void TQtDrucker::StiftbreiteSetzen(int breite) {
  stift_ = breite;
  if (!maler_) return;
  QPen stift(Qt::black);
  stift.setWidth(breite);
  maler_->setPen(stift);
}

void TQtDrucker::TextAus(int x, int y, std::string_view text) {
  QPainter& m = Maler();
  // y is the top of the text, but Qt draws from the baseline. With y 1000 and an ascent of 150 the
  // baseline lies at 1150.
  m.drawText(QPoint(x, y + m.fontMetrics().ascent()), AusCp1252(text));
}

int TQtDrucker::Textbreite(std::string_view text) { return Maler().fontMetrics().horizontalAdvance(AusCp1252(text)); }

int TQtDrucker::Texthoehe(std::string_view) { return Maler().fontMetrics().height(); }

void TQtDrucker::Bewegen(int x, int y) {
  Maler();
  stelle_ = QPoint(x, y);
}

void TQtDrucker::LinieZiehen(int x, int y) {
  Maler().drawLine(stelle_, QPoint(x, y));
  // The end point becomes the new position, so successive calls draw a connected line.
  stelle_ = QPoint(x, y);
}

TQtDrucker& QtDrucker() {
  static TQtDrucker drucker(TQtDrucker::TZiel{});
  return drucker;
}

void InPdfDrucken(const std::filesystem::path& datei, const std::function<void(TDrucker&)>& drucken) {
  // Fonts and PDF need the application object, and no display.
  static int argc = 1;
  static std::string name;
  static char* argv[2] = {};
  if (QCoreApplication::instance() == nullptr) {
    name = Druckprogramm().datei;
    argv[0] = name.data();
  }
  const std::unique_ptr<QGuiApplication> anwendung = OhneBildschirmAnwendung(argc, argv, false);
  TQtDrucker drucker(TQtDrucker::TZiel{datei, {}, false});
  drucken(drucker);
}

}  // namespace plattform
