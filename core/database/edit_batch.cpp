// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/edit_batch.h"

#include "core/base/translation.h"
#include "core/io/file_rewrite.h"
#include "core/io/parallel_read_ahead_source.h"
#include "core/io/read_ahead_source.h"
#include "core/record/typed_text.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <utility>

namespace tavo {
inline namespace database {

namespace {

Error CharacteristicError(Problem problem, const std::string& fileName, const Characteristic& shown)
{
    return Error(problem).InFile(fileName).OfCar(shown.car.ref());
}

// What Save refuses before it looks at any value: a car of another type, the
// second characteristic of a car that has one, a record that was not read.
std::optional<Error> UnsavableTarget(const std::string& fileName, const Characteristic& shown)
{
    if (!shown.knownType())
        return CharacteristicError(Problem::UnsupportedCarType, fileName, shown).WithValue(std::to_string(shown.carType));
    if (shown.carType == OneCharacteristic && shown.choice == CharacteristicChoice::Second)
        return CharacteristicError(Problem::NoSecondCharacteristic, fileName, shown);
    if (!shown.record)
        return CharacteristicError(Problem::CharacteristicNotLoaded, fileName, shown).InBlock(shown.block());
    return std::nullopt;
}

} // namespace

Result<EditBatch> EditBatch::Open(FileSystem& fs, const std::filesystem::path& database)
{
    EditBatch batch;
    batch.fs_ = &fs;
    batch.path_ = database;
    batch.fileName_ = PathToUtf8(database);
    TAVO_TRY_ASSIGN(batch.file_, fs.OpenForReading(database));
    // The entries lie back to back, so the scan reads the whole file, and hashes
    // it for the check before the rename: read ahead in pieces on a few threads,
    // not one read per car.
    TAVO_TRY_ASSIGN(batch.index_, BuildCarIndex(ParallelReadAheadSource(*batch.file_), batch.fileName_));
    return batch;
}

EditBatch::EditBatch(EditBatch&&) noexcept = default;
EditBatch& EditBatch::operator=(EditBatch&&) noexcept = default;
EditBatch::~EditBatch() = default;

const ByteSource& EditBatch::file() const
{
    return *file_;
}

Result<Characteristic> EditBatch::Load(std::size_t car, CharacteristicChoice choice) const
{
    return LoadCharacteristic(*file_, fileName_, index_.cars.at(car), choice);
}

Status EditBatch::Add(const CharacteristicEdits& edits)
{
    TAVO_TRY_ASSIGN(const Characteristic shown, Load(edits.car, edits.choice));
    return Add(shown, edits);
}

Status EditBatch::Add(const Characteristic& shown, const CharacteristicEdits& edits)
{
    if (std::optional<Error> refused = UnsavableTarget(fileName_, shown)) {
        refusals_.push_back(std::move(*refused));
        return Ok();
    }
    std::array<const std::string*, ParameterCount> texts{};
    for (int i = 0; i < ParameterCount; ++i)
        if (edits.texts[i])
            texts[i] = &*edits.texts[i];
    return Apply(shown, edits.car, texts, true);
}

Status EditBatch::AddLoaded(const Characteristic& loaded, const ValueTable& values)
{
    if (std::optional<Error> refused = UnsavableTarget(fileName_, loaded))
        return *refused;
    TAVO_TRY_ASSIGN(const std::uint64_t offset, LocateRecordToWrite(*file_, fileName_, loaded));
    CharacteristicRecord now;
    TAVO_TRY(file_->ReadAt(offset, now.bytes));
    if (now.bytes != loaded.record->bytes)
        return CharacteristicError(Problem::CharacteristicChanged, fileName_, loaded).InBlock(loaded.block());
    std::array<const std::string*, ParameterCount> texts{};
    for (int i = 0; i < ParameterCount; ++i)
        texts[i] = &values[i];
    return Apply(loaded, loaded.car.position, texts, false);
}

void EditBatch::Refuse(const Characteristic& shown, const InvalidValue& invalid)
{
    Error error = ValueError(invalid);
    error.InFile(fileName_).OfCar(shown.car.ref()).InBlock(shown.block());
    refusals_.push_back(std::move(error));
}

// The rule of Save (typed_text.h) on the given texts of one characteristic:
// the changed fields are written only when none of the texts is refused.
Status EditBatch::Apply(const Characteristic& shown, std::size_t car,
                        const std::array<const std::string*, ParameterCount>& texts, bool typed)
{
    const CharacteristicRecord& stored = *shown.record;
    std::vector<std::pair<int, TypedTextVerdict>> changed;
    bool refused = false;
    for (int i = 0; i < ParameterCount; ++i) {
        if (texts[i] == nullptr)
            continue;
        const std::string& text = *texts[i];
        if (typed && text.find('\0') != std::string::npos) {
            Refuse(shown, InvalidValue{i, text, ValueFault::HoldsNul, {}});
            refused = true;
            continue;
        }
        TypedTextVerdict verdict = JudgeTypedText(stored, i, text);
        if (verdict.refusal) {
            Refuse(shown, *verdict.refusal);
            refused = true;
        } else if (verdict.effect == TypedTextEffect::Encoded) {
            changed.emplace_back(i, std::move(verdict));
        }
    }
    if (refused || changed.empty())
        return Ok();

    bool changesBytes = false;
    for (auto& [i, verdict] : changed) {
        changesBytes = changesBytes || verdict.changesBytes;
        changes_.push_back({{car, shown.choice, i}, std::string(UpToFirstNul(FieldText(stored, i))),
                            std::move(verdict.text)});
    }
    if (!changesBytes)
        return Ok();
    // Only a field whose bytes change needs the block located, with every check Save makes there.
    TAVO_TRY_ASSIGN(const std::uint64_t offset, LocateRecordToWrite(*file_, fileName_, shown));
    for (const auto& [i, verdict] : changed)
        if (verdict.changesBytes)
            ReplaceBytes(offset + Parameter(i).offset, verdict.bytes.length, verdict.bytes.view());
    return Ok();
}

void EditBatch::ReplaceBytes(std::uint64_t offset, std::uint64_t removed, std::span<const std::uint8_t> bytes)
{
    edits_.push_back({offset, removed, nullptr, literal_.size(), bytes.size()});
    literal_.insert(literal_.end(), bytes.begin(), bytes.end());
}

void EditBatch::ReplaceBytes(std::uint64_t offset, std::uint64_t removed, const Piece& bytes)
{
    edits_.push_back({offset, removed, bytes.source, bytes.offset, bytes.length});
}

void EditBatch::ReadsFrom(ReadableFile& file, const std::filesystem::path& path)
{
    otherSources_.push_back({&file, path});
}

// The pieces of the new content: the file between the edits, each edit's
// bytes in its place. The same range given twice keeps its last bytes (a
// stable sort, then the last edit of each range); insertions at an offset keep
// their order, in front of a replacement there.
Result<PieceList> EditBatch::NewContent(const ByteSource& file, const MemorySource& literal) const
{
    std::vector<Edit> edits = edits_;
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return std::pair(a.offset, a.removed != 0) < std::pair(b.offset, b.removed != 0);
    });
    std::vector<Edit> last;
    for (const Edit& edit : edits) {
        const bool sameRange = !last.empty() && last.back().offset == edit.offset && last.back().removed == edit.removed;
        if (sameRange && edit.removed != 0)
            last.back() = edit;
        else
            last.push_back(edit);
    }
    PieceList pieces;
    std::uint64_t at = 0;
    for (const Edit& edit : last) {
        if (edit.offset < at || !RangeWithin(edit.offset, edit.removed, file.Size()))
            return Error(Problem::EditsOverlap).InFile(fileName_).At(edit.offset);
        pieces.Copy(file, at, edit.offset - at);
        pieces.Copy(edit.source != nullptr ? *edit.source : literal, edit.from, edit.length);
        at = edit.offset + edit.removed;
    }
    pieces.Copy(file, at, file.Size() - at);
    return pieces;
}

