<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>emberpot::AboutBox</name>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cauldron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::Achievement</name>
    <message>
        <source>First Offering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everyone starts somewhere. Usually with a screenshot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Getting Warm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ten things gone. The acid is starting to enjoy this.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular Customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A hundred sacrifices. The pot knows your name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottomless</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A thousand items and it never once asked for more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ten Thousand Souls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nobody has this many files. You did.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Gigabyte Gone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A whole gigabyte, dissolved into green.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hundred Gigs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enough footage to film a very dull documentary.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terabyte Tomb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A terabyte went in. Nothing came out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Big Fish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One item over a gigabyte. The pot had to stretch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leviathan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A single item over fifty gigabytes. What was it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spring Clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ten whole folders, contents and all.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demolition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A hundred folders. Whole wings of a filing cabinet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archivist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A thousand folders. Someone kept everything, once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Going Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dissolved something. No Bin, no Put Back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Necromancer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A hundred things that will never be put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily Ritual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seven days in a row. It is a habit now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devoted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A month without missing a day.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eternal Flame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A full year of daily offerings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Omnivore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Twenty-five different file types, no complaints.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::AchievementRow</name>
    <message>
        <source>Reward: ???</source>
        <extracomment>%1 is the name of a cauldron skin (“Copper”).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reward: %1 cauldron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, unlocked, %2. %3</source>
        <extracomment>What a screen reader says for an achievement: its title, progress (“3 / 10”) and flavour text.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, locked, %2. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 unlocked</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::AchievementsPage</name>
    <message>
        <source>Achievements</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::Alerts</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::AppDelegate</name>
    <message>
        <source>Emberpot can&apos;t save its history to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feeding still works. What happens now is remembered while Emberpot runs, and saved as soon as the file can be written again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no record of it that can be put back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no longer in the Bin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not be put back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emberpot can&apos;t change whether it starts at login</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::ByteFormat</name>
    <message>
        <source>kB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EB</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <extracomment>A size under a kilobyte: “0 bytes”, “1 byte”, “999 bytes”.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::CauldronDemoView</name>
    <message>
        <source>Cauldron</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::CauldronView</name>
    <message>
        <source>Cauldron</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::ClipboardFiles</name>
    <message>
        <source>The clipboard did not answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program that holds the clipboard is not responding, so nothing was fed. Copy the files again in the file manager, then choose Feed Copied Files once more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No copied files have reached Emberpot yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On this Wayland desktop, files copied in a Wayland program may reach Emberpot only after one of its windows has had the focus. Click the cauldron tile once, then choose Feed Copied Files again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the wl-clipboard package installed, Emberpot can read them at once.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--action needs the name of an action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown action “%1” (one of %2)</source>
        <extracomment>%1 is the name given, %2 the list of known ones.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>refusing to feed “%1”: “.” and “..” are never fed; name the folder itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emberpot had no file-manager actions of this user to take away.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another Emberpot (on another session bus or login) is using %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another Emberpot (on another session bus or login) is using %1; quit it first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emberpot is already running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit it first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>can&apos;t make sure no other Emberpot uses %1 (%2: %3); running anyway.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings in %1 cannot be read (%2); Emberpot runs with its defaults and leaves the file as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--install-file-manager-actions and --remove-file-manager-actions exclude each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--porcelain goes with --list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--list and --put-back take no other request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--put-back needs the path of at least one item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the session bus started Emberpot without an X11 display it can reach (see DISPLAY in its activation environment).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no display to show the cauldron on. Emberpot needs an X11 display; under Wayland it runs through XWayland.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the running Emberpot did not take the request: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the running Emberpot did not take the files: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no session bus; running on its own.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::Disposer</name>
    <message>
        <source>Couldn&apos;t put back %1: the volume of %2 is not mounted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t delete %1: the volume at %2 is not mounted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t move “%1” to the Bin: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t dissolve “%1”: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t put back “%1”: every free name is taken.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::DissolveBadge</name>
    <message>
        <source>Dissolving forever</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drops skip the Bin. Click to change in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::DockTileWindow</name>
    <message>
        <source>Drop files here to feed the cauldron.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::FailureAlert</name>
    <message>
        <source>…and %1 more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cauldron rejected %1</source>
        <extracomment>%1 is the name of the item.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The cauldron rejected %n item(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn&apos;t put back %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Couldn&apos;t put back %n item(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn&apos;t delete %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Couldn&apos;t delete %n item(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::FileError</name>
    <message>
        <source>%1 is no longer in the Bin.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::FileUrl</name>
    <message>
        <source>Only local files and folders can be fed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is on another computer, “%1”; only local files and folders can be fed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its URI has a query (“?…”), which names no file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its URI has a fragment (“#…”), which names no file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its URI holds a control character that is not percent-encoded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its URI has a “%” that is not followed by two hexadecimal digits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its URI encodes a NUL byte (%00), which no file name can hold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its URI encodes a slash (%2F) inside a name, which no file name can hold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its URI names no absolute path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its URI is not well formed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::FlameOverlayWindow</name>
    <message>
        <source>Emberpot flames</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::FolderAccess</name>
    <message>
        <source>Desktop</source>
        <extracomment>The name of a standard folder in the home folder, as the onboarding&apos;s folder row shows it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::FolderTile</name>
    <message>
        <source>%1: %2</source>
        <extracomment>A folder row&apos;s name for screen readers: the folder, then its state (“Documents: can be read”).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::FreedesktopBin</name>
    <message>
        <source>Couldn&apos;t move %1 to the Bin: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is the Bin itself</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is already in the Bin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it belongs to the Bin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds the settings of your apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds the data of your apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds the caches of your apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its Bin folder is a link or belongs to another user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the folder %2 belongs to another user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: other users can write in the folder %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the folder %2 is read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the folder %2 can&apos;t be reached or made: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the volume of its Bin is read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the folder %2 is on another volume than the Bin, and items are never copied between volumes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is the root folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is your home folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds your home folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds the Bin itself</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a file or folder path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its volume has no Bin that can be used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t put back %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the volume of %2 is not mounted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t delete %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the volume at %2 is not mounted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” inside it: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::FreedesktopNotifier</name>
    <message>
        <source>Open Emberpot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::HistoryCommand</name>
    <message>
        <source>no session bus, so no running Emberpot to ask.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emberpot is not running and could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the running Emberpot did not answer: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put back</source>
        <extracomment>A record&apos;s state in the list --list prints: the item was put back where it came from.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No longer in the Bin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dissolved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the Bin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not be put back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::HistoryList</name>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::HistoryPage</name>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing has been sacrificed yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop files on the cauldron tile to feed the cauldron.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test the flames</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Restore %n File(s)</source>
        <extracomment>The button under the history list; %n is the number of picked records.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n File(s)…</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>History item actions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::HistoryRow</name>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore to where it came from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore to %1</source>
        <extracomment>%1 is a folder&apos;s path.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From %1</source>
        <extracomment>%1 is the folder a history record&apos;s item was fed from.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put back</source>
        <extracomment>A history record&apos;s state: the item was put back where it came from.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No longer in the Bin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::InstanceLock</name>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::IntakePipeline</name>
    <message numerus="yes">
        <source>Dissolve %n item(s) forever?</source>
        <extracomment>The singular form names no number: “Dissolve this item forever?”.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Dissolve mode skips the Bin. There is no Put Back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dissolve</source>
        <extracomment>A button: dissolve the items (delete them for good).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only local files and folders can be fed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused %1: its name holds a NUL byte, which no file name can.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused %1: “.” and “..” are never fed; name the folder itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t find %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::LoginToggle</name>
    <message>
        <source>Start Emberpot at login</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::MainMenu</name>
    <message>
        <source>E&amp;mberpot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Emberpot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for &amp;Updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Emberpot…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Up &amp;Permissions…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hide Emberpot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit Emberpot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>De&amp;bug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unlock Everything</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reset Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Minimise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1

Copyright © %2 The Emberpot developers.
Released under the MIT License.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::MenuStats</name>
    <message numerus="yes">
        <source>sacrifice(s)</source>
        <extracomment>Follows the total number of items fed: “3 sacrifices · 12.4 MB consumed · 2 day streak”.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>consumed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day streak</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Today: %n item(s), %1</source>
        <extracomment>%1 is the size fed today (“12.4 MB”).</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2 achievements</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::Mock</name>
    <message>
        <source>Session</source>
        <extracomment>A mock of the login screen&apos;s list of sessions; its entries should read as that screen does in this language.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNOME on Xorg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xfce Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture of a login screen’s session list with GNOME on Xorg chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>A mock of a file manager&apos;s context menu: its items and key names read as the file managers&apos; own do in this language (“Ctrl+C”, “Delete”).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feed to Emberpot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture of a file manager’s context menu with Feed to Emberpot highlighted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents Properties</source>
        <extracomment>A mock of a folder&apos;s Properties window, Permissions tab.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read and write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture of a folder’s Properties, Permissions, with Access: Read and write</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::Onboarding</name>
    <message>
        <source>can be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <extracomment>A folder row&apos;s state: there is no such folder (“Downloads: none”).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Emberpot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let Emberpot catch the Delete key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add “Feed to Emberpot” to your file manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let Emberpot see your files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <extracomment>The last page&apos;s title: the set-up is done.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop files on the cauldron tile. A flame carries them to the Bin.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your X11 session lets Emberpot catch Delete in the file manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wayland lets no program catch keys meant for another. To use Delete, choose an X11 session (such as “GNOME on Xorg”) at the login screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right-click files in Thunar, Nautilus, Dolphin, Nemo or Caja and feed them to the cauldron.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emberpot checks that your Desktop, Documents and Downloads folders can be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop files on the cauldron tile, or press Delete in the file manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop files on the cauldron tile, or right-click them and choose Feed to Emberpot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Feeding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <extracomment>A button: adds the “Feed to Emberpot” action to the file managers.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available in this session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not added yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not checked yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files dropped on the cauldron tile never need this.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change permissions any time: Emberpot menu &gt; Set Up Permissions…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open your home folder to fix the missing folders…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::OnboardingWindow</name>
    <message>
        <source>Welcome to Emberpot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::PageDots</name>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::PermissionAlerts</name>
    <message>
        <source>Emberpot can&apos;t see what&apos;s selected in the file manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To send Delete to the cauldron, Emberpot needs an X11 session with the XTest and XFixes extensions; under Wayland it cannot work.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Or turn off &quot;%1&quot; in the Emberpot window.</source>
        <extracomment>%1 is the title of the Settings toggle “Delete in the file manager feeds the cauldron”.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::PosixFileSystem</name>
    <message>
        <source>“%1” inside it: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t dissolve %1: %2%3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::Progression</name>
    <message>
        <source>Unlocked the %1 cauldron.</source>
        <extracomment>Follows an achievement&apos;s flavour text in its notification; %1 is the name of the skin it rewards.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Achievement: %1</source>
        <extracomment>A notification&apos;s title; %1 is the achievement&apos;s title.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::PutBack</name>
    <message>
        <source>Are you sure you want to delete “%1” immediately?</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to delete these %n item(s) immediately?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>You can’t undo this action.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A button of the alert that asks before deleting records&apos; items for good.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::RegularFile</name>
    <message>
        <source>%1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is larger than %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::RelativeTime</name>
    <message>
        <source>just now</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>last week</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n week(s) ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>last month</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n month(s) ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>last year</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n year(s) ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::SacrificeCommand</name>
    <message numerus="yes">
        <source>Sacrifice of %n Item(s)</source>
        <extracomment>What a batch is called after “Undo” or “Put Back” (“Undo Sacrifice of 3 Items”); the singular form names no number.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::SettingsDefaults</name>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (it could not be read, so it is left as it is)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is held by another program or is in the way</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::SettingsPage</name>
    <message>
        <source>Drop files on the cauldron tile to feed the cauldron.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dissolve forever</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dissolve skips the Bin entirely. Gone means gone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off: sacrifices go to the Bin, where Put Back still works.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask before dissolving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sizzle sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flames rise above the tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in the system tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete in the file manager feeds the cauldron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Or right-click files and choose Feed to Emberpot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete in the file manager needs an X11 session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete in the file manager needs the X server’s XTest and XFixes extensions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add “Feed to Emberpot” to your file manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This desktop shows no system tray; GNOME needs an extension for one.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::Skin</name>
    <message>
        <source>Iron</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The one you started with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copper</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warm metal, same old acid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cobalt</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue flame. Burns colder, or so it claims.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Witchfire</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Violet acid in a dark pot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verdigris</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weathered bronze with a mossy patina.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rust</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It has seen things. Folders, mostly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lava</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basalt pot, magma inside.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bone</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bleached pot, something grinning in the broth.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frost</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rime on the iron. The flame does not melt it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obsidian</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volcanic glass. Reflects nothing good.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abyss</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulled from somewhere very deep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mahogany</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carved from a thousand empty folders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Void</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A terabyte went in. Nothing came out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starlight</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A year of daily offerings. The pot glows on its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gold</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ten thousand souls buy a lot of gilding.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::SkinChoice</name>
    <message>
        <source>a very hard achievement</source>
        <extracomment>Stands in for the title of a secret achievement: “Locked: a very hard achievement”.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locked: %1</source>
        <extracomment>A locked skin&apos;s tip; %1 is the title of the achievement that unlocks it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep feeding the cauldron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, locked</source>
        <extracomment>A screen reader&apos;s name of a skin tile; %1 is the skin&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, selected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::SkinsPage</name>
    <message>
        <source>Skins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cauldron skins</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::StatsWindow</name>
    <message>
        <source>Pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Achievements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>sacrifice(s)</source>
        <extracomment>Under the total number of items fed, shown in large digits above it.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>consumed</source>
        <extracomment>Under the total size fed (“12.4 MB”).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day streak</source>
        <extracomment>Under the number of days in a row with feeding.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::ThunarActions</name>
    <message>
        <source>it is not UTF-8 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its outermost element is &lt;%1&gt;, not &lt;actions&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not well-formed XML (line %1, column %2: %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no &lt;actions&gt; element</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::TickLine</name>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::TrayMenu</name>
    <message>
        <source>Cauldron</source>
        <extracomment>The tray menu&apos;s submenu of cauldron skins.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Sacrifices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing has been sacrificed yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put Back to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feed Copied Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put Back %1</source>
        <extracomment>%1 is what the last batch was called (“Sacrifice”, “Sacrifice of 3 Items”).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put Back Last Sacrifice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test the Flames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the Bin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dissolve forever</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask before dissolving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sizzle sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flames rise above the tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete in the file manager feeds the cauldron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Tray Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Emberpot…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Emberpot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::UndoHistory</name>
    <message>
        <source>Undo %1</source>
        <extracomment>%1 is what the batch is called (“Sacrifice of 3 Items”).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::UpdateCheck</name>
    <message>
        <source>You have Emberpot %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates come from your system’s package manager.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::UserFileManagerActions</name>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a symbolic link that leads nowhere.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a symbolic link to %2, which is not a file of yours.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nautilus: %1 Its script keys were left as they are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nautilus: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nautilus: %1 already runs “%2”; “%3” has no key there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nautilus: %1 feeds the selected files to the cauldron (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nautilus: %1 no longer feeds the cauldron.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thunar: %1 Its custom actions were left as they are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thunar: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the selected items in the cauldron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thunar: %1 was left as it is, because %2. Repair it or move it away, then run emberpot --install-file-manager-actions again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thunar: “%1” is among the custom actions in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nautilus: %1 is not Emberpot’s; it was left alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nautilus: “%1” is among the scripts (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thunar: %1 was left as it is, because %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thunar: “%1” was taken out of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nautilus: %1 cannot be removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nautilus: the script %1 was removed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::WeekChartText</name>
    <message numerus="yes">
        <source>%n item(s) · %1</source>
        <extracomment>The week chart&apos;s caption for one day: the number of items fed, then their size (“1.2 MB”).</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing fed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::X11Keyboard</name>
    <message>
        <source>To send Delete to the cauldron, log in to an X11 session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To send Delete to the cauldron, Emberpot needs the X server&apos;s %1 extension, which this session lacks.</source>
        <extracomment>%1 (and %2) are names of X server extensions: XTEST, XFIXES.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To send Delete to the cauldron, Emberpot needs the X server&apos;s %1 and %2 extensions, which this session lacks.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>emberpot::XdgAutostart</name>
    <message>
        <source>%1 is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder %1 cannot be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be replaced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emberpot can&apos;t change whether it starts at login: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be removed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
