// The comparison of the page with another vehicles.bin or another car.
#include "form1.h"

#include "car_list.h"
#include "car_panel.h"
#include "design_widgets.h"
#include "texts.h"
#include "window_design.h"

#include <QAction>
#include <QLayout>

namespace tavo::ui {

void Form1::CompareWithFile()
{
    const std::optional<QString> chosen =
        interaction_.OpenFile(DialogAt({QStringLiteral("Открыть файл vehicles.bin для сравнения"),
                                        QStringLiteral("*.bin|*.bin"), {}, {}, true, false, {}},
                                       compareDialogName_));
    if (!chosen)
        return;
    compareDialogName_ = *chosen;
    Report(session_.CompareWithFile(PathFromUtf8(chosen->toStdString())));
}

void Form1::CompareWithCar()
{
    std::vector<bool> hasSecond;
    for (const CarEntry& car : session_.carIndex().cars)
        hasSecond.push_back(car.typeAtScan == TwoCharacteristics);
    const std::optional<CarChoiceAnswer> chosen = interaction_.ChooseCar(
        QStringLiteral("Сравнить с машиной"), carPanel_->list().texts(), hasSecond, session_.currentCar());
    if (!chosen)
        return;
    Report(session_.CompareWithCar(chosen->row, chosen->second ? CharacteristicChoice::Second
                                                               : CharacteristicChoice::First));
}

void Form1::EndComparison()
{
    session_.EndComparison();
}

void Form1::ShowComparison()
{
    const bool comparing = session_.comparing();
    // The window grows by the column of the reference's values; the rest of the design stays where it is.
    const int extra = comparing ? ParameterPage::ComparisonWidth : 0;
    client_->setFixedSize(Twips(design::ClientWidth + extra), Twips(design::ClientHeight));
    layout()->activate();  // the window takes its new size now, not at the next event
    zzz_->setGeometry(TwipsRect(0, 0, design::PageWidth + extra, design::HeaderHeight));
    carPanel_->PlaceBeside(extra);
    label3_->setGeometry(TwipsRect(design::Margin, design::StatusTop, design::StatusWidth + extra, design::StatusHeight));
    for (QAction* action : {nextDifference_, previousDifference_, takeReference_, takeAllReference_, endCompare_})
        action->setEnabled(comparing);
    page_->ShowComparison(comparing);
}

void Form1::StepToDifference(int direction)
{
    if (!session_.comparing() || !session_.HasValues())
        return;
    for (int i = page_->focusedParameter() + direction; i >= 0 && i < ParameterCount; i += direction) {
        if (session_.DiffersFromReference(i)) {
            page_->GoToParameter(i);
            return;
        }
    }
    interaction_.Beep();  // no further difference that way
}

void Form1::TakeReferenceValue(int index)
{
    if (session_.comparing())
        session_.TakeReference({index});
}

void Form1::TakeAllReferenceValues()
{
    if (!session_.comparing() || !session_.HasValues())
        return;
    session_.CommitPending();
    std::vector<int> differing;
    for (int i = 0; i < ParameterCount; ++i)
        if (session_.DiffersFromReference(i))
            differing.push_back(i);
    session_.TakeReference(differing);
}

} // namespace tavo::ui
