// SPDX-License-Identifier: GPL-3.0-or-later
// The document's fields of any car, for the views that show more than the
// page: the table of every car, the car list's marks.
#include "ui/document/cars_document.h"

#include "ui/document/record_cache.h"

#include "core/database/parameter_help.h"
#include "core/record/typed_text.h"
#include "core/text/typed_number.h"

#include <QTimer>

namespace tavo::ui {
inline namespace document {

std::shared_ptr<const CharacteristicRecord> CarsDocument::StoredRecord(std::size_t car,
                                                                        CharacteristicChoice choice) const
{
    if (OnPage({car, choice, 0}))
        return {std::shared_ptr<void>(), &*shown_->record};  // the page's own, owned by the document
    if (!databasePath_ || car >= carIndex_.cars.size())
        return nullptr;
    const std::size_t slot = RecordCache::Slot(car, choice);
    if (const auto found = records_->records.find(slot); found != records_->records.end())
        return found->second;
    if (records_->records.size() >= RecordCache::Capacity)
        records_->records.clear();
    const CarEntry& entry = carIndex_.cars[car];
    const std::string fileName = PathToUtf8(*databasePath_);
    if (!records_->window) {
        // The content kept is that of the index the document has: no file to open for it.
        if (!keptContent_) {
            Result<std::unique_ptr<ReadableFile>> opened = fs_.OpenForReading(*databasePath_);
            if (!opened)
                return nullptr;
            records_->file = std::move(*opened);
        }
        records_->content = keptContent_;
        const ByteSource& source = keptContent_ ? static_cast<const ByteSource&>(*keptContent_) : *records_->file;
        records_->window = std::make_unique<ReadAheadSource>(source);
        QTimer::singleShot(0, this, [this] { ForgetPassReads(); });
    }
    Result<Characteristic> loaded = LoadCharacteristic(*records_->window, fileName, entry, choice);
    std::shared_ptr<const CharacteristicRecord> record;
    if (loaded && loaded->record)
        record = std::make_shared<const CharacteristicRecord>(*loaded->record);
    records_->records.emplace(slot, record);
    return record;
}

void CarsDocument::ForgetPassReads() const
{
    records_->window.reset();
    records_->file.reset();
    records_->content.reset();
}

void CarsDocument::ForgetStoredRecords()
{
    records_->records.clear();
    ForgetPassReads();
}

std::optional<std::string> CarsDocument::FieldText(const FieldKey& key) const
{
    if (OnPage(key))
        return Text(key.index);
    if (const auto edit = edits_.find(key); edit != edits_.end())
        return edit->second;
    const std::shared_ptr<const CharacteristicRecord> record = StoredRecord(key.car, key.choice);
    if (!record)
        return std::nullopt;
    return tavo::FieldText(*record, key.index);
}

bool CarsDocument::FieldChanged(const FieldKey& key) const
{
    if (OnPage(key))
        return Changed(key.index);
    const auto edit = edits_.find(key);
    if (edit == edits_.end())
        return false;
    const std::shared_ptr<const CharacteristicRecord> record = StoredRecord(key.car, key.choice);
    // An edit of a record that cannot be read is Save's to report.
    return !record || JudgeTypedText(*record, key.index, edit->second).ChangesField();
}

std::optional<std::string> CarsDocument::FieldUnusual(const FieldKey& key) const
{
    const ParameterRanges* ranges = ranges_->ranges();
    if (ranges == nullptr || !Parameter(key.index).isNumber())
        return std::nullopt;
    const std::optional<std::string> text = FieldText(key);
    const std::optional<double> value = text ? ReadTypedNumber(*text) : std::nullopt;
    if (!value)
        return std::nullopt;
    return UnusualValueNote(ranges->rows.at(static_cast<std::size_t>(key.index)), *value);
}

std::optional<ValueTable> CarsDocument::ReferenceValuesOf(std::size_t car, CharacteristicChoice choice)
{
    if (!comparison_.active())
        return std::nullopt;
    if (OnPage({car, choice, 0}))
        return comparison_.values();
    return comparison_.ValuesFor({fs_, databasePath_, carIndex_, static_cast<int>(car), choice});
}

QList<FieldKey> CarsDocument::EditedKeys() const
{
    QList<FieldKey> keys;
    keys.reserve(static_cast<qsizetype>(edits_.size() + ChangedRows().size()));
    for (const int i : ChangedRows())
        keys.append(KeyOf(i));
    for (const auto& [key, text] : edits_)
        keys.append(key);
    return keys;
}

} // namespace document
} // namespace tavo::ui
