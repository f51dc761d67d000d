// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's design: its frame, the menus, the wiring of the controls
// and of the document's signals, and the start-up state.
#include "ui/window/form1.h"

#include "ui/chart/engine_panel.h"
#include "ui/common/application.h"
#include "ui/common/design_widgets.h"
#include "ui/common/language.h"
#include "ui/common/preferences.h"
#include "ui/common/texts.h"
#include "ui/common/window_design.h"
#include "ui/dialogs/form2.h"
#include "ui/page/car_list.h"
#include "ui/page/car_panel.h"
#include "ui/page/characteristic_chooser.h"
#include "ui/page/parameter_page.h"
#include "ui/table/cars_table_window.h"

#include "core/base/version.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QFileInfo>

#include <algorithm>
#include <QUndoStack>

namespace tavo::ui {
inline namespace window {

namespace {

// The right edge of the engine and gearbox panel, which the mouse drags to
// make it wider or narrower; the window's edge follows it.
class PanelGrip : public QWidget {
public:
    PanelGrip(QWidget* parent, std::function<void(int dx)> dragged) : QWidget(parent), dragged_(std::move(dragged))
    {
        setObjectName(QStringLiteral("panelGrip"));
        setCursor(Qt::SplitHCursor);
        setToolTip(QCoreApplication::translate("PanelGrip", "Потяните, чтобы изменить ширину графиков"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { pressedAt_ = event->globalPosition().toPoint().x(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const int x = event->globalPosition().toPoint().x();
        dragged_(x - pressedAt_);
        pressedAt_ = x;
    }

private:
    std::function<void(int dx)> dragged_;
    int pressedAt_ = 0;
};

} // namespace

Form1::Form1(CarsDocument& session, UserInteraction& interaction, Preferences& preferences)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint),
      session_(session), interaction_(interaction), preferences_(preferences)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(ProgramIcon());
    setAcceptDrops(true);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("Form1Client"));
    SetBackAndText(*client_, colours::WindowBack, colours::White);
    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    BuildMenus();
    page_ = new ParameterPage(session_, client_);
    zzz_ = DesignHeader(page_, "zzz", tr(" Настройки автомобиля:"), design::PageWidth);
    chooser_ = new CharacteristicChooser(page_);
    carPanel_ = new CarPanel(client_);
    chooser_->SetFocusHaven(&carPanel_->list());

    label3_ = new StatusLine(client_);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setFont(SansSerifBold());
    SetBackAndText(*label3_, colours::Panel, colours::HeaderText);

    enginePanel_ = new EnginePanel(session_, interaction_, client_);
    SetBackAndText(*enginePanel_, colours::WindowBack, colours::HeaderText);
    panelGrip_ = new PanelGrip(client_, [this](int dx) { ResizeChartPanel(chartWidth_ + dx); });

    ConnectEvents();
    ConnectDocument();
    Form1Load();
}

Form1::~Form1()
{
    delete form2_.data();
    // The table is a view of the document beside the window: it goes before the window's own parts.
    delete tableWindow_.data();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The About window is modal: it is closed first, with its own "OK".
    if (form2_ || !MayDiscardChanges()) {
        event->ignore();
        return;
    }
    // The table closes with the window, and remembers its columns as it does.
    if (tableWindow_)
        tableWindow_->close();
    QMainWindow::closeEvent(event);
}

void Form1::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    const auto item = [](QMenu* menu, const QString& caption, const char* name, QKeySequence shortcut = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        return action;
    };

    QMenu* opp = bar->addMenu(tr("&Открыть"));
    opp->setObjectName(QStringLiteral("opp"));
    opp2_ = item(opp, tr("&Файл vehicles.bin"), "opp2");
    recent_ = opp->addMenu(tr("&Недавние файлы"));
    recent_->setObjectName(QStringLiteral("recent"));
    opp->addSeparator();
    saveAs_ = item(opp, tr("Сохранить &как…"), "saveAs", QKeySequence::SaveAs);
    saveAs_->setEnabled(false);
    opp->addSeparator();
    backup_ = item(opp, tr("&Резервная копия перед первой записью"), "backup");
    backup_->setCheckable(true);

    xarak_ = bar->addMenu(tr("&Характеристики"));
    xarak_->setObjectName(QStringLiteral("xarak"));
    vbrx_ = item(xarak_, tr("Сох&ранить характеристику машины"), "vbrx");
    zagru_ = item(xarak_, tr("&Загрузить характеристику машины"), "zagru");
    xarak_->addSeparator();
    exportTable_ = item(xarak_, tr("&Экспорт всех машин в таблицу…"), "exportTable");
    importTable_ = item(xarak_, tr("&Импорт таблицы…"), "importTable");
    xarak_->addSeparator();
    revertAll_ = item(xarak_, tr("&Отменить все изменения"), "revertAll");

    vid_ = bar->addMenu(tr("&Вид"));
    vid_->setObjectName(QStringLiteral("vid"));
    sysn_ = item(vid_, tr("&Системные имена машин"), "sysn");
    sysn_->setCheckable(true);
    marn_ = item(vid_, tr("&Названия марок машин"), "marn");
    marn_->setCheckable(true);
    vid_->addSeparator();
    chart_ = item(vid_, tr("&График двигателя и коробки передач"), "chart");
    chart_->setCheckable(true);
    vid_->addSeparator();
    table_ = item(vid_, tr("&Таблица всех машин"), "table", QKeySequence(Qt::CTRL | Qt::Key_T));
    vid_->addSeparator();
    BuildLanguageMenu();

    BuildComparisonMenu();

    // A menu-bar entry without items that acts when clicked.
    avtor_ = bar->addAction(tr("О &программе..."));
    avtor_->setObjectName(QStringLiteral("avtor"));

    // After the design's menus, which keep their places and keys.
    BuildEditMenu();
}

void Form1::BuildLanguageMenu()
{
    // Its title and each language's name read in both languages, so that either reader finds them.
    QMenu* menu = vid_->addMenu(tr("Язык / Language"));
    menu->setObjectName(QStringLiteral("language"));
    auto* group = new QActionGroup(menu);
    const Language running = InstalledLanguage();
    const Language shown = LanguageOfCode(preferences_.language()).value_or(running);
    for (const Language language : {Language::Russian, Language::English}) {
        QAction* action = group->addAction(language == Language::Russian ? tr("Русский") : tr("English"));
        action->setObjectName(QStringLiteral("language_") + LanguageCode(language));
        action->setCheckable(true);
        action->setChecked(language == shown);
        menu->addAction(action);
        connect(action, &QAction::triggered, this, [this, language, running] {
            preferences_.SetLanguage(LanguageCode(language));
            if (language != running)
                interaction_.Inform(tr("Язык окна сменится при следующем запуске TAVO.\n\n"
                                       "The window's language changes at the next start of TAVO."));
        });
    }
}

void Form1::BuildComparisonMenu()
{
    sravn_ = menuBar()->addMenu(tr("С&равнение"));
    sravn_->setObjectName(QStringLiteral("sravn"));
    const auto item = [this](const QString& caption, const char* name, QKeySequence shortcut = {}) {
        QAction* action = sravn_->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        return action;
    };
    compareFile_ = item(tr("С &файлом vehicles.bin…"), "compareFile");
    compareCar_ = item(tr("С &машиной…"), "compareCar");
    sravn_->addSeparator();
    nextDifference_ = item(tr("&Следующее отличие"), "nextDifference", QKeySequence(Qt::Key_F3));
    previousDifference_ =
        item(tr("&Предыдущее отличие"), "previousDifference", QKeySequence(Qt::SHIFT | Qt::Key_F3));
    takeReference_ = item(tr("Взять &значение сравнения"), "takeReference");
    takeAllReference_ = item(tr("Взять &все значения сравнения"), "takeAllReference");
    sravn_->addSeparator();
    endCompare_ = item(tr("За&кончить сравнение"), "endCompare");
    sravn_->addSeparator();
    mergeMods_ = item(tr("&Объединить моды…"), "mergeMods");
}

void Form1::BuildEditMenu()
{
    edit_ = menuBar()->addMenu(tr("Пр&авка"));
    edit_->setObjectName(QStringLiteral("edit"));
    undo_ = edit_->addAction(tr("Отменить"));
    undo_->setObjectName(QStringLiteral("undo"));
    undo_->setShortcuts(QKeySequence::Undo);
    redo_ = edit_->addAction(tr("Повторить"));
    redo_->setObjectName(QStringLiteral("redo"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Each names its step: «Отменить: 4 Красная зона оборотов».
    const auto name = [](QAction* action, const QString& verb) {
        return [action, verb](const QString& step) { action->setText(HistoryItemText(verb, step)); };
    };
    QUndoStack& stack = session_.undoStack();
    connect(&stack, &QUndoStack::undoTextChanged, this, name(undo_, tr("Отменить")));
    connect(&stack, &QUndoStack::redoTextChanged, this, name(redo_, tr("Повторить")));
    // Typing not yet left is a step to undo as well, even on an empty history.
    const auto offerUndo = [this, &stack] { undo_->setEnabled(stack.canUndo() || session_.pendingRow().has_value()); };
    connect(&stack, &QUndoStack::canUndoChanged, this, offerUndo);
    connect(&session_, &CarsDocument::fieldsChanged, this, offerUndo);
    connect(&stack, &QUndoStack::canRedoChanged, redo_, &QAction::setEnabled);
    // A word of the last command («изменения записаны в файл») no longer holds once a value changes.
    connect(&session_, &CarsDocument::fieldsChanged, this, [this] {
        if (!notice_.isEmpty()) {
            notice_.clear();
            ShowStatus();
        }
    });
    undo_->setEnabled(false);
    redo_->setEnabled(false);
}

void Form1::ConnectEvents()
{
    connect(opp2_, &QAction::triggered, this, &Form1::OpenDatabase);
    connect(saveAs_, &QAction::triggered, this, &Form1::SaveDatabaseAs);
    connect(vbrx_, &QAction::triggered, this, &Form1::ExportCharacteristic);
    connect(zagru_, &QAction::triggered, this, &Form1::ImportCharacteristic);
    connect(exportTable_, &QAction::triggered, this, &Form1::ExportAllCars);
    connect(importTable_, &QAction::triggered, this, &Form1::ImportTable);
    connect(sysn_, &QAction::triggered, this, &Form1::ShowSystemNames);
    connect(marn_, &QAction::triggered, this, &Form1::ShowMakeNames);
    connect(avtor_, &QAction::triggered, this, &Form1::ShowAbout);
    connect(revertAll_, &QAction::triggered, this, &Form1::RevertAllValues);
    connect(chart_, &QAction::toggled, this, &Form1::ShowChartPanel);
    connect(mergeMods_, &QAction::triggered, this, &Form1::ShowMergeDialog);
    connect(table_, &QAction::triggered, this, &Form1::ShowTable);
    connect(page_, &ParameterPage::helpRequested, this, &Form1::ShowParameterHelp);
    connect(backup_, &QAction::toggled, this, [this](bool on) {
        session_.firstWrites().SetBackup(on);
        preferences_.SetBackupBeforeFirstWrite(on);
    });
    connect(undo_, &QAction::triggered, &session_, &CarsDocument::Undo);
    connect(redo_, &QAction::triggered, &session_, &CarsDocument::Redo);

    // The Click of List1: a change of the row, and the user's click on the current one.
    CarList& list = carPanel_->list();
    connect(&list, &CarList::currentRowChanged, this, &Form1::SelectCar);
    connect(&list, &CarList::currentRowClicked, this, &Form1::SelectCar);
    connect(chooser_, &CharacteristicChooser::chosen, this, &Form1::ChooseCharacteristic);
    connect(chooser_, &CharacteristicChooser::addSecondRequested, this, &Form1::AddSecondCharacteristic);
    connect(carPanel_, &CarPanel::findRequested, this, &Form1::FindNextCar);
    connect(&carPanel_->saveButton(), &QPushButton::clicked, this, &Form1::SaveCharacteristic);

    // The usual keys of an editor; the menus keep the design's items without shortcuts.
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] {
        if (carPanel_->saveButton().isEnabled())
            SaveCharacteristic();
    });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        carPanel_->searchBox().setFocus(Qt::ShortcutFocusReason);
        carPanel_->searchBox().selectAll();
    });
    SetTabOrder();

