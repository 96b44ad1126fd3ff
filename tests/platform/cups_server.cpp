/*
 * Runs a private cupsd for a test and reads back the jobs it holds. The constructor writes two
 * configuration files into the temporary folder, starts the daemon and polls it until it answers;
 * a missing program or a daemon that stays silent leaves its reason in fehlt_. The CUPS client
 * tools are then run through Befehl, which points them to this server's socket. Auftraege first
 * asks for the job numbers and then for each job's attributes, while PdfSeiten stands apart and
 * reads the output of pdfinfo.
 */
#include "tests/platform/cups_server.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace testhilfe {
namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
constexpr const char* kLpstat = "/usr/bin/lpstat";
constexpr const char* kIpptool = "/usr/bin/ipptool";

// The numbers of every job, completed ones too; then all attributes of one by its address, which
// for a completed job only Get-Job-Attributes gives, and its name only to its owner.
constexpr const char* kAuftraegeAbfrage = R"({
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language de
  ATTR uri printer-uri $uri
  ATTR keyword which-jobs all
  ATTR keyword requested-attributes job-id
}
)";
constexpr const char* kAuftragAbfrage = R"({
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language de
  ATTR uri job-uri $uri
  ATTR name requesting-user-name $user
  ATTR keyword requested-attributes all
}
)";

// "name (type) = value" lines after the response's status.
std::map<std::string, std::string> Merkmale(const std::string& ausgabe) {
  std::map<std::string, std::string> merkmale;
  // Without a "status-code" find returns npos; min cuts that down to the size, so substr yields
  // empty text instead of throwing, and the map stays empty.
  std::istringstream zeilen(ausgabe.substr(std::min(ausgabe.find("status-code"), ausgabe.size())));
  const std::regex merkmal(R"(^\s+([a-z0-9-]+) \(([^)]*)\) = (.*)$)");
  std::string zeile;
  std::smatch m;
  while (std::getline(zeilen, zeile)) {
    // The whole line has to match, leading blanks included; emplace keeps the first value when a
    // name comes again.
    if (std::regex_match(zeile, m, merkmal)) merkmale.emplace(m[1], m[3]);
  }
  return merkmale;
}

void Schreiben(const std::filesystem::path& datei, const std::string& inhalt) {
  std::ofstream aus(datei, std::ios::binary);
  aus << inhalt;
}

// The socket's path as the host part of an IPP address.
std::string Adresse(const std::string& socket) {
  std::string host;
  for (const char c : socket) host += c == '/' ? std::string("%2F") : std::string(1, c);
  return "ipp://" + host + "/";
}

}  // namespace

