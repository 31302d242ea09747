// SEAM: the views' mouse mappings (recorded while views are drawn) belong to
// the window layer's position mapping, not built yet; it replaces this file.
// Until then no view has a mapping and a room position maps to itself.
#include <cmath>

#include "Files/Base/Value.h"
#include "Files/Graphics/Graphics_Services.h"

void MapWindowPointThroughView(int /*view*/, double roomX, double roomY, int* windowX, int* windowY)
{
    *windowX = Real_ToInt32(std::nearbyint(roomX));
    *windowY = Real_ToInt32(std::nearbyint(roomY));
}
