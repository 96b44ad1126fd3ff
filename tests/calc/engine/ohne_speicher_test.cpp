// A pay calculation allocates nothing: every operator new while it runs is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "calc/engine/lohnabrechnung.h"
#include "calc/engine/lohnsteuer.h"

namespace {
std::atomic<long> gAnforderungen{0};
}

// Replacing the global operator new sends every plain new in the test binary through the counter,
// library code included. The memory comes from malloc, because a new in here would call itself.
void* operator new(std::size_t groesse) {
  ++gAnforderungen;
  // malloc(0) may return null, but operator new has to give a non-null pointer for size 0 too, so
  // one byte is requested instead.
  if (void* p = std::malloc(groesse ? groesse : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace salrix {
namespace {

TEST(OhneSpeicher, EineAbrechnungFordertKeinenSpeicherAn) {
  TLohnEingabe e;
  e.KVWert = 13.5L;
  e.PVWert = 1.7L;
  e.Kirchensteuersatz = 9.0L;
  e.Empfaenger = "ein Name, der l\xE4nger ist als der kurze Puffer eines Strings";
  // Read only after the input is filled, so setting up the long name cannot count against the
  // calculation.
  const long vorher = gAnforderungen.load();
  for (std::uint8_t klasse = 1; klasse <= 6; ++klasse) {
    for (long double brutto = 0.0L; brutto < 20000.0L; brutto += 111.11L) {
      e.Steuerklasse = klasse;
      e.BruttoMonat = brutto;
      e.Kinder = brutto < 5000.0L ? 1.5L : 0.0L;
      e.NeueBundeslaender = brutto > 9000.0L;
      const TLohnErgebnis r = LohnabrechnungBerechnen(e);
      ASSERT_GE(r.SVBrutto, 0.0L);
      ASSERT_GE(MonatssteuernBerechnen(brutto, 0.0L, klasse, 3.0L, 8.0L, true, 1996).Lohnsteuer, 0.0L);
    }
  }
  EXPECT_EQ(gAnforderungen.load(), vorher);
}

}  // namespace
}  // namespace salrix
