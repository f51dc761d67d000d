// SPDX-License-Identifier: GPL-3.0-or-later
// The table of all cars: its export into a workbook or a CSV table, and the
// import of such a table into the document as one step of the history.
#include "ui/window/form1.h"

#include "ui/common/texts.h"
#include "ui/document/cars_table_file.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace tavo::ui {
inline namespace window {

namespace {

// The refusals a message box lists; the rest are counted.
constexpr std::size_t ListedRefusals = 25;

std::filesystem::path TablePath(const QString& chosen)
{
    return PathFromUtf8(chosen.toStdString());
}

// A table of thousands of cars takes seconds to write or read: the pointer says so meanwhile.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

Result<CarsTableImport> ReadTable(const CarsDocument& document, const QString& chosen, bool textsAsGiven)
{
    const BusyCursor busy;
    return ReadCarsTable(document, TablePath(chosen), textsAsGiven);
}

} // namespace

void Form1::ExportAllCars()
{
    const std::optional<std::filesystem::path>& open = session_.databasePath();
    if (!open)
        return;
    FileDialogSpec spec = DialogAt({tr("Экспорт всех машин в таблицу"),
                                    tr("Книга Excel (*.xlsx);;Таблица CSV (*.csv)"), {}, {}, false, true,
                                    QStringLiteral("xlsx")},
                                   tableExportDialogName_);
    if (tableExportDialogName_.isEmpty())
        spec.fileName = QDir(spec.directory).filePath(QFileInfo(FromUtf8(PathToUtf8(*open))).completeBaseName() +
                                                      QStringLiteral(".xlsx"));
    const std::optional<QString> chosen = interaction_.SaveFile(spec);
    if (!chosen)
        return;
    tableExportDialogName_ = *chosen;
    const Result<std::size_t> exported = [&] {
        const BusyCursor busy;
        return ExportCarsTable(session_, TablePath(*chosen), TableFormatOf(TablePath(*chosen)));
    }();
    if (!exported) {
        Report(exported.error());
        return;
    }
    notice_.clear();
    QString done = tr("все машины выгружены в таблицу «%1»").arg(QFileInfo(*chosen).fileName());
    if (session_.IsModified())
        done = tr("%1; несохранённых изменений в ней нет — в таблице значения из файла").arg(done);
    if (*exported > 0)
        done = tr("%1; ячеек, которые таблица прочтёт как формулы: %2 — их сохраняет как тексты книга xlsx")
                   .arg(done)
                   .arg(*exported);
    NoteWritten(done);
}

void Form1::ImportTable()
{
    if (!session_.databasePath())
        return;
    const std::optional<QString> chosen = interaction_.OpenFile(
        DialogAt({tr("Импорт таблицы"),
                  tr("Таблицы (*.xlsx *.csv);;Книга Excel (*.xlsx);;Таблица CSV (*.csv)"), {}, {}, true, false, {}},
                 tableImportDialogName_));
    if (!chosen)
        return;
    tableImportDialogName_ = *chosen;
    Result<CarsTableImport> read = ReadTable(session_, *chosen, false);
    if (read && read->onlySpreadsheetRewrites && AllowSpreadsheetTexts(*read))
        read = ReadTable(session_, *chosen, true);
    if (!read) {
        Report(read.error());
        return;
    }
    TakeTable(*read);
}

// The CSV guard refused only texts a spreadsheet may have rewritten: the user
// says whether they are meant.
bool Form1::AllowSpreadsheetTexts(const CarsTableImport& read)
{
    QString question = tr("В таблице CSV «%1» есть тексты, которые могла переписать таблица (LibreOffice Calc, "
                          "Excel):")
                           .arg(FromUtf8(read.fileName));
    question += u'\n' + RefusalList(read);
    question += QStringLiteral("\n\n") +
                tr("Если замена задумана, взять эти тексты такими, как они даны? Чтобы таблица не меняла тексты, "
                   "правьте книгу xlsx.");
    return interaction_.Confirm(question);
}

QString Form1::RefusalList(const CarsTableImport& read) const
{
    QStringList lines;
    for (std::size_t k = 0; k < read.refusals.size() && k < ListedRefusals; ++k)
        lines.append(TableRefusalText(read, read.refusals[k], session_.carIndex(), session_.labels()));
    if (read.refusals.size() > ListedRefusals)
        lines.append(tr("… и ещё %n", nullptr, static_cast<int>(read.refusals.size() - ListedRefusals)));
    return lines.join(u'\n');
}

// What the table changes becomes one step of the history, or it is said why nothing changes.
void Form1::TakeTable(const CarsTableImport& read)
{
    const QString name = FromUtf8(read.fileName);
    notice_.clear();
    if (!read.refusals.empty()) {
        ShowStatus();
        interaction_.ShowError(
            tr("Таблица «%1» не загружена: отказов %n — ничего не изменено.", nullptr,
               static_cast<int>(read.refusals.size()))
                .arg(name) +
            QStringLiteral("\n\n") + RefusalList(read));
        return;
    }
    if (read.texts.empty()) {
        notice_ = tr("в таблице «%1» нет изменений").arg(name);
        ShowStatus();
        return;
    }
    session_.EditFields(tr("импорт таблицы «%1»").arg(name), read.texts);
    // The status line counts the changed fields and cars already; Save writes them.
    notice_ = tr("из таблицы «%1» взято значений: %2").arg(name).arg(read.texts.size());
    ShowStatus();
}

} // namespace window
} // namespace tavo::ui
