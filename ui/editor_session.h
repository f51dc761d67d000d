#pragma once

#include "core/car_database.h"
#include "core/car_index.h"
#include "core/characteristic_record.h"
#include "core/display_names.h"
#include "core/file_system.h"
#include "core/label_table.h"
#include "core/value_check.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::ui {

// The state behind the main window for the life of the program: the open
// vehicles.bin and its index, the current car and characteristic, what the last
// load found, the ValueTable, the labels, the make names and the search. The
// window observes it and turns the user's events into its operations; every
// operation keeps its invariants:
// - the index is always the one of the open file; nothing loaded from an
//   earlier index survives a new one;
// - the ValueTable and the record belong to the current car and choice, or
//   HasValues() is false and the page shows nothing;
// - a failed operation changes nothing but what it reports.
// Texts are UTF-8. No operation shows anything or asks anything.
class EditorSession {
public:
    EditorSession(FileSystem& fileSystem, std::filesystem::path programDirectory);

    FileSystem& fileSystem() const { return fs_; }

    // Reads text.tavo beside the program, once at start-up.
    void ReadLabelFile();
    // The labels the page shows: empty until a database was opened, then the
    // built-in ones unless the label file switches custom labels on.
    const LabelTable& labels() const { return labels_; }

    // Opens a vehicles.bin: the whole index is read before anything of the open
    // database is given up, then the first car is selected and loaded. A file
    // that cannot be scanned leaves the session as it was.
    Status Open(const std::filesystem::path& database);
    // Back to no database, after the file changed under an index that no longer fits it.
    void CloseDatabase();
    const std::optional<std::filesystem::path>& databasePath() const { return databasePath_; }
    const CarIndex& carIndex() const { return carIndex_; }
    int carCount() const { return static_cast<int>(carIndex_.cars.size()); }

    // The current car (list row k is car k; -1: none) and the characteristic chosen.
    int currentCar() const { return currentCar_; }
    CharacteristicChoice choice() const { return choice_; }
    // The car selection: the first characteristic of `row`, loaded.
    Status SelectCar(int row);
    // The choice of characteristic, loaded.
    Status Choose(CharacteristicChoice choice);

    // What the last load found about the current car: its type where it could be
    // read, and the record where it could be loaded.
    const std::optional<Characteristic>& shown() const { return shown_; }
    // True when the ValueTable holds the current car's chosen characteristic.
    bool HasValues() const;
    // The failure of the last load, if it failed.
    const std::optional<Error>& loadFailure() const { return loadFailure_; }
    // Why the page shows no values, or nothing when it shows them.
    std::optional<Error> WhyNoValues() const;
    // Option2 leads to this car's second block (type 2, its first block read);
    // AddXar is offered for a car of type 1.
    bool OffersSecondCharacteristic() const;
    bool OffersAddingSecond() const;

    const ValueTable& values() const { return values_; }
    // The page's commit of a value box's text.
    void SetValue(int index, std::string text);
    // True when `text`, a value box's text for parameter `index`, shows the stored
    // value: Save keeps its bytes. Without values nothing counts as changed.
    bool ShowsStoredValue(int index, std::string_view text) const;
    bool ShowsStoredValue(int index) const { return ShowsStoredValue(index, values_.at(static_cast<std::size_t>(index))); }

    // Save's check: points become commas in the numeric values, then the first
    // refused value that differs from its stored one, if any.
    std::optional<InvalidValue> CheckValues();
    // Writes the changed values of the shown characteristic and loads it again,
    // so that the ValueTable holds the values as stored.
    Status Save();
    // Export and import need the car's type only: they read and check the whole
    // block themselves. Says why they cannot run, if they cannot.
    Status CanExchange() const;
    Status Export(const std::filesystem::path& out);
    // The import and the second characteristic rewrite the file, read the index
    // anew and load the same car again (for an import into the second
    // characteristic, the second again).
    Status Import(const std::filesystem::path& characteristicFile);
    Status AddSecond();

    // Reads CARINDEX.DEF once; its records are kept and matched again against
    // every index read later, so that each car always shows its own make name.
    Status LoadMakeNames(const std::filesystem::path& carIndexDef);
    bool makeNamesLoaded() const { return makeNamesLoaded_; }
    // What List1 shows: the system names, or the make names.
    std::vector<std::string> ListTexts(bool makeNames) const;

    // Puts back the stored value of one parameter, or of all of them.
    void RevertValue(int index);
    void RevertAll();

    // The comparison: the page's values beside a reference, either the same car
    // in another vehicles.bin (found by system name, ignoring case, the first of
    // that name, and the same characteristic) or a chosen car of this database.
    // The other file is only read, and never held open.
    Status CompareWithFile(const std::filesystem::path& other);
    Status CompareWithCar(int row, CharacteristicChoice choice);
    void EndComparison();
    bool comparing() const { return reference_.has_value(); }
    // The reference's values for the current car, or nothing with referenceProblem() saying why.
    const std::optional<ValueTable>& referenceValues() const { return referenceValues_; }
    const std::optional<Error>& referenceProblem() const { return referenceProblem_; }
    // "orig.bin, машина № 3 «taxi00», характеристика 2": what the page is compared with.
    std::string ReferenceName() const;
    // Its two parts: the other file's name (empty for a car of this database) and the car.
    std::string ReferenceFileName() const;
    std::string ReferenceCarName() const;
    // True when `text` (as a value box holds it) differs from the reference's value.
    bool DiffersFromReference(int index, std::string_view text) const;
    // Copies reference values into the ValueTable: ordinary edits, saved by Save.
    void TakeReference(const std::vector<int>& indices);

    // One click of the search over the texts List1 shows: the row to select, if any.
    std::optional<int> SearchStep(std::string_view needle, const std::vector<std::string>& rowTexts);
    int searchCursor() const { return searchCursor_; }

private:
    Status Load();
    Status ReadIndexAgain();
    Status SelectAgain(int row, CharacteristicChoice choice);
    void TakeIndex(CarIndex index);
    void MatchMakeNames();
    void LoadReference();
    Result<Characteristic> LoadReferenceCharacteristic() const;
    const CarEntry* CurrentEntry() const;

    FileSystem& fs_;
    std::filesystem::path programDirectory_;
    LabelFile labelFile_;
    LabelTable labels_;

    std::optional<std::filesystem::path> databasePath_;
    CarIndex carIndex_;
    int currentCar_ = -1;
    CharacteristicChoice choice_ = CharacteristicChoice::First;
    std::optional<Characteristic> shown_;
    std::optional<Error> loadFailure_;
    ValueTable values_;

    std::vector<CarIndexDefRecord> carIndexDef_;
    bool makeNamesLoaded_ = false;
    std::vector<std::string> displayNames_;

    int searchCursor_ = 0;

    // What the page is compared with.
    struct Reference {
        std::optional<std::filesystem::path> file;  // another vehicles.bin, or this one
        CarIndex index;                             // the other file's, read when it was chosen
        int car = -1;                               // the chosen car of this database
        CharacteristicChoice choice = CharacteristicChoice::First;
    };
    std::optional<Reference> reference_;
    std::optional<Characteristic> referenceShown_;
    std::optional<ValueTable> referenceValues_;
    std::optional<Error> referenceProblem_;
};

// A value as a value box shows it and Save compares it: points turned into
// commas in the numeric rows, a text up to its first NUL.
std::string ComparableText(int index, std::string_view text);

} // namespace tavo::ui
