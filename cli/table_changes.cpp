#include "table_changes.h"

#include "output_format.h"

#include "core/cp1251.h"
#include "core/file_rewrite.h"
#include "core/value_check.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace tavo::cli {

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

std::string MissingCharacteristicReason(const CarEntry& car, std::size_t loaded)
{
    if (loaded == 0)
        return "the car has no characteristic: its type byte is " + std::to_string(car.typeAtScan) +
               ", neither 1 nor 2.";
    return "the car has one characteristic, so there is no characteristic 2.";
}

// Why a changed value is refused. A value box holds one line, so a line break
// in a cell is the mark of a damaged table (cells run together), never a value.
std::optional<std::string> ValueRefusalReason(int index, const std::string& text)
{
    if (text.find_first_of("\r\n") != std::string::npos)
        return "the cell holds a line break, and a value is one line.";
    if (const auto invalid = CheckChangedValue(index, text))
        return ValueFaultReason(*invalid);
    return std::nullopt;
}

// The changed fields whose encoding differs from the stored bytes (a changed
// text may encode to them, as "1500,0" does for 1500).
std::vector<ParameterInfo> ChangedFields(const CharacteristicRecord& before, const CharacteristicRecord& after,
                                       const std::vector<int>& changed)
{
    std::vector<ParameterInfo> fields;
    for (const int i : changed) {
        const ParameterInfo& field = Parameter(i);
        const auto at = static_cast<std::ptrdiff_t>(field.offset);
        const auto end = at + static_cast<std::ptrdiff_t>(FieldLength(field.kind));
        if (!std::equal(before.bytes.begin() + at, before.bytes.begin() + end, after.bytes.begin() + at))
            fields.push_back(field);
    }
    return fields;
}

} // namespace

TableChanges::TableChanges(const OpenDatabase& database)
    : database_(database), mentionedOn_(database.index.cars.size(), {0, 0})
{
}

void TableChanges::Refuse(TableRefusal refusal)
{
    refusals_.push_back(std::move(refusal));
}

// A car is named by its position and must have the name given: a table of
// another file, or of this one before cars were added or moved, is refused.
std::optional<std::size_t> TableChanges::FindRecordCar(const TableRecord& record)
{
    const std::size_t count = database_.index.cars.size();
    const auto position = WholeNumber(Trimmed(record.position));
    if (!position || *position < 1) {
        Refuse(CellRefusal(record.position, "a position is a whole number counting from 1."));
        return std::nullopt;
    }
    if (*position > count) {
        Refuse(CellRefusal(record.position, "there is no car at this position: " + database_.name + " holds " +
                                                std::to_string(count) + " cars."));
        return std::nullopt;
    }
    const std::size_t k = *position - 1;
    const std::string& name = database_.index.cars[k].systemName;
    if (!EqualsIgnoringCase(Trimmed(record.name), name)) {
        Refuse(CellRefusal(record.name, "car " + std::to_string(*position) + " of " + database_.name + " is named " +
                                            name + "; the table belongs to another file, or the file changed since "
                                                   "the dump."));
        return std::nullopt;
    }
    return k;
}

std::optional<int> TableChanges::RecordCharacteristic(const TableRecord& record)
{
    const std::string_view text = Trimmed(record.characteristic);
    if (text != "1" && text != "2") {
        Refuse(CellRefusal(record.characteristic, "a characteristic is 1 or 2."));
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
                          "this characteristic is given on line " + std::to_string(line) + " already."));
    return false;
}

Status TableChanges::Take(const TableRecord& record)
{
    const auto k = FindRecordCar(record);
    if (!k)
        return Ok();
    const auto characteristic = RecordCharacteristic(record);
    if (!characteristic || !FirstMention(record, *k, *characteristic))
        return Ok();
    const CarEntry& car = database_.index.cars[*k];
    TAVO_TRY_ASSIGN(auto all, LoadAllCharacteristics(database_, car));
    if (static_cast<std::size_t>(*characteristic) > all.size()) {
        Refuse(CarCellRefusal(record.characteristic, *k, 0, 0, MissingCharacteristicReason(car, all.size())));
        return Ok();
    }
    return ApplyValues(record, *k, (all)[static_cast<std::size_t>(*characteristic - 1)]);
}

