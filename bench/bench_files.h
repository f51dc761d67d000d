// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/database/car_index.h"
#include "core/messages/error_message.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace tavo::bench {

// The database sizes every file-size-dependent benchmark runs on: a modder's
// file, a large mod, and the most cars the car count can hold.
void DatabaseSizes(benchmark::internal::Benchmark* b);

// The generated database of `cars` cars, written once per run into the
// benchmark's temporary folder (removed at exit) and never changed.
const std::filesystem::path& PristineDatabase(int cars);
const CarIndex& PristineIndex(int cars);

// Writes the generated file of `cars` cars at the path; false when it could not.
using GenerateFile = bool (*)(const std::filesystem::path& path, int cars);

// The file `generate` makes for `cars` cars, written once per run into the
// benchmark's temporary folder as <stem>_<cars><extension>; a failed write ends the run.
const std::filesystem::path& GeneratedFile(const std::string& stem, const std::string& extension, int cars,
                                           GenerateFile generate);

// A path in the benchmark's temporary folder.
std::filesystem::path ScratchPath(const std::string& name);

// Makes `to` a byte-for-byte copy of `from`, flushed to the disk, so that the
// next timed write does not compete with the write-back of the copy.
void CopyFlushed(const std::filesystem::path& from, const std::filesystem::path& to);

// A fresh copy of the pristine database of `cars` cars for a benchmark that changes it.
std::filesystem::path WorkingCopy(int cars, const std::string& name);

// Ends the benchmark with the error's sentence when a command failed.
template <class R>
bool Check(benchmark::State& state, const R& result)
{
    if (result.ok())
        return true;
    const std::string message = ErrorMessage(result.error());
    state.SkipWithError(message.c_str());
    return false;
}

} // namespace tavo::bench
