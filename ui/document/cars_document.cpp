// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document/cars_document.h"
#include "ui/common/window_problem.h"

#include "ui/common/texts.h"
#include "ui/document/record_cache.h"
#include "ui/document/value_edit.h"

#include "core/database/characteristic_file.h"
#include "core/database/edit_batch.h"
#include "core/database/parameter_help.h"
#include "core/database/second_characteristic.h"
#include "core/names/car_matching.h"
#include "core/record/typed_text.h"
#include "core/text/cp1251.h"
#include "core/text/typed_number.h"

#include <QUndoStack>

#include <algorithm>
#include <limits>
#include <utility>

namespace tavo::ui {
inline namespace document {

CarsDocument::CarsDocument(FileSystem& fileSystem, std::filesystem::path programDirectory, QObject* parent)
    : QObject(parent), fs_(fileSystem), firstWrites_(fileSystem), programDirectory_(std::move(programDirectory)),
      undoStack_(new QUndoStack(this)), watch_(new FileWatch(this)), records_(std::make_unique<RecordCache>())
{
    // The views queue nothing, but QSignalSpy and queued listeners need the types known.
    qRegisterMetaType<FieldKey>();
    qRegisterMetaType<QList<FieldKey>>();
    ranges_ = new RangesReader(this);
    connect(ranges_, &RangesReader::finished, this, [this] {
        // Kept only when they hold the index the document has.
        if (ranges_->content() && ranges_->contentIndex() != nullptr && *ranges_->contentIndex() == carIndex_)
            keptContent_ = ranges_->content();
        emit rangesChanged();
    });
    connect(watch_, &FileWatch::touched, this, &CarsDocument::NoticeOutsideChange);
}

CarsDocument::~CarsDocument() = default;

void CarsDocument::ReadLabelFile()
{
    labelFile_ = tavo::ReadLabelFile(fs_, programDirectory_);
}

// ---- the database and the car on the page

bool CarsDocument::FileGone() const
{
    return databasePath_ && !fs_.Exists(*databasePath_);
}

Error CarsDocument::GoneError() const
{
    return WindowError(WindowProblem::DatabaseGone).WithValue(PathToUtf8(*databasePath_));
}

namespace {

// A write from the content kept of a file gone names the file it was read
// from, not the kept content's own name; a change of it is not one the window
// can offer to read again: the file has no name to be read by.
Error OfKeptContent(Error error, const std::string& keptName, const std::string& database)
{
    if (error.file == keptName)
        error.file = database;
    if (error.kind == ErrorKind::Changed)
        error.kind = ErrorKind::Io;
    return error;
}

} // namespace

CarsDocument::ReadFrom CarsDocument::ReadFileSystem(std::optional<KeptFileSystem>& kept) const
{
    if (!keptContent_ || !FileGone())
        return {fs_, *databasePath_};
    // A name of its own: the file written again under the database's name is a new file, not the one read.
    std::filesystem::path name = *databasePath_;
    name += ".kept";
    kept.emplace(fs_, name, keptContent_);
    return {*kept, name};
}

Status CarsDocument::Open(const std::filesystem::path& database)
{
    TAVO_TRY_ASSIGN(CarIndex index, BuildCarIndex(fs_, database));
    // A car chosen for comparison belongs to the database that was open.
    if (comparison_.ofOpenDatabase())
        EndComparison();
    databasePath_ = database;
    TakeIndex(std::move(index));
    labels_ = LabelsFor(labelFile_);
    watch_->Watch(database);
    SetOutsideChange(std::nullopt);
    emit databaseChanged();
    // A car that cannot be loaded is the page's to tell, not the opening's.
    (void)SelectCar(0);
    return Ok();
}

void CarsDocument::CloseDatabase()
{
    databasePath_.reset();
    EndComparison();
    TakeIndex({});
    watch_->Watch(std::nullopt);
    SetOutsideChange(std::nullopt);
    emit databaseChanged();
    emit characteristicLoaded();
}

void CarsDocument::TakeIndex(CarIndex index)
{
    carIndex_ = std::move(index);
    currentCar_ = -1;
    choice_ = CharacteristicChoice::First;
    ClearCharacteristic();
    // The edits and their history belong to the index they were made by.
    edits_.clear();
    editedRecords_.clear();
    refused_.clear();
    undoStack_->clear();
    makeNames_.Match(carIndex_);
    comparison_.ForgetMatching();
    ReadRanges();  // a new index: the file is read anew
}

void CarsDocument::ClearCharacteristic()
{
    shown_.reset();
    loadFailure_.reset();
    stored_ = {};
    values_ = {};
    pending_.reset();
    changedRows_.reset();
}

const CarEntry* CarsDocument::CurrentEntry() const
{
    if (!databasePath_ || currentCar_ < 0 || currentCar_ >= carCount())
        return nullptr;
    return &carIndex_.cars[static_cast<std::size_t>(currentCar_)];
}

Status CarsDocument::SelectCar(int row)
{
    CommitPending();
    KeepPageEdits();
    currentCar_ = row >= 0 && row < carCount() ? row : -1;
    choice_ = CharacteristicChoice::First;
    return Load();
}

Status CarsDocument::Choose(CharacteristicChoice choice)
{
    CommitPending();
    KeepPageEdits();
    choice_ = choice;
    return Load();
}

FieldKey CarsDocument::KeyOf(int index) const
{
    return {static_cast<std::size_t>(std::max(currentCar_, 0)), choice_, index};
}

bool CarsDocument::OnPage(const FieldKey& key) const
{
    return HasValues() && static_cast<int>(key.car) == currentCar_ && key.choice == choice_;
}

namespace {

std::size_t RecordHash(const CharacteristicRecord& record)
{
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size()));
}

// The keys of one characteristic's rows lie between these two.
FieldKey FirstKey(std::size_t car, CharacteristicChoice choice)
{
    return {car, choice, 0};
}
FieldKey EndKey(std::size_t car, CharacteristicChoice choice)
{
    return {car, choice, ParameterCount};
}

} // namespace

