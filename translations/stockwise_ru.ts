<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Houses</name>
    <message>
        <source>Armor smithy</source>
        <translation>Кузница доспехов</translation>
    </message>
    <message>
        <source>Armor workshop</source>
        <translation>Мастерская доспехов</translation>
    </message>
    <message>
        <source>Bakery</source>
        <translation>Пекарня</translation>
    </message>
    <message>
        <source>Barracks</source>
        <translation>Казармы</translation>
    </message>
    <message>
        <source>Butcher&apos;s</source>
        <translation>Бойня</translation>
    </message>
    <message>
        <source>Coal mine</source>
        <translation>Угольная шахта</translation>
    </message>
    <message>
        <source>Farm</source>
        <translation>Ферма</translation>
    </message>
    <message>
        <source>Fisher hut</source>
        <translation>Хижина рыбака</translation>
    </message>
    <message>
        <source>Gold mine</source>
        <translation>Золотой рудник</translation>
    </message>
    <message>
        <source>Inn</source>
        <translation>Трактир</translation>
    </message>
    <message>
        <source>Iron mine</source>
        <translation>Железный рудник</translation>
    </message>
    <message>
        <source>Iron smithy</source>
        <translation>Железоплавильня</translation>
    </message>
    <message>
        <source>Marketplace</source>
        <translation>Рынок</translation>
    </message>
    <message>
        <source>Metallurgist&apos;s</source>
        <translation>Плавильня металлурга</translation>
    </message>
    <message>
        <source>Mill</source>
        <translation>Мельница</translation>
    </message>
    <message>
        <source>Quarry</source>
        <translation>Каменоломня</translation>
    </message>
    <message>
        <source>Sawmill</source>
        <translation>Лесопилка</translation>
    </message>
    <message>
        <source>School</source>
        <translation>Школа</translation>
    </message>
    <message>
        <source>Siege workshop</source>
        <translation>Осадная мастерская</translation>
    </message>
    <message>
        <source>Stables</source>
        <translation>Конюшня</translation>
    </message>
    <message>
        <source>Storehouse</source>
        <translation>Склад</translation>
    </message>
    <message>
        <source>Swine farm</source>
        <translation>Свиноферма</translation>
    </message>
    <message>
        <source>Tannery</source>
        <translation>Дубильня</translation>
    </message>
    <message>
        <source>Town hall</source>
        <translation>Ратуша</translation>
    </message>
    <message>
        <source>Watch tower</source>
        <translation>Сторожевая башня</translation>
    </message>
    <message>
        <source>Weapon smithy</source>
        <translation>Оружейная кузница</translation>
    </message>
    <message>
        <source>Weapon workshop</source>
        <translation>Оружейная мастерская</translation>
    </message>
    <message>
        <source>Vineyard</source>
        <translation>Виноградник</translation>
    </message>
    <message>
        <source>Woodcutter&apos;s</source>
        <translation>Хижина лесоруба</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Язык системы</translation>
    </message>
