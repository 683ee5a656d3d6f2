<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>Difference</name>
    <message>
        <source>added</source>
        <translation>přidán</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>odebrán</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ano</translation>
    </message>
    <message>
        <source>no</source>
        <translation>ne</translation>
    </message>
    <message>
        <source>flag %1 → %2</source>
        <translation>příznak %1 → %2</translation>
    </message>
    <message>
        <source>size %1 × %2 → %3 × %4</source>
        <translation>velikost %1 × %2 → %3 × %4</translation>
    </message>
    <message>
        <source>pivot %1, %2 → %3, %4</source>
        <translation>bod ukotvení %1, %2 → %3, %4</translation>
    </message>
    <message>
        <source>mask %1 → %2</source>
        <translation>maska %1 → %2</translation>
    </message>
    <message>
        <source>pixels (%1 of %2)</source>
        <translation>pixely (%1 z %2)</translation>
    </message>
    <message>
        <source>mask values (%1 of %2)</source>
        <translation>hodnoty masky (%1 z %2)</translation>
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
        <translation>Jazyk</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Jazyk systému</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>%1 is not a regular file: the settings are not read from it and are not kept after this run</source>
        <translation>%1 není běžný soubor: nastavení se z něj nečte a po tomto spuštění se neuchová</translation>
    </message>
</context>
<context>
    <name>vtview</name>
    <message>
        <source>Shows this help.</source>
        <translation>Zobrazí tuto nápovědu.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Zobrazí verzi.</translation>
    </message>
    <message>
        <source>Opens the game folder DIR, or takes an .rx archive&apos;s palettes from it.</source>
        <translation>Otevře složku hry DIR, nebo z ní vezme palety archivu .rx.</translation>
    </message>
    <message>
        <source>The kind of pack shown first, or that the archive holds: %1.</source>
        <translation>Druh balíku zobrazeného jako první, nebo obsaženého v archivu: %1.</translation>
    </message>
    <message>
        <source>Selects sprite N and shows it enlarged.</source>
        <translation>Vybere sprite N a zobrazí ho zvětšený.</translation>
    </message>
    <message>
        <source>Shows the grid, the selected sprite or the pack&apos;s atlases.</source>
        <translation>Zobrazí mřížku, vybraný sprite nebo atlasy balíku.</translation>
    </message>
    <message>
        <source>--sprite needs a sprite number from 1</source>
        <translation>--sprite potřebuje číslo spritu od 1</translation>
    </message>
    <message>
        <source>--view takes grid, sprite or atlases</source>
        <translation>--view přijímá grid, sprite nebo atlases</translation>
    </message>
    <message>
        <source>No sprite %1 in the pack</source>
        <translation>V balíku není sprite %1</translation>
    </message>
    <message>
        <source>Compares the shown pack with the same kind of pack in B, an archive, an exchange folder or a game folder: the grid marks each sprite that differs, is added or removed, and the sprite view shows both and their differing pixels.</source>
        <translation>Porovná zobrazený balík s balíkem stejného druhu v B (archivu, výměnné složce nebo složce hry): mřížka označí každý sprite, který se liší, byl přidán nebo odebrán, a zobrazení spritu ukáže obě verze a jejich odlišné pixely.</translation>
    </message>
    <message>
        <source>A sprite archive to open: .rxx, or .rx (palette indices, with the palettes of --game or grey ramps); or an exchange folder as &apos;vtres export&apos; writes it, with or without its manifest. It is watched: what changes on disk is read again.</source>
        <translation>Archiv spritů k otevření: .rxx nebo .rx (indexy palety, s paletami z --game nebo se stupni šedi); nebo výměnná složka tak, jak ji zapisuje „vtres export“, s manifestem nebo bez něj. Zdroj se sleduje: co se na disku změní, načte se znovu.</translation>
    </message>
    <message>
        <source>give at most one archive or folder</source>
        <translation>zadejte nejvýše jeden archiv nebo složku</translation>
    </message>
    <message>
        <source>--compare needs an archive, a folder or --game DIR to compare with</source>
        <translation>--compare potřebuje archiv, složku nebo --game DIR k porovnání</translation>
    </message>
    <message>
        <source>--screenshot needs an archive, a folder or --game DIR</source>
        <translation>--screenshot potřebuje archiv, složku nebo --game DIR</translation>
    </message>
    <message>
        <source>Draws one frame into FILE, a PNG picture for a .png name and a JPEG one for .jpg or .jpeg, and exits, once a game folder&apos;s loading is complete. An error is one line on standard error and exit status 1.</source>
        <translation>Vykreslí jeden snímek do FILE, jako obrázek PNG pro název .png a JPEG pro .jpg nebo .jpeg, a skončí, jakmile je načítání složky hry dokončeno. Chyba je jeden řádek na standardním chybovém výstupu a návratový kód 1.</translation>
    </message>
    <message>
        <source>--screenshot writes a .png or a .jpg (.jpeg) picture, not &apos;%1&apos;</source>
        <translation>--screenshot zapisuje obrázek .png nebo .jpg (.jpeg), ne „%1“</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>Takový soubor neexistuje: %1</translation>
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
        <translation>Zobrazí sprity z balíků složky hry nebo z jednoho archivu spritů.