void CarsDocument::KeepPageEdits()
{
    if (!HasValues())
        return;
    EditedRecord record;
    for (int i = 0; i < ParameterCount; ++i) {
        // A text of the stored value is no edit: only those Save would write or refuse are kept.
        if (Changed(i)) {
            edits_[KeyOf(i)] = values_[static_cast<std::size_t>(i)];
            record.read.emplace(i, stored_[static_cast<std::size_t>(i)]);
        }
    }
    if (!record.read.empty()) {
        record.hash = RecordHash(*shown_->record);
        editedRecords_[{KeyOf(0).car, choice_}] = std::move(record);
    }
}

// The edits kept of the characteristic just loaded become the page's texts.
void CarsDocument::TakeKeptEdits()
{
    const std::size_t car = KeyOf(0).car;
    const auto first = edits_.lower_bound(FirstKey(car, choice_));
    const auto end = edits_.lower_bound(EndKey(car, choice_));
    if (first == end)
        return;
    for (auto it = first; it != end; ++it)
        values_[static_cast<std::size_t>(it->first.index)] = std::move(it->second);
    edits_.erase(first, end);
    changedRows_.reset();
    const auto record = editedRecords_.find({car, choice_});
    if (record == editedRecords_.end())
        return;
    // Another program changed the record under the edits: Save will say so.
    if (record->second.hash != RecordHash(*shown_->record))
        SetOutsideChange(Error(Problem::CharacteristicChanged).InFile(PathToUtf8(*databasePath_)).OfCar(
            shown_->car.ref()).InBlock(shown_->block()));
    editedRecords_.erase(record);
}

void CarsDocument::BringOnPage(const FieldKey& key)
{
    KeepPageEdits();
    currentCar_ = static_cast<int>(key.car);
    choice_ = key.choice;
    (void)Load();
}

Status CarsDocument::Load()
{
    // Nothing of the characteristic shown before may stay: it belongs to another car or block.
    ClearCharacteristic();
    Status result = Ok();
    if (const CarEntry* car = CurrentEntry()) {
        // The index's offsets are good only for the file it was read from.
        if (watch_->Changed())
            NoticeOutsideChange();
        Result<Characteristic> loaded = outsideChange_ && outsideChange_->problem == Problem::IndexChanged
                                            ? Result<Characteristic>(*outsideChange_)
                                            : LoadCharacteristic(fs_, *databasePath_, *car, choice_);
        if (loaded) {
            shown_ = std::move(*loaded);
            if (shown_->record) {
                stored_ = DecodeRecord(*shown_->record);
                values_ = stored_;
                TakeKeptEdits();
            }
        } else {
            Error error = loaded.error();
            // What looks like damage may be a file that changed under the index.
            if (error.kind == ErrorKind::Malformed)
                if (const Status same = CheckFileUnchanged(); !same)
                    error = same.error();
            loadFailure_ = error;
            result = error;
            // A block too short for a record leaves the type readable. Export and
            // import need only the type: they check the whole block themselves.
            if (error.kind == ErrorKind::Malformed)
                if (const Result<std::uint8_t> type = ReadCarType(fs_, *databasePath_, *car))
                    shown_ = Characteristic{*car, choice_, *type, 0, std::nullopt};
        }
    }
    changedRows_.reset();
    LoadReference();
    emit characteristicLoaded();
    emit referenceChanged();
    return result;
}

bool CarsDocument::HasValues() const
{
    return shown_ && shown_->record;
}

std::optional<Error> CarsDocument::WhyNoValues() const
{
    if (!databasePath_ || HasValues())
        return std::nullopt;
    const std::string file = PathToUtf8(*databasePath_);
    if (carCount() == 0)
        return WindowError(WindowProblem::DatabaseEmpty).InFile(file);
    const CarEntry* car = CurrentEntry();
    if (car == nullptr)
        return WindowError(WindowProblem::NoCarSelected).InFile(file);
    if (loadFailure_)
        return loadFailure_;
    if (shown_ && !shown_->knownType())
        return Error(Problem::UnsupportedCarType).InFile(file).OfCar(car->ref()).WithValue(
            std::to_string(shown_->carType));
    return Error(Problem::CharacteristicNotLoaded).InFile(file).OfCar(car->ref());
}

bool CarsDocument::OffersSecondCharacteristic() const
{
    // The second block is found behind the first, so Option2 leads to this car's
    // second block only when its first one could be read.
    return shown_ && shown_->carType == TwoCharacteristics &&
           (shown_->record || choice_ == CharacteristicChoice::Second);
}

bool CarsDocument::OffersAddingSecond() const
{
    return shown_ && shown_->carType == OneCharacteristic;
}

// ---- the texts of the rows

std::string CarsDocument::Text(int index) const
{
    if (pending_ && pending_->first == index)
        return pending_->second;
    return values_.at(static_cast<std::size_t>(index));
}

std::optional<int> CarsDocument::pendingRow() const
{
    return pending_ ? std::optional<int>(pending_->first) : std::nullopt;
}

void CarsDocument::SetPendingText(int index, std::string text)
{
    if (!HasValues())
        return;
    if (pending_ && pending_->first != index)
        CommitPending();
    pending_.emplace(index, std::move(text));
    changedRows_.reset();
    refused_.erase(KeyOf(index));
    emit fieldsChanged({KeyOf(index)});
}

void CarsDocument::CommitPending()
{
    if (!pending_)
        return;
    auto [index, text] = std::move(*pending_);
    pending_.reset();
    changedRows_.reset();
    if (text == values_[static_cast<std::size_t>(index)]) {
        emit fieldsChanged({KeyOf(index)});
        return;
    }
    EditValue(index, std::move(text));
}

void CarsDocument::DiscardPending()
{
    if (!pending_)
        return;
    const int index = pending_->first;
    pending_.reset();
    changedRows_.reset();
    emit fieldsChanged({KeyOf(index)});
}

