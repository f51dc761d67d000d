// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/database/car_database.h"
#include "core/database/car_index.h"
#include "core/database/field_key.h"
#include "core/io/file_rewrite.h"
#include "core/io/file_system.h"
#include "core/record/characteristic_record.h"
#include "core/record/value_check.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavo {
inline namespace database {

// The texts given for one characteristic, as typed on the page or read from a
// table: a row without a text keeps its field as it is.
struct CharacteristicEdits {
    std::size_t car = 0;  // index into the database's cars
    CharacteristicChoice choice = CharacteristicChoice::First;
    std::array<std::optional<std::string>, ParameterCount> texts;
};

// A row whose text differs from the one shown for its stored value.
struct ValueChange {
    FieldKey key;
    std::string before;   // as the page shows the stored value
    std::string after;    // as given, points turned into commas in the number rows
};

// Edits of any number of characteristics of one vehicles.bin, written in one
// crash-safe rewrite or not at all. Each text goes through the rule of Save: a
// text that is the one shown for its stored value keeps the field's exact
// bytes; any other is checked and encoded. Only the new bytes of the fields
// are kept in memory, so a batch grows with its changes, not with the file.
// The window's Save, and the command line's set and apply, all write through it.
class EditBatch {
public:
    // Opens the database, read with positioned reads, and scans its index
    // through pieces read ahead on a few threads (parallel_read_ahead_source.h).
    // The file stays open until Write or the end of the batch.
    static Result<EditBatch> Open(FileSystem& fs, const std::filesystem::path& database);

    EditBatch(EditBatch&&) noexcept;
    EditBatch& operator=(EditBatch&&) noexcept;
    ~EditBatch();

    const std::filesystem::path& path() const { return path_; }
    const std::string& fileName() const { return fileName_; }
    const CarIndex& index() const { return index_; }
    const ByteSource& file() const;

    // The characteristic as the file holds it now.
    Result<Characteristic> Load(std::size_t car, CharacteristicChoice choice) const;

    // The texts of one characteristic of the file as it is now, typed or read
    // from a table. A text Save refuses, a text holding NUL (which would cut
    // it, even where the text before it is the stored one), and a
    // characteristic the car does not have, are collected as refusals
    // (ValueRefused, NoSecondCharacteristic, UnsupportedCarType); a file that
    // cannot be read, or a block Save would not write, is an error.
    Status Add(const CharacteristicEdits& edits);
    // The same over `read`, the characteristic as this batch's file holds it
    // (Load, or LoadCharacteristic on file()), which is not read again.
    Status Add(const Characteristic& read, const CharacteristicEdits& edits);
    // The same for a characteristic loaded earlier: refused unless the file
    // still holds it where and as it was loaded (CharacteristicChanged, and the
    // checks of the entry, type and first block size of LocateRecordToWrite).
    Status AddLoaded(const Characteristic& loaded, const ValueTable& values);

    // Byte edits, for the commands that carry bytes rather than texts (a patch,
    // a merge): the `removed` bytes of the file at `offset` give way to `bytes`,
    // an insertion where `removed` is 0. Several insertions at one offset keep
    // their order and go before a replacement that starts there; the same range
    // replaced again keeps its last bytes; any other overlap refuses the write.
    // The offsets are the file's as it is now; the caller has checked them.
    void ReplaceBytes(std::uint64_t offset, std::uint64_t removed, std::span<const std::uint8_t> bytes);
    // The same with bytes that the write copies from another source, which
    // must stay open until then: a block or a car of another file, never held in memory.
    void ReplaceBytes(std::uint64_t offset, std::uint64_t removed, const Piece& bytes);

    // Another file whose bytes the edits carry, or that they were decided on
    // (the mods of a merge). Like the database, it must still hold all that
    // was read from it once the new content is complete, else nothing is
    // written (SourceChangedWhileReading). It must stay open until the write,
    // which closes it.
    void ReadsFrom(ReadableFile& file, const std::filesystem::path& path);

    // In the order they were given.
    const std::vector<ValueChange>& changes() const { return changes_; }
    const std::vector<Error>& refusals() const { return refusals_; }
    // False when every change encodes to the bytes already stored (or there is none).
    bool ChangesBytes() const { return !edits_.empty(); }

    // Replaces the file with its new content in one crash-safe rewrite and
    // closes it. The first refusal, while there is one, is returned instead and
    // nothing is written; a batch that changes no byte writes nothing either.
    // A file another program changed since Open is refused (FileChangedWhileWriting).
    Status Write(const WriteOptions& options = {});
    // Writes the new content to another file instead (Save as), crash-safely,
    // replacing a file there; the database itself is only read. Written also
    // when no byte changes: it is a copy.
    Status WriteTo(const std::filesystem::path& target, const WriteOptions& options = {});

private:
    // `length` bytes from `from` of `source`, or of literal_ where `source` is null.
    struct Edit {
        std::uint64_t offset = 0;  // in the file
        std::uint64_t removed = 0;
        const ByteSource* source = nullptr;
        std::uint64_t from = 0;
        std::uint64_t length = 0;
    };

    EditBatch() = default;
    // `typed`: the texts come from outside (a table, a command line), where a
    // NUL is refused; the ValueTable of a window may carry a field's own NULs.
    Status Apply(const Characteristic& shown, std::size_t car, const std::array<const std::string*, ParameterCount>& texts,
                 bool typed);
    void Refuse(const Characteristic& shown, const InvalidValue& invalid);
    Result<PieceList> NewContent(const ByteSource& file, const MemorySource& literal) const;
    Status WriteContent(const std::filesystem::path& target, const WriteOptions& options);

    FileSystem* fs_ = nullptr;
    std::filesystem::path path_;
    std::string fileName_;
    std::unique_ptr<ReadableFile> file_;
    CarIndex index_;
    std::vector<ValueChange> changes_;
    std::vector<Error> refusals_;
    std::vector<Edit> edits_;
    std::vector<std::uint8_t> literal_;
    std::vector<SourceFile> otherSources_;
};

// Save of the characteristic a window loaded, through a batch of its own: the
// values whose text differs from the stored one are checked, encoded and
// written; the first refused value is the error. A file whose chain of entries
// no longer scans was changed by another program since (IndexChanged).
Status SaveCharacteristic(FileSystem& fs, const std::filesystem::path& database, const Characteristic& loaded,
                          const ValueTable& values, const WriteOptions& options = {});

} // namespace database
} // namespace tavo
