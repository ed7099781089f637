<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Accessibility</name>
    <message>
        <source>The report&apos;s empires, systems and fleets beside its star map</source>
        <translation>Die Imperien, Systeme und Flotten des Berichts neben seiner Sternkarte</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>Map tools</source>
        <translation>Kartenwerkzeuge</translation>
    </message>
    <message>
        <source>Star map</source>
        <translation>Sternkarte</translation>
    </message>
    <message>
        <source>The report&apos;s systems as dots where they lie, coloured by their owner. Arrow keys scroll the map, plus and minus zoom in and out, Home shows the whole map; Ctrl+F finds a system by name</source>
        <translation>Die Systeme des Berichts als Punkte an ihrem Ort, gefärbt nach ihrem Besitzer. Die Pfeiltasten verschieben die Karte, Plus und Minus vergrößern und verkleinern, Pos1 zeigt die ganze Karte; Ctrl+F sucht ein System nach Namen</translation>
    </message>
    <message>
        <source>Star map picture</source>
        <translation>Bild der Sternkarte</translation>
    </message>
    <message>
        <source>The report&apos;s systems as dots where they lie, coloured by their owner. Ctrl and an arrow key select the nearest system that way; Ctrl+L lists the systems nearby</source>
        <translation>Die Systeme des Berichts als Punkte an ihrem Ort, gefärbt nach ihrem Besitzer. Ctrl und eine Pfeiltaste wählen das nächste System in dieser Richtung; Ctrl+L listet die Systeme in der Nähe</translation>
    </message>
    <message>
        <source>Report pages</source>
        <translation>Berichtsseiten</translation>
    </message>
    <message>
        <source>Empire</source>
        <translation>Imperium</translation>
    </message>
    <message>
        <source>The empire whose details are shown</source>
        <translation>Das Imperium, dessen Angaben gezeigt werden</translation>
    </message>
    <message>
        <source>System</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>System</translation>
    </message>
    <message>
        <source>The system whose details are shown</source>
        <translation>Das System, dessen Angaben gezeigt werden</translation>
    </message>
    <message>
        <source>Fleet</source>
        <translation>Flotte</translation>
    </message>
    <message>
        <source>Included groups</source>
        <translation>Enthaltene Gruppen</translation>
    </message>
    <message>
        <source>Opens the empire&apos;s information window</source>
        <translation>Öffnet das Informationsfenster des Imperiums</translation>
    </message>
    <message>
        <source>Opens the system&apos;s information window</source>
        <translation>Öffnet das Informationsfenster des Systems</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>Reading the report</source>
        <translation>Der Bericht wird gelesen</translation>
    </message>
    <message>
        <source>Exporting the grid</source>
        <translation>Die Tabelle wird exportiert</translation>
    </message>
    <message>
        <source>Reading the game&apos;s turns</source>
        <translation>Die Züge des Spiels werden gelesen</translation>
    </message>
    <message>
        <source>Stops reading the report</source>
        <translation>Hält das Lesen des Berichts an</translation>
    </message>
    <message>
        <source>Stops the export</source>
        <translation>Hält den Export an</translation>
    </message>
    <message>
        <source>Stops reading the game&apos;s turns</source>
        <translation>Hält das Lesen der Züge des Spiels an</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Zug</translation>
    </message>
    <message>
        <source>The turn of the game shown, of the reports in the report&apos;s folder</source>
        <translation>Der gezeigte Zug des Spiels, unter den Berichten im Ordner des Berichts</translation>
    </message>
    <message>
        <source>The report&apos;s file changed</source>
        <translation>Die Datei des Berichts hat sich geändert</translation>
    </message>
    <message>
        <source>Map and pages</source>
        <translation>Karte und Seiten</translation>
    </message>
    <message>
        <source>Find system</source>
        <translation>System suchen</translation>
    </message>
    <message>
        <source>Type a system&apos;s name; Enter centres the map on it</source>
        <translation>Geben Sie den Namen eines Systems ein; Enter zeigt es in der Kartenmitte</translation>
    </message>
    <message>
        <source>Ship type</source>
        <translation>Schiffstyp</translation>
    </message>
    <message>
        <source>Turns</source>
        <translation>Züge</translation>
    </message>
    <message>
        <source>Systems in reach</source>
        <translation>Systeme in Reichweite</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>The ship type whose details are shown</source>
        <translation>Der Schiffstyp, dessen Angaben gezeigt werden</translation>
    </message>
    <message>
        <source>Systems</source>
        <translation>Systeme</translation>
    </message>
    <message>
        <source>Fleets</source>
        <translation>Flotten</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Ship types</source>
        <translation>Schiffstypen</translation>
    </message>
    <message>
        <source>The system&apos;s turns</source>
        <translation>Die Züge des Systems</translation>
    </message>
    <message>
        <source>Changed systems</source>
        <translation>Geänderte Systeme</translation>
    </message>
    <message>
        <source>Changed empires</source>
        <translation>Geänderte Imperien</translation>
    </message>
    <message>
        <source>Changed ship types</source>
        <translation>Geänderte Schiffstypen</translation>
    </message>
    <message>
        <source>Changed forces</source>
        <translation>Geänderte Streitkräfte</translation>
    </message>
    <message>
        <source>The figure by turn</source>
        <translation>Die Zahl je Zug</translation>
    </message>
    <message>
        <source>Systems by turn</source>
        <translation>Systeme je Zug</translation>
    </message>
    <message>
        <source>Ship types by turn</source>
        <translation>Schiffstypen je Zug</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Zahl</translation>
    </message>
    <message>
        <source>The figure the chart shows for each empire by turn</source>
        <translation>Die Zahl, die das Diagramm für jedes Imperium je Zug zeigt</translation>
    </message>
    <message>
        <source>Empires in the chart</source>
        <translation>Imperien im Diagramm</translation>
    </message>
    <message>
        <source>Check an empire to draw its line</source>
        <translation>Haken Sie ein Imperium an, um seine Linie zu zeichnen</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>The figure chosen, one line per empire checked, by turn; the grid below holds the same figures as text</source>
        <translation>Die gewählte Zahl, eine Linie je angehaktem Imperium, je Zug; die Tabelle darunter enthält dieselben Zahlen als Text</translation>
    </message>
    <message>
        <source>Relations</source>
        <translation>Beziehungen</translation>
    </message>
    <message>
        <source>Each empire and your relation to it</source>
        <translation>Jedes Imperium und Ihre Beziehung zu ihm</translation>
    </message>
    <message>
        <source>Relation</source>
        <translation>Beziehung</translation>
    </message>
    <message>
        <source>Race name</source>
        <translation>Name des Volks</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Look in</source>
        <translation>Suchen in</translation>
    </message>
    <message>
        <source>Files of type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>Tab moves from link to link, Enter follows one</source>
        <translation>Tab geht von Verweis zu Verweis, Enter folgt einem</translation>
    </message>
    <message>
        <source>The game&apos;s turns with their files; Enter goes to the one chosen</source>
        <translation>Die Züge des Spiels mit ihren Dateien; Enter geht zum gewählten</translation>
    </message>
    <message>
        <source>Zoom %1 %.</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Zoom %1 %.</translation>
    </message>
    <message>
        <source>Filter</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Filter %1</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Filter %1</translation>
    </message>
    <message>
        <source>Shows only the rows with a cell that holds the text</source>
        <translation>Zeigt nur die Zeilen mit einer Zelle, die den Text enthält</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n rows shown</source>
        <translation>
            <numerusform>%1 von %n Zeile gezeigt</numerusform>
            <numerusform>%1 von %n Zeilen gezeigt</numerusform>
        </translation>
    </message>
    <message>
        <source>One row</source>
        <translation>Eine Zeile</translation>
    </message>
    <message numerus="yes">
        <source>%n rows</source>
        <translation>
            <numerusform>%n Zeile</numerusform>
            <numerusform>%n Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>Columns: %1. %2.</source>
        <translation>Spalten: %1. %2.</translation>
    </message>
