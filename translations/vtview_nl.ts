<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>Difference</name>
    <message>
        <source>added</source>
        <translation>toegevoegd</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>verwijderd</translation>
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
        <source>flag %1 → %2</source>
        <translation>vlag %1 → %2</translation>
    </message>
    <message>
        <source>size %1 × %2 → %3 × %4</source>
        <translation>grootte %1 × %2 → %3 × %4</translation>
    </message>
    <message>
        <source>pivot %1, %2 → %3, %4</source>
        <translation>ankerpunt %1, %2 → %3, %4</translation>
    </message>
    <message>
        <source>mask %1 → %2</source>
        <translation>masker %1 → %2</translation>
    </message>
    <message>
        <source>pixels (%1 of %2)</source>
        <translation>pixels (%1 van %2)</translation>
    </message>
    <message>
        <source>mask values (%1 of %2)</source>
        <translation>maskerwaarden (%1 van %2)</translation>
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
        <translation>Taal</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Systeemtaal</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>%1 is not a regular file: the settings are not read from it and are not kept after this run</source>
        <translation>%1 is geen gewoon bestand: de instellingen worden er niet uit gelezen en na deze sessie niet bewaard</translation>
    </message>
</context>
<context>
    <name>vtview</name>
    <message>
        <source>Shows this help.</source>
        <translation>Toont deze hulptekst.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Toont de versie.</translation>
    </message>
    <message>
        <source>Opens the game folder DIR, or takes an .rx archive&apos;s palettes from it.</source>
        <translation>Opent de spelmap DIR, of haalt er de paletten voor een .rx-archief uit.</translation>
    </message>
    <message>
        <source>The kind of pack shown first, or that the archive holds: %1.</source>
        <translation>De soort pakket die eerst wordt getoond, of die het archief bevat: %1.</translation>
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
        <source>--sprite needs a sprite number from 1</source>
        <translation>--sprite verwacht een spritenummer vanaf 1</translation>
    </message>
    <message>
        <source>--view takes grid, sprite or atlases</source>
        <translation>--view accepteert grid, sprite of atlases</translation>
    </message>
    <message>
        <source>No sprite %1 in the pack</source>
        <translation>Geen sprite %1 in het pakket</translation>
    </message>
    <message>
        <source>Compares the shown pack with the same kind of pack in B, an archive, an exchange folder or a game folder: the grid marks each sprite that differs, is added or removed, and the sprite view shows both and their differing pixels.</source>
        <translation>Vergelijkt het getoonde pakket met dezelfde soort pakket in B, een archief, een uitwisselmap of een spelmap: het raster markeert elke sprite die verschilt, toegevoegd of verwijderd is, en de spriteweergave toont beide en hun verschillende pixels.</translation>
    </message>
    <message>
        <source>A sprite archive to open: .rxx, or .rx (palette indices, with the palettes of --game or grey ramps); or an exchange folder as &apos;vtres export&apos; writes it, with or without its manifest. It is watched: what changes on disk is read again.</source>
        <translation>Een te openen sprite-archief: .rxx, of .rx (paletindexen, met de paletten van --game of grijstinten); of een uitwisselmap zoals ‘vtres export’ die schrijft, met of zonder manifest. Archief of map wordt in de gaten gehouden: wat op schijf verandert, wordt opnieuw gelezen.</translation>
    </message>
    <message>
        <source>give at most one archive or folder</source>
        <translation>geef hoogstens één archief of map op</translation>
    </message>
    <message>
        <source>--compare needs an archive, a folder or --game DIR to compare with</source>
        <translation>--compare verwacht een archief, een map of --game DIR om mee te vergelijken</translation>
    </message>
    <message>
        <source>--screenshot needs an archive, a folder or --game DIR</source>
        <translation>--screenshot verwacht een archief, een map of --game DIR</translation>
    </message>
    <message>
        <source>Draws one frame into FILE, a PNG picture for a .png name and a JPEG one for .jpg or .jpeg, and exits, once a game folder&apos;s loading is complete. An error is one line on standard error and exit status 1.</source>
        <translation>Tekent één beeld in FILE, een PNG-afbeelding bij een naam op .png en een JPEG-afbeelding bij .jpg of .jpeg, en stopt zodra het laden van een spelmap klaar is. Een fout geeft één regel op de standaardfoutuitvoer en afsluitstatus 1.</translation>
    </message>
    <message>
        <source>--screenshot writes a .png or a .jpg (.jpeg) picture, not &apos;%1&apos;</source>
        <translation>--screenshot schrijft een .png- of .jpg-afbeelding (.jpeg), niet ‘%1’</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>Bestand bestaat niet: %1</translation>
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
        <translation>Toont de sprites van de pakketten van een spelmap of van één sprite-archief.

