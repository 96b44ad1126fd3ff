#include "install/aufzeichnung.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/dos/ea_fehler.h"
#include "platform/meldung/meldung.h"
#include "platform/zeichensatz/cp1252.h"

namespace deplox {
namespace {

namespace fs = std::filesystem;

// Threads for the checksums beside the run's own. With the processor's SHA instructions one sums
// about as fast as the run copies inside the system (2.2 GB/s against 2.4 GB/s here), and a
// second only slows the run's copying more than it saves at the end; the plain rounds (0.35 GB/s)
// need four to keep up halfway.
unsigned SummenThreads() { return plattform::sha256_detail::ShaBefehle() ? 1 : 4; }

std::string Jetzt() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm zeit{};
  ::localtime_r(&jetzt, &zeit);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &zeit);
  return text;
}

std::string Cp1252(const fs::path& pfad) {
  return plattform::Utf8ZuCp1252(pfad.string(), plattform::TUngueltigesUtf8::Fragezeichen);
}

// The host paths with their folders as they are without links, which the removal never
// follows; each folder is looked up once. A written file that is itself a link (the writer
// wrote through it) has no checksum, for its sum is taken without following it, and so it is
// not recorded: what it names is not the installation's to remove.
class TKanonisch {
 public:
  fs::path operator()(const fs::path& pfad) {
    if (pfad.empty()) return pfad;
    const fs::path eltern = pfad.parent_path();
    auto it = ordner_.find(eltern.native());
    if (it == ordner_.end()) it = ordner_.emplace(eltern.native(), Aufgeloest(eltern)).first;
    return it->second / pfad.filename();
  }

 private:
  static fs::path Aufgeloest(const fs::path& pfad) {
    std::error_code fehler;
    fs::path echt = fs::weakly_canonical(pfad, fehler);
    return fehler ? pfad : echt;
  }
  std::unordered_map<std::string, fs::path> ordner_;
};

}  // namespace

TInstallationsaufzeichnung::TInstallationsaufzeichnung(plattform::TDosDateisystem& dos,
                                                       plattform::TDesktopMenue& desktop, TDeploxOrte orte)
    : dos_(dos),
      desktop_(desktop),
      vorher_(dos.BeobachterSetzen(this)),
      orte_(std::move(orte)),
      summen_(std::make_unique<plattform::TPruefsummenRechner>(
          plattform::TPruefsummenRechner::FreieThreads(SummenThreads()))) {
  desktop_.GeschriebenMelden([this](const fs::path& datei) {
    menuedateien_.push_back(datei);
    if (!entfernenDatei_.empty() && datei.extension() == ".menu") entfernenImMenue_ = true;
  });
}

TInstallationsaufzeichnung::~TInstallationsaufzeichnung() {
  desktop_.GeschriebenMelden({});
  dos_.BeobachterSetzen(vorher_);
}

void TInstallationsaufzeichnung::OrdnerAngelegt(std::string_view pfad, const fs::path& host) {
  ordner_.push_back({std::string(pfad), host});
}

void TInstallationsaufzeichnung::DateiGeschrieben(std::string_view pfad, const fs::path& host) {
  dateien_.push_back({std::string(pfad), host, summen_->Geben(host)});
}

void TInstallationsaufzeichnung::DateiGeloescht(std::string_view, const fs::path& host) {
  std::erase_if(dateien_, [&](const TGeschrieben& d) { return d.Host == host; });
}

void TInstallationsaufzeichnung::Behalten(const std::string& dosPfad) {
  if (const std::optional<fs::path> host = dos_.HostPfad(dosPfad)) behalten_.push_back({dosPfad, *host});
}

void TInstallationsaufzeichnung::QuelleBetreten(const std::string& dosPfad) {
  quelle_ = TDosHostPfad{dosPfad, dos_.HostPfad(dosPfad).value_or(fs::path())};
}

