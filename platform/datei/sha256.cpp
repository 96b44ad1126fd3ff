/*
 * Computes SHA-256 over data that arrives in pieces of any length. Hinzufuegen gathers incomplete
 * blocks in block_ and passes whole ones to the block function that Bloecke picks once per
 * process, either the plain rounds or the processor's SHA instructions; both advance the same
 * eight state words. Ergebnis feeds the padding through Hinzufuegen too, writes the state out
 * big-endian and resets the object. The text helpers turn the 32 bytes into hexadecimal digits and
 * back.
 */
#include "platform/datei/sha256.h"

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace plattform {
namespace {

// The first 32 bits of the fractional parts of the cube roots of the first 64 primes.
alignas(16) constexpr std::uint32_t kK[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// The first 32 bits of the fractional parts of the square roots of the first 8 primes.
constexpr std::array<std::uint32_t, 8> kAnfang = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                  0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// Puts the word together from bytes, high byte first, so it depends neither on the machine's byte
// order nor on alignment: 01 02 03 04 gives 0x01020304.
std::uint32_t Wort(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

using TBloecke = void (*)(std::uint32_t*, const std::uint8_t*, std::size_t);

TBloecke Bloecke() {
  // A local static is initialised once even when several threads hash, so the processor is asked a
  // single time.
  static const TBloecke bloecke =
      sha256_detail::ShaBefehle() ? sha256_detail::BloeckeShaBefehle : sha256_detail::BloeckeEinfach;
  return bloecke;
}

}  // namespace

namespace sha256_detail {

void BloeckeEinfach(std::uint32_t* h, const std::uint8_t* daten, std::size_t bloecke) {
  for (; bloecke > 0; --bloecke, daten += 64) {
    std::uint32_t w[64];
    for (int t = 0; t < 16; ++t) w[t] = Wort(daten + std::ptrdiff_t{4} * t);
    // Expands the 16 message words to 64; word 16, for example, comes from words 0, 1, 9 and 14.
    for (int t = 16; t < 64; ++t) {
      const std::uint32_t s0 = std::rotr(w[t - 15], 7) ^ std::rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
      const std::uint32_t s1 = std::rotr(w[t - 2], 17) ^ std::rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
      w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int t = 0; t < 64; ++t) {
      const std::uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
      const std::uint32_t ch = (e & f) ^ (~e & g);
      const std::uint32_t t1 = hh + s1 + ch + kK[t] + w[t];
      const std::uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
      const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
      const std::uint32_t t2 = s0 + maj;
      hh = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    // The block's result is added to the state it started from, modulo 2^32, and carries over to
    // the next block.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += hh;
  }
}

#if defined(__x86_64__)

// The SHA extensions are bit 29 of EBX in CPUID leaf 7, read directly: clang 14's
// __builtin_cpu_supports does not know "sha".
bool ShaBefehle() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  // SSE4.1 is asked for as well, because BloeckeShaBefehle is compiled for it and uses its blend.
  if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0 || (b & bit_SHA) == 0) return false;
  __builtin_cpu_init();
  return __builtin_cpu_supports("sse4.1");
}

// The instructions keep the state as the two halves ABEF and CDGH and do two rounds a call; the
// message schedule takes four words at a time: msg1 adds sigma0 of the words 15 back, the
// alignr the words 7 back, msg2 sigma1 of the words 2 back.
__attribute__((target("sha,sse4.1"))) void BloeckeShaBefehle(std::uint32_t* h, const std::uint8_t* daten,
                                                             std::size_t bloecke) {
  // Reverses the bytes inside each 32-bit lane, since the message words are big-endian and the
  // load is little-endian.
  const __m128i wortfolge = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
  __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h));
  __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + 4));
  // The variable names list the lanes from high to low. Two shuffles and two merges turn a to d
  // and e to h, as they lie in memory, into the order the instructions expect; the end of the
  // function undoes this.
  const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
  const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
  __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
  __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

  for (; bloecke > 0; --bloecke, daten += 64) {
    const __m128i abefVorher = abef;
    const __m128i cdghVorher = cdgh;
    __m128i w[4];
#pragma GCC unroll 16
    for (int i = 0; i < 16; ++i) {
      // w is a ring of the last 16 words. At i = 4, neu still holds words 0 to 3, vor3 words 4 to
      // 7, vor2 8 to 11 and vor1 12 to 15, and neu becomes words 16 to 19.
      __m128i& neu = w[i % 4];
      if (i < 4) {
        neu = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + std::ptrdiff_t{16} * i)),
                               wortfolge);
      } else {
        const __m128i& vor1 = w[(i + 3) % 4];
        const __m128i& vor2 = w[(i + 2) % 4];
        const __m128i vor3 = w[(i + 1) % 4];
        __m128i t = _mm_sha256msg1_epu32(neu, vor3);
        t = _mm_add_epi32(t, _mm_alignr_epi8(vor1, vor2, 4));
        neu = _mm_sha256msg2_epu32(t, vor1);
      }
      const __m128i mk =
          _mm_add_epi32(neu, _mm_load_si128(reinterpret_cast<const __m128i*>(kK + std::ptrdiff_t{4} * i)));
      // Each call returns the new ABEF, while the old ABEF serves as the next CDGH. So the two
      // variables swap roles after two rounds and are back in their own after four; 0x0E brings
      // the upper two sums down for the second call.
      cdgh = _mm_sha256rnds2_epu32(cdgh, abef, mk);
      abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(mk, 0x0E));
    }
    abef = _mm_add_epi32(abef, abefVorher);
    cdgh = _mm_add_epi32(cdgh, cdghVorher);
  }

  const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
  const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
  dcba = _mm_blend_epi16(feba, dchg, 0xF0);
  hgfe = _mm_alignr_epi8(dchg, feba, 8);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(h), dcba);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(h + 4), hgfe);
}

