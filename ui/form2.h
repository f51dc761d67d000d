// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace tavo::ui {

// The About window: no title bar, closed with its "OK" button, Return or
// Escape. It is modal to `owner`, the main window: the window manager keeps it
// above the main window, which takes no input while it is open.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget& owner);

signals:
    // The window was closed: by "OK", or by the window system (Alt+F4).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetTexts();  // the Load event
};

} // namespace tavo::ui
