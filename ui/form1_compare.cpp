// The comparison of the page with another vehicles.bin or another car.
#include "form1.h"

#include "car_list.h"
#include "design_widgets.h"
#include "texts.h"
#include "window_design.h"

#include <QAction>
#include <QLayout>
#include <QMenu>

namespace tavo::ui {

void Form1::CompareFileClick()
{
    const std::optional<QString> chosen =
        interaction_.OpenFile({QStringLiteral("Открыть файл vehicles.bin для сравнения"), QStringLiteral("*.bin|*.bin"),
                               compareDialogName_, true, false, {}});
    if (!chosen)
        return;
    compareDialogName_ = *chosen;
    Report(session_.CompareWithFile(PathFromUtf8(chosen->toStdString())));
    ShowComparison();
    page_->Refresh();
}

void Form1::CompareCarClick()
{
    std::vector<bool> hasSecond;
    for (const CarEntry& car : session_.carIndex().cars)
        hasSecond.push_back(car.typeAtScan == TwoCharacteristics);
    const std::optional<CarChoiceAnswer> chosen = interaction_.ChooseCar(
        QStringLiteral("Сравнить с машиной"), list1_->texts(), hasSecond, session_.currentCar());
    if (!chosen)
        return;
    Report(session_.CompareWithCar(chosen->row, chosen->second ? CharacteristicChoice::Second
                                                               : CharacteristicChoice::First));
    ShowComparison();
    page_->Refresh();
}

void Form1::EndCompareClick()
{
    session_.EndComparison();
    ShowComparison();
    page_->Refresh();
}

void Form1::ShowComparison()
{
    const bool comparing = session_.comparing();
    // The window grows by the column of the reference's values; the rest of the design stays where it is.
    const int extra = comparing ? ParameterPage::ComparisonWidth : 0;
    client_->setFixedSize(Twips(11505 + extra), Twips(7305));
    layout()->activate();  // the window takes its new size now, not at the next event
    zzz_->setGeometry(TwipsRect(0, 0, 8340 + extra, 255));
    frame1_->setGeometry(TwipsRect(8445 + extra, 60, 3015, 6900));
    label3_->setGeometry(TwipsRect(60, 7020, 11400 + extra, 255));
    for (QAction* action : {nextDifference_, previousDifference_, takeReference_, takeAllReference_, endCompare_})
        action->setEnabled(comparing);
    page_->ShowComparison(comparing);
}

void Form1::StepToDifference(int direction)
{
    if (!session_.comparing() || !session_.HasValues())
        return;
    for (int i = page_->focusedParameter() + direction; i >= 0 && i < ParameterCount; i += direction) {
        if (session_.DiffersFromReference(i, page_->TextOf(i))) {
            page_->GoToParameter(i);
            return;
        }
    }
    interaction_.Beep();  // no further difference that way
}

void Form1::TakeReferenceValue(int index)
{
    if (!session_.comparing() || !session_.HasValues())
        return;
    page_->Refresh();  // commits what was typed first
    session_.TakeReference({index});
    page_->Refresh();
}

void Form1::TakeAllReferenceValues()
{
    if (!session_.comparing() || !session_.HasValues())
        return;
    page_->Refresh();
    std::vector<int> differing;
    for (int i = 0; i < ParameterCount; ++i)
        if (session_.DiffersFromReference(i, session_.values()[static_cast<std::size_t>(i)]))
            differing.push_back(i);
    session_.TakeReference(differing);
    page_->Refresh();
}

} // namespace tavo::ui
