/*
 * Checks reading and writing of INI files down to the byte, on a file in a temporary folder.
 * Several tests put exact bytes on disk with the fixture's helper, call the reader or writer, and
 * compare the value or the whole file afterwards. Reads fall back to the caller's default and
 * create nothing, while a failed write throws. Because the reader object exists before the file
 * does, its calls have to look at the disk at the time they are made.
 */
#include "platform/ini/ini_datei.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tests/platform/temp_ordner.h"

namespace {

using plattform::EIniSchreibfehler;
using plattform::TIniDatei;

class IniDatei : public ::testing::Test {
 protected:
  // Binary mode keeps the line ends as given, and the stream closes on return, so the bytes are in
  // the file before the test goes on.
  void Anlegen(const std::string& bytes) {
    std::ofstream aus(pfad_, std::ios::binary);
    aus << bytes;
  }
  std::string Inhalt() const {
    std::ifstream ein(pfad_, std::ios::binary);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
  }

  // pfad_ is built from ordner_ and ini_ from pfad_, so the three must stay in this order.
  testhilfe::TTempOrdner ordner_;
  std::filesystem::path pfad_ = ordner_.Pfad() / "TEST.INI";
  TIniDatei ini_{pfad_};
};

TEST_F(IniDatei, FehlendeDateiGibtVorgabenUndBleibtFehlend) {
  EXPECT_EQ(ini_.TextLesen("Alte Werte", "Gehalt", "4500"), "4500");
  EXPECT_EQ(ini_.GanzzahlLesen("Options", "Seiten", 6), 6);
  EXPECT_TRUE(ini_.WahrheitswertLesen("Options", "SofHilfe", true));
  EXPECT_TRUE(ini_.SchluesselLesen("Options").empty());
  EXPECT_FALSE(std::filesystem::exists(pfad_));
}

TEST_F(IniDatei, NamenOhneFallUndBlankeDerErsteGewinnt) {
  Anlegen("; Kommentar=nicht lesen\r\n"
          "[ Alte Werte ]\r\n"
          "  gehalt  =  5000  \r\n"
          "GEHALT=6000\r\n"
          "Empf\xE4nger=M\xFCller\r\n"
          "ohne Gleichheitszeichen\r\n"
          "leer=\r\n"
          "EMPF\xC4NGER=Meier\r\n"
          "[alte werte]\r\n"
          "Kinder=3\r\n");
  // The first gehalt line wins over GEHALT=6000, and the blanks around name and value are dropped.
  EXPECT_EQ(ini_.TextLesen("ALTE WERTE", "Gehalt", "x"), "5000");
  // 0xC4 and 0xE4 are the upper and lower case of one cp1252 letter, so ignoring case has to reach
  // beyond ASCII.
  EXPECT_EQ(ini_.TextLesen("Alte Werte", "EMPF\xC4NGER", "x"), "M\xFC"
                                                               "ller");
  EXPECT_EQ(ini_.TextLesen("Alte Werte", "leer", "x"), "");
  EXPECT_EQ(ini_.TextLesen("Alte Werte", "Kinder", "0"), "0") << "the second section is never read";
  EXPECT_EQ(ini_.TextLesen("Alte Werte", "ohne Gleichheitszeichen", "x"), "x");
  EXPECT_EQ(ini_.TextLesen("Alte Werte", "; Kommentar", "x"), "x");
  // Names come back in file order and as first spelled, without the repeats, the comment line or
  // the line lacking an equals sign.
  EXPECT_EQ(ini_.SchluesselLesen("alte WERTE"), (std::vector<std::string>{"gehalt", "Empf\xE4nger", "leer"}));
}

TEST_F(IniDatei, TexteWerdenAuf255ZeichenGekuerzt) {
  Anlegen("[A]\nlang=" + std::string(300, 'x') + "\n");
  EXPECT_EQ(ini_.TextLesen("A", "lang", ""), std::string(255, 'x'));
}

TEST(IniGanzzahl, DezimalOderHexadezimalSonstVorgabe) {
  struct Fall {
    const char* text;
    bool gueltig;
    std::int32_t wert;
  };
  // clang-format off
  const Fall faelle[] = {
      {"6", true, 6},           {" -1 ", true, -1},         {"+7", true, 7},
      {"0x0A", true, 10},       {"0X1f", true, 31},         {"0x7FFFFFFF", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"abc", false, 0},        {"", false, 0},             {"0x", false, 0},
      {"0xG", false, 0},        {"-0x5", false, 0},         {"0x-5", false, 0},
      {"12abc", false, 0},      {"1 2", false, 0},          {"$1F", false, 0},
      {"2147483648", false, 0}, {"0x80000000", false, 0},   {"+-1", false, 0},
      {"1.5", false, 0},
  };
  // clang-format on
  for (const auto& f : faelle) {
    // 99 marks an untouched output: rejected text must leave the variable alone. The hexadecimal
    // limit is 0x7FFFFFFF, so 0x80000000 is refused rather than wrapped to a negative number.
    std::int32_t wert = 99;
    EXPECT_EQ(plattform::IniGanzzahl(f.text, wert), f.gueltig) << f.text;
    EXPECT_EQ(wert, f.gueltig ? f.wert : 99) << f.text;
  }
}

TEST_F(IniDatei, ZahlenUndWahrheitswerte) {
  // Octal escapes stop after three digits; a hexadecimal escape would swallow the following e as
  // another digit.
  Anlegen("[Options]\nFontgr\366\337e=0x0A\nSeiten=abc\nBeruf=2\nAus=0\nKaputt=ja\n");
  EXPECT_EQ(ini_.GanzzahlLesen("options", "FONTGR\326\337E", 6), 10);
  EXPECT_EQ(ini_.GanzzahlLesen("Options", "Seiten", 6), 6);
  EXPECT_TRUE(ini_.WahrheitswertLesen("Options", "Beruf", false));
  EXPECT_FALSE(ini_.WahrheitswertLesen("Options", "Aus", true));
  // ja is no number, so the default comes back whichever way it is set.
  EXPECT_TRUE(ini_.WahrheitswertLesen("Options", "Kaputt", true));
  EXPECT_FALSE(ini_.WahrheitswertLesen("Options", "Kaputt", false));
}

TEST_F(IniDatei, NeueDateiHaeltAbschnitteUndSchluesselInSchreibfolge) {
  ini_.TextSchreiben("Alte Werte", "Steuerklasse", "3");
  ini_.GanzzahlSchreiben("Alte Werte", "Monat", -1);
  ini_.WahrheitswertSchreiben("Options", "SofHilfe", false);
  ini_.GanzzahlSchreiben("Options", "Fontgr\366\337e", 6);
  EXPECT_EQ(Inhalt(), "[Alte Werte]\r\nSteuerklasse=3\r\nMonat=-1\r\n\r\n"
                      "[Options]\r\nSofHilfe=0\r\nFontgr\366\337e=6\r\n");
}

TEST_F(IniDatei, SchreibenBehaeltJedesAndereByte) {
  struct Fall {
    const char* name;
    std::string vorher;
    const char* abschnitt;
    const char* schluessel;
    const char* wert;
    std::string nachher;
  };
  // Line ends follow the file: CRLF input gains CRLF lines, LF input LF lines. In the last case CR
  // and LF each turn into one blank, so the text after the break cannot start a section of its
  // own.
  const Fall faelle[] = {
      {"ersetzt an seiner Stelle, Schreibweise und Blanke bleiben",
       "; meins\n[Alte Werte]\nA=1\n GEHALT = 4500  \nB=2\n", "alte werte", "Gehalt", "5000",
       "; meins\n[Alte Werte]\nA=1\n GEHALT = 5000\nB=2\n"},
      {"nur der erste von zwei gleichen Schluesseln", "[S]\nk=1\nk=2\n", "S", "K", "9", "[S]\nk=9\nk=2\n"},
      {"fehlender Schluessel ans Ende seines Abschnitts, vor dessen Leerzeilen", "[S]\na=1\n; Notiz\n\n[T]\nb=2\n", "s",
       "neu", "x", "[S]\na=1\n; Notiz\nneu=x\n\n[T]\nb=2\n"},
      {"fehlender Schluessel in einem Abschnitt ohne Eintraege", "[S]\n[T]\n", "S", "k", "v", "[S]\nk=v\n[T]\n"},
      {"fehlender Abschnitt ans Dateiende, letzte Zeile ohne Umbruch", "[S]\na=1", "Neu", "k", "v",
       "[S]\na=1\n\n[Neu]\nk=v\n"},
      {"fehlender Schluessel am Dateiende ohne Umbruch", "[S]\r\na=1", "S", "k", "v", "[S]\r\na=1\r\nk=v\r\n"},
      {"Zeilenumbrueche im Wert werden Blanke", "[S]\n", "S", "k", "a\r\n[Boese]\nx=1", "[S]\nk=a  [Boese] x=1\n"},
  };
  for (const auto& f : faelle) {
    // One ini_ object serves all cases while its file changes underneath, so a write has to start
    // from the current bytes, not from an earlier read.
    Anlegen(f.vorher);
    ini_.TextSchreiben(f.abschnitt, f.schluessel, f.wert);
    EXPECT_EQ(Inhalt(), f.nachher) << f.name;
  }
}

TEST_F(IniDatei, SchreibenBehaeltDieRechteDerDatei) {
  Anlegen("[S]\nk=1\n");
  ASSERT_EQ(::chmod(pfad_.c_str(), 0640), 0);
  ini_.TextSchreiben("S", "k", "2");
  struct stat st {};
  ASSERT_EQ(::stat(pfad_.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode and leaves the permission bits to compare.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner_.Pfad()), std::filesystem::directory_iterator{}),
            1)
      << "no temporary file is left behind";
}

