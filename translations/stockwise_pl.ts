<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>Houses</name>
    <message>
        <source>Armor smithy</source>
        <translation>Kuźnia zbroi</translation>
    </message>
    <message>
        <source>Armor workshop</source>
        <translation>Warsztat zbroi</translation>
    </message>
    <message>
        <source>Bakery</source>
        <translation>Piekarnia</translation>
    </message>
    <message>
        <source>Barracks</source>
        <translation>Koszary</translation>
    </message>
    <message>
        <source>Butcher&apos;s</source>
        <translation>Rzeźnia</translation>
    </message>
    <message>
        <source>Coal mine</source>
        <translation>Kopalnia węgla</translation>
    </message>
    <message>
        <source>Farm</source>
        <translation>Gospodarstwo</translation>
    </message>
    <message>
        <source>Fisher hut</source>
        <translation>Chata rybaka</translation>
    </message>
    <message>
        <source>Gold mine</source>
        <translation>Kopalnia złota</translation>
    </message>
    <message>
        <source>Inn</source>
        <translation>Karczma</translation>
    </message>
    <message>
        <source>Iron mine</source>
        <translation>Kopalnia żelaza</translation>
    </message>
    <message>
        <source>Iron smithy</source>
        <translation>Huta żelaza</translation>
    </message>
    <message>
        <source>Marketplace</source>
        <translation>Targowisko</translation>
    </message>
    <message>
        <source>Metallurgist&apos;s</source>
        <translation>Huta metalurga</translation>
    </message>
    <message>
        <source>Mill</source>
        <translation>Młyn</translation>
    </message>
    <message>
        <source>Quarry</source>
        <translation>Kamieniołom</translation>
    </message>
    <message>
        <source>Sawmill</source>
        <translation>Tartak</translation>
    </message>
    <message>
        <source>School</source>
        <translation>Szkoła</translation>
    </message>
    <message>
        <source>Siege workshop</source>
        <translation>Warsztat machin oblężniczych</translation>
    </message>
    <message>
        <source>Stables</source>
        <translation>Stajnia</translation>
    </message>
    <message>
        <source>Storehouse</source>
        <translation>Magazyn</translation>
    </message>
    <message>
        <source>Swine farm</source>
        <translation>Chlewnia</translation>
    </message>
    <message>
        <source>Tannery</source>
        <translation>Garbarnia</translation>
    </message>
    <message>
        <source>Town hall</source>
        <translation>Ratusz</translation>
    </message>
    <message>
        <source>Watch tower</source>
        <translation>Wieża strażnicza</translation>
    </message>
    <message>
        <source>Weapon smithy</source>
        <translation>Kuźnia broni</translation>
    </message>
    <message>
        <source>Weapon workshop</source>
        <translation>Warsztat broni</translation>
    </message>
    <message>
        <source>Vineyard</source>
        <translation>Winnica</translation>
    </message>
    <message>
        <source>Woodcutter&apos;s</source>
        <translation>Chata drwala</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Język systemu</translation>
    </message>
