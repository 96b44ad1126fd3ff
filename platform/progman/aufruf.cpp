#include "platform/progman/aufruf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/zeichensatz/cp1252.h"

namespace plattform {
namespace {

namespace fs = std::filesystem;

struct TTeil {
  std::string text;              // cp1252, quotes removed
  std::optional<fs::path> host;  // for a DOS path
};

// One word of a command line: where it stands in the line, and whether it held a quote.
struct TWort {
  std::string text;
  std::size_t anfang = 0;
  std::size_t ende = 0;
  bool angefuehrt = false;
};

std::vector<TWort> Woerter(std::string_view zeile) {
  std::vector<TWort> woerter;
  TWort wort;
  bool in_anfuehrung = false;
  bool begonnen = false;
  for (std::size_t i = 0; i < zeile.size(); ++i) {
    const char c = zeile[i];
    if (!begonnen && (c != ' ' || in_anfuehrung)) {
      wort = TWort{{}, i, i, false};
      begonnen = true;
    }
    if (c == '"') {
      in_anfuehrung = !in_anfuehrung;
      wort.angefuehrt = true;
    } else if (c == ' ' && !in_anfuehrung) {
      if (begonnen) woerter.push_back(std::exchange(wort, {}));
      begonnen = false;
      continue;
    } else {
      wort.text.push_back(c);
    }
    wort.ende = i + 1;
  }
  if (begonnen) woerter.push_back(std::move(wort));
  return woerter;
}

bool IstDosPfad(std::string_view teil) {
  const bool laufwerk =
      teil.size() >= 2 && teil[1] == ':' && ((teil[0] >= 'A' && teil[0] <= 'Z') || (teil[0] >= 'a' && teil[0] <= 'z'));
  return laufwerk || teil.find('\\') != std::string_view::npos;
}

bool Ausfuehrbar(const fs::path& pfad) {
  struct stat angaben {};
  // Folders usually carry the execute bit too, so access() alone would accept them.
  return ::stat(pfad.c_str(), &angaben) == 0 && S_ISREG(angaben.st_mode) && ::access(pfad.c_str(), X_OK) == 0;
}

std::optional<fs::path> ImSuchpfad(const std::string& name) {
  const char* suchpfad = std::getenv("PATH");
  if (suchpfad == nullptr || name.find('/') != std::string::npos) return std::nullopt;
  std::string_view rest(suchpfad);
  while (true) {
    // For /usr/bin:/bin, ende is 8 and then 4, the size of the rest, which ends the search; a
    // trailing colon leaves an empty rest that ends it as well.
    const std::size_t ende = std::min(rest.find(':'), rest.size());
    const std::string_view ordner = rest.substr(0, ende);
    // An empty entry would mean the working directory, which is nobody's choice here.
    if (!ordner.empty() && ordner.front() == '/') {
      const fs::path kandidat = fs::path(std::string(ordner)) / name;
      if (Ausfuehrbar(kandidat)) return kandidat;
    }
    if (ende == rest.size()) return std::nullopt;
    rest.remove_prefix(ende + 1);
  }
}

constexpr std::string_view kProgrammsymbol = "application-x-executable";
constexpr std::string_view kDokumentsymbol = "text-x-generic";

// Names compared as a DOS program's files are, without regard to the case of ASCII letters.
bool GleichOhneFall(std::string_view a, std::string_view b) {
  const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return klein(x) == klein(y); });
}

// The picture beside the program that bears its name, SVG before PNG.
std::string EigenesSymbol(const fs::path& programm) {
  const std::string name = programm.stem().string();
  for (const std::string_view endung : {".svg", ".png"}) {
    std::error_code fehler;
    for (fs::directory_iterator it(programm.parent_path(), fehler), ende; !fehler && it != ende; it.increment(fehler)) {
      if (GleichOhneFall(it->path().filename().string(), name + std::string(endung)) && it->is_regular_file(fehler))
        return it->path().string();
    }
  }
  return std::string(kProgrammsymbol);
}

