// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/user_interaction.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace tavo::ui {
inline namespace dialogs {

// A small list of the cars of the open database, to pick the car (and, for a
// car with two, the characteristic) that the page is compared with.
class CarChoiceDialog : public QDialog {
    Q_OBJECT
public:
    CarChoiceDialog(const QString& title, const QString& acceptText, const QStringList& cars,
                    std::vector<bool> hasSecond, int current, QWidget* parent);

    CarChoiceAnswer answer() const;

protected:
    // Down in the filter box goes on into the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RowChanged();
    void Filter(const QString& text);
    int CarOfRow(int row) const;

    std::vector<bool> hasSecond_;
    QLineEdit* filter_ = nullptr;
    QListWidget* list_ = nullptr;
    QRadioButton* first_ = nullptr;
    QRadioButton* second_ = nullptr;
};

} // namespace dialogs
} // namespace tavo::ui
