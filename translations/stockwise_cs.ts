<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>Houses</name>
    <message>
        <source>Armor smithy</source>
        <translation>Kovárna zbrojí</translation>
    </message>
    <message>
        <source>Armor workshop</source>
        <translation>Dílna zbrojí</translation>
    </message>
    <message>
        <source>Bakery</source>
        <translation>Pekárna</translation>
    </message>
    <message>
        <source>Barracks</source>
        <translation>Kasárna</translation>
    </message>
    <message>
        <source>Butcher&apos;s</source>
        <translation>Řeznictví</translation>
    </message>
    <message>
        <source>Coal mine</source>
        <translation>Uhelný důl</translation>
    </message>
    <message>
        <source>Farm</source>
        <translation>Statek</translation>
    </message>
    <message>
        <source>Fisher hut</source>
        <translation>Rybářská chata</translation>
    </message>
    <message>
        <source>Gold mine</source>
        <translation>Zlatý důl</translation>
    </message>
    <message>
        <source>Inn</source>
        <translation>Hostinec</translation>
    </message>
    <message>
        <source>Iron mine</source>
        <translation>Železný důl</translation>
    </message>
    <message>
        <source>Iron smithy</source>
        <translation>Železárna</translation>
    </message>
    <message>
        <source>Marketplace</source>
        <translation>Tržiště</translation>
    </message>
    <message>
        <source>Metallurgist&apos;s</source>
        <translation>Huť metalurga</translation>
    </message>
    <message>
        <source>Mill</source>
        <translation>Mlýn</translation>
    </message>
    <message>
        <source>Quarry</source>
        <translation>Lom</translation>
    </message>
    <message>
        <source>Sawmill</source>
        <translation>Pila</translation>
    </message>
    <message>
        <source>School</source>
        <translation>Škola</translation>
    </message>
    <message>
        <source>Siege workshop</source>
        <translation>Obléhací dílna</translation>
    </message>
    <message>
        <source>Stables</source>
        <translation>Stáje</translation>
    </message>
    <message>
        <source>Storehouse</source>
        <translation>Sklad</translation>
    </message>
    <message>
        <source>Swine farm</source>
        <translation>Vepřín</translation>
    </message>
    <message>
        <source>Tannery</source>
        <translation>Koželužna</translation>
    </message>
    <message>
        <source>Town hall</source>
        <translation>Radnice</translation>
    </message>
    <message>
        <source>Watch tower</source>
        <translation>Strážní věž</translation>
    </message>
    <message>
        <source>Weapon smithy</source>
        <translation>Kovárna zbraní</translation>
    </message>
    <message>
        <source>Weapon workshop</source>
        <translation>Dílna zbraní</translation>
    </message>
    <message>
        <source>Vineyard</source>
        <translation>Vinice</translation>
    </message>
    <message>
        <source>Woodcutter&apos;s</source>
        <translation>Chata dřevorubce</translation>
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
    <name>Plans</name>
    <message>
        <source>&quot;%1&quot; count %2 is %3, not a whole number from 0 to 100</source>
        <translation>„%1“: číslo č. %2 je %3, a ne celé číslo od 0 do 100</translation>
    </message>
    <message>
        <source>it is not JSON text</source>
        <translation>soubor není text JSON</translation>
    </message>
    <message>
        <source>it is not a Stock Wise plan</source>
        <translation>soubor není plán Stock Wise</translation>
    </message>
    <message>
        <source>it is a plan of another version than %1</source>
        <translation>soubor je plán jiné verze než %1</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>soubor nelze přečíst</translation>
    </message>
    <message>
        <source>it is too large to be a plan</source>
        <translation>soubor je na plán příliš velký</translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; must be a list of %n count(s)</source>
        <translation>
            <numerusform>„%1“ musí být seznamem %n čísla</numerusform>
            <numerusform>„%1“ musí být seznamem %n čísel</numerusform>
            <numerusform>„%1“ musí být seznamem %n čísel</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; holds %n count(s) instead of %2</source>
        <translation>
            <numerusform>„%1“ obsahuje %n číslo místo %2</numerusform>
            <numerusform>„%1“ obsahuje %n čísla místo %2</numerusform>
            <numerusform>„%1“ obsahuje %n čísel místo %2</numerusform>
        </translation>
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
    <name>Units</name>
    <message>
        <source>Serf</source>
        <translation>Nevolník</translation>
    </message>
    <message>
        <source>Woodcutter</source>
        <translation>Dřevorubec</translation>
    </message>
    <message>
        <source>Miner</source>
        <translation>Horník</translation>
    </message>
    <message>
        <source>Animal breeder</source>
        <translation>Chovatel</translation>
    </message>
    <message>
        <source>Farmer</source>
        <translation>Rolník</translation>
    </message>
    <message>
        <source>Lumberjack</source>
        <translation>Pilař</translation>
    </message>
    <message>
        <source>Baker</source>
        <translation>Pekař</translation>
    </message>
    <message>
        <source>Butcher</source>
        <translation>Řezník</translation>
    </message>
    <message>
        <source>Fisher</source>
        <translation>Rybář</translation>
    </message>
    <message>
        <source>Worker</source>
        <translation>Dělník</translation>
    </message>
    <message>
        <source>Stone cutter</source>
        <translation>Kameník</translation>
    </message>
    <message>
        <source>Smith</source>
        <translation>Kovář</translation>
    </message>
    <message>
        <source>Metallurgist</source>
        <translation>Metalurg</translation>
    </message>
    <message>
        <source>Recruit</source>
        <translation>Rekrut</translation>
    </message>
    <message>
        <source>Militia</source>
        <translation>Domobranec</translation>
    </message>
    <message>
        <source>Axe fighter</source>
        <translation>Sekerník</translation>
    </message>
    <message>
        <source>Swordsman</source>
        <translation>Mečník</translation>
    </message>
    <message>
        <source>Bowman</source>
        <translation>Lučištník</translation>
    </message>
    <message>
        <source>Crossbowman</source>
        <translation>Kušiník</translation>
    </message>
    <message>
        <source>Pikeman</source>
        <translation>Pikenýr</translation>
    </message>
    <message>
        <source>Halberdier</source>
        <translation>Halapartník</translation>
    </message>
    <message>
        <source>Horse scout</source>
        <translation>Jízdní zvěd</translation>
    </message>
    <message>
        <source>Cavalry</source>
        <translation>Jízda</translation>
    </message>
    <message>
        <source>Barbarian</source>
        <translation>Barbar</translation>
    </message>
    <message>
        <source>Peasant</source>
        <translation>Sedlák</translation>
    </message>
    <message>
        <source>Slingshot</source>
        <translation>Prakovník</translation>
    </message>
    <message>
        <source>Metal barbarian</source>
        <translation>Obrněný barbar</translation>
    </message>
    <message>
        <source>Horseman</source>
        <translation>Jezdec</translation>
    </message>
