// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/cars_table_window.h"

#include "ui/common/preferences.h"
#include "ui/common/texts.h"
#include "ui/common/window_design.h"
#include "ui/document/cars_document.h"
#include "ui/table/cars_table_model.h"
#include "ui/table/cars_table_sort.h"
#include "ui/table/change_selected_dialog.h"
#include "ui/table/frozen_table_view.h"
#include "ui/table/table_edits.h"

#include "core/grid/row_filter.h"
#include "core/messages/grid_message.h"
#include "core/record/parameter_table.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace tavo::ui {
inline namespace table {

namespace {

// The cells as the page's boxes are marked: the colours come with the model's
// data; a value unusual for this file gets the page's orange corner.
class CellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Ctrl+Return in a cell being typed into: its text for every selected cell.
    std::function<void(const QString&)> setAll;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* editor = qobject_cast<QLineEdit*>(watched);
        if (editor != nullptr && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                key->modifiers() == Qt::ControlModifier && setAll) {
                const QString text = editor->text();
                // The cell itself is one of the selection: the editor closes without a step of its own.
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                setAll(text);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!index.data(CarsTableModel::UnusualRole).isValid())
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(FromColorref(colours::UnusualMark)));
        const qreal side = std::max<qreal>(5, option.rect.height() / 3.0);
        const QPointF corner(option.rect.right(), option.rect.top());
        painter->drawPolygon(QPolygonF({corner, corner - QPointF(side, 0), corner + QPointF(0, side)}));
        painter->restore();
    }
};

// The groups of the parameter table, in the order of their first parameters.
std::vector<ParameterGroup> Groups()
{
    std::vector<ParameterGroup> groups;
    for (const ParameterInfo& parameter : Parameters())
        if (std::find(groups.begin(), groups.end(), parameter.group) == groups.end())
            groups.push_back(parameter.group);
    return groups;
}

} // namespace

CarsTableWindow::CarsTableWindow(CarsDocument& document, Preferences& preferences, QWidget* parent)
    : QMainWindow(parent, Qt::Window), document_(document), preferences_(preferences)
{
    setObjectName(QStringLiteral("carsTable"));
    setWindowTitle(tr("Таблица всех машин"));
    setAttribute(Qt::WA_DeleteOnClose);
    model_ = new CarsTableModel(document_, this);
    sorted_ = new CarsTableSort(this);
    sorted_->setSourceModel(model_);
    BuildView();
    BuildFilterBar();
    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("tableCounts"));
    statusBar()->addPermanentWidget(counts_);
    BuildMenus();
    ConnectViews();
    resize(1200, 700);
    RestoreLayout();
    ShowCounts();
    FollowPage();
}

void CarsTableWindow::BuildView()
{
    view_ = new FrozenTableView(CarsTableModel::FixedColumns, this);
    view_->setObjectName(QStringLiteral("carsTableView"));
    view_->setModel(sorted_);
    auto* delegate = new CellDelegate(view_);
    delegate->setAll = [this](const QString& text) { SetSelection(text); };
    view_->setItemDelegate(delegate);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    view_->setSortingEnabled(true);
    view_->sortByColumn(CarsTableModel::PositionColumn, Qt::AscendingOrder);
    // The direction is said in the header's text (cars_table_sort.h).
    view_->horizontalHeader()->setSortIndicatorShown(false);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    const int rowHeight = view_->fontMetrics().height() + 6;
    view_->verticalHeader()->setMinimumSectionSize(rowHeight);
    view_->verticalHeader()->setDefaultSectionSize(rowHeight);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView& header = *view_->horizontalHeader();
    // Long labels wrap in the header, as the painting of its sections lets them.
    header.setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    header.setDefaultSectionSize(view_->fontMetrics().horizontalAdvance(QStringLiteral("0000000,00")));
    // The position's five digits, and room for the sort indicator beside «№».
    view_->setColumnWidth(CarsTableModel::PositionColumn,
                          view_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 32);
    view_->setColumnWidth(CarsTableModel::NameColumn, view_->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 14);
    view_->setColumnWidth(CarsTableModel::CharacteristicColumn,
                          view_->fontMetrics().horizontalAdvance(CarsTableModel::tr("Хар.") + QStringLiteral("00")));
    view_->Freeze();
    view_->installEventFilter(this);
    setCentralWidget(view_);

    header.setContextMenuPolicy(Qt::CustomContextMenu);
    view_->fixedView().horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    for (QHeaderView* clicked : {&header, view_->fixedView().horizontalHeader()})
        connect(clicked, &QHeaderView::customContextMenuRequested, this, [this, clicked](const QPoint& at) {
            QMenu menu(this);
            BuildHeaderMenu(menu);
            menu.exec(clicked->mapToGlobal(at));
        });
}