</context>
<context>
    <name>Columns</name>
    <message>
        <source>System</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>System</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>Empire</source>
        <translation>Imperium</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Besitzer</translation>
    </message>
    <message>
        <source>Ship Type</source>
        <translation>Schiffstyp</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Name</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Bevölkerung</translation>
    </message>
    <message>
        <source>Industry</source>
        <translation>Industrie</translation>
    </message>
    <message>
        <source>Production</source>
        <translation>Produktion</translation>
    </message>
    <message>
        <source>COL</source>
        <translation>KOL</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>KAP</translation>
    </message>
    <message>
        <source>MAT</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>MAT</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Antrieb</translation>
    </message>
    <message>
        <source>Attacks</source>
        <translation>Angriffe</translation>
    </message>
    <message>
        <source>Weapon</source>
        <translation>Waffe</translation>
    </message>
    <message>
        <source>Shield</source>
        <translation>Schild</translation>
    </message>
    <message>
        <source>Cargo</source>
        <translation>Fracht</translation>
    </message>
    <message>
        <source>Ship Mass</source>
        <translation>Schiffsmasse</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Eff. Shield</source>
        <translation>Eff. Schild</translation>
    </message>
    <message>
        <source>Built To Date</source>
        <translation>Bisher gebaut</translation>
    </message>
    <message>
        <source>Existing</source>
        <translation>Vorhanden</translation>
    </message>
    <message>
        <source>Mass</source>
        <translation>Masse</translation>
    </message>
    <message>
        <source>ID</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>ID</translation>
    </message>
    <message>
        <source>Fleet</source>
        <translation>Flotte</translation>
    </message>
    <message>
        <source>Ships</source>
        <translation>Schiffe</translation>
    </message>
    <message>
        <source>Effect. Drive Mass</source>
        <translation>Effekt. Antriebsmasse</translation>
    </message>
    <message>
        <source>Effect. Shield</source>
        <translation>Effekt. Schild</translation>
    </message>
    <message>
        <source>Effect Cargo Capacity</source>
        <translation>Effekt. Frachtraum</translation>
    </message>
    <message>
        <source>Cargo Type</source>
        <translation>Frachtart</translation>
    </message>
    <message>
        <source>Cargo Qty.</source>
        <translation>Frachtmenge</translation>
    </message>
    <message>
        <source>Group Mass</source>
        <translation>Gruppenmasse</translation>
    </message>
    <message>
        <source>Upgrade Cost</source>
        <translation>Aufrüstkosten</translation>
    </message>
    <message>
        <source>To From</source>
        <translation>Nach/Von</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Distance Left</source>
        <translation>Reststrecke</translation>
    </message>
