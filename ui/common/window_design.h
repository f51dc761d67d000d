// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <QFont>
#include <QPalette>
#include <QRect>

#include <cstdint>
#include <optional>

class QWidget;

namespace tavo::ui {
inline namespace common {

// The window design is measured in twips; 15 twips are one device-independent
// pixel, so the window scales with the screen's device pixel ratio.
inline constexpr int TwipsPerPixel = 15;

constexpr int Twips(int twips)
{
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

// The positions and sizes of the window design, in twips, that more than one
// control or panel depends on; each is written here once.
namespace design {
inline constexpr int ClientWidth = 11505;
inline constexpr int ClientHeight = 7305;
inline constexpr int Margin = 60;           // around and between the panels
inline constexpr int PanelHeight = 6900;
inline constexpr int PageWidth = 8340;      // Frame2, the parameter page
inline constexpr int CarPanelLeft = 8445;   // Frame1, the car list
inline constexpr int CarPanelWidth = 3015;
inline constexpr int HeaderHeight = 255;
inline constexpr int StatusTop = 7020;      // Label3
inline constexpr int StatusWidth = 11400;
inline constexpr int StatusHeight = 255;
inline constexpr int FirstRowTop = 720;     // row k of the page lies at FirstRowTop + RowPitch · k
inline constexpr int RowPitch = 360;
inline constexpr int RowHeight = 285;
constexpr int RowTop(int k)
{
    return FirstRowTop + RowPitch * k;
}
} // namespace design

// Colours of the design are COLORREF values &H00BBGGRR&: red in the lowest byte.
constexpr QRgb FromColorref(std::uint32_t colorref)
{
    return qRgb(static_cast<int>(colorref & 0xFFu), static_cast<int>((colorref >> 8) & 0xFFu),
                static_cast<int>((colorref >> 16) & 0xFFu));
}

namespace colours {
inline constexpr std::uint32_t WindowBack = 0x00404040;
inline constexpr std::uint32_t Panel = 0x0000009D;
inline constexpr std::uint32_t Header = 0x00030086;
inline constexpr std::uint32_t HeaderText = 0x00E0E0E0;
inline constexpr std::uint32_t OptionText = 0x00C0FFFF;
inline constexpr std::uint32_t White = 0x00FFFFFF;
inline constexpr std::uint32_t ValueBox = 0x00E0E0E0;
inline constexpr std::uint32_t ValueBoxFocused = 0x00FFFFFF;
inline constexpr std::uint32_t ValueBoxWrong = 0x000000FF;
inline constexpr std::uint32_t Label = 0x00000080;
inline constexpr std::uint32_t LabelFocused = 0x000601C2;
inline constexpr std::uint32_t AddButton = 0x00819DE9;
inline constexpr std::uint32_t SearchButton = 0x0035B7F4;
inline constexpr std::uint32_t SaveButton = 0x0032F17A;
inline constexpr std::uint32_t AboutBack = 0x00E0E0E0;
inline constexpr std::uint32_t AboutText = 0x00C00000;
inline constexpr std::uint32_t AboutBorder = 0x00808080;
inline constexpr std::uint32_t Black = 0x00000000;
// Marks of this program's own: a value changed and not saved (light yellow, paler
// while focused), and a reference value that differs from the page's (light orange).
inline constexpr std::uint32_t ValueBoxChanged = 0x0099ECFF;
inline constexpr std::uint32_t ValueBoxChangedFocused = 0x00CCF8FF;
inline constexpr std::uint32_t ReferenceDiffers = 0x0080C0FF;
// The corner of a value unusual for its file (orange).
inline constexpr std::uint32_t UnusualMark = 0x000070E0;
// Disabled controls: a grey that stands apart from the enabled colours of the design.
inline constexpr std::uint32_t DisabledButton = 0x00A0A0A0;
inline constexpr std::uint32_t DisabledText = 0x00606060;
inline constexpr std::uint32_t DisabledBox = 0x00909090;
inline constexpr std::uint32_t FocusHighlight = 0x004DD2FF;  // gold
inline constexpr std::uint32_t ScrollGroove = 0x00505050;
inline constexpr std::uint32_t ScrollThumb = 0x00D8D8D8;
} // namespace colours

// Sets one colour of a widget's palette, and only when it differs, so that a page
// refresh does not make Qt re-polish seventeen rows that keep their colours.
// `disabled`, where given, is the colour while the widget is disabled.
void SetColour(QWidget& widget, QPalette::ColorRole role, std::uint32_t colorref,
               std::optional<std::uint32_t> disabled = std::nullopt);

// The focus and the selection in a colour that stands out on the design's reds.
void SetFocusColours(QWidget& widget);

// The pointer over the row numbers and labels: a white hand with a black
// outline, its index finger up, the hot spot at the fingertip; drawn at
// `size` × `size` pixels (32 or 16).
QPixmap HandPointer(int size);
QCursor HandCursor();

// A widget that paints its own background in `back` and its text in `text`.
void SetBackAndText(QWidget& widget, std::uint32_t back, std::uint32_t text);

// The window's faces, with the nearest faces of other systems behind them.
QFont SansSerifBold(double pointSize = 8.25);
QFont VerdanaBold();
QFont DefaultFace();

} // namespace common
} // namespace tavo::ui
