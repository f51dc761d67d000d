// SPDX-License-Identifier: GPL-3.0-or-later
#include "error.h"

#include "characteristic_record.h"
#include "cp1251.h"
#include "value_check.h"

#include <array>
#include <utility>

namespace tavo {

// Turns an Error into the Russian text shown for it and into a name for its problem. An Error is
// filled by chained setters; ErrorMessage then passes it to Sentence, which sends each problem to
// the function for its group, and what is not listed there goes on to EntryProblem and from there
// to BlockProblem. AboutEntry puts the file and the car in front of problems of a car's entry. The
// group functions return an empty text for problems they do not know, so a new problem needs its
// wording in one of them and, unless it concerns an entry, a case in Sentence too. Kinds and names
// both come from the TAVO_PROBLEMS list.
std::string Quoted(const std::string& text)
{
    return "«" + text + "»";
}

// A number that was not set becomes "?", so a sentence stays readable when an error was filled
// only in part.
std::string Number(std::optional<std::int64_t> n)
{
    return n ? std::to_string(*n) : std::string("?");
}

// Unsigned numbers have their own overload, so one above the signed range does not turn negative
// in the text.
std::string Number(std::optional<std::uint64_t> n)
{
    return n ? std::to_string(*n) : std::string("?");
}

namespace {

constexpr ErrorKind KindOf(Problem problem)
{
    switch (problem) {
#define TAVO_PROBLEM_KIND(name, kind) \
    case Problem::name:               \
        return ErrorKind::kind;
        // Expands to one case for each entry, so a problem's kind is set in the list and not here.
        TAVO_PROBLEMS(TAVO_PROBLEM_KIND)
#undef TAVO_PROBLEM_KIND
    }
    // Reached by a value outside the list. Such a problem gets its real kind through the
    // constructor that takes an ErrorKind.
    return ErrorKind::Io;
}


// The first letter of a sentence in capitals: Latin and the Cyrillic а…я.
std::string Capitalized(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    } else if (text.size() >= 2) {
        // The text is UTF-8 and a Cyrillic letter takes two bytes. They are compared as unsigned,
        // because where char is signed a byte such as 0xD0 is negative and would match nothing.
        const auto b0 = static_cast<unsigned char>(text[0]);
        const auto b1 = static_cast<unsigned char>(text[1]);
        // Small а…п share the lead byte D0 with their capitals, 20 hex apart: п is D0 BF and П is
        // D0 9F. Small р…я begin with D1 but their capitals with D0, so both bytes change: р, D1
        // 80, becomes Р, D0 A0. Other letters, ё among them, stay as they are.
        if (b0 == 0xD0 && b1 >= 0xB0 && b1 <= 0xBF)  // а…п
            text[1] = static_cast<char>(b1 - 0x20);
        else if (b0 == 0xD1 && b1 >= 0x80 && b1 <= 0x8F)  // р…я
            text.replace(0, 2, std::string{static_cast<char>(0xD0), static_cast<char>(b1 + 0x20)});
    }
    return text;
}

std::string OperationText(const Error& e)
{
    const std::string file = Quoted(e.file);
    // An operation that was not set is worded as reading. The texts end without a stop, since
    // FileSentence adds a colon and the system's reason.
    switch (e.operation.value_or(FileOperation::Read)) {
    case FileOperation::Open:
        return "Не удалось открыть файл " + file;
    case FileOperation::Create:
        return "Не удалось создать файл " + file;
    case FileOperation::Read:
        return "Не удалось прочитать файл " + file;
    case FileOperation::Write:
        return "Не удалось записать файл " + file;
    case FileOperation::Sync:
        return "Не удалось сбросить на диск файл " + file;
    case FileOperation::Close:
        return "Не удалось закрыть файл " + file;
    case FileOperation::Remove:
        return "Не удалось удалить файл " + file;
    case FileOperation::SyncFolder:
        return "Не удалось сбросить на диск папку " + file;
    case FileOperation::Rename:
        // Here `otherFile` is the new name; for CopyPermissions it is the file that receives the
        // permissions.
        return "Не удалось переименовать файл " + file + " в " + Quoted(e.otherFile);
    case FileOperation::CopyPermissions:
        return "Не удалось перенести права доступа файла " + file + " на " + Quoted(e.otherFile);
    }
    return {};
}

// "машина № 3 «CAR_B»", or "машина № 3 (после машины «CAR_A»)" where the scan
// could not read the car's own name.
std::string CarPhrase(const CarRef& car)
{
    std::string text = "машина № " + std::to_string(car.position + 1);
    if (!car.name.empty())
        text += " " + Quoted(ShownText(car.name));
    else if (car.previous)
        text += " (после машины " + Quoted(ShownText(*car.previous)) + ")";
    return text;
}

// "Файл «f», машина № 3 «X»: " in front of a problem of a car's entry.
std::string Where(const Error& e)
{
    std::string where;
    if (!e.file.empty())
        where = "Файл " + Quoted(e.file);
    // The comma is needed only after a file. A car without a file stands alone, as in "Машина № 3
    // «X»: ".
    if (e.car)
        where += (where.empty() ? "" : ", ") + CarPhrase(*e.car);
    // Capitalising matters when only the car is known, because CarPhrase begins in lower case. An
    // empty result tells AboutEntry that there is nothing to put in front.
    return where.empty() ? where : Capitalized(where) + ": ";
}

// A sentence about a car's entry: "Файл «f», машина № 3 «X»: problem", or the
// problem alone, capitalised, where neither is known.

std::string BlockPhrase(const Error& e)
{
    // A block that was not set is worded as the first.
    return BlockWord(e.block.value_or(Block::First)) + " блок характеристики";
}

std::string FileSentence(const Error& e)
{
    switch (e.problem) {
    case Problem::FileOperationFailed:
        return OperationText(e) + ": " + e.systemText;
    case Problem::FileShorterThanRead:
        return "Файл " + Quoted(e.file) + " короче, чем нужно: нет " + Number(e.size) + " байт со смещения " +
               Number(e.offset) + " (длина файла " + Number(e.limit) + " байт).";
    case Problem::FileTooLarge:
        return "Файл " + Quoted(e.file) + " слишком велик: " + Number(e.size) +
               " байт, а прочитать можно не больше " + Number(e.limit) + " байт.";
    case Problem::ReadPastEndOfData:
        return "Попытка чтения за концом данных (смещение " + Number(e.offset) + ").";
    case Problem::PieceOutsideSource:
        return "Не удалось записать файл " + Quoted(e.file) +
               ": часть нового содержимого лежит за концом исходных данных (смещение " + Number(e.offset) +
               ", длина " + Number(e.size) + ").";
    case Problem::NoTemporaryFile:
        return "Не удалось записать файл " + Quoted(e.file) + ": в папке " + Quoted(e.otherFile) +
               " нельзя создать временный файл (" + e.systemText + ").";
    case Problem::LinkLeadsNowhere:
        return "Не удалось записать файл " + Quoted(e.file) + ": это ссылка, которая не ведёт к существующему файлу.";
    case Problem::FileReadOnly:
        return "Файл " + Quoted(e.file) + " защищён от записи; снимите защиту и повторите.";
    case Problem::FileInUse:
        return "Файл " + Quoted(e.file) + " занят другой программой (например, игрой): закройте её и повторите.";
    case Problem::ReplacementNotConfirmed:
        return "Файл " + Quoted(e.file) + " заменён, но изменение папки " + Quoted(e.otherFile) +
               " не подтверждено диском: " + e.systemText;
    case Problem::FileChangedWhileWriting:
        return "Файл " + Quoted(e.file) + " изменила другая программа, пока он записывался; ничего не изменено.";
    case Problem::SourceChangedWhileReading:
        return "Файл " + Quoted(e.file) + " изменила другая программа, пока он читался; файл " + Quoted(e.otherFile) +
               " не записан.";
    default:
        return {};
    }
}

// The problems the index scan finds in the chain of entries.
std::string ScanProblem(const Error& e)
{
    // These texts begin in lower case because AboutEntry puts them after a colon or capitalises
    // them. They end with a full stop, since Sentence adds one more sentence about the damaged
    // database.
    switch (e.problem) {
    case Problem::EntryStartsBeyond2GB:
        return "запись начинается дальше 2 ГБ от начала файла.";
    // `limit` is the number of cars the header gives.
    case Problem::FileEndsBeforeEntry:
        return "файл кончается раньше этой записи, хотя в заголовке указано машин: " + Number(e.limit) + ".";
    case Problem::NegativeEntrySize:
        return "размер записи отрицателен (" + Number(e.size) + ").";
    // `size` is the entry's own size and `limit` the bytes left before the end of the file.
    case Problem::EntryPastEndOfFile:
        return "запись размером " + Number(e.size) + " байт выходит за конец файла (до конца осталось " +
               Number(e.limit) + " байт).";
    case Problem::EntryEndsBeyond2GB:
        return "запись кончается дальше 2 ГБ от начала файла.";
    case Problem::NamePastEndOfFile:
        return "имя машины выходит за конец файла.";
    default:
        return {};
    }
}

std::string BlockProblem(const Error& e)
{
    const std::string block = BlockPhrase(e);
    // The subject of the two "past the end" sentences. With a size it is the block and its bytes;
    // without one it is the record the block begins with, and the comma at its end closes the
    // subordinate clause before "выходит".
    const std::string what = e.size ? block + " (" + Number(e.size) + " байт)"
                                    : "запись характеристики, с которой начинается " + block + ",";
    switch (e.problem) {
    case Problem::SizeFieldPastEntry:
        return "поле размера, которым начинается " + block + ", лежит за концом данных машины.";
    case Problem::SizeFieldPastEndOfFile:
        return "поле размера, которым начинается " + block + ", лежит за концом файла.";
    case Problem::BlockShorterThanRecord:
        return block + " (" + Number(e.size) + " байт) короче записи характеристики (" +
               std::to_string(RecordLength) + " байт); запись не помещается в блок.";
    case Problem::BlockPastEntry:
        return what + " выходит за конец данных машины; такой блок не загружается и не записывается.";
    case Problem::BlockPastEndOfFile:
        return what + " выходит за конец файла (файл обрезан); такой блок не загружается и не записывается.";
    // The last stop on the way from Sentence through EntryProblem: a problem that none of the
    // three words ends up here with an empty text.
    default:
        return {};
    }
}

std::string EntryProblem(const Error& e)
{
    switch (e.problem) {
    case Problem::EntryPositionInvalid:
        return "положение данных машины в файле неверно.";
    case Problem::TypeFieldPastEndOfFile:
        return "поле типа машины лежит за концом файла (файл обрезан).";
    case Problem::TypeFieldPastEntry:
        return "поле типа машины лежит за концом её данных (в них " + Number(e.size) +
               " байт, а тип — 33-й байт); тип не прочитан.";
    case Problem::NegativeFirstBlockSize:
        return "размер первого блока характеристики отрицателен (" + Number(e.size) + ").";
    case Problem::EntrySizeChanged:
        return "размер данных машины в файле изменился после открытия; откройте файл заново.";
    case Problem::CarTypeChanged:
        return "тип машины в файле изменился после загрузки; откройте файл заново.";
    case Problem::FirstBlockSizeChanged:
        return "размер первого блока характеристики в файле изменился после загрузки; откройте файл заново.";
    case Problem::CharacteristicChanged:
        return BlockWord(e.block.value_or(Block::First)) +
               " блок характеристики в файле изменился после загрузки: файл изменила другая программа.";
    case Problem::IndexChanged:
        return "другая программа изменила файл после того, как он был открыт: машины в нём лежат уже не там.";
    case Problem::FileChangedElsewhere:
        return "другая программа изменила файл; машины лежат на своих местах, и показанная характеристика не "
               "затронута.";
    case Problem::CarMoved:
        return "после изменения файла другой программой машина уже не на своём месте под своим именем; "
               "перечитайте файл.";
    case Problem::EntrySizeMismatch:
        return "размер данных машины (" + Number(e.size) + " байт) не совпадает с размерами её блоков (" +
               Number(e.limit) + " байт); файл не изменён.";
    case Problem::EntrySizeOverflow:
        return "новый размер данных машины не поместился бы в поле размера; файл не изменён.";
    case Problem::DatabaseWouldExceed2GB:
        return "после изменения файл стал бы длиннее 2 ГБ (" + Number(e.size) +
               " байт), и открыть его было бы нельзя; файл не изменён.";
    case Problem::UnsupportedCarType:
        return "у машины тип " + e.value +
               ", а программа работает только с машинами с одной (тип 1) или двумя (тип 2) характеристиками.";
    case Problem::NoSecondCharacteristic:
        // `value` is the option that asked for the second one, where one did.
        return e.value.empty() ? "у машины только одна характеристика; второй нет."
                               : "у машины только одна характеристика; " + e.value + " требует машину с двумя.";
    case Problem::AlreadyTwoCharacteristics:
        return "у машины уже две характеристики.";
    case Problem::CharacteristicNotLoaded:
        return "характеристика этой машины не прочитана из файла.";
    case Problem::ValueRefused:
        return "параметр № " + std::to_string(e.row.value_or(0) + 1) +
               (e.label.empty() ? std::string() : " " + Quoted(VisibleText(e.label))) + ": неправильная запись " +
               Quoted(VisibleText(e.value)) + ". " +
               ValueFaultReason(e.row.value_or(0), e.fault.value_or(ValueFault::NotANumber), e.character);
    default:
        return BlockProblem(e);
    }
}

std::string CharacteristicFileProblem(const Error& e)
{
    // These are predicates without a subject: Sentence puts "Файл характеристики «f»" before them,
    // so they have to read on from it.
    switch (e.problem) {
    case Problem::NotACharacteristicFile:
        return "не начинается с метки «TAVO»: это не файл характеристики.";
    case Problem::CharacteristicFileShorterThanHeader:
        return "короче своего заголовка (20 байт).";
    case Problem::CharacteristicEntrySizeBelow40:
        return "повреждён: размер записи " + Number(e.size) + " меньше 40.";
    case Problem::CharacteristicBlockShorterThanRecord:
        return "повреждён: блок характеристики (" + Number(e.size) + " байт) короче записи характеристики (" +
               std::to_string(RecordLength) + " байт).";
    case Problem::CharacteristicBlockSizeMismatch:
        // `size` is the block's size field and `limit` the entry's size less 40, the two numbers
        // that should be equal.
        return "повреждён: поле размера блока (" + Number(e.size) + ") не совпадает с размером записи минус 40 (" +
               Number(e.limit) + ").";
    case Problem::CharacteristicFileTruncated:
        // `size` is what the file has and `limit` what it should have.
        return "обрезан: в нём " + Number(e.size) + " байт вместо " + Number(e.limit) + ".";
    default:
        return {};
    }
}

std::string PositionList(const std::vector<std::size_t>& positions)
{
    std::string list;
    // Positions 0 and 4 give "№ 1, № 5"; an empty list gives an empty text.
    for (const std::size_t k : positions)
        list += (list.empty() ? "№ " : ", № ") + std::to_string(k + 1);
    return list;
}

// "машины № 3 «taxi»": a car as the object of a sentence.
std::string CarGenitive(const Error& e)
{
    const std::size_t position = e.car ? e.car->position + 1 : 0;
    std::string text = "машины № " + (e.car ? std::to_string(position) : std::string("?"));
    if (e.car && !e.car->name.empty())
        text += " " + Quoted(ShownText(e.car->name));
    return text;
}

std::string PatchSentence(const Error& e)
{
    // `file` and `otherFile` change roles: for a mod they are the mod and the file it is compared
    // with, for PatchCarMissing the target and the patch, for OutputIsInput the result and the
    // input it would overwrite.
    switch (e.problem) {
    case Problem::EditsOverlap:
        return "Не удалось записать файл " + Quoted(e.file) + ": две правки задевают одни и те же байты (смещение " +
               Number(e.offset) + "); файл не изменён.";
    // `size` is the number of cars the file would reach and `limit` the most its count field can
    // hold.
    case Problem::TooManyCars:
        return "В файле " + Quoted(e.file) + " стало бы машин: " + Number(e.size) +
               ", а поле числа машин вмещает не больше " + Number(e.limit) + "; файл не изменён.";
    case Problem::ModRemovesCar:
        return "В моде " + Quoted(e.file) + " нет " + CarGenitive(e) + " из " + Quoted(e.otherFile) +
               " (её удалили или переименовали); патч и объединение переносят только изменения значений и добавления.";
    // `limit` is the car's type in the mod and `size` its type in the other file, so the two are
    // easy to swap when this error is filled.
    case Problem::ModChangesCarType:
        return "В моде " + Quoted(e.file) + " у " + CarGenitive(e) + " тип " + Number(e.limit) + ", а в " +
               Quoted(e.otherFile) + " — тип " + Number(e.size) +
               "; из изменений типа переносится только добавление второй характеристики (тип 1 → 2).";
    case Problem::PatchCarMissing:
        return "В файле " + Quoted(e.file) + " нет " + CarGenitive(e) + " из патча " + Quoted(e.otherFile) +
               ": её нет ни на том же месте, ни под тем же именем.";
    case Problem::OutputIsInput:
        return "Результат нельзя записать в " + Quoted(e.file) + ": это " + Quoted(e.otherFile) +
               ", один из объединяемых файлов; выберите другой файл.";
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
        return (e.file.empty() ? std::string("Файл") : "Файл " + Quoted(e.file)) +
               " слишком короткий для базы машин: в нём " + Number(e.size) + " байт, а один заголовок занимает 8 байт.";
    case Problem::EntryStartsBeyond2GB:
    case Problem::FileEndsBeforeEntry:
    case Problem::NegativeEntrySize:
    case Problem::EntryPastEndOfFile:
    case Problem::EntryEndsBeyond2GB:
    case Problem::NamePastEndOfFile:
        return AboutEntry(e, ScanProblem(e)) + " Файл базы машин повреждён.";
    case Problem::ExportOntoDatabase:
        return "Характеристику нельзя сохранить в сам файл " + Quoted(e.file) + ".";
    case Problem::NotACharacteristicFile:
    case Problem::CharacteristicFileShorterThanHeader:
    case Problem::CharacteristicEntrySizeBelow40:
    case Problem::CharacteristicBlockShorterThanRecord:
    case Problem::CharacteristicBlockSizeMismatch:
    case Problem::CharacteristicFileTruncated:
        return "Файл характеристики " + Quoted(e.file) + " " + CharacteristicFileProblem(e);
    case Problem::NoCarAtPosition:
        return "В файле " + Quoted(e.file) + " нет машины № " + ShownText(e.value) + ": машин в нём " + Number(e.limit) + ".";
    case Problem::NoCarNamed:
        return (e.file.empty() ? std::string("Нет") : "В файле " + Quoted(e.file) + " нет") + " машины с именем " +
               Quoted(ShownText(e.value)) + ".";
    case Problem::CarNameShared:
        return "В файле " + Quoted(e.file) + " имя " + Quoted(ShownText(e.value)) + " носят несколько машин (" +
               PositionList(e.positions) + "); укажите номер машины.";
    case Problem::EditsOverlap:
    case Problem::TooManyCars:
    case Problem::ModRemovesCar:
    case Problem::ModChangesCarType:
    case Problem::PatchCarMissing:
    case Problem::OutputIsInput:
        return PatchSentence(e);
    default:
        return AboutEntry(e, EntryProblem(e));
    }
}

} // namespace

