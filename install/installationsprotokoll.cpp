/*
 * Converts the record of a program group's installations to sectioned text and back, merges two
 * records, and reads, writes and locks the files that hold them. Writing runs from ProtokollText,
 * where TSchreiber masks the values, to ProtokollDateiSchreiben. Reading runs from
 * ProtokollDateiLesen through Eintraege, which checks the form against kArten, to ProtokollLesen,
 * which converts the values with TLeser. Both directions share key names and masking, so a change
 * to one needs its counterpart. The file functions take no lock themselves: a caller that reads,
 * merges and writes back needs a TProtokollSperre around the whole sequence.
 */
#include "install/installationsprotokoll.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "platform/datei/ersetzende_datei.h"
#include "platform/datei/systemfehler.h"
#include "platform/progman/desktop_menue.h"
#include "platform/xdg/basisordner.h"
#include "platform/zeichensatz/cp1252.h"

namespace deplox {
namespace {

namespace fs = std::filesystem;

// Each line must begin with ";", which Eintraege skips; without it the text would be read as a
// value and rejected.
const char* const kKopf =
    "; DEPLOX: was die Installation dieser Programmgruppe angelegt und geschrieben hat.\n"
    "; \"deplox --entfernen GRUPPE\" entfernt es wieder. UTF-8; \"%\" und Steuerzeichen als %XX.\n";

// The sections and the keys each takes; those marked are required.
struct TAbschnittsart {
  std::string_view Name;
  // True demands that the key is present, not that it has a value: "Anzeige=" satisfies it.
  std::vector<std::pair<std::string_view, bool>> Schluessel;
};
// A key that ProtokollText writes but that is not listed here makes the written record unreadable.
// Marking a further key as required rejects existing records that lack it.
const TAbschnittsart kArten[] = {
    {"Gruppe", {{"Name", true}}},
    {"Installation",
     {{"Programm", false},
      {"Anzeige", true},
      {"Datum", false},
      {"Quelle", false},
      {"QuelleHost", false},
      {"Programmordner", false},
      {"ProgrammordnerHost", true},
      {"Datenordner", false},
      {"DatenordnerHost", false}}},
    {"Ordner", {{"Dos", false}, {"Host", true}}},
    {"Datei", {{"Dos", false}, {"Host", true}, {"Groesse", true}, {"SHA-256", true}}},
    {"Behalten", {{"Dos", false}, {"Host", true}}},
    {"Menue", {{"Host", true}}},
};

// Works byte by byte, so UTF-8 sequences pass unchanged. A masked line feed cannot start a new
// line of the record, and masking "%" itself keeps the step reversible: "50%" and a line feed
// become "50%25%0A".
std::string Maskiert(std::string_view wert) {
  static constexpr char kZiffern[] = "0123456789ABCDEF";
  std::string aus;
  for (char c : wert) {
    // Where char is signed, a byte such as 0xC3 would be negative, count as below 0x20 and be
    // masked.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || c == '%') {
      aus += '%';
      aus += kZiffern[b >> 4];
      aus += kZiffern[b & 0xF];
    } else {
      aus += c;
    }
  }
  return aus;
}

class TSchreiber {
 public:
  void Abschnitt(std::string_view name) { text_ += "\n[" + std::string(name) + "]\n"; }
  void Wert(std::string_view schluessel, std::string_view wert) {
    text_ += std::string(schluessel) + "=" + Maskiert(wert) + "\n";
  }
  // For values held in cp1252. Host paths go through Wert instead, so their bytes are kept even
  // where a file name is not valid UTF-8.
  void Text(std::string_view schluessel, const std::string& cp1252) {
    Wert(schluessel, plattform::Cp1252ZuUtf8(cp1252));
  }
  void Pfad(const TDosHostPfad& pfad) {
    Text("Dos", pfad.Dos);
    Wert("Host", pfad.Host.string());
  }
  std::string text_ = kKopf;
};

// One section as read: its kind, its line, and its keys with their values.
struct TEintrag {
  // Points into kArten, which lives as long as the program.
  const TAbschnittsart* Art = nullptr;
  // The line of the section's heading. Errors in converted values name this line, since the lines
  // of the single keys are not kept.
  std::size_t Zeile = 0;
  // The transparent comparison lets find and contains take a string_view without building a
  // string.
  std::map<std::string, std::string, std::less<>> Werte;
};

[[noreturn]] void Fehler(std::size_t zeile, const std::string& text) {
  throw EProtokollFehler("Zeile " + std::to_string(zeile) + ": " + text);
}

// Reverses Maskiert and also takes lower-case digits; a "%" without two digits after it is an
// error.
std::string Demaskiert(std::string_view wert, std::size_t zeile) {
  std::string aus;
  for (std::size_t i = 0; i < wert.size(); ++i) {
    if (wert[i] != '%') {
      aus += wert[i];
      continue;
    }
    unsigned byte = 0;
    const char* anfang = wert.data() + i + 1;
    // The limit allows two digits at most and stays inside the text. For "%41" at i = 0 it reads
    // positions 1 and 2 and yields 0x41; for "%4" it stops after one digit, so the check on the
    // end fails.
    const auto [ende, fehler] = std::from_chars(anfang, wert.data() + std::min(wert.size(), i + 3), byte, 16);
    if (fehler != std::errc() || ende != anfang + 2) Fehler(zeile, "\"%\" ohne zwei hexadezimale Ziffern");
    aus += static_cast<char>(byte);
    i += 2;
  }
  return aus;
}

class TLeser {
 public:
  explicit TLeser(const TEintrag& e) : e_(e) {}
  // A missing optional key reads as empty, just like one written with an empty value. The
  // reference is valid as long as the entry.
  const std::string& Roh(std::string_view schluessel) const {
    static const std::string kLeer;
    const auto it = e_.Werte.find(schluessel);
    return it == e_.Werte.end() ? kLeer : it->second;
  }
  std::string Text(std::string_view schluessel) const {
    try {
      return plattform::Utf8ZuCp1252(Roh(schluessel), plattform::TUngueltigesUtf8::Fehler);
    } catch (const plattform::EUngueltigesUtf8& f) {
      Fehler(e_.Zeile, std::string(schluessel) + " ist " + f.what());
    }
  }
  TDosHostPfad Pfad(std::string_view dos, std::string_view host) const { return {Text(dos), fs::path(Roh(host))}; }
  // The whole value must be digits: an empty text, "12a", "-1" or a number beyond 64 bits is an
  // error.
  std::uint64_t Zahl(std::string_view schluessel) const {
    const std::string& text = Roh(schluessel);
    std::uint64_t wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (text.empty() || fehler != std::errc() || ende != text.data() + text.size())
      Fehler(e_.Zeile, std::string(schluessel) + " ist keine Zahl: " + plattform::Sichtbar(text));
    return wert;
  }
  plattform::TSha256Wert Summe(std::string_view schluessel) const {
    const auto wert = plattform::Sha256AusText(Roh(schluessel));
    if (!wert)
      Fehler(e_.Zeile,
             std::string(schluessel) + " ist keine SHA-256-Prüfsumme: " + plattform::Sichtbar(Roh(schluessel)));
    return *wert;
  }

