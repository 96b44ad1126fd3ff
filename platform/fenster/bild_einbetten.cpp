// bild_einbetten BILD AUSGABE.cpp NAMENSRAUM NAME: writes a C++ file that defines
// `const plattform::TRohbild NAMENSRAUM::NAME` with the pixels the picture decodes to, as Qt
// decodes it at run time. Run at build time.
#include <QByteArray>
#include <QColorSpace>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "Aufruf: bild_einbetten BILD AUSGABE.cpp NAMENSRAUM NAME\n");
    return 2;
  }
  const QImage bild(QString::fromLocal8Bit(argv[1]));
  if (bild.isNull()) {
    std::fprintf(stderr, "bild_einbetten: %s ist kein lesbares Bild\n", argv[1]);
    return 1;
  }
  const QByteArray farbraum = bild.colorSpace().isValid() ? bild.colorSpace().iccProfile() : QByteArray();
  std::ofstream aus(argv[2], std::ios::binary | std::ios::trunc);
  aus << "// Made by bild_einbetten from " << QFileInfo(QString::fromLocal8Bit(argv[1])).fileName().toStdString()
      << "; rebuilt when it changes.\n"
      << "#include \"platform/fenster/rohbild.h\"\n\nnamespace {\n\n";
  const auto feld = [&aus](const char* name, const unsigned char* daten, std::size_t anzahl) {
    // One byte more than the data, so that an empty profile is still an array.
    aus << "alignas(16) const unsigned char " << name << "[] = {";
    for (std::size_t i = 0; i < anzahl; ++i) {
      if (i % 24 == 0) aus << "\n   ";
      aus << ' ' << static_cast<unsigned>(daten[i]) << ',';
    }
    aus << " 0};\n";
  };
  feld("kDaten", bild.constBits(), static_cast<std::size_t>(bild.sizeInBytes()));
  feld("kFarbraum", reinterpret_cast<const unsigned char*>(farbraum.constData()),
       static_cast<std::size_t>(farbraum.size()));
  aus << "\n}  // namespace\n\nnamespace " << argv[3] << " {\n\nextern const plattform::TRohbild " << argv[4]
      << ";\nconst plattform::TRohbild " << argv[4] << "{" << bild.width() << ", " << bild.height() << ", "
      << bild.bytesPerLine() << ", " << static_cast<int>(bild.format()) << ", kDaten, kFarbraum, " << farbraum.size()
      << "};\n\n}  // namespace " << argv[3] << "\n";
  aus.close();
  if (!aus) {
    std::fprintf(stderr, "bild_einbetten: Kann nicht nach %s schreiben\n", argv[2]);
    return 1;
  }
  return 0;
}
