// SEAM: the cursor sprite (cursor_sprite and its image counter) belongs to the
// cursor drawing of the main-loop subsystem, not built yet; its module
// replaces this file. Until then no cursor sprite is drawn.
#include "Files/Graphics/Graphics_Services.h"

bool Cursor_GetSprite(int*, int*) { return false; }
