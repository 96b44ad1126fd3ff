#pragma once
// A CUPS server of the test's own: cupsd with its own configuration, socket and spool in a fresh
// folder, no TCP port, so that test runs beside each other never meet. Its queues are raw queues
// that keep every job with its document; the test reads them back as a printer would get them.
// Clients reach it through CUPS_SERVER, which the test sets to Socket().
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/programmlauf.h"
#include "tests/platform/temp_ordner.h"

namespace testhilfe {

class TCupsServer {
 public:
  struct TAuftrag {
    int Nummer = 0;
    // The job's IPP attributes as ipptool prints them ("job-name" -> "SALARIX V. 1.04").
    std::map<std::string, std::string> Merkmale;
    // The document as it was sent, in the server's spool.
    std::filesystem::path Dokument;
  };

  // Starts cupsd; when a program is missing it starts nothing and Fehlt() says which.
  TCupsServer();
  // Stops its cupsd by its process id.
  ~TCupsServer();
  TCupsServer(const TCupsServer&) = delete;
  TCupsServer& operator=(const TCupsServer&) = delete;

  // Empty while the server runs; otherwise why not, for GTEST_SKIP.
  const std::string& Fehlt() const { return fehlt_; }
  std::string Socket() const { return (ordner_.Pfad() / "cups.sock").string(); }

  // A raw queue; `standard` makes it the server's default printer.
  void DruckerAnlegen(const std::string& name, bool standard = true);
  // Its jobs go with it.
  void DruckerEntfernen(const std::string& name);
  // Every job the server holds, in order.
  std::vector<TAuftrag> Auftraege() const;

 private:
  TLauf Befehl(const std::string& programm, const std::vector<std::string>& argumente) const;

  TTempOrdner ordner_;
  std::string fehlt_;
  std::unique_ptr<TLaufenderProzess> cupsd_;
};

// The number of pages and whether the first is landscape, of a PDF file (pdfinfo).
struct TPdfSeiten {
  int Seiten = 0;
  bool Quer = false;
};
TPdfSeiten PdfSeiten(const std::filesystem::path& pdf);

}  // namespace testhilfe
