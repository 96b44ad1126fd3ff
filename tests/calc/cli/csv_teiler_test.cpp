// The parts of TCsvTeiler, each read by its own TCsvLeser, against one TCsvLeser over the whole
// file: the same records on the same lines, and the same error where the file has one.
#include "calc/cli/csv_teiler.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "calc/cli/csv.h"
#include "tests/platform/temp_ordner.h"

namespace salrix::cli {
namespace {

struct TSatz {
  std::vector<std::string> Felder;
  long Zeile;
  bool Gequotet;
  bool operator==(const TSatz&) const = default;
};

// The records after the header, and the text of the error that ended them ("" for none).
struct TGelesen {
  std::vector<TSatz> Saetze;
  std::string Fehler;
};

void Lesen(TCsvLeser& leser, TGelesen& g) {
  std::vector<std::string> felder;
  while (leser.Naechster(felder)) g.Saetze.push_back({felder, leser.Zeile(), leser.Gequotet()});
}

class CsvTeiler : public ::testing::Test {
 protected:
  int Oeffnen(const std::string& inhalt) {
    const std::string pfad = (ordner_.Pfad() / ("ein" + std::to_string(++nummer_) + ".csv")).string();
    std::ofstream(pfad, std::ios::binary) << inhalt;
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    return fd;
  }

  TGelesen Ganz(const std::string& inhalt) {
    TGelesen g;
    const int fd = Oeffnen(inhalt);
    try {
      TCsvLeser leser(fd);
      std::vector<std::string> kopf;
      leser.Naechster(kopf);
      Lesen(leser, g);
    } catch (const std::exception& f) {
      g.Fehler = f.what();
    }
    ::close(fd);
    return g;
  }

  TGelesen InTeilen(const std::string& inhalt, std::size_t bytes, std::size_t saetze) {
    TGelesen g;
    const int fd = Oeffnen(inhalt);
    try {
      TCsvLeser kopfLeser(fd);
      std::vector<std::string> kopf;
      kopfLeser.Naechster(kopf);
      TCsvTeiler teiler(fd, kopfLeser.Rest(), kopfLeser.NaechsteZeile());
      TCsvTeil teil;
      while (teiler.Naechster(teil, bytes, saetze)) {
        TCsvLeser leser(teil.Daten, teil.ErsteZeile, teil.Abgeschnitten);
        Lesen(leser, g);
      }
    } catch (const std::exception& f) {
      g.Fehler = f.what();
    }
    ::close(fd);
    return g;
  }

  void Vergleichen(const std::string& inhalt, const std::string& wie) {
    const TGelesen soll = Ganz(inhalt);
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{1} << 20}) {
      for (const std::size_t saetze : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
        const TGelesen ist = InTeilen(inhalt, bytes, saetze);
        ASSERT_EQ(ist.Fehler, soll.Fehler) << wie << ", Teile von " << bytes << " Bytes, " << saetze << " Sätzen";
        ASSERT_EQ(ist.Saetze, soll.Saetze) << wie << ", Teile von " << bytes << " Bytes, " << saetze << " Sätzen";
      }
    }
  }

  testhilfe::TTempOrdner ordner_;
  int nummer_ = 0;
};

TEST_F(CsvTeiler, ZeilenendenAnfuehrungenUndLeerzeilen) {
  const std::pair<const char*, const char*> faelle[] = {
      {"LF", "a,b\n1,2\n3,4\n"},
      {"CR LF", "a,b\r\n1,2\r\n3,4\r\n"},
      {"CR allein", "a,b\r1,2\r3,4\r"},
      {"ohne letztes Zeilenende", "a,b\n1,2\n3,4"},
      {"CR als letztes Byte", "a,b\n1,2\r"},
      {"Leerzeilen", "a,b\n\n\r\n\r1,2\n\n\n3,4\n\r\n"},
      {"Zeilenenden in Anführungszeichen", "a,b\n\"x\ny\",\"1\r\n2\"\n\"\r\",\"\n\"\n"},
      {"verdoppelte Anführungszeichen", "a,b\n\"sagt \"\"ja\"\"\",\"\"\"\"\n\"\"\"\n\",2\n"},
      {"Zahlen mit Komma", "a,b\n\"4500,50\",\"13,5\"\n"},
      {"nur der Kopf", "a,b\n"},
      {"Kopf ohne Zeilenende", "a,b"},
      {"Umlaute", "a,b\nM\xC3\xBCller,Stra\u00DFe\n"},
  };
  for (const auto& [wie, inhalt] : faelle) Vergleichen(inhalt, wie);
}

TEST_F(CsvTeiler, FehlerAnDerselbenStelle) {
  const std::pair<const char*, const char*> faelle[] = {
      {"Anführungszeichen mitten im Feld", "a,b\n1,2\nx\"y,3\n4,5\n"},
      {"Text nach dem schließenden Anführungszeichen", "a,b\n1,2\n\"x\"y,3\n\"\n\",4\n"},
      {"nicht geschlossen", "a,b\n1,2\n\"offen,3\n4,5\n"},
      {"nicht geschlossen mit CR", "a,b\n1,2\r\"offen\r"},
      {"kein UTF-8", "a,b\n1,2\n\xFF,3\n"},
      {"kein UTF-8 in Anführungszeichen", "a,b\n1,2\n\"a\xC3\",3\n"},
      {"Anführungszeichen nach einer Leerzeile", "a,b\n\n\r\nx\"\n\"\n"},
  };
  for (const auto& [wie, inhalt] : faelle) Vergleichen(inhalt, wie);
}

