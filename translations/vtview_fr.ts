<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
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
    <name>vtview</name>
    <message>
        <source>Shows the sprites of a game folder&apos;s packs or of one sprite archive.

A zoomable grid of a pack&apos;s sprites, one sprite enlarged with its pivot as
a cross and its team-colour area tinted in a colour of your choice, and the
pack&apos;s texture atlases with each sprite outlined in red.

A game folder is read as the game reads it: the menu packs first, then the
game packs on a loader thread, with the steps in the status bar. The File
menu opens a game folder (Ctrl+G) or an archive (Ctrl+O) and saves a
screenshot (Ctrl+S). Ctrl and the mouse wheel zoom.</source>
        <translation>Affiche les sprites des paquets d&apos;un dossier de jeu ou d&apos;une archive de
sprites.

Une grille zoomable des sprites d&apos;un paquet, un sprite agrandi avec son
point d&apos;ancrage en croix et sa zone de couleur d&apos;équipe teintée d&apos;une
couleur de votre choix, et les atlas de textures du paquet avec chaque
sprite entouré de rouge.

Un dossier de jeu est lu comme le jeu le lit : d&apos;abord les paquets du menu,
puis les paquets du jeu dans un fil de chargement, avec les étapes dans la
barre d&apos;état. Le menu Fichier ouvre un dossier de jeu (Ctrl+G) ou une
archive (Ctrl+O) et enregistre une capture d&apos;écran (Ctrl+S). Ctrl et la
molette de la souris zooment.</translation>
    </message>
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
        <translation>Le type de paquet affiché d&apos;abord, ou que contient l&apos;archive : %1.</translation>
    </message>
    <message>
        <source>Draws one frame into FILE (JPEG) and exits, once a game folder&apos;s loading is complete. An error is one line on standard error and exit status 1.</source>
        <translation>Dessine une image dans FILE (JPEG) et se termine, une fois le chargement d&apos;un dossier de jeu achevé. Une erreur est une ligne sur la sortie d&apos;erreur standard et le code de sortie 1.</translation>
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
        <source>A sprite archive to open: .rxx, or .rx (palette indices, with the palettes of --game or grey ramps).</source>
        <translation>Une archive de sprites à ouvrir : .rxx, ou .rx (indices de palette, avec les palettes de --game ou des dégradés de gris).</translation>
    </message>
    <message>
        <source>give at most one archive</source>
        <translation>donnez au plus une archive</translation>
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
        <source>--screenshot needs an archive or --game DIR</source>
        <translation>--screenshot demande une archive ou --game DIR</translation>
    </message>
    <message>
        <source>No sprite %1 in the pack</source>
        <translation>Pas de sprite %1 dans le paquet</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceLoader</name>
    <message>
        <source>Unknown kind &apos;%1&apos; (kinds: %2)</source>
        <translation>Type inconnu « %1 » (types : %2)</translation>
    </message>
    <message>
        <source>No such folder: %1</source>
        <translation>Dossier introuvable : %1</translation>
    </message>
    <message>
        <source>No sprite archives in %1</source>
        <translation>Aucune archive de sprites dans %1</translation>
    </message>
    <message>
        <source>Cannot tell the kind of pack from &apos;%1&apos;: give --kind (%2)</source>
        <translation>Impossible de déduire le type de paquet de « %1 » : donnez --kind (%2)</translation>
    </message>
    <message>
        <source>Reading %1 ...</source>
        <translation>Lecture de %1 ...</translation>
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
        <translation>&amp;Paquet :</translation>
    </message>
    <message>
        <source>&amp;View:</source>
        <translation>&amp;Vue :</translation>
    </message>
    <message>
        <source>&amp;Sprite:</source>
        <translation>&amp;Sprite :</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Zoom :</translation>
    </message>
    <message>
        <source>&amp;Brightness:</source>
        <translation>&amp;Luminosité :</translation>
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
Taille : %3 × %4
Point d&apos;ancrage : %5, %6
Masque : %7</translation>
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
        <translation>L&apos;archive contient des sprites de :</translation>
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
</context>
</TS>
