<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>ApplyReport</name>
    <message>
        <source>no changes</source>
        <translation>no changes</translation>
    </message>
    <message>
        <source>%1, sheet «%2», cell %3%4</source>
        <translation>%1, sheet “%2”, cell %3%4</translation>
    </message>
    <message>
        <source>%1, sheet «%2», row %3</source>
        <translation>%1, sheet “%2”, row %3</translation>
    </message>
    <message>
        <source>%1, sheet «%2»</source>
        <translation>%1, sheet “%2”</translation>
    </message>
    <message>
        <source>%1, line %2, column %3 (%4)</source>
        <translation>%1, line %2, column %3 (%4)</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1, line %2</translation>
    </message>
    <message>
        <source>%1, column %2 (%3)</source>
        <translation>%1, column %2 (%3)</translation>
    </message>
    <message>
        <source>%1: «%2»: %3</source>
        <translation>%1: “%2”: %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: %2: «%3»: %4</source>
        <translation>%1: %2: “%3”: %4</translation>
    </message>
    <message>
        <source>%1: %2: %3</source>
        <translation>%1: %2: %3</translation>
    </message>
</context>
<context>
    <name>CliError</name>
    <message>
        <source>у файла %1 есть и другие имена (жёстких ссылок: %2); новое содержимое получит только это имя, под остальными останется прежнее.</source>
        <translation>the file %1 has other names as well (hard links: %2); only this name gets the new content, the others keep the old one.</translation>
    </message>
    <message>
        <source>TAVO_LANG=%1 не называет язык (en или ru); сообщения — на русском.</source>
        <translation>TAVO_LANG=%1 names no language (en or ru); the messages are in Russian.</translation>
    </message>
    <message>
        <source>Патч %1 не читается как JSON (ошибка у байта № %2).</source>
        <translation>The patch %1 does not read as JSON (error at byte %2).</translation>
    </message>
    <message>
        <source>В патче %1 ключ %2 дан в одном объекте дважды; какое из двух значений верно, не ясно.</source>
        <translation>The patch %1 gives the key %2 twice in one object; which of the two values is meant is unclear.</translation>
    </message>
    <message>
        <source>Патч %1 слишком велик: в нём больше %2 значений JSON, а больше программа не читает (в памяти они заняли бы в десятки раз больше места, чем на диске).</source>
        <translation>The patch %1 is too large: it holds more than %2 JSON values, and the program reads no more (in memory they would take tens of times the space they take on disk).</translation>
    </message>
    <message>
        <source>Патч %1 слишком велик: %2 байт, а программа читает патчи до %3 байт (в памяти патч занимает в десятки раз больше места, чем на диске).</source>
        <translation>The patch %1 is too large: %2 bytes, and the program reads patches of up to %3 bytes (in memory a patch takes tens of times the space it takes on disk).</translation>
    </message>
    <message>
        <source>Патч %1 записан в версии %2 формата, а программа читает версии до %3; обновите программу.</source>
        <translation>The patch %1 is written in version %2 of the format, and the program reads versions up to %3; update the program.</translation>
    </message>
    <message>
        <source>В патче %1 нет значения %2.</source>
        <translation>The patch %1 has no value %2.</translation>
    </message>
    <message>
        <source>Файл %1 — не патч: в нём не объект JSON.</source>
        <translation>The file %1 is not a patch: it holds no JSON object.</translation>
    </message>
    <message>
        <source>В патче %1 неверное значение %2.</source>
        <translation>The patch %1 has a wrong value %2.</translation>
    </message>
    <message>
        <source>В патче %1 значение %2 не совпадает с тем, как страница показывает байты поля; патч записывает байты, правьте их вместе с текстом.</source>
        <translation>In the patch %1 the value %2 does not match the way the page shows the field&apos;s bytes; a patch writes the bytes, so edit them together with the text.</translation>
    </message>
    <message>
        <source>Патч %1 не применён: конфликтов %2, отказов %3 — каждый назван отдельно; файл %4 не изменён.</source>
        <translation>The patch %1 was not applied: conflicts: %2, refusals: %3, each named on its own; the file %4 is unchanged.</translation>
    </message>
    <message>
        <source>Книгу xlsx dump пишет только в файл: укажите его с -o.</source>
        <translation>dump writes an xlsx workbook only into a file: name it with -o.</translation>
    </message>
    <message>
        <source>Число машин должно лежать в пределах от 0 до %1.</source>
        <translation>The number of cars must lie between 0 and %1.</translation>
    </message>
    <message>
        <source>Файл %1 уже существует; пример базы пишется только в новый файл.</source>
        <translation>The file %1 exists already; a sample database is written only into a new file.</translation>
    </message>
    <message>
        <source>Команде не хватило памяти, и она прервана; файлы записываются целиком или никак, так что ни один не остался записанным наполовину.</source>
        <translation>The command ran out of memory and was stopped; files are written whole or not at all, so none was left half written.</translation>
    </message>
    <message>
        <source>ячеек, которые таблица (LibreOffice Calc, Excel) прочтёт как формулы — текст начинается с =, +, - или @: %1; --format xlsx сохраняет их как тексты.</source>
        <translation>cells a spreadsheet (LibreOffice Calc, Excel) will read as formulas, their text beginning with =, +, - or @: %1; --format xlsx keeps them as texts.</translation>
    </message>
    <message numerus="yes">
        <source>Таблица %1 не применена: отказов %n — каждый назван отдельно; файл %2 не изменён.</source>
        <translation>
            <numerusform>The table %1 was not applied: %n refusal, named above; the file %2 is unchanged.</numerusform>
            <numerusform>The table %1 was not applied: %n refusals, each named on its own; the file %2 is unchanged.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Моды не объединены: конфликтов %n — каждый назван отдельно; файл %1 не записан.</source>
        <translation>
            <numerusform>The mods were not merged: %n conflict, named above; the file %1 was not written.</numerusform>
            <numerusform>The mods were not merged: %n conflicts, each named on its own; the file %1 was not written.</numerusform>
        </translation>
    </message>
    <message>
        <source>Вывод не удалось записать.</source>
        <translation>The output could not be written.</translation>
    </message>
