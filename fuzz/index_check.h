// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fuzz/fuzz_check.h"

#include "core/database/car_index.h"
#include "core/text/cp1251.h"

#include <cstdint>

namespace tavo::fuzz {

// What a successful scan promises about the file it read: the count from the
// header, one entry per car, entries one after the other from offset 8, each
// lying inside the file, names no longer than the bytes they come from.
inline void CheckIndex(const CarIndex& index, std::uint64_t fileSize)
{
    if (index.carCount <= 0) {
        FUZZ_CHECK(index.cars.empty());
        return;
    }
    FUZZ_CHECK(index.cars.size() == static_cast<std::size_t>(index.carCount));
    std::int64_t p = static_cast<std::int64_t>(FirstEntryOffset);
    for (const CarEntry& car : index.cars) {
        FUZZ_CHECK(car.bodyOffset == p + 4);
        FUZZ_CHECK(car.entrySize >= 0);
        FUZZ_CHECK(RangeWithin(static_cast<std::uint64_t>(car.bodyOffset),
                               static_cast<std::uint64_t>(car.entrySize), fileSize));
        FUZZ_CHECK(Utf8Length(car.systemName) <= SystemNameLength);
        p = car.bodyOffset + car.entrySize;
    }
}

} // namespace tavo::fuzz
