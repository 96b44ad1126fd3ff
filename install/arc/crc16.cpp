// CRC-16/ARC by carry-less multiplication. The bytes seen so far are a polynomial X over GF(2);
// what follows them is X·x^n + D, and X·x^n may be replaced by anything congruent modulo the
// polynomial P = x^16 + x^15 + x^2 + 1 (0xA001 reflected) without changing the CRC. So a 128-bit
// remainder X = X_hi·x^64 + X_lo is folded forward over n bits as
// X_hi·(x^(n+64) mod P) + X_lo·(x^n mod P), two products of under 80 bits, and XORed onto the
// 128 bits n bits further on. What is left at the end is 16 bytes that the tables finish.
//
// The CRC is reflected: the first byte's low bit is the highest power, so a 16-byte piece loaded
// little-endian holds its polynomial bit-reversed, each 64-bit half reversed on its own. The
// product of two reversed 64-bit values is the reversed product shifted down one place, which
// the constants make up for: each is taken one power lower (x^(n+63), x^(n-1)).
#include "install/arc/crc16.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define DEPLOX_CRC_FALTEN 1
#endif

namespace deplox::arc {

#ifdef DEPLOX_CRC_FALTEN

namespace {

// x^n mod P, not reflected (bit i holds x^i).
constexpr std::uint32_t XHochModP(unsigned n) {
  std::uint32_t r = 1;
  for (unsigned i = 0; i < n; ++i) {
    r <<= 1;
    if (r & 0x10000u) r ^= 0x18005u;
  }
  return r;
}

// A polynomial of degree below 16 as the reversed 64-bit half it is multiplied with.
constexpr std::uint64_t Gespiegelt(std::uint32_t k) {
  std::uint64_t r = 0;
  for (int i = 0; i < 16; ++i)
    if ((k >> i) & 1u) r |= std::uint64_t{1} << (63 - i);
  return r;
}

// The pair of constants that folds over `bits`: the low half (X_hi) and the high half (X_lo).
struct TFaltung {
  std::uint64_t FuerErsteHaelfte;
  std::uint64_t FuerZweiteHaelfte;
};
constexpr TFaltung Faltung(unsigned bits) {
  return {Gespiegelt(XHochModP(bits + 63)), Gespiegelt(XHochModP(bits - 1))};
}

constexpr TFaltung kUeber2048 = Faltung(2048);  // four 512-bit remainders side by side, 256 bytes apart
constexpr TFaltung kUeber512 = Faltung(512);    // four 128-bit remainders side by side, 64 bytes apart
constexpr TFaltung kUeber384 = Faltung(384);
constexpr TFaltung kUeber256 = Faltung(256);
constexpr TFaltung kUeber128 = Faltung(128);  // one remainder onto the next 16 bytes

}  // namespace

bool Crc16FaltenMoeglich() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("pclmul");
}

bool Crc16Falten512Moeglich() {
  __builtin_cpu_init();
  return Crc16FaltenMoeglich() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq");
}

