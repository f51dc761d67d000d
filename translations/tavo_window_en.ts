<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Application</name>
    <message>
        <source>TAVO %1.%2 - редактор характеристик автомашин в Mafia</source>
        <translation>TAVO %1.%2 - the car characteristics editor for Mafia</translation>
    </message>
</context>
<context>
    <name>CarsTable</name>
    <message>
        <source>лист «%1», ячейка %2</source>
        <translation>sheet “%1”, cell %2</translation>
    </message>
    <message>
        <source>лист «%1», строка %2</source>
        <translation>sheet “%1”, row %2</translation>
    </message>
    <message>
        <source>лист «%1»</source>
        <translation>sheet “%1”</translation>
    </message>
    <message>
        <source>строка %1, столбец %2 (%3)</source>
        <translation>line %1, column %2 (%3)</translation>
    </message>
    <message>
        <source>строка %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>машина № %1 «%2»</source>
        <translation>car %1 “%2”</translation>
    </message>
    <message>
        <source>%1, характеристика %2</source>
        <translation>%1, characteristic %2</translation>
    </message>
    <message>
        <source>%1, параметр № %2 «%3»</source>
        <translation>%1, parameter %2 “%3”</translation>
    </message>
    <message>
        <source>«%1» вместо «%2»: так таблица (LibreOffice Calc, Excel) переписывает текст, прочтя его как число, дату или формулу.</source>
        <translation>“%1” instead of “%2”: this is how a spreadsheet (LibreOffice Calc, Excel) rewrites a text it read as a number, a date or a formula.</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>TAVO, редактор характеристик автомашин игры Mafia (vehicles.bin)</source>
        <translation>TAVO, the editor of the car characteristics of Mafia&apos;s vehicles.bin</translation>
    </message>
    <message>
        <source>язык окна: ru (по умолчанию) или en; то же делает TAVO_LANG=en|ru, а выбор в меню «Вид → Язык / Language» запоминается до следующего запуска</source>
        <translation>the language of the window: ru (the default) or en; TAVO_LANG=en|ru does the same, and the window&apos;s choice in View → Language is remembered for the next start</translation>
    </message>
    <message>
        <source>файл vehicles.bin, который открыть, или файл .tavc, который загрузить (в машину открытого файла или файла vehicles.bin, о котором будет спрошено)</source>
        <translation>a vehicles.bin to open, or a .tavc to import (into a car of the open file, or of a vehicles.bin it asks for)</translation>
    </message>
    <message>
        <source>Неизвестный язык «%1» для --lang: en или ru.</source>
        <translation>Unknown language &apos;%1&apos; for --lang: en or ru.</translation>
    </message>
    <message>
        <source>TAVO: TAVO_LANG=%1 не называет язык (en или ru) и не учтён.</source>
        <translation>TAVO: TAVO_LANG=%1 names no language (en or ru); it is left aside.</translation>
    </message>
</context>
<context>
    <name>Comparison</name>
    <message>
        <source>машина № %1 «%2», характеристика 2</source>
        <translation>car no. %1 “%2”, characteristic 2</translation>
    </message>
    <message>
        <source>машина № %1 «%2»</source>
        <translation>car no. %1 “%2”</translation>
    </message>
</context>
<context>
    <name>EngineChart</name>
    <message>
        <source>х. х.</source>
        <translation>idle</translation>
    </message>
    <message>
        <source>полоса…</source>
        <translation>band…</translation>
    </message>
    <message>
        <source>…полоса</source>
        <translation>…band</translation>
    </message>
    <message>
        <source>красная</source>
        <translation>redline</translation>
    </message>
    <message>
        <source>макс.</source>
        <translation>max</translation>
    </message>
    <message>
        <source>%1 (сравнение)</source>
        <translation>%1 (compared)</translation>
    </message>
    <message>
        <source>мощность</source>
        <translation>power</translation>
    </message>
    <message>
        <source>момент</source>
        <translation>torque</translation>
    </message>
    <message>
        <source>%1-я</source>
        <translation>gear %1</translation>
    </message>
    <message>
        <source>разгон</source>
        <translation>acceleration</translation>
    </message>
    <message>
        <source>вверх</source>
        <translation>shift up</translation>
    </message>
    <message>
        <source>вниз</source>
        <translation>shift down</translation>
    </message>
    <message>
        <source>кВт</source>
        <translation>kW</translation>
    </message>
    <message>
        <source>Н·м</source>
        <translation>N·m</translation>
    </message>
    <message>
        <source>об/мин</source>
        <translation>rpm</translation>
    </message>
    <message>
        <source>скорость, % от наибольшей (оценка)</source>
        <translation>speed, % of top speed (estimate)</translation>
    </message>
    <message>
        <source>пунктир — сравнение</source>
        <translation>dashed — comparison</translation>
    </message>
    <message>
        <source>Сохранить график как PNG…</source>
        <translation>Save the chart as PNG…</translation>
    </message>
    <message>
        <source>Сохранить график как SVG…</source>
        <translation>Save the chart as SVG…</translation>
    </message>
    <message>
        <source>Двигатель</source>
        <translation>Engine</translation>
    </message>
    <message>
        <source>Коробка передач</source>
        <translation>Gearbox</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>PanelGrip</name>
    <message>
        <source>Потяните, чтобы изменить ширину графиков</source>
        <translation>Drag to change the width of the charts</translation>
    </message>