</context>
<context>
    <name>Plans</name>
    <message>
        <source>&quot;%1&quot; count %2 is %3, not a whole number from 0 to 100</source>
        <translation>„%1”: liczba nr %2 wynosi %3, a powinna być liczbą całkowitą od 0 do 100</translation>
    </message>
    <message>
        <source>it is not JSON text</source>
        <translation>plik nie jest tekstem JSON</translation>
    </message>
    <message>
        <source>it is not a Stock Wise plan</source>
        <translation>plik nie jest planem Stock Wise</translation>
    </message>
    <message>
        <source>it is a plan of another version than %1</source>
        <translation>plik jest planem w innej wersji niż %1</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>nie można odczytać pliku</translation>
    </message>
    <message>
        <source>it is too large to be a plan</source>
        <translation>plik jest zbyt duży, by być planem</translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; must be a list of %n count(s)</source>
        <translation>
            <numerusform>„%1” musi być listą %n liczby</numerusform>
            <numerusform>„%1” musi być listą %n liczb</numerusform>
            <numerusform>„%1” musi być listą %n liczb</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; holds %n count(s) instead of %2</source>
        <translation>
            <numerusform>„%1” zawiera %n liczbę zamiast %2</numerusform>
            <numerusform>„%1” zawiera %n liczby zamiast %2</numerusform>
            <numerusform>„%1” zawiera %n liczb zamiast %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>%1 is not a regular file: the settings are not read from it and are not kept after this run</source>
        <translation>%1 nie jest zwykłym plikiem: ustawienia nie są z niego odczytywane i nie zostaną zachowane po tym uruchomieniu</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>Serf</source>
        <translation>Poddany</translation>
    </message>
    <message>
        <source>Woodcutter</source>
        <translation>Drwal</translation>
    </message>
    <message>
        <source>Miner</source>
        <translation>Górnik</translation>
    </message>
    <message>
        <source>Animal breeder</source>
        <translation>Hodowca</translation>
    </message>
    <message>
        <source>Farmer</source>
        <translation>Rolnik</translation>
    </message>
    <message>
        <source>Lumberjack</source>
        <translation>Tracz</translation>
    </message>
    <message>
        <source>Baker</source>
        <translation>Piekarz</translation>
    </message>
    <message>
        <source>Butcher</source>
        <translation>Rzeźnik</translation>
    </message>
    <message>
        <source>Fisher</source>
        <translation>Rybak</translation>
    </message>
    <message>
        <source>Worker</source>
        <translation>Robotnik</translation>
    </message>
    <message>
        <source>Stone cutter</source>
        <translation>Kamieniarz</translation>
    </message>
    <message>
        <source>Smith</source>
        <translation>Kowal</translation>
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
        <translation>Milicja</translation>
    </message>
    <message>
        <source>Axe fighter</source>
        <translation>Topornik</translation>
    </message>
    <message>
        <source>Swordsman</source>
        <translation>Miecznik</translation>
    </message>
    <message>
        <source>Bowman</source>
        <translation>Łucznik</translation>
    </message>
    <message>
        <source>Crossbowman</source>
        <translation>Kusznik</translation>
    </message>
    <message>
        <source>Pikeman</source>
        <translation>Pikinier</translation>
    </message>
    <message>
        <source>Halberdier</source>
        <translation>Halabardnik</translation>
    </message>
    <message>
        <source>Horse scout</source>
        <translation>Zwiadowca konny</translation>
    </message>
    <message>
        <source>Cavalry</source>
        <translation>Kawaleria</translation>
    </message>
    <message>
        <source>Barbarian</source>
        <translation>Barbarzyńca</translation>
    </message>
    <message>
        <source>Peasant</source>
        <translation>Chłop</translation>
    </message>
    <message>
        <source>Slingshot</source>
        <translation>Procarz</translation>
    </message>
    <message>
        <source>Metal barbarian</source>
        <translation>Barbarzyńca w zbroi</translation>
    </message>
    <message>
        <source>Horseman</source>
        <translation>Jeździec</translation>
    </message>
</context>
<context>
    <name>Wares</name>
    <message>
        <source>Tree trunk</source>
        <translation>Pień</translation>
    </message>
    <message>
        <source>Stone</source>
        <translation>Kamień</translation>
    </message>
    <message>
        <source>Timber</source>
        <translation>Drewno</translation>
    </message>
    <message>
        <source>Iron ore</source>
        <translation>Ruda żelaza</translation>
    </message>
    <message>
        <source>Gold ore</source>
        <translation>Ruda złota</translation>
    </message>
    <message>
        <source>Coal</source>
        <translation>Węgiel</translation>
    </message>
    <message>
        <source>Iron</source>
        <translation>Żelazo</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Złoto</translation>
    </message>
    <message>
        <source>Wine</source>
        <translation>Wino</translation>
    </message>
    <message>
        <source>Corn</source>
        <translation>Zboże</translation>
    </message>
    <message>
        <source>Loaves</source>
        <translation>Chleb</translation>
    </message>
    <message>
        <source>Flour</source>
        <translation>Mąka</translation>
    </message>
    <message>
        <source>Leather</source>
        <translation>Skóra</translation>
    </message>
    <message>
        <source>Sausages</source>
        <translation>Kiełbasa</translation>
    </message>
    <message>
        <source>Pig</source>
        <translation>Świnia</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Surowa skóra</translation>
    </message>
    <message>
        <source>Wooden Shield</source>
        <translation>Drewniana tarcza</translation>
    </message>
    <message>
        <source>Long Shield</source>
        <translation>Długa tarcza</translation>
    </message>
    <message>
        <source>Leather Armor</source>
        <translation>Skórzana zbroja</translation>
    </message>
    <message>
        <source>Iron Armament</source>
        <translation>Żelazna zbroja</translation>
    </message>
    <message>
        <source>Handaxe</source>
        <translation>Toporek</translation>
    </message>
    <message>
        <source>Longsword</source>
        <translation>Długi miecz</translation>
    </message>
    <message>
        <source>Lance</source>
        <translation>Lanca</translation>
    </message>
    <message>
        <source>Pike</source>
        <translation>Pika</translation>
    </message>
    <message>
        <source>Longbow</source>
        <translation>Długi łuk</translation>
    </message>
    <message>
        <source>Crossbow</source>
        <translation>Kusza</translation>
    </message>
    <message>
        <source>Horse</source>
        <translation>Koń</translation>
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
        <translation>Pokazuje tę pomoc.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Pokazuje wersję.</translation>
    </message>
    <message>
        <source>Reads the game&apos;s palettes and icons from DIR.</source>
        <translation>Wczytuje palety i ikony gry z DIR.</translation>
    </message>
    <message>
        <source>A plan saved with &quot;Save plan…&quot;, opened at start.</source>
        <translation>Plan zapisany poleceniem „Zapisz plan…”, otwierany przy starcie.</translation>
    </message>
    <message>
        <source>give at most one plan</source>
        <translation>podaj co najwyżej jeden plan</translation>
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
        <translation>Ile towarów musi pomieścić magazyn dla planowanych budynków i jednostek.

