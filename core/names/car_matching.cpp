// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/names/car_matching.h"

#include "core/text/cp1251.h"

#include <unordered_map>

namespace tavo {
inline namespace names {

CarMatching MatchCars(std::span<const NamedCar> first, std::span<const NamedCar> second)
{
    CarMatching matching;
    matching.partner.assign(first.size(), std::nullopt);
    std::vector<bool> secondMatched(second.size(), false);
    std::unordered_map<std::size_t, std::size_t> secondAt;  // position -> index into `second`
    for (std::size_t j = 0; j < second.size(); ++j)
        secondAt.emplace(second[j].position, j);
    // Every car that keeps its place and name first, so that a car moved in
    // front of it cannot take its partner.
    for (std::size_t k = 0; k < first.size(); ++k) {
        const auto at = secondAt.find(first[k].position);
        if (at != secondAt.end() && EqualsIgnoringCase(first[k].name, second[at->second].name)) {
            matching.partner[k] = at->second;
            secondMatched[at->second] = true;
        }
    }
    // Names equal ignoring case have equal keys: each bucket holds the unmatched
    // cars of one name, the first in file order at the back.
    std::unordered_map<std::u32string, std::vector<std::size_t>> unmatchedByKey;
    for (std::size_t j = second.size(); j-- > 0;)
        if (!secondMatched[j])
            unmatchedByKey[LowerCaseKey(second[j].name)].push_back(j);
    for (std::size_t k = 0; k < first.size(); ++k) {
        if (matching.partner[k])
            continue;
        const auto bucket = unmatchedByKey.find(LowerCaseKey(first[k].name));
        if (bucket == unmatchedByKey.end() || bucket->second.empty()) {
            matching.onlyInFirst.push_back(k);
            continue;
        }
        matching.partner[k] = bucket->second.back();
        secondMatched[bucket->second.back()] = true;
        bucket->second.pop_back();
    }
    for (std::size_t j = 0; j < second.size(); ++j)
        if (!secondMatched[j])
            matching.onlyInSecond.push_back(j);
    return matching;
}

std::vector<NamedCar> NamedCars(const CarIndex& index)
{
    std::vector<NamedCar> cars;
    cars.reserve(index.cars.size());
    for (const CarEntry& car : index.cars)
        cars.push_back({car.position, car.systemName});
    return cars;
}

CarMatching MatchCars(const CarIndex& first, const CarIndex& second)
{
    return MatchCars(NamedCars(first), NamedCars(second));
}

} // namespace names
} // namespace tavo
