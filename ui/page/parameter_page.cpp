// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page/parameter_page.h"
#include "ui/common/window_problem.h"

#include "ui/common/design_widgets.h"
#include "ui/common/texts.h"
#include "ui/common/window_design.h"
#include "ui/document/cars_document.h"

#include "core/database/parameter_help.h"
#include "core/text/cp1251.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QUndoStack>
#include <QWheelEvent>

#include <algorithm>

namespace tavo::ui {
inline namespace page {

namespace {

QString IndexedName(const char* array, int k)
{
    return QLatin1String(array) + QString::number(k);
}

void PaintScrollBar(QScrollBar& bar)
{
    // A light thumb and arrows on a dark groove stand out on the red panel; disabled, all grey.
    QPalette palette = bar.palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Mid, QPalette::Dark})
        palette.setColor(role, QColor(FromColorref(colours::ScrollGroove)));
    palette.setColor(QPalette::Button, QColor(FromColorref(colours::ScrollThumb)));
    palette.setColor(QPalette::ButtonText, QColor(FromColorref(colours::Black)));
    palette.setColor(QPalette::WindowText, QColor(FromColorref(colours::Black)));  // Fusion's arrows
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(FromColorref(colours::DisabledText)));
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(FromColorref(colours::DisabledButton)));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(FromColorref(colours::DisabledText)));
    palette.setColor(QPalette::Disabled, QPalette::Window, QColor(FromColorref(colours::DisabledBox)));
    bar.setPalette(palette);
    // The proxy of the application's style (Fusion); without a name it would proxy the platform's native one.
    auto* style = new GrooveStyle(QApplication::style()->name());
    style->setParent(&bar);
    bar.setStyle(style);
}

} // namespace

ParameterPage::ParameterPage(CarsDocument& session, QWidget* parent) : QFrame(parent), session_(session)
{
    setObjectName(QStringLiteral("Frame2"));
    setGeometry(TwipsRect(design::Margin, design::Margin, design::PageWidth, design::PanelHeight));
    setFrameShape(QFrame::NoFrame);
    setFont(SansSerifBold());
    SetBackAndText(*this, colours::Panel, colours::White);
    for (int i = 0; i < ParameterCount; ++i)
        labelTexts_.append(QString());

    for (int k = 0; k < PageRows; ++k)
        BuildRow(k);
    BuildComparisonColumn();

    vscroll1_ = Placed(new QScrollBar(Qt::Vertical, this), QStringLiteral("VScroll1"),
                       TwipsRect(8040, design::FirstRowTop, 255, 6015));
    vscroll1_->setRange(0, 0);
    vscroll1_->setSingleStep(1);
    vscroll1_->setPageStep(1);
    vscroll1_->setEnabled(false);
    // The keys of the value boxes move through all 100 parameters: the bar needs no focus.
    vscroll1_->setFocusPolicy(Qt::NoFocus);
    PaintScrollBar(*vscroll1_);
    connect(vscroll1_, &QScrollBar::valueChanged, this, &ParameterPage::Scrolled);

    connect(&session_, &CarsDocument::databaseChanged, this, &ParameterPage::TakeLabels);
    connect(&session_, &CarsDocument::characteristicLoaded, this, &ParameterPage::ShowPage);
    connect(&session_, &CarsDocument::fieldsChanged, this, &ParameterPage::ShowFields);
    connect(&session_, &CarsDocument::historyStepped, this, &ParameterPage::GoToFields);
    connect(&session_, &CarsDocument::referenceChanged, this, [this] {
        ShowReference();
        PaintRows();
    });
    // The marks of unusual values come when the file's ranges are read.
    connect(&session_, &CarsDocument::rangesChanged, this, [this] {
        for (int k = 0; k < PageRows; ++k)
            ShowValue(k);
    });
    // No row is highlighted before a database is open.
    PaintRows();
    SetRowsEnabled(false);
}

