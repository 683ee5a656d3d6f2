<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>vtview::TfrmVtView</name>
    <message numerus="yes">
        <source>A: %n sprite(s)</source>
        <translation>
            <numerusform>A: %n sprite</numerusform>
            <numerusform>A: %n sprites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>B: %n sprite(s)</source>
        <translation>
            <numerusform>B: %n sprite</numerusform>
            <numerusform>B: %n sprites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n differ(s)</source>
        <translation>
            <numerusform>%n differs</numerusform>
            <numerusform>%n differ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n sprite(s) reloaded</source>
        <translation>
            <numerusform>%1: %n sprite reloaded</numerusform>
            <numerusform>%1: %n sprites reloaded</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 against %2: %n sprite(s) differ</source>
        <translation>
            <numerusform>%1 against %2: %n sprite differs</numerusform>
            <numerusform>%1 against %2: %n sprites differ</numerusform>
        </translation>
    </message>
</context>
</TS>