</context>
<context>
    <name>TableEdits</name>
    <message>
        <source>Изменение выделенных значений</source>
        <translation>Change of the selected values</translation>
    </message>
    <message>
        <source>Значение в выделенные ячейки</source>
        <translation>Value into the selected cells</translation>
    </message>
    <message>
        <source>Возврат сохранённых значений</source>
        <translation>Saved values put back</translation>
    </message>
    <message>
        <source>Вставка</source>
        <translation>Paste</translation>
    </message>
</context>
<context>
    <name>UserInteraction</name>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Эта машина</source>
        <translation>This car</translation>
    </message>
    <message>
        <source>Все машины</source>
        <translation>All cars</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Перечитать файл</source>
        <translation>Read the file again</translation>
    </message>
    <message>
        <source>Записать мои изменения</source>
        <translation>Write my changes</translation>
    </message>
</context>
<context>
    <name>WindowProblem</name>
    <message>
        <source>в файле нет ни одной машины.</source>
        <translation>the file holds no car.</translation>
    </message>
    <message>
        <source>не выбрана машина.</source>
        <translation>no car is selected.</translation>
    </message>
    <message>
        <source>Файла «%1» больше нет: его удалили или переместили.</source>
        <translation>The file “%1” is gone: it was deleted or moved.</translation>
    </message>
</context>
<context>
    <name>tavo::ui::chart::EnginePanel</name>
    <message>
        <source>Оценка: %1</source>
        <translation>Estimate: %1</translation>
    </message>
    <message>
        <source>Наибольшая мощность (оценка): %1 при %2</source>
        <translation>Peak power (estimate): %1 at %2</translation>
    </message>
    <message>
        <source>Наибольший момент (оценка): %1 при %2</source>
        <translation>Peak torque (estimate): %1 at %2</translation>
    </message>
    <message>
        <source>Мощность на тонну (оценка): %1</source>
        <translation>Power per tonne (estimate): %1</translation>
    </message>
    <message>
        <source>кВт/т</source>
        <translation>kW/t</translation>
    </message>
    <message>
        <source>Передачи (оценка): скорость при «maximum rpm», затем обороты в следующей</source>
        <translation>Gears (estimate): speed at “maximum rpm”, then the rpm in the next gear</translation>
    </message>
    <message>
        <source>Оценка по передаточным числам, без колёс и главной передачи.</source>
        <translation>Estimated from the gear ratios, without the wheels and the final drive.</translation>
    </message>
    <message>
        <source>%1-я: %2%3</source>
        <translation>Gear %1: %2%3</translation>
    </message>
    <message>
        <source>двигатель</source>
        <translation>engine</translation>
    </message>
    <message>
        <source>коробка</source>
        <translation>gearbox</translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation>Save the chart</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1».</source>
        <translation>The file “%1” could not be written.</translation>
    </message>
</context>
<context>
    <name>tavo::ui::common::ValueBox</name>
    <message>
        <source>Вы&amp;резать</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Вст&amp;авить</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Выделить &amp;всё</source>
        <translation>Select &amp;All</translation>
    </message>
</context>
<context>
    <name>tavo::ui::dialogs::BothChangedDialog</name>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Было при чтении</source>
        <translation>When read</translation>
    </message>
    <message>
        <source>Сейчас в файле</source>
        <translation>In the file now</translation>
    </message>
    <message>
        <source>Ваше значение</source>
        <translation>Your value</translation>
    </message>
    <message>
        <source>Оставить ваше</source>
        <translation>Keep yours</translation>
    </message>
    <message>
        <source>Взять из файла</source>
        <translation>Take the file’s</translation>
    </message>
    <message>
        <source>Оставить ваше значение %1</source>
        <translation>Keep your value %1</translation>
    </message>
    <message>
        <source>Взять из файла значение %1</source>
        <translation>Take the file’s value %1</translation>
    </message>
    <message>
        <source>Все ваши</source>
        <translation>All yours</translation>
    </message>
    <message>
        <source>Все из файла</source>
        <translation>All from the file</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Машина</source>
        <translation>Car</translation>
    </message>
