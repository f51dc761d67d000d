#pragma once

#include "core/car_database.h"
#include "core/car_index.h"
#include "core/characteristic_record.h"
#include "core/file_system.h"
#include "core/label_table.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::ui {

// The parameter page shows 17 of the 100 parameters at a time.
inline constexpr int PageRows = 17;
inline constexpr int LastPageTop = ParameterCount - PageRows;  // 83
using PageTexts = std::array<std::string, PageRows>;

// Which car and characteristic the record and the ValueTable were read from.
struct LoadedFrom {
    int car = -1;
    CharacteristicChoice choice = CharacteristicChoice::First;
    bool operator==(const LoadedFrom&) const = default;
};

// The state behind the main window for the life of the program. The current car
// (the selected row of List1) and the CharacteristicChoice (Option1/Option2) live
// in the window's controls; everything else lives here. Texts are UTF-8.
struct EditorSession {
    EditorSession(FileSystem& fileSystem, std::filesystem::path programDirectory);

    FileSystem& fs;
    std::filesystem::path programDirectory;  // where the label file is looked for

    // The open vehicles.bin; empty until a database has been opened.
    std::optional<std::filesystem::path> databasePath;
    CarIndex carIndex;

    // What the last load found.
    std::uint8_t currentCarType = 0;
    int carTypeOf = -1;  // the car (list row) whose type byte currentCarType is; -1: none
    std::int32_t firstBlockSize = 0;
    CharacteristicRecord record;
    ValueTable values;
    std::optional<LoadedFrom> loaded;
    int lastParameter = 0;  // 0 until a record has been decoded, then 99

    LabelFile labelFile;
    LabelTable labels;

    // The parameter page.
    PageTexts pageEdits;
    bool editPending = false;
    std::int16_t shownTop = 0;
    std::int16_t focusTop = 0;
    std::uint8_t focusRow = 0;

    int searchCursor = 0;  // the list row where the next search starts

    std::vector<std::string> displayNames;
    bool displayNamesLoaded = false;

    // Writes the page's texts back at the page that was on screen, if a value box
    // got the focus since the last commit.
    void CommitPageEdits();

    // The page row that shows the focused parameter FocusTop + FocusRow when the
    // page starts at `top`, if it is on that page.
    std::optional<int> FocusedRowOnPage(int top) const;

    // One click of the search: the row to select, if any, stepping SearchCursor.
    std::optional<int> SearchStep(std::string_view needle, int rowCount,
                                  const std::function<std::string(int)>& rowText);

    // What List1 shows: the system names, or with make names the DisplayNames
    // where the table has an entry for the car.
    std::vector<std::string> ListTexts(bool makeNames) const;
};

} // namespace tavo::ui