void ParameterPage::BuildRow(int k)
{
    const int top = design::RowTop(k);
    auto* number = Placed(new ClickLabel(QString::number(k + 1), this), IndexedName("nomera", k),
                          TwipsRect(75, top, 405, design::RowHeight));
    nomera_[static_cast<std::size_t>(k)] = number;
    number->setAlignment(Qt::AlignCenter);
    number->setTextFormat(Qt::PlainText);
    SetBackAndText(*number, colours::Panel, colours::White);

    // "Label2_k": the underscore keeps label 1 of row 2 apart from row 12.
    auto* label = Placed(new ClickLabel(this), IndexedName("Label2_", k), TwipsRect(555, top, 5655, design::RowHeight));
    label2_[static_cast<std::size_t>(k)] = label;
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);  // labels come from the user's label file
    SetBackAndText(*label, colours::Label, colours::White);

    for (ClickLabel* clickable : {number, label}) {
        clickable->installEventFilter(this);
        clickable->setCursor(HandCursor());
        connect(clickable, &ClickLabel::clicked, this, [this, k] { FocusValueBox(k); });
    }

    auto* box = Placed(new ValueBox(this), IndexedName("nastr", k), TwipsRect(6285, top, 1695, design::RowHeight));
    nastr_[static_cast<std::size_t>(k)] = box;
    box->installEventFilter(this);
    connect(box, &ValueBox::gotFocus, this, [this, k] { BoxGotFocus(k); });
    // Only the user's own typing, pasting and cutting: the page's own texts are no edit.
    connect(box, &QLineEdit::textEdited, this, [this, k] { BoxEdited(k); });
    // Leaving the box or pressing Return makes the typed text one step of the history.
    connect(box, &ValueBox::left, &session_, &CarsDocument::CommitPending);
    connect(box, &QLineEdit::returnPressed, &session_, &CarsDocument::CommitPending);
    connect(box, &ValueBox::escapePressed, this, [this, k] { BoxEscape(k); });
    connect(box, &ValueBox::navigationKey, this, [this, k](int key, bool& handled) { handled = Navigate(k, key); });
    connect(box, &ValueBox::helpRequested, this, [this, k] { emit helpRequested(shownTop_ + k); });
    connect(box, &ValueBox::historyRequested, this, [this](bool redo) { redo ? session_.Redo() : session_.Undo(); });
    connect(box, &ValueBox::contextMenuAboutToShow, this, [this, k](QMenu* menu) {
        const int index = shownTop_ + k;
        AddHistoryItems(*menu);
        menu->addSeparator();
        QAction* help = menu->addAction(tr("Справка о параметре"));
        help->setObjectName(QStringLiteral("parameterHelp"));
        help->setShortcut(QKeySequence(Qt::Key_F1));  // shown in the menu; the box itself takes the key
        connect(help, &QAction::triggered, this, [this, index] { emit helpRequested(index); });
        QAction* revert = menu->addAction(tr("Вернуть сохранённое значение"));
        revert->setObjectName(QStringLiteral("revertValue"));
        revert->setEnabled(session_.HasValues() && !session_.ShowsStoredValue(index, session_.Text(index)));
        connect(revert, &QAction::triggered, this, [this, index] { session_.RevertValue(index); });
        emit valueMenuAboutToShow(menu, index);
    });
}

// The document's undo and redo at the top of a box's menu, where the line
// edit has its own: one history, named as in «Правка».
void ParameterPage::AddHistoryItems(QMenu& menu)
{
    const QUndoStack& stack = session_.undoStack();
    QAction* first = menu.actions().value(0);
    auto* undo = new QAction(HistoryItemText(tr("Отменить"), stack.undoText()), &menu);
    undo->setObjectName(QStringLiteral("undoStep"));
    undo->setEnabled(stack.canUndo() || session_.pendingRow().has_value());
    connect(undo, &QAction::triggered, &session_, &CarsDocument::Undo);
    auto* redo = new QAction(HistoryItemText(tr("Повторить"), stack.redoText()), &menu);
    redo->setObjectName(QStringLiteral("redoStep"));
    redo->setEnabled(stack.canRedo());
    connect(redo, &QAction::triggered, &session_, &CarsDocument::Redo);
    menu.insertActions(first, {undo, redo});
    if (first != nullptr && !first->isSeparator())
        menu.insertSeparator(first);
}

void ParameterPage::BuildComparisonColumn()
{
    const int left = design::PageWidth + 30;
    const int width = ComparisonWidth - 150;
    sravnHeader_ = Placed(new QLabel(this), QStringLiteral("sravnHeader"),
                          TwipsRect(left, design::HeaderHeight, width, design::FirstRowTop - design::HeaderHeight - 15));
    sravnHeader_->setTextFormat(Qt::PlainText);
    sravnHeader_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sravnHeader_->setFont(SansSerifBold(7.5));
    SetBackAndText(*sravnHeader_, colours::Header, colours::HeaderText);
    sravnHeader_->hide();
    for (int k = 0; k < PageRows; ++k) {
        auto* cell = Placed(new QLineEdit(this), IndexedName("sravn", k),
                            TwipsRect(left, design::RowTop(k), width, design::RowHeight));
        cell->setReadOnly(true);
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setAlignment(Qt::AlignCenter);
        SetColour(*cell, QPalette::Base, colours::ValueBox);
        cell->hide();
        sravn_[static_cast<std::size_t>(k)] = cell;
    }
}

