#pragma once
// The archive writer's ports on host files, through the DOS layer: a file to add, an old
// archive's member, and the new archive as a replacement that takes the old one's place only
// when it is whole. Paths are host paths (UTF-8). Failures raise EDateiFehler with the command
// line's German text.
#include <cstdint>
#include <filesystem>
#include <string>

#include "install/arc/schreib_ports.h"
#include "platform/dos/dos_dateisystem.h"
#include "platform/dos/ea_fehler.h"

namespace deplox {

// A whole host file, read from its start again on VonVorn.
class THostQuelle : public TArcQuelle {
 public:
  THostQuelle(plattform::TDosDateisystem& dos, std::filesystem::path pfad);
  ~THostQuelle() override;
  THostQuelle(const THostQuelle&) = delete;
  THostQuelle& operator=(const THostQuelle&) = delete;

  std::size_t Lesen(std::uint8_t* ziel, std::size_t anzahl) override;
  void VonVorn() override;

  plattform::TDosDatei Datei() const { return datei_; }

 protected:
  plattform::TDosDateisystem& dos_;
  std::filesystem::path pfad_;
  plattform::TDosDatei datei_;
};

// `anzahl` bytes of a host file from `position` on: a member's stored bytes in its archive.
class THostAusschnitt : public THostQuelle {
 public:
  THostAusschnitt(plattform::TDosDateisystem& dos, std::filesystem::path pfad);
  void Waehlen(std::uint64_t position, std::uint64_t anzahl);

  std::size_t Lesen(std::uint8_t* ziel, std::size_t anzahl) override;
  void VonVorn() override;

 private:
  std::uint64_t anfang_ = 0;
  std::uint64_t offen_ = 0;
  std::uint64_t laenge_ = 0;
};

// The new content of a host file. A full medium ends the writing with an EDateiFehler; the old
// file stays as it was until Abschliessen, and also when the object ends before it.
class THostErsatz : public TArcAusgabe {
 public:
  // `vorlage`: the file whose rights a new file gets (the old archive), or none.
  THostErsatz(plattform::TDosDateisystem& dos, std::filesystem::path pfad,
              plattform::TDosDatei vorlage = plattform::kKeineDosDatei);
  ~THostErsatz() override;
  THostErsatz(const THostErsatz&) = delete;
  THostErsatz& operator=(const THostErsatz&) = delete;

  void Schreiben(const std::uint8_t* daten, std::size_t anzahl) override;
  // A whole file copied in (the backup of the old archive).
  void Kopieren(plattform::TDosDatei quelle);
  // The new file takes the old one's place.
  void Abschliessen();

 private:
  [[noreturn]] void Voll() const;

  plattform::TDosDateisystem& dos_;
  std::filesystem::path pfad_;
  plattform::TDosDatei datei_;
};

// The DOS layer's file error as the command line's, naming the host path.
[[noreturn]] void HostFehler(const plattform::EEAFehler& fehler, const std::filesystem::path& pfad);

}  // namespace deplox
