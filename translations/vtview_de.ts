<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Language</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Systemsprache</translation>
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
        <translation>Zeigt die Sprites der Pakete eines Spielordners oder eines Sprite-Archivs.

Ein zoombares Raster der Sprites eines Pakets, ein vergrößertes Sprite mit
seinem Ankerpunkt als Kreuz und seiner Teamfarbenfläche in einer Farbe Ihrer
Wahl getönt, und die Texturatlanten des Pakets mit jedem Sprite rot umrandet.

Ein Spielordner wird gelesen, wie das Spiel ihn liest: zuerst die
Menüpakete, dann die Spielpakete in einem Lade-Thread, mit den Schritten in
der Statusleiste. Das Menü Datei öffnet einen Spielordner (Strg+G) oder ein
Archiv (Strg+O) und speichert ein Bildschirmfoto (Strg+S). Strg und das
Mausrad zoomen.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Zeigt die Version.</translation>
    </message>
    <message>
        <source>Opens the game folder DIR, or takes an .rx archive&apos;s palettes from it.</source>
        <translation>Öffnet den Spielordner DIR oder nimmt die Paletten eines .rx-Archivs daraus.</translation>
    </message>
    <message>
        <source>The kind of pack shown first, or that the archive holds: %1.</source>
        <translation>Die Art des zuerst gezeigten Pakets oder die, die das Archiv enthält: %1.</translation>
    </message>
    <message>
        <source>Draws one frame into FILE (JPEG) and exits, once a game folder&apos;s loading is complete. An error is one line on standard error and exit status 1.</source>
        <translation>Zeichnet ein Bild in FILE (JPEG) und beendet sich, sobald das Laden eines Spielordners abgeschlossen ist. Ein Fehler ist eine Zeile auf der Standardfehlerausgabe und Exit-Status 1.</translation>
    </message>
    <message>
        <source>Selects sprite N and shows it enlarged.</source>
        <translation>Wählt Sprite N und zeigt es vergrößert.</translation>
    </message>
    <message>
        <source>Shows the grid, the selected sprite or the pack&apos;s atlases.</source>
        <translation>Zeigt das Raster, das gewählte Sprite oder die Atlanten des Pakets.</translation>
    </message>
    <message>
        <source>A sprite archive to open: .rxx, or .rx (palette indices, with the palettes of --game or grey ramps).</source>
        <translation>Ein zu öffnendes Sprite-Archiv: .rxx oder .rx (Palettenindizes, mit den Paletten von --game oder Graustufen).</translation>
    </message>
    <message>
        <source>give at most one archive</source>
        <translation>höchstens ein Archiv angeben</translation>
    </message>
    <message>
        <source>--sprite needs a sprite number from 1</source>
        <translation>--sprite braucht eine Sprite-Nummer ab 1</translation>
    </message>
    <message>
        <source>--view takes grid, sprite or atlases</source>
        <translation>--view nimmt grid, sprite oder atlases</translation>
    </message>
    <message>
        <source>--screenshot needs an archive or --game DIR</source>
        <translation>--screenshot braucht ein Archiv oder --game DIR</translation>
    </message>
    <message>
        <source>No sprite %1 in the pack</source>
        <translation>Kein Sprite %1 im Paket</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceLoader</name>
    <message>
        <source>Unknown kind &apos;%1&apos; (kinds: %2)</source>
        <translation>Unbekannte Art „%1“ (Arten: %2)</translation>
    </message>
    <message>
        <source>No such folder: %1</source>
        <translation>Kein solcher Ordner: %1</translation>
    </message>
    <message>
        <source>No sprite archives in %1</source>
        <translation>Keine Sprite-Archive in %1</translation>
    </message>
    <message>
        <source>Cannot tell the kind of pack from &apos;%1&apos;: give --kind (%2)</source>
        <translation>Die Art des Pakets ist an „%1“ nicht zu erkennen: --kind angeben (%2)</translation>
    </message>
    <message>
        <source>Reading %1 ...</source>
        <translation>Lese %1 ...</translation>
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
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open &amp;game folder…</source>
        <translation>&amp;Spielordner öffnen…</translation>
    </message>
    <message>
        <source>&amp;Open archive…</source>
        <translation>Archiv ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>&amp;Save screenshot…</source>
        <translation>Bildschirmfoto s&amp;peichern…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Sprite</source>
        <translation>Sprite</translation>
    </message>
    <message>
        <source>Atlases</source>
        <translation>Atlanten</translation>
    </message>
    <message>
        <source>&amp;Team colour</source>
        <translation>&amp;Teamfarbe</translation>
    </message>
    <message>
        <source>%1 – vtview</source>
        <translation>%1 – vtview</translation>
    </message>
    <message>
        <source>&amp;Pack:</source>
        <translation>&amp;Paket:</translation>
    </message>
    <message>
        <source>&amp;View:</source>
        <translation>&amp;Ansicht:</translation>
    </message>
    <message>
        <source>&amp;Sprite:</source>
        <translation>&amp;Sprite:</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Zoom:</translation>
    </message>
    <message>
        <source>&amp;Brightness:</source>
        <translation>&amp;Helligkeit:</translation>
    </message>
    <message>
        <source>Nothing is drawn yet</source>
        <translation>Noch ist nichts gezeichnet</translation>
    </message>
    <message>
        <source>No sprites</source>
        <translation>Keine Sprites</translation>
    </message>
    <message>
        <source>Sprite %1 of %2
Empty slot</source>
        <translation>Sprite %1 von %2
Leerer Platz</translation>
    </message>
    <message>
        <source>Sprite %1 of %2
Size: %3 × %4
Pivot: %5, %6
Mask: %7</source>
        <translation>Sprite %1 von %2
Größe: %3 × %4
Ankerpunkt: %5, %6
Maske: %7</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>Open game folder</source>
        <translation>Spielordner öffnen</translation>
    </message>
    <message>
        <source>Open archive</source>
        <translation>Archiv öffnen</translation>
    </message>
    <message>
        <source>Sprite archives (*.rxx *.rx *.RXX *.RX)</source>
        <translation>Sprite-Archive (*.rxx *.rx *.RXX *.RX)</translation>
    </message>
    <message>
        <source>Kind of pack</source>
        <translation>Art des Pakets</translation>
    </message>
    <message>
        <source>The archive holds sprites of:</source>
        <translation>Das Archiv enthält Sprites von:</translation>
    </message>
    <message>
        <source>Save screenshot</source>
        <translation>Bildschirmfoto speichern</translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation>JPEG-Bilder (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Team colour</source>
        <translation>Teamfarbe</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
</context>
</TS>
