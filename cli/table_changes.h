#pragma once

#include "car_selection.h"
#include "table_record.h"

#include "core/file_system.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tavo::cli {

// One field that a table changes, with its text before and after.
struct TableChange {
    std::size_t car = 0;  // index into the database's cars
    int characteristic = 1;
    int row = 1;          // 1..100
    std::string before;   // as the page shows the stored value
    std::string after;    // as the table gives it, points turned into commas
};

// The records of a table applied to an open database by the rule of Save: a
// cell that shows the stored value leaves its field's bytes as they are; every
// other cell is checked and encoded as a typed value is. The new bytes are kept
// in memory, nothing is written until Write; every refusal is collected.
class TableChanges final : public TableSink {
public:
    explicit TableChanges(const OpenDatabase& database);

    Status Take(const TableRecord& record) override;
    void Refuse(TableRefusal refusal) override;

    // The changes in file order: by car, characteristic and row.
    std::vector<TableChange> SortedChanges() const;
    const std::vector<TableRefusal>& refusals() const { return refusals_; }
    // False when every change encodes to the bytes already stored (or there is none).
    bool ChangesBytes() const { return !patches_.empty(); }

    // Replaces the database with its new content in one crash-safe rewrite;
    // the database is closed by it.
    Status Write(FileSystem& fs) const;

private:
    // New bytes of the file: `length` bytes of `literal_` from `literalAt`, at `offset`.
    struct Patch {
        std::uint64_t offset = 0;
        std::size_t literalAt = 0;
        std::size_t length = 0;
    };

    std::optional<std::size_t> FindRecordCar(const TableRecord& record);
    std::optional<int> RecordCharacteristic(const TableRecord& record);
    bool FirstMention(const TableRecord& record, std::size_t k, int characteristic);
    std::optional<std::vector<int>> ChangedRows(const TableRecord& record, std::size_t k,
                                                const Characteristic& shown, const ValueTable& values);
    Status ApplyValues(const TableRecord& record, std::size_t k, const Characteristic& shown);
    void AddPatch(std::uint64_t offset, std::span<const std::uint8_t> bytes);

    const OpenDatabase& database_;
    std::vector<TableChange> changes_;
    std::vector<TableRefusal> refusals_;
    std::vector<Patch> patches_;
    std::vector<std::uint8_t> literal_;
    // The line that gave each car's characteristic 1 and 2; 0 while none has.
    std::vector<std::array<std::size_t, 2>> mentionedOn_;
};

} // namespace tavo::cli
