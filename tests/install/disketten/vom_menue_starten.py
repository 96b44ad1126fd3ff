#!/usr/bin/python3
"""The disk set installed as a user installs it, and both programs started as a desktop starts
them: by GLib's launcher (gio launch) on their menu items, under a virtual X server of the test's
own with a window manager, in a home of the test's own.

    vom_menue_starten.py salrix DEPLOX DISKETTENORDNER

deplox --unbeaufsichtigt installs the set from drive A: (a link turned to the second disk when it
is asked for) into the default folders; GNOME's menu library reads the menu and finds the group
with both items; the installed salrix writes a pay slip as a PDF file; its item starts it, the
window shows (xdotool), F1 opens its help, Alt+F4 closes it and it writes SALRIX.INI into its
folder. Last the group's item "SALRIX entfernen" is started the same way: its question is
answered with Enter ("&Ja"), its report closed, and the menu no longer shows the group; what the
installation wrote is gone, the SALRIX.INI of SALRIX's own stays in the program folder.

    vom_menue_starten.py deplox CMAKE BAUORDNER DISKETTENORDNER

"cmake --install" puts DEPLOX into a folder of the test's; its item "Deplox Installer", started
in the home folder without a script, asks for the first disk's folder with a folder dialog; the
set's DISK1 typed in, the installer's window opens on it and Escape closes it.

Exit code 0 when all holds, 1 when something does not, 77 (skipped) when a program it needs is
not installed; scripts/pakete.sh installs them all.
"""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

SPRINGEN = 77
WARTEN = 60  # seconds for any one step, for a machine that is busy with other test runs

# What the test needs, and the Debian package that brings it.
PROGRAMME = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "xdotool": "xdotool",
    "gio": "libglib2.0-bin",
    "dbus-daemon": "dbus-daemon",
}
GNOME_MENUE = "/etc/xdg/menus/gnome-applications.menu"

MENUE_LESEN = r"""
import gi
gi.require_version("GMenu", "3.0")
from gi.repository import GMenu
baum = GMenu.Tree.new("applications.menu", GMenu.TreeFlags.NONE)
baum.load_sync()
def gehen(ordner, pfad):
    it = ordner.iter()
    while True:
        art = it.next()
        if art == GMenu.TreeItemType.INVALID:
            return
        if art == GMenu.TreeItemType.DIRECTORY:
            unter = it.get_directory()
            gehen(unter, pfad + [unter.get_name()])
        elif art == GMenu.TreeItemType.ENTRY:
            eintrag = it.get_entry()
            info = eintrag.get_app_info()
            symbol = info.get_icon()
            print("/".join(pfad) + "\t" + info.get_name() + "\t" + eintrag.get_desktop_file_path() + "\t" +
                  (symbol.to_string() if symbol else ""))
gehen(baum.get_root_directory(), [])
"""


def fehlt():
    """The first missing package, or None."""
    for programm, paket in PROGRAMME.items():
        if shutil.which(programm) is None:
            return paket
    if not os.path.exists(GNOME_MENUE):
        return "gnome-menus"
    probe = subprocess.run([sys.executable, "-c", "import gi"], capture_output=True)
    if probe.returncode != 0:
        return "python3-gi"
    probe = subprocess.run(
        [sys.executable, "-c", "import gi; gi.require_version('GMenu', '3.0')"], capture_output=True)
    if probe.returncode != 0:
        return "gir1.2-gmenu-3.0"
    return None


class TFehler(Exception):
    pass


def pruefen(bedingung, text):
    if not bedingung:
        raise TFehler(text)


def warten_bis(frage, text, sekunden=WARTEN):
    """Asks `frage` until it gives something; that is the answer."""
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        antwort = frage()
        if antwort:
            return antwort
        time.sleep(0.1)
    raise TFehler(text)