</context>
<context>
    <name>CliHelp</name>
    <message>
        <source>база машин, vehicles.bin</source>
        <translation>the car database, vehicles.bin</translation>
    </message>
    <message>
        <source>машина: её место в списке, считая с 1, или её системное имя</source>
        <translation>the car: its position in the list counting from 1, or its system name</translation>
    </message>
    <message>
        <source>вторая характеристика машины, у которой их две</source>
        <translation>the second characteristic of a car that has two</translation>
    </message>
    <message>
        <source>файл подписей, прочитанный так, как редактор читает text.tavo (иначе встроенные подписи)</source>
        <translation>a label file read as the editor reads text.tavo (else the built-in labels)</translation>
    </message>
    <message>
        <source>сохранить базу, какой она была, как DB.bak рядом с ней (прежний DB.bak заменяет только полная копия)</source>
        <translation>keep the database as it was as DB.bak beside it (an older DB.bak is replaced only by a complete copy)</translation>
    </message>
    <message>
        <source>один объект JSON</source>
        <translation>one JSON object</translation>
    </message>
    <message>
        <source>по строке на машину: место, тип, системное имя (через табуляцию)</source>
        <translation>one line per car: position, type, system name (tab-separated)</translation>
    </message>
    <message>
        <source>один массив JSON из {position, name, type, entry_size, body_offset, block_sizes, block_error}</source>
        <translation>one JSON array of {position, name, type, entry_size, body_offset, block_sizes, block_error}</translation>
    </message>
    <message>
        <source>100 параметров характеристики: строка, подпись, значение</source>
        <translation>the 100 parameters of a characteristic: row, label, value</translation>
    </message>
    <message>
        <source>один объект JSON {position, name, characteristic, parameters}</source>
        <translation>one JSON object {position, name, characteristic, parameters}</translation>
    </message>
    <message>
        <source>меняет значения так, как их изменили бы ввод на странице и «Сохранить»; одно отвергнутое значение отвергает всю команду</source>
        <translation>changes values as typing them on the page and pressing Save would; one refused value refuses the whole command</translation>
    </message>
    <message>
        <source>строка от 1 до 100 и текст, введённый в её поле значения</source>
        <translation>row 1..100 and the text typed into its value box</translation>
    </message>
    <message>
        <source>записывает характеристику в файл .tavc, как экспорт редактора</source>
        <translation>writes the characteristic to a .tavc file, as the editor&apos;s export</translation>
    </message>
    <message>
        <source>файл .tavc, который записать (заменяется, если есть)</source>
        <translation>the .tavc file to write (replaced if it exists)</translation>
    </message>
    <message>
        <source>ставит блок файла .tavc на место характеристики</source>
        <translation>puts the block of a .tavc file in place of the characteristic</translation>
    </message>
    <message>
        <source>файл .tavc, который прочитать</source>
        <translation>the .tavc file to read</translation>
    </message>
    <message>
        <source>даёт машине с одной характеристикой вторую, копию первой (кнопка «2» редактора)</source>
        <translation>gives a one-characteristic car a second characteristic, a copy of the first (the editor&apos;s &quot;2&quot; button)</translation>
    </message>
    <message>
        <source>записывает значения правленой выгрузки (CSV или JSON) обратно в базу, все изменения одной перезаписью, или ни одного, если ячейка отвергнута</source>
        <translation>writes the values of an edited dump (CSV or JSON) back into the database, every change in one rewrite, or none when a cell is refused</translation>
    </message>
    <message>
        <source>таблица в том виде, в каком её пишет dump: CSV с запятой, точкой с запятой или табуляцией между ячейками, или JSON; или патч, записанный diff --patch</source>
        <translation>the table, in the form dump writes: CSV with a comma, semicolon or tab between cells, or JSON; or a patch that diff --patch wrote</translation>
    </message>
    <message>
        <source>показать изменения и ничего не записывать</source>
        <translation>print the changes and write nothing</translation>
    </message>
    <message>
        <source>CSV: брать текст текстовой строки и там, где он — то, что таблица делает из записанного текста (007 как 7, 3/4 как дата, =1+1 как 2); иначе такое отвергается</source>
        <translation>CSV: take a text row&apos;s text even where it is what a spreadsheet makes of the stored text (007 as 7, 3/4 as a date, =1+1 as 2), which is refused otherwise</translation>
    </message>
    <message>
        <source>utf-8 (по умолчанию, с меткой порядка байтов или без) или windows-1251</source>
        <translation>utf-8 (the default, with or without a byte order mark) or windows-1251</translation>
    </message>
    <message>
        <source>patch: конфликты патча решаются в пользу патча</source>
        <translation>patch: a patch&apos;s conflicts take the patch&apos;s version</translation>
    </message>
    <message>
        <source>один объект JSON {database, table, dry_run, written, changes, refusals}; у патча {database, patch, dry_run, written, changes, conflicts, refusals, already}</source>
        <translation>one JSON object {database, table, dry_run, written, changes, refusals}; of a patch {database, patch, dry_run, written, changes, conflicts, refusals, already}</translation>
    </message>
    <message>
        <source>объединяет два мода, сделанных из одного оригинала: каждое поле, вторую характеристику и добавленную машину — из мода, который их изменил; конфликт (оба изменили по-разному) отвергает объединение, если его не решает --prefer</source>
        <translation>merges two mods made from the same original: each field, second characteristic and added car from the mod that changed it; a conflict (both changed it differently) refuses the merge unless --prefer decides it</translation>
    </message>
    <message>
        <source>исходный vehicles.bin, из которого сделаны оба мода</source>
        <translation>the original vehicles.bin both mods were made from</translation>
    </message>
    <message>
        <source>первый мод</source>
        <translation>the first mod</translation>
    </message>
    <message>
        <source>второй мод</source>
        <translation>the second mod</translation>
    </message>
    <message>
        <source>файл, который записать (заменяется, если есть; никогда не BASE, A или B)</source>
        <translation>the file to write (replaced if it exists; never BASE, A or B)</translation>
    </message>
    <message>
        <source>как драйвер слияния git (%O %A %B): объединение заменяет A; при конфликте A остаётся прежним, конфликты перечислены в stderr, код выхода 1</source>
        <translation>as git&apos;s merge driver (%O %A %B): the merge replaces A; on a conflict A stays as it was, the conflicts are listed on stderr and the exit status is 1</translation>
    </message>
    <message>
        <source>a или b: мод, чью версию берёт каждый конфликт</source>
        <translation>a or b: the mod whose version every conflict takes</translation>
    </message>
    <message>
        <source>показать, что было бы взято, и ничего не записывать</source>
        <translation>print what would be taken and write nothing</translation>
    </message>
    <message>
        <source>один объект JSON {base, a, b, out, dry_run, written, counts, conflicts}</source>
        <translation>one JSON object {base, a, b, out, dry_run, written, counts, conflicts}</translation>
    </message>
    <message>
        <source>каждая характеристика каждой машины: книгой (xlsx) или CSV для таблиц, JSON или строками для git</source>
        <translation>every characteristic of every car, as a workbook (xlsx) or CSV for spreadsheets, as JSON, or as lines for git</translation>
    </message>
    <message>
        <source>csv (по умолчанию), xlsx (книга: числа как числа, каждый текст как текст; нужен -o), json или lines: по строке на поле, &quot;car 3 NAME [1] 1 LABEL: VALUE&quot;, для textconv git</source>
        <translation>csv (the default), xlsx (a workbook: numbers as numbers, every text as a text; needs -o), json, or lines: one line per field, &quot;car 3 NAME [1] 1 LABEL: VALUE&quot;, for git&apos;s textconv</translation>
    </message>
    <message>
        <source>книга, которую записать, для --format xlsx (заменяется, если есть)</source>
        <translation>the workbook to write, for --format xlsx (replaced if it exists)</translation>
    </message>
    <message>
        <source>параметры, что различаются у двух баз (DB DB2) или у двух машин одной базы (DB CAR1 CAR2), как &quot;строка подпись: было → стало&quot;; код выхода 0 и тогда, когда они различаются</source>
        <translation>the parameters that differ between two databases (DB DB2), or between two cars of one database (DB CAR1 CAR2), as &quot;row label: old → new&quot;; exits 0 also when they differ</translation>
    </message>
    <message>
        <source>первая база машин или единственная база двух машин</source>
        <translation>the first car database, or the one database of the two cars</translation>
    </message>
    <message>
        <source>вторая база машин; или, когда за ним идёт CAR2, первая машина: её место, считая с 1, или её системное имя</source>
        <translation>the second car database; or, when CAR2 follows, the first car: its position counting from 1, or its system name</translation>
    </message>
    <message>
        <source>вторая машина: сравниваются две машины DB</source>
        <translation>the second car: two cars of DB are compared</translation>
    </message>
    <message>
        <source>вторая характеристика CAR1</source>
        <translation>the second characteristic of CAR1</translation>
    </message>
    <message>
        <source>вторая характеристика CAR2</source>
        <translation>the second characteristic of CAR2</translation>
    </message>
    <message>
        <source>вместо отчёта — патч DB2 относительно DB (документ JSON .tavopatch) для apply</source>
        <translation>a patch of DB2 against DB (the .tavopatch JSON document) instead of the report, for apply</translation>
    </message>
    <message>
        <source>список машин с марками из CARINDEX.DEF</source>
        <translation>the car list with the make names of CARINDEX.DEF</translation>
    </message>
    <message>
        <source>индекс машин игры</source>
        <translation>the game&apos;s car index</translation>
    </message>
    <message>
        <source>один массив JSON из {position, name, display_name}</source>
        <translation>one JSON array of {position, name, display_name}</translation>
    </message>
    <message>
        <source>записывает новый пример vehicles.bin, сделанный программой</source>
        <translation>writes a new demo vehicles.bin made by the program</translation>
    </message>
    <message>
        <source>файл, который создать (существующий файл никогда не заменяется)</source>
        <translation>the file to create (an existing file is never replaced)</translation>
    </message>
    <message>
        <source>число машин (по умолчанию 40)</source>
        <translation>the number of cars (default 40)</translation>
    </message>
    <message>
        <source>кривая мощности, наибольшие мощность и момент, кВт на тонну, относительные скорости передач и предупреждения характеристики (оценки)</source>
        <translation>the power curve, maximum power and torque, kW per tonne, the gears&apos; relative speeds and warnings of a characteristic (estimates)</translation>
    </message>
    <message>
        <source>один объект JSON {position, name, characteristic, power, max_power, max_torque, kw_per_tonne, gears, warnings}</source>
        <translation>one JSON object {position, name, characteristic, power, max_power, max_torque, kw_per_tonne, gears, warnings}</translation>
    </message>
    <message>
        <source>по каждой строке, по всем характеристикам всех машин: число, наименьшее, медиана и наибольшее значение или число разных текстов</source>
        <translation>per row over every characteristic of every car: count, minimum, median and maximum, or the number of distinct texts</translation>
    </message>
    <message>
        <source>один объект JSON {database, cars, characteristics, damaged_cars, rows}</source>
        <translation>one JSON object {database, cars, characteristics, damaged_cars, rows}</translation>
    </message>
    <message>
        <source>tavo-cli: характеристики машин vehicles.bin игры Mafia, для сценариев и пакетной работы</source>
        <translation>tavo-cli: the car characteristics of Mafia&apos;s vehicles.bin, for scripts and batch work</translation>
    </message>
    <message>
        <source>показать версию программы и выйти</source>
        <translation>Display program version information and exit</translation>
    </message>
    <message>
        <source>Код выхода: 0 — сделано, 1 — файл или значение отвергнуты (ничего не записано), 2 — ошибка в командной строке.</source>
        <translation>Exit status: 0 done, 1 a file or value refused (nothing written), 2 a usage error.</translation>
    </message>
    <message>
        <source>язык сообщений: ru (по умолчанию) или en; TAVO_LANG=en|ru делает то же</source>
        <translation>the language of the messages: ru (the default) or en; TAVO_LANG=en|ru does the same</translation>
    </message>
    <message>
        <source>Запуск</source>
        <translation>Usage</translation>
    </message>
    <message>
        <source>КЛЮЧИ</source>
        <translation>OPTIONS</translation>
    </message>
    <message>
        <source>КОМАНДА</source>
        <translation>SUBCOMMAND</translation>
    </message>
    <message>
        <source>Аргументы</source>
        <translation>Positionals</translation>
    </message>
    <message>
        <source>Ключи</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>показать эту справку и выйти</source>
        <translation>Print this help message and exit</translation>
    </message>
    <message>
        <source>Команды</source>
        <translation>Subcommands</translation>
    </message>
    <message>
        <source>НУЖЕН</source>
        <translation>REQUIRED</translation>
    </message>
    <message>
        <source>Вместе с</source>
        <translation>Needs</translation>
    </message>
    <message>
        <source>Не вместе с</source>
        <translation>Excludes</translation>
    </message>
</context>
<context>
    <name>CliUsage</name>
    <message>
        <source>«%1» — не ROW=VALUE с номером строки от 1 до 100.</source>
        <translation>“%1” is not ROW=VALUE with a row number from 1 to 100.</translation>
    </message>
    <message>
        <source>в файл пишет только --format xlsx; другие виды идут в stdout.</source>
        <translation>only --format xlsx writes into a file; the other forms go to stdout.</translation>
    </message>
    <message>
        <source>%1: «%2» — не из допустимых значений (%3).</source>
        <translation>%1: “%2” is not one of the allowed values (%3).</translation>
    </message>
    <message>
        <source>%1: «%2» — не целое число от %3 до %4.</source>
        <translation>%1: “%2” is not a whole number from %3 to %4.</translation>
    </message>
    <message>
        <source>%1: значение «%2» не подходит.</source>
        <translation>%1: the value “%2” does not fit.</translation>
    </message>
    <message>
        <source>%1 — флаг, значение ему не дают.</source>
        <translation>%1 is a flag and takes no value.</translation>
    </message>
    <message>
        <source>После %1 нужно значение.</source>
        <translation>%1 needs a value after it.</translation>
    </message>
    <message>
        <source>%1 ждёт значений: %2, а дано: %3.</source>
        <translation>%1 expects %2 values, and %3 are given.</translation>
    </message>
    <message>
        <source>Команда не названа или неизвестна: list, show, set, dump, apply… (их список даёт --help).</source>
        <translation>No command is named, or it is unknown: list, show, set, dump, apply… (--help lists them).</translation>
    </message>
    <message>
        <source>Не хватает %1.</source>
        <translation>%1 is missing.</translation>
    </message>
    <message numerus="yes">
        <source>%n лишних слов в командной строке: %1.</source>
        <translation>
            <numerusform>%n unexpected word on the command line: %1.</numerusform>
            <numerusform>%n unexpected words on the command line: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 дают только вместе с %2.</source>
        <translation>%1 is given only together with %2.</translation>
    </message>
    <message>
        <source>%1 и %2 вместе не дают.</source>
        <translation>%1 and %2 cannot be given together.</translation>
    </message>
    <message>
        <source>Командная строка не разобрана: %1.</source>
        <translation>The command line could not be read: %1.</translation>
    </message>
</context>
<context>
    <name>EngineFigure</name>
    <message>
        <source>Наибольшая мощность в точках кривой, кВт: строки 7, 9 и 8 на оборотах строк 6, 10 и 11, 4.</source>
        <translation>The highest power at the curve&apos;s points, kW: rows 7, 9 and 8 at the rpm of rows 6, 10 and 11, 4.</translation>
    </message>
    <message>
        <source>Наименьшие обороты, на которых кривая мощности достигает наибольшей мощности.</source>
        <translation>The lowest rpm at which the power curve reaches its highest power.</translation>
    </message>
    <message>
        <source>Наибольший момент в точках кривой с оборотами больше 0: 9549,3 × кВт / (об/мин), Н·м.</source>
        <translation>The highest torque at the curve&apos;s points above 0 rpm: 9549,3 × kW / rpm, N·m.</translation>
    </message>
    <message>
        <source>Наименьшие обороты, на которых достигается наибольший момент.</source>
        <translation>The lowest rpm at which the highest torque is reached.</translation>
    </message>
    <message>
        <source>Наибольшая мощность, кВт / (Вес, кг / 1000).</source>
        <translation>The highest power, kW / (mass, kg / 1000).</translation>
    </message>
    <message>
        <source>холостой ход</source>
        <translation>idle</translation>
    </message>
    <message>
        <source>начало полосы мощности</source>
        <translation>power band start</translation>
    </message>
    <message>
        <source>конец полосы мощности</source>
        <translation>power band end</translation>
    </message>
    <message>
        <source>красная зона</source>
        <translation>redline</translation>
    </message>
    <message>
        <source>maximum rpm</source>
        <translation>maximum rpm</translation>
    </message>
    <message>
        <source>Точки переключения (АККП вверх и вниз) читаются как доля maximum rpm: 0,9 — это 90 %; так они записаны в характеристиках (обычно от 0,3 до 0,95). Значение больше 1,5 долей быть не может и читается как проценты: 90 — это тоже 90 %.</source>
        <translation>The shift points (automatic shift-up and shift-down) read as a share of the maximum rpm: 0,9 is 90 %; so the characteristics hold them (mostly from 0,3 to 0,95). A value above 1,5 cannot be a share and reads as percent: 90 is 90 % too.</translation>
    </message>
    <message>
        <source>Передаточное число высшей передачи / передаточное число этой передачи: скорость на maximum rpm, где 100 % — высшая передача на maximum rpm.</source>
        <translation>The top gear&apos;s gear ratio / this gear&apos;s gear ratio: the speed at the maximum rpm, 100 % being the top gear at the maximum rpm.</translation>
    </message>
    <message>
        <source>maximum rpm × передаточное число следующей передачи / передаточное число этой передачи: обороты после переключения вверх на maximum rpm.</source>
        <translation>maximum rpm × the next gear&apos;s gear ratio / this gear&apos;s gear ratio: the rpm after shifting up at the maximum rpm.</translation>
    </message>
    <message>
        <source>Точка переключения вверх × maximum rpm; точка — доля maximum rpm, значение больше 1,5 — проценты.</source>
        <translation>Shift-up point × maximum rpm; the point is a share of the maximum rpm, a value above 1,5 is percent.</translation>
    </message>
    <message>
        <source>Точка переключения вниз × maximum rpm; точка — доля maximum rpm, значение больше 1,5 — проценты.</source>
        <translation>Shift-down point × maximum rpm; the point is a share of the maximum rpm, a value above 1,5 is percent.</translation>
    </message>
