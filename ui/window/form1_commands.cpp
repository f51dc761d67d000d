// SPDX-License-Identifier: GPL-3.0-or-later
// The commands on the open file: open, save, export, import, the second
// characteristic, the way out of a file changed by another program, About.
#include "core/messages/error_message.h"
#include "ui/common/window_problem.h"
#include "ui/window/form1.h"

#include "ui/common/file_names.h"
#include "ui/common/preferences.h"
#include "ui/common/texts.h"
#include "ui/common/window_problem.h"
#include "ui/dialogs/form2.h"
#include "ui/page/car_list.h"
#include "ui/page/car_panel.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

namespace tavo::ui {
inline namespace window {

namespace {

std::filesystem::path PathOf(const QString& chosen)
{
    return PathFromUtf8(chosen.toStdString());
}

QString RowList(const std::vector<int>& indices)
{
    QStringList rows;
    for (const int i : indices)
        rows.append(QString::number(i + 1));
    return rows.join(QStringLiteral(", "));
}

} // namespace

FileDialogSpec Form1::DialogAt(FileDialogSpec spec, const QString& lastChosen) const
{
    spec.fileName = lastChosen;
    if (!lastChosen.isEmpty())
        spec.directory = QFileInfo(lastChosen).absolutePath();
    else if (const std::optional<std::filesystem::path>& open = session_.databasePath())
        spec.directory = QFileInfo(FromUtf8(PathToUtf8(*open))).absolutePath();
    return spec;
}

QString Form1::CurrentCarName() const
{
    return CarName(session_.currentCar());
}

QString Form1::CarName(int row) const
{
    return row >= 0 && row < carPanel_->list().count() ? carPanel_->list().text(row) : QString();
}

void Form1::OpenDatabase()
{
    const std::optional<QString> chosen = interaction_.OpenFile(DialogAt(
        {tr("Открыть файл vehicles.bin"), QStringLiteral("*.bin|*.bin"), {}, {}, true, false, {}},
        databaseDialogName_));
    if (chosen)
        (void)OpenDatabaseFile(*chosen);
}

bool Form1::OpenDatabaseFile(const QString& path)
{
    databaseDialogName_ = path;
    if (!MayDiscardChanges())
        return false;
    // The whole index is read before anything of the open database is given up.
    const Status opened = session_.Open(PathOf(path));
    if (!opened) {
        // Once the box is closed the status line still says which file was not read and why.
        notice_ = FromUtf8(WindowErrorMessage(opened.error()));
        ShowStatus();
        Report(opened);
        return false;
    }
    preferences_.AddRecentFile(QFileInfo(path).absoluteFilePath());
    ShowRecentFiles();
    // The page always shows 17 of the 100 parameters, decoded or not, from the first on.
    page_->ForgetFocusRow();
    page_->ShowFirstPage();
    ReportLoadFailure();
    return true;
}

void Form1::ShowRecentFiles()
{
    recent_->clear();
    const QStringList files = preferences_.recentFiles();
    for (qsizetype k = 0; k < files.size(); ++k) {
        QAction* item = recent_->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(QDir::toNativeSeparators(files[k])));
        item->setObjectName(QStringLiteral("recent%1").arg(k + 1));
        connect(item, &QAction::triggered, this, [this, path = files[k]] { OpenRecentFile(path); });
    }
    recent_->setEnabled(!files.isEmpty());
}

void Form1::OpenRecentFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        preferences_.RemoveRecentFile(path);
        ShowRecentFiles();
        interaction_.Inform(tr("Файла «%1» больше нет; он убран из списка недавних файлов.")
                                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    (void)OpenDatabaseFile(path);
}

void Form1::OpenFile(const QString& named)
{
    // A name relative to the folder the program was started in is shown and remembered whole.
    const QString path = QFileInfo(named).absoluteFilePath();
    if (QFileInfo(path).suffix().compare(QStringLiteral("tavc"), Qt::CaseInsensitive) != 0) {
        (void)OpenDatabaseFile(path);
        return;
    }
    if (!session_.databasePath() && !ChooseImportTarget(path))
        return;
    ImportFile(path);
}

bool Form1::ChooseImportTarget(const QString& characteristicFile)
{
    const QString name = QFileInfo(characteristicFile).fileName();
    const QStringList recent = preferences_.recentFiles();
    const std::optional<QString> database = interaction_.OpenFileOfferingRecent(
        DialogAt({tr("В какой файл vehicles.bin загрузить «%1»?").arg(name), QStringLiteral("*.bin|*.bin"),
                  {}, {}, true, false, {}},
                 recent.isEmpty() ? databaseDialogName_ : recent.constFirst()),
        recent);
    if (!database || !OpenDatabaseFile(*database) || session_.carCount() == 0)
        return false;
    const std::optional<CarChoiceAnswer> car = interaction_.ChooseCar(
        tr("Загрузить «%1» в машину").arg(name), tr("Загрузить"), carPanel_->list().texts(),
        CarsWithSecond(), 0);
    if (!car)
        return false;
    carPanel_->list().setCurrentRow(car->row);  // the car selection, as a click on its row
    if (car->second)
        ChooseCharacteristic(CharacteristicChoice::Second);
    return session_.currentCar() == car->row;
}

std::vector<bool> Form1::CarsWithSecond() const
{
    std::vector<bool> hasSecond;
    hasSecond.reserve(session_.carIndex().cars.size());
    for (const CarEntry& car : session_.carIndex().cars)
        hasSecond.push_back(car.typeAtScan == TwoCharacteristics);
    return hasSecond;
}

void Form1::SaveDatabaseAs()
{
    const std::optional<std::filesystem::path>& open = session_.databasePath();
    if (!open)
        return;
    const std::optional<QString> chosen = interaction_.SaveFile(
        DialogAt({tr("Сохранить базу машин как"), QStringLiteral("*.bin|*.bin"), {}, {}, false, true,
                  QStringLiteral("bin")},
                 FromUtf8(PathToUtf8(*open))));
    if (!chosen)
        return;
    notice_.clear();
    const Result<SaveResult> saved = session_.SaveAs(PathOf(*chosen));
    if (!saved) {
        Report(saved.error());
        return;
    }
    if (!saved->refused.empty()) {
        ShowRefusedValues(saved->refused);
        return;
    }
    databaseDialogName_ = *chosen;
    preferences_.AddRecentFile(QFileInfo(*chosen).absoluteFilePath());
    ShowRecentFiles();
    NoteWritten(tr("база машин сохранена как «%1»").arg(QFileInfo(*chosen).fileName()));
    interaction_.Beep();
}

void Form1::SaveCharacteristic()
{
    (void)SaveShown();
}

bool Form1::MayWriteFile()
{
    const std::optional<std::filesystem::path>& path = session_.databasePath();
    if (!path)
        return true;
    FirstWrites& writes = session_.firstWrites();
    const std::uint64_t others = writes.UnconfirmedOtherNames(*path);
    if (others == 0)
        return true;
    if (!interaction_.Confirm(tr("У файла «%1» есть и другие имена (жёстких ссылок: %2). Новое содержимое "
                                 "получит только это имя, под остальными останется прежнее. Записать файл?")
                                  .arg(QFileInfo(FromUtf8(PathToUtf8(*path))).fileName())
                                  .arg(others + 1)))
        return false;
    writes.ConfirmOtherNames(*path);
    return true;
}

void Form1::ShowParameterHelp(int index)
{
    interaction_.Inform(tr("Справка о параметре № %1 «%2»\n\n%3")
                            .arg(index + 1)
                            .arg(FromUtf8(session_.labels().at(static_cast<std::size_t>(index))),
                                 FromUtf8(session_.Help(index))));
}

bool Form1::SaveShown()
{
    if (session_.IsModified() && !MayWriteFile())
        return false;
    notice_.clear();
    const Result<SaveResult> saved = session_.Save();
    if (!saved) {
        if (saved.error().kind == ErrorKind::Changed)
            return ResolveChangedFile(saved.error(), true);
        if (saved.error().problem == static_cast<Problem>(WindowProblem::DatabaseGone) && session_.KeepsReadContent())
            return WriteFileAgain(saved.error());
        Report(saved.error());
        return false;
    }
    return SaveDone(*saved);
}

// What a Save that could run did: refused values shown, or the write confirmed.
bool Form1::SaveDone(const SaveResult& saved)
{
    if (!saved.refused.empty()) {
        ShowRefusedValues(saved.refused);
        return false;
    }
    NoteWritten(saved.written ? tr("изменения записаны в файл")
                              : tr("в файле уже эти значения, записывать нечего"));
    interaction_.Beep();
    return true;
}

// The open file deleted or moved away: written again under its name, from
// what was read with the page's changes, if the user wants it.
bool Form1::WriteFileAgain(const Error& gone)
{
    if (!interaction_.Confirm(tr("%1\n\nЗаписать его снова под этим именем: содержимое, каким оно было "
                                 "прочитано, с вашими изменениями?")
                                  .arg(MessageText(gone))))
        return false;
    const Result<SaveResult> saved = session_.WriteAgain();
    if (!saved) {
        Report(saved.error());
        return false;
    }
    return SaveDone(*saved);
}

QString Form1::RefusalText(const RefusedValue& refused, bool namesCar) const
{
    const std::string& label = session_.labels().at(static_cast<std::size_t>(refused.value.index));
    Error error = ValueError(refused.value, label);
    // The car is named when it is not the one the page shows.
    if (namesCar && refused.key.car < session_.carIndex().cars.size())
        error.OfCar(session_.carIndex().cars[refused.key.car].ref());
    if (refused.key.choice == CharacteristicChoice::Second)
        error.InBlock(Block::Second);
    return MessageText(error);
}

void Form1::ShowRefusedValues(const std::vector<RefusedValue>& refused)
{
    // The first refused value's car comes onto the page; its value goes to the
    // top row of the page, or to the bottom row when the page cannot start at
    // it; every refused box is red.
    const FieldKey& first = refused.front().key;
    if (static_cast<int>(first.car) != session_.currentCar() || first.choice != session_.choice()) {
        carPanel_->list().setCurrentRow(static_cast<int>(first.car));
        if (first.choice == CharacteristicChoice::Second)
            ChooseCharacteristic(CharacteristicChoice::Second);
    }
    page_->ShowRefused(first.index);
    // Refusals in one car read as they always did; over several, each names its car.
    const bool namesCars = std::any_of(refused.begin(), refused.end(), [&first](const RefusedValue& value) {
        return value.key.car != first.car || value.key.choice != first.choice;
    });
    QString message = RefusalText(refused.front(), namesCars);
    if (refused.size() > 1) {
        message += tr("\n\nНеправильные записи и в других параметрах:");
        for (std::size_t k = 1; k < refused.size(); ++k)
            message += u'\n' + RefusalText(refused[k], namesCars);
    }
    interaction_.Warn(message);
}

bool Form1::ResolveChangedFile(const Error& changed, bool offerWriting)
{
    const QString question = (offerWriting ? tr("%1\n\nПеречитать файл (несохранённые изменения останутся "
                                                "изменениями) или записать ваши изменения в файл, каким он стал?")
                                           : tr("%1\n\nПеречитать файл? Несохранённые изменения останутся "
                                                "изменениями."))
                                 .arg(MessageText(changed));
    // Where the user was: a write puts the focus and the highlight back there.
    const int focused = page_->focusedParameter();
    const bool inBox = page_->HasBoxFocus();
    switch (interaction_.AskAboutChangedFile(question, offerWriting)) {
    case ChangedFileAnswer::Reread: {
        const std::optional<std::vector<FieldKey>> taken = ChooseBothChanged(false);
        if (taken)
            RereadFile(*taken);
        return false;
    }
    case ChangedFileAnswer::WriteMine: {
        const std::optional<std::vector<FieldKey>> taken = ChooseBothChanged(true);
        if (!taken || !MayWriteFile())
            return false;
        const Result<SaveResult> saved = session_.SaveIntoChangedFile(*taken);
        if (!saved) {
            interaction_.ShowError(MessageText(saved.error()));
            return false;
        }
        NoteWritten(tr("изменения записаны в файл"));
        page_->FocusParameter(focused, inBox);
        interaction_.Beep();
        return true;
    }
    case ChangedFileAnswer::Cancel:
        break;
    }
    return false;
}

// The fields of every car another program changed that the user changed too:
// the user chooses whose value each keeps before anything is written
// (`writing`) or kept as an edit. The fields that take the file's value;
// nothing: cancelled.
std::optional<std::vector<FieldKey>> Form1::ChooseBothChanged(bool writing)
{
    const std::vector<FieldConflict> conflicts = session_.EditsChangedInFile(MakeNamesShown());
    if (conflicts.empty())
        return std::vector<FieldKey>{};
    std::vector<BothChangedField> fields;
    for (const FieldConflict& conflict : conflicts) {
        const QString label = FromUtf8(session_.labels().at(static_cast<std::size_t>(conflict.key.index)));
        fields.push_back({FromUtf8(conflict.car), QStringLiteral("№ %1 «%2»").arg(conflict.key.index + 1).arg(label),
                          FromUtf8(VisibleText(conflict.read)), FromUtf8(VisibleText(conflict.inFile)),
                          FromUtf8(VisibleText(conflict.typed))});
    }
    const bool oneCar = std::all_of(conflicts.begin(), conflicts.end(), [&conflicts](const FieldConflict& conflict) {
        return conflict.key.car == conflicts.front().key.car;
    });
    QString question;
    if (oneCar)
        question = (writing ? tr("Эти параметры машины «%1» изменили и вы, и другая программа. Выберите для каждого, "
                                             "какое значение записать в файл: ваше или то, что сейчас в файле.")
                            : tr("Эти параметры машины «%1» изменили и вы, и другая программа. Выберите для каждого, "
                                             "что оставить после чтения файла: ваше значение как изменение или то, что сейчас "
                                             "в файле."))
                       .arg(fields.front().car);
    else
        question = writing ? tr("Эти параметры машин изменили и вы, и другая программа. Выберите для каждого, какое "
                                "значение записать в файл: ваше или то, что сейчас в файле.")
                           : tr("Эти параметры машин изменили и вы, и другая программа. Выберите для каждого, что "
                                "оставить после чтения файла: ваше значение как изменение или то, что сейчас в файле.");
    const std::optional<std::vector<bool>> mine = interaction_.ChooseBothChanged(question, fields);
    if (!mine || mine->size() != conflicts.size())
        return std::nullopt;
    std::vector<FieldKey> taken;
    for (std::size_t k = 0; k < conflicts.size(); ++k)
        if (!(*mine)[k])
            taken.push_back(conflicts[k].key);
    return taken;
}

void Form1::RereadFile(const std::vector<FieldKey>& takeFromFile)
{
    const Result<RereadResult> reread = session_.Reread(takeFromFile);
    if (!reread) {
        interaction_.ShowError(MessageText(reread.error()));
        return;
    }
    page_->ForgetFocusRow();
    if (!reread->droppedEdits.empty())
        interaction_.ShowError(tr("Машины с этой характеристикой в файле больше нет: несохранённые "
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
    FileDialogSpec spec = DialogAt({tr("Сохранить характеристику машины..."),
                                    QStringLiteral("*.tavc|*.tavc"), {}, {}, false, true, QStringLiteral("tavc")},
                                   exportDialogName_);
    // The car's own name, in the folder chosen last.
    spec.fileName = QDir(spec.directory).filePath(ExportFileName());
    const std::optional<QString> chosen = interaction_.SaveFile(spec);
    if (!chosen)
        return;
    exportDialogName_ = *chosen;
    const Status exported = session_.Export(PathOf(*chosen));
    if (!exported) {
        Report(exported);
        return;
    }
    notice_.clear();
    NoteWritten(tr("характеристика сохранена в файл «%1»").arg(QFileInfo(*chosen).fileName()));
}

QString Form1::ExportFileName() const
{
    QString name = SafeFileName(CurrentCarName());
    if (name.isEmpty())
        name = tr("характеристика");
    if (session_.choice() == CharacteristicChoice::Second)
        name += QStringLiteral(" (2)");
    return name + QStringLiteral(".tavc");
}

void Form1::ImportCharacteristic()
{
    if (const Status can = session_.CanExchange(); !can) {
        Report(can);
        return;
    }
    const std::optional<QString> chosen = interaction_.OpenFile(
        DialogAt({tr("Загрузить файл характеристики машины"), QStringLiteral("*.tavc|*.tavc"), {}, {}, true,
                  false, {}},
                 importDialogName_));
    if (chosen)
        ImportFile(*chosen);
}

void Form1::ImportFile(const QString& path)
{
    if (const Status can = session_.CanExchange(); !can) {
        Report(can);
        return;
    }
    importDialogName_ = path;
    if (!interaction_.Confirm(tr("Загрузить в машину «%1» характеристику из файла «%2»? Файл будет "
                                 "переписан.")
                                  .arg(CurrentCarName(), QFileInfo(path).fileName())))
        return;
    if (!MayDiscardChanges() || !MayWriteFile())
        return;
    const Status imported = session_.Import(PathOf(path));
    if (!imported) {
        Report(imported);
        return;
    }
    page_->ForgetFocusRow();
    page_->ClearHighlight();
    NoteWritten(tr("характеристика загружена из файла «%1»").arg(QFileInfo(path).fileName()));
    interaction_.Beep();
    ReportLoadFailure();
}

void Form1::NoteWritten(const QString& done)
{
    notice_ = notice_.isEmpty() ? done : done + QStringLiteral("; ") + notice_;
    ShowStatus();
}

void Form1::AddSecondCharacteristic()
{
    if (!interaction_.Confirm(
            tr("Добавить машине «%1» вторую характеристику? Файл будет переписан.").arg(CurrentCarName())))
        return;
    if (!MayDiscardChanges() || !MayWriteFile())
        return;
    const Status added = session_.AddSecond();
    if (!added) {
        Report(added);
        return;
    }
    page_->ForgetFocusRow();
    page_->ClearHighlight();
    NoteWritten(tr("машине добавлена вторая характеристика"));
    interaction_.Beep();
    ReportLoadFailure();
}

namespace {

// The one local file a drag carries, if it carries exactly one.
std::optional<QString> DraggedFile(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return std::nullopt;
    return data->urls().front().toLocalFile();
}

} // namespace

void Form1::dragEnterEvent(QDragEnterEvent* event)
{
    // Nothing is taken while the About window is open.
    if (!form2_ && DraggedFile(event->mimeData()))
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event)
{
    const std::optional<QString> file = DraggedFile(event->mimeData());
    if (!file || form2_)
        return;
    event->acceptProposedAction();
    OpenFile(*file);
}

void Form1::RevertAllValues()
{
    if (!session_.OtherCarsChanged()) {
        session_.RevertAll();
        return;
    }
    const QString question =
        tr("Несохранённые изменения есть и у других машин (изменено параметров: %1, машин: %2). Вернуть "
           "сохранённые значения только этой машины «%3» или всех машин?")
            .arg(session_.ChangedFieldCount())
            .arg(session_.ChangedCarCount())
            .arg(CurrentCarName());
    switch (interaction_.AskWhichToRevert(question)) {
    case RevertAnswer::ThisCar:
        session_.RevertAll();
        break;
    case RevertAnswer::AllCars:
        session_.RevertAll(true);
        break;
    case RevertAnswer::Cancel:
        break;
    }
}

void Form1::ShowAbout()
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
    // The focus coming back with the window: no new visit of a value box.
    if (focusBeforeAbout_)
        focusBeforeAbout_->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace window
} // namespace tavo::ui
