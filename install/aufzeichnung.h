#pragma once
// What a run creates and writes, gathered while it goes on, and the installation record made of
// it at the end (installationsprotokoll.h). The file system tells each folder and file; the run
// tells the files the user kept; the desktop menu tells its files. The checksums of the files
// are taken on threads of their own meanwhile, so the copies keep the speed of cp.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install/deplox_orte.h"
#include "install/install_optionen.h"
#include "install/installationsprotokoll.h"
#include "platform/datei/pruefsumme.h"
#include "platform/dos/dos_dateisystem.h"
#include "platform/progman/desktop_menue.h"

namespace deplox {

class TInstallationsaufzeichnung : public plattform::TDosBeobachter {
 public:
  // Observes `dos` and `desktop` while it lives.
  TInstallationsaufzeichnung(plattform::TDosDateisystem& dos, plattform::TDesktopMenue& desktop, TDeploxOrte orte);
  ~TInstallationsaufzeichnung() override;
  TInstallationsaufzeichnung(const TInstallationsaufzeichnung&) = delete;
  TInstallationsaufzeichnung& operator=(const TInstallationsaufzeichnung&) = delete;

  void OrdnerAngelegt(std::string_view pfad, const std::filesystem::path& host) override;
  void DateiGeschrieben(std::string_view pfad, const std::filesystem::path& host) override;
  void DateiGeloescht(std::string_view pfad, const std::filesystem::path& host) override;
  // The user said "&Nein": the file at that DOS path stays as it was.
  void Behalten(const std::string& dosPfad);
  // The run has entered its source folder: the disk it starts from, which a drive of several
  // folders (a disk changer) no longer holds at the end.
  void QuelleBetreten(const std::string& dosPfad);

  // The group's item "GRUPPE entfernen", which starts "deplox --entfernen GRUPPE": its file is
  // written before the script's commands, so that the group's menu lists it as the commands
  // write it, and looked at after them: gone when they made no group, written again when one of
  // them took its title, the menu written anew when none of them wrote it. So it is DEPLOX's
  // own, as if written after them, without a menu file more to flush. Raise
  // plattform::EMenueFehler when the item cannot be written.
  void EntfernenEintragVormerken(const TInstallOptionen& optionen);
  void EntfernenEintragAbschliessen(const TInstallOptionen& optionen);

  // At the end of a run, whatever way it ended: the record of the group written, or merged
  // into the one there is; nothing when the run created and wrote nothing. What was gathered
  // is then given up, for the next run. A record that cannot be written raises
  // plattform::EEAFehler (cp1252, for the boxes).
  void Abschliessen(const TInstallOptionen& optionen);

 private:
  struct TGeschrieben {
    std::string Dos;
    std::filesystem::path Host;
    std::size_t Nummer;  // of its checksum
  };

  plattform::TDosDateisystem& dos_;
  plattform::TDesktopMenue& desktop_;
  plattform::TDosBeobachter* vorher_;
  TDeploxOrte orte_;
  std::vector<TDosHostPfad> ordner_;
  std::vector<TGeschrieben> dateien_;
  std::vector<TDosHostPfad> behalten_;
  std::optional<TDosHostPfad> quelle_;
  std::vector<std::filesystem::path> menuedateien_;
  // The removal item as written, and whether a write of the group's menu has listed it since.
  std::filesystem::path entfernenDatei_;
  std::string entfernenInhalt_;
  bool entfernenImMenue_ = false;
  std::unique_ptr<plattform::TPruefsummenRechner> summen_;
};

}  // namespace deplox