</context>
<context>
    <name>Wares</name>
    <message>
        <source>Tree trunk</source>
        <translation>Kmen</translation>
    </message>
    <message>
        <source>Stone</source>
        <translation>Kámen</translation>
    </message>
    <message>
        <source>Timber</source>
        <translation>Dřevo</translation>
    </message>
    <message>
        <source>Iron ore</source>
        <translation>Železná ruda</translation>
    </message>
    <message>
        <source>Gold ore</source>
        <translation>Zlatá ruda</translation>
    </message>
    <message>
        <source>Coal</source>
        <translation>Uhlí</translation>
    </message>
    <message>
        <source>Iron</source>
        <translation>Železo</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Zlato</translation>
    </message>
    <message>
        <source>Wine</source>
        <translation>Víno</translation>
    </message>
    <message>
        <source>Corn</source>
        <translation>Obilí</translation>
    </message>
    <message>
        <source>Loaves</source>
        <translation>Chléb</translation>
    </message>
    <message>
        <source>Flour</source>
        <translation>Mouka</translation>
    </message>
    <message>
        <source>Leather</source>
        <translation>Kůže</translation>
    </message>
    <message>
        <source>Sausages</source>
        <translation>Klobásy</translation>
    </message>
    <message>
        <source>Pig</source>
        <translation>Prase</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Surová kůže</translation>
    </message>
    <message>
        <source>Wooden Shield</source>
        <translation>Dřevěný štít</translation>
    </message>
    <message>
        <source>Long Shield</source>
        <translation>Dlouhý štít</translation>
    </message>
    <message>
        <source>Leather Armor</source>
        <translation>Kožená zbroj</translation>
    </message>
    <message>
        <source>Iron Armament</source>
        <translation>Železná zbroj</translation>
    </message>
    <message>
        <source>Handaxe</source>
        <translation>Sekera</translation>
    </message>
    <message>
        <source>Longsword</source>
        <translation>Dlouhý meč</translation>
    </message>
    <message>
        <source>Lance</source>
        <translation>Kopí</translation>
    </message>
    <message>
        <source>Pike</source>
        <translation>Píka</translation>
    </message>
    <message>
        <source>Longbow</source>
        <translation>Dlouhý luk</translation>
    </message>
    <message>
        <source>Crossbow</source>
        <translation>Kuše</translation>
    </message>
    <message>
        <source>Horse</source>
        <translation>Kůň</translation>
    </message>
    <message>
        <source>Fish</source>
        <translation>Ryba</translation>
    </message>
    <message>
        <source>Recruit</source>
        <translation>Rekrut</translation>
    </message>