Wpisz, ile budynków każdego rodzaju chcesz zbudować i ile jednostek każdego
rodzaju wyposażyć (od 0 do 100); okno sumuje towary, które musi pomieścić
magazyn, i pokazuje je obok ikon z gry. Menu kontekstowe okna kopiuje sumy
(Ctrl+C), zapisuje i otwiera plany (Ctrl+S, Ctrl+O), zeruje wszystkie liczby
(Ctrl+R) i wybiera folder gry.

Gra jest wczytywana z folderu podanego przez --game, w przeciwnym razie
z folderu ostatnio wybranego w oknie, dalej z vt_game dwa poziomy nad
programem, a w ostateczności z miejsca, w którym jest zainstalowana
(biblioteki Steama, prefiksy Wine, ~/Games i foldery launcherów): jej palety
(data/gfx) i sprite&apos;y interfejsu (data/Sprites/GUI.rxx).

Plan to plik JSON: {&quot;format&quot;: &quot;stockwise-plan&quot;, &quot;version&quot;: 1,
&quot;houses&quot;: [29 liczb], &quot;units&quot;: [28 liczb]}.</translation>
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
        <translation>Uruchamianie nie powiodło się z powodu nieznanego błędu.</translation>
    </message>
    <message>
        <source>No game was found in %1 (data/Sprites/GUI.rxx is missing), so the icons stay empty. Choose the game folder from the window&apos;s context menu.</source>
        <translation>W %1 nie znaleziono gry (brak data/Sprites/GUI.rxx), więc ikony pozostaną puste. Wybierz folder gry z menu kontekstowego okna.</translation>
    </message>
    <message>
        <source>The game folder %1 cannot be used: %2</source>
        <translation>Nie można użyć folderu gry %1: %2</translation>
    </message>
    <message>
        <source>Houses</source>
        <translation>Budynki</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Jednostki</translation>
    </message>
    <message>
        <source>Storehouse</source>
        <translation>Magazyn</translation>
    </message>
    <message>
        <source>Copy totals</source>
        <translation>Kopiuj sumy</translation>
    </message>
    <message>
        <source>Open plan…</source>
        <translation>Otwórz plan…</translation>
    </message>
    <message>
        <source>Save plan…</source>
        <translation>Zapisz plan…</translation>
    </message>
    <message>
        <source>Reset counts</source>
        <translation>Wyzeruj liczby</translation>
    </message>
    <message>
        <source>Choose game folder…</source>
        <translation>Wybierz folder gry…</translation>
    </message>
    <message>
        <source>Type: %1</source>
        <translation>Typ: %1</translation>
    </message>
    <message>
        <source>Cannot save the plan: %1</source>
        <translation>Nie można zapisać planu: %1</translation>
    </message>
    <message>
        <source>Open plan</source>
        <translation>Otwórz plan</translation>
    </message>
    <message>
        <source>Stock Wise plans (*.json);;All files (*)</source>
        <translation>Plany Stock Wise (*.json);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Save plan</source>
        <translation>Zapisz plan</translation>
    </message>
    <message>
        <source>Stock Wise plans (*.json)</source>
        <translation>Plany Stock Wise (*.json)</translation>
    </message>
    <message>
        <source>Choose game folder</source>
        <translation>Wybierz folder gry</translation>
    </message>
    <message>
        <source>Cannot open the plan %1: %2.</source>
        <translation>Nie można otworzyć planu %1: %2.</translation>
    </message>
    <message>
        <source>The game&apos;s icons cannot be read, so cells stay without pictures: %1</source>
        <translation>Nie można odczytać ikon gry, więc komórki pozostaną bez obrazków: %1</translation>
    </message>
    <message>
        <source>the window could not build all its cells</source>
        <translation>okno nie mogło utworzyć wszystkich swoich komórek</translation>
    </message>
    <message>
        <source>Another folder…</source>
        <translation>Inny folder…</translation>
    </message>
    <message>
        <source>The game was found in these folders:</source>
        <translation>Gra została znaleziona w tych folderach:</translation>
    </message>
</context>
</TS>
