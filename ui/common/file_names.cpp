// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/file_names.h"

#include <QRegularExpression>

namespace tavo::ui {
inline namespace common {

namespace {

bool IsDeviceName(const QString& name)
{
    // Windows opens the device whatever the extension: "nul.tavc" is NUL.
    static const QRegularExpression device(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(name).hasMatch();
}

} // namespace

QString SafeFileName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name)
        safe += c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c) ? u'_' : c;
    while (!safe.isEmpty() && (safe.back() == u' ' || safe.back() == u'.'))
        safe.chop(1);
    while (!safe.isEmpty() && safe.front() == u' ')
        safe.remove(0, 1);
    if (IsDeviceName(safe))
        safe += u'_';
    return safe;
}

} // namespace common
} // namespace tavo::ui