bool CarsDocument::ShowsStoredValue(int index, std::string_view text) const
{
    return !HasValues() || JudgeTypedText(*shown_->record, index, text).effect == TypedTextEffect::Unchanged;
}

std::string CarsDocument::StoredText(int index) const
{
    return std::string(UpToFirstNul(stored_.at(static_cast<std::size_t>(index))));
}

bool CarsDocument::Changed(int index) const
{
    // A text Save refuses is a change, and one that encodes to other bytes;
    // another text of the stored value ("1500,0" for 1500) is none.
    return HasValues() && JudgeTypedText(*shown_->record, index, Text(index)).ChangesField();
}

const std::vector<int>& CarsDocument::ChangedRows() const
{
    if (changedRows_)
        return *changedRows_;
    changedRows_.emplace();
    if (HasValues())
        for (int i = 0; i < ParameterCount; ++i)
            if (Changed(i))
                changedRows_->push_back(i);
    return *changedRows_;
}

bool CarsDocument::Refused(int index) const
{
    return refused_.contains(KeyOf(index));
}

std::size_t CarsDocument::ChangedFieldCount() const
{
    return edits_.size() + ChangedRows().size();
}

std::size_t CarsDocument::ChangedCarCount() const
{
    // The keys are in car order: a car is counted where it starts.
    std::size_t count = 0;
    std::optional<std::size_t> last;
    bool page = !ChangedRows().empty();
    for (const auto& [key, text] : edits_) {
        if (key.car != last)
            ++count;
        last = key.car;
        if (page && static_cast<int>(key.car) == currentCar_)
            page = false;  // counted with its other characteristic
    }
    return count + (page ? 1 : 0);
}

std::size_t CarsDocument::ChangedFieldsOfCar(int row) const
{
    if (row < 0)
        return 0;
    const auto car = static_cast<std::size_t>(row);
    std::size_t count = static_cast<std::size_t>(std::distance(
        edits_.lower_bound(FirstKey(car, CharacteristicChoice::First)),
        edits_.lower_bound(EndKey(car, CharacteristicChoice::Second))));
    if (row == currentCar_)
        count += ChangedRows().size();
    return count;
}

bool CarsDocument::OtherCarsChanged() const
{
    return std::any_of(edits_.begin(), edits_.end(),
                       [this](const auto& edit) { return static_cast<int>(edit.first.car) != currentCar_; });
}

// ---- the history

namespace {

QString RowName(const LabelTable& labels, int index)
{
    const QString label = QString::fromStdString(labels[static_cast<std::size_t>(index)]);
    return label.isEmpty() ? QString::number(index + 1) : QString::number(index + 1) + u' ' + label;
}

} // namespace

std::optional<std::string> CarsDocument::EditOf(const FieldKey& key) const
{
    if (OnPage(key))
        return values_[static_cast<std::size_t>(key.index)];
    const auto edit = edits_.find(key);
    return edit != edits_.end() ? std::optional<std::string>(edit->second) : std::nullopt;
}

void CarsDocument::PutTexts(const std::vector<FieldChange>& changes, bool after, bool bringOnPage)
{
    if (bringOnPage && !changes.empty() && std::none_of(changes.begin(), changes.end(),
                                         [this](const FieldChange& change) { return OnPage(change.key); }))
        BringOnPage(changes.front().key);
    QList<FieldKey> keys;
    keys.reserve(static_cast<qsizetype>(changes.size()));
    changedRows_.reset();
    for (const FieldChange& change : changes) {
        const std::optional<std::string>& text = after ? change.after : change.before;
        refused_.erase(change.key);
        keys.append(change.key);
        if (OnPage(change.key)) {
            const auto k = static_cast<std::size_t>(change.key.index);
            values_[k] = text ? *text : stored_[k];
            if (pending_ && pending_->first == change.key.index)
                pending_.reset();
        } else if (text) {
            edits_[change.key] = *text;
        } else {
            edits_.erase(change.key);
        }
    }
    lastPut_ = keys;
    emit fieldsChanged(keys);
}

std::map<FieldKey, std::string> CarsDocument::StoredTextsOfHistory(const std::vector<OffPageEdits>& read) const
{
    const QList<FieldKey> written = EditedKeys();
    const std::set<FieldKey> writes(written.begin(), written.end());
    std::map<std::pair<std::size_t, CharacteristicChoice>, const CharacteristicRecord*> records;
    for (const OffPageEdits& group : read)
        if (group.read && group.read->record)
            records.emplace(std::pair(group.car, group.choice), &*group.read->record);
    std::map<FieldKey, std::string> stored;
    for (int i = 0; i < undoStack_->count(); ++i) {
        const auto* step = dynamic_cast<const ValueEdit*>(undoStack_->command(i));
        if (step == nullptr)
            continue;
        for (const FieldChange& change : step->changes()) {
            if ((change.before && change.after) || !writes.count(change.key) || stored.count(change.key))
                continue;
            if (OnPage(change.key)) {
                stored[change.key] = stored_[static_cast<std::size_t>(change.key.index)];
            } else if (const auto found = records.find(std::pair(change.key.car, change.key.choice));
                       found != records.end()) {
                stored[change.key] = tavo::FieldText(*found->second, change.key.index);
            } else if (const auto record = StoredRecord(change.key.car, change.key.choice)) {
                stored[change.key] = tavo::FieldText(*record, change.key.index);
            }
        }
    }
    return stored;
}

void CarsDocument::PinHistory(const std::map<FieldKey, std::string>& stored)
{
    if (stored.empty())
        return;
    for (int i = 0; i < undoStack_->count(); ++i)
        if (auto* step = dynamic_cast<ValueEdit*>(const_cast<QUndoCommand*>(undoStack_->command(i))))
            step->PinStoredTexts(stored);
}

