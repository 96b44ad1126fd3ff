/*
 * Measures what every wanted method would store in a single pass over the file, then picks the
 * smallest. Each block read updates length and CRC; the run-length output feeds the squeeze counts
 * and, without squash, the LZW encoder, which with squash takes the raw bytes instead. The LZW
 * output stays in a member buffer, so it can outlive the analysis.
 */
#include "install/arc/methodenwahl.h"

#include <span>

#include "install/arc/arc_format.h"
#include "install/arc/crc16.h"
#include "install/arc/schreib_ports.h"

namespace deplox::arc {

// The strict comparison keeps the earlier entry on a tie: sizes 100, 90, 90, 95 give the second.
std::uint8_t MethodeWaehlen(const std::array<TMethodenGroesse, 4>& groessen) {
  const TMethodenGroesse* beste = &groessen[0];
  for (const TMethodenGroesse& g : groessen)
    if (g.Groesse < beste->Groesse) beste = &g;
  return beste->Methode;
}

TMethodenwahl::TMethodenwahl(bool squash)
    : squash_(squash), lzw_(squash ? kLzwBreiteSquash : kLzwBreiteCrunch, LzwArbeiterzahl()) {}

TAnalyse TMethodenwahl::Analysieren(TArcQuelle& quelle, std::optional<std::uint8_t> nurMethode) {
  const std::uint8_t lzwMethode = squash_ ? kMethodeSquash : kMethodeCrunchDynamisch;
  auto misst = [&](std::uint8_t m) { return !nurMethode || *nurMethode == m; };
  // Method 8 needs the run-length layer even when it alone is measured; method 9 alone skips it.
  const bool rle = misst(kMethodeGepackt) || misst(kMethodeGequetscht) || (!squash_ && misst(lzwMethode));
  const bool lzw = misst(lzwMethode);

  TAnalyse a;
  THuffmanHaeufigkeiten haeufigkeiten;
  std::uint64_t rleLaenge = 0;
  std::uint64_t lzwLaenge = 0;
  bool lzwBehalten = true;
  lzwAus_.Leeren();
  lzw_.Beginnen();

  // The run-length layer's output for this block goes to the squeeze count and, for
  // method 8, on to LZW.
  auto rleWeiter = [&]() {
    haeufigkeiten.Zaehlen(rleAus_.Daten(), rleAus_.Groesse());
    rleLaenge += rleAus_.Groesse();
    if (lzw && !squash_) lzw_.Kodieren(rleAus_.Daten(), rleAus_.Groesse(), lzwAus_);
    rleAus_.Leeren();
  };
  auto lzwWeiter = [&]() {
    // Past the limit only the length is kept. The start of the output is then gone, so
    // `lzwBehalten` stays false for the rest of the file.
    if (lzwAus_.Groesse() <= kLzwZwischenspeicher) return;
    lzwLaenge += lzwAus_.Groesse();
    lzwAus_.Leeren();
    lzwBehalten = false;
  };

  std::uint8_t* const block = lese_.Platz(kLeseBlockSchreiben);
  for (;;) {
    const std::size_t n = quelle.Lesen(block, kLeseBlockSchreiben);
    if (n == 0) break;
    a.Laenge += n;
    a.Crc = Crc16(std::span<const std::uint8_t>(block, n), a.Crc);
    if (rle) {
      rle_.Kodieren(block, n, rleAus_);
      rleWeiter();
    }
    if (lzw && squash_) lzw_.Kodieren(block, n, lzwAus_);
    if (lzw) lzwWeiter();
  }
  // Ending the run-length layer may still yield bytes, which method 8 must receive before LZW is
  // ended below.
  if (rle) {
    rle_.Abschliessen(rleAus_);
    rleWeiter();
  }
  if (lzw) {
    lzw_.Abschliessen(lzwAus_);
    // Pieces dropped earlier are already counted; this adds what is still in the buffer.
    lzwLaenge += lzwAus_.Groesse();
  }
  a.LzwBehalten = lzw && lzwBehalten;
  if (!a.LzwBehalten) lzwAus_.Leeren();

  a.Huffman = HuffmanCodeBauen(haeufigkeiten.Bytes());
  // The largest value loses to any measured size, so a method left out is not chosen over a
  // measured one.
  constexpr std::uint64_t kUngemessen = ~std::uint64_t{0};
  a.Groessen = {{
      {kMethodeGespeichert, misst(kMethodeGespeichert) ? a.Laenge : kUngemessen},
      {kMethodeGepackt, misst(kMethodeGepackt) ? rleLaenge : kUngemessen},
      {kMethodeGequetscht, misst(kMethodeGequetscht) ? a.Huffman.Gespeichert() : kUngemessen},
      // Method 8 starts with its width byte.
      {lzwMethode, lzw ? lzwLaenge + (squash_ ? 0 : 1) : kUngemessen},
  }};
  a.Methode = MethodeWaehlen(a.Groessen);
  return a;
}

}  // namespace deplox::arc
