// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/table/table_changes.h"

#include "core/table/spreadsheet_rewrite.h"

#include "core/base/translation.h"
#include "core/messages/error_message.h"
#include "core/record/value_check.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <charconv>

namespace tavo {
inline namespace table {

namespace {

// The text of a cell that names a car or a characteristic, read as the game's
// names are: spaces around it do not count.
std::string_view Trimmed(const TableCell& cell)
{
    return TrimFixedName(cell.text);
}

std::optional<std::size_t> WholeNumber(std::string_view text)
{
    std::size_t number = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || fault != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

TableRefusal CellRefusal(const TableCell& cell, std::string reason)
{
    TableRefusal refusal;
    refusal.line = cell.line;
    refusal.column = cell.column;
    refusal.value = cell.text;
    refusal.reason = std::move(reason);
    return refusal;
}

// A refusal of a cell of a car that has been found.
TableRefusal CarCellRefusal(const TableCell& cell, std::size_t k, int characteristic, int row, std::string reason)
{
    TableRefusal refusal = CellRefusal(cell, std::move(reason));
    refusal.car = k;
    refusal.characteristic = characteristic;
    refusal.row = row;
    return refusal;
}

// A dump writes a name as the list shows it; a spreadsheet may trim the spaces
// around it. Both forms name the car, whatever spaces its stored name has.
bool NamesCar(const TableCell& cell, const std::string& systemName)
{
    return EqualsIgnoringCase(cell.text, systemName) || EqualsIgnoringCase(Trimmed(cell), TrimFixedName(systemName));
}

} // namespace

TableChanges::TableChanges(EditBatch& batch) : batch_(batch), mentionedOn_(batch.index().cars.size(), {0, 0}) {}

void TableChanges::Refuse(TableRefusal refusal)
{
    refusals_.push_back(std::move(refusal));
}

std::optional<std::size_t> TableChanges::CarNamed(const TableCell& position, const TableCell& name) const
{
    const CarIndex& index = batch_.index();
    const auto number = WholeNumber(Trimmed(position));
    if (!number || *number < 1 || *number > index.cars.size() || !NamesCar(name, index.cars[*number - 1].systemName))
        return std::nullopt;
    return *number - 1;
}

// A car is named by its position and must have the name given: a table of
// another file, or of this one before cars were added or moved, is refused.
std::optional<std::size_t> TableChanges::FindRecordCar(const TableRecord& record)
{
    const CarIndex& index = batch_.index();
    const std::size_t count = index.cars.size();
    const auto position = WholeNumber(Trimmed(record.position));
    if (!position || *position < 1) {
        Refuse(CellRefusal(record.position, TAVO_TR("TableRefusal", "номер машины — целое число от 1.")));
        return std::nullopt;
    }
    if (*position > count) {
        Refuse(CellRefusal(record.position,
                           Filled(TAVO_TR("TableRefusal", "машины с этим номером нет: в файле %1 машин %2."),
                                  {batch_.fileName(), std::to_string(count)})));
        return std::nullopt;
    }
    const std::size_t k = *position - 1;
    const std::string& name = index.cars[k].systemName;
    if (!NamesCar(record.name, name)) {
        Refuse(CellRefusal(record.name, Filled(TAVO_TR("TableRefusal",
                                                       "машина № %1 в файле %2 называется «%3»: таблица составлена "
                                                       "для другого файла или файл изменился после выгрузки."),
                                               {std::to_string(*position), batch_.fileName(), name})));
        return std::nullopt;
    }
    return k;
}

std::optional<int> TableChanges::RecordCharacteristic(const TableRecord& record)
{
    const std::string_view text = Trimmed(record.characteristic);
    if (text != "1" && text != "2") {
        Refuse(CellRefusal(record.characteristic, TAVO_TR("TableRefusal", "характеристика — 1 или 2.")));
        return std::nullopt;
    }
    return text == "1" ? 1 : 2;
}

// Two records of one characteristic would leave unclear which one counts.
bool TableChanges::FirstMention(const TableRecord& record, std::size_t k, int characteristic)
{
    std::size_t& line = mentionedOn_[k][static_cast<std::size_t>(characteristic - 1)];
    if (line == 0) {
        line = record.line;
        return true;
    }
    Refuse(CarCellRefusal(record.characteristic, k, characteristic, 0,
                          Filled(TAVO_TR("TableRefusal", "эта характеристика уже дана в строке %1."),
                                 {std::to_string(line)})));
    return false;
}

// A NUL in a cell would cut what it names ("roadster\0junk" would name roadster).
bool TableChanges::FreeOfNul(const TableRecord& record)
{
    bool free = true;
    const auto check = [&](const TableCell& cell) {
        if (cell.text.find('\0') == std::string::npos)
            return;
        Refuse(CellRefusal(cell, TAVO_TR("TableRefusal", "в ячейке есть знак NUL (\\0), а в значениях и именах его быть не может.")));
        free = false;
    };
    check(record.position);
    check(record.name);
    check(record.characteristic);
    for (const std::optional<TableCell>& value : record.values)
        if (value)
            check(*value);
    return free;
}

Status TableChanges::Take(const TableRecord& record)
{
    if (!FreeOfNul(record))
        return Ok();
    const auto k = FindRecordCar(record);
    if (!k)
        return Ok();
    const auto characteristic = RecordCharacteristic(record);
    if (!characteristic || !FirstMention(record, *k, *characteristic))
        return Ok();
    CharacteristicEdits edits;
    edits.car = *k;
    edits.choice = *characteristic == 1 ? CharacteristicChoice::First : CharacteristicChoice::Second;
    for (int i = 0; i < ParameterCount; ++i)
        if (record.values[i])
            edits.texts[i] = record.values[i]->text;
    const std::size_t before = batch_.refusals().size();
    const std::size_t changesBefore = batch_.changes().size();
    TAVO_TRY(batch_.Add(edits));
    TakeRefusals(record, before);
    if (refuseRewrites_)
        RefuseRewrites(record, changesBefore);
    return Ok();
}

void TableChanges::RefuseRewrites(const TableRecord& record, std::size_t from)
{
    const std::vector<ValueChange>& changed = batch_.changes();
    for (std::size_t c = from; c < changed.size(); ++c) {
        const ValueChange& change = changed[c];
        const FieldKey& key = change.key;
        if (!Parameter(key.index).isText() || !SpreadsheetRewrote(change.before, change.after))
            continue;
        TableRefusal refusal = CarCellRefusal(
            *record.values[static_cast<std::size_t>(key.index)], key.car, CharacteristicNumber(key.choice),
            key.index + 1,
            Filled(TAVO_TR("TableRefusal", "так таблица (LibreOffice Calc, Excel) переписывает текст «%1», прочтя "
                                           "его как число, дату или формулу; правьте книгу (dump --format xlsx) "
                                           "или, если замена задумана, дайте --texts-as-given."),
                   {change.before}));
        refusal.spreadsheetRewrite = true;
        refusal.stored = change.before;
        Refuse(std::move(refusal));
    }
}

// The batch's refusals of this record, each at its cell: a value's at the
// value, a characteristic the car does not have at the characteristic.
void TableChanges::TakeRefusals(const TableRecord& record, std::size_t from)
{
    const std::vector<Error>& refused = batch_.refusals();
    for (std::size_t r = from; r < refused.size(); ++r) {
        const Error& error = refused[r];
        const std::size_t k = error.car ? error.car->position : 0;
        if (error.problem == Problem::ValueRefused && error.row) {
            const int row = *error.row + 1;
            Refuse(CarCellRefusal(*record.values[static_cast<std::size_t>(*error.row)], k,
                                  error.block == Block::Second ? 2 : 1, row,
                                  ValueFaultReason(*error.row, error.fault.value_or(ValueFault::NotANumber),
                                                   error.character)));
        } else {
            Refuse(CarCellRefusal(record.characteristic, k, 0, 0, ErrorReason(error)));
        }
    }
}

bool TableChanges::OnlySpreadsheetRewrites() const
{
    return !refusals_.empty() && std::ranges::all_of(refusals_, &TableRefusal::spreadsheetRewrite);
}

std::vector<ValueChange> TableChanges::SortedChanges() const
{
    std::vector<ValueChange> sorted = batch_.changes();
    std::ranges::sort(sorted, {}, &ValueChange::key);
    return sorted;
}

} // namespace table
} // namespace tavo
