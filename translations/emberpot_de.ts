<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>emberpot::AboutBox</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Cauldron</source>
        <translation>Kessel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>emberpot::Achievement</name>
    <message>
        <source>First Offering</source>
        <translation>Die erste Gabe</translation>
    </message>
    <message>
        <source>Everyone starts somewhere. Usually with a screenshot.</source>
        <translation>Jeder fängt mal klein an. Meistens mit einem Bildschirmfoto.</translation>
    </message>
    <message>
        <source>Getting Warm</source>
        <translation>Langsam warm</translation>
    </message>
    <message>
        <source>Ten things gone. The acid is starting to enjoy this.</source>
        <translation>Zehn Dinge weg. Die Säure kommt langsam auf den Geschmack.</translation>
    </message>
    <message>
        <source>Regular Customer</source>
        <translation>Stammkunde</translation>
    </message>
    <message>
        <source>A hundred sacrifices. The pot knows your name.</source>
        <translation>Hundert Opfergaben. Der Kessel kennt dich beim Namen.</translation>
    </message>
    <message>
        <source>Bottomless</source>
        <translation>Bodenlos</translation>
    </message>
    <message>
        <source>A thousand items and it never once asked for more.</source>
        <translation>Tausend Dinge, und nie hat er um Nachschlag gebeten.</translation>
    </message>
    <message>
        <source>Ten Thousand Souls</source>
        <translation>Zehntausend Seelen</translation>
    </message>
    <message>
        <source>Nobody has this many files. You did.</source>
        <translation>So viele Dateien hat niemand. Du schon.</translation>
    </message>
    <message>
        <source>A Gigabyte Gone</source>
        <translation>Ein Gigabyte weniger</translation>
    </message>
    <message>
        <source>A whole gigabyte, dissolved into green.</source>
        <translation>Ein ganzes Gigabyte, in Grün aufgelöst.</translation>
    </message>
    <message>
        <source>Hundred Gigs</source>
        <translation>Hundert Gigs</translation>
    </message>
    <message>
        <source>Enough footage to film a very dull documentary.</source>
        <translation>Genug Material für einen sehr langweiligen Dokumentarfilm.</translation>
    </message>
    <message>
        <source>Terabyte Tomb</source>
        <translation>Terabyte-Gruft</translation>
    </message>
    <message>
        <source>A terabyte went in. Nothing came out.</source>
        <translation>Ein Terabyte ging hinein. Heraus kam nichts.</translation>
    </message>
    <message>
        <source>Big Fish</source>
        <translation>Dicker Fisch</translation>
    </message>
    <message>
        <source>One item over a gigabyte. The pot had to stretch.</source>
        <translation>Ein Brocken über einem Gigabyte. Der Kessel musste sich strecken.</translation>
    </message>
    <message>
        <source>Leviathan</source>
        <translation>Leviathan</translation>
    </message>
    <message>
        <source>A single item over fifty gigabytes. What was it?</source>
        <translation>Ein einziger Brocken über fünfzig Gigabyte. Was war das bloß?</translation>
    </message>
    <message>
        <source>Spring Clean</source>
        <translation>Frühjahrsputz</translation>
    </message>
    <message>
        <source>Ten whole folders, contents and all.</source>
        <translation>Zehn ganze Ordner, mit Inhalt und allem.</translation>
    </message>
    <message>
        <source>Demolition</source>
        <translation>Abrissbirne</translation>
    </message>
    <message>
        <source>A hundred folders. Whole wings of a filing cabinet.</source>
        <translation>Hundert Ordner. Ganze Flügel eines Aktenschranks.</translation>
    </message>
    <message>
        <source>Archivist</source>
        <translation>Archivar</translation>
    </message>
    <message>
        <source>A thousand folders. Someone kept everything, once.</source>
        <translation>Tausend Ordner. Da hat mal jemand alles aufgehoben.</translation>
    </message>
    <message>
        <source>No Going Back</source>
        <translation>Kein Zurück</translation>
    </message>
    <message>
        <source>Dissolved something. No Bin, no Put Back.</source>
        <translation>Etwas aufgelöst. Kein Papierkorb, kein Zurücklegen.</translation>
    </message>
    <message>
        <source>Necromancer</source>
        <translation>Totenbeschwörer</translation>
    </message>
    <message>
        <source>A hundred things that will never be put back.</source>
        <translation>Hundert Dinge, die nie mehr zurückkommen.</translation>
    </message>
    <message>
        <source>Daily Ritual</source>
        <translation>Tägliches Ritual</translation>
    </message>
    <message>
        <source>Seven days in a row. It is a habit now.</source>
        <translation>Sieben Tage am Stück. Das ist jetzt Gewohnheit.</translation>
    </message>
    <message>
        <source>Devoted</source>
        <translation>Hingebungsvoll</translation>
    </message>
    <message>
        <source>A month without missing a day.</source>
        <translation>Ein Monat, kein Tag ausgelassen.</translation>
    </message>
    <message>
        <source>Eternal Flame</source>
        <translation>Ewige Flamme</translation>
    </message>
    <message>
        <source>A full year of daily offerings.</source>
        <translation>Ein ganzes Jahr lang jeden Tag eine Gabe.</translation>
    </message>
    <message>
        <source>Omnivore</source>
        <translation>Allesfresser</translation>
    </message>
    <message>
        <source>Twenty-five different file types, no complaints.</source>
        <translation>Fünfundzwanzig verschiedene Dateitypen, keine Beschwerden.</translation>
    </message>
</context>
<context>
    <name>emberpot::AchievementRow</name>
    <message>
        <source>Reward: ???</source>
        <extracomment>%1 is the name of a cauldron skin (“Copper”).</extracomment>
        <translation>Belohnung: ???</translation>
    </message>
    <message>
        <source>Reward: %1 cauldron</source>
        <translation>Belohnung: Kessel „%1“</translation>
    </message>
    <message>
        <source>%1, unlocked, %2. %3</source>
        <extracomment>What a screen reader says for an achievement: its title, progress (“3 / 10”) and flavour text.</extracomment>
        <translation>%1, freigeschaltet, %2. %3</translation>
    </message>
    <message>
        <source>%1, locked, %2. %3</source>
        <translation>%1, gesperrt, %2. %3</translation>
    </message>
    <message>
        <source>%1 of %2 unlocked</source>
        <translation>%1 von %2 freigeschaltet</translation>
    </message>
</context>
<context>
    <name>emberpot::AchievementsPage</name>
    <message>
        <source>Achievements</source>
        <translation>Erfolge</translation>
    </message>
</context>
<context>
    <name>emberpot::Alerts</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>emberpot::AppDelegate</name>
    <message>
        <source>Emberpot can&apos;t save its history to %1: %2.</source>
        <translation>Emberpot kann seinen Verlauf nicht in %1 speichern: %2.</translation>
    </message>
    <message>
        <source>Feeding still works. What happens now is remembered while Emberpot runs, and saved as soon as the file can be written again.</source>
        <translation>Füttern geht weiterhin. Was jetzt geschieht, merkt sich Emberpot, solange es läuft, und speichert es, sobald die Datei wieder geschrieben werden kann.</translation>
    </message>
    <message>
        <source>no record of it that can be put back</source>
        <translation>dazu gibt es keinen Eintrag, der sich zurücklegen lässt</translation>
    </message>
    <message>
        <source>no longer in the Bin</source>
        <translation>nicht mehr im Papierkorb</translation>
    </message>
    <message>
        <source>could not be put back</source>
        <translation>konnte nicht zurückgelegt werden</translation>
    </message>
    <message>
        <source>Emberpot can&apos;t change whether it starts at login</source>
        <translation>Emberpot kann nicht ändern, ob es bei der Anmeldung startet</translation>
    </message>
</context>
<context>
    <name>emberpot::ByteFormat</name>
    <message>
        <source>kB</source>
        <translation>kB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>PB</source>
        <translation>PB</translation>
    </message>
    <message>
        <source>EB</source>
        <translation>EB</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <extracomment>A size under a kilobyte: “0 bytes”, “1 byte”, “999 bytes”.</extracomment>
        <translation>
            <numerusform>%n Byte</numerusform>
            <numerusform>%n Bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::CauldronDemoView</name>
    <message>
        <source>Cauldron</source>
        <translation>Kessel</translation>
    </message>
