#pragma once

#include <QWidget>

namespace tavo::ui {

// The About window: no title bar, closed with its "OK" button.
class Form2 : public QWidget {
    Q_OBJECT
public:
    Form2();

signals:
    // The "OK" button was clicked; the main window closes this window.
    void okClicked();

private:
    void SetTexts();  // the Load event
};

} // namespace tavo::ui
