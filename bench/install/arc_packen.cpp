// Writes an archive of the named files with the archive unit, for the comparison with
// `arc a` (bench/install/packen_vergleich.sh) until `deplox arc a` does it:
//   arc_packen [--squash] [--methode N] ARCHIV DATEI...
// Members get the files' modification times. Plain stdio; no atomic replacement.
#include <sys/stat.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "install/arc/arc_schreiben.h"
#include "install/arc/dos_zeit.h"

namespace {

// A file to be packed, open from construction to destruction, so that it can be read several times
// with VonVorn between the passes.
class TDateiQuelle : public deplox::TArcQuelle {
 public:
  explicit TDateiQuelle(const std::string& pfad) : pfad_(pfad), datei_(std::fopen(pfad.c_str(), "rb")) {
    // After a throw in the constructor the destructor does not run, so fclose never gets a null
    // pointer.
    if (!datei_) throw deplox::EArcSchreibfehler("Kann nicht lesen: " + pfad);
  }
  ~TDateiQuelle() override { std::fclose(datei_); }
  std::size_t Lesen(std::uint8_t* ziel, std::size_t anzahl) override {
    const std::size_t n = std::fread(ziel, 1, anzahl, datei_);
    // fread returns 0 both at the end and on an error; only ferror tells them apart. A short read
    // first hands over the bytes it got.
    if (n == 0 && std::ferror(datei_)) throw deplox::EArcSchreibfehler("Lesefehler: " + pfad_);
    return n;
  }
  // rewind also clears the end-of-file and error marks, so the next pass starts afresh.
  void VonVorn() override { std::rewind(datei_); }

 private:
  std::string pfad_;
  std::FILE* datei_;
};

class TDateiAusgabe : public deplox::TArcAusgabe {
 public:
  explicit TDateiAusgabe(const std::string& pfad) : datei_(std::fopen(pfad.c_str(), "wb")) {
    if (!datei_) throw deplox::EArcSchreibfehler("Kann nicht schreiben: " + pfad);
  }
  ~TDateiAusgabe() override { std::fclose(datei_); }
  void Schreiben(const std::uint8_t* daten, std::size_t anzahl) override {
    // Anything short of the full count is a failure; the exception ends the packing and main
    // returns 1.
    if (std::fwrite(daten, 1, anzahl, datei_) != anzahl) throw deplox::EArcSchreibfehler("Schreibfehler");
  }

 private:
  std::FILE* datei_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> argumente(argv + 1, argv + argc);
  deplox::TArcSchreibwahl wahl;
  // Takes options off the front in any order until the first argument that is none. "--methode 3
  // --squash a.arc b.txt" leaves "a.arc" and "b.txt". A lone "--methode" without a number stays in
  // the list and leads to the usage text below.
  for (;;) {
    if (!argumente.empty() && argumente[0] == "--squash") {
      wahl.Squash = true;
      argumente.erase(argumente.begin());
    } else if (argumente.size() > 1 && argumente[0] == "--methode") {
      wahl.Methode = static_cast<std::uint8_t>(std::stoi(argumente[1]));
      argumente.erase(argumente.begin(), argumente.begin() + 2);
    } else {
      break;
    }
  }
  if (argumente.size() < 2) {
    std::cerr << "Aufruf: arc_packen [--squash] [--methode N] ARCHIV DATEI...\n";
    return 2;
  }
  try {
    // dateien holds plain pointers into quellen. The objects sit behind unique_ptr, so they keep
    // their addresses while the vector grows, and they have to live until ArcSchreiben has
    // returned.
    std::vector<std::unique_ptr<TDateiQuelle>> quellen;
    std::vector<deplox::TArcNeueDatei> dateien;
    for (std::size_t i = 1; i < argumente.size(); ++i) {
      struct stat st {};
      if (::stat(argumente[i].c_str(), &st) != 0) throw deplox::EArcSchreibfehler("Nicht gefunden: " + argumente[i]);
      const deplox::arc::TDosZeit zeit = deplox::arc::DosZeitstempel(st.st_mtime);
      quellen.push_back(std::make_unique<TDateiQuelle>(argumente[i]));
      dateien.push_back({argumente[i], zeit.Datum, zeit.Zeit, quellen.back().get()});
    }
    // Opened only after every source: "wb" empties an existing archive at once, and a missing
    // input should fail before that happens.
    TDateiAusgabe ausgabe(argumente[0]);
    for (const deplox::TArcMitglied& m : deplox::ArcSchreiben(dateien, ausgabe, wahl))
      std::cout << deplox::NameText(m.Eintrag) << ' ' << int{m.Methode} << ' ' << m.Eintrag.Groesse << ' '
                << m.Eintrag.Laenge << '\n';
  } catch (const std::exception& f) {
    // Errors in reading, writing or packing give 1, a wrong call gives 2.
    std::cerr << f.what() << '\n';
    return 1;
  }
  return 0;
}
