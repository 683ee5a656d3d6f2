<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Houses</name>
    <message>
        <source>Armor smithy</source>
        <translation>Rüstungsschmiede</translation>
    </message>
    <message>
        <source>Armor workshop</source>
        <translation>Rüstungswerkstatt</translation>
    </message>
    <message>
        <source>Bakery</source>
        <translation>Bäckerei</translation>
    </message>
    <message>
        <source>Barracks</source>
        <translation>Kaserne</translation>
    </message>
    <message>
        <source>Butcher&apos;s</source>
        <translation>Metzgerei</translation>
    </message>
    <message>
        <source>Coal mine</source>
        <translation>Kohlebergwerk</translation>
    </message>
    <message>
        <source>Farm</source>
        <translation>Bauernhof</translation>
    </message>
    <message>
        <source>Fisher hut</source>
        <translation>Fischerhütte</translation>
    </message>
    <message>
        <source>Gold mine</source>
        <translation>Goldmine</translation>
    </message>
    <message>
        <source>Inn</source>
        <translation>Gasthaus</translation>
    </message>
    <message>
        <source>Iron mine</source>
        <translation>Eisenmine</translation>
    </message>
    <message>
        <source>Iron smithy</source>
        <translation>Eisenhütte</translation>
    </message>
    <message>
        <source>Marketplace</source>
        <translation>Marktplatz</translation>
    </message>
    <message>
        <source>Metallurgist&apos;s</source>
        <translation>Metallurgenhütte</translation>
    </message>
    <message>
        <source>Mill</source>
        <translation>Mühle</translation>
    </message>
    <message>
        <source>Quarry</source>
        <translation>Steinbruch</translation>
    </message>
    <message>
        <source>Sawmill</source>
        <translation>Sägewerk</translation>
    </message>
    <message>
        <source>School</source>
        <translation>Schule</translation>
    </message>
    <message>
        <source>Siege workshop</source>
        <translation>Belagerungswerkstatt</translation>
    </message>
    <message>
        <source>Stables</source>
        <translation>Pferdestall</translation>
    </message>
    <message>
        <source>Storehouse</source>
        <translation>Lagerhaus</translation>
    </message>
    <message>
        <source>Swine farm</source>
        <translation>Schweinezucht</translation>
    </message>
    <message>
        <source>Tannery</source>
        <translation>Gerberei</translation>
    </message>
    <message>
        <source>Town hall</source>
        <translation>Rathaus</translation>
    </message>
    <message>
        <source>Watch tower</source>
        <translation>Wachturm</translation>
    </message>
    <message>
        <source>Weapon smithy</source>
        <translation>Waffenschmiede</translation>
    </message>
    <message>
        <source>Weapon workshop</source>
        <translation>Waffenwerkstatt</translation>
    </message>
    <message>
        <source>Vineyard</source>
        <translation>Weingut</translation>
    </message>
    <message>
        <source>Woodcutter&apos;s</source>
        <translation>Holzfällerhütte</translation>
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
    <name>Plans</name>
    <message>
        <source>&quot;%1&quot; count %2 is %3, not a whole number from 0 to 100</source>
        <translation>„%1“: Zahl Nr. %2 ist %3, keine ganze Zahl von 0 bis 100</translation>
    </message>
    <message>
        <source>it is not JSON text</source>
        <translation>die Datei ist kein JSON-Text</translation>
    </message>
    <message>
        <source>it is not a Stock Wise plan</source>
        <translation>die Datei ist kein Stock-Wise-Plan</translation>
    </message>
    <message>
        <source>it is a plan of another version than %1</source>
        <translation>die Datei ist ein Plan einer anderen Version als %1</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>it is too large to be a plan</source>
        <translation>die Datei ist zu groß für einen Plan</translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; must be a list of %n count(s)</source>
        <translation>
            <numerusform>„%1“ muss eine Liste mit %n Zahl sein</numerusform>
            <numerusform>„%1“ muss eine Liste mit %n Zahlen sein</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; holds %n count(s) instead of %2</source>
        <translation>
            <numerusform>„%1“ enthält %n Zahl statt %2</numerusform>
            <numerusform>„%1“ enthält %n Zahlen statt %2</numerusform>
        </translation>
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
    <name>Units</name>
    <message>
        <source>Serf</source>
        <translation>Leibeigener</translation>
    </message>
    <message>
        <source>Woodcutter</source>
        <translation>Holzfäller</translation>
    </message>
    <message>
        <source>Miner</source>
        <translation>Bergmann</translation>
    </message>
    <message>
        <source>Animal breeder</source>
        <translation>Tierzüchter</translation>
    </message>
    <message>
        <source>Farmer</source>
        <translation>Landwirt</translation>
    </message>
    <message>
        <source>Lumberjack</source>
        <translation>Säger</translation>
    </message>
    <message>
        <source>Baker</source>
        <translation>Bäcker</translation>
    </message>
    <message>
        <source>Butcher</source>
        <translation>Metzger</translation>
    </message>
    <message>
        <source>Fisher</source>
        <translation>Fischer</translation>
    </message>
    <message>
        <source>Worker</source>
        <translation>Arbeiter</translation>
    </message>
    <message>
        <source>Stone cutter</source>
        <translation>Steinmetz</translation>
    </message>
    <message>
        <source>Smith</source>
        <translation>Schmied</translation>
    </message>
    <message>
        <source>Metallurgist</source>
        <translation>Metallurg</translation>
    </message>
    <message>
        <source>Recruit</source>
        <translation>Rekrut</translation>
    </message>
    <message>
        <source>Militia</source>
        <translation>Miliz</translation>
    </message>
    <message>
        <source>Axe fighter</source>
        <translation>Axtkämpfer</translation>
    </message>
    <message>
        <source>Swordsman</source>
        <translation>Schwertkämpfer</translation>
    </message>
    <message>
        <source>Bowman</source>
        <translation>Bogenschütze</translation>
    </message>
    <message>
        <source>Crossbowman</source>
        <translation>Armbrustschütze</translation>
    </message>
    <message>
        <source>Pikeman</source>
        <translation>Pikenier</translation>
    </message>
    <message>
        <source>Halberdier</source>
        <translation>Hellebardier</translation>
    </message>
    <message>
        <source>Horse scout</source>
        <translation>Berittener Späher</translation>
    </message>
    <message>
        <source>Cavalry</source>
        <translation>Kavallerie</translation>
    </message>
    <message>
        <source>Barbarian</source>
        <translation>Barbar</translation>
    </message>
    <message>
        <source>Peasant</source>
        <translation>Bauer</translation>
    </message>
    <message>
        <source>Slingshot</source>
        <translation>Schleuderer</translation>
    </message>
    <message>
        <source>Metal barbarian</source>
        <translation>Metallbarbar</translation>
    </message>
    <message>
        <source>Horseman</source>
        <translation>Reiter</translation>
    </message>
