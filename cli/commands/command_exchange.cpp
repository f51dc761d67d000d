// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/commands.h"
#include "cli/common/car_selection.h"

#include "core/database/characteristic_file.h"
#include "core/database/second_characteristic.h"

namespace tavo::cli {
inline namespace commands {

namespace {

Result<Selection> Select(FileSystem& fs, const CarChoice& target)
{
    return SelectCharacteristic(fs, target.database, target.car, target.second);
}

} // namespace

Status ExportToFile(FileSystem& fs, const CarChoice& target, const std::string& out)
{
    TAVO_TRY_ASSIGN(const Selection selection, Select(fs, target));
    return ExportCharacteristic(fs, selection.database.path, selection.shown, PathFromUtf8(out));
}

Status ImportFromFile(FileSystem& fs, const CarChoice& target, const std::string& in, const WriteOptions& options)
{
    TAVO_TRY_ASSIGN(const Selection selection, Select(fs, target));
    return ImportCharacteristic(fs, selection.database.path, selection.shown, PathFromUtf8(in), options);
}

// The editor offers its "2" button only for a car with one characteristic; the
// core refuses the others.
Status AddSecond(FileSystem& fs, const std::string& database, const std::string& car, const WriteOptions& options)
{
    TAVO_TRY_ASSIGN(const Selection selection, Select(fs, CarChoice{database, car, false}));
    return AddSecondCharacteristic(fs, selection.database.path, selection.car(), options);
}

} // namespace commands
} // namespace tavo::cli
