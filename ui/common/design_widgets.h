// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace tavo::ui {
inline namespace common {

// A label that reports a click of the left button (press and release on it).
// Disabled labels receive no mouse events and so never report one.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A value box of the parameter page. It reports getting the focus when the user
// or the program moves the focus into it; the focus coming back with its window
// (after a message box, or from another program) is no new visit of the box.
// It keeps no history of its own: the keys of undo and redo, and the items of
// its context menu for them, go to the window's history of the page.
class ValueBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ValueBox(QWidget* parent);

    // A value unusual for the file gets a small mark in the box's corner and
    // this note as its tooltip; an empty note takes both away.
    void SetUnusual(const QString& note);
    bool unusual() const { return !unusualNote_.isEmpty(); }

signals:
    void gotFocus();
    // The focus went to another widget (not to a menu or another window).
    void left();
    // Escape pressed in the box.
    void escapePressed();
    // A key that moves through the parameters: Up, Down, PageUp, PageDown,
    // Ctrl+Home, Ctrl+End; and Tab or Shift+Tab (`key` Qt::Key_Tab or Qt::Key_Backtab).
    void navigationKey(int key, bool& handled);
    // The box's context menu is about to open: the page adds its items to Qt's own.
    void contextMenuAboutToShow(QMenu* menu);
    // F1: the help of the box's parameter.
    void helpRequested();
    // Ctrl+Z (false), or Ctrl+Y or Ctrl+Shift+Z (true): an undo or redo of the document.
    void historyRequested(bool redo);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Whether the key is one of redo (true) or of undo (false).
    static std::optional<bool> HistoryKey(const QKeyEvent& key);

    QString unusualNote_;
    // Tab or Shift+Tab is being handled: the focus moves on at the user's key,
    // not because Qt passes it on from a box being disabled.
    bool tabbing_ = false;
};

// A push button of the window design that Return and Enter press as well as
// the space bar, as users of the game-era window expect.
class DesignButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The focus as a dark frame inside the button: the style's own thin outline
    // is lost on the design's bright button colours.
    void paintEvent(QPaintEvent* event) override;
};

// An option button of a group. A click on the button that is already checked
// changes nothing, so Qt raises no toggled(); it is a click all the same and is
// reported by clickedWhileChecked() (mouse or space bar).
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(const QString& text, QWidget* parent);

    // Asked before a click checks the button; a false answer leaves it unchecked.
    std::function<bool()> mayCheck;

signals:
    void clickedWhileChecked();

protected:
    void nextCheckState() override;

private:
    bool checkedAtPress_ = false;
};

// The status line, Label3: the path of the open file, and a note when the page
// has something to say (why it shows no values). A path too long for the line
// is cut in its middle; the whole text is the tooltip.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent);

    void SetPath(const QString& path);
    void SetNote(const QString& note);
    const QString& path() const { return path_; }
    const QString& note() const { return note_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();

    QString path_;
    QString note_;
};

// The scroll bar's style: the application's, with the groove painted in the
// palette's window colour, so that a light thumb and light arrows stand out on
// a dark groove (Fusion paints all three in shades of one button colour).
class GrooveStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

// A decoration of the window design: a filled bar, or a thin outline whose
// inside is transparent. It never takes the mouse.
class Shape : public QWidget {
public:
    Shape(QWidget* parent, std::optional<std::uint32_t> fill, std::optional<std::uint32_t> border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<std::uint32_t> fill_;
    std::optional<std::uint32_t> border_;
};

// A control of the window design: its design name and its place in its parent.
template <class Widget>
Widget* Placed(Widget* widget, const QString& name, QRect geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

template <class Widget>
Widget* Placed(Widget* widget, const char* name, QRect geometry)
{
    return Placed(widget, QLatin1String(name), geometry);
}

// A push button painted in its back colour, which also looks disabled when it is.
void PaintButton(QPushButton& button, std::uint32_t back);

// The header bar of a panel: a caption in Verdana on the design's dark red.
QLabel* DesignHeader(QWidget* panel, const char* name, const QString& caption, int widthTwips);

} // namespace common
} // namespace tavo::ui
