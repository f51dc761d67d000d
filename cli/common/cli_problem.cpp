// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/common/cli_problem.h"

#include "core/base/translation.h"
#include "core/messages/error_message.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace tavo::cli {
inline namespace common {

namespace {

#define TAVO_CLI_PROBLEM_COUNT(name, kind) +1
constexpr int CliProblemCount = 0 TAVO_CLI_PROBLEMS(TAVO_CLI_PROBLEM_COUNT);
#undef TAVO_CLI_PROBLEM_COUNT

std::optional<CliProblem> CliProblemOf(Problem problem)
{
    const int n = static_cast<int>(problem);
    if (n < FirstProgramProblem || n >= FirstProgramProblem + CliProblemCount)
        return std::nullopt;
    return static_cast<CliProblem>(n);
}

ErrorKind KindOf(CliProblem problem)
{
    switch (problem) {
#define TAVO_CLI_PROBLEM_KIND(name, kind) \
    case CliProblem::name:                \
        return ErrorKind::kind;
        TAVO_CLI_PROBLEMS(TAVO_CLI_PROBLEM_KIND)
#undef TAVO_CLI_PROBLEM_KIND
    case CliProblem::BeforeFirst:
        break;
    }
    return ErrorKind::Io;
}

// A count of refusals or conflicts, for the plural forms of a sentence.
int Count(std::optional<std::int64_t> n)
{
    return static_cast<int>(std::clamp<std::int64_t>(n.value_or(0), 0, std::numeric_limits<int>::max()));
}

std::string Sentence(CliProblem problem, const Error& e)
{
    const std::string file = Quoted(e.file);
    switch (problem) {
    case CliProblem::TableRefused:
        return Filled(TAVO_TR("CliError", "Таблица %1 не применена: отказов %n — каждый назван отдельно; файл %2 не "
                                          "изменён.",
                              nullptr, Count(e.size)),
                      {file, Quoted(e.otherFile)});
    case CliProblem::PatchNotJson:
        return Filled(TAVO_TR("CliError", "Патч %1 не читается как JSON (ошибка у байта № %2)."),
                      {file, Number(e.offset)});
    case CliProblem::PatchKeyRepeated:
        return Filled(TAVO_TR("CliError", "В патче %1 ключ %2 дан в одном объекте дважды; какое из двух значений "
                                          "верно, не ясно."),
                      {file, Quoted(ShownText(e.value))});
    case CliProblem::PatchTooLarge:
        // `value` says that the values were counted, not the bytes.
        if (!e.value.empty())
            return Filled(TAVO_TR("CliError", "Патч %1 слишком велик: в нём больше %2 значений JSON, а больше "
                                              "программа не читает (в памяти они заняли бы в десятки раз больше "
                                              "места, чем на диске)."),
                          {file, Number(e.limit)});
        return Filled(TAVO_TR("CliError", "Патч %1 слишком велик: %2 байт, а программа читает патчи до %3 байт (в "
                                          "памяти патч занимает в десятки раз больше места, чем на диске)."),
                      {file, Number(e.size), Number(e.limit)});
    case CliProblem::PatchVersionUnsupported:
        return Filled(TAVO_TR("CliError", "Патч %1 записан в версии %2 формата, а программа читает версии до %3; "
                                          "обновите программу."),
                      {file, Number(e.size), Number(e.limit)});
    case CliProblem::PatchValueMissing:
        return Filled(TAVO_TR("CliError", "В патче %1 нет значения %2."), {file, Quoted(e.value)});
    case CliProblem::PatchValueInvalid:
        // No place: the document itself is no object.
        if (e.value.empty())
            return Filled(TAVO_TR("CliError", "Файл %1 — не патч: в нём не объект JSON."), {file});
        return Filled(TAVO_TR("CliError", "В патче %1 неверное значение %2."), {file, Quoted(e.value)});
    case CliProblem::PatchTextMismatch:
        return Filled(TAVO_TR("CliError", "В патче %1 значение %2 не совпадает с тем, как страница показывает байты "
                                          "поля; патч записывает байты, правьте их вместе с текстом."),
                      {file, Quoted(e.value)});
    case CliProblem::PatchConflicts:
        return Filled(TAVO_TR("CliError", "Патч %1 не применён: конфликтов %2, отказов %3 — каждый назван отдельно; "
                                          "файл %4 не изменён."),
                      {file, Number(e.size), Number(e.limit), Quoted(e.otherFile)});
    case CliProblem::MergeConflicts:
        return Filled(TAVO_TR("CliError", "Моды не объединены: конфликтов %n — каждый назван отдельно; файл %1 не "
                                          "записан.",
                              nullptr, Count(e.size)),
                      {file});
    case CliProblem::WorkbookNeedsOutput:
        return TAVO_TR("CliError", "Книгу xlsx dump пишет только в файл: укажите его с -o.");
    case CliProblem::SampleCarCountOutOfRange:
        return Filled(TAVO_TR("CliError", "Число машин должно лежать в пределах от 0 до %1."), {Number(e.limit)});
    case CliProblem::SampleFileExists:
        return Filled(TAVO_TR("CliError", "Файл %1 уже существует; пример базы пишется только в новый файл."), {file});
    case CliProblem::OutOfMemory:
        return TAVO_TR("CliError", "Команде не хватило памяти, и она прервана; файлы записываются целиком или никак, "
                                   "так что ни один не остался записанным наполовину.");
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
    static const std::array names = {
#define TAVO_CLI_PROBLEM_NAME(name, kind) #name,
        TAVO_CLI_PROBLEMS(TAVO_CLI_PROBLEM_NAME)
#undef TAVO_CLI_PROBLEM_NAME
    };
    const std::optional<CliProblem> own = CliProblemOf(problem);
    if (!own)
        return ProblemName(problem);
    return SnakeCaseName(names[static_cast<std::size_t>(static_cast<int>(*own) - FirstProgramProblem)]);
}

} // namespace common
} // namespace tavo::cli
