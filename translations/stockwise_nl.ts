<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>Houses</name>
    <message>
        <source>Armor smithy</source>
        <translation>Harnassmederij</translation>
    </message>
    <message>
        <source>Armor workshop</source>
        <translation>Harnaswerkplaats</translation>
    </message>
    <message>
        <source>Bakery</source>
        <translation>Bakkerij</translation>
    </message>
    <message>
        <source>Barracks</source>
        <translation>Kazerne</translation>
    </message>
    <message>
        <source>Butcher&apos;s</source>
        <translation>Slagerij</translation>
    </message>
    <message>
        <source>Coal mine</source>
        <translation>Kolenmijn</translation>
    </message>
    <message>
        <source>Farm</source>
        <translation>Boerderij</translation>
    </message>
    <message>
        <source>Fisher hut</source>
        <translation>Vissershut</translation>
    </message>
    <message>
        <source>Gold mine</source>
        <translation>Goudmijn</translation>
    </message>
    <message>
        <source>Inn</source>
        <translation>Herberg</translation>
    </message>
    <message>
        <source>Iron mine</source>
        <translation>IJzermijn</translation>
    </message>
    <message>
        <source>Iron smithy</source>
        <translation>IJzersmelterij</translation>
    </message>
    <message>
        <source>Marketplace</source>
        <translation>Marktplein</translation>
    </message>
    <message>
        <source>Metallurgist&apos;s</source>
        <translation>Smelterij van de metallurg</translation>
    </message>
    <message>
        <source>Mill</source>
        <translation>Molen</translation>
    </message>
    <message>
        <source>Quarry</source>
        <translation>Steengroeve</translation>
    </message>
    <message>
        <source>Sawmill</source>
        <translation>Zagerij</translation>
    </message>
    <message>
        <source>School</source>
        <translation>School</translation>
    </message>
    <message>
        <source>Siege workshop</source>
        <translation>Belegeringswerkplaats</translation>
    </message>
    <message>
        <source>Stables</source>
        <translation>Paardenstal</translation>
    </message>
    <message>
        <source>Storehouse</source>
        <translation>Pakhuis</translation>
    </message>
    <message>
        <source>Swine farm</source>
        <translation>Varkensboerderij</translation>
    </message>
    <message>
        <source>Tannery</source>
        <translation>Leerlooierij</translation>
    </message>
    <message>
        <source>Town hall</source>
        <translation>Stadhuis</translation>
    </message>
    <message>
        <source>Watch tower</source>
        <translation>Wachttoren</translation>
    </message>
    <message>
        <source>Weapon smithy</source>
        <translation>Wapensmederij</translation>
    </message>
    <message>
        <source>Weapon workshop</source>
        <translation>Wapenwerkplaats</translation>
    </message>
    <message>
        <source>Vineyard</source>
        <translation>Wijngaard</translation>
    </message>
    <message>
        <source>Woodcutter&apos;s</source>
        <translation>Houthakkershut</translation>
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
    <name>Plans</name>
    <message>
        <source>&quot;%1&quot; count %2 is %3, not a whole number from 0 to 100</source>
        <translation>‘%1’: getal %2 is %3, geen geheel getal van 0 tot en met 100</translation>
    </message>
    <message>
        <source>it is not JSON text</source>
        <translation>het is geen JSON-tekst</translation>
    </message>
    <message>
        <source>it is not a Stock Wise plan</source>
        <translation>het is geen Stock Wise-plan</translation>
    </message>
    <message>
        <source>it is a plan of another version than %1</source>
        <translation>het is een plan van een andere versie dan %1</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>het kan niet worden gelezen</translation>
    </message>
    <message>
        <source>it is too large to be a plan</source>
        <translation>het is te groot voor een plan</translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; must be a list of %n count(s)</source>
        <translation>
            <numerusform>‘%1’ moet een lijst van %n getal zijn</numerusform>
            <numerusform>‘%1’ moet een lijst van %n getallen zijn</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; holds %n count(s) instead of %2</source>
        <translation>
            <numerusform>‘%1’ bevat %n getal in plaats van %2</numerusform>
            <numerusform>‘%1’ bevat %n getallen in plaats van %2</numerusform>
        </translation>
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
    <name>Units</name>
    <message>
        <source>Serf</source>
        <translation>Lijfeigene</translation>
    </message>
    <message>
        <source>Woodcutter</source>
        <translation>Houthakker</translation>
    </message>
    <message>
        <source>Miner</source>
        <translation>Mijnwerker</translation>
    </message>
    <message>
        <source>Animal breeder</source>
        <translation>Veefokker</translation>
    </message>
    <message>
        <source>Farmer</source>
        <translation>Landbouwer</translation>
    </message>
    <message>
        <source>Lumberjack</source>
        <translation>Zager</translation>
    </message>
    <message>
        <source>Baker</source>
        <translation>Bakker</translation>
    </message>
    <message>
        <source>Butcher</source>
        <translation>Slager</translation>
    </message>
    <message>
        <source>Fisher</source>
        <translation>Visser</translation>
    </message>
    <message>
        <source>Worker</source>
        <translation>Arbeider</translation>
    </message>
    <message>
        <source>Stone cutter</source>
        <translation>Steenhouwer</translation>
    </message>
    <message>
        <source>Smith</source>
        <translation>Smid</translation>
    </message>
    <message>
        <source>Metallurgist</source>
        <translation>Metallurg</translation>
    </message>
    <message>
        <source>Recruit</source>
        <translation>Rekruut</translation>
    </message>
    <message>
        <source>Militia</source>
        <translation>Militieman</translation>
    </message>
    <message>
        <source>Axe fighter</source>
        <translation>Bijlvechter</translation>
    </message>
    <message>
        <source>Swordsman</source>
        <translation>Zwaardvechter</translation>
    </message>
    <message>
        <source>Bowman</source>
        <translation>Boogschutter</translation>
    </message>
    <message>
        <source>Crossbowman</source>
        <translation>Kruisboogschutter</translation>
    </message>
    <message>
        <source>Pikeman</source>
        <translation>Piekenier</translation>
    </message>
    <message>
        <source>Halberdier</source>
        <translation>Hellebaardier</translation>
    </message>
    <message>
        <source>Horse scout</source>
        <translation>Bereden verkenner</translation>
    </message>
    <message>
        <source>Cavalry</source>
        <translation>Cavalerie</translation>
    </message>
    <message>
        <source>Barbarian</source>
        <translation>Barbaar</translation>
    </message>
    <message>
        <source>Peasant</source>
        <translation>Boer</translation>
    </message>
    <message>
        <source>Slingshot</source>
        <translation>Slingeraar</translation>
    </message>
    <message>
        <source>Metal barbarian</source>
        <translation>IJzeren barbaar</translation>
    </message>
    <message>
        <source>Horseman</source>
        <translation>Ruiter</translation>
    </message>
