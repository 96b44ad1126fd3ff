#include "install/arc/arc_zustand.h"

#include <utility>

namespace deplox {

std::atomic<bool> ArcFehlerFlag{false};

namespace arc {

TArcZustand::TArcZustand(TArcDateisystem& dateisystem, TArcBeobachter* beobachter)
    : Dateisystem(dateisystem),
      Beobachter(beobachter),
      Block_(std::make_unique<std::uint8_t[]>(kLeseBlock)),
      Ausgabe_(std::make_unique<std::uint8_t[]>(kAusgabePuffer)) {
  Huffman.Baum = std::make_unique<std::array<std::int16_t, 2>[]>(kHuffmanKnoten);
  Huffman.Tabelle = std::make_unique<std::uint16_t[]>(std::size_t{1} << kHuffmanTabellenBits);
  Crunch.Tabelle = std::make_unique<TCrunchEintrag[]>(kCrunchEintraege);
  Crunch.Stapel = std::make_unique<std::uint8_t[]>(kCrunchStapel);
  // A string of 4096 bytes or more overflows the stack, and is walked to be reported.
  Crunch.Bekannt = std::make_unique<TBekannteStringsSpeicher>(kCrunchEintraege, kCrunchStapel - 1);
  Lzw.Praefix = std::make_unique<std::uint16_t[]>(kLzwCodes);
  Lzw.Suffix = std::make_unique<std::uint8_t[]>(kLzwCodes);
  Lzw.Stapel = std::make_unique<std::uint8_t[]>(kLzwStapel);
  // Up to 8192 bytes a string never fills the stack (the stack check comes before each push).
  Lzw.Bekannt = std::make_unique<TBekannteStringsSpeicher>(kLzwCodes, kLzwStapel);
}

TArcZustand::~TArcZustand() {
  // Reached normally only with nothing open but the archive; an output file is still open
  // here only when a file error is on its way to the caller, and that error is the one to keep.
  if (AusgabeDatei_ != kKeineDatei) Dateisystem.Verwerfen(AusgabeDatei_);
  try {
    if (Archiv_ != kKeineDatei) Dateisystem.Schliessen(Archiv_);
  } catch (...) {
  }
}

void TArcZustand::ArcFehler(std::string text, std::uint64_t benoetigt, std::int64_t frei) {
  ArcFehlerFlag = true;
  if (Beobachter) Beobachter->Gemeldet({text, Mitglied, benoetigt, frei});
  Bericht.Meldungen.push_back(std::move(text));
}

}  // namespace arc
}  // namespace deplox
