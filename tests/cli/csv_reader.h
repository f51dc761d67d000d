// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavo::testing {

// A strict RFC 4180 reader: records end in CR LF, fields may be quoted with
// doubled quotes inside. A malformed text gives an empty result.
std::vector<std::vector<std::string>> ReadCsv(std::string_view text);

} // namespace tavo::testing