</context>
<context>
    <name>Fields</name>
    <message>
        <source>Drive</source>
        <translation>Antrieb</translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation>Waffen</translation>
    </message>
    <message>
        <source>Shields</source>
        <translation>Schilde</translation>
    </message>
    <message>
        <source>Cargo</source>
        <translation>Fracht</translation>
    </message>
    <message>
        <source>Ident</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Besitzer</translation>
    </message>
    <message>
        <source>X</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Y</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Bevölkerung</translation>
    </message>
    <message>
        <source>Industry</source>
        <translation>Industrie</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <source>Producing</source>
        <translation>Produktion</translation>
    </message>
    <message>
        <source>Colonists</source>
        <translation>Kolonisten</translation>
    </message>
    <message>
        <source>Capital</source>
        <translation>Kapital</translation>
    </message>
    <message>
        <source>Material</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Material</translation>
    </message>
    <message>
        <source>DriveMass</source>
        <translation>Antriebsmasse</translation>
    </message>
    <message>
        <source>Attacks</source>
        <translation>Angriffe</translation>
    </message>
    <message>
        <source>WeaponSize</source>
        <translation>Waffengröße</translation>
    </message>
    <message>
        <source>ShieldMass</source>
        <translation>Schildmasse</translation>
    </message>
    <message>
        <source>CargoMass</source>
        <translation>Frachtmasse</translation>
    </message>
    <message>
        <source>ShipMass</source>
        <translation>Schiffsmasse</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>EffShield</source>
        <translation>Eff. Schild</translation>
    </message>
    <message>
        <source>BuiltToDate</source>
        <translation>Bisher gebaut</translation>
    </message>
    <message>
        <source>Existing</source>
        <translation>Vorhanden</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Cannot open file %s</source>
        <translation>Die Datei %s lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>Cannot open file %s: it is larger than 1 GiB (1073741824 bytes), the largest report Karvel reads</source>
        <translation>Die Datei %s lässt sich nicht öffnen: Sie ist größer als 1 GiB (1073741824 Bytes), der größte Bericht, den Karvel liest</translation>
    </message>
    <message>
        <source>Not enough memory to read %s</source>
        <translation>Zu wenig Speicher, um %s zu lesen</translation>
    </message>
    <message>
        <source>The file %s changed while it was read; try again</source>
        <translation>Die Datei %s hat sich beim Lesen geändert; bitte noch einmal versuchen</translation>
    </message>
    <message>
        <source>The text is too large for a turn report</source>
        <translation>Der Text ist zu groß für einen Zugbericht</translation>
    </message>
    <message>
        <source>The text has more lines than a turn report can hold</source>
        <translation>Der Text hat mehr Zeilen, als ein Zugbericht haben kann</translation>
    </message>
    <message>
        <source>Cannot read file %s: its tables run on into each other, as they do not end at empty lines (a line holding blanks is not empty)</source>
        <translation>Die Datei %s lässt sich nicht lesen: Ihre Tabellen laufen ineinander, weil sie nicht an leeren Zeilen enden (eine Zeile mit Leerzeichen ist nicht leer)</translation>
    </message>
    <message>
        <source>Cannot read file %s: its rules read the same table rows again and again, past what a report can hold</source>
        <translation>Die Datei %s lässt sich nicht lesen: Ihre Regeln lesen dieselben Tabellenzeilen immer wieder, mehr als ein Bericht haben kann</translation>
    </message>
    <message>
        <source>The reports are of different games (&apos;%1&apos; and &apos;%2&apos;)</source>
        <translation>Die Berichte gehören zu verschiedenen Spielen („%1“ und „%2“)</translation>
    </message>
    <message>
        <source>The reports are of different races (&apos;%1&apos; and &apos;%2&apos;)</source>
        <translation>Die Berichte gehören zu verschiedenen Völkern („%1“ und „%2“)</translation>
    </message>
    <message>
        <source>Compare them all the same?</source>
        <translation>Trotzdem vergleichen?</translation>
    </message>
    <message>
        <source>Not in this report</source>
        <translation>Nicht in diesem Bericht</translation>
    </message>
    <message>
        <source>No &quot;Size:&quot; line found; this does not look like a turn report</source>
        <translation>Keine Zeile „Size:“ gefunden; das sieht nicht nach einem Zugbericht aus</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid floating point value</source>
        <translation>„%s“ ist keine gültige Gleitkommazahl</translation>
    </message>
    <message>
        <source>Invalid floating point operation: the coordinate &apos;%s&apos; lies too far out to be drawn</source>
        <translation>Ungültige Gleitkommaoperation: Die Koordinate „%s“ liegt zu weit draußen, um gezeichnet zu werden</translation>
    </message>
    <message>
        <source>The map of size %s cannot be drawn: its picture would be too large</source>
        <translation>Die Karte der Größe %s lässt sich nicht zeichnen: Ihr Bild wäre zu groß</translation>
    </message>
    <message>
        <source>The map of size %s cannot be drawn: its picture would have no pixels</source>
        <translation>Die Karte der Größe %s lässt sich nicht zeichnen: Ihr Bild hätte keine Pixel</translation>
    </message>
    <message>
        <source>Cannot write file %s</source>
        <translation>Die Datei %s lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>Cannot write the output</source>
        <translation>Die Ausgabe lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>This karvel-dump was built without the map picture; cannot write %s</source>
        <translation>Dieses karvel-dump wurde ohne das Kartenbild gebaut; %s lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>Cannot find the help file %s beside the program or in its share/karvel folder</source>
        <translation>Die Hilfedatei %s ist weder neben dem Programm noch in seinem Ordner share/karvel zu finden</translation>
    </message>
    <message>
        <source>Cannot open help file %s</source>
        <translation>Die Hilfedatei %s lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>Cannot read help file %s</source>
        <translation>Die Hilfedatei %s lässt sich nicht lesen</translation>
    </message>
    <message>
        <source>The help file has no topic %s</source>
        <translation>Die Hilfedatei hat kein Thema %s</translation>
    </message>
    <message>
        <source>The game&apos;s data file %s cannot be read (%s); it is kept as it is, and changes are written to %s</source>
        <translation>Die Datendatei des Spiels %s lässt sich nicht lesen (%s); sie bleibt, wie sie ist, und Änderungen werden in %s geschrieben</translation>
    </message>
    <message>
        <source>Cannot write the game&apos;s data file %s (%s); the changes are kept until Karvel ends</source>
        <translation>Die Datendatei des Spiels %s lässt sich nicht schreiben (%s); die Änderungen bleiben erhalten, bis Karvel endet</translation>
    </message>
    <message>
        <source>the folder %s cannot be made</source>
        <translation>der Ordner %s lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>it holds no data of Karvel&apos;s</source>
        <translation>sie enthält keine Daten von Karvel</translation>
    </message>
    <message>
        <source>it was written by a later version of Karvel</source>
        <translation>sie wurde von einer neueren Version von Karvel geschrieben</translation>
    </message>
    <message>
        <source>it belongs to another game or race</source>
        <translation>sie gehört zu einem anderen Spiel oder Volk</translation>
    </message>
    <message>
        <source>The whole map at this zoom would be %s pixels, more than 16384 pixels a side; export the part shown, or zoom out</source>
        <translation>Die ganze Karte wäre bei diesem Zoom %s Pixel groß, mehr als 16384 Pixel je Seite; exportieren Sie den gezeigten Teil oder verkleinern Sie die Ansicht</translation>
    </message>
    <message>
        <source>A report is being read; drop the file again when that is done</source>
        <translation>Ein Bericht wird gerade gelesen; legen Sie die Datei danach noch einmal ab</translation>
    </message>
    <message>
        <source>Only files on this computer can be opened; Karvel opens no network connection</source>
        <translation>Nur Dateien auf diesem Rechner lassen sich öffnen; Karvel öffnet keine Netzwerkverbindung</translation>
    </message>
    <message>
        <source>Opening %s; the other files dropped were ignored</source>
        <translation>%s wird geöffnet; die anderen abgelegten Dateien wurden übergangen</translation>
    </message>
    <message>
        <source>The report file has changed on disk.</source>
        <translation>Die Berichtsdatei wurde auf der Festplatte geändert.</translation>
    </message>
    <message>
        <source>The report file was removed.</source>
        <translation>Die Berichtsdatei wurde entfernt.</translation>
    </message>
    <message>
        <source>No system named &apos;%s&apos;</source>
        <translation>Kein System namens „%s“</translation>
    </message>
    <message>
        <source>Measuring from %s</source>
        <translation>Messung ab %s</translation>
    </message>
    <message>
        <source>karvel: only one REPORT may be given</source>
        <translation>karvel: Es darf nur ein BERICHT angegeben werden</translation>
    </message>
    <message>
        <source>karvel: no graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); start Karvel from a desktop session, or use karvel-dump to read a report on the command line</source>
        <translation>karvel: keine grafische Sitzung (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt); starten Sie Karvel aus einer Desktop-Sitzung oder lesen Sie einen Bericht mit karvel-dump auf der Kommandozeile</translation>
    </message>
    <message>
        <source>An unknown error occurred</source>
        <translation>Ein unbekannter Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Cannot open folder %s</source>
        <translation>Der Ordner %s lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>no report header</source>
        <translation>kein Berichtskopf</translation>
    </message>
    <message>
        <source>turn &apos;%s&apos; is no number</source>
        <translation>Zug „%s“ ist keine Zahl</translation>
    </message>
    <message>
        <source>another game or race (&apos;%1&apos;, &apos;%2&apos;)</source>
        <translation>anderes Spiel oder Volk („%1“, „%2“)</translation>
    </message>
    <message>
        <source>turn %1 is also in %2</source>
        <translation>Zug %1 steht auch in %2</translation>
    </message>
    <message>
        <source>no report stands</source>
        <translation>kein Bericht steht dafür</translation>
    </message>
    <message>
        <source>not read: the building was cancelled</source>
        <translation>nicht gelesen: Der Aufbau wurde abgebrochen</translation>
    </message>
    <message>
        <source>The map of size %s cannot be drawn: its picture would be %1 pixels wide, more than %2</source>
        <translation>Die Karte der Größe %s lässt sich nicht zeichnen: Ihr Bild wäre %1 Pixel breit, mehr als %2</translation>
    </message>
