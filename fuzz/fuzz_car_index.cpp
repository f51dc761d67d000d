// SPDX-License-Identifier: GPL-3.0-or-later
// The index scan of vehicles.bin on arbitrary bytes.
#include "fuzz/index_check.h"

#include "core/database/car_index.h"
#include "core/io/byte_source.h"
#include "core/io/parallel_read_ahead_source.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const tavo::MemorySource source({data, size});
    const tavo::Result<tavo::CarIndex> index = tavo::BuildCarIndex(source);
    // A command that writes scans through pieces read ahead on a thread: it must find the same.
    const tavo::Result<tavo::CarIndex> ahead = tavo::BuildCarIndex(tavo::ParallelReadAheadSource(source, 1));
    FUZZ_CHECK(ahead.ok() == index.ok());
    FUZZ_CHECK(ahead.ok() ? *ahead == *index : ahead.error().problem == index.error().problem);
    if (!index.ok()) {
        tavo::fuzz::CheckError(index.error());
        return 0;
    }
    tavo::fuzz::CheckIndex(*index, size);
    return 0;
}
