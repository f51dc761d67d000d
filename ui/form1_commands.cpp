// The commands of the menus and buttons: open, save, export, import, second
// characteristic, About.
#include "form1.h"

#include "car_list.h"
#include "design_widgets.h"
#include "form2.h"
#include "texts.h"
#include "window_design.h"

#include "core/characteristic_file.h"
#include "core/second_characteristic.h"
#include "core/value_check.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace tavo::ui {

namespace {

std::filesystem::path PathOf(const QString& chosen)
{
    return PathFromUtf8(chosen.toStdString());
}

} // namespace

bool Form1::CanRun(const std::optional<QString>& whyNot, const QString& prefix)
{
    if (!whyNot)
        return true;
    interaction_.ShowError(prefix + *whyNot);
    return false;
}

void Form1::Opp2Click()
{
    const std::optional<QString> chosen = interaction_.OpenFile(
        {QStringLiteral("Открыть файл vehicles.bin"), QStringLiteral("*.bin|*.bin"), databaseDialogName_, true, false});
    if (!chosen)
        return;
    databaseDialogName_ = *chosen;
    // The whole index is read before anything of the open database is given up.
    Result<CarIndex> index = tavo::BuildCarIndex(session_.fs, PathOf(*chosen));
    if (!index) {
        ReportError(index.error().message);
        return;
    }
    session_.databasePath = PathOf(*chosen);
    label3_->setText(QDir::toNativeSeparators(*chosen));
    command1_->setEnabled(true);
    vscroll1_->setEnabled(true);
    ShowCarIndex(std::move(*index));  // selects car 0, which loads and shows it
    if (list1_->count() == 0)
        return;  // an empty database: no car, nothing to load
    SetUpLabels();
    // The page always shows 17 of the 100 parameters, decoded or not.
    vscroll1_->setMaximum(LastPageTop);
    vscroll1_->setValue(0);
    LoadCharacteristic();
    SetPageRowsEnabled(true);
    SetMenusEnabled(true);
}

void Form1::Command1Click()
{
    if (!CanRun(WhyNoCurrentCharacteristic(), QStringLiteral("Характеристика не сохранена. ")))
        return;
    RefreshPage();
    ReplaceDecimalPoints(session_.values);
    if (const std::optional<InvalidValue> invalid = FindInvalidValue(session_.values, session_.record)) {
        // The wrong value goes to the top row of the page, or to the bottom row
        // when the page cannot start at it.
        const bool topRow = invalid->index <= LastParameterIndex / 2;
        vscroll1_->setValue(topRow ? invalid->index : invalid->index - (PageRows - 1));
        ResetRowColours();
        SetColour(*nastr_[topRow ? 0 : PageRows - 1], QPalette::Base, colours::ValueBoxWrong);
        interaction_.Warn(FromUtf8(InvalidValueMessage(*invalid)));
        return;
    }
    const SaveTarget target{*CurrentCar(), Choice(), session_.currentCarType, session_.firstBlockSize};
    const Status saved =
        tavo::SaveCharacteristic(session_.fs, *session_.databasePath, target, session_.record, session_.values);
    if (!saved) {
        ReportError(saved.error().message);
        return;
    }
    interaction_.Beep();
    // The stored values come back into the ValueTable; the page keeps the texts as typed.
    LoadCharacteristic();
}

// Export and import read and check the whole block in the file themselves and
// say what is wrong with it: they need only the car's type, not a loaded record.
void Form1::VbrxClick()
{
    if (!CanRun(WhyNoCarType()))
        return;
    const std::optional<QString> chosen = interaction_.SaveFile({QStringLiteral("Сохранить характеристику машины..."),
                                                                 QStringLiteral("*.tavc|*.tavc"), exportDialogName_,
                                                                 false, true});
    if (!chosen)
        return;
    exportDialogName_ = *chosen;
    Report(ExportCharacteristic(session_.fs, *session_.databasePath, *CurrentCar(), session_.currentCarType, Choice(),
                                PathOf(*chosen)));
}

void Form1::ZagruClick()
{
    if (!CanRun(WhyNoCarType()))
        return;
    const std::optional<QString> chosen = interaction_.OpenFile({QStringLiteral("Загрузить файл характеристики машины"),
                                                                 QStringLiteral("*.tavc|*.tavc"), importDialogName_,
                                                                 true, false});
    if (!chosen)
        return;
    importDialogName_ = *chosen;
    const int row = list1_->currentRow();
    const CharacteristicChoice choice = Choice();
    const Status imported = ImportCharacteristic(session_.fs, *session_.databasePath, *CurrentCar(),
                                                 session_.currentCarType, choice, PathOf(*chosen));
    if (!imported) {
        ReportError(imported.error().message);
        return;
    }
    if (!RebuildCarIndex())
        return;
    list1_->setCurrentRow(row);
    interaction_.Beep();
    if (choice == CharacteristicChoice::Second) {
        OptionClick();
        option2_->setChecked(true);
    }
}

void Form1::AddXarClick()
{
    if (!CanRun(WhyNoCurrentCharacteristic()))
        return;
    const int row = list1_->currentRow();
    const Status added = AddSecondCharacteristic(session_.fs, *session_.databasePath, *CurrentCar());
    if (!added) {
        ReportError(added.error().message);
        return;
    }
    if (!RebuildCarIndex())
        return;
    SetUpLabels();
    LoadCharacteristic();
    list1_->setCurrentRow(row);
    interaction_.Beep();
}

void Form1::AvtorClick()
{
    interaction_.Beep();
    form2_ = new Form2(*this);
    // However the About window is closed, the main window comes back exactly once.
    connect(form2_, &Form2::closed, this, &Form1::CloseAbout, Qt::SingleShotConnection);
    form2_->move(frameGeometry().center() - form2_->rect().center());
    form2_->show();
    // Disabling takes the focus away; it goes back where it was when the window returns.
    focusBeforeAbout_ = focusWidget();
    setEnabled(false);
}

void Form1::CloseAbout()
{
    setEnabled(true);
    activateWindow();
    raise();
    // The focus coming back with the window: no new visit of a value box, so no commit is armed.
    if (focusBeforeAbout_)
        focusBeforeAbout_->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace tavo::ui
