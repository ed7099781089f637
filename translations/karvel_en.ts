<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Turns</name>
    <message numerus="yes">
        <source>%1 turn(s)</source>
        <translation><numerusform>%1 turn</numerusform><numerusform>%1 turns</numerusform></translation>
    </message>
</context>
<context>
    <name>karvel::GridFilterRow</name>
    <message numerus="yes">
        <source>%1 of %n row(s)</source>
        <translation><numerusform>%1 of %n row</numerusform><numerusform>%1 of %n rows</numerusform></translation>
    </message>
</context>
</TS>
