<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Plans</name>
    <message numerus="yes">
        <source>&quot;%1&quot; must be a list of %n count(s)</source>
        <translation>
            <numerusform>&quot;%1&quot; must be a list of %n count</numerusform>
            <numerusform>&quot;%1&quot; must be a list of %n counts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; holds %n count(s) instead of %2</source>
        <translation>
            <numerusform>&quot;%1&quot; holds %n count instead of %2</numerusform>
            <numerusform>&quot;%1&quot; holds %n counts instead of %2</numerusform>
        </translation>
    </message>
</context>
</TS>