</context>
<context>
    <name>tavo::ui::dialogs::CarChoiceDialog</name>
    <message>
        <source>Фильтр: часть имени или номер</source>
        <translation>Filter: part of the name or the number</translation>
    </message>
    <message>
        <source>Характеристика:</source>
        <translation>Characteristic:</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tavo::ui::dialogs::Form2</name>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>TAVO - программа для редактирования характеристик автомашин в игре Mafia.</source>
        <translation>TAVO - a program for editing the car characteristics of the game Mafia.</translation>
    </message>
    <message>
        <source>Формат: спасибо моддерам Mafia</source>
        <translation>File format: thanks to the Mafia modders</translation>
    </message>
    <message>
        <source>См. README</source>
        <translation>See README</translation>
    </message>
    <message>
        <source>Версия %1.%2. Свободная программа: GNU General Public License версии 3 или более поздней (GPL-3.0-or-later), текст — в файле LICENSE.</source>
        <translation>Version %1.%2. Free software: GNU General Public License version 3 or later (GPL-3.0-or-later), the text is in the file LICENSE.</translation>
    </message>
</context>
<context>
    <name>tavo::ui::dialogs::MergeConflictsModel</name>
    <message>
        <source>нет машины</source>
        <translation>no car</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>машина добавлена</source>
        <translation>car added</translation>
    </message>
    <message>
        <source>добавлена</source>
        <translation>added</translation>
    </message>
    <message>
        <source>изменены значения</source>
        <translation>values changed</translation>
    </message>
    <message>
        <source>оригинал</source>
        <translation>original</translation>
    </message>
    <message>
        <source>вторая характеристика</source>
        <translation>second characteristic</translation>
    </message>
    <message>
        <source>новая машина</source>
        <translation>new car</translation>
    </message>
    <message>
        <source>не решено</source>
        <translation>unresolved</translation>
    </message>
    <message>
        <source>Машина</source>
        <translation>Car</translation>
    </message>
    <message>
        <source>Хар.</source>
        <translation>Char.</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Оригинал</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Взять</source>
        <translation>Take</translation>
    </message>
</context>
<context>
    <name>tavo::ui::dialogs::MergeDialog</name>
    <message>
        <source>О&amp;ригинал:</source>
        <translation>&amp;Original:</translation>
    </message>
    <message>
        <source>Оригинальный файл vehicles.bin</source>
        <translation>The original vehicles.bin file</translation>
    </message>
    <message>
        <source>Мод &amp;A:</source>
        <translation>Mod &amp;A:</translation>
    </message>
    <message>
        <source>Файл vehicles.bin мода A</source>
        <translation>The vehicles.bin file of mod A</translation>
    </message>
    <message>
        <source>Мод &amp;B:</source>
        <translation>Mod &amp;B:</translation>
    </message>
    <message>
        <source>Файл vehicles.bin мода B</source>
        <translation>The vehicles.bin file of mod B</translation>
    </message>
    <message>
        <source>&amp;Записать в:</source>
        <translation>&amp;Write to:</translation>
    </message>
    <message>
        <source>Записать объединённый файл vehicles.bin</source>
        <translation>Write the merged vehicles.bin file</translation>
    </message>
    <message>
        <source>полей %1, вторых характеристик %2, машин %3</source>
        <translation>fields %1, second characteristics %2, cars %3</translation>
    </message>
    <message>
        <source>Объединить моды</source>
        <translation>Merge mods</translation>
    </message>
    <message>
        <source>Два мода, сделанные из одного оригинала, объединяются в новый файл: поле, изменённое одним модом, берётся из него; изменённое обоими по-разному — конфликт, который решаете вы.</source>
        <translation>Two mods made from one original are merged into a new file: a field that one mod changed is taken from it; one that both changed differently is a conflict, which you resolve.</translation>
    </message>
    <message>
        <source>Обзор…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>&amp;Найти конфликты</source>
        <translation>&amp;Find conflicts</translation>
    </message>
    <message>
        <source>Клавиши A, B и О берут для выделенных строк версию мода A, мода B или оригинала.</source>
        <translation>The keys A, B and O take the version of mod A, of mod B or of the original for the selected rows.</translation>
    </message>
    <message>
        <source>Взять A</source>
        <translation>Take A</translation>
    </message>
    <message>
        <source>Взять B</source>
        <translation>Take B</translation>
    </message>
    <message>
        <source>Взять оригинал</source>
        <translation>Take the original</translation>
    </message>
    <message>
        <source>Все строки: A</source>
        <translation>All rows: A</translation>
    </message>
    <message>
        <source>Все строки: B</source>
        <translation>All rows: B</translation>
    </message>
    <message>
        <source>&amp;Объединить</source>
        <translation>&amp;Merge</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Укажите файл: «%1».</source>
        <translation>Give the file: “%1”.</translation>
    </message>
    <message>
        <source>Файл «%1» уже есть. Заменить его объединёнными модами?</source>
        <translation>The file “%1” already exists. Replace it with the merged mods?</translation>
    </message>
    <message>
        <source>Файлы изменились: появились новые конфликты. Решите их и объедините снова.</source>
        <translation>The files have changed: there are new conflicts. Resolve them and merge again.</translation>
    </message>
    <message>
        <source>Моды объединены в файл «%1».