</context>
<context>
    <name>EngineWarning</name>
    <message>
        <source>кривая мощности и её показатели не построены</source>
        <translation>the power curve and its figures are not drawn</translation>
    </message>
    <message>
        <source>кВт на тонну не посчитаны</source>
        <translation>kW per tonne is not computed</translation>
    </message>
    <message>
        <source>кривая мощности, её показатели, обороты переключений и разгон не построены</source>
        <translation>the power curve, its figures, the shift rpm and the acceleration are not drawn</translation>
    </message>
    <message>
        <source>кривая мощности, её показатели и разгон не построены</source>
        <translation>the power curve, its figures and the acceleration are not drawn</translation>
    </message>
    <message>
        <source>коробка передач не построена</source>
        <translation>the gearbox is not drawn</translation>
    </message>
    <message>
        <source>скорости всех передач и разгон не посчитаны</source>
        <translation>the speeds of all gears and the acceleration are not computed</translation>
    </message>
    <message>
        <source>скорость %1-й передачи, обороты после переключений и разгон не посчитаны</source>
        <translation>the speed in gear %1, the rpm after the shifts and the acceleration are not computed</translation>
    </message>
    <message>
        <source>точка переключения вверх %1-й передачи не построена</source>
        <translation>the shift-up point of gear %1 is not drawn</translation>
    </message>
    <message>
        <source>точка переключения вверх %1-й передачи и разгон не построены</source>
        <translation>the shift-up point of gear %1 and the acceleration are not drawn</translation>
    </message>
    <message>
        <source>точка переключения вниз %1-й передачи не построена</source>
        <translation>the shift-down point of gear %1 is not drawn</translation>
    </message>
    <message>
        <source>(строка %1: %2)</source>
        <translation>(row %1: %2)</translation>
    </message>
    <message>
        <source>Строка %1: «%2» не читается как число; %3.</source>
        <translation>Row %1: “%2” does not read as a number; %3.</translation>
    </message>
    <message>
        <source>Кол-во передач %1 — не целое число от 1 до %2; коробка передач не построена.</source>
        <translation>The gear count %1 is not a whole number from 1 to %2; the gearbox is not drawn.</translation>
    </message>
    <message numerus="yes">
        <source>Кол-во передач %1 — не целое число от 1 до %2; показаны %n передач.</source>
        <translation>
            <numerusform>The gear count %1 is not a whole number from 1 to %2; %n gear is shown.</numerusform>
            <numerusform>The gear count %1 is not a whole number from 1 to %2; %n gears are shown.</numerusform>
        </translation>
    </message>
    <message>
        <source>Передаточное число %1-й передачи (строка %2) равно нулю; скорость на ней не посчитать.</source>
        <translation>The gear ratio of gear %1 (row %2) is zero; its speed cannot be computed.</translation>
    </message>
    <message>
        <source>Передаточные числа не убывают: у %1-й передачи %2 оно не меньше, чем у %3-й передачи %4.</source>
        <translation>The gear ratios do not fall: gear %1 %2 has a ratio no lower than gear %3 %4.</translation>
    </message>
    <message>
        <source>Нижняя граница оборотов наибольшей мощности %1 выше верхней %2.</source>
        <translation>The low end of the power band %1 is above its high end %2.</translation>
    </message>
    <message>
        <source>Красная зона оборотов %1 выше maximum rpm %2; кривая мощности кончается на maximum rpm.</source>
        <translation>The redline %1 is above the maximum rpm %2; the power curve ends at the maximum rpm.</translation>
    </message>
    <message>
        <source>Точка переключения вверх %1-й передачи %2 — %3 % от maximum rpm (строка %4): двигатель до неё не раскрутится; разгон переключает передачу на maximum rpm.</source>
        <translation>The shift-up point of gear %1 %2 is %3 % of the maximum rpm (row %4): the engine never revs that high; the acceleration shifts up at the maximum rpm.</translation>
    </message>
    <message>
        <source>Вес %1 не больше нуля; кВт на тонну не посчитаны.</source>
        <translation>The mass %1 is not above zero; kW per tonne is not computed.</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>Не удалось открыть файл %1: %2</source>
        <translation>Could not open the file %1: %2</translation>
    </message>
    <message>
        <source>Не удалось создать файл %1: %2</source>
        <translation>Could not create the file %1: %2</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %1: %2</source>
        <translation>Could not read the file %1: %2</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>Не удалось сбросить на диск файл %1: %2</source>
        <translation>Could not flush the file %1 to disk: %2</translation>
    </message>
    <message>
        <source>Не удалось закрыть файл %1: %2</source>
        <translation>Could not close the file %1: %2</translation>
    </message>
    <message>
        <source>Не удалось удалить файл %1: %2</source>
        <translation>Could not remove the file %1: %2</translation>
    </message>
    <message>
        <source>Не удалось сбросить на диск папку %1: %2</source>
        <translation>Could not flush the folder %1 to disk: %2</translation>
    </message>
    <message>
        <source>Не удалось переименовать файл %1 в %2: %3</source>
        <translation>Could not rename the file %1 to %2: %3</translation>
    </message>
    <message>
        <source>Не удалось перенести права доступа файла %1 на %2: %3</source>
        <translation>Could not carry the permissions of the file %1 over to %2: %3</translation>
    </message>
    <message>
        <source>Файл %1, машина № %2 %3</source>
        <translation>File %1, car %2 %3</translation>
    </message>
    <message>
        <source>Машина № %1 %2</source>
        <translation>Car %1 %2</translation>
    </message>
    <message>
        <source>Файл %1, машина № %2 (после машины %3)</source>
        <translation>File %1, car %2 (after the car %3)</translation>
    </message>
    <message>
        <source>Машина № %1 (после машины %2)</source>
        <translation>Car %1 (after the car %2)</translation>
    </message>
    <message>
        <source>Файл %1, машина № %2</source>
        <translation>File %1, car %2</translation>
    </message>
    <message>
        <source>Машина № %1</source>
        <translation>Car %1</translation>
    </message>
    <message>
        <source>Файл %1</source>
        <translation>File %1</translation>
    </message>
    <message>
        <source>первый блок характеристики</source>
        <translation>the first characteristic block</translation>
    </message>
    <message>
        <source>второй блок характеристики</source>
        <translation>the second characteristic block</translation>
    </message>
    <message>
        <source>Файл %1 короче, чем нужно: нет %2 байт со смещения %3 (длина файла %4 байт).</source>
        <translation>The file %1 is shorter than needed: %2 bytes from offset %3 are missing (the file is %4 bytes long).</translation>
    </message>
    <message>
        <source>Файл %1 слишком велик: %2 байт, а прочитать можно не больше %3 байт.</source>
        <translation>The file %1 is too large: %2 bytes, and no more than %3 bytes can be read.</translation>
    </message>
    <message>
        <source>Попытка чтения за концом данных (смещение %1).</source>
        <translation>A read past the end of the data (offset %1).</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: часть нового содержимого лежит за концом исходных данных (смещение %2, длина %3).</source>
        <translation>Could not write the file %1: a part of the new content lies past the end of the source data (offset %2, length %3).</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: в папке %2 нельзя создать временный файл (%3).</source>
        <translation>Could not write the file %1: no temporary file can be created in the folder %2 (%3).</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: это ссылка, которая не ведёт к существующему файлу.</source>
        <translation>Could not write the file %1: it is a link that leads to no existing file.</translation>
    </message>
    <message>
        <source>Файл %1 защищён от записи; снимите защиту и повторите.</source>
        <translation>The file %1 is write-protected; remove the protection and try again.</translation>
    </message>
    <message>
        <source>Файл %1 занят другой программой (например, игрой): закройте её и повторите.</source>
        <translation>The file %1 is in use by another program (the game, say): close it and try again.</translation>
    </message>
    <message>
        <source>Файл %1 заменён, но изменение папки %2 не подтверждено диском: %3</source>
        <translation>The file %1 was replaced, but the disk did not confirm the change of the folder %2: %3</translation>
    </message>
    <message>
        <source>Файл %1 изменила другая программа, пока он записывался; ничего не изменено.</source>
        <translation>Another program changed the file %1 while it was being written; nothing was changed.</translation>
    </message>
    <message>
        <source>Файл %1 изменила другая программа, пока он читался; файл %2 не записан.</source>
        <translation>Another program changed the file %1 while it was being read; the file %2 was not written.</translation>
    </message>
    <message>
        <source>запись начинается дальше 2 ГБ от начала файла.</source>
        <translation>the entry begins more than 2 GB from the start of the file.</translation>
    </message>
    <message>
        <source>файл кончается раньше этой записи, хотя в заголовке указано машин: %1.</source>
        <translation>the file ends before this entry, though its header gives the number of cars as %1.</translation>
    </message>
    <message>
        <source>размер записи отрицателен (%1).</source>
        <translation>the entry&apos;s size is negative (%1).</translation>
    </message>
    <message>
        <source>запись размером %1 байт выходит за конец файла (до конца осталось %2 байт).</source>
        <translation>the entry of %1 bytes runs past the end of the file (%2 bytes are left to the end).</translation>
    </message>
    <message>
        <source>запись кончается дальше 2 ГБ от начала файла.</source>
        <translation>the entry ends more than 2 GB from the start of the file.</translation>
    </message>
    <message>
        <source>имя машины выходит за конец файла.</source>
        <translation>the car&apos;s name runs past the end of the file.</translation>
    </message>
    <message>
        <source>%1 (%2 байт) выходит за конец данных машины; такой блок не загружается и не записывается.</source>
        <translation>%1 (%2 bytes) runs past the end of the car&apos;s data; such a block is neither loaded nor written.</translation>
    </message>
    <message>
        <source>%1 (%2 байт) выходит за конец файла (файл обрезан); такой блок не загружается и не записывается.</source>
        <translation>%1 (%2 bytes) runs past the end of the file (the file is cut short); such a block is neither loaded nor written.</translation>
    </message>
    <message>
        <source>запись характеристики, с которой начинается %1, выходит за конец данных машины; такой блок не загружается и не записывается.</source>
        <translation>the characteristic record that %1 begins with runs past the end of the car&apos;s data; such a block is neither loaded nor written.</translation>
    </message>
    <message>
        <source>запись характеристики, с которой начинается %1, выходит за конец файла (файл обрезан); такой блок не загружается и не записывается.</source>
        <translation>the characteristic record that %1 begins with runs past the end of the file (the file is cut short); such a block is neither loaded nor written.</translation>
    </message>
    <message>
        <source>поле размера, которым начинается %1, лежит за концом данных машины.</source>
        <translation>the size field that %1 begins with lies past the end of the car&apos;s data.</translation>
    </message>
    <message>
        <source>поле размера, которым начинается %1, лежит за концом файла.</source>
        <translation>the size field that %1 begins with lies past the end of the file.</translation>
    </message>
    <message>
        <source>%1 (%2 байт) короче записи характеристики (%3 байт); запись не помещается в блок.</source>
        <translation>%1 (%2 bytes) is shorter than a characteristic record (%3 bytes); the record does not fit into the block.</translation>
    </message>
    <message>
        <source>параметр № %1: неправильная запись %2. %3</source>
        <translation>parameter %1: the value %2 is refused. %3</translation>
    </message>
    <message>
        <source>параметр № %1 %2: неправильная запись %3. %4</source>
        <translation>parameter %1 %2: the value %3 is refused. %4</translation>
    </message>
    <message>
        <source>положение данных машины в файле неверно.</source>
        <translation>the position of the car&apos;s data in the file is wrong.</translation>
    </message>
    <message>
        <source>поле типа машины лежит за концом файла (файл обрезан).</source>
        <translation>the car&apos;s type field lies past the end of the file (the file is cut short).</translation>
    </message>
    <message>
        <source>поле типа машины лежит за концом её данных (в них %1 байт, а тип — 33-й байт); тип не прочитан.</source>
        <translation>the car&apos;s type field lies past the end of its data (they hold %1 bytes, and the type is byte 33); the type was not read.</translation>
    </message>
    <message>
        <source>размер первого блока характеристики отрицателен (%1).</source>
        <translation>the size of the first characteristic block is negative (%1).</translation>
    </message>
    <message>
        <source>размер данных машины в файле изменился после открытия; откройте файл заново.</source>
        <translation>the size of the car&apos;s data in the file changed after it was opened; open the file again.</translation>
    </message>
    <message>
        <source>тип машины в файле изменился после загрузки; откройте файл заново.</source>
        <translation>the car&apos;s type in the file changed after it was loaded; open the file again.</translation>
    </message>
    <message>
        <source>размер первого блока характеристики в файле изменился после загрузки; откройте файл заново.</source>
        <translation>the size of the first characteristic block in the file changed after it was loaded; open the file again.</translation>
    </message>
    <message>
        <source>%1 в файле изменился после загрузки: файл изменила другая программа.</source>
        <translation>%1 in the file changed after it was loaded: another program changed the file.</translation>
    </message>
    <message>
        <source>другая программа изменила файл после того, как он был открыт: машины в нём лежат уже не там.</source>
        <translation>another program changed the file after it was opened: its cars no longer lie where they did.</translation>
    </message>
    <message>
        <source>другая программа изменила файл; машины лежат на своих местах, и показанная характеристика не затронута.</source>
        <translation>another program changed the file; the cars lie where they did, and the characteristic shown is untouched.</translation>
    </message>
    <message>
        <source>после изменения файла другой программой машина уже не на своём месте под своим именем; перечитайте файл.</source>
        <translation>since another program changed the file, the car is no longer in its place under its name; read the file again.</translation>
    </message>
    <message>
        <source>размер данных машины (%1 байт) не совпадает с размерами её блоков (%2 байт); файл не изменён.</source>
        <translation>the size of the car&apos;s data (%1 bytes) does not match the sizes of its blocks (%2 bytes); the file is unchanged.</translation>
    </message>
    <message>
        <source>новый размер данных машины не поместился бы в поле размера; файл не изменён.</source>
        <translation>the new size of the car&apos;s data would not fit into the size field; the file is unchanged.</translation>
    </message>
    <message>
        <source>после изменения файл стал бы длиннее 2 ГБ (%1 байт), и открыть его было бы нельзя; файл не изменён.</source>
        <translation>after the change the file would be longer than 2 GB (%1 bytes) and could not be opened; the file is unchanged.</translation>
    </message>
    <message>
        <source>у машины тип %1, а программа работает только с машинами с одной (тип 1) или двумя (тип 2) характеристиками.</source>
        <translation>the car is of type %1, and the program works only with cars of one (type 1) or two (type 2) characteristics.</translation>
    </message>
    <message>
        <source>у машины только одна характеристика; второй нет.</source>
        <translation>the car has only one characteristic; there is no second one.</translation>
    </message>
    <message>
        <source>у машины только одна характеристика; %1 требует машину с двумя.</source>
        <translation>the car has only one characteristic; %1 needs a car with two.</translation>
    </message>
    <message>
        <source>у машины уже две характеристики.</source>
        <translation>the car has two characteristics already.</translation>
    </message>
    <message>
        <source>характеристика этой машины не прочитана из файла.</source>
        <translation>this car&apos;s characteristic was not read from the file.</translation>
    </message>
    <message>
        <source>Файл характеристики %1 не начинается с метки «TAVO»: это не файл характеристики.</source>
        <translation>The characteristic file %1 does not begin with the mark “TAVO”: it is not a characteristic file.</translation>
    </message>
    <message>
        <source>Файл характеристики %1 короче своего заголовка (20 байт).</source>
        <translation>The characteristic file %1 is shorter than its header (20 bytes).</translation>
    </message>
    <message>
        <source>Файл характеристики %1 повреждён: размер записи %2 меньше 40.</source>
        <translation>The characteristic file %1 is damaged: the entry size %2 is below 40.</translation>
    </message>
    <message>
        <source>Файл характеристики %1 повреждён: блок характеристики (%2 байт) короче записи характеристики (%3 байт).</source>
        <translation>The characteristic file %1 is damaged: the characteristic block (%2 bytes) is shorter than a characteristic record (%3 bytes).</translation>
    </message>
    <message>
        <source>Файл характеристики %1 повреждён: поле размера блока (%2) не совпадает с размером записи минус 40 (%3).</source>
        <translation>The characteristic file %1 is damaged: the block size field (%2) does not match the entry size minus 40 (%3).</translation>
    </message>
    <message>
        <source>Файл характеристики %1 обрезан: в нём %2 байт вместо %3.</source>
        <translation>The characteristic file %1 is cut short: it holds %2 bytes instead of %3.</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: две правки задевают одни и те же байты (смещение %2); файл не изменён.</source>
        <translation>Could not write the file %1: two edits touch the same bytes (offset %2); the file is unchanged.</translation>
    </message>
    <message>
        <source>В файле %1 стало бы машин: %2, а поле числа машин вмещает не больше %3; файл не изменён.</source>
        <translation>The file %1 would hold %2 cars, and its car count field holds no more than %3; the file is unchanged.</translation>
    </message>
    <message>
        <source>В моде %3 нет машины № %1 %2 из %4 (её удалили или переименовали); патч и объединение переносят только изменения значений и добавления.</source>
        <translation>The mod %3 lacks car %1 %2 of %4 (it was removed or renamed); a patch and a merge carry over only changed values and additions.</translation>
    </message>
    <message>
        <source>В моде %2 нет машины № %1 из %3 (её удалили или переименовали); патч и объединение переносят только изменения значений и добавления.</source>
        <translation>The mod %2 lacks car %1 of %3 (it was removed or renamed); a patch and a merge carry over only changed values and additions.</translation>
    </message>
    <message>
        <source>В моде %3 у машины № %1 %2 тип %4, а в %5 — тип %6; из изменений типа переносится только добавление второй характеристики (тип 1 → 2).</source>
        <translation>In the mod %3 car %1 %2 is of type %4, and in %5 of type %6; of the changes of type only the adding of a second characteristic (type 1 → 2) is carried over.</translation>
    </message>
    <message>
        <source>В моде %2 у машины № %1 тип %3, а в %4 — тип %5; из изменений типа переносится только добавление второй характеристики (тип 1 → 2).</source>
        <translation>In the mod %2 car %1 is of type %3, and in %4 of type %5; of the changes of type only the adding of a second characteristic (type 1 → 2) is carried over.</translation>
    </message>
    <message>
        <source>В файле %3 нет машины № %1 %2 из патча %4: её нет ни на том же месте, ни под тем же именем.</source>
        <translation>The file %3 lacks car %1 %2 of the patch %4: it is neither in the same place nor under the same name.</translation>
    </message>
    <message>
        <source>В файле %2 нет машины № %1 из патча %3: её нет ни на том же месте, ни под тем же именем.</source>
        <translation>The file %2 lacks car %1 of the patch %3: it is neither in the same place nor under the same name.</translation>
    </message>
    <message>
        <source>Результат нельзя записать в %1: это %2, один из объединяемых файлов; выберите другой файл.</source>
        <translation>The result cannot be written to %1: it is %2, one of the files being merged; choose another file.</translation>
    </message>
    <message>
        <source>Файл слишком короткий для базы машин: в нём %1 байт, а один заголовок занимает 8 байт.</source>
        <translation>The file is too short for a car database: it holds %1 bytes, and the header alone takes 8 bytes.</translation>
    </message>
    <message>
        <source>Файл %1 слишком короткий для базы машин: в нём %2 байт, а один заголовок занимает 8 байт.</source>
        <translation>The file %1 is too short for a car database: it holds %2 bytes, and the header alone takes 8 bytes.</translation>
    </message>
    <message>
        <source>%1 Файл базы машин повреждён.</source>
        <translation>%1 The car database is damaged.</translation>
    </message>
    <message>
        <source>Характеристику нельзя сохранить в сам файл %1.</source>
        <translation>A characteristic cannot be saved into the file %1 itself.</translation>
    </message>
    <message>
        <source>В файле %1 нет машины № %2: машин в нём %3.</source>
        <translation>The file %1 has no car %2: it holds %3 cars.</translation>
    </message>
    <message>
        <source>Нет машины с именем %1.</source>
        <translation>There is no car named %1.</translation>
    </message>
    <message>
        <source>В файле %1 нет машины с именем %2.</source>
        <translation>The file %1 has no car named %2.</translation>
    </message>
    <message>
        <source>В файле %1 имя %2 носят несколько машин (%3); укажите номер машины.</source>
        <translation>In the file %1 several cars bear the name %2 (%3); give the car&apos;s number.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Ошибка № %1.</source>
        <translation>Error %1.</translation>
    </message>
    <message>
        <source>%1 Временный файл %2 удалить не удалось; его можно удалить вручную.</source>
        <translation>%1 The temporary file %2 could not be removed; it can be removed by hand.</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Файл %1 не читается как книга xlsx: это не архив zip или архив повреждён.</source>
        <translation>The file %1 does not read as an xlsx workbook: it is not a zip archive, or the archive is damaged.</translation>
    </message>
    <message>
        <source>Файл %1 не читается как книга xlsx: части %2 в нём нет или она повреждена.</source>
        <translation>The file %1 does not read as an xlsx workbook: its part %2 is missing or damaged.</translation>
    </message>
    <message>
        <source>Книга %1 не записана: %2.</source>
        <translation>The workbook %1 was not written: %2.</translation>
    </message>
    <message>
        <source>Книгу нельзя записать в %1: это выгружаемый файл базы; выберите другой файл.</source>
        <translation>The workbook cannot be written to %1: it is the database being dumped; choose another file.</translation>
    </message>
    <message>
        <source>Таблицу нельзя записать в %1: это выгружаемый файл базы; выберите другой файл.</source>
        <translation>The table cannot be written to %1: it is the database being exported; choose another file.</translation>
    </message>