    connect(compareFile_, &QAction::triggered, this, &Form1::CompareWithFile);
    connect(compareCar_, &QAction::triggered, this, &Form1::CompareWithCar);
    connect(nextDifference_, &QAction::triggered, this, [this] { StepToDifference(+1); });
    connect(previousDifference_, &QAction::triggered, this, [this] { StepToDifference(-1); });
    connect(takeReference_, &QAction::triggered, this, [this] { TakeReferenceValue(page_->focusedParameter()); });
    connect(takeAllReference_, &QAction::triggered, this, &Form1::TakeAllReferenceValues);
    connect(endCompare_, &QAction::triggered, this, &Form1::EndComparison);
    connect(page_, &ParameterPage::valueMenuAboutToShow, this, [this](QMenu* menu, int index) {
        QAction* take = menu->addAction(tr("Взять значение сравнения"));
        take->setObjectName(QStringLiteral("takeReferenceValue"));
        take->setEnabled(session_.comparing() && session_.DiffersFromReference(index));
        connect(take, &QAction::triggered, this, [this, index] { TakeReferenceValue(index); });
    });
}

void Form1::ConnectDocument()
{
    carPanel_->list().setChangedFields([this](int row) { return session_.ChangedFieldsOfCar(row); });
    connect(&session_, &CarsDocument::databaseChanged, this, &Form1::ShowDatabase);
    connect(&session_, &CarsDocument::characteristicLoaded, this, &Form1::ShowCharacteristic);
    connect(&session_, &CarsDocument::fieldsChanged, this, &Form1::ShowChanges);
    connect(&session_, &CarsDocument::referenceChanged, this, &Form1::ShowComparison);
    connect(&session_, &CarsDocument::outsideChangeChanged, this, &Form1::ShowStatus);
    connect(&session_, &CarsDocument::pathChanged, this, &Form1::ShowStatus);
    // The note of a backup is of the write that kept it; the next write says its own.
    connect(&session_, &CarsDocument::written, this, [this](const QString& backup) {
        carPanel_->list().remark();  // every car's edits are in the file now
        notice_ = backup.isEmpty() ? QString()
                                   : tr("прежний файл сохранён как «%1»").arg(QFileInfo(backup).fileName());
        ShowStatus();
    });
}

