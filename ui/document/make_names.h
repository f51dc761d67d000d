// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/database/car_index.h"
#include "core/io/file_system.h"
#include "core/names/display_names.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavo::ui {
inline namespace document {

// The make names of CARINDEX.DEF: its records are read once and matched again
// against every index read later, so that each car always shows its own make name.
class MakeNames {
public:
    Status Load(FileSystem& fs, const std::filesystem::path& carIndexDef, const CarIndex& index);
    bool loaded() const { return loaded_; }
    // Matched against the system names of a new index.
    void Match(const CarIndex& index);
    // What List1 shows: the system names, or the make names once they are read.
    std::vector<std::string> ListTexts(const CarIndex& index, bool makeNames) const;

private:
    static std::vector<std::string> SystemNames(const CarIndex& index);

    std::vector<CarIndexDefRecord> records_;
    bool loaded_ = false;
    std::vector<std::string> names_;
};

} // namespace document
} // namespace tavo::ui
