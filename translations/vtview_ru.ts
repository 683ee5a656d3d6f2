<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Difference</name>
    <message>
        <source>added</source>
        <translation>добавлен</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>удалён</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>flag %1 → %2</source>
        <translation>флаг %1 → %2</translation>
    </message>
    <message>
        <source>size %1 × %2 → %3 × %4</source>
        <translation>размер %1 × %2 → %3 × %4</translation>
    </message>
    <message>
        <source>pivot %1, %2 → %3, %4</source>
        <translation>точка привязки %1, %2 → %3, %4</translation>
    </message>
    <message>
        <source>mask %1 → %2</source>
        <translation>маска %1 → %2</translation>
    </message>
    <message>
        <source>pixels (%1 of %2)</source>
        <translation>пиксели (%1 из %2)</translation>
    </message>
    <message>
        <source>mask values (%1 of %2)</source>
        <translation>значения маски (%1 из %2)</translation>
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
        <translation>Язык</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Язык системы</translation>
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
    <name>vtview</name>
    <message>
        <source>Shows this help.</source>
        <translation>Показывает эту справку.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Показывает версию.</translation>
    </message>
    <message>
        <source>Opens the game folder DIR, or takes an .rx archive&apos;s palettes from it.</source>
        <translation>Открывает папку игры DIR или берёт из неё палитры архива .rx.</translation>
    </message>
    <message>
        <source>The kind of pack shown first, or that the archive holds: %1.</source>
        <translation>Тип пакета, показываемого первым, или пакета в архиве: %1.</translation>
    </message>
    <message>
        <source>Selects sprite N and shows it enlarged.</source>
        <translation>Выбирает спрайт N и показывает его увеличенным.</translation>
    </message>
    <message>
        <source>Shows the grid, the selected sprite or the pack&apos;s atlases.</source>
        <translation>Показывает сетку, выбранный спрайт или атласы пакета.</translation>
    </message>
    <message>
        <source>--sprite needs a sprite number from 1</source>
        <translation>--sprite требует номер спрайта от 1</translation>
    </message>
    <message>
        <source>--view takes grid, sprite or atlases</source>
        <translation>--view принимает grid, sprite или atlases</translation>
    </message>
    <message>
        <source>No sprite %1 in the pack</source>
        <translation>В пакете нет спрайта %1</translation>
    </message>
    <message>
        <source>Compares the shown pack with the same kind of pack in B, an archive, an exchange folder or a game folder: the grid marks each sprite that differs, is added or removed, and the sprite view shows both and their differing pixels.</source>
        <translation>Сравнивает показанный пакет с пакетом того же типа в B (архиве, папке обмена или папке игры): сетка отмечает каждый спрайт, который отличается, добавлен или удалён, а режим спрайта показывает обе версии и отличающиеся пиксели.</translation>
    </message>
    <message>
        <source>A sprite archive to open: .rxx, or .rx (palette indices, with the palettes of --game or grey ramps); or an exchange folder as &apos;vtres export&apos; writes it, with or without its manifest. It is watched: what changes on disk is read again.</source>
        <translation>Архив спрайтов для открытия: .rxx или .rx (индексы палитры, с палитрами из --game или градациями серого); либо папка обмена в том виде, в каком её записывает «vtres export», с манифестом или без. Источник отслеживается: то, что меняется на диске, читается заново.</translation>
    </message>
    <message>
        <source>give at most one archive or folder</source>
        <translation>укажите не более одного архива или папки</translation>
    </message>
    <message>
        <source>--compare needs an archive, a folder or --game DIR to compare with</source>
        <translation>--compare требует архив, папку или --game DIR для сравнения</translation>
    </message>
    <message>
        <source>--screenshot needs an archive, a folder or --game DIR</source>
        <translation>--screenshot требует архив, папку или --game DIR</translation>
    </message>
    <message>
        <source>Draws one frame into FILE, a PNG picture for a .png name and a JPEG one for .jpg or .jpeg, and exits, once a game folder&apos;s loading is complete. An error is one line on standard error and exit status 1.</source>
        <translation>Рисует один кадр в FILE — изображение PNG для имени .png и JPEG для .jpg или .jpeg — и завершается, когда загрузка папки игры закончена. Ошибка — одна строка в стандартном потоке ошибок и код выхода 1.</translation>
    </message>
    <message>
        <source>--screenshot writes a .png or a .jpg (.jpeg) picture, not &apos;%1&apos;</source>
        <translation>--screenshot записывает изображение .png или .jpg (.jpeg), а не «%1»</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>Нет такого файла: %1</translation>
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
        <translation>Показывает спрайты из пакетов папки игры или из одного архива спрайтов.