</context>
<context>
    <name>Wares</name>
    <message>
        <source>Tree trunk</source>
        <translation>Baumstamm</translation>
    </message>
    <message>
        <source>Stone</source>
        <translation>Stein</translation>
    </message>
    <message>
        <source>Timber</source>
        <translation>Holz</translation>
    </message>
    <message>
        <source>Iron ore</source>
        <translation>Eisenerz</translation>
    </message>
    <message>
        <source>Gold ore</source>
        <translation>Golderz</translation>
    </message>
    <message>
        <source>Coal</source>
        <translation>Kohle</translation>
    </message>
    <message>
        <source>Iron</source>
        <translation>Eisen</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Wine</source>
        <translation>Wein</translation>
    </message>
    <message>
        <source>Corn</source>
        <translation>Getreide</translation>
    </message>
    <message>
        <source>Loaves</source>
        <translation>Brot</translation>
    </message>
    <message>
        <source>Flour</source>
        <translation>Mehl</translation>
    </message>
    <message>
        <source>Leather</source>
        <translation>Leder</translation>
    </message>
    <message>
        <source>Sausages</source>
        <translation>Würste</translation>
    </message>
    <message>
        <source>Pig</source>
        <translation>Schwein</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Wooden Shield</source>
        <translation>Holzschild</translation>
    </message>
    <message>
        <source>Long Shield</source>
        <translation>Langschild</translation>
    </message>
    <message>
        <source>Leather Armor</source>
        <translation>Lederrüstung</translation>
    </message>
    <message>
        <source>Iron Armament</source>
        <translation>Eisenrüstung</translation>
    </message>
    <message>
        <source>Handaxe</source>
        <translation>Handaxt</translation>
    </message>
    <message>
        <source>Longsword</source>
        <translation>Langschwert</translation>
    </message>
    <message>
        <source>Lance</source>
        <translation>Lanze</translation>
    </message>
    <message>
        <source>Pike</source>
        <translation>Pike</translation>
    </message>
    <message>
        <source>Longbow</source>
        <translation>Langbogen</translation>
    </message>
    <message>
        <source>Crossbow</source>
        <translation>Armbrust</translation>
    </message>
    <message>
        <source>Horse</source>
        <translation>Pferd</translation>
    </message>
    <message>
        <source>Fish</source>
        <translation>Fisch</translation>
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
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Zeigt die Version.</translation>
    </message>
    <message>
        <source>Reads the game&apos;s palettes and icons from DIR.</source>
        <translation>Liest die Paletten und Symbole des Spiels aus DIR.</translation>
    </message>
    <message>
        <source>A plan saved with &quot;Save plan…&quot;, opened at start.</source>
        <translation>Ein mit „Plan speichern…“ gespeicherter Plan, beim Start geöffnet.</translation>
    </message>
    <message>
        <source>give at most one plan</source>
        <translation>höchstens einen Plan angeben</translation>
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
        <translation>Wie viele Waren das Lagerhaus für die geplanten Gebäude und Einheiten braucht.

