// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/table/table_record.h"

#include "core/database/edit_batch.h"

#include <array>
#include <vector>

namespace tavo {
inline namespace table {

// The records of a table turned into edits of the database's batch: each
// record names its car by position and name and its characteristic; its cells
// are the texts typed into the rows. The batch applies Save's rule and keeps
// the new bytes; every refusal, of the table's structure or of a value, is
// collected with the cell it comes from.
class TableChanges final : public TableSink {
public:
    explicit TableChanges(EditBatch& batch);

    Status Take(const TableRecord& record) override;
    void Refuse(TableRefusal refusal) override;
    std::optional<std::size_t> CarNamed(const TableCell& position, const TableCell& name) const override;

    // A CSV table's text rows are refused where they hold what a spreadsheet
    // made of the stored text (see SpreadsheetRewrote).
    void RefuseSpreadsheetRewrites() { refuseRewrites_ = true; }

    // The changes in file order: by car, characteristic and row.
    std::vector<ValueChange> SortedChanges() const;
    const std::vector<TableRefusal>& refusals() const { return refusals_; }
    // True when every refusal is the CSV guard's (TableRefusal::spreadsheetRewrite).
    bool OnlySpreadsheetRewrites() const;

private:
    std::optional<std::size_t> FindRecordCar(const TableRecord& record);
    std::optional<int> RecordCharacteristic(const TableRecord& record);
    bool FirstMention(const TableRecord& record, std::size_t k, int characteristic);
    bool FreeOfNul(const TableRecord& record);
    void TakeRefusals(const TableRecord& record, std::size_t from);
    void RefuseRewrites(const TableRecord& record, std::size_t from);

    EditBatch& batch_;
    bool refuseRewrites_ = false;
    std::vector<TableRefusal> refusals_;
    // The line that gave each car's characteristic 1 and 2; 0 while none has.
    std::vector<std::array<std::size_t, 2>> mentionedOn_;
};

} // namespace table
} // namespace tavo
