// The window design of the main window: panels, controls, menus and their start-up state.
#include "form1.h"

#include "application.h"
#include "car_list.h"
#include "design_widgets.h"
#include "form2.h"
#include "parameter_page.h"
#include "window_design.h"

#include "core/version.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>

namespace tavo::ui {

namespace {

template <class Widget>
Widget* Place(Widget* widget, const QString& name, QRect geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

template <class Widget>
Widget* Place(Widget* widget, const char* name, QRect geometry)
{
    return Place(widget, QLatin1String(name), geometry);
}

void PaintButton(QPushButton& button, std::uint32_t back)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, QColor(FromColorref(back)));
    palette.setColor(QPalette::ButtonText, QColor(FromColorref(colours::Black)));
    // A disabled button must look disabled, not merely ignore its clicks.
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(FromColorref(colours::DisabledButton)));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(FromColorref(colours::DisabledText)));
    button.setPalette(palette);
}

QLabel* Header(QWidget* frame, const char* name, const QString& caption, int width)
{
    auto* header = Place(new QLabel(caption, frame), name, TwipsRect(0, 0, width, 255));
    header->setFont(VerdanaBold());
    SetBackAndText(*header, colours::Header, colours::HeaderText);
    return header;
}

QFrame* Panel(QWidget* client, const char* name, QRect geometry)
{
    auto* frame = Place(new QFrame(client), name, geometry);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFont(SansSerifBold());
    SetBackAndText(*frame, colours::Panel, colours::White);
    return frame;
}

} // namespace

Form1::Form1(EditorSession& session, UserInteraction& interaction)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint),
      session_(session), interaction_(interaction)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(ProgramIcon());

    auto* client = client_ = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    client->setFixedSize(Twips(11505), Twips(7305));
    SetBackAndText(*client, colours::WindowBack, colours::White);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    BuildMenus();
    page_ = new ParameterPage(session_, client);
    BuildCharacteristicChoice();
    BuildCarPanel(client);

    label3_ = Place(new StatusLine(client), "Label3", TwipsRect(60, 7020, 11400, 255));
    label3_->setFont(SansSerifBold());
    SetBackAndText(*label3_, colours::Panel, colours::HeaderText);

    ConnectEvents();
    Form1Load();
}

// Done in the destructor's body, while the members of Form1 still exist. With no About window the
// pointer is null and delete does nothing.
Form1::~Form1()
{
    delete form2_.data();
}

// An ignored event keeps the window open. That happens while the About window is shown, and when
// the user cancels the question about unsaved values or their saving does not succeed. form2_ is
// tested first, so no question appears behind the About window.
void Form1::closeEvent(QCloseEvent* event)
{
    // The About window is modal: it is closed first, with its own "OK".
    if (form2_ || !MayDiscardChanges()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void Form1::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));

    QMenu* opp = bar->addMenu(QStringLiteral("&Открыть"));
    opp->setObjectName(QStringLiteral("opp"));
    opp2_ = opp->addAction(QStringLiteral("&Файл vehicles.bin"));
    opp2_->setObjectName(QStringLiteral("opp2"));

    xarak_ = bar->addMenu(QStringLiteral("&Характеристики"));
    xarak_->setObjectName(QStringLiteral("xarak"));
    vbrx_ = xarak_->addAction(QStringLiteral("Сох&ранить характеристику машины"));
    vbrx_->setObjectName(QStringLiteral("vbrx"));
    zagru_ = xarak_->addAction(QStringLiteral("&Загрузить характеристику машины"));
    zagru_->setObjectName(QStringLiteral("zagru"));
    xarak_->addSeparator();
    revertAll_ = xarak_->addAction(QStringLiteral("&Отменить все изменения"));
    revertAll_->setObjectName(QStringLiteral("revertAll"));

    vid_ = bar->addMenu(QStringLiteral("&Вид"));
    vid_->setObjectName(QStringLiteral("vid"));
    sysn_ = vid_->addAction(QStringLiteral("&Системные имена машин"));
    sysn_->setObjectName(QStringLiteral("sysn"));
    sysn_->setCheckable(true);
    marn_ = vid_->addAction(QStringLiteral("&Названия марок машин"));
    marn_->setObjectName(QStringLiteral("marn"));
    marn_->setCheckable(true);

    sravn_ = bar->addMenu(QStringLiteral("С&равнение"));
    sravn_->setObjectName(QStringLiteral("sravn"));
    const auto item = [this](const QString& caption, const char* name, QKeySequence shortcut = {}) {
        QAction* action = sravn_->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        return action;
    };
    compareFile_ = item(QStringLiteral("С &файлом vehicles.bin…"), "compareFile");
    compareCar_ = item(QStringLiteral("С &машиной…"), "compareCar");
    sravn_->addSeparator();
    nextDifference_ = item(QStringLiteral("&Следующее отличие"), "nextDifference", QKeySequence(Qt::Key_F3));
    previousDifference_ =
        item(QStringLiteral("&Предыдущее отличие"), "previousDifference", QKeySequence(Qt::SHIFT | Qt::Key_F3));
    takeReference_ = item(QStringLiteral("Взять &значение сравнения"), "takeReference");
    takeAllReference_ = item(QStringLiteral("Взять &все значения сравнения"), "takeAllReference");
    sravn_->addSeparator();
    endCompare_ = item(QStringLiteral("За&кончить сравнение"), "endCompare");

    // A menu-bar entry without items that acts when clicked.
    avtor_ = bar->addAction(QStringLiteral("О &программе..."));
    avtor_->setObjectName(QStringLiteral("avtor"));
}

