// Garbled members: the bytes arc's "g" writes, and the unit's archives read and written through
// a password.
#include "install/arc/passwort.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "install/arc/arc_inhalt.h"
#include "install/arc/arc_schreiben.h"
#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/speicher_ports.h"
#include "tests/install/arc/testlauf.h"

namespace deplox::test {
namespace {

TEST(Passwort, WieArcGSchreibt) {
  // The first 16 stored bytes of a stored member, plain and as `arc ag…` garbled them.
  const TBytes klar = AusHex("d79118cbbe5c51b963a8b92331c92876");
  struct Fall {
    const char* Passwort;
    const char* Verschluesselt;
  };
  const Fall faelle[] = {
      {"x", "8fc94093e60409e13bf0e17b6991702e"},
      {"ab", "96d35989ff1e10fb22eaf861708b6934"},
      {"abc", "96d35b8afc1f10fb20e9fb60708b6b37"},
      {"Geheim", "90d4508ef71116fc2bedf06e768c6033"},
      // Only ASCII letters go to capitals: the UTF-8 bytes of "Äb" stay as they are.
      {"\u00C4b", "14155a083a1e923d216b3d61f24d6ab5"},
  };
  for (const Fall& f : faelle) {
    TBytes b = klar;
    const arc::TArcPasswort passwort(f.Passwort);
    passwort.Anwenden(b.data(), b.size(), 0);
    EXPECT_EQ(b, AusHex(f.Verschluesselt)) << f.Passwort;
    // Its own inverse, at any offset into the member.
    TBytes teil(b.begin() + 5, b.end());
    passwort.Anwenden(teil.data(), teil.size(), 5);
    EXPECT_EQ(teil, TBytes(klar.begin() + 5, klar.end())) << f.Passwort;
  }
  TBytes b = klar;
  arc::TArcPasswort("").Anwenden(b.data(), b.size(), 3);
  EXPECT_EQ(b, klar);
}

TEST(Passwort, GeschriebenUndGelesen) {
  const std::vector<TInhalt> inhalte = Inhalte();
  for (const bool squash : {false, true}) {
    auto schreiben = [&](const std::string& passwort, TSpeicherAusgabe& aus) {
      std::vector<std::unique_ptr<TSpeicherQuelle>> quellen;
      std::vector<TArcNeueDatei> dateien;
      for (const TInhalt& i : inhalte) {
        quellen.push_back(std::make_unique<TSpeicherQuelle>(i.Daten));
        dateien.push_back({i.Name, 0x5D94, 0x4309, quellen.back().get()});
      }
      return ArcSchreiben(dateien, aus, {squash, {}, passwort});
    };
    TSpeicherAusgabe klar;
    schreiben("", klar);
    TSpeicherAusgabe aus;
    const std::vector<TArcMitglied> mitglieder = schreiben("Geheim", aus);

    // Headers as without the password, stored bytes XORed with "GEHEIM" from each member's first.
    ASSERT_EQ(aus.Daten.size(), klar.Daten.size());
    TBytes entschluesselt = aus.Daten;
    const arc::TArcPasswort passwort("geheim");
    for (const TArcMitglied& m : mitglieder)
      passwort.Anwenden(entschluesselt.data() + m.Position, m.Eintrag.Groesse, 0);
    EXPECT_EQ(entschluesselt, klar.Daten);

    TLauf ohne;
    EXPECT_THAT(ohne.Extrahieren(aus.Daten).Meldungen, ::testing::Contains("CRC-Fehler"));

    TLauf mit;
    mit.Fs.Dateien[kArchiv] = aus.Daten;
    arc::TPasswortDateisystem fs(mit.Fs, kArchiv, ArcInhalt(kArchiv, mit.Fs).Mitglieder, passwort);
    EXPECT_THAT(ArcExtrahieren(kArchiv, kZiel, true, {fs, mit.Frage, nullptr}).Meldungen, ::testing::IsEmpty());
    for (const TInhalt& i : inhalte) EXPECT_EQ(mit.Datei(i.Name), i.Daten) << i.Name;
  }
}

}  // namespace
}  // namespace deplox::test
