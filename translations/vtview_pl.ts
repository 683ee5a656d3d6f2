<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>Difference</name>
    <message>
        <source>added</source>
        <translation>dodany</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>usunięty</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>tak</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>flag %1 → %2</source>
        <translation>flaga %1 → %2</translation>
    </message>
    <message>
        <source>size %1 × %2 → %3 × %4</source>
        <translation>rozmiar %1 × %2 → %3 × %4</translation>
    </message>
    <message>
        <source>pivot %1, %2 → %3, %4</source>
        <translation>punkt zaczepienia %1, %2 → %3, %4</translation>
    </message>
    <message>
        <source>mask %1 → %2</source>
        <translation>maska %1 → %2</translation>
    </message>
    <message>
        <source>pixels (%1 of %2)</source>
        <translation>piksele (%1 z %2)</translation>
    </message>
    <message>
        <source>mask values (%1 of %2)</source>
        <translation>wartości maski (%1 z %2)</translation>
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
        <translation>Język</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Język systemu</translation>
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
    <name>vtview</name>
    <message>
        <source>Shows this help.</source>
        <translation>Pokazuje tę pomoc.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Pokazuje wersję.</translation>
    </message>
    <message>
        <source>Opens the game folder DIR, or takes an .rx archive&apos;s palettes from it.</source>
        <translation>Otwiera folder gry DIR albo bierze z niego palety archiwum .rx.</translation>
    </message>
    <message>
        <source>The kind of pack shown first, or that the archive holds: %1.</source>
        <translation>Rodzaj pakietu pokazywanego najpierw lub zawartego w archiwum: %1.</translation>
    </message>
    <message>
        <source>Selects sprite N and shows it enlarged.</source>
        <translation>Wybiera sprite N i pokazuje go powiększony.</translation>
    </message>
    <message>
        <source>Shows the grid, the selected sprite or the pack&apos;s atlases.</source>
        <translation>Pokazuje siatkę, wybrany sprite lub atlasy pakietu.</translation>
    </message>
    <message>
        <source>--sprite needs a sprite number from 1</source>
        <translation>--sprite wymaga numeru sprite&apos;a od 1</translation>
    </message>
    <message>
        <source>--view takes grid, sprite or atlases</source>
        <translation>--view przyjmuje grid, sprite lub atlases</translation>
    </message>
    <message>
        <source>No sprite %1 in the pack</source>
        <translation>Brak sprite&apos;a %1 w pakiecie</translation>
    </message>
    <message>
        <source>Compares the shown pack with the same kind of pack in B, an archive, an exchange folder or a game folder: the grid marks each sprite that differs, is added or removed, and the sprite view shows both and their differing pixels.</source>
        <translation>Porównuje pokazywany pakiet z pakietem tego samego rodzaju w B (archiwum, folderze wymiany lub folderze gry): siatka oznacza każdy sprite, który się różni, został dodany lub usunięty, a widok sprite&apos;a pokazuje obie wersje i różniące się piksele.</translation>
    </message>
    <message>
        <source>A sprite archive to open: .rxx, or .rx (palette indices, with the palettes of --game or grey ramps); or an exchange folder as &apos;vtres export&apos; writes it, with or without its manifest. It is watched: what changes on disk is read again.</source>
        <translation>Archiwum sprite&apos;ów do otwarcia: .rxx lub .rx (indeksy palety, z paletami z --game albo skalami szarości) albo folder wymiany w postaci zapisywanej przez „vtres export”, z manifestem lub bez. Źródło jest obserwowane: to, co zmieni się na dysku, jest wczytywane ponownie.</translation>
    </message>
    <message>
        <source>give at most one archive or folder</source>
        <translation>podaj najwyżej jedno archiwum lub folder</translation>
    </message>
    <message>
        <source>--compare needs an archive, a folder or --game DIR to compare with</source>
        <translation>--compare wymaga archiwum, folderu lub --game DIR do porównania</translation>
    </message>
    <message>
        <source>--screenshot needs an archive, a folder or --game DIR</source>
        <translation>--screenshot wymaga archiwum, folderu lub --game DIR</translation>
    </message>
    <message>
        <source>Draws one frame into FILE, a PNG picture for a .png name and a JPEG one for .jpg or .jpeg, and exits, once a game folder&apos;s loading is complete. An error is one line on standard error and exit status 1.</source>
        <translation>Rysuje jedną klatkę do FILE, jako obraz PNG dla nazwy .png i JPEG dla .jpg lub .jpeg, i kończy działanie, gdy wczytywanie folderu gry się zakończy. Błąd to jeden wiersz na standardowym wyjściu błędów i kod wyjścia 1.</translation>
    </message>
    <message>
        <source>--screenshot writes a .png or a .jpg (.jpeg) picture, not &apos;%1&apos;</source>
        <translation>--screenshot zapisuje obraz .png lub .jpg (.jpeg), nie „%1”</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>Nie ma takiego pliku: %1</translation>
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
        <translation>Pokazuje sprite&apos;y z pakietów folderu gry albo z jednego archiwum sprite&apos;ów.