 private:
  const TEintrag& e_;
};

// Splits the text into sections in their order. Unknown sections, unknown keys and repeated keys
// are errors rather than skipped, while a section may occur repeatedly here; ProtokollLesen checks
// that [Gruppe] does not.
std::vector<TEintrag> Eintraege(std::string_view text) {
  std::vector<TEintrag> eintraege;
  std::size_t zeile = 0;
  for (std::size_t anfang = 0; anfang < text.size();) {
    std::size_t ende = text.find('\n', anfang);
    if (ende == std::string_view::npos) ende = text.size();
    std::string_view z = text.substr(anfang, ende - anfang);
    anfang = ende + 1;
    ++zeile;
    // Accepts files with CR LF line ends. No value loses anything, because a carriage return
    // inside one is written as %0D.
    if (!z.empty() && z.back() == '\r') z.remove_suffix(1);
    if (z.empty() || z.front() == ';') continue;
    if (z.front() == '[') {
      // This also rejects a lone "[", so the length minus 2 below cannot wrap around.
      if (z.back() != ']') Fehler(zeile, "Abschnitt ohne \"]\": " + plattform::Sichtbar(z));
      const std::string_view name = z.substr(1, z.size() - 2);
      const auto art =
          std::find_if(std::begin(kArten), std::end(kArten), [&](const TAbschnittsart& a) { return a.Name == name; });
      if (art == std::end(kArten)) Fehler(zeile, "unbekannter Abschnitt [" + plattform::Sichtbar(name) + "]");
      eintraege.push_back(TEintrag{&*art, zeile, {}});
      continue;
    }
    // The first "=" separates, so a value may contain further ones.
    const std::size_t gleich = z.find('=');
    if (gleich == std::string_view::npos) Fehler(zeile, "Zeile ohne \"=\": " + plattform::Sichtbar(z));
    // Must come before back(), which needs at least one entry.
    if (eintraege.empty()) Fehler(zeile, "Wert vor dem ersten Abschnitt");
    TEintrag& e = eintraege.back();
    const std::string_view schluessel = z.substr(0, gleich);
    const bool bekannt = std::any_of(e.Art->Schluessel.begin(), e.Art->Schluessel.end(),
                                     [&](const auto& s) { return s.first == schluessel; });
    if (!bekannt)
      Fehler(zeile,
             "unbekannter Schlüssel " + plattform::Sichtbar(schluessel) + " in [" + std::string(e.Art->Name) + "]");
    if (!e.Werte.emplace(std::string(schluessel), Demaskiert(z.substr(gleich + 1), zeile)).second)
      Fehler(zeile, "Schlüssel " + std::string(schluessel) + " doppelt");
  }
  // Required keys can be checked only after the last line, as the keys of a section may come in
  // any order.
  for (const TEintrag& e : eintraege)
    for (const auto& [schluessel, noetig] : e.Art->Schluessel)
      if (noetig && !e.Werte.contains(schluessel))
        Fehler(e.Zeile, "[" + std::string(e.Art->Name) + "] ohne " + std::string(schluessel));
  return eintraege;
}

// The entries of `neu` into `alt`, one of the same host path taking the old one's place. By the
// paths' texts: comparing paths part by part for every pair would cost more than the copies.
template <class T, class F>
void Vereinigen(std::vector<T>& alt, const std::vector<T>& neu, F schluessel) {
  // Maps each path text to its position in `alt`. Two spellings of one path, such as "/a/b" and
  // "/a//b", count as different entries.
  std::unordered_map<std::string, std::size_t> stelle;
  for (std::size_t i = 0; i < alt.size(); ++i) stelle.emplace(schluessel(alt[i]).native(), i);
  for (const T& n : neu) {
    // alt.size() is the position a new entry is about to get, so repeats within `neu` are found
    // too. With A, B in `alt` and B', C, C' in `neu` the result is A, B', C'.
    const auto [it, neuer] = stelle.emplace(schluessel(n).native(), alt.size());
    if (neuer)
      alt.push_back(n);
    else
      alt[it->second] = n;
  }
}

}  // namespace

