// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/user_interaction.h"

#include <QDialog>

#include <vector>

class QButtonGroup;

namespace tavo::ui {
inline namespace dialogs {

// The fields that both the user and another program changed, each with its
// car, its value as read, as it is in the file now and as typed, and for each a choice
// between the user's value and the file's; two buttons choose for all at once.
// Every field keeps the user's value until the user chooses otherwise.
class BothChangedDialog : public QDialog {
    Q_OBJECT
public:
    BothChangedDialog(const QString& question, const std::vector<BothChangedField>& fields, QWidget* parent);

    // Per field: true keeps the user's value, false takes the file's.
    std::vector<bool> keepMine() const;

private:
    void ChooseAll(bool mine);

    std::vector<QButtonGroup*> choices_;  // per field: button 1 the user's, 0 the file's
};

} // namespace dialogs
} // namespace tavo::ui