</context>
<context>
    <name>stockwise</name>
    <message>
        <source>Shows this help.</source>
        <translation>Zobrazí tuto nápovědu.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Zobrazí verzi.</translation>
    </message>
    <message>
        <source>Reads the game&apos;s palettes and icons from DIR.</source>
        <translation>Načte palety a ikony hry z DIR.</translation>
    </message>
    <message>
        <source>A plan saved with &quot;Save plan…&quot;, opened at start.</source>
        <translation>Plán uložený příkazem „Uložit plán…“, otevřený při spuštění.</translation>
    </message>
    <message>
        <source>give at most one plan</source>
        <translation>zadejte nejvýše jeden plán</translation>
    </message>
    <message>
        <source>How many wares the storehouse must hold for the houses and units you plan.

Type how many of each house you plan to build and each unit you plan to
equip (0 to 100); the window sums the wares that the storehouse must hold
and shows them beside the game&apos;s own icons. The window&apos;s context menu
copies the totals (Ctrl+C), saves and opens plans (Ctrl+S, Ctrl+O), resets
every count (Ctrl+R) and chooses the game folder.

The game is read from the folder given with --game, else from the one last
chosen in the window, else from vt_game two levels above the program, else
from where it is installed (Steam&apos;s libraries, Wine prefixes, ~/Games and the
launchers&apos; folders): its palettes (data/gfx) and interface sprites
(data/Sprites/GUI.rxx).

A plan is a JSON file: {&quot;format&quot;: &quot;stockwise-plan&quot;, &quot;version&quot;: 1,
&quot;houses&quot;: [29 counts], &quot;units&quot;: [28 counts]}.</source>
        <translation>Kolik zboží musí sklad pojmout pro plánované budovy a jednotky.

Zadejte, kolik budov každého druhu chcete postavit a kolik jednotek
každého druhu vyzbrojit (0 až 100); okno sečte zboží, které musí sklad
pojmout, a zobrazí je vedle ikon ze hry. Místní nabídka okna kopíruje
součty (Ctrl+C), ukládá a otevírá plány (Ctrl+S, Ctrl+O), nuluje všechny
počty (Ctrl+R) a vybírá složku hry.