Skalowalna siatka sprite&apos;ów pakietu, jeden sprite powiększony, z punktem
zaczepienia oznaczonym krzyżykiem i obszarem koloru drużyny zabarwionym wybranym
kolorem, oraz atlasy tekstur pakietu z każdym sprite&apos;em obrysowanym na czerwono.

Folder gry jest wczytywany tak jak przez grę: najpierw pakiety menu, potem
pakiety gry w wątku ładującym; etapy widać na pasku stanu. Menu Plik otwiera
folder gry (Ctrl+G), archiwum (Ctrl+O) lub folder wymiany (Ctrl+Shift+O),
porównuje z innym pakietem (Ctrl+D) i zapisuje zrzut ekranu (Ctrl+S). Otwarte
archiwum lub folder jest obserwowane, a zmiany są wczytywane ponownie (F5
wczytuje wszystko). Menu wymieniają wszystkie klawisze: strzałki, Page Up/Down,
Home i End przesuwają zaznaczenie, Enter i Escape przełączają między siatką a
sprite&apos;em, + i - powiększają, F8 i Shift+F8 przechodzą po różnicach.

Bez źródła i bez --game otwiera grę tam, gdzie jest zainstalowana:
w bibliotekach Steama, prefiksach Wine, ~/Games i folderach launcherów.</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceLoader</name>
    <message>
        <source>Unknown kind &apos;%1&apos; (kinds: %2)</source>
        <translation>Nieznany rodzaj „%1” (rodzaje: %2)</translation>
    </message>
    <message>
        <source>No such folder: %1</source>
        <translation>Nie ma takiego folderu: %1</translation>
    </message>
    <message>
        <source>No sprite archives in %1</source>
        <translation>Brak archiwów sprite&apos;ów w %1</translation>
    </message>
    <message>
        <source>Cannot tell the kind of pack from &apos;%1&apos;: give --kind (%2)</source>
        <translation>Nie można rozpoznać rodzaju pakietu po „%1”: podaj --kind (%2)</translation>
    </message>
    <message>
        <source>Reading %1 ...</source>
        <translation>Wczytywanie %1 ...</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>Nie ma takiego pliku: %1</translation>
    </message>
</context>
<context>
    <name>vtview::TSourceWatcher</name>
    <message>
        <source>%1 has gone; it is watched again once it is back</source>
        <translation>%1 już nie istnieje; będzie znów obserwowany, gdy wróci</translation>
    </message>
    <message>
        <source>Cannot watch %1: %2</source>
        <translation>Nie można obserwować %1: %2</translation>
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
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>Open &amp;game folder…</source>
        <translation>Otwórz folder &amp;gry…</translation>
    </message>
    <message>
        <source>&amp;Open archive…</source>
        <translation>&amp;Otwórz archiwum…</translation>
    </message>
    <message>
        <source>&amp;Save screenshot…</source>
        <translation>&amp;Zapisz zrzut ekranu…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>Za&amp;kończ</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Siatka</translation>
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
        <translation>Kolor &amp;drużyny</translation>
    </message>
    <message>
        <source>%1 – vtview</source>
        <translation>%1 – vtview</translation>
    </message>
    <message>
        <source>&amp;Pack:</source>
        <translation>P&amp;akiet:</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>Powięks&amp;zenie:</translation>
    </message>
    <message>
        <source>&amp;Brightness:</source>
        <translation>&amp;Jasność:</translation>
    </message>
    <message>
        <source>Nothing is drawn yet</source>
        <translation>Nic jeszcze nie narysowano</translation>
    </message>
    <message>
        <source>No sprites</source>
        <translation>Brak sprite&apos;ów</translation>
    </message>
    <message>
        <source>Sprite %1 of %2
