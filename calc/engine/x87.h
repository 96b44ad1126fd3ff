#pragma once
// The x87 80-bit extended format as the number texts take it apart, and the exact powers they
// scale by: one set for the decimal reading, the 18-digit text and the shortest text, so that the
// three agree on every constant.
//
// The shortest text of the command line (calc/cli/kuerzeste_zahl.h) is our own rather than
// std::to_chars for speed: 40 to 70 ns against 540 to 580 ns per amount of a pay slip
// (bench/calc/zahl_benchmark.cpp).
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace salrix::x87 {

static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10,
              "long double is the x87 80-bit format");

__extension__ typedef unsigned __int128 u128;

// A value is (-1)^Negativ * Signifikand * 2^(Exponent - kExponentVersatz - 63); the significand
// carries its leading bit (kFuehrendesBit) explicitly, zero only for zeros and denormals.
struct TTeile {
  bool Negativ;
  int Exponent;  // the 15 biased bits
  std::uint64_t Signifikand;
};

inline constexpr int kExponentVersatz = 16383;
inline constexpr std::uint64_t kFuehrendesBit = std::uint64_t{1} << 63;

// 2^63: added to a non-negative value below it, the sum's unit in the last place is 1, so the sum
// is the value rounded to a whole number and its significand that number plus 2^63.
inline constexpr long double kZweiHoch63 = 9223372036854775808.0L;

inline TTeile Zerlegen(long double wert) {
  std::uint64_t signifikand;
  std::uint16_t vorzeichenExponent;
  std::memcpy(&signifikand, &wert, 8);
  std::memcpy(&vorzeichenExponent, reinterpret_cast<const char*>(&wert) + 8, 2);
  return {(vorzeichenExponent & 0x8000u) != 0, vorzeichenExponent & 0x7FFF, signifikand};
}

// floor(e * log10(2)) for |e| below 2^15, as a multiplication.
constexpr int Log10Von2(int e) { return (e * 78913) >> 18; }

template <class T, std::size_t N>
constexpr std::array<T, N> Potenzen(T basis) {
  std::array<T, N> t{};
  T p = 1;
  for (T& f : t) {
    f = p;
    p *= basis;
  }
  return t;
}

// 10^0 .. 10^19, the powers of ten that fit 64 bits.
inline constexpr auto kZehner64 = Potenzen<std::uint64_t, 20>(10);
// 10^0 .. 10^38, those that fit 128 bits.
inline constexpr auto kZehner128 = Potenzen<u128, 39>(10);
// 5^0 .. 5^27, the powers of five that fit 64 bits.
inline constexpr auto kFuenfer64 = Potenzen<std::uint64_t, 28>(5);
// 10^0 .. 10^27 as long doubles, each exact (5^27 < 2^64): one multiplication or division of an
// exact integer by one of them is the correctly rounded value of its decimal text.
inline constexpr auto kZehnerL = Potenzen<long double, 28>(10.0L);
static_assert(kZehnerL[27] == 1e27L && kZehner128[38] / kZehner64[19] == kZehner64[19]);

// n / 10^k with a constant divisor per case: the compiler turns each into a multiplication,
// where a divisor from a table costs a full division on every cut.
inline std::uint64_t DurchZehnerpotenz(std::uint64_t n, int k) {
  switch (k) {
    case 0: return n;
    case 1: return n / 10ULL;
    case 2: return n / 100ULL;
    case 3: return n / 1000ULL;
    case 4: return n / 10000ULL;
    case 5: return n / 100000ULL;
    case 6: return n / 1000000ULL;
    case 7: return n / 10000000ULL;
    case 8: return n / 100000000ULL;
    case 9: return n / 1000000000ULL;
    case 10: return n / 10000000000ULL;
    case 11: return n / 100000000000ULL;
    case 12: return n / 1000000000000ULL;
    case 13: return n / 10000000000000ULL;
    case 14: return n / 100000000000000ULL;
    case 15: return n / 1000000000000000ULL;
    case 16: return n / 10000000000000000ULL;
    case 17: return n / 100000000000000000ULL;
    default: return n / kZehner64[static_cast<std::size_t>(k)];
  }
}

// The whole number that a value below 2^63 in magnitude rounds to in the FPU's mode (to
// nearest): one fistp, where a conversion would switch the mode to truncation and back.
inline std::int64_t Ganzzahl(long double wert) {
  std::int64_t n;
  __asm__("fistpll %0" : "=m"(n) : "t"(wert) : "st");
  return n;
}

}  // namespace salrix::x87
