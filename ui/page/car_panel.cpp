// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page/car_panel.h"

#include "ui/common/design_widgets.h"
#include "ui/common/window_design.h"
#include "ui/page/car_list.h"

#include <QLineEdit>
#include <QPushButton>

namespace tavo::ui {
inline namespace page {

CarPanel::CarPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame1"));
    setFrameShape(QFrame::NoFrame);
    setFont(SansSerifBold());
    SetBackAndText(*this, colours::Panel, colours::White);
    PlaceBeside(0);

    DesignHeader(this, "Label1", tr(" Список авто:"), design::CarPanelWidth);
    Placed(new ui::Shape(this, colours::Header, std::nullopt), "Shape4", TwipsRect(0, 240, 135, 375));

    list1_ = Placed(new CarList(this), "List1", TwipsRect(120, 360, 2775, 5310));
    list1_->setFont(SansSerifBold(9.75));
    QPalette palette = list1_->palette();
    palette.setColor(QPalette::Base, QColor(FromColorref(colours::Panel)));
    palette.setColor(QPalette::Text, QColor(FromColorref(colours::White)));
    list1_->setPalette(palette);
    SetFocusColours(*list1_);

    Placed(new ui::Shape(this, std::nullopt, colours::Black), "Shape1", TwipsRect(120, 5730, 2775, 540));
    nayt_ = Placed(new QLineEdit(this), "nayt", TwipsRect(210, 5835, 1815, 320));
    nayt_->setFont(DefaultFace());
    SetColour(*nayt_, QPalette::Base, colours::ValueBox);

    comnayt_ = Placed(new DesignButton(tr("Найти"), this), "Comnayt", TwipsRect(2120, 5835, 700, 330));
    PaintButton(*comnayt_, colours::SearchButton);

    command1_ = Placed(new DesignButton(tr("Сохранить"), this), "Command1",
                       TwipsRect(120, 6360, 2775, 495));
    PaintButton(*command1_, colours::SaveButton);
    command1_->setEnabled(false);
    for (QWidget* focusable : {static_cast<QWidget*>(comnayt_), static_cast<QWidget*>(command1_),
                               static_cast<QWidget*>(nayt_)})
        SetFocusColours(*focusable);

    connect(comnayt_, &QPushButton::clicked, this, &CarPanel::findRequested);
    connect(nayt_, &QLineEdit::returnPressed, this, &CarPanel::findRequested);
}

void CarPanel::PlaceBeside(int pageExtraWidth)
{
    setGeometry(TwipsRect(design::CarPanelLeft + pageExtraWidth, design::Margin, design::CarPanelWidth,
                          design::PanelHeight));
}

} // namespace page
} // namespace tavo::ui
