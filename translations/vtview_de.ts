<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Difference</name>
    <message>
        <source>added</source>
        <translation>hinzugefügt</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>entfernt</translation>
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
        <source>flag %1 → %2</source>
        <translation>Flag %1 → %2</translation>
    </message>
    <message>
        <source>size %1 × %2 → %3 × %4</source>
        <translation>Größe %1 × %2 → %3 × %4</translation>
    </message>
    <message>
        <source>pivot %1, %2 → %3, %4</source>
        <translation>Ankerpunkt %1, %2 → %3, %4</translation>
    </message>
    <message>
        <source>mask %1 → %2</source>
        <translation>Maske %1 → %2</translation>
    </message>
    <message>
        <source>pixels (%1 of %2)</source>
        <translation>Pixel (%1 von %2)</translation>
    </message>
    <message>
        <source>mask values (%1 of %2)</source>
        <translation>Maskenwerte (%1 von %2)</translation>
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
        <translation>Sprache</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Systemsprache</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>%1 is not a regular file: the settings are not read from it and are not kept after this run</source>
        <translation>%1 ist keine reguläre Datei: Die Einstellungen werden nicht daraus gelesen und nach diesem Lauf nicht behalten</translation>
    </message>
</context>
<context>
    <name>vtview</name>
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
        <translation>Öffnet den Spielordner DIR oder nimmt daraus die Paletten für ein .rx-Archiv.</translation>
    </message>
    <message>
        <source>The kind of pack shown first, or that the archive holds: %1.</source>
        <translation>Die Art des zuerst gezeigten Pakets oder die, die das Archiv enthält: %1.</translation>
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
        <source>--sprite needs a sprite number from 1</source>
        <translation>--sprite erwartet eine Sprite-Nummer ab 1</translation>
    </message>
    <message>
        <source>--view takes grid, sprite or atlases</source>
        <translation>--view erwartet grid, sprite oder atlases</translation>
    </message>
    <message>
        <source>No sprite %1 in the pack</source>
        <translation>Kein Sprite %1 im Paket</translation>
    </message>
    <message>
        <source>Compares the shown pack with the same kind of pack in B, an archive, an exchange folder or a game folder: the grid marks each sprite that differs, is added or removed, and the sprite view shows both and their differing pixels.</source>
        <translation>Vergleicht das gezeigte Paket mit derselben Art von Paket in B, einem Archiv, einem Austauschordner oder einem Spielordner: Das Raster markiert jedes Sprite, das abweicht, hinzugekommen oder entfernt ist, und die Sprite-Ansicht zeigt beide und ihre abweichenden Pixel.</translation>
    </message>
    <message>
        <source>A sprite archive to open: .rxx, or .rx (palette indices, with the palettes of --game or grey ramps); or an exchange folder as &apos;vtres export&apos; writes it, with or without its manifest. It is watched: what changes on disk is read again.</source>
        <translation>Ein zu öffnendes Sprite-Archiv: .rxx oder .rx (Palettenindizes, mit den Paletten von --game oder Graustufen); oder ein Austauschordner, wie ihn „vtres export“ schreibt, mit oder ohne sein Manifest. Archiv oder Ordner werden überwacht: Was sich auf der Festplatte ändert, wird neu gelesen.</translation>
    </message>
    <message>
        <source>give at most one archive or folder</source>
        <translation>höchstens ein Archiv oder einen Ordner angeben</translation>
    </message>
    <message>
        <source>--compare needs an archive, a folder or --game DIR to compare with</source>
        <translation>--compare erwartet ein Archiv, einen Ordner oder --game DIR zum Vergleichen</translation>
    </message>
    <message>
        <source>--screenshot needs an archive, a folder or --game DIR</source>
        <translation>--screenshot erwartet ein Archiv, einen Ordner oder --game DIR</translation>
    </message>
    <message>
        <source>Draws one frame into FILE, a PNG picture for a .png name and a JPEG one for .jpg or .jpeg, and exits, once a game folder&apos;s loading is complete. An error is one line on standard error and exit status 1.</source>
        <translation>Zeichnet ein Bild in FILE, ein PNG-Bild bei einem Namen auf .png und ein JPEG-Bild bei .jpg oder .jpeg, und beendet sich, sobald das Laden eines Spielordners abgeschlossen ist. Ein Fehler ergibt eine Zeile auf der Standardfehlerausgabe und den Exit-Status 1.</translation>
    </message>
    <message>
        <source>--screenshot writes a .png or a .jpg (.jpeg) picture, not &apos;%1&apos;</source>
        <translation>--screenshot schreibt ein .png- oder .jpg-Bild (.jpeg), nicht „%1“</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>Datei nicht gefunden: %1</translation>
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
        <translation>Zeigt die Sprites der Pakete eines Spielordners oder eines Sprite-Archivs.

