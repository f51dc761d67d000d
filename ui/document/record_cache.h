// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/document/cars_document.h"

#include "core/io/read_ahead_source.h"
#include "core/record/characteristic_record.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace tavo::ui {
inline namespace document {

// The stored records the views of every car read lately, so that a screenful
// of the table decodes its rows without reading the file for every cell. It
// holds a few thousand records at most (a record is 4 381 bytes), and starts
// afresh when full: the views read what is on the screen, which a new fill
// reads again once.
struct CarsDocument::RecordCache {
    static constexpr std::size_t Capacity = 2048;
    // A characteristic of a car: its position twice, and 1 for the second.
    static std::size_t Slot(std::size_t car, CharacteristicChoice choice)
    {
        return car * 2 + (choice == CharacteristicChoice::Second ? 1 : 0);
    }
    // Null where the record could not be read.
    std::unordered_map<std::size_t, std::shared_ptr<const CharacteristicRecord>> records;
    // The file, while the views read many records in one pass of the event
    // loop (a sort, a filter, a screenful) before its content is kept: opened
    // at the first record, closed when the window waits for the user again.
    std::unique_ptr<ReadableFile> file;
    // The records of such a pass read through a window of the file or of the
    // content kept, which a pass over cars in their order (a sort) reads
    // from once per window rather than a few times per car; let go of with
    // the file, so that it never shows what the file held in an earlier pass.
    std::unique_ptr<ReadAheadSource> window;
    RangesReader::Content content;  // what the window reads, where it is the content kept
};

} // namespace document
} // namespace tavo::ui