// Optional values are written even when empty, so an installation without a data folder gets
// "Datenordner=", which reads back as empty.
std::string ProtokollText(const TInstallationsprotokoll& p) {
  TSchreiber s;
  s.Abschnitt("Gruppe");
  s.Text("Name", p.Gruppe);
  for (const TProtokollInstallation& i : p.Installationen) {
    s.Abschnitt("Installation");
    s.Text("Programm", i.Programm);
    s.Text("Anzeige", i.Anzeige);
    s.Wert("Datum", i.Datum);
    s.Text("Quelle", i.Quelle.Dos);
    s.Wert("QuelleHost", i.Quelle.Host.string());
    s.Text("Programmordner", i.Programmordner.Dos);
    s.Wert("ProgrammordnerHost", i.Programmordner.Host.string());
    s.Text("Datenordner", i.Datenordner.Dos);
    s.Wert("DatenordnerHost", i.Datenordner.Host.string());
  }
  for (const TDosHostPfad& o : p.Ordner) {
    s.Abschnitt("Ordner");
    s.Pfad(o);
  }
  for (const TProtokollDatei& d : p.Dateien) {
    s.Abschnitt("Datei");
    s.Pfad(d.Pfad);
    s.Wert("Groesse", std::to_string(d.Summe.Groesse));
    s.Wert("SHA-256", plattform::Sha256Text(d.Summe.Sha256));
  }
  for (const TDosHostPfad& b : p.Behalten) {
    s.Abschnitt("Behalten");
    s.Pfad(b);
  }
  for (const fs::path& m : p.Menuedateien) {
    s.Abschnitt("Menue");
    s.Wert("Host", m.string());
  }
  return s.text_;
}

// The sections may stand in any order, but [Gruppe] must occur exactly once.
TInstallationsprotokoll ProtokollLesen(std::string_view text) {
  TInstallationsprotokoll p;
  bool gruppe = false;
  for (const TEintrag& e : Eintraege(text)) {
    const TLeser l(e);
    const std::string_view art = e.Art->Name;
    if (art == "Gruppe") {
      if (gruppe) Fehler(e.Zeile, "[Gruppe] doppelt");
      gruppe = true;
      p.Gruppe = l.Text("Name");
    } else if (art == "Installation") {
      // The values are matched to the fields by position; reordering fields of the same type in
      // the struct would swap them without a compile error.
      p.Installationen.push_back({l.Text("Programm"), l.Text("Anzeige"), l.Roh("Datum"), l.Pfad("Quelle", "QuelleHost"),
                                  l.Pfad("Programmordner", "ProgrammordnerHost"),
                                  l.Pfad("Datenordner", "DatenordnerHost")});
    } else if (art == "Ordner") {
      p.Ordner.push_back(l.Pfad("Dos", "Host"));
    } else if (art == "Datei") {
      p.Dateien.push_back({l.Pfad("Dos", "Host"), {l.Zahl("Groesse"), l.Summe("SHA-256")}});
    } else if (art == "Behalten") {
      p.Behalten.push_back(l.Pfad("Dos", "Host"));
    } else {
      // Takes whatever section is left, at present [Menue]; a section added to kArten needs its
      // own branch above.
      p.Menuedateien.emplace_back(l.Roh("Host"));
    }
  }
  if (!gruppe) throw EProtokollFehler("kein Abschnitt [Gruppe]");
  return p;
}