TEST_F(IniDatei, SchreibfehlerMeldetDenDateinamenUndLaesstNichtsZurueck) {
  const auto pfad = ordner_.Pfad() / "fehlt" / "SALRIX.INI";
  TIniDatei ini(pfad);
  try {
    ini.TextSchreiben("S", "k", "v");
    FAIL() << "no error";
  } catch (const EIniSchreibfehler& e) {
    EXPECT_EQ(std::string(e.what()), "Kann nicht nach " + pfad.string() + " schreiben");
  }
  EXPECT_FALSE(std::filesystem::exists(pfad.parent_path()));
}

TEST_F(IniDatei, EinOrdnerAlsDateiIstUnlesbarUndUnbeschreibbar) {
  std::filesystem::create_directory(pfad_);
  EXPECT_EQ(ini_.TextLesen("S", "k", "vorgabe"), "vorgabe");
  EXPECT_THROW(ini_.TextSchreiben("S", "k", "v"), EIniSchreibfehler);
  EXPECT_TRUE(std::filesystem::is_directory(pfad_));
}

TEST(IniDateiAusText, WirdGelesenAberNieGeschrieben) {
  plattform::TIniDatei ini = plattform::TIniDatei::AusText("SYSTEM.INI", "[boot]\r\nshell=progman.exe\r\n");
  EXPECT_EQ(ini.TextLesen("BOOT", "Shell", ""), "progman.exe");
  EXPECT_EQ(ini.SchluesselLesen("boot"), std::vector<std::string>{"shell"});
  // Text held in memory has no file behind it, so writing throws, and the name given must not turn
  // into a file in the working directory.
  EXPECT_THROW(ini.TextSchreiben("boot", "shell", "x"), plattform::EIniSchreibfehler);
  EXPECT_FALSE(std::filesystem::exists("SYSTEM.INI"));
}

}  // namespace
