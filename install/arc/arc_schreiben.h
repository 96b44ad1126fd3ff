#pragma once
// Writing archives: each member with the method that stores it in the fewest bytes, its
// header with the file's DOS date and time, the CRC-16 of its bytes, both sizes and its name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install/arc/arc_eintrag.h"
#include "install/arc/passwort.h"
#include "install/arc/schreib_fehler.h"
#include "install/arc/schreib_ports.h"

namespace deplox {

namespace arc {
class TMethodenwahl;
class TSchreibPuffer;
struct TAnalyse;
}  // namespace arc

struct TArcSchreibwahl {
  // Method 9 (squashed) among the candidates in place of 8, as arc's "q" does.
  bool Squash = false;
  // Every member by this method (2, 3, 4, 8 or 9) instead of the best one.
  std::optional<std::uint8_t> Methode;
  // The new members garbled by this password, as arc's "g" does (passwort.h); empty: none.
  std::string Passwort;
};

struct TArcNeueDatei {
  std::string Dateiname;    // host path in UTF-8; its base name gives the member name
  std::uint16_t Datum = 0;  // DOS date and time of the file (DosZeitstempel)
  std::uint16_t Zeit = 0;
  TArcQuelle* Quelle = nullptr;
};

// Writes members one after the other, then the end mark. Everything goes to the port in
// order; on an exception what was written is no archive.
class TArcSchreiber {
 public:
  explicit TArcSchreiber(TArcAusgabe& ausgabe, TArcSchreibwahl wahl = {});
  ~TArcSchreiber();
  TArcSchreiber(const TArcSchreiber&) = delete;
  TArcSchreiber& operator=(const TArcSchreiber&) = delete;

  // `name` is a member name as MitgliedsnameBilden gives it; `dateiname` names the file in
  // messages. Raises EArcSchreibfehler for a file of 4 GiB or more, or one that changed
  // between its two readings.
  TArcMitglied MitgliedSchreiben(const std::string& name, std::uint16_t datum, std::uint16_t zeit, TArcQuelle& quelle,
                                 std::string_view dateiname);
  // A member of another archive as it stands there: its header and its `Groesse` stored bytes,
  // which `gespeichert` gives from the first on (garbled or not, they are copied as they are).
  // Raises EArcSchreibfehler when they end early.
  TArcMitglied MitgliedKopieren(const TArcMitglied& alt, TArcQuelle& gespeichert);
  // The end mark; then everything is handed to the port.
  void Abschliessen();

 private:
  // The second reading, which encodes.
  void Pass2(const TArcMitglied& m, const arc::TAnalyse& a, TArcQuelle& quelle, std::string_view dateiname);

  TArcSchreibwahl wahl_;
  arc::TArcPasswort passwort_;
  std::unique_ptr<arc::TSchreibPuffer> aus_;
  std::unique_ptr<arc::TMethodenwahl> analyse_;
};

// A whole archive of these files, members in the order of their names as arc keeps them.
// Every name is checked before anything is written: one that does not fit, is not safe, or
// that two files share raises EArcSchreibfehler and the port gets nothing. The members as
// written, with their positions in the archive.
std::vector<TArcMitglied> ArcSchreiben(const std::vector<TArcNeueDatei>& dateien, TArcAusgabe& ausgabe,
                                       TArcSchreibwahl wahl = {});

}  // namespace deplox