Geben Sie ein, wie viele Gebäude jeder Art Sie bauen und wie viele Einheiten
jeder Art Sie ausrüsten wollen (0 bis 100); das Fenster summiert die Waren,
die das Lagerhaus fassen muss, und zeigt sie neben den Symbolen des Spiels.
Das Kontextmenü des Fensters kopiert die Summen (Strg+C), speichert und
öffnet Pläne (Strg+S, Strg+O), setzt alle Zahlen zurück (Strg+R) und wählt
den Spielordner.

Das Spiel wird aus dem mit --game angegebenen Ordner gelesen, sonst aus dem
zuletzt im Fenster gewählten, sonst aus vt_game zwei Ebenen über dem
Programm, sonst von dort, wo es installiert ist (Steam-Bibliotheken,
Wine-Präfixe, ~/Games und die Ordner der Launcher): seine Paletten
(data/gfx) und Oberflächen-Sprites (data/Sprites/GUI.rxx).

Ein Plan ist eine JSON-Datei: {&quot;format&quot;: &quot;stockwise-plan&quot;, &quot;version&quot;: 1,
&quot;houses&quot;: [29 Zahlen], &quot;units&quot;: [28 Zahlen]}.</translation>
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
        <translation>Der Start ist mit einem unbekannten Fehler gescheitert.</translation>
    </message>
    <message>
        <source>No game was found in %1 (data/Sprites/GUI.rxx is missing), so the icons stay empty. Choose the game folder from the window&apos;s context menu.</source>
        <translation>In %1 wurde kein Spiel gefunden (data/Sprites/GUI.rxx fehlt), daher bleiben die Symbole leer. Wählen Sie den Spielordner im Kontextmenü des Fensters.</translation>
    </message>
    <message>
        <source>The game folder %1 cannot be used: %2</source>
        <translation>Der Spielordner %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>Houses</source>
        <translation>Gebäude</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Storehouse</source>
        <translation>Lagerhaus</translation>
    </message>
    <message>
        <source>Copy totals</source>
        <translation>Summen kopieren</translation>
    </message>
    <message>
        <source>Open plan…</source>
        <translation>Plan öffnen…</translation>
    </message>
    <message>
        <source>Save plan…</source>
        <translation>Plan speichern…</translation>
    </message>
    <message>
        <source>Reset counts</source>
        <translation>Zahlen zurücksetzen</translation>
    </message>
    <message>
        <source>Choose game folder…</source>
        <translation>Spielordner wählen…</translation>
    </message>
    <message>
        <source>Type: %1</source>
        <translation>Typ: %1</translation>
    </message>
    <message>
        <source>Cannot save the plan: %1</source>
        <translation>Der Plan kann nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Open plan</source>
        <translation>Plan öffnen</translation>
    </message>
    <message>
        <source>Stock Wise plans (*.json);;All files (*)</source>
        <translation>Stock-Wise-Pläne (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save plan</source>
        <translation>Plan speichern</translation>
    </message>
    <message>
        <source>Stock Wise plans (*.json)</source>
        <translation>Stock-Wise-Pläne (*.json)</translation>
    </message>
    <message>
        <source>Choose game folder</source>
        <translation>Spielordner wählen</translation>
    </message>
    <message>
        <source>Cannot open the plan %1: %2.</source>
        <translation>Der Plan %1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>The game&apos;s icons cannot be read, so cells stay without pictures: %1</source>
        <translation>Die Symbole des Spiels können nicht gelesen werden, daher bleiben Zellen ohne Bild: %1</translation>
    </message>
    <message>
        <source>the window could not build all its cells</source>
        <translation>das Fenster konnte nicht alle seine Zellen aufbauen</translation>
    </message>
    <message>
        <source>Another folder…</source>
        <translation>Anderer Ordner…</translation>
    </message>
    <message>
        <source>The game was found in these folders:</source>
        <translation>Das Spiel wurde in diesen Ordnern gefunden:</translation>
    </message>
</context>
</TS>
