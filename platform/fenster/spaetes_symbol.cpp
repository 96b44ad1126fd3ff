#include "platform/fenster/spaetes_symbol.h"

#include <QIconEngine>
#include <memory>
#include <optional>
#include <utility>

namespace plattform {
namespace {

// Every question goes to the icon once it is made, through QIcon's own calls. Pixmaps, which is
// what styles draw, come out as that icon gives them at every scale; actualSize and paint are
// passed on as asked, which at a scale above 1 is not always QIcon's own arithmetic.
class TSpaetesSymbol : public QIconEngine {
 public:
  explicit TSpaetesSymbol(std::shared_ptr<const std::function<QIcon()>> machen) : machen_(std::move(machen)) {}

  QIconEngine* clone() const override {
    auto* kopie = new TSpaetesSymbol(machen_);
    kopie->symbol_ = symbol_;
    return kopie;
  }

  QString key() const override { return QStringLiteral("plattform-spaetes-symbol"); }

  void paint(QPainter* maler, const QRect& rechteck, QIcon::Mode modus, QIcon::State zustand) override {
    // QIcon::paint has placed the rectangle at the icon's actual size already.
    Symbol().paint(maler, rechteck, Qt::AlignCenter, modus, zustand);
  }

  QSize actualSize(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand) override {
    return Symbol().actualSize(groesse, modus, zustand);
  }

  QPixmap pixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand) override {
    // QIcon asks this at a scale of 1 or less only, and so is the icon asked.
    return Symbol().pixmap(groesse, 1.0, modus, zustand);
  }

  QPixmap scaledPixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand, qreal skala) override {
    // QIcon::pixmap asks with its logical size times the scale, rounded, and the icon multiplies
    // again: the rounded quotient is that logical size for every scale above 1.
    const QSize logisch(qRound(groesse.width() / skala), qRound(groesse.height() / skala));
    return Symbol().pixmap(logisch, skala, modus, zustand);
  }

  QList<QSize> availableSizes(QIcon::Mode modus, QIcon::State zustand) override {
    return Symbol().availableSizes(modus, zustand);
  }

  QString iconName() override { return Symbol().name(); }

  // Whether the icon is null is all a button asks while the window is laid out.
  bool isNull() override { return symbol_.has_value() && symbol_->isNull(); }

 private:
  const QIcon& Symbol() {
    if (!symbol_) symbol_ = (*machen_)();
    return *symbol_;
  }

  std::shared_ptr<const std::function<QIcon()>> machen_;
  std::optional<QIcon> symbol_;
};

}  // namespace

QIcon SpaetesSymbol(std::function<QIcon()> machen) {
  return QIcon(new TSpaetesSymbol(std::make_shared<const std::function<QIcon()>>(std::move(machen))));
}

}  // namespace plattform