</context>
<context>
    <name>Wares</name>
    <message>
        <source>Tree trunk</source>
        <translation>Boomstam</translation>
    </message>
    <message>
        <source>Stone</source>
        <translation>Steen</translation>
    </message>
    <message>
        <source>Timber</source>
        <translation>Hout</translation>
    </message>
    <message>
        <source>Iron ore</source>
        <translation>IJzererts</translation>
    </message>
    <message>
        <source>Gold ore</source>
        <translation>Gouderts</translation>
    </message>
    <message>
        <source>Coal</source>
        <translation>Steenkool</translation>
    </message>
    <message>
        <source>Iron</source>
        <translation>IJzer</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Goud</translation>
    </message>
    <message>
        <source>Wine</source>
        <translation>Wijn</translation>
    </message>
    <message>
        <source>Corn</source>
        <translation>Graan</translation>
    </message>
    <message>
        <source>Loaves</source>
        <translation>Brood</translation>
    </message>
    <message>
        <source>Flour</source>
        <translation>Meel</translation>
    </message>
    <message>
        <source>Leather</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>Sausages</source>
        <translation>Worsten</translation>
    </message>
    <message>
        <source>Pig</source>
        <translation>Varken</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Huid</translation>
    </message>
    <message>
        <source>Wooden Shield</source>
        <translation>Houten schild</translation>
    </message>
    <message>
        <source>Long Shield</source>
        <translation>Lang schild</translation>
    </message>
    <message>
        <source>Leather Armor</source>
        <translation>Leren harnas</translation>
    </message>
    <message>
        <source>Iron Armament</source>
        <translation>IJzeren harnas</translation>
    </message>
    <message>
        <source>Handaxe</source>
        <translation>Handbijl</translation>
    </message>
    <message>
        <source>Longsword</source>
        <translation>Langzwaard</translation>
    </message>
    <message>
        <source>Lance</source>
        <translation>Lans</translation>
    </message>
    <message>
        <source>Pike</source>
        <translation>Piek</translation>
    </message>
    <message>
        <source>Longbow</source>
        <translation>Handboog</translation>
    </message>
    <message>
        <source>Crossbow</source>
        <translation>Kruisboog</translation>
    </message>
    <message>
        <source>Horse</source>
        <translation>Paard</translation>
    </message>
    <message>
        <source>Fish</source>
        <translation>Vis</translation>
    </message>
    <message>
        <source>Recruit</source>
        <translation>Rekruut</translation>
    </message>
