// Where the main window's panels stand and what they look like: the design's size filled, the
// result columns steady, a visible frame round the results, the heading shortened in the name.
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "tests/calc/window/fenster_test.h"

namespace salrix::test {
namespace {

// The tests measure real geometry, so each one calls Auslegen after its last change and before it
// reads a position.
class Anordnung : public TFensterTest {
 protected:
  // Layouts follow a changed text only once their request has been handled.
  static void Auslegen() { QCoreApplication::processEvents(); }
};

TEST_F(Anordnung, DieTafelnFuellenDasFensterDesEntwurfs) {
  TForm1& f = Starten();
  Auslegen();
  EXPECT_EQ(f.size(), QSize(633, 488)) << "the design at 96 dpi; the stand-in fonts fit into it";
  const QRect ergebnis = f.Panel2->geometry();
  // QRect::bottom() is the last row inside the rectangle, so both sides count one more than the
  // free pixels and stay comparable. With Panel1 ending at row 99 and the results starting at 106,
  // the left side is 7 for 6 free rows; a height of 400 and a bottom of 393 give 7 as well.
  EXPECT_EQ(ergebnis.top() - f.Panel1->geometry().bottom(), f.centralWidget()->height() - ergebnis.bottom())
      << "the results reach down to the bottom, with the margin above them";
  EXPECT_EQ(f.BitBtnClose->geometry().bottom(), ergebnis.bottom());
  EXPECT_EQ(f.BitBtnClose->geometry().right(), f.Panel1->geometry().right());
  EXPECT_EQ(ergebnis.left(), f.Panel1->geometry().left());
}

TEST_F(Anordnung, DieBetragsspalteStehtFestWennDieBeschriftungWechselt) {
  TForm1& f = Starten();
  Tippen(f.Edit9, QStringLiteral("1997"));
  Auslegen();
  // These labels must keep their place while Label15 and Label19 next to them change to much
  // longer captions.
  QLabel* const fest[] = {f.Label24, f.Label10, f.Label16, f.Label18, f.Label26, f.Label41, f.Label42};
  std::vector<QRect> vorher;
  for (const QLabel* l : fest) vorher.push_back(l->geometry());
  // The short caption has to be there when the positions are taken, or the later change of text
  // would test nothing.
  ASSERT_EQ(f.Label15->text(), QStringLiteral("Krankenkassenbeitrag"));

  // Lays out first and then compares every label with its recorded rectangle, size included,
  // naming the case and the label on a mismatch.
  const auto gleich = [&](const char* fall) {
    Auslegen();
    for (std::size_t i = 0; i < std::size(fest); ++i) {
      EXPECT_EQ(fest[i]->geometry(), vorher[i]) << fall << ": " << fest[i]->objectName().toStdString();
    }
  };
  Tippen(f.Edit5, QStringLiteral("7000"));
  ASSERT_EQ(f.Label15->text(), QStringLiteral("Arbeitgeberzuschuß freiw. Krankenkasse"));
  ASSERT_EQ(f.Label19->text(), QStringLiteral("Arbeitgeberzuschuß Pflegeversicherung"));
  gleich("above the ceiling");
  // The salary goes back to 4500 first, so the long caption now comes from the unticked box and
  // not from the ceiling.
  Tippen(f.Edit5, QStringLiteral("4500"));
  f.CheckBox1->setChecked(false);
  Tippen(f.Edit6, QStringLiteral("300"));
  ASSERT_EQ(f.Label15->text(), QStringLiteral("Arbeitgeberzuschuß freiw. Krankenkasse"));
  gleich("health premium in DM");
}

TEST_F(Anordnung, DasErgebnisHatEinenSichtbarenRahmen) {
  TForm1& f = Starten();
  Auslegen();
  // The panel is painted into an image, and single pixels in the middle of the edges are compared,
  // clear of the corners.
  const QImage bild = f.Panel2->grab().toImage();
  const QColor weiss(Qt::white);
  EXPECT_NE(bild.pixelColor(bild.width() - 1, bild.height() / 2), weiss) << "right edge";
  EXPECT_NE(bild.pixelColor(bild.width() / 2, bild.height() - 1), weiss) << "bottom edge";
  EXPECT_NE(bild.pixelColor(0, bild.height() / 2), weiss) << "left edge";
  // Eight rows above the bottom edge the background must be white again, so a panel that is dark
  // all over does not pass as framed.
  EXPECT_EQ(bild.pixelColor(bild.width() / 2, bild.height() - 8), weiss) << "white inside";
}

TEST_F(Anordnung, EinLangerNameWirdImNamenGekuerzt) {
  TForm1& f = Starten();
  const QString name = QStringLiteral("Maximilian Alexander Friedrich von Hohenzollern-Sigmaringen-Württemberg");
  Tippen(f.Edit3, name);
  Auslegen();
  const QString ganz = QStringLiteral("Gehaltsabrechnung für ") + name + QStringLiteral(", Januar 1996");
  EXPECT_EQ(f.Label30->text(), ganz) << "the caption stays whole";
  // text() keeps the full caption, while Anzeige() gives what is drawn. The cut falls inside the
  // name, so the month and year at the end stay readable.
  const QString gezeigt = f.Label30->Anzeige();
  EXPECT_TRUE(gezeigt.startsWith(QStringLiteral("Gehaltsabrechnung für Maximilian"))) << gezeigt.toStdString();
  EXPECT_TRUE(gezeigt.endsWith(QStringLiteral("…, Januar 1996"))) << gezeigt.toStdString();
  // Measured with the label's own font, so the check holds whichever font the test machine
  // supplies.
  EXPECT_LE(f.Label30->fontMetrics().horizontalAdvance(gezeigt), f.Label30->contentsRect().width());
  EXPECT_EQ(f.Label30->toolTip(), ganz);
  EXPECT_LE(f.Label30->geometry().right(), f.Panel2->contentsRect().right()) << "inside the panel";

  // The same label then gets a short name, which must undo both the shortening and the tooltip
  // left by the long one.
  Tippen(f.Edit3, QStringLiteral("Jürgen Müller"));
  Auslegen();
  EXPECT_EQ(f.Label30->Anzeige(), f.Label30->text());
  EXPECT_TRUE(f.Label30->toolTip().isEmpty()) << "no tooltip while the heading fits";
}

}  // namespace
}  // namespace salrix::test
