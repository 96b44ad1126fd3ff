/*
 * Turns an errno value into a German phrase for messages. SystemfehlerText walks a constant table
 * from front to back, returns the text of the first matching number, and falls back to the bare
 * number when nothing matches. Nothing is stored or changed between calls.
 */
#include "platform/datei/systemfehler.h"

#include <cerrno>
#include <string_view>

namespace plattform {
namespace {

struct TSystemfehler {
  int Nummer;
  std::string_view Text;
};

// A searched table, unlike a switch, still compiles where a platform gives two of these names the
// same value; the earlier row then wins. New texts need to be UTF-8 and end without a full stop,
// because callers append them to their own wording.
constexpr TSystemfehler kSystemfehler[] = {
    {EPERM, "Vorgang nicht erlaubt"},
    {ENOENT, "Datei oder Ordner nicht gefunden"},
    {EINTR, "Unterbrochen"},
    {EIO, "Ein-/Ausgabefehler des Datenträgers"},
    {ENXIO, "Gerät nicht vorhanden"},
    {E2BIG, "Argumente zu lang"},
    {EBADF, "Datei nicht geöffnet"},
    {EAGAIN, "Vorübergehend nicht verfügbar"},
    {ENOMEM, "Nicht genügend Arbeitsspeicher"},
    {EACCES, "Zugriff verweigert"},
    {EFAULT, "Ungültige Adresse"},
    {EBUSY, "Gerät oder Datei belegt"},
    {EEXIST, "Eine Datei oder ein Ordner dieses Namens existiert schon"},
    {EXDEV, "Nicht über Dateisystemgrenzen hinweg möglich"},
    {ENODEV, "Gerät nicht vorhanden"},
    {ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
    {EISDIR, "Ist ein Ordner"},
    {EINVAL, "Ungültiges Argument"},
    {ENFILE, "Zu viele offene Dateien im System"},
    {EMFILE, "Zu viele offene Dateien"},
    {ENOTTY, "Kein Terminal"},
    {ETXTBSY, "Programmdatei wird ausgeführt"},
    {EFBIG, "Datei zu groß"},
    {ENOSPC, "Kein Speicherplatz mehr auf dem Datenträger"},
    {ESPIPE, "Keine Positionierung möglich"},
    {EROFS, "Datenträger ist schreibgeschützt"},
    {EMLINK, "Zu viele Verknüpfungen"},
    {EPIPE, "Der Empfänger hat die Verbindung geschlossen"},
    {ENAMETOOLONG, "Dateiname zu lang"},
    {ENOTEMPTY, "Ordner ist nicht leer"},
    {ELOOP, "Zu viele Ebenen symbolischer Verknüpfungen"},
    {EOVERFLOW, "Wert zu groß für den Datentyp"},
    {EOPNOTSUPP, "Vorgang nicht unterstützt"},
    {ETIMEDOUT, "Zeitüberschreitung"},
    {ESTALE, "Veralteter Verweis auf eine Netzwerkdatei"},
    {EDQUOT, "Speicherkontingent überschritten"},
};

}  // namespace

std::string SystemfehlerText(int fehlernummer) {
  for (const TSystemfehler& f : kSystemfehler) {
    // The view points at a literal, and the caller gets its own copy.
    if (f.Nummer == fehlernummer) return std::string(f.Text);
  }
  // Zero and negative numbers end here too: 0 gives "Systemfehler 0".
  return "Systemfehler " + std::to_string(fehlernummer);
}

}  // namespace plattform
