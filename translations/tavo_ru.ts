<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>CliError</name>
    <message numerus="yes">
        <source>Таблица %1 не применена: отказов %n — каждый назван отдельно; файл %2 не изменён.</source>
        <translation>
            <numerusform>Таблица %1 не применена: отказов %n — каждый назван отдельно; файл %2 не изменён.</numerusform>
            <numerusform>Таблица %1 не применена: отказов %n — каждый назван отдельно; файл %2 не изменён.</numerusform>
            <numerusform>Таблица %1 не применена: отказов %n — каждый назван отдельно; файл %2 не изменён.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Моды не объединены: конфликтов %n — каждый назван отдельно; файл %1 не записан.</source>
        <translation>
            <numerusform>Моды не объединены: конфликтов %n — каждый назван отдельно; файл %1 не записан.</numerusform>
            <numerusform>Моды не объединены: конфликтов %n — каждый назван отдельно; файл %1 не записан.</numerusform>
            <numerusform>Моды не объединены: конфликтов %n — каждый назван отдельно; файл %1 не записан.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CliUsage</name>
    <message numerus="yes">
        <source>%n лишних слов в командной строке: %1.</source>
        <translation>
            <numerusform>%n лишнее слово в командной строке: %1.</numerusform>
            <numerusform>%n лишних слова в командной строке: %1.</numerusform>
            <numerusform>%n лишних слов в командной строке: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EngineWarning</name>
    <message numerus="yes">
        <source>Кол-во передач %1 — не целое число от 1 до %2; показаны %n передач.</source>
        <translation>
            <numerusform>Кол-во передач %1 — не целое число от 1 до %2; показаны %n передача.</numerusform>
            <numerusform>Кол-во передач %1 — не целое число от 1 до %2; показаны %n передачи.</numerusform>
            <numerusform>Кол-во передач %1 — не целое число от 1 до %2; показаны %n передач.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Ranges</name>
    <message numerus="yes">
        <source>от %1 до %2, медиана %3 (у %n характеристик)</source>
        <translation>
            <numerusform>от %1 до %2, медиана %3 (у %n характеристики)</numerusform>
            <numerusform>от %1 до %2, медиана %3 (у %n характеристик)</numerusform>
            <numerusform>от %1 до %2, медиана %3 (у %n характеристик)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>больше, чем у %1 из %n характеристик</source>
        <translation>
            <numerusform>больше, чем у %1 из %n характеристики</numerusform>
            <numerusform>больше, чем у %1 из %n характеристик</numerusform>
            <numerusform>больше, чем у %1 из %n характеристик</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>меньше, чем у %1 из %n характеристик</source>
        <translation>
            <numerusform>меньше, чем у %1 из %n характеристики</numerusform>
            <numerusform>меньше, чем у %1 из %n характеристик</numerusform>
            <numerusform>меньше, чем у %1 из %n характеристик</numerusform>
        </translation>
    </message>
</context>
</TS>