void CarsDocument::PushStep(const QString& name, FieldTexts after)
{
    std::vector<FieldChange> changes;
    for (auto& [key, text] : after) {
        std::optional<std::string> before = EditOf(key);
        // The stored value's own text is kept as none, so that the step, undone
        // or redone once its car has left the page, leaves no edit there.
        if (OnPage(key)) {
            if (before && ShowsStoredValue(key.index, *before))
                before.reset();
            if (text && ShowsStoredValue(key.index, *text))
                text.reset();
        }
        if (before != text)
            changes.push_back({key, std::move(before), std::move(text)});
    }
    if (!changes.empty())
        undoStack_->push(new ValueEdit(*this, name, std::move(changes)));
}

void CarsDocument::PushStep(const QString& name, const std::vector<std::pair<int, std::string>>& rows)
{
    if (!HasValues())
        return;
    FieldTexts after;
    for (const auto& [index, text] : rows)
        after.emplace_back(KeyOf(index), text);
    PushStep(name, std::move(after));
}

void CarsDocument::EditValue(int index, std::string text)
{
    PushStep(RowName(labels_, index), std::vector<std::pair<int, std::string>>{{index, std::move(text)}});
}

void CarsDocument::RevertValue(int index)
{
    // As for all values: undo brings back what was being typed (Escape drops it before).
    CommitPending();
    PushStep(tr("вернуть сохранённое значение %1").arg(RowName(labels_, index)),
             std::vector<std::pair<int, std::string>>{{index, stored_[static_cast<std::size_t>(index)]}});
}

void CarsDocument::RevertAll(bool allCars)
{
    // The text being typed becomes a step first, so that undo brings it back.
    CommitPending();
    FieldTexts stored;
    if (HasValues())
        for (int i = 0; i < ParameterCount; ++i)
            stored.emplace_back(KeyOf(i), stored_[static_cast<std::size_t>(i)]);
    if (allCars)
        for (const auto& [key, text] : edits_)
            stored.emplace_back(key, std::nullopt);
    PushStep(allCars ? tr("вернуть все сохранённые значения всех машин")
                     : tr("вернуть все сохранённые значения"),
             std::move(stored));
}

void CarsDocument::TakeReference(const std::vector<int>& indices)
{
    if (!HasValues() || !comparison_.values())
        return;
    CommitPending();
    std::vector<std::pair<int, std::string>> taken;
    for (const int i : indices)
        taken.emplace_back(i, (*comparison_.values())[static_cast<std::size_t>(i)]);
    const QString name = indices.size() == 1
                             ? tr("взять значение сравнения %1").arg(RowName(labels_, indices.front()))
                             : tr("взять все значения сравнения");
    PushStep(name, std::move(taken));
}

void CarsDocument::EditFields(const QString& name, FieldTexts texts)
{
    // The text being typed becomes its own step first, so that undo keeps it apart.
    CommitPending();
    PushStep(name, std::move(texts));
}

void CarsDocument::Undo()
{
    CommitPending();
    if (!undoStack_->canUndo())
        return;
    undoStack_->undo();
    emit historyStepped(lastPut_);
}

void CarsDocument::Redo()
{
    CommitPending();
    if (!undoStack_->canRedo())
        return;
    undoStack_->redo();
    emit historyStepped(lastPut_);
}

// ---- Save and the file changed by another program

Result<SaveResult> CarsDocument::Save()
{
    if (!HasValues() && edits_.empty())
        return *WhyNoValues();
    CommitPending();
    return WriteChanged(WriteTarget::ReadFile);
}

Result<SaveResult> CarsDocument::WriteAgain()
{
    if (!HasValues() && edits_.empty())
        return *WhyNoValues();
    if (!FileGone())
        return Save();
    if (!keptContent_)
        return GoneError();
    CommitPending();
    return WriteChanged(WriteTarget::OtherFile, *databasePath_);
}

Result<SaveResult> CarsDocument::SaveAs(const std::filesystem::path& target)
{
    if (!HasValues() && edits_.empty())
        return *WhyNoValues();
    CommitPending();
    std::error_code code;
    if (std::filesystem::equivalent(target, *databasePath_, code))
        return Save();
    return WriteChanged(WriteTarget::OtherFile, target);
}

// Save's check of the page's changed values: the points become commas for
// good, and every value Save refuses is marked.
void CarsDocument::RefuseOnPage(SaveResult& result, QList<FieldKey>& rows)
{
    if (!HasValues())
        return;
    const std::vector<int> changed = ChangedRows();  // a copy: the loop changes the texts
    for (const int i : changed) {
        std::string& text = values_[static_cast<std::size_t>(i)];
        // The points stay replaced, whatever the check decides.
        if (std::string saved = TextAsSaved(i, text); saved != text) {
            text = std::move(saved);
            changedRows_.reset();
            rows.append(KeyOf(i));
        }
        if (std::optional<InvalidValue> invalid = JudgeTypedText(*shown_->record, i, text).refusal) {
            refused_.insert(KeyOf(i));
            result.refused.push_back({KeyOf(i), std::move(*invalid)});
            rows.append(KeyOf(i));
        }
    }
}

// The same check of the edits of the characteristics not on the page, each
// over its record as the write's opening of the file reads it, which the write
// then takes as it is; one that cannot be read is the write's to report.
void CarsDocument::RefuseOffPage(const EditBatch& batch, std::vector<OffPageEdits>& groups, SaveResult& result,
                                 QList<FieldKey>& rows)
{
    for (OffPageEdits& group : groups) {
        if (group.car >= carIndex_.cars.size())
            continue;
        Result<Characteristic> loaded =
            LoadCharacteristic(batch.file(), batch.fileName(), carIndex_.cars[group.car], group.choice);
        if (!loaded || !loaded->record)
            continue;
        group.read = std::move(*loaded);
        for (auto& [index, text] : group.texts) {
            const FieldKey key{group.car, group.choice, index};
            if (std::string saved = TextAsSaved(index, *text); saved != *text) {
                *text = std::move(saved);
                rows.append(key);
            }
            if (std::optional<InvalidValue> invalid = JudgeTypedText(*group.read->record, index, *text).refusal) {
                refused_.insert(key);
                result.refused.push_back({key, std::move(*invalid)});
                rows.append(key);
            }
        }
    }
}

