#pragma once
// The fonts of the design, by their old names; the platform says which fonts stand in for them.
#include <QFont>

namespace salrix {

// "MS Sans Serif", 8 points: the form's font.
QFont Formularschrift();
// The amounts in the result panel: fixed pitch, so that the points of the 10-character texts
// stand one under the other. "Courier New", named by the font that stands in for it.
QFont Betragsschrift(const QFont& formular);
// "Courier New", 8 points: the table view.
QFont Tabellenschrift();

}  // namespace salrix
