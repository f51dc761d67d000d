// The commands on the open file: open, save, export, import, the second
// characteristic, the way out of a file changed by another program, About.
#include "form1.h"

#include "car_list.h"
#include "car_panel.h"
#include "form2.h"
#include "texts.h"

#include <QFileInfo>
#include <QPushButton>

namespace tavo::ui {

namespace {

// QString::toStdString gives UTF-8, which is what PathFromUtf8 takes, so a name with Cyrillic
// letters does not pass through the system code page.
std::filesystem::path PathOf(const QString& chosen)
{
    return PathFromUtf8(chosen.toStdString());
}

// Parameter indices count from 0 in the code and from 1 on the screen: {3, 16} becomes "4, 17". An
// empty list gives an empty string.
QString RowList(const std::vector<int>& indices)
{
    QStringList rows;
    for (const int i : indices)
        rows.append(QString::number(i + 1));
    return rows.join(QStringLiteral(", "));
}

} // namespace

void Form1::OpenDatabase()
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
    // The page always shows 17 of the 100 parameters, decoded or not, from the first on.
    page_->ForgetFocusRow();
    page_->ShowFirstPage();
    ReportLoadFailure();
}

void Form1::SaveCharacteristic()
{
    (void)SaveShown();
}

bool Form1::SaveShown()
{
    const Result<SaveResult> saved = session_.Save();
    if (!saved) {
        if (saved.error().kind == ErrorKind::Changed)
            return ResolveChangedFile(saved.error(), true);
        Report(saved.error());
        return false;
    }
    if (!saved->refused.empty()) {
        ShowRefusedValues(saved->refused);
        return false;
    }
    interaction_.Beep();
    return true;
}

// The list must not be empty, because front() is read at once; both callers check this first.
void Form1::ShowRefusedValues(const std::vector<InvalidValue>& refused)
{
    // The first wrong value goes to the top row of the page, or to the bottom
    // row when the page cannot start at it; every refused box is red.
    page_->ShowRefused(refused.front().index);
    QString message = FromUtf8(InvalidValueMessage(refused.front()));
    if (refused.size() > 1) {
        message += QStringLiteral("\n\nНеправильные записи и в других параметрах:");
        // Starts at 1, since the message already opens with the first refused value.
        for (std::size_t k = 1; k < refused.size(); ++k)
            message += QStringLiteral("\n№ %1 «%2»: %3")
                           .arg(refused[k].index + 1)
                           .arg(FromUtf8(VisibleText(refused[k].text)), FromUtf8(ValueFaultReason(refused[k])));
    }
    interaction_.Warn(message);
}

bool Form1::ResolveChangedFile(const Error& changed, bool offerWriting)
{
    QString question = MessageText(changed);
    question += offerWriting ? QStringLiteral("\n\nПеречитать файл (несохранённые изменения останутся изменениями) "
                                              "или записать ваши изменения в файл, каким он стал?")
                             : QStringLiteral("\n\nПеречитать файл? Несохранённые изменения останутся изменениями.");
    switch (interaction_.AskAboutChangedFile(question, offerWriting)) {
    case ChangedFileAnswer::Reread:
        RereadFile();
        return false;
    case ChangedFileAnswer::WriteMine: {
        const Result<SaveResult> saved = session_.SaveIntoChangedFile();
        if (!saved) {
            interaction_.ShowError(MessageText(saved.error()));
            return false;
        }
        interaction_.Beep();
        return true;
    }
    case ChangedFileAnswer::Cancel:
        break;
    }
    return false;
}

void Form1::RereadFile()
{
    const Result<RereadResult> reread = session_.Reread();
    if (!reread) {
        interaction_.ShowError(MessageText(reread.error()));
        return;
    }
    // The rows now show a newly read record, so the remembered focus row is given up before the
    // results are reported.
    page_->ForgetFocusRow();
    if (!reread->droppedEdits.empty())
        interaction_.ShowError(QStringLiteral("Машины с этой характеристикой в файле больше нет: несохранённые "
                                              "изменения параметров № %1 не перенесены.")
                                   .arg(RowList(reread->droppedEdits)));
    ReportLoadFailure();
}

// Export and import read and check the whole block in the file themselves and
// say what is wrong with it: they need only the car's type, not a loaded record.
void Form1::ExportCharacteristic()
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

void Form1::ImportCharacteristic()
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
    const int row = session_.currentCar();
    const QString name = row >= 0 && row < carPanel_->list().count() ? carPanel_->list().text(row) : QString();
    if (!interaction_.Confirm(QStringLiteral("Загрузить в машину «%1» характеристику из файла «%2»? Файл будет "
                                             "переписан.")
                                  .arg(name, QFileInfo(*chosen).fileName())))
        return;
    if (!MayDiscardChanges())
        return;
    const Status imported = session_.Import(PathOf(*chosen));
    if (!imported) {
        Report(imported);
        return;
    }
    page_->ForgetFocusRow();
    page_->ClearHighlight();
    interaction_.Beep();
    ReportLoadFailure();
}

void Form1::AddSecondCharacteristic()
{
    const int row = session_.currentCar();
    const QString name = row >= 0 && row < carPanel_->list().count() ? carPanel_->list().text(row) : QString();
    if (!interaction_.Confirm(
            QStringLiteral("Добавить машине «%1» вторую характеристику? Файл будет переписан.").arg(name)))
        return;
    if (!MayDiscardChanges())
        return;
    const Status added = session_.AddSecond();
    if (!added) {
        Report(added);
        return;
    }
    page_->ForgetFocusRow();
    page_->ClearHighlight();
    interaction_.Beep();
    ReportLoadFailure();
}

void Form1::RevertAllValues()
{
    session_.RevertAll();
}

void Form1::ShowAbout()
{
    interaction_.Beep();
    // The focus goes back where it was when the window returns.
    focusBeforeAbout_ = focusWidget();
    form2_ = new Form2(*this);
    // However the About window is closed, the main window comes back exactly once.
    connect(form2_, &Form2::closed, this, &Form1::CloseAbout, Qt::SingleShotConnection);
    // Puts the middle of the About window on the middle of this one: with this centre at (500,
    // 400) and an About window of 300 by 200, whose own centre is (149, 99), it moves to (351,
    // 301).
    form2_->move(geometry().center() - form2_->rect().center());
    form2_->show();
}

void Form1::CloseAbout()
{
    // The window is activated before the focus is set, so the focus lands in an active window. The
    // remembered widget may be null, as when nothing had the focus, and then it is left alone.
    activateWindow();
    raise();
    // The focus coming back with the window: no new visit of a value box.
    if (focusBeforeAbout_)
        focusBeforeAbout_->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace tavo::ui