%2</source>
        <translation>The mods were merged into the file “%1”.

%2</translation>
    </message>
    <message>
        <source>не решено</source>
        <translation>unresolved</translation>
    </message>
    <message>
        <source>Из A: %1.
Из B: %2.
Одинаково в обоих: %3.
Конфликтов: %4, не решено: %5.</source>
        <translation>From A: %1.
From B: %2.
The same in both: %3.
Conflicts: %4, unresolved: %5.</translation>
    </message>
    <message numerus="yes">
        <source>Не решено конфликтов: %n. Выберите для каждого A, B или оригинал.</source>
        <translation>
            <numerusform>%n conflict is unresolved. Choose A, B or the original for each.</numerusform>
            <numerusform>%n conflicts are unresolved. Choose A, B or the original for each.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tavo::ui::document::CarsDocument</name>
    <message>
        <source>вернуть сохранённое значение %1</source>
        <translation>revert to the saved value %1</translation>
    </message>
    <message>
        <source>вернуть все сохранённые значения всех машин</source>
        <translation>revert all saved values of all cars</translation>
    </message>
    <message>
        <source>вернуть все сохранённые значения</source>
        <translation>revert all saved values</translation>
    </message>
    <message>
        <source>взять значение сравнения %1</source>
        <translation>take the compared value %1</translation>
    </message>
    <message>
        <source>взять все значения сравнения</source>
        <translation>take all compared values</translation>
    </message>
    <message>
        <source>взять значения из файла</source>
        <translation>take the values from the file</translation>
    </message>
    <message>
        <source>перенести несохранённые изменения</source>
        <translation>carry over the unsaved changes</translation>
    </message>
    <message>
        <source>Диапазон значений в этом файле ещё читается.</source>
        <translation>The range of values in this file is still being read.</translation>
    </message>
    <message>
        <source>Диапазон значений в этом файле прочитать не удалось.</source>
        <translation>The range of values in this file could not be read.</translation>
    </message>
</context>
<context>
    <name>tavo::ui::page::CarListModel</name>
    <message numerus="yes">
        <source>несохранённые изменения, параметров: %n</source>
        <translation>
            <numerusform>unsaved changes in %n parameter</numerusform>
            <numerusform>unsaved changes in %n parameters</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tavo::ui::page::CarPanel</name>
    <message>
        <source> Список авто:</source>
        <translation> Cars:</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>tavo::ui::page::CharacteristicChooser</name>
    <message>
        <source>Характеристика:</source>
        <translation>Characteristic:</translation>
    </message>
    <message>
        <source>Добавить вторую характеристику — копию первой</source>
        <translation>Add a second characteristic — a copy of the first</translation>
    </message>
</context>
<context>
    <name>tavo::ui::page::ParameterPage</name>
    <message>
        <source>Справка о параметре</source>
        <translation>Help on the parameter</translation>
    </message>
    <message>
        <source>Вернуть сохранённое значение</source>
        <translation>Revert to the saved value</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Сравнение с машиной</source>
        <translation>Comparison with a car</translation>
    </message>
    <message numerus="yes">
        <source>отличий: %n</source>
        <translation>
            <numerusform>%n difference</numerusform>
            <numerusform>%n differences</numerusform>
        </translation>
    </message>
    <message>
        <source>Сравнение: %1</source>
        <translation>Comparison: %1</translation>
    </message>
</context>
<context>
    <name>tavo::ui::table::CarsTableModel</name>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Машина</source>
        <translation>Car</translation>
    </message>
    <message>
        <source>Хар.</source>
        <translation>Char.</translation>
    </message>
    <message>
        <source>Место машины в файле</source>
        <translation>The car’s position in the file</translation>
    </message>
    <message>
        <source>Характеристика 1 или 2</source>
        <translation>Characteristic 1 or 2</translation>
    </message>
    <message>
        <source>%1, машина %2</source>
        <translation>%1, car %2</translation>
    </message>
