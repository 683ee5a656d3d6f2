<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Difference</name>
    <message>
        <source>added</source>
        <translation>ajouté</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>supprimé</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>no</source>
        <translation>non</translation>
    </message>
    <message>
        <source>flag %1 → %2</source>
        <translation>drapeau %1 → %2</translation>
    </message>
    <message>
        <source>size %1 × %2 → %3 × %4</source>
        <translation>taille %1 × %2 → %3 × %4</translation>
    </message>
    <message>
        <source>pivot %1, %2 → %3, %4</source>
        <translation>point d&apos;ancrage %1, %2 → %3, %4</translation>
    </message>
    <message>
        <source>mask %1 → %2</source>
        <translation>masque %1 → %2</translation>
    </message>
    <message>
        <source>pixels (%1 of %2)</source>
        <translation>pixels (%1 sur %2)</translation>
    </message>
    <message>
        <source>mask values (%1 of %2)</source>
        <translation>valeurs du masque (%1 sur %2)</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Langue du système</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>%1 is not a regular file: the settings are not read from it and are not kept after this run</source>
        <translation>%1 n&apos;est pas un fichier ordinaire&#xa0;: les réglages n&apos;y sont pas lus et ne seront pas conservés après cette exécution</translation>
    </message>
</context>
<context>
    <name>vtview</name>
    <message>
        <source>Shows this help.</source>
        <translation>Affiche cette aide.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Affiche la version.</translation>
    </message>
    <message>
        <source>Opens the game folder DIR, or takes an .rx archive&apos;s palettes from it.</source>
        <translation>Ouvre le dossier de jeu DIR, ou y prend les palettes d&apos;une archive .rx.</translation>
    </message>
    <message>
        <source>The kind of pack shown first, or that the archive holds: %1.</source>
        <translation>Le type de paquet affiché d&apos;abord, ou que contient l&apos;archive&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Selects sprite N and shows it enlarged.</source>
        <translation>Sélectionne le sprite N et l&apos;affiche agrandi.</translation>
    </message>
    <message>
        <source>Shows the grid, the selected sprite or the pack&apos;s atlases.</source>
        <translation>Affiche la grille, le sprite sélectionné ou les atlas du paquet.</translation>
    </message>
    <message>
        <source>--sprite needs a sprite number from 1</source>
        <translation>--sprite demande un numéro de sprite à partir de 1</translation>
    </message>
    <message>
        <source>--view takes grid, sprite or atlases</source>
        <translation>--view accepte grid, sprite ou atlases</translation>
    </message>
    <message>
        <source>No sprite %1 in the pack</source>
        <translation>Pas de sprite %1 dans le paquet</translation>
    </message>
    <message>
        <source>Compares the shown pack with the same kind of pack in B, an archive, an exchange folder or a game folder: the grid marks each sprite that differs, is added or removed, and the sprite view shows both and their differing pixels.</source>
        <translation>Compare le paquet affiché avec le même type de paquet dans B, une archive, un dossier d&apos;échange ou un dossier du jeu&#xa0;: la grille marque chaque sprite différent, ajouté ou supprimé, et la vue du sprite montre les deux et leurs pixels différents.</translation>
    </message>
    <message>
        <source>A sprite archive to open: .rxx, or .rx (palette indices, with the palettes of --game or grey ramps); or an exchange folder as &apos;vtres export&apos; writes it, with or without its manifest. It is watched: what changes on disk is read again.</source>
        <translation>Une archive de sprites à ouvrir&#xa0;: .rxx, ou .rx (indices de palette, avec les palettes de --game ou des dégradés de gris)&#xa0;; ou un dossier d&apos;échange tel que l&apos;écrit «&#xa0;vtres export&#xa0;», avec ou sans son manifeste. L&apos;archive ou le dossier est surveillé&#xa0;: ce qui change sur le disque est relu.</translation>
    </message>
    <message>
        <source>give at most one archive or folder</source>
        <translation>donnez au plus une archive ou un dossier</translation>
    </message>
    <message>
        <source>--compare needs an archive, a folder or --game DIR to compare with</source>
        <translation>--compare demande une archive, un dossier ou --game DIR à comparer</translation>
    </message>
    <message>
        <source>--screenshot needs an archive, a folder or --game DIR</source>
        <translation>--screenshot demande une archive, un dossier ou --game DIR</translation>
    </message>
    <message>
        <source>Draws one frame into FILE, a PNG picture for a .png name and a JPEG one for .jpg or .jpeg, and exits, once a game folder&apos;s loading is complete. An error is one line on standard error and exit status 1.</source>
        <translation>Dessine une image dans FILE, au format PNG pour un nom en .png et JPEG pour .jpg ou .jpeg, et se termine, une fois le chargement d&apos;un dossier de jeu achevé. Une erreur est une ligne sur la sortie d&apos;erreur standard et le code de sortie 1.</translation>
    </message>
    <message>
        <source>--screenshot writes a .png or a .jpg (.jpeg) picture, not &apos;%1&apos;</source>
        <translation>--screenshot écrit une image .png ou .jpg (.jpeg), pas «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>Fichier introuvable&#xa0;: %1</translation>
    </message>
    <message>
        <source>Shows the sprites of a game folder&apos;s packs or of one sprite archive.

