// SEAM: the 2D primitive drawing (graphics, Draw_RectangleColour) is not built
// yet; the graphics module's primitive drawing replaces this function. Until
// then each call is only recorded.
#include "Files/Motion/Motion_Seam.h"

#include "Files/Runner/Runner_SeamLog.h"

void Draw_RectangleColour(float, float, float, float, uint32_t, uint32_t, uint32_t, uint32_t, bool)
{
    SeamLog_Record("Draw_RectangleColour");
}
