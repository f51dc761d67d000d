// The window design of the main window: panels, controls, menus and their start-up state.
#include "form1.h"

#include "application.h"
#include "car_list.h"
#include "design_widgets.h"
#include "form2.h"
#include "window_design.h"

#include "core/version.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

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

QString IndexedName(const char* array, int k)
{
    return QLatin1String(array) + QString::number(k);
}

void PaintButton(QPushButton& button, std::uint32_t back)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, QColor(FromColorref(back)));
    palette.setColor(QPalette::ButtonText, QColor(FromColorref(colours::Black)));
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
    for (int i = 0; i < ParameterCount; ++i)
        labelTexts_.append(QString());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    client->setFixedSize(Twips(11505), Twips(7305));
    SetBackAndText(*client, colours::WindowBack, colours::White);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    BuildMenus();
    BuildParameterPanel(client);
    BuildCarPanel(client);

    label3_ = Place(new QLabel(client), "Label3", TwipsRect(60, 7020, 11400, 255));
    label3_->setFont(SansSerifBold());
    label3_->setTextFormat(Qt::PlainText);  // a path, whatever characters it holds
    SetBackAndText(*label3_, colours::Panel, colours::HeaderText);

    ConnectEvents();
    Form1Load();
}

Form1::~Form1()
{
    delete form2_.data();
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (form2_)
        form2_->close();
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

    vid_ = bar->addMenu(QStringLiteral("&Вид"));
    vid_->setObjectName(QStringLiteral("vid"));
    sysn_ = vid_->addAction(QStringLiteral("&Системные имена машин"));
    sysn_->setObjectName(QStringLiteral("sysn"));
    sysn_->setCheckable(true);
    marn_ = vid_->addAction(QStringLiteral("&Названия марок машин"));
    marn_->setObjectName(QStringLiteral("marn"));
    marn_->setCheckable(true);

    // A menu-bar entry without items that acts when clicked.
    avtor_ = bar->addAction(QStringLiteral("О &программе..."));
    avtor_->setObjectName(QStringLiteral("avtor"));
}

void Form1::BuildParameterPanel(QWidget* client)
{
    QFrame* frame2 = Panel(client, "Frame2", TwipsRect(60, 60, 8340, 6900));
    Header(frame2, "zzz", QStringLiteral(" Настройки автомобиля:"), 8340);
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

    addXar_ = Place(new QPushButton(QStringLiteral("2"), frame2), "AddXar", TwipsRect(5640, 250, 300, 280));
    PaintButton(*addXar_, colours::AddButton);
    addXar_->hide();

    for (int k = 0; k < PageRows; ++k)
        BuildParameterRow(frame2, k);

    vscroll1_ = Place(new QScrollBar(Qt::Vertical, frame2), "VScroll1", TwipsRect(8040, 720, 255, 6015));
    vscroll1_->setRange(0, 0);
    vscroll1_->setSingleStep(1);
    vscroll1_->setPageStep(1);
    vscroll1_->setEnabled(false);
}

void Form1::BuildParameterRow(QWidget* frame, int k)
{
    const int top = 720 + 360 * k;
    auto* number = new ClickLabel(QString::number(k + 1), frame);
    nomera_[static_cast<std::size_t>(k)] = Place(number, IndexedName("nomera", k), TwipsRect(75, top, 405, 285));
    number->setAlignment(Qt::AlignCenter);
    number->setTextFormat(Qt::PlainText);
    SetBackAndText(*number, colours::Panel, colours::White);

    // "Label2_k": the underscore keeps label 1 of row 2 apart from row 12.
    auto* label = new ClickLabel(frame);
    label2_[static_cast<std::size_t>(k)] = Place(label, IndexedName("Label2_", k), TwipsRect(555, top, 5655, 285));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);  // labels come from the user's label file
    SetBackAndText(*label, colours::Label, colours::White);

    for (ClickLabel* clickable : {number, label}) {
        clickable->setCursor(Qt::PointingHandCursor);
        connect(clickable, &ClickLabel::clicked, this, [this, k] { FocusValueBox(k); });
    }

    auto* box = new ValueBox(frame);
    nastr_[static_cast<std::size_t>(k)] = Place(box, IndexedName("nastr", k), TwipsRect(6285, top, 1695, 285));
    SetColour(*box, QPalette::Base, colours::ValueBox);
    connect(box, &ValueBox::gotFocus, this, [this, k] { NastrGotFocus(k); });
    connect(box, &QLineEdit::textChanged, this, [this] { NastrChange(); });
}