</context>
<context>
    <name>tavo::ui::table::CarsTableWindow</name>
    <message>
        <source>Таблица всех машин</source>
        <translation>Table of all cars</translation>
    </message>
    <message>
        <source>Фильтр</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Фильтр: </source>
        <translation>Filter: </translation>
    </message>
    <message>
        <source>часть имени, или Скорость &gt; 150 и Вес &lt; 1200, или #4 &gt; #5</source>
        <translation>part of a name, or Top speed &gt; 150 and Mass &lt; 1200, or #4 &gt; #5</translation>
    </message>
    <message>
        <source>Строки, у которых имя содержит слово, или столбец сравнивается со значением или другим столбцом (&gt;, &lt;, &gt;=, &lt;=, =, &lt;&gt;); условия соединяются словом «и». Столбец называют его подписью или номером строки: #1 … #100.</source>
        <translation>Rows whose name holds a word, or whose column compares with a value or another column (&gt;, &lt;, &gt;=, &lt;=, =, &lt;&gt;); conditions are joined by “and”. A column is named by its label or its row number: #1 … #100.</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Закрыть таблицу</source>
        <translation>&amp;Close the table</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Вст&amp;авить</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Изменить выделенные…</source>
        <translation>C&amp;hange the selected…</translation>
    </message>
    <message>
        <source>&amp;Вернуть сохранённые значения</source>
        <translation>&amp;Revert to the saved values</translation>
    </message>
    <message>
        <source>&amp;Фильтр</source>
        <translation>F&amp;ilter</translation>
    </message>
    <message>
        <source>П&amp;ереход</source>
        <translation>&amp;Go</translation>
    </message>
    <message>
        <source>Машина на &amp;странице</source>
        <translation>Car on the &amp;page</translation>
    </message>
    <message>
        <source>&amp;Следующее отличие</source>
        <translation>&amp;Next difference</translation>
    </message>
    <message>
        <source>&amp;Предыдущее отличие</source>
        <translation>P&amp;revious difference</translation>
    </message>
    <message>
        <source>&amp;Столбцы</source>
        <translation>C&amp;olumns</translation>
    </message>
    <message>
        <source>Показать все столбцы</source>
        <translation>Show all columns</translation>
    </message>
    <message>
        <source>Весь раздел</source>
        <translation>The whole group</translation>
    </message>
    <message>
        <source>Выделите значения, которые нужно изменить.</source>
        <translation>Select the values to change.</translation>
    </message>
    <message>
        <source>Сравнение не выбрано: выберите его в меню «Сравнение» главного окна.</source>
        <translation>No comparison is chosen: choose one in the main window’s “Comparison” menu.</translation>
    </message>
    <message>
        <source>Отличий дальше нет, поиск продолжен с начала таблицы.</source>
        <translation>No more differences below; the search went on from the top of the table.</translation>
    </message>
    <message>
        <source>Отличий выше нет, поиск продолжен с конца таблицы.</source>
        <translation>No more differences above; the search went on from the end of the table.</translation>
    </message>
    <message>
        <source>Ни одно значение таблицы не отличается от сравнения.</source>
        <translation>No value of the table differs from the comparison.</translation>
    </message>
    <message>
        <source>строк: %1 из %2</source>
        <translation>rows: %1 of %2</translation>
    </message>
    <message>
        <source>изменено значений: %1, машин: %2</source>
        <translation>values changed: %1, cars: %2</translation>
    </message>