</context>
<context>
    <name>emberpot::CauldronView</name>
    <message>
        <source>Cauldron</source>
        <translation>Kessel</translation>
    </message>
</context>
<context>
    <name>emberpot::ClipboardFiles</name>
    <message>
        <source>The clipboard did not answer.</source>
        <translation>Die Zwischenablage hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>The program that holds the clipboard is not responding, so nothing was fed. Copy the files again in the file manager, then choose Feed Copied Files once more.</source>
        <translation>Das Programm, dem die Zwischenablage gehört, reagiert nicht, darum wurde nichts verfüttert. Kopiere die Dateien im Dateimanager noch einmal und wähle dann erneut „Kopierte Dateien verfüttern“.</translation>
    </message>
    <message>
        <source>No copied files have reached Emberpot yet.</source>
        <translation>Bei Emberpot sind noch keine kopierten Dateien angekommen.</translation>
    </message>
    <message>
        <source>On this Wayland desktop, files copied in a Wayland program may reach Emberpot only after one of its windows has had the focus. Click the cauldron tile once, then choose Feed Copied Files again.</source>
        <translation>Auf diesem Wayland-Desktop erreichen Dateien, die in einem Wayland-Programm kopiert wurden, Emberpot womöglich erst, wenn eines seiner Fenster den Fokus hatte. Klicke einmal auf die Kesselkachel und wähle dann noch einmal „Kopierte Dateien verfüttern“.</translation>
    </message>
    <message>
        <source>With the wl-clipboard package installed, Emberpot can read them at once.</source>
        <translation>Mit dem Paket wl-clipboard kann Emberpot sie sofort lesen.</translation>
    </message>
</context>
<context>
    <name>emberpot::CommandLine</name>
    <message>
        <source>Usage: emberpot [OPTION…] [FILE…]
Feed files to the cauldron: they go to the Bin (or, in dissolve mode, are deleted for good).
A running Emberpot takes the files and actions of later runs.

  --action NAME                   have Emberpot do NAME: show, put-back-last, test-flames or quit
  --autostart                     start for the session: no window once set up (the login entry)
  --dbus-service                  start to answer the session bus (its service file)
  --install-file-manager-actions  add Feed to Emberpot to Thunar and Nautilus for this user
  --remove-file-manager-actions   take those away again
  --list                          print the recent records, newest first: date, size, state, path
  --porcelain                     with --list: tab-separated, UTC dates, bytes, \\ \t \n escaped
  --put-back                      put back the newest record of each FILE (of a folder, all inside)
  --probe                         print what Emberpot can see of the session (screens, the tile) and exit
  -h, --help                      show this help and exit
  --version                       show the version and exit
  --                              treat every later argument as a file

Emberpot&apos;s windows are X11 windows: under Wayland it runs through XWayland, whatever
QT_QPA_PLATFORM says about Wayland.
</source>
        <extracomment>The --help text. Keep the options and the words in capitals (FILE, NAME) as they are, and the explanations lined up in their column.</extracomment>
        <translation>Aufruf: emberpot [OPTION…] [DATEI…]
Verfüttert Dateien an den Kessel: Sie kommen in den Papierkorb (oder werden im Auflösemodus endgültig gelöscht).
Ein laufendes Emberpot übernimmt die Dateien und Aktionen späterer Aufrufe.

  --action NAME                   lässt Emberpot NAME tun: show, put-back-last, test-flames oder quit
  --autostart                     für die Sitzung starten: kein Fenster, sobald eingerichtet (der Anmeldeeintrag)
  --dbus-service                  starten, um dem Sitzungsbus zu antworten (seine Dienstdatei)
  --install-file-manager-actions  „An Emberpot verfüttern“ für diesen Benutzer zu Thunar und Nautilus hinzufügen
  --remove-file-manager-actions   das wieder entfernen
  --list                          die letzten Einträge ausgeben, neueste zuerst: Datum, Größe, Zustand, Pfad
  --porcelain                     mit --list: tabulatorgetrennt, UTC-Daten, Bytes, \\ \t \n maskiert
  --put-back                      den neuesten Eintrag jeder DATEI zurücklegen (bei einem Ordner alles darin)
  --probe                         ausgeben, was Emberpot von der Sitzung sieht (Bildschirme, die Kachel), und beenden
  -h, --help                      diese Hilfe zeigen und beenden
  --version                       die Version zeigen und beenden
  --                              jedes weitere Argument als Datei behandeln

Die Fenster von Emberpot sind X11-Fenster: Unter Wayland läuft es über XWayland, egal was
QT_QPA_PLATFORM über Wayland sagt.
</translation>
    </message>
    <message>
        <source>--action needs the name of an action</source>
        <translation>--action braucht den Namen einer Aktion</translation>
    </message>
    <message>
        <source>unknown action “%1” (one of %2)</source>
        <extracomment>%1 is the name given, %2 the list of known ones.</extracomment>
        <translation>unbekannte Aktion „%1“ (möglich sind %2)</translation>
    </message>
    <message>
        <source>refusing to feed “%1”: “.” and “..” are never fed; name the folder itself.</source>
        <translation>„%1“ wird nicht verfüttert: „.“ und „..“ werden nie verfüttert; nenne den Ordner selbst.</translation>
    </message>
    <message>
        <source>Emberpot had no file-manager actions of this user to take away.</source>
        <translation>Emberpot hatte für diesen Benutzer keine Dateimanager-Aktionen zu entfernen.</translation>
    </message>
    <message>
        <source>Another Emberpot (on another session bus or login) is using %1.</source>
        <translation>Ein anderes Emberpot (an einem anderen Sitzungsbus oder in einer anderen Anmeldung) benutzt %1.</translation>
    </message>
    <message>
        <source>another Emberpot (on another session bus or login) is using %1; quit it first.</source>
        <translation>ein anderes Emberpot (an einem anderen Sitzungsbus oder in einer anderen Anmeldung) benutzt %1; beende es zuerst.</translation>
    </message>
    <message>
        <source>Emberpot is already running</source>
        <translation>Emberpot läuft bereits</translation>
    </message>
    <message>
        <source>Quit it first.</source>
        <translation>Beende es zuerst.</translation>
    </message>
    <message>
        <source>can&apos;t make sure no other Emberpot uses %1 (%2: %3); running anyway.</source>
        <translation>kann nicht sicherstellen, dass kein anderes Emberpot %1 benutzt (%2: %3); läuft trotzdem.</translation>
    </message>
    <message>
        <source>the settings in %1 cannot be read (%2); Emberpot runs with its defaults and leaves the file as it is.</source>
        <translation>die Einstellungen in %1 lassen sich nicht lesen (%2); Emberpot läuft mit seinen Voreinstellungen und lässt die Datei, wie sie ist.</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>--install-file-manager-actions and --remove-file-manager-actions exclude each other</source>
        <translation>--install-file-manager-actions und --remove-file-manager-actions schließen einander aus</translation>
    </message>
    <message>
        <source>--porcelain goes with --list</source>
        <translation>--porcelain gehört zu --list</translation>
    </message>
    <message>
        <source>--list and --put-back take no other request</source>
        <translation>--list und --put-back nehmen keinen weiteren Auftrag an</translation>
    </message>
    <message>
        <source>--put-back needs the path of at least one item</source>
        <translation>--put-back braucht den Pfad von mindestens einem Objekt</translation>
    </message>
    <message>
        <source>the session bus started Emberpot without an X11 display it can reach (see DISPLAY in its activation environment).</source>
        <translation>der Sitzungsbus hat Emberpot ohne erreichbaren X11-Bildschirm gestartet (siehe DISPLAY in seiner Aktivierungsumgebung).</translation>
    </message>
    <message>
        <source>no display to show the cauldron on. Emberpot needs an X11 display; under Wayland it runs through XWayland.</source>
        <translation>kein Bildschirm, um den Kessel zu zeigen. Emberpot braucht einen X11-Bildschirm; unter Wayland läuft es über XWayland.</translation>
    </message>
    <message>
        <source>the running Emberpot did not take the request: %1</source>
        <translation>das laufende Emberpot hat den Auftrag nicht angenommen: %1</translation>
    </message>
    <message>
        <source>the running Emberpot did not take the files: %1</source>
        <translation>das laufende Emberpot hat die Dateien nicht angenommen: %1</translation>
    </message>
    <message>
        <source>no session bus; running on its own.</source>
        <translation>kein Sitzungsbus; läuft für sich allein.</translation>
    </message>
