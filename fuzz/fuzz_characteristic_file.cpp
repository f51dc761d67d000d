// SPDX-License-Identifier: GPL-3.0-or-later
// The check of a .tavc characteristic file before an import, on arbitrary bytes.
#include "fuzz/fuzz_check.h"

#include "core/database/characteristic_file.h"
#include "core/io/binary.h"
#include "core/io/byte_source.h"
#include "core/record/characteristic_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavo;
    const std::span<const std::uint8_t> bytes(data, size);
    const Result<CharacteristicFileInfo> info = ReadCharacteristicFile(MemorySource(bytes));
    if (!info.ok()) {
        tavo::fuzz::CheckError(info.error());
        return 0;
    }
    // Everything an import would take from the file lies in it and agrees with itself.
    FUZZ_CHECK(size >= CharacteristicFileHeaderLength);
    FUZZ_CHECK(std::equal(CharacteristicFileMagic.begin(), CharacteristicFileMagic.end(), bytes.begin()));
    FUZZ_CHECK(info->entrySize == LoadInt32(bytes.subspan<8, 4>()));
    FUZZ_CHECK(info->entrySize >= 40);
    FUZZ_CHECK(info->blockSize == info->entrySize - 40);
    FUZZ_CHECK(info->blockSize >= static_cast<std::int32_t>(RecordLength));
    FUZZ_CHECK(std::equal(info->blockSizeField.begin(), info->blockSizeField.end(), bytes.begin() + 16));
    FUZZ_CHECK(LoadInt32(info->blockSizeField) == info->blockSize);
    FUZZ_CHECK(info->blockOffset == CharacteristicFileHeaderLength);
    FUZZ_CHECK(RangeWithin(info->blockOffset, static_cast<std::uint64_t>(info->blockSize), size));
    return 0;
}