</context>
<context>
    <name>tavo::ui::table::ChangeSelectedDialog</name>
    <message>
        <source>Изменить выделенные</source>
        <translation>Change the selected</translation>
    </message>
    <message>
        <source>&amp;Установить</source>
        <translation>&amp;Set to</translation>
    </message>
    <message>
        <source>&amp;Прибавить</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>У&amp;множить на</source>
        <translation>&amp;Multiply by</translation>
    </message>
    <message>
        <source>например 1,1</source>
        <translation>for example 1,1</translation>
    </message>
    <message>
        <source>&amp;Значение:</source>
        <translation>&amp;Value:</translation>
    </message>
    <message>
        <source>Числа записываются так, как их показывает страница; текстовые параметры не меняются.</source>
        <translation>Numbers are written as the page shows them; text parameters are left as they are.</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tavo::ui::window::Form1</name>
    <message>
        <source>машина %1 из %2</source>
        <translation>car %1 of %2</translation>
    </message>
    <message>
        <source>Несохранённые изменения есть у машин: %1 (изменено параметров: %2). Сохранить их?</source>
        <translation>Cars with unsaved changes: %1 (parameters changed: %2). Save them?</translation>
    </message>
    <message>
        <source>В характеристике машины «%1» есть несохранённые изменения. Сохранить их?</source>
        <translation>The characteristic of the car “%1” has unsaved changes. Save them?</translation>
    </message>
    <message>
        <source>«%1» не найдено</source>
        <translation>“%1” not found</translation>
    </message>
    <message>
        <source>поиск: дальше совпадений нет, снова с начала</source>
        <translation>search: no more matches, again from the start</translation>
    </message>
    <message>
        <source>Открыть файл CARINDEX.DEF</source>
        <translation>Open a CARINDEX.DEF file</translation>
    </message>
    <message>
        <source>файл CARINDEX.DEF «%1» не прочитан, показаны системные имена</source>
        <translation>the CARINDEX.DEF file “%1” was not read, the system names are shown</translation>
    </message>
    <message>
        <source>Открыть файл vehicles.bin</source>
        <translation>Open a vehicles.bin file</translation>
    </message>
    <message>
        <source>Файла «%1» больше нет; он убран из списка недавних файлов.</source>
        <translation>The file “%1” is gone; it has been taken off the list of recent files.</translation>
    </message>
    <message>
        <source>В какой файл vehicles.bin загрузить «%1»?</source>
        <translation>Into which vehicles.bin file should “%1” be loaded?</translation>
    </message>
    <message>
        <source>Загрузить «%1» в машину</source>
        <translation>Load “%1” into the car</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Сохранить базу машин как</source>
        <translation>Save the car database as</translation>
    </message>
    <message>
        <source>база машин сохранена как «%1»</source>
        <translation>the car database was saved as “%1”</translation>
    </message>
    <message>
        <source>У файла «%1» есть и другие имена (жёстких ссылок: %2). Новое содержимое получит только это имя, под остальными останется прежнее. Записать файл?</source>
        <translation>The file “%1” has other names as well (hard links: %2). Only this name will get the new contents; the others keep the old ones. Write the file?</translation>
    </message>
    <message>
        <source>Справка о параметре № %1 «%2»

%3</source>
        <translation>Help on parameter no. %1 “%2”

%3</translation>
    </message>
    <message>
        <source>изменения записаны в файл</source>
        <translation>the changes were written to the file</translation>
    </message>
    <message>
        <source>в файле уже эти значения, записывать нечего</source>
        <translation>the file already holds these values, nothing to write</translation>
    </message>
    <message>
        <source>%1

Записать его снова под этим именем: содержимое, каким оно было прочитано, с вашими изменениями?</source>
        <translation>%1

Write it again under this name: the contents as they were read, with your changes?</translation>
    </message>
    <message>
        <source>

Неправильные записи и в других параметрах:</source>
        <translation>

Wrong entries in other parameters as well:</translation>
    </message>
    <message>
        <source>%1

Перечитать файл (несохранённые изменения останутся изменениями) или записать ваши изменения в файл, каким он стал?</source>
        <translation>%1

Read the file again (unsaved changes stay changes), or write your changes into the file as it is now?</translation>
    </message>
    <message>
        <source>%1

Перечитать файл? Несохранённые изменения останутся изменениями.</source>
        <translation>%1

