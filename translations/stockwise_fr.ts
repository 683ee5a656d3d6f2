<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Houses</name>
    <message>
        <source>Armor smithy</source>
        <translation>Forge d&apos;armures</translation>
    </message>
    <message>
        <source>Armor workshop</source>
        <translation>Atelier d&apos;armures</translation>
    </message>
    <message>
        <source>Bakery</source>
        <translation>Boulangerie</translation>
    </message>
    <message>
        <source>Barracks</source>
        <translation>Caserne</translation>
    </message>
    <message>
        <source>Butcher&apos;s</source>
        <translation>Boucherie</translation>
    </message>
    <message>
        <source>Coal mine</source>
        <translation>Mine de charbon</translation>
    </message>
    <message>
        <source>Farm</source>
        <translation>Ferme</translation>
    </message>
    <message>
        <source>Fisher hut</source>
        <translation>Cabane de pêcheur</translation>
    </message>
    <message>
        <source>Gold mine</source>
        <translation>Mine d&apos;or</translation>
    </message>
    <message>
        <source>Inn</source>
        <translation>Auberge</translation>
    </message>
    <message>
        <source>Iron mine</source>
        <translation>Mine de fer</translation>
    </message>
    <message>
        <source>Iron smithy</source>
        <translation>Fonderie de fer</translation>
    </message>
    <message>
        <source>Marketplace</source>
        <translation>Place du marché</translation>
    </message>
    <message>
        <source>Metallurgist&apos;s</source>
        <translation>Fonderie du métallurgiste</translation>
    </message>
    <message>
        <source>Mill</source>
        <translation>Moulin</translation>
    </message>
    <message>
        <source>Quarry</source>
        <translation>Carrière</translation>
    </message>
    <message>
        <source>Sawmill</source>
        <translation>Scierie</translation>
    </message>
    <message>
        <source>School</source>
        <translation>École</translation>
    </message>
    <message>
        <source>Siege workshop</source>
        <translation>Atelier d&apos;engins de siège</translation>
    </message>
    <message>
        <source>Stables</source>
        <translation>Écurie</translation>
    </message>
    <message>
        <source>Storehouse</source>
        <translation>Entrepôt</translation>
    </message>
    <message>
        <source>Swine farm</source>
        <translation>Porcherie</translation>
    </message>
    <message>
        <source>Tannery</source>
        <translation>Tannerie</translation>
    </message>
    <message>
        <source>Town hall</source>
        <translation>Hôtel de ville</translation>
    </message>
    <message>
        <source>Watch tower</source>
        <translation>Tour de guet</translation>
    </message>
    <message>
        <source>Weapon smithy</source>
        <translation>Forge d&apos;armes</translation>
    </message>
    <message>
        <source>Weapon workshop</source>
        <translation>Atelier d&apos;armes</translation>
    </message>
    <message>
        <source>Vineyard</source>
        <translation>Vignoble</translation>
    </message>
    <message>
        <source>Woodcutter&apos;s</source>
        <translation>Cabane de bûcheron</translation>
    </message>
