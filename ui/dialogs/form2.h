// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace tavo::ui {
inline namespace dialogs {

// The About window: no title bar, closed with its "OK" button, Return or
// Escape. It is modal to `owner`, the main window: the window manager keeps it
// above the main window, which takes no input while it is open.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget& owner);

    // Lays the window out for its texts as its fonts draw them, which differ
    // from system to system: the design's places and sizes at the least, a
    // label as wide or tall as its text needs, what lies below it moved down
    // and the window as tall as the whole.
    void FitToTexts();

signals:
    // The window was closed: by "OK", or by the window system (Alt+F4).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetTexts();  // the Load event
};

} // namespace dialogs
} // namespace tavo::ui
