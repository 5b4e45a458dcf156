<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CheckMarkers</name>
    <message numerus="yes">
        <source>%n error(s)</source>
        <translation>
            <numerusform>%n error</numerusform>
            <numerusform>%n errors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warning(s)</source>
        <translation>
            <numerusform>%n warning</numerusform>
            <numerusform>%n warnings</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Checks</name>
    <message numerus="yes">
        <source>%n error(s)</source>
        <translation>
            <numerusform>%n error</numerusform>
            <numerusform>%n errors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warning(s)</source>
        <translation>
            <numerusform>%n warning</numerusform>
            <numerusform>%n warnings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s)</source>
        <translation>
            <numerusform>%n note</numerusform>
            <numerusform>%n notes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message numerus="yes">
        <source>the profile has %n error(s); nothing was sent (--force writes it anyway)</source>
        <translation>
            <numerusform>the profile has %n error; nothing was sent (--force writes it anyway)</numerusform>
            <numerusform>the profile has %n errors; nothing was sent (--force writes it anyway)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the profile has %n warning(s); nothing was sent (--strict)</source>
        <translation>
            <numerusform>the profile has %n warning; nothing was sent (--strict)</numerusform>
            <numerusform>the profile has %n warnings; nothing was sent (--strict)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: loading changed %n value(s); nothing was sent (--strict)</source>
        <translation>
            <numerusform>%1: loading changed %n value; nothing was sent (--strict)</numerusform>
            <numerusform>%1: loading changed %n values; nothing was sent (--strict)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: loading changed %n value(s); %2 (--force uses the values as loaded)</source>
        <translation>
            <numerusform>%1: loading changed %n value; %2 (--force uses the value as loaded)</numerusform>
            <numerusform>%1: loading changed %n values; %2 (--force uses the values as loaded)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: --force: the %n changed value(s) are used as loaded</source>
        <translation>
            <numerusform>%1: --force: the %n changed value is used as loaded</numerusform>
            <numerusform>%1: --force: the %n changed values are used as loaded</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n field(s) differ %1</source>
        <translation>
            <numerusform>%n field differs %1</numerusform>
            <numerusform>%n fields differ %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n serial port(s) found</source>
        <translation>
            <numerusform>%n serial port found</numerusform>
            <numerusform>%n serial ports found</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n old backup(s) removed; the newest %1 are kept</source>
        <translation>
            <numerusform>%n old backup removed; the newest %1 are kept</numerusform>
            <numerusform>%n old backups removed; the newest %1 are kept</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: the controller would refuse %n value(s) (%2); nothing was sent</source>
        <translation>
            <numerusform>%1: the controller would refuse %n value (%2); nothing was sent</numerusform>
            <numerusform>%1: the controller would refuse %n values (%2); nothing was sent</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n key(s) set in %1</source>
        <translation>
            <numerusform>%n key set in %1</numerusform>
            <numerusform>%n keys set in %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n job(s) listed</source>
        <translation>
            <numerusform>%n job listed</numerusform>
            <numerusform>%n jobs listed</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ControllerCommands</name>
    <message numerus="yes">
        <source>

%n old backup(s) were removed; the newest %1 are kept.</source>
        <translation>
            <numerusform>

%n old backup was removed; the newest %1 are kept.</numerusform>
            <numerusform>

%n old backups were removed; the newest %1 are kept.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n setting(s) on the controller differ from the editor.</source>
        <translation>
            <numerusform>%n setting on the controller differs from the editor.</numerusform>
            <numerusform>%n settings on the controller differ from the editor.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>JournalWindow</name>
    <message numerus="yes">
        <source>%n job(s) in %1</source>
        <translation>
            <numerusform>%n job in %1</numerusform>
            <numerusform>%n jobs in %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Pdf</name>
    <message numerus="yes">
        <source>cannot read %n picture(s): %1</source>
        <translation>
            <numerusform>cannot read %n picture: %1</numerusform>
            <numerusform>cannot read %n pictures: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProfileCommands</name>
    <message numerus="yes">
        <source>%n setting(s) in %1 differ from the editor. Check the values to take over and choose Apply to Editor; nothing is sent to the controller.</source>
        <translation>
            <numerusform>%n setting in %1 differs from the editor. Check the value to take over and choose Apply to Editor; nothing is sent to the controller.</numerusform>
            <numerusform>%n settings in %1 differ from the editor. Check the values to take over and choose Apply to Editor; nothing is sent to the controller.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>
%n key(s) of the file are missing or outside their range; the File column shows the value Load would give them.</source>
        <translation>
            <numerusform>
%n key of the file is missing or outside its range; the File column shows the value Load would give it.</numerusform>
            <numerusform>
%n keys of the file are missing or outside their range; the File column shows the value Load would give them.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SetupSheet</name>
    <message numerus="yes">
        <source>The settings were read back after the write: %n setting(s) differ from what was sent.</source>
        <translation>
            <numerusform>The settings were read back after the write: %n setting differs from what was sent.</numerusform>
            <numerusform>The settings were read back after the write: %n settings differ from what was sent.</numerusform>
        </translation>
    </message>
</context>
</TS>
