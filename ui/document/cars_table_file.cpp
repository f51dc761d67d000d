// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document/cars_table_file.h"

#include "core/database/edit_batch.h"
#include "core/messages/error_message.h"
#include "core/record/typed_text.h"
#include "core/table/csv_dump.h"
#include "core/table/csv_table.h"
#include "core/table/table_changes.h"
#include "core/table/table_text.h"
#include "core/text/cp1251.h"
#include "workbook/workbook_dump.h"
#include "workbook/workbook_table.h"

#include <QCoreApplication>

#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <variant>

namespace tavo::ui {
inline namespace document {

namespace {

// Above the CSV table of the largest database the game's format can describe:
// only a file that is no table is refused for its size.
constexpr std::uint64_t LargestTable = std::uint64_t{1} << 30;

// The sentences of a table read into the document.
struct TableText {
    Q_DECLARE_TR_FUNCTIONS(CarsTable)
};

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Result<std::string> ReadTableBytes(FileSystem& fs, const std::filesystem::path& table)
{
    TAVO_TRY_ASSIGN(std::unique_ptr<ReadableFile> file, fs.OpenForReading(table));
    if (file->Size() > LargestTable)
        return Error(Problem::FileTooLarge)
            .InFile(PathToUtf8(table))
            .Sized(static_cast<std::int64_t>(file->Size()))
            .Against(static_cast<std::int64_t>(LargestTable));
    std::string bytes(static_cast<std::size_t>(file->Size()), '\0');
    const Status read = file->ReadAt(0, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
    const Status closed = file->Close();
    TAVO_TRY(read);
    TAVO_TRY(closed);
    return bytes;
}

// A CSV table as UTF-8; one that is no UTF-8 is read as Windows-1251.
Status ReadCsv(std::string bytes, TableChanges& changes)
{
    auto text = DecodeTableText(bytes, TableEncoding::Utf8);
    if (std::holds_alternative<TableRefusal>(text)) {
        auto windows = DecodeTableText(std::move(bytes), TableEncoding::Windows1251);
        if (std::holds_alternative<std::string>(windows))
            text = std::move(windows);
    }
    if (auto* refusal = std::get_if<TableRefusal>(&text)) {
        changes.Refuse(std::move(*refusal));
        return Ok();
    }
    return ReadCsvTable(std::get<std::string>(text), changes);
}

// The table's changes that change bytes, as texts of the document's fields:
// another text of the stored value ("1,50" for 1,5) writes nothing and is left out.
Status TakeChanges(const EditBatch& batch, const std::vector<ValueChange>& changes, CarsTableImport& import)
{
    std::optional<std::pair<std::size_t, CharacteristicChoice>> loadedFor;
    std::optional<Characteristic> loaded;
    std::optional<std::size_t> lastCar;
    for (const ValueChange& change : changes) {
        const FieldKey& key = change.key;
        if (loadedFor != std::pair(key.car, key.choice)) {
            TAVO_TRY_ASSIGN(loaded, batch.Load(key.car, key.choice));
            loadedFor = std::pair(key.car, key.choice);
        }
        if (!loaded->record || !JudgeTypedText(*loaded->record, key.index, change.after).changesBytes)
            continue;
        import.texts.emplace_back(key, change.after);
        if (lastCar != key.car)
            ++import.cars;
        lastCar = key.car;
    }
    return Ok();
}

QString PlaceText(const CarsTableImport& import, const TableRefusal& refusal)
{
    const QString line = QString::number(refusal.line);
    const QString letters = Utf8(ColumnLetters(refusal.column));
    if (!import.sheet.empty()) {
        const QString sheet = Utf8(import.sheet);
        if (refusal.line != 0 && refusal.column != 0)
            return TableText::tr("лист «%1», ячейка %2").arg(sheet, letters + line);
        if (refusal.line != 0)
            return TableText::tr("лист «%1», строка %2").arg(sheet, line);
        return TableText::tr("лист «%1»").arg(sheet);
    }
    if (refusal.line != 0 && refusal.column != 0)
        return TableText::tr("строка %1, столбец %2 (%3)").arg(line, QString::number(refusal.column), letters);
    if (refusal.line != 0)
        return TableText::tr("строка %1").arg(line);
    return {};
}

QString FieldText(const TableRefusal& refusal, const CarIndex& index, const LabelTable& labels)
{
    if (!refusal.car || *refusal.car >= index.cars.size())
        return {};
    QString text = TableText::tr("машина № %1 «%2»")
                       .arg(*refusal.car + 1)
                       .arg(Utf8(std::string(TrimFixedName(index.cars[*refusal.car].systemName))));
    if (refusal.characteristic != 0)
        text = TableText::tr("%1, характеристика %2").arg(text).arg(refusal.characteristic);
    if (refusal.row >= 1 && refusal.row <= ParameterCount)
        text = TableText::tr("%1, параметр № %2 «%3»")
                   .arg(text)
                   .arg(refusal.row)
                   .arg(Utf8(labels[static_cast<std::size_t>(refusal.row - 1)]));
    return text;
}

} // namespace

TableFormat TableFormatOf(const std::filesystem::path& file)
{
    return EqualsIgnoringCase(PathToUtf8(file.extension()), ".csv") ? TableFormat::Csv : TableFormat::Workbook;
}

Result<std::size_t> ExportCarsTable(const CarsDocument& document, const std::filesystem::path& out, TableFormat format)
{
    const std::optional<std::filesystem::path>& database = document.databasePath();
    if (!database)
        return Error(Problem::CharacteristicNotLoaded);
    TAVO_TRY(document.CheckFileUnchanged());
    FileSystem& fs = document.fileSystem();
    const std::string name = PathToUtf8(*database);
    TAVO_TRY_ASSIGN(std::unique_ptr<ReadableFile> file, fs.OpenForReading(*database));
    TAVO_TRY_ASSIGN(const CarIndex index, BuildCarIndex(*file, name));
    const TableSource source{*file, name, *database, index};
    if (format == TableFormat::Csv)
        return WriteCsvTableFile(fs, source, document.labels(), out);
    TAVO_TRY(WriteWorkbook(fs, source, document.labels(), PathToUtf8(out)));
    return std::size_t{0};
}

Result<CarsTableImport> ReadCarsTable(const CarsDocument& document, const std::filesystem::path& table,
                                      bool textsAsGiven)
{
    const std::optional<std::filesystem::path>& database = document.databasePath();
    if (!database)
        return Error(Problem::CharacteristicNotLoaded);
    TAVO_TRY(document.CheckFileUnchanged());
    FileSystem& fs = document.fileSystem();
    TAVO_TRY_ASSIGN(EditBatch batch, EditBatch::Open(fs, *database));
    TAVO_TRY_ASSIGN(std::string bytes, ReadTableBytes(fs, table));
    CarsTableImport import;
    import.fileName = PathToUtf8(table.filename());
    TableChanges changes(batch);
    if (IsWorkbook(bytes)) {
        TAVO_TRY(ReadWorkbookTable(bytes, PathToUtf8(table), changes, import.sheet));
    } else {
        if (!textsAsGiven)
            changes.RefuseSpreadsheetRewrites();
        TAVO_TRY(ReadCsv(std::move(bytes), changes));
    }
    import.refusals = changes.refusals();
    import.onlySpreadsheetRewrites = changes.OnlySpreadsheetRewrites();
    if (import.refusals.empty())
        TAVO_TRY(TakeChanges(batch, changes.SortedChanges(), import));
    return import;
}

QString TableRefusalText(const CarsTableImport& import, const TableRefusal& refusal, const CarIndex& index,
                         const LabelTable& labels)
{
    QStringList parts;
    for (const QString& part : {PlaceText(import, refusal), FieldText(refusal, index, labels)})
        if (!part.isEmpty())
            parts.append(part);
    if (refusal.spreadsheetRewrite) {
        parts.append(TableText::tr("«%1» вместо «%2»: так таблица (LibreOffice Calc, Excel) переписывает текст, прочтя его как "
                        "число, дату или формулу.")
                         .arg(Utf8(VisibleText(refusal.value.value_or(std::string()))), Utf8(refusal.stored)));
        return parts.join(QStringLiteral(": "));
    }
    if (refusal.value)
        parts.append(TableText::tr("«%1»").arg(Utf8(VisibleText(*refusal.value))));
    parts.append(Utf8(refusal.reason));
    return parts.join(QStringLiteral(": "));
}

} // namespace document
} // namespace tavo::ui
