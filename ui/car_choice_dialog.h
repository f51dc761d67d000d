#pragma once

#include "user_interaction.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QRadioButton;

namespace tavo::ui {

// A small list of the cars of the open database, to pick the car (and, for a
// car with two, the characteristic) that the page is compared with.
class CarChoiceDialog : public QDialog {
    Q_OBJECT
public:
    CarChoiceDialog(const QString& title, const QStringList& cars, std::vector<bool> hasSecond, int current,
                    QWidget* parent);

    CarChoiceAnswer answer() const;

private:
    void RowChanged(int row);

    std::vector<bool> hasSecond_;
    QListWidget* list_ = nullptr;
    QRadioButton* first_ = nullptr;
    QRadioButton* second_ = nullptr;
};

} // namespace tavo::ui