</context>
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
    <name>Plans</name>
    <message>
        <source>&quot;%1&quot; count %2 is %3, not a whole number from 0 to 100</source>
        <translation>«&#xa0;%1&#xa0;»&#xa0;: la quantité n°&#xa0;%2 vaut %3 au lieu d&apos;un entier de 0 à 100</translation>
    </message>
    <message>
        <source>it is not JSON text</source>
        <translation>ce n&apos;est pas du texte JSON</translation>
    </message>
    <message>
        <source>it is not a Stock Wise plan</source>
        <translation>ce n&apos;est pas un plan Stock Wise</translation>
    </message>
    <message>
        <source>it is a plan of another version than %1</source>
        <translation>c&apos;est un plan d&apos;une autre version que %1</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>le fichier ne peut pas être lu</translation>
    </message>
    <message>
        <source>it is too large to be a plan</source>
        <translation>le fichier est trop grand pour être un plan</translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; must be a list of %n count(s)</source>
        <translation>
            <numerusform>«&#xa0;%1&#xa0;» doit être une liste de %n quantité</numerusform>
            <numerusform>«&#xa0;%1&#xa0;» doit être une liste de %n quantités</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; holds %n count(s) instead of %2</source>
        <translation>
            <numerusform>«&#xa0;%1&#xa0;» contient %n quantité au lieu de %2</numerusform>
            <numerusform>«&#xa0;%1&#xa0;» contient %n quantités au lieu de %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>%1 is not a regular file: the settings are not read from it and are not kept after this run</source>
        <translation>%1 n&apos;est pas un fichier ordinaire&#xa0;: les réglages n&apos;y sont pas lus et ne seront pas conservés après cette exécution</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>Serf</source>
        <translation>Serf</translation>
    </message>
    <message>
        <source>Woodcutter</source>
        <translation>Bûcheron</translation>
    </message>
    <message>
        <source>Miner</source>
        <translation>Mineur</translation>
    </message>
    <message>
        <source>Animal breeder</source>
        <translation>Éleveur</translation>
    </message>
    <message>
        <source>Farmer</source>
        <translation>Fermier</translation>
    </message>
    <message>
        <source>Lumberjack</source>
        <translation>Scieur</translation>
    </message>
    <message>
        <source>Baker</source>
        <translation>Boulanger</translation>
    </message>
    <message>
        <source>Butcher</source>
        <translation>Boucher</translation>
    </message>
    <message>
        <source>Fisher</source>
        <translation>Pêcheur</translation>
    </message>
    <message>
        <source>Worker</source>
        <translation>Ouvrier</translation>
    </message>
    <message>
        <source>Stone cutter</source>
        <translation>Tailleur de pierre</translation>
    </message>
    <message>
        <source>Smith</source>
        <translation>Forgeron</translation>
    </message>
    <message>
        <source>Metallurgist</source>
        <translation>Métallurgiste</translation>
    </message>
    <message>
        <source>Recruit</source>
        <translation>Recrue</translation>
    </message>
    <message>
        <source>Militia</source>
        <translation>Milicien</translation>
    </message>
    <message>
        <source>Axe fighter</source>
        <translation>Combattant à la hache</translation>
    </message>
    <message>
        <source>Swordsman</source>
        <translation>Épéiste</translation>
    </message>
    <message>
        <source>Bowman</source>
        <translation>Archer</translation>
    </message>
    <message>
        <source>Crossbowman</source>
        <translation>Arbalétrier</translation>
    </message>
    <message>
        <source>Pikeman</source>
        <translation>Piquier</translation>
    </message>
    <message>
        <source>Halberdier</source>
        <translation>Hallebardier</translation>
    </message>
    <message>
        <source>Horse scout</source>
        <translation>Éclaireur à cheval</translation>
    </message>
    <message>
        <source>Cavalry</source>
        <translation>Cavalerie</translation>
    </message>
    <message>
        <source>Barbarian</source>
        <translation>Barbare</translation>
    </message>
    <message>
        <source>Peasant</source>
        <translation>Paysan</translation>
    </message>
    <message>
        <source>Slingshot</source>
        <translation>Frondeur</translation>
    </message>
    <message>
        <source>Metal barbarian</source>
        <translation>Barbare en armure</translation>
    </message>
    <message>
        <source>Horseman</source>
        <translation>Cavalier</translation>
    </message>
</context>
<context>
    <name>Wares</name>
    <message>
        <source>Tree trunk</source>
        <translation>Tronc</translation>
    </message>
    <message>
        <source>Stone</source>
        <translation>Pierre</translation>
    </message>
    <message>
        <source>Timber</source>
        <translation>Bois</translation>
    </message>
    <message>
        <source>Iron ore</source>
        <translation>Minerai de fer</translation>
    </message>
    <message>
        <source>Gold ore</source>
        <translation>Minerai d&apos;or</translation>
    </message>
    <message>
        <source>Coal</source>
        <translation>Charbon</translation>
    </message>
    <message>
        <source>Iron</source>
        <translation>Fer</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Or</translation>
    </message>
    <message>
        <source>Wine</source>
        <translation>Vin</translation>
    </message>
    <message>
        <source>Corn</source>
        <translation>Blé</translation>
    </message>
    <message>
        <source>Loaves</source>
        <translation>Pain</translation>
    </message>
    <message>
        <source>Flour</source>
        <translation>Farine</translation>
    </message>
    <message>
        <source>Leather</source>
        <translation>Cuir</translation>
    </message>
    <message>
        <source>Sausages</source>
        <translation>Saucisses</translation>
    </message>
    <message>
        <source>Pig</source>
        <translation>Cochon</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Peau</translation>
    </message>
    <message>
        <source>Wooden Shield</source>
        <translation>Bouclier en bois</translation>
    </message>
    <message>
        <source>Long Shield</source>
        <translation>Bouclier long</translation>
    </message>
    <message>
        <source>Leather Armor</source>
        <translation>Armure de cuir</translation>
    </message>
    <message>
        <source>Iron Armament</source>
        <translation>Armure de fer</translation>
    </message>
    <message>
        <source>Handaxe</source>
        <translation>Hache</translation>
    </message>
    <message>
        <source>Longsword</source>
        <translation>Épée longue</translation>
    </message>
    <message>
        <source>Lance</source>
        <translation>Lance</translation>
    </message>
    <message>
        <source>Pike</source>
        <translation>Pique</translation>
    </message>
    <message>
        <source>Longbow</source>
        <translation>Arc long</translation>
    </message>
    <message>
        <source>Crossbow</source>
        <translation>Arbalète</translation>
    </message>
    <message>
        <source>Horse</source>
        <translation>Cheval</translation>
    </message>
    <message>
        <source>Fish</source>
        <translation>Poisson</translation>
    </message>
    <message>
        <source>Recruit</source>
        <translation>Recrue</translation>
    </message>
