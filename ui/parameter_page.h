#pragma once

#include "core/label_table.h"

#include <QFrame>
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

class ClickLabel;
class EditorSession;
class ValueBox;

// The parameter page shows 17 of the 100 parameters at a time.
inline constexpr int PageRows = 17;
inline constexpr int LastPageTop = ParameterCount - PageRows;  // 83
using PageTexts = std::array<std::string, PageRows>;

// The left panel of the main window, Frame2: 17 numbered, labelled value rows
// (nomera0…16, Label2_0…16, nastr0…16) over the session's ValueTable and the
// scroll bar VScroll1. It keeps a copy of the box texts (PageEdits) and commits
// it into the ValueTable at the page that was on screen the next time it is
// redrawn, and it highlights the row of the parameter whose box last got the
// focus. A box whose text differs from its stored value is marked; while the
// page is compared, a column beside the boxes (sravn0…16) shows the reference's
// values. The window puts the characteristic controls on it as well.
class ParameterPage : public QFrame {
    Q_OBJECT
public:
    ParameterPage(EditorSession& session, QWidget* parent);

    // RefreshPage: commits pending edits, then shows the parameters from the
    // scroll bar's value on, with their labels and numbers, and the highlight.
    // Without values (no characteristic loaded) the boxes are empty and disabled.
    void Refresh();
    void ResetRowColours();
    // Save's refusal of the value in `row`: its box turns red.
    void MarkRefused(int row);
    // The car selection and the choice of characteristic: text typed and not
    // yet committed is dropped. `forgetFocusRow` sets FocusRow to 0 as well.
    void DiscardEdits(bool forgetFocusRow);
    void SetLabels(const LabelTable& labels);
    // The rows take clicks only while a database is open.
    void SetRowsEnabled(bool enabled);

    QScrollBar* scrollBar() const { return vscroll1_; }
    int top() const;

    const PageTexts& pageEdits() const { return pageEdits_; }
    bool editPending() const { return editPending_; }
    std::int16_t shownTop() const { return shownTop_; }
    std::int16_t focusTop() const { return focusTop_; }
    std::uint8_t focusRow() const { return focusRow_; }
    // The focused parameter FocusTop + FocusRow.
    int focusedParameter() const { return focusTop_ + focusRow_; }

    // The text of parameter `index` as the user now has it: the box's where the
    // page shows it, else the ValueTable's.
    std::string TextOf(int index) const;
    // The parameters whose text differs from the stored value.
    std::vector<int> ChangedParameters() const;
    // Puts the stored value back into the box of page row `row`.
    void RevertRow(int row);

    // The comparison column, shown while the session compares; the next Refresh fills it.
    void ShowComparison(bool comparing);
    static constexpr int ComparisonWidth = 2250;
    // Scrolls to the parameter and gives its box the focus, as a click on its row would.
    void GoToParameter(int index);

protected:
    // The wheel over the rows scrolls the page, not only over the narrow bar.
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A box's text changed, or the page shows other values: the count of changed values may be another.
    void changesChanged();
    // The context menu of a value box is opening; the window adds its commands.
    void valueMenuAboutToShow(QMenu* menu, int row);

private:
    void BuildRow(int k);
    void BuildComparisonColumn();
    void CommitPageEdits();
    void ShowValues(int top);
    void ShowReference();
    void HighlightFocusedRow();
    void PaintRows();
    void PaintRow(int k);
    void BoxGotFocus(int k);
    void BoxChanged(int k);
    void BoxEscape(int k);
    void FocusValueBox(int k);
    // Up, Down, PageUp, PageDown, Ctrl+Home, Ctrl+End and Tab at the page's edge.
    bool Navigate(int row, int key);
    void FocusRow(int row);
    bool RowChanged(int k) const;
    // The page row that shows the focused parameter FocusTop + FocusRow when the
    // page starts at `top`, if it is on that page.
    std::optional<int> FocusedRowOnPage(int top) const;

    EditorSession& session_;
    std::array<ClickLabel*, PageRows> nomera_{};
    std::array<ClickLabel*, PageRows> label2_{};
    std::array<ValueBox*, PageRows> nastr_{};
    std::array<QLineEdit*, PageRows> sravn_{};  // the reference's values
    QLabel* sravnHeader_ = nullptr;             // names the reference
    QScrollBar* vscroll1_ = nullptr;
    QStringList labelTexts_;  // the LabelTable, ready for the rows

    PageTexts pageEdits_;
    bool editPending_ = false;  // a value box got the focus or was typed into since the last commit
    std::int16_t shownTop_ = 0;
    std::int16_t focusTop_ = 0;
    std::uint8_t focusRow_ = 0;
    std::optional<int> highlighted_;  // the page row drawn as focused
    std::optional<int> refused_;      // the page row Save refused
    bool refreshing_ = false;         // the boxes get their texts from the ValueTable
};

} // namespace tavo::ui