</context>
<context>
    <name>Label</name>
    <message>
        <source>Вес</source>
        <translation>Mass</translation>
    </message>
    <message>
        <source>Скорость</source>
        <translation>Top speed</translation>
    </message>
    <message>
        <source>xPTWratio</source>
        <translation>xPTWratio</translation>
    </message>
    <message>
        <source>Красная зона оборотов</source>
        <translation>Redline</translation>
    </message>
    <message>
        <source>maximum rpm</source>
        <translation>maximum rpm</translation>
    </message>
    <message>
        <source>idling rpm</source>
        <translation>idling rpm</translation>
    </message>
    <message>
        <source>Max Power at idling RPM</source>
        <translation>Max Power at idling RPM</translation>
    </message>
    <message>
        <source>Min Power at redline RPM</source>
        <translation>Min Power at redline RPM</translation>
    </message>
    <message>
        <source>PowerBandKwMax</source>
        <translation>PowerBandKwMax</translation>
    </message>
    <message>
        <source>PowerBandRPMlo</source>
        <translation>PowerBandRPMlo</translation>
    </message>
    <message>
        <source>PowerBandRPMhi</source>
        <translation>PowerBandRPMhi</translation>
    </message>
    <message>
        <source>Прочность</source>
        <translation>Durability</translation>
    </message>
    <message>
        <source>Motor_time</source>
        <translation>Motor_time</translation>
    </message>
    <message>
        <source>Чем выше мощность, тем выше это</source>
        <translation>The higher the power, the higher this</translation>
    </message>
    <message>
        <source>Время переключения передачи</source>
        <translation>Gear shift time</translation>
    </message>
    <message>
        <source>Время набора оборотов</source>
        <translation>Rev-up time</translation>
    </message>
    <message>
        <source>Прижимная сила - перед</source>
        <translation>Downforce - front</translation>
    </message>
    <message>
        <source>Прижимная сила - зад</source>
        <translation>Downforce - rear</translation>
    </message>
    <message>
        <source>Обороты автом-го включения сцепления двигателя и колёс</source>
        <translation>Automatic clutch engagement rpm</translation>
    </message>
    <message>
        <source>Кол-во передач</source>
        <translation>Gear count</translation>
    </message>
    <message>
        <source>Задняя скорость - передаточное число</source>
        <translation>Reverse gear - gear ratio</translation>
    </message>
    <message>
        <source>Задняя скорость - АККП вверх</source>
        <translation>Reverse gear - shift-up point</translation>
    </message>
    <message>
        <source>1-я скорость - передаточное число</source>
        <translation>1st gear - gear ratio</translation>
    </message>
    <message>
        <source>1-я скорость - АККП вверх (в процентах от MaxRPM)</source>
        <translation>1st gear - shift-up point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>1-я скорость - АККП вниз (в процентах от MaxRPM)</source>
        <translation>1st gear - shift-down point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>2-я скорость - передаточное число</source>
        <translation>2nd gear - gear ratio</translation>
    </message>
    <message>
        <source>2-я скорость - АККП вверх (в процентах от MaxRPM)</source>
        <translation>2nd gear - shift-up point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>2-я скорость - АККП вниз (в процентах от MaxRPM)</source>
        <translation>2nd gear - shift-down point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>3-я скорость - передаточное число</source>
        <translation>3rd gear - gear ratio</translation>
    </message>
    <message>
        <source>3-я скорость - АККП вверх (в процентах от MaxRPM)</source>
        <translation>3rd gear - shift-up point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>3-я скорость - АККП вниз (в процентах от MaxRPM)</source>
        <translation>3rd gear - shift-down point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>4-я скорость - передаточное число</source>
        <translation>4th gear - gear ratio</translation>
    </message>
    <message>
        <source>4-я скорость - АККП вверх (в процентах от MaxRPM)</source>
        <translation>4th gear - shift-up point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>4-я скорость - АККП вниз (в процентах от MaxRPM)</source>
        <translation>4th gear - shift-down point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>5-я скорость - передаточное число</source>
        <translation>5th gear - gear ratio</translation>
    </message>
    <message>
        <source>5-я скорость - АККП вверх (в процентах от MaxRPM)</source>
        <translation>5th gear - shift-up point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>5-я скорость - АККП вниз (в процентах от MaxRPM)</source>
        <translation>5th gear - shift-down point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>6-я скорость - передаточное число</source>
        <translation>6th gear - gear ratio</translation>
    </message>
    <message>
        <source>6-я скорость - АККП вверх (в процентах от MaxRPM)</source>
        <translation>6th gear - shift-up point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>6-я скорость - АККП вниз (в процентах от MaxRPM)</source>
        <translation>6th gear - shift-down point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>7-я скорость - передаточное число</source>
        <translation>7th gear - gear ratio</translation>
    </message>
    <message>
        <source>7-я скорость - АККП вверх (в процентах от MaxRPM)</source>
        <translation>7th gear - shift-up point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>7-я скорость - АККП вниз (в процентах от MaxRPM)</source>
        <translation>7th gear - shift-down point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>8-я скорость - передаточное число</source>
        <translation>8th gear - gear ratio</translation>
    </message>
    <message>
        <source>8-я скорость - АККП вверх (в процентах от MaxRPM)</source>
        <translation>8th gear - shift-up point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>8-я скорость - АККП вниз (в процентах от MaxRPM)</source>
        <translation>8th gear - shift-down point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>9-я скорость - передаточное число</source>
        <translation>9th gear - gear ratio</translation>
    </message>
    <message>
        <source>9-я скорость - АККП вверх (в процентах от MaxRPM)</source>
        <translation>9th gear - shift-up point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>9-я скорость - АККП вниз (в процентах от MaxRPM)</source>
        <translation>9th gear - shift-down point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>10-я скорость - передаточное число</source>
        <translation>10th gear - gear ratio</translation>
    </message>
    <message>
        <source>10-я скорость - АККП вверх (в процентах от MaxRPM)</source>
        <translation>10th gear - shift-up point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>10-я скорость - АККП вниз (в процентах от MaxRPM)</source>
        <translation>10th gear - shift-down point (percent of MaxRPM)</translation>
    </message>
    <message>
        <source>0.1 - 1</source>
        <translation>0.1 - 1</translation>
    </message>
    <message>
        <source>Коэффициент сопротивления воздуху</source>
        <translation>Drag coefficient</translation>
    </message>
    <message>
        <source>Множитель для параметра ниже</source>
        <translation>Multiplier of the parameter below</translation>
    </message>
    <message>
        <source>Прижимает перед машины при увеличении скорости</source>
        <translation>Front downforce growing with speed</translation>
    </message>
    <message>
        <source>Прижимает зад машины при увеличении скорости</source>
        <translation>Rear downforce growing with speed</translation>
    </message>
    <message>
        <source>Положение кузова мащины, относительно оси Z</source>
        <translation>Body position on the Z axis</translation>
    </message>
    <message>
        <source>Центр тяжести автомобиля</source>
        <translation>Centre of gravity</translation>
    </message>
    <message>
        <source>Положение кузова мащины, относительно оси X</source>
        <translation>Body position on the X axis</translation>
    </message>
    <message>
        <source>Сила сцепления с дорогой</source>
        <translation>Grip</translation>
    </message>
    <message>
        <source>Ёмкость бензобака</source>
        <translation>Fuel tank capacity</translation>
    </message>
    <message>
        <source>Расход бензина</source>
        <translation>Fuel consumption</translation>
    </message>
    <message>
        <source>Сила притяжения передней части</source>
        <translation>Front end pull</translation>
    </message>
    <message>
        <source>Высота передней подвески</source>
        <translation>Front suspension height</translation>
    </message>
    <message>
        <source>Амортизатор передний</source>
        <translation>Front shock absorber</translation>
    </message>
    <message>
        <source>Амортизатор задний</source>
        <translation>Rear shock absorber</translation>
    </message>
    <message>
        <source>Передний привод (0-нет, 1-есть)</source>
        <translation>Front-wheel drive (0-no, 1-yes)</translation>
    </message>
    <message>
        <source>Сила притяжения задней части</source>
        <translation>Rear end pull</translation>
    </message>
    <message>
        <source>Высота задней подвески</source>
        <translation>Rear suspension height</translation>
    </message>
    <message>
        <source>Задний привод (0-нет, 1-есть)</source>
        <translation>Rear-wheel drive (0-no, 1-yes)</translation>
    </message>
    <message>
        <source>Крыша (0-нет, 1-есть)</source>
        <translation>Roof (0-no, 1-yes)</translation>
    </message>
    <message>
        <source>Стекло1 (файл текстуры)</source>
        <translation>Glass1 (texture file)</translation>
    </message>
    <message>
        <source>Стекло2 (файл текстуры)</source>
        <translation>Glass2 (texture file)</translation>
    </message>
    <message>
        <source>Вкл. двигатель (звук)</source>
        <translation>Engine start (sound)</translation>
    </message>
    <message>
        <source>Выкл. двигатель (звук)</source>
        <translation>Engine stop (sound)</translation>
    </message>
    <message>
        <source>Двигатель не заводится (звук)</source>
        <translation>Engine fails to start (sound)</translation>
    </message>
    <message>
        <source>Нейтральная скорость (звук)</source>
        <translation>Neutral (sound)</translation>
    </message>
    <message>
        <source>1-я скорость (звук)</source>
        <translation>1st gear (sound)</translation>
    </message>
    <message>
        <source>2-я скорость (звук)</source>
        <translation>2nd gear (sound)</translation>
    </message>
    <message>
        <source>3-я скорость (звук)</source>
        <translation>3rd gear (sound)</translation>
    </message>
    <message>
        <source>4-я скорость (звук)</source>
        <translation>4th gear (sound)</translation>
    </message>
    <message>
        <source>5-я скорость? (звук)</source>
        <translation>5th gear? (sound)</translation>
    </message>
    <message>
        <source>6-я скорость? (звук)</source>
        <translation>6th gear? (sound)</translation>
    </message>
    <message>
        <source>7-я скорость? (звук)</source>
        <translation>7th gear? (sound)</translation>
    </message>
    <message>
        <source>8-я скорость? (звук)</source>
        <translation>8th gear? (sound)</translation>
    </message>
    <message>
        <source>9-я скорость? (звук)</source>
        <translation>9th gear? (sound)</translation>
    </message>
    <message>
        <source>10-я скорость? (звук)</source>
        <translation>10th gear? (sound)</translation>
    </message>
    <message>
        <source>??? (звук)</source>
        <translation>??? (sound)</translation>
    </message>
    <message>
        <source>Задняя скорость (звук)</source>
        <translation>Reverse gear (sound)</translation>
    </message>
    <message>
        <source>Гудок (звук)</source>
        <translation>Horn (sound)</translation>
    </message>
    <message>
        <source>Открывание двери (звук)</source>
        <translation>Door opening (sound)</translation>
    </message>
    <message>
        <source>Закрывание двери (звук)</source>
        <translation>Door closing (sound)</translation>
    </message>
