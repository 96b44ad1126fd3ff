/*
 * Plans the new archive first and writes it second. ArcPlanen walks the old members once and
 * merges the files into their order, drawing on a map of files still to be placed; an entry leaves
 * it when its file is put in, matched or dropped. The plan holds only indexes into `alt` and
 * `dateien`, so ArcPlanSchreiben needs the same two vectors, unchanged. It turns each step into
 * one member, in the plan's order.
 */
#include "install/arc/arc_aendern.h"

#include <map>

#include "install/arc/schreib_fehler.h"
#include "platform/zeichensatz/cp850.h"

namespace deplox {
namespace {

std::string Schluessel(std::string name) {
  for (char& c : name) c = plattform::Cp850Gross(c);
  return name;
}

// The date fills the upper 16 bits, so the time decides only between equal dates: date 0x2021 and
// time 0x6000 give 0x20216000.
std::uint32_t Zeitpunkt(std::uint16_t datum, std::uint16_t zeit) { return (std::uint32_t{datum} << 16) | zeit; }

}  // namespace

bool TArcPlan::Aendert() const {
  if (!Entfernt.empty()) return true;
  for (const TArcSchritt& s : Schritte)
    if (s.Art != TArcSchritt::TArt::Behalten) return true;
  return false;
}

TArcPlan ArcPlanen(const std::vector<TArcMitglied>& alt, const std::vector<TArcDatei>& dateien, TArcAenderung art,
                   arc::TArcAuswahl& auswahl) {
  using TArt = TArcSchritt::TArt;
  std::map<std::string, std::size_t> offen;  // files not yet placed, by name in capitals
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    const auto [it, neu] = offen.emplace(Schluessel(dateien[i].Name), i);
    // A failed emplace leaves the earlier entry in place, so `it` leads to the first file and the
    // message can name both.
    if (!neu)
      throw EArcSchreibfehler("Zwei Dateien ergeben im Archiv denselben Namen " + dateien[i].Name + ": " +
                              dateien[it->second].Dateiname + ", " + dateien[i].Dateiname);
  }
  const bool neueDateien = art == TArcAenderung::Hinzufuegen || art == TArcAenderung::Aktualisieren;
  // A file whose member comes later in an archive out of order waits for it.
  std::map<std::string, bool> imArchiv;
  for (const TArcMitglied& m : alt) imArchiv[Schluessel(NameText(m.Eintrag))] = true;
  TArcPlan plan;
  // Places the waiting files whose names sort before `schluessel`; an empty key means no limit.
  // With members A and D, a file B goes in when D is reached. With members C and A, a file A is
  // passed over at C: otherwise it would go in as new and the old A would stay as well.
  auto neueBis = [&](const std::string& schluessel) {
    for (auto it = offen.begin(); it != offen.end() && (schluessel.empty() || it->first < schluessel);) {
      if (imArchiv.count(it->first)) {
        ++it;
        continue;
      }
      if (neueDateien) plan.Schritte.push_back({TArt::Neu, 0, it->second});
      it = offen.erase(it);
    }
  };
  std::map<std::string, bool> ersetzt;  // names a file has taken the place of
  for (std::size_t i = 0; i < alt.size(); ++i) {
    const std::string name = NameText(alt[i].Eintrag);
    const std::string schluessel = Schluessel(name);
    neueBis(schluessel);
    if (art == TArcAenderung::Loeschen || art == TArcAenderung::Umwandeln) {
      const bool gewaehlt = auswahl.Waehlt(name);
      if (gewaehlt && art == TArcAenderung::Loeschen)
        plan.Entfernt.push_back(i);
      else
        plan.Schritte.push_back({gewaehlt ? TArt::Umgewandelt : TArt::Behalten, i, 0});
      continue;
    }
    // A second member of a name that a file replaced goes: the archive holds each name once.
    if (ersetzt.count(schluessel)) {
      plan.Entfernt.push_back(i);
      continue;
    }
    const auto datei = offen.find(schluessel);
    if (datei == offen.end()) {
      plan.Schritte.push_back({TArt::Behalten, i, 0});
      continue;
    }
    const TArcDatei& d = dateien[datei->second];
    // Equal times do not count as newer, so the member then stays.
    const bool neuer = Zeitpunkt(d.Zeit.Datum, d.Zeit.Zeit) > Zeitpunkt(alt[i].Eintrag.Datum, alt[i].Eintrag.Zeit);
    if (art == TArcAenderung::Hinzufuegen || neuer) {
      plan.Schritte.push_back({TArt::Ersetzt, i, datei->second});
      ersetzt[schluessel] = true;
    } else {
      plan.Schritte.push_back({TArt::Behalten, i, 0});
    }
    // The first member of the name uses up the file, whether replaced or kept; left in the map, it
    // would go in again at the end.
    offen.erase(datei);
  }
  imArchiv.clear();
  neueBis("");
  return plan;
}

std::vector<TArcGeschriebenerSchritt> ArcPlanSchreiben(const TArcPlan& plan, const std::vector<TArcMitglied>& alt,
                                                       const std::vector<TArcDatei>& dateien, TArcPlanQuellen& quellen,
                                                       TArcAusgabe& ausgabe, const TArcSchreibwahl& wahl) {
  using TArt = TArcSchritt::TArt;
  TArcSchreiber schreiber(ausgabe, wahl);
  std::vector<TArcGeschriebenerSchritt> geschrieben;
  for (const TArcSchritt& s : plan.Schritte) {
    TArcMitglied m;
    switch (s.Art) {
      case TArt::Behalten: m = schreiber.MitgliedKopieren(alt[s.Alt], quellen.Gespeichert(alt[s.Alt])); break;
      case TArt::Umgewandelt: {
        const TArcEintrag& e = alt[s.Alt].Eintrag;
        const std::string name = NameText(e);
        // Date and time come from the old header, so encoding anew does not make the member look
        // newer to a later update.
        m = schreiber.MitgliedSchreiben(name, e.Datum, e.Zeit, quellen.Entpackt(s.Alt), name);
        break;
      }
      case TArt::Neu:
      case TArt::Ersetzt: {
        const TArcDatei& d = dateien[s.Datei];
        m = schreiber.MitgliedSchreiben(d.Name, d.Zeit.Datum, d.Zeit.Zeit, quellen.Datei(s.Datei), d.Dateiname);
        break;
      }
    }
    geschrieben.push_back({s, m});
  }
  schreiber.Abschliessen();
  return geschrieben;
}

}  // namespace deplox
