// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/record/parameter_table.h"
#include "tests/support/database_builder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tavo::testing {

// Three cars of both characteristics' kinds, whose tables the table file tests
// export, change and read back.
inline std::vector<CarSpec> TableFileCars()
{
    return {MakeCar("SEDAN", 1, 4381, 1), MakeCar("COUPE", 2, 4381, 2), MakeCar("TRUCK", 1, 4381, 3)};
}

// Writes `text` into the text row `index` of a characteristic, as the game pads it.
inline void PutText(Bytes& block, int index, const std::string& text)
{
    const std::size_t at = Parameter(index).offset;
    std::fill_n(block.begin() + static_cast<std::ptrdiff_t>(at), 16, std::uint8_t{0});
    std::memcpy(block.data() + at, text.data(), text.size());
}

} // namespace tavo::testing
