// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/wine.h"

namespace tavo::ui {

bool RunsUnderWine()
{
    return false;
}

} // namespace tavo::ui