Přibližovatelná mřížka spritů balíku, jeden sprite zvětšený, s bodem ukotvení
vyznačeným křížkem a oblastí týmové barvy obarvenou zvolenou barvou, a atlasy
textur balíku s každým spritem orámovaným červeně.

Složka hry se načítá stejně, jako ji načítá hra: nejdřív balíky menu, pak balíky
hry ve vlákně načítání; jednotlivé kroky ukazuje stavový řádek. Nabídka Soubor
otevře složku hry (Ctrl+G), archiv (Ctrl+O) nebo výměnnou složku (Ctrl+Shift+O),
porovná s jiným balíkem (Ctrl+D) a uloží snímek obrazovky (Ctrl+S). Otevřený
archiv nebo složka se sleduje a změny se načtou znovu (F5 načte vše). Nabídky
uvádějí všechny klávesy: šipky, Page Up/Down, Home a End posouvají výběr, Enter
a Escape přepínají mezi mřížkou a spritem, + a - mění přiblížení, F8 a Shift+F8
procházejí rozdíly.

Bez zdroje a bez --game otevře hru tam, kde je nainstalovaná: v knihovnách
Steamu, prefixech Wine, ~/Games a složkách spouštěčů.</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceLoader</name>
    <message>
        <source>Unknown kind &apos;%1&apos; (kinds: %2)</source>
        <translation>Neznámý druh „%1“ (druhy: %2)</translation>
    </message>
    <message>
        <source>No such folder: %1</source>
        <translation>Taková složka neexistuje: %1</translation>
    </message>
    <message>
        <source>No sprite archives in %1</source>
        <translation>V %1 nejsou žádné archivy spritů</translation>
    </message>
    <message>
        <source>Cannot tell the kind of pack from &apos;%1&apos;: give --kind (%2)</source>
        <translation>Z „%1“ nelze poznat druh balíku: zadejte --kind (%2)</translation>
    </message>
    <message>
        <source>Reading %1 ...</source>
        <translation>Načítání %1 ...</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>Takový soubor neexistuje: %1</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceWatcher</name>
    <message>
        <source>%1 has gone; it is watched again once it is back</source>
        <translation>%1 už neexistuje; znovu se bude sledovat, jakmile se vrátí</translation>
    </message>
    <message>
        <source>Cannot watch %1: %2</source>
        <translation>%1 nelze sledovat: %2</translation>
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
        <translation>&amp;Soubor</translation>
    </message>
    <message>
        <source>Open &amp;game folder…</source>
        <translation>Otevřít složku &amp;hry…</translation>
    </message>
    <message>
        <source>&amp;Open archive…</source>
        <translation>&amp;Otevřít archiv…</translation>
    </message>
    <message>
        <source>&amp;Save screenshot…</source>
        <translation>&amp;Uložit snímek obrazovky…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Konec</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Mřížka</translation>
    </message>
    <message>
        <source>Sprite</source>
        <translation>Sprite</translation>
    </message>
    <message>
        <source>Atlases</source>
        <translation>Atlasy</translation>
    </message>
    <message>
        <source>&amp;Team colour</source>
        <translation>&amp;Týmová barva</translation>
    </message>
    <message>
        <source>%1 – vtview</source>
        <translation>%1 – vtview</translation>
    </message>
    <message>
        <source>&amp;Pack:</source>
        <translation>&amp;Balík:</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>Přiblíž&amp;ení:</translation>
    </message>
    <message>
        <source>&amp;Brightness:</source>
        <translation>&amp;Jas:</translation>
    </message>
    <message>
        <source>Nothing is drawn yet</source>
        <translation>Zatím není nic vykresleno</translation>
    </message>
    <message>
        <source>No sprites</source>
        <translation>Žádné sprity</translation>
    </message>
    <message>
        <source>Sprite %1 of %2
