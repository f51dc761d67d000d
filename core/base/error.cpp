// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/error.h"

#include <array>

namespace tavo {
inline namespace base {

namespace {

constexpr ErrorKind KindOf(Problem problem)
{
    switch (problem) {
#define TAVO_PROBLEM_KIND(name, kind) \
    case Problem::name:               \
        return ErrorKind::kind;
        TAVO_PROBLEMS(TAVO_PROBLEM_KIND)
#undef TAVO_PROBLEM_KIND
    }
    return ErrorKind::Io;
}

} // namespace

Error::Error(Problem p) : kind(KindOf(p)), problem(p) {}

Error::Error(Problem p, ErrorKind k) : kind(k), problem(p) {}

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

Error& Error::WithValue(std::string text)
{
    value = std::move(text);
    return *this;
}

Error& Error::Because(int code, std::string text)
{
    systemCode = code;
    systemText = std::move(text);
    return *this;
}

std::string ProblemName(Problem problem)
{
    static const std::array names = {
#define TAVO_PROBLEM_NAME(name, kind) #name,
        TAVO_PROBLEMS(TAVO_PROBLEM_NAME)
#undef TAVO_PROBLEM_NAME
    };
    if (IsProgramProblem(problem))
        return "program_problem_" + std::to_string(static_cast<int>(problem));
    return SnakeCaseName(names[static_cast<std::size_t>(problem)]);
}

// "BlockPastEntry" -> "block_past_entry", "EntryStartsBeyond2GB" -> "entry_starts_beyond_2gb".
std::string SnakeCaseName(std::string_view camel)
{
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string snake;
    for (std::size_t i = 0; i < camel.size(); ++i) {
        const char c = camel[i];
        if (i > 0 && ((upper(c) && lower(camel[i - 1])) || (digit(c) && !digit(camel[i - 1]))))
            snake += '_';
        snake += upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return snake;
}

} // namespace base
} // namespace tavo
