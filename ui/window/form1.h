// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/user_interaction.h"
#include "ui/document/car_search.h"
#include "ui/document/cars_document.h"
#include "ui/page/parameter_page.h"

#include "core/base/result.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>

class QAction;
class QMenu;

namespace tavo::ui {
inline namespace page {
class CarPanel;
class CharacteristicChooser;
} // namespace page
inline namespace table {
class CarsTableWindow;
} // namespace table
inline namespace chart {
class EnginePanel;
} // namespace chart
inline namespace dialogs {
class Form2;
} // namespace dialogs
inline namespace common {
class Preferences;
class StatusLine;
} // namespace common
inline namespace document {
struct CarsTableImport;
} // namespace document
} // namespace tavo::ui

namespace tavo::ui {
inline namespace window {

// The main window: the menus, and the frame around the parameter page
// (ParameterPage), the choice of characteristic (CharacteristicChooser), the
// car panel (CarPanel) and the status line (Label3). It turns the user's
// commands into operations of the document (CarsDocument) and asks the
// questions they need; the views redraw themselves from the document's
// signals, and the window shows what belongs to no view: the title, the
// status line, the enabled menus. Every control carries its design name as
// its object name: List1, nastr0…nastr16, Label2_0…Label2_16, nomera0…nomera16,
// VScroll1, …
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    Form1(CarsDocument& session, UserInteraction& interaction, Preferences& preferences);
    ~Form1() override;

    ParameterPage& page() const { return *page_; }
    const CarSearch& search() const { return search_; }

    // A file named on the command line (or dropped onto tavo.exe): a
    // vehicles.bin opens, a .tavc is imported into the shown car, or with no
    // database open into the database and the car the user then chooses.
    void OpenFile(const QString& named);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A file dragged from the file manager opens as OpenFile does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Building the window design.
    void BuildMenus();
    void BuildEditMenu();
    // «Вид → Язык / Language»: the choice applies from the next start.
    void BuildLanguageMenu();
    void BuildComparisonMenu();
    void ConnectEvents();
    void ConnectDocument();
    void SetTabOrder();
    void Form1Load();

    // What the document's signals change in the window.
    void ShowDatabase();
    void ShowCharacteristic();
    void ShowChanges(const QList<FieldKey>& keys);
    void ShowStatus();
    void ShowComparison();
    // The window's size and the places of the panels: the design, the
    // comparison column and the engine and gearbox panel where shown.
    void ArrangeWindow();
    void ShowChartPanel(bool shown);
    void ResizeChartPanel(int width);
    void ShowCarList();
    void ShowView(bool makeNames);
    bool MakeNamesShown() const;

    // The car list and the characteristic shown.
    void SelectCar(int row);
    void ChooseCharacteristic(CharacteristicChoice choice);
    void FindNextCar();
    void ShowSystemNames();
    void ShowMakeNames();

    // The commands on the open file.
    void OpenDatabase();
    bool OpenDatabaseFile(const QString& path);
    void ShowRecentFiles();
    void OpenRecentFile(const QString& path);
    void SaveDatabaseAs();
    void SaveCharacteristic();
    void ExportCharacteristic();
    void ImportCharacteristic();
    void ImportFile(const QString& path);
    // A .tavc opened with no database: the database (the recent ones offered)
    // and the car to import into, chosen and shown; false when not.
    bool ChooseImportTarget(const QString& characteristicFile);
    // The export dialog's name: the car's, fit for a file, and "(2)" for a second characteristic.
    QString ExportFileName() const;
    // A write that succeeded, said in the status line before what it kept (a backup).
    void NoteWritten(const QString& done);
    void AddSecondCharacteristic();
    // The table of all cars (form1_tables.cpp).
    void ExportAllCars();
    void ImportTable();
    bool AllowSpreadsheetTexts(const CarsTableImport& read);
    QString RefusalList(const CarsTableImport& read) const;
    void TakeTable(const CarsTableImport& read);
    void RevertAllValues();
    void ShowAbout();
    void CloseAbout();
    // Save as the button runs it; true when the values are in the file.
    bool SaveShown();
    void ShowRefusedValues(const std::vector<RefusedValue>& refused);
    // A refused value's sentence: its car, its row, its label, the entry and why.
    QString RefusalText(const RefusedValue& refused, bool namesCar) const;
    bool WriteFileAgain(const Error& gone);
    bool SaveDone(const SaveResult& saved);
    // Another program changed the file: the user chooses what happens. True
    // when the page's values are in the file afterwards.
    bool ResolveChangedFile(const Error& changed, bool offerWriting);
    void RereadFile(const std::vector<FieldKey>& takeFromFile = {});
    std::optional<std::vector<FieldKey>> ChooseBothChanged(bool writing);
    // Asks before a command drops changed values; true when the command may go on.
    bool MayDiscardChanges();
    // Before a command rewrites the open file: a file with other names (hard
    // links) is written under this one only if the user agrees, asked once.
    bool MayWriteFile();
    void ShowParameterHelp(int index);
    void ShowMergeDialog();
    // «Таблица всех машин»: one window, raised when it is open already.
    void ShowTable();

    // The comparison.
    void CompareWithFile();
    void CompareWithCar();
    void StepToDifference(int direction);
    void TakeReferenceValue(int index);
    void TakeAllReferenceValues();
    void EndComparison();

    void SetMenusEnabled(bool enabled);
    // A file dialog that opens in the folder of `lastChosen`, else of the open file.
    FileDialogSpec DialogAt(FileDialogSpec spec, const QString& lastChosen) const;
    QString CurrentCarName() const;
    QString CarName(int row) const;
    // Per car of the index: whether it has a second characteristic to choose.
    std::vector<bool> CarsWithSecond() const;
    void ReadMakeNamesAtStart();
    // A command's failure, and the failure of the load it ended with.
    void Report(const Status& status);
    void ReportLoadFailure();

    CarsDocument& session_;
    UserInteraction& interaction_;
    Preferences& preferences_;
    // A word for the status line until the next car or file: "не найдено", …
    QString notice_;
    CarSearch search_;

    // The name each file dialog offers: the one chosen last time.
    QString databaseDialogName_;
    QString carIndexDefDialogName_;
    QString exportDialogName_;
    QString importDialogName_;
    QString compareDialogName_;
    QString tableExportDialogName_;
    QString tableImportDialogName_;

    // The menus and their items, named as the window design names them.
    QMenu* xarak_ = nullptr;   // "Характеристики"
    QMenu* vid_ = nullptr;     // "Вид"
    QMenu* sravn_ = nullptr;   // "Сравнение"
    QMenu* edit_ = nullptr;    // "Правка"
    QAction* opp2_ = nullptr;  // open vehicles.bin
    QMenu* recent_ = nullptr;  // the last databases opened
    QAction* saveAs_ = nullptr;
    QAction* vbrx_ = nullptr;  // export
    QAction* zagru_ = nullptr;  // import
    QAction* exportTable_ = nullptr;  // the table of all cars
    QAction* importTable_ = nullptr;
    QAction* sysn_ = nullptr;  // system names
    QAction* marn_ = nullptr;  // make names
    QAction* chart_ = nullptr;  // the engine and gearbox panel
    QAction* table_ = nullptr;  // the table of all cars
    QAction* backup_ = nullptr;
    QAction* mergeMods_ = nullptr;  // the setting of the backup before the first write
    QAction* avtor_ = nullptr;  // About
    QAction* revertAll_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* compareFile_ = nullptr;
    QAction* compareCar_ = nullptr;
    QAction* nextDifference_ = nullptr;
    QAction* previousDifference_ = nullptr;
    QAction* takeReference_ = nullptr;
    QAction* takeAllReference_ = nullptr;
    QAction* endCompare_ = nullptr;
    QString baseTitle_;

    QWidget* client_ = nullptr;
    QWidget* zzz_ = nullptr;  // the page's header
    ParameterPage* page_ = nullptr;
    CharacteristicChooser* chooser_ = nullptr;
    CarPanel* carPanel_ = nullptr;
    StatusLine* label3_ = nullptr;
    EnginePanel* enginePanel_ = nullptr;
    QWidget* panelGrip_ = nullptr;  // drags the panel's width
    int chartWidth_ = 0;            // pixels

    QPointer<Form2> form2_;  // the About window while it is open
    QPointer<CarsTableWindow> tableWindow_;
    QPointer<QWidget> focusBeforeAbout_;
};

} // namespace window
} // namespace tavo::ui
