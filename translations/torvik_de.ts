<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AssistChart</name>
    <message>
        <source>Current Limit [%]</source>
        <translation>Stromgrenze [%]</translation>
    </message>
    <message>
        <source>Speed Limit [%] (km/h above)</source>
        <translation>Tempolimit [%] (km/h darüber)</translation>
    </message>
    <message>
        <source>Speed Limit [%]</source>
        <translation>Tempolimit [%]</translation>
    </message>
</context>
<context>
    <name>BlockEditor</name>
    <message>
        <source>READ</source>
        <translation>LESEN</translation>
    </message>
    <message>
        <source>WRITE</source>
        <translation>SCHREIBEN</translation>
    </message>
</context>
<context>
    <name>CheckMarkers</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Check &amp;Settings...</source>
        <translation>Einstellungen &amp;prüfen...</translation>
    </message>
    <message>
        <source>%1 error</source>
        <translation>%1 Fehler</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>%1 Fehler</translation>
    </message>
    <message>
        <source>%1 warning</source>
        <translation>%1 Warnung</translation>
    </message>
    <message>
        <source>%1 warnings</source>
        <translation>%1 Warnungen</translation>
    </message>
    <message>
        <source>Settings check: %1 (Controller &gt; Check Settings...).</source>
        <translation>Einstellungsprüfung: %1 (Controller &gt; Einstellungen prüfen...).</translation>
    </message>
</context>
<context>
    <name>CheckSettingsWindow</name>
    <message>
        <source>Check Settings</source>
        <translation>Einstellungen prüfen</translation>
    </message>
    <message>
        <source>no pack</source>
        <translation>kein Akku</translation>
    </message>
    <message>
        <source>Battery cells in series</source>
        <translation>Akkuzellen in Reihe</translation>
    </message>
    <message>
        <source>Battery chemistry</source>
        <translation>Zellchemie</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>&amp;Pack:</source>
        <translation>&amp;Akku:</translation>
    </message>
    <message>
        <source>&amp;Region:</source>
        <translation>&amp;Region:</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Befunde</translation>
    </message>
    <message>
        <source>Finding</source>
        <translation>Befund</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Go to Field</source>
        <translation>Zum &amp;Feld</translation>
    </message>
    <message>
        <source>Assist levels chart</source>
        <translation>Diagramm der Unterstützungsstufen</translation>
    </message>
    <message>
        <source>Assist levels</source>
        <translation>Unterstützungsstufen</translation>
    </message>
    <message>
        <source>Pack: </source>
        <translation>Akku: </translation>
    </message>
    <message>
        <source>No pack given</source>
        <translation>Kein Akku angegeben</translation>
    </message>
    <message>
        <source>Region: </source>
        <translation>Region: </translation>
    </message>
    <message>
        <source>no region given</source>
        <translation>keine Region angegeben</translation>
    </message>
    <message>
        <source>controller: %1, %2 A</source>
        <translation>Controller: %1, %2 A</translation>
    </message>
    <message>
        <source>no controller connected</source>
        <translation>kein Controller verbunden</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2. Regional findings are not legal advice.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2. Regionale Befunde sind keine Rechtsberatung.</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Warnungen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Hinweise</translation>
    </message>
