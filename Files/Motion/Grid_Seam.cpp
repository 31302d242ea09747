// SEAM: motion-planning grids (instances, events and main loop) are not built
// yet; the grid module (Motion_Grid) replaces this file. Until then no grid
// can exist; the shut-down call is only recorded.
#include "Files/Motion/Motion_Grid.h"

#include "Files/Runner/Runner_SeamLog.h"

void MotionGrid_FreeAll()
{
    SeamLog_Record("MotionGrid_FreeAll");
}
