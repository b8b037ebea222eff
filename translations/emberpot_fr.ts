<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>emberpot::AboutBox</name>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Cauldron</source>
        <translation>Chaudron</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>emberpot::Achievement</name>
    <message>
        <source>First Offering</source>
        <translation>Première offrande</translation>
    </message>
    <message>
        <source>Everyone starts somewhere. Usually with a screenshot.</source>
        <translation>Il faut bien commencer quelque part. Souvent par une capture d’écran.</translation>
    </message>
    <message>
        <source>Getting Warm</source>
        <translation>Ça chauffe</translation>
    </message>
    <message>
        <source>Ten things gone. The acid is starting to enjoy this.</source>
        <translation>Dix choses envolées. L’acide commence à y prendre goût.</translation>
    </message>
    <message>
        <source>Regular Customer</source>
        <translation>Habitué de la maison</translation>
    </message>
    <message>
        <source>A hundred sacrifices. The pot knows your name.</source>
        <translation>Cent sacrifices. Le chaudron vous appelle par votre nom.</translation>
    </message>
    <message>
        <source>Bottomless</source>
        <translation>Sans fond</translation>
    </message>
    <message>
        <source>A thousand items and it never once asked for more.</source>
        <translation>Mille éléments, et pas une fois il n’a réclamé de rab.</translation>
    </message>
    <message>
        <source>Ten Thousand Souls</source>
        <translation>Dix mille âmes</translation>
    </message>
    <message>
        <source>Nobody has this many files. You did.</source>
        <translation>Personne n’a autant de fichiers. Vous, si.</translation>
    </message>
    <message>
        <source>A Gigabyte Gone</source>
        <translation>Un gigaoctet de moins</translation>
    </message>
    <message>
        <source>A whole gigabyte, dissolved into green.</source>
        <translation>Un gigaoctet entier, dissous dans la soupe verte.</translation>
    </message>
    <message>
        <source>Hundred Gigs</source>
        <translation>Cent gigas</translation>
    </message>
    <message>
        <source>Enough footage to film a very dull documentary.</source>
        <translation>De quoi monter un documentaire très, très ennuyeux.</translation>
    </message>
    <message>
        <source>Terabyte Tomb</source>
        <translation>Tombeau de téraoctets</translation>
    </message>
    <message>
        <source>A terabyte went in. Nothing came out.</source>
        <translation>Un téraoctet est entré. Rien n’est ressorti.</translation>
    </message>
    <message>
        <source>Big Fish</source>
        <translation>Gros poisson</translation>
    </message>
    <message>
        <source>One item over a gigabyte. The pot had to stretch.</source>
        <translation>Un élément de plus d’un gigaoctet. Le chaudron a dû desserrer sa ceinture.</translation>
    </message>
    <message>
        <source>Leviathan</source>
        <translation>Léviathan</translation>
    </message>
    <message>
        <source>A single item over fifty gigabytes. What was it?</source>
        <translation>Un seul élément de plus de cinquante gigaoctets. Mais qu’est-ce que c’était&#x202f;?</translation>
    </message>
    <message>
        <source>Spring Clean</source>
        <translation>Grand ménage de printemps</translation>
    </message>
    <message>
        <source>Ten whole folders, contents and all.</source>
        <translation>Dix dossiers entiers, contenu compris.</translation>
    </message>
    <message>
        <source>Demolition</source>
        <translation>Démolition</translation>
    </message>
    <message>
        <source>A hundred folders. Whole wings of a filing cabinet.</source>
        <translation>Cent dossiers. Des tiroirs entiers de classeur.</translation>
    </message>
    <message>
        <source>Archivist</source>
        <translation>Archiviste</translation>
    </message>
    <message>
        <source>A thousand folders. Someone kept everything, once.</source>
        <translation>Mille dossiers. Quelqu’un, un jour, a tout gardé.</translation>
    </message>
    <message>
        <source>No Going Back</source>
        <translation>Sans retour</translation>
    </message>
    <message>
        <source>Dissolved something. No Bin, no Put Back.</source>
        <translation>Vous avez dissous quelque chose. Ni corbeille, ni retour.</translation>
    </message>
    <message>
        <source>Necromancer</source>
        <translation>Nécromancien</translation>
    </message>
    <message>
        <source>A hundred things that will never be put back.</source>
        <translation>Cent choses qui ne reviendront jamais.</translation>
    </message>
    <message>
        <source>Daily Ritual</source>
        <translation>Rituel quotidien</translation>
    </message>
    <message>
        <source>Seven days in a row. It is a habit now.</source>
        <translation>Sept jours d’affilée. C’est devenu une habitude.</translation>
    </message>
    <message>
        <source>Devoted</source>
        <translation>Fidèle au poste</translation>
    </message>
    <message>
        <source>A month without missing a day.</source>
        <translation>Un mois sans manquer un seul jour.</translation>
    </message>
    <message>
        <source>Eternal Flame</source>
        <translation>Flamme éternelle</translation>
    </message>
    <message>
        <source>A full year of daily offerings.</source>
        <translation>Une année entière d’offrandes quotidiennes.</translation>
    </message>
    <message>
        <source>Omnivore</source>
        <translation>Omnivore</translation>
    </message>
    <message>
        <source>Twenty-five different file types, no complaints.</source>
        <translation>Vingt-cinq types de fichiers différents, et pas une plainte.</translation>
    </message>
</context>
<context>
    <name>emberpot::AchievementRow</name>
    <message>
        <source>Reward: ???</source>
        <extracomment>%1 is the name of a cauldron skin (“Copper”).</extracomment>
        <translation>Récompense&#xa0;: ???</translation>
    </message>
    <message>
        <source>Reward: %1 cauldron</source>
        <translation>Récompense&#xa0;: chaudron «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>%1, unlocked, %2. %3</source>
        <extracomment>What a screen reader says for an achievement: its title, progress (“3 / 10”) and flavour text.</extracomment>
        <translation>%1, débloqué, %2. %3</translation>
    </message>
    <message>
        <source>%1, locked, %2. %3</source>
        <translation>%1, verrouillé, %2. %3</translation>
    </message>
    <message>
        <source>%1 of %2 unlocked</source>
        <translation>%1 sur %2 débloqués</translation>
    </message>
</context>
<context>
    <name>emberpot::AchievementsPage</name>
    <message>
        <source>Achievements</source>
        <translation>Succès</translation>
    </message>
</context>
<context>
    <name>emberpot::Alerts</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>Emberpot ne peut pas enregistrer son historique dans %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Feeding still works. What happens now is remembered while Emberpot runs, and saved as soon as the file can be written again.</source>
        <translation>Vous pouvez toujours nourrir le chaudron. Ce qui se passe maintenant est retenu tant qu’Emberpot tourne, et enregistré dès que le fichier peut de nouveau être écrit.</translation>
    </message>
    <message>
        <source>no record of it that can be put back</source>
        <translation>rien dans l’historique ne permet de le remettre en place</translation>
    </message>
    <message>
        <source>no longer in the Bin</source>
        <translation>n’est plus dans la corbeille</translation>
    </message>
    <message>
        <source>could not be put back</source>
        <translation>n’a pas pu être remis en place</translation>
    </message>
    <message>
        <source>Emberpot can&apos;t change whether it starts at login</source>
        <translation>Emberpot ne peut pas modifier son lancement à l’ouverture de session</translation>
    </message>
</context>
<context>
    <name>emberpot::ByteFormat</name>
    <message>
        <source>kB</source>
        <translation>ko</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>To</translation>
    </message>
    <message>
        <source>PB</source>
        <translation>Po</translation>
    </message>
    <message>
        <source>EB</source>
        <translation>Eo</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <extracomment>A size under a kilobyte: “0 bytes”, “1 byte”, “999 bytes”.</extracomment>
        <translation>
            <numerusform>%n octet</numerusform>
            <numerusform>%n octets</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::CauldronDemoView</name>
    <message>
        <source>Cauldron</source>
        <translation>Chaudron</translation>
    </message>
</context>
<context>
    <name>emberpot::CauldronView</name>
    <message>
        <source>Cauldron</source>
        <translation>Chaudron</translation>
    </message>
