// SPDX-License-Identifier: GPL-3.0-or-later
// The car list, the choice of characteristic, the search, the two name views,
// and what the window shows of the document: title and status line.
#include "ui/common/window_problem.h"
#include "ui/window/form1.h"

#include "ui/common/design_widgets.h"
#include "ui/common/preferences.h"
#include "ui/common/texts.h"
#include "ui/page/car_list.h"
#include "ui/page/car_panel.h"
#include "ui/page/characteristic_chooser.h"
#include "ui/table/cars_table_window.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <set>

namespace tavo::ui {
inline namespace window {

void Form1::ShowDatabase()
{
    ShowCarList();
    const bool open = session_.databasePath().has_value();
    carPanel_->saveButton().setEnabled(open);
    page_->SetRowsEnabled(open);
    SetMenusEnabled(open);
    if (!open)
        chooser_->ShowOffers(false, false);
    ShowStatus();
}

void Form1::ShowCharacteristic()
{
    notice_.clear();  // a word of the last command is about the car shown before
    carPanel_->list().showCurrentRow(session_.currentCar());
    chooser_->ShowChoice(session_.choice());
    chooser_->ShowOffers(session_.OffersSecondCharacteristic(), session_.OffersAddingSecond());
    ShowChanges({});
}

void Form1::ShowChanges(const QList<FieldKey>& keys)
{
    const bool modified = session_.IsModified();
    setWindowTitle(modified ? baseTitle_ + QStringLiteral(" [*]") : baseTitle_);
    setWindowModified(modified);
    // Only the marks of the cars whose fields changed; a step over many cars repaints the list once.
    CarList& list = carPanel_->list();
    std::set<std::size_t> cars;
    for (const FieldKey& key : keys)
        cars.insert(key.car);
    if (cars.size() > 16)
        list.remark();
    else
        for (const std::size_t car : cars)
            list.remark(static_cast<int>(car));
    list.remark(session_.currentCar());
    ShowStatus();
}

void Form1::ShowStatus()
{
    const std::optional<std::filesystem::path>& path = session_.databasePath();
    label3_->SetPath(path ? QDir::toNativeSeparators(FromUtf8(PathToUtf8(*path))) : QString());
    // Which car, then what matters most: why the page is empty, a change of the
    // file by another program, how many values are changed, a word of the last command.
    QStringList parts;
    if (session_.currentCar() >= 0)
        parts.append(tr("машина %1 из %2").arg(session_.currentCar() + 1).arg(session_.carCount()));
    std::optional<Error> problem = session_.WhyNoValues();
    if (!problem)
        problem = session_.outsideChange();
    if (problem) {
        problem->file.clear();  // the line shows the file already
        if (problem->car && problem->car->position == static_cast<std::size_t>(session_.currentCar()))
            problem->car.reset();  // and the car, as «машина 3 из 40», so that the reason has its room
        parts.append(FromUtf8(WindowErrorMessage(*problem)));
    } else if (const std::size_t changed = session_.ChangedFieldCount(); changed > 0) {
        const std::size_t cars = session_.ChangedCarCount();
        const int fields = static_cast<int>(changed);
        parts.append(cars > 1 ? tr("изменено параметров: %n у машин: %1", nullptr, fields).arg(cars)
                              : tr("изменено параметров: %n", nullptr, fields));
    }
    if (!notice_.isEmpty())
        parts.append(notice_);
    label3_->SetNote(parts.join(QStringLiteral(" — ")));
}

bool Form1::MayDiscardChanges()
{
    if (!session_.IsModified())
        return true;
    // One question for every car: the name when it is one, how many otherwise.
    const std::size_t cars = session_.ChangedCarCount();
    const QString question =
        cars > 1 || session_.OtherCarsChanged()
            ? tr("Несохранённые изменения есть у машин: %1 (изменено параметров: %2). Сохранить их?")
                  .arg(cars)
                  .arg(session_.ChangedFieldCount())
            : tr("В характеристике машины «%1» есть несохранённые изменения. Сохранить их?")
                  .arg(CurrentCarName());
    const SaveAnswer answer = interaction_.AskToSave(question);
    if (answer == SaveAnswer::Save)
        return SaveShown();
    return answer == SaveAnswer::Discard;
}

void Form1::SelectCar(int row)
{
    if (row < 0)
        return;  // the list was emptied: no car
    // The edits stay with their car: choosing another one drops nothing.
    const Status loaded = session_.SelectCar(row);
    page_->ForgetFocusRow();
    // No row is highlighted after a car selection.
    page_->ClearHighlight();
    Report(loaded);
}

void Form1::ChooseCharacteristic(CharacteristicChoice choice)
{
    Report(session_.Choose(choice));
}

void Form1::ShowCarList()
{
    carPanel_->list().fill(FromUtf8(session_.ListTexts(MakeNamesShown())));
}

bool Form1::MakeNamesShown() const
{
    return marn_->isChecked();
}

void Form1::FindNextCar()
{
    CarList& list = carPanel_->list();
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(list.count()));
    for (const QString& text : list.texts())
        rows.push_back(text.toStdString());
    const QString needle = carPanel_->searchBox().text();
    if (needle.isEmpty())
        return;
    const CarSearch::Hit hit = search_.Step(needle.toStdString(), rows);
    if (hit.row)
        list.setCurrentRow(*hit.row);  // a new row raises the car selection; the car shown stays as it is
    notice_ = !hit.row     ? tr("«%1» не найдено").arg(needle)
              : hit.wrapped ? tr("поиск: дальше совпадений нет, снова с начала")
                            : QString();
    ShowStatus();
}

void Form1::ShowView(bool makeNames)
{
    sysn_->setChecked(!makeNames);
    marn_->setChecked(makeNames);
    carPanel_->list().rename(FromUtf8(session_.ListTexts(makeNames)));
    if (tableWindow_)
        tableWindow_->ShowMakeNames(makeNames);
    preferences_.SetMakeNames(makeNames && session_.makeNamesLoaded(), carIndexDefDialogName_);
}

void Form1::ShowSystemNames()
{
    ShowView(false);
}

void Form1::ShowMakeNames()
{
    if (session_.makeNamesLoaded()) {
        ShowView(true);
        return;
    }
    // Qt has already moved the check mark; the view changes only once the names are read.
    ShowView(false);
    const std::optional<QString> chosen = interaction_.OpenFile(DialogAt(
        {tr("Открыть файл CARINDEX.DEF"), QStringLiteral("*.def|carindex.def"), {}, {}, true, false, {}},
        carIndexDefDialogName_));
    if (!chosen)
        return;
    carIndexDefDialogName_ = *chosen;
    const Status read = session_.LoadMakeNames(PathFromUtf8(chosen->toStdString()));
    if (!read) {
        Report(read);
        return;
    }
    ShowView(true);
}

// The make-name view of the last run comes back with the CARINDEX.DEF it was
// read from; a file that is gone is said, and the system names are shown.
void Form1::ReadMakeNamesAtStart()
{
    if (!preferences_.makeNamesShown())
        return;
    const QString path = preferences_.carIndexDef();
    carIndexDefDialogName_ = path;
    const Status read = session_.LoadMakeNames(PathFromUtf8(path.toStdString()));
    if (!read) {
        notice_ = tr("файл CARINDEX.DEF «%1» не прочитан, показаны системные имена")
                      .arg(QDir::toNativeSeparators(path));
        ShowStatus();
        return;
    }
    ShowView(true);
}

void Form1::Report(const Status& status)
{
    if (status)
        return;
    if (status.error().kind == ErrorKind::Changed) {
        (void)ResolveChangedFile(status.error(), false);
        return;
    }
    interaction_.ShowError(MessageText(status.error()));
}

void Form1::ReportLoadFailure()
{
    if (const std::optional<Error>& failure = session_.loadFailure())
        Report(*failure);
}

void Form1::ShowTable()
{
    if (!tableWindow_) {
        tableWindow_ = new CarsTableWindow(session_, preferences_, this);
        tableWindow_->ShowMakeNames(MakeNamesShown());
        connect(tableWindow_, &CarsTableWindow::characteristicChosen, this,
                [this](std::size_t car, CharacteristicChoice choice) {
                    if (static_cast<int>(car) != session_.currentCar())
                        SelectCar(static_cast<int>(car));
                    if (choice != session_.choice())
                        ChooseCharacteristic(choice);
                });
        connect(tableWindow_, &CarsTableWindow::pageRequested, this, [this] {
            raise();
            activateWindow();
        });
        // Save as the button runs it, from either window.
        connect(tableWindow_, &CarsTableWindow::saveRequested, this, [this] {
            if (carPanel_->saveButton().isEnabled())
                SaveCharacteristic();
        });
    }
    tableWindow_->show();
    tableWindow_->raise();
    tableWindow_->activateWindow();
}

} // namespace window
} // namespace tavo::ui
