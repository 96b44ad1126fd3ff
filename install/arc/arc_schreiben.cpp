// The member writer: a first reading chooses the method and gives the header, a second
// reading encodes, unless the first one's LZW output was kept.
#include "install/arc/arc_schreiben.h"

#include <algorithm>
#include <limits>
#include <map>
#include <span>
#include <utility>

#include "install/arc/arc_format.h"
#include "install/arc/crc16.h"
#include "install/arc/methodenwahl.h"
#include "install/arc/mitgliedsname.h"
#include "install/arc/passwort.h"

namespace deplox {
namespace arc {

// What the writer has made and not yet handed to the port; the port gets it in pieces of
// at least this size.
inline constexpr std::size_t kAusgabeStueck = std::size_t{64} << 10;

// Offsets count from the first byte put in, handed on or not. The buffer's first byte therefore
// has offset geschrieben_, and Position does not change when the buffer is emptied.
class TSchreibPuffer {
 public:
  explicit TSchreibPuffer(TArcAusgabe& ausgabe) : ausgabe_(ausgabe) {}

  TKodierPuffer& Puffer() { return puffer_; }
  // Hands the buffer on once it holds a piece, or always.
  void Weitergeben(bool alles = false) {
    if (puffer_.Groesse() == 0 || (!alles && puffer_.Groesse() < kAusgabeStueck)) return;
    // Garbling must come before the port gets the bytes, as they cannot be changed afterwards.
    Verschluesseln();
    ausgabe_.Schreiben(puffer_.Daten(), puffer_.Groesse());
    geschrieben_ += puffer_.Groesse();
    puffer_.Leeren();
  }
  void Direkt(const std::uint8_t* daten, std::size_t n) {
    if (passwort_) {
      // Garbled in the buffer: the bytes given stay as they are.
      puffer_.Anhaengen(daten, n);
      Weitergeben(true);
      return;
    }
    // What is buffered, such as the member's header, has to reach the port before these bytes.
    Weitergeben(true);
    if (n == 0) return;
    ausgabe_.Schreiben(daten, n);
    geschrieben_ += n;
  }
  std::uint64_t Position() const { return geschrieben_ + puffer_.Groesse(); }

  // Everything written from here until DatenEnde is a member's stored data, garbled by the
  // password when there is one.
  void DatenAnfang(const TArcPasswort* passwort) {
    passwort_ = passwort && !passwort->Leer() ? passwort : nullptr;
    // Header bytes still in the buffer lie before this offset and so stay plain.
    anfang_ = verschluesselt_ = Position();
  }
  void DatenEnde() {
    // The tail still in the buffer is garbled while the password is set; later it would go out
    // plain.
    Verschluesseln();
    passwort_ = nullptr;
  }

 private:
  void Verschluesseln() {
    if (!passwort_) return;
    const std::uint64_t ende = Position();
    // With geschrieben_ 1000, data beginning at 1029 and an end of 1129, this garbles 100 bytes
    // from buffer offset 29, at password offset 0. The last argument carries the password's place
    // across pieces.
    passwort_->Anwenden(puffer_.Daten() + (verschluesselt_ - geschrieben_),
                        static_cast<std::size_t>(ende - verschluesselt_), verschluesselt_ - anfang_);
    verschluesselt_ = ende;
  }