</context>
<context>
    <name>emberpot::ClipboardFiles</name>
    <message>
        <source>The clipboard did not answer.</source>
        <translation>Le presse-papiers n’a pas répondu.</translation>
    </message>
    <message>
        <source>The program that holds the clipboard is not responding, so nothing was fed. Copy the files again in the file manager, then choose Feed Copied Files once more.</source>
        <translation>Le programme qui détient le presse-papiers ne répond pas&#xa0;: rien n’a été jeté. Copiez de nouveau les fichiers dans le gestionnaire de fichiers, puis choisissez encore une fois «&#xa0;Jeter les fichiers copiés&#xa0;».</translation>
    </message>
    <message>
        <source>No copied files have reached Emberpot yet.</source>
        <translation>Aucun fichier copié n’est encore parvenu à Emberpot.</translation>
    </message>
    <message>
        <source>On this Wayland desktop, files copied in a Wayland program may reach Emberpot only after one of its windows has had the focus. Click the cauldron tile once, then choose Feed Copied Files again.</source>
        <translation>Sur ce bureau Wayland, les fichiers copiés dans un programme Wayland ne parviennent parfois à Emberpot qu’après que l’une de ses fenêtres a eu le focus. Cliquez une fois sur la vignette du chaudron, puis choisissez de nouveau «&#xa0;Jeter les fichiers copiés&#xa0;».</translation>
    </message>
    <message>
        <source>With the wl-clipboard package installed, Emberpot can read them at once.</source>
        <translation>Si le paquet wl-clipboard est installé, Emberpot peut les lire aussitôt.</translation>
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
        <translation>Utilisation&#xa0;: emberpot [OPTION…] [FICHIER…]
Jette des fichiers dans le chaudron&#xa0;: ils vont à la corbeille (ou, en mode dissolution, sont supprimés pour de bon).
Un Emberpot déjà lancé reçoit les fichiers et les actions des lancements suivants.

  --action NOM                    demande à Emberpot de faire NOM&#xa0;: show, put-back-last, test-flames ou quit
  --autostart                     démarre pour la session&#xa0;: aucune fenêtre une fois configuré (l’entrée du démarrage automatique)
  --dbus-service                  démarre pour répondre au bus de session (son fichier de service)
  --install-file-manager-actions  ajoute «&#xa0;Jeter dans Emberpot&#xa0;» à Thunar et Nautilus pour cet utilisateur
  --remove-file-manager-actions   les retire
  --list                          affiche les derniers enregistrements, du plus récent au plus ancien&#xa0;: date, taille, état, chemin
  --porcelain                     avec --list&#xa0;: séparé par des tabulations, dates UTC, octets, \\ \t \n échappés
  --put-back                      remet en place l’enregistrement le plus récent de chaque FICHIER (pour un dossier, tout son contenu)
  --probe                         affiche ce qu’Emberpot voit de la session (écrans, vignette) et quitte
  -h, --help                      affiche cette aide et quitte
  --version                       affiche la version et quitte
  --                              traite chaque argument suivant comme un fichier

