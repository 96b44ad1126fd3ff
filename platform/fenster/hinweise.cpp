/*
 * Stores a control's hint and whether it is hidden as two dynamic properties and derives the tool
 * tip from them. Both setters refresh the tool tip, so they may be called in either order.
 */
#include "platform/fenster/hinweise.h"

#include <QVariant>
#include <QWidget>

namespace plattform {
namespace {

constexpr const char* kHinweis = "plattformHinweis";
constexpr const char* kVerborgen = "plattformHinweisVerborgen";

}  // namespace

void HinweisSetzen(QWidget* steuerelement, const QString& text) {
  steuerelement->setProperty(kHinweis, text);
  steuerelement->setToolTip(ZeigtHinweis(steuerelement) ? text : QString());
}

QString Hinweis(const QWidget* steuerelement) { return steuerelement->property(kHinweis).toString(); }

// An empty text still counts as a hint once it was set.
bool HatHinweis(const QWidget* steuerelement) { return steuerelement->property(kHinweis).isValid(); }

void HinweisZeigen(QWidget* steuerelement, bool zeigen) {
  steuerelement->setProperty(kVerborgen, !zeigen);
  steuerelement->setToolTip(zeigen ? Hinweis(steuerelement) : QString());
}

// Without the property this is true, so hints show by default.
bool ZeigtHinweis(const QWidget* steuerelement) { return !steuerelement->property(kVerborgen).toBool(); }

}  // namespace plattform
