// SEAM: rooms, sprites and texture page items come from the game-data
// subsystem, not built yet; its room, sprite and texture-page modules replace
// this file. Until then there is no room, no sprite to draw and no item.
#include "Files/Graphics/Graphics_Services.h"

bool Room_GetFrameInfo(SFrameRoomInfo*) { return false; }
bool Room_GetView(int, SFrameViewInfo*) { return false; }
void Room_SortTilesByDepth() {}
bool Sprite_DrawTransformed(int, int, float, float, float, float, float, uint32_t, double) { return false; }
// No texture page items exist until the game data provides them.
STexturePageItem* TPItem_FromHandle(int64_t) { return nullptr; }
