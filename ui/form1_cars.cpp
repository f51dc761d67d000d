// The car list, the choice of characteristic, the search and the two name views.
#include "form1.h"

#include "car_list.h"
#include "design_widgets.h"
#include "texts.h"

#include "core/display_names.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <utility>

namespace tavo::ui {

CharacteristicChoice Form1::Choice() const
{
    return option2_->isChecked() ? CharacteristicChoice::Second : CharacteristicChoice::First;
}

const CarEntry* Form1::CurrentCar() const
{
    const int row = list1_->currentRow();
    if (!session_.databasePath || row < 0 || static_cast<std::size_t>(row) >= session_.carIndex.cars.size())
        return nullptr;
    return &session_.carIndex.cars[static_cast<std::size_t>(row)];
}

void Form1::LoadCharacteristic()
{
    const Status status = ReadCharacteristic();
    loadFailure_ = status ? std::nullopt : std::optional<std::string>(status.error().message);
}

Status Form1::ReadCharacteristic()
{
    const CarEntry* car = CurrentCar();
    if (car == nullptr)
        return Ok();
    const int row = list1_->currentRow();
    const CharacteristicChoice choice = Choice();
    Result<LoadedCharacteristic> loaded =
        tavo::LoadCharacteristic(session_.fs, *session_.databasePath, *car, choice, session_.firstBlockSize);
    if (!loaded) {
        // The record on the page is no longer the selected car's: nothing may save it there.
        session_.loaded.reset();
        NoteTypeOfUnloadedCar(*car, row, choice);
        return loaded.error();
    }
    session_.currentCarType = loaded->carType;
    session_.carTypeOf = row;
    if (loaded->carType == OneCharacteristic)
        ShowTypeButtons(true, false);
    else if (loaded->carType == TwoCharacteristics)
        ShowTypeButtons(false, true);
    else
        return Ok();  // a type the game does not use: the previous values stay
    if (loaded->firstBlockSize)
        session_.firstBlockSize = *loaded->firstBlockSize;
    if (loaded->record) {
        session_.record = *loaded->record;
        session_.values = DecodeRecord(session_.record);
        session_.lastParameter = LastParameterIndex;
        session_.loaded = LoadedFrom{row, choice};
    }
    return Ok();
}

void Form1::NoteTypeOfUnloadedCar(const CarEntry& car, int row, CharacteristicChoice choice)
{
    // A block too short for a record leaves the type readable. Export and import
    // need only the type: they check the whole block in the file themselves.
    const Result<std::uint8_t> type = ReadCarType(session_.fs, *session_.databasePath, car);
    session_.carTypeOf = type ? row : -1;
    if (!type)
        return;
    session_.currentCarType = *type;
    // The second block is found behind the first, so Option2 leads to this car's
    // second block only once its first has been loaded.
    if (*type == OneCharacteristic)
        ShowTypeButtons(true, false);
    else if (*type == TwoCharacteristics)
        ShowTypeButtons(false, choice == CharacteristicChoice::Second);
}

void Form1::ShowTypeButtons(bool addXar, bool option2)
{
    // Both share one place: hidden first, so that they are never seen together.
    if (!addXar)
        HideOutOfFocus(*addXar_);
    if (!option2)
        HideOutOfFocus(*option2_);
    if (addXar)
        addXar_->show();
    if (option2)
        option2_->show();
}

void Form1::HideOutOfFocus(QWidget& widget)
{
    // Qt would hand the focus of a hidden button to the next control, often a
    // value box, and its GotFocus would arm a commit of the old page into the
    // car just loaded. The car list is where the focus can rest harmlessly.
    if (widget.hasFocus())
        list1_->setFocus(Qt::OtherFocusReason);
    widget.hide();
}

std::optional<QString> Form1::WhyNoCarType() const
{
    if (CurrentCar() == nullptr)
        return QStringLiteral("Не выбрана машина.");
    if (session_.carTypeOf != list1_->currentRow())
        return QStringLiteral("Тип этой машины не прочитан из файла.");
    if (session_.currentCarType != OneCharacteristic && session_.currentCarType != TwoCharacteristics)
        return QStringLiteral("У этой машины тип %1: программа работает только с машинами "
                              "с одной (1) или двумя (2) характеристиками.")
            .arg(session_.currentCarType);
    return std::nullopt;
}

std::optional<QString> Form1::WhyNoCurrentCharacteristic() const
{
    if (std::optional<QString> why = WhyNoCarType())
        return why;
    if (session_.loaded != LoadedFrom{list1_->currentRow(), Choice()})
        return QStringLiteral("Характеристика этой машины не прочитана из файла.");
    return std::nullopt;
}

void Form1::CarSelection(int row)
{
    if (row < 0)
        return;  // the list was emptied: no car
    option1_->setChecked(true);
    session_.focusRow = 0;
    session_.editPending = false;
    LoadCharacteristic();
    RefreshPage();
    ResetRowColours();
    session_.focusRow = 0;
}

void Form1::OptionClick()
{
    session_.editPending = false;
    LoadCharacteristic();
    RefreshPage();
}

void Form1::ComnaytClick()
{
    const std::string needle = nayt_->text().toStdString();
    const std::optional<int> row = session_.SearchStep(needle, list1_->count(),
                                                       [this](int r) { return list1_->text(r).toStdString(); });
    if (row)
        list1_->setCurrentRow(*row);
}

void Form1::ShowCarIndex(CarIndex index)
{
    // What the last load found belongs to a row of the old index.
    session_.loaded.reset();
    session_.carTypeOf = -1;
    session_.carIndex = std::move(index);
    QStringList names;
    names.reserve(static_cast<qsizetype>(session_.carIndex.cars.size()));
    for (const CarEntry& car : session_.carIndex.cars)
        names.append(FromUtf8(car.systemName));
    list1_->fill(std::move(names));
    if (list1_->count() > 0)
        list1_->setCurrentRow(0);
    if (marn_->isChecked())
        ApplyDisplayNames();
}

bool Form1::RebuildCarIndex()
{
    Result<CarIndex> index = tavo::BuildCarIndex(session_.fs, *session_.databasePath);
    if (!index) {
        // The file changed under an index that no longer fits it.
        ReportError(index.error().message);
        CloseDatabase();
        return false;
    }
    ShowCarIndex(std::move(*index));
    return true;
}

void Form1::CloseDatabase()
{
    session_.databasePath.reset();
    session_.carIndex = {};
    session_.loaded.reset();
    session_.carTypeOf = -1;
    list1_->fill({});
    label3_->clear();
    HideOutOfFocus(*addXar_);
    HideOutOfFocus(*option2_);
    command1_->setEnabled(false);
    vscroll1_->setEnabled(false);
    SetPageRowsEnabled(false);
    SetMenusEnabled(false);
}

void Form1::ApplyDisplayNames()
{
    list1_->rename(FromUtf8(session_.ListTexts(true)));
}

void Form1::ShowView(bool makeNames)
{
    sysn_->setChecked(!makeNames);
    marn_->setChecked(makeNames);
}

void Form1::SysnClick()
{
    list1_->rename(FromUtf8(session_.ListTexts(false)));
    ShowView(false);
}

void Form1::MarnClick()
{
    if (session_.displayNamesLoaded) {
        ShowView(true);
        ApplyDisplayNames();
        return;
    }
    // Qt has already moved the check mark; the view changes only once the names are read.
    ShowView(false);
    const std::optional<QString> chosen = interaction_.OpenFile(
        {QStringLiteral("Открыть файл CARINDEX.DEF"), QStringLiteral("*.def|carindex.def"), carIndexDefDialogName_,
         true, false});
    if (!chosen)
        return;
    carIndexDefDialogName_ = *chosen;
    const auto records = ReadCarIndexDef(session_.fs, PathFromUtf8(chosen->toStdString()),
                                         static_cast<int>(session_.carIndex.cars.size()));
    if (!records) {
        ReportError(records.error().message);
        return;
    }
    std::vector<std::string> shown;
    shown.reserve(static_cast<std::size_t>(list1_->count()));
    for (const QString& text : list1_->texts())
        shown.push_back(text.toStdString());
    session_.displayNames = MatchDisplayNames(std::move(shown), *records);
    session_.displayNamesLoaded = true;
    ShowView(true);
    ApplyDisplayNames();
}

void Form1::RunCommand(const std::function<void()>& handler)
{
    if (commandDepth_++ == 0)
        loadFailure_.reset();  // only the loads of this command count
    handler();
    if (--commandDepth_ > 0 || !loadFailure_)
        return;
    const std::string message = *std::exchange(loadFailure_, std::nullopt);
    ReportError(message);
}

void Form1::Report(const Status& status)
{
    if (!status)
        ReportError(status.error().message);
}

void Form1::ReportError(const std::string& message)
{
    interaction_.ShowError(FromUtf8(message));
}

} // namespace tavo::ui