void Form1::BuildCharacteristicChoice()
{
    QFrame* frame2 = page_;
    zzz_ = Header(frame2, "zzz", QStringLiteral(" Настройки автомобиля:"), 8340);
    Place(new Shape(frame2, colours::Header, std::nullopt), "Shape3", TwipsRect(3330, 240, 5055, 375));

    auto* label4 = Place(new QLabel(QStringLiteral("Характеристика:"), frame2), "Label4",
                         TwipsRect(3480, 300, 1815, 255));
    QPalette palette = label4->palette();
    palette.setColor(QPalette::WindowText, QColor(FromColorref(colours::OptionText)));
    label4->setPalette(palette);

    option1_ = Place(new OptionButton(QStringLiteral("1"), frame2), "Option1", TwipsRect(5160, 300, 375, 195));
    option2_ = Place(new OptionButton(QStringLiteral("2"), frame2), "Option2", TwipsRect(5640, 300, 495, 195));
    auto* group = new QButtonGroup(frame2);
    for (OptionButton* option : {option1_, option2_}) {
        SetBackAndText(*option, colours::Header, colours::OptionText);
        group->addButton(option);
    }
    option1_->setChecked(true);
    option2_->hide();

    addXar_ = Place(new DesignButton(QStringLiteral("2"), frame2), "AddXar", TwipsRect(5640, 250, 300, 280));
    PaintButton(*addXar_, colours::AddButton);
    addXar_->setToolTip(QStringLiteral("Добавить вторую характеристику — копию первой"));
    addXar_->hide();
}

void Form1::BuildCarPanel(QWidget* client)
{
    QFrame* frame1 = Panel(client, "Frame1", TwipsRect(8445, 60, 3015, 6900));
    frame1_ = frame1;
    Header(frame1, "Label1", QStringLiteral(" Список авто:"), 3015);
    Place(new Shape(frame1, colours::Header, std::nullopt), "Shape4", TwipsRect(0, 240, 135, 375));

    list1_ = Place(new CarList(frame1), "List1", TwipsRect(120, 360, 2775, 5310));
    list1_->setFont(SansSerifBold(9.75));
    QPalette palette = list1_->palette();
    palette.setColor(QPalette::Base, QColor(FromColorref(colours::Panel)));
    palette.setColor(QPalette::Text, QColor(FromColorref(colours::White)));
    list1_->setPalette(palette);
    SetFocusColours(*list1_);

    Place(new Shape(frame1, std::nullopt, colours::Black), "Shape1", TwipsRect(120, 5730, 2775, 540));
    nayt_ = Place(new QLineEdit(frame1), "nayt", TwipsRect(210, 5835, 1815, 320));
    nayt_->setFont(DefaultFace());
    SetColour(*nayt_, QPalette::Base, colours::ValueBox);

    comnayt_ = Place(new DesignButton(QStringLiteral("Найти"), frame1), "Comnayt", TwipsRect(2120, 5835, 700, 330));
    PaintButton(*comnayt_, colours::SearchButton);

    command1_ = Place(new DesignButton(QStringLiteral("Сохранить"), frame1), "Command1",
                      TwipsRect(120, 6360, 2775, 495));
    PaintButton(*command1_, colours::SaveButton);
    command1_->setEnabled(false);
    for (QWidget* focusable : {static_cast<QWidget*>(comnayt_), static_cast<QWidget*>(command1_),
                               static_cast<QWidget*>(addXar_), static_cast<QWidget*>(option1_),
                               static_cast<QWidget*>(option2_), static_cast<QWidget*>(nayt_)})
        SetFocusColours(*focusable);
}

