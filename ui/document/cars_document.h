// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/database/car_database.h"
#include "core/database/car_index.h"
#include "core/database/field_key.h"
#include "core/io/file_system.h"
#include "core/names/display_names.h"
#include "core/names/label_table.h"
#include "core/record/characteristic_record.h"
#include "core/record/value_check.h"
#include "ui/document/comparison.h"
#include "ui/document/file_watch.h"
#include "ui/document/first_writes.h"
#include "ui/document/kept_file.h"
#include "ui/document/make_names.h"
#include "ui/document/ranges_reader.h"

#include <QList>
#include <QObject>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class QUndoStack;

namespace tavo {
inline namespace database {
class EditBatch;
} // namespace database
} // namespace tavo

namespace tavo::ui {
inline namespace document {

class ValueEdit;

// A value Save refuses, and the field of the car it was typed for.
struct RefusedValue {
    FieldKey key;
    InvalidValue value;
};

// What Save did, when it could run at all.
struct SaveResult {
    bool written = false;                // false also when no byte would change
    std::vector<RefusedValue> refused;   // the values Save refuses, in the file's order; nothing written
};

// The text of one field before and after a step of the history; none: the
// stored value, for a field of a car not on the page.
struct FieldChange {
    FieldKey key;
    std::optional<std::string> before;
    std::optional<std::string> after;
};

// What reading the file again found for the edits that were not saved.
struct RereadResult {
    bool carFound = true;           // the car (and its characteristic) is in the file again
    std::vector<int> keptEdits;     // the rows whose edits were kept, now unsaved edits of the car found
    std::vector<int> droppedEdits;  // the rows whose edits went, with the car that is no longer there
    std::size_t droppedElsewhere = 0;  // the edited fields of other cars that are no longer there
};

// A field the user edited, of any car, that another program changed in the
// file as well: the car's name as the list shows it and the three values, as
// the page shows them.
struct FieldConflict {
    FieldKey key;
    std::string car;
    std::string read;    // the stored value when the document read it; empty where it read another field of the record only
    std::string inFile;  // the value the file holds now
    std::string typed;   // the user's
};

// The window's document: the open vehicles.bin and its index, the car and
// characteristic on the page with its stored record, the edits of any number
// of characteristics of any number of cars (the page's as texts of its rows,
// every other one as the texts of its changed fields only, over its record in
// the file), the text being typed, one undo history for all of them, and the
// labels. Beside it, each its own class that it holds: the comparison
// (comparison.h), the watch of the file (file_watch.h) and the make names
// (make_names.h); the window holds the car search (car_search.h). The views
// (the page, the car list, the status line, the chart) show it and hear of
// every change by its signals; the window turns the user's events into its
// operations. Its rules:
// - the index is always the one of the open file; nothing loaded from an
//   earlier index survives a new one;
// - the values belong to the current car and choice, or HasValues() is false;
//   choosing another car or characteristic keeps every edit and the history,
//   which end only with a new index (another file, the file read again, an
//   import, a second characteristic);
// - no operation writes a file the document read but another program has
//   changed since: the index and the shown record are compared before every write;
// - a failed operation changes nothing but what it reports.
// Texts are UTF-8. No operation shows anything or asks anything.
class CarsDocument : public QObject {
    Q_OBJECT
public:
    CarsDocument(FileSystem& fileSystem, std::filesystem::path programDirectory, QObject* parent = nullptr);
    ~CarsDocument() override;

    FileSystem& fileSystem() const { return fs_; }

    // Reads text.tavo beside the program, once at start-up.
    void ReadLabelFile();
    // The labels the page shows: empty until a database was opened, then the
    // built-in ones unless the label file switches custom labels on.
    const LabelTable& labels() const { return labels_; }
    // The labels of text.tavo as read at the start, also while no file is open.
    LabelTable LabelFileLabels() const { return LabelsFor(labelFile_); }

    // Opens a vehicles.bin: the whole index is read before anything of the open
    // database is given up, then the first car is selected and loaded. A file
    // that cannot be scanned leaves the session as it was.
    Status Open(const std::filesystem::path& database);
    // Back to no database.
    void CloseDatabase();
    const std::optional<std::filesystem::path>& databasePath() const { return databasePath_; }
    const CarIndex& carIndex() const { return carIndex_; }
    int carCount() const { return static_cast<int>(carIndex_.cars.size()); }

    // The current car (list row k is car k; -1: none) and the characteristic chosen.
    int currentCar() const { return currentCar_; }
    CharacteristicChoice choice() const { return choice_; }
    // The car selection: the first characteristic of `row`, loaded, with its edits.
    Status SelectCar(int row);
    // The choice of characteristic, loaded, with its edits.
    Status Choose(CharacteristicChoice choice);
    // The key of a row of the page.
    FieldKey KeyOf(int index) const;
    // True when the field is one of the page's rows: its car and characteristic are shown.
    bool OnPage(const FieldKey& key) const;

    // What the last load found about the current car.
    const std::optional<Characteristic>& shown() const { return shown_; }
    bool HasValues() const;
    const std::optional<Error>& loadFailure() const { return loadFailure_; }
    std::optional<Error> WhyNoValues() const;
    // Option2 leads to this car's second block; AddXar is offered for a car of type 1.
    bool OffersSecondCharacteristic() const;
    bool OffersAddingSecond() const;

    // The committed texts of the 100 rows (the ValueTable).
    const ValueTable& values() const { return values_; }
    // A row's text as the user now has it: the text being typed, else the committed one.
    std::string Text(int index) const;
    // The row whose box the user is typing into, if any.
    std::optional<int> pendingRow() const;
    // Typing: the text goes to the row at once, for every view, but becomes a
    // step of the history only when committed.
    void SetPendingText(int index, std::string text);
    // The box was left, Return was pressed, another row was chosen or Save
    // runs: the typed text becomes one step, when it changes the value.
    void CommitPending();
    void DiscardPending();

    // True when Save would change the row's bytes or refuse its text: a text
    // that shows the stored value, or another text of the same value, is no change.
    bool Changed(int index) const;
    const std::vector<int>& ChangedRows() const;
    bool IsModified() const { return !edits_.empty() || !ChangedRows().empty(); }
    // The changed fields of every car, the page's included, and the cars they are of.
    std::size_t ChangedFieldCount() const;
    std::size_t ChangedCarCount() const;
    // The changed fields of car `row` (both characteristics).
    std::size_t ChangedFieldsOfCar(int row) const;
    // True when a car other than the one on the page has edits.
    bool OtherCarsChanged() const;
    // True when `text` (as a value box holds it) is the text shown for the stored value.
    bool ShowsStoredValue(int index, std::string_view text) const;
    // The stored value's text, up to its first NUL.
    std::string StoredText(int index) const;
    // The rows the last Save refused, until each is edited again or another file is read.
    bool Refused(int index) const;

    // Steps of the history. Each emits fieldsChanged for its fields.
    void EditValue(int index, std::string text);
    void RevertValue(int index);
    // The page's values, or with `allCars` every edit of every car, put back as one step.
    void RevertAll(bool allCars = false);
    // Copies reference values into the page as one step.
    void TakeReference(const std::vector<int>& indices);
    // New texts for fields of any characteristics of any cars as one step named
    // `name` (a table's edits, a paste, an imported table); none: the stored value.
    using FieldTexts = std::vector<std::pair<FieldKey, std::optional<std::string>>>;
    void EditFields(const QString& name, FieldTexts texts);
    QUndoStack& undoStack() const { return *undoStack_; }
    void Undo();
    void Redo();

    // Save: the typed text is committed, the values of every car checked (every
    // refusal is reported and marked), and the changed fields of every car
    // written into the file as it is in one rewrite, after checking that it
    // still holds the index and the records the document read. A file changed by another program is an error of kind
    // ErrorKind::Changed: nothing is written, and the window asks what to do.
    Result<SaveResult> Save();
    // The way out when the file changed: the changed fields written into the
    // file as it is now, when the car is still at its place under its name.
    // `takeFromFile`: fields whose edit gives way to the file's value, as the
    // user chose for fields another program changed too (EditsChangedInFile).
    Result<SaveResult> SaveIntoChangedFile(const std::vector<FieldKey>& takeFromFile = {});
    // The open file deleted or moved away: Save says so (WindowProblem::DatabaseGone),
    // and this writes it again under its name, from the content as read with
    // the page's changes, when the document kept it.
    bool FileGone() const;
    bool KeepsReadContent() const { return keptContent_ != nullptr; }
    // The content kept of the open file (see KeptContent); null until its ranges are read.
    const RangesReader::Content& keptContent() const { return keptContent_; }
    Result<SaveResult> WriteAgain();
    // Save as: the open database with the page's changes written to another
    // file, crash-safely, which is then the open one. The values are checked as
    // for Save, and the open file must still hold what the document read.
    Result<SaveResult> SaveAs(const std::filesystem::path& target);
    // The other way out: the file read again; the same car (and characteristic)
    // is loaded again and the edits not saved are kept as edits, each over its
    // record as now read, which the next Save checks as it checks the others.
    Result<RereadResult> Reread(const std::vector<FieldKey>& takeFromFile = {});
    // The edited fields of every car (the typed text committed first) whose
    // value in the file another program has changed since it was read, to a
    // value other than the user's, in the same car as reading again finds it;
    // in the file's order, the car named as List1 shows it (`makeNames`). A
    // field of a record the document never read (an edit laid over the file as
    // it is) has no value as read and is not asked about. Both ways out ask
    // about them before anything is written or kept.
    std::vector<FieldConflict> EditsChangedInFile(bool makeNames = false);
    // Whether the file still holds the index the document read; an error of
    // kind ErrorKind::Changed when another program changed it.
    Status CheckFileUnchanged() const;
    // What the document knows of a change of the open file by another program
    // since it was read: nothing, or a Changed error that says what changed.
    const std::optional<Error>& outsideChange() const { return outsideChange_; }
    // Looks at the file again after a change of its size or time: what the
    // watcher runs, and every load before it trusts the index.
    void NoticeOutsideChange();

    // Export and import need the car's type only: they read and check the whole
    // block themselves. Says why they cannot run, if they cannot.
    Status CanExchange() const;
    Status Export(const std::filesystem::path& out);
    // The import and the second characteristic rewrite the file, read the index
    // anew and load the same car again (for an import into the second
    // characteristic, the second again).
    Status Import(const std::filesystem::path& characteristicFile);
    Status AddSecond();

    // The backup before the first write of each file, and the question about
    // a file with other names; the window asks it before a command writes.
    FirstWrites& firstWrites() { return firstWrites_; }

    // The range of each row over every characteristic of the file, read in the
    // background after the file is opened or read again; null until then.
    const ParameterRanges* ranges() const { return ranges_->ranges(); }
    RangesReader::State rangesState() const { return ranges_->state(); }
    // The row's help: its summary and group, its range in the file and where
    // the page's value stands there.
    std::string Help(int index) const;
    // The note of an unusual page value of a number row, once the ranges are read.
    std::optional<std::string> UnusualValue(int index) const;

    // Reads CARINDEX.DEF once (make_names.h), matched again with every index read later.
    Status LoadMakeNames(const std::filesystem::path& carIndexDef) { return makeNames_.Load(fs_, carIndexDef, carIndex_); }
    bool makeNamesLoaded() const { return makeNames_.loaded(); }
    // What List1 shows: the system names, or the make names.
    std::vector<std::string> ListTexts(bool makeNames) const { return makeNames_.ListTexts(carIndex_, makeNames); }

    // The comparison (comparison.h): its reference is read again with every load of the page.
    Status CompareWithFile(const std::filesystem::path& other);
    Status CompareWithCar(int row, CharacteristicChoice choice);
    void EndComparison();
    bool comparing() const { return comparison_.active(); }
    const std::optional<ValueTable>& referenceValues() const { return comparison_.values(); }
    const std::optional<Error>& referenceProblem() const { return comparison_.problem(); }
    std::string ReferenceName() const { return comparison_.Name(); }
    std::string ReferenceFileName() const { return comparison_.FileName(); }
    std::string ReferenceCarName() const { return comparison_.CarName(); }
    // True when the row's text differs from the reference's value.
    bool DiffersFromReference(int index) const;
    int DifferenceCount() const;
    using CarDifference = Comparison::CarDifference;
    std::optional<CarDifference> NextDifferingCar(int direction) const
    {
        return comparison_.NextDifferingCar(Page(), direction);
    }

    // Any field of any car, as the views other than the page show it
    // (cars_document_fields.cpp). The key of the page's field gives the page's text.
    // The stored record of a characteristic: the page's (good only until the
    // page loads another), else read from the file's bytes as kept or from
    // the file; null when it cannot be read.
    std::shared_ptr<const CharacteristicRecord> StoredRecord(std::size_t car, CharacteristicChoice choice) const;
    // The field's text as the user now has it: typed, edited, else the stored
    // value's; none when its characteristic cannot be read.
    std::optional<std::string> FieldText(const FieldKey& key) const;
    // True when Save would change the field's bytes or refuse its text.
    bool FieldChanged(const FieldKey& key) const;
    // True when the last Save refused the field's text, until it is edited again.
    bool FieldRefused(const FieldKey& key) const { return refused_.contains(key); }
    // The note of an unusual value of a number field, once the ranges are read.
    std::optional<std::string> FieldUnusual(const FieldKey& key) const;
    // The comparison's values for a characteristic of any car (as the page
    // would show them with that car on it); none without a comparison or reference.
    std::optional<ValueTable> ReferenceValuesOf(std::size_t car, CharacteristicChoice choice);
    // Every field with an edit, of every car, the page's included.
    QList<FieldKey> EditedKeys() const;


signals:
    // A new index: another file, the same file read again or rewritten, or none.
    void databaseChanged();
    // Another car or characteristic on the page, or the same loaded again.
    void characteristicLoaded();
    // The texts or marks of these fields of any cars changed: typed, edited,
    // undone, taken, refused, saved. An empty list: nothing but the counts.
    void fieldsChanged(const QList<tavo::FieldKey>& keys);
    // A step was undone or redone; these are its fields.
    void historyStepped(const QList<tavo::FieldKey>& keys);
    // The comparison's reference is another, or shows other values.
    void referenceChanged();
    // The same database is open under another path (Save as).
    void pathChanged();
    // Another program changed the open file (a watcher noticed it), or the
    // document learned that it did: see outsideChange().
    void outsideChangeChanged();
    // A command wrote the open file (Save as: the file it is now). `backup`
    // names the copy of the file as it was that this write kept, and is empty
    // when it kept none.
    void written(const QString& backup);
    // The file's ranges were read, or could not be, or are no longer known.
    void rangesChanged();

private:
    friend class ValueEdit;
    // Puts texts into fields without a step: the history's own redo and undo.
    // A step none of whose fields is on the page brings its car there first,
    // when `bringOnPage`.
    void PutTexts(const std::vector<FieldChange>& changes, bool after, bool bringOnPage = true);
    void PinHistory(const std::map<FieldKey, std::string>& stored);
    void PushStep(const QString& name, FieldTexts after);
    void PushStep(const QString& name, const std::vector<std::pair<int, std::string>>& rows);
    std::optional<std::string> EditOf(const FieldKey& key) const;
    void BringOnPage(const FieldKey& key);
    // The page's edits kept as edits of its characteristic, before another is loaded.
    void KeepPageEdits();
    void TakeKeptEdits();
    // The edits of characteristics not on the page, one group per characteristic.
    struct OffPageEdits {
        std::size_t car = 0;
        CharacteristicChoice choice = CharacteristicChoice::First;
        std::vector<std::pair<int, std::string*>> texts;
        std::optional<Characteristic> read;  // as a write's own opening of the file read it, once
    };
    std::vector<OffPageEdits> GroupOffPageEdits();
    Status AddOffPageEdits(EditBatch& batch, const std::vector<OffPageEdits>& groups, bool byPlace);
    // Each carried edit's record as the file now holds it, for Save's check.
    void NoteCarriedRecords();
    // A write makes the values it writes the stored ones: the steps of the
    // history that stand for the stored value of such a field by none keep
    // the text it had before, so that undo still brings it back. The records
    // the write read itself (`read`) are not read again.
    std::map<FieldKey, std::string> StoredTextsOfHistory(const std::vector<OffPageEdits>& read) const;

    Status Load();
    void ClearCharacteristic();
    Status ReadIndexAgain();
    Error GoneError() const;
    // The file system the open database is read from: its content as kept, once the file is gone.
    struct ReadFrom {
        FileSystem& fs;
        std::filesystem::path path;
    };
    ReadFrom ReadFileSystem(std::optional<KeptFileSystem>& kept) const;
    Status SelectAgain(int row, CharacteristicChoice choice);
    void TakeIndex(CarIndex index);
    void LoadReference();
    ComparedPage Page() const;
    const CarEntry* CurrentEntry() const;
    enum class WriteTarget { ReadFile, ChangedFile, OtherFile };
    Result<SaveResult> WriteChanged(WriteTarget target, const std::filesystem::path& other = {});
    void RefuseOnPage(SaveResult& result, QList<FieldKey>& rows);
    void RefuseOffPage(const EditBatch& batch, std::vector<OffPageEdits>& groups, SaveResult& result, QList<FieldKey>& rows);
    void ReloadAfterWrite(const std::vector<int>& changed);
    void DropEdits(const std::vector<FieldKey>& keys);
    void SetOutsideChange(std::optional<Error> change);
    void NoteOwnWrite();
    WriteOptions StartWrite();
    void ReadRanges();
    QString EndWrite();  // the backup this write kept, if any

    FileSystem& fs_;
    FirstWrites firstWrites_;
    RangesReader* ranges_ = nullptr;
    std::filesystem::path programDirectory_;
    LabelFile labelFile_;
    LabelTable labels_;

    std::optional<std::filesystem::path> databasePath_;
    CarIndex carIndex_;
    // The content of the open file as the last reading of its ranges found it,
    // whose index is carIndex_; none until then, and for a file not to be kept.
    RangesReader::Content keptContent_;
    int currentCar_ = -1;
    CharacteristicChoice choice_ = CharacteristicChoice::First;
    std::optional<Characteristic> shown_;
    std::optional<Error> loadFailure_;
    ValueTable stored_;   // the stored record's texts, decoded once per load
    ValueTable values_;   // the committed texts
    std::optional<std::pair<int, std::string>> pending_;
    QList<FieldKey> lastPut_;  // the fields of the last step put, for historyStepped
    std::set<FieldKey> refused_;
    // ChangedRows, judged once after each change of the page's texts.
    mutable std::optional<std::vector<int>> changedRows_;
    // The committed texts of the changed fields of characteristics not on the
    // page, and of each one whose record the document read: a hash of that
    // record, for Save's check that the file still holds it, and the texts as
    // read of the fields edited then, for the question about fields another
    // program changed too.
    std::map<FieldKey, std::string> edits_;
    struct EditedRecord {
        std::size_t hash = 0;
        std::map<int, std::string> read;
    };
    std::map<std::pair<std::size_t, CharacteristicChoice>, EditedRecord> editedRecords_;
    QUndoStack* undoStack_ = nullptr;
    FileWatch* watch_ = nullptr;
    std::optional<Error> outsideChange_;

    MakeNames makeNames_;

    Comparison comparison_;

    // Stored records of characteristics not on the page, read for the views
    // of any car; forgotten whenever the file may have changed.
    struct RecordCache;
    std::unique_ptr<RecordCache> records_;
    void ForgetStoredRecords();
    void ForgetPassReads() const;  // the file and the window of one pass of the event loop
};


} // namespace document
} // namespace tavo::ui

Q_DECLARE_METATYPE(tavo::FieldKey)
