#pragma once
// Tooltips as the class library has them: a control keeps its hint text, and a switch of its own
// (ShowHint) decides whether the hint is shown. Qt shows a tooltip whenever the text is set, so
// the text is kept aside and handed to Qt only while the switch is on.
#include <QString>

class QWidget;

namespace plattform {

// Sets the hint text; a new control shows its hints.
void HinweisSetzen(QWidget* steuerelement, const QString& text);
QString Hinweis(const QWidget* steuerelement);
bool HatHinweis(const QWidget* steuerelement);

void HinweisZeigen(QWidget* steuerelement, bool zeigen);
bool ZeigtHinweis(const QWidget* steuerelement);

}  // namespace plattform
