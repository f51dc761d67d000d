// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/window_design.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStringList>
#include <QWidget>

namespace tavo::ui {
inline namespace common {

void SetColour(QWidget& widget, QPalette::ColorRole role, std::uint32_t colorref, std::optional<std::uint32_t> disabled)
{
    const QColor colour(FromColorref(colorref));
    const QColor whenDisabled(FromColorref(disabled.value_or(colorref)));
    const QPalette& current = widget.palette();
    if (current.color(QPalette::Active, role) == colour && current.color(QPalette::Disabled, role) == whenDisabled)
        return;
    QPalette palette = current;
    palette.setColor(role, colour);
    palette.setColor(QPalette::Disabled, role, whenDisabled);
    widget.setPalette(palette);
}

void SetFocusColours(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Highlight, QColor(FromColorref(colours::FocusHighlight)));
    palette.setColor(QPalette::HighlightedText, QColor(FromColorref(colours::Black)));
    widget.setPalette(palette);
}

QPixmap HandPointer(int size)
{
    // Drawn on a grid of 32: the index finger up from the fingertip at (12, 1),
    // the other fingers folded, the wrist at the bottom.
    QPainterPath hand;
    hand.moveTo(10, 3);
    hand.cubicTo(10, 0.5, 14, 0.5, 14, 3);
    hand.lineTo(14, 12);
    hand.cubicTo(14, 10, 18, 10, 18, 12.5);
    hand.cubicTo(18, 10.5, 22, 10.5, 22, 13);
    hand.cubicTo(22, 11.5, 26, 11.5, 26, 14);
    hand.lineTo(26, 21);
    hand.cubicTo(26, 25, 24, 27, 23, 29);
    hand.lineTo(23, 31);
    hand.lineTo(11, 31);
    hand.lineTo(11, 29);
    hand.cubicTo(9, 27, 4, 22, 3, 19);
    hand.cubicTo(2, 16.5, 4.5, 15, 6.5, 17);
    hand.lineTo(10, 20);
    hand.closeSubpath();

    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, size >= 32);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(Qt::black, size >= 32 ? 1.5 : 2.0));
    painter.setBrush(Qt::white);
    painter.drawPath(hand);
    // The folds between the fingers.
    painter.drawLine(QPointF(14, 12), QPointF(14, 17));
    painter.drawLine(QPointF(18, 12.5), QPointF(18, 17));
    painter.drawLine(QPointF(22, 13), QPointF(22, 17));
    return pixmap;
}

QCursor HandCursor()
{
    static const QCursor cursor(HandPointer(32), 12, 1);
    return cursor;
}

void SetBackAndText(QWidget& widget, std::uint32_t back, std::uint32_t text)
{
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, QColor(FromColorref(back)));
        palette.setColor(group, widget.backgroundRole(), QColor(FromColorref(back)));
        palette.setColor(group, QPalette::WindowText, QColor(FromColorref(text)));
    }
    widget.setPalette(palette);
}

namespace {

// "MS Sans Serif" is a bitmap face; Windows maps it to "Microsoft Sans Serif",
// other systems have neither, and a condensed sans keeps the long labels inside
// their boxes.
QStringList SansSerifFamilies()
{
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
            QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans Narrow"),
            QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
}

QFont FaceOf(const QStringList& families, double pointSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont SansSerifBold(double pointSize)
{
    return FaceOf(SansSerifFamilies(), pointSize, true);
}

QFont VerdanaBold()
{
    QStringList families = SansSerifFamilies();
    families.prepend(QStringLiteral("Verdana"));
    return FaceOf(families, 8.25, true);
}

QFont DefaultFace()
{
    return FaceOf(SansSerifFamilies(), 8.25, false);
}

} // namespace common
} // namespace tavo::ui
