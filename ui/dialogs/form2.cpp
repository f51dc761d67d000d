// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/form2.h"

#include "ui/common/application.h"
#include "ui/common/design_widgets.h"
#include "ui/common/window_design.h"

#include "core/base/version.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tavo::ui {
inline namespace dialogs {

namespace {

QLabel* AboutLabel(QWidget* parent, const char* name, QRect geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(DefaultFace());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(FromColorref(colours::AboutText)));
    label->setPalette(palette);
    return label;
}

// The version and the licence stand below the design's lines: the window and
// its panel grow by this much.
constexpr int LicenceHeight = 600;

// The design's places, in twips: the window, the panel, and the controls on it.
constexpr int WindowWidth = 4215, WindowHeight = 2325 + LicenceHeight;
const QRect PanelRect(120, 120, 3975, 2055 + LicenceHeight);
const QRect Label1Rect(480, 240, 3015, 255);
const QRect Label2Rect(360, 600, 3615, 495);
const QRect Label5Rect(360, 1080, 2895, 255);
const QRect Label3Rect(960, 1440, 1335, 255);
const QRect Label4Rect(960, 1680, 1335, 255);
const QRect LicenceRect(360, 2160, 3615, 3 * 180);
const QRect Image1Rect(360, 1440, 480, 480);
const QRect Command1Rect(3360, 1680, 615, 375);

constexpr int Gap = 4;  // pixels between a text and what it would run into

QRect Pixels(const QRect& twips)
{
    return TwipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// Places a label at its design place moved down by `shift`, at least as wide
// as the design and as wide as its text up to `right`, where a longer text
// breaks into lines, and as tall as its lines.
QRect Fit(QLabel& label, const QRect& design, int shift, int right)
{
    QRect r = Pixels(design).translated(0, shift);
    const int designHeight = r.height();
    if (!label.wordWrap()) {
        const int wanted = label.sizeHint().width();
        if (r.left() + wanted > right)
            label.setWordWrap(true);
        else
            r.setWidth(std::max(r.width(), wanted));
    }
    if (label.wordWrap()) {
        r.setRight(std::max(r.right(), right));
        r.setHeight(std::max(designHeight, label.heightForWidth(r.width())));
    } else {
        r.setHeight(std::max(designHeight, label.sizeHint().height()));
    }
    label.setGeometry(r);
    return r;
}

// How far what the design puts at `next` moves down to stand below `above`.
int Below(const QRect& above, const QRect& next, int shift)
{
    return std::max(shift, above.bottom() + 1 - Pixels(next).top());
}

} // namespace

// A dialog window of the main window: the window systems keep it above its
// parent, and the modality blocks the parent's input without greying it out.
Form2::Form2(QWidget& owner) : QWidget(&owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("О программе..."));
    setWindowIcon(ProgramIcon());
    SetBackAndText(*this, colours::AboutBack, colours::AboutText);

    auto* shape1 = new Shape(this, colours::White, colours::AboutBorder);
    shape1->setObjectName(QStringLiteral("Shape1"));

    auto* label1 = AboutLabel(this, "Label1", Pixels(Label1Rect));
    label1->setFont(SansSerifBold());
    label1->setAlignment(Qt::AlignCenter);
    AboutLabel(this, "Label2", Pixels(Label2Rect))->setWordWrap(true);
    AboutLabel(this, "Label5", Pixels(Label5Rect));
    AboutLabel(this, "Label3", Pixels(Label3Rect));
    AboutLabel(this, "Label4", Pixels(Label4Rect));
    AboutLabel(this, "Licence", Pixels(LicenceRect))->setWordWrap(true);

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(Pixels(Image1Rect));
    image1->setPixmap(ProgramIcon().pixmap(image1->size()));

    auto* command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(Pixels(Command1Rect));
    QPalette palette = command1->palette();
    palette.setColor(QPalette::Button, QColor(FromColorref(colours::AboutBack)));
    command1->setPalette(palette);
    connect(command1, &QPushButton::clicked, this, &QWidget::close);
    command1->setDefault(true);
    command1->setFocus();

    SetTexts();
    FitToTexts();
}

void Form2::FitToTexts()
{
    const auto label = [this](const char* name) { return findChild<QLabel*>(QLatin1String(name)); };
    auto* command1 = findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* image1 = findChild<QLabel*>(QStringLiteral("Image1"));
    const int right = Pixels(PanelRect).right() - 2 * Gap;
    // Top to bottom: what stands below a text moves down as far as the text grew.
    QRect above = Fit(*label("Label1"), Label1Rect, 0, right);
    above = Fit(*label("Label2"), Label2Rect, Below(above, Label2Rect, 0), right);
    above = Fit(*label("Label5"), Label5Rect, Below(above, Label5Rect, 0), right);
    // The icon, the author and the contact beside it, whose line ends before "OK".
    const int block = Below(above, Label3Rect, 0);
    image1->move(Pixels(Image1Rect).topLeft() + QPoint(0, block));
    const QRect author = Fit(*label("Label3"), Label3Rect, block, right);
    const int contactShift = Below(author, Label4Rect, block);
    command1->setGeometry(Pixels(Command1Rect).translated(0, contactShift));
    const QRect contact = Fit(*label("Label4"), Label4Rect, contactShift, command1->x() - Gap);
    int shift = Below(contact, LicenceRect, contactShift);
    shift = Below(command1->geometry(), LicenceRect, shift);
    shift = Below(image1->geometry(), LicenceRect, shift);
    const QRect licence = Fit(*label("Licence"), LicenceRect, shift, right);
    const int grown = std::max(0, licence.bottom() + 1 - Pixels(LicenceRect).bottom() - 1);
    findChild<Shape*>(QStringLiteral("Shape1"))->setGeometry(Pixels(PanelRect).adjusted(0, 0, 0, grown));
    setFixedSize(Twips(WindowWidth), Twips(WindowHeight) + grown);
}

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

void Form2::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void Form2::SetTexts()
{
    const auto set = [this](const char* name, const QString& text) {
        findChild<QLabel*>(QLatin1String(name))->setText(text);
    };
    set("Label1", tr("О программе..."));
    set("Label2", tr("TAVO - программа для редактирования характеристик автомашин в игре Mafia."));
    set("Label5", tr("Формат: спасибо моддерам Mafia"));
    set("Label3", QStringLiteral("© TAVO, 2026"));
    set("Label4", tr("См. README"));
    set("Licence", tr("Версия %1.%2. Свободная программа: GNU General Public License версии 3 или "
                      "более поздней (GPL-3.0-or-later), текст — в файле LICENSE.")
                       .arg(VersionMajor)
                       .arg(VersionMinor));
}

} // namespace dialogs
} // namespace tavo::ui
