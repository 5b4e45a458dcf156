<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AboutForm</name>
    <message>
        <source>Upgraded by the Torvik Programmer team</source>
        <translation>Weiterentwickelt vom Torvik-Programmer-Team</translation>
    </message>
</context>
<context>
    <name>AssistChart</name>
    <message>
        <source>Current Limit [%]</source>
        <translation>Stromgrenze [%]</translation>
    </message>
    <message>
        <source>Speed Limit [%] (km/h above)</source>
        <translation>Höchstgeschwindigkeit [%] (km/h darüber)</translation>
    </message>
    <message>
        <source>Speed Limit [%]</source>
        <translation>Höchstgeschwindigkeit [%]</translation>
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
    <message>
        <source>nothing selected</source>
        <translation>nichts gewählt</translation>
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
        <source>Settings check: %1 (Controller &gt; Check Settings...).</source>
        <translation>Einstellungsprüfung: %1 (Controller &gt; Einstellungen prüfen...).</translation>
    </message>
    <message numerus="yes">
        <source>%n error(s)</source>
        <translation>
            <numerusform>%n Fehler</numerusform>
            <numerusform>%n Fehler</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warning(s)</source>
        <translation>
            <numerusform>%n Warnung</numerusform>
            <numerusform>%n Warnungen</numerusform>
        </translation>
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
        <source>Current Limit %1 A is above the controller&apos;s maximum current %2 A.</source>
        <translation>Stromgrenze %1 A liegt über dem Maximalstrom des Controllers von %2 A.</translation>
    </message>
    <message>
        <source>Low Battery Cutoff %1 V is not among the cut-offs a %2 controller allows (%3 to %4 V); it belongs to another nominal voltage.</source>
        <translation>Abschaltspannung %1 V gehört nicht zu den Werten, die ein %2-Controller erlaubt (%3 bis %4 V); sie gehört zu einer anderen Nennspannung.</translation>
    </message>
    <message>
        <source>Low Battery Cutoff %1 V is above the nominal voltage of %2: the motor stops while the pack still holds much of its charge.</source>
        <translation>Abschaltspannung %1 V liegt über der Nennspannung von %2: Der Motor schaltet ab, obwohl der Akku noch viel Ladung hat.</translation>
    </message>
    <message>
        <source>Assist %1 %2 %3% is below Assist %4&apos;s %5%: the help falls as the level rises.</source>
        <translation>Stufe %1 %2 %3% liegt unter %5% von Stufe %4: Die Unterstützung sinkt, während die Stufe steigt.</translation>
    </message>
    <message>
        <source>Assist level 0 assists (Current Limit %1%, Speed Limit %2%); on most displays level 0 means no assist.</source>
        <translation>Unterstützungsstufe 0 unterstützt (Stromgrenze %1%, Höchstgeschwindigkeit %2%); bei den meisten Displays bedeutet Stufe 0 keine Unterstützung.</translation>
    </message>
    <message>
        <source> Rule: %1. Source: %2. </source>
        <translation> Regel: %1. Quelle: %2. </translation>
    </message>
    <message>
        <source>Pedal assist Speed Limit %1 is above %2, where assistance must end.</source>
        <translation>Höchstgeschwindigkeit der Tretunterstützung %1 liegt über %2, wo die Unterstützung enden muss.</translation>
    </message>
    <message>
        <source>The pedal assist Speed Limit is left to the display, so the profile cannot show that assistance ends at %1.</source>
        <translation>Die Höchstgeschwindigkeit der Tretunterstützung bestimmt das Display; das Profil kann nicht zeigen, dass die Unterstützung bei %1 endet.</translation>
    </message>
    <message>
        <source>Throttle Speed Limit %1 is above %2, the most a throttle may drive the bike.</source>
        <translation>Höchstgeschwindigkeit des Gasgriffs %1 liegt über %2, dem Höchstwert, bis zu dem ein Gasgriff das Rad antreiben darf.</translation>
    </message>
    <message>
        <source>The throttle&apos;s Speed Limit is left to the display, so the profile cannot show that the throttle stops at %1.</source>
        <translation>Die Höchstgeschwindigkeit des Gasgriffs bestimmt das Display; das Profil kann nicht zeigen, dass der Gasgriff bei %1 endet.</translation>
    </message>
    <message>
        <source>The motor&apos;s rated power (at most %1 W) cannot be read from a profile or the controller&apos;s identity.</source>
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
        <source>No findings</source>
        <translation>Keine Befunde</translation>
    </message>
    <message numerus="yes">
        <source>%n error(s)</source>
        <translation>
            <numerusform>%n Fehler</numerusform>
            <numerusform>%n Fehler</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warning(s)</source>
        <translation>
            <numerusform>%n Warnung</numerusform>
            <numerusform>%n Warnungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s)</source>
        <translation>
            <numerusform>%n Hinweis</numerusform>
            <numerusform>%n Hinweise</numerusform>
        </translation>
    </message>
    <message>
        <source>EU pedelec</source>
        <translation>EU-Pedelec</translation>
    </message>
    <message>
        <source>Regulation (EU) No 168/2013, Article 2(2)(h), and EN 15194 (start-up assistance up to 6 km/h)</source>
        <translation>Verordnung (EU) Nr. 168/2013, Artikel 2 Absatz 2 Buchstabe h, und EN 15194 (Anfahrhilfe bis 6 km/h)</translation>
    </message>
    <message>
        <source>UK electrically assisted pedal cycle</source>
        <translation>britisches Fahrrad mit elektrischer Tretunterstützung (EAPC)</translation>
    </message>
    <message>
        <source>The Electrically Assisted Pedal Cycles Regulations 1983, as amended in 2015</source>
        <translation>britische Electrically Assisted Pedal Cycles Regulations 1983, geändert 2015</translation>
    </message>
    <message>
        <source>US class 1 (pedal assist only, up to 20 mph)</source>
        <translation>US-Klasse 1 (nur Tretunterstützung, bis 20 mph)</translation>
    </message>
    <message>
        <source>US state three-class electric bicycle laws (e.g. California Vehicle Code section 312.5); 750 W: 15 U.S.C. 2085</source>
        <translation>Gesetze der US-Bundesstaaten mit drei E-Bike-Klassen (z. B. California Vehicle Code, Abschnitt 312.5); 750 W: 15 U.S.C. 2085</translation>
    </message>
    <message>
        <source>US class 2 (throttle up to 20 mph)</source>
        <translation>US-Klasse 2 (Gasgriff bis 20 mph)</translation>
    </message>
    <message>
        <source>US class 3 (pedal assist only, up to 28 mph)</source>
        <translation>US-Klasse 3 (nur Tretunterstützung, bis 28 mph)</translation>
    </message>
    <message>
        <source>Low Battery Cutoff %1 V is %2 per cell on %3, below the safe minimum of %4 per cell.</source>
        <translation>Abschaltspannung %1 V ergibt %2 pro Zelle bei %3 und liegt unter dem sicheren Minimum von %4 pro Zelle.</translation>
    </message>
    <message>
        <source>Low Battery Cutoff %1 V is %2 per cell on %3, below the usual cut-off of %4 per cell.</source>
        <translation>Abschaltspannung %1 V ergibt %2 pro Zelle bei %3 und liegt unter der üblichen Abschaltspannung von %4 pro Zelle.</translation>
    </message>
    <message>
        <source>A profile cannot show whether a throttle is fitted; if one is, a throttle may only act as walk assistance up to %1, and its Speed Limit is %2.</source>
        <translation>Ein Profil kann nicht zeigen, ob ein Gasgriff verbaut ist. Falls ja, darf er nur als Schiebehilfe bis %1 wirken, und seine Höchstgeschwindigkeit ist %2.</translation>
    </message>
    <message>
        <source>A profile cannot show whether a throttle is fitted; if one is, a throttle may only act as walk assistance up to %1, and its Speed Limit is left to the display.</source>
        <translation>Ein Profil kann nicht zeigen, ob ein Gasgriff verbaut ist. Falls ja, darf er nur als Schiebehilfe bis %1 wirken, und seine Höchstgeschwindigkeit bestimmt das Display.</translation>
    </message>
    <message>
        <source>A profile cannot show whether a throttle is fitted; if one is, no throttle may drive the bike, and its Speed Limit is %1.</source>
        <translation>Ein Profil kann nicht zeigen, ob ein Gasgriff verbaut ist. Falls ja, darf er das Rad nicht antreiben, und seine Höchstgeschwindigkeit ist %1.</translation>
    </message>
    <message>
        <source>A profile cannot show whether a throttle is fitted; if one is, no throttle may drive the bike, and its Speed Limit is left to the display.</source>
        <translation>Ein Profil kann nicht zeigen, ob ein Gasgriff verbaut ist. Falls ja, darf er das Rad nicht antreiben, und seine Höchstgeschwindigkeit bestimmt das Display.</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>  Unit: </source>
        <translation>  Einheit: </translation>
    </message>
    <message>
        <source>pack: </source>
        <translation>Akku: </translation>
    </message>
    <message>
        <source>no pack given</source>
        <translation>kein Akku angegeben</translation>
    </message>
    <message>
        <source>region: </source>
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
        <source>no setting has the key or caption &apos;%1&apos;</source>
        <translation>keine Einstellung hat den Schlüssel oder die Beschriftung &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--pack wants CELLS S-CHEMISTRY (li-ion, lifepo4, lead-acid) such as 13S-li-ion, or none, not &apos;%1&apos;</source>
        <translation>--pack erwartet ZELLEN S-CHEMIE (li-ion, lifepo4, lead-acid) wie 13S-li-ion, oder none, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--region wants one of %1, not &apos;%2&apos;</source>
        <translation>--region erwartet eines von %1, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <source>  2  usage, or a file that cannot be read or written
  3  the port cannot be opened
  4  no answer or a broken exchange within the time-out
</source>
        <translation>  2  Aufruf, oder eine Datei, die nicht gelesen oder geschrieben werden kann
  3  der Anschluss kann nicht geöffnet werden
  4  keine Antwort oder ein abgebrochener Austausch innerhalb der Zeitgrenze
</translation>
    </message>
    <message>
        <source>The serial ports the system reports, one a line: the name, a tab and what is
known about the port (description, manufacturer, USB vendor:product, serial).
</source>
        <translation>Die seriellen Schnittstellen, die das System meldet, eine pro Zeile: der Name,
ein Tabulator und was über den Anschluss bekannt ist (Beschreibung, Hersteller,
USB-Hersteller:Produkt, Seriennummer).
</translation>
    </message>
    <message>
        <source>  0  done
  2  usage, or standard output cannot be written