</context>
<context>
    <name>Relations</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Ally</source>
        <translation>Verbündeter</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Neutral</translation>
    </message>
    <message>
        <source>Enemy</source>
        <translation>Feind</translation>
    </message>
</context>
<context>
    <name>Turns</name>
    <message>
        <source>cannot move</source>
        <translation>kann nicht fliegen</translation>
    </message>
    <message numerus="yes">
        <source>%1 turn(s)</source>
        <translation>
            <numerusform>%1 Zug</numerusform>
            <numerusform>%1 Züge</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>karvel::CommandLine</name>
    <message>
        <source>Karvel, a viewer for the turn reports of Rizad Vantor. Opens REPORT, if given.</source>
        <translation>Karvel, ein Betrachter für die Zugberichte von Rizad Vantor. Öffnet BERICHT, falls angegeben.</translation>
    </message>
    <message>
        <source>Prints this text and ends.</source>
        <translation>Gibt diesen Text aus und endet.</translation>
    </message>
    <message>
        <source>Prints Karvel&apos;s version and ends.</source>
        <translation>Gibt die Version von Karvel aus und endet.</translation>
    </message>
    <message>
        <source>Opens Karvel&apos;s help at start.</source>
        <translation>Öffnet beim Start die Hilfe von Karvel.</translation>
    </message>
    <message>
        <source>Prints where Karvel finds its help file and ends.</source>
        <translation>Gibt aus, wo Karvel seine Hilfedatei findet, und endet.</translation>
    </message>
    <message>
        <source>The turn report to open.</source>
        <translation>Der zu öffnende Zugbericht.</translation>
    </message>
    <message>
        <source>REPORT</source>
        <translation>BERICHT</translation>
    </message>
    <message>
        <source>[REPORT]</source>
        <translation>[BERICHT]</translation>
    </message>
</context>
<context>
    <name>karvel::CsvSaveDialog</name>
    <message>
        <source>Export as CSV</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>karvel::GameHistory</name>
    <message>
        <source>its name is no UTF-8 text, which Karvel cannot open</source>
        <translation>sein Name ist kein UTF-8-Text, Karvel kann ihn nicht öffnen</translation>
    </message>
</context>
<context>
    <name>karvel::GridFilterRow</name>
    <message numerus="yes">
        <source>%1 of %n row(s)</source>
        <translation>
            <numerusform>%1 von %n Zeile</numerusform>
            <numerusform>%1 von %n Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>Filter</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
    </message>
    <message>
        <source>Export as CSV</source>
        <translation>Als CSV exportieren</translation>
    </message>
</context>
<context>
    <name>karvel::HelpViewer</name>
    <message>
        <source>Karvel Help</source>
        <translation>Karvel-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
</context>
<context>
    <name>karvel::MapArea</name>
    <message>
        <source>Owner: </source>
        <translation>Besitzer: </translation>
    </message>
    <message>
        <source>Size: </source>
        <translation>Größe: </translation>
    </message>
    <message>
        <source>Population: </source>
        <translation>Bevölkerung: </translation>
    </message>
    <message>
        <source>Industry: </source>
        <translation>Industrie: </translation>
    </message>
    <message>
        <source>Resources: </source>
        <translation>Ressourcen: </translation>
    </message>
    <message>
        <source>Star map</source>
        <translation>Sternkarte</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>karvel::MapExplorer</name>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>&amp;Fit Map</source>
        <translation>Karte ein&amp;passen</translation>
    </message>
    <message>
        <source>Show &amp;Names</source>
        <translation>Na&amp;men zeigen</translation>
    </message>
    <message>
        <source>&amp;Measure Distance</source>
        <translation>&amp;Entfernung messen</translation>
    </message>
</context>
<context>
    <name>karvel::MapFind</name>
    <message>
        <source>Find a system (Ctrl+F)</source>
        <translation>System suchen (Ctrl+F)</translation>
    </message>
</context>
<context>
    <name>karvel::MapLayers</name>
    <message>
        <source>&amp;Owner</source>
        <translation>&amp;Besitzer</translation>
    </message>
    <message>
        <source>R&amp;elation</source>
        <translation>Be&amp;ziehung</translation>
    </message>
    <message>
        <source>&amp;Population</source>
        <translation>Be&amp;völkerung</translation>
    </message>
    <message>
        <source>&amp;Industry</source>
        <translation>&amp;Industrie</translation>
    </message>
    <message>
        <source>Re&amp;sources</source>
        <translation>&amp;Ressourcen</translation>
    </message>
    <message>
        <source>PNG image, the whole map (*.png)</source>
        <translation>PNG-Bild, die ganze Karte (*.png)</translation>
    </message>
    <message>
        <source>PNG image, the part shown (*.png)</source>
        <translation>PNG-Bild, der gezeigte Teil (*.png)</translation>
    </message>
    <message>
        <source>SVG image, the whole map (*.svg)</source>
        <translation>SVG-Bild, die ganze Karte (*.svg)</translation>
    </message>
    <message>
        <source>SVG image, the part shown (*.svg)</source>
        <translation>SVG-Bild, der gezeigte Teil (*.svg)</translation>
    </message>
    <message>
        <source>&amp;Relations...</source>
        <translation>&amp;Beziehungen...</translation>
    </message>
    <message>
        <source>Export Map &amp;Image...</source>
        <translation>Karte als B&amp;ild exportieren...</translation>
    </message>
    <message>
        <source>Colou&amp;r By</source>
        <translation>Ein&amp;färben nach</translation>
    </message>
    <message>
        <source>&amp;Dark Map</source>
        <translation>&amp;Dunkle Karte</translation>
    </message>
    <message>
        <source>Colour-&amp;Blind Safe Colours</source>
        <translation>Farben für Farben&amp;blinde</translation>
    </message>
    <message>
        <source>Export Map Image</source>
        <translation>Karte als Bild exportieren</translation>
    </message>
    <message>
        <source>&amp;Last Seen</source>
        <translation>Zuletzt &amp;gesehen</translation>
    </message>
    <message>
        <source>Show Last &amp;Known Owners</source>
        <translation>Letzte bekannte Besi&amp;tzer zeigen</translation>
    </message>
    <message>
        <source>Last seen in turn %1: uninhabited</source>
        <translation>Zuletzt gesehen in Zug %1: unbewohnt</translation>
    </message>
    <message>
        <source>Last seen in turn %1: owned by %2</source>
        <translation>Zuletzt gesehen in Zug %1: im Besitz von %2</translation>
    </message>
    <message>
        <source>Last seen in turn %1: owned by %2, population %3</source>
        <translation>Zuletzt gesehen in Zug %1: im Besitz von %2, Bevölkerung %3</translation>
    </message>
