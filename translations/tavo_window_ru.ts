<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>tavo::ui::dialogs::MergeDialog</name>
    <message numerus="yes">
        <source>Не решено конфликтов: %n. Выберите для каждого A, B или оригинал.</source>
        <translation>
            <numerusform>Не решено конфликтов: %n. Выберите для каждого A, B или оригинал.</numerusform>
            <numerusform>Не решено конфликтов: %n. Выберите для каждого A, B или оригинал.</numerusform>
            <numerusform>Не решено конфликтов: %n. Выберите для каждого A, B или оригинал.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tavo::ui::page::CarListModel</name>
    <message numerus="yes">
        <source>несохранённые изменения, параметров: %n</source>
        <translation>
            <numerusform>несохранённые изменения, параметров: %n</numerusform>
            <numerusform>несохранённые изменения, параметров: %n</numerusform>
            <numerusform>несохранённые изменения, параметров: %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tavo::ui::page::ParameterPage</name>
    <message numerus="yes">
        <source>отличий: %n</source>
        <translation>
            <numerusform>отличий: %n</numerusform>
            <numerusform>отличий: %n</numerusform>
            <numerusform>отличий: %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tavo::ui::window::Form1</name>
    <message numerus="yes">
        <source>изменено параметров: %n у машин: %1</source>
        <translation>
            <numerusform>изменено параметров: %n у машин: %1</numerusform>
            <numerusform>изменено параметров: %n у машин: %1</numerusform>
            <numerusform>изменено параметров: %n у машин: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>изменено параметров: %n</source>
        <translation>
            <numerusform>изменено параметров: %n</numerusform>
            <numerusform>изменено параметров: %n</numerusform>
            <numerusform>изменено параметров: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>… и ещё %n</source>
        <translation>
            <numerusform>… и ещё %n</numerusform>
            <numerusform>… и ещё %n</numerusform>
            <numerusform>… и ещё %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Таблица «%1» не загружена: отказов %n — ничего не изменено.</source>
        <translation>
            <numerusform>Таблица «%1» не загружена: отказов %n — ничего не изменено.</numerusform>
            <numerusform>Таблица «%1» не загружена: отказов %n — ничего не изменено.</numerusform>
            <numerusform>Таблица «%1» не загружена: отказов %n — ничего не изменено.</numerusform>
        </translation>
    </message>
</context>
</TS>