int ParameterPage::top() const
{
    return vscroll1_->value();
}

void ParameterPage::TakeLabels()
{
    const LabelTable& labels = session_.labels();
    for (int i = 0; i < ParameterCount; ++i)
        labelTexts_[i] = FromUtf8(labels[static_cast<std::size_t>(i)]);
}

void ParameterPage::Scrolled()
{
    // The text typed on the page that was on screen becomes a step before the page moves on.
    session_.CommitPending();
    ShowPage();
}

void ParameterPage::ShowPage()
{
    const int v = top();
    shownTop_ = static_cast<std::int16_t>(v);
    for (int k = 0; k < PageRows; ++k) {
        ShowValue(k);
        label2_[static_cast<std::size_t>(k)]->setText(labelTexts_.at(v + k));
        label2_[static_cast<std::size_t>(k)]->setToolTip(FromUtf8(ParameterSummary(v + k)));
        nomera_[static_cast<std::size_t>(k)]->setText(QString::number(v + k + 1));
    }
    ShowReference();
    HighlightFocusedRow();
}

QList<int> ParameterPage::RowsOf(const QList<FieldKey>& keys) const
{
    QList<int> rows;
    for (const FieldKey& key : keys)
        if (session_.OnPage(key))
            rows.append(key.index);
    return rows;
}

void ParameterPage::ShowFields(const QList<FieldKey>& keys)
{
    ShowReferenceHeader();  // its count of differences follows the edits
    for (const int index : RowsOf(keys)) {
        const int k = index - shownTop_;
        if (k < 0 || k >= PageRows)
            continue;
        ShowValue(k);
        PaintRow(k);
    }
}

void ParameterPage::ShowValue(int k)
{
    ValueBox& box = *nastr_[static_cast<std::size_t>(k)];
    const bool shown = session_.HasValues();
    const QString text = shown ? FromUtf8(UpToFirstNul(session_.Text(shownTop_ + k))) : QString();
    // The box being typed into already holds the text: setting it again would move its cursor.
    if (box.text() != text)
        box.setText(text);
    const std::optional<std::string> unusual = session_.UnusualValue(shownTop_ + k);
    box.SetUnusual(unusual ? FromUtf8(*unusual) : QString());
    box.setEnabled(shown && nomera_[static_cast<std::size_t>(k)]->isEnabled());
}

void ParameterPage::ShowComparison(bool comparing)
{
    QRect frame = geometry();
    frame.setWidth(Twips(design::PageWidth + (comparing ? ComparisonWidth : 0)));
    setGeometry(frame);
    sravnHeader_->setVisible(comparing);
    for (QLineEdit* cell : sravn_)
        cell->setVisible(comparing);
}

void ParameterPage::ShowReference()
{
    if (!session_.comparing())
        return;
    const std::optional<ValueTable>& reference = session_.referenceValues();
    for (int k = 0; k < PageRows; ++k) {
        const int index = shownTop_ + k;
        sravn_[static_cast<std::size_t>(k)]->setText(
            reference ? FromUtf8(UpToFirstNul((*reference)[static_cast<std::size_t>(index)])) : QString());
    }
    ShowReferenceHeader();
}