A zoomable grid of a pack&apos;s sprites, one sprite enlarged with its pivot as
a cross and its team-colour area tinted in a colour of your choice, and the
pack&apos;s texture atlases with each sprite outlined in red.

A game folder is read as the game reads it: the menu packs first, then the
game packs on a loader thread, with the steps in the status bar. The File
menu opens a game folder (Ctrl+G), an archive (Ctrl+O) or an exchange folder
(Ctrl+Shift+O), compares with another pack (Ctrl+D) and saves a screenshot
(Ctrl+S). An opened archive or folder is watched and what changes is read
again (F5 reads it all). The menus list every key: arrows, Page Up/Down,
Home and End move the selection, Enter and Escape switch between grid and
sprite, + and - zoom, F8 and Shift+F8 walk the differences.

Without a source or --game it opens the game where it is installed: Steam&apos;s
libraries, Wine prefixes, ~/Games and the launchers&apos; folders.</source>
        <translation>Affiche les sprites des paquets d&apos;un dossier de jeu ou d&apos;une archive de
sprites.

Une grille zoomable des sprites d&apos;un paquet, un sprite agrandi avec son
point d&apos;ancrage en croix et sa zone de couleur d&apos;équipe teintée d&apos;une
couleur de votre choix, et les atlas de textures du paquet avec chaque
sprite entouré de rouge.

Un dossier de jeu est lu comme le jeu le lit&#xa0;: d&apos;abord les paquets du menu,
puis les paquets du jeu dans un fil de chargement, avec les étapes dans la
barre d&apos;état. Le menu Fichier ouvre un dossier de jeu (Ctrl+G), une archive
(Ctrl+O) ou un dossier d&apos;échange (Ctrl+Maj+O), compare avec un autre paquet
(Ctrl+D) et enregistre une capture d&apos;écran (Ctrl+S). Une archive ou un
dossier ouvert est surveillé et ce qui change est relu (F5 relit tout). Les
menus indiquent chaque touche&#xa0;: les flèches, Page préc./suiv., Début et Fin
déplacent la sélection, Entrée et Échap basculent entre grille et sprite,
+ et - zooment, F8 et Maj+F8 parcourent les différences.

Sans source ni --game, il ouvre le jeu là où il est installé&#xa0;: bibliothèques
Steam, préfixes Wine, ~/Games et dossiers des lanceurs.</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceLoader</name>
    <message>
        <source>Unknown kind &apos;%1&apos; (kinds: %2)</source>
        <translation>Type inconnu «&#xa0;%1&#xa0;» (types&#xa0;: %2)</translation>
    </message>
    <message>
        <source>No such folder: %1</source>
        <translation>Dossier introuvable&#xa0;: %1</translation>
    </message>
    <message>
        <source>No sprite archives in %1</source>
        <translation>Aucune archive de sprites dans %1</translation>
    </message>
    <message>
        <source>Cannot tell the kind of pack from &apos;%1&apos;: give --kind (%2)</source>
        <translation>Impossible de déduire le type de paquet de «&#xa0;%1&#xa0;»&#xa0;: donnez --kind (%2)</translation>
    </message>
    <message>
        <source>Reading %1 ...</source>
        <translation>Lecture de %1 ...</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>Fichier introuvable&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceWatcher</name>
    <message>
        <source>%1 has gone; it is watched again once it is back</source>
        <translation>%1 a disparu&#xa0;; il sera de nouveau surveillé dès son retour</translation>
    </message>
    <message>
        <source>Cannot watch %1: %2</source>
        <translation>Impossible de surveiller %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>vtview::TfrmVtView</name>
    <message>
        <source>vtview</source>
        <translation>vtview</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Open &amp;game folder…</source>
        <translation>Ouvrir un dossier de &amp;jeu…</translation>
    </message>
    <message>
        <source>&amp;Open archive…</source>
        <translation>&amp;Ouvrir une archive…</translation>
    </message>
    <message>
        <source>&amp;Save screenshot…</source>
        <translation>&amp;Enregistrer une capture d&apos;écran…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>Sprite</source>
        <translation>Sprite</translation>
    </message>
    <message>
        <source>Atlases</source>
        <translation>Atlas</translation>
    </message>
    <message>
        <source>&amp;Team colour</source>
        <translation>Couleur d&apos;é&amp;quipe</translation>
    </message>
    <message>
        <source>%1 – vtview</source>
        <translation>%1 – vtview</translation>
    </message>
    <message>
        <source>&amp;Pack:</source>
        <translation>&amp;Paquet&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Zoom&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Brightness:</source>
        <translation>&amp;Luminosité&#xa0;:</translation>
    </message>
    <message>
        <source>Nothing is drawn yet</source>
        <translation>Rien n&apos;est encore dessiné</translation>
    </message>
    <message>
        <source>No sprites</source>
        <translation>Aucun sprite</translation>
    </message>
    <message>
        <source>Sprite %1 of %2