// The filter box above the table; it filters a moment after the typing stops.
void CarsTableWindow::BuildFilterBar()
{
    QToolBar* bar = addToolBar(tr("Фильтр"));
    bar->setObjectName(QStringLiteral("tableFilterBar"));
    bar->setMovable(false);
    bar->addWidget(new QLabel(tr("Фильтр: "), bar));
    filter_ = new QLineEdit(bar);
    filter_->setObjectName(QStringLiteral("tableFilter"));
    filter_->setClearButtonEnabled(true);
    filter_->setPlaceholderText(tr("часть имени, или Скорость > 150 и Вес < 1200, или #4 > #5"));
    filter_->setToolTip(tr("Строки, у которых имя содержит слово, или столбец сравнивается со значением "
                           "или другим столбцом (>, <, >=, <=, =, <>); условия соединяются словом «и». "
                           "Столбец называют его подписью или номером строки: #1 … #100."));
    bar->addWidget(filter_);
    filterDelay_ = new QTimer(this);
    filterDelay_->setSingleShot(true);
    filterDelay_->setInterval(250);
    connect(filter_, &QLineEdit::textChanged, filterDelay_, qOverload<>(&QTimer::start));
    connect(filter_, &QLineEdit::returnPressed, this, &CarsTableWindow::ApplyFilter);
    connect(filterDelay_, &QTimer::timeout, this, &CarsTableWindow::ApplyFilter);
}

void CarsTableWindow::ConnectViews()
{
    shownWidths_.resize(model_->columnCount());
    for (int column = 0; column < model_->columnCount(); ++column)
        shownWidths_[column] = view_->columnWidth(column);
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (size > 0 && column < shownWidths_.size())
            shownWidths_[column] = size;
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { CurrentRowChanged(current); });
    connect(view_, &FrozenTableView::fixedCellActivated, this, &CarsTableWindow::pageRequested);
    connect(&document_, &CarsDocument::characteristicLoaded, this, &CarsTableWindow::FollowPage);
    connect(&document_, &CarsDocument::fieldsChanged, this, &CarsTableWindow::ShowCounts);
    connect(&document_, &CarsDocument::databaseChanged, this, &CarsTableWindow::ShowCounts);
    connect(sorted_, &QAbstractItemModel::rowsInserted, this, &CarsTableWindow::ShowCounts);
    connect(sorted_, &QAbstractItemModel::rowsRemoved, this, &CarsTableWindow::ShowCounts);
    connect(sorted_, &QAbstractItemModel::layoutChanged, this, &CarsTableWindow::ShowCounts);
}

CarsTableWindow::~CarsTableWindow()
{
    // The views go after this window's own parts: nothing they signal on the way reaches it.
    view_->selectionModel()->disconnect(this);
    disconnect(this, nullptr, nullptr, nullptr);
}

void CarsTableWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&Файл"));
    QAction* save = file->addAction(tr("&Сохранить"));
    save->setObjectName(QStringLiteral("tableSave"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &CarsTableWindow::saveRequested);
    file->addSeparator();
    QAction* close = file->addAction(tr("&Закрыть таблицу"));
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(close, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Правка"));
    QUndoStack& stack = document_.undoStack();
    undo_ = edit->addAction(HistoryItemText(tr("Отменить"), stack.undoText()));
    undo_->setObjectName(QStringLiteral("tableUndo"));
    undo_->setShortcuts(QKeySequence::Undo);
    redo_ = edit->addAction(HistoryItemText(tr("Повторить"), stack.redoText()));
    redo_->setObjectName(QStringLiteral("tableRedo"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undo_, &QAction::triggered, &document_, &CarsDocument::Undo);
    connect(redo_, &QAction::triggered, &document_, &CarsDocument::Redo);
    connect(&stack, &QUndoStack::undoTextChanged, undo_,
            [this](const QString& step) { undo_->setText(HistoryItemText(tr("Отменить"), step)); });
    connect(&stack, &QUndoStack::redoTextChanged, redo_,
            [this](const QString& step) { redo_->setText(HistoryItemText(tr("Повторить"), step)); });
    edit->addSeparator();
    QAction* copy = edit->addAction(tr("&Копировать"));
    copy->setObjectName(QStringLiteral("tableCopy"));
    copy->setShortcuts(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, &CarsTableWindow::CopySelection);
    QAction* paste = edit->addAction(tr("Вст&авить"));
    paste->setObjectName(QStringLiteral("tablePaste"));
    paste->setShortcuts(QKeySequence::Paste);
    connect(paste, &QAction::triggered, this, &CarsTableWindow::PasteClipboard);
    edit->addSeparator();
    QAction* change = edit->addAction(tr("&Изменить выделенные…"));
    change->setObjectName(QStringLiteral("tableChange"));
    connect(change, &QAction::triggered, this, &CarsTableWindow::ChangeSelection);
    QAction* revert = edit->addAction(tr("&Вернуть сохранённые значения"));
    revert->setObjectName(QStringLiteral("tableRevert"));
    connect(revert, &QAction::triggered, this, &CarsTableWindow::RevertSelection);
    // The same commands in the cells' context menu.
    view_->addActions({copy, paste, change, revert});
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    edit->addSeparator();
    QAction* find = edit->addAction(tr("&Фильтр"));
    find->setShortcuts(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        filter_->setFocus(Qt::ShortcutFocusReason);
        filter_->selectAll();
    });

    QMenu* go = menuBar()->addMenu(tr("П&ереход"));
    QAction* page = go->addAction(tr("Машина на &странице"));
    page->setObjectName(QStringLiteral("tableShowPage"));
    connect(page, &QAction::triggered, this, &CarsTableWindow::pageRequested);
    QAction* next = go->addAction(tr("&Следующее отличие"));
    next->setObjectName(QStringLiteral("tableNextDifference"));
    next->setShortcut(QKeySequence(Qt::Key_F3));
    connect(next, &QAction::triggered, this, [this] { GoToDifference(+1); });
    QAction* previous = go->addAction(tr("&Предыдущее отличие"));
    previous->setObjectName(QStringLiteral("tablePreviousDifference"));
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(previous, &QAction::triggered, this, [this] { GoToDifference(-1); });

    QMenu* columns = menuBar()->addMenu(tr("&Столбцы"));
    columns->setObjectName(QStringLiteral("tableColumns"));
    connect(columns, &QMenu::aboutToShow, this, [this, columns] {
        columns->clear();
        BuildHeaderMenu(*columns);
    });
}

// The columns shown and hidden: every group of the parameter table at once,
// or each parameter of a group on its own.
void CarsTableWindow::BuildHeaderMenu(QMenu& menu)
{
    const auto showColumns = [this](const std::vector<int>& columns, bool shown) {
        for (const int column : columns)
            view_->setColumnHidden(column, !shown);
    };
    QAction* all = menu.addAction(tr("Показать все столбцы"));
    connect(all, &QAction::triggered, this, [this, showColumns] {
        std::vector<int> columns;
        for (int i = 0; i < ParameterCount; ++i)
            columns.push_back(CarsTableModel::ColumnOf(i));
        showColumns(columns, true);
    });
    menu.addSeparator();
    for (const ParameterGroup group : Groups()) {
        std::vector<int> columns;
        for (const ParameterInfo& parameter : Parameters())
            if (parameter.group == group)
                columns.push_back(CarsTableModel::ColumnOf(parameter.index));
        const bool anyShown = std::any_of(columns.begin(), columns.end(),
                                          [this](int column) { return !view_->isColumnHidden(column); });
        QMenu* sub = menu.addMenu(FromUtf8(GroupName(group)));
        QAction* whole = sub->addAction(tr("Весь раздел"));
        whole->setCheckable(true);
        whole->setChecked(anyShown);
        connect(whole, &QAction::toggled, this, [showColumns, columns](bool on) { showColumns(columns, on); });
        sub->addSeparator();
        for (const int column : columns) {
            const QString title =
                model_->headerData(column, Qt::Horizontal).toString().replace(u'\n', u' ').remove(QChar(0x200B));
            QAction* one = sub->addAction(title);
            one->setCheckable(true);
            one->setChecked(!view_->isColumnHidden(column));
            connect(one, &QAction::toggled, this, [this, column](bool on) { view_->setColumnHidden(column, !on); });
        }
    }
}

void CarsTableWindow::RestoreLayout()
{
    const QByteArray geometry = preferences_.tableGeometry();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    // The widths and the hidden columns come back; the rows are in the file's order at every opening.
    const QList<int> columns = preferences_.tableColumns();
    if (columns.size() != model_->columnCount())
        return;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const int width = columns[column];
        if (width != 0)
            view_->setColumnWidth(column, std::abs(width));
        view_->setColumnHidden(column, width < 0);
    }
}