Empty slot</source>
        <translation>Sprite %1 z %2
Puste miejsce</translation>
    </message>
    <message>
        <source>Sprite %1 of %2
Size: %3 × %4
Pivot: %5, %6
Mask: %7</source>
        <translation>Sprite %1 z %2
Rozmiar: %3 × %4
Punkt zaczepienia: %5, %6
Maska: %7</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>tak</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>Open game folder</source>
        <translation>Otwórz folder gry</translation>
    </message>
    <message>
        <source>Open archive</source>
        <translation>Otwórz archiwum</translation>
    </message>
    <message>
        <source>Sprite archives (*.rxx *.rx *.RXX *.RX)</source>
        <translation>Archiwa sprite&apos;ów (*.rxx *.rx *.RXX *.RX)</translation>
    </message>
    <message>
        <source>Kind of pack</source>
        <translation>Rodzaj pakietu</translation>
    </message>
    <message>
        <source>The archive holds sprites of:</source>
        <translation>Archiwum zawiera sprite&apos;y:</translation>
    </message>
    <message>
        <source>Save screenshot</source>
        <translation>Zapisz zrzut ekranu</translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation>Obrazy JPEG (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Team colour</source>
        <translation>Kolor drużyny</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Open &amp;folder…</source>
        <translation>Otwórz &amp;folder…</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>Otwórz o&amp;statnie</translation>
    </message>
    <message>
        <source>&amp;Compare with…</source>
        <translation>&amp;Porównaj z…</translation>
    </message>
    <message>
        <source>the same</source>
        <translation>bez różnic</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Widok</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>Po&amp;większ</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>Po&amp;mniejsz</translation>
    </message>
    <message>
        <source>&amp;Reset zoom</source>
        <translation>&amp;Resetuj powiększenie</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Tło</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Ciemne</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Jasne</translation>
    </message>
    <message>
        <source>&amp;Checkerboard</source>
        <translation>&amp;Szachownica</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>Wczytaj &amp;ponownie</translation>
    </message>
    <message>
        <source>&amp;Watch for changes</source>
        <translation>Śledź &amp;zmiany</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>P&amp;rzejdź</translation>
    </message>
    <message>
        <source>&amp;Previous sprite</source>
        <translation>&amp;Poprzedni sprite</translation>
    </message>
    <message>
        <source>&amp;Next sprite</source>
        <translation>&amp;Następny sprite</translation>
    </message>
    <message>
        <source>Row &amp;up</source>
        <translation>Wiersz w &amp;górę</translation>
    </message>
    <message>
        <source>Row &amp;down</source>
        <translation>Wiersz w &amp;dół</translation>
    </message>
    <message>
        <source>Page do&amp;wn</source>
        <translation>&amp;Strona w dół</translation>
    </message>
    <message>
        <source>&amp;First sprite</source>
        <translation>P&amp;ierwszy sprite</translation>
    </message>
    <message>
        <source>&amp;Last sprite</source>
        <translation>&amp;Ostatni sprite</translation>
    </message>
    <message>
        <source>&amp;Open sprite</source>
        <translation>O&amp;twórz sprite</translation>
    </message>
    <message>
        <source>&amp;Back to the grid</source>
        <translation>&amp;Wróć do siatki</translation>
    </message>
    <message>
        <source>No difference after sprite %1</source>
        <translation>Brak różnic po sprite&apos;cie %1</translation>
    </message>
    <message>
        <source>No difference before sprite %1</source>
        <translation>Brak różnic przed sprite&apos;em %1</translation>
    </message>
    <message>
        <source>&amp;Sprite</source>
        <translation>&amp;Sprite</translation>
    </message>
    <message>
        <source>Save sprite as &amp;PNG…</source>
        <translation>Zapisz sprite jako &amp;PNG…</translation>
    </message>
    <message>
        <source>Sprite %1 has no picture to copy</source>
        <translation>Sprite %1 nie ma obrazu do skopiowania</translation>
    </message>
    <message>
        <source>&amp;Copy sprite</source>
        <translation>&amp;Kopiuj sprite</translation>
    </message>
    <message>
        <source>No recent sources</source>
        <translation>Brak ostatnich źródeł</translation>
    </message>
    <message>
        <source>%1 has gone; it is removed from the recent sources</source>
        <translation>%1 już nie istnieje; usunięto z listy ostatnich źródeł</translation>
    </message>
    <message>
        <source>No such file or folder: %1</source>
        <translation>Nie ma takiego pliku ani folderu: %1</translation>
    </message>
    <message>
        <source>Not reloaded: %1</source>
        <translation>Nie wczytano ponownie: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n sprite(s) reloaded</source>
        <translation>
            <numerusform>%1: ponownie wczytano %n sprite</numerusform>
            <numerusform>%1: ponownie wczytano %n sprite&apos;y</numerusform>
            <numerusform>%1: ponownie wczytano %n sprite&apos;ów</numerusform>
        </translation>
    </message>
    <message>
        <source>Open a source to compare first</source>
        <translation>Najpierw otwórz źródło do porównania</translation>
    </message>
    <message numerus="yes">
        <source>%1 against %2: %n sprite(s) differ</source>
        <translation>
            <numerusform>%1 w porównaniu z %2: %n sprite się różni</numerusform>
            <numerusform>%1 w porównaniu z %2: %n sprite&apos;y się różnią</numerusform>
            <numerusform>%1 w porównaniu z %2: %n sprite&apos;ów się różni</numerusform>
        </translation>
    </message>
    <message>
        <source>Sprite %1 has no picture</source>
        <translation>Sprite %1 nie ma obrazu</translation>
    </message>
    <message>
        <source>The pixels of a game folder&apos;s packs are not kept: open the pack&apos;s archive to save its sprites</source>
        <translation>Piksele pakietów folderu gry nie są przechowywane: otwórz archiwum pakietu, aby zapisać jego sprite&apos;y</translation>
    </message>
    <message>
        <source>Sprite %1 copied</source>
        <translation>Skopiowano sprite %1</translation>
    </message>
    <message>
        <source>Open exchange folder</source>
        <translation>Otwórz folder wymiany</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Porównaj z</translation>
    </message>
    <message>
        <source>Sprite archives and exchange folders (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)</source>
        <translation>Archiwa sprite&apos;ów i foldery wymiany (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)</translation>
    </message>
    <message>
        <source>Save sprite as PNG</source>
        <translation>Zapisz sprite jako PNG</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Obrazy PNG (*.png)</translation>
    </message>
    <message>
        <source>Sprite %1 saved as %2</source>
        <translation>Zapisano sprite %1 jako %2</translation>
    </message>
    <message>
        <source>A screenshot is a .png or a .jpg picture, not &apos;%1&apos;</source>
        <translation>Zrzut ekranu to obraz .png lub .jpg, nie „%1”</translation>
    </message>
    <message>
        <source>Sprite o&amp;utlines</source>
        <translation>&amp;Obrysy sprite&apos;ów</translation>
    </message>
    <message>
        <source>The game folder %1 has no %2 archive to compare with</source>
        <translation>Folder gry %1 nie zawiera archiwum %2 do porównania</translation>
    </message>
    <message>
        <source>%1 holds %2 sprites; the shown pack holds %3</source>
        <translation>%1 zawiera sprite&apos;y rodzaju %2; pokazany pakiet zawiera %3</translation>
    </message>
    <message>
        <source>Vie&amp;w:</source>
        <translation>Wid&amp;ok:</translation>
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
            <numerusform>A: %n sprite&apos;y</numerusform>
            <numerusform>A: %n sprite&apos;ów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>B: %n sprite(s)</source>
        <translation>
            <numerusform>B: %n sprite</numerusform>
            <numerusform>B: %n sprite&apos;y</numerusform>
            <numerusform>B: %n sprite&apos;ów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n differ(s)</source>
        <translation>
            <numerusform>%n różni się</numerusform>
            <numerusform>%n różnią się</numerusform>
            <numerusform>%n różni się</numerusform>
        </translation>
    </message>
    <message>
        <source>This one: %1</source>
        <translation>Ten sprite: %1</translation>
    </message>
    <message>
        <source>Pa&amp;ge up</source>
        <translation>Strona w gó&amp;rę</translation>
    </message>
    <message>
        <source>Ne&amp;xt difference</source>
        <translation>Następna różni&amp;ca</translation>
    </message>
    <message>
        <source>Pre&amp;vious difference</source>
        <translation>Popr&amp;zednia różnica</translation>
    </message>
</context>
</TS>