// Two short lines: what the page is compared with (the file's name), then
// how many values differ and the car, or why there is none. A file's name too
// long for the column gives way in its middle, its ends kept; the words
// around it are read whole. The tooltip has the whole of it.
void ParameterPage::ShowReferenceHeader()
{
    if (!session_.comparing())
        return;
    const std::optional<Error>& problem = session_.referenceProblem();
    const QString file = FromUtf8(session_.ReferenceFileName());
    const QString car = problem ? FromUtf8(WindowErrorReason(*problem)) : FromUtf8(session_.ReferenceCarName());
    const QString count = problem ? QString() : tr("отличий: %n", nullptr, session_.DifferenceCount());
    // The file's name, which gives way in the middle, stands where the sentence puts it.
    const QString heading = file.isEmpty() ? tr("Сравнение с машиной") : tr("Сравнение: %1");
    const qsizetype place = file.isEmpty() ? -1 : heading.indexOf(QStringLiteral("%1"));
    const QString lead = place < 0 ? heading : heading.left(place);
    const QString rest = place < 0 ? QString() : heading.mid(place + 2);
    const QString whole = lead + file + rest + (count.isEmpty() ? QString() : QStringLiteral(" — ") + count) + u'\n' +
                          (problem ? FromUtf8(WindowErrorMessage(*problem)) : car);
    const QFontMetrics metrics(sravnHeader_->font());
    const int width = sravnHeader_->contentsRect().width() - 4;
    const auto ending = [&](const QString& before, const QString& text, Qt::TextElideMode mode,
                            const QString& after = {}) {
        const int room = width - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after);
        return before + metrics.elidedText(text, mode, room) + after;
    };
    // A car gives way at its start: its number and name are at its end.
    sravnHeader_->setText(ending(lead, file, Qt::ElideMiddle, rest) + u'\n' +
                          ending(count.isEmpty() ? QString() : count + QStringLiteral(", "), car,
                                 problem ? Qt::ElideMiddle : Qt::ElideLeft));
    sravnHeader_->setToolTip(whole);
}

std::optional<int> ParameterPage::FocusedRowOnPage(int v) const
{
    // The game-era window computed this in 16-bit integers; keep it so.
    const auto d = static_cast<std::int16_t>(focusTop_ + focusRow_ - v);
    if (d < 0 || d >= PageRows)
        return std::nullopt;
    return d;
}

void ParameterPage::HighlightFocusedRow()
{
    highlighted_ = FocusedRowOnPage(top());
    PaintRows();
}

void ParameterPage::ClearHighlight()
{
    highlighted_.reset();
    PaintRows();
}

void ParameterPage::ShowFirstPage()
{
    vscroll1_->setRange(0, LastPageTop);
    vscroll1_->setValue(0);
}

void ParameterPage::ForgetFocusRow()
{
    focusRow_ = 0;
    HighlightFocusedRow();
    // The box that takes the typing is the one highlighted: a box keeping the
    // focus through another car would take typing for a row no longer marked.
    for (ValueBox* box : nastr_) {
        if (!box->hasFocus())
            continue;
        if (const std::optional<int> row = FocusedRowOnPage(top()))
            FocusRow(*row);
        else
            box->clearFocus();
        break;
    }
}

void ParameterPage::ShowRefused(int index)
{
    const bool topRow = index <= LastParameterIndex / 2;
    vscroll1_->setValue(topRow ? index : index - (PageRows - 1));
    highlighted_.reset();
    PaintRows();
}

void ParameterPage::PaintRows()
{
    for (int k = 0; k < PageRows; ++k)
        PaintRow(k);
}

void ParameterPage::PaintRow(int k)
{
    const int index = shownTop_ + k;
    const bool focused = highlighted_ == k;
    std::uint32_t valueBack = focused ? colours::ValueBoxFocused : colours::ValueBox;
    if (session_.HasValues() && session_.Refused(index))
        valueBack = colours::ValueBoxWrong;
    else if (session_.HasValues() && session_.Changed(index))
        valueBack = focused ? colours::ValueBoxChangedFocused : colours::ValueBoxChanged;
    const auto row = static_cast<std::size_t>(k);
    SetColour(*nastr_[row], QPalette::Base, valueBack, colours::DisabledBox);
    SetColour(*label2_[row], QPalette::Window, focused ? colours::LabelFocused : colours::Label);
    if (session_.comparing())
        SetColour(*sravn_[row], QPalette::Base,
                  session_.DiffersFromReference(index) ? colours::ReferenceDiffers : colours::ValueBox);
}

void ParameterPage::BoxGotFocus(int k)
{
    focusTop_ = static_cast<std::int16_t>(top());
    focusRow_ = static_cast<std::uint8_t>(k);
    // Another row chosen: what was typed elsewhere becomes a step.
    if (session_.pendingRow() && *session_.pendingRow() != shownTop_ + k)
        session_.CommitPending();
    highlighted_ = k;
    PaintRows();
}

void ParameterPage::BoxEdited(int k)
{
    session_.SetPendingText(shownTop_ + k, nastr_[static_cast<std::size_t>(k)]->text().toStdString());
}

