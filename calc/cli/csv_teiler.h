#pragma once
// Cuts a CSV file into parts of whole records without reading their fields, so that several
// threads can read the parts with TCsvLeser: a record ends at a line end outside quotes, and a
// quote opens or closes them (a doubled one inside does both). TCsvLeser counts lines and limits
// a record's length in the same way, so each part is read exactly as the whole file would be,
// errors and their line numbers included: before a misplaced quote the cuts are right, and
// the reader stops there.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace salrix::cli {

struct TCsvTeil {
  std::string Daten;    // whole records, and leading empty lines
  long ErsteZeile = 1;  // the line of its first byte
  // It ends inside a record longer than kHoechsteSatzlaenge; nothing follows it.
  bool Abgeschnitten = false;
};

class TCsvTeiler {
 public:
  // Goes on from a TCsvLeser of `datei` that has read the header: `rest` is what it had read
  // beyond, beginning on line `zeile`.
  TCsvTeiler(int datei, std::string_view rest, long zeile);

  // The next part, of about `bytes` bytes or `saetze` records at most (a single long record may
  // make it longer); false at the end of the file. ECsvLesefehler when the file cannot be read:
  // the records before have come in earlier parts.
  bool Naechster(TCsvTeil& teil, std::size_t bytes, std::size_t saetze);

 private:
  // One call of Naechster: the part, its limits, and where it stands in the bytes at hand.
  struct TTeilLauf;

  bool Lesen();
  // The steps of Naechster. Those declared inline are defined in csv_teiler.cpp and used only
  // there, in the loop that every byte of the batch's input passes.
  //
  // The buffer read anew once it is used up; a value when the part ends there: whether it holds
  // anything.
  std::optional<bool> Auffuellen(TTeilLauf& l);
  // Lines without a quote or a CR end at their LF: memchr finds the next of those, and each LF
  // before it ends a record, until the part is full, without a look at the other bytes. Only
  // between records outside quotes.
  inline void ZeilenendenLaufen(TTeilLauf& l);
  // One step of the byte by byte reading: the line end after a CR, or the plain bytes up to the
  // next quote, CR or LF and that byte.
  inline void Schritt(TTeilLauf& l);
  // A line end outside quotes ends the record; the part may be cut after it.
  inline void SatzEnde(TTeilLauf& l);
  // `n` bytes of a record; false when they pass its limit, at whose first byte beyond the part
  // is cut so that its reader reports it.
  inline bool Satzbytes(std::size_t n);

  int datei_;
  std::vector<char> puffer_;
  std::size_t anfang_ = 0;
  std::size_t ende_ = 0;
  // The buffer holds no quote and no CR from the position being read up to this one.
  std::size_t frei_ = 0;
  long zeile_;
  bool inAnfuehrung_ = false;
  // A CR was the last byte: whether an LF follows decides where its line ends.
  bool crOffen_ = false;
  // Bytes of the current record from its first byte that is no line end, as TCsvLeser counts.
  std::uint64_t satzlaenge_ = 0;
  bool satzBegonnen_ = false;
  bool fertig_ = false;
  // A read error that waits for the records read before it.
  std::exception_ptr fehler_;
};

}  // namespace salrix::cli
