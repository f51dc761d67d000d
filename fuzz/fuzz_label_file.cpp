// SPDX-License-Identifier: GPL-3.0-or-later
// The scan of the label file text.tavo on arbitrary bytes.
#include "fuzz/fuzz_check.h"

#include "core/names/label_table.h"
#include "core/text/cp1251.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Scans the input as a label file, recomputes the switches and the on flag from the raw bytes,
// then checks which label table would be shown.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavo;
    const LabelFile file = ScanLabelFile(std::span<const std::uint8_t>(data, size));

    bool anyOn = false;
    for (std::size_t i = 0; i < file.switches.size(); ++i) {
        // The switches start at offset 3, and one past the end of the input must read as NUL: with
        // size 4 only the first comes from the data.
        const std::size_t at = 3 + i;
        FUZZ_CHECK(file.switches[i] == (at < size ? static_cast<char>(data[at]) : '\0'));
        anyOn = anyOn || file.switches[i] == '1';
    }
    FUZZ_CHECK(file.customLabelsOn == anyOn);
    for (const std::string& label : file.labels) {
        FUZZ_CHECK(Utf8Length(label) <= MaxLabelLength);
        FUZZ_CHECK(file.customLabelsOn || label.empty());
    }

    const LabelTable shown = LabelsFor(file);
    FUZZ_CHECK(shown == (file.customLabelsOn ? file.labels : BuiltInLabels()));
    return 0;
}
