// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/cli/cli_fixture.h"
#include "tests/cli/csv_reader.h"
#include "tests/cli/csv_writer.h"

#include <chrono>
#include <filesystem>

namespace tavo::testing {

// The database of CliTest, its dump as records, and a table file to apply.
class CliApplyTest : public CliTest {
protected:
    // The CSV dump as records: the header, then CAR_A [1], CAR_B [1], CAR_B [2], Жигули [1].
    CsvTable DumpRecords() const
    {
        const CliRun dump = RunTavoCli({"dump", Db()});
        EXPECT_EQ(dump.status, 0) << dump.err;
        return ReadCsv(dump.out);
    }

    std::string WriteTable(const std::string& text, const std::string& name = "cars.csv") const
    {
        const std::string path = InDir(name);
        WriteFileBytes(PathFromUtf8(path), Bytes(text.begin(), text.end()));
        return path;
    }

    CliRun Apply(const std::string& table, const std::vector<std::string>& options = {}) const
    {
        std::vector<std::string> args{"apply", Db(), table};
        args.insert(args.end(), options.begin(), options.end());
        return RunTavoCli(args);
    }

    // A time a year back on the database: a rewrite puts a new file under its
    // name, written now. (A second hard link would tell it too, but Wine counts none.)
    void MarkUntouched()
    {
        untouched_ = std::filesystem::last_write_time(database_) - std::chrono::hours(24 * 365);
        std::filesystem::last_write_time(database_, untouched_);
    }
    bool Rewritten() const { return std::filesystem::last_write_time(database_) != untouched_; }

    // The file offset of a parameter's field; `row` counts from 1.
    std::size_t FieldOffset(std::size_t car, std::size_t block, int row) const
    {
        return BlockOffset(car, block) + Parameter(row - 1).offset;
    }

    static void PutText(Bytes& file, std::size_t offset, const std::string& cp1251)
    {
        std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(offset), TextFieldLength, std::uint8_t{0});
        std::copy(cp1251.begin(), cp1251.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    }

    // The line "car 2 CAR_B [1] 70 LABEL: old → new" of a change.
    static std::string ChangeLine(const std::string& car, int characteristic, int row, const std::string& before,
                                  const std::string& after)
    {
        return car + " [" + std::to_string(characteristic) + "] " + std::to_string(row) + " " +
               BuiltInLabels()[static_cast<std::size_t>(row - 1)] + ": " + before + " → " + after + "\n";
    }

private:
    std::filesystem::file_time_type untouched_;
};

} // namespace tavo::testing