void Form1::SetTabOrder()
{
    // The characteristic, the 17 rows top to bottom (the page goes on through the
    // 100 parameters from its last row), then the car panel.
    QWidget* previous = &chooser_->option1();
    const auto next = [&previous](QWidget* widget) {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    };
    next(&chooser_->option2());
    next(&chooser_->addXar());
    for (ValueBox* box : page_->valueBoxes())
        next(box);
    next(&carPanel_->list());
    next(&carPanel_->searchBox());
    next(&carPanel_->findButton());
    next(&carPanel_->saveButton());
}

void Form1::Form1Load()
{
    baseTitle_ = ProgramTitle();
    setWindowTitle(baseTitle_);
    page_->SetRowsEnabled(false);
    SetMenusEnabled(false);
    // The panel is shown at the first start, then as it was left.
    chartWidth_ = preferences_.chartWidth() > 0
                      ? std::clamp(preferences_.chartWidth(), EnginePanel::SmallestWidth, EnginePanel::WidestWidth)
                      : EnginePanel::DefaultWidth;
    chart_->setChecked(preferences_.chartShown());
    backup_->setChecked(preferences_.backupBeforeFirstWrite());
    session_.firstWrites().SetBackup(backup_->isChecked());
    ShowComparison();
    session_.ReadLabelFile();
    sysn_->setChecked(true);
    ShowRecentFiles();
    ReadMakeNamesAtStart();
}

void Form1::SetMenusEnabled(bool enabled)
{
    for (QMenu* menu : {vid_, xarak_, edit_}) {
        menu->menuAction()->setEnabled(enabled);
        menu->setEnabled(enabled);
    }
    // The merge of two mods needs no open file; a comparison does.
    for (QAction* action : {compareFile_, compareCar_})
        action->setEnabled(enabled);
    saveAs_->setEnabled(enabled);
}

} // namespace window
} // namespace tavo::ui
