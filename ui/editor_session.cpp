#include "editor_session.h"

#include "core/car_matching.h"
#include "core/characteristic_file.h"
#include "core/edit_batch.h"
#include "core/cp1251.h"
#include "core/second_characteristic.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tavo::ui {

namespace {

// The car count is an Int16: no database holds more cars, so no match can need
// more records of CARINDEX.DEF than one beyond that.
constexpr int MostCars = std::numeric_limits<std::int16_t>::max();

} // namespace

EditorSession::EditorSession(FileSystem& fileSystem, std::filesystem::path programDirectory)
    : fs_(fileSystem), programDirectory_(std::move(programDirectory))
{
}

// Stores the label file without touching labels_. The table is derived from it in Open and
// AddSecond, so a label file read while a database is open shows up after the next of those calls.
void EditorSession::ReadLabelFile()
{
    labelFile_ = tavo::ReadLabelFile(fs_, programDirectory_);
}

Status EditorSession::Open(const std::filesystem::path& database)
{
    TAVO_TRY_ASSIGN(CarIndex index, BuildCarIndex(fs_, database));
    // A car chosen for comparison belongs to the database that was open.
    if (reference_ && !reference_->file)
        EndComparison();
    databasePath_ = database;
    TakeIndex(std::move(index));
    labels_ = LabelsFor(labelFile_);
    if (carCount() > 0)
        (void)SelectCar(0);  // a car that cannot be loaded is the page's to tell, not the opening's
    return Ok();
}

void EditorSession::CloseDatabase()
{
    databasePath_.reset();
    EndComparison();
    TakeIndex({});
}

void EditorSession::TakeIndex(CarIndex index)
{
    carIndex_ = std::move(index);
    currentCar_ = -1;
    choice_ = CharacteristicChoice::First;
    shown_.reset();
    loadFailure_.reset();
    values_ = {};
    MatchMakeNames();
    LoadReference();
}

const CarEntry* EditorSession::CurrentEntry() const
{
    // The row is checked against the present index at each call, so -1 and a row past the end both
    // give a null pointer. The pointer leads into carIndex_ and must not be kept across TakeIndex.
    if (!databasePath_ || currentCar_ < 0 || currentCar_ >= carCount())
        return nullptr;
    return &carIndex_.cars[static_cast<std::size_t>(currentCar_)];
}

Status EditorSession::SelectCar(int row)
{
    // A row outside the list becomes -1. SelectCar(0) on an empty database therefore selects
    // nothing, and Load returns Ok with an empty page.
    currentCar_ = row >= 0 && row < carCount() ? row : -1;
    choice_ = CharacteristicChoice::First;
    return Load();
}

Status EditorSession::Choose(CharacteristicChoice choice)
{
    choice_ = choice;
    return Load();
}

Status EditorSession::Load()
{
    // Nothing of the characteristic shown before may stay: it belongs to another car or block.
    shown_.reset();
    loadFailure_.reset();
    values_ = {};
    const CarEntry* car = CurrentEntry();
    if (car == nullptr)
        return Ok();
    Result<Characteristic> loaded = LoadCharacteristic(fs_, *databasePath_, *car, choice_);
    LoadReference();
    if (loaded) {
        shown_ = std::move(*loaded);
        if (shown_->record)
            values_ = DecodeRecord(*shown_->record);
        return Ok();
    }
    loadFailure_ = loaded.error();
    // A block too short for a record leaves the type readable. Export and import
    // need only the type: they check the whole block in the file themselves.
    if (const Result<std::uint8_t> type = ReadCarType(fs_, *databasePath_, *car))
        shown_ = Characteristic{*car, choice_, *type, 0, std::nullopt};
    return loaded.error();
}

bool EditorSession::HasValues() const
{
    return shown_ && shown_->record;
}

std::optional<Error> EditorSession::WhyNoValues() const
{
    if (!databasePath_ || HasValues())
        return std::nullopt;
    const std::string file = PathToUtf8(*databasePath_);
    if (carCount() == 0)
        return Error(Problem::DatabaseEmpty).InFile(file);
    const CarEntry* car = CurrentEntry();
    if (car == nullptr)
        return Error(Problem::NoCarSelected).InFile(file);
    if (loadFailure_)
        return loadFailure_;
    if (shown_ && !shown_->knownType())
        return Error(Problem::UnsupportedCarType).InFile(file).OfCar(car->ref()).WithValue(
            std::to_string(shown_->carType));
    return Error(Problem::CharacteristicNotLoaded).InFile(file).OfCar(car->ref());
}

bool EditorSession::OffersSecondCharacteristic() const
{
    // The second block is found behind the first, so Option2 leads to this car's
    // second block only when its first one could be read.
    return shown_ && shown_->carType == TwoCharacteristics &&
           (shown_->record || choice_ == CharacteristicChoice::Second);
}

bool EditorSession::OffersAddingSecond() const
{
    return shown_ && shown_->carType == OneCharacteristic;
}