</context>
<context>
    <name>karvel::MapLegend</name>
    <message>
        <source>Your systems</source>
        <translation>Ihre Systeme</translation>
    </message>
    <message>
        <source>Other empires&apos; systems</source>
        <translation>Systeme anderer Imperien</translation>
    </message>
    <message>
        <source>Uninhabited</source>
        <translation>Unbewohnt</translation>
    </message>
    <message>
        <source>Known only by position</source>
        <translation>Nur nach Position bekannt</translation>
    </message>
    <message>
        <source>Yours</source>
        <translation>Ihre</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>Position only</source>
        <translation>Nur Position</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Bevölkerung</translation>
    </message>
    <message>
        <source>Industry</source>
        <translation>Industrie</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <source>Allies</source>
        <translation>Verbündete</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Neutral</translation>
    </message>
    <message>
        <source>Enemies</source>
        <translation>Feinde</translation>
    </message>
    <message>
        <source>No relation</source>
        <translation>Keine Beziehung</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Uninh.</source>
        <translation>Unbew.</translation>
    </message>
    <message>
        <source>No figure</source>
        <translation>Keine Zahl</translation>
    </message>
    <message>
        <source> to </source>
        <translation> bis </translation>
    </message>
    <message>
        <source>Grey: </source>
        <translation>Grau: </translation>
    </message>
    <message>
        <source>Turns since seen</source>
        <translation>Züge seit Sichtung</translation>
    </message>
    <message>
        <source>Never seen</source>
        <translation>Nie gesehen</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Last known</source>
        <translation>Zuletzt bekannt</translation>
    </message>
</context>
<context>
    <name>karvel::MapList</name>
    <message>
        <source>here</source>
        <translation>hier</translation>
    </message>
    <message>
        <source>N</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>N</translation>
    </message>
    <message>
        <source>NE</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>E</source>
        <translation>O</translation>
    </message>
    <message>
        <source>SE</source>
        <translation>SO</translation>
    </message>
    <message>
        <source>S</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>S</translation>
    </message>
    <message>
        <source>SW</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>SW</translation>
    </message>
    <message>
        <source>W</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>W</translation>
    </message>
    <message>
        <source>NW</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>NW</translation>
    </message>
    <message>
        <source>No system lies to the north.</source>
        <translation>Im Norden liegt kein System.</translation>
    </message>
    <message>
        <source>No system lies to the east.</source>
        <translation>Im Osten liegt kein System.</translation>
    </message>
    <message>
        <source>No system lies to the south.</source>
        <translation>Im Süden liegt kein System.</translation>
    </message>
    <message>
        <source>No system lies to the west.</source>
        <translation>Im Westen liegt kein System.</translation>
    </message>
    <message>
        <source>Map as List</source>
        <translation>Karte als Liste</translation>
    </message>
    <message>
        <source>Map as Li&amp;st</source>
        <translation>Karte als Li&amp;ste</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>System</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>System</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Besitzer</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Entfernung</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Turns</source>
        <translation>Züge</translation>
    </message>
    <message>
        <source>Nearest to %1</source>
        <translation>Am nächsten bei %1</translation>
    </message>
    <message>
        <source>Nearest to the centre of the map pane (%1, %2)</source>
        <translation>Am nächsten bei der Mitte des Kartenausschnitts (%1, %2)</translation>
    </message>
    <message>
        <source>Turns for %1, your fastest design (speed %2)</source>
        <translation>Züge für %1, Ihren schnellsten Entwurf (Geschwindigkeit %2)</translation>
    </message>
    <message>
        <source>None of your designs can move.</source>
        <translation>Keiner Ihrer Entwürfe kann sich bewegen.</translation>
    </message>
</context>
<context>
    <name>karvel::MapNotes</name>
    <message>
        <source>Note...</source>
        <translation>Notiz...</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Notiz:</translation>
    </message>
    <message>
        <source>N&amp;ote...</source>
        <translation>N&amp;otiz...</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>System</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>System</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Zug</translation>
    </message>
    <message>
        <source>No&amp;tes List</source>
        <translation>Notizen&amp;liste</translation>
    </message>
</context>
<context>
    <name>karvel::MapReachPanel</name>
    <message>
        <source>Reach</source>
        <translation>Reichweite</translation>
    </message>
    <message>
        <source>How far one of your ship types travels</source>
        <translation>Wie weit einer Ihrer Schiffstypen kommt</translation>
    </message>
    <message>
        <source>From the selected system only</source>
        <translation>Nur vom gewählten System aus</translation>
    </message>
    <message>
        <source>System</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>System</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Entfernung</translation>
    </message>
    <message>
        <source>Turns</source>
        <translation>Züge</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Besitzer</translation>
    </message>
    <message>
        <source>Ship type:</source>
        <translation>Schiffstyp:</translation>
    </message>
    <message>
        <source>Turns:</source>
        <translation>Züge:</translation>
    </message>
</context>
<context>
    <name>karvel::NoteEditor</name>
    <message>
        <source>Note on %1</source>
        <translation>Notiz zu %1</translation>
    </message>
</context>
<context>
    <name>karvel::RecentReportsMenu</name>
    <message>
        <source>Clear Menu</source>
        <translation>Menü leeren</translation>
    </message>
</context>
<context>
    <name>karvel::ReportOpenDialog</name>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Rizad Turn Files (*.txt)</source>
        <translation>Rizad-Zugdateien (*.txt)</translation>
    </message>
</context>
<context>
    <name>karvel::StatusGroup</name>
    <message>
        <source>Status</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>karvel::StringGrid</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy Cell</source>
        <translation>Zelle kopieren</translation>
    </message>
    <message>
        <source>Export as CSV...</source>
        <translation>Als CSV exportieren...</translation>
    </message>