</context>
<context>
    <name>stockwise</name>
    <message>
        <source>Shows this help.</source>
        <translation>Toont deze hulptekst.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Toont de versie.</translation>
    </message>
    <message>
        <source>Reads the game&apos;s palettes and icons from DIR.</source>
        <translation>Leest de paletten en pictogrammen van het spel uit DIR.</translation>
    </message>
    <message>
        <source>A plan saved with &quot;Save plan…&quot;, opened at start.</source>
        <translation>Een plan opgeslagen met ‘Plan opslaan…’, geopend bij het starten.</translation>
    </message>
    <message>
        <source>give at most one plan</source>
        <translation>geef hoogstens één plan op</translation>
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
        <translation>Hoeveel waren het pakhuis moet bevatten voor de gebouwen en eenheden die u
plant.

Typ hoeveel gebouwen van elke soort u wilt bouwen en hoeveel eenheden van
elke soort u wilt uitrusten (0 tot en met 100); het venster telt de waren op
die het pakhuis moet bevatten en toont ze naast de eigen pictogrammen van
het spel. Het contextmenu van het venster kopieert de totalen (Ctrl+C), slaat
plannen op en opent ze (Ctrl+S, Ctrl+O), zet alle aantallen op nul (Ctrl+R)
en kiest de spelmap.

Het spel wordt gelezen uit de map die met --game is opgegeven, anders uit
de laatst in het venster gekozen map, anders uit vt_game twee niveaus boven
het programma, anders van de plek waar het is geïnstalleerd (Steam-
bibliotheken, Wine-prefixen, ~/Games en de mappen van de launchers): de
paletten (data/gfx) en interfacesprites (data/Sprites/GUI.rxx).

Een plan is een JSON-bestand: {&quot;format&quot;: &quot;stockwise-plan&quot;, &quot;version&quot;: 1,
&quot;houses&quot;: [29 getallen], &quot;units&quot;: [28 getallen]}.</translation>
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
        <translation>Het opstarten is mislukt door een onbekende fout.</translation>
    </message>
    <message>
        <source>No game was found in %1 (data/Sprites/GUI.rxx is missing), so the icons stay empty. Choose the game folder from the window&apos;s context menu.</source>
        <translation>In %1 is geen spel gevonden (data/Sprites/GUI.rxx ontbreekt), dus de pictogrammen blijven leeg. Kies de spelmap in het contextmenu van het venster.</translation>
    </message>
    <message>
        <source>The game folder %1 cannot be used: %2</source>
        <translation>De spelmap %1 kan niet worden gebruikt: %2</translation>
    </message>
    <message>
        <source>Houses</source>
        <translation>Gebouwen</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Eenheden</translation>
    </message>
    <message>
        <source>Storehouse</source>
        <translation>Pakhuis</translation>
    </message>
    <message>
        <source>Copy totals</source>
        <translation>Totalen kopiëren</translation>
    </message>
    <message>
        <source>Open plan…</source>
        <translation>Plan openen…</translation>
    </message>
    <message>
        <source>Save plan…</source>
        <translation>Plan opslaan…</translation>
    </message>
    <message>
        <source>Reset counts</source>
        <translation>Aantallen op nul zetten</translation>
    </message>
    <message>
        <source>Choose game folder…</source>
        <translation>Spelmap kiezen…</translation>
    </message>
    <message>
        <source>Type: %1</source>
        <translation>Type: %1</translation>
    </message>
    <message>
        <source>Cannot save the plan: %1</source>
        <translation>Het plan kan niet worden opgeslagen: %1</translation>
    </message>
    <message>
        <source>Open plan</source>
        <translation>Plan openen</translation>
    </message>
    <message>
        <source>Stock Wise plans (*.json);;All files (*)</source>
        <translation>Stock Wise-plannen (*.json);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Save plan</source>
        <translation>Plan opslaan</translation>
    </message>
    <message>
        <source>Stock Wise plans (*.json)</source>
        <translation>Stock Wise-plannen (*.json)</translation>
    </message>
    <message>
        <source>Choose game folder</source>
        <translation>Spelmap kiezen</translation>
    </message>
    <message>
        <source>Cannot open the plan %1: %2.</source>
        <translation>Kan het plan %1 niet openen: %2.</translation>
    </message>
    <message>
        <source>The game&apos;s icons cannot be read, so cells stay without pictures: %1</source>
        <translation>De pictogrammen van het spel kunnen niet worden gelezen, dus cellen blijven zonder afbeelding: %1</translation>
    </message>
    <message>
        <source>the window could not build all its cells</source>
        <translation>het venster kon niet al zijn cellen opbouwen</translation>
    </message>
    <message>
        <source>Another folder…</source>
        <translation>Andere map…</translation>
    </message>
    <message>
        <source>The game was found in these folders:</source>
        <translation>Het spel is in deze mappen gevonden:</translation>
    </message>
</context>
</TS>
