<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>Language</name>
    <message>
        <source>Language</source>
        <translation>Taal</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Systeemtaal</translation>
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
        <translation>Toont de sprites van de pakketten van een spelmap of van één sprite-archief.

Een zoombaar raster van de sprites van een pakket, één sprite vergroot met
zijn ankerpunt als kruis en zijn teamkleurvlak getint in een kleur naar
keuze, en de textuuratlassen van het pakket met elke sprite rood omlijnd.

Een spelmap wordt gelezen zoals het spel hem leest: eerst de menupakketten,
dan de spelpakketten in een laadthread, met de stappen in de statusbalk.
Het menu Bestand opent een spelmap (Ctrl+G) of een archief (Ctrl+O) en
slaat een schermafbeelding op (Ctrl+S). Ctrl en het muiswiel zoomen.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Toont deze hulp.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Toont de versie.</translation>
    </message>
    <message>
        <source>Opens the game folder DIR, or takes an .rx archive&apos;s palettes from it.</source>
        <translation>Opent de spelmap DIR, of neemt er de paletten van een .rx-archief uit.</translation>
    </message>
    <message>
        <source>The kind of pack shown first, or that the archive holds: %1.</source>
        <translation>De soort pakket die eerst wordt getoond, of die het archief bevat: %1.</translation>
    </message>
    <message>
        <source>Draws one frame into FILE (JPEG) and exits, once a game folder&apos;s loading is complete. An error is one line on standard error and exit status 1.</source>
        <translation>Tekent één beeld in FILE (JPEG) en stopt zodra het laden van een spelmap klaar is. Een fout is één regel op standaardfout en afsluitstatus 1.</translation>
    </message>
    <message>
        <source>Selects sprite N and shows it enlarged.</source>
        <translation>Selecteert sprite N en toont hem vergroot.</translation>
    </message>
    <message>
        <source>Shows the grid, the selected sprite or the pack&apos;s atlases.</source>
        <translation>Toont het raster, de geselecteerde sprite of de atlassen van het pakket.</translation>
    </message>
    <message>
        <source>A sprite archive to open: .rxx, or .rx (palette indices, with the palettes of --game or grey ramps).</source>
        <translation>Een te openen sprite-archief: .rxx, of .rx (paletindexen, met de paletten van --game of grijstinten).</translation>
    </message>
    <message>
        <source>give at most one archive</source>
        <translation>geef hoogstens één archief op</translation>
    </message>
    <message>
        <source>--sprite needs a sprite number from 1</source>
        <translation>--sprite vraagt een spritenummer vanaf 1</translation>
    </message>
    <message>
        <source>--view takes grid, sprite or atlases</source>
        <translation>--view neemt grid, sprite of atlases</translation>
    </message>
    <message>
        <source>--screenshot needs an archive or --game DIR</source>
        <translation>--screenshot vraagt een archief of --game DIR</translation>
    </message>
    <message>
        <source>No sprite %1 in the pack</source>
        <translation>Geen sprite %1 in het pakket</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceLoader</name>
    <message>
        <source>Unknown kind &apos;%1&apos; (kinds: %2)</source>
        <translation>Onbekende soort &apos;%1&apos; (soorten: %2)</translation>
    </message>
    <message>
        <source>No such folder: %1</source>
        <translation>Map bestaat niet: %1</translation>
    </message>
    <message>
        <source>No sprite archives in %1</source>
        <translation>Geen sprite-archieven in %1</translation>
    </message>
    <message>
        <source>Cannot tell the kind of pack from &apos;%1&apos;: give --kind (%2)</source>
        <translation>Uit &apos;%1&apos; is de soort pakket niet af te leiden: geef --kind (%2)</translation>
    </message>
    <message>
        <source>Reading %1 ...</source>
        <translation>%1 lezen ...</translation>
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
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>Open &amp;game folder…</source>
        <translation>&amp;Spelmap openen…</translation>
    </message>
    <message>
        <source>&amp;Open archive…</source>
        <translation>Archief &amp;openen…</translation>
    </message>
    <message>
        <source>&amp;Save screenshot…</source>
        <translation>Schermafbeelding op&amp;slaan…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Afsluiten</translation>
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
        <translation>Atlassen</translation>
    </message>
    <message>
        <source>&amp;Team colour</source>
        <translation>&amp;Teamkleur</translation>
    </message>
    <message>
        <source>%1 – vtview</source>
        <translation>%1 – vtview</translation>
    </message>
    <message>
        <source>&amp;Pack:</source>
        <translation>&amp;Pakket:</translation>
    </message>
    <message>
        <source>&amp;View:</source>
        <translation>&amp;Weergave:</translation>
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
        <translation>&amp;Helderheid:</translation>
    </message>
    <message>
        <source>Nothing is drawn yet</source>
        <translation>Er is nog niets getekend</translation>
    </message>
    <message>
        <source>No sprites</source>
        <translation>Geen sprites</translation>
    </message>
    <message>
        <source>Sprite %1 of %2
Empty slot</source>
        <translation>Sprite %1 van %2
Lege plaats</translation>
    </message>
    <message>
        <source>Sprite %1 of %2
Size: %3 × %4
Pivot: %5, %6
Mask: %7</source>
        <translation>Sprite %1 van %2
Grootte: %3 × %4
Ankerpunt: %5, %6
Masker: %7</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nee</translation>
    </message>
    <message>
        <source>Open game folder</source>
        <translation>Spelmap openen</translation>
    </message>
    <message>
        <source>Open archive</source>
        <translation>Archief openen</translation>
    </message>
    <message>
        <source>Sprite archives (*.rxx *.rx *.RXX *.RX)</source>
        <translation>Sprite-archieven (*.rxx *.rx *.RXX *.RX)</translation>
    </message>
    <message>
        <source>Kind of pack</source>
        <translation>Soort pakket</translation>
    </message>
    <message>
        <source>The archive holds sprites of:</source>
        <translation>Het archief bevat sprites van:</translation>
    </message>
    <message>
        <source>Save screenshot</source>
        <translation>Schermafbeelding opslaan</translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation>JPEG-afbeeldingen (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Team colour</source>
        <translation>Teamkleur</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
</context>
</TS>