void CarsTableWindow::closeEvent(QCloseEvent* event)
{
    QList<int> columns;
    for (int column = 0; column < model_->columnCount(); ++column) {
        // A hidden column keeps the width it had when it was last shown.
        const int width = std::max(shownWidths_.value(column, view_->columnWidth(column)), 1);
        columns.append(view_->isColumnHidden(column) ? -width : width);
    }
    preferences_.SetTable(saveGeometry(), columns);
    QMainWindow::closeEvent(event);
}

void CarsTableWindow::ShowMakeNames(bool makeNames)
{
    model_->ShowMakeNames(makeNames);
}

std::optional<FieldKey> CarsTableWindow::KeyAt(const QModelIndex& viewIndex) const
{
    return model_->KeyAt(sorted_->mapToSource(viewIndex));
}

QModelIndex CarsTableWindow::ViewIndexOf(const FieldKey& key) const
{
    return sorted_->mapFromSource(model_->IndexOf(key));
}

std::vector<SelectedCell> CarsTableWindow::SelectedCells() const
{
    QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    std::vector<SelectedCell> cells;
    cells.reserve(static_cast<std::size_t>(selected.size()));
    for (const QModelIndex& index : selected) {
        const std::optional<FieldKey> key = KeyAt(index);
        if (!key || view_->isColumnHidden(index.column()))
            continue;
        cells.push_back({*key, index.data().toString().toStdString(), Parameter(key->index).isNumber(),
                         GridCell{index.row(), index.column()},
                         index.siblingAtColumn(CarsTableModel::NameColumn).data().toString().toStdString()});
    }
    return cells;
}

std::vector<std::string> CarsTableWindow::ColumnLabels() const
{
    std::vector<std::string> labels;
    labels.reserve(static_cast<std::size_t>(model_->columnCount()));
    for (int column = 0; column < model_->columnCount(); ++column) {
        const std::optional<int> parameter = CarsTableModel::ParameterOf(column);
        // A parameter is named by its label alone; "#5" names it by its number.
        labels.push_back(parameter ? document_.labels()[static_cast<std::size_t>(*parameter)]
                                   : model_->headerData(column, Qt::Horizontal).toString().toStdString());
    }
    return labels;
}

