// SPDX-License-Identifier: GPL-3.0-or-later
// Reading CARINDEX.DEF and matching its names against a car list. The first two
// bytes of the input are the car count (Int16, as vehicles.bin holds it), the
// rest is the file.
#include "fuzz/fuzz_check.h"

#include "core/io/binary.h"
#include "core/io/byte_source.h"
#include "core/names/display_names.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace tavo;

constexpr std::size_t CountLength = 2;
constexpr std::size_t MaxListItems = 64;

// A car list that hits some records (in other letter cases too) and misses others.
std::vector<std::string> ListFor(const std::vector<CarIndexDefRecord>& records, int carCount)
{
    std::vector<std::string> items;
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(carCount, 0)), MaxListItems);
    for (std::size_t i = 0; i < count; ++i) {
        if (i < records.size() && i % 3 == 0)
            items.push_back(records[i].systemName);
        else if (i < records.size() && i % 3 == 1)
            items.push_back(records[i].makeName);
        else
            items.push_back("Машина_" + std::to_string(i));
    }
    return items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < CountLength)
        return 0;
    const int carCount = LoadInt16(std::span<const std::uint8_t, 2>(data, 2));
    const std::span<const std::uint8_t> bytes(data + CountLength, size - CountLength);
    const MemorySource source(bytes);

    const Result<std::vector<CarIndexDefRecord>> records = ReadCarIndexDef(source);
    if (!records.ok()) {
        tavo::fuzz::CheckError(records.error());
        return 0;
    }
    const std::size_t inFile =
        bytes.size() > CarIndexDefFirstRecord
            ? (bytes.size() - CarIndexDefFirstRecord + CarIndexDefRecordLength - 1) / CarIndexDefRecordLength
            : 0;
    FUZZ_CHECK(records->size() <= inFile);
    for (const CarIndexDefRecord& record : *records) {
        FUZZ_CHECK(Utf8Length(record.systemName) <= CarIndexDefNameLength);
        FUZZ_CHECK(Utf8Length(record.makeName) <= CarIndexDefNameLength);
    }

    const std::vector<std::string> items = ListFor(*records, carCount);
    const std::vector<std::string> shown = MatchDisplayNames(items, *records);
    FUZZ_CHECK(shown.size() == items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool fromRecord = std::any_of(records->begin(), records->end(),
                                            [&](const CarIndexDefRecord& r) { return r.makeName == shown[i]; });
        FUZZ_CHECK(shown[i] == items[i] || fromRecord);
    }
    return 0;
}
