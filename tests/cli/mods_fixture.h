// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/cli/cli_fixture.h"

#include <chrono>
#include <functional>

namespace tavo::testing {

// The database of CliTest as the original, and mods of it written beside it.
class CliModsTest : public CliTest {
protected:
    using Edit = std::function<void(std::vector<CarSpec>&)>;

    // Writes the original's cars edited by `edit` as `name`; returns its path.
    std::string WriteMod(const std::string& name, const Edit& edit) const
    {
        std::vector<CarSpec> cars = cars_;
        edit(cars);
        WriteFileBytes(dir_ / name, BuildDatabase(cars));
        return InDir(name);
    }

    Bytes ModBytes(const Edit& edit) const
    {
        std::vector<CarSpec> cars = cars_;
        edit(cars);
        return BuildDatabase(cars);
    }

    // Row counts from 1, block from 0.
    static void SetSingle(std::vector<CarSpec>& cars, std::size_t car, std::size_t block, int row, float value)
    {
        PutFloat(cars.at(car).blocks.at(block), Parameter(row - 1).offset, value);
    }

    // The text the page shows for the original's field.
    std::string Shown(std::size_t car, std::size_t block, int row) const
    {
        return std::string(UpToFirstNul(ValuesOf(car, block)[static_cast<std::size_t>(row - 1)]));
    }

    static std::string Label(int row) { return BuiltInLabels()[static_cast<std::size_t>(row - 1)]; }

    // A time a year back on a file: a rewrite puts a new file under its name, written now.
    static std::filesystem::file_time_type Age(const std::filesystem::path& path)
    {
        const auto time = std::filesystem::last_write_time(path) - std::chrono::hours(24 * 365);
        std::filesystem::last_write_time(path, time);
        return time;
    }
};

} // namespace tavo::testing
