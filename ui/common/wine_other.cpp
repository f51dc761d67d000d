// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/wine.h"

namespace tavo::ui {
inline namespace common {

bool RunsUnderWine()
{
    return false;
}

} // namespace common
} // namespace tavo::ui
