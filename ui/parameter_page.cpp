#include "parameter_page.h"

#include "design_widgets.h"
#include "editor_session.h"
#include "texts.h"
#include "window_design.h"

#include "core/cp1251.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include <limits>

namespace tavo::ui {

namespace {

constexpr int PanelWidth = 8340;

QString IndexedName(const char* array, int k)
{
    return QLatin1String(array) + QString::number(k);
}

template <class Widget>
Widget* Placed(Widget* widget, const QString& name, QRect geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

int RowTop(int k)
{
    return 720 + 360 * k;
}

} // namespace

ParameterPage::ParameterPage(EditorSession& session, QWidget* parent) : QFrame(parent), session_(session)
{
    setObjectName(QStringLiteral("Frame2"));
    setGeometry(TwipsRect(60, 60, PanelWidth, 6900));
    setFrameShape(QFrame::NoFrame);
    setFont(SansSerifBold());
    SetBackAndText(*this, colours::Panel, colours::White);
    for (int i = 0; i < ParameterCount; ++i)
        labelTexts_.append(QString());

    for (int k = 0; k < PageRows; ++k)
        BuildRow(k);
    BuildComparisonColumn();

    vscroll1_ = Placed(new QScrollBar(Qt::Vertical, this), QStringLiteral("VScroll1"), TwipsRect(8040, 720, 255, 6015));
    vscroll1_->setRange(0, 0);
    vscroll1_->setSingleStep(1);
    vscroll1_->setPageStep(1);
    vscroll1_->setEnabled(false);
    // The keys of the value boxes move through all 100 parameters: the bar needs no focus.
    vscroll1_->setFocusPolicy(Qt::NoFocus);
    // A light thumb and arrows on a dark groove stand out on the red panel; disabled, all grey.
    QPalette bar = vscroll1_->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Mid, QPalette::Dark})
        bar.setColor(role, QColor(FromColorref(colours::ScrollGroove)));
    bar.setColor(QPalette::Button, QColor(FromColorref(colours::ScrollThumb)));
    bar.setColor(QPalette::ButtonText, QColor(FromColorref(colours::Black)));
    bar.setColor(QPalette::WindowText, QColor(FromColorref(colours::Black)));  // Fusion's arrows
    bar.setColor(QPalette::Disabled, QPalette::WindowText, QColor(FromColorref(colours::DisabledText)));
    bar.setColor(QPalette::Disabled, QPalette::Button, QColor(FromColorref(colours::DisabledButton)));
    bar.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(FromColorref(colours::DisabledText)));
    bar.setColor(QPalette::Disabled, QPalette::Window, QColor(FromColorref(colours::DisabledBox)));
    vscroll1_->setPalette(bar);
    // The proxy of the application's style (Fusion); without a name it would proxy the platform's native one.
    auto* style = new GrooveStyle(QApplication::style()->name());
    style->setParent(vscroll1_);
    vscroll1_->setStyle(style);
    connect(vscroll1_, &QScrollBar::valueChanged, this, &ParameterPage::Refresh);
    ResetRowColours();
    SetRowsEnabled(false);
}

void ParameterPage::BuildRow(int k)
{
    const int top = RowTop(k);
    auto* number = Placed(new ClickLabel(QString::number(k + 1), this), IndexedName("nomera", k),
                          TwipsRect(75, top, 405, 285));
    nomera_[static_cast<std::size_t>(k)] = number;
    number->setAlignment(Qt::AlignCenter);
    number->setTextFormat(Qt::PlainText);
    SetBackAndText(*number, colours::Panel, colours::White);

    // "Label2_k": the underscore keeps label 1 of row 2 apart from row 12.
    auto* label = Placed(new ClickLabel(this), IndexedName("Label2_", k), TwipsRect(555, top, 5655, 285));
    label2_[static_cast<std::size_t>(k)] = label;
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);  // labels come from the user's label file
    SetBackAndText(*label, colours::Label, colours::White);

    for (ClickLabel* clickable : {number, label}) {
        clickable->installEventFilter(this);
        clickable->setCursor(HandCursor());
        connect(clickable, &ClickLabel::clicked, this, [this, k] { FocusValueBox(k); });
    }

    auto* box = Placed(new ValueBox(this), IndexedName("nastr", k), TwipsRect(6285, top, 1695, 285));
    nastr_[static_cast<std::size_t>(k)] = box;
    box->installEventFilter(this);
    connect(box, &ValueBox::gotFocus, this, [this, k] { BoxGotFocus(k); });
    connect(box, &QLineEdit::textChanged, this, [this, k] { BoxChanged(k); });
    // The user's own typing, pasting and undo arm the commit as a visit of the box
    // does: the focus may have stayed in the box while the page was scrolled.
    connect(box, &QLineEdit::textEdited, this, [this] { editPending_ = true; });
    connect(box, &ValueBox::escapePressed, this, [this, k] { BoxEscape(k); });
    connect(box, &ValueBox::navigationKey, this, [this, k](int key, bool& handled) { handled = Navigate(k, key); });
    connect(box, &ValueBox::contextMenuAboutToShow, this, [this, k](QMenu* menu) {
        menu->addSeparator();
        QAction* revert = menu->addAction(QStringLiteral("Вернуть сохранённое значение"));
        revert->setObjectName(QStringLiteral("revertValue"));
        revert->setEnabled(RowChanged(k));
        connect(revert, &QAction::triggered, this, [this, k] { RevertRow(k); });
        emit valueMenuAboutToShow(menu, k);
    });
}

