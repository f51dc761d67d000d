// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages/error_message.h"

#include "core/base/translation.h"
#include "core/record/characteristic_record.h"
#include "core/record/value_check.h"
#include "core/text/cp1251.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace tavo {
inline namespace messages {

std::string Quoted(const std::string& text)
{
    return Filled(TAVO_TR("Error", "«%1»"), {text});
}

std::string Number(std::optional<std::int64_t> n)
{
    return n ? std::to_string(*n) : std::string("?");
}

std::string Number(std::optional<std::uint64_t> n)
{
    return n ? std::to_string(*n) : std::string("?");
}

namespace {



// The first letter of a sentence in capitals (Latin and the Cyrillic а…я),
// where a sentence about an entry begins with its problem.
std::string SentenceStart(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    } else if (text.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(text[0]);
        const auto b1 = static_cast<unsigned char>(text[1]);
        if (b0 == 0xD0 && b1 >= 0xB0 && b1 <= 0xBF)  // а…п
            text[1] = static_cast<char>(b1 - 0x20);
        else if (b0 == 0xD1 && b1 >= 0x80 && b1 <= 0x8F)  // р…я
            text.replace(0, 2, std::string{static_cast<char>(0xD0), static_cast<char>(b1 + 0x20)});
    }
    return text;
}

std::string OperationSentence(const Error& e)
{
    const std::string file = Quoted(e.file);
    const std::string& why = e.systemText;
    switch (e.operation.value_or(FileOperation::Read)) {
    case FileOperation::Open:
        return Filled(TAVO_TR("Error", "Не удалось открыть файл %1: %2"), {file, why});
    case FileOperation::Create:
        return Filled(TAVO_TR("Error", "Не удалось создать файл %1: %2"), {file, why});
    case FileOperation::Read:
        return Filled(TAVO_TR("Error", "Не удалось прочитать файл %1: %2"), {file, why});
    case FileOperation::Write:
        return Filled(TAVO_TR("Error", "Не удалось записать файл %1: %2"), {file, why});
    case FileOperation::Sync:
        return Filled(TAVO_TR("Error", "Не удалось сбросить на диск файл %1: %2"), {file, why});
    case FileOperation::Close:
        return Filled(TAVO_TR("Error", "Не удалось закрыть файл %1: %2"), {file, why});
    case FileOperation::Remove:
        return Filled(TAVO_TR("Error", "Не удалось удалить файл %1: %2"), {file, why});
    case FileOperation::SyncFolder:
        return Filled(TAVO_TR("Error", "Не удалось сбросить на диск папку %1: %2"), {file, why});
    case FileOperation::Rename:
        return Filled(TAVO_TR("Error", "Не удалось переименовать файл %1 в %2: %3"), {file, Quoted(e.otherFile), why});
    case FileOperation::CopyPermissions:
        return Filled(TAVO_TR("Error", "Не удалось перенести права доступа файла %1 на %2: %3"),
                      {file, Quoted(e.otherFile), why});
    }
    return {};
}

// "Машина № 3 «CAR_B»", or "Машина № 3 (после машины «CAR_A»)" where the scan
// could not read the car's own name; after the file where it is known.
std::string CarPlace(const Error& e)
{
    const CarRef& car = *e.car;
    const std::string number = std::to_string(car.position + 1);
    const std::string file = Quoted(e.file);
    const bool inFile = !e.file.empty();
    if (!car.name.empty()) {
        const std::string name = Quoted(ShownText(car.name));
        return inFile ? Filled(TAVO_TR("Error", "Файл %1, машина № %2 %3"), {file, number, name})
                      : Filled(TAVO_TR("Error", "Машина № %1 %2"), {number, name});
    }
    if (car.previous) {
        const std::string previous = Quoted(ShownText(*car.previous));
        return inFile ? Filled(TAVO_TR("Error", "Файл %1, машина № %2 (после машины %3)"), {file, number, previous})
                      : Filled(TAVO_TR("Error", "Машина № %1 (после машины %2)"), {number, previous});
    }
    return inFile ? Filled(TAVO_TR("Error", "Файл %1, машина № %2"), {file, number})
                  : Filled(TAVO_TR("Error", "Машина № %1"), {number});
}

// Where a problem of a car's entry lies: "Файл «f», машина № 3 «X»", or
// nothing where neither is known.
std::string Place(const Error& e)
{
    if (e.car)
        return CarPlace(e);
    if (!e.file.empty())
        return Filled(TAVO_TR("Error", "Файл %1"), {Quoted(e.file)});
    return {};
}

std::string BlockPhrase(const Error& e)
{
    return e.block.value_or(Block::First) == Block::First ? TAVO_TR("Error", "первый блок характеристики")
                                                          : TAVO_TR("Error", "второй блок характеристики");
}

std::string FileSentence(const Error& e)
{
    const std::string file = Quoted(e.file);
    switch (e.problem) {
    case Problem::FileOperationFailed:
        return OperationSentence(e);
    case Problem::FileShorterThanRead:
        return Filled(TAVO_TR("Error", "Файл %1 короче, чем нужно: нет %2 байт со смещения %3 (длина файла %4 байт)."),
                      {file, Number(e.size), Number(e.offset), Number(e.limit)});
    case Problem::FileTooLarge:
        return Filled(TAVO_TR("Error", "Файл %1 слишком велик: %2 байт, а прочитать можно не больше %3 байт."),
                      {file, Number(e.size), Number(e.limit)});
    case Problem::ReadPastEndOfData:
        return Filled(TAVO_TR("Error", "Попытка чтения за концом данных (смещение %1)."), {Number(e.offset)});
    case Problem::PieceOutsideSource:
        return Filled(TAVO_TR("Error", "Не удалось записать файл %1: часть нового содержимого лежит за концом "
                                       "исходных данных (смещение %2, длина %3)."),
                      {file, Number(e.offset), Number(e.size)});
    case Problem::NoTemporaryFile:
        return Filled(TAVO_TR("Error", "Не удалось записать файл %1: в папке %2 нельзя создать временный файл (%3)."),
                      {file, Quoted(e.otherFile), e.systemText});
    case Problem::LinkLeadsNowhere:
        return Filled(
            TAVO_TR("Error", "Не удалось записать файл %1: это ссылка, которая не ведёт к существующему файлу."), {file});
    case Problem::FileReadOnly:
        return Filled(TAVO_TR("Error", "Файл %1 защищён от записи; снимите защиту и повторите."), {file});
    case Problem::FileInUse:
        return Filled(
            TAVO_TR("Error", "Файл %1 занят другой программой (например, игрой): закройте её и повторите."), {file});
    case Problem::ReplacementNotConfirmed:
        return Filled(TAVO_TR("Error", "Файл %1 заменён, но изменение папки %2 не подтверждено диском: %3"),
                      {file, Quoted(e.otherFile), e.systemText});
    case Problem::FileChangedWhileWriting:
        return Filled(
            TAVO_TR("Error", "Файл %1 изменила другая программа, пока он записывался; ничего не изменено."), {file});
    case Problem::SourceChangedWhileReading:
        return Filled(
            TAVO_TR("Error", "Файл %1 изменила другая программа, пока он читался; файл %2 не записан."),
            {file, Quoted(e.otherFile)});
    default:
        return {};
    }
}

// The problems the index scan finds in the chain of entries.
std::string ScanProblem(const Error& e)
{
    switch (e.problem) {
    case Problem::EntryStartsBeyond2GB:
        return TAVO_TR("Error", "запись начинается дальше 2 ГБ от начала файла.");
    case Problem::FileEndsBeforeEntry:
        return Filled(TAVO_TR("Error", "файл кончается раньше этой записи, хотя в заголовке указано машин: %1."),
                      {Number(e.limit)});
    case Problem::NegativeEntrySize:
        return Filled(TAVO_TR("Error", "размер записи отрицателен (%1)."), {Number(e.size)});
    case Problem::EntryPastEndOfFile:
        return Filled(
            TAVO_TR("Error", "запись размером %1 байт выходит за конец файла (до конца осталось %2 байт)."),
            {Number(e.size), Number(e.limit)});
    case Problem::EntryEndsBeyond2GB:
        return TAVO_TR("Error", "запись кончается дальше 2 ГБ от начала файла.");
    case Problem::NamePastEndOfFile:
        return TAVO_TR("Error", "имя машины выходит за конец файла.");
    default:
        return {};
    }
}

// A block that does not fit: with its size where the size was read, else
// named by the record it begins with.
std::string BlockPastProblem(const Error& e)
{
    const std::string block = BlockPhrase(e);
    const bool pastEntry = e.problem == Problem::BlockPastEntry;
    if (e.size) {
        const std::string size = Number(e.size);
        return pastEntry ? Filled(TAVO_TR("Error", "%1 (%2 байт) выходит за конец данных машины; такой блок не "
                                                   "загружается и не записывается."),
                                  {block, size})
                         : Filled(TAVO_TR("Error", "%1 (%2 байт) выходит за конец файла (файл обрезан); такой блок "
                                                   "не загружается и не записывается."),
                                  {block, size});
    }
    return pastEntry ? Filled(TAVO_TR("Error", "запись характеристики, с которой начинается %1, выходит за конец "
                                               "данных машины; такой блок не загружается и не записывается."),
                              {block})
                     : Filled(TAVO_TR("Error", "запись характеристики, с которой начинается %1, выходит за конец "
                                               "файла (файл обрезан); такой блок не загружается и не записывается."),
                              {block});
}

std::string BlockProblem(const Error& e)
{
    const std::string block = BlockPhrase(e);
    switch (e.problem) {
    case Problem::SizeFieldPastEntry:
        return Filled(TAVO_TR("Error", "поле размера, которым начинается %1, лежит за концом данных машины."), {block});
    case Problem::SizeFieldPastEndOfFile:
        return Filled(TAVO_TR("Error", "поле размера, которым начинается %1, лежит за концом файла."), {block});
    case Problem::BlockShorterThanRecord:
        return Filled(TAVO_TR("Error", "%1 (%2 байт) короче записи характеристики (%3 байт); запись не помещается "
                                       "в блок."),
                      {block, Number(e.size), std::to_string(RecordLength)});
    case Problem::BlockPastEntry:
    case Problem::BlockPastEndOfFile:
        return BlockPastProblem(e);
    default:
        return {};
    }
}

std::string ValueRefusedProblem(const Error& e)
{
    const std::string row = std::to_string(e.row.value_or(0) + 1);
    const std::string value = Quoted(VisibleText(e.value));
    const std::string reason =
        ValueFaultReason(e.row.value_or(0), e.fault.value_or(ValueFault::NotANumber), e.character);
    if (e.label.empty())
        return Filled(TAVO_TR("Error", "параметр № %1: неправильная запись %2. %3"), {row, value, reason});
    return Filled(TAVO_TR("Error", "параметр № %1 %2: неправильная запись %3. %4"),
                  {row, Quoted(VisibleText(e.label)), value, reason});
}

std::string EntryProblem(const Error& e)
{
    switch (e.problem) {
    case Problem::EntryPositionInvalid:
        return TAVO_TR("Error", "положение данных машины в файле неверно.");
    case Problem::TypeFieldPastEndOfFile:
        return TAVO_TR("Error", "поле типа машины лежит за концом файла (файл обрезан).");
    case Problem::TypeFieldPastEntry:
        return Filled(TAVO_TR("Error", "поле типа машины лежит за концом её данных (в них %1 байт, а тип — 33-й "
                                       "байт); тип не прочитан."),
                      {Number(e.size)});
    case Problem::NegativeFirstBlockSize:
        return Filled(TAVO_TR("Error", "размер первого блока характеристики отрицателен (%1)."), {Number(e.size)});
    case Problem::EntrySizeChanged:
        return TAVO_TR("Error", "размер данных машины в файле изменился после открытия; откройте файл заново.");
    case Problem::CarTypeChanged:
        return TAVO_TR("Error", "тип машины в файле изменился после загрузки; откройте файл заново.");
    case Problem::FirstBlockSizeChanged:
        return TAVO_TR("Error",
                       "размер первого блока характеристики в файле изменился после загрузки; откройте файл заново.");
    case Problem::CharacteristicChanged:
        return Filled(
            TAVO_TR("Error", "%1 в файле изменился после загрузки: файл изменила другая программа."), {BlockPhrase(e)});
    case Problem::IndexChanged:
        return TAVO_TR("Error",
                       "другая программа изменила файл после того, как он был открыт: машины в нём лежат уже не там.");
    case Problem::FileChangedElsewhere:
        return TAVO_TR("Error", "другая программа изменила файл; машины лежат на своих местах, и показанная "
                                "характеристика не затронута.");
    case Problem::CarMoved:
        return TAVO_TR("Error", "после изменения файла другой программой машина уже не на своём месте под своим "
                                "именем; перечитайте файл.");
    case Problem::EntrySizeMismatch:
        return Filled(TAVO_TR("Error", "размер данных машины (%1 байт) не совпадает с размерами её блоков (%2 байт); "
                                       "файл не изменён."),
                      {Number(e.size), Number(e.limit)});
    case Problem::EntrySizeOverflow:
        return TAVO_TR("Error", "новый размер данных машины не поместился бы в поле размера; файл не изменён.");
    case Problem::DatabaseWouldExceed2GB:
        return Filled(TAVO_TR("Error", "после изменения файл стал бы длиннее 2 ГБ (%1 байт), и открыть его было бы "
                                       "нельзя; файл не изменён."),
                      {Number(e.size)});
    case Problem::UnsupportedCarType:
        return Filled(TAVO_TR("Error", "у машины тип %1, а программа работает только с машинами с одной (тип 1) или "
                                       "двумя (тип 2) характеристиками."),
                      {e.value});
    case Problem::NoSecondCharacteristic:
        // `value` is the option that asked for the second one, where one did.
        return e.value.empty()
                   ? TAVO_TR("Error", "у машины только одна характеристика; второй нет.")
                   : Filled(TAVO_TR("Error", "у машины только одна характеристика; %1 требует машину с двумя."),
                            {e.value});
    case Problem::AlreadyTwoCharacteristics:
        return TAVO_TR("Error", "у машины уже две характеристики.");
    case Problem::CharacteristicNotLoaded:
        return TAVO_TR("Error", "характеристика этой машины не прочитана из файла.");
    case Problem::ValueRefused:
        return ValueRefusedProblem(e);
    default:
        return BlockProblem(e);
    }
}

std::string CharacteristicFileSentence(const Error& e)
{
    const std::string file = Quoted(e.file);
    switch (e.problem) {
    case Problem::NotACharacteristicFile:
        return Filled(
            TAVO_TR("Error", "Файл характеристики %1 не начинается с метки «TAVO»: это не файл характеристики."),
            {file});
    case Problem::CharacteristicFileShorterThanHeader:
        return Filled(TAVO_TR("Error", "Файл характеристики %1 короче своего заголовка (20 байт)."), {file});
    case Problem::CharacteristicEntrySizeBelow40:
        return Filled(TAVO_TR("Error", "Файл характеристики %1 повреждён: размер записи %2 меньше 40."),
                      {file, Number(e.size)});
    case Problem::CharacteristicBlockShorterThanRecord:
        return Filled(TAVO_TR("Error", "Файл характеристики %1 повреждён: блок характеристики (%2 байт) короче "
                                       "записи характеристики (%3 байт)."),
                      {file, Number(e.size), std::to_string(RecordLength)});
    case Problem::CharacteristicBlockSizeMismatch:
        return Filled(TAVO_TR("Error", "Файл характеристики %1 повреждён: поле размера блока (%2) не совпадает с "
                                       "размером записи минус 40 (%3)."),
                      {file, Number(e.size), Number(e.limit)});
    case Problem::CharacteristicFileTruncated:
        return Filled(TAVO_TR("Error", "Файл характеристики %1 обрезан: в нём %2 байт вместо %3."),
                      {file, Number(e.size), Number(e.limit)});
    default:
        return {};
    }
}

std::string PositionList(const std::vector<std::size_t>& positions)
{
    std::string list;
    for (const std::size_t k : positions)
        list += (list.empty() ? "№ " : ", № ") + std::to_string(k + 1);
    return list;
}

// A sentence naming a car of another file: `named` with the car's number and
// name as %1 and %2, `unnamed` with its number alone.
std::string AboutCar(const Error& e, const std::string& named, const std::string& unnamed,
                     std::initializer_list<std::string_view> others)
{
    const std::string number = e.car ? std::to_string(e.car->position + 1) : std::string("?");
    std::vector<std::string_view> places{number};
    const bool withName = e.car && !e.car->name.empty();
    const std::string name = withName ? Quoted(ShownText(e.car->name)) : std::string();
    if (withName)
        places.push_back(name);
    places.insert(places.end(), others.begin(), others.end());
    return Filled(withName ? named : unnamed, places);
}

std::string PatchSentence(const Error& e)
{
    const std::string file = Quoted(e.file);
    const std::string other = Quoted(e.otherFile);
    switch (e.problem) {
    case Problem::EditsOverlap:
        return Filled(TAVO_TR("Error", "Не удалось записать файл %1: две правки задевают одни и те же байты "
                                       "(смещение %2); файл не изменён."),
                      {file, Number(e.offset)});
    case Problem::TooManyCars:
        return Filled(TAVO_TR("Error", "В файле %1 стало бы машин: %2, а поле числа машин вмещает не больше %3; "
                                       "файл не изменён."),
                      {file, Number(e.size), Number(e.limit)});
    case Problem::ModRemovesCar:
        return AboutCar(e,
                        TAVO_TR("Error", "В моде %3 нет машины № %1 %2 из %4 (её удалили или переименовали); патч и "
                                         "объединение переносят только изменения значений и добавления."),
                        TAVO_TR("Error", "В моде %2 нет машины № %1 из %3 (её удалили или переименовали); патч и "
                                         "объединение переносят только изменения значений и добавления."),
                        {file, other});
    case Problem::ModChangesCarType:
        return AboutCar(e,
                        TAVO_TR("Error", "В моде %3 у машины № %1 %2 тип %4, а в %5 — тип %6; из изменений типа "
                                         "переносится только добавление второй характеристики (тип 1 → 2)."),
                        TAVO_TR("Error", "В моде %2 у машины № %1 тип %3, а в %4 — тип %5; из изменений типа "
                                         "переносится только добавление второй характеристики (тип 1 → 2)."),
                        {file, Number(e.limit), other, Number(e.size)});
    case Problem::PatchCarMissing:
        return AboutCar(e,
                        TAVO_TR("Error", "В файле %3 нет машины № %1 %2 из патча %4: её нет ни на том же месте, ни "
                                         "под тем же именем."),
                        TAVO_TR("Error", "В файле %2 нет машины № %1 из патча %3: её нет ни на том же месте, ни под "
                                         "тем же именем."),
                        {file, other});
    case Problem::OutputIsInput:
        return Filled(TAVO_TR("Error", "Результат нельзя записать в %1: это %2, один из объединяемых файлов; "
                                       "выберите другой файл."),
                      {file, other});
    default:
        return {};
    }
}

std::string Sentence(const Error& e)
{
    switch (e.problem) {
    case Problem::FileOperationFailed:
    case Problem::FileShorterThanRead:
    case Problem::FileTooLarge:
    case Problem::ReadPastEndOfData:
    case Problem::PieceOutsideSource:
    case Problem::NoTemporaryFile:
    case Problem::LinkLeadsNowhere:
    case Problem::FileReadOnly:
    case Problem::FileInUse:
    case Problem::ReplacementNotConfirmed:
    case Problem::FileChangedWhileWriting:
    case Problem::SourceChangedWhileReading:
        return FileSentence(e);
    case Problem::DatabaseShorterThanHeader:
        return e.file.empty()
                   ? Filled(TAVO_TR("Error", "Файл слишком короткий для базы машин: в нём %1 байт, а один заголовок "
                                             "занимает 8 байт."),
                            {Number(e.size)})
                   : Filled(TAVO_TR("Error", "Файл %1 слишком короткий для базы машин: в нём %2 байт, а один "
                                             "заголовок занимает 8 байт."),
                            {Quoted(e.file), Number(e.size)});
    case Problem::EntryStartsBeyond2GB:
    case Problem::FileEndsBeforeEntry:
    case Problem::NegativeEntrySize:
    case Problem::EntryPastEndOfFile:
    case Problem::EntryEndsBeyond2GB:
    case Problem::NamePastEndOfFile:
        return Filled(TAVO_TR("Error", "%1 Файл базы машин повреждён."), {AboutEntry(e, ScanProblem(e))});
    case Problem::ExportOntoDatabase:
        return Filled(TAVO_TR("Error", "Характеристику нельзя сохранить в сам файл %1."), {Quoted(e.file)});
    case Problem::NotACharacteristicFile:
    case Problem::CharacteristicFileShorterThanHeader:
    case Problem::CharacteristicEntrySizeBelow40:
    case Problem::CharacteristicBlockShorterThanRecord:
    case Problem::CharacteristicBlockSizeMismatch:
    case Problem::CharacteristicFileTruncated:
        return CharacteristicFileSentence(e);
    case Problem::NoCarAtPosition:
        return Filled(TAVO_TR("Error", "В файле %1 нет машины № %2: машин в нём %3."),
                      {Quoted(e.file), ShownText(e.value), Number(e.limit)});
    case Problem::NoCarNamed:
        return e.file.empty()
                   ? Filled(TAVO_TR("Error", "Нет машины с именем %1."), {Quoted(ShownText(e.value))})
                   : Filled(TAVO_TR("Error", "В файле %1 нет машины с именем %2."),
                            {Quoted(e.file), Quoted(ShownText(e.value))});
    case Problem::CarNameShared:
        return Filled(TAVO_TR("Error", "В файле %1 имя %2 носят несколько машин (%3); укажите номер машины."),
                      {Quoted(e.file), Quoted(ShownText(e.value)), PositionList(e.positions)});
    case Problem::EditsOverlap:
    case Problem::TooManyCars:
    case Problem::ModRemovesCar:
    case Problem::ModChangesCarType:
    case Problem::PatchCarMissing:
    case Problem::OutputIsInput:
        return PatchSentence(e);
    case Problem::WorkbookUnreadable:
        if (e.value.empty())
            return Filled(TAVO_TR("Error", "Файл %1 не читается как книга xlsx: это не архив zip или архив "
                                           "повреждён."),
                          {Quoted(e.file)});
        return Filled(TAVO_TR("Error", "Файл %1 не читается как книга xlsx: части %2 в нём нет или она повреждена."),
                      {Quoted(e.file), Quoted(e.value)});
    case Problem::WorkbookNotWritten:
        return Filled(TAVO_TR("Error", "Книга %1 не записана: %2."), {Quoted(e.file), e.systemText});
    case Problem::WorkbookOverDatabase:
        return Filled(TAVO_TR("Error", "Книгу нельзя записать в %1: это выгружаемый файл базы; выберите другой "
                                       "файл."),
                      {Quoted(e.file)});
    case Problem::TableOverDatabase:
        return Filled(TAVO_TR("Error", "Таблицу нельзя записать в %1: это выгружаемый файл базы; выберите другой "
                                       "файл."),
                      {Quoted(e.file)});
    default:
        return AboutEntry(e, EntryProblem(e));
    }
}

} // namespace

