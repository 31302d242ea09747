// Stand-ins for the option widgets the menu pages place that are not built
// yet: checkboxes, drop-down lists and difficulty banners. Each records its
// call and creates nothing.
#include "game/scripts/menus/MenuScreens.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(menuCreateCheckbox, 0)
QVX_SEAM(menuCreateDropdown, 0)
QVX_SEAM(menuCreateDiff, 0)
