// The printer orientation component on the recording printer, which stands in for each printer
// and driver failure.
#include "calc/reports/print_set.h"

#include <gtest/gtest.h>

#include "tests/platform/attrappen/druckaufzeichnung.h"

namespace salrix {
namespace {

using plattform::DM_ORIENTATION;
using plattform::TAusrichtung;
using testhilfe::TDruckaufzeichnung;

// The record keeps the number as given, while the printer object ends in one of two orientations:
// 1 is portrait, and 2, 0 and 3 all give landscape. The 1 comes before the 0, so that the 0 has to
// turn the printer back.
TEST(PrintSet, AusrichtungImEinstellungssatzUndAmDrucker) {
  TDruckaufzeichnung drucker;
  TPrintSet p(drucker);
  EXPECT_EQ(drucker.Geraetemodus().dmFields, 0u) << "no field marked at first";
  struct Fall {
    std::int16_t wert;
    TAusrichtung ausrichtung;
  };
  for (const Fall fall : {Fall{2, TAusrichtung::Querformat}, Fall{1, TAusrichtung::Hochformat},
                          Fall{0, TAusrichtung::Querformat}, Fall{3, TAusrichtung::Querformat}}) {
    p.ChangeOrientation(fall.wert);
    EXPECT_EQ(drucker.Geraetemodus().dmOrientation, fall.wert);
    EXPECT_EQ(drucker.Ausrichtung(), fall.ausrichtung) << fall.wert;
  }
  // dmFields is a bit mask naming the members that count. Setting the same bit again changes
  // nothing, whereas adding it at each call would spoil the mask.
  EXPECT_EQ(drucker.Geraetemodus().dmFields, DM_ORIENTATION) << "marked once after many calls";
  p.ChangeOrientation(2);
  p.UpdatePrinterDriver();
  EXPECT_EQ(drucker.Auftragseinstellungen().dmOrientation, 2) << "the driver took the record";
  EXPECT_EQ(drucker.Aufrufe(TDruckaufzeichnung::TArt::Treiber).back().Text, "AUFZEICH");
}

TEST(PrintSet, EinstellungssatzErstNachNeuerDruckerwahl) {
  TDruckaufzeichnung drucker;
  // The record is held back until a printer is chosen by index, so the constructor has to make
  // that choice before it gives up.
  drucker.GeraetemodusErstNachIndex = true;
  EXPECT_NO_THROW(TPrintSet{drucker});
}

TEST(PrintSet, FehlerMitIhrenTexten) {
  struct Fall {
    const char* name;
    void (*einrichten)(TDruckaufzeichnung&);
    const char* text;
    // True if the constructor itself throws, false if the error comes from the calls after it.
    bool beimAnlegen;
  };
  const Fall faelle[] = {
      {"kein Einstellungssatz", [](TDruckaufzeichnung& d) { d.OhneGeraetemodus = true; }, "Error retrieving DeviceMode",
       true},
      {"Treiber fehlt", [](TDruckaufzeichnung& d) { d.TreiberFehlt = true; }, "Error loading driver AUFZEICH", false},
      {"ohne Einstellungen", [](TDruckaufzeichnung& d) { d.OhneEinstellungen = true; }, "Error ExtDevCaps ist NIL!!!!!",
       false},
      {"Treiber lehnt ab", [](TDruckaufzeichnung& d) { d.Treiberantwort = 0; }, "Error updating printer driver.",
       false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    // Declared outside the try block, so that its orientation can still be read after the
    // exception. A new printer for each case keeps one failure out of the next.
    TDruckaufzeichnung drucker;
    fall.einrichten(drucker);
    try {
      TPrintSet p(drucker);
      // Reaching this line means the constructor did not throw.
      ASSERT_FALSE(fall.beimAnlegen);
      p.ChangeOrientation(2);
      p.UpdatePrinterDriver();
      ADD_FAILURE() << "no error";
    } catch (const EPrinter& f) {
      EXPECT_STREQ(f.what(), fall.text);
    }
    // A refused setting leaves the printer object as ChangeOrientation set it.
    if (!fall.beimAnlegen) {
      EXPECT_EQ(drucker.Ausrichtung(), TAusrichtung::Querformat);
    }
  }
}

}  // namespace
}  // namespace salrix