class TTest:
    def __init__(self, disketten):
        self.disketten = disketten
        self.t = tempfile.mkdtemp(prefix="vom_menue_")
        self.prozesse = []
        self.fremde = []  # processes that are no children of ours, such as what gio launch started
        self.umgebung = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.t,
            "LANG": "C.UTF-8",
            "XDG_DATA_HOME": os.path.join(self.t, "share"),
            "XDG_CONFIG_HOME": os.path.join(self.t, "config"),
            "XDG_CACHE_HOME": os.path.join(self.t, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.t, "laufzeit"),
            "XDG_DATA_DIRS": "/usr/share",
            "XDG_CONFIG_DIRS": "/etc/xdg",
            "XDG_MENU_PREFIX": "gnome-",
            # No printer of the machine's: a printout becomes a PDF file in the documents folder.
            "CUPS_SERVER": os.path.join(self.t, "kein-cups"),
        }
        os.mkdir(self.umgebung["XDG_RUNTIME_DIR"], 0o700)
        os.mkdir(os.path.join(self.t, "Documents"))
        self.programmordner = os.path.join(self.umgebung["XDG_DATA_HOME"], "deplox", "c", "SALRIX")

    def aufraeumen(self):
        for pid in self.fremde:
            try:
                os.kill(pid, 15)
            except OSError:
                pass
        for p in reversed(self.prozesse):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(self.t, ignore_errors=True)

    def starten(self, befehl, **art):
        p = subprocess.Popen(befehl, env=self.umgebung, **art)
        self.prozesse.append(p)
        return p

    def disketten_kopieren(self):
        for disk in ("DISK1", "DISK2"):
            shutil.copytree(os.path.join(self.disketten, disk), os.path.join(self.t, disk), symlinks=True)

    def installieren(self, deplox):
        self.disketten_kopieren()
        laufwerk = os.path.join(self.t, "LAUFWERK")
        os.symlink("DISK1", laufwerk)
        umgebung = dict(self.umgebung, DEPLOX_LAUFWERKE="A=" + laufwerk)
        p = subprocess.Popen([deplox, "--unbeaufsichtigt", "PATH=A:\\"], env=umgebung, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        bitte = b"Bitte legen Sie Diskette Nr. 2 ein und die Eingabetaste dr\xc3\xbccken: "
        fehler = b""
        ende = time.monotonic() + WARTEN
        while bitte not in fehler:
            bereit, _, _ = select.select([p.stderr], [], [], max(0.0, ende - time.monotonic()))
            stueck = os.read(p.stderr.fileno(), 4096) if bereit else b""
            if not stueck:
                p.kill()
                raise TFehler("deplox fragt nicht nach Diskette 2:\n" + fehler.decode(errors="replace"))
            fehler += stueck
        # The second disk goes into the drive, then Enter.
        os.remove(laufwerk)
        os.symlink("DISK2", laufwerk)
        aus, rest = p.communicate(b"\n", timeout=WARTEN)
        fehler += rest
        pruefen(p.returncode == 0, "deplox endet mit %d:\n%s" % (p.returncode, fehler.decode(errors="replace")))
        return aus.decode()

    def menue(self):
        """The menu as GNOME's menu library reads it: (submenu, name, file, icon) per item."""
        lauf = subprocess.run([sys.executable, "-c", MENUE_LESEN], env=self.umgebung, capture_output=True, text=True,
                              timeout=WARTEN)
        pruefen(lauf.returncode == 0, "GMenu: " + lauf.stderr)
        return [tuple(zeile.split("\t")) for zeile in lauf.stdout.splitlines()]

    def desktop(self):
        """A virtual X server of its own (a free display), a session bus and the window manager."""
        lesen, schreiben = os.pipe()
        self.starten(["Xvfb", "-displayfd", str(schreiben), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                      "-noreset"], pass_fds=(schreiben,), stderr=subprocess.DEVNULL)
        os.close(schreiben)
        # The number and its line end come in two writes; the pipe stays open until both are read,
        # or the server dies of the second.
        nummer = b""
        ende = time.monotonic() + WARTEN
        while not nummer.endswith(b"\n"):
            bereit, _, _ = select.select([lesen], [], [], max(0.0, ende - time.monotonic()))
            stueck = os.read(lesen, 64) if bereit else b""
            if not stueck:
                break
            nummer += stueck
        os.close(lesen)
        nummer = nummer.decode().strip()
        pruefen(nummer.isdigit(), "Xvfb nennt keine Anzeige")
        self.umgebung["DISPLAY"] = ":" + nummer

        bus = self.starten(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                            "--address=unix:path=" + os.path.join(self.t, "bus")], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL)
        bereit, _, _ = select.select([bus.stdout], [], [], WARTEN)
        adresse = bus.stdout.readline().decode().strip() if bereit else ""
        pruefen(adresse.startswith("unix:"), "dbus-daemon nennt keine Adresse")
        self.umgebung["DBUS_SESSION_BUS_ADDRESS"] = adresse

        # Openbox runs its startup command once it manages the screen.
        fertig = os.path.join(self.t, "openbox-bereit")
        bericht = os.path.join(self.t, "openbox.log")
        with open(bericht, "wb") as log:
            openbox = self.starten(["openbox", "--startup", "touch " + fertig], stdout=log, stderr=log)
        try:
            warten_bis(lambda: os.path.exists(fertig) or openbox.poll() is not None, "openbox startet nicht")
        finally:
            with open(bericht, "rb") as log:
                meldungen = log.read().decode(errors="replace")
        pruefen(os.path.exists(fertig), "openbox startet nicht: " + meldungen)

    def xdotool(self, *argumente):
        lauf = subprocess.run(["xdotool", *argumente], env=self.umgebung, capture_output=True, text=True,
                              timeout=WARTEN)
        return lauf.stdout.strip() if lauf.returncode == 0 else ""

    def fenster(self, name):
        """The first window whose name holds `name`, once it is on the screen."""
        return warten_bis(lambda: self.xdotool("search", "--onlyvisible", "--name", name).split("\n")[0],
                          "kein Fenster \"%s\" erscheint" % name)

    def prozess(self, fenster):
        """The process of a window, to be ended with the test."""
        pid = self.xdotool("getwindowpid", fenster)
        pruefen(pid.isdigit(), "das Fenster nennt keinen Prozess")
        self.fremde.append(int(pid))
        return pid

    def beendet(self, pid, text):
        warten_bis(lambda: not os.path.exists("/proc/" + pid) or open("/proc/%s/stat" % pid).read().split()[2] == "Z",
                   text)

    def salrix(self, deplox):
        ausgabe = self.installieren(deplox)
        pruefen("Kopiere Datei salrix-fenster.so nach C:\\SALRIX" in ausgabe, "das Fenstermodul fehlt:\n" + ausgabe)
        zeilen = ausgabe.splitlines()
        pruefen(zeilen[-3:] == ["C:\\SALRIX = " + self.programmordner,
                                "C:\\SALRIX\\DATEN = " + os.path.join(self.programmordner, "DATEN"),
                                "Programm SALRIX Nettolohnrechner installiert: " +
                                os.path.join(self.programmordner, "salrix")],
                "die letzten Zeilen der Installation:\n" + ausgabe)
        for datei in ("salrix", "salrix-fenster.so", "qt-drucker.so"):
            pruefen(os.path.isfile(os.path.join(self.programmordner, datei)), datei + " ist nicht installiert")

        anwendungen = os.path.join(self.umgebung["XDG_DATA_HOME"], "applications")
        eintrag = os.path.join(anwendungen, "deplox-SALRIX-SALRIX_Nettolohnrechner.desktop")
        liesmich = os.path.join(anwendungen, "deplox-SALRIX-Liesmich.desktop")
        entfernen = os.path.join(anwendungen, "deplox-SALRIX-SALRIX_entfernen.desktop")
        gruppe = sorted(eintrag[1:] for eintrag in self.menue() if eintrag[0] == "SALRIX")
        # The program's item with the icon the disk set ships, the readme's with a document's.
        pruefen(gruppe == [("Liesmich", liesmich, "text-x-generic"),
                           ("SALRIX Nettolohnrechner", eintrag, os.path.join(self.programmordner, "salrix.svg")),
                           ("SALRIX entfernen", entfernen, "edit-delete")],
                "die Gruppe SALRIX im Menü: %r" % gruppe)

        # The installed command line prints into a PDF file through the module beside it.
        pdf = os.path.join(self.t, "abrechnung.pdf")
        lauf = subprocess.run([os.path.join(self.programmordner, "salrix"), "abrechnung", "--brutto", "5200", "--pdf",
                               pdf], env=self.umgebung, capture_output=True, text=True, timeout=WARTEN)
        pruefen(lauf.returncode == 0, "salrix abrechnung --pdf: " + lauf.stderr)
        with open(pdf, "rb") as f:
            pruefen(f.read(5) == b"%PDF-", "abrechnung.pdf ist kein PDF")

        self.desktop()
        protokoll = open(os.path.join(self.t, "salrix.log"), "wb")
        gio = self.starten(["gio", "launch", eintrag], stdout=protokoll, stderr=protokoll)
        pruefen(gio.wait(WARTEN) == 0, "gio launch endet mit %d" % gio.returncode)
        haupt = self.fenster("SALARIX Nettolohnberechnung")
        pid = self.prozess(haupt)
        pruefen(os.readlink("/proc/%s/exe" % pid) == os.path.join(self.programmordner, "salrix"),
                "das Fenster gehört nicht dem installierten salrix")

        # F1 opens the help; Alt+F4 closes the program with its help open.
        self.xdotool("windowactivate", "--sync", haupt)
        self.xdotool("key", "--clearmodifiers", "F1")
        self.fenster("Hilfe – ")
        self.xdotool("windowactivate", "--sync", haupt)
        self.xdotool("key", "--clearmodifiers", "alt+F4")
        self.beendet(pid, "salrix läuft nach Alt+F4 weiter")
        # The item starts it in its folder, where it keeps its settings.
        pruefen(os.path.isfile(os.path.join(self.programmordner, "SALRIX.INI")),
                "SALRIX.INI fehlt im Programmverzeichnis")
        protokoll.close()
        with open(os.path.join(self.t, "salrix.log"), "rb") as f:
            text = f.read().decode(errors="replace")
        pruefen("kann nicht geladen werden" not in text, "salrix meldet: " + text)
        self.entfernen(deplox, entfernen)
        return ("Installiert, im Menü gefunden, vom Menüeintrag gestartet, Hilfe gezeigt und geschlossen, "
                "vom Menüeintrag wieder entfernt.")

    def entfernen(self, deplox, eintrag):
        """The group's removal item as the desktop starts it: the question box, Enter, the report."""
        protokoll = os.path.join(self.umgebung["XDG_DATA_HOME"], "deplox", "installationen", "SALRIX.ini")
        pruefen(os.path.isfile(protokoll), "kein Installationsprotokoll " + protokoll)
        with open(os.path.join(self.t, "entfernen.log"), "wb") as log:
            gio = self.starten(["gio", "launch", eintrag], stdout=log, stderr=log)
            pruefen(gio.wait(WARTEN) == 0, "gio launch endet mit %d" % gio.returncode)
            frage = self.fenster("Bestätigen")
            pid = self.prozess(frage)
            pruefen(os.readlink("/proc/%s/exe" % pid) == os.path.realpath(deplox), "die Frage stellt nicht deplox")
            self.xdotool("windowactivate", "--sync", frage)
            self.xdotool("key", "--clearmodifiers", "Return")
            bericht = self.fenster("Information")
            self.xdotool("windowactivate", "--sync", bericht)
            self.xdotool("key", "--clearmodifiers", "Return")
            self.beendet(pid, "deplox --entfernen läuft nach dem Bericht weiter")

        gruppe = [eintrag[:2] for eintrag in self.menue() if eintrag[0] == "SALRIX"]
        pruefen(gruppe == [], "die Gruppe SALRIX ist noch im Menü: %r" % gruppe)
        pruefen(not os.path.exists(protokoll), "das Installationsprotokoll ist noch da")
        # Only what SALRIX wrote itself stays.
        pruefen(sorted(os.listdir(self.programmordner)) == ["SALRIX.INI"],
                "im Programmverzeichnis bleibt: %r" % sorted(os.listdir(self.programmordner)))

    def deplox(self, cmake, bau):
        prafix = os.path.join(self.t, "usr")
        lauf = subprocess.run([cmake, "--install", bau, "--prefix", prafix], capture_output=True, text=True,
                              timeout=WARTEN)
        pruefen(lauf.returncode == 0, "cmake --install: " + lauf.stderr)
        self.umgebung["PATH"] = os.path.join(prafix, "bin") + ":" + self.umgebung["PATH"]
        self.disketten_kopieren()

        self.desktop()
        gio = self.starten(["gio", "launch", os.path.join(prafix, "share", "applications", "deplox.desktop")],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        pruefen(gio.wait(WARTEN) == 0, "gio launch endet mit %d" % gio.returncode)
        frage = self.fenster("Ordner der ersten Diskette")
        pid = self.prozess(frage)
        pruefen(os.readlink("/proc/%s/exe" % pid) == os.path.join(prafix, "bin", "deplox"),
                "der Ordnerdialog gehört nicht dem installierten deplox")
        self.xdotool("windowactivate", "--sync", frage)
        self.xdotool("type", "--delay", "5", os.path.join(self.t, "DISK1"))
        self.xdotool("key", "Return")
        haupt = self.fenster("Version 1.10")
        pruefen(self.prozess(haupt) == pid, "das Installationsfenster gehört einem anderen Prozess")
        # A script error would have closed the window at once, after its error box.
        time.sleep(1)
        pruefen(self.xdotool("search", "--onlyvisible", "--name", "Version 1.10") != "", "das Fenster schließt sich")
        pruefen(self.xdotool("search", "--onlyvisible", "--name", "^Fehler$") == "", "ein Fehler wird gemeldet")
        self.xdotool("windowactivate", "--sync", haupt)
        self.xdotool("key", "Escape")
        self.beendet(pid, "deplox läuft nach Escape weiter")
        return "Vom Menüeintrag gestartet, nach dem Ordner gefragt, das Skript gelesen und geschlossen."


def main():
    argumente = sys.argv[1:]
    if not ((argumente[:1] == ["salrix"] and len(argumente) == 3) or (argumente[:1] == ["deplox"] and len(argumente) == 4)):
        print(__doc__, file=sys.stderr)
        return 2
    paket = fehlt()
    if paket:
        print("Übersprungen: es fehlt das Paket %s (scripts/pakete.sh installiert es)." % paket)
        return SPRINGEN
    test = TTest(argumente[-1])
    try:
        bericht = test.salrix(argumente[1]) if argumente[0] == "salrix" else test.deplox(argumente[1], argumente[2])
    except (TFehler, subprocess.TimeoutExpired, OSError) as fehler:
        print("Fehlgeschlagen: %s" % fehler)
        return 1
    finally:
        test.aufraeumen()
    print(bericht)
    return 0


if __name__ == "__main__":
    sys.exit(main())