// The parts of a command line. A DOS path may hold blanks, as a program folder with blanks gives
// it in the old unquoted form: from each word on, the longest run of unquoted words that names
// an existing file or folder is one part; a quoted word is one part as it stands; any other word
// is a part of its own.
std::optional<std::vector<TTeil>> Teile(std::string_view zeile, const THostPfade& pfade) {
  const std::vector<TWort> woerter = Woerter(zeile);
  std::vector<TTeil> teile;
  for (std::size_t i = 0; i < woerter.size();) {
    std::size_t bis = i;  // the last word of the part
    if (!woerter[i].angefuehrt) {
      for (std::size_t j = i + 1; j < woerter.size() && !woerter[j].angefuehrt; ++j) {
        const std::string_view lauf = zeile.substr(woerter[i].anfang, woerter[j].ende - woerter[i].anfang);
        if (!IstDosPfad(lauf)) continue;
        const std::optional<fs::path> host = pfade.HostPfad(lauf);
        std::error_code fehler;
        if (host && fs::exists(*host, fehler)) bis = j;
      }
    }
    TTeil teil{bis == i ? woerter[i].text
                        : std::string(zeile.substr(woerter[i].anfang, woerter[bis].ende - woerter[i].anfang)),
               std::nullopt};
    if (IstDosPfad(teil.text)) {
      teil.host = pfade.HostPfad(teil.text);
      if (!teil.host) return std::nullopt;
    }
    teile.push_back(std::move(teil));
    i = bis + 1;
  }
  return teile;
}

}  // namespace

std::optional<std::string> GenanntesSymbol(std::string_view symboldatei, const THostPfade& pfade) {
  if (!IstDosPfad(symboldatei)) return std::nullopt;
  const std::optional<fs::path> datei = pfade.HostPfad(symboldatei);
  if (!datei) return std::nullopt;
  const std::string endung = datei->extension().string();
  const bool bild = GleichOhneFall(endung, ".svg") || GleichOhneFall(endung, ".png") || GleichOhneFall(endung, ".xpm");
  std::error_code fehler;
  if (!bild || !fs::is_regular_file(*datei, fehler)) return std::nullopt;
  return datei->string();
}

std::optional<TAufruf> AufrufBilden(std::string_view befehlszeile, const THostPfade& pfade) {
  std::optional<std::vector<TTeil>> zerlegt = Teile(befehlszeile, pfade);
  if (!zerlegt) return std::nullopt;
  const std::vector<TTeil>& teile = *zerlegt;
  if (teile.empty()) return std::nullopt;
  const auto host_text = [](const TTeil& teil) { return teil.host ? teil.host->string() : Cp1252ZuUtf8(teil.text); };

  const TTeil& programm = teile.front();
  std::optional<fs::path> ausfuehrbar;
  if (programm.host) {
    if (Ausfuehrbar(*programm.host)) ausfuehrbar = programm.host;
  } else {
    ausfuehrbar = ImSuchpfad(Cp1252ZuUtf8(programm.text));
  }

  TAufruf aufruf;
  if (ausfuehrbar) {
    aufruf.argumente.push_back(ausfuehrbar->string());
    for (std::size_t i = 1; i < teile.size(); ++i) aufruf.argumente.push_back(host_text(teile[i]));
    aufruf.ordner = ausfuehrbar->parent_path();
    aufruf.symbol = EigenesSymbol(*ausfuehrbar);
    return aufruf;
  }
  // A Windows program: what it would have shown is opened with the desktop's own program.
  const TTeil& datei = teile.size() > 1 ? teile.back() : programm;
  if (teile.size() == 1 && !programm.host) return std::nullopt;
  aufruf.argumente = {"xdg-open", host_text(datei)};
  if (datei.host) aufruf.ordner = datei.host->parent_path();
  aufruf.symbol = kDokumentsymbol;
  return aufruf;
}

}  // namespace plattform
