// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page/characteristic_chooser.h"

#include "ui/common/design_widgets.h"
#include "ui/common/window_design.h"

#include <QButtonGroup>
#include <QLabel>
#include <QSignalBlocker>

namespace tavo::ui {
inline namespace page {

namespace {

// The bar's place on the page; its controls are placed by their design
// positions on the page, less this corner.
constexpr int BarLeft = 3330;
constexpr int BarTop = 240;

QRect OnBar(int left, int top, int width, int height)
{
    return TwipsRect(left - BarLeft, top - BarTop, width, height);
}

} // namespace

CharacteristicChooser::CharacteristicChooser(QWidget* page) : QWidget(page)
{
    setObjectName(QStringLiteral("Characteristic"));
    setGeometry(TwipsRect(BarLeft, BarTop, 5055, 375));
    Placed(new Shape(this, colours::Header, std::nullopt), "Shape3", rect());

    auto* label4 = Placed(new QLabel(tr("Характеристика:"), this), "Label4", OnBar(3480, 300, 1815, 255));
    QPalette palette = label4->palette();
    palette.setColor(QPalette::WindowText, QColor(FromColorref(colours::OptionText)));
    label4->setPalette(palette);

    option1_ = Placed(new OptionButton(QStringLiteral("1"), this), "Option1", OnBar(5160, 300, 375, 195));
    option2_ = Placed(new OptionButton(QStringLiteral("2"), this), "Option2", OnBar(5640, 300, 495, 195));
    auto* group = new QButtonGroup(this);
    for (OptionButton* option : {option1_, option2_}) {
        SetBackAndText(*option, colours::Header, colours::OptionText);
        SetFocusColours(*option);
        group->addButton(option);
        const auto choice = option == option1_ ? CharacteristicChoice::First : CharacteristicChoice::Second;
        // The Click of Option1/Option2: a change of the check, and the user's click that changes nothing.
        connect(option, &OptionButton::toggled, this, [this, choice](bool checked) {
            if (checked)
                emit chosen(choice);
        });
        connect(option, &OptionButton::clickedWhileChecked, this, [this, choice] { emit chosen(choice); });
    }
    option1_->setChecked(true);
    option2_->hide();

    addXar_ = Placed(new DesignButton(QStringLiteral("2"), this), "AddXar", OnBar(5640, 250, 300, 280));
    PaintButton(*addXar_, colours::AddButton);
    SetFocusColours(*addXar_);
    addXar_->setToolTip(tr("Добавить вторую характеристику — копию первой"));
    addXar_->hide();
    connect(addXar_, &QPushButton::clicked, this, &CharacteristicChooser::addSecondRequested);
}

void CharacteristicChooser::SetGate(std::function<bool()> mayChange)
{
    option1_->mayCheck = mayChange;
    option2_->mayCheck = std::move(mayChange);
}

void CharacteristicChooser::ShowChoice(CharacteristicChoice choice)
{
    const QSignalBlocker block1(option1_);
    const QSignalBlocker block2(option2_);
    (choice == CharacteristicChoice::Second ? option2_ : option1_)->setChecked(true);
}

void CharacteristicChooser::ShowOffers(bool second, bool addSecond)
{
    // Both share one place: hidden first, so that they are never seen together.
    if (!addSecond)
        HideOutOfFocus(*addXar_);
    if (!second)
        HideOutOfFocus(*option2_);
    if (addSecond)
        addXar_->show();
    if (second)
        option2_->show();
}

void CharacteristicChooser::HideOutOfFocus(QWidget& widget)
{
    // Qt would hand the focus of a hidden button to the next control, often a
    // value box, which would then take the typing meant for nothing.
    if (widget.hasFocus() && haven_ != nullptr)
        haven_->setFocus(Qt::OtherFocusReason);
    widget.hide();
}

} // namespace page
} // namespace tavo::ui
