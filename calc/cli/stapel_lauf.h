#pragma once
// The run of `salrix stapel` between the open input and the output: the header, then every row,
// on one thread or on several. With several, worker threads in turn cut the input into blocks of
// whole rows, compute them, and give them out in the input's order through the same rule as the
// one thread: the output, the failing rows, the errors and where they stop the output are the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/cli/csv.h"
#include "calc/cli/stapel_zeile.h"

namespace salrix::cli {

struct TStapelEinstellungen {
  // Worker threads; 1 computes on the reading thread itself.
  int Faeden = 1;
  // A block ends after this many rows or once it holds this many bytes of input.
  // Large enough that cutting, which one worker does at a time, and a wait for a free block are
  // rare beside computing one.
  std::size_t ZeilenProBlock = 4096;
  std::size_t BytesProBlock = std::size_t{1} << 19;
  // How the rows are read and written.
  TStapelform Form;
};

struct TStapelkopf {
  std::vector<std::string> Namen;
  std::vector<TSpalte> Spalten;
};

// The header line; ECsvFehler for an empty file or a bad name.
TStapelkopf StapelkopfLesen(TCsvLeser& leser);

// What the rows gave: how many there were, how many could not be computed, and the line on which
// the first of those began.
struct TStapelbilanz {
  std::uint64_t Zeilen = 0;
  std::uint64_t Fehlerzeilen = 0;
  long ErsteFehlerzeile = 0;

  void Zeile(bool fehler, long zeile) {
    ++Zeilen;
    if (fehler && Fehlerzeilen++ == 0) ErsteFehlerzeile = zeile;
  }
  // The rows of `danach`, which follow these.
  void Dazu(const TStapelbilanz& danach) {
    if (Fehlerzeilen == 0) ErsteFehlerzeile = danach.ErsteFehlerzeile;
    Zeilen += danach.Zeilen;
    Fehlerzeilen += danach.Fehlerzeilen;
  }
  bool operator==(const TStapelbilanz&) const = default;
};

// The output is given to `schreiben` in pieces of at least 1 MiB, a piece ending with a row, and
// the rest at the end, the header line first; with several threads `schreiben` is called on one
// worker thread at a time, one call after the other. Returns what the rows gave.
// Throws ECsvFehler and ECsvLesefehler for the input, and what `schreiben` throws, after the
// rows before them have gone out by that rule.
// With `seiten`, each row's page is handed to it too: on the calling thread, in the input's
// order, while the workers compute the rows after it; what it throws stops the run.
using TSeitenabnehmer = std::function<void(const TStapelseite&)>;
TStapelbilanz StapelRechnen(TCsvLeser& leser, const TStapelkopf& kopf, const TStapelEinstellungen& einstellungen,
                            const std::function<void(std::string_view)>& schreiben,
                            const TSeitenabnehmer* seiten = nullptr);

// The threads the machine gives this process.
int VerfuegbareKerne();

}  // namespace salrix::cli