Empty slot</source>
        <translation>Sprite %1 sur %2
Emplacement vide</translation>
    </message>
    <message>
        <source>Sprite %1 of %2
Size: %3 × %4
Pivot: %5, %6
Mask: %7</source>
        <translation>Sprite %1 sur %2
Taille&#xa0;: %3 × %4
Point d&apos;ancrage&#xa0;: %5, %6
Masque&#xa0;: %7</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>no</source>
        <translation>non</translation>
    </message>
    <message>
        <source>Open game folder</source>
        <translation>Ouvrir un dossier de jeu</translation>
    </message>
    <message>
        <source>Open archive</source>
        <translation>Ouvrir une archive</translation>
    </message>
    <message>
        <source>Sprite archives (*.rxx *.rx *.RXX *.RX)</source>
        <translation>Archives de sprites (*.rxx *.rx *.RXX *.RX)</translation>
    </message>
    <message>
        <source>Kind of pack</source>
        <translation>Type de paquet</translation>
    </message>
    <message>
        <source>The archive holds sprites of:</source>
        <translation>L&apos;archive contient des sprites de&#xa0;:</translation>
    </message>
    <message>
        <source>Save screenshot</source>
        <translation>Enregistrer une capture d&apos;écran</translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation>Images JPEG (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Team colour</source>
        <translation>Couleur d&apos;équipe</translation>
    </message>
    <message>
        <source> %</source>
        <translation>&#xa0;%</translation>
    </message>
    <message>
        <source>Open &amp;folder…</source>
        <translation>Ouvrir un &amp;dossier…</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>&amp;Récemment ouverts</translation>
    </message>
    <message>
        <source>&amp;Compare with…</source>
        <translation>&amp;Comparer avec…</translation>
    </message>
    <message>
        <source>the same</source>
        <translation>identique</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>Zoom &amp;avant</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>Zoom a&amp;rrière</translation>
    </message>
    <message>
        <source>&amp;Reset zoom</source>
        <translation>Réinitialiser le &amp;zoom</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>Arrière-&amp;plan</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Sombre</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Clair</translation>
    </message>
    <message>
        <source>&amp;Checkerboard</source>
        <translation>&amp;Damier</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>Re&amp;charger</translation>
    </message>
    <message>
        <source>&amp;Watch for changes</source>
        <translation>&amp;Surveiller les modifications</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>&amp;Navigation</translation>
    </message>
    <message>
        <source>&amp;Previous sprite</source>
        <translation>Sprite &amp;précédent</translation>
    </message>
    <message>
        <source>&amp;Next sprite</source>
        <translation>Sprite &amp;suivant</translation>
    </message>
    <message>
        <source>Row &amp;up</source>
        <translation>Ligne vers le &amp;haut</translation>
    </message>
    <message>
        <source>Row &amp;down</source>
        <translation>Ligne vers le &amp;bas</translation>
    </message>
    <message>
        <source>Page do&amp;wn</source>
        <translation>Page vers le b&amp;as</translation>
    </message>
    <message>
        <source>&amp;First sprite</source>
        <translation>P&amp;remier sprite</translation>
    </message>
    <message>
        <source>&amp;Last sprite</source>
        <translation>&amp;Dernier sprite</translation>
    </message>
    <message>
        <source>&amp;Open sprite</source>
        <translation>&amp;Ouvrir le sprite</translation>
    </message>
    <message>
        <source>&amp;Back to the grid</source>
        <translation>Retour à la &amp;grille</translation>
    </message>
    <message>
        <source>No difference after sprite %1</source>
        <translation>Aucune différence après le sprite %1</translation>
    </message>
    <message>
        <source>No difference before sprite %1</source>
        <translation>Aucune différence avant le sprite %1</translation>
    </message>
    <message>
        <source>&amp;Sprite</source>
        <translation>&amp;Sprite</translation>
    </message>
    <message>
        <source>Save sprite as &amp;PNG…</source>
        <translation>Enregistrer le sprite en &amp;PNG…</translation>
    </message>
    <message>
        <source>Sprite %1 has no picture to copy</source>
        <translation>Le sprite %1 n&apos;a pas d&apos;image à copier</translation>
    </message>
    <message>
        <source>&amp;Copy sprite</source>
        <translation>&amp;Copier le sprite</translation>
    </message>
    <message>
        <source>No recent sources</source>
        <translation>Aucune source récente</translation>
    </message>
    <message>
        <source>%1 has gone; it is removed from the recent sources</source>
        <translation>%1 a disparu&#xa0;; l&apos;entrée est retirée des sources récentes</translation>
    </message>
    <message>
        <source>No such file or folder: %1</source>
        <translation>Fichier ou dossier introuvable&#xa0;: %1</translation>
    </message>
    <message>
        <source>Not reloaded: %1</source>
        <translation>Non rechargé&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n sprite(s) reloaded</source>
        <translation>
            <numerusform>%1&#xa0;: %n sprite rechargé</numerusform>
            <numerusform>%1&#xa0;: %n sprites rechargés</numerusform>
        </translation>
    </message>
    <message>
        <source>Open a source to compare first</source>
        <translation>Ouvrez d&apos;abord une source à comparer</translation>
    </message>
    <message numerus="yes">
        <source>%1 against %2: %n sprite(s) differ</source>
        <translation>
            <numerusform>%1 par rapport à %2&#xa0;: %n sprite diffère</numerusform>
            <numerusform>%1 par rapport à %2&#xa0;: %n sprites diffèrent</numerusform>
        </translation>
    </message>
    <message>
        <source>Sprite %1 has no picture</source>
        <translation>Le sprite %1 n&apos;a pas d&apos;image</translation>
    </message>
    <message>
        <source>The pixels of a game folder&apos;s packs are not kept: open the pack&apos;s archive to save its sprites</source>
        <translation>Les pixels des paquets d&apos;un dossier de jeu ne sont pas conservés&#xa0;: ouvrez l&apos;archive du paquet pour enregistrer ses sprites</translation>
    </message>
    <message>
        <source>Sprite %1 copied</source>
        <translation>Sprite %1 copié</translation>
    </message>
    <message>
        <source>Open exchange folder</source>
        <translation>Ouvrir un dossier d&apos;échange</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Comparer avec</translation>
    </message>
    <message>
        <source>Sprite archives and exchange folders (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)</source>
        <translation>Archives de sprites et dossiers d&apos;échange (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)</translation>
    </message>
    <message>
        <source>Save sprite as PNG</source>
        <translation>Enregistrer le sprite en PNG</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Images PNG (*.png)</translation>
    </message>
    <message>
        <source>Sprite %1 saved as %2</source>
        <translation>Sprite %1 enregistré sous %2</translation>
    </message>
    <message>
        <source>A screenshot is a .png or a .jpg picture, not &apos;%1&apos;</source>
        <translation>Une capture d&apos;écran est une image .png ou .jpg, pas «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Sprite o&amp;utlines</source>
        <translation>Co&amp;ntours des sprites</translation>
    </message>
    <message>
        <source>The game folder %1 has no %2 archive to compare with</source>
        <translation>Le dossier de jeu %1 n&apos;a pas d&apos;archive %2 à comparer</translation>
    </message>
    <message>
        <source>%1 holds %2 sprites; the shown pack holds %3</source>
        <translation>%1 contient des sprites de type %2&#xa0;; le paquet affiché contient %3</translation>
    </message>
    <message>
        <source>Vie&amp;w:</source>
        <translation>&amp;Vue&#xa0;:</translation>
    </message>
    <message>
        <source>Sp&amp;rite:</source>
        <translation>Sp&amp;rite&#xa0;:</translation>
    </message>
    <message>
        <source>Sprite %1</source>
        <translation>Sprite %1</translation>
    </message>
    <message numerus="yes">
        <source>A: %n sprite(s)</source>
        <translation>
            <numerusform>A&#xa0;: %n sprite</numerusform>
            <numerusform>A&#xa0;: %n sprites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>B: %n sprite(s)</source>
        <translation>
            <numerusform>B&#xa0;: %n sprite</numerusform>
            <numerusform>B&#xa0;: %n sprites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n differ(s)</source>
        <translation>
            <numerusform>%n diffère</numerusform>
            <numerusform>%n diffèrent</numerusform>
        </translation>
    </message>
    <message>
        <source>This one: %1</source>
        <translation>Celui-ci&#xa0;: %1</translation>
    </message>
    <message>
        <source>Pa&amp;ge up</source>
        <translation>Page vers le ha&amp;ut</translation>
    </message>
    <message>
        <source>Ne&amp;xt difference</source>
        <translation>Di&amp;fférence suivante</translation>
    </message>
    <message>
        <source>Pre&amp;vious difference</source>
        <translation>Différence pré&amp;cédente</translation>
    </message>
</context>
</TS>