Масштабируемая сетка спрайтов пакета, один спрайт крупным планом с точкой
привязки в виде крестика и областью цвета команды, окрашенной в выбранный цвет,
и атласы текстур пакета, где каждый спрайт обведён красным.

Папка игры читается так же, как её читает игра: сначала пакеты меню, затем
пакеты игры в потоке загрузки; этапы видны в строке состояния. Меню «Файл»
открывает папку игры (Ctrl+G), архив (Ctrl+O) или папку обмена (Ctrl+Shift+O),
сравнивает с другим пакетом (Ctrl+D) и сохраняет снимок экрана (Ctrl+S).
Открытый архив или папка отслеживается, и изменения читаются заново (F5
перечитывает всё). В меню указаны все клавиши: стрелки, Page Up/Down, Home и End
перемещают выделение, Enter и Escape переключают между сеткой и спрайтом, + и -
меняют масштаб, F8 и Shift+F8 переходят по отличиям.

Без источника и без --game открывает игру там, где она установлена:
в библиотеках Steam, префиксах Wine, ~/Games и папках лаунчеров.</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceLoader</name>
    <message>
        <source>Unknown kind &apos;%1&apos; (kinds: %2)</source>
        <translation>Неизвестный тип «%1» (типы: %2)</translation>
    </message>
    <message>
        <source>No such folder: %1</source>
        <translation>Нет такой папки: %1</translation>
    </message>
    <message>
        <source>No sprite archives in %1</source>
        <translation>В %1 нет архивов спрайтов</translation>
    </message>
    <message>
        <source>Cannot tell the kind of pack from &apos;%1&apos;: give --kind (%2)</source>
        <translation>По «%1» нельзя определить тип пакета: укажите --kind (%2)</translation>
    </message>
    <message>
        <source>Reading %1 ...</source>
        <translation>Чтение %1 ...</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>Нет такого файла: %1</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceWatcher</name>
    <message>
        <source>%1 has gone; it is watched again once it is back</source>
        <translation>%1 больше не существует; наблюдение возобновится, когда папка вернётся</translation>
    </message>
    <message>
        <source>Cannot watch %1: %2</source>
        <translation>Не удаётся наблюдать за %1: %2</translation>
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
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>Open &amp;game folder…</source>
        <translation>Открыть папку &amp;игры…</translation>
    </message>
    <message>
        <source>&amp;Open archive…</source>
        <translation>&amp;Открыть архив…</translation>
    </message>
    <message>
        <source>&amp;Save screenshot…</source>
        <translation>&amp;Сохранить снимок экрана…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Сетка</translation>
    </message>
    <message>
        <source>Sprite</source>
        <translation>Спрайт</translation>
    </message>
    <message>
        <source>Atlases</source>
        <translation>Атласы</translation>
    </message>
    <message>
        <source>&amp;Team colour</source>
        <translation>&amp;Цвет команды</translation>
    </message>
    <message>
        <source>%1 – vtview</source>
        <translation>%1 – vtview</translation>
    </message>
    <message>
        <source>&amp;Pack:</source>
        <translation>&amp;Пакет:</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Масштаб:</translation>
    </message>
    <message>
        <source>&amp;Brightness:</source>
        <translation>&amp;Яркость:</translation>
    </message>
    <message>
        <source>Nothing is drawn yet</source>
        <translation>Ещё ничего не нарисовано</translation>
    </message>
    <message>
        <source>No sprites</source>
        <translation>Нет спрайтов</translation>
    </message>
    <message>
        <source>Sprite %1 of %2
Empty slot</source>
        <translation>Спрайт %1 из %2
Пустое место</translation>
    </message>
    <message>
        <source>Sprite %1 of %2