void EditorSession::SetValue(int index, std::string text)
{
    values_.at(static_cast<std::size_t>(index)) = std::move(text);
}

// Holds the state behind an editor page: the open database, its car index, the chosen car and
// block, the loaded record, the edited texts and an optional comparison. Opening or rereading a
// file replaces the index, and Load then decodes the chosen record into stored_ and values_. A
// text being typed waits in pending_ until CommitPending turns it into a step on the undo stack.
// Since the index is tied to one state of the file, size and time stamps, a file watcher and index
// comparisons guard loads and writes. A save writes the changed rows and takes the file's content
// as the new stored state.
std::string ComparableText(int index, std::string_view text)
{
    std::string comparable(UpToFirstNul(text));
    if (Parameter(index).isNumber())
        std::replace(comparable.begin(), comparable.end(), '.', ',');
    return comparable;
}

bool EditorSession::ShowsStoredValue(int index, std::string_view text) const
{
    return !HasValues() || tavo::ShowsStoredValue(*shown_->record, index, ComparableText(index, text));
}

void EditorSession::RevertValue(int index)
{
    if (HasValues())
        values_.at(static_cast<std::size_t>(index)) = FieldText(*shown_->record, index);
}

void EditorSession::RevertAll()
{
    if (HasValues())
        values_ = DecodeRecord(*shown_->record);
}

Status EditorSession::CanExchange() const
{
    if (shown_ && shown_->knownType())
        return Ok();
    if (const std::optional<Error> why = WhyNoValues())
        return *why;
    return Error(Problem::NoCarSelected);
}

std::optional<InvalidValue> EditorSession::CheckValues()
{
    ReplaceDecimalPoints(values_);
    if (!HasValues())
        return std::nullopt;
    return FindInvalidValue(values_, *shown_->record);
}

Status EditorSession::Save()
{
    if (!HasValues())
        return *WhyNoValues();
    TAVO_TRY(SaveCharacteristic(fs_, *databasePath_, *shown_, values_));
    // The stored values come back into the ValueTable.
    (void)Load();
    return Ok();
}

Status EditorSession::Export(const std::filesystem::path& out)
{
    TAVO_TRY(CanExchange());
    return ExportCharacteristic(fs_, *databasePath_, *shown_, out);
}

Status EditorSession::ReadIndexAgain()
{
    Result<CarIndex> index = BuildCarIndex(fs_, *databasePath_);
    if (!index) {
        // The file changed under an index that no longer fits it.
        CloseDatabase();
        return index.error();
    }
    TakeIndex(std::move(*index));
    return Ok();
}

Status EditorSession::SelectAgain(int row, CharacteristicChoice choice)
{
    // row and choice are copies and have to be: callers pass currentCar_ and choice_, which this
    // call resets to -1 and First.
    TAVO_TRY(ReadIndexAgain());
    (void)SelectCar(row);
    if (choice == CharacteristicChoice::Second)
        (void)Choose(choice);
    return Ok();
}

Status EditorSession::Import(const std::filesystem::path& characteristicFile)
{
    TAVO_TRY(CanExchange());
    TAVO_TRY(ImportCharacteristic(fs_, *databasePath_, *shown_, characteristicFile));
    return SelectAgain(currentCar_, choice_);
}

Status EditorSession::AddSecond()
{
    if (!HasValues())
        return *WhyNoValues();
    TAVO_TRY(AddSecondCharacteristic(fs_, *databasePath_, shown_->car));
    const int row = currentCar_;
    TAVO_TRY(SelectAgain(row, CharacteristicChoice::First));
    labels_ = LabelsFor(labelFile_);
    return Ok();
}

Status EditorSession::LoadMakeNames(const std::filesystem::path& carIndexDef)
{
    TAVO_TRY_ASSIGN(carIndexDef_, ReadCarIndexDef(fs_, carIndexDef, MostCars));
    makeNamesLoaded_ = true;
    MatchMakeNames();
    return Ok();
}

void EditorSession::MatchMakeNames()
{
    displayNames_.clear();
    if (!makeNamesLoaded_)
        return;
    // As at the first reading of CARINDEX.DEF for this database: at most one
    // record more than it has cars, matched against the system names.
    const std::size_t records = std::min(carIndexDef_.size(), carIndex_.cars.size() + 1);
    const std::vector<CarIndexDefRecord> used(carIndexDef_.begin(),
                                              carIndexDef_.begin() + static_cast<std::ptrdiff_t>(records));
    displayNames_ = MatchDisplayNames(ListTexts(false), used);
}

std::vector<std::string> EditorSession::ListTexts(bool makeNames) const
{
    // Until make names are loaded, a request for them gets the system names, so the list has a
    // text for each car.
    if (makeNames && makeNamesLoaded_)
        return displayNames_;
    std::vector<std::string> texts;
    texts.reserve(carIndex_.cars.size());
    for (const CarEntry& car : carIndex_.cars)
        texts.push_back(car.systemName);
    return texts;
}

