// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/frozen_table_view.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <algorithm>

namespace tavo::ui {
inline namespace table {

namespace {

// The height of section `logical` showing `text` wrapped in its width: the style's own
// height of one line, and the lines beyond it.
int SectionHeight(const QHeaderView& header, int logical, const QString& text)
{
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.section = logical;
    option.text = QStringLiteral("0");
    option.textAlignment = header.defaultAlignment();
    const int oneLine = header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header).height();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, &option, &header);
    // The section of the current column paints its label bold, which wraps sooner.
    QFont bold = header.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int width = std::max(1, header.sectionSize(logical) - 2 * margin);
    const int textHeight =
        metrics.boundingRect(QRect(0, 0, width, 1 << 16), static_cast<int>(header.defaultAlignment()), text).height();
    return oneLine + std::max(0, textHeight - metrics.height());
}

} // namespace

FrozenTableView::FrozenTableView(int fixedColumns, QWidget* parent)
    : QTableView(parent), fixedColumns_(fixedColumns), fixed_(new QTableView(this))
{
    setHorizontalScrollMode(ScrollPerPixel);
    fixed_->setObjectName(QStringLiteral("fixedColumns"));
    fixed_->setFocusPolicy(Qt::NoFocus);
    fixed_->verticalHeader()->hide();
    fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setEditTriggers(NoEditTriggers);
    fixed_->setFrameShape(QFrame::NoFrame);
    viewport()->stackUnder(fixed_);
}

void FrozenTableView::Freeze()
{
    fixed_->setModel(model());
    fixed_->setSelectionModel(selectionModel());
    fixed_->setSelectionMode(selectionMode());
    fixed_->setSelectionBehavior(selectionBehavior());
    fixed_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    fixed_->verticalHeader()->setMinimumSectionSize(verticalHeader()->minimumSectionSize());
    QHeaderView& header = *fixed_->horizontalHeader();
    header.setDefaultAlignment(horizontalHeader()->defaultAlignment());
    header.setSortIndicatorShown(false);
    header.setSectionsClickable(true);
    for (int column = 0; column < model()->columnCount(); ++column)
        fixed_->setColumnHidden(column, column >= fixedColumns_);
    for (int column = 0; column < fixedColumns_; ++column)
        fixed_->setColumnWidth(column, columnWidth(column));

    // Widths set in either header are those of both.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < fixedColumns_) {
            fixed_->setColumnWidth(column, size);
            PlaceFixedView();
        }
    });
    connect(&header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < fixedColumns_ && columnWidth(column) != size)
            setColumnWidth(column, size);
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { fixed_->setRowHeight(row, size); });
    // A width, a hidden column or a label of another language changes the wrapping.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FrozenTableView::FitHeaderHeight);
    connect(model(), &QAbstractItemModel::headerDataChanged, this, &FrozenTableView::FitHeaderHeight);
    connect(model(), &QAbstractItemModel::modelReset, this, &FrozenTableView::FitHeaderHeight);
    connect(fixed_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixed_->verticalScrollBar(), &QScrollBar::setValue);
    connect(&header, &QHeaderView::sectionClicked, this, &FrozenTableView::SortFromFixedHeader);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, &header,
            [&header](int section, Qt::SortOrder order) { header.setSortIndicator(section, order); });
    connect(fixed_, &QTableView::doubleClicked, this, &FrozenTableView::fixedCellActivated);
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() < fixedColumns_)
            emit fixedCellActivated(index);
    });
    FitHeaderHeight();
    fixed_->show();
}

void FrozenTableView::FitHeaderHeight()
{
    const QHeaderView& header = *horizontalHeader();
    int height = 0;
    for (int logical = 0; logical < header.count(); ++logical)
        if (!header.isSectionHidden(logical))
            height = std::max(height, SectionHeight(header, logical,
                                                    model()->headerData(logical, Qt::Horizontal).toString()));
    if (height > 0 && height != header.height())
        horizontalHeader()->setFixedHeight(height);
    PlaceFixedView();
}

void FrozenTableView::SortFromFixedHeader(int section)
{
    if (!isSortingEnabled())
        return;
    const QHeaderView& header = *horizontalHeader();
    const Qt::SortOrder order = header.sortIndicatorSection() == section && header.sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    sortByColumn(section, order);
}

int FrozenTableView::FixedWidth() const
{
    int width = 0;
    for (int column = 0; column < fixedColumns_; ++column)
        width += isColumnHidden(column) ? 0 : columnWidth(column);
    return width;
}

void FrozenTableView::PlaceFixedView()
{
    if (fixed_->model() == nullptr)
        return;
    for (int column = 0; column < fixedColumns_; ++column)
        fixed_->setColumnHidden(column, isColumnHidden(column));
    fixed_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    fixed_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), FixedWidth(),
                        viewport()->height() + horizontalHeader()->height());
}

void FrozenTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    PlaceFixedView();
}

void FrozenTableView::updateGeometries()
{
    QTableView::updateGeometries();
    PlaceFixedView();
}

void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    // A cell that lies under the fixed columns is scrolled out from under them.
    if (!index.isValid() || index.column() < fixedColumns_)
        return;
    const int hidden = FixedWidth() - visualRect(index).left();
    if (hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

} // namespace table
} // namespace tavo::ui