Een zoombaar raster van de sprites van een pakket, één sprite vergroot met
zijn ankerpunt als kruis en zijn teamkleurvlak getint in een kleur naar
keuze, en de textuuratlassen van het pakket met elke sprite rood omlijnd.

Een spelmap wordt gelezen zoals het spel hem leest: eerst de menupakketten,
dan de spelpakketten in een laadthread, met de stappen in de statusbalk.
Het menu Bestand opent een spelmap (Ctrl+G), een archief (Ctrl+O) of een
uitwisselmap (Ctrl+Shift+O), vergelijkt met een ander pakket (Ctrl+D) en
slaat een schermafbeelding op (Ctrl+S). Een geopend archief of een geopende
map wordt in de gaten gehouden en wat verandert, wordt opnieuw gelezen
(F5 leest alles opnieuw). De menu&apos;s noemen elke toets: pijltjestoetsen,
Page Up/Down, Home en End verplaatsen de selectie, Enter en Escape wisselen
tussen raster en sprite, + en - zoomen, F8 en Shift+F8 doorlopen de
verschillen.

Zonder bron of --game opent vtview het spel waar het is geïnstalleerd:
Steam-bibliotheken, Wine-prefixen, ~/Games en de mappen van de launchers.</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceLoader</name>
    <message>
        <source>Unknown kind &apos;%1&apos; (kinds: %2)</source>
        <translation>Onbekende soort ‘%1’ (soorten: %2)</translation>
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
        <translation>Uit ‘%1’ is de soort pakket niet af te leiden: geef --kind (%2)</translation>
    </message>
    <message>
        <source>Reading %1 ...</source>
        <translation>%1 lezen ...</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>Bestand bestaat niet: %1</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceWatcher</name>
    <message>
        <source>%1 has gone; it is watched again once it is back</source>
        <translation>%1 bestaat niet meer; de map wordt weer gevolgd zodra hij terug is</translation>
    </message>
    <message>
        <source>Cannot watch %1: %2</source>
        <translation>%1 kan niet worden gevolgd: %2</translation>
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
        <translation>Sc&amp;hermafbeelding opslaan…</translation>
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
    <message>
        <source>Open &amp;folder…</source>
        <translation>&amp;Map openen…</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>&amp;Recent geopend</translation>
    </message>
    <message>
        <source>&amp;Compare with…</source>
        <translation>&amp;Vergelijken met…</translation>
    </message>
    <message>
        <source>the same</source>
        <translation>ongewijzigd</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Beel&amp;d</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Inzoomen</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>&amp;Uitzoomen</translation>
    </message>
    <message>
        <source>&amp;Reset zoom</source>
        <translation>Zoom &amp;herstellen</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Achtergrond</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Donker</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Licht</translation>
    </message>
    <message>
        <source>&amp;Checkerboard</source>
        <translation>&amp;Schaakbord</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>Opnieuw &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Watch for changes</source>
        <translation>&amp;Wijzigingen volgen</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>&amp;Ga naar</translation>
    </message>
    <message>
        <source>&amp;Previous sprite</source>
        <translation>Vor&amp;ige sprite</translation>
    </message>
    <message>
        <source>&amp;Next sprite</source>
        <translation>Volge&amp;nde sprite</translation>
    </message>
    <message>
        <source>Row &amp;up</source>
        <translation>Rij &amp;omhoog</translation>
    </message>
    <message>
        <source>Row &amp;down</source>
        <translation>Rij om&amp;laag</translation>
    </message>
    <message>
        <source>Page do&amp;wn</source>
        <translation>Pagina omlaa&amp;g</translation>
    </message>
    <message>
        <source>&amp;First sprite</source>
        <translation>&amp;Eerste sprite</translation>
    </message>
    <message>
        <source>&amp;Last sprite</source>
        <translation>Laa&amp;tste sprite</translation>
    </message>
    <message>
        <source>&amp;Open sprite</source>
        <translation>&amp;Sprite openen</translation>
    </message>
    <message>
        <source>&amp;Back to the grid</source>
        <translation>Terug naar het &amp;raster</translation>
    </message>
    <message>
        <source>No difference after sprite %1</source>
        <translation>Geen verschil na sprite %1</translation>
    </message>
    <message>
        <source>No difference before sprite %1</source>
        <translation>Geen verschil vóór sprite %1</translation>
    </message>
    <message>
        <source>&amp;Sprite</source>
        <translation>&amp;Sprite</translation>
    </message>
    <message>
        <source>Save sprite as &amp;PNG…</source>
        <translation>Sprite opslaan als &amp;PNG…</translation>
    </message>
    <message>
        <source>Sprite %1 has no picture to copy</source>
        <translation>Sprite %1 heeft geen afbeelding om te kopiëren</translation>
    </message>
    <message>
        <source>&amp;Copy sprite</source>
        <translation>Sprite &amp;kopiëren</translation>
    </message>
    <message>
        <source>No recent sources</source>
        <translation>Geen recente bronnen</translation>
    </message>
    <message>
        <source>%1 has gone; it is removed from the recent sources</source>
        <translation>%1 bestaat niet meer; het wordt uit de recente bronnen verwijderd</translation>
    </message>
    <message>
        <source>No such file or folder: %1</source>
        <translation>Bestand of map bestaat niet: %1</translation>
    </message>
    <message>
        <source>Not reloaded: %1</source>
        <translation>Niet opnieuw geladen: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n sprite(s) reloaded</source>
        <translation>
            <numerusform>%1: %n sprite opnieuw geladen</numerusform>
            <numerusform>%1: %n sprites opnieuw geladen</numerusform>
        </translation>
    </message>
    <message>
        <source>Open a source to compare first</source>
        <translation>Open eerst een bron om te vergelijken</translation>
    </message>
    <message numerus="yes">
        <source>%1 against %2: %n sprite(s) differ</source>
        <translation>
            <numerusform>%1 tegenover %2: %n sprite verschilt</numerusform>
            <numerusform>%1 tegenover %2: %n sprites verschillen</numerusform>
        </translation>
    </message>
    <message>
        <source>Sprite %1 has no picture</source>
        <translation>Sprite %1 heeft geen afbeelding</translation>
    </message>
    <message>
        <source>The pixels of a game folder&apos;s packs are not kept: open the pack&apos;s archive to save its sprites</source>
        <translation>De pixels van de pakketten van een spelmap worden niet bewaard: open het archief van het pakket om de sprites ervan op te slaan</translation>
    </message>
    <message>
        <source>Sprite %1 copied</source>
        <translation>Sprite %1 gekopieerd</translation>
    </message>
    <message>
        <source>Open exchange folder</source>
        <translation>Uitwisselmap openen</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Vergelijken met</translation>
    </message>
    <message>
        <source>Sprite archives and exchange folders (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)</source>
        <translation>Sprite-archieven en uitwisselmappen (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)</translation>
    </message>
    <message>
        <source>Save sprite as PNG</source>
        <translation>Sprite opslaan als PNG</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-afbeeldingen (*.png)</translation>
    </message>
    <message>
        <source>Sprite %1 saved as %2</source>
        <translation>Sprite %1 opgeslagen als %2</translation>
    </message>
    <message>
        <source>A screenshot is a .png or a .jpg picture, not &apos;%1&apos;</source>
        <translation>Een schermafbeelding is een .png- of .jpg-afbeelding, niet ‘%1’</translation>
    </message>
    <message>
        <source>Sprite o&amp;utlines</source>
        <translation>&amp;Omtrekken van sprites</translation>
    </message>
    <message>
        <source>The game folder %1 has no %2 archive to compare with</source>
        <translation>De spelmap %1 heeft geen %2-archief om mee te vergelijken</translation>
    </message>
    <message>
        <source>%1 holds %2 sprites; the shown pack holds %3</source>
        <translation>%1 bevat sprites van de soort %2; het getoonde pakket bevat %3</translation>
    </message>
    <message>
        <source>Vie&amp;w:</source>
        <translation>&amp;Weergave:</translation>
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
            <numerusform>A: %n sprite</numerusform>
            <numerusform>A: %n sprites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>B: %n sprite(s)</source>
        <translation>
            <numerusform>B: %n sprite</numerusform>
            <numerusform>B: %n sprites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n differ(s)</source>
        <translation>
            <numerusform>%n verschilt</numerusform>
            <numerusform>%n verschillen</numerusform>
        </translation>
    </message>
    <message>
        <source>This one: %1</source>
        <translation>Deze sprite: %1</translation>
    </message>
    <message>
        <source>Pa&amp;ge up</source>
        <translation>&amp;Pagina omhoog</translation>
    </message>
    <message>
        <source>Ne&amp;xt difference</source>
        <translation>Volgend &amp;verschil</translation>
    </message>
    <message>
        <source>Pre&amp;vious difference</source>
        <translation>Vorig versc&amp;hil</translation>
    </message>
</context>
</TS>
