// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/database/car_index.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tavo {
inline namespace names {

// "The same car" in another vehicles.bin, one rule for every command that puts
// two files side by side (the window's comparison, diff, patches, merge): the
// car at the same position when its system name is the same (letter case
// ignored), else the first car of that name, in file order, not yet matched.
// Each car is matched at most once.

// A car as the rule sees it: where it stands and its system name.
struct NamedCar {
    std::size_t position = 0;  // from 0
    std::string_view name;
};

struct CarMatching {
    // For each car of the first list, its partner's index in the second, if any.
    std::vector<std::optional<std::size_t>> partner;
    std::vector<std::size_t> onlyInFirst;   // indices into the first list, in order
    std::vector<std::size_t> onlyInSecond;  // indices into the second list, in order
};

// The lists may be any cars of two files (a patch lists only the cars it
// changes); each list is in file order.
CarMatching MatchCars(std::span<const NamedCar> first, std::span<const NamedCar> second);
CarMatching MatchCars(const CarIndex& first, const CarIndex& second);

std::vector<NamedCar> NamedCars(const CarIndex& index);

} // namespace names
} // namespace tavo
