// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/grid/row_filter.h"

#include "core/grid/cell_order.h"
#include "core/text/cp1251.h"
#include "core/text/typed_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace tavo {
inline namespace grid {

namespace {

struct OperatorSpelling {
    std::u32string_view text;
    FilterOperator op;
};

// Two-character spellings first, so that ">=" is not read as ">" and "=".
constexpr std::array<OperatorSpelling, 11> Operators = {{
    {U">=", FilterOperator::GreaterOrEqual},
    {U"<=", FilterOperator::LessOrEqual},
    {U"<>", FilterOperator::NotEqual},
    {U"!=", FilterOperator::NotEqual},
    {U"==", FilterOperator::Equal},
    {U">", FilterOperator::Greater},
    {U"<", FilterOperator::Less},
    {U"=", FilterOperator::Equal},
    {U"≥", FilterOperator::GreaterOrEqual},
    {U"≤", FilterOperator::LessOrEqual},
    {U"≠", FilterOperator::NotEqual},
}};

// The words that join conditions, lower-cased.
constexpr std::array<std::u32string_view, 2> AndWords = {U"и", U"and"};  // untranslated: the filter reads both words in either language

bool IsWordCharacter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'_' || (c >= 0x0400 && c <= 0x04FF);
}

bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

template <class T>
int ThreeWay(const T& a, const T& b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

bool Holds(FilterOperator op, int order)
{
    switch (op) {
    case FilterOperator::Less:
        return order < 0;
    case FilterOperator::LessOrEqual:
        return order <= 0;
    case FilterOperator::Greater:
        return order > 0;
    case FilterOperator::GreaterOrEqual:
        return order >= 0;
    case FilterOperator::Equal:
        return order == 0;
    case FilterOperator::NotEqual:
        return order != 0;
    }
    return false;
}

// A column named at some place of the filter text.
struct ColumnName {
    std::vector<int> columns;  // more than one: a label several columns show
    std::size_t end = 0;       // the character after the name
};

struct FoundOperator {
    FilterOperator op;
    std::size_t length = 0;
};

struct FilterParts {
    std::vector<std::u32string> nameParts;
    std::vector<RowFilter::Comparison> comparisons;
};

// One filter text as it is read: its characters lower-cased, and where each
// begins in the UTF-8 text, to quote the user's own words back.
class FilterReader {
public:
    FilterReader(std::string_view text, const FilterColumns& columns)
        : text_(text), key_(LowerCaseKey(text)), columns_(columns)
    {
        offsets_.reserve(key_.size() + 1);
        std::size_t offset = 0;
        for (std::size_t i = 0; i < key_.size(); ++i) {
            offsets_.push_back(offset);
            offset += Utf8Prefix(text.substr(offset), 1).size();
        }
        offsets_.push_back(text.size());
        for (std::size_t column = 0; column < columns.labels.size(); ++column) {
            std::u32string label = LowerCaseKey(columns.labels[column]);
            const std::size_t first = label.find_first_not_of(U" \t\r\n");
            if (first == std::u32string::npos)
                continue;
            label = label.substr(first, label.find_last_not_of(U" \t\r\n") - first + 1);
            labels_.emplace_back(std::move(label), static_cast<int>(column));
        }
        parameterCount_ = std::max(0, static_cast<int>(columns.labels.size()) - columns.firstParameterColumn);
    }

    std::optional<FilterError> Read(FilterParts& filter)
    {
        std::size_t p = SkipSpaces(0);
        if (p == key_.size())
            return std::nullopt;
        for (;;) {
            if (p == key_.size() || AndAt(p))
                return Fault(FilterFault::MissingCondition, p, Word(p, p + std::max<std::size_t>(AndAt(p), 1)));
            std::optional<FilterError> error = ReadCondition(p, filter);
            if (error)
                return *error;
            p = SkipSpaces(p);
            if (p == key_.size())
                return std::nullopt;
            const std::size_t andLength = AndAt(p);
            if (andLength == 0)
                return Fault(FilterFault::ExtraText, p, Trimmed(p, NextAnd(p)));
            const std::size_t andPosition = p;
            p = SkipSpaces(p + andLength);
            if (p == key_.size())
                return Fault(FilterFault::MissingCondition, andPosition, Word(andPosition, andPosition + andLength));
        }
    }

private:
    // One condition from `p`, which it moves past it.
    std::optional<FilterError> ReadCondition(std::size_t& p, FilterParts& filter)
    {
        const std::size_t start = p;
        const std::size_t end = NextAnd(p);
        std::optional<ColumnName> column;
        if (std::optional<FilterError> error = ColumnAt(p, column))
            return error;
        if (column) {
            const std::size_t q = SkipSpaces(column->end);
            if (const std::optional<FoundOperator> op = OperatorAt(q)) {
                RowFilter::Comparison comparison;
                comparison.op = op->op;
                if (std::optional<FilterError> error = Single(*column, start, comparison.column))
                    return error;
                if (std::optional<FilterError> error = ReadOperand(q, q + op->length, p, comparison.other))
                    return error;
                filter.comparisons.push_back(std::move(comparison));
                return std::nullopt;
            }
            if (!FirstOperator(start, end))
                return Fault(FilterFault::MissingOperator, start, Word(start, column->end));
        }
        if (const std::optional<std::size_t> op = FirstOperator(start, end)) {
            if (*op == start)
                return Fault(FilterFault::MissingColumn, start, Word(start, start + OperatorAt(start)->length));
            return Fault(FilterFault::NotAColumn, start, Trimmed(start, *op));
        }
        filter.nameParts.push_back(LowerCaseKey(Trimmed(start, end)));
        p = end;
        return std::nullopt;
    }

    // The value or column after an operator at `opStart`..`from`; `p` moves past it.
    std::optional<FilterError> ReadOperand(std::size_t opStart, std::size_t from, std::size_t& p,
                                           RowFilter::Operand& operand)
    {
        const std::size_t q = SkipSpaces(from);
        if (q == key_.size() || AndAt(q) || OperatorAt(q))
            return Fault(FilterFault::MissingValue, opStart, Word(opStart, from));
        if (key_[q] == U'"' || key_[q] == U'«')
            return ReadQuoted(q, p, operand);
        std::optional<ColumnName> column;
        std::optional<FilterError> columnError = ColumnAt(q, column);
        if (column) {
            const std::size_t after = SkipSpaces(column->end);
            if (after == key_.size() || AndAt(after)) {
                if (columnError)
                    return columnError;
                int single = 0;
                if (std::optional<FilterError> error = Single(*column, q, single))
                    return error;
                operand.column = single;
                operand.text = Word(q, column->end);
                p = column->end;
                return std::nullopt;
            }
        } else if (columnError) {
            return columnError;
        }
        const std::size_t end = NextAnd(q);
        if (const std::optional<std::size_t> op = FirstOperator(q, end))
            return Fault(FilterFault::ExtraText, *op, Trimmed(*op, end));
        operand.text = Trimmed(q, end);
        operand.number = ReadTypedNumber(operand.text);
        p = end;
        return std::nullopt;
    }

    std::optional<FilterError> ReadQuoted(std::size_t q, std::size_t& p, RowFilter::Operand& operand)
    {
        const char32_t closing = key_[q] == U'"' ? U'"' : U'»';
        const std::size_t close = key_.find(closing, q + 1);
        if (close == std::u32string::npos)
            return Fault(FilterFault::UnclosedQuote, q, Word(q, q + 1));
        operand.text = Word(q + 1, close);
        const std::size_t after = SkipSpaces(close + 1);
        if (after != key_.size() && !AndAt(after))
            return Fault(FilterFault::ExtraText, after, Trimmed(after, NextAnd(after)));
        p = close + 1;
        return std::nullopt;
    }

    // The column named at `p`, if any: "#n", or the longest label that begins
    // there and ends a word. An error for "#n" of no parameter.
    std::optional<FilterError> ColumnAt(std::size_t p, std::optional<ColumnName>& found) const
    {
        found.reset();
        if (key_[p] == U'#' && p + 1 < key_.size() && IsDigit(key_[p + 1])) {
            std::size_t end = p + 1;
            while (end < key_.size() && IsDigit(key_[end]))
                ++end;
            if (end == key_.size() || !IsWordCharacter(key_[end])) {
                const std::string digits = Word(p + 1, end);
                int number = 0;
                const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
                found = ColumnName{{columns_.firstParameterColumn + number - 1}, end};
                if (ec != std::errc() || ptr != digits.data() + digits.size() || number < 1 ||
                    number > parameterCount_) {
                    FilterError error = Fault(FilterFault::NoSuchParameter, p, Word(p, end));
                    error.parameterCount = parameterCount_;
                    return error;
                }
                return std::nullopt;
            }
        }
        std::size_t longest = 0;
        for (const auto& [label, column] : labels_) {
            if (label.size() < longest || key_.compare(p, label.size(), label) != 0)
                continue;
            const std::size_t end = p + label.size();
            if (end < key_.size() && IsWordCharacter(key_[end]) && IsWordCharacter(label.back()))
                continue;
            if (label.size() > longest) {
                longest = label.size();
                found = ColumnName{{}, end};
            }
            found->columns.push_back(column);
        }
        return std::nullopt;
    }

    // The one column a name stands for, or the error of a label several show.
    std::optional<FilterError> Single(const ColumnName& name, std::size_t start, int& column) const
    {
        column = name.columns.front();
        if (name.columns.size() == 1)
            return std::nullopt;
        FilterError error = Fault(FilterFault::AmbiguousColumn, start, Word(start, name.end));
        for (const int c : name.columns)
            error.columns.push_back(c - columns_.firstParameterColumn);
        return error;
    }

    std::optional<FoundOperator> OperatorAt(std::size_t p) const
    {
        for (const OperatorSpelling& spelling : Operators)
            if (key_.compare(p, spelling.text.size(), spelling.text) == 0)
                return FoundOperator{spelling.op, spelling.text.size()};
        return std::nullopt;
    }

    std::optional<std::size_t> FirstOperator(std::size_t from, std::size_t end) const
    {
        for (std::size_t p = from; p < end; ++p)
            if (OperatorAt(p))
                return p;
        return std::nullopt;
    }

    // The length of the joining word at `p`, or 0: the word alone, between spaces or the ends.
    std::size_t AndAt(std::size_t p) const
    {
        if (p > 0 && key_[p - 1] != U' ')
            return 0;
        for (const std::u32string_view word : AndWords) {
            const std::size_t end = p + word.size();
            if (key_.compare(p, word.size(), word) == 0 && (end == key_.size() || key_[end] == U' '))
                return word.size();
        }
        return 0;
    }

    std::size_t NextAnd(std::size_t from) const
    {
        std::size_t p = from + 1;
        while (p < key_.size() && !AndAt(p))
            ++p;
        return std::min(p, key_.size());
    }

    std::size_t SkipSpaces(std::size_t p) const
    {
        while (p < key_.size() && (key_[p] == U' ' || key_[p] == U'\t'))
            ++p;
        return p;
    }

    // The characters from..end as the user typed them.
    std::string Word(std::size_t from, std::size_t end) const
    {
        return std::string(text_.substr(offsets_[from], offsets_[end] - offsets_[from]));
    }

    std::string Trimmed(std::size_t from, std::size_t end) const
    {
        from = SkipSpaces(from);
        while (end > from && (key_[end - 1] == U' ' || key_[end - 1] == U'\t'))
            --end;
        return Word(from, end);
    }

    static FilterError Fault(FilterFault fault, std::size_t position, std::string word)
    {
        FilterError error;
        error.fault = fault;
        error.position = position + 1;
        error.word = std::move(word);
        return error;
    }

    std::string_view text_;
    std::u32string key_;
    std::vector<std::size_t> offsets_;
    const FilterColumns& columns_;
    std::vector<std::pair<std::u32string, int>> labels_;
    int parameterCount_ = 0;
};

} // namespace

bool RowFilter::Matches(const RowCellText& cell) const
{
    if (!nameParts_.empty()) {
        const std::u32string name = LowerCaseKey(UpToFirstNul(cell(nameColumn_)));
        for (const std::u32string& part : nameParts_)
            if (name.find(part) == std::u32string::npos)
                return false;
    }
    for (const Comparison& comparison : comparisons_) {
        const std::string own = cell(comparison.column);
        const std::string other = comparison.other.column ? cell(*comparison.other.column) : comparison.other.text;
        const std::optional<double> a = ReadTypedNumber(own);
        const std::optional<double> b = comparison.other.column ? ReadTypedNumber(other) : comparison.other.number;
        bool holds = false;
        if (a && b)
            holds = Holds(comparison.op, ThreeWay(*a, *b));
        else if (a || b)
            holds = comparison.op == FilterOperator::NotEqual;  // a number and a text are never equal
        else
            holds = Holds(comparison.op, CompareTexts(UpToFirstNul(own), UpToFirstNul(other)));
        if (!holds)
            return false;
    }
    return true;
}

std::variant<RowFilter, FilterError> ReadRowFilter(std::string_view text, const FilterColumns& columns)
{
    FilterParts parts;
    if (std::optional<FilterError> error = FilterReader(text, columns).Read(parts))
        return *std::move(error);
    RowFilter filter;
    filter.nameColumn_ = columns.nameColumn;
    filter.nameParts_ = std::move(parts.nameParts);
    filter.comparisons_ = std::move(parts.comparisons);
    return filter;
}

} // namespace grid
} // namespace tavo
