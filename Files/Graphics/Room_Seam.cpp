// SEAM: rooms and sprites come from the game-data subsystem, not built yet;
// its room and sprite modules replace this file. Until then there is no room
// and no sprite to draw.
#include "Files/Graphics/Graphics_Services.h"

bool Room_GetFrameInfo(SFrameRoomInfo*) { return false; }
bool Room_GetView(int, SFrameViewInfo*) { return false; }
void Room_SortTilesByDepth() {}
bool Sprite_DrawTransformed(int, int, float, float, float, float, float, uint32_t, double) { return false; }