void Form1::ConnectEvents()
{
    connect(opp2_, &QAction::triggered, this, &Form1::Opp2Click);
    connect(vbrx_, &QAction::triggered, this, &Form1::VbrxClick);
    connect(zagru_, &QAction::triggered, this, &Form1::ZagruClick);
    connect(sysn_, &QAction::triggered, this, &Form1::SysnClick);
    connect(marn_, &QAction::triggered, this, &Form1::MarnClick);
    connect(avtor_, &QAction::triggered, this, &Form1::AvtorClick);

    // The Click of List1 and of the option buttons: a change of the row or of the
    // check, and the user's click that changes nothing.
    connect(list1_, &CarList::currentRowChanged, this, &Form1::CarSelection);
    connect(list1_, &CarList::currentRowClicked, this, &Form1::CarSelection);
    for (OptionButton* option : {option1_, option2_}) {
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                OptionClick();
        });
        connect(option, &OptionButton::clickedWhileChecked, this, &Form1::OptionClick);
    }
    connect(comnayt_, &QPushButton::clicked, this, &Form1::ComnaytClick);
    connect(nayt_, &QLineEdit::returnPressed, this, &Form1::ComnaytClick);
    connect(command1_, &QPushButton::clicked, this, &Form1::Command1Click);
    connect(addXar_, &QPushButton::clicked, this, &Form1::AddXarClick);
    connect(revertAll_, &QAction::triggered, this, &Form1::RevertAllClick);

    // The usual keys of an editor; the menus keep the design's items without shortcuts.
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] {
        if (command1_->isEnabled())
            Command1Click();
    });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        nayt_->setFocus(Qt::ShortcutFocusReason);
        nayt_->selectAll();
    });
    SetTabOrder();

    // Nothing typed is dropped without asking: the car list and the option
    // buttons ask before they change.
    list1_->setRowGate([this](int) { return MayDiscardChanges(); });
    option1_->mayCheck = option2_->mayCheck = [this] { return MayDiscardChanges(); };
    connect(page_, &ParameterPage::changesChanged, this, &Form1::ShowChanges);

    connect(compareFile_, &QAction::triggered, this, &Form1::CompareFileClick);
    connect(compareCar_, &QAction::triggered, this, &Form1::CompareCarClick);
    connect(nextDifference_, &QAction::triggered, this, [this] { StepToDifference(+1); });
    connect(previousDifference_, &QAction::triggered, this, [this] { StepToDifference(-1); });
    connect(takeReference_, &QAction::triggered, this, [this] { TakeReferenceValue(page_->focusedParameter()); });
    connect(takeAllReference_, &QAction::triggered, this, &Form1::TakeAllReferenceValues);
    connect(endCompare_, &QAction::triggered, this, &Form1::EndCompareClick);
    connect(page_, &ParameterPage::valueMenuAboutToShow, this, [this](QMenu* menu, int row) {
        const int index = page_->top() + row;
        QAction* take = menu->addAction(QStringLiteral("Взять значение сравнения"));
        take->setObjectName(QStringLiteral("takeReferenceValue"));
        take->setEnabled(session_.comparing() && session_.HasValues() &&
                         session_.DiffersFromReference(index, page_->TextOf(index)));
        connect(take, &QAction::triggered, this, [this, index] { TakeReferenceValue(index); });
    });
}

void Form1::SetTabOrder()
{
    // The characteristic, the 17 rows top to bottom (the page goes on through the
    // 100 parameters from its last row), then the car panel.
    QWidget* previous = option1_;
    const auto next = [&previous](QWidget* widget) {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    };
    next(option2_);
    next(addXar_);
    for (int k = 0; k < PageRows; ++k)
        next(page_->findChild<QWidget*>(QStringLiteral("nastr%1").arg(k)));
    next(list1_);
    next(nayt_);
    next(comnayt_);
    next(command1_);
}

void Form1::Form1Load()
{
    baseTitle_ = QStringLiteral("TAVO %1.%2 - редактор характеристик автомашин в Mafia").arg(VersionMajor).arg(VersionMinor);
    setWindowTitle(baseTitle_);
    page_->ResetRowColours();
    page_->SetRowsEnabled(false);
    SetMenusEnabled(false);
    ShowComparison();
    session_.ReadLabelFile();
    sysn_->setChecked(true);
}

void Form1::SetMenusEnabled(bool enabled)
{
    for (QMenu* menu : {vid_, xarak_, sravn_}) {
        menu->menuAction()->setEnabled(enabled);
        menu->setEnabled(enabled);
    }
}

} // namespace tavo::ui
