// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/database/field_key.h"
#include "core/names/label_table.h"

#include <QFrame>
#include <QList>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;

namespace tavo::ui {
inline namespace common {
class ClickLabel;
class ValueBox;
} // namespace common
inline namespace document {
class CarsDocument;
} // namespace document
} // namespace tavo::ui

namespace tavo::ui {
inline namespace page {

// The parameter page shows 17 of the 100 parameters at a time.
inline constexpr int PageRows = 17;
inline constexpr int LastPageTop = ParameterCount - PageRows;  // 83

// The left panel of the main window, Frame2: a view of the document's
// characteristic, 17 numbered, labelled value rows (nomera0…16, Label2_0…16,
// nastr0…16) and the scroll bar VScroll1. It shows the document's texts, hands
// what the user types to it, and redraws from its signals; it keeps no edit of
// its own. Its own state is the view's: the page on screen and the row of the
// parameter whose box last got the focus, which it highlights. A value that
// Save would change is marked, one it refused is red; while the page is
// compared, a column beside the boxes (sravn0…16) shows the reference's values.
// The window puts the characteristic controls on it as well.
class ParameterPage : public QFrame {
    Q_OBJECT
public:
    ParameterPage(CarsDocument& session, QWidget* parent);

    // The rows take clicks only while a database is open.
    void SetRowsEnabled(bool enabled);
    // FocusRow := 0, as the car selection and the opening of a file set it.
    void ForgetFocusRow();
    // No row highlighted, until the next page is drawn (after a car selection).
    void ClearHighlight();
    // The first page of a file just opened: the range 0…83, the page at 0.
    void ShowFirstPage();
    // Scrolls so that a refused value stands in the top row, or in the bottom
    // row when the page cannot start at it.
    void ShowRefused(int index);

    QScrollBar* scrollBar() const { return vscroll1_; }
    int top() const;
    std::int16_t shownTop() const { return shownTop_; }
    std::int16_t focusTop() const { return focusTop_; }
    std::uint8_t focusRow() const { return focusRow_; }
    // The focused parameter FocusTop + FocusRow.
    int focusedParameter() const { return focusTop_ + focusRow_; }
    const std::array<ValueBox*, PageRows>& valueBoxes() const { return nastr_; }

    // The comparison column, shown while the document compares.
    void ShowComparison(bool comparing);
    static constexpr int ComparisonWidth = 2250;
    // Scrolls to the parameter and gives its box the focus, as a click on its row would.
    void GoToParameter(int index);
    // Scrolls so that the parameter is on the page, the focus left where it is.
    void Reveal(int index);
    // The focus and the highlight on the row of a step undone or redone.
    void GoToStep(const QList<int>& rows);
    void GoToFields(const QList<FieldKey>& keys);
    // The parameter on the page and highlighted, its box given the focus when `focusBox`.
    void FocusParameter(int index, bool focusBox);
    bool HasBoxFocus() const;

signals:
    // The context menu of a value box is opening; the window adds its commands.
    void valueMenuAboutToShow(QMenu* menu, int index);
    // F1 in a value box, or its context menu: the help of parameter `index`.
    void helpRequested(int index);

protected:
    // The wheel over the rows scrolls the page, not only over the narrow bar.
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildRow(int k);
    void BuildComparisonColumn();
    void AddHistoryItems(QMenu& menu);
    void TakeLabels();
    // RefreshPage: the parameters from the scroll bar's value on, with their
    // labels, numbers and the highlight.
    void ShowPage();
    void ShowFields(const QList<FieldKey>& keys);
    // The rows of the fields that are on the page.
    QList<int> RowsOf(const QList<FieldKey>& keys) const;
    void ShowValue(int k);
    void ShowReference();
    void ShowReferenceHeader();
    void Scrolled();
    void HighlightFocusedRow();
    void PaintRows();
    void PaintRow(int k);
    void BoxGotFocus(int k);
    void BoxEdited(int k);
    void BoxEscape(int k);
    void FocusValueBox(int k);
    // Up, Down, PageUp, PageDown, Ctrl+Home, Ctrl+End and Tab at the page's edge.
    bool Navigate(int row, int key);
    void FocusRow(int row);
    // The page row that shows the focused parameter FocusTop + FocusRow when the
    // page starts at `top`, if it is on that page.
    std::optional<int> FocusedRowOnPage(int top) const;

    CarsDocument& session_;
    std::array<ClickLabel*, PageRows> nomera_{};
    std::array<ClickLabel*, PageRows> label2_{};
    std::array<ValueBox*, PageRows> nastr_{};
    std::array<QLineEdit*, PageRows> sravn_{};  // the reference's values
    QLabel* sravnHeader_ = nullptr;             // names the reference
    QScrollBar* vscroll1_ = nullptr;
    QStringList labelTexts_;  // the LabelTable, ready for the rows

    std::int16_t shownTop_ = 0;
    std::int16_t focusTop_ = 0;
    std::uint8_t focusRow_ = 0;
    std::optional<int> highlighted_;  // the page row drawn as focused
    bool showing_ = false;            // the boxes get their texts from the document
};

} // namespace page
} // namespace tavo::ui
