/*
 * Forwards chart requests through two function pointers kept in one process-wide slot, which is
 * null until KurvenzeichnerSetzen fills it; both drawing calls check the slot first and throw
 * EAufruf instead of calling through null.
 */
#include "calc/cli/kurve_ausgabe.h"

#include "platform/befehlszeile/optionen.h"

namespace salrix::cli {
namespace {

TKurvenzeichner& Zeichner() {
  static TKurvenzeichner zeichner{};
  return zeichner;
}

void Pruefen() {
  // Tests Schreiben alone on behalf of both calls, so a table must carry both pointers or neither.
  if (Zeichner().Schreiben == nullptr)
    throw plattform::EAufruf("Dieses SALRIX ist ohne Qt gebaut und zeichnet keine Kurven.");
}

}  // namespace

void KurvenzeichnerSetzen(const TKurvenzeichner& zeichner) { Zeichner() = zeichner; }

void KurveSchreiben(const TLohnkurve& kurve, TKurvenbildart art, const std::filesystem::path& datei, int breite,
                    int hoehe) {
  Pruefen();
  Zeichner().Schreiben(kurve, static_cast<int>(art), datei, breite, hoehe);
}

int KurveZeigen(const TLohnkurve& kurve, int breite, int hoehe, const char* ohneFenstersystem) {
  Pruefen();
  return Zeichner().Zeigen(kurve, breite, hoehe, ohneFenstersystem);
}

}  // namespace salrix::cli