std::vector<CarsDocument::OffPageEdits> CarsDocument::GroupOffPageEdits()
{
    std::vector<OffPageEdits> groups;
    for (auto& [key, text] : edits_) {
        if (groups.empty() || groups.back().car != key.car || groups.back().choice != key.choice)
            groups.push_back({key.car, key.choice, {}, std::nullopt});
        groups.back().texts.emplace_back(key.index, &text);
    }
    return groups;
}

// The edits of the characteristics not on the page added to a write: over the
// records read (each group's own, as RefuseOffPage read it), which must be
// those the document read; or, `byPlace`, into the file as another program
// left it, where each car still lies at its place under its name.
Status CarsDocument::AddOffPageEdits(EditBatch& batch, const std::vector<OffPageEdits>& groups, bool byPlace)
{
    const std::string fileName = PathToUtf8(*databasePath_);
    for (const OffPageEdits& group : groups) {
        const CarEntry& car = carIndex_.cars.at(group.car);
        if (byPlace) {
            const std::vector<CarEntry>& now = batch.index().cars;
            if (group.car >= now.size() || now[group.car].systemName != car.systemName)
                return Error(Problem::CarMoved).InFile(fileName).OfCar(car.ref());
        } else if (const auto read = editedRecords_.find({group.car, group.choice}); read != editedRecords_.end()) {
            if (!group.read || RecordHash(*group.read->record) != read->second.hash) {
                Error changed = Error(Problem::CharacteristicChanged).InFile(fileName).OfCar(car.ref()).InBlock(
                    group.choice == CharacteristicChoice::First ? Block::First : Block::Second);
                SetOutsideChange(changed);
                return changed;
            }
        }
        CharacteristicEdits edits;
        edits.car = group.car;
        edits.choice = group.choice;
        for (const auto& [index, text] : group.texts)
            edits.texts[static_cast<std::size_t>(index)] = *text;
        // The record read for the check is the one the write changes, unless the index it was found by is another.
        if (group.read && !byPlace)
            TAVO_TRY(batch.Add(*group.read, edits));
        else
            TAVO_TRY(batch.Add(edits));
    }
    return Ok();
}

Result<SaveResult> CarsDocument::SaveIntoChangedFile(const std::vector<FieldKey>& takeFromFile)
{
    if (!HasValues() && edits_.empty())
        return *WhyNoValues();
    CommitPending();
    DropEdits(takeFromFile);
    return WriteChanged(WriteTarget::ChangedFile);
}

// The fields' edits give way as one step: should the write fail, undo brings
// them back. The page stays on its car, whichever cars the fields are of.
void CarsDocument::DropEdits(const std::vector<FieldKey>& keys)
{
    if (keys.empty())
        return;
    const bool hadValues = HasValues();
    const FieldKey page = KeyOf(0);
    FieldTexts stored;
    for (const FieldKey& key : keys)
        stored.emplace_back(key, std::nullopt);
    PushStep(tr("взять значения из файла"), std::move(stored));
    if (hadValues && !OnPage(page))
        BringOnPage(page);
}

std::vector<FieldConflict> CarsDocument::EditsChangedInFile(bool makeNames)
{
    std::vector<FieldConflict> conflicts;
    if (!databasePath_)
        return conflicts;
    CommitPending();
    const std::vector<int> changed = HasValues() ? ChangedRows() : std::vector<int>{};
    if (changed.empty() && edits_.empty())
        return conflicts;
    // The file's own errors are the command's to report when it reads the file.
    const Result<CarIndex> now = BuildCarIndex(fs_, *databasePath_);
    if (!now)
        return conflicts;
    const Result<std::unique_ptr<ReadableFile>> file = fs_.OpenForReading(*databasePath_);
    if (!file)
        return conflicts;
    const std::string fileName = PathToUtf8(*databasePath_);
    const CarMatching matching = MatchCars(carIndex_, *now);
    // The record of a characteristic as the file holds it now, wherever its car lies there now.
    const auto recordNow = [&](std::size_t car, CharacteristicChoice choice) -> std::optional<CharacteristicRecord> {
        const std::optional<std::size_t> partner = matching.partner.at(car);
        if (!partner)
            return std::nullopt;
        Result<Characteristic> loaded = LoadCharacteristic(**file, fileName, now->cars[*partner], choice);
        if (!loaded || !loaded->record)
            return std::nullopt;
        return std::move(loaded->record);
    };
    // A field is asked about when the file holds neither the value as read nor the user's.
    const auto judge = [&conflicts](const FieldKey& key, const std::optional<std::string>& read, const std::string& inFile,
                                    const std::string& typed) {
        const std::string file = ComparableText(key.index, inFile);
        if (file == ComparableText(key.index, typed) || (read && file == ComparableText(key.index, *read)))
            return;
        conflicts.push_back({key, {}, read ? std::string(UpToFirstNul(*read)) : std::string(),
                             std::string(UpToFirstNul(inFile)), std::string(UpToFirstNul(typed))});
    };
    if (!changed.empty())
        if (const std::optional<CharacteristicRecord> record = recordNow(KeyOf(0).car, choice_))
            for (const int i : changed)
                judge(KeyOf(i), stored_[static_cast<std::size_t>(i)], tavo::FieldText(*record, i),
                      values_[static_cast<std::size_t>(i)]);
    for (const OffPageEdits& group : GroupOffPageEdits()) {
        // Without a read of the record there is no value as read: the edit lies over the file as it is.
        const auto read = editedRecords_.find({group.car, group.choice});
        if (read == editedRecords_.end())
            continue;
        const std::optional<CharacteristicRecord> record = recordNow(group.car, group.choice);
        if (!record || RecordHash(*record) == read->second.hash)
            continue;
        for (const auto& [index, text] : group.texts) {
            const auto readText = read->second.read.find(index);
            judge({group.car, group.choice, index},
                  readText != read->second.read.end() ? std::optional<std::string>(readText->second) : std::nullopt,
                  tavo::FieldText(*record, index), *text);
        }
    }
    std::sort(conflicts.begin(), conflicts.end(),
              [](const FieldConflict& a, const FieldConflict& b) { return a.key < b.key; });
    if (!conflicts.empty()) {
        const std::vector<std::string> names = ListTexts(makeNames);
        for (FieldConflict& conflict : conflicts)
            conflict.car = names.at(conflict.key.car);
    }
    return conflicts;
}

