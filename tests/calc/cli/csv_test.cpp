// The reader's quick way for plain records against its byte-wise way: the same fields, line
// numbers, marks and errors, for records of every kind, at the end of the buffer too.
#include "calc/cli/csv.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/platform/temp_ordner.h"

namespace salrix::cli {
namespace {

struct TSatz {
  std::vector<std::string> Felder;
  std::size_t Felderzahl;
  long Zeile;
  bool Gequotet;
  bool NurAscii;
  std::uint64_t Gelesen;
  bool operator==(const TSatz&) const = default;
};

struct TGelesen {
  std::vector<TSatz> Saetze;
  std::string Fehler;
  bool operator==(const TGelesen&) const = default;
};

TGelesen Alles(TCsvLeser& leser, bool zeichenweise, std::size_t hoechstens) {
  const char trenner = leser.Dialekt().Trennzeichen;
  if (zeichenweise) leser.NurZeichenweise();
  leser.FelderBegrenzen(hoechstens);
  TGelesen g;
  try {
    while (leser.Naechster()) {
      const auto felder = leser.Felder();
      g.Saetze.push_back({{felder.begin(), felder.end()},
                          leser.Felderzahl(),
                          leser.Zeile(),
                          leser.Gequotet(),
                          leser.NurAscii(),
                          leser.Gelesen()});
      // The record's text is its fields with their separators, where the reader gives it.
      if (leser.Satztext().data() != nullptr) {
        std::string zusammen;
        for (std::size_t i = 0; i < felder.size(); ++i) {
          if (i) zusammen += trenner;
          zusammen += felder[i];
        }
        if (leser.Felderzahl() == felder.size()) {
          EXPECT_EQ(leser.Satztext(), zusammen);
        }
      }
    }
  } catch (const ECsvFehler& f) {
    g.Fehler = f.what();
  }
  return g;
}

// Records of plain cells mostly, with quoted ones, umlauts, every line end and empty lines
// among them; `fehlerhaft` in a thousand records has a byte that the reader refuses.
std::string Zufallstext(std::mt19937_64& zufall, std::size_t bytes, unsigned fehlerhaft) {
  static const char* const kFelder[] = {"4500",       "13.5", "1",       "0",    "2723.00",    "Angestellte 17",
                                        "",           " ",    "\"a,b\"", "\"\"", "\"x\"\"y\"", "\"Zeile\nzwei\r\n\"",
                                        "M\xC3\xA4rz"};
  static const char* const kFalsch[] = {"\xFF", "4\"5", "\"offen", "\"a\"b", "\xC3"};
  static const char* const kEnden[] = {"\n", "\n", "\n", "\n", "\r\n", "\r", "\n\n", "\r\n\r\n"};
  std::string text;
  while (text.size() < bytes) {
    if (zufall() % 3 != 0) {
      text +=
          "1,0.5,50,2723.00,13.5,1,1.7,1,9,1997,0,0,1,Angestellte " + std::to_string(zufall() % 100000) + ",Januar\n";
      continue;
    }
    const std::size_t felder = 1 + zufall() % 16;
    for (std::size_t i = 0; i < felder; ++i) {
      if (i) text += ',';
      text += zufall() % 1000 < fehlerhaft ? kFalsch[zufall() % std::size(kFalsch)]
                                           : kFelder[zufall() % std::size(kFelder)];
    }
    text += kEnden[zufall() % std::size(kEnden)];
  }
  if (!text.empty() && zufall() % 2 != 0) text.pop_back();  // the last line without its end, or cut
  return text;
}

// In every dialect: the random texts with their commas replaced by the separator.
TEST(CsvLeser, SchnellWieZeichenweiseImSpeicher) {
  const TCsvDialekt dialekte[] = {{}, {';', TZeichensatz::Cp1252}, {'\t', TZeichensatz::Utf8}};
  std::mt19937_64 zufall(4180);
  for (int i = 0; i < 3000; ++i) {
    const TCsvDialekt& dialekt = dialekte[static_cast<std::size_t>(i) % std::size(dialekte)];
    std::string text = Zufallstext(zufall, zufall() % 800, 20);
    std::replace(text.begin(), text.end(), ',', dialekt.Trennzeichen);
    for (const std::size_t hoechstens : {std::size_t{3}, std::size_t{15}, static_cast<std::size_t>(-1)}) {
      TCsvLeser schnell(text, 1, i % 2 == 0, dialekt);
      TCsvLeser langsam(text, 1, i % 2 == 0, dialekt);
      ASSERT_EQ(Alles(schnell, false, hoechstens), Alles(langsam, true, hoechstens)) << text;
    }
  }
}

// A field that is not UTF-8 is a text in cp1252: read so, it is its bytes.
TEST(CsvLeser, Cp1252NimmtJedesByte) {
  const std::string text = "Empf\xE4nger;Monat\r\nM\xFCller, Erika;\"M\xE4rz; \x80\"\r\n";
  TCsvLeser leser(text, 1, false, {';', TZeichensatz::Cp1252});
  const TGelesen g = Alles(leser, false, 15);
  ASSERT_EQ(g.Fehler, "");
  ASSERT_EQ(g.Saetze.size(), 2u);
  EXPECT_EQ(g.Saetze[1].Felder, (std::vector<std::string>{"M\xFCller, Erika", "M\xE4rz; \x80"}));
  TCsvLeser alsUtf8(text, 1, false, {';', TZeichensatz::Utf8});
  EXPECT_EQ(Alles(alsUtf8, false, 15).Fehler, "Zeile 1: Feld 1 ist kein gültiges UTF-8 (Byte 5).");
}

// Files beyond the 1 MiB buffer: records across its end, and one past the record's limit.
TEST(CsvLeser, SchnellWieZeichenweiseAusDerDatei) {
  testhilfe::TTempOrdner ordner;
  std::mt19937_64 zufall(1997);
  const std::string pfad = (ordner.Pfad() / "ein.csv").string();
  for (int i = 0; i < 6; ++i) {
    std::string text = "\xEF\xBB\xBF" + Zufallstext(zufall, (std::size_t{1} << 20) + zufall() % 300000, 0);
    if (i == 5) text += std::string(kHoechsteSatzlaenge, 'x') + "\n";
    std::ofstream(pfad, std::ios::binary | std::ios::trunc) << text;
    TGelesen gelesen[2];
    for (const bool zeichenweise : {false, true}) {
      const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      TCsvLeser leser(fd);
      gelesen[zeichenweise] = Alles(leser, zeichenweise, 15);
      ::close(fd);
    }
    ASSERT_EQ(gelesen[0], gelesen[1]) << i;
    EXPECT_GT(gelesen[0].Saetze.size(), 10000u);
    if (i == 5) {
      EXPECT_NE(gelesen[0].Fehler.find("1 MiB"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace salrix::cli
