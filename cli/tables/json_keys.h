// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavo::cli {
inline namespace tables {

// The readers of tables and patches refuse an object that holds a key twice:
// the parser would keep one of the two values without a word, and which one a
// user meant cannot be told.
class RepeatedKeyCheck {
public:
    // Fed every event of the parser's callback: the key, where this event
    // gives one that its object holds already.
    std::optional<std::string> Repeated(int depth, nlohmann::json::parse_event_t event, const nlohmann::json& parsed);

private:
    std::vector<std::set<std::string>> keys_;  // by depth: the keys of the object open there so far
};

} // namespace tables
} // namespace tavo::cli
