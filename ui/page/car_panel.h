// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace tavo::ui {
inline namespace page {

class CarList;

// The right panel of the main window, Frame1: the header, the car list List1,
// the search box nayt with its button Comnayt ("Найти") and the Save button
// Command1 ("Сохранить").
class CarPanel : public QFrame {
    Q_OBJECT
public:
    explicit CarPanel(QWidget* parent);

    CarList& list() const { return *list1_; }
    QLineEdit& searchBox() const { return *nayt_; }
    QPushButton& findButton() const { return *comnayt_; }
    QPushButton& saveButton() const { return *command1_; }

    // Its place beside the page, which grows by the comparison column.
    void PlaceBeside(int pageExtraWidth);

signals:
    // "Найти" or Return in the search box.
    void findRequested();

private:
    CarList* list1_ = nullptr;
    QLineEdit* nayt_ = nullptr;     // the search text
    QPushButton* comnayt_ = nullptr;  // "Найти"
    QPushButton* command1_ = nullptr;  // "Сохранить"
};

} // namespace page
} // namespace tavo::ui
