<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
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
        <translation>The file %1 is no patch: it holds no JSON object.</translation>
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
        <source>Файл %1 не читается как книга xlsx: это не архив zip или архив повреждён.</source>
        <translation>The file %1 does not read as an xlsx workbook: it is no zip archive, or the archive is damaged.</translation>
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
        <source>Книгу xlsx dump пишет только в файл: укажите его с -o.</source>
        <translation>dump writes an xlsx workbook only into a file: name it with -o.</translation>
    </message>
    <message>
        <source>Книгу нельзя записать в %1: это выгружаемый файл базы; выберите другой файл.</source>
        <translation>The workbook cannot be written to %1: it is the database being dumped; choose another file.</translation>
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
        <translation>The gear count %1 is no whole number from 1 to %2; the gearbox is not drawn.</translation>
    </message>
    <message numerus="yes">
        <source>Кол-во передач %1 — не целое число от 1 до %2; показаны %n передач.</source>
        <translation>
            <numerusform>The gear count %1 is no whole number from 1 to %2; %n gear is shown.</numerusform>
            <numerusform>The gear count %1 is no whole number from 1 to %2; %n gears are shown.</numerusform>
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
        <translation>The characteristic file %1 does not begin with the mark “TAVO”: it is no characteristic file.</translation>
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
        <translation>this is no regular file</translation>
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
        <translation>the first line is no header of a dump table: that begins with car, name, characteristic separated by commas, semicolons or tabs.</translation>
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
        <translation>the table begins with a UTF-8 byte order mark, so it is no Windows-1251 text; drop --encoding windows-1251.</translation>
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
        <translation>the sheet&apos;s first row is no header of a dump table: A1, B1, C1 must hold car, name, characteristic.</translation>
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
        <translation>the table is no array of cars, as dump --format json writes.</translation>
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
        <translation>an item of the array of cars is no car object.</translation>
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
        <translation>This is no number.</translation>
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
