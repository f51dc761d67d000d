// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/error.h"
#include "core/messages/error_message.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tavo {
namespace {

// Every problem of the list, in its order.
std::vector<Problem> AllProblems()
{
    // TAVO_PROBLEMS calls the macro it is given once per entry. This one keeps the enumerator,
    // drops the kind and adds a comma, so the list turns into the initialiser of the vector. A
    // problem added to the list thus enters both loops over AllProblems below without an edit
    // here. The helper macro is undefined at once so that its name stays free for the rest of the
    // file.
    return {
#define TAVO_TEST_PROBLEM(name, kind) Problem::name,
        TAVO_PROBLEMS(TAVO_TEST_PROBLEM)
#undef TAVO_TEST_PROBLEM
    };
}

// Gives the car that the expected sentences call № 3 «CAR_B».
CarRef CarB()
{
    // The position counts from 0 while the sentences count from 1, so 2 is printed as № 3. The
    // last member, the name of the car before, stays empty because this car's own name is known.
    return CarRef{2, "CAR_B", {}};
}

// An error about car № 3 «CAR_B» of «v.bin».
Error AboutCar(Problem problem)
{
    // The setters chain and the result is returned as an Error, so a case can go on adding facts,
    // as in AboutCar(problem).Sized(4424).Against(4421).
    return Error(problem).InFile("v.bin").OfCar(CarB());
}

// The same where the scan has not read the car's name: the car before it is named.
Error ScannedAfterCarB(Problem problem)
{
    // The number is still 2, printed as № 3, but the name is empty and CAR_B moves to the third
    // member. This is what makes the sentence say «после машины» instead of giving the car a name
    // of its own.
    return Error(problem).InFile("v.bin").OfCar(CarRef{2, {}, "CAR_B"});
}

// Builds the error of a failed file operation. One problem covers all these operations, so the
// sentence depends on the operation stored in it and, for a copy of permissions, on a second file.
Error FileFailure(FileOperation operation, std::string other = {})
{
    // A named object is needed here because operation and otherFile are set as plain members after
    // the chained setters.
    Error error(Problem::FileOperationFailed);
    // The result of the chain is dropped, so this works because the setters change the error in
    // place. The expected sentences end with the text of the reason; the number 5 does not appear
    // in them.
    error.InFile("a.bin").Because(5, "отказано в доступе");
    // Selects the verb and the noun: Create gives «создать файл», SyncFolder gives «сбросить на
    // диск папку».
    error.operation = operation;
    // Stays empty except in the CopyPermissions case, where the sentence needs both files: from
    // «a.bin» to «b.bin».
    error.otherFile = std::move(other);
    return error;
}

struct SentenceCase : tavo::testing::NamedCase {
    // Holds just the facts its sentence needs. FileShorterThanRead, for instance, has At(96),
    // Sized(5) and Against(100): the read would need 96 + 5 = 101 bytes and the file has 100, and
    // the three numbers land in the sentence as offset, missing bytes and file length.
    Error error;
    std::string sentence;
};

// Has no state of its own; it ties the row type to the test below so that the table can be
// instantiated.
class ErrorMessageTest : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(ErrorMessageTest, WritesTheSentenceFromTheFacts)
{
    // The whole string is compared, so a changed space, quotation mark or full stop fails the row.
    // A change of wording in ErrorMessage has to be repeated in the table.
    EXPECT_EQ(ErrorMessage(GetParam().error), GetParam().sentence);
}

// Opening of the sentences about a car whose name is known. It ends with a colon and a space, and
// the problem follows in lower case. Being a std::string, it lets the rows join literals to it
// with +.
const std::string InCarB = "Файл «v.bin», машина № 3 «CAR_B»: ";
// Opening for errors met while scanning, when the car's own name has not been read and the one
// before it serves as a landmark.
const std::string AfterCarB = "Файл «v.bin», машина № 3 (после машины «CAR_B»): ";
// A separate sentence, hence the leading space and the capital letter. It is expected after the
// four problems built with ScannedAfterCarB.
const std::string Damaged = " Файл базы машин повреждён.";
// Continues the sentence after a semicolon, unlike Damaged. Both BlockPastEndOfFile rows end with
// it: with Sized(4400) the text speaks of the block and its size, without a size it speaks of the
// record that the block begins with.
const std::string NotHandled = "; такой блок не загружается и не записывается.";

// The problems whose sentences the tests of the commands do not pin.
INSTANTIATE_TEST_SUITE_P(
    Problems, ErrorMessageTest,
    ::testing::Values(
        SentenceCase{"Create", FileFailure(FileOperation::Create),
                     "Не удалось создать файл «a.bin»: отказано в доступе"},
        SentenceCase{"Write", FileFailure(FileOperation::Write),
                     "Не удалось записать файл «a.bin»: отказано в доступе"},
        SentenceCase{"Sync", FileFailure(FileOperation::Sync),
                     "Не удалось сбросить на диск файл «a.bin»: отказано в доступе"},
        SentenceCase{"Close", FileFailure(FileOperation::Close), "Не удалось закрыть файл «a.bin»: отказано в доступе"},
        SentenceCase{"Remove", FileFailure(FileOperation::Remove),
                     "Не удалось удалить файл «a.bin»: отказано в доступе"},
        SentenceCase{"SyncFolder", FileFailure(FileOperation::SyncFolder),
                     "Не удалось сбросить на диск папку «a.bin»: отказано в доступе"},
        SentenceCase{"CopyPermissions", FileFailure(FileOperation::CopyPermissions, "b.bin"),
                     "Не удалось перенести права доступа файла «a.bin» на «b.bin»: отказано в доступе"},
        SentenceCase{"FileShorterThanRead",
                     Error(Problem::FileShorterThanRead).InFile("a.bin").At(96).Sized(5).Against(100),
                     "Файл «a.bin» короче, чем нужно: нет 5 байт со смещения 96 (длина файла 100 байт)."},
        SentenceCase{"ReadPastEndOfData", Error(Problem::ReadPastEndOfData).At(40),
                     "Попытка чтения за концом данных (смещение 40)."},
        SentenceCase{"PieceOutsideSource", Error(Problem::PieceOutsideSource).InFile("a.bin").At(40).Sized(11),
                     "Не удалось записать файл «a.bin»: часть нового содержимого лежит за концом исходных данных "
                     "(смещение 40, длина 11)."},
        SentenceCase{"LinkLeadsNowhere", Error(Problem::LinkLeadsNowhere).InFile("a.bin"),
                     "Не удалось записать файл «a.bin»: это ссылка, которая не ведёт к существующему файлу."},
        SentenceCase{"WorkbookUnreadable", Error(Problem::WorkbookUnreadable).InFile("c.xlsx").WithValue("xl/workbook.xml"),
                     "Файл «c.xlsx» не читается как книга xlsx: части «xl/workbook.xml» в нём нет или она повреждена."},
        SentenceCase{"WorkbookOverDatabase", Error(Problem::WorkbookOverDatabase).InFile("v.bin"),
                     "Книгу нельзя записать в «v.bin»: это выгружаемый файл базы; выберите другой файл."},
        SentenceCase{"TableOverDatabase", Error(Problem::TableOverDatabase).InFile("v.bin"),
                     "Таблицу нельзя записать в «v.bin»: это выгружаемый файл базы; выберите другой файл."},
        SentenceCase{"FileInUse", Error(Problem::FileInUse).InFile("v.bin"),
                     "Файл «v.bin» занят другой программой (например, игрой): закройте её и повторите."},
        SentenceCase{"DatabaseShorterThanHeader", Error(Problem::DatabaseShorterThanHeader).InFile("v.bin").Sized(7),
                     "Файл «v.bin» слишком короткий для базы машин: в нём 7 байт, а один заголовок занимает 8 байт."},
        SentenceCase{"DatabaseShorterThanHeaderOfNoName", Error(Problem::DatabaseShorterThanHeader).Sized(0),
                     "Файл слишком короткий для базы машин: в нём 0 байт, а один заголовок занимает 8 байт."},
        SentenceCase{"EntryStartsBeyond2GB", ScannedAfterCarB(Problem::EntryStartsBeyond2GB),
                     AfterCarB + "запись начинается дальше 2 ГБ от начала файла." + Damaged},
        SentenceCase{"EntryPastEndOfFile", ScannedAfterCarB(Problem::EntryPastEndOfFile).Sized(4421).Against(100),
                     AfterCarB + "запись размером 4421 байт выходит за конец файла (до конца осталось 100 байт)." +
                         Damaged},
        SentenceCase{"EntryEndsBeyond2GB", ScannedAfterCarB(Problem::EntryEndsBeyond2GB),
                     AfterCarB + "запись кончается дальше 2 ГБ от начала файла." + Damaged},
        SentenceCase{"NamePastEndOfFile", ScannedAfterCarB(Problem::NamePastEndOfFile),
                     AfterCarB + "имя машины выходит за конец файла." + Damaged},
        SentenceCase{"EntryPositionInvalid", AboutCar(Problem::EntryPositionInvalid),
                     InCarB + "положение данных машины в файле неверно."},
        SentenceCase{"NegativeFirstBlockSize", AboutCar(Problem::NegativeFirstBlockSize).Sized(-3),
                     InCarB + "размер первого блока характеристики отрицателен (-3)."},
        SentenceCase{"EntrySizeChanged", AboutCar(Problem::EntrySizeChanged),
                     InCarB + "размер данных машины в файле изменился после открытия; откройте файл заново."},
        SentenceCase{"CarTypeChanged", AboutCar(Problem::CarTypeChanged),
                     InCarB + "тип машины в файле изменился после загрузки; откройте файл заново."},
        SentenceCase{"FirstBlockSizeChanged", AboutCar(Problem::FirstBlockSizeChanged),
                     InCarB + "размер первого блока характеристики в файле изменился после загрузки; откройте файл "
                              "заново."},
        SentenceCase{"SizeFieldPastEntry", AboutCar(Problem::SizeFieldPastEntry).InBlock(Block::Second),
                     InCarB + "поле размера, которым начинается второй блок характеристики, лежит за концом данных "
                              "машины."},
        SentenceCase{"SizeFieldPastEndOfFile", AboutCar(Problem::SizeFieldPastEndOfFile).InBlock(Block::First),
                     InCarB + "поле размера, которым начинается первый блок характеристики, лежит за концом файла."},
        SentenceCase{"BlockPastEndOfFile", AboutCar(Problem::BlockPastEndOfFile).InBlock(Block::Second).Sized(4400),
                     InCarB + "второй блок характеристики (4400 байт) выходит за конец файла (файл обрезан)" +
                         NotHandled},
        SentenceCase{"RecordPastEndOfFile", AboutCar(Problem::BlockPastEndOfFile).InBlock(Block::First),
                     InCarB + "запись характеристики, с которой начинается первый блок характеристики, выходит за "
                              "конец файла (файл обрезан)" +
                         NotHandled},
        SentenceCase{"EntrySizeMismatch", AboutCar(Problem::EntrySizeMismatch).Sized(4424).Against(4421),
                     InCarB + "размер данных машины (4424 байт) не совпадает с размерами её блоков (4421 байт); файл "
                              "не изменён."},
        SentenceCase{"EntrySizeOverflow", AboutCar(Problem::EntrySizeOverflow),
                     InCarB + "новый размер данных машины не поместился бы в поле размера; файл не изменён."},
        SentenceCase{"NoSecondCharacteristic", AboutCar(Problem::NoSecondCharacteristic),
                     InCarB + "у машины только одна характеристика; второй нет."},
        SentenceCase{"CharacteristicNotLoaded", AboutCar(Problem::CharacteristicNotLoaded),
                     InCarB + "характеристика этой машины не прочитана из файла."},
        SentenceCase{"ExportOntoDatabase", Error(Problem::ExportOntoDatabase).InFile("v.bin"),
                     "Характеристику нельзя сохранить в сам файл «v.bin»."},
        SentenceCase{"CharacteristicFileShorterThanHeader",
                     Error(Problem::CharacteristicFileShorterThanHeader).InFile("c.tavc"),
                     "Файл характеристики «c.tavc» короче своего заголовка (20 байт)."},
        SentenceCase{"CharacteristicEntrySizeBelow40",
                     Error(Problem::CharacteristicEntrySizeBelow40).InFile("c.tavc").Sized(39),
                     "Файл характеристики «c.tavc» повреждён: размер записи 39 меньше 40."},
        SentenceCase{"CharacteristicBlockShorterThanRecord",
                     Error(Problem::CharacteristicBlockShorterThanRecord).InFile("c.tavc").Sized(4380),
                     "Файл характеристики «c.tavc» повреждён: блок характеристики (4380 байт) короче записи "
                     "характеристики (4381 байт)."},
        SentenceCase{"CharacteristicBlockSizeMismatch",
                     Error(Problem::CharacteristicBlockSizeMismatch).InFile("c.tavc").Sized(4380).Against(4381),
                     "Файл характеристики «c.tavc» повреждён: поле размера блока (4380) не совпадает с размером "
                     "записи минус 40 (4381)."},
        SentenceCase{"NoCarAtPosition", Error(Problem::NoCarAtPosition).InFile("v.bin").WithValue("9").Against(3),
                     "В файле «v.bin» нет машины № 9: машин в нём 3."},
        SentenceCase{"NoCarNamed", Error(Problem::NoCarNamed).InFile("v.bin").WithValue("Волга"),
                     "В файле «v.bin» нет машины с именем «Волга»."},
        // Without a file and a car the problem starts the sentence, capitalised (н…, р…).
        SentenceCase{"CapitalisedFromTheFirstHalfOfTheAlphabet", Error(Problem::EntrySizeOverflow),
                     "Новый размер данных машины не поместился бы в поле размера; файл не изменён."},
        SentenceCase{"CapitalisedFromTheSecondHalfOfTheAlphabet", Error(Problem::NegativeFirstBlockSize).Sized(-3),
                     "Размер первого блока характеристики отрицателен (-3)."},
        SentenceCase{"CarWithoutAFile", Error(Problem::CarTypeChanged).OfCar(CarB()),
                     "Машина № 3 «CAR_B»: тип машины в файле изменился после загрузки; откройте файл заново."}),
    tavo::testing::CaseName{});

// A size the error does not carry is shown as "?", never as a number made up.
TEST(ErrorMessage, AMissingFactIsAQuestionMark)
{
    // At is not called, so the offset is unset; the row ReadPastEndOfData calls At(40) and expects
    // 40 in the same place. A default of 0 would read like a real offset.
    EXPECT_EQ(ErrorMessage(Error(Problem::ReadPastEndOfData)), "Попытка чтения за концом данных (смещение ?).");
}

// Guards against a problem that was added to the list but given no sentence. Wording is not
// checked here, just that some text comes out.
TEST(ErrorMessage, EveryProblemHasASentence)
{
    for (const Problem problem : AllProblems()) {
        // A bare error carries no file, car, size or block, so each sentence must also be writable
        // when all its facts are missing.
        EXPECT_FALSE(ErrorMessage(Error(problem)).empty()) << ProblemName(problem);
        // With a file, a car and a block present, the text takes the longer form with an opening,
        // which is a different path from the bare error. The name of the problem is printed on
        // failure, since the loop variable alone would not tell which one failed.
        EXPECT_FALSE(ErrorMessage(AboutCar(problem).InBlock(Block::Second)).empty()) << ProblemName(problem);
    }
}

// Named after the problem's name, which the case expects.
struct NameCase : tavo::testing::NamedCase {
    Problem problem;
    ErrorKind kind;
};

// Empty for the same reason as ErrorMessageTest: it carries the row type.
class ProblemNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProblemNameTest, IsSnakeCaseWithDigitsApartAndCarriesItsKind)
{
    // The name is spelled out in the table rather than computed, so a change in how names are
    // split into words shows up here.
    EXPECT_EQ(ProblemName(GetParam().problem), GetParam().name);
    // The kind is not passed to the constructor; it has to follow from the problem alone.
    EXPECT_EQ(Error(GetParam().problem).kind, GetParam().kind);
    // The constructor must also keep the problem itself, not just the kind derived from it.
    EXPECT_EQ(Error(GetParam().problem).problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProblemNameTest,
    ::testing::Values(NameCase{"file_operation_failed", Problem::FileOperationFailed, ErrorKind::Io},
                      NameCase{"block_past_entry", Problem::BlockPastEntry, ErrorKind::Malformed},
                      NameCase{"entry_starts_beyond_2gb", Problem::EntryStartsBeyond2GB, ErrorKind::Malformed},
                      NameCase{"database_would_exceed_2gb", Problem::DatabaseWouldExceed2GB, ErrorKind::Unsupported},
                      NameCase{"characteristic_entry_size_below_40", Problem::CharacteristicEntrySizeBelow40,
                               ErrorKind::Malformed},
                      NameCase{"value_refused", Problem::ValueRefused, ErrorKind::InvalidValue},
                      NameCase{"no_car_at_position", Problem::NoCarAtPosition, ErrorKind::Unsupported},
                      NameCase{"file_in_use", Problem::FileInUse, ErrorKind::Io}),
    tavo::testing::CaseName{});

TEST(ProblemName, EveryNameIsDistinctAndMadeOfLowerCaseWords)
{
    // Collects the names seen so far, so that a repeated one is noticed at its second appearance.
    std::set<std::string> names;
    for (const Problem problem : AllProblems()) {
        const std::string name = ProblemName(problem);
        // insert reports false in second when the name is already there, so two problems sharing a
        // name fail at the later of the two.
        EXPECT_TRUE(names.insert(name).second) << name;
        // This one is an ASSERT because front and back below are undefined on an empty string.
        ASSERT_FALSE(name.empty());
        EXPECT_NE(name.front(), '_') << name;
        EXPECT_NE(name.back(), '_') << name;
        // Together with the two checks above it makes each underscore stand between two words: _a,
        // a_ and a__b are all refused.
        EXPECT_EQ(name.find("__"), std::string::npos) << name;
        // Plain ASCII ranges are used, so capitals, hyphens and letters outside ASCII fail,
        // whatever the locale.
        for (const char c : name)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') << name;
    }
    // Duplicates collapse in the set, so equal sizes mean that each problem of the list brought a
    // name of its own.
    EXPECT_EQ(names.size(), AllProblems().size());
}

// A name the user gave, of any length, is echoed with its first 40
// characters; a name of 40 is echoed whole, and a character is never cut.
TEST(ShownText, CutsLongNamesInTheSentences)
{
    EXPECT_EQ(ShownText(std::string(40, 'x')), std::string(40, 'x'));
    std::string cyrillic;
    for (int k = 0; k < 41; ++k)
        cyrillic += "ж";
    EXPECT_EQ(ShownText(cyrillic), cyrillic.substr(0, 80) + "…");
    Error missing(Problem::PatchCarMissing);
    missing.InFile("v.bin").OfCar(CarRef{0, std::string(1 << 20, 'n'), {}});
    missing.otherFile = "p.tavopatch";
    EXPECT_EQ(ErrorMessage(missing), "В файле «v.bin» нет машины № 1 «" + std::string(40, 'n') +
                                         "…» из патча «p.tavopatch»: её нет ни на том же месте, ни под тем же именем.");
}

TEST(ErrorMessage, NamesTheBlockItIsAbout)
{
    Error first(Problem::CharacteristicChanged);
    Error second(Problem::CharacteristicChanged);
    second.InBlock(Block::Second);
    EXPECT_EQ(ErrorMessage(first), "Первый блок характеристики в файле изменился после загрузки: файл изменила другая программа.");
    EXPECT_EQ(ErrorMessage(second), "Второй блок характеристики в файле изменился после загрузки: файл изменила другая программа.");
}

} // namespace
} // namespace tavo