Read the file again? Unsaved changes stay changes.</translation>
    </message>
    <message>
        <source>Эти параметры машины «%1» изменили и вы, и другая программа. Выберите для каждого, какое значение записать в файл: ваше или то, что сейчас в файле.</source>
        <translation>Both you and another program changed these parameters of the car “%1”. Choose for each which value to write to the file: yours or the one in the file now.</translation>
    </message>
    <message>
        <source>Эти параметры машины «%1» изменили и вы, и другая программа. Выберите для каждого, что оставить после чтения файла: ваше значение как изменение или то, что сейчас в файле.</source>
        <translation>Both you and another program changed these parameters of the car “%1”. Choose for each what to keep after the file is read: your value as a change, or the one in the file now.</translation>
    </message>
    <message>
        <source>Машины с этой характеристикой в файле больше нет: несохранённые изменения параметров № %1 не перенесены.</source>
        <translation>The file no longer holds the car with this characteristic: the unsaved changes of parameters no. %1 were not carried over.</translation>
    </message>
    <message>
        <source>Сохранить характеристику машины...</source>
        <translation>Save the car characteristic...</translation>
    </message>
    <message>
        <source>характеристика сохранена в файл «%1»</source>
        <translation>the characteristic was saved to the file “%1”</translation>
    </message>
    <message>
        <source>характеристика</source>
        <translation>characteristic</translation>
    </message>
    <message>
        <source>Загрузить файл характеристики машины</source>
        <translation>Load a car characteristic file</translation>
    </message>
    <message>
        <source>Загрузить в машину «%1» характеристику из файла «%2»? Файл будет переписан.</source>
        <translation>Load the characteristic from the file “%2” into the car “%1”? The file will be rewritten.</translation>
    </message>
    <message>
        <source>характеристика загружена из файла «%1»</source>
        <translation>the characteristic was loaded from the file “%1”</translation>
    </message>
    <message>
        <source>Добавить машине «%1» вторую характеристику? Файл будет переписан.</source>
        <translation>Add a second characteristic to the car “%1”? The file will be rewritten.</translation>
    </message>
    <message>
        <source>машине добавлена вторая характеристика</source>
        <translation>a second characteristic was added to the car</translation>
    </message>
    <message>
        <source>Несохранённые изменения есть и у других машин (изменено параметров: %1, машин: %2). Вернуть сохранённые значения только этой машины «%3» или всех машин?</source>
        <translation>Other cars have unsaved changes too (parameters changed: %1, cars: %2). Revert to the saved values of this car “%3” only, or of all cars?</translation>
    </message>
    <message>
        <source>Открыть файл vehicles.bin для сравнения</source>
        <translation>Open a vehicles.bin file to compare with</translation>
    </message>
    <message>
        <source>Сравнить с машиной</source>
        <translation>Compare with a car</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>отличий дальше нет, снова с начала списка</source>
        <translation>no more differences, again from the top of the list</translation>
    </message>
    <message>
        <source>отличия машины № %1</source>
        <translation>differences of car no. %1</translation>
    </message>
    <message>
        <source>других отличий нет</source>
        <translation>no other differences</translation>
    </message>
    <message>
        <source>отличий нет</source>
        <translation>no differences</translation>
    </message>
    <message>
        <source>отличий дальше нет, снова с начала</source>
        <translation>no more differences, again from the start</translation>
    </message>
    <message>
        <source>отличий дальше нет, снова с конца</source>
        <translation>no more differences, again from the end</translation>
    </message>
    <message>
        <source> Настройки автомобиля:</source>
        <translation> Car settings:</translation>
    </message>
    <message>
        <source>&amp;Открыть</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Файл vehicles.bin</source>
        <translation>vehicles.bin &amp;file</translation>
    </message>
    <message>
        <source>&amp;Недавние файлы</source>
        <translation>&amp;Recent files</translation>
    </message>
    <message>
        <source>Сохранить &amp;как…</source>
        <translation>Save &amp;as…</translation>
    </message>
    <message>
        <source>&amp;Резервная копия перед первой записью</source>
        <translation>&amp;Backup before the first write</translation>
    </message>
    <message>
        <source>&amp;Характеристики</source>
        <translation>&amp;Characteristics</translation>
    </message>
    <message>
        <source>Сох&amp;ранить характеристику машины</source>
        <translation>Sa&amp;ve the car characteristic</translation>
    </message>
    <message>
        <source>&amp;Загрузить характеристику машины</source>
        <translation>&amp;Load a car characteristic</translation>
    </message>
    <message>
        <source>&amp;Отменить все изменения</source>
        <translation>&amp;Revert all changes</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Системные имена машин</source>
        <translation>&amp;System names of the cars</translation>
    </message>
    <message>
        <source>&amp;Названия марок машин</source>
        <translation>&amp;Make names of the cars</translation>
    </message>
    <message>
        <source>&amp;График двигателя и коробки передач</source>
        <translation>&amp;Engine and gearbox chart</translation>
    </message>
    <message>
        <source>О &amp;программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Язык / Language</source>
        <translation>Language / Язык</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Язык окна сменится при следующем запуске TAVO.

The window&apos;s language changes at the next start of TAVO.</source>
        <translation>The window&apos;s language changes at the next start of TAVO.