// The changed fields written through one batch: into the file the document
// read, checked to be unchanged; or into the file as another program left it,
// where the car still lies at its place under its name; or, for Save as, the
// file the document read with them into another file.
//
// Save and Save as check every changed value first, each over its record as
// this one opening of the file reads it (the write into a changed file leaves
// that to the batch): the values refused are the result, and nothing is
// written. Each record is read once, for the check and for the write.
Result<SaveResult> CarsDocument::WriteChanged(WriteTarget target, const std::filesystem::path& other)
{
    SaveResult result;
    const bool intoChangedFile = target == WriteTarget::ChangedFile;
    QList<FieldKey> rows;
    if (!intoChangedFile)
        RefuseOnPage(result, rows);
    const std::vector<int> changed = HasValues() ? ChangedRows() : std::vector<int>{};
    std::vector<OffPageEdits> groups = GroupOffPageEdits();
    // Nothing to write; but a Save confirms that the file still holds what the page shows.
    if (changed.empty() && groups.empty() && target != WriteTarget::OtherFile) {
        if (!rows.isEmpty())
            emit fieldsChanged(rows);
        if (target == WriteTarget::ReadFile && FileGone())
            return GoneError();
        TAVO_TRY(CheckFileUnchanged());
        return result;
    }
    const std::string fileName = PathToUtf8(*databasePath_);
    // A file gone from under the window is read as the document kept its content:
    // Save checks the values there and says it is gone, Save as writes them.
    std::optional<KeptFileSystem> kept;
    const ReadFrom from = intoChangedFile ? ReadFrom{fs_, *databasePath_} : ReadFileSystem(kept);
    Result<EditBatch> opened = EditBatch::Open(from.fs, from.path);
    if (opened && !intoChangedFile)
        RefuseOffPage(*opened, groups, result, rows);
    if (!rows.isEmpty())
        emit fieldsChanged(rows);
    if (!result.refused.empty()) {
        std::sort(result.refused.begin(), result.refused.end(),
                  [](const RefusedValue& a, const RefusedValue& b) { return a.key < b.key; });
        return result;
    }
    if (target == WriteTarget::ReadFile && FileGone())
        return GoneError();
    if (!opened) {
        if (opened.error().kind != ErrorKind::Malformed)
            return opened.error();
        Error changedFile = Error(Problem::IndexChanged).InFile(fileName);
        SetOutsideChange(changedFile);
        return changedFile;
    }
    EditBatch& batch = *opened;
    // The content kept was taken with the document's index; an open file kept
    // may have been written in place since by another program that still has
    // a name for it. Its cars must still lie where the document has them.
    if (kept && batch.index() != carIndex_)
        return OfKeptContent(Error(Problem::IndexChanged).InFile(fileName), PathToUtf8(from.path), fileName);
    // The content as kept may hold the record as another program left it, read
    // after the page was loaded: the changed fields are written into it, as
    // into a changed file.
    if (!intoChangedFile && !kept) {
        if (batch.index() != carIndex_) {
            Error changedFile = Error(Problem::IndexChanged).InFile(fileName);
            SetOutsideChange(changedFile);
            return changedFile;
        }
        if (HasValues())
            if (const Status added = batch.AddLoaded(*shown_, values_); !added) {
                if (added.error().kind == ErrorKind::Changed)
                    SetOutsideChange(added.error());
                return added.error();
            }
        TAVO_TRY(AddOffPageEdits(batch, groups, false));
    } else {
        if (HasValues()) {
            const CarEntry& car = shown_->car;
            const std::vector<CarEntry>& now = batch.index().cars;
            const auto k = static_cast<std::size_t>(currentCar_);
            if (k >= now.size() || now[k].systemName != car.systemName)
                return Error(Problem::CarMoved).InFile(fileName).OfCar(car.ref());
            CharacteristicEdits edits;
            edits.car = k;
            edits.choice = choice_;
            for (const int i : changed)
                edits.texts[static_cast<std::size_t>(i)] = values_[static_cast<std::size_t>(i)];
            TAVO_TRY(batch.Add(edits));
        }
        TAVO_TRY(AddOffPageEdits(batch, groups, true));
    }
    const std::map<FieldKey, std::string> pinned = StoredTextsOfHistory(groups);
    QString backup;
    if (target == WriteTarget::OtherFile) {
        if (Status wrote = batch.WriteTo(other); !wrote)
            return kept ? OfKeptContent(wrote.error(), PathToUtf8(from.path), fileName) : wrote.error();
        result.written = true;
        databasePath_ = other;
        emit pathChanged();
    } else {
        TAVO_TRY(batch.Write(StartWrite()));
        result.written = batch.ChangesBytes();
        backup = EndWrite();
    }
    NoteOwnWrite();
    // Every edit is in the file now; the history stays.
    PinHistory(pinned);
    const QList<FieldKey> saved = EditedKeys();
    edits_.clear();
    editedRecords_.clear();
    if (intoChangedFile) {
        // The index may differ from the one the page was loaded by: read anew.
        TAVO_TRY(SelectAgain(currentCar_, choice_));
    } else {
        ReloadAfterWrite(changed);
    }
    emit fieldsChanged(saved);
    emit written(backup);
    return result;
}