// `problem` should begin in lower case: it is left as it is after the file and the car, and
// capitalised when it begins the sentence.
std::string AboutEntry(const Error& e, const std::string& problem)
{
    const std::string where = Where(e);
    return where.empty() ? Capitalized(problem) : where + problem;
}

// Takes the kind from the TAVO_PROBLEMS list.
Error::Error(Problem p) : kind(KindOf(p)), problem(p) {}

// For a problem the list does not hold, such as a program's own, which KindOf would put under Io.
Error::Error(Problem p, ErrorKind k) : kind(k), problem(p) {}

// This and the other setters return the same object, so calls can be chained. On a temporary, the
// reference is valid only until the end of the full expression, so the result has to be copied or
// returned by value there.
Error& Error::InFile(std::string path)
{
    file = std::move(path);
    return *this;
}

Error& Error::OfCar(CarRef ref)
{
    car = std::move(ref);
    return *this;
}

Error& Error::InBlock(Block b)
{
    block = b;
    return *this;
}

// The index counts from 0; the message adds 1.
Error& Error::AtRow(int index)
{
    row = index;
    return *this;
}

Error& Error::At(std::uint64_t at)
{
    offset = at;
    return *this;
}

// Goes with Against: most sentences with two numbers take one from `size` and the other from
// `limit`, and the problem decides which is which.
Error& Error::Sized(std::int64_t n)
{
    size = n;
    return *this;
}

