// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/database/car_database.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace tavo::ui {
inline namespace common {
class OptionButton;
} // namespace common
} // namespace tavo::ui

namespace tavo::ui {
inline namespace page {

// The choice of characteristic above the page, on the bar Shape3: the label
// Label4 ("Характеристика:"), the option buttons Option1 ("1") and Option2 ("2")
// and, in Option2's place for a car with one characteristic, the button AddXar
// ("2") that adds a second one.
class CharacteristicChooser : public QWidget {
    Q_OBJECT
public:
    explicit CharacteristicChooser(QWidget* page);

    // Shows the choice and which of Option2 and AddXar the car offers (never both).
    void ShowChoice(CharacteristicChoice choice);
    void ShowOffers(bool second, bool addSecond);
    // Asked before a click checks an option button; false keeps the check where it is.
    void SetGate(std::function<bool()> mayChange);
    // Where the focus goes when a button that has it is hidden.
    void SetFocusHaven(QWidget* haven) { haven_ = haven; }

    OptionButton& option1() const { return *option1_; }
    OptionButton& option2() const { return *option2_; }
    QPushButton& addXar() const { return *addXar_; }

signals:
    // A click on "1" or "2", also on the one already checked.
    void chosen(CharacteristicChoice choice);
    void addSecondRequested();

private:
    void HideOutOfFocus(QWidget& widget);

    OptionButton* option1_ = nullptr;
    OptionButton* option2_ = nullptr;
    QPushButton* addXar_ = nullptr;
    QWidget* haven_ = nullptr;
};

} // namespace page
} // namespace tavo::ui
