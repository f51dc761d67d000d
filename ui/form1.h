#pragma once

#include "editor_session.h"
#include "user_interaction.h"

#include "core/result.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

namespace tavo::ui {

class CarList;
class ClickLabel;
class Form2;
class OptionButton;
class ValueBox;

// The main window. Every control carries its design name as its object name:
// List1, nastr0…nastr16, Label2_0…Label2_16, nomera0…nomera16, VScroll1, …
//
// Assignments from code raise the control's event at once, nested inside the
// assignment and only when the value really changes: selecting a row of List1
// runs the car selection, checking Option1/Option2 runs its Click, setting
// VScroll1's value runs RefreshPage, setting a value box's text runs its Change.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    Form1(EditorSession& session, UserInteraction& interaction);
    ~Form1() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the window design.
    void BuildMenus();
    void BuildParameterPanel(QWidget* client);
    void BuildCarPanel(QWidget* client);
    void BuildParameterRow(QWidget* frame, int k);
    void ConnectEvents();
    void Form1Load();

    // The parameter page.
    void RefreshPage();
    void HighlightFocusedRow();
    void ResetRowColours();
    void MarkRow(int k, std::uint32_t valueBack, std::uint32_t labelBack);
    void NastrGotFocus(int i);
    void NastrChange();
    void FocusValueBox(int i);
    void SetUpLabels();

    // The car list and the characteristic shown.
    void LoadCharacteristic();
    Status ReadCharacteristic();
    void NoteTypeOfUnloadedCar(const CarEntry& car, int row, CharacteristicChoice choice);
    void ShowTypeButtons(bool addXar, bool option2);
    void CarSelection(int row);
    void OptionClick();
    void ComnaytClick();
    CharacteristicChoice Choice() const;
    void HideOutOfFocus(QWidget& widget);
    const CarEntry* CurrentCar() const;
    std::optional<QString> WhyNoCarType() const;
    std::optional<QString> WhyNoCurrentCharacteristic() const;
    void ShowCarIndex(CarIndex index);
    bool RebuildCarIndex();
    void CloseDatabase();
    void ApplyDisplayNames();
    void ShowView(bool makeNames);

    // The commands.
    // Shows why a command cannot run, after `prefix`, when there is a reason; true when it can run.
    bool CanRun(const std::optional<QString>& whyNot, const QString& prefix = QString());
    void Opp2Click();
    void Command1Click();
    void VbrxClick();
    void ZagruClick();
    void AddXarClick();
    void SysnClick();
    void MarnClick();
    void AvtorClick();
    void CloseAbout();

    // Runs a handler as the user's command. The loads nested in it (a car
    // selection inside an import, Option1's Click inside a car selection) report
    // only the failure of the last one, which the page is left with, once at the end.
    void RunCommand(const std::function<void()>& handler);

    void SetPageRowsEnabled(bool enabled);
    void SetMenusEnabled(bool enabled);
    void Report(const Status& status);
    void ReportError(const std::string& message);

    EditorSession& session_;
    UserInteraction& interaction_;
    QStringList labelTexts_;  // the LabelTable, ready for the page

    // The name each file dialog offers: the one chosen last time.
    QString databaseDialogName_;
    QString carIndexDefDialogName_;
    QString exportDialogName_;
    QString importDialogName_;

    QMenu* xarak_ = nullptr;
    QMenu* vid_ = nullptr;
    QAction* opp2_ = nullptr;
    QAction* vbrx_ = nullptr;
    QAction* zagru_ = nullptr;
    QAction* sysn_ = nullptr;
    QAction* marn_ = nullptr;
    QAction* avtor_ = nullptr;

    OptionButton* option1_ = nullptr;
    OptionButton* option2_ = nullptr;
    QPushButton* addXar_ = nullptr;
    std::array<ClickLabel*, PageRows> nomera_{};
    std::array<ClickLabel*, PageRows> label2_{};
    std::array<ValueBox*, PageRows> nastr_{};
    QScrollBar* vscroll1_ = nullptr;

    CarList* list1_ = nullptr;
    QLineEdit* nayt_ = nullptr;
    QPushButton* comnayt_ = nullptr;
    QPushButton* command1_ = nullptr;
    QLabel* label3_ = nullptr;

    QPointer<Form2> form2_;
    QPointer<QWidget> focusBeforeAbout_;

    int commandDepth_ = 0;
    std::optional<std::string> loadFailure_;  // of the last load
};

} // namespace tavo::ui