</source>
        <translation>  0  erledigt
  2  Aufruf, oder die Standardausgabe kann nicht geschrieben werden
</translation>
    </message>
    <message>
        <source>The controller&apos;s identity, one &quot;Label: value&quot; line each, with the window&apos;s
labels.
</source>
        <translation>Die Kennung des Controllers, je eine Zeile &quot;Label: value&quot;, mit den
Beschriftungen des Fensters auf Englisch.
</translation>
    </message>
    <message>
        <source>  0  done
</source>
        <translation>  0  erledigt
</translation>
    </message>
    <message>
        <source>  0  written, and read back equal
  1  the read-back differs, the controller rejected a block, or the check
     found an error (nothing sent)
</source>
        <translation>  0  geschrieben und gleich zurückgelesen
  1  das Zurückgelesene weicht ab, der Controller hat einen Block abgelehnt,
     oder die Prüfung hat einen Fehler gefunden (nichts gesendet)
</translation>
    </message>
    <message>
        <source>  0  equal
  1  a field differs
</source>
        <translation>  0  gleich
  1  ein Feld weicht ab
</translation>
    </message>
    <message>
        <source>The fields in which FILE.el differs from the controller or from OTHER.el,
one a line: block, field, key and both values, separated by tabs; list
fields by their text.
</source>
        <translation>Die Felder, in denen FILE.el vom Controller oder von OTHER.el abweicht, eines
pro Zeile: Block, Feld, Schlüssel und beide Werte, durch Tabulatoren getrennt;
Listenfelder mit ihrem Text.
</translation>
    </message>
    <message>
        <source>  0  the keys are set
  2  usage, an unknown key, a value out of range, or a file that
     cannot be read or written; the file stays as it was
</source>
        <translation>  0  die Schlüssel sind gesetzt
  2  Aufruf, ein unbekannter Schlüssel, ein Wert außerhalb des Bereichs, oder eine
     Datei, die nicht gelesen oder geschrieben werden kann; die Datei bleibt, wie
     sie war
</translation>
    </message>
    <message>
        <source>Checks the profile&apos;s settings against each other and, when given, the
controller&apos;s identity, the battery pack and a region&apos;s rules for an
electrically assisted bicycle: one finding a line (severity, rule, keys,
message), separated by tabs. Regional findings are not legal advice.
</source>
        <translation>Prüft die Einstellungen des Profils gegeneinander und, wenn angegeben, gegen die
Kennung des Controllers, den Akku und die Regeln einer Region für ein Fahrrad
mit Tretunterstützung: ein Befund pro Zeile (Schwere, Regel, Schlüssel,
Meldung), durch Tabulatoren getrennt. Regionale Befunde sind keine
Rechtsberatung.
</translation>
    </message>
    <message>
        <source>  0  no error found
  1  an error found
</source>
        <translation>  0  kein Fehler gefunden
  1  ein Fehler gefunden
</translation>
    </message>
    <message>
        <source>  0  done
  2  usage, or no setting of that name
</source>
        <translation>  0  erledigt
  2  Aufruf, oder keine Einstellung dieses Namens
</translation>
    </message>
    <message>
        <source>The journal&apos;s jobs, newest first, one a line: number, time, label,
controller, result and the fields changed, separated by tabs.
</source>
        <translation>Die Vorgänge des Journals, neueste zuerst, einer pro Zeile: Nummer, Zeit,
Radbezeichnung, Controller, Ergebnis und die geänderten Felder, durch Tabulatoren
getrennt.
</translation>
    </message>
    <message>
        <source>  0  done
  2  usage, or a journal that cannot be read
</source>
        <translation>  0  erledigt
  2  Aufruf, oder ein Journal, das nicht gelesen werden kann
</translation>
    </message>
    <message>
        <source>  0  done
  2  usage, no such job, or a file that cannot be read or written
</source>
        <translation>  0  erledigt
  2  Aufruf, kein solcher Vorgang, oder eine Datei, die nicht gelesen oder
     geschrieben werden kann
</translation>
    </message>
    <message>
        <source>Profile keys (section, key, field, range, default), for torvik-cli set:

</source>
        <translation>Profilschlüssel (Abschnitt, Schlüssel, Feld, Bereich, Standard), für torvik-cli set:

</translation>
    </message>
    <message>
        <source>Options:
</source>
        <translation>Optionen:
</translation>
    </message>
    <message>
        <source>Exit codes:
</source>
        <translation>Rückgabewerte:
</translation>
    </message>
    <message>
        <source> (torvik-cli --help tells more)</source>
        <translation> (torvik-cli --help sagt mehr)</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unbekannter Befehl &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Backup folder: </source>
        <translation>Sicherungsordner: </translation>
    </message>
    <message>
        <source>Journal: </source>
        <translation>Journal: </translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>%1 does not take --%2</source>
        <translation>%1 nimmt kein --%2</translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation>--%1 ist mehr als einmal angegeben</translation>
    </message>
    <message>
        <source>%1 takes neither --port nor --demo</source>
        <translation>%1 nimmt weder --port noch --demo</translation>
    </message>
    <message>
        <source>give either --port or --demo, not both</source>
        <translation>geben Sie entweder --port oder --demo an, nicht beides</translation>
    </message>
    <message>
        <source>%1 needs --port DEVICE or --demo</source>
        <translation>%1 braucht --port DEVICE oder --demo</translation>
    </message>
    <message>
        <source>%1 needs FILE.el and KEY=VALUE</source>
        <translation>%1 braucht FILE.el und KEY=VALUE</translation>
    </message>
    <message>
        <source>%1 needs FILE.el and --port DEVICE, --demo or OTHER.el</source>
        <translation>%1 braucht FILE.el und --port DEVICE, --demo oder OTHER.el</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 braucht %2</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 exists; --backup names a new file (--force replaces it)</source>
        <translation>%1 existiert; --backup nennt eine neue Datei (--force ersetzt sie)</translation>
    </message>
    <message>
        <source>%1 is not a regular file and cannot take a backup</source>
        <translation>%1 ist keine reguläre Datei und kann keine Sicherung aufnehmen</translation>
    </message>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: %2 block cannot be sent: %3</source>
        <translation>%1: Block %2 kann nicht gesendet werden: %3</translation>
    </message>
    <message>
        <source>identity read</source>
        <translation>Kennung gelesen</translation>
    </message>
    <message>
        <source>%1 read</source>
        <translation>%1 gelesen</translation>
    </message>
    <message>
        <source>%1 written</source>
        <translation>%1 geschrieben</translation>
    </message>
    <message>
        <source>Opening %1...</source>
        <translation>%1 wird geöffnet...</translation>
    </message>
    <message>
        <source>Asking for the controller&apos;s identity</source>
        <translation>Kennung des Controllers wird abgefragt</translation>
    </message>
    <message>
        <source>Reading %1</source>
        <translation>%1 wird gelesen</translation>
    </message>
    <message>
        <source>Writing %1</source>
        <translation>%1 wird geschrieben</translation>
    </message>
    <message>
        <source>no answer from the controller on %1 within %2</source>
        <translation>keine Antwort vom Controller an %1 innerhalb von %2</translation>
    </message>
    <message>
        <source>the controller did not answer the %1 read within %2</source>
        <translation>der Controller hat das Lesen von %1 nicht innerhalb von %2 beantwortet</translation>
    </message>
    <message>
        <source>the controller did not answer the %1 write within %2</source>
        <translation>der Controller hat das Schreiben von %1 nicht innerhalb von %2 beantwortet</translation>
    </message>
    <message>
        <source>%1: the port failed between two exchanges: %2</source>
        <translation>%1: der Anschluss ist zwischen zwei Austauschen ausgefallen: %2</translation>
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
        <source>the port closed during the exchange</source>
        <translation>der Anschluss wurde während des Austauschs geschlossen</translation>
    </message>
    <message>
        <source>; already done: </source>
        <translation>; bereits erledigt: </translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>der Ordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>nothing was sent</source>
        <translation>nichts wurde gesendet</translation>
    </message>
    <message>
        <source>the controller rejected the %1 write: %2</source>
        <translation>der Controller hat das Schreiben von %1 abgelehnt: %2</translation>
    </message>
    <message>
        <source>between what was written and what was read back (written, read)</source>
        <translation>zwischen Geschriebenem und Zurückgelesenem (geschrieben, gelesen)</translation>
    </message>
    <message>
        <source>nothing was compared</source>
        <translation>nichts wurde verglichen</translation>
    </message>
    <message>
        <source>between %1 and the controller (file, controller)</source>
        <translation>zwischen %1 und dem Controller (Datei, Controller)</translation>
    </message>
    <message>
        <source>the controller</source>
        <translation>dem Controller</translation>
    </message>
    <message>
        <source>between %1 and %2</source>
        <translation>zwischen %1 und %2</translation>
    </message>
    <message>
        <source>%1: cannot be written: %2</source>
        <translation>%1: kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>give either --json or --csv, not both</source>
        <translation>geben Sie entweder --json oder --csv an, nicht beides</translation>
    </message>
    <message>
        <source>--since wants a date YYYY-MM-DD, not &apos;%1&apos;</source>
        <translation>--since erwartet ein Datum JJJJ-MM-TT, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>JOB is a job&apos;s number as history gives it, not &apos;%1&apos;</source>
        <translation>JOB ist die Nummer eines Vorgangs, wie history sie angibt, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>sheet needs --output FILE.pdf</source>
        <translation>sheet braucht --output FILE.pdf</translation>
    </message>
    <message>
        <source>the journal holds no job %1</source>
        <translation>das Journal enthält keinen Vorgang %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no profile key (torvik-cli help keys lists them)</source>
        <translation>&apos;%1&apos; ist kein Profilschlüssel (torvik-cli help keys listet sie auf)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a key of more than one section; write %2</source>
        <translation>&apos;%1&apos; ist ein Schlüssel mehrerer Abschnitte; schreiben Sie %2</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no KEY=VALUE</source>
        <translation>&apos;%1&apos; ist kein KEY=VALUE</translation>
    </message>
    <message>
        <source>%1 (%2) takes a whole number from %3 to %4</source>
        <translation>%1 (%2) nimmt eine ganze Zahl von %3 bis %4</translation>
    </message>
    <message>
        <source>%1, not &apos;%2&apos;</source>
        <translation>%1, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1, not %2</source>
        <translation>%1, nicht %2</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>keine solche Datei</translation>
    </message>
    <message>
        <source>The last line on standard output says how the command ended:
