// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/grid/cell_order.h"

#include "core/text/cp1251.h"
#include "core/text/typed_number.h"

#include <algorithm>
#include <optional>

namespace tavo {
inline namespace grid {

namespace {

constexpr char32_t SmallYo = 0x0451;  // ё
constexpr char32_t SmallYe = 0x0435;  // е

std::u32string Folded(std::string_view text)
{
    std::u32string key = LowerCaseKey(text);
    std::ranges::replace(key, SmallYo, SmallYe);
    return key;
}

template <class T>
int ThreeWay(const T& a, const T& b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

CellSortKey SortKeyOf(std::string_view text, CellKind kind)
{
    const std::string_view shown = UpToFirstNul(text);
    CellSortKey key;
    if (shown.find_first_not_of(' ') == std::string_view::npos)
        return key;  // rank 2: empty, or spaces only
    if (kind == CellKind::Number) {
        if (const std::optional<double> number = ReadTypedNumber(shown)) {
            key.rank = 0;
            key.numeric = true;
            key.number = *number;
            return key;
        }
        key.rank = 1;
    } else {
        key.rank = 0;
    }
    key.folded = Folded(shown);
    key.text = std::string(shown);
    return key;
}

int CompareSortKeys(const CellSortKey& a, const CellSortKey& b, SortDirection direction)
{
    if (a.rank != b.rank)
        return ThreeWay(a.rank, b.rank);
    int order = 0;
    if (a.rank == 2)
        return 0;
    if (a.numeric && b.numeric) {
        order = ThreeWay(a.number, b.number);  // -0 and 0 are one number
    } else {
        order = ThreeWay(a.folded, b.folded);
        if (order == 0)
            order = ThreeWay(a.text, b.text);
    }
    // Only what can be read is turned round: unreadable cells keep their own order.
    return direction == SortDirection::Descending && a.rank == 0 ? -order : order;
}

bool SortsBefore(const CellSortKey& a, const CellSortKey& b, SortDirection direction)
{
    return CompareSortKeys(a, b, direction) < 0;
}

int CompareCellTexts(std::string_view a, std::string_view b, CellKind kind)
{
    return CompareSortKeys(SortKeyOf(a, kind), SortKeyOf(b, kind));
}

int CompareTexts(std::string_view a, std::string_view b)
{
    return ThreeWay(Folded(a), Folded(b));
}

} // namespace grid
} // namespace tavo