// The page shows the values as stored; the history stays, so that the value
// from before the save can be brought back as an edit.
void CarsDocument::ReloadAfterWrite(const std::vector<int>& changed)
{
    if (!HasValues()) {
        emit fieldsChanged({});
        return;
    }
    const CarEntry entry = shown_->car;
    Result<Characteristic> reloaded = LoadCharacteristic(fs_, *databasePath_, entry, choice_);
    if (!reloaded || !reloaded->record)
        return;
    shown_ = std::move(*reloaded);
    changedRows_.reset();
    stored_ = DecodeRecord(*shown_->record);
    // The rows that were marked, and those whose text the stored one replaces.
    QList<FieldKey> rows;
    for (int i = 0; i < ParameterCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (values_[k] != stored_[k] || std::find(changed.begin(), changed.end(), i) != changed.end())
            rows.append(KeyOf(i));
    }
    values_ = stored_;
    changedRows_.reset();
    emit fieldsChanged(rows);
}

Result<RereadResult> CarsDocument::Reread(const std::vector<FieldKey>& takeFromFile)
{
    CommitPending();
    DropEdits(takeFromFile);
    const CarIndex before = carIndex_;
    const int car = currentCar_;
    const CharacteristicChoice choice = choice_;
    std::vector<std::pair<int, std::string>> edits;
    for (const int i : ChangedRows())
        edits.emplace_back(i, values_[static_cast<std::size_t>(i)]);
    std::map<FieldKey, std::string> others = std::move(edits_);
    edits_.clear();

    TAVO_TRY(ReadIndexAgain());
    watch_->Watch(*databasePath_);
    SetOutsideChange(std::nullopt);

    RereadResult result;
    const CarMatching matching = MatchCars(before, carIndex_);
    // The other cars' edits go with their cars, wherever the file has them now.
    for (auto& [key, text] : others) {
        const std::optional<std::size_t> moved = matching.partner.at(key.car);
        if (moved)
            edits_[{*moved, key.choice, key.index}] = std::move(text);
        else
            ++result.droppedElsewhere;
    }
    NoteCarriedRecords();
    std::optional<std::size_t> partner;
    if (car >= 0)
        partner = matching.partner.at(static_cast<std::size_t>(car));
    (void)SelectCar(partner ? static_cast<int>(*partner) : 0);
    if (partner && choice == CharacteristicChoice::Second) {
        if (OffersSecondCharacteristic())
            (void)Choose(choice);
        else
            partner.reset();
    }
    result.carFound = partner.has_value() && HasValues();
    if (!result.carFound)
        for (const auto& [i, text] : edits)
            result.droppedEdits.push_back(i);
    // An edit the file now holds as well (another program made the same change) is none any more.
    if (result.carFound)
        std::erase_if(edits, [this](const auto& edit) {
            return ComparableText(edit.first, edit.second) ==
                   ComparableText(edit.first, values_[static_cast<std::size_t>(edit.first)]);
        });
    if (result.carFound && !edits.empty()) {
        for (const auto& [i, text] : edits)
            result.keptEdits.push_back(i);
        PushStep(tr("перенести несохранённые изменения"), std::move(edits));
    }
    return result;
}

// The edits carried over a reading of the file lie over their records as now
// read: the next Save checks that the file still holds those, as for every
// other edit, and the question about fields changed on both sides starts from them.
void CarsDocument::NoteCarriedRecords()
{
    if (edits_.empty())
        return;
    const Result<std::unique_ptr<ReadableFile>> file = fs_.OpenForReading(*databasePath_);
    if (!file)
        return;  // Save reads the file again and says what is wrong with it
    const std::string fileName = PathToUtf8(*databasePath_);
    for (const OffPageEdits& group : GroupOffPageEdits()) {
        const Result<Characteristic> loaded =
            LoadCharacteristic(**file, fileName, carIndex_.cars.at(group.car), group.choice);
        if (!loaded || !loaded->record)
            continue;
        EditedRecord& record = editedRecords_[{group.car, group.choice}];
        record.hash = RecordHash(*loaded->record);
        for (const auto& [index, text] : group.texts)
            record.read.emplace(index, tavo::FieldText(*loaded->record, index));
    }
}

Status CarsDocument::CheckFileUnchanged() const
{
    if (!databasePath_)
        return Ok();
    const std::string fileName = PathToUtf8(*databasePath_);
    const Result<CarIndex> now = BuildCarIndex(fs_, *databasePath_);
    if (!now && now.error().kind != ErrorKind::Malformed)
        return now.error();
    if (!now || *now != carIndex_)
        return Error(Problem::IndexChanged).InFile(fileName);
    return Ok();
}

// ---- the file watched

void CarsDocument::NoticeOutsideChange()
{
    if (!databasePath_)
        return;
    const std::string fileName = PathToUtf8(*databasePath_);
    if (FileGone()) {
        SetOutsideChange(GoneError());
        return;
    }
    if (const Status same = CheckFileUnchanged(); !same) {
        SetOutsideChange(same.error());
        return;
    }
    watch_->TakeStamp();
    // The same index: the ranges and the content kept are read again, as every later load reads the file.
    ReadRanges();
    if (HasValues()) {
        const Result<Characteristic> now = LoadCharacteristic(fs_, *databasePath_, shown_->car, choice_);
        if (!now || !now->record || now->record->bytes != shown_->record->bytes) {
            SetOutsideChange(Error(Problem::CharacteristicChanged).InFile(fileName).OfCar(shown_->car.ref()).InBlock(
                shown_->block()));
            return;
        }
    }
    SetOutsideChange(Error(Problem::FileChangedElsewhere).InFile(fileName));
}

void CarsDocument::SetOutsideChange(std::optional<Error> change)
{
    outsideChange_ = std::move(change);
    emit outsideChangeChanged();
}