// The rows whose cells differ from the values shown, each checked as Save
// checks a typed value; nothing when one of them is refused.
std::optional<std::vector<int>> TableChanges::ChangedRows(const TableRecord& record, std::size_t k,
                                                          const Characteristic& shown, const ValueTable& values)
{
    std::vector<int> changed;
    bool refused = false;
    for (int i = 0; i < ParameterCount; ++i) {
        if (!record.values[i] || ShowsStoredValue(*shown.record, i, values[i]))
            continue;
        if (auto reason = ValueRefusalReason(i, values[i])) {
            Refuse(CarCellRefusal(*record.values[i], k, CharacteristicNumber(shown.choice), i + 1, std::move(*reason)));
            refused = true;
        } else {
            changed.push_back(i);
        }
    }
    if (refused)
        return std::nullopt;
    return changed;
}

Status TableChanges::ApplyValues(const TableRecord& record, std::size_t k, const Characteristic& shown)
{
    ValueTable values;
    for (int i = 0; i < ParameterCount; ++i)
        values[i] = record.values[i] ? record.values[i]->text : FieldText(*shown.record, i);
    ReplaceDecimalPoints(values);
    const auto changed = ChangedRows(record, k, shown, values);
    if (!changed || changed->empty())
        return Ok();
    CharacteristicRecord encoded = *shown.record;
    const Status checked = EncodeRecord(values, encoded);
    if (!checked) {  // cannot happen: ChangedRows refuses whatever the encoder would
        Refuse(CellRefusal(record.characteristic, ErrorMessage(checked.error())));
        return Ok();
    }
    for (const int i : *changed)
        changes_.push_back({k, CharacteristicNumber(shown.choice), i + 1, ShownText(FieldText(*shown.record, i)),
                            values[i]});
    const std::vector<ParameterInfo> fields = ChangedFields(*shown.record, encoded, *changed);
    if (fields.empty())
        return Ok();
    TAVO_TRY_ASSIGN(const std::uint64_t offset, LocateRecord(database_, shown));
    for (const ParameterInfo& field : fields)
        AddPatch(offset + field.offset, std::span(encoded.bytes).subspan(field.offset, FieldLength(field.kind)));
    return Ok();
}

// Only the new bytes of the fields are kept, so that memory grows with the
// changes, not with the number of records changed.
void TableChanges::AddPatch(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    patches_.push_back({offset, literal_.size(), bytes.size()});
    literal_.insert(literal_.end(), bytes.begin(), bytes.end());
}

std::vector<TableChange> TableChanges::SortedChanges() const
{
    std::vector<TableChange> sorted = changes_;
    std::sort(sorted.begin(), sorted.end(), [](const TableChange& a, const TableChange& b) {
        return std::tie(a.car, a.characteristic, a.row) < std::tie(b.car, b.characteristic, b.row);
    });
    return sorted;
}

Status TableChanges::Write(FileSystem& fs) const
{
    std::vector<Patch> patches = patches_;
    std::sort(patches.begin(), patches.end(), [](const Patch& a, const Patch& b) { return a.offset < b.offset; });
    const MemorySource literal(literal_);
    ReadableFile& file = *database_.file;
    PieceList pieces;
    std::uint64_t at = 0;
    for (const Patch& patch : patches) {
        pieces.Copy(file, at, patch.offset - at);
        pieces.Copy(literal, patch.literalAt, patch.length);
        at = patch.offset + patch.length;
    }
    pieces.Copy(file, at, file.Size() - at);
    ReadableFile* sources[] = {&file};
    return RewriteFile(fs, database_.path, pieces.pieces(), sources);
}

} // namespace tavo::cli
