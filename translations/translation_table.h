// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The translations of translations/*.ts, written into a table by the build so
// that the core and tavo-cli read them without Qt.
namespace tavo::translations {

inline constexpr std::size_t MostForms = 3;

struct Entry {
    const char* context;
    const char* source;
    // One text, or the plural forms in Qt's order for the language.
    const char* forms[MostForms];
};

struct Table {
    const Entry* entries;
    std::size_t count;
};

extern const Table Russian;
extern const Table English;

} // namespace tavo::translations