// The file as this document wrote it: what another program had changed in it
// before is now part of what was written, read back the next time it is loaded.
void CarsDocument::NoteOwnWrite()
{
    watch_->Watch(*databasePath_);
    SetOutsideChange(std::nullopt);
    // The help's ranges are those of the file as it is now.
    ReadRanges();
}

// The options of a write of the open file, and what it did after it succeeded.
WriteOptions CarsDocument::StartWrite()
{
    // No reading of the views keeps the file open while it is replaced.
    ForgetStoredRecords();
    return firstWrites_.OptionsFor(*databasePath_);
}

QString CarsDocument::EndWrite()
{
    const std::optional<std::filesystem::path> backup = firstWrites_.Written(*databasePath_);
    return backup ? FromUtf8(PathToUtf8(*backup)) : QString();
}

// ---- the file's ranges

void CarsDocument::ReadRanges()
{
    // The content kept is that of the file as the reading finds it.
    keptContent_.reset();
    ForgetStoredRecords();
    if (databasePath_)
        ranges_->Start(*databasePath_);
    else
        ranges_->Clear();
    emit rangesChanged();
}

std::string CarsDocument::Help(int index) const
{
    const ParameterRanges* ranges = ranges_->ranges();
    const RowRange* range = ranges != nullptr ? &ranges->rows.at(static_cast<std::size_t>(index)) : nullptr;
    const std::optional<double> value =
        HasValues() && Parameter(index).isNumber() ? ReadTypedNumber(Text(index)) : std::nullopt;
    std::string help = ParameterHelp(index, range, value);
    if (rangesState() == RangesReader::State::Reading)
        help.append("\n").append(tr("Диапазон значений в этом файле ещё читается.").toStdString());
    else if (rangesState() == RangesReader::State::Failed)
        help.append("\n").append(tr("Диапазон значений в этом файле прочитать не удалось.").toStdString());
    return help;
}

std::optional<std::string> CarsDocument::UnusualValue(int index) const
{
    const ParameterRanges* ranges = ranges_->ranges();
    if (ranges == nullptr || !HasValues() || !Parameter(index).isNumber())
        return std::nullopt;
    const std::optional<double> value = ReadTypedNumber(Text(index));
    if (!value)
        return std::nullopt;
    return UnusualValueNote(ranges->rows.at(static_cast<std::size_t>(index)), *value);
}

// ---- export, import, the second characteristic

Status CarsDocument::CanExchange() const
{
    if (shown_ && shown_->knownType())
        return Ok();
    if (const std::optional<Error> why = WhyNoValues())
        return *why;
    return WindowError(WindowProblem::NoCarSelected);
}

Status CarsDocument::Export(const std::filesystem::path& out)
{
    TAVO_TRY(CanExchange());
    // A file gone from under the window is exported from the content as read.
    std::optional<KeptFileSystem> kept;
    const ReadFrom from = ReadFileSystem(kept);
    if (!kept)
        TAVO_TRY(CheckFileUnchanged());
    return ExportCharacteristic(from.fs, from.path, *shown_, out);
}

Status CarsDocument::ReadIndexAgain()
{
    Result<CarIndex> index = BuildCarIndex(fs_, *databasePath_);
    if (!index) {
        // The file changed under an index that no longer fits it.
        CloseDatabase();
        return index.error();
    }
    TakeIndex(std::move(*index));
    watch_->TakeStamp();
    emit databaseChanged();
    return Ok();
}

Status CarsDocument::SelectAgain(int row, CharacteristicChoice choice)
{
    TAVO_TRY(ReadIndexAgain());
    (void)SelectCar(row);
    if (choice == CharacteristicChoice::Second)
        (void)Choose(choice);
    return Ok();
}

Status CarsDocument::Import(const std::filesystem::path& characteristicFile)
{
    TAVO_TRY(CanExchange());
    TAVO_TRY(CheckFileUnchanged());
    TAVO_TRY(ImportCharacteristic(fs_, *databasePath_, *shown_, characteristicFile, StartWrite()));
    const QString backup = EndWrite();
    NoteOwnWrite();
    TAVO_TRY(SelectAgain(currentCar_, choice_));
    emit written(backup);
    return Ok();
}

Status CarsDocument::AddSecond()
{
    if (!HasValues())
        return *WhyNoValues();
    TAVO_TRY(CheckFileUnchanged());
    TAVO_TRY(AddSecondCharacteristic(fs_, *databasePath_, shown_->car, StartWrite()));
    const QString backup = EndWrite();
    NoteOwnWrite();
    const int row = currentCar_;
    labels_ = LabelsFor(labelFile_);
    TAVO_TRY(SelectAgain(row, CharacteristicChoice::First));
    emit written(backup);
    return Ok();
}

// ---- the comparison

ComparedPage CarsDocument::Page() const
{
    return {fs_, databasePath_, carIndex_, currentCar_, choice_};
}

void CarsDocument::LoadReference()
{
    comparison_.Load(Page());
}

Status CarsDocument::CompareWithFile(const std::filesystem::path& other)
{
    TAVO_TRY(comparison_.WithFile(fs_, other));
    LoadReference();
    emit referenceChanged();
    return Ok();
}

Status CarsDocument::CompareWithCar(int row, CharacteristicChoice choice)
{
    TAVO_TRY(comparison_.WithCar(row, choice, carCount()));
    LoadReference();
    emit referenceChanged();
    return Ok();
}

void CarsDocument::EndComparison()
{
    comparison_.End();
    emit referenceChanged();
}

bool CarsDocument::DiffersFromReference(int index) const
{
    return HasValues() && comparison_.Differs(index, Text(index));
}

int CarsDocument::DifferenceCount() const
{
    int count = 0;
    for (int i = 0; i < ParameterCount; ++i)
        count += DiffersFromReference(i) ? 1 : 0;
    return count;
}

} // namespace document
} // namespace tavo::ui
