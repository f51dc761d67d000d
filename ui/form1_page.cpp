// The parameter page: 17 numbered, labelled value rows over the 100 parameters.
#include "form1.h"

#include "design_widgets.h"
#include "texts.h"
#include "window_design.h"

#include "core/cp1251.h"

#include <QScrollBar>

namespace tavo::ui {

// The page being left is committed first, because filling the boxes below overwrites pageEdits.
// shownTop is written last, so until then it still holds the scroll position of the page shown
// before.
void Form1::RefreshPage()
{
    session_.CommitPageEdits();
    const int v = vscroll1_->value();
    // Each box whose text changes raises its Change, which copies the page into PageEdits.
    for (int k = 0; k < PageRows; ++k)
        nastr_[static_cast<std::size_t>(k)]->setText(
            FromUtf8(UpToFirstNul(session_.values[static_cast<std::size_t>(v + k)])));
    for (int k = 0; k < PageRows; ++k)
        label2_[static_cast<std::size_t>(k)]->setText(labelTexts_.at(v + k));
    // Row numbers count from one: with the scroll bar at 83, the 17 rows read indexes 83 to 99 and
    // show 84 to 100.
    for (int k = 0; k < PageRows; ++k)
        nomera_[static_cast<std::size_t>(k)]->setText(QString::number(v + k + 1));
    HighlightFocusedRow();
    session_.shownTop = static_cast<std::int16_t>(vscroll1_->value());
}

// Clears the marks of all rows first, since the marked row may have scrolled away. With no focused
// row on this page, the plain colours stay.
void Form1::HighlightFocusedRow()
{
    ResetRowColours();
    if (const std::optional<int> d = session_.FocusedRowOnPage(vscroll1_->value()))
        MarkRow(*d, colours::ValueBoxFocused, colours::LabelFocused);
}

void Form1::ResetRowColours()
{
    for (int k = 0; k < PageRows; ++k)
        MarkRow(k, colours::ValueBox, colours::Label);
}

void Form1::MarkRow(int k, std::uint32_t valueBack, std::uint32_t labelBack)
{
    SetColour(*nastr_[static_cast<std::size_t>(k)], QPalette::Base, valueBack);
    SetColour(*label2_[static_cast<std::size_t>(k)], QPalette::Window, labelBack);
}

// Stores the scroll position with the row, so the pair still identifies the parameter after
// scrolling: top 20 and row 3 mean index 23.
void Form1::NastrGotFocus(int i)
{
    session_.focusTop = static_cast<std::int16_t>(vscroll1_->value());
    session_.focusRow = static_cast<std::uint8_t>(i);
    session_.editPending = true;
    ResetRowColours();
    MarkRow(i, colours::ValueBoxFocused, colours::LabelFocused);
}

// Copies all rows, not just the changed one. During a refresh an early call stores new and old
// rows mixed; the call for the last box that changes leaves the complete new page.
void Form1::NastrChange()
{
    for (int k = 0; k < PageRows; ++k)
        session_.pageEdits[static_cast<std::size_t>(k)] = nastr_[static_cast<std::size_t>(k)]->text().toStdString();
}

void Form1::FocusValueBox(int i)
{
    // A click on a row's number or label; disabled rows raise no click.
    nastr_[static_cast<std::size_t>(i)]->setFocus(Qt::MouseFocusReason);
}

// Converts the label texts once, so that scrolling reads ready strings. The closing refresh also
// commits pending page edits.
void Form1::SetUpLabels()
{
    session_.labels = LabelsFor(session_.labelFile);
    for (int i = 0; i < ParameterCount; ++i)
        labelTexts_[i] = FromUtf8(session_.labels[static_cast<std::size_t>(i)]);
    RefreshPage();
}

} // namespace tavo::ui