Status EditorSession::CompareWithFile(const std::filesystem::path& other)
{
    TAVO_TRY_ASSIGN(CarIndex index, BuildCarIndex(fs_, other));
    reference_ = Reference{other, std::move(index), -1, CharacteristicChoice::First};
    LoadReference();
    return Ok();
}

Status EditorSession::CompareWithCar(int row, CharacteristicChoice choice)
{
    if (row < 0 || row >= carCount())
        return Error(Problem::NoCarSelected);
    reference_ = Reference{std::nullopt, {}, row, choice};
    LoadReference();
    return Ok();
}

void EditorSession::EndComparison()
{
    reference_.reset();
    LoadReference();
}

Result<Characteristic> EditorSession::LoadReferenceCharacteristic() const
{
    const std::filesystem::path& file = reference_->file ? *reference_->file : *databasePath_;
    const std::string fileName = PathToUtf8(file);
    const CarEntry* car = nullptr;
    CharacteristicChoice choice = reference_->choice;
    if (reference_->file) {
        const CarEntry* current = CurrentEntry();
        if (current == nullptr)
            return Error(Problem::NoCarSelected);
        // The same car as diff finds it: at the same place under the same name, else the first unmatched of that name.
        const std::optional<std::size_t> partner =
            MatchCars(carIndex_, reference_->index).partner.at(static_cast<std::size_t>(currentCar_));
        if (!partner)
            return Error(Problem::NoCarNamed).InFile(fileName).WithValue(current->systemName);
        car = &reference_->index.cars[*partner];
        choice = choice_;
    } else {
        if (reference_->car >= carCount())
            return Error(Problem::NoCarSelected).InFile(fileName);
        car = &carIndex_.cars[static_cast<std::size_t>(reference_->car)];
    }
    TAVO_TRY_ASSIGN(Characteristic loaded, LoadCharacteristic(fs_, file, *car, choice));
    if (!loaded.knownType())
        return Error(Problem::UnsupportedCarType).InFile(fileName).OfCar(car->ref()).WithValue(
            std::to_string(loaded.carType));
    if (choice == CharacteristicChoice::Second && loaded.carType != TwoCharacteristics)
        return Error(Problem::NoSecondCharacteristic).InFile(fileName).OfCar(car->ref());
    return loaded;
}

void EditorSession::LoadReference()
{
    // The old result goes first, so a comparison that ended or failed leaves no values behind.
    // Afterwards either the values or the problem are set, or neither when there is nothing to
    // compare.
    referenceShown_.reset();
    referenceValues_.reset();
    referenceProblem_.reset();
    if (!reference_ || !databasePath_)
        return;
    Result<Characteristic> loaded = LoadReferenceCharacteristic();
    if (!loaded) {
        referenceProblem_ = loaded.error();
        return;
    }
    referenceShown_ = std::move(*loaded);
    referenceValues_ = DecodeRecord(*referenceShown_->record);
}

std::string EditorSession::ReferenceFileName() const
{
    return reference_ && reference_->file ? PathToUtf8(reference_->file->filename()) : std::string();
}

std::string EditorSession::ReferenceCarName() const
{
    if (!referenceShown_)
        return {};
    const CarEntry& car = referenceShown_->car;
    std::string name = "машина № " + std::to_string(car.position + 1) + " «" + car.systemName + "»";
    if (referenceShown_->block() == Block::Second)
        name += ", характеристика 2";
    return name;
}

std::string EditorSession::ReferenceName() const
{
    const std::string file = ReferenceFileName();
    const std::string car = ReferenceCarName();
    // The comma appears only when both parts exist. If the other file has no matching car, the
    // name is the file name alone.
    return file.empty() || car.empty() ? file + car : file + ", " + car;
}

bool EditorSession::DiffersFromReference(int index, std::string_view text) const
{
    return referenceValues_ &&
           ComparableText(index, text) != ComparableText(index, (*referenceValues_)[static_cast<std::size_t>(index)]);
}

void EditorSession::TakeReference(const std::vector<int>& indices)
{
    if (!HasValues() || !referenceValues_)
        return;
    for (const int i : indices)
        values_.at(static_cast<std::size_t>(i)) = (*referenceValues_)[static_cast<std::size_t>(i)];
}

std::optional<int> EditorSession::SearchStep(std::string_view needle, const std::vector<std::string>& rowTexts)
{
    const int rowCount = static_cast<int>(rowTexts.size());
    if (needle.empty())
        return std::nullopt;
    if (searchCursor_ > rowCount - 1) {
        searchCursor_ = 0;
        return std::nullopt;
    }
    while (searchCursor_ <= rowCount - 1) {
        if (ContainsIgnoringCase(TrimFixedName(rowTexts[static_cast<std::size_t>(searchCursor_)]), needle))
            return searchCursor_++;
        if (searchCursor_ == rowCount - 1) {
            searchCursor_ = 0;
            return std::nullopt;
        }
        ++searchCursor_;
    }
    return std::nullopt;
}

} // namespace tavo::ui
