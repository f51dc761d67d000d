// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of the page with another vehicles.bin or another car.
#include "ui/window/form1.h"

#include "ui/chart/engine_panel.h"
#include "ui/common/design_widgets.h"
#include "ui/common/preferences.h"
#include "ui/common/texts.h"
#include "ui/common/window_design.h"
#include "ui/dialogs/merge_dialog.h"
#include "ui/page/car_list.h"
#include "ui/page/car_panel.h"

#include <QDir>
#include <QScreen>

#include <QAction>
#include <QLayout>

namespace tavo::ui {
inline namespace window {

void Form1::CompareWithFile()
{
    const std::optional<QString> chosen =
        interaction_.OpenFile(DialogAt({tr("Открыть файл vehicles.bin для сравнения"),
                                        QStringLiteral("*.bin|*.bin"), {}, {}, true, false, {}},
                                       compareDialogName_));
    if (!chosen)
        return;
    compareDialogName_ = *chosen;
    Report(session_.CompareWithFile(PathFromUtf8(chosen->toStdString())));
}

void Form1::CompareWithCar()
{
    const std::optional<CarChoiceAnswer> chosen = interaction_.ChooseCar(
        tr("Сравнить с машиной"), tr("Сравнить"), carPanel_->list().texts(), CarsWithSecond(),
        session_.currentCar());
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
    for (QAction* action : {nextDifference_, previousDifference_, takeReference_, takeAllReference_, endCompare_})
        action->setEnabled(comparing);
    page_->ShowComparison(comparing);
    ArrangeWindow();
}

void Form1::ShowMergeDialog()
{
    // Window-modal and left open by the command: the merge reads and writes files of its own.
    const std::optional<std::filesystem::path>& open = session_.databasePath();
    auto* dialog = new MergeDialog(session_.fileSystem(), interaction_, preferences_, session_.LabelFileLabels(),
                                   open ? QDir::toNativeSeparators(FromUtf8(PathToUtf8(*open))) : QString(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void Form1::ArrangeWindow()
{
    // The window grows by the column of the reference's values and by the
    // engine panel; the rest of the design stays where it is.
    const int extra = session_.comparing() ? ParameterPage::ComparisonWidth : 0;
    const int designWidth = Twips(design::ClientWidth + extra);
    int panel = chart_->isChecked() ? chartWidth_ : 0;
    // The panel gives way where the window would not fit on its screen: the design and the comparison do not.
    if (panel > 0 && screen() != nullptr) {
        const int frame = frameGeometry().width() - geometry().width();
        const int room = screen()->availableGeometry().width() - frame - designWidth;
        panel = std::clamp(room, EnginePanel::SmallestWidth, panel);
    }
    client_->setFixedSize(designWidth + panel, Twips(design::ClientHeight));
    zzz_->setGeometry(TwipsRect(0, 0, design::PageWidth + extra, design::HeaderHeight));
    carPanel_->PlaceBeside(extra);
    label3_->setGeometry(TwipsRect(design::Margin, design::StatusTop, design::StatusWidth + extra, design::StatusHeight));
    enginePanel_->setVisible(panel > 0);
    panelGrip_->setVisible(panel > 0);
    if (panel > 0) {
        constexpr int GripWidth = 5;
        enginePanel_->setGeometry(designWidth, 0, panel - GripWidth, client_->height());
        panelGrip_->setGeometry(designWidth + panel - GripWidth, 0, GripWidth, client_->height());
    }
    layout()->activate();  // the window takes its new size now, not at the next event
}

void Form1::ShowChartPanel(bool shown)
{
    preferences_.SetChart(shown, chartWidth_);
    ArrangeWindow();
}

void Form1::ResizeChartPanel(int width)
{
    chartWidth_ = std::clamp(width, EnginePanel::SmallestWidth, EnginePanel::WidestWidth);
    preferences_.SetChart(chart_->isChecked(), chartWidth_);
    ArrangeWindow();
}

namespace {

// The first differing parameter from one end of the page's characteristic.
std::optional<int> FirstDifference(const CarsDocument& session, int direction)
{
    for (int k = 0; k < ParameterCount; ++k) {
        const int i = direction > 0 ? k : ParameterCount - 1 - k;
        if (session.DiffersFromReference(i))
            return i;
    }
    return std::nullopt;
}

} // namespace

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
    // Past the last difference: on to the next car that differs from the other
    // file, or round again on this characteristic.
    if (const std::optional<CarsDocument::CarDifference> next = session_.NextDifferingCar(direction)) {
        carPanel_->list().setCurrentRow(next->car);  // asks about unsaved values
        if (session_.currentCar() != next->car)
            return;
        if (next->choice == CharacteristicChoice::Second)
            (void)session_.Choose(next->choice);
        if (const std::optional<int> i = FirstDifference(session_, direction))
            page_->GoToParameter(*i);
        notice_ = next->wrapped ? tr("отличий дальше нет, снова с начала списка")
                                : tr("отличия машины № %1").arg(next->car + 1);
        ShowStatus();
        return;
    }
    const std::optional<int> again = FirstDifference(session_, direction);
    if (!again || *again == page_->focusedParameter()) {
        interaction_.Beep();
        notice_ = again ? tr("других отличий нет") : tr("отличий нет");
        ShowStatus();
        return;
    }
    page_->GoToParameter(*again);
    notice_ = direction > 0 ? tr("отличий дальше нет, снова с начала")
                            : tr("отличий дальше нет, снова с конца");
    ShowStatus();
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

} // namespace window
} // namespace tavo::ui
