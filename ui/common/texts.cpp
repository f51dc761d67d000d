// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/texts.h"
#include "ui/common/window_problem.h"

namespace tavo::ui {
inline namespace common {

namespace {

// The path with a word joiner between its characters and its spaces made
// non-breaking: no line break can fall inside it.
QString Unbreakable(const QString& path)
{
    QString joined;
    joined.reserve(path.size() * 2);
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        joined += c == u' ' ? QChar(0x00A0) : c;
        const bool inPair = c.isHighSurrogate() && i + 1 < path.size();
        if (!inPair && i + 1 < path.size())
            joined += QChar(0x2060);
    }
    return joined;
}

} // namespace

QString MessageText(const Error& error)
{
    QString text = FromUtf8(WindowErrorMessage(error));
    const Error native = WithNativePaths(error);
    for (const std::string* path : {&native.file, &native.otherFile, &native.strayFile}) {
        if (!path->empty())
            text.replace(FromUtf8(*path), Unbreakable(FromUtf8(*path)));
    }
    return text;
}

} // namespace common
} // namespace tavo::ui