Status EditBatch::WriteContent(const std::filesystem::path& target, const WriteOptions& options)
{
    const MemorySource literal(literal_);
    // The pieces between many small edits are read through a window, not one read each.
    const ReadAheadSource file(*file_);
    TAVO_TRY_ASSIGN(PieceList pieces, NewContent(file, literal));
    // The index scan refuses an entry that ends beyond 2 GB: such a file could not be opened again.
    const std::uint64_t length = pieces.Length();
    if (length > LargestDatabaseLength && length > file_->Size())
        return Error(Problem::DatabaseWouldExceed2GB).InFile(PathToUtf8(target)).Sized(static_cast<std::int64_t>(length));
    // The database is the original, checked unchanged before it is replaced;
    // for another target it is one more file the pieces read from.
    const bool replacing = target == path_;
    std::vector<SourceFile> others;
    if (!replacing)
        others.push_back({file_.get(), path_});
    others.insert(others.end(), otherSources_.begin(), otherSources_.end());
    const RewriteSources sources{replacing ? file_.get() : nullptr, others};
    const Status written = RewriteFile(*fs_, target, pieces.pieces(), sources, options);
    file_.reset();
    return written;
}

Status EditBatch::Write(const WriteOptions& options)
{
    if (!refusals_.empty())
        return refusals_.front();
    if (!file_ || edits_.empty()) {
        file_.reset();
        return Ok();
    }
    return WriteContent(path_, options);
}

Status EditBatch::WriteTo(const std::filesystem::path& target, const WriteOptions& options)
{
    if (!refusals_.empty())
        return refusals_.front();
    if (!file_) {
        Error closed(Problem::FileOperationFailed);
        closed.InFile(fileName_).Because(0, TAVO_TR("SystemReason", "файл уже закрыт"));
        closed.operation = FileOperation::Read;
        return closed;
    }
    return WriteContent(target, options);
}

Status SaveCharacteristic(FileSystem& fs, const std::filesystem::path& database, const Characteristic& loaded,
                          const ValueTable& values, const WriteOptions& options)
{
    // The target is judged before the file is opened, as the page knows it.
    if (std::optional<Error> refused = UnsavableTarget(PathToUtf8(database), loaded))
        return *refused;
    Result<EditBatch> opened = EditBatch::Open(fs, database);
    if (!opened) {
        // The file scanned when the characteristic was loaded: a chain of
        // entries that no longer holds means another program changed it.
        if (opened.error().kind != ErrorKind::Malformed)
            return opened.error();
        return CharacteristicError(Problem::IndexChanged, PathToUtf8(database), loaded);
    }
    EditBatch& batch = *opened;
    TAVO_TRY(batch.AddLoaded(loaded, values));
    return batch.Write(options);
}

} // namespace database
} // namespace tavo