void CarsTableWindow::Apply(TableEdit edit)
{
    const QStringList notices = Notices(edit, document_.labels());
    if (!edit.texts.empty())
        document_.EditFields(edit.name, std::move(edit.texts));
    Say(notices.join(u' '));
}

void CarsTableWindow::RevertSelection()
{
    Apply(RevertSelected(SelectedCells()));
}

void CarsTableWindow::SetSelection(const QString& text)
{
    Apply(SetSelected(SelectedCells(), text.toStdString()));
}

void CarsTableWindow::ChangeSelection()
{
    const std::vector<SelectedCell> cells = SelectedCells();
    if (cells.empty()) {
        Say(tr("Выделите значения, которые нужно изменить."));
        return;
    }
    if (const std::optional<NumberOperation> operation = ChangeSelectedDialog::Ask(this))
        Apply(ChangeSelected(cells, *operation));
}

void CarsTableWindow::CopySelection() const
{
    const std::vector<SelectedCell> cells = SelectedCells();
    if (cells.empty())
        return;
    // Whole columns selected: their headers come first, for the spreadsheet.
    const bool wholeColumns = !view_->selectionModel()->selectedColumns().isEmpty();
    QGuiApplication::clipboard()->setText(Copy(cells, wholeColumns ? ColumnLabels() : std::vector<std::string>{}));
}

// A paste goes into the columns the user sees, as the copy takes only those:
// it is placed on the table with its hidden columns left out.
void CarsTableWindow::PasteClipboard()
{
    std::vector<int> shown;  // the view column of each column shown, in order
    for (int column = 0; column < sorted_->columnCount(); ++column)
        if (!view_->isColumnHidden(column))
            shown.push_back(column);
    const auto placed = [&](const QModelIndex& index) -> std::optional<GridCell> {
        if (view_->isColumnHidden(index.column()))
            return std::nullopt;
        const auto at = std::lower_bound(shown.begin(), shown.end(), index.column());
        return GridCell{index.row(), static_cast<int>(at - shown.begin())};
    };
    std::vector<GridCell> selection;
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
        if (const std::optional<GridCell> cell = placed(index))
            selection.push_back(*cell);
    std::sort(selection.begin(), selection.end());
    const QModelIndex current = view_->currentIndex();
    const std::optional<GridCell> at = current.isValid() ? placed(current) : std::nullopt;
    const std::vector<std::string> labels = ColumnLabels();
    std::vector<std::string> shownLabels;
    for (const int column : shown)
        shownLabels.push_back(labels[static_cast<std::size_t>(column)]);
    const auto fixed = static_cast<int>(std::count_if(shown.begin(), shown.end(),
                                                      [](int column) { return column < CarsTableModel::FixedColumns; }));
    const PasteTable table{TableShape{sorted_->rowCount(), static_cast<int>(shown.size()), fixed},
                           [this, &shown](GridCell cell) {
                               return KeyAt(sorted_->index(cell.row, shown[static_cast<std::size_t>(cell.column)]));
                           },
                           std::move(shownLabels)};
    Apply(Paste(QGuiApplication::clipboard()->text().toStdString(), selection, at, table));
}

void CarsTableWindow::ApplyFilter()
{
    filterDelay_->stop();
    const QString text = filter_->text().trimmed();
    std::variant<RowFilter, FilterError> read = ReadRowFilter(text.toStdString(), {ColumnLabels(), CarsTableModel::NameColumn, CarsTableModel::FixedColumns});
    if (const FilterError* error = std::get_if<FilterError>(&read)) {
        Say(FromUtf8(FilterErrorMessage(*error)));
        return;
    }
    const RowFilter& filter = std::get<RowFilter>(read);
    if (filter.MatchesEverything()) {
        sorted_->SetRowFilter(nullptr);
    } else {
        sorted_->SetRowFilter([this, filter](int row) {
            return filter.Matches(
                [this, row](int column) { return model_->index(row, column).data().toString().toStdString(); });
        });
    }
    Say(sorted_->rowCount() == 0 ? FromUtf8(FilterMatchesNothingMessage(text.toStdString())) : QString());
    ShowCounts();
}

