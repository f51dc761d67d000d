// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers the engine and gearbox report reads from a characteristic's
// texts. For the core's own sources only.
#ifndef TAVO_CORE_INTERNALS
#error "core/internal headers belong to the core library; use its public headers"
#endif

#include "core/record/characteristic_record.h"

#include <array>
#include <optional>

namespace tavo::detail {

struct EngineNumbers {
    const ValueTable& texts;
    // Every number row as ReadTypedNumber reads it; none for the text rows.
    std::array<std::optional<double>, ParameterCount> values{};

    std::optional<double> operator[](int index) const { return values[static_cast<std::size_t>(index)]; }
    const std::string& text(int index) const { return texts[static_cast<std::size_t>(index)]; }
};

EngineNumbers ReadEngineNumbers(const ValueTable& texts);

} // namespace tavo::detail