&quot;OK: ...&quot;, &quot;DIFFERENT: ...&quot; or &quot;FAILED: ...&quot;; with --json, the object&apos;s
&quot;result&quot; (&quot;ok&quot;, &quot;different&quot;, &quot;failed&quot;), &quot;exitCode&quot; and &quot;message&quot; say it.
</source>
        <translation>Die letzte Zeile der Standardausgabe sagt, wie der Befehl endete:
&quot;OK: ...&quot;, &quot;DIFFERENT: ...&quot; oder &quot;FAILED: ...&quot;; mit --json sagen es
&quot;result&quot; (&quot;ok&quot;, &quot;different&quot;, &quot;failed&quot;), &quot;exitCode&quot; und &quot;message&quot; des Objekts.
</translation>
    </message>
    <message>
        <source>Reads the three blocks into a profile (42 keys, CR LF line ends), on
standard output or in FILE.el; an existing file keeps its other lines.
With the profile on standard output, the OK line goes to standard error
when that is a terminal.
</source>
        <translation>Liest die drei Blöcke in ein Profil (42 Schlüssel, CR-LF-Zeilenenden), auf die
Standardausgabe oder in FILE.el; eine vorhandene Datei behält ihre übrigen Zeilen.
Geht das Profil auf die Standardausgabe, geht die OK-Zeile auf die
Standardfehlerausgabe, wenn diese ein Terminal ist.
</translation>
    </message>
    <message>
        <source>Reads the three blocks and prints each field in which the controller differs
from FILE.el: block, field, key, file, controller. A profile that loading
changes is refused, each change named, before the controller is asked.
Several --port: each controller in turn (all at once with --parallel),
then a table of port, identity, backup and result.
</source>
        <translation>Liest die drei Blöcke und gibt jedes Feld aus, in dem der Controller von FILE.el
abweicht: Block, Feld, Schlüssel, Datei, Controller. Ein Profil, das das Laden
ändert, wird abgelehnt, jede Änderung genannt, bevor der Controller gefragt wird.
Mehrere --port: jeder Controller nacheinander (alle gleichzeitig mit
--parallel), dann eine Tabelle aus Anschluss, Kennung, Sicherung und Ergebnis.
</translation>
    </message>
    <message>
        <source>Usage: torvik-cli %1

%2
%3
</source>
        <translation>Aufruf: torvik-cli %1

%2
%3
</translation>
    </message>
    <message>
        <source>--port is given more than once</source>
        <translation>--port ist mehr als einmal angegeben</translation>
    </message>
    <message>
        <source>--parallel wants two or more --port</source>
        <translation>--parallel erwartet zwei oder mehr --port</translation>
    </message>
    <message>
        <source>--backup names one file; with several ports each backup goes to the backup folder</source>
        <translation>--backup nennt eine Datei; mit mehreren Anschlüssen geht jede Sicherung in den Sicherungsordner</translation>
    </message>
    <message>
        <source>pid %1</source>
        <translation>PID %1</translation>
    </message>
    <message>
        <source>%1 (pid %2)</source>
        <translation>%1 (PID %2)</translation>
    </message>
    <message>
        <source>another program may be reading the port: %1</source>
        <translation>möglicherweise liest ein anderes Programm den Anschluss: %1</translation>
    </message>
    <message>
        <source>%1 of %2 settings differ</source>
        <translation>%1 von %2 Einstellungen weichen ab</translation>
    </message>
    <message>
        <source>identity %1 read from %2</source>
        <translation>Kennung %1 von %2 gelesen</translation>
    </message>
    <message>
        <source>%1 settings read from %2 into %3</source>
        <translation>%1 Einstellungen von %2 in %3 gelesen</translation>
    </message>
    <message>
        <source>%1 settings read from %2</source>
        <translation>%1 Einstellungen von %2 gelesen</translation>
    </message>
    <message>
        <source>%1: %2, %3 = %4: the controller (%5) would refuse it: %6</source>
        <translation>%1: %2, %3 = %4: der Controller (%5) würde den Wert ablehnen: %6</translation>
    </message>
    <message>
        <source>%1 written and accepted</source>
        <translation>%1 geschrieben und angenommen</translation>
    </message>
    <message>
        <source>%1 refused with code %2 (%3)</source>
        <translation>%1 mit Code %2 abgelehnt (%3)</translation>
    </message>
    <message>
        <source>%1 refused with code %2</source>
        <translation>%1 mit Code %2 abgelehnt</translation>
    </message>
    <message>
        <source>%1 sent without an answer (it may or may not hold it)</source>
        <translation>%1 ohne Antwort gesendet (ob der Controller ihn enthält, ist offen)</translation>
    </message>
    <message>
        <source>%1 not sent</source>
        <translation>%1 nicht gesendet</translation>
    </message>
    <message>
        <source>nothing was written; the controller holds what it held before</source>
        <translation>nichts wurde geschrieben; der Controller enthält, was er vorher enthielt</translation>
    </message>
    <message>
        <source>the controller on %1 now holds part of the profile: %2</source>
        <translation>der Controller an %1 enthält jetzt einen Teil des Profils: %2</translation>
    </message>
    <message>
        <source>the backup of what it held before: %1</source>
        <translation>die Sicherung dessen, was er vorher enthielt: %1</translation>
    </message>
    <message>
        <source>to restore it: %1</source>
        <translation>zum Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>half written to %1: %2; restore: %3</source>
        <translation>halb an %1 geschrieben: %2; Wiederherstellen: %3</translation>
    </message>
    <message>
        <source>the settings check stopped the write; nothing was sent</source>
        <translation>die Prüfung der Einstellungen hat das Schreiben verhindert; nichts wurde gesendet</translation>
    </message>
    <message>
        <source>the controller answered the %1 write with code %2, neither acceptance nor a setting</source>
        <translation>der Controller hat das Schreiben von %1 mit Code %2 beantwortet, weder Annahme noch eine Einstellung</translation>
    </message>
    <message>
        <source>field: %1, %2 = %3</source>
        <translation>Feld: %1, %2 = %3</translation>
    </message>
    <message>
        <source>%1 settings written to %2 (not read back)</source>
        <translation>%1 Einstellungen an %2 geschrieben (nicht zurückgelesen)</translation>
    </message>
    <message>
        <source>the controller on %1 accepted all %2 settings, but reading them back failed; the backup of what it held before: %3</source>
        <translation>der Controller an %1 hat alle %2 Einstellungen angenommen, aber das Zurücklesen ist fehlgeschlagen; die Sicherung dessen, was er vorher enthielt: %3</translation>
    </message>
    <message>
        <source>%1 settings written to %2 and read back equal</source>
        <translation>%1 Einstellungen an %2 geschrieben und gleich zurückgelesen</translation>
    </message>
    <message>
        <source>%1 settings on %2 equal %3</source>
        <translation>%1 Einstellungen an %2 stimmen mit %3 überein</translation>
    </message>
    <message>
        <source>port</source>
        <translation>Anschluss</translation>
    </message>
    <message>
        <source>identity</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>torvik-cli gave no result</source>
        <translation>torvik-cli hat kein Ergebnis geliefert</translation>
    </message>
    <message>
        <source>%1 of %2 controllers failed</source>
        <translation>%1 von %2 Controllern fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 of %2 controllers differ</source>
        <translation>%1 von %2 Controllern weichen ab</translation>
    </message>
    <message>
        <source>%1 controllers done and equal</source>
        <translation>%1 Controller erledigt und gleich</translation>
    </message>
    <message>
        <source>%1 settings of %2 and %3 equal</source>
        <translation>%1 Einstellungen von %2 und %3 stimmen überein</translation>
    </message>
    <message>
        <source>%1 checked: no errors</source>
        <translation>%1 geprüft: keine Fehler</translation>
    </message>
    <message>
        <source>%1 checked: errors found</source>
        <translation>%1 geprüft: Fehler gefunden</translation>
    </message>
    <message>
        <source>settings explained</source>
        <translation>Einstellungen erklärt</translation>
    </message>
    <message>
        <source>setup sheet of job %1 written to %2</source>
        <translation>Einstellblatt des Vorgangs %1 in %2 geschrieben</translation>
    </message>
    <message numerus="yes">
        <source>the profile has %n error(s); nothing was sent (--force writes it anyway)</source>
        <translation>
            <numerusform>das Profil hat %n Fehler; nichts wurde gesendet (--force schreibt es trotzdem)</numerusform>
            <numerusform>das Profil hat %n Fehler; nichts wurde gesendet (--force schreibt es trotzdem)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the profile has %n warning(s); nothing was sent (--strict)</source>
        <translation>
            <numerusform>das Profil hat %n Warnung; nichts wurde gesendet (--strict)</numerusform>
            <numerusform>das Profil hat %n Warnungen; nichts wurde gesendet (--strict)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: loading changed %n value(s); nothing was sent (--strict)</source>
        <translation>
            <numerusform>%1: das Laden hat %n Wert geändert; nichts wurde gesendet (--strict)</numerusform>
            <numerusform>%1: das Laden hat %n Werte geändert; nichts wurde gesendet (--strict)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: loading changed %n value(s); %2 (--force uses the values as loaded)</source>
        <translation>
            <numerusform>%1: das Laden hat %n Wert geändert; %2 (--force verwendet den Wert wie geladen)</numerusform>
            <numerusform>%1: das Laden hat %n Werte geändert; %2 (--force verwendet die Werte wie geladen)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: --force: the %n changed value(s) are used as loaded</source>
        <translation>
            <numerusform>%1: --force: der %n geänderte Wert wird wie geladen verwendet</numerusform>
            <numerusform>%1: --force: die %n geänderten Werte werden wie geladen verwendet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n field(s) differ %1</source>
        <translation>
            <numerusform>%n Feld weicht %1 ab</numerusform>
            <numerusform>%n Felder weichen %1 ab</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n serial port(s) found</source>
        <translation>
            <numerusform>%n serielle Schnittstelle gefunden</numerusform>
            <numerusform>%n serielle Schnittstellen gefunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n old backup(s) removed; the newest %1 are kept</source>
        <translation>
            <numerusform>%n alte Sicherung entfernt; die neuesten %1 bleiben erhalten</numerusform>
            <numerusform>%n alte Sicherungen entfernt; die neuesten %1 bleiben erhalten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: the controller would refuse %n value(s) (%2); nothing was sent</source>
        <translation>
            <numerusform>%1: der Controller würde %n Wert ablehnen (%2); nichts wurde gesendet</numerusform>
            <numerusform>%1: der Controller würde %n Werte ablehnen (%2); nichts wurde gesendet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n key(s) set in %1</source>
        <translation>
            <numerusform>%n Schlüssel in %1 gesetzt</numerusform>
            <numerusform>%n Schlüssel in %1 gesetzt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n job(s) listed</source>
        <translation>
            <numerusform>%n Vorgang aufgelistet</numerusform>
            <numerusform>%n Vorgänge aufgelistet</numerusform>
        </translation>
    </message>
    <message>
        <source>The last line on standard output says how the command ended:
