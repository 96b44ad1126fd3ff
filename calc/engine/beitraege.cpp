/*
 * Computes a year's pension, unemployment, health and care contributions from the annual wage,
 * capping each rate-based one through BeitragBerechnen. KindergeldBerechnen is independent of them
 * and takes its rates from the given year's parameters.
 */
#include "calc/engine/beitraege.h"

namespace salrix {

long double BeitragBerechnen(long double satzOderBetrag, long double jahreslohn, long double grenze) {
  if (satzOderBetrag >= 1.0L) return satzOderBetrag;
  return jahreslohn <= grenze ? satzOderBetrag * jahreslohn : satzOderBetrag * grenze;
}

TBeitraege BeitraegeBerechnen(long double jahreslohn, const TLohnEingabe& eingabe, const TJahresParameter& parameter) {
  const long double G = eingabe.NeueBundeslaender ? parameter.BBGOst : parameter.BBGWest;
  const long double GKV = G * parameter.KVBBGAnteil;
  TBeitraege b{};
  b.RV = BeitragBerechnen(parameter.RVSatz, jahreslohn, G);
  b.AV = BeitragBerechnen(parameter.AVSatz, jahreslohn, G);
  // Only these two are dropped; health and care are still computed below.
  if (eingabe.Beamter) {
    b.RV = 0.0L;
    b.AV = 0.0L;
  }
  // A percentage becomes a fraction so that BeitragBerechnen takes it as a rate: 13.0 gives 0.13.
  const long double kv = eingabe.KVProzent ? eingabe.KVWert / 100.0L : eingabe.KVWert;
  b.KV = BeitragBerechnen(kv, jahreslohn, GKV);
  // Strict: a wage exactly at the ceiling does not count as above it.
  b.UeberBBG = jahreslohn > GKV;
  const long double pv = eingabe.PVProzent ? eingabe.PVWert / 100.0L : eingabe.PVWert;
  b.PV = BeitragBerechnen(pv, jahreslohn, GKV);
  return b;
}

long double KindergeldBerechnen(long double kinder, std::int16_t jahr, bool durchArbeitgeber) {
  // Written as a negation so that a NaN count also yields 0.
  if (!(kinder > 0.0L && durchArbeitgeber)) return 0.0L;
  const auto& kg = JahresParameterFuer(jahr).Kindergeld;
  const long double bisZwei = kg[0] + kg[1];    // 400 or 440
  const long double bisDrei = bisZwei + kg[2];  // 700 or 740
  const long double bisVier = bisDrei + kg[3];  // 1050 or 1090
  if (kinder < 2.0L) return kinder * kg[0];
  if (kinder < 3.0L) return (kinder - 2.0L) * kg[1] + bisZwei;
  if (kinder < 4.0L) return (kinder - 3.0L) * kg[2] + bisDrei;
  // Each child past the fourth adds kg[3]: with 1050 for four and kg[3] = 350, five give 1400.
  return (kinder - 4.0L) * kg[3] + bisVier;
}

}  // namespace salrix
