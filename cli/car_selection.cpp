#include "car_selection.h"

#include "core/binary.h"
#include "core/cp1251.h"

#include <charconv>

namespace tavo::cli {

Error Located(std::string_view where, const Error& error)
{
    return MakeError(error.kind, std::string(where) + ": " + error.message);
}

Error Refused(std::string_view where, std::string_view problem)
{
    return MakeError(ErrorKind::Unsupported, std::string(where) + ": " + std::string(problem));
}

Result<OpenDatabase> OpenCarDatabase(FileSystem& fs, const std::string& pathUtf8)
{
    OpenDatabase database;
    database.name = pathUtf8;
    database.path = PathFromUtf8(pathUtf8);
    auto file = fs.OpenForReading(database.path);
    if (!file)
        return Located(pathUtf8, file.error());
    database.file = std::move(file.value());
    auto index = BuildCarIndex(*database.file);
    if (!index)
        return Located(pathUtf8, index.error());
    database.index = std::move(index.value());
    return database;
}

namespace {

bool AllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

Result<std::size_t> FindCarByPosition(const OpenDatabase& database, std::string_view car)
{
    const std::size_t count = database.index.cars.size();
    std::uint64_t position = 0;
    const auto [end, fault] = std::from_chars(car.data(), car.data() + car.size(), position);
    if (fault != std::errc{} || end != car.data() + car.size() || position < 1 || position > count)
        return Refused(database.name, "there is no car at position " + std::string(car) + " (the file holds " +
                                          std::to_string(count) + " cars)");
    return static_cast<std::size_t>(position - 1);
}

Result<std::size_t> FindCarByName(const OpenDatabase& database, std::string_view car)
{
    std::vector<std::size_t> matches;
    for (std::size_t k = 0; k < database.index.cars.size(); ++k)
        if (EqualsIgnoringCase(database.index.cars[k].systemName, car))
            matches.push_back(k);
    if (matches.empty())
        return Refused(database.name, "there is no car named " + std::string(car));
    if (matches.size() > 1) {
        std::string positions;
        for (const std::size_t k : matches)
            positions += (positions.empty() ? "" : ", ") + std::to_string(k + 1);
        return Refused(database.name, "the name " + std::string(car) + " is shared by the cars at positions " +
                                          positions + "; give the position instead");
    }
    return matches.front();
}

} // namespace

Result<std::size_t> FindCar(const OpenDatabase& database, std::string_view car)
{
    // Digits are a position even when some car's system name is made of digits;
    // such a car is still reachable by its position.
    return AllDigits(car) ? FindCarByPosition(database, car) : FindCarByName(database, car);
}

std::string CarTitle(const OpenDatabase& database, std::size_t k)
{
    const std::string& name = database.index.cars.at(k).systemName;
    return "car " + std::to_string(k + 1) + (name.empty() ? "" : " " + name);
}

Result<ShownCharacteristic> LoadShown(const OpenDatabase& database, const CarEntry& car, CharacteristicChoice choice)
{
    auto first = LoadCharacteristic(*database.file, database.name, car, CharacteristicChoice::First, 0);
    if (!first)
        return first.error();
    if (!first->record)
        return MakeError(ErrorKind::Unsupported,
                         "its type byte is " + std::to_string(first->carType) +
                             ", neither 1 (one characteristic) nor 2 (two), so it has no characteristic to show");
    ShownCharacteristic shown;
    shown.carType = first->carType;
    shown.firstBlockSize = first->firstBlockSize.value_or(0);
    shown.record = *first->record;
    if (choice == CharacteristicChoice::First)
        return shown;
    if (first->carType != TwoCharacteristics)
        return MakeError(ErrorKind::Unsupported, "it has one characteristic; --second needs a car with two");
    auto second =
        LoadCharacteristic(*database.file, database.name, car, CharacteristicChoice::Second, shown.firstBlockSize);
    if (!second)
        return second.error();
    if (!second->record)
        return MakeError(ErrorKind::Malformed, "its second characteristic could not be read");
    shown.choice = CharacteristicChoice::Second;
    shown.record = *second->record;
    return shown;
}

Result<std::vector<ShownCharacteristic>> LoadAllCharacteristics(const OpenDatabase& database, const CarEntry& car)
{
    std::vector<ShownCharacteristic> all;
    auto first = LoadCharacteristic(*database.file, database.name, car, CharacteristicChoice::First, 0);
    if (!first)
        return first.error();
    if (!first->record)
        return all;
    all.push_back({CharacteristicChoice::First, first->carType, first->firstBlockSize.value_or(0), *first->record});
    if (first->carType != TwoCharacteristics)
        return all;
    auto second =
        LoadCharacteristic(*database.file, database.name, car, CharacteristicChoice::Second, all.front().firstBlockSize);
    if (!second)
        return second.error();
    if (second->record)
        all.push_back({CharacteristicChoice::Second, second->carType, all.front().firstBlockSize, *second->record});
    return all;
}

Result<Selection> SelectCharacteristic(FileSystem& fs, const std::string& database, std::string_view car,
                                       bool second)
{
    auto opened = OpenCarDatabase(fs, database);
    if (!opened)
        return opened.error();
    Selection selection;
    selection.database = std::move(opened.value());
    auto k = FindCar(selection.database, car);
    if (!k)
        return k.error();
    selection.k = *k;
    selection.where = database + ": " + CarTitle(selection.database, *k);
    if (second)
        selection.where += ", characteristic 2";
    const auto choice = second ? CharacteristicChoice::Second : CharacteristicChoice::First;
    auto shown = LoadShown(selection.database, selection.car(), choice);
    if (!shown)
        return Located(selection.where, shown.error());
    selection.shown = *shown;
    selection.database.Close();
    return selection;
}

namespace {

// A damaged entry is reported, not refused; a file that cannot be read is refused.
bool IsReadFailure(const Error& error)
{
    return error.kind == ErrorKind::Io;
}

} // namespace

Result<WholeBlocks> LocateWholeBlocks(const OpenDatabase& database, const CarEntry& car, std::uint8_t carType)
{
    WholeBlocks located;
    auto entryEnd = ReadEntryEnd(*database.file, database.name, car);
    if (!entryEnd) {
        if (IsReadFailure(entryEnd.error()))
            return entryEnd.error();
        located.problem = entryEnd.error();
        return located;
    }
    const int blocks = carType == TwoCharacteristics ? 2 : 1;
    std::uint64_t sizeField = static_cast<std::uint64_t>(car.bodyOffset) + FirstBlockSizeOffset;
    for (int b = 0; b < blocks; ++b) {
        auto block = LocateBlock(*database.file, database.name, car, sizeField, *entryEnd, BlockExtent::WholeBlock,
                                 b == 0 ? "первый" : "второй");
        if (!block) {
            if (IsReadFailure(block.error()))
                return block.error();
            located.problem = block.error();
            return located;
        }
        located.blocks.push_back(*block);
        sizeField = block->offset + static_cast<std::uint64_t>(block->size);
    }
    return located;
}

Result<std::uint64_t> LocateRecord(const OpenDatabase& database, const CarEntry& car, const ShownCharacteristic& shown)
{
    auto located = LocateWholeBlocks(database, car, shown.carType);
    if (!located)
        return located.error();
    const std::size_t wanted = shown.choice == CharacteristicChoice::First ? 0 : 1;
    if (located->blocks.size() <= wanted)
        return located->problem.value_or(MakeError(ErrorKind::Unsupported, "the car has no second characteristic"));
    return located->blocks[wanted].offset;
}

Result<CarLayout> ReadCarLayout(const OpenDatabase& database, const CarEntry& car)
{
    auto type = ReadByte(*database.file, static_cast<std::uint64_t>(car.bodyOffset) + TypeOffset);
    if (!type)
        return type.error();
    CarLayout layout;
    layout.carType = *type;
    if (layout.carType != OneCharacteristic && layout.carType != TwoCharacteristics)
        return layout;
    auto located = LocateWholeBlocks(database, car, layout.carType);
    if (!located)
        return located.error();
    for (const BlockLocation& block : located->blocks)
        layout.blockSizes.push_back(block.size);
    if (located->problem)
        layout.blockProblem = located->problem->message;
    return layout;
}

} // namespace tavo::cli