&quot;OK: ...&quot;, &quot;DIFFERENT: ...&quot; or &quot;FAILED: ...&quot;.
</source>
        <translation>Die letzte Zeile der Standardausgabe sagt, wie der Befehl endete:
&quot;OK: ...&quot;, &quot;DIFFERENT: ...&quot; oder &quot;FAILED: ...&quot;.
</translation>
    </message>
    <message>
        <source>The setup sheet of job JOB as PDF, for the customer: the shop (as set in the
window&apos;s File &gt; Journal...), label, date, operator, the controller, what
changed, the result and read-back, the check findings and a signature line;
then every setting by block and the technician&apos;s details.
</source>
        <translation>Das Einstellblatt des Vorgangs JOB als PDF, für die Kundschaft: die Werkstatt
(wie im Fenster unter Datei &gt; Journal... eingetragen), Radbezeichnung, Datum,
Bearbeiter, der Controller, was geändert wurde, Ergebnis und Zurücklesen, die
Befunde der Prüfung und eine Zeile für die Unterschrift; dann jede
Einstellung nach Block und die technischen Einzelheiten.
</translation>
    </message>
    <message>
        <source>--%1 wants seconds above 0 and up to 3600, not &apos;%2&apos;</source>
        <translation>--%1 erwartet Sekunden über 0 und bis 3600, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <source>the journal URL must not carry a password; put it in ~/.pgpass or PGPASSWORD</source>
        <translation>die Journal-URL darf kein Passwort enthalten; legen Sie es in ~/.pgpass oder PGPASSWORD ab</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;--%1&apos;.</source>
        <translation>Unerwarteter Wert nach &apos;--%1&apos;.</translation>
    </message>
    <message>
        <source>Missing value after &apos;--%1&apos;.</source>
        <translation>Fehlender Wert nach &apos;--%1&apos;.</translation>
    </message>
    <message>
        <source>A list (a range with items) takes one of its items as the window shows it (WD=700C; a speed
limit by its km/h: pas.SL=25) or #N, the item number the file stores (pas.SL=#11).

</source>
        <translation>Eine Liste (ein Bereich mit Einträgen) nimmt einen ihrer Einträge, wie das Fenster ihn zeigt
