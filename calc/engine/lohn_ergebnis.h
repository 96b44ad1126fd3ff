#pragma once
// The results of one pay calculation: monthly amounts unless marked annual. Deductions are
// positive; the two insurance amounts carry a sign (negative: deducted, positive: subsidy).

namespace salrix {

struct TLohnErgebnis {
  long double SVBrutto = 0.0L;
  long double SteuerBrutto = 0.0L;
  long double Lohnsteuer = 0.0L;
  long double Solidaritaetszuschlag = 0.0L;
  long double Kirchensteuer = 0.0L;
  long double Rentenversicherung = 0.0L;
  long double Arbeitslosenversicherung = 0.0L;
  long double Krankenversicherung = 0.0L;
  long double Pflegeversicherung = 0.0L;
  long double Kindergeld = 0.0L;
  long double Auszahlung = 0.0L;
  bool UeberBBG = false;
  long double Vorsorgepauschale = 0.0L;                   // annual
  long double JahresLohnsteuer = 0.0L;                    // annual, without child allowances
  long double JahressteuerMitKinderfreibetraegen = 0.0L;  // annual, base of surcharge and church tax
};

}  // namespace salrix
