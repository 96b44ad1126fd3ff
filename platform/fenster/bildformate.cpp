#include "platform/fenster/bildformate.h"

#include <QBuffer>
#include <QImageReader>
#include <system_error>

namespace plattform {

// A reader told the format "png" asks every plugin before it takes Qt's own reader, as one
// given a file of that name does. Without a thread the first picture opens them, as before.
TBildformateVorlauf::TBildformateVorlauf() {
  try {
    faden_ = std::jthread([] {
      QBuffer leer;
      leer.open(QIODevice::ReadOnly);
      QImageReader leser(&leer, "png");
      (void)leser.canRead();
    });
  } catch (const std::system_error&) {
  }
}

}  // namespace plattform
