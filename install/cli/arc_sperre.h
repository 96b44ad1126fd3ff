#pragma once
// One change of an archive at a time. A run that changes it holds an exclusive lock (flock) on
// the archive file from its first reading until the new archive has taken its place and the
// run is done; a run that reads it holds a shared one. The new archive is a new file: a run that
// waited on the old one finds another file under the name and locks that instead. An archive
// that does not exist yet is locked through its folder, until it exists.
#include <iosfwd>
#include <string>

namespace deplox {

class TArcSperre {
 public:
  enum class TArt { Lesen, Aendern };

  // Waits for the lock, saying so on `meldungen` ("deplox: Warte auf das Archiv …, das gerade
  // geändert wird"); with `nichtWarten` raises EDateiFehler instead. A reader raises EDateiFehler
  // for an archive it cannot open ("Kein Zugriff auf Archiv X (Grund)"); for a writer its own
  // reading tells.
  TArcSperre(const std::string& archiv, TArt art, bool nichtWarten, std::ostream& meldungen);
  ~TArcSperre();
  TArcSperre(const TArcSperre&) = delete;
  TArcSperre& operator=(const TArcSperre&) = delete;

 private:
  void Sperren(int fd);

  std::string archiv_;
  TArt art_;
  bool nichtWarten_;
  std::ostream& meldungen_;
  bool gewartet_ = false;
  int fd_ = -1;
};

}  // namespace deplox