TInstallationsprotokoll Zusammenfuehren(TInstallationsprotokoll alt, const TInstallationsprotokoll& neu) {
  alt.Gruppe = neu.Gruppe;
  // Installing again into the same program folder replaces the earlier entry; another folder adds
  // one.
  Vereinigen(alt.Installationen, neu.Installationen,
             [](const TProtokollInstallation& i) -> const fs::path& { return i.Programmordner.Host; });
  Vereinigen(alt.Ordner, neu.Ordner, [](const TDosHostPfad& o) -> const fs::path& { return o.Host; });
  Vereinigen(alt.Dateien, neu.Dateien, [](const TProtokollDatei& d) -> const fs::path& { return d.Pfad.Host; });
  Vereinigen(alt.Behalten, neu.Behalten, [](const TDosHostPfad& b) -> const fs::path& { return b.Host; });
  Vereinigen(alt.Menuedateien, neu.Menuedateien, [](const fs::path& m) -> const fs::path& { return m; });
  // A file that one installation wrote stays its own when another left it as it was.
  std::unordered_set<std::string> geschrieben;
  // Collected after the merge, so it does not matter which of the two installations wrote the file
  // and which kept it.
  for (const TProtokollDatei& d : alt.Dateien) geschrieben.insert(d.Pfad.Host.native());
  std::erase_if(alt.Behalten, [&](const TDosHostPfad& b) { return geschrieben.contains(b.Host.native()); });
  return alt;
}

// Only a file that does not exist gives nullopt. Other failures throw, so that a caller does not
// mistake an unreadable record for none. An empty file throws as well, for want of [Gruppe].
std::optional<TInstallationsprotokoll> ProtokollDateiLesen(const fs::path& datei) {
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw EProtokollFehler(plattform::SystemfehlerText(errno));
  }
  std::string text;
  char puffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close may change errno.
      const int nummer = errno;
      ::close(fd);
      throw EProtokollFehler(plattform::SystemfehlerText(nummer));
    }
    if (n == 0) break;
    text.append(puffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ProtokollLesen(text);
}

void ProtokollDateiSchreiben(const fs::path& datei, const TInstallationsprotokoll& protokoll) {
  std::error_code fehler;
  fs::create_directories(datei.parent_path(), fehler);
  // A new record has nothing to lose; one that is replaced is flushed first.
  plattform::DateiErsetzen(datei, ProtokollText(protokoll), plattform::TSicherung::NurErsetzte);
}

fs::path ProtokollOrdner() { return plattform::XdgDatenOrdner() / "deplox" / "installationen"; }

// The name depends on the group alone, so a later installation of the same group finds the earlier
// record.
fs::path ProtokollDatei(const fs::path& ordner, std::string_view gruppe) {
  return ordner / (plattform::SichererName(plattform::Cp1252ZuUtf8(gruppe)) + ".ini");
}

// Locks the folder itself, so one lock covers the records of all groups, and waits until another
// holder releases it. The lock belongs to this opening of the folder: a second TProtokollSperre on
// it in the same thread would wait forever.
TProtokollSperre::TProtokollSperre(const fs::path& ordner) {
  std::error_code fehler;
  fs::create_directories(ordner, fehler);
  // Without O_CLOEXEC a program started meanwhile would inherit the descriptor and keep the lock
  // after the destructor has run.
  fd_ = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0)
    throw std::runtime_error("Kann den Ordner " + ordner.string() +
                             " nicht öffnen: " + plattform::SystemfehlerText(errno));
  while (::flock(fd_, LOCK_EX) != 0)
    if (errno != EINTR) {
      // The destructor does not run when the constructor throws, so the descriptor is closed here.
      const int nummer = errno;
      ::close(fd_);
      throw std::runtime_error("Kann den Ordner " + ordner.string() +
                               " nicht sperren: " + plattform::SystemfehlerText(nummer));
    }
}

// Closing the descriptor releases the lock.
TProtokollSperre::~TProtokollSperre() { ::close(fd_); }

}  // namespace deplox