#else

bool ShaBefehle() { return false; }
void BloeckeShaBefehle(std::uint32_t* h, const std::uint8_t* daten, std::size_t bloecke) {
  BloeckeEinfach(h, daten, bloecke);
}

#endif

}  // namespace sha256_detail

TSha256::TSha256() : zustand_(kAnfang) {}

void TSha256::Hinzufuegen(const void* daten, std::size_t anzahl) {
  const auto* p = static_cast<const std::uint8_t*>(daten);
  laenge_ += anzahl;
  if (fuellung_ > 0) {
    // With 60 bytes waiting and 200 arriving, 4 complete the block, 192 go straight from the input
    // as three blocks and the last 4 are kept.
    const std::size_t n = std::min(anzahl, block_.size() - fuellung_);
    std::memcpy(block_.data() + fuellung_, p, n);
    fuellung_ += n;
    p += n;
    anzahl -= n;
    // Without this return the copy at the end would overwrite the bytes gathered so far.
    if (fuellung_ < block_.size()) return;
    Bloecke()(zustand_.data(), block_.data(), 1);
    fuellung_ = 0;
  }
  if (anzahl >= 64) {
    Bloecke()(zustand_.data(), p, anzahl / 64);
    p += anzahl / 64 * 64;
    anzahl %= 64;
  }
  std::memcpy(block_.data(), p, anzahl);
  fuellung_ = anzahl;
}

TSha256Wert TSha256::Ergebnis() {
  // A one bit, zeros up to 8 bytes before a block's end, and the length in bits, big-endian.
  const std::uint64_t bits = laenge_ * 8;
  // The length had to be taken before this, since the padding itself goes through Hinzufuegen and
  // raises laenge_.
  const std::uint8_t eins = 0x80;
  Hinzufuegen(&eins, 1);
  const std::uint8_t null[64] = {};
  // Fills up to byte 56 of a block: after "abc" and the 0x80, 4 bytes are filled and (120 - 4) %
  // 64 = 52 zeros follow. With 60 filled it takes 60 zeros, which run over into one more block.
  Hinzufuegen(null, (64 + 56 - fuellung_) % 64);
  std::uint8_t laenge[8];
  for (int i = 0; i < 8; ++i) laenge[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
  Hinzufuegen(laenge, 8);

  TSha256Wert wert;
  for (std::size_t i = 0; i < 8; ++i)
    for (std::size_t j = 0; j < 4; ++j) wert[4 * i + j] = static_cast<std::uint8_t>(zustand_[i] >> (24 - 8 * j));
  *this = TSha256();
  return wert;
}

TSha256Wert Sha256(std::string_view daten) {
  TSha256 summe;
  summe.Hinzufuegen(daten);
  return summe.Ergebnis();
}

std::string Sha256Text(const TSha256Wert& wert) {
  static constexpr char kZiffern[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t b : wert) {
    text.push_back(kZiffern[b >> 4]);
    text.push_back(kZiffern[b & 0xF]);
  }
  return text;
}

std::optional<TSha256Wert> Sha256AusText(std::string_view text) {
  if (text.size() != 64) return std::nullopt;
  const auto ziffer = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  TSha256Wert wert;
  for (std::size_t i = 0; i < wert.size(); ++i) {
    const int hoch = ziffer(text[2 * i]);
    const int tief = ziffer(text[2 * i + 1]);
    if (hoch < 0 || tief < 0) return std::nullopt;
    // The digits "a3" give 10 * 16 + 3 = 163.
    wert[i] = static_cast<std::uint8_t>(hoch * 16 + tief);
  }
  return wert;
}

}  // namespace plattform