</context>
<context>
    <name>Plans</name>
    <message>
        <source>&quot;%1&quot; count %2 is %3, not a whole number from 0 to 100</source>
        <translation>«%1»: число № %2 равно %3, а должно быть целым от 0 до 100</translation>
    </message>
    <message>
        <source>it is not JSON text</source>
        <translation>файл не является текстом JSON</translation>
    </message>
    <message>
        <source>it is not a Stock Wise plan</source>
        <translation>файл не является планом Stock Wise</translation>
    </message>
    <message>
        <source>it is a plan of another version than %1</source>
        <translation>файл — план другой версии, не %1</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>файл не удаётся прочитать</translation>
    </message>
    <message>
        <source>it is too large to be a plan</source>
        <translation>файл слишком велик для плана</translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; must be a list of %n count(s)</source>
        <translation>
            <numerusform>«%1» должен быть списком из %n числа</numerusform>
            <numerusform>«%1» должен быть списком из %n чисел</numerusform>
            <numerusform>«%1» должен быть списком из %n чисел</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; holds %n count(s) instead of %2</source>
        <translation>
            <numerusform>«%1» содержит %n число вместо %2</numerusform>
            <numerusform>«%1» содержит %n числа вместо %2</numerusform>
            <numerusform>«%1» содержит %n чисел вместо %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>%1 is not a regular file: the settings are not read from it and are not kept after this run</source>
        <translation>%1 не является обычным файлом: настройки не читаются из него и не сохранятся после этого запуска</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>Serf</source>
        <translation>Крепостной</translation>
    </message>
    <message>
        <source>Woodcutter</source>
        <translation>Лесоруб</translation>
    </message>
    <message>
        <source>Miner</source>
        <translation>Шахтёр</translation>
    </message>
    <message>
        <source>Animal breeder</source>
        <translation>Животновод</translation>
    </message>
    <message>
        <source>Farmer</source>
        <translation>Фермер</translation>
    </message>
    <message>
        <source>Lumberjack</source>
        <translation>Пильщик</translation>
    </message>
    <message>
        <source>Baker</source>
        <translation>Пекарь</translation>
    </message>
    <message>
        <source>Butcher</source>
        <translation>Мясник</translation>
    </message>
    <message>
        <source>Fisher</source>
        <translation>Рыбак</translation>
    </message>
    <message>
        <source>Worker</source>
        <translation>Рабочий</translation>
    </message>
    <message>
        <source>Stone cutter</source>
        <translation>Каменотёс</translation>
    </message>
    <message>
        <source>Smith</source>
        <translation>Кузнец</translation>
    </message>
    <message>
        <source>Metallurgist</source>
        <translation>Металлург</translation>
    </message>
    <message>
        <source>Recruit</source>
        <translation>Рекрут</translation>
    </message>
    <message>
        <source>Militia</source>
        <translation>Ополченец</translation>
    </message>
    <message>
        <source>Axe fighter</source>
        <translation>Воин с топором</translation>
    </message>
    <message>
        <source>Swordsman</source>
        <translation>Мечник</translation>
    </message>
    <message>
        <source>Bowman</source>
        <translation>Лучник</translation>
    </message>
    <message>
        <source>Crossbowman</source>
        <translation>Арбалетчик</translation>
    </message>
    <message>
        <source>Pikeman</source>
        <translation>Пикинёр</translation>
    </message>
    <message>
        <source>Halberdier</source>
        <translation>Алебардщик</translation>
    </message>
    <message>
        <source>Horse scout</source>
        <translation>Конный разведчик</translation>
    </message>
    <message>
        <source>Cavalry</source>
        <translation>Кавалерия</translation>
    </message>
    <message>
        <source>Barbarian</source>
        <translation>Варвар</translation>
    </message>
    <message>
        <source>Peasant</source>
        <translation>Крестьянин</translation>
    </message>
    <message>
        <source>Slingshot</source>
        <translation>Пращник</translation>
    </message>
    <message>
        <source>Metal barbarian</source>
        <translation>Железный варвар</translation>
    </message>
    <message>
        <source>Horseman</source>
        <translation>Всадник</translation>
    </message>
</context>
<context>
    <name>Wares</name>
    <message>
        <source>Tree trunk</source>
        <translation>Бревно</translation>
    </message>
    <message>
        <source>Stone</source>
        <translation>Камень</translation>
    </message>
    <message>
        <source>Timber</source>
        <translation>Древесина</translation>
    </message>
    <message>
        <source>Iron ore</source>
        <translation>Железная руда</translation>
    </message>
    <message>
        <source>Gold ore</source>
        <translation>Золотая руда</translation>
    </message>
    <message>
        <source>Coal</source>
        <translation>Уголь</translation>
    </message>
    <message>
        <source>Iron</source>
        <translation>Железо</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Золото</translation>
    </message>
    <message>
        <source>Wine</source>
        <translation>Вино</translation>
    </message>
    <message>
        <source>Corn</source>
        <translation>Зерно</translation>
    </message>
    <message>
        <source>Loaves</source>
        <translation>Хлеб</translation>
    </message>
    <message>
        <source>Flour</source>
        <translation>Мука</translation>
    </message>
    <message>
        <source>Leather</source>
        <translation>Кожа</translation>
    </message>
    <message>
        <source>Sausages</source>
        <translation>Колбаса</translation>
    </message>
    <message>
        <source>Pig</source>
        <translation>Свинья</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Шкура</translation>
    </message>
    <message>
        <source>Wooden Shield</source>
        <translation>Деревянный щит</translation>
    </message>
    <message>
        <source>Long Shield</source>
        <translation>Длинный щит</translation>
    </message>
    <message>
        <source>Leather Armor</source>
        <translation>Кожаный доспех</translation>
    </message>
    <message>
        <source>Iron Armament</source>
        <translation>Железный доспех</translation>
    </message>
    <message>
        <source>Handaxe</source>
        <translation>Топор</translation>
    </message>
    <message>
        <source>Longsword</source>
        <translation>Длинный меч</translation>
    </message>
    <message>
        <source>Lance</source>
        <translation>Копьё</translation>
    </message>
    <message>
        <source>Pike</source>
        <translation>Пика</translation>
    </message>
    <message>
        <source>Longbow</source>
        <translation>Длинный лук</translation>
    </message>
    <message>
        <source>Crossbow</source>
        <translation>Арбалет</translation>
    </message>
    <message>
        <source>Horse</source>
        <translation>Лошадь</translation>
    </message>
    <message>
        <source>Fish</source>
        <translation>Рыба</translation>
    </message>
    <message>
        <source>Recruit</source>
        <translation>Рекрут</translation>
    </message>