TCupsServer::TCupsServer() {
  for (const char* programm : {kCupsd, kLpadmin, kLpstat, kIpptool}) {
    // Goes through the whole list before giving up, so that one message names every missing
    // program.
    if (::access(programm, X_OK) != 0) fehlt_ += std::string(fehlt_.empty() ? "" : ", ") + programm;
  }
  // Returns with cupsd_ still null, which is what tells the destructor that there is nothing to
  // stop.
  if (!fehlt_.empty()) {
    fehlt_ = "Kein CUPS zum Testen (" + fehlt_ + " fehlt; Debian cups-daemon, cups-client, cups-ipp-utils)";
    return;
  }
  const std::filesystem::path o = ordner_.Pfad();
  // The configuration below names most of these folders; "ausgabe" takes what the queues of
  // DruckerAnlegen print.
  for (const char* teil : {"spool", "tmp", "cache", "state", "log", "ausgabe"})
    std::filesystem::create_directory(o / teil);
  // FileDevice has to be on, because cupsd otherwise refuses the file: addresses that
  // DruckerAnlegen gives its queues.
  std::string dateien = "ServerRoot " + o.string() + "\nRequestRoot " + (o / "spool").string() + "\nTempDir " +
                        (o / "tmp").string() + "\nCacheDir " + (o / "cache").string() + "\nStateDir " +
                        (o / "state").string() + "\nErrorLog " + (o / "log/error_log").string() + "\nAccessLog " +
                        (o / "log/access_log").string() + "\nPageLog " + (o / "log/page_log").string() + "\nPrintcap " +
                        (o / "printcap").string() + "\nFileDevice Yes\n";
  if (::geteuid() != 0) {
    // Without root the server runs as the test's user, with nothing to hand its jobs to.
    if (const passwd* p = ::getpwuid(::geteuid())) dateien += std::string("User ") + p->pw_name + "\n";
    if (const group* g = ::getgrgid(::getegid())) dateien += std::string("Group ") + g->gr_name + "\n";
  }
  Schreiben(o / "cups-files.conf", dateien);
  // PreserveJobFiles keeps the documents in the spool after printing, where Auftraege points to
  // them; MaxJobs 0 sets no limit, so old jobs are not dropped.
  Schreiben(o / "cupsd.conf", "Listen " + Socket() +
                                  "\nLogLevel info\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                                  "PreserveJobFiles Yes\nPreserveJobHistory Yes\nMaxJobs 0\n"
                                  "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                  "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n");
  // With -f cupsd stays in the foreground, so the process held here is the daemon itself and the
  // destructor's SIGTERM reaches it.
  cupsd_ = std::make_unique<TLaufenderProzess>(
      kCupsd, std::vector<std::string>{"-f", "-c", (o / "cupsd.conf").string(), "-s", (o / "cups-files.conf").string()},
      (o / "log/cupsd.stderr").string());
  // At most 200 tries with 50 ms between them: about ten seconds, plus the time lpstat takes.
  for (int i = 0; i < 200; ++i) {
    if (Befehl(kLpstat, {"-r"}).Ausgabe.find("scheduler is running") != std::string::npos) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // cupsd_ stays set here, so the destructor still ends a daemon that runs but never answered.
  fehlt_ = "cupsd startet nicht: " + DateiLesen((o / "log/cupsd.stderr").string()) +
           DateiLesen((o / "log/error_log").string());
}

TCupsServer::~TCupsServer() {
  if (!cupsd_) return;
  cupsd_->Signal(SIGTERM);
  // Waits for the end of the process, because ordner_ with the socket and the spool is destroyed
  // right after this body.
  cupsd_->Warten();
}

TLauf TCupsServer::Befehl(const std::string& programm, const std::vector<std::string>& argumente) const {
  TLaufArt art;
  // The C locale keeps the tools' messages in the English that the constructor searches for; HOME
  // in the temporary folder keeps the user's own CUPS settings out.
  art.Umgebung = {"CUPS_SERVER=" + Socket(), "HOME=" + ordner_.Pfad().string(), "LANG=C", "LC_ALL=C"};
  return Ausfuehren(programm, argumente, "", art);
}

void TCupsServer::DruckerAnlegen(const std::string& name, bool standard) {
  const std::string ausgabe = "file://" + (ordner_.Pfad() / "ausgabe" / name).string();
  // The place of -E matters: after -p it enables the queue and lets it accept jobs, before it
  // lpadmin would take it as a wish for encryption.
  const TLauf lauf = Befehl(kLpadmin, {"-p", name, "-E", "-v", ausgabe, "-m", "raw"});
  if (lauf.Rueckgabe != 0) throw std::runtime_error("lpadmin -p " + name + ": " + lauf.Fehler);
  if (standard && Befehl(kLpadmin, {"-d", name}).Rueckgabe != 0) throw std::runtime_error("lpadmin -d " + name);
}

void TCupsServer::DruckerEntfernen(const std::string& name) {
  if (Befehl(kLpadmin, {"-x", name}).Rueckgabe != 0) throw std::runtime_error("lpadmin -x " + name);
}

std::vector<TCupsServer::TAuftrag> TCupsServer::Auftraege() const {
  const std::filesystem::path alle = ordner_.Pfad() / "auftraege.test";
  const std::filesystem::path einer = ordner_.Pfad() / "auftrag.test";
  Schreiben(alle, kAuftraegeAbfrage);
  Schreiben(einer, kAuftragAbfrage);
  std::vector<int> nummern;
  const std::string liste = Befehl(kIpptool, {"-v", "-t", Adresse(Socket()), alle.string()}).Ausgabe;
  const std::regex nummer(R"(job-id \(integer\) = (\d+))");
  for (auto it = std::sregex_iterator(liste.begin(), liste.end(), nummer); it != std::sregex_iterator(); ++it) {
    nummern.push_back(std::stoi((*it)[1]));
  }
  // Sorted as numbers, so job 10 comes after job 9.
  std::sort(nummern.begin(), nummern.end());
  std::vector<TAuftrag> auftraege;
  for (const int n : nummern) {
    TAuftrag a;
    a.Nummer = n;
    a.Merkmale = Merkmale(
        Befehl(kIpptool, {"-v", "-t", Adresse(Socket()) + "jobs/" + std::to_string(n), einer.string()}).Ausgabe);
    char datei[32];
    // cupsd names a spooled document by job and document number: job 7 gives "d00007-001", its
    // first document.
    std::snprintf(datei, sizeof datei, "d%05d-001", n);
    a.Dokument = ordner_.Pfad() / "spool" / datei;
    auftraege.push_back(std::move(a));
  }
  return auftraege;
}

TPdfSeiten PdfSeiten(const std::filesystem::path& pdf) {
  const std::string info = Ausfuehren("/usr/bin/pdfinfo", {pdf.string()}).Ausgabe;
  TPdfSeiten s;
  std::smatch m;
  // When pdfinfo prints no such line, the defaults stay: 0 pages and not landscape.
  if (std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))"))) s.Seiten = std::stoi(m[1]);
  if (std::regex_search(info, m, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+))"))) {
    // A square page counts as upright, since the width must be greater than the height.
    s.Quer = std::stod(m[1]) > std::stod(m[2]);
  }
  return s;
}

}  // namespace testhilfe