</context>
<context>
    <name>karvel::TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Über Karvel</translation>
    </message>
    <message>
        <source>Written by the Karvel developers for Vantor players.</source>
        <translation>Geschrieben von den Karvel-Entwicklern für Vantor-Spieler.</translation>
    </message>
    <message>
        <source>OK</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Karvel is made for the turn reports of Rizad Vantor version 2.47. Reports of other Vantor versions may work with it, but they are not supported.</source>
        <translation>Karvel ist für die Zugberichte von Rizad Vantor Version 2.47 gemacht. Berichte anderer Vantor-Versionen gehen vielleicht auch, werden aber nicht unterstützt.</translation>
    </message>
    <message>
        <source>Please send your ideas, concerns, comments and bug reports to %1. You will get an answer as soon as possible.</source>
        <translation>Bitte senden Sie Ihre Ideen, Bedenken, Anmerkungen und Fehlerberichte an %1. Sie bekommen so bald wie möglich eine Antwort.</translation>
    </message>
</context>
<context>
    <name>karvel::TChangesDlg</name>
    <message>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>Systems</source>
        <translation>Systeme</translation>
    </message>
    <message>
        <source>Empires</source>
        <translation>Imperien</translation>
    </message>
    <message>
        <source>Ship Types</source>
        <translation>Schiffstypen</translation>
    </message>
    <message>
        <source>Forces</source>
        <translation>Streitkräfte</translation>
    </message>
    <message>
        <source>Changes: turn %1 to %2</source>
        <translation>Änderungen: Zug %1 bis %2</translation>
    </message>
    <message>
        <source>Appeared</source>
        <translation>Aufgetaucht</translation>
    </message>
    <message>
        <source>Vanished</source>
        <translation>Verschwunden</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>No changes</source>
        <translation>Keine Änderungen</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 to you</source>
        <translation>%1 an Sie</translation>
    </message>
    <message>
        <source>%1 from you</source>
        <translation>%1 von Ihnen</translation>
    </message>
    <message numerus="yes">
        <source>%n system(s) changed owner</source>
        <translation>
            <numerusform>%n System mit neuem Besitzer</numerusform>
            <numerusform>%n Systeme mit neuem Besitzer</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 changed owner</source>
        <translation>%1 mit neuem Besitzer</translation>
    </message>
    <message numerus="yes">
        <source>%n system(s) appeared</source>
        <translation>
            <numerusform>%n System aufgetaucht</numerusform>
            <numerusform>%n Systeme aufgetaucht</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 appeared</source>
        <translation>%1 aufgetaucht</translation>
    </message>
    <message numerus="yes">
        <source>%n system(s) vanished</source>
        <translation>
            <numerusform>%n System verschwunden</numerusform>
            <numerusform>%n Systeme verschwunden</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 vanished</source>
        <translation>%1 verschwunden</translation>
    </message>
    <message numerus="yes">
        <source>%n system(s) changed otherwise</source>
        <translation>
            <numerusform>%n System anders geändert</numerusform>
            <numerusform>%n Systeme anders geändert</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 changed otherwise</source>
        <translation>%1 anders geändert</translation>
    </message>
    <message numerus="yes">
        <source>%n empire(s) appeared</source>
        <translation>
            <numerusform>%n Imperium aufgetaucht</numerusform>
            <numerusform>%n Imperien aufgetaucht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n empire(s) vanished</source>
        <translation>
            <numerusform>%n Imperium verschwunden</numerusform>
            <numerusform>%n Imperien verschwunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n empire(s) changed technology</source>
        <translation>
            <numerusform>%n Imperium mit neuer Technologie</numerusform>
            <numerusform>%n Imperien mit neuer Technologie</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 changed technology</source>
        <translation>%1 mit neuer Technologie</translation>
    </message>
    <message numerus="yes">
        <source>%n new ship type(s)</source>
        <translation>
            <numerusform>%n neuer Schiffstyp</numerusform>
            <numerusform>%n neue Schiffstypen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 new</source>
        <translation>%1 neu</translation>
    </message>
    <message numerus="yes">
        <source>%n ship type(s) vanished</source>
        <translation>
            <numerusform>%n Schiffstyp verschwunden</numerusform>
            <numerusform>%n Schiffstypen verschwunden</numerusform>
        </translation>
    </message>
    <message>
        <source>enemy ships at %1 of your systems</source>
        <translation>feindliche Schiffe bei %1 Ihrer Systeme</translation>
    </message>
    <message>
        <source>Other changes only</source>
        <translation>Nur andere Änderungen</translation>
    </message>
</context>
<context>
    <name>karvel::TEmpireInfoDlg</name>
    <message>
        <source>Empire Information</source>
        <translation>Imperiumsinformationen</translation>
    </message>
    <message>
        <source>Ships</source>
        <translation>Schiffe</translation>
    </message>
    <message>
        <source>Mass</source>
        <translation>Masse</translation>
    </message>
    <message>
        <source>TechMass</source>
        <translation>Techmasse</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Bevölkerung</translation>
    </message>
    <message>
        <source>Industry</source>
        <translation>Industrie</translation>
    </message>
    <message>
        <source>Capital</source>
        <translation>Kapital</translation>
    </message>
    <message>
        <source>Material</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Material</translation>
    </message>
    <message>
        <source>Colonists</source>
        <translation>Kolonisten</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Antrieb</translation>
    </message>
    <message>
        <source>Weapon</source>
        <translation>Waffe</translation>
    </message>
    <message>
        <source>Shield</source>
        <translation>Schild</translation>
    </message>
    <message>
        <source>Cargo</source>
        <translation>Fracht</translation>
    </message>
    <message>
        <source>Systems</source>
        <translation>Systeme</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Fleets</source>
        <translation>Flotten</translation>
    </message>
    <message>
        <source>ShipType</source>
        <translation>Schiffstyp</translation>
    </message>
    <message>
        <source>Military</source>
        <translation>Militär</translation>
    </message>
    <message>
        <source>Economy</source>
        <translation>Wirtschaft</translation>
    </message>
    <message>
        <source>Stockpiles</source>
        <translation>Vorräte</translation>
    </message>
    <message>
        <source>Technology</source>
        <translation>Technologie</translation>
    </message>