</context>
<context>
    <name>stockwise</name>
    <message>
        <source>Shows this help.</source>
        <translation>Показывает эту справку.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Показывает версию.</translation>
    </message>
    <message>
        <source>Reads the game&apos;s palettes and icons from DIR.</source>
        <translation>Читает палитры и значки игры из DIR.</translation>
    </message>
    <message>
        <source>A plan saved with &quot;Save plan…&quot;, opened at start.</source>
        <translation>План, сохранённый командой «Сохранить план…», открывается при запуске.</translation>
    </message>
    <message>
        <source>give at most one plan</source>
        <translation>укажите не более одного плана</translation>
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
        <translation>Сколько товаров должен вмещать склад для запланированных зданий и юнитов.

Введите, сколько зданий каждого вида вы хотите построить и сколько юнитов
каждого вида снарядить (от 0 до 100); окно суммирует товары, которые должен
вмещать склад, и показывает их рядом со значками игры. Контекстное меню
окна копирует итоги (Ctrl+C), сохраняет и открывает планы (Ctrl+S, Ctrl+O),
сбрасывает все количества (Ctrl+R) и выбирает папку игры.

Игра читается из папки, заданной через --game, иначе из последней выбранной
в окне, иначе из vt_game на два уровня выше программы, иначе оттуда, где она
установлена (библиотеки Steam, префиксы Wine, ~/Games и папки лаунчеров):
её палитры (data/gfx) и спрайты интерфейса (data/Sprites/GUI.rxx).

План — это файл JSON: {&quot;format&quot;: &quot;stockwise-plan&quot;, &quot;version&quot;: 1,
&quot;houses&quot;: [29 чисел], &quot;units&quot;: [28 чисел]}.</translation>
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
        <translation>Запуск не удался из-за неизвестной ошибки.</translation>
    </message>
    <message>
        <source>No game was found in %1 (data/Sprites/GUI.rxx is missing), so the icons stay empty. Choose the game folder from the window&apos;s context menu.</source>
        <translation>В %1 игра не найдена (нет data/Sprites/GUI.rxx), поэтому значки останутся пустыми. Выберите папку игры в контекстном меню окна.</translation>
    </message>
    <message>
        <source>The game folder %1 cannot be used: %2</source>
        <translation>Папку игры %1 нельзя использовать: %2</translation>
    </message>
    <message>
        <source>Houses</source>
        <translation>Здания</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Юниты</translation>
    </message>
    <message>
        <source>Storehouse</source>
        <translation>Склад</translation>
    </message>
    <message>
        <source>Copy totals</source>
        <translation>Копировать итоги</translation>
    </message>
    <message>
        <source>Open plan…</source>
        <translation>Открыть план…</translation>
    </message>
    <message>
        <source>Save plan…</source>
        <translation>Сохранить план…</translation>
    </message>
    <message>
        <source>Reset counts</source>
        <translation>Сбросить количества</translation>
    </message>
    <message>
        <source>Choose game folder…</source>
        <translation>Выбрать папку игры…</translation>
    </message>
    <message>
        <source>Type: %1</source>
        <translation>Тип: %1</translation>
    </message>
    <message>
        <source>Cannot save the plan: %1</source>
        <translation>Не удалось сохранить план: %1</translation>
    </message>
    <message>
        <source>Open plan</source>
        <translation>Открыть план</translation>
    </message>
    <message>
        <source>Stock Wise plans (*.json);;All files (*)</source>
        <translation>Планы Stock Wise (*.json);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Save plan</source>
        <translation>Сохранить план</translation>
    </message>
    <message>
        <source>Stock Wise plans (*.json)</source>
        <translation>Планы Stock Wise (*.json)</translation>
    </message>
    <message>
        <source>Choose game folder</source>
        <translation>Выбрать папку игры</translation>
    </message>
    <message>
        <source>Cannot open the plan %1: %2.</source>
        <translation>Не удалось открыть план %1: %2.</translation>
    </message>
    <message>
        <source>The game&apos;s icons cannot be read, so cells stay without pictures: %1</source>
        <translation>Не удалось прочитать значки игры, поэтому ячейки останутся без картинок: %1</translation>
    </message>
    <message>
        <source>the window could not build all its cells</source>
        <translation>окну не удалось создать все свои ячейки</translation>
    </message>
    <message>
        <source>Another folder…</source>
        <translation>Другая папка…</translation>
    </message>
    <message>
        <source>The game was found in these folders:</source>
        <translation>Игра найдена в этих папках:</translation>
    </message>
</context>
</TS>
