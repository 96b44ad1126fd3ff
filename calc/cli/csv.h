#pragma once
// Comma-separated values as RFC 4180 has them, read as a stream in memory bounded per record.
#include <cstdint>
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

// A record is at most this long, line breaks within quotes and its end included: a file without
// its line ends (or /dev/zero) costs no more than this much memory.
inline constexpr std::size_t kHoechsteSatzlaenge = std::size_t{1} << 20;

class TCsvLeser {
 public:
  // Reads the open file descriptor `datei` as its bytes come: a row that has arrived through a
  // pipe is read without waiting for the next ones.
  explicit TCsvLeser(int datei);

  // The next record; false at the end of the file. Completely empty lines are skipped. CR, LF
  // and CR LF all end a line outside quotes. Every field is UTF-8.
  bool Naechster(std::vector<std::string>& felder);
  // The line on which the last record began (1-based).
  long Zeile() const { return anfangszeile_; }

  // At most this many fields of a record are kept; the others are read and counted only.
  void FelderBegrenzen(std::size_t hoechstens) { hoechstFelder_ = hoechstens; }
  // The number of fields of the last record, kept or not.
  std::size_t Felderzahl() const { return felderzahl_; }

 private:
  int Zeichen();
  int Ansehen();
  bool Nachladen();
  [[gnu::noinline]] bool Weiter();
  void SichtSetzen();
  [[noreturn]] void Fehler(std::string_view was) const;
  void FeldPruefen(const std::string& feld) const;

  int datei_;
  std::vector<char> puffer_;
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
  std::string ueberzaehlig_;  // the field being read beyond the limit
  bool erstes_ = true;
};

// Appends a field, quoted when it holds a comma, a quote or a line break.
void CsvFeldAnhaengen(std::string& zeile, std::string_view feld);

}  // namespace salrix::cli