// A record may hold kHoechsteSatzlaenge bytes, its line end included, counted from its first
// byte that is no line end; one more is the error, wherever in the record it falls.
TEST_F(CsvTeiler, ZuLangeSaetzeAmRand) {
  const std::size_t n = kHoechsteSatzlaenge;
  const std::string kopf = "a,b\n";
  const std::string leer = "\n\r\n";
  for (const std::ptrdiff_t d : {-2, -1, 0, 1}) {
    const std::size_t laenge = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(n) + d);
    Vergleichen(kopf + "1,2\n" + std::string(laenge - 3, 'x') + ",y\n" + "3,4\n", "LF bei " + std::to_string(d));
    Vergleichen(kopf + leer + std::string(laenge - 4, 'x') + ",y\r\n3,4\n", "CR LF bei " + std::to_string(d));
    Vergleichen(kopf + "\"" + std::string(laenge - 6, 'x') + "\n\",y\n3,4\n",
                "in Anführungszeichen bei " + std::to_string(d));
    Vergleichen(kopf + std::string(laenge - 2, 'x') + ",y", "am Dateiende bei " + std::to_string(d));
  }
  Vergleichen(kopf + std::string(3 * n, 'z'), "ohne Zeilenende");
  Vergleichen(kopf + "\"" + std::string(3 * n, 'z'), "offenes Anführungszeichen");
}

// Long runs of plain lines, which are cut by their line ends alone, with a quote, a CR, an empty
// line or an error far into the file, past the windows in which the cutting looks for them and
// past the end of what one read gives.
TEST_F(CsvTeiler, LangeDateienMitSeltenenZeichen) {
  std::string zeilen;
  for (int i = 0; zeilen.size() < (std::size_t{5} << 18); ++i) zeilen += std::to_string(i) + ",4500.50,x\n";
  const std::size_t mitte = zeilen.find('\n', 100000) + 1;
  const std::size_t spaet = zeilen.find('\n', (std::size_t{1} << 20) - 20) + 1;
  std::string zeilenumbrueche;
  for (int i = 0; i < 300; ++i) zeilenumbrueche += "x\n";
  const std::pair<const char*, std::string> faelle[] = {
      {"ohne besondere Zeichen", zeilen},
      {"Zeilenenden in Anführungszeichen", zeilen.substr(0, mitte) + "1,\"" + zeilenumbrueche + "\",c\n" +
                                               zeilen.substr(mitte, spaet - mitte) + "1,\"" + zeilenumbrueche +
                                               "\",c\n" + zeilen.substr(spaet)},
      {"ein CR LF", zeilen.substr(0, mitte) + "1,2,3\r\n" + zeilen.substr(mitte)},
      {"Leerzeilen",
       zeilen.substr(0, mitte) + "\n\n" + zeilen.substr(mitte, spaet - mitte) + "\n" + zeilen.substr(spaet)},
      {"ein Anführungszeichen mitten im Feld", zeilen.substr(0, spaet) + "1,x\"y,3\n" + zeilen.substr(spaet)},
  };
  for (const auto& [wie, inhalt] : faelle) {
    const TGelesen soll = Ganz("a,b,c\n" + inhalt);
    for (const std::size_t bytes : {std::size_t{4096}, std::size_t{1} << 17}) {
      for (const std::size_t saetze : {std::size_t{100}, std::size_t{1024}}) {
        const TGelesen ist = InTeilen("a,b,c\n" + inhalt, bytes, saetze);
        ASSERT_EQ(ist.Fehler, soll.Fehler) << wie << ", Teile von " << bytes << " Bytes, " << saetze << " Sätzen";
        ASSERT_EQ(ist.Saetze, soll.Saetze) << wie << ", Teile von " << bytes << " Bytes, " << saetze << " Sätzen";
      }
    }
  }
}

// Random files of the pieces above, also broken ones.
TEST_F(CsvTeiler, ZufaelligeDateien) {
  const char* const stuecke[] = {"1",  "4500,50", "\"a,b\"", "\"x\ny\"", "\"\"\"\"", "\"\r\"", ",",
                                 ",",  ",",       "\n",      "\r\n",     "\r",       "\n\n",   "M\xC3\xBC",
                                 "\"", "x\"",     "\xFF",    "\"q\"r",   "",         "  ",     "\r\r\n"};
  std::mt19937 zufall(4711);
  for (int i = 0; i < 400; ++i) {
    std::string inhalt = "a,b,c\n";
    const int anzahl = static_cast<int>(zufall() % 60);
    for (int j = 0; j < anzahl; ++j) {
      // Mostly whole rows, so that the errors come late in the file.
      if (zufall() % 4 != 0) {
        inhalt += "1,2,3\n";
      } else {
        inhalt += stuecke[zufall() % std::size(stuecke)];
      }
    }
    Vergleichen(inhalt, "Datei " + std::to_string(i));
  }
}

}  // namespace
}  // namespace salrix::cli
