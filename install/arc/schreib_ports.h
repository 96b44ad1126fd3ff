#pragma once
// The archive writer's view of the world: the files it reads and the archive it writes.
// The command line plugs in host files and the atomic file writer, the tests memory.
#include <cstddef>
#include <cstdint>

namespace deplox {

// One file to be added. It is read from its start, and read again from its start when
// the writer asks: the method is chosen on the first reading.
class TArcQuelle {
 public:
  virtual ~TArcQuelle() = default;
  // Up to `anzahl` bytes; 0 at the end. A failed read raises.
  virtual std::size_t Lesen(std::uint8_t* ziel, std::size_t anzahl) = 0;
  virtual void VonVorn() = 0;
};

// The archive, written front to back. A failed or short write raises; what was written
// before is then no archive and is dropped by the port.
class TArcAusgabe {
 public:
  virtual ~TArcAusgabe() = default;
  virtual void Schreiben(const std::uint8_t* daten, std::size_t anzahl) = 0;
};

}  // namespace deplox