Error& Error::Against(std::int64_t n)
{
    limit = n;
    return *this;
}

// Free text whose meaning follows the problem: a refused value, a car's name or number, a type or
// an option.
Error& Error::WithValue(std::string text)
{
    value = std::move(text);
    return *this;
}

// Only the text goes into the sentences here; the code is kept beside it.
Error& Error::Because(int code, std::string text)
{
    systemCode = code;
    systemText = std::move(text);
    return *this;
}

std::string ErrorMessage(const Error& error)
{
    // A program's own problem is its catalogue's to say; this is only a fallback.
    std::string message = IsProgramProblem(error.problem)
                              ? "Ошибка № " + std::to_string(static_cast<int>(error.problem)) + "."
                              : Sentence(error);
    // Added whatever the problem was, so that a temporary file left behind is mentioned along with
    // the failure itself.
    if (!error.strayFile.empty()) {
        // A system's reason ends without a full stop.
        if (!message.empty() && message.back() != '.')
            message += '.';
        message += " Временный файл " + Quoted(error.strayFile) + " удалить не удалось; его можно удалить вручную.";
    }
    return message;
}

std::string ErrorReason(const Error& error)
{
    // Works on a copy, so the caller's error keeps its file and car. With both cleared, Where() is
    // empty and a problem of an entry is told alone, beginning with a capital.
    Error bare = error;
    bare.file.clear();
    bare.car.reset();
    return ErrorMessage(bare);
}