Les fenêtres d’Emberpot sont des fenêtres X11&#xa0;: sous Wayland, il passe par XWayland, quoi que
QT_QPA_PLATFORM dise de Wayland.
</translation>
    </message>
    <message>
        <source>--action needs the name of an action</source>
        <translation>--action attend le nom d’une action</translation>
    </message>
    <message>
        <source>unknown action “%1” (one of %2)</source>
        <extracomment>%1 is the name given, %2 the list of known ones.</extracomment>
        <translation>action inconnue «&#xa0;%1&#xa0;» (au choix&#xa0;: %2)</translation>
    </message>
    <message>
        <source>refusing to feed “%1”: “.” and “..” are never fed; name the folder itself.</source>
        <translation>refus de jeter «&#xa0;%1&#xa0;»&#xa0;: «&#xa0;.&#xa0;» et «&#xa0;..&#xa0;» ne sont jamais jetés&#x202f;; indiquez le dossier lui-même.</translation>
    </message>
    <message>
        <source>Emberpot had no file-manager actions of this user to take away.</source>
        <translation>Emberpot n’avait aucune action de gestionnaire de fichiers à retirer pour cet utilisateur.</translation>
    </message>
    <message>
        <source>Another Emberpot (on another session bus or login) is using %1.</source>
        <translation>Un autre Emberpot (sur un autre bus de session ou dans une autre session utilisateur) utilise %1.</translation>
    </message>
    <message>
        <source>another Emberpot (on another session bus or login) is using %1; quit it first.</source>
        <translation>un autre Emberpot (sur un autre bus de session ou dans une autre session utilisateur) utilise %1&#x202f;; quittez-le d’abord.</translation>
    </message>
    <message>
        <source>Emberpot is already running</source>
        <translation>Emberpot est déjà lancé</translation>
    </message>
    <message>
        <source>Quit it first.</source>
        <translation>Quittez-le d’abord.</translation>
    </message>
    <message>
        <source>can&apos;t make sure no other Emberpot uses %1 (%2: %3); running anyway.</source>
        <translation>impossible de s’assurer qu’aucun autre Emberpot n’utilise %1 (%2&#xa0;: %3)&#x202f;; lancement malgré tout.</translation>
    </message>
    <message>
        <source>the settings in %1 cannot be read (%2); Emberpot runs with its defaults and leaves the file as it is.</source>
        <translation>les paramètres de %1 sont illisibles (%2)&#x202f;; Emberpot utilise ses valeurs par défaut et laisse le fichier tel quel.</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>--install-file-manager-actions and --remove-file-manager-actions exclude each other</source>
        <translation>--install-file-manager-actions et --remove-file-manager-actions s’excluent mutuellement</translation>
    </message>
    <message>
        <source>--porcelain goes with --list</source>
        <translation>--porcelain s’utilise avec --list</translation>
    </message>
    <message>
        <source>--list and --put-back take no other request</source>
        <translation>--list et --put-back n’acceptent aucune autre demande</translation>
    </message>
    <message>
        <source>--put-back needs the path of at least one item</source>
        <translation>--put-back attend le chemin d’au moins un élément</translation>
    </message>
    <message>
        <source>the session bus started Emberpot without an X11 display it can reach (see DISPLAY in its activation environment).</source>
        <translation>le bus de session a lancé Emberpot sans écran X11 accessible (voir DISPLAY dans son environnement d’activation).</translation>
    </message>
    <message>
        <source>no display to show the cauldron on. Emberpot needs an X11 display; under Wayland it runs through XWayland.</source>
        <translation>aucun écran où afficher le chaudron. Emberpot a besoin d’un écran X11&#x202f;; sous Wayland, il passe par XWayland.</translation>
    </message>
    <message>
        <source>the running Emberpot did not take the request: %1</source>
        <translation>l’Emberpot déjà lancé n’a pas accepté la demande&#xa0;: %1</translation>
    </message>
    <message>
        <source>the running Emberpot did not take the files: %1</source>
        <translation>l’Emberpot déjà lancé n’a pas accepté les fichiers&#xa0;: %1</translation>
    </message>
    <message>
        <source>no session bus; running on its own.</source>
        <translation>pas de bus de session&#x202f;; fonctionnement autonome.</translation>
    </message>
</context>
<context>
    <name>emberpot::Disposer</name>
    <message>
        <source>Couldn&apos;t put back %1: the volume of %2 is not mounted.</source>
        <translation>Impossible de remettre %1 en place&#xa0;: le volume de %2 n’est pas monté.</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete %1: the volume at %2 is not mounted.</source>
        <translation>Impossible de supprimer %1&#xa0;: le volume attendu à %2 n’est pas monté.</translation>
    </message>
    <message>
        <source>Couldn&apos;t move “%1” to the Bin: %2.</source>
        <translation>Impossible de mettre «&#xa0;%1&#xa0;» à la corbeille&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Couldn&apos;t dissolve “%1”: %2.</source>
        <translation>Impossible de dissoudre «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Couldn&apos;t put back “%1”: every free name is taken.</source>
        <translation>Impossible de remettre «&#xa0;%1&#xa0;» en place&#xa0;: tous les noms libres sont pris.</translation>
    </message>
</context>
<context>
    <name>emberpot::DissolveBadge</name>
    <message>
        <source>Dissolving forever</source>
        <translation>Dissolution définitive</translation>
    </message>
    <message>
        <source>Drops skip the Bin. Click to change in Settings.</source>
        <translation>Ce que vous déposez évite la corbeille. Cliquez pour changer cela dans les paramètres.</translation>
    </message>
</context>
<context>
    <name>emberpot::DockTileWindow</name>
    <message>
        <source>Drop files here to feed the cauldron.</source>
        <translation>Déposez des fichiers ici pour nourrir le chaudron.</translation>
    </message>
</context>
<context>
    <name>emberpot::FailureAlert</name>
    <message>
        <source>The cauldron rejected %1</source>
        <extracomment>%1 is the name of the item.</extracomment>
        <translation>Le chaudron a recraché %1</translation>
    </message>
    <message numerus="yes">
        <source>The cauldron rejected %n item(s)</source>
        <translation>
            <numerusform>Le chaudron a recraché %n élément</numerusform>
            <numerusform>Le chaudron a recraché %n éléments</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn&apos;t put back %1</source>
        <translation>Impossible de remettre %1 en place</translation>
    </message>
    <message numerus="yes">
        <source>Couldn&apos;t put back %n item(s)</source>
        <translation>
            <numerusform>Impossible de remettre %n élément en place</numerusform>
            <numerusform>Impossible de remettre %n éléments en place</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn&apos;t delete %1</source>
        <translation>Impossible de supprimer %1</translation>
    </message>
    <message numerus="yes">
        <source>Couldn&apos;t delete %n item(s)</source>
        <translation>
            <numerusform>Impossible de supprimer %n élément</numerusform>
            <numerusform>Impossible de supprimer %n éléments</numerusform>
        </translation>
    </message>
    <message>
        <source>…and %1 more.</source>
        <translation>…et %1 de plus.</translation>
    </message>
</context>
<context>
    <name>emberpot::FileError</name>
    <message>
        <source>%1 is no longer in the Bin.</source>
        <translation>%1 n’est plus dans la corbeille.</translation>
    </message>
</context>
<context>
    <name>emberpot::FileUrl</name>
    <message>
        <source>Only local files and folders can be fed.</source>
        <translation>Seuls les fichiers et dossiers locaux peuvent être jetés dans le chaudron.</translation>
    </message>
    <message>
        <source>It is on another computer, “%1”; only local files and folders can be fed.</source>
        <translation>Il se trouve sur un autre ordinateur, «&#xa0;%1&#xa0;»&#x202f;; seuls les fichiers et dossiers locaux peuvent être jetés dans le chaudron.</translation>
    </message>
    <message>
        <source>Its URI has a query (“?…”), which names no file.</source>
        <translation>Son URI contient une requête («&#xa0;?…&#xa0;»), qui ne désigne aucun fichier.</translation>
    </message>
    <message>
        <source>Its URI has a fragment (“#…”), which names no file.</source>
        <translation>Son URI contient un fragment («&#xa0;#…&#xa0;»), qui ne désigne aucun fichier.</translation>
    </message>
    <message>
        <source>Its URI holds a control character that is not percent-encoded.</source>
        <translation>Son URI contient un caractère de contrôle qui n’est pas encodé en %XX.</translation>
    </message>
    <message>
        <source>Its URI has a “%” that is not followed by two hexadecimal digits.</source>
        <translation>Son URI contient un «&#xa0;%&#xa0;» qui n’est pas suivi de deux chiffres hexadécimaux.</translation>
    </message>
    <message>
        <source>Its URI encodes a NUL byte (%00), which no file name can hold.</source>
        <translation>Son URI encode un octet NUL (%00), qu’aucun nom de fichier ne peut contenir.</translation>
    </message>
    <message>
        <source>Its URI encodes a slash (%2F) inside a name, which no file name can hold.</source>
        <translation>Son URI encode une barre oblique (%2F) à l’intérieur d’un nom, ce qu’aucun nom de fichier ne peut contenir.</translation>
    </message>
    <message>
        <source>Its URI names no absolute path.</source>
        <translation>Son URI ne désigne aucun chemin absolu.</translation>
    </message>
    <message>
        <source>Its URI is not well formed.</source>
        <translation>Son URI est mal formée.</translation>
    </message>
</context>
<context>
    <name>emberpot::FlameOverlayWindow</name>
    <message>
        <source>Emberpot flames</source>
        <translation>Flammes d’Emberpot</translation>
    </message>
</context>
<context>
    <name>emberpot::FolderAccess</name>
    <message>
        <source>Desktop</source>
        <extracomment>The name of a standard folder in the home folder, as the onboarding&apos;s folder row shows it.</extracomment>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Téléchargements</translation>
    </message>
</context>
<context>
    <name>emberpot::FolderTile</name>
    <message>
        <source>%1: %2</source>
        <extracomment>A folder row&apos;s name for screen readers: the folder, then its state (“Documents: can be read”).</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>emberpot::FreedesktopBin</name>
    <message>
        <source>Couldn&apos;t move %1 to the Bin: %2.</source>
        <translation>Impossible de mettre %1 à la corbeille&#xa0;: %2.</translation>
    </message>
    <message>
        <source>it is the Bin itself</source>
        <translation>c’est la corbeille elle-même</translation>
    </message>
    <message>
        <source>it is already in the Bin</source>
        <translation>il est déjà dans la corbeille</translation>
    </message>
    <message>
        <source>it belongs to the Bin</source>
        <translation>il fait partie de la corbeille</translation>
    </message>
    <message>
        <source>it holds the settings of your apps</source>
        <translation>il contient les paramètres de vos applications</translation>
    </message>
    <message>
        <source>it holds the data of your apps</source>
        <translation>il contient les données de vos applications</translation>
    </message>
    <message>
        <source>it holds the caches of your apps</source>
        <translation>il contient les caches de vos applications</translation>
    </message>
    <message>
        <source>%1: its Bin folder is a link or belongs to another user.</source>
        <translation>%1&#xa0;: son dossier de corbeille est un lien ou appartient à un autre utilisateur.</translation>
    </message>
    <message>
        <source>%1: the folder %2 belongs to another user.</source>
        <translation>%1&#xa0;: le dossier %2 appartient à un autre utilisateur.</translation>
    </message>
    <message>
        <source>%1: other users can write in the folder %2.</source>
        <translation>%1&#xa0;: d’autres utilisateurs peuvent écrire dans le dossier %2.</translation>
    </message>
    <message>
        <source>%1: the folder %2 is read-only.</source>
        <translation>%1&#xa0;: le dossier %2 est en lecture seule.</translation>
    </message>
    <message>
        <source>%1: %2 is not a folder.</source>
        <translation>%1&#xa0;: %2 n’est pas un dossier.</translation>
    </message>
    <message>
        <source>%1: the folder %2 can&apos;t be reached or made: %3.</source>
        <translation>%1&#xa0;: le dossier %2 est inaccessible et ne peut pas être créé&#xa0;: %3.</translation>
    </message>
    <message>
        <source>%1: the volume of its Bin is read-only.</source>
        <translation>%1&#xa0;: le volume de sa corbeille est en lecture seule.</translation>
    </message>
    <message>
        <source>%1: the folder %2 is on another volume than the Bin, and items are never copied between volumes.</source>
        <translation>%1&#xa0;: le dossier %2 se trouve sur un autre volume que la corbeille, et rien n’est jamais copié d’un volume à l’autre.</translation>
    </message>
    <message>
        <source>it is the root folder</source>
        <translation>c’est le dossier racine</translation>
    </message>
    <message>
        <source>it is your home folder</source>
        <translation>c’est votre dossier personnel</translation>
    </message>
    <message>
        <source>it holds your home folder</source>
        <translation>il contient votre dossier personnel</translation>
    </message>
    <message>
        <source>it holds the Bin itself</source>
        <translation>il contient la corbeille elle-même</translation>
    </message>
    <message>
        <source>not a file or folder path</source>
        <translation>ce n’est pas le chemin d’un fichier ou d’un dossier</translation>
    </message>
    <message>
        <source>its volume has no Bin that can be used</source>
        <translation>son volume n’a aucune corbeille utilisable</translation>
    </message>
    <message>
        <source>Couldn&apos;t put back %1</source>
        <translation>Impossible de remettre %1 en place</translation>
    </message>
    <message>
        <source>%1: the volume of %2 is not mounted.</source>
        <translation>%1&#xa0;: le volume de %2 n’est pas monté.</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete %1</source>
        <translation>Impossible de supprimer %1</translation>
    </message>
    <message>
        <source>%1: the volume at %2 is not mounted.</source>
        <translation>%1&#xa0;: le volume attendu à %2 n’est pas monté.</translation>
    </message>
    <message>
        <source>“%1” inside it: </source>
        <translation>«&#xa0;%1&#xa0;», qu’il contient&#xa0;: </translation>
    </message>
</context>
<context>
    <name>emberpot::FreedesktopNotifier</name>
    <message>
        <source>Open Emberpot</source>
        <translation>Ouvrir Emberpot</translation>
    </message>
</context>
<context>
    <name>emberpot::HistoryCommand</name>
    <message>
        <source>no session bus, so no running Emberpot to ask.</source>
        <translation>pas de bus de session, donc aucun Emberpot lancé à interroger.</translation>
    </message>
    <message>
        <source>Emberpot is not running and could not be started.</source>
        <translation>Emberpot n’est pas lancé et n’a pas pu être démarré.</translation>
    </message>
    <message>
        <source>the running Emberpot did not answer: %1</source>
        <translation>l’Emberpot déjà lancé n’a pas répondu&#xa0;: %1</translation>
    </message>
    <message>
        <source>Put back</source>
        <extracomment>A record&apos;s state in the list --list prints: the item was put back where it came from.</extracomment>
        <translation>Remis en place</translation>
    </message>
    <message>
        <source>Deleted immediately</source>
        <translation>Supprimé immédiatement</translation>
    </message>
    <message>
        <source>No longer in the Bin</source>
        <translation>N’est plus dans la corbeille</translation>
    </message>
    <message>
        <source>Dissolved</source>
        <translation>Dissous</translation>
    </message>
    <message>
        <source>In the Bin</source>
        <translation>Dans la corbeille</translation>
    </message>
    <message>
        <source>could not be put back</source>
        <translation>n’a pas pu être remis en place</translation>
    </message>
</context>
<context>
    <name>emberpot::HistoryList</name>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
</context>
<context>
    <name>emberpot::HistoryPage</name>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Nothing has been sacrificed yet.</source>
        <translation>Rien n’a encore été sacrifié.</translation>
    </message>
    <message>
        <source>Drop files on the cauldron tile to feed the cauldron.</source>
        <translation>Déposez des fichiers sur la vignette du chaudron pour le nourrir.</translation>
    </message>
    <message>
        <source>Test the flames</source>
        <translation>Tester les flammes</translation>
    </message>
    <message numerus="yes">
        <source>Restore %n File(s)</source>
        <extracomment>The button under the history list; %n is the number of picked records.</extracomment>
        <translation>
            <numerusform>Restaurer le fichier</numerusform>
            <numerusform>Restaurer %n fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n File(s)…</source>
        <translation>
            <numerusform>Supprimer le fichier…</numerusform>
            <numerusform>Supprimer %n fichiers…</numerusform>
        </translation>
    </message>
    <message>
        <source>History item actions</source>
        <translation>Actions sur les éléments de l’historique</translation>
    </message>
</context>
<context>
    <name>emberpot::HistoryRow</name>
    <message>
        <source>Restore</source>
        <extracomment>A screen reader&apos;s name of the button that puts a history record&apos;s item back.</extracomment>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Restore to where it came from</source>
        <translation>Restaurer à son emplacement d’origine</translation>
    </message>
    <message>
        <source>Restore to %1</source>
        <extracomment>%1 is a folder&apos;s path.</extracomment>
        <translation>Restaurer dans %1</translation>
    </message>
    <message>
        <source>From %1</source>
        <extracomment>%1 is the folder a history record&apos;s item was fed from.</extracomment>
        <translation>Provenance&#xa0;: %1</translation>
    </message>
    <message>
        <source>Put back</source>
        <extracomment>A history record&apos;s state: the item was put back where it came from.</extracomment>
        <translation>Remis en place</translation>
    </message>
    <message>
        <source>Deleted immediately</source>
        <translation>Supprimé immédiatement</translation>
    </message>
    <message>
        <source>No longer in the Bin</source>
        <translation>N’est plus dans la corbeille</translation>
    </message>
</context>
<context>
    <name>emberpot::InstanceLock</name>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>emberpot::IntakePipeline</name>
    <message numerus="yes">
        <source>Dissolve %n item(s) forever?</source>
        <extracomment>The singular form names no number: “Dissolve this item forever?”.</extracomment>
        <translation>
            <numerusform>Dissoudre cet élément pour toujours&#x202f;?</numerusform>
            <numerusform>Dissoudre ces %n éléments pour toujours&#x202f;?</numerusform>
        </translation>
    </message>
    <message>
        <source>Dissolve mode skips the Bin. There is no Put Back.</source>
        <translation>Le mode dissolution évite la corbeille. Aucun retour possible.</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <extracomment>A button: dissolve the items (delete them for good).</extracomment>
        <translation>Dissoudre</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>Ne plus demander</translation>
    </message>
    <message>
        <source>Only local files and folders can be fed.</source>
        <translation>Seuls les fichiers et dossiers locaux peuvent être jetés dans le chaudron.</translation>
    </message>
    <message>
        <source>Refused %1: its name holds a NUL byte, which no file name can.</source>
        <translation>%1 refusé&#xa0;: son nom contient un octet NUL, ce qu’aucun nom de fichier ne peut contenir.</translation>
    </message>
    <message>
        <source>Refused %1: “.” and “..” are never fed; name the folder itself.</source>
        <translation>%1 refusé&#xa0;: «&#xa0;.&#xa0;» et «&#xa0;..&#xa0;» ne sont jamais jetés&#x202f;; indiquez le dossier lui-même.</translation>
    </message>
    <message>
        <source>Couldn&apos;t find %1: %2.</source>
        <translation>Impossible de trouver %1&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>emberpot::LoginToggle</name>
    <message>
        <source>Start Emberpot at login</source>
        <translation>Lancer Emberpot à l’ouverture de session</translation>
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
        <translation>À &amp;propos d’Emberpot</translation>
    </message>
    <message>
        <source>Check for &amp;Updates…</source>
        <translation>Rechercher des mises à jo&amp;ur…</translation>
    </message>
    <message>
        <source>&amp;Emberpot…</source>
        <translation>&amp;Emberpot…</translation>
    </message>
    <message>
        <source>Set Up &amp;Permissions…</source>
        <translation>Configurer les &amp;autorisations…</translation>
    </message>
    <message>
        <source>&amp;Hide Emberpot</source>
        <translation>&amp;Masquer Emberpot</translation>
    </message>
    <message>
        <source>&amp;Quit Emberpot</source>
        <translation>&amp;Quitter Emberpot</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Co&amp;ller</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>De&amp;bug</source>
        <translation>Dé&amp;bogage</translation>
    </message>
    <message>
        <source>&amp;Unlock Everything</source>
        <translation>&amp;Tout débloquer</translation>
    </message>
    <message>
        <source>&amp;Reset Progress</source>
        <translation>Réinitialiser la &amp;progression</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenêtre</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Minimise</source>
        <translation>Réd&amp;uire</translation>
    </message>
    <message>
        <source>Version %1

Copyright © %2 The Emberpot developers.
Released under the MIT License.</source>
        <translation>Version %1

Copyright © %2 Les développeurs d’Emberpot.
Publié sous licence MIT.</translation>
    </message>
</context>
<context>
    <name>emberpot::MenuStats</name>
    <message numerus="yes">
        <source>sacrifice(s)</source>
        <extracomment>Follows the total number of items fed: “3 sacrifices · 12.4 MB consumed · 2 day streak”.</extracomment>
        <translation>
            <numerusform>sacrifice</numerusform>
            <numerusform>sacrifices</numerusform>
        </translation>
    </message>
    <message>
        <source>consumed</source>
        <translation>dans le chaudron</translation>
    </message>
    <message numerus="yes">
        <source>day streak</source>
        <translation>
            <numerusform>jour d’affilée</numerusform>
            <numerusform>jours d’affilée</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Today: %n item(s), %1</source>
        <extracomment>%1 is the size fed today (“12.4 MB”).</extracomment>
        <translation>
            <numerusform>Aujourd’hui&#xa0;: %n élément, %1</numerusform>
            <numerusform>Aujourd’hui&#xa0;: %n éléments, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2 achievements</source>
        <translation>%1 succès sur %2</translation>
    </message>
</context>
<context>
    <name>emberpot::Mock</name>
    <message>
        <source>Session</source>
        <extracomment>A mock of the login screen&apos;s list of sessions; its entries should read as that screen does in this language.</extracomment>
        <translation>Session</translation>
    </message>
    <message>
        <source>GNOME on Xorg</source>
        <translation>GNOME sur Xorg</translation>
    </message>
    <message>
        <source>Xfce Session</source>
        <translation>Session Xfce</translation>
    </message>
    <message>
        <source>Picture of a login screen’s session list with GNOME on Xorg chosen</source>
        <translation>Image de la liste des sessions d’un écran de connexion, avec «&#xa0;GNOME sur Xorg&#xa0;» sélectionné</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>A mock of a file manager&apos;s context menu: its items and key names read as the file managers&apos; own do in this language (“Ctrl+C”, “Delete”).</extracomment>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>Mettre à la corbeille</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Suppr</translation>
    </message>
    <message>
        <source>Feed to Emberpot</source>
        <translation>Jeter dans Emberpot</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>Picture of a file manager’s context menu with Feed to Emberpot highlighted</source>
        <translation>Image du menu contextuel d’un gestionnaire de fichiers, avec «&#xa0;Jeter dans Emberpot&#xa0;» en surbrillance</translation>
    </message>
    <message>
        <source>Documents Properties</source>
        <extracomment>A mock of a folder&apos;s Properties window, Permissions tab.</extracomment>
        <translation>Propriétés de Documents</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Droits d’accès</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Propriétaire</translation>
    </message>
    <message>
        <source>Me</source>
        <translation>Moi</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Accès</translation>
    </message>
    <message>
        <source>Read and write</source>
        <translation>Lecture et écriture</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Lecture seule</translation>
    </message>
    <message>
        <source>Picture of a folder’s Properties, Permissions, with Access: Read and write</source>
        <translation>Image des propriétés d’un dossier, onglet Droits d’accès, avec Accès&#xa0;: Lecture et écriture</translation>
    </message>
</context>
<context>
    <name>emberpot::Onboarding</name>
    <message>
        <source>can be read</source>
        <translation>lisible</translation>
    </message>
    <message>
        <source>none</source>
        <extracomment>A folder row&apos;s state: there is no such folder (“Downloads: none”).</extracomment>
        <translation>absent</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>illisible</translation>
    </message>
    <message>
        <source>Welcome to Emberpot</source>
        <translation>Bienvenue dans Emberpot</translation>
    </message>
    <message>
        <source>Let Emberpot catch the Delete key</source>
        <translation>Laissez Emberpot intercepter la touche Suppr</translation>
    </message>
    <message>
        <source>Add “Feed to Emberpot” to your file manager</source>
        <translation>Ajoutez «&#xa0;Jeter dans Emberpot&#xa0;» à votre gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Let Emberpot see your files</source>
        <translation>Laissez Emberpot voir vos fichiers</translation>
    </message>
    <message>
        <source>Ready</source>
        <extracomment>The last page&apos;s title: the set-up is done.</extracomment>
        <translation>Tout est prêt</translation>
    </message>
    <message>
        <source>Drop files on the cauldron tile. A flame carries them to the Bin.</source>
        <translation>Déposez des fichiers sur la vignette du chaudron. Une flamme les emporte à la corbeille.</translation>
    </message>
    <message>
        <source>Your X11 session lets Emberpot catch Delete in the file manager.</source>
        <translation>Votre session X11 permet à Emberpot d’intercepter Suppr dans le gestionnaire de fichiers.</translation>
    </message>
    <message>
        <source>Wayland lets no program catch keys meant for another. To use Delete, choose an X11 session (such as “GNOME on Xorg”) at the login screen.</source>
        <translation>Sous Wayland, aucun programme ne peut intercepter les touches destinées à un autre. Pour utiliser Suppr, choisissez une session X11 (comme «&#xa0;GNOME sur Xorg&#xa0;») sur l’écran de connexion.</translation>
    </message>
    <message>
        <source>Right-click files in Thunar, Nautilus, Dolphin, Nemo or Caja and feed them to the cauldron.</source>
        <translation>Faites un clic droit sur des fichiers dans Thunar, Nautilus, Dolphin, Nemo ou Caja pour les jeter dans le chaudron.</translation>
    </message>
    <message>
        <source>Emberpot checks that your Desktop, Documents and Downloads folders can be read.</source>
        <translation>Emberpot vérifie que vos dossiers Bureau, Documents et Téléchargements sont lisibles.</translation>
    </message>
    <message>
        <source>Drop files on the cauldron tile, or press Delete in the file manager.</source>
        <translation>Déposez des fichiers sur la vignette du chaudron, ou appuyez sur Suppr dans le gestionnaire de fichiers.</translation>
    </message>
    <message>
        <source>Drop files on the cauldron tile, or right-click them and choose Feed to Emberpot.</source>
        <translation>Déposez des fichiers sur la vignette du chaudron, ou faites un clic droit dessus et choisissez «&#xa0;Jeter dans Emberpot&#xa0;».</translation>
    </message>
    <message>
        <source>Start Feeding</source>
        <translation>À table&#x202f;!</translation>
    </message>
    <message>
        <source>Continue</source>
        <extracomment>A button: adds the “Feed to Emberpot” action to the file managers.</extracomment>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Check Folders</source>
        <translation>Vérifier les dossiers</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Passer</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <source>Not available in this session</source>
        <translation>Indisponible dans cette session</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Ajouté</translation>
    </message>
    <message>
        <source>Not added yet</source>
        <translation>Pas encore ajouté</translation>
    </message>
    <message>
        <source>Not checked yet</source>
        <translation>Pas encore vérifiés</translation>
    </message>
    <message>
        <source>Files dropped on the cauldron tile never need this.</source>
        <translation>Les fichiers déposés sur la vignette du chaudron n’en ont jamais besoin.</translation>
    </message>
    <message>
        <source>Open your home folder to fix the missing folders…</source>
        <translation>Ouvrir le dossier personnel pour les recréer…</translation>
    </message>
    <message>
        <source>See these steps again any time: Emberpot menu &gt; Set Up Permissions…</source>
        <translation>Revoir ces étapes à tout moment&#xa0;: menu Emberpot &gt; Configurer les autorisations…</translation>
    </message>
    <message>
        <source>Also feed with a key: Delete in Thunar, F12 in Nautilus</source>
        <translation>Aussi au clavier&#xa0;: Suppr dans Thunar, F12 dans Nautilus</translation>
    </message>
</context>
<context>
    <name>emberpot::OnboardingWindow</name>
    <message>
        <source>Welcome to Emberpot</source>
        <translation>Bienvenue dans Emberpot</translation>
    </message>
</context>
<context>
    <name>emberpot::PageDots</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
</context>
<context>
    <name>emberpot::PermissionAlerts</name>
    <message>
        <source>Emberpot can&apos;t see what&apos;s selected in the file manager</source>
        <translation>Emberpot ne voit pas ce qui est sélectionné dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>To send Delete to the cauldron, Emberpot needs an X11 session with the XTest and XFixes extensions; under Wayland it cannot work.</source>
        <translation>Pour envoyer Suppr au chaudron, Emberpot a besoin d’une session X11 dotée des extensions XTest et XFixes&#x202f;; sous Wayland, c’est impossible.</translation>
    </message>
    <message>
        <source>Or turn off &quot;%1&quot; in the Emberpot window.</source>
        <extracomment>%1 is the title of the Settings toggle “Delete in the file manager feeds the cauldron”.</extracomment>
        <translation>Ou désactivez «&#xa0;%1&#xa0;» dans la fenêtre d’Emberpot.</translation>
    </message>
</context>
<context>
    <name>emberpot::PosixFileSystem</name>
    <message>
        <source>“%1” inside it: </source>
        <translation>«&#xa0;%1&#xa0;», qu’il contient&#xa0;: </translation>
    </message>
    <message>
        <source>Couldn&apos;t dissolve %1: %2%3.</source>
        <translation>Impossible de dissoudre %1&#xa0;: %2%3.</translation>
    </message>
</context>
<context>
    <name>emberpot::Progression</name>
    <message>
        <source>Unlocked the %1 cauldron.</source>
        <extracomment>Follows an achievement&apos;s flavour text in its notification; %1 is the name of the skin it rewards.</extracomment>
        <translation>Chaudron «&#xa0;%1&#xa0;» débloqué.</translation>
    </message>
    <message>
        <source>Achievement: %1</source>
        <extracomment>A notification&apos;s title; %1 is the achievement&apos;s title.</extracomment>
        <translation>Succès&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>emberpot::PutBack</name>
    <message>
        <source>Are you sure you want to delete “%1” immediately?</source>
        <translation>Voulez-vous vraiment supprimer «&#xa0;%1&#xa0;» immédiatement&#x202f;?</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to delete these %n item(s) immediately?</source>
        <translation>
            <numerusform>Voulez-vous vraiment supprimer cet élément immédiatement&#x202f;?</numerusform>
            <numerusform>Voulez-vous vraiment supprimer ces %n éléments immédiatement&#x202f;?</numerusform>
        </translation>
    </message>
    <message>
        <source>You can’t undo this action.</source>
        <translation>Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A button of the alert that asks before deleting records&apos; items for good.</extracomment>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>emberpot::RegularFile</name>
    <message>
        <source>%1 MiB</source>
        <translation>%1 Mio</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>il n’existe pas</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>il dépasse %1</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 n’existe pas</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 is larger than %2</source>
        <translation>%1 dépasse %2</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 est illisible&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>emberpot::RelativeTime</name>
    <message>
        <source>just now</source>
        <translation>à l’instant</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>il y a %n minute</numerusform>
            <numerusform>il y a %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>il y a %n heure</numerusform>
            <numerusform>il y a %n heures</numerusform>
        </translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>hier</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>il y a %n jour</numerusform>
            <numerusform>il y a %n jours</numerusform>
        </translation>
    </message>
    <message>
        <source>last week</source>
        <translation>la semaine dernière</translation>
    </message>
    <message numerus="yes">
        <source>%n week(s) ago</source>
        <translation>
            <numerusform>il y a %n semaine</numerusform>
            <numerusform>il y a %n semaines</numerusform>
        </translation>
    </message>
    <message>
        <source>last month</source>
        <translation>le mois dernier</translation>
    </message>
    <message numerus="yes">
        <source>%n month(s) ago</source>
        <translation>
            <numerusform>il y a %n mois</numerusform>
            <numerusform>il y a %n mois</numerusform>
        </translation>
    </message>
    <message>
        <source>last year</source>
        <translation>l’année dernière</translation>
    </message>
    <message numerus="yes">
        <source>%n year(s) ago</source>
        <translation>
            <numerusform>il y a %n an</numerusform>
            <numerusform>il y a %n ans</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::SacrificeCommand</name>
    <message numerus="yes">
        <source>Sacrifice of %n Item(s)</source>
        <extracomment>What a batch is called after “Undo” or “Put Back” (“Undo Sacrifice of 3 Items”); the singular form names no number.</extracomment>
        <translation>
            <numerusform>le sacrifice</numerusform>
            <numerusform>le sacrifice de %n éléments</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::SettingsDefaults</name>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>%1 (it could not be read, so it is left as it is)</source>
        <translation>%1 (le fichier n’a pas pu être lu, il est donc laissé tel quel)</translation>
    </message>
    <message>
        <source>“%1” is not a regular file</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>“%1” is held by another program or is in the way</source>
        <translation>«&#xa0;%1&#xa0;» est retenu par un autre programme ou bloque le passage</translation>
    </message>
</context>
<context>
    <name>emberpot::SettingsPage</name>
    <message>
        <source>Drop files on the cauldron tile to feed the cauldron.</source>
        <translation>Déposez des fichiers sur la vignette du chaudron pour le nourrir.</translation>
    </message>
    <message>
        <source>Dissolve forever</source>
        <translation>Dissoudre pour toujours</translation>
    </message>
    <message>
        <source>Dissolve skips the Bin entirely. Gone means gone.</source>
        <translation>La dissolution évite complètement la corbeille. Parti, c’est parti.</translation>
    </message>
    <message>
        <source>Off: sacrifices go to the Bin, where Put Back still works.</source>
        <translation>Désactivé&#xa0;: les sacrifices vont à la corbeille, d’où l’on peut encore les remettre en place.</translation>
    </message>
    <message>
        <source>Ask before dissolving</source>
        <translation>Demander avant de dissoudre</translation>
    </message>
    <message>
        <source>Sizzle sound</source>
        <translation>Son de grésillement</translation>
    </message>
    <message>
        <source>Flames rise above the tile</source>
        <translation>Les flammes s’élèvent au-dessus de la vignette</translation>
    </message>
    <message>
        <source>Show in the system tray</source>
        <translation>Afficher dans la zone de notification</translation>
    </message>
    <message>
        <source>Delete in the file manager feeds the cauldron</source>
        <translation>La touche Suppr nourrit le chaudron</translation>
    </message>
    <message>
        <source>Or right-click files and choose Feed to Emberpot.</source>
        <translation>Ou faites un clic droit sur des fichiers et choisissez «&#xa0;Jeter dans Emberpot&#xa0;».</translation>
    </message>
    <message>
        <source>Delete in the file manager needs an X11 session.</source>
        <translation>Suppr dans le gestionnaire de fichiers nécessite une session X11.</translation>
    </message>
    <message>
        <source>Delete in the file manager needs the X server’s XTest and XFixes extensions.</source>
        <translation>Suppr dans le gestionnaire de fichiers nécessite les extensions XTest et XFixes du serveur X.</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>A button: adds the “Feed to Emberpot” action to the file managers.</extracomment>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Add “Feed to Emberpot” to your file manager</source>
        <translation>Ajoutez «&#xa0;Jeter dans Emberpot&#xa0;» à votre gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>This desktop shows no system tray; GNOME needs an extension for one.</source>
        <translation>Ce bureau n’affiche pas de zone de notification&#x202f;; GNOME a besoin d’une extension pour cela.</translation>
    </message>
</context>
<context>
    <name>emberpot::Skin</name>
    <message>
        <source>Iron</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Fonte</translation>
    </message>
    <message>
        <source>The one you started with.</source>
        <translation>Celui de vos débuts.</translation>
    </message>
    <message>
        <source>Copper</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Cuivre</translation>
    </message>
    <message>
        <source>Warm metal, same old acid.</source>
        <translation>Métal chaleureux, toujours le même acide.</translation>
    </message>
    <message>
        <source>Cobalt</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Cobalt</translation>
    </message>
    <message>
        <source>Blue flame. Burns colder, or so it claims.</source>
        <translation>Flamme bleue. Elle brûle plus froid, à l’en croire.</translation>
    </message>
    <message>
        <source>Witchfire</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Feu de sorcière</translation>
    </message>
    <message>
        <source>Violet acid in a dark pot.</source>
        <translation>De l’acide violet dans un chaudron sombre.</translation>
    </message>
    <message>
        <source>Verdigris</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Vert-de-gris</translation>
    </message>
    <message>
        <source>Weathered bronze with a mossy patina.</source>
        <translation>Bronze usé par le temps, à la patine moussue.</translation>
    </message>
    <message>
        <source>Rust</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Rouille</translation>
    </message>
    <message>
        <source>It has seen things. Folders, mostly.</source>
        <translation>Il en a vu, des choses. Surtout des dossiers.</translation>
    </message>
    <message>
        <source>Lava</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Lave</translation>
    </message>
    <message>
        <source>Basalt pot, magma inside.</source>
        <translation>Chaudron de basalte, magma à l’intérieur.</translation>
    </message>
    <message>
        <source>Bone</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Os</translation>
    </message>
    <message>
        <source>Bleached pot, something grinning in the broth.</source>
        <translation>Chaudron blanchi, quelque chose sourit de toutes ses dents dans le bouillon.</translation>
    </message>
    <message>
        <source>Frost</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Givre</translation>
    </message>
    <message>
        <source>Rime on the iron. The flame does not melt it.</source>
        <translation>Du givre sur la fonte. La flamme ne le fait pas fondre.</translation>
    </message>
    <message>
        <source>Obsidian</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Obsidienne</translation>
    </message>
    <message>
        <source>Volcanic glass. Reflects nothing good.</source>
        <translation>Verre volcanique. Ne reflète rien de bon.</translation>
    </message>
    <message>
        <source>Abyss</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Abîme</translation>
    </message>
    <message>
        <source>Pulled from somewhere very deep.</source>
        <translation>Remonté de très, très profond.</translation>
    </message>
    <message>
        <source>Mahogany</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Acajou</translation>
    </message>
    <message>
        <source>Carved from a thousand empty folders.</source>
        <translation>Taillé dans mille dossiers vides.</translation>
    </message>
    <message>
        <source>Void</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Néant</translation>
    </message>
    <message>
        <source>A terabyte went in. Nothing came out.</source>
        <translation>Un téraoctet est entré. Rien n’est ressorti.</translation>
    </message>
    <message>
        <source>Starlight</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Lueur d’étoiles</translation>
    </message>
    <message>
        <source>A year of daily offerings. The pot glows on its own.</source>
        <translation>Un an d’offrandes quotidiennes. Le chaudron brille tout seul.</translation>
    </message>
    <message>
        <source>Gold</source>
        <comment>the name of a cauldron skin, after its material or look</comment>
        <translation>Or</translation>
    </message>
    <message>
        <source>Ten thousand souls buy a lot of gilding.</source>
        <translation>Dix mille âmes, ça paie beaucoup de dorure.</translation>
    </message>
</context>
<context>
    <name>emberpot::SkinChoice</name>
    <message>
        <source>a very hard achievement</source>
        <extracomment>Stands in for the title of a secret achievement: “Locked: a very hard achievement”.</extracomment>
        <translation>un succès très difficile</translation>
    </message>
    <message>
        <source>Locked: %1</source>
        <extracomment>A locked skin&apos;s tip; %1 is the title of the achievement that unlocks it.</extracomment>
        <translation>Verrouillé&#xa0;: %1</translation>
    </message>
    <message>
        <source>keep feeding the cauldron</source>
        <translation>continuez à nourrir le chaudron</translation>
    </message>
    <message>
        <source>%1, locked</source>
        <extracomment>A screen reader&apos;s name of a skin tile; %1 is the skin&apos;s name.</extracomment>
        <translation>%1, verrouillé</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <translation>%1, sélectionné</translation>
    </message>
</context>
<context>
    <name>emberpot::SkinsPage</name>
    <message>
        <source>Skins</source>
        <translation>Apparences</translation>
    </message>
    <message>
        <source>Cauldron skins</source>
        <translation>Apparences du chaudron</translation>
    </message>
</context>
<context>
    <name>emberpot::StatsWindow</name>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Achievements</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>Skins</source>
        <extracomment>A tab of the main window: the gallery of the cauldron&apos;s looks.</extracomment>
        <translation>Apparences</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message numerus="yes">
        <source>sacrifice(s)</source>
        <extracomment>Under the total number of items fed, shown in large digits above it.</extracomment>
        <translation>
            <numerusform>sacrifice</numerusform>
            <numerusform>sacrifices</numerusform>
        </translation>
    </message>
    <message>
        <source>consumed</source>
        <extracomment>Under the total size fed (“12.4 MB”).</extracomment>
        <translation>dans le chaudron</translation>
    </message>
    <message numerus="yes">
        <source>day streak</source>
        <extracomment>Under the number of days in a row with feeding.</extracomment>
        <translation>
            <numerusform>jour d’affilée</numerusform>
            <numerusform>jours d’affilée</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::ThunarAccels</name>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>ce n’est pas du texte UTF-8</translation>
    </message>
    <message>
        <source>line %1 is not a key binding</source>
        <translation>la ligne %1 n’est pas un raccourci clavier</translation>
    </message>
</context>
<context>
    <name>emberpot::ThunarActions</name>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>ce n’est pas du texte UTF-8</translation>
    </message>
    <message>
        <source>its outermost element is &lt;%1&gt;, not &lt;actions&gt;</source>
        <translation>son élément racine est &lt;%1&gt; et non &lt;actions&gt;</translation>
    </message>
    <message>
        <source>it is not well-formed XML (line %1, column %2: %3)</source>
        <translation>ce n’est pas du XML bien formé (ligne %1, colonne %2&#xa0;: %3)</translation>
    </message>
    <message>
        <source>it has no &lt;actions&gt; element</source>
        <translation>il n’a pas d’élément &lt;actions&gt;</translation>
    </message>
</context>
<context>
    <name>emberpot::TickLine</name>
    <message>
        <source>Done</source>
        <extracomment>What a screen reader says for the tick before a status line.</extracomment>
        <translation>Fait</translation>
    </message>
    <message>
        <source>Not done</source>
        <translation>À faire</translation>
    </message>
</context>
<context>
    <name>emberpot::TrayMenu</name>
    <message>
        <source>Cauldron</source>
        <extracomment>The tray menu&apos;s submenu of cauldron skins.</extracomment>
        <translation>Chaudron</translation>
    </message>
    <message>
        <source>Recent Sacrifices</source>
        <translation>Sacrifices récents</translation>
    </message>
    <message>
        <source>Nothing has been sacrificed yet</source>
        <translation>Rien n’a encore été sacrifié</translation>
    </message>
    <message>
        <source>Put Back to %1</source>
        <translation>Remettre dans %1</translation>
    </message>
    <message>
        <source>Quick Actions</source>
        <translation>Actions rapides</translation>
    </message>
    <message>
        <source>Feed Copied Files</source>
        <translation>Jeter les fichiers copiés</translation>
    </message>
    <message>
        <source>Put Back %1</source>
        <extracomment>%1 is what the last batch was called (“Sacrifice”, “Sacrifice of 3 Items”).</extracomment>
        <translation>Remettre %1</translation>
    </message>
    <message>
        <source>Put Back Last Sacrifice</source>
        <translation>Remettre le dernier sacrifice</translation>
    </message>
    <message>
        <source>Test the Flames</source>
        <translation>Tester les flammes</translation>
    </message>
    <message>
        <source>Open the Bin</source>
        <translation>Ouvrir la corbeille</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>A heading in the tray menu, over the toggles.</extracomment>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Dissolve forever</source>
        <translation>Dissoudre pour toujours</translation>
    </message>
    <message>
        <source>Ask before dissolving</source>
        <translation>Demander avant de dissoudre</translation>
    </message>
    <message>
        <source>Sizzle sound</source>
        <translation>Son de grésillement</translation>
    </message>
    <message>
        <source>Flames rise above the tile</source>
        <translation>Les flammes s’élèvent au-dessus de la vignette</translation>
    </message>
    <message>
        <source>Delete in the file manager feeds the cauldron</source>
        <translation>La touche Suppr nourrit le chaudron</translation>
    </message>
    <message>
        <source>Hide Tray Icon</source>
        <translation>Masquer l’icône de la zone de notification</translation>
    </message>
    <message>
        <source>Open Emberpot…</source>
        <translation>Ouvrir Emberpot…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Rechercher des mises à jour…</translation>
    </message>
    <message>
        <source>Quit Emberpot</source>
        <translation>Quitter Emberpot</translation>
    </message>
</context>
<context>
    <name>emberpot::UndoHistory</name>
    <message>
        <source>Undo %1</source>
        <extracomment>%1 is what the batch is called (“Sacrifice of 3 Items”).</extracomment>
        <translation>Annuler %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rétablir %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>“%1” can no longer be undone.</source>
        <translation>Il n’est plus possible d’annuler %1.</translation>
    </message>
    <message>
        <source>Emberpot keeps what it needs to undo only for the last %1 items fed to it. These items are still in the Bin: put them back from History, or from the Bin in your file manager.</source>
        <translation>Emberpot ne garde de quoi annuler que les %1 derniers éléments jetés dans le chaudron. Ces éléments sont toujours dans la corbeille&#xa0;: remettez-les en place depuis l’historique, ou depuis la corbeille de votre gestionnaire de fichiers.</translation>
    </message>
</context>
<context>
    <name>emberpot::UpdateCheck</name>
    <message>
        <source>You have Emberpot %1.</source>
        <translation>Vous utilisez Emberpot %1.</translation>
    </message>
    <message>
        <source>Updates come from your system’s package manager.</source>
        <translation>Les mises à jour passent par le gestionnaire de paquets de votre système.</translation>
    </message>
</context>
<context>
    <name>emberpot::UserFileManagerActions</name>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 est illisible&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>%1 is a symbolic link that leads nowhere.</source>
        <translation>%1 est un lien symbolique qui ne mène nulle part.</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to %2, which is not a file of yours.</source>
        <translation>%1 est un lien symbolique vers %2, qui n’est pas l’un de vos fichiers.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Le dossier %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>Impossible d’écrire %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Nautilus: %1 Its script keys were left as they are.</source>
        <translation>Nautilus&#xa0;: %1 Ses raccourcis de scripts sont laissés tels quels.</translation>
    </message>
    <message>
        <source>Nautilus: %1</source>
        <translation>Nautilus&#xa0;: %1</translation>
    </message>
    <message>
        <source>Nautilus: %1 already runs “%2”; “%3” has no key there.</source>
        <translation>Nautilus&#xa0;: la touche %1 lance déjà «&#xa0;%2&#xa0;»&#x202f;; «&#xa0;%3&#xa0;» n’y a pas de raccourci.</translation>
    </message>
    <message>
        <source>Nautilus: %1 feeds the selected files to the cauldron (%2).</source>
        <translation>Nautilus&#xa0;: la touche %1 jette les fichiers sélectionnés dans le chaudron (%2).</translation>
    </message>
    <message>
        <source>Nautilus: %1 no longer feeds the cauldron.</source>
        <translation>Nautilus&#xa0;: la touche %1 ne nourrit plus le chaudron.</translation>
    </message>
    <message>
        <source>Thunar: %1 Its custom actions were left as they are.</source>
        <translation>Thunar&#xa0;: %1 Ses actions personnalisées sont laissées telles quelles.</translation>
    </message>
    <message>
        <source>Thunar: %1</source>
        <translation>Thunar&#xa0;: %1</translation>
    </message>
    <message>
        <source>Put the selected items in the cauldron</source>
        <translation>Jeter les éléments sélectionnés dans le chaudron</translation>
    </message>
    <message>
        <source>Thunar: %1 was left as it is, because %2. Repair it or move it away, then run emberpot --install-file-manager-actions again.</source>
        <translation>Thunar&#xa0;: %1 est laissé tel quel, car %2. Réparez-le ou mettez-le de côté, puis relancez emberpot --install-file-manager-actions.</translation>
    </message>
    <message>
        <source>Thunar: “%1” is among the custom actions in %2.</source>
        <translation>Thunar&#xa0;: «&#xa0;%1&#xa0;» figure parmi les actions personnalisées de %2.</translation>
    </message>
    <message>
        <source>Nautilus: %1 is not Emberpot’s; it was left alone.</source>
        <translation>Nautilus&#xa0;: %1 n’appartient pas à Emberpot&#x202f;; il n’a pas été touché.</translation>
    </message>
    <message>
        <source>Nautilus: “%1” is among the scripts (%2).</source>
        <translation>Nautilus&#xa0;: «&#xa0;%1&#xa0;» figure parmi les scripts (%2).</translation>
    </message>
    <message>
        <source>Thunar: %1 was left as it is, because %2.</source>
        <translation>Thunar&#xa0;: %1 est laissé tel quel, car %2.</translation>
    </message>
    <message>
        <source>Thunar: “%1” was taken out of %2.</source>
        <translation>Thunar&#xa0;: «&#xa0;%1&#xa0;» a été retiré de %2.</translation>
    </message>
    <message>
        <source>Nautilus: %1 cannot be removed.</source>
        <translation>Nautilus&#xa0;: %1 ne peut pas être supprimé.</translation>
    </message>
    <message>
        <source>Nautilus: the script %1 was removed.</source>
        <translation>Nautilus&#xa0;: le script %1 a été supprimé.</translation>
    </message>
    <message>
        <source>Thunar: %1 Its keys were left as they are.</source>
        <translation>Thunar&#xa0;: %1 Ses raccourcis sont laissés tels quels.</translation>
    </message>
    <message>
        <source>Thunar: “%1” has no key, as you chose.</source>
        <translation>Thunar&#xa0;: «&#xa0;%1&#xa0;» n’a pas de raccourci, comme vous l’avez choisi.</translation>
    </message>
    <message>
        <source>Thunar: %1 already runs %2; “%3” has no key there.</source>
        <translation>Thunar&#xa0;: la touche %1 lance déjà %2&#x202f;; «&#xa0;%3&#xa0;» n’y a pas de raccourci.</translation>
    </message>
    <message>
        <source>Thunar: %1 feeds the selected files to the cauldron once Thunar starts again (%2).</source>
        <translation>Thunar&#xa0;: la touche %1 jettera les fichiers sélectionnés dans le chaudron dès que Thunar aura redémarré (%2).</translation>
    </message>
    <message>
        <source>Thunar: %1 no longer feeds the cauldron.</source>
        <translation>Thunar&#xa0;: la touche %1 ne nourrit plus le chaudron.</translation>
    </message>
</context>
<context>
    <name>emberpot::WeekChartText</name>
    <message numerus="yes">
        <source>%n item(s) · %1</source>
        <extracomment>The week chart&apos;s caption for one day: the number of items fed, then their size (“1.2 MB”).</extracomment>
        <translation>
            <numerusform>%n élément · %1</numerusform>
            <numerusform>%n éléments · %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>nothing fed</source>
        <translation>à jeun</translation>
    </message>
</context>
<context>
    <name>emberpot::X11Keyboard</name>
    <message>
        <source>To send Delete to the cauldron, log in to an X11 session.</source>
        <translation>Pour envoyer Suppr au chaudron, ouvrez une session X11.</translation>
    </message>
    <message>
        <source>To send Delete to the cauldron, Emberpot needs the X server&apos;s %1 extension, which this session lacks.</source>
        <extracomment>%1 (and %2) are names of X server extensions: XTEST, XFIXES.</extracomment>
        <translation>Pour envoyer Suppr au chaudron, Emberpot a besoin de l’extension %1 du serveur X, qui manque à cette session.</translation>
    </message>
    <message>
        <source>To send Delete to the cauldron, Emberpot needs the X server&apos;s %1 and %2 extensions, which this session lacks.</source>
        <translation>Pour envoyer Suppr au chaudron, Emberpot a besoin des extensions %1 et %2 du serveur X, qui manquent à cette session.</translation>
    </message>
</context>
<context>
    <name>emberpot::XdgAutostart</name>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created</source>
        <translation>le dossier %1 ne peut pas être créé</translation>
    </message>
    <message>
        <source>%1 cannot be replaced</source>
        <translation>%1 ne peut pas être remplacé</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>impossible d’écrire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Emberpot can&apos;t change whether it starts at login: %1.</source>
        <translation>Emberpot ne peut pas modifier son lancement à l’ouverture de session&#xa0;: %1.</translation>
    </message>
    <message>
        <source>%1 cannot be removed</source>
        <translation>%1 ne peut pas être supprimé</translation>
    </message>
</context>
</TS>
