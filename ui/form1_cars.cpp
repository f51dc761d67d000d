// The car list, the choice of characteristic, the search and the two name views.
#include "form1.h"

#include "car_list.h"
#include "design_widgets.h"
#include "texts.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace tavo::ui {

CharacteristicChoice Form1::Choice() const
{
    return option2_->isChecked() ? CharacteristicChoice::Second : CharacteristicChoice::First;
}

void Form1::CarSelection(int row)
{
    if (row < 0)
        return;  // the list was emptied: no car
    // Another row was asked about before it became current; a click on the
    // current car loads it again all the same.
    if (row == session_.currentCar() && !MayDiscardChanges())
        return;
    const Status loaded = session_.SelectCar(row);
    page_->DiscardEdits(true);
    ShowLoaded();
    // No row is highlighted after a car selection.
    page_->ResetRowColours();
    Report(loaded);
}

void Form1::OptionClick()
{
    if (Choice() == session_.choice() && !MayDiscardChanges())
        return;
    const Status loaded = session_.Choose(Choice());
    page_->DiscardEdits(false);
    ShowLoaded();
    Report(loaded);
}

void Form1::ShowLoaded()
{
    ShowChoice();
    ShowTypeButtons();
    page_->Refresh();  // reports its changes, which shows the status line
}

void Form1::ShowChoice()
{
    list1_->showCurrentRow(session_.currentCar());
    const QSignalBlocker block1(option1_);
    const QSignalBlocker block2(option2_);
    (session_.choice() == CharacteristicChoice::Second ? option2_ : option1_)->setChecked(true);
}

void Form1::ShowTypeButtons()
{
    const bool addXar = session_.OffersAddingSecond();
    const bool option2 = session_.OffersSecondCharacteristic();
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

void Form1::ShowStatus(std::size_t changed)
{
    const std::optional<std::filesystem::path>& path = session_.databasePath();
    label3_->SetPath(path ? QDir::toNativeSeparators(FromUtf8(PathToUtf8(*path))) : QString());
    std::optional<Error> why = session_.WhyNoValues();
    if (why) {
        why->file.clear();  // the line shows the file already
        label3_->SetNote(FromUtf8(ErrorMessage(*why)));
        return;
    }
    label3_->SetNote(changed == 0 ? QString() : QStringLiteral("изменено параметров: %1").arg(changed));
}

void Form1::ShowChanges()
{
    const std::size_t changed = page_->ChangedParameters().size();
    setWindowTitle(changed > 0 ? baseTitle_ + QStringLiteral(" [*]") : baseTitle_);
    setWindowModified(changed > 0);
    ShowStatus(changed);
}

bool Form1::MayDiscardChanges()
{
    if (page_->ChangedParameters().empty())
        return true;
    const int row = session_.currentCar();
    const QString name = row >= 0 && row < list1_->count() ? list1_->text(row) : QString();
    const SaveAnswer answer = interaction_.AskToSave(
        QStringLiteral("В характеристике машины «%1» есть несохранённые изменения. Сохранить их?").arg(name));
    if (answer == SaveAnswer::Save)
        return SaveShown();
    return answer == SaveAnswer::Discard;
}

void Form1::RevertAllClick()
{
    page_->DiscardEdits(false);
    session_.RevertAll();
    page_->Refresh();
}

void Form1::ShowCarIndex()
{
    ShowComparison();
    ShowCarList();
    const bool open = session_.databasePath().has_value();
    command1_->setEnabled(open);
    page_->SetRowsEnabled(open);
    SetMenusEnabled(open);
    if (!open) {
        HideOutOfFocus(*addXar_);
        HideOutOfFocus(*option2_);
    }
    ShowLoaded();
}

void Form1::ShowCarList()
{
    list1_->fill(FromUtf8(session_.ListTexts(MakeNamesShown())));
}

bool Form1::MakeNamesShown() const
{
    return marn_->isChecked();
}

void Form1::ComnaytClick()
{
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(list1_->count()));
    for (const QString& text : list1_->texts())
        rows.push_back(text.toStdString());
    if (const std::optional<int> row = session_.SearchStep(nayt_->text().toStdString(), rows))
        list1_->setCurrentRow(*row);  // a new row raises the car selection
}

void Form1::ShowView(bool makeNames)
{
    sysn_->setChecked(!makeNames);
    marn_->setChecked(makeNames);
    list1_->rename(FromUtf8(session_.ListTexts(makeNames)));
}

void Form1::SysnClick()
{
    ShowView(false);
}

void Form1::MarnClick()
{
    if (session_.makeNamesLoaded()) {
        ShowView(true);
        return;
    }
    // Qt has already moved the check mark; the view changes only once the names are read.
    ShowView(false);
    const std::optional<QString> chosen = interaction_.OpenFile(
        {QStringLiteral("Открыть файл CARINDEX.DEF"), QStringLiteral("*.def|carindex.def"), carIndexDefDialogName_,
         true, false, {}});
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

void Form1::Report(const Status& status)
{
    if (!status)
        interaction_.ShowError(MessageText(status.error()));
}

} // namespace tavo::ui