</context>
<context>
    <name>karvel::TGameInfoDlg</name>
    <message>
        <source>Game Information</source>
        <translation>Spielinformationen</translation>
    </message>
    <message>
        <source>Show Options</source>
        <translation>Optionen zeigen</translation>
    </message>
    <message>
        <source>Turn:</source>
        <translation>Zug:</translation>
    </message>
    <message>
        <source>Race:</source>
        <translation>Volk:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Full Report</source>
        <translation>Voller Bericht</translation>
    </message>
    <message>
        <source>Forecast</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Long Forcasts</source>
        <translation>Lange Vorschauen</translation>
    </message>
    <message>
        <source>Map Printing</source>
        <translation>Kartendruck</translation>
    </message>
    <message>
        <source>Production</source>
        <translation>Produktion</translation>
    </message>
    <message>
        <source>Tech Production</source>
        <translation>Techproduktion</translation>
    </message>
    <message>
        <source>Smart Map</source>
        <translation>Intelligente Karte</translation>
    </message>
    <message>
        <source>Unknown Listing</source>
        <translation>Unbekannte auflisten</translation>
    </message>
    <message>
        <source>Battle Summary</source>
        <translation>Kampfübersicht</translation>
    </message>
    <message>
        <source>Long Battle</source>
        <translation>Langer Kampfbericht</translation>
    </message>
    <message>
        <source>Batle Mass</source>
        <translation>Kampfmasse</translation>
    </message>
    <message>
        <source>Bombing Summary</source>
        <translation>Bombardierungsübersicht</translation>
    </message>
    <message>
        <source>Techs</source>
        <translation>Technologien</translation>
    </message>
    <message>
        <source>Sort Groups</source>
        <translation>Gruppen sortieren</translation>
    </message>
    <message>
        <source>Sort Planets</source>
        <translation>Planeten sortieren</translation>
    </message>
    <message>
        <source>Tech Plus</source>
        <translation>Tech-Plus</translation>
    </message>
    <message>
        <source>Auto Unload</source>
        <translation>Automatisch entladen</translation>
    </message>
    <message>
        <source>Upgrade Cost</source>
        <translation>Aufrüstkosten</translation>
    </message>
    <message>
        <source>Full Type</source>
        <translation>Voller Typ</translation>
    </message>
    <message>
        <source>Short Int</source>
        <translation>Kurzer Geheimdienstbericht</translation>
    </message>
    <message>
        <source>Unsafe Max</source>
        <translation>Unsicheres Maximum</translation>
    </message>
    <message>
        <source>Unsafe Break</source>
        <translation>Unsicherer Abbruch</translation>
    </message>
    <message>
        <source>Show From</source>
        <translation>Herkunft zeigen</translation>
    </message>
    <message>
        <source>System Mass</source>
        <translation>Systemmasse</translation>
    </message>
    <message>
        <source>Two Column</source>
        <translation>Zweispaltig</translation>
    </message>
    <message>
        <source>Cartesian</source>
        <translation>Kartesisch</translation>
    </message>
    <message>
        <source>Pedantic</source>
        <translation>Pedantisch</translation>
    </message>
</context>
<context>
    <name>karvel::TGroupsInfoDlg</name>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
</context>
<context>
    <name>karvel::THistoryDlg</name>
    <message>
        <source>Drive</source>
        <translation>Antrieb</translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation>Waffen</translation>
    </message>
    <message>
        <source>Shields</source>
        <translation>Schilde</translation>
    </message>
    <message>
        <source>Cargo</source>
        <translation>Fracht</translation>
    </message>
    <message>
        <source>Systems</source>
        <translation>Systeme</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Bevölkerung</translation>
    </message>
    <message>
        <source>Industry</source>
        <translation>Industrie</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Besitzer</translation>
    </message>
    <message>
        <source>Name</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Name</translation>
    </message>
    <message>
        <source>First Turn</source>
        <translation>Erster Zug</translation>
    </message>
    <message>
        <source>Last Turn</source>
        <translation>Letzter Zug</translation>
    </message>
    <message>
        <source>Turns Seen</source>
        <translation>Gesehene Züge</translation>
    </message>
    <message>
        <source>Designs</source>
        <translation>Entwürfe</translation>
    </message>
    <message>
        <source>Last Seen</source>
        <translation>Zuletzt gesehen</translation>
    </message>
    <message>
        <source>Owners</source>
        <translation>Besitzer bisher</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Skipped Files</source>
        <translation>Übergangene Dateien</translation>
    </message>
    <message>
        <source>Change Since Previous Turn</source>
        <translation>Änderung seit dem vorigen Zug</translation>
    </message>
    <message>
        <source>Export Chart...</source>
        <translation>Diagramm exportieren...</translation>
    </message>
    <message>
        <source>, change since previous turn</source>
        <translation>, Änderung seit dem vorigen Zug</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Zug</translation>
    </message>
    <message>
        <source>%1, turn %2: %3</source>
        <translation>%1, Zug %2: %3</translation>
    </message>
    <message>
        <source>Export Chart</source>
        <translation>Diagramm exportieren</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG image (*.svg)</source>
        <translation>PNG-Bild (*.png);;SVG-Bild (*.svg)</translation>
    </message>