  TArcAusgabe& ausgabe_;
  TKodierPuffer puffer_;
  std::uint64_t geschrieben_ = 0;
  const TArcPasswort* passwort_ = nullptr;
  std::uint64_t anfang_ = 0;          // where the member's data begins
  std::uint64_t verschluesselt_ = 0;  // bytes before this are garbled already
};

namespace {

// Low byte first: 0x1234 in two bytes gives 0x34, 0x12.
void Wort(TKodierPuffer& aus, std::uint32_t w, int bytes) {
  for (int i = 0; i < bytes; ++i) aus.Anhaengen(static_cast<std::uint8_t>(w >> (8 * i)));
}

// The name field is written in its full size whatever the name's length, since the reader expects
// fixed offsets.
void KopfSchreiben(TKodierPuffer& aus, std::uint8_t methode, const TArcEintrag& e) {
  aus.Anhaengen(kMarke);
  aus.Anhaengen(methode);
  aus.Anhaengen(reinterpret_cast<const std::uint8_t*>(e.Name.data()), e.Name.size());
  Wort(aus, e.Groesse, 4);
  Wort(aus, e.Datum, 2);
  Wort(aus, e.Zeit, 2);
  Wort(aus, e.Crc, 2);
  // Method 1's header ends before `Laenge`.
  if (methode != kMethodeAltGespeichert) Wort(aus, e.Laenge, 4);
}

// Checks only a method the caller demands; MitgliedKopieren passes on members of other methods
// too.
bool Erlaubt(std::uint8_t methode) {
  return methode == kMethodeGespeichert || methode == kMethodeGepackt || methode == kMethodeGequetscht ||
         methode == kMethodeCrunchDynamisch || methode == kMethodeSquash;
}

}  // namespace
}  // namespace arc

// `wahl` is copied, not moved, because the later initializers and the check below still read it.
// Demanding squash also turns it on in the analysis when the Squash flag is off.
TArcSchreiber::TArcSchreiber(TArcAusgabe& ausgabe, TArcSchreibwahl wahl)
    : wahl_(wahl),
      passwort_(wahl_.Passwort),
      aus_(std::make_unique<arc::TSchreibPuffer>(ausgabe)),
      analyse_(std::make_unique<arc::TMethodenwahl>(wahl.Squash || wahl.Methode == arc::kMethodeSquash)) {
  if (wahl.Methode && !arc::Erlaubt(*wahl.Methode))
    throw EArcSchreibfehler("Methode " + std::to_string(*wahl.Methode) + " wird nicht geschrieben");
}

TArcSchreiber::~TArcSchreiber() = default;

TArcMitglied TArcSchreiber::MitgliedSchreiben(const std::string& name, std::uint16_t datum, std::uint16_t zeit,
                                              TArcQuelle& quelle, std::string_view dateiname) {
  using namespace arc;
  const TAnalyse a = analyse_->Analysieren(quelle, wahl_.Methode);
  // The header has four bytes for the length, so 4294967296 would be stored as 0. Checked before
  // the header enters the buffer.
  if (a.Laenge > std::numeric_limits<std::uint32_t>::max())
    throw EArcSchreibfehler("Datei zu groß für ein ARC-Archiv (höchstens 4 GiB): " + std::string(dateiname));

  TArcMitglied m;
  m.Methode = m.MethodeImArchiv = a.Methode;
  TArcEintrag& e = m.Eintrag;
  // At most the field's size less one is copied, so a longer name is cut and the last byte is left
  // alone.
  std::copy_n(name.begin(), std::min(name.size(), e.Name.size() - 1), e.Name.begin());
  for (const TMethodenGroesse& g : a.Groessen)
    if (g.Methode == a.Methode) e.Groesse = static_cast<std::uint32_t>(g.Groesse);
  e.Datum = datum;
  e.Zeit = zeit;
  e.Crc = a.Crc;
  e.Laenge = static_cast<std::uint32_t>(a.Laenge);

  KopfSchreiben(aus_->Puffer(), a.Methode, e);
  // Taken after the header and before the data; Pass2 measures the stored size from here.
  m.Position = aus_->Position();
  aus_->DatenAnfang(&passwort_);
  // This byte counts as stored data: it is garbled with the rest and included in Groesse.
  if (a.Methode == kMethodeCrunchDynamisch) aus_->Puffer().Anhaengen(static_cast<std::uint8_t>(kLzwBreiteCrunch));
  // Kept output spares the second reading, and with it the comparison for a changed file.
  if (a.LzwBehalten && (a.Methode == kMethodeCrunchDynamisch || a.Methode == kMethodeSquash)) {
    aus_->Direkt(analyse_->LzwAusgabe().Daten(), analyse_->LzwAusgabe().Groesse());
  } else {
    Pass2(m, a, quelle, dateiname);
  }
  aus_->DatenEnde();
  // A small member may stay in the buffer and go out together with later ones.
  aus_->Weitergeben();
  return m;
}

TArcMitglied TArcSchreiber::MitgliedKopieren(const TArcMitglied& alt, TArcQuelle& gespeichert) {
  TArcMitglied m = alt;
  // MethodeImArchiv, not Methode: a member of method 1 is read as Methode 2, but its header must
  // stay the short one.
  arc::KopfSchreiben(aus_->Puffer(), alt.MethodeImArchiv, alt.Eintrag);
  m.Position = aus_->Position();
  arc::TKodierPuffer& aus = aus_->Puffer();
  for (std::uint32_t offen = alt.Eintrag.Groesse; offen > 0;) {
    const std::size_t n = std::min<std::size_t>(offen, arc::kLeseBlockSchreiben);
    // Reads straight into the buffer's free space; Dazu then counts only what arrived, so short
    // reads are fine. DatenAnfang is not called, so no password touches the bytes.
    const std::size_t gelesen = gespeichert.Lesen(aus.Platz(n), n);
    if (gelesen == 0)
      throw EArcSchreibfehler("Das Archiv endet im Mitglied " + NameText(alt.Eintrag) + ": es ist beschädigt");
    aus.Dazu(gelesen);
    offen -= static_cast<std::uint32_t>(gelesen);
    aus_->Weitergeben();
  }
  return m;
}

// Stored bytes go straight to the output, packed ones through the run-length coder, squashed ones
// through LZW alone. Squeezed and crunched members take two stages, run-length into `zwischen` and
// then Huffman or LZW.
void TArcSchreiber::Pass2(const TArcMitglied& m, const arc::TAnalyse& a, TArcQuelle& quelle,
                          std::string_view dateiname) {
  using namespace arc;
  const std::uint8_t methode = m.Methode;
  TKodierPuffer& aus = aus_->Puffer();
  TRleKodierer& rle = analyse_->Rle();
  TLzwBloecke& lzw = analyse_->Lzw();
  TKodierPuffer zwischen;
  // The second reading must give the bytes of the first, which the header describes.
  const std::uint64_t anfang = m.Position;
  TSqueezeKodierer squeeze(a.Huffman);
  // The tree comes from the first reading's counts and has to precede the codes.
  if (methode == kMethodeGequetscht) squeeze.BaumSchreiben(aus);
  // The coder belongs to analyse_ and serves member after member, so it must start afresh.
  lzw.Beginnen();
  std::uint64_t laenge = 0;
  std::uint16_t crc = 0;
  quelle.VonVorn();
  TKodierPuffer block;
  std::uint8_t* const b = block.Platz(kLeseBlockSchreiben);

  auto rleStufe = [&](bool ende) {
    // The run-length coder's last output must be in `zwischen` before the second stage takes it;
    // clearing afterwards keeps bytes from being encoded twice.
    if (ende) rle.Abschliessen(zwischen);
    if (methode == kMethodeGequetscht) squeeze.Kodieren(zwischen.Daten(), zwischen.Groesse(), aus);
    if (methode == kMethodeCrunchDynamisch) lzw.Kodieren(zwischen.Daten(), zwischen.Groesse(), aus);
    zwischen.Leeren();
  };
  for (;;) {
    const std::size_t n = quelle.Lesen(b, kLeseBlockSchreiben);
    if (n == 0) break;
    laenge += n;
    // The CRC covers the file's own bytes, before any coding or garbling.
    crc = Crc16(std::span<const std::uint8_t>(b, n), crc);
    switch (methode) {
      case kMethodeGespeichert: aus.Anhaengen(b, n); break;
      case kMethodeGepackt: rle.Kodieren(b, n, aus); break;
      case kMethodeSquash: lzw.Kodieren(b, n, aus); break;
      default:
        rle.Kodieren(b, n, zwischen);
        rleStufe(false);
        break;
    }
    aus_->Weitergeben();
  }
  switch (methode) {
    case kMethodeGespeichert: break;
    case kMethodeGepackt: rle.Abschliessen(aus); break;
    case kMethodeSquash: lzw.Abschliessen(aus); break;
    default:
      // The first stage ends before the second, which may still receive bytes from it.
      rleStufe(true);
      if (methode == kMethodeGequetscht) squeeze.Abschliessen(aus);
      if (methode == kMethodeCrunchDynamisch) lzw.Abschliessen(aus);
      break;
  }
  // The stored size is compared as well as length and CRC. Parts of the member may have reached
  // the port by now, so the archive cannot be continued after this.
  if (laenge != a.Laenge || crc != a.Crc || aus_->Position() - anfang != m.Eintrag.Groesse)
    throw EArcSchreibfehler("Datei hat sich beim Lesen geändert: " + std::string(dateiname));
}

// The end mark has no further header fields. Handing on is forced because the remainder may be
// smaller than a piece.
void TArcSchreiber::Abschliessen() {
  aus_->Puffer().Anhaengen(arc::kMarke);
  aus_->Puffer().Anhaengen(arc::kMethodeEnde);
  aus_->Weitergeben(true);
}

std::vector<TArcMitglied> ArcSchreiben(const std::vector<TArcNeueDatei>& dateien, TArcAusgabe& ausgabe,
                                       TArcSchreibwahl wahl) {
  // Names first, all of them: a refused name leaves the port untouched.
  std::map<std::string, const TArcNeueDatei*> nachName;
  for (const TArcNeueDatei& d : dateien) {
    const std::string name = arc::MitgliedsnameBilden(d.Dateiname);
    // emplace keeps the earlier entry on a duplicate, so `it` still names the first file for the
    // message.
    const auto [it, neu] = nachName.emplace(name, &d);
    if (!neu)
      throw EArcSchreibfehler("Zwei Dateien ergeben im Archiv denselben Namen " + name + ": " + it->second->Dateiname +
                              ", " + d.Dateiname);
  }
  TArcSchreiber schreiber(ausgabe, std::move(wahl));
  std::vector<TArcMitglied> mitglieder;
  // The map iterates in name order, whatever the order of `dateien`.
  for (const auto& [name, d] : nachName)
    mitglieder.push_back(schreiber.MitgliedSchreiben(name, d->Datum, d->Zeit, *d->Quelle, d->Dateiname));
  schreiber.Abschliessen();
  return mitglieder;
}

}  // namespace deplox