std::string ProblemName(Problem problem)
{
    // Indexed by the enum's value, so the names have to stand in the order of Problem, starting at
    // 0; taking them from the same list keeps them in step. Built once, on the first call.
    static const std::array names = {
#define TAVO_PROBLEM_NAME(name, kind) #name,
        TAVO_PROBLEMS(TAVO_PROBLEM_NAME)
#undef TAVO_PROBLEM_NAME
    };
    // Tested before indexing, because a program's own problem has no entry in the array.
    if (IsProgramProblem(problem))
        return "program_problem_" + std::to_string(static_cast<int>(problem));
    return SnakeCaseName(names[static_cast<std::size_t>(problem)]);
}

// "BlockPastEntry" -> "block_past_entry", "EntryStartsBeyond2GB" -> "entry_starts_beyond_2gb".
std::string SnakeCaseName(std::string_view camel)
{
    // Plain ASCII ranges, so the result does not depend on the locale.
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string snake;
    for (std::size_t i = 0; i < camel.size(); ++i) {
        const char c = camel[i];
        // An underscore goes before a capital that follows a small letter and before the first
        // digit of a number. In "Beyond2GB" the 2 gets one, but G after a digit and B after a
        // capital do not, which keeps "2gb" together.
        if (i > 0 && ((upper(c) && lower(camel[i - 1])) || (digit(c) && !digit(camel[i - 1]))))
            snake += '_';
        snake += upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return snake;
}

std::string VisibleText(std::string_view text)
{
    std::string visible;
    visible.reserve(text.size());
    for (const char c : text) {
        // A zero byte is written as a backslash and 0, since it would not be visible in a message
        // and could end the text early where it is read as a C string.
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

std::string BlockWord(Block block)
{
    // Masculine, to agree with "блок" in the sentences that use it.
    return block == Block::First ? "первый" : "второй";
}

} // namespace tavo
