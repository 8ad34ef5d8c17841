<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Capture</name>
    <message>
        <source>the folder belongs to another user</source>
        <translation>der Ordner gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>%1 bytes were more than could wait for the disk</source>
        <translation>%1 Bytes konnten nicht mehr auf den Datenträger warten</translation>
    </message>
    <message>
        <source>its end waits for the disk</source>
        <translation>sein Ende wartet auf den Datenträger</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>die Datei ist ein symbolischer Link</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>die Datei ist keine normale Datei</translation>
    </message>
    <message>
        <source>it is too large to open</source>
        <translation>die Datei ist zu groß zum Öffnen</translation>
    </message>
    <message>
        <source>it is too large to open (%1 MiB; a window can hold at most %2 MiB within a PC&apos;s memory)</source>
        <translation>die Datei ist zu groß zum Öffnen (%1 MiB; ein Fenster fasst im Speicher eines PCs höchstens %2 MiB)</translation>
    </message>
</context>
<context>
    <name>ConfirmBox</name>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Please check empty data.</source>
        <translation>Keine Daten vorhanden. Bitte prüfen.</translation>
    </message>
</context>
<context>
    <name>EditMenu</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
</context>
<context>
    <name>PageScripts</name>
    <message>
        <source>Printout</source>
        <translation>Ausdruck</translation>
    </message>
</context>
<context>
    <name>PdfSave</name>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Soll die Datei ersetzt werden?</translation>
    </message>
    <message>
        <source>The page could not be laid out.</source>
        <translation>Die Seite konnte nicht aufbereitet werden.</translation>
    </message>
    <message>
        <source>%1 Error: %2</source>
        <translation>%1 Fehler: %2</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReadingTools</name>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>TBlockSerial</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Port owned by other process</source>
        <translation>Port wird von einem anderen Programm benutzt</translation>
    </message>
    <message>
        <source>Instance already in use</source>
        <translation>Verbindung wird bereits benutzt</translation>
    </message>
    <message>
        <source>Wrong parameter at call</source>
        <translation>Falscher Parameter beim Aufruf</translation>
    </message>
    <message>
        <source>Instance not yet connected</source>
        <translation>Noch nicht verbunden</translation>
    </message>
    <message>
        <source>No device answer detected</source>
        <translation>Keine Antwort vom Gerät</translation>
    </message>
    <message>
        <source>Maximal buffer length exceeded</source>
        <translation>Maximale Pufferlänge überschritten</translation>
    </message>
    <message>
        <source>Timeout during operation</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>Reading of data failed</source>
        <translation>Lesen der Daten fehlgeschlagen</translation>
    </message>
    <message>
        <source>Receive framing error</source>
        <translation>Rahmenfehler beim Empfang</translation>
    </message>
    <message>
        <source>Receive Overrun Error</source>
        <translation>Überlauf beim Empfang</translation>
    </message>
    <message>
        <source>Receive Queue overflow</source>
        <translation>Empfangspuffer übergelaufen</translation>
    </message>
    <message>
        <source>Receive Parity Error</source>
        <translation>Paritätsfehler beim Empfang</translation>
    </message>
    <message>
        <source>Tranceive Queue is full</source>
        <translation>Sendepuffer ist voll</translation>
    </message>
</context>
<context>
    <name>TEarlierPrintouts</name>
    <message>
        <source>Earlier Printouts</source>
        <translation>Frühere Ausdrucke</translation>
    </message>
    <message>
        <source>Filter by any words in the printout</source>
        <translation>Nach Wörtern im Ausdruck filtern</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>No printouts have been saved yet.</source>
        <translation>Es wurden noch keine Ausdrucke gespeichert.</translation>
    </message>
    <message>
        <source>%1 could not be opened.</source>
        <translation>%1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2.</source>
        <translation>%1 lässt sich nicht öffnen: %2.</translation>
    </message>
    <message>
        <source>The printout being captured now cannot be deleted.</source>
        <translation>Der Ausdruck, der gerade aufgezeichnet wird, kann nicht gelöscht werden.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weiterer</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete this printout?</source>
        <translation>Diesen Ausdruck löschen?</translation>
    </message>
    <message numerus="yes">
        <source>Delete these %n printouts?</source>
        <translation>
            <numerusform>Diesen %n Ausdruck löschen?</numerusform>
            <numerusform>Diese %n Ausdrucke löschen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Not deleted: %1.</source>
        <translation>Nicht gelöscht: %1.</translation>
    </message>
