// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/table_edits.h"

#include "core/grid/tab_separated.h"
#include "core/messages/grid_message.h"

#include <QCoreApplication>

#include <algorithm>

namespace tavo::ui {
inline namespace table {

namespace {

QString StepName(const char* text)
{
    return QCoreApplication::translate("TableEdits", text);
}

} // namespace

TableEdit ChangeSelected(const std::vector<SelectedCell>& cells, const NumberOperation& operation)
{
    std::vector<NumberCell> numbers;
    numbers.reserve(cells.size());
    for (const SelectedCell& cell : cells)
        numbers.push_back({cell.key.index, cell.text});
    NumberChangeResult result = ChangeNumbers(numbers, operation);
    TableEdit edit;
    edit.name = StepName(QT_TRANSLATE_NOOP("TableEdits", "Изменение выделенных значений"));
    edit.textCells = result.textCells;
    for (ChangedText& changed : result.changed)
        edit.texts.emplace_back(cells[changed.cell].key, std::move(changed.text));
    for (ChangeRefusal& refusal : result.refused) {
        const SelectedCell& cell = cells[refusal.cell];
        edit.kept.push_back({cell.key, cell.car, std::move(refusal)});
    }
    return edit;
}

TableEdit SetSelected(const std::vector<SelectedCell>& cells, const std::string& text)
{
    TableEdit edit;
    edit.name = StepName(QT_TRANSLATE_NOOP("TableEdits", "Значение в выделенные ячейки"));
    for (const SelectedCell& cell : cells)
        edit.texts.emplace_back(cell.key, text);
    return edit;
}

TableEdit RevertSelected(const std::vector<SelectedCell>& cells)
{
    TableEdit edit;
    edit.name = StepName(QT_TRANSLATE_NOOP("TableEdits", "Возврат сохранённых значений"));
    for (const SelectedCell& cell : cells)
        edit.texts.emplace_back(cell.key, std::nullopt);
    return edit;
}

TableEdit Paste(std::string_view clipboard, const std::vector<GridCell>& selection, std::optional<GridCell> current,
                const PasteTable& table)
{
    TableEdit edit;
    edit.name = StepName(QT_TRANSLATE_NOOP("TableEdits", "Вставка"));
    auto placed = PlacePaste(ReadTabSeparated(clipboard), selection, current, table.shape);
    if (auto* refusal = std::get_if<PasteRefusal>(&placed)) {
        if (refusal->column >= 0 && static_cast<std::size_t>(refusal->column) < table.columnLabels.size())
            refusal->columnLabel = table.columnLabels[static_cast<std::size_t>(refusal->column)];
        edit.refusedPaste = std::move(*refusal);
        return edit;
    }
    for (PlacedText& cell : std::get<std::vector<PlacedText>>(placed))
        if (const std::optional<FieldKey> key = table.keyAt(cell.cell))
            edit.texts.emplace_back(*key, std::move(cell.text));
    return edit;
}

QString Copy(const std::vector<SelectedCell>& cells, const std::vector<std::string>& columnLabels,
             std::string_view lineEnd)
{
    std::vector<CopiedCell> copied;
    copied.reserve(cells.size());
    for (const SelectedCell& cell : cells)
        copied.push_back({cell.place.row, cell.place.column, cell.text, cell.isNumber});
    return QString::fromStdString(WriteTabSeparated(CopiedBlock(copied, columnLabels), lineEnd));
}

QStringList Notices(const TableEdit& edit, const LabelTable& labels, std::size_t shownCells)
{
    QStringList notices;
    if (edit.refusedPaste)
        notices << QString::fromStdString(PasteRefusalMessage(*edit.refusedPaste));
    for (std::size_t i = 0; i < std::min(edit.kept.size(), shownCells); ++i) {
        const KeptCell& kept = edit.kept[i];
        const int index = kept.key.index;
        const std::string label = index >= 0 && index < ParameterCount ? labels[static_cast<std::size_t>(index)] : "";
        notices << QString::fromStdString(ChangeRefusalMessage(kept.refusal, kept.car, label));
    }
    if (edit.kept.size() > shownCells)
        notices << QString::fromStdString(MoreCellsKeptMessage(edit.kept.size() - shownCells));
    if (edit.textCells > 0)
        notices << QString::fromStdString(TextCellsLeftMessage(edit.textCells));
    return notices;
}

} // namespace table
} // namespace tavo::ui