</context>
<context>
    <name>Parameter</name>
    <message>
        <source>об/мин</source>
        <translation>rpm</translation>
    </message>
    <message>
        <source>кВт</source>
        <translation>kW</translation>
    </message>
    <message>
        <source>доля maximum rpm</source>
        <translation>share of the maximum rpm</translation>
    </message>
    <message>
        <source>Назначение неизвестно.</source>
        <translation>What it does is unknown.</translation>
    </message>
    <message>
        <source>кг</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>Масса машины.</source>
        <translation>The car&apos;s mass.</translation>
    </message>
    <message>
        <source>Скорость машины.</source>
        <translation>The car&apos;s top speed.</translation>
    </message>
    <message>
        <source>Назначение неизвестно; имя говорит об отношении мощности к массе.</source>
        <translation>What it does is unknown; its name speaks of the power-to-weight ratio.</translation>
    </message>
    <message>
        <source>Обороты двигателя, с которых начинается красная зона.</source>
        <translation>The engine rpm where the redline begins.</translation>
    </message>
    <message>
        <source>Наибольшие обороты двигателя; точки переключения передач считаются от них.</source>
        <translation>The engine&apos;s maximum rpm; the shift points are counted from it.</translation>
    </message>
    <message>
        <source>Обороты холостого хода.</source>
        <translation>The idle rpm.</translation>
    </message>
    <message>
        <source>Мощность двигателя на оборотах холостого хода.</source>
        <translation>The engine&apos;s power at the idle rpm.</translation>
    </message>
    <message>
        <source>Мощность двигателя на оборотах красной зоны.</source>
        <translation>The engine&apos;s power at the redline rpm.</translation>
    </message>
    <message>
        <source>Наибольшая мощность двигателя: её он даёт от PowerBandRPMlo до PowerBandRPMhi.</source>
        <translation>The engine&apos;s peak power: it gives it across the power band, from PowerBandRPMlo to PowerBandRPMhi.</translation>
    </message>
    <message>
        <source>Нижняя граница оборотов наибольшей мощности.</source>
        <translation>The low end of the power band (the rpm of peak power).</translation>
    </message>
    <message>
        <source>Верхняя граница оборотов наибольшей мощности.</source>
        <translation>The high end of the power band (the rpm of peak power).</translation>
    </message>
    <message>
        <source>Прочность машины.</source>
        <translation>The car&apos;s durability.</translation>
    </message>
    <message>
        <source>Назначение неизвестно; по подписи растёт вместе с мощностью.</source>
        <translation>What it does is unknown; by its label it grows with the power.</translation>
    </message>
    <message>
        <source>Время, за которое переключается передача.</source>
        <translation>The time a gear shift takes.</translation>
    </message>
    <message>
        <source>Время, за которое двигатель набирает обороты.</source>
        <translation>The time the engine takes to rev up.</translation>
    </message>
    <message>
        <source>Прижимная сила спереди.</source>
        <translation>The downforce at the front.</translation>
    </message>
    <message>
        <source>Прижимная сила сзади.</source>
        <translation>The downforce at the rear.</translation>
    </message>
    <message>
        <source>Обороты, при которых сцепление само соединяет двигатель с колёсами.</source>
        <translation>The rpm at which the clutch engages the engine with the wheels by itself.</translation>
    </message>
    <message>
        <source>Назначение неизвестно; по подписи — число от 0,1 до 1.</source>
        <translation>What it does is unknown; by its label a number from 0,1 to 1.</translation>
    </message>
    <message>
        <source>Коэффициент сопротивления воздуха.</source>
        <translation>The drag coefficient.</translation>
    </message>
    <message>
        <source>Множитель следующего параметра (56).</source>
        <translation>The multiplier of the next parameter (56).</translation>
    </message>
    <message>
        <source>Сила, что прижимает перед машины тем сильнее, чем выше скорость.</source>
        <translation>The downforce on the car&apos;s front that grows with the speed.</translation>
    </message>
    <message>
        <source>Множитель следующего параметра (58).</source>
        <translation>The multiplier of the next parameter (58).</translation>
    </message>
    <message>
        <source>Сила, что прижимает зад машины тем сильнее, чем выше скорость.</source>
        <translation>The downforce on the car&apos;s rear that grows with the speed.</translation>
    </message>
    <message>
        <source>Положение кузова машины по оси Z.</source>
        <translation>The position of the car&apos;s body on the Z axis.</translation>
    </message>
    <message>
        <source>Положение центра тяжести машины.</source>
        <translation>The position of the car&apos;s centre of gravity.</translation>
    </message>
    <message>
        <source>Положение кузова машины по оси X.</source>
        <translation>The position of the car&apos;s body on the X axis.</translation>
    </message>
    <message>
        <source>Сцепление колёс с дорогой.</source>
        <translation>The tyres&apos; grip on the road.</translation>
    </message>
    <message>
        <source>Ёмкость бензобака.</source>
        <translation>The fuel tank&apos;s capacity.</translation>
    </message>
    <message>
        <source>Расход бензина.</source>
        <translation>The fuel consumption.</translation>
    </message>
    <message>
        <source>Назначение точно не известно; по подписи — сила притяжения передней части.</source>
        <translation>What it does is not known for sure; by its label the pull on the front end.</translation>
    </message>
    <message>
        <source>Высота передней подвески.</source>
        <translation>The front suspension&apos;s height.</translation>
    </message>
    <message>
        <source>Передний амортизатор.</source>
        <translation>The front shock absorber.</translation>
    </message>
    <message>
        <source>Задний амортизатор.</source>
        <translation>The rear shock absorber.</translation>
    </message>
    <message>
        <source>1 — передние колёса ведущие, 0 — нет.</source>
        <translation>1: the front wheels are driven, 0: they are not.</translation>
    </message>
    <message>
        <source>Назначение точно не известно; по подписи — сила притяжения задней части.</source>
        <translation>What it does is not known for sure; by its label the pull on the rear end.</translation>
    </message>
    <message>
        <source>Высота задней подвески.</source>
        <translation>The rear suspension&apos;s height.</translation>
    </message>
    <message>
        <source>1 — задние колёса ведущие, 0 — нет.</source>
        <translation>1: the rear wheels are driven, 0: they are not.</translation>
    </message>
    <message>
        <source>1 — у машины есть крыша, 0 — нет.</source>
        <translation>1: the car has a roof, 0: it has none.</translation>
    </message>
    <message>
        <source>Файл текстуры первого стекла.</source>
        <translation>The texture file of the first glass.</translation>
    </message>
    <message>
        <source>Файл текстуры второго стекла.</source>
        <translation>The texture file of the second glass.</translation>
    </message>
    <message>
        <source>Звук пуска двигателя.</source>
        <translation>The sound of the engine starting.</translation>
    </message>
    <message>
        <source>Звук остановки двигателя.</source>
        <translation>The sound of the engine stopping.</translation>
    </message>
    <message>
        <source>Звук двигателя, который не заводится.</source>
        <translation>The sound of an engine that fails to start.</translation>
    </message>
    <message>
        <source>Звук двигателя на нейтральной передаче.</source>
        <translation>The engine&apos;s sound in neutral.</translation>
    </message>
    <message>
        <source>Звук двигателя на 1-й передаче.</source>
        <translation>The engine&apos;s sound in 1st gear.</translation>
    </message>
    <message>
        <source>Звук двигателя на 2-й передаче.</source>
        <translation>The engine&apos;s sound in 2nd gear.</translation>
    </message>
    <message>
        <source>Звук двигателя на 3-й передаче.</source>
        <translation>The engine&apos;s sound in 3rd gear.</translation>
    </message>
    <message>
        <source>Звук двигателя на 4-й передаче.</source>
        <translation>The engine&apos;s sound in 4th gear.</translation>
    </message>
    <message>
        <source>Назначение не подтверждено; по подписи — звук 5-й передачи.</source>
        <translation>Not confirmed; by its label the sound of 5th gear.</translation>
    </message>
    <message>
        <source>Назначение не подтверждено; по подписи — звук 6-й передачи.</source>
        <translation>Not confirmed; by its label the sound of 6th gear.</translation>
    </message>
    <message>
        <source>Назначение не подтверждено; по подписи — звук 7-й передачи.</source>
        <translation>Not confirmed; by its label the sound of 7th gear.</translation>
    </message>
    <message>
        <source>Назначение не подтверждено; по подписи — звук 8-й передачи.</source>
        <translation>Not confirmed; by its label the sound of 8th gear.</translation>
    </message>
    <message>
        <source>Назначение не подтверждено; по подписи — звук 9-й передачи.</source>
        <translation>Not confirmed; by its label the sound of 9th gear.</translation>
    </message>
    <message>
        <source>Назначение не подтверждено; по подписи — звук 10-й передачи.</source>
        <translation>Not confirmed; by its label the sound of 10th gear.</translation>
    </message>
    <message>
        <source>Назначение неизвестно; это звуковой файл.</source>
        <translation>What it does is unknown; it is a sound file.</translation>
    </message>
    <message>
        <source>Звук задней передачи.</source>
        <translation>The sound of reverse gear.</translation>
    </message>
    <message>
        <source>Звук гудка.</source>
        <translation>The horn&apos;s sound.</translation>
    </message>
    <message>
        <source>Звук открывания двери.</source>
        <translation>The sound of a door opening.</translation>
    </message>
    <message>
        <source>Звук закрывания двери.</source>
        <translation>The sound of a door closing.</translation>
    </message>
    <message>
        <source>Передаточное число этой передачи: чем оно больше, тем выше обороты двигателя при той же скорости.</source>
        <translation>This gear&apos;s gear ratio: the higher it is, the higher the engine rpm at the same speed.</translation>
    </message>
    <message>
        <source>Обороты, при которых автоматическая коробка переключает с этой передачи на следующую, как доля maximum rpm (0,9 — 90 %); значение больше 1,5 читается как проценты.</source>
        <translation>The shift-up point: the rpm at which the automatic gearbox shifts from this gear to the next, as a share of the maximum rpm (0,9 is 90 %); a value above 1,5 reads as percent.</translation>
    </message>
    <message>
        <source>Обороты, при которых автоматическая коробка переключает с этой передачи на предыдущую, как доля maximum rpm (0,9 — 90 %); значение больше 1,5 читается как проценты.</source>
        <translation>The shift-down point: the rpm at which the automatic gearbox shifts from this gear to the one before, as a share of the maximum rpm (0,9 is 90 %); a value above 1,5 reads as percent.</translation>
    </message>
    <message>
        <source>Число передач вперёд, до 10; передачи за ним не используются.</source>
        <translation>The gear count: the number of forward gears, up to 10; the gears beyond it are not used.</translation>
    </message>
    <message>
        <source>Передаточное число задней передачи.</source>
        <translation>The gear ratio of reverse gear.</translation>
    </message>
    <message>
        <source>Назначение неизвестно; подпись говорит о переключении задней передачи.</source>
        <translation>What it does is unknown; its label speaks of shifting reverse gear.</translation>
    </message>
    <message>
        <source>двигатель</source>
        <translation>engine</translation>
    </message>
    <message>
        <source>коробка передач</source>
        <translation>gearbox</translation>
    </message>
    <message>
        <source>аэродинамика</source>
        <translation>aerodynamics</translation>
    </message>
    <message>
        <source>подвеска</source>
        <translation>suspension</translation>
    </message>
    <message>
        <source>привод</source>
        <translation>drive</translation>
    </message>
    <message>
        <source>топливо</source>
        <translation>fuel</translation>
    </message>
    <message>
        <source>текстуры</source>
        <translation>textures</translation>
    </message>
    <message>
        <source>звуки</source>
        <translation>sounds</translation>
    </message>
    <message>
        <source>число (Single)</source>
        <translation>number (Single)</translation>
    </message>
    <message>
        <source>целое число от 0 до 255 (байт)</source>
        <translation>whole number from 0 to 255 (byte)</translation>
    </message>
    <message>
        <source>текст до 16 знаков</source>
        <translation>text of up to 16 characters</translation>
    </message>
