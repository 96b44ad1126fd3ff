#pragma once
// Comma-separated values as RFC 4180 has them, read as a stream in memory bounded per record.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace salrix::cli {

// A malformed line; the message names its line number.
class ECsvFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file could not be read; `Fehlernummer` is the operating system's errno.
class ECsvLesefehler : public std::runtime_error {
 public:
  explicit ECsvLesefehler(int fehlernummer) : std::runtime_error("Lesefehler"), Fehlernummer(fehlernummer) {}
  int Fehlernummer;
};

enum class TZeichensatz : std::uint8_t { Utf8, Cp1252 };

// How a file separates its cells and encodes its texts. Quoting is RFC 4180's in every dialect.
struct TCsvDialekt {
  char Trennzeichen = ',';  // ',', ';' or '\t'
  TZeichensatz Zeichensatz = TZeichensatz::Utf8;
  bool operator==(const TCsvDialekt&) const = default;
};

// A file in another encoding than the one it is read in: a field that is not UTF-8 but a text
// in cp1252, or a cp1252 file that begins with UTF-8's byte order mark. `Passend` is the one
// that reads it, so that the caller can name the way.
class ECsvZeichensatz : public ECsvFehler {
 public:
  ECsvZeichensatz(const std::string& text, TZeichensatz passend) : ECsvFehler(text), Passend(passend) {}
  TZeichensatz Passend;
};

// A record is at most this long, line breaks within quotes and its end included: a file without
// its line ends (or /dev/zero) costs no more than this much memory.
inline constexpr std::size_t kHoechsteSatzlaenge = std::size_t{1} << 20;

class TCsvLeser {
 public:
  // Reads the open file descriptor `datei` as its bytes come: a row that has arrived through a
  // pipe is read without waiting for the next ones.
  explicit TCsvLeser(int datei, const TCsvDialekt& dialekt = {});
  // Reads the records in `daten`, the part of a file from line `ersteZeile` on that TCsvTeiler
  // cut off. `abgeschnitten`: the part ends inside a record that is too long, which is reported
  // as the file's reader reports it.
  TCsvLeser(std::string_view daten, long ersteZeile, bool abgeschnitten, const TCsvDialekt& dialekt = {});

  // The next record; false at the end of the file. Completely empty lines are skipped. CR, LF
  // and CR LF all end a line outside quotes. In UTF-8 every field must be UTF-8 (ECsvKeinUtf8);
  // in cp1252 every byte is a character.
  bool Naechster();
  // The fields of the last record that are kept, valid until the next call of Naechster.
  std::span<const std::string_view> Felder() const { return {felder_.data(), behalten_}; }
  // The last record as the file has it, without its line end, when its fields are that text's
  // pieces between commas; a view without data otherwise.
  std::string_view Satztext() const { return satztext_; }
  // Naechster with the fields copied into `felder`.
  bool Naechster(std::vector<std::string>& felder);
  // Reads every record byte by byte, as the records the quick way does not take: the tests
  // compare the two.
  void NurZeichenweise() { zeichenweise_ = true; }
  // The line on which the last record began (1-based).
  long Zeile() const { return anfangszeile_; }

  // At most this many fields of a record are kept; the others are read and counted only.
  void FelderBegrenzen(std::size_t hoechstens) { hoechstFelder_ = hoechstens; }
  // The number of fields of the last record, kept or not.
  std::size_t Felderzahl() const { return felderzahl_; }
  // The bytes of the file taken so far.
  std::uint64_t Gelesen() const { return basis_ + position_; }
  // Whether a field of the last record was quoted: without, every field is as the file has it.
  bool Gequotet() const { return gequotet_; }
  // Whether every field of the last record was plain ASCII.
  bool NurAscii() const { return ascii_; }
  // Whether the last record ended with CR LF.
  bool EndeteMitCrLf() const { return crlf_; }
  const TCsvDialekt& Dialekt() const { return dialekt_; }

  // What has been read from the file beyond the last record, and the line it begins on: where
  // a TCsvTeiler takes over.
  std::string_view Rest() const { return {daten_ + position_, ende_ - position_}; }
  long NaechsteZeile() const { return zeile_; }
  int Datei() const { return datei_; }

 private:
  int Zeichen();
  int Ansehen();
  bool Nachladen();
  [[gnu::noinline]] bool Weiter();
  void SichtSetzen();
  [[noreturn]] void Fehler(std::string_view was) const;
  [[noreturn]] void ZuLang() const;
  void FeldPruefen(const std::string& feld) const;
  unsigned Lauf(std::string& feld, const std::array<bool, 256>& endet);
  bool SchnellerSatz();
  bool ZeichenweiserSatz();

  TCsvDialekt dialekt_;
  char trenner_;
  // The bytes that end a run of a field's plain bytes outside quotes: the separator, the quote
  // and the line ends.
  std::array<bool, 256> endetFeld_;
  int datei_;  // -1 for a part in memory
  std::vector<char> puffer_;
  const char* daten_;
  bool abgeschnitten_ = false;
  std::size_t position_ = 0;
  std::size_t ende_ = 0;
  // The record's limit as an end within the buffer: the one comparison per byte that the end of
  // the buffer needs anyway also finds a record that is too long.
  std::size_t sicht_ = 0;
  std::uint64_t basis_ = 0;       // offset in the file of the buffer's first byte
  std::uint64_t satzAnfang_ = 0;  // offset in the file of the record's first byte
  long zeile_ = 1;
  long anfangszeile_ = 0;
  std::size_t hoechstFelder_ = static_cast<std::size_t>(-1);
  std::size_t felderzahl_ = 0;
  std::vector<std::string_view> felder_;  // views of the buffer or of kopien_
  std::size_t behalten_ = 0;              // the kept ones among them
  std::string_view satztext_;
  std::vector<std::string> kopien_;  // the fields read byte by byte
  std::string ueberzaehlig_;         // the field being read beyond the limit
  bool zeichenweise_ = false;
  bool erstes_ = true;
  bool gequotet_ = false;
  bool ascii_ = true;
  bool crlf_ = false;
};

// "ein Komma", "ein Semikolon", "ein Tabulator": the separator in a message.
std::string_view TrennzeichenName(char trennzeichen);

// Appends a field, quoted when it holds the separator, a quote or a line break, to anything
// with std::string's append and push_back.
template <class Ziel>
void CsvFeldAnhaengen(Ziel& zeile, std::string_view feld, char trennzeichen = ',') {
  bool quoten = false;
  for (const char c : feld) quoten = quoten || c == trennzeichen || c == '"' || c == '\r' || c == '\n';
  if (!quoten) {
    zeile.append(feld);
    return;
  }
  zeile.push_back('"');
  for (const char c : feld) {
    if (c == '"') zeile.push_back('"');
    zeile.push_back(c);
  }
  zeile.push_back('"');
}

}  // namespace salrix::cli
