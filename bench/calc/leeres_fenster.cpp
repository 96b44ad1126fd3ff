// The yardstick of the window's start: an empty Qt window of the main window's design size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication anwendung(argc, argv);
  QWidget fenster;
  fenster.resize(633, 488);
  fenster.show();
  return QApplication::exec();
}