</context>
<context>
    <name>emberpot::Disposer</name>
    <message>
        <source>Couldn&apos;t put back %1: the volume of %2 is not mounted.</source>
        <translation>%1 konnte nicht zurückgelegt werden: Der Datenträger von %2 ist nicht eingehängt.</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete %1: the volume at %2 is not mounted.</source>
        <translation>%1 konnte nicht gelöscht werden: Der Datenträger unter %2 ist nicht eingehängt.</translation>
    </message>
    <message>
        <source>Couldn&apos;t move “%1” to the Bin: %2.</source>
        <translation>„%1“ konnte nicht in den Papierkorb verschoben werden: %2.</translation>
    </message>
    <message>
        <source>Couldn&apos;t dissolve “%1”: %2.</source>
        <translation>„%1“ konnte nicht aufgelöst werden: %2.</translation>
    </message>
    <message>
        <source>Couldn&apos;t put back “%1”: every free name is taken.</source>
        <translation>„%1“ konnte nicht zurückgelegt werden: Alle freien Namen sind vergeben.</translation>
    </message>
</context>
<context>
    <name>emberpot::DissolveBadge</name>
    <message>
        <source>Dissolving forever</source>
        <translation>Löst für immer auf</translation>
    </message>
    <message>
        <source>Drops skip the Bin. Click to change in Settings.</source>
        <translation>Abgelegtes umgeht den Papierkorb. Klicken, um das in den Einstellungen zu ändern.</translation>
    </message>
</context>
<context>
    <name>emberpot::DockTileWindow</name>
    <message>
        <source>Drop files here to feed the cauldron.</source>
        <translation>Dateien hier ablegen, um den Kessel zu füttern.</translation>
    </message>
</context>
<context>
    <name>emberpot::FailureAlert</name>
    <message>
        <source>…and %1 more.</source>
        <translation>…und %1 weitere.</translation>
    </message>
    <message>
        <source>The cauldron rejected %1</source>
        <extracomment>%1 is the name of the item.</extracomment>
        <translation>Der Kessel hat %1 verschmäht</translation>
    </message>
    <message numerus="yes">
        <source>The cauldron rejected %n item(s)</source>
        <translation>
            <numerusform>Der Kessel hat %n Objekt verschmäht</numerusform>
            <numerusform>Der Kessel hat %n Objekte verschmäht</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn&apos;t put back %1</source>
        <translation>%1 konnte nicht zurückgelegt werden</translation>
    </message>
    <message numerus="yes">
        <source>Couldn&apos;t put back %n item(s)</source>
        <translation>
            <numerusform>%n Objekt konnte nicht zurückgelegt werden</numerusform>
            <numerusform>%n Objekte konnten nicht zurückgelegt werden</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn&apos;t delete %1</source>
        <translation>%1 konnte nicht gelöscht werden</translation>
    </message>
    <message numerus="yes">
        <source>Couldn&apos;t delete %n item(s)</source>
        <translation>
            <numerusform>%n Objekt konnte nicht gelöscht werden</numerusform>
            <numerusform>%n Objekte konnten nicht gelöscht werden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::FileError</name>
    <message>
        <source>%1 is no longer in the Bin.</source>
        <translation>%1 ist nicht mehr im Papierkorb.</translation>
    </message>