</context>
<context>
    <name>TFindBar</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find in the printout</source>
        <translation>Im Ausdruck suchen</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorherige</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Keine Treffer</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Serial COM Port</source>
        <translation>Serielle Schnittstelle (COM)</translation>
    </message>
    <message>
        <source>Please select Serial COM port connected to device</source>
        <translation>Bitte die serielle Schnittstelle wählen, an der das Gerät hängt</translation>
    </message>
    <message>
        <source>Select COM Port ?</source>
        <translation>COM-Port wählen</translation>
    </message>
    <message>
        <source>%1 Connected OK</source>
        <translation>%1 verbunden</translation>
    </message>
    <message>
        <source>%1 Connecting ...</source>
        <translation>%1 wird verbunden ...</translation>
    </message>
    <message>
        <source>%1 Error: %2</source>
        <translation>%1 Fehler: %2</translation>
    </message>
    <message>
        <source>Please check COM port.</source>
        <translation>Bitte den COM-Port prüfen.</translation>
    </message>
    <message>
        <source>The start of this line is only in the printout&apos;s file: open it with Earlier Printouts (Ctrl+O).</source>
        <translation>Der Anfang dieser Zeile steht nur in der Datei des Ausdrucks: über Frühere Ausdrucke (Strg+O) öffnen.</translation>
    </message>
    <message numerus="yes">
        <source>%n earlier line(s) of this printout are only in its file: open it with Earlier Printouts (Ctrl+O).</source>
        <translation>
            <numerusform>%n frühere Zeile dieses Ausdrucks steht nur in seiner Datei: über Frühere Ausdrucke (Strg+O) öffnen.</numerusform>
            <numerusform>%n frühere Zeilen dieses Ausdrucks stehen nur in seiner Datei: über Frühere Ausdrucke (Strg+O) öffnen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPageActions</name>
    <message>
        <source>Find...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Rückwärts suchen</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Als PDF speichern...</translation>
    </message>
    <message>
        <source>Earlier Printouts...</source>
        <translation>Frühere Ausdrucke...</translation>
    </message>
</context>
<context>
    <name>TPrintPreview</name>
    <message>
        <source>Fit Width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>Fit Page</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Erste Seite</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Last Page</source>
        <translation>Letzte Seite</translation>
    </message>
    <message>
        <source>Single Page</source>
        <translation>Einzelseite</translation>
    </message>
    <message>
        <source>Facing Pages</source>
        <translation>Doppelseiten</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Alle Seiten</translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation>Seite einrichten...</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Print Preview Pages</source>
        <translation>Vorschauseiten</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>of %1</source>
        <translation>von %1</translation>
    </message>
</context>
<context>
    <name>TPrintoutWindow</name>
    <message>
        <source>%1 - Earlier Printout - Scrivet</source>
        <translation>%1 - Früherer Ausdruck - Scrivet</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Previous Part</source>
        <translation>Vorheriger Teil</translation>
    </message>
    <message>
        <source>Next Part</source>
        <translation>Nächster Teil</translation>
    </message>
    <message>
        <source>Part %1 of %2</source>
        <translation>Teil %1 von %2</translation>
    </message>
    <message>
        <source>Part %1 of %2 of this printout: Ctrl+Page Up and Ctrl+Page Down show the parts before and after it.</source>
        <translation>Teil %1 von %2 dieses Ausdrucks: Strg+Bild auf und Strg+Bild ab zeigen die Teile davor und danach.</translation>
    </message>
</context>
<context>
    <name>TPrintoutsList</name>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>Earlier printouts</source>
        <translation>Frühere Ausdrucke</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Printout</source>
        <translation>Ausdruck</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 KiB</translation>
    </message>
</context>
<context>
    <name>TReadingTools</name>
    <message>
        <source>The page could not be shown; the printout is kept in its file.</source>
        <translation>Die Seite konnte nicht angezeigt werden; der Ausdruck bleibt in seiner Datei erhalten.</translation>
    </message>
</context>
<context>
    <name>TReportCapture</name>
    <message>
        <source>An earlier printout is incomplete: %1</source>
        <translation>Ein früherer Ausdruck ist unvollständig: %1</translation>
    </message>
    <message>
        <source>Printouts are not being saved: %1</source>
        <translation>Ausdrucke werden nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>TScrivetApplication</name>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genug Arbeitsspeicher</translation>
    </message>
</context>
</TS>
