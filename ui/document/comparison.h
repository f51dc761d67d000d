// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/document/file_watch.h"

#include "core/base/error.h"
#include "core/base/result.h"
#include "core/database/car_database.h"
#include "core/database/car_index.h"
#include "core/io/file_system.h"
#include "core/names/car_matching.h"
#include "core/record/characteristic_record.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavo::ui {
inline namespace document {

// What the comparison needs of the document: its file, index and page.
struct ComparedPage {
    FileSystem& fs;
    const std::optional<std::filesystem::path>& database;
    const CarIndex& index;
    int car = -1;
    CharacteristicChoice choice = CharacteristicChoice::First;
};

// The comparison: the page's values beside a reference, either the same car
// in another vehicles.bin (found by the same-car rule of diff, and the same
// characteristic) or a chosen car of this database. The other file is only
// read, and never held open; a change of it is noticed before it is read.
class Comparison {
public:
    // The reference chosen; Load reads its values for the page.
    Status WithFile(FileSystem& fs, const std::filesystem::path& other);
    Status WithCar(int row, CharacteristicChoice choice, int carCount);
    void End();
    bool active() const { return reference_.has_value(); }
    // A car of the database itself, which belongs to its index.
    bool ofOpenDatabase() const { return reference_ && !reference_->file; }

    // The reference's values for the page as it is now, or the problem that prevents them.
    void Load(const ComparedPage& page);
    const std::optional<ValueTable>& values() const { return values_; }
    const std::optional<Error>& problem() const { return problem_; }
    std::string Name() const;
    std::string FileName() const;
    std::string CarName() const;
    // True when `text`, row `index`'s text on the page, differs from the reference's value.
    bool Differs(int index, std::string_view text) const;

    // The next car, in list order after the current one (before it for
    // `direction` -1) and then from the other end, whose characteristic differs
    // from its own in the other file: its row and which characteristic. For a
    // comparison with a file only; the page is not changed.
    struct CarDifference {
        int car = 0;
        CharacteristicChoice choice = CharacteristicChoice::First;
        bool wrapped = false;  // found only from the other end of the list
    };
    std::optional<CarDifference> NextDifferingCar(const ComparedPage& page, int direction) const;

    // The reference's values for the page's car and characteristic, read
    // without changing the page's reference: for the views of every car. The
    // pairs of the same-car rule are found once per index of either file.
    std::optional<ValueTable> ValuesFor(const ComparedPage& page);
    // The open file has another index: the pairs are found again.
    void ForgetMatching() { matching_.reset(); }

private:
    Result<Characteristic> LoadCharacteristicOf(const ComparedPage& page);

    struct Reference {
        std::optional<std::filesystem::path> file;  // another vehicles.bin, or this one
        CarIndex index;                             // the other file's
        int car = -1;                               // the chosen car of this database
        CharacteristicChoice choice = CharacteristicChoice::First;
        std::optional<FileStamp> stamp;             // of the other file when its index was read
    };
    std::optional<Reference> reference_;
    std::optional<Characteristic> shown_;
    std::optional<ValueTable> values_;
    std::optional<Error> problem_;
    std::optional<CarMatching> matching_;  // of the open file's cars with the other file's
};

// A value as a value box shows it and Save compares it: points turned into
// commas in the numeric rows, a text up to its first NUL.
std::string ComparableText(int index, std::string_view text);

} // namespace document
} // namespace tavo::ui