void ParameterPage::BoxEscape(int k)
{
    // Escape drops what is being typed and puts the stored value back.
    const int index = shownTop_ + k;
    if (session_.pendingRow() == index)
        session_.DiscardPending();
    if (!session_.ShowsStoredValue(index, session_.Text(index)))
        session_.RevertValue(index);
}

void ParameterPage::FocusValueBox(int k)
{
    // A click on a row's number or label; disabled rows raise no click.
    nastr_[static_cast<std::size_t>(k)]->setFocus(Qt::MouseFocusReason);
}

void ParameterPage::Reveal(int index)
{
    if (index < top())
        vscroll1_->setValue(index);
    else if (index > top() + PageRows - 1)
        vscroll1_->setValue(index - (PageRows - 1));
}

// After an undo or redo the focus and the highlight are on a row of the step:
// they stay on the focused parameter when the step concerns it, else they go
// to the step's first row, the page scrolled to it where it lies off the page.
void ParameterPage::GoToStep(const QList<int>& rows)
{
    if (rows.isEmpty())
        return;
    const int focused = focusedParameter();
    // The focus elsewhere (the menu used from the car list) stays there: the highlight alone goes.
    FocusParameter(rows.contains(focused) ? focused : rows.front(), HasBoxFocus());
}

void ParameterPage::GoToFields(const QList<FieldKey>& keys)
{
    GoToStep(RowsOf(keys));
}

bool ParameterPage::HasBoxFocus() const
{
    return std::any_of(nastr_.begin(), nastr_.end(), [](const ValueBox* box) { return box->hasFocus(); });
}

void ParameterPage::FocusParameter(int index, bool focusBox)
{
    if (focusBox) {
        GoToParameter(index);
        return;
    }
    Reveal(index);
    focusTop_ = static_cast<std::int16_t>(top());
    focusRow_ = static_cast<std::uint8_t>(index - top());
    HighlightFocusedRow();
}

void ParameterPage::GoToParameter(int index)
{
    Reveal(index);
    FocusRow(index - top());
}

void ParameterPage::FocusRow(int row)
{
    // The box may have the focus already, for another parameter before the scroll.
    if (nastr_[static_cast<std::size_t>(row)]->hasFocus())
        BoxGotFocus(row);
    else
        FocusValueBox(row);
}

bool ParameterPage::Navigate(int row, int key)
{
    const int index = shownTop_ + row;
    switch (key) {
    case Qt::Key_Up:
        GoToParameter(std::max(index - 1, 0));
        return true;
    case Qt::Key_Down:
        GoToParameter(std::min(index + 1, LastParameterIndex));
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int step = key == Qt::Key_PageDown ? PageRows : -PageRows;
        const int newTop = std::clamp(top() + step, 0, LastPageTop);
        // At the end of the range the focus goes to the first or last row instead.
        const int newRow = newTop == top() ? (step > 0 ? PageRows - 1 : 0) : row;
        vscroll1_->setValue(newTop);
        FocusRow(newRow);
        return true;
    }
    case Qt::Key_Home:
        GoToParameter(0);
        return true;
    case Qt::Key_End:
        GoToParameter(LastParameterIndex);
        return true;
    case Qt::Key_Tab:
        // Tab goes on from the last row to the next parameter, until the 100th.
        if (row != PageRows - 1 || index == LastParameterIndex)
            return false;
        GoToParameter(index + 1);
        return true;
    case Qt::Key_Backtab:
        if (row != 0 || index == 0)
            return false;
        GoToParameter(index - 1);
        return true;
    default:
        return false;
    }
}

void ParameterPage::wheelEvent(QWheelEvent* event)
{
    if (!vscroll1_->isEnabled()) {
        QFrame::wheelEvent(event);
        return;
    }
    QApplication::sendEvent(vscroll1_, event);
}

bool ParameterPage::eventFilter(QObject* watched, QEvent* event)
{
    // The rows take no wheel themselves; it scrolls the page wherever it is turned.
    if (event->type() == QEvent::Wheel && vscroll1_->isEnabled()) {
        QApplication::sendEvent(vscroll1_, event);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void ParameterPage::SetRowsEnabled(bool enabled)
{
    for (int k = 0; k < PageRows; ++k) {
        nomera_[static_cast<std::size_t>(k)]->setEnabled(enabled);
        label2_[static_cast<std::size_t>(k)]->setEnabled(enabled);
        nastr_[static_cast<std::size_t>(k)]->setEnabled(enabled && session_.HasValues());
    }
    vscroll1_->setEnabled(enabled);
}

} // namespace page
} // namespace tavo::ui
