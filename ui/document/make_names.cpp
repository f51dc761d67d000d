// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document/make_names.h"

namespace tavo::ui {
inline namespace document {

Status MakeNames::Load(FileSystem& fs, const std::filesystem::path& carIndexDef, const CarIndex& index)
{
    TAVO_TRY_ASSIGN(records_, ReadCarIndexDef(fs, carIndexDef));
    loaded_ = true;
    Match(index);
    return Ok();
}

void MakeNames::Match(const CarIndex& index)
{
    names_.clear();
    if (loaded_)
        names_ = MatchDisplayNames(SystemNames(index), records_);  // every record, matched against the system names
}

std::vector<std::string> MakeNames::ListTexts(const CarIndex& index, bool makeNames) const
{
    return makeNames && loaded_ ? names_ : SystemNames(index);
}

std::vector<std::string> MakeNames::SystemNames(const CarIndex& index)
{
    std::vector<std::string> texts;
    texts.reserve(index.cars.size());
    for (const CarEntry& car : index.cars)
        texts.push_back(car.systemName);
    return texts;
}

} // namespace document
} // namespace tavo::ui
