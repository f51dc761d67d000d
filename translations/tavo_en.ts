<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>EngineWarning</name>
    <message>
        <source>кривая мощности и её показатели не построены</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>кВт на тонну не посчитаны</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>кривая мощности, её показатели, обороты переключений и разгон не построены</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>кривая мощности, её показатели и разгон не построены</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>коробка передач не построена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>скорости всех передач и разгон не посчитаны</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>скорость %1-й передачи, обороты после переключений и разгон не посчитаны</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>точка переключения вверх %1-й передачи не построена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>точка переключения вверх %1-й передачи и разгон не построены</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>точка переключения вниз %1-й передачи не построена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(строка %1: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка %1: «%2» не читается как число; %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кол-во передач %1 — не целое число от 1 до %2; коробка передач не построена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Кол-во передач %1 — не целое число от 1 до %2; показаны %n передач.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Передаточное число %1-й передачи (строка %2) равно нулю; скорость на ней не посчитать.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Передаточные числа не убывают: у %1-й передачи %2 оно не меньше, чем у %3-й передачи %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нижняя граница оборотов наибольшей мощности %1 выше верхней %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Красная зона оборотов %1 выше maximum rpm %2; кривая мощности кончается на maximum rpm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Точка переключения вверх %1-й передачи %2 — %3 % от maximum rpm (строка %4): двигатель до неё не раскрутится; разгон переключает передачу на maximum rpm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вес %1 не больше нуля; кВт на тонну не посчитаны.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>Не удалось открыть файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось создать файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сбросить на диск файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось закрыть файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось удалить файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сбросить на диск папку %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось переименовать файл %1 в %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось перенести права доступа файла %1 на %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1, машина № %2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Машина № %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1, машина № %2 (после машины %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Машина № %1 (после машины %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1, машина № %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Машина № %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>первый блок характеристики</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>второй блок характеристики</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 короче, чем нужно: нет %2 байт со смещения %3 (длина файла %4 байт).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 слишком велик: %2 байт, а прочитать можно не больше %3 байт.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Попытка чтения за концом данных (смещение %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: часть нового содержимого лежит за концом исходных данных (смещение %2, длина %3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: в папке %2 нельзя создать временный файл (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: это ссылка, которая не ведёт к существующему файлу.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 защищён от записи; снимите защиту и повторите.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 занят другой программой (например, игрой): закройте её и повторите.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 заменён, но изменение папки %2 не подтверждено диском: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 изменила другая программа, пока он записывался; ничего не изменено.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 изменила другая программа, пока он читался; файл %2 не записан.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запись начинается дальше 2 ГБ от начала файла.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл кончается раньше этой записи, хотя в заголовке указано машин: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>размер записи отрицателен (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запись размером %1 байт выходит за конец файла (до конца осталось %2 байт).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запись кончается дальше 2 ГБ от начала файла.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>имя машины выходит за конец файла.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 байт) выходит за конец данных машины; такой блок не загружается и не записывается.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 байт) выходит за конец файла (файл обрезан); такой блок не загружается и не записывается.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запись характеристики, с которой начинается %1, выходит за конец данных машины; такой блок не загружается и не записывается.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запись характеристики, с которой начинается %1, выходит за конец файла (файл обрезан); такой блок не загружается и не записывается.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>поле размера, которым начинается %1, лежит за концом данных машины.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>поле размера, которым начинается %1, лежит за концом файла.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 байт) короче записи характеристики (%3 байт); запись не помещается в блок.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>параметр № %1: неправильная запись %2. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>параметр № %1 %2: неправильная запись %3. %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>положение данных машины в файле неверно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>поле типа машины лежит за концом файла (файл обрезан).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>поле типа машины лежит за концом её данных (в них %1 байт, а тип — 33-й байт); тип не прочитан.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>размер первого блока характеристики отрицателен (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>размер данных машины в файле изменился после открытия; откройте файл заново.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>тип машины в файле изменился после загрузки; откройте файл заново.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>размер первого блока характеристики в файле изменился после загрузки; откройте файл заново.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 в файле изменился после загрузки: файл изменила другая программа.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>другая программа изменила файл после того, как он был открыт: машины в нём лежат уже не там.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>другая программа изменила файл; машины лежат на своих местах, и показанная характеристика не затронута.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>после изменения файла другой программой машина уже не на своём месте под своим именем; перечитайте файл.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>размер данных машины (%1 байт) не совпадает с размерами её блоков (%2 байт); файл не изменён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>новый размер данных машины не поместился бы в поле размера; файл не изменён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>после изменения файл стал бы длиннее 2 ГБ (%1 байт), и открыть его было бы нельзя; файл не изменён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у машины тип %1, а программа работает только с машинами с одной (тип 1) или двумя (тип 2) характеристиками.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у машины только одна характеристика; второй нет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у машины только одна характеристика; %1 требует машину с двумя.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у машины уже две характеристики.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>характеристика этой машины не прочитана из файла.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл характеристики %1 не начинается с метки «TAVO»: это не файл характеристики.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл характеристики %1 короче своего заголовка (20 байт).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл характеристики %1 повреждён: размер записи %2 меньше 40.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл характеристики %1 повреждён: блок характеристики (%2 байт) короче записи характеристики (%3 байт).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл характеристики %1 повреждён: поле размера блока (%2) не совпадает с размером записи минус 40 (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл характеристики %1 обрезан: в нём %2 байт вместо %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: две правки задевают одни и те же байты (смещение %2); файл не изменён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В файле %1 стало бы машин: %2, а поле числа машин вмещает не больше %3; файл не изменён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В моде %3 нет машины № %1 %2 из %4 (её удалили или переименовали); патч и объединение переносят только изменения значений и добавления.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В моде %2 нет машины № %1 из %3 (её удалили или переименовали); патч и объединение переносят только изменения значений и добавления.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В моде %3 у машины № %1 %2 тип %4, а в %5 — тип %6; из изменений типа переносится только добавление второй характеристики (тип 1 → 2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В моде %2 у машины № %1 тип %3, а в %4 — тип %5; из изменений типа переносится только добавление второй характеристики (тип 1 → 2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В файле %3 нет машины № %1 %2 из патча %4: её нет ни на том же месте, ни под тем же именем.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В файле %2 нет машины № %1 из патча %3: её нет ни на том же месте, ни под тем же именем.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Результат нельзя записать в %1: это %2, один из объединяемых файлов; выберите другой файл.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл слишком короткий для базы машин: в нём %1 байт, а один заголовок занимает 8 байт.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 слишком короткий для базы машин: в нём %2 байт, а один заголовок занимает 8 байт.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Файл базы машин повреждён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Характеристику нельзя сохранить в сам файл %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В файле %1 нет машины № %2: машин в нём %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет машины с именем %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В файле %1 нет машины с именем %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В файле %1 имя %2 носят несколько машин (%3); укажите номер машины.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка № %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Временный файл %2 удалить не удалось; его можно удалить вручную.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ranges</name>
    <message>
        <source>разных текстов: %1 (из %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>чисел нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>от %1 до %2, медиана %3 (у %n характеристик)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>как у единственной характеристики файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>как у всех характеристик файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>больше, чем у %1 из %n характеристик</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>меньше, чем у %1 из %n характеристик</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
</TS>