Hra se čte ze složky zadané přes --game, jinak z naposledy vybrané v okně,
jinak z vt_game o dvě úrovně výše než program, jinak z místa, kam je
nainstalovaná (knihovny Steamu, prefixy Wine, ~/Games a složky spouštěčů):
její palety (data/gfx) a sprity rozhraní (data/Sprites/GUI.rxx).

Plán je soubor JSON: {&quot;format&quot;: &quot;stockwise-plan&quot;, &quot;version&quot;: 1,
&quot;houses&quot;: [29 čísel], &quot;units&quot;: [28 čísel]}.</translation>
    </message>
</context>
<context>
    <name>vt::TfrmStockwise</name>
    <message>
        <source>Stock Wise</source>
        <translation>Stock Wise</translation>
    </message>
    <message>
        <source>Start-up failed with an unknown error.</source>
        <translation>Spuštění selhalo kvůli neznámé chybě.</translation>
    </message>
    <message>
        <source>No game was found in %1 (data/Sprites/GUI.rxx is missing), so the icons stay empty. Choose the game folder from the window&apos;s context menu.</source>
        <translation>V %1 nebyla nalezena žádná hra (chybí data/Sprites/GUI.rxx), proto ikony zůstanou prázdné. Složku hry vyberte z místní nabídky okna.</translation>
    </message>
    <message>
        <source>The game folder %1 cannot be used: %2</source>
        <translation>Složku hry %1 nelze použít: %2</translation>
    </message>
    <message>
        <source>Houses</source>
        <translation>Budovy</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Jednotky</translation>
    </message>
    <message>
        <source>Storehouse</source>
        <translation>Sklad</translation>
    </message>
    <message>
        <source>Copy totals</source>
        <translation>Kopírovat součty</translation>
    </message>
    <message>
        <source>Open plan…</source>
        <translation>Otevřít plán…</translation>
    </message>
    <message>
        <source>Save plan…</source>
        <translation>Uložit plán…</translation>
    </message>
    <message>
        <source>Reset counts</source>
        <translation>Vynulovat počty</translation>
    </message>
    <message>
        <source>Choose game folder…</source>
        <translation>Vybrat složku hry…</translation>
    </message>
    <message>
        <source>Type: %1</source>
        <translation>Typ: %1</translation>
    </message>
    <message>
        <source>Cannot save the plan: %1</source>
        <translation>Plán nelze uložit: %1</translation>
    </message>
    <message>
        <source>Open plan</source>
        <translation>Otevřít plán</translation>
    </message>
    <message>
        <source>Stock Wise plans (*.json);;All files (*)</source>
        <translation>Plány Stock Wise (*.json);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>Save plan</source>
        <translation>Uložit plán</translation>
    </message>
    <message>
        <source>Stock Wise plans (*.json)</source>
        <translation>Plány Stock Wise (*.json)</translation>
    </message>
    <message>
        <source>Choose game folder</source>
        <translation>Vybrat složku hry</translation>
    </message>
    <message>
        <source>Cannot open the plan %1: %2.</source>
        <translation>Plán %1 nelze otevřít: %2.</translation>
    </message>
    <message>
        <source>The game&apos;s icons cannot be read, so cells stay without pictures: %1</source>
        <translation>Ikony hry nelze přečíst, proto buňky zůstanou bez obrázků: %1</translation>
    </message>
    <message>
        <source>the window could not build all its cells</source>
        <translation>okno nedokázalo vytvořit všechny své buňky</translation>
    </message>
    <message>
        <source>Another folder…</source>
        <translation>Jiná složka…</translation>
    </message>
    <message>
        <source>The game was found in these folders:</source>
        <translation>Hra byla nalezena v těchto složkách:</translation>
    </message>
</context>
</TS>