QString CarsTableWindow::statusMessage() const
{
    return statusBar()->currentMessage();
}

void CarsTableWindow::GoToDifference(int direction)
{
    if (!document_.comparing()) {
        Say(tr("Сравнение не выбрано: выберите его в меню «Сравнение» главного окна."));
        return;
    }
    const int columns = sorted_->columnCount();
    const qint64 cells = static_cast<qint64>(sorted_->rowCount()) * columns;
    if (cells == 0)
        return;
    const QModelIndex current = view_->currentIndex();
    const qint64 start = current.isValid() ? static_cast<qint64>(current.row()) * columns + current.column()
                                           : (direction > 0 ? -1 : cells);
    // Cell by cell in the view's order from the current one, once round the table.
    for (qint64 step = 1; step <= cells; ++step) {
        const qint64 at = ((start + direction * step) % cells + cells) % cells;
        const int row = static_cast<int>(at / columns);
        const int column = static_cast<int>(at % columns);
        if (column < CarsTableModel::FixedColumns || view_->isColumnHidden(column))
            continue;
        const QModelIndex cell = sorted_->index(row, column);
        if (!cell.data(CarsTableModel::DiffersRole).toBool())
            continue;
        view_->setCurrentIndex(cell);
        view_->scrollTo(cell);
        const bool wrapped = direction > 0 ? at < start : at > start;
        Say(!wrapped        ? QString()
            : direction > 0 ? tr("Отличий дальше нет, поиск продолжен с начала таблицы.")
                            : tr("Отличий выше нет, поиск продолжен с конца таблицы."));
        return;
    }
    Say(tr("Ни одно значение таблицы не отличается от сравнения."));
}

void CarsTableWindow::Say(const QString& sentence)
{
    if (sentence.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(sentence);
}

void CarsTableWindow::ShowCounts()
{
    const QString shown = tr("строк: %1 из %2").arg(sorted_->rowCount()).arg(model_->rowCount());
    const std::size_t fields = document_.ChangedFieldCount();
    counts_->setText(fields == 0 ? shown
                                 : shown + QStringLiteral("; ") +
                                       tr("изменено значений: %1, машин: %2").arg(fields).arg(document_.ChangedCarCount()));
}

void CarsTableWindow::CurrentRowChanged(const QModelIndex& current)
{
    if (followingPage_ || !current.isValid())
        return;
    const CarsTableModel::Characteristic row = model_->CharacteristicAt(sorted_->mapToSource(current).row());
    if (static_cast<int>(row.car) == document_.currentCar() && row.choice == document_.choice())
        return;
    emit characteristicChosen(row.car, row.choice);
}

// The page's car and characteristic become the current row, the column kept.
void CarsTableWindow::FollowPage()
{
    if (document_.currentCar() < 0)
        return;
    const std::optional<int> row = model_->RowOf(static_cast<std::size_t>(document_.currentCar()), document_.choice());
    if (!row)
        return;
    const QModelIndex target = sorted_->mapFromSource(model_->index(*row, 0));
    const QModelIndex current = view_->currentIndex();
    if (!target.isValid() || (current.isValid() && current.row() == target.row()))
        return;
    followingPage_ = true;
    const QModelIndex cell = sorted_->index(target.row(), current.isValid() ? current.column() : 0);
    view_->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(cell);
    followingPage_ = false;
}

bool CarsTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Return on a row's car shows it on the page (a cell being typed into takes its own keys).
        if (enter && key->modifiers() == Qt::NoModifier &&
            view_->currentIndex().isValid() && view_->currentIndex().column() < CarsTableModel::FixedColumns) {
            emit pageRequested();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace table
} // namespace tavo::ui