Empty slot</source>
        <translation>Sprite %1 z %2
Prázdné místo</translation>
    </message>
    <message>
        <source>Sprite %1 of %2
Size: %3 × %4
Pivot: %5, %6
Mask: %7</source>
        <translation>Sprite %1 z %2
Velikost: %3 × %4
Bod ukotvení: %5, %6
Maska: %7</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ano</translation>
    </message>
    <message>
        <source>no</source>
        <translation>ne</translation>
    </message>
    <message>
        <source>Open game folder</source>
        <translation>Otevřít složku hry</translation>
    </message>
    <message>
        <source>Open archive</source>
        <translation>Otevřít archiv</translation>
    </message>
    <message>
        <source>Sprite archives (*.rxx *.rx *.RXX *.RX)</source>
        <translation>Archivy spritů (*.rxx *.rx *.RXX *.RX)</translation>
    </message>
    <message>
        <source>Kind of pack</source>
        <translation>Druh balíku</translation>
    </message>
    <message>
        <source>The archive holds sprites of:</source>
        <translation>Archiv obsahuje sprity:</translation>
    </message>
    <message>
        <source>Save screenshot</source>
        <translation>Uložit snímek obrazovky</translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation>Obrázky JPEG (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Team colour</source>
        <translation>Týmová barva</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Open &amp;folder…</source>
        <translation>Otevřít &amp;složku…</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>Otevřít &amp;nedávné</translation>
    </message>
    <message>
        <source>&amp;Compare with…</source>
        <translation>&amp;Porovnat s…</translation>
    </message>
    <message>
        <source>the same</source>
        <translation>beze změny</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Zobrazení</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>Př&amp;iblížit</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>&amp;Oddálit</translation>
    </message>
    <message>
        <source>&amp;Reset zoom</source>
        <translation>&amp;Výchozí přiblížení</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Pozadí</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Tmavé</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Světlé</translation>
    </message>
    <message>
        <source>&amp;Checkerboard</source>
        <translation>Ša&amp;chovnice</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>&amp;Načíst znovu</translation>
    </message>
    <message>
        <source>&amp;Watch for changes</source>
        <translation>&amp;Sledovat změny</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>&amp;Přejít</translation>
    </message>
    <message>
        <source>&amp;Previous sprite</source>
        <translation>&amp;Předchozí sprite</translation>
    </message>
    <message>
        <source>&amp;Next sprite</source>
        <translation>&amp;Další sprite</translation>
    </message>
    <message>
        <source>Row &amp;up</source>
        <translation>Řádek na&amp;horu</translation>
    </message>
    <message>
        <source>Row &amp;down</source>
        <translation>Řádek do&amp;lů</translation>
    </message>
    <message>
        <source>Page do&amp;wn</source>
        <translation>&amp;Stránka dolů</translation>
    </message>
    <message>
        <source>&amp;First sprite</source>
        <translation>Prv&amp;ní sprite</translation>
    </message>
    <message>
        <source>&amp;Last sprite</source>
        <translation>P&amp;oslední sprite</translation>
    </message>
    <message>
        <source>&amp;Open sprite</source>
        <translation>Ot&amp;evřít sprite</translation>
    </message>
    <message>
        <source>&amp;Back to the grid</source>
        <translation>&amp;Zpět na mřížku</translation>
    </message>
    <message>
        <source>No difference after sprite %1</source>
        <translation>Po spritu %1 už není žádný rozdíl</translation>
    </message>
    <message>
        <source>No difference before sprite %1</source>
        <translation>Před spritem %1 už není žádný rozdíl</translation>
    </message>
    <message>
        <source>&amp;Sprite</source>
        <translation>Sp&amp;rite</translation>
    </message>
    <message>
        <source>Save sprite as &amp;PNG…</source>
        <translation>Uložit sprite jako &amp;PNG…</translation>
    </message>
    <message>
        <source>Sprite %1 has no picture to copy</source>
        <translation>Sprite %1 nemá obrázek ke zkopírování</translation>
    </message>
    <message>
        <source>&amp;Copy sprite</source>
        <translation>&amp;Kopírovat sprite</translation>
    </message>
    <message>
        <source>No recent sources</source>
        <translation>Žádné nedávné zdroje</translation>
    </message>
    <message>
        <source>%1 has gone; it is removed from the recent sources</source>
        <translation>%1 už neexistuje; odebráno z nedávných zdrojů</translation>
    </message>
    <message>
        <source>No such file or folder: %1</source>
        <translation>Takový soubor ani složka neexistuje: %1</translation>
    </message>
    <message>
        <source>Not reloaded: %1</source>
        <translation>Znovu nenačteno: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n sprite(s) reloaded</source>
        <translation>
            <numerusform>%1: znovu načten %n sprite</numerusform>
            <numerusform>%1: znovu načteny %n sprity</numerusform>
            <numerusform>%1: znovu načteno %n spritů</numerusform>
        </translation>
    </message>
    <message>
        <source>Open a source to compare first</source>
        <translation>Nejdřív otevřete zdroj k porovnání</translation>
    </message>
    <message numerus="yes">
        <source>%1 against %2: %n sprite(s) differ</source>
        <translation>
            <numerusform>%1 oproti %2: liší se %n sprite</numerusform>
            <numerusform>%1 oproti %2: liší se %n sprity</numerusform>
            <numerusform>%1 oproti %2: liší se %n spritů</numerusform>
        </translation>
    </message>
    <message>
        <source>Sprite %1 has no picture</source>
        <translation>Sprite %1 nemá obrázek</translation>
    </message>
    <message>
        <source>The pixels of a game folder&apos;s packs are not kept: open the pack&apos;s archive to save its sprites</source>
        <translation>Pixely balíků složky hry se neuchovávají: k uložení spritů otevřete archiv balíku</translation>
    </message>
    <message>
        <source>Sprite %1 copied</source>
        <translation>Sprite %1 zkopírován</translation>
    </message>
    <message>
        <source>Open exchange folder</source>
        <translation>Otevřít výměnnou složku</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Porovnat s</translation>
    </message>
    <message>
        <source>Sprite archives and exchange folders (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)</source>
        <translation>Archivy spritů a výměnné složky (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)</translation>
    </message>
    <message>
        <source>Save sprite as PNG</source>
        <translation>Uložit sprite jako PNG</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Obrázky PNG (*.png)</translation>
    </message>
    <message>
        <source>Sprite %1 saved as %2</source>
        <translation>Sprite %1 uložen jako %2</translation>
    </message>
    <message>
        <source>A screenshot is a .png or a .jpg picture, not &apos;%1&apos;</source>
        <translation>Snímek obrazovky je obrázek .png nebo .jpg, ne „%1“</translation>
    </message>
    <message>
        <source>Sprite o&amp;utlines</source>
        <translation>O&amp;brysy spritů</translation>
    </message>
    <message>
        <source>The game folder %1 has no %2 archive to compare with</source>
        <translation>Složka hry %1 nemá archiv %2 k porovnání</translation>
    </message>
    <message>
        <source>%1 holds %2 sprites; the shown pack holds %3</source>
        <translation>%1 obsahuje sprity druhu %2; zobrazený balík obsahuje %3</translation>
    </message>
    <message>
        <source>Vie&amp;w:</source>
        <translation>Po&amp;hled:</translation>
    </message>
    <message>
        <source>Sp&amp;rite:</source>
        <translation>Spr&amp;ite:</translation>
    </message>
    <message>
        <source>Sprite %1</source>
        <translation>Sprite %1</translation>
    </message>
    <message numerus="yes">
        <source>A: %n sprite(s)</source>
        <translation>
            <numerusform>A: %n sprite</numerusform>
            <numerusform>A: %n sprity</numerusform>
            <numerusform>A: %n spritů</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>B: %n sprite(s)</source>
        <translation>
            <numerusform>B: %n sprite</numerusform>
            <numerusform>B: %n sprity</numerusform>
            <numerusform>B: %n spritů</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n differ(s)</source>
        <translation>
            <numerusform>liší se %n</numerusform>
            <numerusform>liší se %n</numerusform>
            <numerusform>liší se %n</numerusform>
        </translation>
    </message>
    <message>
        <source>This one: %1</source>
        <translation>Tento sprite: %1</translation>
    </message>
    <message>
        <source>Pa&amp;ge up</source>
        <translation>S&amp;tránka nahoru</translation>
    </message>
    <message>
        <source>Ne&amp;xt difference</source>
        <translation>Další &amp;rozdíl</translation>
    </message>
    <message>
        <source>Pre&amp;vious difference</source>
        <translation>Před&amp;chozí rozdíl</translation>
    </message>
</context>
</TS>
