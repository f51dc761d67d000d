// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/both_changed_dialog.h"

#include "ui/common/application.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tavo::ui {
inline namespace dialogs {

namespace {

enum Column { CarColumn, FieldColumn, ReadColumn, InFileColumn, TypedColumn, MineColumn, TheirsColumn, ColumnCount };

QTableWidgetItem* ReadOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setToolTip(text);
    return item;
}

// A radio button centred in its cell.
QWidget* CentredButton(QRadioButton* button, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button, 0, Qt::AlignCenter);
    return cell;
}

} // namespace

BothChangedDialog::BothChangedDialog(const QString& question, const std::vector<BothChangedField>& fields,
                                     QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BothChangedDialog"));
    setWindowTitle(ProgramTitle());
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(question, this);
    text->setObjectName(QStringLiteral("question"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);

    auto* table = new QTableWidget(static_cast<int>(fields.size()), ColumnCount, this);
    table->setObjectName(QStringLiteral("fields"));
    table->setHorizontalHeaderLabels({tr("Машина"), tr("Параметр"), tr("Было при чтении"),
                                      tr("Сейчас в файле"), tr("Ваше значение"),
                                      tr("Оставить ваше"), tr("Взять из файла")});
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < static_cast<int>(fields.size()); ++row) {
        const BothChangedField& field = fields[static_cast<std::size_t>(row)];
        table->setItem(row, CarColumn, ReadOnlyItem(field.car));
        table->setItem(row, FieldColumn, ReadOnlyItem(field.field));
        table->setItem(row, ReadColumn, ReadOnlyItem(field.read));
        table->setItem(row, InFileColumn, ReadOnlyItem(field.inFile));
        table->setItem(row, TypedColumn, ReadOnlyItem(field.typed));
        auto* group = new QButtonGroup(this);
        auto* mine = new QRadioButton(table);
        mine->setObjectName(QStringLiteral("mine%1").arg(row));
        mine->setAccessibleName(tr("Оставить ваше значение %1").arg(field.typed));
        auto* theirs = new QRadioButton(table);
        theirs->setObjectName(QStringLiteral("theirs%1").arg(row));
        theirs->setAccessibleName(tr("Взять из файла значение %1").arg(field.inFile));
        group->addButton(mine, 1);
        group->addButton(theirs, 0);
        mine->setChecked(true);
        table->setCellWidget(row, MineColumn, CentredButton(mine, table));
        table->setCellWidget(row, TheirsColumn, CentredButton(theirs, table));
        choices_.push_back(group);
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setSectionResizeMode(FieldColumn, QHeaderView::Stretch);
    layout->addWidget(table);

    auto* all = new QHBoxLayout;
    auto* allMine = new QPushButton(tr("Все ваши"), this);
    allMine->setObjectName(QStringLiteral("allMine"));
    auto* allTheirs = new QPushButton(tr("Все из файла"), this);
    allTheirs->setObjectName(QStringLiteral("allTheirs"));
    connect(allMine, &QPushButton::clicked, this, [this] { ChooseAll(true); });
    connect(allTheirs, &QPushButton::clicked, this, [this] { ChooseAll(false); });
    all->addWidget(allMine);
    all->addWidget(allTheirs);
    all->addStretch();
    layout->addLayout(all);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* go = buttons->addButton(tr("Продолжить"), QDialogButtonBox::AcceptRole);
    go->setObjectName(QStringLiteral("proceed"));
    go->setDefault(true);
    buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Wide enough for the seven columns without a scroll bar where the screen allows.
    int width = table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth();
    for (int column = 0; column < ColumnCount; ++column)
        width += table->columnWidth(column);
    resize(std::max(width + 40, 560), std::min(200 + 30 * static_cast<int>(fields.size()), 520));
}

std::vector<bool> BothChangedDialog::keepMine() const
{
    std::vector<bool> mine;
    mine.reserve(choices_.size());
    for (const QButtonGroup* group : choices_)
        mine.push_back(group->checkedId() == 1);
    return mine;
}

void BothChangedDialog::ChooseAll(bool mine)
{
    for (QButtonGroup* group : choices_)
        group->button(mine ? 1 : 0)->setChecked(true);
}

} // namespace dialogs
} // namespace tavo::ui
