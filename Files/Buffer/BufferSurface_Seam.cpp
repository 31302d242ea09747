// SEAM: surfaces are not built yet; the surface module of the graphics
// subsystem (reading a surface's pixels back from its render target and
// uploading pixels into its texture) replaces this file. Until then no
// surface exists (Surface_Exists is false), so these are never reached by
// buffer_get_surface or buffer_set_surface; they read and write nothing.
#include "Files/Buffer/Buffer_SurfacePixels.h"

#include "Files/Runner/Runner_SeamLog.h"

bool Surface_ReadPixels(int /*surface*/, uint8_t* /*out*/, int32_t /*bytes*/)
{
    SeamLog_Record("Surface_ReadPixels");
    return false;
}

bool Surface_WritePixels(int /*surface*/, const uint8_t* /*pixels*/, int32_t /*bytes*/)
{
    SeamLog_Record("Surface_WritePixels");
    return false;
}