void Form1::BuildCarPanel(QWidget* client)
{
    QFrame* frame1 = Panel(client, "Frame1", TwipsRect(8445, 60, 3015, 6900));
    Header(frame1, "Label1", QStringLiteral(" Список авто:"), 3015);
    Place(new Shape(frame1, colours::Header, std::nullopt), "Shape4", TwipsRect(0, 240, 135, 375));

    list1_ = Place(new CarList(frame1), "List1", TwipsRect(120, 360, 2775, 5310));
    list1_->setFont(SansSerifBold(9.75));
    QPalette palette = list1_->palette();
    palette.setColor(QPalette::Base, QColor(FromColorref(colours::Panel)));
    palette.setColor(QPalette::Text, QColor(FromColorref(colours::White)));
    list1_->setPalette(palette);

    Place(new Shape(frame1, std::nullopt, colours::Black), "Shape1", TwipsRect(120, 5730, 2775, 540));
    nayt_ = Place(new QLineEdit(frame1), "nayt", TwipsRect(210, 5835, 1815, 320));
    nayt_->setFont(DefaultFace());
    SetColour(*nayt_, QPalette::Base, colours::ValueBox);

    comnayt_ = Place(new QPushButton(QStringLiteral("Найти"), frame1), "Comnayt", TwipsRect(2120, 5835, 700, 330));
    PaintButton(*comnayt_, colours::SearchButton);

    command1_ = Place(new QPushButton(QStringLiteral("Сохранить"), frame1), "Command1",
                      TwipsRect(120, 6360, 2775, 495));
    PaintButton(*command1_, colours::SaveButton);
    command1_->setEnabled(false);
}

void Form1::ConnectEvents()
{
    const auto command = [this](void (Form1::*handler)()) {
        return [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); };
    };
    connect(opp2_, &QAction::triggered, this, command(&Form1::Opp2Click));
    connect(vbrx_, &QAction::triggered, this, command(&Form1::VbrxClick));
    connect(zagru_, &QAction::triggered, this, command(&Form1::ZagruClick));
    connect(sysn_, &QAction::triggered, this, command(&Form1::SysnClick));
    connect(marn_, &QAction::triggered, this, command(&Form1::MarnClick));
    connect(avtor_, &QAction::triggered, this, command(&Form1::AvtorClick));

    // The Click of List1 and of the option buttons: a change of the row or of the
    // check, and the user's click that changes nothing.
    const auto carSelection = [this](int row) { RunCommand([this, row] { CarSelection(row); }); };
    connect(list1_, &CarList::currentRowChanged, this, carSelection);
    connect(list1_, &CarList::currentRowClicked, this, carSelection);
    for (OptionButton* option : {option1_, option2_}) {
        connect(option, &QRadioButton::toggled, this, [this, command](bool checked) {
            if (checked)
                command(&Form1::OptionClick)();
        });
        connect(option, &OptionButton::clickedWhileChecked, this, command(&Form1::OptionClick));
    }
    connect(vscroll1_, &QScrollBar::valueChanged, this, &Form1::RefreshPage);
    connect(comnayt_, &QPushButton::clicked, this, command(&Form1::ComnaytClick));
    connect(command1_, &QPushButton::clicked, this, command(&Form1::Command1Click));
    connect(addXar_, &QPushButton::clicked, this, command(&Form1::AddXarClick));
}

void Form1::Form1Load()
{
    session_.displayNamesLoaded = false;
    setWindowTitle(QStringLiteral("TAVO %1.%2 - редактор характеристик автомашин в Mafia")
                       .arg(VersionMajor)
                       .arg(VersionMinor));
    ResetRowColours();
    SetPageRowsEnabled(false);
    SetMenusEnabled(false);
    session_.labelFile = ReadLabelFile(session_.fs, session_.programDirectory);
    sysn_->setChecked(true);
}

void Form1::SetPageRowsEnabled(bool enabled)
{
    for (int k = 0; k < PageRows; ++k) {
        nomera_[static_cast<std::size_t>(k)]->setEnabled(enabled);
        label2_[static_cast<std::size_t>(k)]->setEnabled(enabled);
        nastr_[static_cast<std::size_t>(k)]->setEnabled(enabled);
    }
}

void Form1::SetMenusEnabled(bool enabled)
{
    for (QMenu* menu : {vid_, xarak_}) {
        menu->menuAction()->setEnabled(enabled);
        menu->setEnabled(enabled);
    }
}

} // namespace tavo::ui