namespace {

std::string Inhalt(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

}  // namespace

void TInstallationsaufzeichnung::EntfernenEintragVormerken(const TInstallOptionen& o) {
  const std::string& gruppe = o.Gruppenname;
  entfernenDatei_ = desktop_.EintragsdateiAnlegen(
      gruppe, gruppe + " entfernen",
      {{orte_.Programm.string(), "--entfernen", plattform::Cp1252ZuUtf8(gruppe)}, {}, "edit-delete"});
  entfernenInhalt_ = Inhalt(entfernenDatei_);
  entfernenImMenue_ = false;
}

void TInstallationsaufzeichnung::EntfernenEintragAbschliessen(const TInstallOptionen& o) {
  if (entfernenDatei_.empty()) return;
  const fs::path datei = std::exchange(entfernenDatei_, {});
  std::error_code fehler;
  if (!fs::exists(desktop_.Verzeichnisdatei(o.Gruppenname), fehler)) {
    // No group: no item, and nothing of it in the record.
    fs::remove(datei, fehler);
    std::erase(menuedateien_, datei);
    return;
  }
  if (Inhalt(datei) != entfernenInhalt_) {
    // A command of the script took its title or removed it: DEPLOX's own comes last.
    const std::string& gruppe = o.Gruppenname;
    desktop_.EintragAnlegen(
        gruppe, gruppe + " entfernen",
        {{orte_.Programm.string(), "--entfernen", plattform::Cp1252ZuUtf8(gruppe)}, {}, "edit-delete"});
  } else if (!entfernenImMenue_) {
    desktop_.MenueErneuern(o.Gruppenname);
  }
}

void TInstallationsaufzeichnung::Abschliessen(const TInstallOptionen& o) {
  const std::optional<TDosHostPfad> quelle = std::exchange(quelle_, std::nullopt);
  if (ordner_.empty() && dateien_.empty() && menuedateien_.empty()) {
    behalten_.clear();
    return;
  }
  TKanonisch kanonisch;
  const auto wo = [&](const std::string& dos, bool aufgeloest) -> TDosHostPfad {
    if (dos.empty()) return {};
    const std::optional<fs::path> host = dos_.HostPfad(dos);
    if (!host) return {dos, {}};
    return {dos, aufgeloest ? kanonisch(*host) : *host};
  };
  TInstallationsprotokoll neu;
  neu.Gruppe = o.Gruppenname;
  // The source as the user gave it, its link not resolved: the disk the run started from, not
  // the one a drive of several folders holds at the end.
  neu.Installationen.push_back({o.ProgrammDatei, o.ProgrammAnzeige, Jetzt(), quelle.value_or(wo(o.Quellordner, false)),
                                wo(o.Programmordner, true), wo(o.Datenordner, true)});
  for (const TDosHostPfad& ordner : ordner_) neu.Ordner.push_back({ordner.Dos, kanonisch(ordner.Host)});
  const std::vector<plattform::TPruefsummenergebnis>& summen = summen_->Abwarten();
  for (const TGeschrieben& d : dateien_)
    // A file that is gone again or cannot be read is nothing to remove later.
    if (const auto& summe = summen[d.Nummer].Summe) neu.Dateien.push_back({{d.Dos, kanonisch(d.Host)}, *summe});
  for (const TDosHostPfad& b : behalten_) neu.Behalten.push_back({b.Dos, kanonisch(b.Host)});
  for (const fs::path& m : menuedateien_) neu.Menuedateien.push_back(kanonisch(m));
  ordner_.clear();
  dateien_.clear();
  behalten_.clear();
  menuedateien_.clear();

  const fs::path datei = ProtokollDatei(orte_.Protokolle, o.Gruppenname);
  try {
    const TProtokollSperre sperre(orte_.Protokolle);
    std::optional<TInstallationsprotokoll> alt;
    try {
      alt = ProtokollDateiLesen(datei);
    } catch (const EProtokollFehler& f) {
      // Kept beside the new one: nothing of what it says is lost.
      fs::path beiseite = datei;
      beiseite += ".beschaedigt";
      std::error_code fehler;
      fs::rename(datei, beiseite, fehler);
      plattform::Meldung("Das Installationsprotokoll " + Cp1252(datei) + " kann nicht gelesen werden (" +
                             plattform::Utf8ZuCp1252(f.what(), plattform::TUngueltigesUtf8::Fragezeichen) +
                             ") und wird ersetzt; das alte bleibt als " + Cp1252(beiseite) + ".",
                         plattform::TMeldungsart::Warnung, {plattform::TKnopf::OK});
    }
    ProtokollDateiSchreiben(datei, Zusammenfuehren(alt.value_or(TInstallationsprotokoll{}), neu));
  } catch (const plattform::ESchreibfehler& f) {
    throw plattform::EEAFehler(f.Fehlernummer(), "Installationsprotokoll kann nicht geschrieben werden", Cp1252(datei));
  } catch (const std::runtime_error& f) {
    throw plattform::EEAFehler(0, "Installationsprotokoll kann nicht geschrieben werden", Cp1252(datei),
                               plattform::Utf8ZuCp1252(f.what(), plattform::TUngueltigesUtf8::Fragezeichen));
  }
}

}  // namespace deplox
