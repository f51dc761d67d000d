#pragma once

#include "editor_session.h"
#include "parameter_page.h"
#include "user_interaction.h"

#include "core/result.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tavo::ui {

class CarList;
class Form2;
class OptionButton;
class StatusLine;

// The main window: the menus, the parameter page (ParameterPage), the car panel
// and the wiring of their events to the session's operations. Every control
// carries its design name as its object name: List1, nastr0…nastr16,
// Label2_0…Label2_16, nomera0…nomera16, VScroll1, …
//
// The user's events run their handlers at once: a click on a row of List1 runs
// the car selection, a click on Option1/Option2 its Click, a change of
// VScroll1's value RefreshPage. When the window shows what the session did, it
// sets its controls without raising those events again.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    Form1(EditorSession& session, UserInteraction& interaction);
    ~Form1() override;

    ParameterPage& page() const { return *page_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the window design.
    void BuildMenus();
    void BuildCharacteristicChoice();
    void BuildCarPanel(QWidget* client);
    void ConnectEvents();
    void SetTabOrder();
    void Form1Load();

    // The car list and the characteristic shown.
    void CarSelection(int row);
    void OptionClick();
    void ComnaytClick();
    void SysnClick();
    void MarnClick();
    CharacteristicChoice Choice() const;
    // Shows the session's state: after a load the type buttons, the option
    // checked and the page; after a new index also the list and the status line.
    void ShowLoaded();
    void ShowChoice();
    void ShowCarIndex();
    void ShowCarList();
    void ShowTypeButtons();
    // The path, and why the page shows no values or how many are changed.
    void ShowStatus(std::size_t changed);
    void ShowView(bool makeNames);
    bool MakeNamesShown() const;
    void HideOutOfFocus(QWidget& widget);

    // The commands.
    void Opp2Click();
    void Command1Click();
    void VbrxClick();
    void ZagruClick();
    void AddXarClick();
    void AvtorClick();
    void CloseAbout();
    void ShowRefusedValue(const InvalidValue& invalid);
    // Save as Command1 runs it; true when the values were written.
    bool SaveShown();
    // Asks before a command drops changed values; true when the command may go on.
    bool MayDiscardChanges();
    void ShowChanges();
    void RevertAllClick();

    // The comparison.
    void CompareFileClick();
    void CompareCarClick();
    void StepToDifference(int direction);
    void TakeReferenceValue(int index);
    void TakeAllReferenceValues();
    void EndCompareClick();
    void ShowComparison();

    void SetMenusEnabled(bool enabled);
    // A command's failure, and the failure of the load it ended with.
    void Report(const Status& status);
    void ReportLoadFailure();

    EditorSession& session_;
    UserInteraction& interaction_;

    // The name each file dialog offers: the one chosen last time.
    QString databaseDialogName_;
    QString carIndexDefDialogName_;
    QString exportDialogName_;
    QString importDialogName_;

    // The menus and their items, named as the window design names them.
    QMenu* xarak_ = nullptr;   // "Характеристики"
    QMenu* vid_ = nullptr;     // "Вид"
    QAction* opp2_ = nullptr;  // open vehicles.bin
    QAction* vbrx_ = nullptr;  // export
    QAction* zagru_ = nullptr;  // import
    QAction* sysn_ = nullptr;  // system names
    QAction* marn_ = nullptr;  // make names
    QAction* avtor_ = nullptr;  // About
    QAction* revertAll_ = nullptr;
    QMenu* sravn_ = nullptr;  // "Сравнение"
    QAction* compareFile_ = nullptr;
    QAction* compareCar_ = nullptr;
    QAction* nextDifference_ = nullptr;
    QAction* previousDifference_ = nullptr;
    QAction* takeReference_ = nullptr;
    QAction* takeAllReference_ = nullptr;
    QAction* endCompare_ = nullptr;
    QString compareDialogName_;
    QString baseTitle_;

    ParameterPage* page_ = nullptr;
    OptionButton* option1_ = nullptr;
    OptionButton* option2_ = nullptr;
    QPushButton* addXar_ = nullptr;  // adds a second characteristic

    CarList* list1_ = nullptr;
    QLineEdit* nayt_ = nullptr;          // the search text
    QPushButton* comnayt_ = nullptr;     // "Найти"
    QPushButton* command1_ = nullptr;    // "Сохранить"
    StatusLine* label3_ = nullptr;       // the status line

    QWidget* client_ = nullptr;
    QWidget* frame1_ = nullptr;
    QWidget* zzz_ = nullptr;  // the page's header

    QPointer<Form2> form2_;  // the About window while it is open
    QPointer<QWidget> focusBeforeAbout_;
};

} // namespace tavo::ui
