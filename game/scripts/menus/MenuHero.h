// The hero set-up widgets of the title menu: their constructors, the class
// figures' scripts, and the scripts of other areas they call.
#pragma once

#include <cmath>

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(menuSwapMannequin);
QVX_DECLARE_SCRIPT(menuCreateMannequin);
QVX_DECLARE_SCRIPT(menuCreateJoiner);
QVX_DECLARE_SCRIPT(menuCreatePlayericon);
QVX_DECLARE_SCRIPT(menuCreateLoadButton);
QVX_DECLARE_SCRIPT(menuCreateKey);
QVX_DECLARE_SCRIPT(menuCreateKeybind);

QVX_DECLARE_SCRIPT(classGetBaseColor);
QVX_DECLARE_SCRIPT(classSetHueTol);
QVX_DECLARE_SCRIPT(getBtnName);
QVX_DECLARE_SCRIPT(valueGetTimeString);
QVX_DECLARE_SCRIPT(shader_set_uniform_color);

namespace qvx::menus {

// The row of the class tables a class number reads: 0 (the neutral
// "Peasant", plain frames) to 4. A number outside, which only a damaged
// hero file gives, shows as class 0 instead of reading past the tables.
inline int HeroClassRow(double c)
{
    const double whole = std::trunc(c);
    return whole >= 0 && whole <= 4 ? static_cast<int>(whole) : 0;
}

} // namespace qvx::menus
