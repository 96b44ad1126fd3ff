#pragma once
// Facts of the ARC archive format that the reader and the decoders rely on.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace deplox::arc {

inline constexpr std::uint8_t kMarke = 0x1A;               // first byte of every member header
inline constexpr std::uint8_t kMethodeEnde = 0;            // method byte of the end mark
inline constexpr std::uint8_t kMethodeAltGespeichert = 1;  // header without `Laenge`
inline constexpr std::uint8_t kMethodeGespeichert = 2;
inline constexpr std::uint8_t kMethodeGepackt = 3;
inline constexpr std::uint8_t kMethodeGequetscht = 4;
inline constexpr std::uint8_t kMethodeCrunchAlt = 5;
inline constexpr std::uint8_t kMethodeCrunchAltGepackt = 6;
inline constexpr std::uint8_t kMethodeCrunchNeu = 7;
inline constexpr std::uint8_t kMethodeCrunchDynamisch = 8;
inline constexpr std::uint8_t kMethodeSquash = 9;
inline constexpr std::uint8_t kErsteUnbekannteMethode = 10;

inline constexpr std::size_t kNamenLaenge = 13;    // DOS 8.3 name with its NUL
inline constexpr std::size_t kKopfLaenge = 27;     // header after the method byte
inline constexpr std::size_t kKopfLaengeAlt = 23;  // the same without `Laenge` (method 1)

inline constexpr std::size_t kLeseBlock = 4096;         // archive read buffer
inline constexpr std::size_t kAusgabePuffer = 65000;    // output buffer: 65000, not 65536
inline constexpr std::size_t kHoechstePfadLaenge = 79;  // archive name, target folder, target path

// The run-length layer's marker.
inline constexpr std::uint8_t kWiederholMarke = 0x90;

// The values of one byte: the first codes of every LZW method, the symbols of method 4 below
// its end symbol.
inline constexpr unsigned kByteWerte = 256;
// Method 4's end symbol, the one after the bytes; a leaf -(s + 1) stands for symbol s.
inline constexpr unsigned kSqueezeEnde = kByteWerte;

// Table sizes of the decoders.
inline constexpr std::size_t kHuffmanKnoten = 257;     // 1028 bytes
inline constexpr std::size_t kCrunchEintraege = 4096;  // 24576 bytes
inline constexpr std::size_t kCrunchStapel = 4096;
inline constexpr std::size_t kLzwCodes = 8192;  // prefix 16384 bytes, suffix 8192 bytes
inline constexpr std::size_t kLzwStapel = 8192;

struct TMethodenInfo {
  std::string_view Name;         // for listings, in German
  std::string_view Bezeichnung;  // progress label, 14 characters with its blanks; empty: none
};

// Indexed by the method byte; bytes from 10 up are not assigned.
inline constexpr TMethodenInfo kMethoden[] = {
    {"Archivende", ""},
    {"gespeichert (alt)", "Extracting  : "},
    {"gespeichert", "Extracting  : "},
    {"gepackt", "unPacking   : "},
    {"gequetscht", "unSqueezing : "},
    {"gecruncht (alt)", "uncrunching : "},
    {"gecruncht (alt, gepackt)", "uncrunching : "},
    {"gecruncht (neuer Hash)", "uncrunching : "},
    {"gecruncht (dynamisch)", "unCrunching : "},
    {"gesquasht", "unSquashing : "},
};

inline constexpr TMethodenInfo MethodenInfo(std::uint8_t methode) {
  if (methode < kErsteUnbekannteMethode) return kMethoden[methode];
  return {"unbekannt", ""};
}

}  // namespace deplox::arc

namespace deplox::arc {

// Dynamic LZW (methods 8 and 9): codes from 9 bits up, the clear code, and the first code
// a new string gets. A method 8 member starts with its width byte, 12.
inline constexpr unsigned kLzwLoeschCode = kByteWerte;
inline constexpr unsigned kLzwErsterFreier = kLzwLoeschCode + 1;
inline constexpr unsigned kLzwStartBreite = 9;
inline constexpr unsigned kLzwBreiteCrunch = 12;
inline constexpr unsigned kLzwBreiteSquash = 13;

}  // namespace deplox::arc
