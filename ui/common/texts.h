// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/error.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace tavo::ui {
inline namespace common {

// The core speaks UTF-8; the window speaks QString.
inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QStringList FromUtf8(const std::vector<std::string>& texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        list.append(FromUtf8(text));
    return list;
}

// An error's sentence for a message box, its paths kept whole: a box breaks
// its lines between words, never inside a path.
QString MessageText(const Error& error);

// An undo or redo item named by its step: «Отменить: 4 Красная зона оборотов», or the verb alone.
inline QString HistoryItemText(const QString& verb, const QString& step)
{
    return step.isEmpty() ? verb : QCoreApplication::translate("History", "%1: %2").arg(verb, step);
}

} // namespace common
} // namespace tavo::ui