</context>
<context>
    <name>stockwise</name>
    <message>
        <source>Shows this help.</source>
        <translation>Affiche cette aide.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Affiche la version.</translation>
    </message>
    <message>
        <source>Reads the game&apos;s palettes and icons from DIR.</source>
        <translation>Lit les palettes et les icônes du jeu dans DIR.</translation>
    </message>
    <message>
        <source>A plan saved with &quot;Save plan…&quot;, opened at start.</source>
        <translation>Un plan enregistré avec «&#xa0;Enregistrer le plan…&#xa0;», ouvert au démarrage.</translation>
    </message>
    <message>
        <source>give at most one plan</source>
        <translation>donnez au plus un plan</translation>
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
        <translation>Combien de marchandises l&apos;entrepôt doit contenir pour les bâtiments et les
unités que vous prévoyez.

Indiquez combien de bâtiments de chaque sorte vous prévoyez de construire et
combien d&apos;unités de chaque sorte d&apos;équiper (de 0 à 100)&#xa0;; la fenêtre
additionne les marchandises que l&apos;entrepôt doit contenir et les affiche à
côté des icônes du jeu. Le menu contextuel de la fenêtre copie les totaux
(Ctrl+C), enregistre et ouvre des plans (Ctrl+S, Ctrl+O), remet toutes les
quantités à zéro (Ctrl+R) et choisit le dossier du jeu.

Le jeu est lu dans le dossier donné par --game, sinon dans le dernier choisi
dans la fenêtre, sinon dans vt_game deux niveaux au-dessus du programme,
sinon là où il est installé (bibliothèques Steam, préfixes Wine, ~/Games et
dossiers des lanceurs)&#xa0;: ses palettes (data/gfx) et les sprites de
l&apos;interface (data/Sprites/GUI.rxx).

Un plan est un fichier JSON&#xa0;: {&quot;format&quot;: &quot;stockwise-plan&quot;, &quot;version&quot;: 1,
&quot;houses&quot;: [29 quantités], &quot;units&quot;: [28 quantités]}.</translation>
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
        <translation>Le démarrage a échoué à cause d&apos;une erreur inconnue.</translation>
    </message>
    <message>
        <source>No game was found in %1 (data/Sprites/GUI.rxx is missing), so the icons stay empty. Choose the game folder from the window&apos;s context menu.</source>
        <translation>Aucun jeu n&apos;a été trouvé dans %1 (data/Sprites/GUI.rxx manque), les icônes restent donc vides. Choisissez le dossier du jeu dans le menu contextuel de la fenêtre.</translation>
    </message>
    <message>
        <source>The game folder %1 cannot be used: %2</source>
        <translation>Le dossier du jeu %1 ne peut pas être utilisé&#xa0;: %2</translation>
    </message>
    <message>
        <source>Houses</source>
        <translation>Bâtiments</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Storehouse</source>
        <translation>Entrepôt</translation>
    </message>
    <message>
        <source>Copy totals</source>
        <translation>Copier les totaux</translation>
    </message>
    <message>
        <source>Open plan…</source>
        <translation>Ouvrir un plan…</translation>
    </message>
    <message>
        <source>Save plan…</source>
        <translation>Enregistrer le plan…</translation>
    </message>
    <message>
        <source>Reset counts</source>
        <translation>Remettre les quantités à zéro</translation>
    </message>
    <message>
        <source>Choose game folder…</source>
        <translation>Choisir le dossier du jeu…</translation>
    </message>
    <message>
        <source>Type: %1</source>
        <translation>Type&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cannot save the plan: %1</source>
        <translation>Impossible d&apos;enregistrer le plan&#xa0;: %1</translation>
    </message>
    <message>
        <source>Open plan</source>
        <translation>Ouvrir un plan</translation>
    </message>
    <message>
        <source>Stock Wise plans (*.json);;All files (*)</source>
        <translation>Plans Stock Wise (*.json);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Save plan</source>
        <translation>Enregistrer le plan</translation>
    </message>
    <message>
        <source>Stock Wise plans (*.json)</source>
        <translation>Plans Stock Wise (*.json)</translation>
    </message>
    <message>
        <source>Choose game folder</source>
        <translation>Choisir le dossier du jeu</translation>
    </message>
    <message>
        <source>Cannot open the plan %1: %2.</source>
        <translation>Impossible d&apos;ouvrir le plan %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The game&apos;s icons cannot be read, so cells stay without pictures: %1</source>
        <translation>Les icônes du jeu ne peuvent pas être lues, des cases restent donc sans image&#xa0;: %1</translation>
    </message>
    <message>
        <source>the window could not build all its cells</source>
        <translation>la fenêtre n&apos;a pas pu créer toutes ses cases</translation>
    </message>
    <message>
        <source>Another folder…</source>
        <translation>Autre dossier…</translation>
    </message>
    <message>
        <source>The game was found in these folders:</source>
        <translation>Le jeu a été trouvé dans ces dossiers&#xa0;:</translation>
    </message>
</context>
</TS>
