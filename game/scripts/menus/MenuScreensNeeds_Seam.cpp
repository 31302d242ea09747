// Stand-ins for the widgets the menu pages place that are not built yet:
// the hero set-up widgets (class figures, co-op join slots, name keys,
// key-binding boxes, hero cards) and the option widgets (checkboxes,
// drop-down lists, difficulty banners). Each records its call and creates
// nothing.
#include "game/scripts/menus/MenuScreens.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(menuCreateMannequin, 0)
QVX_SEAM(menuCreateJoiner, 0)
QVX_SEAM(menuCreateKey, 0)
QVX_SEAM(menuCreateKeybind, 0)
QVX_SEAM(menuCreateLoadButton, 0)
QVX_SEAM(menuCreateCheckbox, 0)
QVX_SEAM(menuCreateDropdown, 0)
QVX_SEAM(menuCreateDiff, 0)