</context>
<context>
    <name>Checks</name>
    <message>
        <source>lead-acid</source>
        <translation>Blei-Säure</translation>
    </message>
    <message>
        <source>Not legal advice.</source>
        <translation>Keine Rechtsberatung.</translation>
    </message>
    <message>
        <source>Start Voltage %1 is not below End Voltage %2: the throttle cannot work as intended.</source>
        <translation>Startspannung %1 liegt nicht unter Endspannung %2: Der Gasgriff kann so nicht richtig arbeiten.</translation>
    </message>
    <message>
        <source>Current Limit %1 A is above the controller's maximum current %2 A.</source>
        <translation>Stromgrenze %1 A liegt über dem Maximalstrom des Controllers von %2 A.</translation>
    </message>
    <message>
        <source>Low Battery Cutoff %1 V is not among the cut-offs a %2 controller allows (%3 to %4 V); it belongs to another nominal voltage.</source>
        <translation>Abschaltspannung %1 V gehört nicht zu den Werten, die ein %2-Controller erlaubt (%3 bis %4 V); sie gehört zu einer anderen Nennspannung.</translation>
    </message>
    <message>
        <source>Low Battery Cutoff %1 V is %2 per cell on %3, below the %4 of %5 per cell.</source>
        <translation>Abschaltspannung %1 V ergibt %2 pro Zelle bei %3, unter dem Wert %4 von %5 pro Zelle.</translation>
    </message>
    <message>
        <source>safe minimum</source>
        <translation>sicheres Minimum</translation>
    </message>
    <message>
        <source>usual cut-off</source>
        <translation>übliche Abschaltspannung</translation>
    </message>
    <message>
        <source>Low Battery Cutoff %1 V is above the nominal voltage of %2: the motor stops while the pack still holds much of its charge.</source>
        <translation>Abschaltspannung %1 V liegt über der Nennspannung von %2: Der Motor schaltet ab, obwohl der Akku noch viel Ladung hat.</translation>
    </message>
    <message>
        <source>Assist %1 %2 %3% is below Assist %4's %5%: the help falls as the level rises.</source>
        <translation>Stufe %1 %2 %3% liegt unter %5% von Stufe %4: Die Unterstützung sinkt, während die Stufe steigt.</translation>
    </message>
    <message>
        <source>Assist level 0 assists (Current Limit %1%, Speed Limit %2%); on most displays level 0 means no assist.</source>
        <translation>Unterstützungsstufe 0 unterstützt (Stromgrenze %1%, Tempolimit %2%); bei den meisten Displays bedeutet Stufe 0 keine Unterstützung.</translation>
    </message>
    <message>
        <source> Rule: %1. Source: %2. </source>
        <translation> Regel: %1. Quelle: %2. </translation>
    </message>
    <message>
        <source>Pedal assist Speed Limit %1 is above %2, where assistance must end.</source>
        <translation>Tempolimit der Tretunterstützung %1 liegt über %2, wo die Unterstützung enden muss.</translation>
    </message>
    <message>
        <source>The pedal assist Speed Limit is left to the display, so the profile cannot show that assistance ends at %1.</source>
        <translation>Das Tempolimit der Tretunterstützung bestimmt das Display; das Profil kann nicht zeigen, dass die Unterstützung bei %1 endet.</translation>
    </message>
    <message>
        <source>Throttle Speed Limit %1 is above %2, the most a throttle may drive the bike.</source>
        <translation>Tempolimit des Gasgriffs %1 liegt über %2, dem Höchstwert, bis zu dem ein Gasgriff das Rad antreiben darf.</translation>
    </message>
    <message>
        <source>its Speed Limit is %1</source>
        <translation>sein Tempolimit ist %1</translation>
    </message>
    <message>
        <source>its Speed Limit is left to the display</source>
        <translation>sein Tempolimit bestimmt das Display</translation>
    </message>
    <message>
        <source>The throttle's Speed Limit is left to the display, so the profile cannot show that the throttle stops at %1.</source>
        <translation>Das Tempolimit des Gasgriffs bestimmt das Display; das Profil kann nicht zeigen, dass der Gasgriff bei %1 endet.</translation>
    </message>
    <message>
        <source>a throttle may only act as walk assistance up to %1</source>
        <translation>ein Gasgriff darf nur als Schiebehilfe bis %1 wirken</translation>
    </message>
    <message>
        <source>no throttle may drive the bike</source>
        <translation>kein Gasgriff darf das Rad antreiben</translation>
    </message>
    <message>
        <source>A profile cannot show whether a throttle is fitted; if one is, %1, and %2.</source>
        <translation>Ein Profil kann nicht zeigen, ob ein Gasgriff verbaut ist; falls ja, %1, und %2.</translation>
    </message>
    <message>
        <source>The motor's rated power (at most %1 W) cannot be read from a profile or the controller's identity.</source>
        <translation>Die Nennleistung des Motors (höchstens %1 W) lässt sich weder aus einem Profil noch aus der Kennung des Controllers lesen.</translation>
    </message>
    <message>
        <source>no region</source>
        <translation>keine Region</translation>
    </message>
    <message>
        <source>EU</source>
        <translation>EU</translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation>Vereinigtes Königreich</translation>
    </message>
    <message>
        <source>US class 1</source>
        <translation>USA Klasse 1</translation>
    </message>
    <message>
        <source>US class 2</source>
        <translation>USA Klasse 2</translation>
    </message>
    <message>
        <source>US class 3</source>
        <translation>USA Klasse 3</translation>
    </message>
    <message>
        <source>%1 cells in series, %2 (%3 V nominal)</source>
        <translation>%1 Zellen in Reihe, %2 (%3 V Nennspannung)</translation>
    </message>
    <message>
        <source>%1 error</source>
        <translation>%1 Fehler</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>%1 Fehler</translation>
    </message>
    <message>
        <source>%1 warning</source>
        <translation>%1 Warnung</translation>
    </message>
    <message>
        <source>%1 warnings</source>
        <translation>%1 Warnungen</translation>
    </message>
    <message>
        <source>%1 note</source>
        <translation>%1 Hinweis</translation>
    </message>
    <message>
        <source>%1 notes</source>
        <translation>%1 Hinweise</translation>
    </message>
    <message>
        <source>No findings</source>
        <translation>Keine Befunde</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source> Communication Interface </source>
        <translation> Schnittstelle </translation>
    </message>
    <message>
        <source>Click to rescan for available COM ports</source>
        <translation>Klicken, um erneut nach Anschlüssen zu suchen</translation>
    </message>
    <message>
        <source>Connect to selected COM port</source>
        <translation>Mit dem gewählten Anschluss verbinden</translation>
    </message>
    <message>
        <source>Disconnect from COM port</source>
        <translation>Verbindung zum Anschluss trennen</translation>
    </message>
    <message>
        <source> Controller Info </source>
        <translation> Controller-Info </translation>
    </message>
    <message>
        <source>COM Port:</source>
        <translation>Anschluss:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
</context>
<context>
    <name>FieldHelp</name>
    <message>
        <source>&lt;p&gt;&lt;b&gt;%1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;&lt;p&gt;Range: %3&lt;br&gt;Default: %4</source>
        <translation>&lt;p&gt;&lt;b&gt;%1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;&lt;p&gt;Bereich: %3&lt;br&gt;Standard: %4</translation>
    </message>
    <message>
        <source>&lt;br&gt;Now: </source>
        <translation>&lt;br&gt;Jetzt: </translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>This write is not recorded in the journal (%1).</source>
        <translation>Dieser Schreibvorgang wird nicht im Journal erfasst (%1).</translation>
    </message>
    <message>
        <source>--journal wants a postgresql:// URL or a SQLite file</source>
        <translation>--journal erwartet eine postgresql://-URL oder eine SQLite-Datei</translation>
    </message>
    <message>
        <source>'%1' is no journal URL: postgresql://user@host[:port]/dbname</source>
        <translation>'%1' ist keine Journal-URL: postgresql://user@host[:port]/dbname</translation>
    </message>
    <message>
        <source>the journal URL must not carry a password; put it in ~/.pgpass or PGPASSWORD</source>
        <translation>die Journal-URL darf kein Passwort enthalten; tragen Sie es in ~/.pgpass oder PGPASSWORD ein</translation>
    </message>
    <message>
        <source>'%1': the port is outside 1 to 65535</source>
        <translation>'%1': der Port liegt nicht zwischen 1 und 65535</translation>
    </message>
    <message>
        <source>journal %1: %2: %3</source>
        <translation>Journal %1: %2: %3</translation>
    </message>
    <message>
        <source>its schema version %1 is newer than this program knows (%2)</source>
        <translation>seine Schemaversion %1 ist neuer als die, die dieses Programm kennt (%2)</translation>
    </message>
