// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/common/cli_problem.h"
#include "tests/cli/cli_process.h"

#include "core/base/error.h"
#include "core/io/file_system.h"
#include "core/names/label_table.h"
#include "core/record/characteristic_record.h"
#include "core/text/cp1251.h"
#include "tests/support/database_builder.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavo::testing {

// "Файл «db», машина № 2 «CAR_B»: ", how the sentence about a car's entry begins.
inline std::string AboutCar(const std::string& file, std::size_t number, const std::string& name)
{
    return "Файл «" + file + "», машина № " + std::to_string(number) + " «" + name + "»: ";
}

// A refusal as tavo-cli reports it: exit status 1 and one line on standard
// error, "tavo-cli: " and the sentence of an error with the expected facts.
inline void ExpectRefusal(const CliRun& run, const Error& expected)
{
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tavo-cli: " + cli::CliErrorMessage(expected) + "\n");
}

// The car of an expected error: numbered from 1, as the user reads it.
inline CarRef CarNumber(std::size_t number, std::string name)
{
    return CarRef{number - 1, std::move(name), {}};
}

// A small database of three cars in a fresh folder: CAR_A (one characteristic),
// CAR_B (two) and a car with a Russian name and a longer block (one).
class CliTest : public ::testing::Test {
protected:
    CliTest()
        : cars_{MakeCar("CAR_A", 1, RecordLength, 11), MakeCar("CAR_B", 2, RecordLength, 22),
                MakeCar(Utf8ToCp1251("Жигули"), 1, RecordLength + 40, 33)},
          original_(BuildDatabase(cars_))
    {
        WriteFileBytes(database_, original_);
    }

    // The last line of a refused apply: the table, the number of refusals, the database left as it was.
    std::string TableRefusedSentence(const std::string& table, std::int64_t refusals) const
    {
        Error error = cli::CliError(cli::CliProblem::TableRefused);
        error.InFile(table).Sized(refusals);
        error.otherFile = Db();
        return cli::CliErrorMessage(error);
    }

    // Paths as tavo-cli takes them, in UTF-8.
    std::string Db() const { return PathToUtf8(database_); }
    std::string InDir(const std::string& name) const { return PathToUtf8(dir_ / PathFromUtf8(name)); }
    Bytes FileBytes() const { return ReadFileBytes(database_); }

    ValueTable ValuesOf(std::size_t car, std::size_t block) const
    {
        return DecodeRecord(RecordOf(cars_.at(car).blocks.at(block)));
    }

    // The lines of `show`: row, label, value as the page shows it.
    static std::string ShowText(const ValueTable& values)
    {
        std::string text;
        for (int i = 0; i < ParameterCount; ++i)
            text += std::to_string(i + 1) + "\t" + BuiltInLabels()[i] + "\t" + std::string(UpToFirstNul(values[i])) + "\n";
        return text;
    }

    // File offset of a car's block: the first at B + 40, the second behind it.
    std::size_t BlockOffset(std::size_t car, std::size_t block) const
    {
        std::size_t offset = BodyOffsetOf(cars_, car) + 40;
        if (block == 1)
            offset += cars_.at(car).blocks.at(0).size() + 4;
        return offset;
    }

    TempDir dir_;
    std::filesystem::path database_ = dir_ / "vehicles.bin";
    std::vector<CarSpec> cars_;
    Bytes original_;
};

} // namespace tavo::testing
