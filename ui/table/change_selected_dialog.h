// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/grid/number_change.h"

#include <QDialog>

#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tavo::ui {
inline namespace table {

// «Изменить выделенные…»: set the selected numbers to a value, add it to them
// or multiply them by it. OK is offered once the value is a number (a decimal
// comma or point).
class ChangeSelectedDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChangeSelectedDialog(QWidget* parent = nullptr);

    // The operation as the dialog now stands; none while the value is no number.
    std::optional<NumberOperation> operation() const;

    // Shows the dialog; the operation chosen, or none when it was cancelled.
    static std::optional<NumberOperation> Ask(QWidget* parent);

private:
    void ValueChanged();
    NumberChange change() const;

    QRadioButton* set_ = nullptr;
    QRadioButton* add_ = nullptr;
    QRadioButton* multiply_ = nullptr;
    QLineEdit* value_ = nullptr;
    QLabel* problem_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace table
} // namespace tavo::ui