Язык окна сменится при следующем запуске TAVO.</translation>
    </message>
    <message>
        <source>С&amp;равнение</source>
        <translation>Com&amp;parison</translation>
    </message>
    <message>
        <source>С &amp;файлом vehicles.bin…</source>
        <translation>With a vehicles.bin &amp;file…</translation>
    </message>
    <message>
        <source>С &amp;машиной…</source>
        <translation>With a &amp;car…</translation>
    </message>
    <message>
        <source>&amp;Следующее отличие</source>
        <translation>&amp;Next difference</translation>
    </message>
    <message>
        <source>&amp;Предыдущее отличие</source>
        <translation>&amp;Previous difference</translation>
    </message>
    <message>
        <source>Взять &amp;значение сравнения</source>
        <translation>Take the compared &amp;value</translation>
    </message>
    <message>
        <source>Взять &amp;все значения сравнения</source>
        <translation>Take &amp;all compared values</translation>
    </message>
    <message>
        <source>За&amp;кончить сравнение</source>
        <translation>&amp;End the comparison</translation>
    </message>
    <message>
        <source>&amp;Объединить моды…</source>
        <translation>&amp;Merge mods…</translation>
    </message>
    <message>
        <source>Пр&amp;авка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Взять значение сравнения</source>
        <translation>Take the compared value</translation>
    </message>
    <message>
        <source>прежний файл сохранён как «%1»</source>
        <translation>the previous file was kept as “%1”</translation>
    </message>
    <message numerus="yes">
        <source>изменено параметров: %n у машин: %1</source>
        <translation>
            <numerusform>%n parameter changed in %1 cars</numerusform>
            <numerusform>%n parameters changed in %1 cars</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>изменено параметров: %n</source>
        <translation>
            <numerusform>%n parameter changed</numerusform>
            <numerusform>%n parameters changed</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Экспорт всех машин в таблицу…</source>
        <translation>E&amp;xport all cars to a table…</translation>
    </message>
    <message>
        <source>&amp;Импорт таблицы…</source>
        <translation>&amp;Import a table…</translation>
    </message>
    <message>
        <source>&amp;Таблица всех машин</source>
        <translation>&amp;Table of all cars</translation>
    </message>
    <message>
        <source>Экспорт всех машин в таблицу</source>
        <translation>Export all cars to a table</translation>
    </message>
    <message>
        <source>Книга Excel (*.xlsx);;Таблица CSV (*.csv)</source>
        <translation>Excel workbook (*.xlsx);;CSV table (*.csv)</translation>
    </message>
    <message>
        <source>все машины выгружены в таблицу «%1»</source>
        <translation>all cars exported to the table “%1”</translation>
    </message>
    <message>
        <source>%1; несохранённых изменений в ней нет — в таблице значения из файла</source>
        <translation>%1; it holds no unsaved changes — the table has the values of the file</translation>
    </message>
    <message>
        <source>%1; ячеек, которые таблица прочтёт как формулы: %2 — их сохраняет как тексты книга xlsx</source>
        <translation>%1; cells a spreadsheet will read as formulas: %2 — an xlsx workbook keeps them as texts</translation>
    </message>
    <message>
        <source>Импорт таблицы</source>
        <translation>Import a table</translation>
    </message>
    <message>
        <source>Таблицы (*.xlsx *.csv);;Книга Excel (*.xlsx);;Таблица CSV (*.csv)</source>
        <translation>Tables (*.xlsx *.csv);;Excel workbook (*.xlsx);;CSV table (*.csv)</translation>
    </message>
    <message>
        <source>В таблице CSV «%1» есть тексты, которые могла переписать таблица (LibreOffice Calc, Excel):</source>
        <translation>The CSV table “%1” holds texts that a spreadsheet (LibreOffice Calc, Excel) may have rewritten:</translation>
    </message>
    <message>
        <source>Если замена задумана, взять эти тексты такими, как они даны? Чтобы таблица не меняла тексты, правьте книгу xlsx.</source>
        <translation>If the change is meant, take these texts as they are given? To keep a spreadsheet from changing texts, edit an xlsx workbook.</translation>
    </message>
    <message numerus="yes">
        <source>… и ещё %n</source>
        <translation>
            <numerusform>… and %n more</numerusform>
            <numerusform>… and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Таблица «%1» не загружена: отказов %n — ничего не изменено.</source>
        <translation>
            <numerusform>The table “%1” was not read: %n refusal — nothing was changed.</numerusform>
            <numerusform>The table “%1” was not read: %n refusals — nothing was changed.</numerusform>
        </translation>
    </message>
    <message>
        <source>в таблице «%1» нет изменений</source>
        <translation>the table “%1” changes nothing</translation>
    </message>
    <message>
        <source>импорт таблицы «%1»</source>
        <translation>import of the table “%1”</translation>
    </message>
    <message>
        <source>из таблицы «%1» взято значений: %2</source>
        <translation>values taken from the table “%1”: %2</translation>
    </message>
    <message>
        <source>Эти параметры машин изменили и вы, и другая программа. Выберите для каждого, какое значение записать в файл: ваше или то, что сейчас в файле.</source>
        <translation>Both you and another program changed these parameters of these cars. Choose for each which value to write to the file: yours or the one in the file now.</translation>
    </message>
    <message>
        <source>Эти параметры машин изменили и вы, и другая программа. Выберите для каждого, что оставить после чтения файла: ваше значение как изменение или то, что сейчас в файле.</source>
        <translation>Both you and another program changed these parameters of these cars. Choose for each what to keep after the file is read: your value as a change, or the one in the file now.</translation>
    </message>
</context>
</TS>
