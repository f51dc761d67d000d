// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/wine.h"

#include <QApplication>
#include <QStringList>

namespace tavo::ui {
inline namespace common {

QFont SansSerifLike(const QFont& face)
{
    QFont sans = face;
    // Wine's own Tahoma first, then the sans faces of Linux, which Wine shows too.
    sans.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Noto Sans"), QStringLiteral("Arial")});
    sans.setStyleHint(QFont::SansSerif);
    return sans;
}

void UseSansSerifUnderWine()
{
    // Wine names "MS Shell Dlg" as the system's face and maps it to a Tahoma
    // that a Wine without its own fonts lacks; the system's choice is then a
    // serif face, wider than the window's texts are laid out for.
    if (RunsUnderWine())
        QApplication::setFont(SansSerifLike(QApplication::font()));
}

} // namespace common
} // namespace tavo::ui
