#include "window_design.h"

#include <QStringList>
#include <QWidget>

namespace tavo::ui {

void SetColour(QWidget& widget, QPalette::ColorRole role, std::uint32_t colorref)
{
    const QColor colour(FromColorref(colorref));
    if (widget.palette().color(role) == colour)
        return;
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

void SetBackAndText(QWidget& widget, std::uint32_t back, std::uint32_t text)
{
    // Without this a child widget may leave its background to its parent and the colour would not
    // show.
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, QColor(FromColorref(back)));
        // Some widgets paint their background from a role other than Window, so both are set.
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
    // Guides the choice of a substitute when none of the families is installed.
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
    // Verdana is tried first, and the common list remains as the fallback.
    families.prepend(QStringLiteral("Verdana"));
    return FaceOf(families, 8.25, true);
}

QFont DefaultFace()
{
    return FaceOf(SansSerifFamilies(), 8.25, false);
}

} // namespace tavo::ui