</context>
<context>
    <name>ParameterHelp</name>
    <message>
        <source>Единица: %1.</source>
        <translation>Unit: %1.</translation>
    </message>
    <message>
        <source>Поле: %1.</source>
        <translation>Field: %1.</translation>
    </message>
    <message>
        <source>Группа: %1.</source>
        <translation>Group: %1.</translation>
    </message>
    <message>
        <source>В этом файле: %1.</source>
        <translation>In this file: %1.</translation>
    </message>
    <message>
        <source>Значение на странице: %1; необычное для этого файла.</source>
        <translation>The value on the page: %1; unusual for this file.</translation>
    </message>
    <message>
        <source>Значение на странице: %1.</source>
        <translation>The value on the page: %1.</translation>
    </message>
    <message>
        <source>Необычное значение для этого файла: %1.</source>
        <translation>A value unusual for this file: %1.</translation>
    </message>
</context>
<context>
    <name>Ranges</name>
    <message>
        <source>разных текстов: %1 (из %2)</source>
        <translation>distinct texts: %1 (of %2)</translation>
    </message>
    <message>
        <source>чисел нет</source>
        <translation>no numbers</translation>
    </message>
    <message numerus="yes">
        <source>от %1 до %2, медиана %3 (у %n характеристик)</source>
        <translation>
            <numerusform>from %1 to %2, median %3 (of %n characteristic)</numerusform>
            <numerusform>from %1 to %2, median %3 (of %n characteristics)</numerusform>
        </translation>
    </message>
    <message>
        <source>как у единственной характеристики файла</source>
        <translation>as in the file&apos;s only characteristic</translation>
    </message>
    <message>
        <source>как у всех характеристик файла</source>
        <translation>as in every characteristic of the file</translation>
    </message>
    <message numerus="yes">
        <source>больше, чем у %1 из %n характеристик</source>
        <translation>
            <numerusform>above %1 of %n characteristic</numerusform>
            <numerusform>above %1 of %n characteristics</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>меньше, чем у %1 из %n характеристик</source>
        <translation>
            <numerusform>below %1 of %n characteristic</numerusform>
            <numerusform>below %1 of %n characteristics</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>файл уже закрыт</source>
        <translation>the file is closed already</translation>
    </message>
    <message>
        <source>системная ошибка с кодом %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>у файла уже есть имя</source>
        <translation>the file has a name already</translation>
    </message>
    <message>
        <source>все выбранные имена заняты</source>
        <translation>every name chosen is taken</translation>
    </message>
    <message>
        <source>файл или папка не найдены</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>доступ запрещён</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>файл занят другой программой</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>this is a folder, not a file</translation>
    </message>
    <message>
        <source>часть пути — файл, а не папка</source>
        <translation>a part of the path is a file, not a folder</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>this is not a regular file</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>an input/output error</translation>
    </message>
    <message>
        <source>символические ссылки пути ведут по кругу или их слишком много</source>
        <translation>the path&apos;s symbolic links go round in a loop, or there are too many</translation>
    </message>
    <message>
        <source>слишком длинное имя файла или пути</source>
        <translation>the file name or path is too long</translation>
    </message>
    <message>
        <source>недопустимое имя файла</source>
        <translation>the file name is not allowed</translation>
    </message>
    <message>
        <source>файл с таким именем уже существует</source>
        <translation>a file of this name exists already</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>файл слишком велик для этого диска</source>
        <translation>the file is too large for this disk</translation>
    </message>
    <message>
        <source>файлы лежат на разных дисках</source>
        <translation>the files lie on different disks</translation>
    </message>
    <message>
        <source>диск или устройство недоступно</source>
        <translation>the disk or device is unavailable</translation>
    </message>
    <message>
        <source>файловая система не поддерживает это действие</source>
        <translation>the file system does not support this</translation>
    </message>
    <message>
        <source>у файла слишком много жёстких ссылок</source>
        <translation>the file has too many hard links</translation>
    </message>
    <message>
        <source>папка не пуста</source>
        <translation>the folder is not empty</translation>
    </message>
    <message>
        <source>действие прервано</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>истекло время ожидания</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>сетевой диск недоступен</source>
        <translation>the network drive is unavailable</translation>
    </message>
    <message>
        <source>система отвергла запрос как недопустимый</source>
        <translation>the system refused the request as invalid</translation>
    </message>
    <message>
        <source>файл не открыт для этого действия</source>
        <translation>the file is not open for this</translation>
    </message>
    <message>
        <source>файл оказался короче, чем при открытии</source>
        <translation>the file turned out shorter than when it was opened</translation>
    </message>
