<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Accessibility</name>
    <message numerus="yes">
        <source>%1 of %n rows shown</source>
        <translation>
            <numerusform>%1 of %n row shown</numerusform>
            <numerusform>%1 of %n rows shown</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows</source>
        <translation>
            <numerusform>%n row</numerusform>
            <numerusform>%n rows</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Turns</name>
    <message numerus="yes">
        <source>%1 turn(s)</source>
        <translation>
            <numerusform>%1 turn</numerusform>
            <numerusform>%1 turns</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>karvel::GridFilterRow</name>
    <message numerus="yes">
        <source>%1 of %n row(s)</source>
        <translation>
            <numerusform>%1 of %n row</numerusform>
            <numerusform>%1 of %n rows</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>karvel::TChangesDlg</name>
    <message numerus="yes">
        <source>%n system(s) changed owner</source>
        <translation>
            <numerusform>%n system changed owner</numerusform>
            <numerusform>%n systems changed owner</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n system(s) appeared</source>
        <translation>
            <numerusform>%n system appeared</numerusform>
            <numerusform>%n systems appeared</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n system(s) vanished</source>
        <translation>
            <numerusform>%n system vanished</numerusform>
            <numerusform>%n systems vanished</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n system(s) changed otherwise</source>
        <translation>
            <numerusform>%n system changed otherwise</numerusform>
            <numerusform>%n systems changed otherwise</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n empire(s) appeared</source>
        <translation>
            <numerusform>%n empire appeared</numerusform>
            <numerusform>%n empires appeared</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n empire(s) vanished</source>
        <translation>
            <numerusform>%n empire vanished</numerusform>
            <numerusform>%n empires vanished</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n empire(s) changed technology</source>
        <translation>
            <numerusform>%n empire changed technology</numerusform>
            <numerusform>%n empires changed technology</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new ship type(s)</source>
        <translation>
            <numerusform>%n new ship type</numerusform>
            <numerusform>%n new ship types</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ship type(s) vanished</source>
        <translation>
            <numerusform>%n ship type vanished</numerusform>
            <numerusform>%n ship types vanished</numerusform>
        </translation>
    </message>
</context>
</TS>