</context>
<context>
    <name>JournalWindow</name>
    <message>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Next writes</source>
        <translation>Nächste Schreibvorgänge</translation>
    </message>
    <message>
        <source>frame number, customer</source>
        <translation>Rahmennummer, Kunde</translation>
    </message>
    <message>
        <source>Bike &amp;label:</source>
        <translation>Fahrrad-&amp;Kennung:</translation>
    </message>
    <message>
        <source>&amp;Operator:</source>
        <translation>&amp;Bearbeiter:</translation>
    </message>
    <message>
        <source>this computer; or postgresql://user@host/dbname</source>
        <translation>dieser Computer; oder postgresql://user@host/dbname</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>&amp;Verwenden</translation>
    </message>
    <message>
        <source>&amp;Journal:</source>
        <translation>&amp;Journal:</translation>
    </message>
    <message>
        <source>Set by --journal</source>
        <translation>Durch --journal festgelegt</translation>
    </message>
    <message>
        <source>Label contains</source>
        <translation>Kennung enthält</translation>
    </message>
    <message>
        <source>All models</source>
        <translation>Alle Modelle</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Export &amp;CSV...</source>
        <translation>&amp;CSV exportieren...</translation>
    </message>
    <message>
        <source>Print &amp;Sheet...</source>
        <translation>Einstellblatt &amp;drucken...</translation>
    </message>
    <message>
        <source>%1 job(s) in %2</source>
        <translation>%1 Vorgang/Vorgänge in %2</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>File already exists. Do you want to replace it?</source>
        <translation>Die Datei existiert bereits. Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <source>Export Journal</source>
        <translation>Journal exportieren</translation>
    </message>
    <message>
        <source>CSV file (*.csv)</source>
        <translation>CSV-Datei (*.csv)</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Print Setup Sheet</source>
        <translation>Einstellblatt drucken</translation>
    </message>
    <message>
        <source>PDF file (*.pdf)</source>
        <translation>PDF-Datei (*.pdf)</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>Takes effect at the next start</source>
        <translation>Gilt ab dem nächsten Start</translation>
    </message>
    <message>
        <source>&amp;System Language</source>
        <translation>S&amp;ystemsprache</translation>
    </message>
