// Whether the pointer is over a thing: the calling instance's sprite box or a
// given rectangle in room coordinates, or a rectangle on the GUI layer. Every
// edge belongs to the rectangle; a bound that is not a number never holds.
#include "game/scripts/menus/Menus.h"
#include "game/scripts/menus/Menus_Internal.h"
#include "game/support/Support_Script.h"

using qvx::menus::AtLeast;
using qvx::menus::AtMost;

QVX_SCRIPT(mouseInsideBounds)
{
    if (!AtMost(Get(B::mouse_x), Get(B::x) + (Get(B::sprite_width) - Get(B::sprite_xoffset)))) return 0;
    if (!AtLeast(Get(B::mouse_x), Get(B::x) - Get(B::sprite_xoffset))) return 0;
    if (!AtMost(Get(B::mouse_y), Get(B::y) + (Get(B::sprite_height) - Get(B::sprite_yoffset)))) return 0;
    if (!AtLeast(Get(B::mouse_y), Get(B::y) - Get(B::sprite_yoffset))) return 0;
    return 1;
}

// mouseInsideBoundsExt(left, top, right, bottom)
QVX_SCRIPT(mouseInsideBoundsExt)
{
    if (!AtMost(Get(B::mouse_x), Arg(2))) return 0;
    if (!AtLeast(Get(B::mouse_x), Arg(0))) return 0;
    if (!AtMost(Get(B::mouse_y), Arg(3))) return 0;
    if (!AtLeast(Get(B::mouse_y), Arg(1))) return 0;
    return 1;
}

// mouseInsideBoundsDisplay(left, top, right, bottom): the pointer of device 0
// on the GUI layer.
QVX_SCRIPT(mouseInsideBoundsDisplay)
{
    if (!AtMost(Call(F::device_mouse_x_to_gui, {0}), Arg(2))) return 0;
    if (!AtLeast(Call(F::device_mouse_x_to_gui, {0}), Arg(0))) return 0;
    if (!AtMost(Call(F::device_mouse_y_to_gui, {0}), Arg(3))) return 0;
    if (!AtLeast(Call(F::device_mouse_y_to_gui, {0}), Arg(1))) return 0;
    return 1;
}