namespace {

__attribute__((target("pclmul"))) inline __m128i Konstanten(const TFaltung& k) {
  return _mm_set_epi64x(static_cast<long long>(k.FuerZweiteHaelfte), static_cast<long long>(k.FuerErsteHaelfte));
}

__attribute__((target("pclmul"))) inline __m128i Falten(__m128i rest, __m128i k, __m128i weiter) {
  const __m128i a = _mm_clmulepi64_si128(rest, k, 0x00);
  const __m128i b = _mm_clmulepi64_si128(rest, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(a, b), weiter);
}

__attribute__((target("pclmul"))) inline __m128i Laden(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The last 128-bit remainder, then the bytes after it.
__attribute__((target("pclmul"))) std::uint16_t Abschliessen(__m128i r, const std::uint8_t* p, std::size_t n) {
  const __m128i k128 = Konstanten(kUeber128);
  for (; n >= 16; n -= 16, p += 16) r = Falten(r, k128, Laden(p));
  std::uint8_t rest[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(rest), r);
  return Crc16Tabelle({p, n}, Crc16Tabelle(rest, 0));
}

#define DEPLOX_ZIEL_512 __attribute__((target("pclmul,avx512f,vpclmulqdq")))

DEPLOX_ZIEL_512 inline __m512i Falten512(__m512i rest, __m512i k, __m512i weiter) {
  const __m512i a = _mm512_clmulepi64_epi128(rest, k, 0x00);
  const __m512i b = _mm512_clmulepi64_epi128(rest, k, 0x11);
  return _mm512_ternarylogic_epi64(a, b, weiter, 0x96);  // a ^ b ^ weiter
}

DEPLOX_ZIEL_512 inline __m512i Laden512(const std::uint8_t* p) { return _mm512_loadu_si512(p); }

DEPLOX_ZIEL_512 inline __m512i Konstanten512(const TFaltung& k) {
  const auto hi = static_cast<long long>(k.FuerZweiteHaelfte);
  const auto lo = static_cast<long long>(k.FuerErsteHaelfte);
  return _mm512_set_epi64(hi, lo, hi, lo, hi, lo, hi, lo);
}

}  // namespace

__attribute__((target("pclmul"))) std::uint16_t Crc16Falten(std::span<const std::uint8_t> daten, std::uint16_t crc) {
  const std::uint8_t* p = daten.data();
  std::size_t n = daten.size();
  if (n < 64) return Crc16Tabelle(daten, crc);

  // The start value enters as an XOR onto the first two bytes, as the table's step takes it.
  __m128i r0 = _mm_xor_si128(Laden(p), _mm_cvtsi32_si128(crc));
  __m128i r1 = Laden(p + 16);
  __m128i r2 = Laden(p + 32);
  __m128i r3 = Laden(p + 48);
  p += 64;
  n -= 64;

  const __m128i k512 = Konstanten(kUeber512);
  for (; n >= 64; n -= 64, p += 64) {
    r0 = Falten(r0, k512, Laden(p));
    r1 = Falten(r1, k512, Laden(p + 16));
    r2 = Falten(r2, k512, Laden(p + 32));
    r3 = Falten(r3, k512, Laden(p + 48));
  }

  const __m128i k128 = Konstanten(kUeber128);
  __m128i r = Falten(r0, k128, r1);
  r = Falten(r, k128, r2);
  r = Falten(r, k128, r3);
  return Abschliessen(r, p, n);
}

// The same with four 128-bit remainders in each of four 512-bit registers.
DEPLOX_ZIEL_512 std::uint16_t Crc16Falten512(std::span<const std::uint8_t> daten, std::uint16_t crc) {
  const std::uint8_t* p = daten.data();
  std::size_t n = daten.size();
  if (n < 256) return Crc16Falten(daten, crc);

  __m512i r0 = _mm512_xor_si512(Laden512(p), _mm512_set_epi64(0, 0, 0, 0, 0, 0, 0, crc));
  __m512i r1 = Laden512(p + 64);
  __m512i r2 = Laden512(p + 128);
  __m512i r3 = Laden512(p + 192);
  p += 256;
  n -= 256;

  const __m512i k2048 = Konstanten512(kUeber2048);
  for (; n >= 256; n -= 256, p += 256) {
    r0 = Falten512(r0, k2048, Laden512(p));
    r1 = Falten512(r1, k2048, Laden512(p + 64));
    r2 = Falten512(r2, k2048, Laden512(p + 128));
    r3 = Falten512(r3, k2048, Laden512(p + 192));
  }

  const __m512i k512 = Konstanten512(kUeber512);
  __m512i r = Falten512(r0, k512, r1);
  r = Falten512(r, k512, r2);
  r = Falten512(r, k512, r3);
  for (; n >= 64; n -= 64, p += 64) r = Falten512(r, k512, Laden512(p));

  // The four lanes onto the last: 48, 32 and 16 bytes before it.
  alignas(64) std::uint8_t spuren[64];
  _mm512_store_si512(spuren, r);
  __m128i x = Laden(spuren + 48);
  x = Falten(Laden(spuren + 32), Konstanten(kUeber128), x);
  x = Falten(Laden(spuren + 16), Konstanten(kUeber256), x);
  x = Falten(Laden(spuren), Konstanten(kUeber384), x);
  return Abschliessen(x, p, n);
}

std::uint16_t Crc16Lang(std::span<const std::uint8_t> daten, std::uint16_t crc) {
  static const int weg = Crc16Falten512Moeglich() ? 2 : Crc16FaltenMoeglich() ? 1 : 0;
  switch (weg) {
    case 2: return Crc16Falten512(daten, crc);
    case 1: return Crc16Falten(daten, crc);
    default: return Crc16Tabelle(daten, crc);
  }
}

#else

bool Crc16FaltenMoeglich() { return false; }
bool Crc16Falten512Moeglich() { return false; }
std::uint16_t Crc16Falten(std::span<const std::uint8_t> daten, std::uint16_t crc) { return Crc16Tabelle(daten, crc); }
std::uint16_t Crc16Falten512(std::span<const std::uint8_t> daten, std::uint16_t crc) {
  return Crc16Tabelle(daten, crc);
}
std::uint16_t Crc16Lang(std::span<const std::uint8_t> daten, std::uint16_t crc) { return Crc16Tabelle(daten, crc); }

#endif

}  // namespace deplox::arc