</context>
<context>
    <name>Table</name>
    <message>
        <source>перед %1 (знак %2) нет столбца; нужна подпись столбца или номер параметра, например #4.</source>
        <translation>there is no column before %1 (character %2); give a column&apos;s label or a parameter number such as #4.</translation>
    </message>
    <message>
        <source>%1 (знак %2) не подпись столбца таблицы и не номер параметра вида #4.</source>
        <translation>%1 (character %2) is neither a column label of the table nor a parameter number such as #4.</translation>
    </message>
    <message>
        <source>подпись %1 (знак %2) носят несколько столбцов (%3); укажите номер, например %4.</source>
        <translation>several columns have the label %1 (character %2): %3; give the number, for example %4.</translation>
    </message>
    <message>
        <source>параметра %1 (знак %2) нет; номера идут от #1 до #%3.</source>
        <translation>there is no parameter %1 (character %2); the numbers go from #1 to #%3.</translation>
    </message>
    <message>
        <source>после %1 (знак %2) нужен знак сравнения: %3.</source>
        <translation>%1 (character %2) must be followed by a comparison: %3.</translation>
    </message>
    <message>
        <source>после %1 (знак %2) нужно число, текст или столбец.</source>
        <translation>%1 (character %2) must be followed by a number, a text or a column.</translation>
    </message>
    <message>
        <source>кавычка %1 (знак %2) не закрыта.</source>
        <translation>the quote %1 (character %2) is not closed.</translation>
    </message>
    <message>
        <source>рядом с %1 (знак %2) нет условия.</source>
        <translation>there is no condition next to %1 (character %2).</translation>
    </message>
    <message>
        <source>%1 (знак %2) лишнее: условия соединяются словом «и».</source>
        <translation>%1 (character %2) is too much: conditions are joined by «и» or &quot;and&quot;.</translation>
    </message>
    <message>
        <source>Параметр № %1</source>
        <translation>Parameter no. %1</translation>
    </message>
    <message>
        <source>Параметр № %1 %2</source>
        <translation>Parameter no. %1 %2</translation>
    </message>
    <message>
        <source>Машина %1, параметр № %2</source>
        <translation>Car %1, parameter no. %2</translation>
    </message>
    <message>
        <source>Машина %1, параметр № %2 %3</source>
        <translation>Car %1, parameter no. %2 %3</translation>
    </message>
    <message>
        <source>Фильтр не читается: %1</source>
        <translation>The filter cannot be read: %1</translation>
    </message>
    <message>
        <source>Фильтру %1 не отвечает ни одна машина.</source>
        <translation>No car meets the filter %1.</translation>
    </message>
    <message>
        <source>Вставлять нечего: в буфере обмена нет ни одной ячейки.</source>
        <translation>Nothing to paste: the clipboard holds no cells.</translation>
    </message>
    <message>
        <source>Вставка не выполнена: в таблице не выбрана ни одна ячейка.</source>
        <translation>Nothing was pasted: no cell of the table is selected.</translation>
    </message>
    <message>
        <source>Вставка не помещается в таблицу: блок %1 × %2 (строк × столбцов) от строки %3 занял бы строки до %4-й, а в таблице их %5. Ничего не вставлено.</source>
        <translation>The paste does not fit the table: the block of %1 × %2 (rows × columns) from row %3 would reach row %4, and the table has %5. Nothing was pasted.</translation>
    </message>
    <message>
        <source>Вставка не помещается в таблицу: блок %1 × %2 (строк × столбцов) от столбца %3 занял бы столбцы до %4-го, а в таблице их %5. Ничего не вставлено.</source>
        <translation>The paste does not fit the table: the block of %1 × %2 (rows × columns) from column %3 would reach column %4, and the table has %5. Nothing was pasted.</translation>
    </message>
    <message>
        <source>Вставка не выполнена: столбец %1 не меняется, вставлять можно только в столбцы параметров. Ничего не вставлено.</source>
        <translation>Nothing was pasted: the column %1 cannot be changed; only the parameters&apos; columns take a paste.</translation>
    </message>
    <message>
        <source>%1: значение %2 не число, оно оставлено как было.</source>
        <translation>%1: the value %2 is not a number; it was left as it was.</translation>
    </message>
    <message>
        <source>%1: результат %2 не целое число; значение %3 оставлено как было.</source>
        <translation>%1: the result %2 is not a whole number; the value %3 was left as it was.</translation>
    </message>
    <message>
        <source>%1: результат %2 не помещается в поле (%3); значение %4 оставлено как было.</source>
        <translation>%1: the result %2 does not fit the field (%3); the value %4 was left as it was.</translation>
    </message>
    <message>
        <source>%1: результат %2 слишком близок к нулю для поля (%3); значение %4 оставлено как было.</source>
        <translation>%1: the result %2 is too close to zero for the field (%3); the value %4 was left as it was.</translation>
    </message>
    <message>
        <source>Ячейки текстовых параметров оставлены как были: %1.</source>
        <translation>Cells of text parameters left as they were: %1.</translation>
    </message>
    <message>
        <source>%1 не число: введите число, например 1,1.</source>
        <translation>%1 is not a number: type a number, for example 1,1.</translation>
    </message>
    <message>
        <source>Других ячеек, оставленных как были: %1.</source>
        <translation>More cells left as they were: %1.</translation>
    </message>
