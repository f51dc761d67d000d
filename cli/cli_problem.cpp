// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_problem.h"

#include <array>
#include <optional>

namespace tavo::cli {

namespace {

// Gives the command line's own problems their kinds, sentences and script names, built around the
// single list TAVO_CLI_PROBLEMS. They occupy a run of numbers in the core's Problem type starting
// at FirstProgramProblem, and CliProblemOf tells by number whether a Problem belongs to it.
// CliErrorMessage and CliProblemName answer for those and hand any other problem to the core.
// CliError creates an error with its kind, and the caller then fills in the fields that its
// sentence reads.
#define TAVO_CLI_PROBLEM_COUNT(name, kind) +1
// Each entry expands to "+1", so the ten entries give 0 +1 +1 ... = 10, and the count follows the
// list by itself.
constexpr int CliProblemCount = 0 TAVO_CLI_PROBLEMS(TAVO_CLI_PROBLEM_COUNT);
#undef TAVO_CLI_PROBLEM_COUNT

std::optional<CliProblem> CliProblemOf(Problem problem)
{
    const int n = static_cast<int>(problem);
    // The range is half open: with ten entries it runs from FirstProgramProblem to
    // FirstProgramProblem + 9. BeforeFirst lies one below it and so counts as no problem of this
    // list.
    if (n < FirstProgramProblem || n >= FirstProgramProblem + CliProblemCount)
        return std::nullopt;
    return static_cast<CliProblem>(n);
}

ErrorKind KindOf(CliProblem problem)
{
    // There is no default, so a compiler that checks enum switches can point out a value without a
    // case.
    switch (problem) {
#define TAVO_CLI_PROBLEM_KIND(name, kind) \
    case CliProblem::name:                \
        return ErrorKind::kind;
        TAVO_CLI_PROBLEMS(TAVO_CLI_PROBLEM_KIND)
#undef TAVO_CLI_PROBLEM_KIND
    case CliProblem::BeforeFirst:
        break;
    }
    // Reached for BeforeFirst, which only anchors the numbering and has no kind of its own.
    return ErrorKind::Io;
}

std::string Sentence(CliProblem problem, const Error& e)
{
    switch (problem) {
    case CliProblem::TableRefused:
        return "Таблица " + Quoted(e.file) + " не применена: отказов " + Number(e.size) + " — каждый назван отдельно; файл " +
               Quoted(e.otherFile) + " не изменён.";
    case CliProblem::PatchNotJson:
        return "Патч " + Quoted(e.file) + " не читается как JSON (ошибка у байта № " + Number(e.offset) + ").";
    case CliProblem::PatchKeyRepeated:
        return "В патче " + Quoted(e.file) + " ключ " + Quoted(ShownText(e.value)) +
               " дан в одном объекте дважды; какое из двух значений верно, не ясно.";
    case CliProblem::PatchTooLarge:
        // `value` says that the values were counted, not the bytes.
        if (!e.value.empty())
            return "Патч " + Quoted(e.file) + " слишком велик: в нём больше " + Number(e.limit) +
                   " значений JSON, а больше программа не читает (в памяти они заняли бы в десятки раз больше места, "
                   "чем на диске).";
        return "Патч " + Quoted(e.file) + " слишком велик: " + Number(e.size) + " байт, а программа читает патчи до " +
               Number(e.limit) + " байт (в памяти патч занимает в десятки раз больше места, чем на диске).";
    case CliProblem::PatchVersionUnsupported:
        return "Патч " + Quoted(e.file) + " записан в версии " + Number(e.size) +
               " формата, а программа читает версии до " + Number(e.limit) + "; обновите программу.";
    case CliProblem::PatchValueMissing:
        return "В патче " + Quoted(e.file) + " нет значения " + Quoted(e.value) + ".";
    case CliProblem::PatchValueInvalid:
        // No place: the document itself is no object.
        if (e.value.empty())
            return "Файл " + Quoted(e.file) + " — не патч: в нём не объект JSON.";
        return "В патче " + Quoted(e.file) + " неверное значение " + Quoted(e.value) + ".";
    case CliProblem::PatchTextMismatch:
        return "В патче " + Quoted(e.file) + " значение " + Quoted(e.value) +
               " не совпадает с тем, как страница показывает байты поля; патч записывает байты, правьте их вместе с текстом.";
    case CliProblem::PatchConflicts:
        return "Патч " + Quoted(e.file) + " не применён: конфликтов " + Number(e.size) + ", отказов " +
               Number(e.limit) + " — каждый назван отдельно; файл " + Quoted(e.otherFile) + " не изменён.";
    case CliProblem::MergeConflicts:
        return "Моды не объединены: конфликтов " + Number(e.size) + " — каждый назван отдельно; файл " +
               Quoted(e.file) + " не записан.";
    case CliProblem::WorkbookUnreadable:
        if (e.value.empty())
            return "Файл " + Quoted(e.file) + " не читается как книга xlsx: это не архив zip или архив повреждён.";
        return "Файл " + Quoted(e.file) + " не читается как книга xlsx: части " + Quoted(e.value) +
               " в нём нет или она повреждена.";
    case CliProblem::WorkbookNotWritten:
        return "Книга " + Quoted(e.file) + " не записана: " + e.systemText + ".";
    case CliProblem::WorkbookNeedsOutput:
        return "Книгу xlsx dump пишет только в файл: укажите его с -o.";
    case CliProblem::WorkbookOverDatabase:
        return "Книгу нельзя записать в " + Quoted(e.file) + ": это выгружаемый файл базы; выберите другой файл.";
    case CliProblem::SampleCarCountOutOfRange:
        return "Число машин должно лежать в пределах от 0 до " + Number(e.limit) + ".";
    case CliProblem::SampleFileExists:
        return "Файл " + Quoted(e.file) + " уже существует; пример базы пишется только в новый файл.";
    case CliProblem::OutOfMemory:
        return "Команде не хватило памяти, и она прервана; файлы записываются целиком или никак, так что ни один не "
               "остался записанным наполовину.";
    case CliProblem::BeforeFirst:
        break;
    }
    return {};
}

} // namespace

Error CliError(CliProblem problem)
{
    return Error(AsProblem(problem), KindOf(problem));
}

std::string CliErrorMessage(const Error& error)
{
    const std::optional<CliProblem> own = CliProblemOf(error.problem);
    return own ? Sentence(*own, error) : ErrorMessage(error);
}

std::string CliProblemName(Problem problem)
{
    // Generated from the same list as the enum, so the order of the names is the order of the
    // values.
    static const std::array names = {
#define TAVO_CLI_PROBLEM_NAME(name, kind) #name,
        TAVO_CLI_PROBLEMS(TAVO_CLI_PROBLEM_NAME)
#undef TAVO_CLI_PROBLEM_NAME
    };
    const std::optional<CliProblem> own = CliProblemOf(problem);
    if (!own)
        return ProblemName(problem);
    // Subtracting the first number turns the value into an index: TableRefused, the first entry,
    // gives 0. CliProblemOf has already limited it to the array.
    return SnakeCaseName(names[static_cast<std::size_t>(static_cast<int>(*own) - FirstProgramProblem)]);
}

} // namespace tavo::cli
