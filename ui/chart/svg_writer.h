// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/chart/chart_picture.h"

#include <QByteArray>
#include <QString>

// A picture as an SVG document of its own, in UTF-8, so that a chart can be
// saved as SVG without an SVG library.
namespace tavo::ui {
inline namespace chart {

// The text with the five characters XML gives meaning to written as
// entities, and the control characters XML 1.0 cannot hold left out.
QString XmlEscaped(const QString& text);

QByteArray SvgDocument(const Picture& picture, const QString& title);

} // namespace chart
} // namespace tavo::ui