</context>
<context>
    <name>karvel::TMainDlg</name>
    <message>
        <source>Karvel - No Report Loaded</source>
        <translation>Karvel - Kein Bericht geladen</translation>
    </message>
    <message>
        <source>Show &amp;Changes</source>
        <translation>Ä&amp;nderungen zeigen</translation>
    </message>
    <message>
        <source>Karvel : %1 - %2 - Turn %3</source>
        <translation>Karvel : %1 - %2 - Zug %3</translation>
    </message>
    <message>
        <source>Group ID</source>
        <translation>Gruppen-ID</translation>
    </message>
    <message>
        <source>ShipType</source>
        <translation>Schiffstyp</translation>
    </message>
    <message>
        <source>Version: </source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Version: </translation>
    </message>
    <message>
        <source>May 05, 1998</source>
        <translation>5. Mai 1998</translation>
    </message>
    <message>
        <source>Compare with Earlier Turn</source>
        <translation>Mit früherem Zug vergleichen</translation>
    </message>
    <message>
        <source>Details</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Details</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Reports</source>
        <translation>&amp;Berichte</translation>
    </message>
    <message>
        <source>&amp;Empires</source>
        <translation>&amp;Imperien</translation>
    </message>
    <message>
        <source>&amp;Systems</source>
        <translation>&amp;Systeme</translation>
    </message>
    <message>
        <source>&amp;Groups</source>
        <translation>&amp;Gruppen</translation>
    </message>
    <message>
        <source>&amp;Ship Types</source>
        <translation>S&amp;chiffstypen</translation>
    </message>
    <message>
        <source>&amp;Battles</source>
        <translation>&amp;Kämpfe</translation>
    </message>
    <message>
        <source>B&amp;ombings</source>
        <translation>B&amp;ombardierungen</translation>
    </message>
    <message>
        <source>&amp;Current Orders</source>
        <translation>&amp;Aktuelle Befehle</translation>
    </message>
    <message>
        <source>Compare with Earlier Turn...</source>
        <translation>Mit früherem Zug vergleichen...</translation>
    </message>
    <message>
        <source>Show Changes &amp;Window</source>
        <translation>Änderungs&amp;fenster zeigen</translation>
    </message>
    <message>
        <source>Compare with &amp;Previous Turn</source>
        <translation>Mit vo&amp;rigem Zug vergleichen</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Verlauf...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Turn</source>
        <translation>&amp;Zug</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Game Info</source>
        <translation>&amp;Spielinformationen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Karvel &amp;Help</source>
        <translation>Karvel-&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber Karvel</translation>
    </message>
    <message>
        <source>Empire</source>
        <translation>Imperium</translation>
    </message>
    <message>
        <source>System</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>System</translation>
    </message>
    <message>
        <source>Bomb</source>
        <translation>Bombardierung</translation>
    </message>
    <message>
        <source>Battle</source>
        <translation>Kampf</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Fleets</source>
        <translation>Flotten</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>DriveTech:</source>
        <translation>Antriebstech:</translation>
    </message>
    <message>
        <source>WeaponTech:</source>
        <translation>Waffentech:</translation>
    </message>
    <message>
        <source>ShieldTech:</source>
        <translation>Schildtech:</translation>
    </message>
    <message>
        <source>CargoTech:</source>
        <translation>Frachttech:</translation>
    </message>
    <message>
        <source>ID</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>ID</translation>
    </message>
    <message>
        <source>Owner:</source>
        <translation>Besitzer:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Resources:</source>
        <translation>Ressourcen:</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>Bevölkerung:</translation>
    </message>
    <message>
        <source>Industry:</source>
        <translation>Industrie:</translation>
    </message>
    <message>
        <source>Max Ship:</source>
        <translation>Größtes Schiff:</translation>
    </message>
    <message>
        <source>Producing:</source>
        <translation>Produziert:</translation>
    </message>
    <message>
        <source>Colonist:</source>
        <translation>Kolonisten:</translation>
    </message>
    <message>
        <source>Capital:</source>
        <translation>Kapital:</translation>
    </message>
    <message>
        <source>Material:</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Material:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Mass:</source>
        <translation>Masse:</translation>
    </message>
    <message>
        <source>Tech Levels</source>
        <translation>Techstufen</translation>
    </message>
    <message>
        <source>Stockpiles</source>
        <translation>Vorräte</translation>
    </message>
    <message>
        <source>No system bombed this turn.</source>
        <translation>In diesem Zug wurde kein System bombardiert.</translation>
    </message>
    <message>
        <source>Show info only on current system</source>
        <translation>Nur Angaben zum aktuellen System zeigen</translation>
    </message>
    <message>
        <source>Included Groups:</source>
        <translation>Enthaltene Gruppen:</translation>
    </message>
    <message>
        <source>&amp;Previous Turn</source>
        <translation>&amp;Voriger Zug</translation>
    </message>
    <message>
        <source>&amp;Next Turn</source>
        <translation>&amp;Nächster Zug</translation>
    </message>
    <message>
        <source>&amp;First Turn</source>
        <translation>&amp;Erster Zug</translation>
    </message>
    <message>
        <source>&amp;Last Turn</source>
        <translation>&amp;Letzter Zug</translation>
    </message>
    <message>
        <source>&amp;Go to Turn...</source>
        <translation>&amp;Gehe zu Zug...</translation>
    </message>
    <message>
        <source>Turns %p%</source>
        <translation>Züge %p%</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Turn %1 (%2 of %3)</source>
        <translation>Zug %1 (%2 von %3)</translation>
    </message>
</context>
<context>
    <name>karvel::TRelationsDlg</name>
    <message>
        <source>Relations</source>
        <translation>Beziehungen</translation>
    </message>
    <message>
        <source>Empire</source>
        <translation>Imperium</translation>
    </message>
    <message>
        <source>Relation</source>
        <translation>Beziehung</translation>
    </message>
</context>
<context>
    <name>karvel::TShipTypeInfoDlg</name>
    <message>
        <source>Ship Type Information</source>
        <translation>Schiffstypinformationen</translation>
    </message>
    <message>
        <source>Owner:</source>
        <translation>Besitzer:</translation>
    </message>
    <message>
        <source>Drive:</source>
        <translation>Antrieb:</translation>
    </message>
    <message>
        <source>Attacks:</source>
        <translation>Angriffe:</translation>
    </message>
    <message>
        <source>Weapons:</source>
        <translation>Waffen:</translation>
    </message>
    <message>
        <source>Shields:</source>
        <translation>Schilde:</translation>
    </message>
    <message>
        <source>Cargo:</source>
        <translation>Fracht:</translation>
    </message>
    <message>
        <source>Ship Mass:</source>
        <translation>Schiffsmasse:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Effective Shield:</source>
        <translation>Effektiver Schild:</translation>
    </message>
    <message>
        <source>Built To Date:</source>
        <translation>Bisher gebaut:</translation>
    </message>
    <message>
        <source>Existing:</source>
        <translation>Vorhanden:</translation>
    </message>
    <message>
        <source>Rename Ship Type</source>
        <translation>Schiffstyp umbenennen</translation>
    </message>
    <message>
        <source>Ship Type:</source>
        <translation>Schiffstyp:</translation>
    </message>
    <message>
        <source>Masses:</source>
        <translation>Massen:</translation>
    </message>
</context>
<context>
    <name>karvel::TSystemInfoDlg</name>
    <message>
        <source>System Information</source>
        <translation>Systeminformationen</translation>
    </message>
    <message>
        <source>ID:</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Owner:</source>
        <translation>Besitzer:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>Bevölkerung:</translation>
    </message>
    <message>
        <source>Industry:</source>
        <translation>Industrie:</translation>
    </message>
    <message>
        <source>Resources:</source>
        <translation>Ressourcen:</translation>
    </message>
    <message>
        <source>Colonists:</source>
        <translation>Kolonisten:</translation>
    </message>
    <message>
        <source>Capital:</source>
        <translation>Kapital:</translation>
    </message>
    <message>
        <source>Material:</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>Material:</translation>
    </message>
    <message>
        <source>Producing:</source>
        <translation>Produziert:</translation>
    </message>
    <message>
        <source>Empty:</source>
        <translation>Leer:</translation>
    </message>
    <message>
        <source>System:</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>System:</translation>
    </message>
    <message>
        <source>Stockpiles</source>
        <translation>Vorräte</translation>
    </message>
    <message>
        <source>Routes:</source>
        <translation>Routen:</translation>
    </message>
    <message>
        <source>Groups at this location:</source>
        <translation>Gruppen an diesem Ort:</translation>
    </message>
    <message>
        <source>System</source>
        <translatorcomment>same in both languages</translatorcomment>
        <translation>System</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Zug</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Besitzer</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Bevölkerung</translation>
    </message>
    <message>
        <source>Industry</source>
        <translation>Industrie</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <source>Last Seen</source>
        <translation>Zuletzt gesehen</translation>
    </message>
    <message>
        <source>N&amp;ote...</source>
        <translation>N&amp;otiz...</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Notiz:</translation>
    </message>
</context>
<context>
    <name>karvel::TurnGoToDialog</name>
    <message>
        <source>Go to Turn</source>
        <translation>Gehe zu Zug</translation>
    </message>
    <message>
        <source>Turn %1 - %2</source>
        <translation>Zug %1 - %2</translation>
    </message>
</context>
</TS>
