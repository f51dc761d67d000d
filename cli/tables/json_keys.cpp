// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/tables/json_keys.h"

namespace tavo::cli {
inline namespace tables {

std::optional<std::string> RepeatedKeyCheck::Repeated(int depth, nlohmann::json::parse_event_t event,
                                                      const nlohmann::json& parsed)
{
    using Event = nlohmann::json::parse_event_t;
    // An object starts at the depth of its parent's members; its keys come one deeper.
    if (event == Event::object_start) {
        const auto at = static_cast<std::size_t>(depth);
        if (keys_.size() <= at)
            keys_.resize(at + 1);
        keys_[at].clear();
        return std::nullopt;
    }
    if (event != Event::key || depth < 1 || keys_.size() < static_cast<std::size_t>(depth))
        return std::nullopt;
    std::string key = parsed.get<std::string>();
    if (keys_[static_cast<std::size_t>(depth) - 1].insert(key).second)
        return std::nullopt;
    return key;
}

} // namespace tables
} // namespace tavo::cli
