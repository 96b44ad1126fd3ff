// GUI tests run inside the program's own application object, offscreen. Test discovery starts
// the program without ctest's environment, so the platform is set here as well.
#include <gtest/gtest.h>

#include "platform/fenster/anwendung.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  plattform::TAnwendung anwendung(argc, argv);
  return RUN_ALL_TESTS();
}