Size: %3 × %4
Pivot: %5, %6
Mask: %7</source>
        <translation>Спрайт %1 из %2
Размер: %3 × %4
Точка привязки: %5, %6
Маска: %7</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Open game folder</source>
        <translation>Открыть папку игры</translation>
    </message>
    <message>
        <source>Open archive</source>
        <translation>Открыть архив</translation>
    </message>
    <message>
        <source>Sprite archives (*.rxx *.rx *.RXX *.RX)</source>
        <translation>Архивы спрайтов (*.rxx *.rx *.RXX *.RX)</translation>
    </message>
    <message>
        <source>Kind of pack</source>
        <translation>Тип пакета</translation>
    </message>
    <message>
        <source>The archive holds sprites of:</source>
        <translation>Тип спрайтов в архиве:</translation>
    </message>
    <message>
        <source>Save screenshot</source>
        <translation>Сохранить снимок экрана</translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation>Изображения JPEG (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Team colour</source>
        <translation>Цвет команды</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Open &amp;folder…</source>
        <translation>Открыть &amp;папку…</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>Открыть &amp;недавние</translation>
    </message>
    <message>
        <source>&amp;Compare with…</source>
        <translation>С&amp;равнить с…</translation>
    </message>
    <message>
        <source>the same</source>
        <translation>без отличий</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Увеличить</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>У&amp;меньшить</translation>
    </message>
    <message>
        <source>&amp;Reset zoom</source>
        <translation>&amp;Сбросить масштаб</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Фон</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Тёмный</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Светлый</translation>
    </message>
    <message>
        <source>&amp;Checkerboard</source>
        <translation>&amp;Шахматный</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>&amp;Перечитать</translation>
    </message>
    <message>
        <source>&amp;Watch for changes</source>
        <translation>&amp;Отслеживать изменения</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>Пере&amp;ход</translation>
    </message>
    <message>
        <source>&amp;Previous sprite</source>
        <translation>&amp;Предыдущий спрайт</translation>
    </message>
    <message>
        <source>&amp;Next sprite</source>
        <translation>&amp;Следующий спрайт</translation>
    </message>
    <message>
        <source>Row &amp;up</source>
        <translation>На строку &amp;вверх</translation>
    </message>
    <message>
        <source>Row &amp;down</source>
        <translation>На строку вн&amp;из</translation>
    </message>
    <message>
        <source>Page do&amp;wn</source>
        <translation>На страницу вни&amp;з</translation>
    </message>
    <message>
        <source>&amp;First sprite</source>
        <translation>П&amp;ервый спрайт</translation>
    </message>
    <message>
        <source>&amp;Last sprite</source>
        <translation>Пос&amp;ледний спрайт</translation>
    </message>
    <message>
        <source>&amp;Open sprite</source>
        <translation>&amp;Открыть спрайт</translation>
    </message>
    <message>
        <source>&amp;Back to the grid</source>
        <translation>&amp;Назад к сетке</translation>
    </message>
    <message>
        <source>No difference after sprite %1</source>
        <translation>После спрайта %1 отличий нет</translation>
    </message>
    <message>
        <source>No difference before sprite %1</source>
        <translation>Перед спрайтом %1 отличий нет</translation>
    </message>
    <message>
        <source>&amp;Sprite</source>
        <translation>&amp;Спрайт</translation>
    </message>
    <message>
        <source>Save sprite as &amp;PNG…</source>
        <translation>Сохранить спрайт как &amp;PNG…</translation>
    </message>
    <message>
        <source>Sprite %1 has no picture to copy</source>
        <translation>У спрайта %1 нет изображения для копирования</translation>
    </message>
    <message>
        <source>&amp;Copy sprite</source>
        <translation>&amp;Копировать спрайт</translation>
    </message>
    <message>
        <source>No recent sources</source>
        <translation>Нет недавних источников</translation>
    </message>
    <message>
        <source>%1 has gone; it is removed from the recent sources</source>
        <translation>%1 больше не существует; запись удалена из недавних источников</translation>
    </message>
    <message>
        <source>No such file or folder: %1</source>
        <translation>Нет такого файла или папки: %1</translation>
    </message>
    <message>
        <source>Not reloaded: %1</source>
        <translation>Не перечитано: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n sprite(s) reloaded</source>
        <translation>
            <numerusform>%1: перечитан %n спрайт</numerusform>
            <numerusform>%1: перечитано %n спрайта</numerusform>
            <numerusform>%1: перечитано %n спрайтов</numerusform>
        </translation>
    </message>
    <message>
        <source>Open a source to compare first</source>
        <translation>Сначала откройте источник для сравнения</translation>
    </message>
    <message numerus="yes">
        <source>%1 against %2: %n sprite(s) differ</source>
        <translation>
            <numerusform>%1 в сравнении с %2: отличается %n спрайт</numerusform>
            <numerusform>%1 в сравнении с %2: отличаются %n спрайта</numerusform>
            <numerusform>%1 в сравнении с %2: отличаются %n спрайтов</numerusform>
        </translation>
    </message>
    <message>
        <source>Sprite %1 has no picture</source>
        <translation>У спрайта %1 нет изображения</translation>
    </message>
    <message>
        <source>The pixels of a game folder&apos;s packs are not kept: open the pack&apos;s archive to save its sprites</source>
        <translation>Пиксели пакетов папки игры не хранятся: откройте архив пакета, чтобы сохранить его спрайты</translation>
    </message>
    <message>
        <source>Sprite %1 copied</source>
        <translation>Спрайт %1 скопирован</translation>
    </message>
    <message>
        <source>Open exchange folder</source>
        <translation>Открыть папку обмена</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Сравнить с</translation>
    </message>
    <message>
        <source>Sprite archives and exchange folders (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)</source>
        <translation>Архивы спрайтов и папки обмена (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)</translation>
    </message>
    <message>
        <source>Save sprite as PNG</source>
        <translation>Сохранить спрайт как PNG</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Изображения PNG (*.png)</translation>
    </message>
    <message>
        <source>Sprite %1 saved as %2</source>
        <translation>Спрайт %1 сохранён как %2</translation>
    </message>
    <message>
        <source>A screenshot is a .png or a .jpg picture, not &apos;%1&apos;</source>
        <translation>Снимок экрана — это изображение .png или .jpg, а не «%1»</translation>
    </message>
    <message>
        <source>Sprite o&amp;utlines</source>
        <translation>&amp;Контуры спрайтов</translation>
    </message>
    <message>
        <source>The game folder %1 has no %2 archive to compare with</source>
        <translation>В папке игры %1 нет архива %2 для сравнения</translation>
    </message>
    <message>
        <source>%1 holds %2 sprites; the shown pack holds %3</source>
        <translation>%1 содержит спрайты типа %2; показанный пакет — %3</translation>
    </message>
    <message>
        <source>Vie&amp;w:</source>
        <translation>&amp;Режим:</translation>
    </message>
    <message>
        <source>Sp&amp;rite:</source>
        <translation>Спр&amp;айт:</translation>
    </message>
    <message>
        <source>Sprite %1</source>
        <translation>Спрайт %1</translation>
    </message>
    <message numerus="yes">
        <source>A: %n sprite(s)</source>
        <translation>
            <numerusform>A: %n спрайт</numerusform>
            <numerusform>A: %n спрайта</numerusform>
            <numerusform>A: %n спрайтов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>B: %n sprite(s)</source>
        <translation>
            <numerusform>B: %n спрайт</numerusform>
            <numerusform>B: %n спрайта</numerusform>
            <numerusform>B: %n спрайтов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n differ(s)</source>
        <translation>
            <numerusform>отличается %n</numerusform>
            <numerusform>отличаются %n</numerusform>
            <numerusform>отличаются %n</numerusform>
        </translation>
    </message>
    <message>
        <source>This one: %1</source>
        <translation>Этот спрайт: %1</translation>
    </message>
    <message>
        <source>Pa&amp;ge up</source>
        <translation>На страницу вве&amp;рх</translation>
    </message>
    <message>
        <source>Ne&amp;xt difference</source>
        <translation>Следующее о&amp;тличие</translation>
    </message>
    <message>
        <source>Pre&amp;vious difference</source>
        <translation>Предыдущее отли&amp;чие</translation>
    </message>
</context>
</TS>
