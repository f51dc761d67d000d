// The commands of the menus and buttons: open, save, export, import, second
// characteristic, About.
#include "form1.h"

#include "car_list.h"
#include "form2.h"
#include "texts.h"

#include <QPushButton>
#include <QScrollBar>

namespace tavo::ui {

namespace {

std::filesystem::path PathOf(const QString& chosen)
{
    return PathFromUtf8(chosen.toStdString());
}

} // namespace

void Form1::ReportLoadFailure()
{
    if (const std::optional<Error>& failure = session_.loadFailure())
        interaction_.ShowError(MessageText(*failure));
}

void Form1::Opp2Click()
{
    const std::optional<QString> chosen = interaction_.OpenFile(
        {QStringLiteral("Открыть файл vehicles.bin"), QStringLiteral("*.bin|*.bin"), databaseDialogName_, true, false, {}});
    if (!chosen)
        return;
    databaseDialogName_ = *chosen;
    if (!MayDiscardChanges())
        return;
    // The whole index is read before anything of the open database is given up.
    const Status opened = session_.Open(PathOf(*chosen));
    if (!opened) {
        Report(opened);
        return;
    }
    page_->DiscardEdits(true);
    page_->SetLabels(session_.labels());
    // The page always shows 17 of the 100 parameters, decoded or not, from the first on.
    {
        const QSignalBlocker block(page_->scrollBar());
        page_->scrollBar()->setRange(0, LastPageTop);
        page_->scrollBar()->setValue(0);
    }
    ShowCarIndex();
    ReportLoadFailure();
}

void Form1::Command1Click()
{
    (void)SaveShown();
}

bool Form1::SaveShown()
{
    page_->Refresh();  // commits what the page holds
    if (const std::optional<InvalidValue> invalid = session_.CheckValues()) {
        ShowRefusedValue(*invalid);
        return false;
    }
    const Status saved = session_.Save();
    if (!saved) {
        Report(saved);
        return false;
    }
    interaction_.Beep();
    // The page shows the values as stored, at the same place, the focus where it was.
    page_->Refresh();
    ReportLoadFailure();
    return true;
}

void Form1::ShowRefusedValue(const InvalidValue& invalid)
{
    // The wrong value goes to the top row of the page, or to the bottom row
    // when the page cannot start at it.
    const bool topRow = invalid.index <= LastParameterIndex / 2;
    page_->scrollBar()->setValue(topRow ? invalid.index : invalid.index - (PageRows - 1));
    page_->ResetRowColours();
    page_->MarkRefused(topRow ? 0 : PageRows - 1);
    interaction_.Warn(FromUtf8(InvalidValueMessage(invalid)));
}

// Export and import read and check the whole block in the file themselves and
// say what is wrong with it: they need only the car's type, not a loaded record.
void Form1::VbrxClick()
{
    if (const Status can = session_.CanExchange(); !can) {
        Report(can);
        return;
    }
    // The import dialog shows *.tavc only: a name typed without it gets it.
    const std::optional<QString> chosen = interaction_.SaveFile({QStringLiteral("Сохранить характеристику машины..."),
                                                                 QStringLiteral("*.tavc|*.tavc"), exportDialogName_,
                                                                 false, true, QStringLiteral("tavc")});
    if (!chosen)
        return;
    exportDialogName_ = *chosen;
    Report(session_.Export(PathOf(*chosen)));
}

void Form1::ZagruClick()
{
    if (const Status can = session_.CanExchange(); !can) {
        Report(can);
        return;
    }
    const std::optional<QString> chosen = interaction_.OpenFile({QStringLiteral("Загрузить файл характеристики машины"),
                                                                 QStringLiteral("*.tavc|*.tavc"), importDialogName_,
                                                                 true, false, {}});
    if (!chosen)
        return;
    importDialogName_ = *chosen;
    if (!MayDiscardChanges())
        return;
    const Status imported = session_.Import(PathOf(*chosen));
    if (!imported) {
        if (!session_.databasePath())
            ShowCarIndex();  // the file changed under the index: the database was closed
        Report(imported);
        return;
    }
    page_->DiscardEdits(true);
    ShowCarIndex();
    interaction_.Beep();
    ReportLoadFailure();
}

void Form1::AddXarClick()
{
    const int row = session_.currentCar();
    const QString name = row >= 0 && row < list1_->count() ? list1_->text(row) : QString();
    if (!interaction_.Confirm(
            QStringLiteral("Добавить машине «%1» вторую характеристику? Файл будет переписан.").arg(name)))
        return;
    if (!MayDiscardChanges())
        return;
    const Status added = session_.AddSecond();
    if (!added) {
        if (!session_.databasePath())
            ShowCarIndex();  // the file changed under the index: the database was closed
        Report(added);
        return;
    }
    page_->DiscardEdits(true);
    page_->SetLabels(session_.labels());
    ShowCarIndex();
    interaction_.Beep();
    ReportLoadFailure();
}

void Form1::AvtorClick()
{
    interaction_.Beep();
    // The focus goes back where it was when the window returns.
    focusBeforeAbout_ = focusWidget();
    form2_ = new Form2(*this);
    // However the About window is closed, the main window comes back exactly once.
    connect(form2_, &Form2::closed, this, &Form1::CloseAbout, Qt::SingleShotConnection);
    form2_->move(geometry().center() - form2_->rect().center());
    form2_->show();
}

void Form1::CloseAbout()
{
    activateWindow();
    raise();
    // The focus coming back with the window: no new visit of a value box, so no commit is armed.
    if (focusBeforeAbout_)
        focusBeforeAbout_->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace tavo::ui
