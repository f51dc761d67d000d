#pragma once

#include <QIcon>

class QApplication;

namespace tavo::ui {

// The program icon, a speedometer, for both windows.
QIcon ProgramIcon();

// The program's name for message boxes, its icon, and the Fusion style, which
// paints every control in the colours of the window design on every system.
void PrepareApplication(QApplication& app);

} // namespace tavo::ui
