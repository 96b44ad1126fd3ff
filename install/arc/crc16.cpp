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
constexpr TFaltung Faltung(unsigned bits) { return {Gespiegelt(XHochModP(bits + 63)), Gespiegelt(XHochModP(bits - 1))}; }

constexpr TFaltung kUeber512 = Faltung(512);  // four remainders side by side, 64 bytes apart
constexpr TFaltung kUeber128 = Faltung(128);  // one remainder onto the next 16 bytes

}  // namespace

#ifdef DEPLOX_CRC_FALTEN

bool Crc16FaltenMoeglich() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
}

namespace {

__attribute__((target("pclmul,sse2"))) inline __m128i Falten(__m128i rest, __m128i k, __m128i weiter) {
  const __m128i a = _mm_clmulepi64_si128(rest, k, 0x00);
  const __m128i b = _mm_clmulepi64_si128(rest, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(a, b), weiter);
}

__attribute__((target("pclmul,sse2"))) inline __m128i Laden(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

}  // namespace

__attribute__((target("pclmul,sse2"))) std::uint16_t Crc16Falten(std::span<const std::uint8_t> daten,
                                                                  std::uint16_t crc) {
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

  const __m128i k512 = _mm_set_epi64x(static_cast<long long>(kUeber512.FuerZweiteHaelfte),
                                      static_cast<long long>(kUeber512.FuerErsteHaelfte));
  for (; n >= 64; n -= 64, p += 64) {
    r0 = Falten(r0, k512, Laden(p));
    r1 = Falten(r1, k512, Laden(p + 16));
    r2 = Falten(r2, k512, Laden(p + 32));
    r3 = Falten(r3, k512, Laden(p + 48));
  }

  const __m128i k128 = _mm_set_epi64x(static_cast<long long>(kUeber128.FuerZweiteHaelfte),
                                      static_cast<long long>(kUeber128.FuerErsteHaelfte));
  __m128i r = Falten(r0, k128, r1);
  r = Falten(r, k128, r2);
  r = Falten(r, k128, r3);
  for (; n >= 16; n -= 16, p += 16) r = Falten(r, k128, Laden(p));

  std::uint8_t rest[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(rest), r);
  crc = Crc16Tabelle(rest, 0);
  return Crc16Tabelle({p, n}, crc);
}

#else

bool Crc16FaltenMoeglich() { return false; }
std::uint16_t Crc16Falten(std::span<const std::uint8_t> daten, std::uint16_t crc) { return Crc16Tabelle(daten, crc); }

#endif

}  // namespace deplox::arc