(WD=700C; eine Geschwindigkeitsgrenze in km/h: pas.SL=25), oder #N, die Nummer des Eintrags,
die die Datei speichert (pas.SL=#11).

</translation>
    </message>
    <message>
        <source>with several --port, each --port takes its own --label after it</source>
        <translation>mit mehreren --port bekommt jedes --port sein eigenes --label danach</translation>
    </message>
    <message>
        <source>with several --port, each --port takes its own --label after it (%1 has %2)</source>
        <translation>mit mehreren --port bekommt jedes --port sein eigenes --label danach (%1 hat %2)</translation>
    </message>
    <message>
        <source>Bound of each exchange with the controller (default 5).
The identity is asked for every 0.66 s until then.</source>
        <translation>Grenze jedes Austauschs mit dem Controller (Standard 5).
Die Kennung wird bis dahin alle 0.66 s abgefragt.</translation>
    </message>
    <message>
        <source>Appends every frame sent and received and every change
of the pending operation to FILE, as the window does.</source>
        <translation>Hängt jeden gesendeten und empfangenen Frame und jede
Änderung der laufenden Operation an FILE an, wie das Fenster.</translation>
    </message>
    <message>
        <source>Only errors: no steps, no results, no OK line; a
FAILED or DIFFERENT line still ends standard output.</source>
        <translation>Nur Fehler: keine Schritte, keine Ergebnisse, keine
OK-Zeile; eine Zeile FAILED oder DIFFERENT steht weiterhin
am Ende der Standardausgabe.</translation>
    </message>
    <message>
        <source>A profile value that loading changes (out of range,
missing, not a number) is an error; nothing is sent.</source>
        <translation>Ein Profilwert, den das Laden ändert (außerhalb des Bereichs,
fehlend, keine Zahl), ist ein Fehler; nichts wird gesendet.</translation>
    </message>
    <message>
        <source>Waits until the port appears (the cable plugged in),
saying so while it waits; at most SECONDS when given.</source>
        <translation>Wartet, bis der Anschluss erscheint (das Kabel eingesteckt),
und sagt das, während es wartet; höchstens SECONDS, wenn angegeben.</translation>
    </message>
    <message>
        <source>The journal: postgresql://user@host[:port]/dbname or a
SQLite file.</source>
        <translation>Das Journal: postgresql://user@host[:port]/dbname oder eine
SQLite-Datei.</translation>
    </message>
    <message>
        <source>With several --port, all controllers at once.</source>
        <translation>Mit mehreren --port alle Controller gleichzeitig.</translation>
    </message>
    <message>
        <source>The battery pack (13S-li-ion, 16S-lifepo4, 24S-lead-acid,
none); default: the window&apos;s choice.</source>
        <translation>Der Akku (13S-li-ion, 16S-lifepo4, 24S-lead-acid, none);
Standard: die Wahl im Fenster.</translation>
    </message>
    <message>
        <source>eu, uk, us-class1, us-class2, us-class3 or none;
default: the window&apos;s choice.</source>
        <translation>eu, uk, us-class1, us-class2, us-class3 oder none;
Standard: die Wahl im Fenster.</translation>
    </message>
    <message>
        <source>  5  stopped by SIGINT (Ctrl+C), SIGTERM or SIGHUP: no frame after it,
     the exchange in flight answered or timed out, and what was done
     reported; a second signal ends at once
</source>
        <translation>  5  angehalten durch SIGINT (Strg+C), SIGTERM oder SIGHUP: kein Frame
     danach, der laufende Austausch beantwortet oder abgelaufen, und was
     getan war, gemeldet; ein zweites Signal beendet sofort
</translation>
    </message>
    <message>
        <source>The language of messages and help (en, de); by default
the window&apos;s choice, else the system&apos;s.</source>
        <translation>Die Sprache von Meldungen und Hilfe (en, de); standardmäßig
die Wahl im Fenster, sonst die des Systems.</translation>
    </message>
    <message>
        <source>This help; after a command, that command&apos;s help (-h).</source>
        <translation>Diese Hilfe; nach einem Befehl die Hilfe dieses Befehls (-h).</translation>
    </message>
    <message>
        <source>The version (-v).</source>
        <translation>Die Version (-v).</translation>
    </message>
    <message>
        <source>The serial port: a name (ttyUSB0) or a path (/dev/rfcomm0);
TORVIK_PORT gives it when neither --port nor --demo is.</source>
        <translation>Die serielle Schnittstelle: ein Name (ttyUSB0) oder ein Pfad
(/dev/rfcomm0); TORVIK_PORT gibt sie an, wenn weder --port
noch --demo angegeben ist.</translation>
    </message>
    <message>
        <source>The built-in simulated controller instead of a port.</source>
        <translation>Der eingebaute simulierte Controller statt eines Anschlusses.</translation>
    </message>
    <message>
        <source>The serial ports the window&apos;s port list offers, one a line, with
their description where known.</source>
        <translation>Die seriellen Schnittstellen, die die Anschlussliste des Fensters anbietet,
eine pro Zeile, mit ihrer Beschreibung, wo bekannt.</translation>
    </message>
    <message>
        <source>One JSON object: the result and the ports.</source>
        <translation>Ein JSON-Objekt: das Ergebnis und die Schnittstellen.</translation>
    </message>
    <message>
        <source>The controller&apos;s identity.</source>
        <translation>Die Kennung des Controllers.</translation>
    </message>
    <message>
        <source>One JSON object: the result, the port and the identity
(maxCurrent a number, nominalVoltage its code and text).</source>
        <translation>Ein JSON-Objekt: das Ergebnis, der Anschluss und die Kennung
(maxCurrent als Zahl, nominalVoltage als Code und Text).</translation>
    </message>
    <message>
        <source>Reads the three blocks into a profile, on standard output or in FILE.el.</source>
        <translation>Liest die drei Blöcke in ein Profil, auf die Standardausgabe oder in FILE.el.</translation>
    </message>
    <message>
        <source>The file to write the profile to.</source>
        <translation>Die Datei, in die das Profil geschrieben wird.</translation>
    </message>
    <message>
        <source>One JSON object: the result, the port, the identity and
the settings by section and key (a list&apos;s value as its
code and its text) instead of the profile.</source>
        <translation>Ein JSON-Objekt: das Ergebnis, der Anschluss, die Kennung
und die Einstellungen nach Abschnitt und Schlüssel (der Wert
einer Liste als Code und Text) statt des Profils.</translation>
    </message>
    <message>
        <source>Saves what the controller holds as a backup, writes the profile block
by block, reads it back and compares it field by field. The write is
recorded in the journal. Several --port: each controller in turn.</source>
        <translation>Speichert, was der Controller enthält, als Sicherung, schreibt das Profil
Block für Block, liest es zurück und vergleicht es Feld für Feld. Der
Schreibvorgang wird im Journal erfasst. Mehrere --port: jeder Controller
nacheinander.</translation>
    </message>
    <message>
        <source>Checks the profile against the controller, saves what the controller holds
as a backup (its path printed as &quot;backup: PATH&quot;), writes Basic, Pedal
Assist and Throttle, each after the controller accepted the one before,
then reads them back and prints each field that differs: block, field, key,
written, read. A profile that loading changes (a value out of range,
missing or no item) is refused, each change named, and nothing is sent;
so is one whose check finds an error, and one with a value the controller
would refuse (a cut-off its nominal voltage does not allow). The write is
recorded in the journal.
When a write stops after the controller accepted a block, standard error
says what it now holds (each block accepted, refused with its code, or not
sent), where the backup is and the command that restores it.
Several --port: each controller in turn (all at once with --parallel),
then a table of port, identity, backup and result; the exit code is the
highest of them. A --label after a --port labels that controller.
</source>
        <translation>Prüft das Profil gegen den Controller, speichert, was der Controller enthält,
als Sicherung (ihr Pfad wird als &quot;backup: PATH&quot; ausgegeben), schreibt Basic,
Pedal Assist und Throttle, jeden Block, nachdem der Controller den vorigen
angenommen hat, liest sie dann zurück und gibt jedes abweichende Feld aus:
Block, Feld, Schlüssel, geschrieben, gelesen. Ein Profil, das das Laden ändert
(ein Wert außerhalb des Bereichs, fehlend oder kein Eintrag), wird abgelehnt,
jede Änderung genannt, und nichts wird gesendet; ebenso eines, dessen Prüfung
einen Fehler findet, und eines mit einem Wert, den der Controller ablehnen
würde (eine Abschaltspannung, die seine Nennspannung nicht erlaubt). Der
Schreibvorgang wird im Journal erfasst.
Bricht ein Schreibvorgang ab, nachdem der Controller einen Block angenommen
hat, nennt die Standardfehlerausgabe, was er jetzt enthält (jeder Block
angenommen, mit seinem Code abgelehnt oder nicht gesendet), wo die Sicherung
liegt und den Befehl, der sie wiederherstellt.
Mehrere --port: jeder Controller nacheinander (alle gleichzeitig mit
--parallel), dann eine Tabelle aus Anschluss, Kennung, Sicherung und Ergebnis;
der Rückgabewert ist der höchste davon. Ein --label nach einem --port
benennt diesen Controller.
</translation>
    </message>
    <message>
        <source>The new file for the backup, instead of the backup folder.</source>
        <translation>Die neue Datei für die Sicherung statt des Sicherungsordners.</translation>
    </message>
    <message>
        <source>Send a profile that loading changes, as loaded, or whose
check finds errors; --backup may replace an existing
regular file.</source>
        <translation>Ein Profil senden, das das Laden ändert, wie geladen, oder
dessen Prüfung Fehler findet; --backup darf eine vorhandene
reguläre Datei ersetzen.</translation>
    </message>
    <message>
        <source>No read-back.</source>
        <translation>Kein Zurücklesen.</translation>
    </message>
    <message>
        <source>A profile value that loading changes (out of range,
missing, not a number) is an error; nothing is sent;
a check warning stops the write too.</source>
        <translation>Ein Profilwert, den das Laden ändert (außerhalb des Bereichs,
fehlend, keine Zahl), ist ein Fehler; nichts wird gesendet;
auch eine Warnung der Prüfung hält das Schreiben auf.</translation>
    </message>
    <message>
        <source>The battery pack for the check (13S-li-ion, 16S-lifepo4,
24S-lead-acid, none); default: the window&apos;s choice.</source>
        <translation>Der Akku für die Prüfung (13S-li-ion, 16S-lifepo4,
24S-lead-acid, none); Standard: die Wahl im Fenster.</translation>
    </message>
    <message>
        <source>The region for the check (eu, uk, us-class1, us-class2,
us-class3, none); default: the window&apos;s choice.</source>
        <translation>Die Region für die Prüfung (eu, uk, us-class1, us-class2,
us-class3, none); Standard: die Wahl im Fenster.</translation>
    </message>
    <message>
        <source>The bike&apos;s label for the journal and the backup&apos;s name;
after a --port, that controller&apos;s label.</source>
        <translation>Die Radbezeichnung für das Journal und den Namen der
Sicherung; nach einem --port die Radbezeichnung am Controller dieses Ports.</translation>
    </message>
    <message>
        <source>Who did the write, for the journal.</source>
        <translation>Wer geschrieben hat, für das Journal.</translation>
    </message>
    <message>
        <source>One JSON object: the result, the port, the identity, the
backup, the findings, the differences and, after a
stopped write, each block&apos;s state and the restore command.</source>
        <translation>Ein JSON-Objekt: das Ergebnis, der Anschluss, die Kennung,
die Sicherung, die Befunde, die Unterschiede und, nach einem
abgebrochenen Schreibvorgang, der Zustand jedes Blocks und
der Befehl zur Wiederherstellung.</translation>
    </message>
    <message>
        <source>Compares what the controller holds with the profile.</source>
        <translation>Vergleicht, was der Controller enthält, mit dem Profil.</translation>
    </message>
    <message>
        <source>Compare with a profile that loading changes, as loaded.</source>
        <translation>Mit einem Profil vergleichen, das das Laden ändert, wie
geladen.</translation>
    </message>
    <message>
        <source>One JSON object: the result, the port, the identity and
the differences.</source>
        <translation>Ein JSON-Objekt: das Ergebnis, der Anschluss, die Kennung
und die Unterschiede.</translation>
    </message>
    <message>
        <source>The fields that differ: block, field, profile key and both values,
separated by tabs.</source>
        <translation>Die abweichenden Felder: Block, Feld, Profilschlüssel und beide Werte,
durch Tabulatoren getrennt.</translation>
    </message>
    <message>
        <source>One JSON object: the result, both sides and the
differences.</source>
        <translation>Ein JSON-Objekt: das Ergebnis, beide Seiten und die
Unterschiede.</translation>
    </message>
    <message>
        <source>Checks the profile&apos;s settings against each other and, when given, the
controller&apos;s identity, the battery pack and a region&apos;s rules: one
finding a line (severity, rule, keys, message), separated by tabs.</source>
        <translation>Prüft die Einstellungen des Profils gegeneinander und, wenn angegeben,
gegen die Kennung des Controllers, den Akku und die Regeln einer Region:
ein Befund pro Zeile (Schwere, Regel, Schlüssel, Meldung), durch
Tabulatoren getrennt.</translation>
    </message>
    <message>
        <source>The findings as JSON.</source>
        <translation>Die Befunde als JSON.</translation>
    </message>
    <message>
        <source>What each setting means, its unit, range and default; KEY is a
profile key (LC, pas.SL), a caption (Stop Delay) or a field name.</source>
        <translation>Was jede Einstellung bedeutet, ihre Einheit, ihr Bereich und Standardwert;
KEY ist ein Profilschlüssel (LC, pas.SL), eine Beschriftung (Stop Delay)
oder ein Feldname.</translation>
    </message>
    <message>
        <source>What every setting, or the one whose profile key (as set takes it: LC,
pas.SL), caption or field name is KEY, means, with its unit, range and
default.
</source>
        <translation>Was jede Einstellung bedeutet, oder die, deren Profilschlüssel (wie set ihn
nimmt: LC, pas.SL), Beschriftung oder Feldname KEY ist, mit Einheit, Bereich
und Standardwert.
</translation>
    </message>
    <message>
        <source>The explanations as JSON.</source>
        <translation>Die Erklärungen als JSON.</translation>
    </message>
    <message>
        <source>The journal&apos;s jobs, newest first: number, time, label, controller,
result and the fields changed, separated by tabs.</source>
        <translation>Die Vorgänge des Journals, neueste zuerst: Nummer, Zeit, Radbezeichnung,
Controller, Ergebnis und die geänderten Felder, durch Tabulatoren getrennt.</translation>
    </message>
    <message>
        <source>Only jobs whose label holds TEXT.</source>
        <translation>Nur Vorgänge, deren Radbezeichnung TEXT enthält.</translation>
    </message>
    <message>
        <source>Only jobs from this date (YYYY-MM-DD) on.</source>
        <translation>Nur Vorgänge ab diesem Datum (YYYY-MM-DD).</translation>
    </message>
    <message>
        <source>The jobs as JSON.</source>
        <translation>Die Vorgänge als JSON.</translation>
    </message>
    <message>
        <source>The jobs as CSV.</source>
        <translation>Die Vorgänge als CSV.</translation>
    </message>
    <message>
        <source>The setup sheet of a job as PDF.</source>
        <translation>Das Einstellblatt eines Vorgangs als PDF.</translation>
    </message>
    <message>
        <source>The PDF file to write.</source>
        <translation>Die PDF-Datei, die geschrieben wird.</translation>
    </message>
    <message>
        <source>Changes keys of a profile in place, within the editor&apos;s ranges.</source>
        <translation>Ändert Schlüssel eines Profils an Ort und Stelle, in den Bereichen des
Editors.</translation>
    </message>
    <message>
        <source>Changes keys of the profile FILE.el in place, keeping every other line, the
line ends and the encoding. VALUE is a whole number in the key&apos;s range; for
a list, one of its items as the window shows it (WD=700C, SMM=&quot;By Motor
Phase&quot;, a speed limit by its km/h: pas.SL=25) or #N, the item number the
file stores (pas.SL=#11). A key that two sections hold (SL, DA, SC) is
written pas.SL or throttle.SL. Each change is printed before and after,
a list&apos;s in the window&apos;s words with its number. Nothing is written unless
every KEY=VALUE is good. torvik-cli help keys lists the keys.
</source>
        <translation>Ändert Schlüssel des Profils FILE.el an Ort und Stelle und behält jede andere
Zeile, die Zeilenenden und die Kodierung. VALUE ist eine ganze Zahl im Bereich
des Schlüssels; bei einer Liste einer ihrer Einträge, wie das Fenster ihn zeigt
(WD=700C, SMM=&quot;By Motor Phase&quot;, eine Geschwindigkeitsgrenze in km/h:
pas.SL=25), oder #N, die Nummer des Eintrags, die die Datei speichert
(pas.SL=#11). Ein Schlüssel in zwei Abschnitten (SL, DA, SC) wird pas.SL oder
throttle.SL geschrieben. Jede Änderung wird mit vorher und nachher ausgegeben,
die einer Liste in den Worten des Fensters mit ihrer Nummer. Nichts wird
geschrieben, wenn nicht jedes KEY=VALUE gültig ist. torvik-cli help keys
listet die Schlüssel.
</translation>
    </message>
    <message>
        <source>Usage: torvik-cli COMMAND [OPTIONS]

Reads, writes and compares the settings of an electric-bicycle motor
controller over a serial port, without a window.

Commands:
</source>
        <translation>Aufruf: torvik-cli BEFEHL [OPTIONEN]

Liest, schreibt und vergleicht die Einstellungen eines E-Bike-Motorcontrollers
über eine serielle Schnittstelle, ohne Fenster.

Befehle:
</translation>
    </message>
    <message>
        <source>  help [COMMAND | keys]
      A command&apos;s usage, options and exit codes (also COMMAND --help), or
      the profile keys with their ranges.
</source>
        <translation>  help [COMMAND | keys]
      Aufruf, Optionen und Rückgabewerte eines Befehls (auch COMMAND --help),
      oder die Profilschlüssel mit ihren Bereichen.
</translation>
    </message>
    <message>
        <source>
The other options belong to one command or a few: torvik-cli help COMMAND
lists them.

</source>
        <translation>
Die übrigen Optionen gehören zu einem Befehl oder wenigen: torvik-cli help
COMMAND nennt sie.

</translation>
    </message>
    <message>
        <source>
Exit codes:
  0  done, and equal
  1  a difference (diff, verify, write&apos;s read-back), a rejection by the
     controller, or a check error (check; write sends nothing)
  2  usage, or a file that cannot be read or written
  3  the port cannot be opened
  4  no answer or a broken exchange within the time-out
</source>
        <translation>
Rückgabewerte:
  0  erledigt, und gleich
  1  ein Unterschied (diff, verify, Zurücklesen von write), eine Ablehnung durch
     den Controller, oder ein Fehler der Prüfung (check; write sendet nichts)
  2  Aufruf, oder eine Datei, die nicht gelesen oder geschrieben werden kann
  3  der Anschluss kann nicht geöffnet werden
  4  keine Antwort oder ein abgebrochener Austausch innerhalb der Zeitgrenze
</translation>
    </message>
    <message>
        <source>standard output cannot be written: %1</source>
        <translation>die Standardausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>waiting for %1 to appear (plug the cable in; Ctrl+C ends the wait)...</source>
        <translation>warte, bis %1 erscheint (Kabel einstecken; Strg+C beendet das Warten)...</translation>
    </message>
    <message>
        <source>waiting up to %1 for %2 to appear (plug the cable in)...</source>
        <translation>warte bis zu %1, bis %2 erscheint (Kabel einstecken)...</translation>
    </message>
    <message>
        <source>%1 appeared</source>
        <translation>%1 ist erschienen</translation>
    </message>
    <message>
        <source>%1 did not appear within %2</source>
        <translation>%1 ist innerhalb von %2 nicht erschienen</translation>
    </message>
    <message>
        <source>%1 (%2) takes one of its items as the window shows it, or #N for the item number the file stores, not &apos;%3&apos;: %4</source>
        <translation>%1 (%2) nimmt einen seiner Einträge, wie das Fenster ihn zeigt, oder #N für die Nummer des Eintrags, die die Datei speichert, nicht &apos;%3&apos;: %4</translation>
    </message>
    <message>
        <source>%1: cannot be changed now</source>
        <translation>%1: kann jetzt nicht geändert werden</translation>
    </message>
    <message>
        <source>%1 (pid %2) is changing it; nothing was written</source>
        <translation>%1 (pid %2) ändert sie gerade; nichts wurde geschrieben</translation>
    </message>
    <message>
        <source>stopped by %1</source>
        <translation>angehalten durch %1</translation>
    </message>
    <message>
        <source>No port is given: plug the cable in, find its port with torvik-cli ports and give it with --port.</source>
        <translation>Kein Anschluss angegeben: Kabel einstecken, seinen Anschluss mit torvik-cli ports finden und mit --port angeben.</translation>
    </message>
    <message>
        <source>There is no device %1: plug the cable in and find its port with torvik-cli ports, or wait for it with --wait.</source>
        <translation>Es gibt kein Gerät %1: Kabel einstecken und seinen Anschluss mit torvik-cli ports finden, oder mit --wait darauf warten.</translation>
    </message>
    <message>
        <source>%1 is in use by %2: close that program, then run the command again.</source>
        <translation>%1 wird von %2 benutzt: dieses Programm schließen, dann den Befehl erneut ausführen.</translation>
    </message>
    <message>
        <source>%1 could not be opened: close any other program that may use it (a terminal program, a modem manager), plug the cable in again, then run the command again.</source>
        <translation>%1 konnte nicht geöffnet werden: jedes andere Programm schließen, das ihn benutzen könnte (ein Terminalprogramm, ein Modem-Manager), das Kabel neu einstecken, dann den Befehl erneut ausführen.</translation>
    </message>
    <message>
        <source>ModemManager is trying %1 as a modem: wait a few seconds, then run the command again; to keep it away from the cable, run &quot;sudo systemctl disable --now ModemManager&quot;.</source>
        <translation>ModemManager prüft %1 als Modem: einige Sekunden warten, dann den Befehl erneut ausführen; damit er das Kabel in Ruhe lässt, „sudo systemctl disable --now ModemManager“ ausführen.</translation>
    </message>
    <message>
        <source>%1 was changed; only the report of the change could not be written</source>
        <translation>%1 wurde geändert; nur die Meldung der Änderung konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Only the newest N jobs.</source>
        <translation>Nur die neuesten N Vorgänge.</translation>
    </message>
    <message>
        <source>--label is %1 characters long; the journal takes at most %2; nothing was sent</source>
        <translation>--label ist %1 Zeichen lang; das Journal nimmt höchstens %2; nichts wurde gesendet</translation>
    </message>
    <message>
        <source>--operator is %1 characters long; the journal takes at most %2; nothing was sent</source>
        <translation>--operator ist %1 Zeichen lang; das Journal nimmt höchstens %2; nichts wurde gesendet</translation>
    </message>
    <message>
        <source>--limit wants a number of jobs above 0, not &apos;%1&apos;</source>
        <translation>--limit erwartet eine Anzahl von Vorgängen über 0, nicht &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>CompareWindow</name>
    <message>
        <source>All %1 settings %2 match the editor.</source>
        <translation>Alle %1 Einstellungen %2 stimmen mit dem Editor überein.</translation>
    </message>
    <message>
        <source>&amp;Apply to Editor</source>
        <translation>In den Editor &amp;übernehmen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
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
    <name>ControllerCommands</name>
    <message>
        <source>&amp;Back Up...</source>
        <translation>&amp;Sichern...</translation>
    </message>
    <message>
        <source>&amp;Verify</source>
        <translation>&amp;Verifizieren</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>Communication error!</source>
        <translation>Kommunikationsfehler!</translation>
    </message>
    <message>
        <source>Back Up</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>The controller&apos;s settings could not be backed up:
%1</source>
        <translation>Die Einstellungen des Controllers konnten nicht gesichert werden:
%1</translation>
    </message>
    <message>
        <source>The controller&apos;s settings were saved to
%1</source>
        <translation>Die Einstellungen des Controllers wurden gespeichert in
%1</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>on the controller</source>
        <translation>im Controller</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verifizieren</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>The settings read from the controller could not be backed up before this write:
%1

Write anyway?</source>
        <translation>Die aus dem Controller gelesenen Einstellungen konnten vor diesem Schreibvorgang nicht gesichert werden:
%1

Trotzdem schreiben?</translation>
    </message>
    <message numerus="yes">
        <source>

%n old backup(s) were removed; the newest %1 are kept.</source>
        <translation>
            <numerusform>

%n alte Sicherung wurde entfernt; die neuesten %1 bleiben erhalten.</numerusform>
            <numerusform>

%n alte Sicherungen wurden entfernt; die neuesten %1 bleiben erhalten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n setting(s) on the controller differ from the editor.</source>
        <translation>
            <numerusform>%n Einstellung im Controller weicht vom Editor ab.</numerusform>
            <numerusform>%n Einstellungen im Controller weichen vom Editor ab.</numerusform>
        </translation>
    </message>
    <message>
        <source>The controller did not answer within %1 s. Back Up was stopped; no backup was saved.</source>
        <translation>Der Controller hat nicht innerhalb von %1 s geantwortet. Sichern wurde abgebrochen; es wurde keine Sicherung gespeichert.</translation>
    </message>
    <message>
        <source>The controller did not answer within %1 s. Verify was stopped; nothing was compared.</source>
        <translation>Der Controller hat nicht innerhalb von %1 s geantwortet. Verifizieren wurde abgebrochen; es wurde nichts verglichen.</translation>
    </message>
</context>
<context>
    <name>ControllerInfo</name>
    <message>
        <source>%1Amps</source>
        <translation>%1 A</translation>
    </message>
</context>
<context>
    <name>EditorHistory</name>
    <message>
        <source>%1 settings</source>
        <translation>%1 Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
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
        <source>&apos;%1&apos; is no journal URL: postgresql://user@host[:port]/dbname</source>
        <translation>&apos;%1&apos; ist keine Journal-URL: postgresql://user@host[:port]/dbname</translation>
    </message>
    <message>
        <source>the journal URL must not carry a password; put it in ~/.pgpass or PGPASSWORD</source>
        <translation>die Journal-URL darf kein Passwort enthalten; tragen Sie es in ~/.pgpass oder PGPASSWORD ein</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: the port is outside 1 to 65535</source>
        <translation>&apos;%1&apos;: der Port liegt nicht zwischen 1 und 65535</translation>
    </message>
    <message>
        <source>journal %1: %2: %3</source>
        <translation>Journal %1: %2: %3</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>Job %1 shows &quot;incomplete&quot; in the journal: its end could not be recorded (%2).</source>
        <translation>Vorgang %1 steht im Journal als „incomplete“: sein Ende konnte nicht erfasst werden (%2).</translation>
    </message>
    <message>
        <source>The read-back of job %1 is not recorded in the journal (%2).</source>
        <translation>Das Zurücklesen von Vorgang %1 wird nicht im Journal erfasst (%2).</translation>
    </message>
    <message>
        <source>its schema version %1 needs a program that knows schema version %2 or newer; this one knows %3</source>
        <translation>seine Schemaversion %1 braucht ein Programm, das Schemaversion %2 oder neuer kennt; dieses kennt %3</translation>
    </message>
    <message>
        <source>journal %1: completing job %2: no such job</source>
        <translation>Journal %1: Abschluss von Vorgang %2: kein solcher Vorgang</translation>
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
        <translation>&amp;Radbezeichnung:</translation>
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
        <translation>Radbezeichnung enthält</translation>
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
        <translation>Radbezeichnung</translation>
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
        <source>PDF file (*.pdf)</source>
        <translation>PDF-Datei (*.pdf)</translation>
    </message>
    <message numerus="yes">
        <source>%n job(s) in %1</source>
        <translation>
            <numerusform>%n Vorgang in %1</numerusform>
            <numerusform>%n Vorgänge in %1</numerusform>
        </translation>
    </message>
    <message>
        <source>name, address, phone: printed at the top of the setup sheet</source>
        <translation>Name, Anschrift, Telefon: oben auf dem Einstellblatt gedruckt</translation>
    </message>
    <message>
        <source>S&amp;hop:</source>
        <translation>&amp;Werkstatt:</translation>
    </message>
    <message>
        <source>Save as &amp;PDF...</source>
        <translation>Als &amp;PDF speichern...</translation>
    </message>
    <message>
        <source>Save Setup Sheet as PDF</source>
        <translation>Einstellblatt als PDF speichern</translation>
    </message>
    <message>
        <source>Setup Sheet</source>
        <translation>Einstellblatt</translation>
    </message>
    <message>
        <source>The setup sheet was saved to
%1</source>
        <translation>Das Einstellblatt wurde gespeichert unter
%1</translation>
    </message>
    <message>
        <source>any</source>
        <translation>beliebig</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Counting the jobs in %1...</source>
        <translation>Die Vorgänge in %1 werden gezählt...</translation>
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
        <source>%1 is not a serial device: choose the cable&apos;s port.</source>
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
    <message>
        <source>The braille display service brltty took the adapter: run &quot;sudo apt-get remove brltty&quot; (unless a braille display is used here), then plug the cable in again.</source>
        <translation>Der Braillezeilen-Dienst brltty hat den Adapter belegt: „sudo apt-get remove brltty“ ausführen (sofern hier keine Braillezeile benutzt wird), dann das Kabel erneut einstecken.</translation>
    </message>
    <message>
        <source>ModemManager is trying %1 as a modem: wait a few seconds, then click Connect again; to keep it away from the cable, run &quot;sudo systemctl disable --now ModemManager&quot;.</source>
        <translation>ModemManager prüft %1 als Modem: einige Sekunden warten, dann erneut auf Verbinden klicken; damit er das Kabel in Ruhe lässt, „sudo systemctl disable --now ModemManager“ ausführen.</translation>
    </message>
    <message>
        <source>Your user was added to the group %1 after this login: log out and in again, or run &quot;sg %1 %2&quot;.</source>
        <translation>Ihr Benutzer wurde nach dieser Anmeldung zur Gruppe %1 hinzugefügt: ab- und wieder anmelden oder „sg %1 %2“ ausführen.</translation>
    </message>
    <message>
        <source>%1 is in use by another program: close that program, then click Connect again.</source>
        <translation>%1 wird von einem anderen Programm benutzt: Schließen Sie dieses Programm und klicken Sie erneut auf Verbinden.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Style &apos;%1&apos; not found.</source>
        <translation>Stil &apos;%1&apos; nicht gefunden.</translation>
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
        <source>Offer a simulated controller, &quot;Demo controller&quot;, at the top of the port list.</source>
        <translation>Einen simulierten Controller, &quot;Demo controller&quot;, oben in der Anschlussliste anbieten.</translation>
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
    <message numerus="yes">
        <source>cannot read %n picture(s): %1</source>
        <translation>
            <numerusform>%n Bild kann nicht gelesen werden: %1</numerusform>
            <numerusform>%n Bilder können nicht gelesen werden: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>the link to #%1 leads to no heading</source>
        <translation>der Verweis auf #%1 führt zu keiner Überschrift</translation>
    </message>
    <message>
        <source>cannot add the bookmarks: %1</source>
        <translation>die Lesezeichen können nicht hinzugefügt werden: %1</translation>
    </message>
</context>
<context>
    <name>PortList</name>
    <message>
        <source>Demo controller</source>
        <translation>Demo-Controller</translation>
    </message>
</context>
<context>
    <name>ProfileCommands</name>
    <message>
        <source>Torvik Program Profile (*.el)</source>
        <translation>Torvik-Programmprofil (*.el)</translation>
    </message>
    <message>
        <source>Select profile to load</source>
        <translation>Profil zum Laden wählen</translation>
    </message>
    <message>
        <source>Save profile</source>
        <translation>Profil speichern</translation>
    </message>
    <message>
        <source>File load error</source>
        <translation>Fehler beim Laden der Datei</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; not found!</source>
        <translation>Datei &quot;%1&quot; nicht gefunden!</translation>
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
        <source>Select profile to compare</source>
        <translation>Profil zum Vergleichen wählen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>in the file</source>
        <translation>in der Datei</translation>
    </message>
    <message>
        <source>Compare with File - </source>
        <translation>Mit Datei vergleichen - </translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message numerus="yes">
        <source>%n setting(s) in %1 differ from the editor. Check the values to take over and choose Apply to Editor; nothing is sent to the controller.</source>
        <translation>
            <numerusform>%n Einstellung in %1 weicht vom Editor ab. Haken Sie den zu übernehmenden Wert an und wählen Sie In den Editor übernehmen; an den Controller wird nichts gesendet.</numerusform>
            <numerusform>%n Einstellungen in %1 weichen vom Editor ab. Haken Sie die zu übernehmenden Werte an und wählen Sie In den Editor übernehmen; an den Controller wird nichts gesendet.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>
%n key(s) of the file are missing or outside their range; the File column shows the value Load would give them.</source>
        <translation>
            <numerusform>
%n Schlüssel der Datei fehlt oder liegt außerhalb seines Bereichs; die Spalte Datei zeigt den Wert, den Laden ihm geben würde.</numerusform>
            <numerusform>
%n Schlüssel der Datei fehlen oder liegen außerhalb ihres Bereichs; die Spalte Datei zeigt den Wert, den Laden ihnen geben würde.</numerusform>
        </translation>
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
        <source>File &quot;%1&quot; is too large to be a profile (over 1 MiB).</source>
        <translation>Die Datei &quot;%1&quot; ist zu groß für ein Profil (über 1 MiB).</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; cannot be read</source>
        <translation>Die Datei &quot;%1&quot; kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is not a profile: it holds none of the sections [Basic], [Pedal Assist] and [Throttle Handle].</source>
        <translation>Die Datei &quot;%1&quot; ist kein Profil: Sie enthält keinen der Abschnitte [Basic], [Pedal Assist] und [Throttle Handle].</translation>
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
        <source>&apos;%1&apos; is not a whole number, default %2 used</source>
        <translation>&apos;%1&apos; ist keine ganze Zahl, Standardwert %2 verwendet</translation>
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
    <message>
        <source>the file is read-only</source>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>; its old content could not be written back either</source>
        <translation>; ihr alter Inhalt konnte auch nicht zurückgeschrieben werden</translation>
    </message>
</context>
<context>
    <name>QtUserDialogs</name>
    <message>
        <source>Open &amp;Folder</source>
        <translation>&amp;Ordner öffnen</translation>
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
        <translation>Der Anteil der Höchstgeschwindigkeit, bis zu dem der Motor in Unterstützungsstufe 0 hilft. Bei den meisten Displays bedeutet Stufe 0 keine Unterstützung: 0 lässt den Motor dort aus.</translation>
    </message>
    <message>
        <source>The share of the speed limit up to which the motor helps at assist level %1. Above that speed the motor stops helping at this level.</source>
        <translation>Der Anteil der Höchstgeschwindigkeit, bis zu dem der Motor in Unterstützungsstufe %1 hilft. Oberhalb dieser Geschwindigkeit unterstützt der Motor in dieser Stufe nicht mehr.</translation>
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
        <translation>Höchstgeschw. [%]</translation>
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
        <source>The battery voltage at which the controller stops driving the motor, so that the battery is not drained too deep. The choices depend on the controller&apos;s nominal voltage; too low a cut-off can harm the cells, too high a cut-off costs range.</source>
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
        <source>The most current the controller lets the motor draw from the battery. It sets the motor&apos;s overall strength and how hard the battery is loaded. Keep it within what the controller (its maximum current) and the battery are rated for.</source>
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
        <translation>Höchstgeschwindigkeit für PAS%1 außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>Assist %1 Speed Limit</source>
        <translation>Höchstgeschwindigkeit Stufe %1</translation>
    </message>
    <message>
        <source>percent of the speed limit</source>
        <translation>Prozent der Höchstgeschwindigkeit</translation>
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
        <translation>Die Radgröße, die auf dem Reifen steht. Der Controller berechnet daraus und aus dem Geschwindigkeitssensor die Geschwindigkeit; eine falsche Größe verfälscht die Geschwindigkeit und jede Höchstgeschwindigkeit. Sie wird in halben Zoll gesendet; 700C wird als 55 gesendet, zwischen 27 und 28 Zoll.</translation>
    </message>
    <message>
        <source>Speed Meter Type: </source>
        <translation>Tachoquelle: </translation>
    </message>
    <message>
        <source>Where the controller takes the bike&apos;s speed from: a sensor that counts a magnet on the wheel, a sensor inside a hub motor, or the motor&apos;s phases. It is sent in the top two bits of the byte it shares with the speed meter signals.</source>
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
        <translation>Wie viele Signale der Geschwindigkeitssensor pro Radumdrehung gibt, zum Beispiel die Zahl der Magnete am Rad. Eine falsche Zahl verfälscht die Geschwindigkeit und die Höchstgeschwindigkeiten.</translation>
    </message>
    <message>
        <source>By Display&apos;s Command (sent as 255) leaves it to the display.</source>
        <translation>„Vom Display“ (gesendet als 255) überlässt die Wahl dem Display.</translation>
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
        <source>The kind of pedal sensor fitted to the bike. With the wrong type the motor starts late, jerks or does not help at all; with None there is no pedal assist. It is sent as the item&apos;s number, 0 to 3.</source>
        <translation>Die Art des verbauten Tretsensors. Mit dem falschen Typ setzt der Motor spät ein, ruckelt oder hilft gar nicht; mit „Keiner“ gibt es keine Tretunterstützung. Er wird als Nummer des Eintrags gesendet, 0 bis 3.</translation>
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
        <source>The assist level pedal assist uses: the level chosen on the display while riding, or a fixed level 0 to 9 that ignores the display&apos;s choice. </source>
        <translation>Die Unterstützungsstufe der Tretunterstützung: die während der Fahrt am Display gewählte Stufe oder eine feste Stufe 0 bis 9, die die Wahl am Display übergeht. </translation>
    </message>
    <message>
        <source>Speed Limit error, please reset!</source>
        <translation>Fehler bei der Höchstgeschwindigkeit, bitte neu einstellen!</translation>
    </message>
    <message>
        <source>Speed Limit: </source>
        <translation>Höchstgeschwindigkeit: </translation>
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
        <translation>Ein Verhältnis von Kurbeldrehzahl zu Raddrehzahl, mal zehn (10 bis 80), gesendet als angezeigte Zahl. „Unbestimmt“ (gesendet als 255) legt kein festes Verhältnis fest.</translation>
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
        <source>How quickly the motor&apos;s help fades when you ease off, on a scale of 1 to 8. It is sent as the number shown.</source>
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
        <source>How long the motor&apos;s help takes to fade out when it stops. 0 stops it at once.</source>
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
        <source>What the throttle&apos;s position controls: Speed (the position sets the speed) or Current (the position sets the motor&apos;s pull, like an accelerator).</source>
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
        <translation>Fehler bei der Höchstgeschwindigkeit</translation>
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
        <source>By Display&apos;s Command</source>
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
        <source>the cut-offs the controller&apos;s nominal voltage allows, in volts: 18 to 22 (24V), 28 to 32 (36V), 38 to 45 (48-52V), 48 to 55 (60V); 18 to 60 before a controller answers</source>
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
    <message>
        <source>Assist %1 Current Limit [%]</source>
        <translation>Stromgrenze Stufe %1 [%]</translation>
    </message>
    <message>
        <source>Assist %1 Speed Limit [%]</source>
        <translation>Höchstgeschwindigkeit Stufe %1 [%]</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Einheit:</translation>
    </message>
    <message>
        <source>Range:</source>
        <translation>Bereich:</translation>
    </message>
    <message>
        <source>Default:</source>
        <translation>Standard:</translation>
    </message>
    <message>
        <source>Profile key:</source>
        <translation>Profilschlüssel:</translation>
    </message>
    <message>
        <source>.</source>
        <comment>decimal separator</comment>
        <extracomment>The decimal separator of numbers in running text: &quot;,&quot; in German.</extracomment>
        <translation>,</translation>
    </message>
</context>
<context>
    <name>SetupSheet</name>
    <message>
        <source>Setup sheet, job %1</source>
        <translation>Einstellblatt, Vorgang %1</translation>
    </message>
    <message>
        <source>Bike label</source>
        <translation>Radbezeichnung</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Workstation</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Read-back</source>
        <translation>Zurückgelesen</translation>
    </message>
    <message>
        <source>none made</source>
        <translation>keines</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>sent</source>
        <translation>gesendet</translation>
    </message>
    <message>
        <source>read before, not sent</source>
        <translation>vorher gelesen, nicht gesendet</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>The controller accepted every setting sent.</source>
        <translation>Der Controller hat jede gesendete Einstellung angenommen.</translation>
    </message>
    <message>
        <source>The controller refused a setting; what it refused was not changed.</source>
        <translation>Der Controller hat eine Einstellung abgelehnt; was er abgelehnt hat, blieb unverändert.</translation>
    </message>
    <message>
        <source>The controller stopped answering during the write.</source>
        <translation>Der Controller hat während des Schreibens aufgehört zu antworten.</translation>
    </message>
    <message>
        <source>The connection to the controller was lost during the write.</source>
        <translation>Die Verbindung zum Controller ist während des Schreibens abgebrochen.</translation>
    </message>
    <message>
        <source>The write did not complete.</source>
        <translation>Das Schreiben wurde nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>The write was not finished when this sheet was made.</source>
        <translation>Das Schreiben war noch nicht beendet, als dieses Blatt erstellt wurde.</translation>
    </message>
    <message>
        <source>Details: %1.</source>
        <translation>Einzelheiten: %1.</translation>
    </message>
    <message>
        <source>The settings were not read back after the write.</source>
        <translation>Die Einstellungen wurden nach dem Schreiben nicht zurückgelesen.</translation>
    </message>
    <message>
        <source>The settings were read back after the write: every setting is as sent.</source>
        <translation>Die Einstellungen wurden nach dem Schreiben zurückgelesen: Jede Einstellung ist wie gesendet.</translation>
    </message>
    <message numerus="yes">
        <source>The settings were read back after the write: %n setting(s) differ from what was sent.</source>
        <translation>
            <numerusform>Die Einstellungen wurden nach dem Schreiben zurückgelesen: %n Einstellung weicht vom Gesendeten ab.</numerusform>
            <numerusform>Die Einstellungen wurden nach dem Schreiben zurückgelesen: %n Einstellungen weichen vom Gesendeten ab.</numerusform>
        </translation>
    </message>
    <message>
        <source>The settings were read back after the write: %1.</source>
        <translation>Die Einstellungen wurden nach dem Schreiben zurückgelesen: %1.</translation>
    </message>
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
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>All settings</source>
        <translation>Alle Einstellungen</translation>
    </message>
    <message>
        <source>job %1</source>
        <translation>Vorgang %1</translation>
    </message>
    <message>
        <source>none given</source>
        <translation>keine angegeben</translation>
    </message>
    <message>
        <source>not given</source>
        <translation>nicht angegeben</translation>
    </message>
    <message>
        <source>What changed</source>
        <translation>Was geändert wurde</translation>
    </message>
    <message>
        <source>Not known: the settings were not read before the write.</source>
        <translation>Nicht bekannt: Die Einstellungen wurden vor dem Schreiben nicht gelesen.</translation>
    </message>
    <message>
        <source>Nothing: every setting sent was the one the controller held before.</source>
        <translation>Nichts: Jede gesendete Einstellung war schon vorher im Controller.</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Settings check</source>
        <translation>Einstellungsprüfung</translation>
    </message>
    <message>
        <source>No findings.</source>
        <translation>Keine Befunde.</translation>
    </message>
    <message>
        <source>Signature: ______________________________    Date: ______________</source>
        <translation>Unterschrift: ______________________________    Datum: ______________</translation>
    </message>
    <message>
        <source>The values sent; a block that was not sent shows the values read before, when there were any. Changed settings are marked.</source>
        <translation>Die gesendeten Werte; ein Block, der nicht gesendet wurde, zeigt die vorher gelesenen Werte, sofern es welche gab. Geänderte Einstellungen sind markiert.</translation>
    </message>
    <message>
        <source>Neither read nor sent.</source>
        <translation>Weder gelesen noch gesendet.</translation>
    </message>
    <message>
        <source>Value (%1)</source>
        <translation>Wert (%1)</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Einzelheiten</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <source>The setup sheet could not be printed: %1</source>
        <translation>Das Einstellblatt konnte nicht gedruckt werden: %1</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Bearbeiter</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>%1 %2, hardware %3, firmware %4, %5, %6</source>
        <translation>%1 %2, Hardware %3, Firmware %4, %5, %6</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 (no longer there)</source>
        <translation>%1 (nicht mehr vorhanden)</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
</context>
<context>
    <name>Style</name>
    <message>
        <source>Style</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Your desktop is dark. Use the dark style &quot;%1&quot;? (Help &gt; Style changes it at any time.)</source>
        <translation>Ihr Desktop ist dunkel. Den dunklen Stil „%1“ verwenden? (Hilfe &gt; Erscheinungsbild ändert ihn jederzeit.)</translation>
    </message>
    <message>
        <source>St&amp;yle</source>
        <translation>&amp;Erscheinungsbild</translation>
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
    <name>TMainForm</name>
    <message>
        <source>Read Flash</source>
        <translation>Flash lesen</translation>
    </message>
    <message>
        <source>Read all settings from controller</source>
        <translation>Alle Einstellungen aus dem Controller lesen</translation>
    </message>
    <message>
        <source>Write Flash</source>
        <translation>Flash schreiben</translation>
    </message>
    <message>
        <source>Write all settings to controller</source>
        <translation>Alle Einstellungen in den Controller schreiben</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Laden</translation>
    </message>
    <message>
        <source>Compare with &amp;File...</source>
        <translation>Mit &amp;Datei vergleichen...</translation>
    </message>
    <message>
        <source>Open &amp;Backups Folder</source>
        <translation>Sicherungs&amp;ordner öffnen</translation>
    </message>
    <message>
        <source>&amp;Journal...</source>
        <translation>&amp;Journal...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Controller</source>
        <translation>&amp;Controller</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help File</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>Save &amp;Support File...</source>
        <translation>Support-&amp;Datei speichern...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Save Support File</source>
        <translation>Support-Datei speichern</translation>
    </message>
    <message>
        <source>Text file (*.txt)</source>
        <translation>Textdatei (*.txt)</translation>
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
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Check &amp;Settings...</source>
        <translation>Einstellungen &amp;prüfen...</translation>
    </message>
    <message>
        <source>&amp;Rescan Ports</source>
        <translation>Anschlüsse &amp;neu suchen</translation>
    </message>
    <message>
        <source>%1 plugged in</source>
        <translation>%1 eingesteckt</translation>
    </message>
    <message>
        <source>%1 plugged in: %2</source>
        <translation>%1 eingesteckt: %2</translation>
    </message>
    <message>
        <source>%1 unplugged: plug it in again or choose another port.</source>
        <translation>%1 ausgesteckt: wieder einstecken oder einen anderen Anschluss wählen.</translation>
    </message>
    <message>
        <source>%1 unplugged</source>
        <translation>%1 ausgesteckt</translation>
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
        <source>I Don&apos;t Accept Terms</source>
        <translation>Ich stimme nicht zu</translation>
    </message>
    <message>
        <source>This software is supplied by %1 &quot;as is&quot;. No warranty of any kind is given, whether express or implied, including any implied warranty that the software is merchantable or fit for a particular purpose.</source>
        <translation>Diese Software wird von %1 &quot;wie besehen&quot; geliefert. Es wird keinerlei Gewährleistung übernommen, weder ausdrücklich noch stillschweigend, einschließlich jeder stillschweigenden Gewährleistung der Marktgängigkeit oder der Eignung für einen bestimmten Zweck.</translation>
    </message>
    <message>
        <source>Neither %1 nor its reseller partners nor the contributors to this software accept any liability for damage of any kind, direct or indirect, that arises from using the software or from being unable to use it.</source>
        <translation>Weder %1 noch seine Vertriebspartner noch die Mitwirkenden an dieser Software haften für Schäden jeder Art, direkt oder indirekt, die aus der Nutzung der Software oder der Unmöglichkeit ihrer Nutzung entstehen.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geöffnet werden. %2</translation>
    </message>
</context>
<context>
    <name>UnsentChanges</name>
    <message>
        <source>Revert &amp;Field to Controller</source>
        <translation>&amp;Feld auf den Controller zurücksetzen</translation>
    </message>
    <message>
        <source>Revert &amp;Tab to Controller</source>
        <translation>Sei&amp;te auf den Controller zurücksetzen</translation>
    </message>
    <message>
        <source>Revert &amp;All to Controller</source>
        <translation>&amp;Alles auf den Controller zurücksetzen</translation>
    </message>
    <message>
        <source>Not on the controller yet: it holds %1</source>
        <translation>Noch nicht auf dem Controller: dort steht %1</translation>
    </message>
    <message>
        <source>1 setting differs from the controller, not written.</source>
        <translation>1 Einstellung weicht vom Controller ab, nicht geschrieben.</translation>
    </message>
    <message>
        <source>%1 settings differ from the controller, not written.</source>
        <translation>%1 Einstellungen weichen vom Controller ab, nicht geschrieben.</translation>
    </message>
    <message>
        <source>Revert to Controller</source>
        <translation>Auf den Controller zurücksetzen</translation>
    </message>
    <message>
        <source>Revert Tab to Controller</source>
        <translation>Seite auf den Controller zurücksetzen</translation>
    </message>
    <message>
        <source>Revert All to Controller</source>
        <translation>Alles auf den Controller zurücksetzen</translation>
    </message>
</context>
</TS>