void ParameterPage::BuildComparisonColumn()
{
    const int left = PanelWidth + 30;
    const int width = ComparisonWidth - 150;
    sravnHeader_ = Placed(new QLabel(this), QStringLiteral("sravnHeader"), TwipsRect(left, 255, width, 450));
    sravnHeader_->setTextFormat(Qt::PlainText);
    sravnHeader_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sravnHeader_->setFont(SansSerifBold(7.5));
    SetBackAndText(*sravnHeader_, colours::Header, colours::HeaderText);
    sravnHeader_->hide();
    for (int k = 0; k < PageRows; ++k) {
        auto* cell = Placed(new QLineEdit(this), IndexedName("sravn", k), TwipsRect(left, RowTop(k), width, 285));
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

void ParameterPage::Refresh()
{
    CommitPageEdits();
    const int v = top();
    ShowValues(v);
    for (int k = 0; k < PageRows; ++k)
        label2_[static_cast<std::size_t>(k)]->setText(labelTexts_.at(v + k));
    for (int k = 0; k < PageRows; ++k)
        nomera_[static_cast<std::size_t>(k)]->setText(QString::number(v + k + 1));
    ShowReference();
    HighlightFocusedRow();
    shownTop_ = static_cast<std::int16_t>(top());
    emit changesChanged();
}

void ParameterPage::ShowValues(int v)
{
    const bool shown = session_.HasValues();
    // The boxes show parameters v… from here on, also while their texts change below.
    shownTop_ = static_cast<std::int16_t>(v);
    refreshing_ = true;
    // Each box whose text changes raises its Change, which copies the page into PageEdits.
    for (int k = 0; k < PageRows; ++k) {
        ValueBox& box = *nastr_[static_cast<std::size_t>(k)];
        const int index = v + k;
        const std::string_view value = shown ? UpToFirstNul(session_.values()[static_cast<std::size_t>(index)])
                                             : std::string_view();
        // A text parameter takes the 16 characters its field holds; a number any text,
        // which Save's check then judges. The limit is set around the new text, which fits it.
        box.setMaxLength(std::numeric_limits<int>::max());
        box.setText(FromUtf8(value));
        if (Parameter(index).isText())
            box.setMaxLength(static_cast<int>(TextFieldLength));
        box.setEnabled(shown && nomera_[static_cast<std::size_t>(k)]->isEnabled());
    }
    refreshing_ = false;
}

void ParameterPage::ShowComparison(bool comparing)
{
    QRect frame = geometry();
    frame.setWidth(Twips(PanelWidth + (comparing ? ComparisonWidth : 0)));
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
    // Two short lines, the other file and the car or why there is none; the tooltip says it all.
    const std::optional<Error>& problem = session_.referenceProblem();
    const QString file = FromUtf8(session_.ReferenceFileName());
    const QString second = problem ? FromUtf8(ErrorMessage(*problem)) : FromUtf8(session_.ReferenceCarName());
    QString whole = QStringLiteral("Сравнение: ") + FromUtf8(session_.ReferenceName());
    if (problem)
        whole += (session_.ReferenceName().empty() ? QString() : QStringLiteral(": ")) + second;
    const QFontMetrics metrics(sravnHeader_->font());
    const int width = sravnHeader_->contentsRect().width() - 4;
    const QString first = file.isEmpty() ? QStringLiteral("Сравнение с машиной") : QStringLiteral("Сравнение: ") + file;
    sravnHeader_->setText(metrics.elidedText(first, Qt::ElideMiddle, width) + u'\n' +
                          metrics.elidedText(second, Qt::ElideRight, width));
    sravnHeader_->setToolTip(whole);
}

void ParameterPage::CommitPageEdits()
{
    if (!editPending_)
        return;
    if (session_.HasValues()) {
        for (int k = 0; k < PageRows; ++k)
            session_.SetValue(shownTop_ + k, pageEdits_[static_cast<std::size_t>(k)]);
    }
    editPending_ = false;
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
    refused_.reset();
    PaintRows();
}

void ParameterPage::ResetRowColours()
{
    highlighted_.reset();
    refused_.reset();
    PaintRows();
}

void ParameterPage::MarkRefused(int row)
{
    refused_ = row;
    PaintRow(row);
}

void ParameterPage::PaintRows()
{
    for (int k = 0; k < PageRows; ++k)
        PaintRow(k);
}

bool ParameterPage::RowChanged(int k) const
{
    return !session_.ShowsStoredValue(shownTop_ + k, nastr_[static_cast<std::size_t>(k)]->text().toStdString());
}

void ParameterPage::PaintRow(int k)
{
    const bool focused = highlighted_ == k;
    std::uint32_t valueBack = focused ? colours::ValueBoxFocused : colours::ValueBox;
    if (refused_ == k)
        valueBack = colours::ValueBoxWrong;
    else if (RowChanged(k))
        valueBack = focused ? colours::ValueBoxChangedFocused : colours::ValueBoxChanged;
    const auto row = static_cast<std::size_t>(k);
    SetColour(*nastr_[row], QPalette::Base, valueBack, colours::DisabledBox);
    SetColour(*label2_[row], QPalette::Window, focused ? colours::LabelFocused : colours::Label);
    if (session_.comparing()) {
        const bool differs = session_.HasValues() &&
                             session_.DiffersFromReference(shownTop_ + k, nastr_[row]->text().toStdString());
        SetColour(*sravn_[row], QPalette::Base, differs ? colours::ReferenceDiffers : colours::ValueBox);
    }
}

void ParameterPage::BoxGotFocus(int k)
{
    focusTop_ = static_cast<std::int16_t>(top());
    focusRow_ = static_cast<std::uint8_t>(k);
    editPending_ = true;
    highlighted_ = k;
    refused_.reset();
    PaintRows();
}

void ParameterPage::BoxChanged(int k)
{
    for (int r = 0; r < PageRows; ++r)
        pageEdits_[static_cast<std::size_t>(r)] = nastr_[static_cast<std::size_t>(r)]->text().toStdString();
    if (refreshing_)
        return;  // the refresh paints every row and reports once
    PaintRow(k);
    emit changesChanged();
}

void ParameterPage::BoxEscape(int k)
{
    if (RowChanged(k))
        RevertRow(k);
}

void ParameterPage::RevertRow(int k)
{
    if (!session_.HasValues())
        return;
    const int index = shownTop_ + k;
    session_.RevertValue(index);
    nastr_[static_cast<std::size_t>(k)]->setText(
        FromUtf8(UpToFirstNul(session_.values()[static_cast<std::size_t>(index)])));
}

void ParameterPage::FocusValueBox(int k)
{
    // A click on a row's number or label; disabled rows raise no click.
    nastr_[static_cast<std::size_t>(k)]->setFocus(Qt::MouseFocusReason);
}

void ParameterPage::GoToParameter(int index)
{
    if (index < top())
        vscroll1_->setValue(index);
    else if (index > top() + PageRows - 1)
        vscroll1_->setValue(index - (PageRows - 1));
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

std::string ParameterPage::TextOf(int index) const
{
    if (index >= shownTop_ && index < shownTop_ + PageRows)
        return pageEdits_[static_cast<std::size_t>(index - shownTop_)];
    return session_.values()[static_cast<std::size_t>(index)];
}

std::vector<int> ParameterPage::ChangedParameters() const
{
    std::vector<int> changed;
    if (!session_.HasValues())
        return changed;
    for (int i = 0; i < ParameterCount; ++i)
        if (!session_.ShowsStoredValue(i, TextOf(i)))
            changed.push_back(i);
    return changed;
}

void ParameterPage::DiscardEdits(bool forgetFocusRow)
{
    editPending_ = false;
    if (forgetFocusRow)
        focusRow_ = 0;
}

void ParameterPage::SetLabels(const LabelTable& labels)
{
    for (int i = 0; i < ParameterCount; ++i)
        labelTexts_[i] = FromUtf8(labels[static_cast<std::size_t>(i)]);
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

} // namespace tavo::ui