</context>
<context>
    <name>emberpot::FileUrl</name>
    <message>
        <source>Only local files and folders can be fed.</source>
        <translation>Nur lokale Dateien und Ordner lassen sich verfüttern.</translation>
    </message>
    <message>
        <source>It is on another computer, “%1”; only local files and folders can be fed.</source>
        <translation>Es liegt auf einem anderen Rechner, „%1“; nur lokale Dateien und Ordner lassen sich verfüttern.</translation>
    </message>
    <message>
        <source>Its URI has a query (“?…”), which names no file.</source>
        <translation>Seine URI hat eine Abfrage („?…“), und die benennt keine Datei.</translation>
    </message>
    <message>
        <source>Its URI has a fragment (“#…”), which names no file.</source>
        <translation>Seine URI hat ein Fragment („#…“), und das benennt keine Datei.</translation>
    </message>
    <message>
        <source>Its URI holds a control character that is not percent-encoded.</source>
        <translation>Seine URI enthält ein Steuerzeichen, das nicht prozentkodiert ist.</translation>
    </message>
    <message>
        <source>Its URI has a “%” that is not followed by two hexadecimal digits.</source>
        <translation>Seine URI hat ein „%“, dem keine zwei Hexadezimalziffern folgen.</translation>
    </message>
    <message>
        <source>Its URI encodes a NUL byte (%00), which no file name can hold.</source>
        <translation>Seine URI kodiert ein NUL-Byte (%00), das kein Dateiname enthalten kann.</translation>
    </message>
    <message>
        <source>Its URI encodes a slash (%2F) inside a name, which no file name can hold.</source>
        <translation>Seine URI kodiert einen Schrägstrich (%2F) in einem Namen, den kein Dateiname enthalten kann.</translation>
    </message>
    <message>
        <source>Its URI names no absolute path.</source>
        <translation>Seine URI nennt keinen absoluten Pfad.</translation>
    </message>
    <message>
        <source>Its URI is not well formed.</source>
        <translation>Seine URI ist nicht wohlgeformt.</translation>
    </message>
</context>
<context>
    <name>emberpot::FlameOverlayWindow</name>
    <message>
        <source>Emberpot flames</source>
        <translation>Emberpot-Flammen</translation>
    </message>
</context>
<context>
    <name>emberpot::FolderAccess</name>
    <message>
        <source>Desktop</source>
        <extracomment>The name of a standard folder in the home folder, as the onboarding&apos;s folder row shows it.</extracomment>
        <translation>Schreibtisch</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
</context>
<context>
    <name>emberpot::FolderTile</name>
    <message>
        <source>%1: %2</source>
        <extracomment>A folder row&apos;s name for screen readers: the folder, then its state (“Documents: can be read”).</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>emberpot::FreedesktopBin</name>
    <message>
        <source>Couldn&apos;t move %1 to the Bin: %2.</source>
        <translation>%1 konnte nicht in den Papierkorb verschoben werden: %2.</translation>
    </message>
    <message>
        <source>it is the Bin itself</source>
        <translation>es ist der Papierkorb selbst</translation>
    </message>
    <message>
        <source>it is already in the Bin</source>
        <translation>es liegt schon im Papierkorb</translation>
    </message>
    <message>
        <source>it belongs to the Bin</source>
        <translation>es gehört zum Papierkorb</translation>
    </message>
    <message>
        <source>it holds the settings of your apps</source>
        <translation>darin liegen die Einstellungen deiner Programme</translation>
    </message>
    <message>
        <source>it holds the data of your apps</source>
        <translation>darin liegen die Daten deiner Programme</translation>
    </message>
    <message>
        <source>it holds the caches of your apps</source>
        <translation>darin liegen die Zwischenspeicher deiner Programme</translation>
    </message>
    <message>
        <source>%1: its Bin folder is a link or belongs to another user.</source>
        <translation>%1: Sein Papierkorbordner ist ein Verweis oder gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <source>%1: the folder %2 belongs to another user.</source>
        <translation>%1: Der Ordner %2 gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <source>%1: other users can write in the folder %2.</source>
        <translation>%1: Andere Benutzer können in den Ordner %2 schreiben.</translation>
    </message>
    <message>
        <source>%1: the folder %2 is read-only.</source>
        <translation>%1: Der Ordner %2 ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>%1: %2 is not a folder.</source>
        <translation>%1: %2 ist kein Ordner.</translation>
    </message>
    <message>
        <source>%1: the folder %2 can&apos;t be reached or made: %3.</source>
        <translation>%1: Der Ordner %2 lässt sich weder erreichen noch anlegen: %3.</translation>
    </message>
    <message>
        <source>%1: the volume of its Bin is read-only.</source>
        <translation>%1: Der Datenträger seines Papierkorbs ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>%1: the folder %2 is on another volume than the Bin, and items are never copied between volumes.</source>
        <translation>%1: Der Ordner %2 liegt auf einem anderen Datenträger als der Papierkorb, und zwischen Datenträgern wird nie kopiert.</translation>
    </message>
    <message>
        <source>it is the root folder</source>
        <translation>es ist der Wurzelordner</translation>
    </message>
    <message>
        <source>it is your home folder</source>
        <translation>es ist dein persönlicher Ordner</translation>
    </message>
    <message>
        <source>it holds your home folder</source>
        <translation>darin liegt dein persönlicher Ordner</translation>
    </message>
    <message>
        <source>it holds the Bin itself</source>
        <translation>darin liegt der Papierkorb selbst</translation>
    </message>
    <message>
        <source>not a file or folder path</source>
        <translation>kein Pfad einer Datei oder eines Ordners</translation>
    </message>
    <message>
        <source>its volume has no Bin that can be used</source>
        <translation>sein Datenträger hat keinen nutzbaren Papierkorb</translation>
    </message>
    <message>
        <source>Couldn&apos;t put back %1</source>
        <translation>%1 konnte nicht zurückgelegt werden</translation>
    </message>
    <message>
        <source>%1: the volume of %2 is not mounted.</source>
        <translation>%1: Der Datenträger von %2 ist nicht eingehängt.</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete %1</source>
        <translation>%1 konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>%1: the volume at %2 is not mounted.</source>
        <translation>%1: Der Datenträger unter %2 ist nicht eingehängt.</translation>
    </message>
    <message>
        <source>“%1” inside it: </source>
        <translation>„%1“ darin: </translation>
    </message>
</context>
<context>
    <name>emberpot::FreedesktopNotifier</name>
    <message>
        <source>Open Emberpot</source>
        <translation>Emberpot öffnen</translation>
    </message>
</context>
<context>
    <name>emberpot::HistoryCommand</name>
    <message>
        <source>no session bus, so no running Emberpot to ask.</source>
        <translation>kein Sitzungsbus, also kein laufendes Emberpot, das man fragen könnte.</translation>
    </message>
    <message>
        <source>Emberpot is not running and could not be started.</source>
        <translation>Emberpot läuft nicht und konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>the running Emberpot did not answer: %1</source>
        <translation>das laufende Emberpot hat nicht geantwortet: %1</translation>
    </message>
    <message>
        <source>Put back</source>
        <extracomment>A record&apos;s state in the list --list prints: the item was put back where it came from.</extracomment>
        <translation>Zurückgelegt</translation>
    </message>
    <message>
        <source>Deleted immediately</source>
        <translation>Sofort gelöscht</translation>
    </message>
    <message>
        <source>No longer in the Bin</source>
        <translation>Nicht mehr im Papierkorb</translation>
    </message>
    <message>
        <source>Dissolved</source>
        <translation>Aufgelöst</translation>
    </message>
    <message>
        <source>In the Bin</source>
        <translation>Im Papierkorb</translation>
    </message>
    <message>
        <source>could not be put back</source>
        <translation>konnte nicht zurückgelegt werden</translation>
    </message>
</context>
<context>
    <name>emberpot::HistoryList</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
</context>
<context>
    <name>emberpot::HistoryPage</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Nothing has been sacrificed yet.</source>
        <translation>Noch wurde nichts geopfert.</translation>
    </message>
    <message>
        <source>Drop files on the cauldron tile to feed the cauldron.</source>
        <translation>Leg Dateien auf der Kesselkachel ab, um den Kessel zu füttern.</translation>
    </message>
    <message>
        <source>Test the flames</source>
        <translation>Flammen testen</translation>
    </message>
    <message numerus="yes">
        <source>Restore %n File(s)</source>
        <extracomment>The button under the history list; %n is the number of picked records.</extracomment>
        <translation>
            <numerusform>Datei wiederherstellen</numerusform>
            <numerusform>%n Dateien wiederherstellen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n File(s)…</source>
        <translation>
            <numerusform>Datei löschen…</numerusform>
            <numerusform>%n Dateien löschen…</numerusform>
        </translation>
    </message>
    <message>
        <source>History item actions</source>
        <translation>Aktionen für Verlaufseinträge</translation>
    </message>
</context>
<context>
    <name>emberpot::HistoryRow</name>
    <message>
        <source>Restore</source>
        <extracomment>A screen reader&apos;s name of the button that puts a history record&apos;s item back.</extracomment>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Restore to where it came from</source>
        <translation>Dorthin wiederherstellen, wo es herkam</translation>
    </message>
    <message>
        <source>Restore to %1</source>
        <extracomment>%1 is a folder&apos;s path.</extracomment>
        <translation>Nach %1 wiederherstellen</translation>
    </message>
    <message>
        <source>From %1</source>
        <extracomment>%1 is the folder a history record&apos;s item was fed from.</extracomment>
        <translation>Aus %1</translation>
    </message>
    <message>
        <source>Put back</source>
        <extracomment>A history record&apos;s state: the item was put back where it came from.</extracomment>
        <translation>Zurückgelegt</translation>
    </message>
    <message>
        <source>Deleted immediately</source>
        <translation>Sofort gelöscht</translation>
    </message>
    <message>
        <source>No longer in the Bin</source>
        <translation>Nicht mehr im Papierkorb</translation>
    </message>
</context>
<context>
    <name>emberpot::InstanceLock</name>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine normale Datei</translation>
    </message>
</context>
<context>
    <name>emberpot::IntakePipeline</name>
    <message numerus="yes">
        <source>Dissolve %n item(s) forever?</source>
        <extracomment>The singular form names no number: “Dissolve this item forever?”.</extracomment>
        <translation>
            <numerusform>Dieses Objekt für immer auflösen?</numerusform>
            <numerusform>%n Objekte für immer auflösen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Dissolve mode skips the Bin. There is no Put Back.</source>
        <translation>Im Auflösemodus wird der Papierkorb übergangen. Zurücklegen gibt es nicht.</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <extracomment>A button: dissolve the items (delete them for good).</extracomment>
        <translation>Auflösen</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>Nicht mehr fragen</translation>
    </message>
    <message>
        <source>Only local files and folders can be fed.</source>
        <translation>Nur lokale Dateien und Ordner lassen sich verfüttern.</translation>
    </message>
    <message>
        <source>Refused %1: its name holds a NUL byte, which no file name can.</source>
        <translation>%1 abgelehnt: Sein Name enthält ein NUL-Byte, das kein Dateiname enthalten kann.</translation>
    </message>
    <message>
        <source>Refused %1: “.” and “..” are never fed; name the folder itself.</source>
        <translation>%1 abgelehnt: „.“ und „..“ werden nie verfüttert; nenne den Ordner selbst.</translation>
    </message>
    <message>
        <source>Couldn&apos;t find %1: %2.</source>
        <translation>%1 nicht gefunden: %2.</translation>
    </message>
</context>
<context>
    <name>emberpot::LoginToggle</name>
    <message>
        <source>Start Emberpot at login</source>
        <translation>Emberpot bei der Anmeldung starten</translation>
    </message>
</context>
<context>
    <name>emberpot::MainMenu</name>
    <message>
        <source>E&amp;mberpot</source>
        <translation>E&amp;mberpot</translation>
    </message>
    <message>
        <source>&amp;About Emberpot</source>
        <translation>&amp;Über Emberpot</translation>
    </message>
    <message>
        <source>Check for &amp;Updates…</source>
        <translation>Nach A&amp;ktualisierungen suchen…</translation>
    </message>
    <message>
        <source>&amp;Emberpot…</source>
        <translation>&amp;Emberpot…</translation>
    </message>
    <message>
        <source>Set Up &amp;Permissions…</source>
        <translation>Be&amp;rechtigungen einrichten…</translation>
    </message>
    <message>
        <source>&amp;Hide Emberpot</source>
        <translation>Emberpot a&amp;usblenden</translation>
    </message>
    <message>
        <source>&amp;Quit Emberpot</source>
        <translation>Emberpot &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles &amp;markieren</translation>
    </message>
    <message>
        <source>De&amp;bug</source>
        <translation>&amp;Debug</translation>
    </message>
    <message>
        <source>&amp;Unlock Everything</source>
        <translation>Alles &amp;freischalten</translation>
    </message>
    <message>
        <source>&amp;Reset Progress</source>
        <translation>Fortschritt &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Minimise</source>
        <translation>M&amp;inimieren</translation>
    </message>
    <message>
        <source>Version %1

Copyright © %2 The Emberpot developers.
Released under the MIT License.</source>
        <translation>Version %1

Copyright © %2 Die Emberpot-Entwickler.
Veröffentlicht unter der MIT-Lizenz.</translation>
    </message>
</context>
<context>
    <name>emberpot::MenuStats</name>
    <message numerus="yes">
        <source>sacrifice(s)</source>
        <extracomment>Follows the total number of items fed: “3 sacrifices · 12.4 MB consumed · 2 day streak”.</extracomment>
        <translation>
            <numerusform>Opfergabe</numerusform>
            <numerusform>Opfergaben</numerusform>
        </translation>
    </message>
    <message>
        <source>consumed</source>
        <translation>verschlungen</translation>
    </message>
    <message numerus="yes">
        <source>day streak</source>
        <translation>
            <numerusform>Tag in Folge</numerusform>
            <numerusform>Tage in Folge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Today: %n item(s), %1</source>
        <extracomment>%1 is the size fed today (“12.4 MB”).</extracomment>
        <translation>
            <numerusform>Heute: %n Objekt, %1</numerusform>
            <numerusform>Heute: %n Objekte, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2 achievements</source>
        <translation>%1 von %2 Erfolgen</translation>
    </message>
</context>
<context>
    <name>emberpot::Mock</name>
    <message>
        <source>Session</source>
        <extracomment>A mock of the login screen&apos;s list of sessions; its entries should read as that screen does in this language.</extracomment>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>GNOME on Xorg</source>
        <translation>GNOME unter Xorg</translation>
    </message>
    <message>
        <source>Xfce Session</source>
        <translation>Xfce-Sitzung</translation>
    </message>
    <message>
        <source>Picture of a login screen’s session list with GNOME on Xorg chosen</source>
        <translation>Bild der Sitzungsliste eines Anmeldebildschirms, in der „GNOME unter Xorg“ gewählt ist</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>A mock of a file manager&apos;s context menu: its items and key names read as the file managers&apos; own do in this language (“Ctrl+C”, “Delete”).</extracomment>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Strg+C</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>In den Papierkorb werfen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Feed to Emberpot</source>
        <translation>An Emberpot verfüttern</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Picture of a file manager’s context menu with Feed to Emberpot highlighted</source>
        <translation>Bild des Kontextmenüs eines Dateimanagers, in dem „An Emberpot verfüttern“ hervorgehoben ist</translation>
    </message>
    <message>
        <source>Documents Properties</source>
        <extracomment>A mock of a folder&apos;s Properties window, Permissions tab.</extracomment>
        <translation>Eigenschaften von Dokumente</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Zugriffsrechte</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Eigentümer</translation>
    </message>
    <message>
        <source>Me</source>
        <translation>Ich</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Zugriff</translation>
    </message>
    <message>
        <source>Read and write</source>
        <translation>Lesen und Schreiben</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Nur lesen</translation>
    </message>
    <message>
        <source>Picture of a folder’s Properties, Permissions, with Access: Read and write</source>
        <translation>Bild der Eigenschaften eines Ordners, Zugriffsrechte, mit Zugriff: Lesen und Schreiben</translation>
    </message>
</context>
<context>
    <name>emberpot::Onboarding</name>
    <message>
        <source>can be read</source>
        <translation>lesbar</translation>
    </message>
    <message>
        <source>none</source>
        <extracomment>A folder row&apos;s state: there is no such folder (“Downloads: none”).</extracomment>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>Welcome to Emberpot</source>
        <translation>Willkommen bei Emberpot</translation>
    </message>
    <message>
        <source>Let Emberpot catch the Delete key</source>
        <translation>Lass Emberpot die Entf-Taste abfangen</translation>
    </message>
    <message>
        <source>Add “Feed to Emberpot” to your file manager</source>
        <translation>„An Emberpot verfüttern“ zum Dateimanager hinzufügen</translation>
    </message>
    <message>
        <source>Let Emberpot see your files</source>
        <translation>Lass Emberpot deine Dateien sehen</translation>
    </message>
    <message>
        <source>Ready</source>
        <extracomment>The last page&apos;s title: the set-up is done.</extracomment>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Drop files on the cauldron tile. A flame carries them to the Bin.</source>
        <translation>Leg Dateien auf der Kesselkachel ab. Eine Flamme trägt sie in den Papierkorb.</translation>
    </message>
    <message>
        <source>Your X11 session lets Emberpot catch Delete in the file manager.</source>
        <translation>Deine X11-Sitzung erlaubt Emberpot, Entf im Dateimanager abzufangen.</translation>
    </message>
    <message>
        <source>Wayland lets no program catch keys meant for another. To use Delete, choose an X11 session (such as “GNOME on Xorg”) at the login screen.</source>
        <translation>Unter Wayland darf kein Programm Tasten abfangen, die für ein anderes bestimmt sind. Für Entf wähle am Anmeldebildschirm eine X11-Sitzung (etwa „GNOME unter Xorg“).</translation>
    </message>
    <message>
        <source>Right-click files in Thunar, Nautilus, Dolphin, Nemo or Caja and feed them to the cauldron.</source>
        <translation>Klicke Dateien in Thunar, Nautilus, Dolphin, Nemo oder Caja mit rechts an und verfüttere sie an den Kessel.</translation>
    </message>
    <message>
        <source>Emberpot checks that your Desktop, Documents and Downloads folders can be read.</source>
        <translation>Emberpot prüft, ob sich deine Ordner Schreibtisch, Dokumente und Downloads lesen lassen.</translation>
    </message>
    <message>
        <source>Drop files on the cauldron tile, or press Delete in the file manager.</source>
        <translation>Leg Dateien auf der Kesselkachel ab oder drück im Dateimanager Entf.</translation>
    </message>
    <message>
        <source>Drop files on the cauldron tile, or right-click them and choose Feed to Emberpot.</source>
        <translation>Leg Dateien auf der Kesselkachel ab oder klicke sie mit rechts an und wähle „An Emberpot verfüttern“.</translation>
    </message>
    <message>
        <source>Start Feeding</source>
        <translation>Losfüttern</translation>
    </message>
    <message>
        <source>Continue</source>
        <extracomment>A button: adds the “Feed to Emberpot” action to the file managers.</extracomment>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Check Folders</source>
        <translation>Ordner prüfen</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Verfügbar</translation>
    </message>
    <message>
        <source>Not available in this session</source>
        <translation>In dieser Sitzung nicht verfügbar</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Hinzugefügt</translation>
    </message>
    <message>
        <source>Not added yet</source>
        <translation>Noch nicht hinzugefügt</translation>
    </message>
    <message>
        <source>Not checked yet</source>
        <translation>Noch nicht geprüft</translation>
    </message>
    <message>
        <source>Files dropped on the cauldron tile never need this.</source>
        <translation>Für Dateien, die du auf der Kesselkachel ablegst, braucht es das nie.</translation>
    </message>
    <message>
        <source>Open your home folder to fix the missing folders…</source>
        <translation>Persönlichen Ordner öffnen und fehlende Ordner anlegen…</translation>
    </message>
    <message>
        <source>See these steps again any time: Emberpot menu &gt; Set Up Permissions…</source>
        <translation>Diese Schritte kannst du jederzeit wiederholen: Menü Emberpot &gt; Berechtigungen einrichten…</translation>
    </message>
    <message>
        <source>Also feed with a key: Delete in Thunar, F12 in Nautilus</source>
        <translation>Auch per Taste füttern: Entf in Thunar, F12 in Nautilus</translation>
    </message>
</context>
<context>
    <name>emberpot::OnboardingWindow</name>
    <message>
        <source>Welcome to Emberpot</source>
        <translation>Willkommen bei Emberpot</translation>
    </message>
</context>
<context>
    <name>emberpot::PageDots</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>emberpot::PermissionAlerts</name>
    <message>
        <source>Emberpot can&apos;t see what&apos;s selected in the file manager</source>
        <translation>Emberpot kann nicht sehen, was im Dateimanager ausgewählt ist</translation>
    </message>
    <message>
        <source>To send Delete to the cauldron, Emberpot needs an X11 session with the XTest and XFixes extensions; under Wayland it cannot work.</source>
        <translation>Damit Entf im Kessel landet, braucht Emberpot eine X11-Sitzung mit den Erweiterungen XTest und XFixes; unter Wayland geht das nicht.</translation>
    </message>
    <message>
        <source>Or turn off &quot;%1&quot; in the Emberpot window.</source>
        <extracomment>%1 is the title of the Settings toggle “Delete in the file manager feeds the cauldron”.</extracomment>
        <translation>Oder schalte „%1“ im Emberpot-Fenster aus.</translation>
    </message>
</context>
<context>
    <name>emberpot::PosixFileSystem</name>
    <message>
        <source>“%1” inside it: </source>
        <translation>„%1“ darin: </translation>
    </message>
    <message>
        <source>Couldn&apos;t dissolve %1: %2%3.</source>
        <translation>%1 konnte nicht aufgelöst werden: %2%3.</translation>
    </message>
</context>
<context>
    <name>emberpot::Progression</name>
    <message>
        <source>Unlocked the %1 cauldron.</source>
        <extracomment>Follows an achievement&apos;s flavour text in its notification; %1 is the name of the skin it rewards.</extracomment>
        <translation>Kessel „%1“ freigeschaltet.</translation>
    </message>
    <message>
        <source>Achievement: %1</source>
        <extracomment>A notification&apos;s title; %1 is the achievement&apos;s title.</extracomment>
        <translation>Erfolg: %1</translation>
    </message>
</context>
<context>
    <name>emberpot::PutBack</name>
    <message>
        <source>Are you sure you want to delete “%1” immediately?</source>
        <translation>Möchtest du „%1“ wirklich sofort löschen?</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to delete these %n item(s) immediately?</source>
        <translation>
            <numerusform>Möchtest du dieses Objekt wirklich sofort löschen?</numerusform>
            <numerusform>Möchtest du diese %n Objekte wirklich sofort löschen?</numerusform>
        </translation>
    </message>
    <message>
        <source>You can’t undo this action.</source>
        <translation>Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A button of the alert that asks before deleting records&apos; items for good.</extracomment>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>emberpot::RegularFile</name>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>es existiert nicht</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine normale Datei</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>es ist größer als %1</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine normale Datei</translation>
    </message>
    <message>
        <source>%1 is larger than %2</source>
        <translation>%1 ist größer als %2</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 lässt sich nicht lesen: %2</translation>
    </message>
</context>
<context>
    <name>emberpot::RelativeTime</name>
    <message>
        <source>just now</source>
        <translation>gerade eben</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>vor %n Minute</numerusform>
            <numerusform>vor %n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>vor %n Stunde</numerusform>
            <numerusform>vor %n Stunden</numerusform>
        </translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>gestern</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>vor %n Tag</numerusform>
            <numerusform>vor %n Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>last week</source>
        <translation>letzte Woche</translation>
    </message>
    <message numerus="yes">
        <source>%n week(s) ago</source>
        <translation>
            <numerusform>vor %n Woche</numerusform>
            <numerusform>vor %n Wochen</numerusform>
        </translation>
    </message>
    <message>
        <source>last month</source>
        <translation>letzten Monat</translation>
    </message>
    <message numerus="yes">
        <source>%n month(s) ago</source>
        <translation>
            <numerusform>vor %n Monat</numerusform>
            <numerusform>vor %n Monaten</numerusform>
        </translation>
    </message>
    <message>
        <source>last year</source>
        <translation>letztes Jahr</translation>
    </message>
    <message numerus="yes">
        <source>%n year(s) ago</source>
        <translation>
            <numerusform>vor %n Jahr</numerusform>
            <numerusform>vor %n Jahren</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::SacrificeCommand</name>
    <message numerus="yes">
        <source>Sacrifice of %n Item(s)</source>
        <extracomment>What a batch is called after “Undo” or “Put Back” (“Undo Sacrifice of 3 Items”); the singular form names no number.</extracomment>
        <translation>
            <numerusform>Opfergabe</numerusform>
            <numerusform>Opfergabe von %n Objekten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::SettingsDefaults</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>%1 (it could not be read, so it is left as it is)</source>
        <translation>%1 (sie ließ sich nicht lesen und bleibt darum, wie sie ist)</translation>
    </message>
    <message>
        <source>“%1” is not a regular file</source>
        <translation>„%1“ ist keine normale Datei</translation>
    </message>
    <message>
        <source>“%1” is held by another program or is in the way</source>
        <translation>„%1“ wird von einem anderen Programm gehalten oder steht im Weg</translation>
    </message>
</context>
<context>
    <name>emberpot::SettingsPage</name>
    <message>
        <source>Drop files on the cauldron tile to feed the cauldron.</source>
        <translation>Leg Dateien auf der Kesselkachel ab, um den Kessel zu füttern.</translation>
    </message>
    <message>
        <source>Dissolve forever</source>
        <translation>Für immer auflösen</translation>
    </message>
    <message>
        <source>Dissolve skips the Bin entirely. Gone means gone.</source>
        <translation>Auflösen übergeht den Papierkorb ganz. Weg ist weg.</translation>
    </message>
    <message>
        <source>Off: sacrifices go to the Bin, where Put Back still works.</source>
        <translation>Aus: Opfergaben landen im Papierkorb, wo Zurücklegen noch geht.</translation>
    </message>
    <message>
        <source>Ask before dissolving</source>
        <translation>Vor dem Auflösen fragen</translation>
    </message>
    <message>
        <source>Sizzle sound</source>
        <translation>Brutzelgeräusch</translation>
    </message>
    <message>
        <source>Flames rise above the tile</source>
        <translation>Flammen steigen über die Kachel</translation>
    </message>
    <message>
        <source>Show in the system tray</source>
        <translation>Im Infobereich anzeigen</translation>
    </message>
    <message>
        <source>Delete in the file manager feeds the cauldron</source>
        <translation>Entf im Dateimanager füttert den Kessel</translation>
    </message>
    <message>
        <source>Or right-click files and choose Feed to Emberpot.</source>
        <translation>Oder klicke Dateien mit rechts an und wähle „An Emberpot verfüttern“.</translation>
    </message>
    <message>
        <source>Delete in the file manager needs an X11 session.</source>
        <translation>Entf im Dateimanager braucht eine X11-Sitzung.</translation>
    </message>
    <message>
        <source>Delete in the file manager needs the X server’s XTest and XFixes extensions.</source>
        <translation>Entf im Dateimanager braucht die Erweiterungen XTest und XFixes des X-Servers.</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>A button: adds the “Feed to Emberpot” action to the file managers.</extracomment>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add “Feed to Emberpot” to your file manager</source>
        <translation>„An Emberpot verfüttern“ zum Dateimanager hinzufügen</translation>
    </message>
    <message>
        <source>This desktop shows no system tray; GNOME needs an extension for one.</source>
        <translation>Dieser Desktop zeigt keinen Infobereich; GNOME braucht dafür eine Erweiterung.</translation>
    </message>
</context>
<context>
    <name>emberpot::Skin</name>
    <message>
        <source>Iron</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Eisen</translation>
    </message>
    <message>
        <source>The one you started with.</source>
        <translation>Der, mit dem alles anfing.</translation>
    </message>
    <message>
        <source>Copper</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Kupfer</translation>
    </message>
    <message>
        <source>Warm metal, same old acid.</source>
        <translation>Warmes Metall, dieselbe alte Säure.</translation>
    </message>
    <message>
        <source>Cobalt</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Kobalt</translation>
    </message>
    <message>
        <source>Blue flame. Burns colder, or so it claims.</source>
        <translation>Blaue Flamme. Brennt kälter, behauptet sie jedenfalls.</translation>
    </message>
    <message>
        <source>Witchfire</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Hexenfeuer</translation>
    </message>
    <message>
        <source>Violet acid in a dark pot.</source>
        <translation>Violette Säure in einem dunklen Topf.</translation>
    </message>
    <message>
        <source>Verdigris</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Grünspan</translation>
    </message>
    <message>
        <source>Weathered bronze with a mossy patina.</source>
        <translation>Verwitterte Bronze mit moosiger Patina.</translation>
    </message>
    <message>
        <source>Rust</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Rost</translation>
    </message>
    <message>
        <source>It has seen things. Folders, mostly.</source>
        <translation>Der hat schon einiges gesehen. Vor allem Ordner.</translation>
    </message>
    <message>
        <source>Lava</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Lava</translation>
    </message>
    <message>
        <source>Basalt pot, magma inside.</source>
        <translation>Basalttopf, Magma drin.</translation>
    </message>
    <message>
        <source>Bone</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Knochen</translation>
    </message>
    <message>
        <source>Bleached pot, something grinning in the broth.</source>
        <translation>Ausgebleichter Topf, in der Brühe grinst etwas.</translation>
    </message>
    <message>
        <source>Frost</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Frost</translation>
    </message>
    <message>
        <source>Rime on the iron. The flame does not melt it.</source>
        <translation>Raureif auf dem Eisen. Die Flamme taut ihn nicht.</translation>
    </message>
    <message>
        <source>Obsidian</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Obsidian</translation>
    </message>
    <message>
        <source>Volcanic glass. Reflects nothing good.</source>
        <translation>Vulkanglas. Spiegelt nichts Gutes.</translation>
    </message>
    <message>
        <source>Abyss</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Abgrund</translation>
    </message>
    <message>
        <source>Pulled from somewhere very deep.</source>
        <translation>Aus ganz tiefer Tiefe heraufgeholt.</translation>
    </message>
    <message>
        <source>Mahogany</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Mahagoni</translation>
    </message>
    <message>
        <source>Carved from a thousand empty folders.</source>
        <translation>Geschnitzt aus tausend leeren Ordnern.</translation>
    </message>
    <message>
        <source>Void</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Leere</translation>
    </message>
    <message>
        <source>A terabyte went in. Nothing came out.</source>
        <translation>Ein Terabyte ging hinein. Heraus kam nichts.</translation>
    </message>
    <message>
        <source>Starlight</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Sternenlicht</translation>
    </message>
    <message>
        <source>A year of daily offerings. The pot glows on its own.</source>
        <translation>Ein Jahr tägliche Gaben. Der Kessel leuchtet von selbst.</translation>
    </message>
    <message>
        <source>Gold</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Ten thousand souls buy a lot of gilding.</source>
        <translation>Für zehntausend Seelen gibt es reichlich Blattgold.</translation>
    </message>
</context>
<context>
    <name>emberpot::SkinChoice</name>
    <message>
        <source>a very hard achievement</source>
        <extracomment>Stands in for the title of a secret achievement: “Locked: a very hard achievement”.</extracomment>
        <translation>ein sehr schwerer Erfolg</translation>
    </message>
    <message>
        <source>Locked: %1</source>
        <extracomment>A locked skin&apos;s tip; %1 is the title of the achievement that unlocks it.</extracomment>
        <translation>Gesperrt: %1</translation>
    </message>
    <message>
        <source>keep feeding the cauldron</source>
        <translation>füttere den Kessel weiter</translation>
    </message>
    <message>
        <source>%1, locked</source>
        <extracomment>A screen reader&apos;s name of a skin tile; %1 is the skin&apos;s name.</extracomment>
        <translation>%1, gesperrt</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <translation>%1, ausgewählt</translation>
    </message>
</context>
<context>
    <name>emberpot::SkinsPage</name>
    <message>
        <source>Skins</source>
        <translation>Skins</translation>
    </message>
    <message>
        <source>Cauldron skins</source>
        <translation>Kesselskins</translation>
    </message>
</context>
<context>
    <name>emberpot::StatsWindow</name>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Achievements</source>
        <translation>Erfolge</translation>
    </message>
    <message>
        <source>Skins</source>
        <extracomment>A tab of the main window: the gallery of the cauldron&apos;s looks.</extracomment>
        <translation>Skins</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message numerus="yes">
        <source>sacrifice(s)</source>
        <extracomment>Under the total number of items fed, shown in large digits above it.</extracomment>
        <translation>
            <numerusform>Opfergabe</numerusform>
            <numerusform>Opfergaben</numerusform>
        </translation>
    </message>
    <message>
        <source>consumed</source>
        <extracomment>Under the total size fed (“12.4 MB”).</extracomment>
        <translation>verschlungen</translation>
    </message>
    <message numerus="yes">
        <source>day streak</source>
        <extracomment>Under the number of days in a row with feeding.</extracomment>
        <translation>
            <numerusform>Tag in Folge</numerusform>
            <numerusform>Tage in Folge</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::ThunarAccels</name>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>es ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>line %1 is not a key binding</source>
        <translation>Zeile %1 ist keine Tastenbelegung</translation>
    </message>
</context>
<context>
    <name>emberpot::ThunarActions</name>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>es ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>its outermost element is &lt;%1&gt;, not &lt;actions&gt;</source>
        <translation>sein äußerstes Element ist &lt;%1&gt;, nicht &lt;actions&gt;</translation>
    </message>
    <message>
        <source>it is not well-formed XML (line %1, column %2: %3)</source>
        <translation>es ist kein wohlgeformtes XML (Zeile %1, Spalte %2: %3)</translation>
    </message>
    <message>
        <source>it has no &lt;actions&gt; element</source>
        <translation>es hat kein &lt;actions&gt;-Element</translation>
    </message>
</context>
<context>
    <name>emberpot::TickLine</name>
    <message>
        <source>Done</source>
        <extracomment>What a screen reader says for the tick before a status line.</extracomment>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Not done</source>
        <translation>Nicht erledigt</translation>
    </message>
</context>
<context>
    <name>emberpot::TrayMenu</name>
    <message>
        <source>Cauldron</source>
        <extracomment>The tray menu&apos;s submenu of cauldron skins.</extracomment>
        <translation>Kessel</translation>
    </message>
    <message>
        <source>Recent Sacrifices</source>
        <translation>Letzte Opfergaben</translation>
    </message>
    <message>
        <source>Nothing has been sacrificed yet</source>
        <translation>Noch wurde nichts geopfert</translation>
    </message>
    <message>
        <source>Put Back to %1</source>
        <translation>Zurücklegen nach %1</translation>
    </message>
    <message>
        <source>Quick Actions</source>
        <translation>Schnellaktionen</translation>
    </message>
    <message>
        <source>Feed Copied Files</source>
        <translation>Kopierte Dateien verfüttern</translation>
    </message>
    <message>
        <source>Put Back %1</source>
        <extracomment>%1 is what the last batch was called (“Sacrifice”, “Sacrifice of 3 Items”).</extracomment>
        <translation>%1 zurücklegen</translation>
    </message>
    <message>
        <source>Put Back Last Sacrifice</source>
        <translation>Letzte Opfergabe zurücklegen</translation>
    </message>
    <message>
        <source>Test the Flames</source>
        <translation>Flammen testen</translation>
    </message>
    <message>
        <source>Open the Bin</source>
        <translation>Papierkorb öffnen</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>A heading in the tray menu, over the toggles.</extracomment>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Dissolve forever</source>
        <translation>Für immer auflösen</translation>
    </message>
    <message>
        <source>Ask before dissolving</source>
        <translation>Vor dem Auflösen fragen</translation>
    </message>
    <message>
        <source>Sizzle sound</source>
        <translation>Brutzelgeräusch</translation>
    </message>
    <message>
        <source>Flames rise above the tile</source>
        <translation>Flammen steigen über die Kachel</translation>
    </message>
    <message>
        <source>Delete in the file manager feeds the cauldron</source>
        <translation>Entf im Dateimanager füttert den Kessel</translation>
    </message>
    <message>
        <source>Hide Tray Icon</source>
        <translation>Symbol im Infobereich ausblenden</translation>
    </message>
    <message>
        <source>Open Emberpot…</source>
        <translation>Emberpot öffnen…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Aktualisierungen suchen…</translation>
    </message>
    <message>
        <source>Quit Emberpot</source>
        <translation>Emberpot beenden</translation>
    </message>
</context>
<context>
    <name>emberpot::UndoHistory</name>
    <message>
        <source>Undo %1</source>
        <extracomment>%1 is what the batch is called (“Sacrifice of 3 Items”).</extracomment>
        <translation>%1 rückgängig machen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>%1 wiederholen</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>“%1” can no longer be undone.</source>
        <translation>„%1“ lässt sich nicht mehr rückgängig machen.</translation>
    </message>
    <message>
        <source>Emberpot keeps what it needs to undo only for the last %1 items fed to it. These items are still in the Bin: put them back from History, or from the Bin in your file manager.</source>
        <translation>Emberpot merkt sich nur für die letzten %1 verfütterten Objekte, wie sie sich rückgängig machen lassen. Diese Objekte liegen noch im Papierkorb: Lege sie im Verlauf zurück oder im Papierkorb deines Dateimanagers.</translation>
    </message>
</context>
<context>
    <name>emberpot::UpdateCheck</name>
    <message>
        <source>You have Emberpot %1.</source>
        <translation>Du hast Emberpot %1.</translation>
    </message>
    <message>
        <source>Updates come from your system’s package manager.</source>
        <translation>Aktualisierungen kommen über die Paketverwaltung deines Systems.</translation>
    </message>
</context>
<context>
    <name>emberpot::UserFileManagerActions</name>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 lässt sich nicht lesen: %2.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 ist keine normale Datei.</translation>
    </message>
    <message>
        <source>%1 is a symbolic link that leads nowhere.</source>
        <translation>%1 ist ein symbolischer Link, der ins Leere führt.</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to %2, which is not a file of yours.</source>
        <translation>%1 ist ein symbolischer Link auf %2, und das ist keine Datei von dir.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Der Ordner %1 lässt sich nicht anlegen.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>%1 lässt sich nicht schreiben: %2.</translation>
    </message>
    <message>
        <source>Nautilus: %1 Its script keys were left as they are.</source>
        <translation>Nautilus: %1 Seine Skript-Tastenkürzel bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>Nautilus: %1</source>
        <translation>Nautilus: %1</translation>
    </message>
    <message>
        <source>Nautilus: %1 already runs “%2”; “%3” has no key there.</source>
        <translation>Nautilus: %1 startet schon „%2“; „%3“ hat dort kein Tastenkürzel.</translation>
    </message>
    <message>
        <source>Nautilus: %1 feeds the selected files to the cauldron (%2).</source>
        <translation>Nautilus: %1 verfüttert die ausgewählten Dateien an den Kessel (%2).</translation>
    </message>
    <message>
        <source>Nautilus: %1 no longer feeds the cauldron.</source>
        <translation>Nautilus: %1 füttert den Kessel nicht mehr.</translation>
    </message>
    <message>
        <source>Thunar: %1 Its custom actions were left as they are.</source>
        <translation>Thunar: %1 Seine benutzerdefinierten Aktionen bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>Thunar: %1</source>
        <translation>Thunar: %1</translation>
    </message>
    <message>
        <source>Put the selected items in the cauldron</source>
        <translation>Die ausgewählten Objekte in den Kessel werfen</translation>
    </message>
    <message>
        <source>Thunar: %1 was left as it is, because %2. Repair it or move it away, then run emberpot --install-file-manager-actions again.</source>
        <translation>Thunar: %1 bleibt, wie es ist, denn %2. Repariere die Datei oder schaffe sie beiseite und führe dann noch einmal emberpot --install-file-manager-actions aus.</translation>
    </message>
    <message>
        <source>Thunar: “%1” is among the custom actions in %2.</source>
        <translation>Thunar: „%1“ ist unter den benutzerdefinierten Aktionen in %2.</translation>
    </message>
    <message>
        <source>Nautilus: %1 is not Emberpot’s; it was left alone.</source>
        <translation>Nautilus: %1 gehört nicht Emberpot; es bleibt unangetastet.</translation>
    </message>
    <message>
        <source>Nautilus: “%1” is among the scripts (%2).</source>
        <translation>Nautilus: „%1“ ist unter den Skripten (%2).</translation>
    </message>
    <message>
        <source>Thunar: %1 was left as it is, because %2.</source>
        <translation>Thunar: %1 bleibt, wie es ist, denn %2.</translation>
    </message>
    <message>
        <source>Thunar: “%1” was taken out of %2.</source>
        <translation>Thunar: „%1“ wurde aus %2 entfernt.</translation>
    </message>
    <message>
        <source>Nautilus: %1 cannot be removed.</source>
        <translation>Nautilus: %1 lässt sich nicht entfernen.</translation>
    </message>
    <message>
        <source>Nautilus: the script %1 was removed.</source>
        <translation>Nautilus: Das Skript %1 wurde entfernt.</translation>
    </message>
    <message>
        <source>Thunar: %1 Its keys were left as they are.</source>
        <translation>Thunar: %1 Seine Tastenkürzel bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>Thunar: “%1” has no key, as you chose.</source>
        <translation>Thunar: „%1“ hat kein Tastenkürzel, so wie du es wolltest.</translation>
    </message>
    <message>
        <source>Thunar: %1 already runs %2; “%3” has no key there.</source>
        <translation>Thunar: %1 startet schon %2; „%3“ hat dort kein Tastenkürzel.</translation>
    </message>
    <message>
        <source>Thunar: %1 feeds the selected files to the cauldron once Thunar starts again (%2).</source>
        <translation>Thunar: %1 verfüttert die ausgewählten Dateien an den Kessel, sobald Thunar neu startet (%2).</translation>
    </message>
    <message>
        <source>Thunar: %1 no longer feeds the cauldron.</source>
        <translation>Thunar: %1 füttert den Kessel nicht mehr.</translation>
    </message>
</context>
<context>
    <name>emberpot::WeekChartText</name>
    <message numerus="yes">
        <source>%n item(s) · %1</source>
        <extracomment>The week chart&apos;s caption for one day: the number of items fed, then their size (“1.2 MB”).</extracomment>
        <translation>
            <numerusform>%n Objekt · %1</numerusform>
            <numerusform>%n Objekte · %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>nothing fed</source>
        <translation>nichts verfüttert</translation>
    </message>
</context>
<context>
    <name>emberpot::X11Keyboard</name>
    <message>
        <source>To send Delete to the cauldron, log in to an X11 session.</source>
        <translation>Damit Entf im Kessel landet, melde dich in einer X11-Sitzung an.</translation>
    </message>
    <message>
        <source>To send Delete to the cauldron, Emberpot needs the X server&apos;s %1 extension, which this session lacks.</source>
        <extracomment>%1 (and %2) are names of X server extensions: XTEST, XFIXES.</extracomment>
        <translation>Damit Entf im Kessel landet, braucht Emberpot die Erweiterung %1 des X-Servers, und die fehlt dieser Sitzung.</translation>
    </message>
    <message>
        <source>To send Delete to the cauldron, Emberpot needs the X server&apos;s %1 and %2 extensions, which this session lacks.</source>
        <translation>Damit Entf im Kessel landet, braucht Emberpot die Erweiterungen %1 und %2 des X-Servers, und die fehlen dieser Sitzung.</translation>
    </message>
</context>
<context>
    <name>emberpot::XdgAutostart</name>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine normale Datei</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created</source>
        <translation>der Ordner %1 lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>%1 cannot be replaced</source>
        <translation>%1 lässt sich nicht ersetzen</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>Emberpot can&apos;t change whether it starts at login: %1.</source>
        <translation>Emberpot kann nicht ändern, ob es bei der Anmeldung startet: %1.</translation>
    </message>
    <message>
        <source>%1 cannot be removed</source>
        <translation>%1 lässt sich nicht entfernen</translation>
    </message>
</context>
</TS>
