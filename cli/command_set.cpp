#include "car_selection.h"
#include "commands.h"

#include "core/value_check.h"

namespace tavo::cli {

// What typing into the value boxes and pressing Save does: each typed text
// replaces its whole entry (a text row's box shows its text only up to the first
// NUL, so typing replaces all 16 characters), then the points become commas,
// the same check runs on the entries that differ from their stored values and
// the same encoder writes them; every other field keeps its bytes.
Status SetValues(FileSystem& fs, const CarChoice& target, const Assignments& assignments)
{
    TAVO_TRY_ASSIGN(const Selection selection, SelectCharacteristic(fs, target.database, target.car, target.second));
    const Characteristic& shown = selection.shown;
    ValueTable values = DecodeRecord(*shown.record);
    for (const auto& [row, text] : assignments)
        values.at(static_cast<std::size_t>(row - 1)) = text;
    ReplaceDecimalPoints(values);
    return SaveCharacteristic(fs, selection.database.path, shown, values);
}

} // namespace tavo::cli
