/*
 * Checks the German text for common errno values and the fallback that carries the bare number.
 */
#include "platform/datei/systemfehler.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(Systemfehler, DeutscheTexteUndDieNummerSonst) {
  const struct {
    int nummer;
    const char* text;
  } faelle[] = {
      {ENOENT, "Datei oder Ordner nicht gefunden"},
      {EACCES, "Zugriff verweigert"},
      {EEXIST, "Eine Datei oder ein Ordner dieses Namens existiert schon"},
      {EISDIR, "Ist ein Ordner"},
      {ENOSPC, "Kein Speicherplatz mehr auf dem Datenträger"},
      {EROFS, "Datenträger ist schreibgeschützt"},
      {EFBIG, "Datei zu groß"},
      {ENOMEM, "Nicht genügend Arbeitsspeicher"},
      {EPIPE, "Der Empfänger hat die Verbindung geschlossen"},
      {0, "Systemfehler 0"},
      {4711, "Systemfehler 4711"},
      {-3, "Systemfehler -3"},
  };
  // Zero and negative numbers take the fallback too: 0 gives "Systemfehler 0", not a success text.
  // The number is streamed to tell which row failed.
  for (const auto& f : faelle) EXPECT_EQ(plattform::SystemfehlerText(f.nummer), f.text) << f.nummer;
}

}  // namespace