</context>
<context>
    <name>Link</name>
    <message>
        <source>Your user may not open %1: add it to the group %2, then log in again</source>
        <translation>Ihr Benutzer darf %1 nicht öffnen: Fügen Sie ihn der Gruppe %2 hinzu und melden Sie sich neu an</translation>
    </message>
    <message>
        <source>Your user may not open %1: only %2 may; ask the administrator to give your user access</source>
        <translation>Ihr Benutzer darf %1 nicht öffnen: Das darf nur %2; bitten Sie den Administrator, Ihrem Benutzer Zugriff zu geben</translation>
    </message>
    <message>
        <source>No port is chosen: plug the cable in, click the rescan button and choose its port.</source>
        <translation>Kein Anschluss gewählt: Kabel einstecken, auf die Schaltfläche zum erneuten Suchen klicken und seinen Anschluss wählen.</translation>
    </message>
    <message>
        <source>There is no device %1: plug the cable in, click the rescan button and choose its port again.</source>
        <translation>Das Gerät %1 gibt es nicht: Kabel einstecken, auf die Schaltfläche zum erneuten Suchen klicken und seinen Anschluss erneut wählen.</translation>
    </message>
    <message>
        <source>%1 is not a serial device: choose the cable's port.</source>
        <translation>%1 ist keine serielle Schnittstelle: Wählen Sie den Anschluss des Kabels.</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>Prozess %1</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1 (Prozess %2)</translation>
    </message>
    <message>
        <source>%1 is in use by %2: close that program, then click Connect again.</source>
        <translation>%1 wird von %2 benutzt: Schließen Sie dieses Programm und klicken Sie erneut auf Verbinden.</translation>
    </message>
    <message>
        <source>%1 could not be opened: close any other program that may use it (a terminal program, a modem manager), plug the cable in again, then click Connect again.</source>
        <translation>%1 konnte nicht geöffnet werden: Schließen Sie jedes andere Programm, das ihn benutzen könnte (ein Terminalprogramm, einen Modem-Manager), stecken Sie das Kabel neu ein und klicken Sie erneut auf Verbinden.</translation>
    </message>
    <message>
        <source>The simulated controller built into this program</source>
        <translation>Der in dieses Programm eingebaute simulierte Controller</translation>
    </message>
    <message>
        <source>Manufacturer: %1</source>
        <translation>Hersteller: %1</translation>
    </message>
    <message>
        <source>Serial number: %1</source>
        <translation>Seriennummer: %1</translation>
    </message>
    <message>
        <source>Not reported by the system as a serial port</source>
        <translation>Vom System nicht als serielle Schnittstelle gemeldet</translation>
    </message>
    <message>
        <source>This serial port already opened</source>
        <translation>Diese serielle Schnittstelle ist bereits geöffnet</translation>
    </message>
    <message>
        <source>Error opening serial port</source>
        <translation>Fehler beim Öffnen der seriellen Schnittstelle</translation>
    </message>
    <message>
        <source>File handle is not a comm handle </source>
        <translation>Das Datei-Handle ist keine serielle Schnittstelle </translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Style '%1' not found.</source>
        <translation>Stil '%1' nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Reads and writes the settings of an electric-bicycle motor controller over a serial port.</source>
        <translation>Liest und schreibt die Einstellungen eines E-Bike-Motorcontrollers über eine serielle Schnittstelle.</translation>
    </message>
    <message>
        <source>Put DEVICE (a name such as ttyUSB0 or a path such as /dev/rfcomm0) at the top of the port list. Repeatable; the first one given comes first.</source>
        <translation>DEVICE (ein Name wie ttyUSB0 oder ein Pfad wie /dev/rfcomm0) oben in die Anschlussliste setzen. Wiederholbar; der zuerst angegebene steht zuerst.</translation>
    </message>
    <message>
        <source>Offer a simulated controller, "Demo controller", at the top of the port list.</source>
        <translation>Einen simulierten Controller, "Demo controller", oben in der Anschlussliste anbieten.</translation>
    </message>
    <message>
        <source>Print the time each phase of the start takes.</source>
        <translation>Die Dauer jeder Phase des Starts ausgeben.</translation>
    </message>
    <message>
        <source>Append every frame sent and received and every step of the exchanges with the controller to FILE, with time stamps.</source>
        <translation>Jeden gesendeten und empfangenen Frame und jeden Schritt des Austauschs mit dem Controller mit Zeitstempel an FILE anhängen.</translation>
    </message>
    <message>
        <source>Record the writes in this journal: a PostgreSQL database (postgresql://user@host[:port]/dbname) or a SQLite file.</source>
        <translation>Die Schreibvorgänge in diesem Journal erfassen: einer PostgreSQL-Datenbank (postgresql://user@host[:port]/dbname) oder einer SQLite-Datei.</translation>
    </message>
    <message>
        <source>Show the program in this language (%1).</source>
        <translation>Das Programm in dieser Sprache zeigen (%1).</translation>
    </message>
</context>
<context>
    <name>Pdf</name>
    <message>
        <source>cannot start a PDF</source>
        <translation>PDF kann nicht begonnen werden</translation>
    </message>
    <message>
        <source>cannot read the picture(s) %1</source>
        <translation>Bild(er) %1 können nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot add page %1</source>
        <translation>Seite %1 kann nicht angefügt werden</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>cannot finish the PDF</source>
        <translation>PDF kann nicht abgeschlossen werden</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>Unable to write to </source>
        <translation>Schreiben nicht möglich: </translation>
    </message>
    <message>
        <source>The backup %1 does not read back as written</source>
        <translation>Die Sicherung %1 liest sich nicht so zurück, wie sie geschrieben wurde</translation>
    </message>
    <message>
        <source>%1: the backup folder cannot be created</source>
        <translation>%1: Der Sicherungsordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>File "%1" is too large to be a profile (over 1 MiB).</source>
        <translation>Die Datei "%1" ist zu groß für ein Profil (über 1 MiB).</translation>
    </message>
    <message>
        <source>File "%1" cannot be read</source>
        <translation>Die Datei "%1" kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>File "%1" is not a profile: it holds none of the sections [Basic], [Pedal Assist] and [Throttle Handle].</source>
        <translation>Die Datei "%1" ist kein Profil: Sie enthält keinen der Abschnitte [Basic], [Pedal Assist] und [Throttle Handle].</translation>
    </message>
    <message>
        <source>missing, default %1 used</source>
        <translation>fehlt, Standardwert %1 verwendet</translation>
    </message>
    <message>
        <source>missing, default %1 loaded as %2</source>
        <translation>fehlt, Standardwert %1 als %2 geladen</translation>
    </message>
    <message>
        <source>'%1' is not a whole number, default %2 used</source>
        <translation>'%1' ist keine ganze Zahl, Standardwert %2 verwendet</translation>
    </message>
    <message>
        <source>%1 is outside %2 to %3, loaded as %4</source>
        <translation>%1 liegt außerhalb von %2 bis %3, als %4 geladen</translation>
    </message>
    <message>
        <source>%1 is no item of the list (0 to %2), loaded as %3</source>
        <translation>%1 ist kein Eintrag der Liste (0 bis %2), als %3 geladen</translation>
    </message>
    <message>
        <source>(nothing selected)</source>
        <translation>(nichts ausgewählt)</translation>
    </message>
    <message>
        <source>nothing could be written</source>
        <translation>nichts konnte geschrieben werden</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>%1 flash read successful</source>
        <translation>%1: Flash erfolgreich gelesen</translation>
    </message>
    <message>
        <source>%1 flash write successful</source>
        <translation>%1: Flash erfolgreich geschrieben</translation>
    </message>
    <message>
        <source>Cannot connect to controller!</source>
        <translation>Keine Verbindung zum Controller!</translation>
    </message>
    <message>
        <source>Communication error!</source>
        <translation>Kommunikationsfehler!</translation>
    </message>
    <message>
        <source>Cannot send to controller!</source>
        <translation>Senden an den Controller nicht möglich!</translation>
    </message>
    <message>
        <source>Flash read successful</source>
        <translation>Flash erfolgreich gelesen</translation>
    </message>
    <message>
        <source>Flash write successful</source>
        <translation>Flash erfolgreich geschrieben</translation>
    </message>
    <message>
        <source>check that the controller is switched on and the cable seated</source>
        <translation>prüfen Sie, ob der Controller eingeschaltet ist und das Kabel fest sitzt</translation>
    </message>
    <message>
        <source>The controller has not answered READ of the %1 tab: %2, then click READ again.</source>
        <translation>Der Controller hat LESEN auf der Seite %1 nicht beantwortet: %2, dann klicken Sie erneut auf LESEN.</translation>
    </message>
    <message>
        <source>The controller has not answered Read Flash at the %1 tab: %2, then click Read Flash again.</source>
        <translation>Der Controller hat Flash lesen bei der Seite %1 nicht beantwortet: %2, dann klicken Sie erneut auf Flash lesen.</translation>
    </message>
    <message>
        <source>The controller has not answered WRITE of the %1 tab: %2, then READ the tab to see what it holds.</source>
        <translation>Der Controller hat SCHREIBEN auf der Seite %1 nicht beantwortet: %2, dann lesen Sie die Seite mit LESEN, um zu sehen, was er enthält.</translation>
    </message>
    <message>
        <source>The controller has not answered Write Flash at the %1 tab: %2, then Read Flash to see what it holds.</source>
        <translation>Der Controller hat Flash schreiben bei der Seite %1 nicht beantwortet: %2, dann wählen Sie Flash lesen, um zu sehen, was er enthält.</translation>
    </message>
    <message>
        <source>The controller has not answered Back Up at the %1 tab: %2, then choose Controller &gt; Back Up again.</source>
        <translation>Der Controller hat Sichern bei der Seite %1 nicht beantwortet: %2, dann wählen Sie erneut Controller &gt; Sichern.</translation>
    </message>
    <message>
        <source>The controller has not answered Verify at the %1 tab: %2, then choose Controller &gt; Verify again.</source>
        <translation>Der Controller hat Verifizieren bei der Seite %1 nicht beantwortet: %2, dann wählen Sie erneut Controller &gt; Verifizieren.</translation>
    </message>
    <message>
        <source>No answer from the controller on %1: check that it is switched on, that the cable is seated, and that this is the right port.</source>
        <translation>Keine Antwort vom Controller an %1: Prüfen Sie, ob er eingeschaltet ist, ob das Kabel fest sitzt und ob dies der richtige Anschluss ist.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>, please reset!</source>
        <translation>, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>The share of the current limit the motor may use at assist level 0. On most displays level 0 means no assist: 0 keeps the motor off there.</source>
        <translation>Der Anteil der Stromgrenze, den der Motor in Unterstützungsstufe 0 nutzen darf. Bei den meisten Displays bedeutet Stufe 0 keine Unterstützung: 0 lässt den Motor dort aus.</translation>
    </message>
    <message>
        <source>The share of the current limit the motor may use at assist level %1. Low values give gentle help, high values strong help; a smooth set-up rises from level to level.</source>
        <translation>Der Anteil der Stromgrenze, den der Motor in Unterstützungsstufe %1 nutzen darf. Niedrige Werte geben sanfte, hohe Werte kräftige Unterstützung; eine harmonische Einstellung steigt von Stufe zu Stufe.</translation>
    </message>
    <message>
        <source>The share of the speed limit up to which the motor helps at assist level 0. On most displays level 0 means no assist: 0 keeps the motor off there.</source>
        <translation>Der Anteil des Tempolimits, bis zu dem der Motor in Unterstützungsstufe 0 hilft. Bei den meisten Displays bedeutet Stufe 0 keine Unterstützung: 0 lässt den Motor dort aus.</translation>
    </message>
    <message>
        <source>The share of the speed limit up to which the motor helps at assist level %1. Above that speed the motor stops helping at this level.</source>
        <translation>Der Anteil des Tempolimits, bis zu dem der Motor in Unterstützungsstufe %1 hilft. Oberhalb dieser Geschwindigkeit unterstützt der Motor in dieser Stufe nicht mehr.</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>Read Basic settings from controller</source>
        <translation>Grundeinstellungen aus dem Controller lesen</translation>
    </message>
    <message>
        <source>Write Basic settings to controller</source>
        <translation>Grundeinstellungen in den Controller schreiben</translation>
    </message>
    <message>
        <source>Assist levels</source>
        <translation>Unterstützung</translation>
    </message>
    <message>
        <source>Current Limit [%]</source>
        <translation>Stromgrenze [%]</translation>
    </message>
    <message>
        <source>Speed Limit [%]</source>
        <translation>Tempolimit [%]</translation>
    </message>
    <message>
        <source>Low Battery Protection out of range</source>
        <translation>Abschaltspannung außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>Low Battery Cutoff [Volts]:</source>
        <translation>Abschaltspannung [V]:</translation>
    </message>
    <message>
        <source>volts</source>
        <translation>Volt</translation>
    </message>
    <message>
        <source>The battery voltage at which the controller stops driving the motor, so that the battery is not drained too deep. The choices depend on the controller's nominal voltage; too low a cut-off can harm the cells, too high a cut-off costs range.</source>
        <translation>Die Akkuspannung, bei der der Controller den Motor abschaltet, damit der Akku nicht zu tief entladen wird. Die Auswahl hängt von der Nennspannung des Controllers ab; eine zu niedrige Abschaltspannung kann die Zellen schädigen, eine zu hohe kostet Reichweite.</translation>
    </message>
    <message>
        <source>Current Limit out of range</source>
        <translation>Stromgrenze außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>Current Limit [Amps]:</source>
        <translation>Stromgrenze [A]:</translation>
    </message>
    <message>
        <source>amperes</source>
        <translation>Ampere</translation>
    </message>
    <message>
        <source>The most current the controller lets the motor draw from the battery. It sets the motor's overall strength and how hard the battery is loaded. Keep it within what the controller (its maximum current) and the battery are rated for.</source>
        <translation>Der höchste Strom, den der Controller den Motor aus dem Akku ziehen lässt. Er bestimmt die Gesamtkraft des Motors und wie stark der Akku belastet wird. Bleiben Sie innerhalb dessen, wofür Controller (sein Maximalstrom) und Akku ausgelegt sind.</translation>
    </message>
    <message>
        <source>Current Limit for PAS%1 out of range</source>
        <translation>Stromgrenze für PAS%1 außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>Assist %1:</source>
        <translation>Stufe %1:</translation>
    </message>
    <message>
        <source>Assist %1 Current Limit</source>
        <translation>Stromgrenze Stufe %1</translation>
    </message>
    <message>
        <source>percent of the current limit</source>
        <translation>Prozent der Stromgrenze</translation>
    </message>
    <message>
        <source>Speed Limit for PAS%1 out of range</source>
        <translation>Tempolimit für PAS%1 außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>Assist %1 Speed Limit</source>
        <translation>Tempolimit Stufe %1</translation>
    </message>
    <message>
        <source>percent of the speed limit</source>
        <translation>Prozent des Tempolimits</translation>
    </message>
    <message>
        <source>Wheel Diameter out of range, plese reset!</source>
        <translation>Raddurchmesser außerhalb des Bereichs, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>Wheel Diameter [inch]: </source>
        <translation>Raddurchmesser [Zoll]: </translation>
    </message>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>The wheel size printed on the tyre. The controller works out the speed from it and the speed sensor, so a wrong size makes the speed and every speed limit wrong. It is sent in half inches; 700C is sent as 55, between 27 and 28 inches.</source>
        <translation>Die Radgröße, die auf dem Reifen steht. Der Controller berechnet daraus und aus dem Geschwindigkeitssensor die Geschwindigkeit; eine falsche Größe verfälscht die Geschwindigkeit und jedes Tempolimit. Sie wird in halben Zoll gesendet; 700C wird als 55 gesendet, zwischen 27 und 28 Zoll.</translation>
    </message>
    <message>
        <source>Speed Meter Type: </source>
        <translation>Tachoquelle: </translation>
    </message>
    <message>
        <source>Where the controller takes the bike's speed from: a sensor that counts a magnet on the wheel, a sensor inside a hub motor, or the motor's phases. It is sent in the top two bits of the byte it shares with the speed meter signals.</source>
        <translation>Woher der Controller die Geschwindigkeit nimmt: von einem Sensor, der einen Magneten am Rad zählt, von einem Sensor im Nabenmotor oder von den Motorphasen. Sie wird in den beiden obersten Bits des Bytes gesendet, das sie mit den Tachosignalen teilt.</translation>
    </message>
    <message>
        <source>Speed Meter Signals out of range</source>
        <translation>Tachosignale außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>Speed Meter Signals: </source>
        <translation>Tachosignale: </translation>
    </message>
    <message>
        <source>signals per turn of the wheel</source>
        <translation>Signale pro Radumdrehung</translation>
    </message>
    <message>
        <source>How many signals the speed sensor gives per turn of the wheel, for example the number of magnets on the wheel. A wrong number makes the speed and the speed limits wrong.</source>
        <translation>Wie viele Signale der Geschwindigkeitssensor pro Radumdrehung gibt, zum Beispiel die Zahl der Magnete am Rad. Eine falsche Zahl verfälscht die Geschwindigkeit und die Tempolimits.</translation>
    </message>
    <message>
        <source>By Display's Command (sent as 255) leaves it to the display.</source>
        <translation>Vom Display (gesendet als 255) überlässt es dem Display.</translation>
    </message>
    <message>
        <source>Pedal Assist</source>
        <translation>Tretunterstützung</translation>
    </message>
    <message>
        <source>Read Pedal Assist settings from controller</source>
        <translation>Einstellungen der Tretunterstützung aus dem Controller lesen</translation>
    </message>
    <message>
        <source>Write Pedal Assist settings to controller</source>
        <translation>Einstellungen der Tretunterstützung in den Controller schreiben</translation>
    </message>
    <message>
        <source>Pedal Sensor Type error, please reset!</source>
        <translation>Fehler beim Tretsensortyp, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>Pedal Sensor Type: </source>
        <translation>Tretsensor (PAS): </translation>
    </message>
    <message>
        <source>The kind of pedal sensor fitted to the bike. With the wrong type the motor starts late, jerks or does not help at all; with None there is no pedal assist. It is sent as the item's number, 0 to 3.</source>
        <translation>Die Art des verbauten Tretsensors. Mit dem falschen Typ setzt der Motor spät ein, ruckelt oder hilft gar nicht; mit Keiner gibt es keine Tretunterstützung. Er wird als Nummer des Eintrags gesendet, 0 bis 3.</translation>
    </message>
    <message>
        <source>Designated Assist Level error, please reset!</source>
        <translation>Fehler bei der festen Unterstützungsstufe, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>Designated Assist Level: </source>
        <translation>Feste Unterstützungsstufe: </translation>
    </message>
    <message>
        <source>The assist level pedal assist uses: the level chosen on the display while riding, or a fixed level 0 to 9 that ignores the display's choice. </source>
        <translation>Die Unterstützungsstufe der Tretunterstützung: die während der Fahrt am Display gewählte Stufe oder eine feste Stufe 0 bis 9, die die Wahl am Display übergeht. </translation>
    </message>
    <message>
        <source>Speed Limit error, please reset!</source>
        <translation>Fehler beim Tempolimit, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>Speed Limit: </source>
        <translation>Tempolimit: </translation>
    </message>
    <message>
        <source>km/h</source>
        <translation>km/h</translation>
    </message>
    <message>
        <source>The speed up to which pedal assist helps, 15 to 40 km/h. Above it the motor stops helping; you can still ride faster on your own power. </source>
        <translation>Die Geschwindigkeit, bis zu der die Tretunterstützung hilft, 15 bis 40 km/h. Darüber hilft der Motor nicht mehr; aus eigener Kraft können Sie schneller fahren. </translation>
    </message>
    <message>
        <source>Slow-start Mode error, please reset!</source>
        <translation>Fehler beim Sanftanlauf, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>Slow-start Mode (1-8): </source>
        <translation>Sanftanlauf (1-8): </translation>
    </message>
    <message>
        <source>Chooses one of eight start-up ramps that decide how quickly the motor comes up to full help after it starts. It is sent as the number shown, 1 to 8; try values and ride to find the one you like.</source>
        <translation>Wählt eine von acht Anlauframpen, die bestimmen, wie schnell der Motor nach dem Start volle Unterstützung erreicht. Sie wird als angezeigte Zahl gesendet, 1 bis 8; probieren Sie Werte bei einer Fahrt aus.</translation>
    </message>
    <message>
        <source>Work Mode error, please reset!</source>
        <translation>Fehler beim Arbeitsmodus, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>Work Mode (Crank Speed / Wheel *10): </source>
        <translation>Arbeitsmodus (Kurbel / Rad *10): </translation>
    </message>
    <message>
        <source>crank speed to wheel speed, times ten</source>
        <translation>Kurbeldrehzahl zu Raddrehzahl, mal zehn</translation>
    </message>
    <message>
        <source>A ratio of crank speed to wheel speed, times ten (10 to 80), sent as the number shown. Undeterminated (sent as 255) sets no fixed ratio.</source>
        <translation>Ein Verhältnis von Kurbeldrehzahl zu Raddrehzahl, mal zehn (10 bis 80), gesendet als angezeigte Zahl. Unbestimmt (gesendet als 255) legt kein festes Verhältnis fest.</translation>
    </message>
    <message>
        <source>Start Current out of range, please reset!</source>
        <translation>Anlaufstrom außerhalb des Bereichs, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>Start Current [%]: </source>
        <translation>Anlaufstrom [%]: </translation>
    </message>
    <message>
        <source>percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>How strongly the motor pulls at the moment pedal assist starts. Low values give a soft start, high values a quick, strong start.</source>
        <translation>Wie kräftig der Motor zieht, wenn die Tretunterstützung einsetzt. Niedrige Werte geben einen sanften, hohe Werte einen schnellen, kräftigen Anlauf.</translation>
    </message>
    <message>
        <source>Start Degree out of range, please reset!</source>
        <translation>Startimpulse außerhalb des Bereichs, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>Crank Trigger Pulses: </source>
        <translation>Startimpulse Kurbel: </translation>
    </message>
    <message>
        <source>pulses of the pedal sensor</source>
        <translation>Impulse des Tretsensors</translation>
    </message>
    <message>
        <source>How many pulses the pedal sensor must give before the motor starts helping. Fewer pulses start the motor after a smaller turn of the cranks; more wait longer and avoid a start when a pedal is only moved into position.</source>
        <translation>Wie viele Impulse der Tretsensor geben muss, bevor der Motor hilft. Weniger Impulse starten den Motor nach einer kleineren Kurbeldrehung; mehr warten länger und vermeiden einen Start, wenn ein Pedal nur in Position gebracht wird.</translation>
    </message>
    <message>
        <source>Stop Delay out of range, please reset!</source>
        <translation>Abschaltverzögerung außerhalb des Bereichs, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>Stop Delay [x10ms]: </source>
        <translation>Abschaltverzögerung [x10ms]: </translation>
    </message>
    <message>
        <source>hundredths of a second</source>
        <translation>Hundertstelsekunden</translation>
    </message>
    <message>
        <source>How long the motor keeps helping after you stop pedalling. Short delays feel more direct and are safer when you brake.</source>
        <translation>Wie lange der Motor weiter hilft, nachdem Sie aufhören zu treten. Kurze Verzögerungen fühlen sich direkter an und sind beim Bremsen sicherer.</translation>
    </message>
    <message>
        <source>Current Decay out of range, please reset!</source>
        <translation>Stromabfall außerhalb des Bereichs, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>Current Decay (1-8): </source>
        <translation>Stromabfall (1-8): </translation>
    </message>
    <message>
        <source>How quickly the motor's help fades when you ease off, on a scale of 1 to 8. It is sent as the number shown.</source>
        <translation>Wie schnell die Unterstützung nachlässt, wenn Sie lockerer treten, auf einer Skala von 1 bis 8. Sie wird als angezeigte Zahl gesendet.</translation>
    </message>
    <message>
        <source>Stop Decay out of range, please reset!</source>
        <translation>Auslaufzeit außerhalb des Bereichs, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>Stop Decay [x10ms]: </source>
        <translation>Auslaufzeit [x10ms]: </translation>
    </message>
    <message>
        <source>How long the motor's help takes to fade out when it stops. 0 stops it at once.</source>
        <translation>Wie lange die Unterstützung zum Ausklingen braucht, wenn sie endet. 0 beendet sie sofort.</translation>
    </message>
    <message>
        <source>Keep Current out of range, please reset!</source>
        <translation>Haltestrom außerhalb des Bereichs, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>Keep Current [%]:</source>
        <translation>Haltestrom [%]:</translation>
    </message>
    <message>
        <source>The share of current the motor keeps while you pedal steadily.</source>
        <translation>Der Anteil des Stroms, den der Motor bei gleichmäßigem Treten hält.</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>Gasgriff</translation>
    </message>
    <message>
        <source>Read Throttle settings from controller</source>
        <translation>Gasgriff-Einstellungen aus dem Controller lesen</translation>
    </message>
    <message>
        <source>Write Throttle settings to controller</source>
        <translation>Gasgriff-Einstellungen in den Controller schreiben</translation>
    </message>
    <message>
        <source>Start Voltage out of range</source>
        <translation>Startspannung außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>Start Voltage [x100mV]: </source>
        <translation>Startspannung [x100mV]: </translation>
    </message>
    <message>
        <source>tenths of a volt</source>
        <translation>Zehntelvolt</translation>
    </message>
    <message>
        <source>The throttle signal at which the motor starts. A throttle at rest usually gives a little under 1 V: set the start a little above that so the motor does not creep, and below the end voltage.</source>
        <translation>Das Gasgriffsignal, bei dem der Motor anläuft. Ein Gasgriff in Ruhe gibt meist knapp unter 1 V: Stellen Sie den Start etwas darüber ein, damit der Motor nicht kriecht, und unter die Endspannung.</translation>
    </message>
    <message>
        <source>End Voltage out of range</source>
        <translation>Endspannung außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>End Voltage [x100mV]: </source>
        <translation>Endspannung [x100mV]: </translation>
    </message>
    <message>
        <source>The throttle signal that counts as full throttle. Set it a little below what the throttle gives when fully open, so that full throttle is reached.</source>
        <translation>Das Gasgriffsignal, das als Vollgas gilt. Stellen Sie es etwas unter den Wert, den der voll geöffnete Gasgriff gibt, damit Vollgas erreicht wird.</translation>
    </message>
    <message>
        <source>Mode error</source>
        <translation>Fehler beim Modus</translation>
    </message>
    <message>
        <source>Mode: </source>
        <translation>Modus: </translation>
    </message>
    <message>
        <source>What the throttle's position controls: Speed (the position sets the speed) or Current (the position sets the motor's pull, like an accelerator).</source>
        <translation>Was die Stellung des Gasgriffs steuert: Geschwindigkeit (die Stellung bestimmt das Tempo) oder Strom (die Stellung bestimmt die Zugkraft des Motors, wie ein Gaspedal).</translation>
    </message>
    <message>
        <source>Designated Assist error</source>
        <translation>Fehler bei der festen Unterstützungsstufe</translation>
    </message>
    <message>
        <source>The assist level used when riding on the throttle: the level chosen on the display, or a fixed level 0 to 9. </source>
        <translation>Die Unterstützungsstufe beim Fahren mit dem Gasgriff: die am Display gewählte Stufe oder eine feste Stufe 0 bis 9. </translation>
    </message>
    <message>
        <source>Speed Limit error</source>
        <translation>Fehler beim Tempolimit</translation>
    </message>
    <message>
        <source>The top speed when riding on the throttle alone, 15 to 40 km/h. </source>
        <translation>Die Höchstgeschwindigkeit beim Fahren nur mit dem Gasgriff, 15 bis 40 km/h. </translation>
    </message>
    <message>
        <source>Start Current out of range</source>
        <translation>Anlaufstrom außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>How strongly the motor pulls when the throttle starts to act. Low values give a soft start, high values a quick one.</source>
        <translation>Wie kräftig der Motor zieht, wenn der Gasgriff zu wirken beginnt. Niedrige Werte geben einen sanften, hohe Werte einen schnellen Anlauf.</translation>
    </message>
    <message>
        <source>By Display's Command</source>
        <translation>Vom Display</translation>
    </message>
    <message>
        <source>External, Wheel Sensor</source>
        <translation>Extern, Radsensor</translation>
    </message>
    <message>
        <source>Internal, Motor Sensor</source>
        <translation>Intern, Motorsensor</translation>
    </message>
    <message>
        <source>By Motor Phase</source>
        <translation>Über Motorphase</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>DH Sensor 12</source>
        <translation>DH-Sensor 12</translation>
    </message>
    <message>
        <source>BB Sensor 32</source>
        <translation>BB-Sensor 32</translation>
    </message>
    <message>
        <source>Double Signal 24</source>
        <translation>Doppelsignal 24</translation>
    </message>
    <message>
        <source>Undeterminated</source>
        <translation>Unbestimmt</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Strom</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>the cut-offs the controller's nominal voltage allows, in volts: 18 to 22 (24V), 28 to 32 (36V), 38 to 45 (48-52V), 48 to 55 (60V); 18 to 60 before a controller answers</source>
        <translation>die Abschaltspannungen, die die Nennspannung des Controllers erlaubt, in Volt: 18 bis 22 (24V), 28 bis 32 (36V), 38 bis 45 (48-52V), 48 bis 55 (60V); 18 bis 60, bevor ein Controller antwortet</translation>
    </message>
    <message>
        <source>nothing selected</source>
        <translation>nichts ausgewählt</translation>
    </message>
    <message>
        <source>Range: </source>
        <translation>Bereich: </translation>
    </message>
    <message>
        <source>Default: </source>
        <translation>Standard: </translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Hardware Ver.</source>
        <translation>Hardware-Ver.</translation>
    </message>
    <message>
        <source>Firmware Ver.</source>
        <translation>Firmware-Ver.</translation>
    </message>
    <message>
        <source>Nominal Voltage</source>
        <translation>Nennspannung</translation>
    </message>
    <message>
        <source>Max.Current</source>
        <translation>Max. Strom</translation>
    </message>
    <message>
        <source>Throttle Handle</source>
        <translation>Gasgriff</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Last Updated May 2016</source>
        <translation>Stand: Mai 2016</translation>
    </message>
    <message>
        <source>Original application designed by</source>
        <translation>Ursprüngliche Anwendung entworfen von</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TTermsForm</name>
    <message>
        <source>Terms of Use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>I Accept Terms</source>
        <translation>Ich stimme zu</translation>
    </message>
    <message>
        <source>I Don't Accept Terms</source>
        <translation>Ich stimme nicht zu</translation>
    </message>
    <message>
        <source>This software is supplied by %1 "as is". No warranty of any kind is given, whether express or implied, including any implied warranty that the software is merchantable or fit for a particular purpose.</source>
        <translation>Diese Software wird von %1 "wie besehen" geliefert. Es wird keinerlei Gewährleistung übernommen, weder ausdrücklich noch stillschweigend, einschließlich jeder stillschweigenden Gewährleistung der Marktgängigkeit oder der Eignung für einen bestimmten Zweck.</translation>
    </message>
    <message>
        <source>Neither %1 nor its reseller partners nor the contributors to this software accept any liability for damage of any kind, direct or indirect, that arises from using the software or from being unable to use it.</source>
        <translation>Weder %1 noch seine Vertriebspartner noch die Mitwirkenden an dieser Software haften für Schäden jeder Art, direkt oder indirekt, die aus der Nutzung der Software oder der Unmöglichkeit ihrer Nutzung entstehen.</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Die Datei "%1" kann nicht geöffnet werden. %2</translation>
    </message>
</context>
</TS>
