#include "calc/reports/tabellendruck.h"

#include <cmath>

#include "calc/reports/lohnsteuertabelle.h"

namespace salrix {
namespace {

constexpr int kStufenzeilen = 6;
constexpr int kKopfzeilen = 3;
// A wage step is begun on a page only when this many more lines fit on it.
constexpr int kPlatzFuerStufe = 7;
constexpr int kStiftbreite = 2;

// A civil servant table has its own line before the three headings.
std::size_t ErsterKopf(const std::vector<std::string>& zeilen) {
  // The result serves both as the index of the first heading and as the number of lines before it.
  return !zeilen.empty() && zeilen.front() == kBeamtenzeile ? 1 : 0;
}

// A page too short for even one wage step still takes one, which runs past its bottom:
// otherwise it would stay empty, and every page after it too.
bool HatStufe(const TTabellenseite& seite) { return seite.Zeilen.back().Art == TDruckart::Stufe; }

}  // namespace

int GeradeGerundet(long double wert) { return static_cast<int>(std::nearbyint(wert)); }

std::vector<TTabellenseite> TabellenseitenBilden(const std::vector<std::string>& zeilen, int seitenhoehe, int h,
                                                 int seitenLimit) {
  const std::size_t kopf = ErsterKopf(zeilen);
  const bool beamter = kopf == 1;
  const std::size_t ersteStufe = kopf + kKopfzeilen;
  std::vector<TTabellenseite> seiten;
  if (zeilen.size() <= ersteStufe || h <= 0) return seiten;

  std::size_t i = ersteStufe;
  int y = 0;
  int fertig = 0;
  for (;;) {
    if (y == 0) {
      // The top of a page: the title on the first only, the headings on every one.
      seiten.push_back({{}, 0, 0});
      TTabellenseite& s = seiten.back();
      y = h;
      if (seiten.size() == 1) {
        s.Zeilen.push_back({TDruckart::Titel, 0, y});
        y += h;
        if (beamter) {
          s.Zeilen.push_back({TDruckart::Zweittitel, 0, y});
          y += h;
        }
      }
      s.LinienOben = y;
      s.Zeilen.push_back({TDruckart::Kopf, kopf, y});
      y += h;
      s.Zeilen.push_back({TDruckart::Kopf, kopf + 1, y});
      y += h;
      s.Zeilen.push_back({TDruckart::Kopfende, kopf + 2, y});
      y += h;
    } else if ((i - ersteStufe) % kStufenzeilen == 0 && y + kPlatzFuerStufe * h > seitenhoehe &&
               HatStufe(seiten.back())) {
      seiten.back().LinienUnten = y;
      y = 0;
      ++fertig;
    } else {
      seiten.back().Zeilen.push_back({TDruckart::Stufe, i, y});
      y += h;
      ++i;
    }
    if (i == zeilen.size()) {
      seiten.back().LinienUnten = y;
      break;
    }
    if (seitenLimit > 0 && fertig == seitenLimit) break;
  }
  return seiten;
}

std::vector<int> SpaltenlinienX(std::string_view kopf1, plattform::TDrucker& drucker) {
  std::vector<int> x;
  const int halbeLinie = drucker.Textbreite("|") / 2;
  for (std::size_t k = 0; k < kopf1.size(); ++k) {
    // The whole text before the bar is measured, not a character width multiplied, so the rule
    // also meets its bar in a proportional font.
    if (kopf1[k] == '|') x.push_back(kTabellenRand + drucker.Textbreite(kopf1.substr(0, k)) + halbeLinie);
  }
  return x;
}

std::string Tabellenschriftname(plattform::TDrucker& drucker, std::string_view name) {
  return drucker.Festbreit(name) ? std::string(name) : std::string(kTabellenschrift);
}

void TabelleDrucken(plattform::TDrucker& d, TPrintSet& druckrichtung, const std::vector<std::string>& zeilen,
                    std::string_view titel, std::string_view auftrag, std::string_view dokument,
                    const plattform::TSchrift& schrift, bool querformat, int seitenLimit) {
  druckrichtung.ChangeOrientation(querformat ? plattform::DMORIENT_LANDSCAPE : plattform::DMORIENT_PORTRAIT);
  druckrichtung.UpdatePrinterDriver();
  d.TitelSetzen(auftrag);
  d.DokumentnameSetzen(dokument);
  plattform::TDruckauftrag job(d);

  plattform::TSchrift normal{Tabellenschriftname(d, schrift.Name), schrift.Punkte};
  d.SchriftSetzen(normal);
  d.StiftbreiteSetzen(kStiftbreite);
  const int h = GeradeGerundet(d.Texthoehe("XY|\xDC\xD6") * 1.2L);
  const std::vector<TTabellenseite> seiten = TabellenseitenBilden(zeilen, d.Seitenhoehe(), h, seitenLimit);
  if (seiten.empty()) {
    job.Beenden();
    return;
  }
  const std::vector<int> linien = SpaltenlinienX(zeilen[ErsterKopf(zeilen)], d);

  plattform::TSchrift fett = normal;
  fett.Fett = true;
  plattform::TSchrift unterstrichen = normal;
  unterstrichen.Unterstrichen = true;
  for (std::size_t n = 0; n < seiten.size(); ++n) {
    if (n > 0) d.NeueSeite();
    for (const TGedruckteZeile& z : seiten[n].Zeilen) {
      switch (z.Art) {
        case TDruckart::Titel:
          d.SchriftSetzen(fett);
          d.TextAus(kTabellenRand, z.Y, titel);
          break;
        case TDruckart::Zweittitel:
          d.SchriftSetzen(fett);
          d.TextAus(kTabellenRand, z.Y, zeilen[z.Zeile]);
          break;
        case TDruckart::Kopfende:
          d.SchriftSetzen(unterstrichen);
          d.TextAus(kTabellenRand, z.Y, zeilen[z.Zeile]);
          break;
        case TDruckart::Kopf:
        case TDruckart::Stufe:
          d.SchriftSetzen(normal);
          d.TextAus(kTabellenRand, z.Y, zeilen[z.Zeile]);
          break;
      }
    }
    d.SchriftSetzen(normal);
    for (const int x : linien) {
      d.Bewegen(x, seiten[n].LinienUnten);
      d.LinieZiehen(x, seiten[n].LinienOben);
    }
  }
  job.Beenden();
}

}  // namespace salrix