std::string AboutEntry(const Error& e, const std::string& problem)
{
    const std::string place = Place(e);
    return place.empty() ? SentenceStart(problem) : Filled(TAVO_TR("Error", "%1: %2"), {place, problem});
}

std::string ErrorMessage(const Error& error)
{
    // A program's own problem is its catalogue's to say; this is only a fallback.
    std::string message =
        IsProgramProblem(error.problem)
            ? Filled(TAVO_TR("Error", "Ошибка № %1."), {std::to_string(static_cast<int>(error.problem))})
            : Sentence(error);
    if (!error.strayFile.empty()) {
        // A system's reason ends without a full stop.
        if (!message.empty() && message.back() != '.')
            message += '.';
        message = Filled(TAVO_TR("Error", "%1 Временный файл %2 удалить не удалось; его можно удалить вручную."),
                         {message, Quoted(error.strayFile)});
    }
    return message;
}

std::string ErrorReason(const Error& error)
{
    Error bare = error;
    bare.file.clear();
    bare.car.reset();
    return ErrorMessage(bare);
}

std::string VisibleText(std::string_view text)
{
    std::string visible;
    visible.reserve(text.size());
    for (const char c : text) {
        if (c == '\0')
            visible += "\\0";
        else
            visible += c;
    }
    return visible;
}

std::string ShownText(std::string_view text)
{
    const std::string_view shown = Utf8Prefix(text, LongestShownText);
    return shown.size() < text.size() ? std::string(shown) + "…" : std::string(text);
}

} // namespace messages
} // namespace tavo
