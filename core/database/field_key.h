// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/database/car_database.h"

#include <compare>
#include <cstddef>
#include <functional>

namespace tavo {
inline namespace database {

// One field of one characteristic of one car: what an edit, a mod's change, a
// merge's conflict and a table's cell name. Ordered as the file holds them: by
// car, then characteristic, then row.
struct FieldKey {
    std::size_t car = 0;  // the car's position in its file, from 0
    CharacteristicChoice choice = CharacteristicChoice::First;
    int index = 0;  // the row's parameter index, 0..99

    friend auto operator<=>(const FieldKey&, const FieldKey&) = default;
};

} // namespace database
} // namespace tavo

template <>
struct std::hash<tavo::FieldKey> {
    std::size_t operator()(const tavo::FieldKey& key) const noexcept
    {
        // Two characteristics of 100 rows each: distinct keys give distinct numbers.
        const std::size_t field = static_cast<std::size_t>(key.choice) * 100 + static_cast<std::size_t>(key.index);
        return std::hash<std::size_t>{}(key.car * 200 + field);
    }
};