Ein zoombares Raster der Sprites eines Pakets, ein vergrößertes Sprite mit
seinem Ankerpunkt als Kreuz und seiner Teamfarbenfläche in einer Farbe Ihrer
Wahl getönt, und die Texturatlanten des Pakets mit jedem Sprite rot umrandet.

Ein Spielordner wird gelesen, wie das Spiel ihn liest: zuerst die
Menüpakete, dann die Spielpakete in einem Lade-Thread, mit den Schritten in
der Statusleiste. Das Menü Datei öffnet einen Spielordner (Strg+G), ein
Archiv (Strg+O) oder einen Austauschordner (Strg+Umschalt+O), vergleicht mit
einem anderen Paket (Strg+D) und speichert ein Bildschirmfoto (Strg+S). Ein
geöffnetes Archiv oder ein geöffneter Ordner wird überwacht, und was sich
ändert, wird neu gelesen (F5 liest alles neu). Die Menüs nennen jede Taste:
Pfeiltasten, Bild auf/ab, Pos1 und Ende bewegen die Auswahl, Eingabe und
Escape wechseln zwischen Raster und Sprite, + und - zoomen, F8 und
Umschalt+F8 gehen die Unterschiede durch.

Ohne Quelle und ohne --game öffnet vtview das Spiel dort, wo es installiert
ist: in den Steam-Bibliotheken, Wine-Präfixen, ~/Games und den Ordnern der
Launcher.</translation>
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
        <translation>Ordner nicht gefunden: %1</translation>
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
    <message>
        <source>No such file: %1</source>
        <translation>Datei nicht gefunden: %1</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceWatcher</name>
    <message>
        <source>%1 has gone; it is watched again once it is back</source>
        <translation>%1 gibt es nicht mehr; der Ordner wird wieder beobachtet, sobald er zurück ist</translation>
    </message>
    <message>
        <source>Cannot watch %1: %2</source>
        <translation>%1 kann nicht beobachtet werden: %2</translation>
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
        <translation>Das Archiv enthält Sprites der Art:</translation>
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
    <message>
        <source>Open &amp;folder…</source>
        <translation>&amp;Ordner öffnen…</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Compare with…</source>
        <translation>&amp;Vergleichen mit…</translation>
    </message>
    <message>
        <source>the same</source>
        <translation>unverändert</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Reset zoom</source>
        <translation>&amp;Zoom zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Hintergrund</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Dunkel</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Hell</translation>
    </message>
    <message>
        <source>&amp;Checkerboard</source>
        <translation>&amp;Schachbrett</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>&amp;Watch for changes</source>
        <translation>Änderungen über&amp;wachen</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>&amp;Gehe zu</translation>
    </message>
    <message>
        <source>&amp;Previous sprite</source>
        <translation>&amp;Vorheriges Sprite</translation>
    </message>
    <message>
        <source>&amp;Next sprite</source>
        <translation>&amp;Nächstes Sprite</translation>
    </message>
    <message>
        <source>Row &amp;up</source>
        <translation>Zeile nach &amp;oben</translation>
    </message>
    <message>
        <source>Row &amp;down</source>
        <translation>Zeile nach &amp;unten</translation>
    </message>
    <message>
        <source>Page do&amp;wn</source>
        <translation>Seite nach un&amp;ten</translation>
    </message>
    <message>
        <source>&amp;First sprite</source>
        <translation>&amp;Erstes Sprite</translation>
    </message>
    <message>
        <source>&amp;Last sprite</source>
        <translation>&amp;Letztes Sprite</translation>
    </message>
    <message>
        <source>&amp;Open sprite</source>
        <translation>Sprite ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Back to the grid</source>
        <translation>&amp;Zurück zum Raster</translation>
    </message>
    <message>
        <source>No difference after sprite %1</source>
        <translation>Kein Unterschied nach Sprite %1</translation>
    </message>
    <message>
        <source>No difference before sprite %1</source>
        <translation>Kein Unterschied vor Sprite %1</translation>
    </message>
    <message>
        <source>&amp;Sprite</source>
        <translation>&amp;Sprite</translation>
    </message>
    <message>
        <source>Save sprite as &amp;PNG…</source>
        <translation>Sprite als &amp;PNG speichern…</translation>
    </message>
    <message>
        <source>Sprite %1 has no picture to copy</source>
        <translation>Sprite %1 hat kein Bild zum Kopieren</translation>
    </message>
    <message>
        <source>&amp;Copy sprite</source>
        <translation>Sprite &amp;kopieren</translation>
    </message>
    <message>
        <source>No recent sources</source>
        <translation>Keine zuletzt geöffneten Quellen</translation>
    </message>
    <message>
        <source>%1 has gone; it is removed from the recent sources</source>
        <translation>%1 gibt es nicht mehr; der Eintrag wird aus den zuletzt geöffneten Quellen entfernt</translation>
    </message>
    <message>
        <source>No such file or folder: %1</source>
        <translation>Datei oder Ordner nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Not reloaded: %1</source>
        <translation>Nicht neu geladen: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n sprite(s) reloaded</source>
        <translation>
            <numerusform>%1: %n Sprite neu geladen</numerusform>
            <numerusform>%1: %n Sprites neu geladen</numerusform>
        </translation>
    </message>
    <message>
        <source>Open a source to compare first</source>
        <translation>Zuerst eine Quelle zum Vergleichen öffnen</translation>
    </message>
    <message numerus="yes">
        <source>%1 against %2: %n sprite(s) differ</source>
        <translation>
            <numerusform>%1 gegen %2: %n Sprite weicht ab</numerusform>
            <numerusform>%1 gegen %2: %n Sprites weichen ab</numerusform>
        </translation>
    </message>
    <message>
        <source>Sprite %1 has no picture</source>
        <translation>Sprite %1 hat kein Bild</translation>
    </message>
    <message>
        <source>The pixels of a game folder&apos;s packs are not kept: open the pack&apos;s archive to save its sprites</source>
        <translation>Die Pixel der Pakete eines Spielordners werden nicht behalten: das Archiv des Pakets öffnen, um seine Sprites zu speichern</translation>
    </message>
    <message>
        <source>Sprite %1 copied</source>
        <translation>Sprite %1 kopiert</translation>
    </message>
    <message>
        <source>Open exchange folder</source>
        <translation>Austauschordner öffnen</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Vergleichen mit</translation>
    </message>
    <message>
        <source>Sprite archives and exchange folders (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)</source>
        <translation>Sprite-Archive und Austauschordner (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)</translation>
    </message>
    <message>
        <source>Save sprite as PNG</source>
        <translation>Sprite als PNG speichern</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>Sprite %1 saved as %2</source>
        <translation>Sprite %1 als %2 gespeichert</translation>
    </message>
    <message>
        <source>A screenshot is a .png or a .jpg picture, not &apos;%1&apos;</source>
        <translation>Ein Bildschirmfoto ist ein .png- oder .jpg-Bild, nicht „%1“</translation>
    </message>
    <message>
        <source>Sprite o&amp;utlines</source>
        <translation>Sprite-&amp;Umrisse</translation>
    </message>
    <message>
        <source>The game folder %1 has no %2 archive to compare with</source>
        <translation>Der Spielordner %1 hat kein %2-Archiv zum Vergleichen</translation>
    </message>
    <message>
        <source>%1 holds %2 sprites; the shown pack holds %3</source>
        <translation>%1 enthält Sprites der Art %2; das gezeigte Paket enthält %3</translation>
    </message>
    <message>
        <source>Vie&amp;w:</source>
        <translation>Ansi&amp;cht:</translation>
    </message>
    <message>
        <source>Sp&amp;rite:</source>
        <translation>Sp&amp;rite:</translation>
    </message>
    <message>
        <source>Sprite %1</source>
        <translation>Sprite %1</translation>
    </message>
    <message numerus="yes">
        <source>A: %n sprite(s)</source>
        <translation>
            <numerusform>A: %n Sprite</numerusform>
            <numerusform>A: %n Sprites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>B: %n sprite(s)</source>
        <translation>
            <numerusform>B: %n Sprite</numerusform>
            <numerusform>B: %n Sprites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n differ(s)</source>
        <translation>
            <numerusform>%n weicht ab</numerusform>
            <numerusform>%n weichen ab</numerusform>
        </translation>
    </message>
    <message>
        <source>This one: %1</source>
        <translation>Dieses: %1</translation>
    </message>
    <message>
        <source>Pa&amp;ge up</source>
        <translation>Seite nach o&amp;ben</translation>
    </message>
    <message>
        <source>Ne&amp;xt difference</source>
        <translation>Nächster Unter&amp;schied</translation>
    </message>
    <message>
        <source>Pre&amp;vious difference</source>
        <translation>Vorheriger Untersc&amp;hied</translation>
    </message>
</context>
</TS>
