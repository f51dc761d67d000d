// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An original vehicles.bin and two mods of it, built from car specs in a
// temporary folder, for the tests of patches and of the merge.

#include "core/record/characteristic_record.h"
#include "core/text/cp1251.h"
#include "tests/support/database_builder.h"
#include "tests/support/temp_dir.h"

#include <functional>
#include <string>
#include <vector>

namespace tavo::testing {

using Specs = std::vector<CarSpec>;
using Edit = std::function<void(Specs&)>;

// Behind the last car, where no field lies.
inline const Bytes OriginalTrailer{7, 8, 9};

// CAR_A with one characteristic, CAR_B with two, CAR_C with one in a block
// longer than its record.
inline Specs OriginalCars()
{
    return {MakeCar("CAR_A", 1, RecordLength, 1), MakeCar("CAR_B", 2, RecordLength, 2),
            MakeCar("CAR_C", 1, RecordLength + 19, 3)};
}

// Edits of a mod's specs; rows count from 1, blocks from 0.
inline void SetSingle(Specs& cars, std::size_t car, std::size_t block, int row, float value)
{
    PutFloat(cars.at(car).blocks.at(block), Parameter(row - 1).offset, value);
}

inline void SetText(Specs& cars, std::size_t car, std::size_t block, int row, const std::string& utf8)
{
    Bytes& bytes = cars.at(car).blocks.at(block);
    const std::string cp1251 = Utf8ToCp1251(utf8);
    const std::size_t offset = Parameter(row - 1).offset;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), TextFieldLength, std::uint8_t{0});
    std::copy(cp1251.begin(), cp1251.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// A second block of its own, made from `seed`, for a car with one.
inline void AddSecond(Specs& cars, std::size_t car, std::uint32_t seed)
{
    cars.at(car).typeField = 2;
    cars.at(car).blocks.push_back(MakeBlock(cars.at(car).blocks.at(0).size(), seed));
}

inline void AddCar(Specs& cars, std::size_t at, CarSpec car)
{
    cars.insert(cars.begin() + static_cast<std::ptrdiff_t>(at), std::move(car));
}

inline Edit Both(Edit first, Edit second)
{
    return [first, second](Specs& c) {
        first(c);
        second(c);
    };
}

inline Specs Edited(Specs cars, const Edit& edit)
{
    if (edit)
        edit(cars);
    return cars;
}

inline Bytes DatabaseOf(const Specs& cars)
{
    return BuildDatabase(cars, OriginalTrailer);
}

struct ModFiles {
    ModFiles(const Specs& original, const Edit& editA, const Edit& editB)
    {
        WriteFileBytes(base, DatabaseOf(original));
        WriteFileBytes(a, DatabaseOf(Edited(original, editA)));
        WriteFileBytes(b, DatabaseOf(Edited(original, editB)));
    }

    TempDir dir;
    std::filesystem::path base = dir / "original.bin";
    std::filesystem::path a = dir / "a.bin";
    std::filesystem::path b = dir / "b.bin";
    std::filesystem::path out = dir / "out.bin";
};

} // namespace tavo::testing