</context>
<context>
    <name>TableRefusal</name>
    <message>
        <source>у ячейки в кавычках, которая начинается здесь, нет закрывающей кавычки.</source>
        <translation>the quoted cell that begins here has no closing quote.</translation>
    </message>
    <message>
        <source>за закрывающей кавычкой ячейки идёт текст; кавычка внутри ячейки в кавычках пишется дважды.</source>
        <translation>text follows the closing quote of the cell; a quote inside a quoted cell is written twice.</translation>
    </message>
    <message>
        <source>в ячейке есть кавычка, но сама ячейка начинается не с неё; ячейку с кавычкой берут в кавычки, а её кавычки пишут дважды.</source>
        <translation>the cell holds a quote but does not begin with one; a cell with a quote is put in quotes, and its quotes are written twice.</translation>
    </message>
    <message>
        <source>первая строка — не заголовок таблицы dump: он начинается с car, name, characteristic через запятую, точку с запятой или табуляцию.</source>
        <translation>the first line is not the header of a dump table: that begins with car, name, characteristic separated by commas, semicolons or tabs.</translation>
    </message>
    <message>
        <source>в записи ячеек %1, а в записи таблицы dump их %2 (car, name, characteristic и значения строк с 1 по 100).</source>
        <translation>the record has %1 cells, and a record of a dump table has %2 (car, name, characteristic and the values of rows 1 to 100).</translation>
    </message>
    <message>
        <source>в записи есть ячейка дальше %1-й, последней в записи таблицы dump.</source>
        <translation>the record has a cell beyond cell %1, the last of a dump table&apos;s record.</translation>
    </message>
    <message>
        <source>номер машины — целое число от 1.</source>
        <translation>a car&apos;s position is a whole number from 1.</translation>
    </message>
    <message>
        <source>машины с этим номером нет: в файле %1 машин %2.</source>
        <translation>there is no car at this position: the file %1 holds %2 cars.</translation>
    </message>
    <message>
        <source>машина № %1 в файле %2 называется «%3»: таблица составлена для другого файла или файл изменился после выгрузки.</source>
        <translation>car %1 in the file %2 is named “%3”: the table was made for another file, or the file changed after the dump.</translation>
    </message>
    <message>
        <source>характеристика — 1 или 2.</source>
        <translation>a characteristic is 1 or 2.</translation>
    </message>
    <message>
        <source>эта характеристика уже дана в строке %1.</source>
        <translation>this characteristic was given on line %1 already.</translation>
    </message>
    <message>
        <source>в ячейке есть знак NUL (\0), а в значениях и именах его быть не может.</source>
        <translation>the cell holds a NUL character (\0), which no value or name may hold.</translation>
    </message>
    <message>
        <source>так таблица (LibreOffice Calc, Excel) переписывает текст «%1», прочтя его как число, дату или формулу; правьте книгу (dump --format xlsx) или, если замена задумана, дайте --texts-as-given.</source>
        <translation>this is how a spreadsheet (LibreOffice Calc, Excel) rewrites the text “%1”, reading it as a number, a date or a formula; edit a workbook (dump --format xlsx), or give --texts-as-given if the change is meant.</translation>
    </message>
    <message>
        <source>строка — неправильный текст UTF-8 (байт %1); таблице, сохранённой в Windows-1251, нужен ключ --encoding windows-1251.</source>
        <translation>the line is malformed UTF-8 text (byte %1); a table saved in Windows-1251 needs --encoding windows-1251.</translation>
    </message>
    <message>
        <source>таблица начинается с метки порядка байтов UTF-8, значит, это не текст в Windows-1251; уберите ключ --encoding windows-1251.</source>
        <translation>the table begins with a UTF-8 byte order mark, so it is not Windows-1251 text; drop --encoding windows-1251.</translation>
    </message>
    <message>
        <source>в строке есть байт 0x98, который в Windows-1251 не означает никакого знака.</source>
        <translation>the line holds the byte 0x98, which stands for no character in Windows-1251.</translation>
    </message>
    <message>
        <source>таблица в UTF-16 (так сохраняет «Текст в Юникоде» Excel); сохраните её как «CSV UTF-8» или как CSV в Windows-1251 с ключом --encoding windows-1251.</source>
        <translation>the table is in UTF-16 (as Excel saves “Unicode Text”); save it as “CSV UTF-8”, or as CSV in Windows-1251 with --encoding windows-1251.</translation>
    </message>
    <message>
        <source>в ячейке дата, а не число и не текст: таблица превратила значение в дату.</source>
        <translation>the cell holds a date, not a number or a text: the spreadsheet made the value a date.</translation>
    </message>
    <message>
        <source>ячейка ссылается на строку № %1, а в книге строк %2.</source>
        <translation>the cell refers to shared string %1, and the workbook holds %2 strings.</translation>
    </message>
    <message>
        <source>в ячейке логическое значение (ИСТИНА или ЛОЖЬ), а не число и не текст.</source>
        <translation>the cell holds a truth value (TRUE or FALSE), not a number or a text.</translation>
    </message>
    <message>
        <source>в ячейке ошибка формулы, а не значение.</source>
        <translation>the cell holds a formula&apos;s error, not a value.</translation>
    </message>
    <message>
        <source>в числовой ячейке не число.</source>
        <translation>the number cell holds no number.</translation>
    </message>
    <message>
        <source>в строке текста (имени файла) число: таблица прочла текст как число; введите его как текст.</source>
        <translation>a text row (a file name) holds a number: the spreadsheet read the text as a number; type it as a text.</translation>
    </message>
    <message>
        <source>первая строка листа — не заголовок таблицы dump: в A1, B1, C1 должно быть car, name, characteristic.</source>
        <translation>the sheet&apos;s first row is not the header of a dump table: A1, B1, C1 must hold car, name, characteristic.</translation>
    </message>
    <message>
        <source>в заголовке нет столбца строки %1: столбец удалён или сдвинут.</source>
        <translation>the header lacks the column of row %1: the column was removed or moved.</translation>
    </message>
    <message>
        <source>ячейка дальше столбца %1, последнего в таблице dump: лишний столбец.</source>
        <translation>a cell beyond column %1, the last of a dump table: an extra column.</translation>
    </message>
    <message>
        <source>лист пуст: в нём нет заголовка таблицы dump.</source>
        <translation>the sheet is empty: it holds no header of a dump table.</translation>
    </message>
    <message>
        <source>номер машины — целое число.</source>
        <translation>a car&apos;s position is a whole number.</translation>
    </message>
    <message>
        <source>у машины нет номера (ключ position).</source>
        <translation>the car has no position (the key position).</translation>
    </message>
    <message>
        <source>имя машины — строка.</source>
        <translation>a car&apos;s name is a string.</translation>
    </message>
    <message>
        <source>у машины нет имени (ключ name).</source>
        <translation>the car has no name (the key name).</translation>
    </message>
    <message>
        <source>у характеристики нет номера (ключ characteristic).</source>
        <translation>the characteristic has no number (the key characteristic).</translation>
    </message>
    <message>
        <source>номер строки — целое число от 1 до 100.</source>
        <translation>a row number is a whole number from 1 to 100.</translation>
    </message>
    <message>
        <source>у параметра нет номера строки (ключ row).</source>
        <translation>the parameter has no row number (the key row).</translation>
    </message>
    <message>
        <source>значение — строка, как его пишет dump.</source>
        <translation>a value is a string, as dump writes it.</translation>
    </message>
    <message>
        <source>у параметра нет значения (ключ value).</source>
        <translation>the parameter has no value (the key value).</translation>
    </message>
    <message>
        <source>конец текста</source>
        <translation>the end of the text</translation>
    </message>
    <message>
        <source>строка</source>
        <translation>a string</translation>
    </message>
    <message>
        <source>число</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>значение</source>
        <translation>a value</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>an error</translation>
    </message>
    <message>
        <source>ничего</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>неизвестное слово</source>
        <translation>an unknown word</translation>
    </message>
    <message>
        <source>неправильное число</source>
        <translation>a malformed number</translation>
    </message>
    <message>
        <source>управляющий знак в строке (перевод строки, табуляция и подобные пишутся через \)</source>
        <translation>a control character in a string (a line break, a tab and the like are written with \)</translation>
    </message>
    <message>
        <source>у строки нет закрывающей кавычки</source>
        <translation>a string without its closing quote</translation>
    </message>
    <message>
        <source>за \u в строке нет четырёх шестнадцатеричных цифр</source>
        <translation>no four hexadecimal digits after \u in a string</translation>
    </message>
    <message>
        <source>неправильная суррогатная пара \u в строке</source>
        <translation>a malformed surrogate pair \u in a string</translation>
    </message>
    <message>
        <source>недопустимый знак после \ в строке</source>
        <translation>a character not allowed after \ in a string</translation>
    </message>
    <message>
        <source>неправильный байт UTF-8 в строке</source>
        <translation>a malformed UTF-8 byte in a string</translation>
    </message>
    <message>
        <source>комментарий, каких в JSON нет</source>
        <translation>a comment, which JSON has not</translation>
    </message>
    <message>
        <source>неправильная метка порядка байтов</source>
        <translation>a malformed byte order mark</translation>
    </message>
    <message>
        <source>ошибка записи</source>
        <translation>a writing error</translation>
    </message>
    <message>
        <source>%1 (прочитано: «%2»)</source>
        <translation>%1 (read: “%2”)</translation>
    </message>
    <message>
        <source>неожиданно %1</source>
        <translation>%1 unexpected</translation>
    </message>
    <message>
        <source>%1, а ожидалось: %2</source>
        <translation>%1, where %2 was expected</translation>
    </message>
    <message>
        <source>число «%1» слишком велико</source>
        <translation>the number “%1” is too large</translation>
    </message>
    <message>
        <source>ошибка разбора</source>
        <translation>a parse error</translation>
    </message>
    <message>
        <source>таблица — не массив машин, какой пишет dump --format json.</source>
        <translation>the table is not an array of cars, as dump --format json writes.</translation>
    </message>
    <message>
        <source>таблица — неправильный JSON: %1.</source>
        <translation>the table is malformed JSON: %1.</translation>
    </message>
    <message>
        <source>ключ дан в одном объекте дважды; какое из двух значений верно, не ясно.</source>
        <translation>a key is given twice in one object; which of the two values is meant is unclear.</translation>
    </message>
    <message>
        <source>в машине больше %1 значений JSON, а в машине таблицы dump их около 800.</source>
        <translation>the car holds more than %1 JSON values, and a car of a dump table holds about 800.</translation>
    </message>
    <message>
        <source>таблица вложена глубже %1 уровней, а таблица dump — только на 6.</source>
        <translation>the table nests deeper than %1 levels, and a dump table only 6.</translation>
    </message>
    <message>
        <source>элемент массива машин — не объект машины.</source>
        <translation>an item of the array of cars is not a car object.</translation>
    </message>
    <message>
        <source>у машины бывают только ключи position, name и characteristics.</source>
        <translation>a car has only the keys position, name and characteristics.</translation>
    </message>
    <message>
        <source>characteristics — массив.</source>
        <translation>characteristics is an array.</translation>
    </message>
    <message>
        <source>характеристика — объект {characteristic, parameters}.</source>
        <translation>a characteristic is an object {characteristic, parameters}.</translation>
    </message>
    <message>
        <source>у характеристики бывают только ключи characteristic и parameters.</source>
        <translation>a characteristic has only the keys characteristic and parameters.</translation>
    </message>
    <message>
        <source>parameters — массив.</source>
        <translation>parameters is an array.</translation>
    </message>
    <message>
        <source>параметр — объект {row, label, value}.</source>
        <translation>a parameter is an object {row, label, value}.</translation>
    </message>
    <message>
        <source>у параметра бывают только ключи row, label и value.</source>
        <translation>a parameter has only the keys row, label and value.</translation>
    </message>
    <message>
        <source>строка %1 в этой характеристике дана дважды.</source>
        <translation>row %1 is given twice in this characteristic.</translation>
    </message>
</context>
<context>
    <name>ValueCheck</name>
    <message>
        <source>Текст длиннее %1 знаков.</source>
        <translation>The text is longer than %1 characters.</translation>
    </message>
    <message>
        <source>Больше %1 знаков.</source>
        <translation>More than %1 characters.</translation>
    </message>
    <message>
        <source>Это не число.</source>
        <translation>It is not a number.</translation>
    </message>
    <message>
        <source>Здесь нужно целое число от 0 до 255.</source>
        <translation>A whole number from 0 to 255 is needed here.</translation>
    </message>
    <message>
        <source>Число выходит за пределы поля (до ±3,402823E+38).</source>
        <translation>The number is out of the field&apos;s range (up to ±3,402823E+38).</translation>
    </message>
    <message>
        <source>Знак «%1» нельзя записать в кодировке Windows-1251.</source>
        <translation>The character “%1” cannot be written in the Windows-1251 encoding.</translation>
    </message>
    <message>
        <source>Число слишком близко к нулю для поля (меньше ±1,401298E-45): оно стало бы нулём; для нуля введите 0.</source>
        <translation>The number is too close to zero for the field (below ±1,401298E-45): it would become zero; for zero type 0.</translation>
    </message>
    <message>
        <source>В значении есть знак NUL (\0), который обрезал бы его.</source>
        <translation>The value holds a NUL character (\0), which would cut it short.</translation>
    </message>
    <message>
        <source>В значении есть перевод строки, а значение — одна строка.</source>
        <translation>The value holds a line break, and a value is one line.</translation>
    </message>
</context>
</TS>
