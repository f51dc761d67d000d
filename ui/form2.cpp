// SPDX-License-Identifier: GPL-3.0-or-later
#include "form2.h"

#include "application.h"
#include "design_widgets.h"
#include "window_design.h"

#include "core/version.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tavo::ui {

namespace {

// Makes a label without text. The object name matters beyond styling: SetTexts finds the label by
// it, so a renamed label must be renamed there too.
QLabel* AboutLabel(QWidget* parent, const char* name, QRect geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(DefaultFace());
    // The palette is a copy, so the changed colour takes effect when it is set back on the label.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(FromColorref(colours::AboutText)));
    label->setPalette(palette);
    return label;
}

// The version and the licence stand below the design's lines: the window and
// its panel grow by this much.
constexpr int LicenceHeight = 600;

} // namespace

// A dialog window of the main window: the window systems keep it above its
// parent, and the modality blocks the parent's input without greying it out.
Form2::Form2(QWidget& owner) : QWidget(&owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("Form2"));
    // Qt deletes the window once a close is accepted, so it has to be created with new, and a
    // pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("О программе..."));
    setWindowIcon(ProgramIcon());
    // The window and the panel grow by the same amount, which keeps the margin below the panel.
    // The window is 2325 + 600 = 2925 twips high and the panel ends at 120 + 2655 = 2775, leaving
    // 150.
    setFixedSize(Twips(4215), Twips(2325 + LicenceHeight));
    SetBackAndText(*this, colours::AboutBack, colours::AboutText);

    // Created before the labels, the picture and the button, because Qt stacks later siblings
    // above earlier ones; created last, the panel would cover them.
    auto* shape1 = new Shape(this, colours::White, colours::AboutBorder);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setGeometry(TwipsRect(120, 120, 3975, 2055 + LicenceHeight));

    auto* label1 = AboutLabel(this, "Label1", TwipsRect(480, 240, 3015, 255));
    label1->setFont(SansSerifBold());
    label1->setAlignment(Qt::AlignCenter);
    auto* label2 = AboutLabel(this, "Label2", TwipsRect(360, 600, 3615, 495));
    label2->setWordWrap(true);
    AboutLabel(this, "Label5", TwipsRect(360, 1080, 2895, 255));
    AboutLabel(this, "Label3", TwipsRect(960, 1440, 1335, 255));
    AboutLabel(this, "Label4", TwipsRect(960, 1680, 1335, 255));
    // Runs from 2160 to 2700 twips, so it stays inside the panel, which ends at 2775.
    auto* licence = AboutLabel(this, "Licence", TwipsRect(360, 2160, 3615, 3 * 180));
    licence->setWordWrap(true);

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(TwipsRect(360, 1440, 480, 480));
    image1->setPixmap(ProgramIcon().pixmap(image1->size()));

    auto* command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(TwipsRect(3360, 1680, 615, 375));
    QPalette palette = command1->palette();
    palette.setColor(QPalette::Button, QColor(FromColorref(colours::AboutBack)));
    command1->setPalette(palette);
    connect(command1, &QPushButton::clicked, this, &QWidget::close);
    command1->setDefault(true);
    command1->setFocus();

    // Comes after the labels are made, because SetTexts looks them up among the children and uses
    // the result without a null check.
    SetTexts();
}

// A plain QWidget does not close on Escape the way a QDialog does, so the keys are handled here.
// Key_Return is the main key and Key_Enter the one on the keypad; other keys go on to the base
// class.
void Form2::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// The base class handles the event first, so closed() is emitted just for a close that was
// accepted. Receivers run before Qt deletes the window.
void Form2::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

// Fills the labels by object name. In the licence line the first arg call replaces %1 and the
// second %2, so the major version has to come first.
void Form2::SetTexts()
{
    const auto set = [this](const char* name, const QString& text) {
        findChild<QLabel*>(QLatin1String(name))->setText(text);
    };
    set("Label1", QStringLiteral("О программе..."));
    set("Label2", QStringLiteral("TAVO - программа для редактирования характеристик автомашин в игре Mafia."));
    set("Label5", QStringLiteral("Формат: спасибо моддерам Mafia"));
    set("Label3", QStringLiteral("© TAVO, 2026"));
    set("Label4", QStringLiteral("См. README"));
    set("Licence", QStringLiteral("Версия %1.%2. Свободная программа: GNU General Public License версии 3 или "
                                  "более поздней (GPL-3.0-or-later), текст — в файле LICENSE.")
                       .arg(VersionMajor)
                       .arg(VersionMinor));
}

} // namespace tavo::ui
