// SEAM: background resources are not built yet; the background resources of
// the resource subsystem replace this file. Until then the calls are only
// recorded (with the chunk the walk handed over), and no index names a
// background unless a test gave it a size.
#include "Files/Background/Background_Main.h"

#include "Files/Runner/Runner_SeamLog.h"

namespace {
int32_t g_BackgroundSeamIndex = -1;
int32_t g_BackgroundSeamWidth = 0;
int32_t g_BackgroundSeamHeight = 0;
} // namespace

bool Background_GetSize(int32_t index, int32_t* width, int32_t* height)
{
    if (index < 0 || index != g_BackgroundSeamIndex) return false;
    *width = g_BackgroundSeamWidth;
    *height = g_BackgroundSeamHeight;
    return true;
}

void BackgroundSeam_SetSize(int32_t index, int32_t width, int32_t height)
{
    const bool keep = width > 0 && height > 0;
    g_BackgroundSeamIndex = keep ? index : -1;
    g_BackgroundSeamWidth = keep ? width : 0;
    g_BackgroundSeamHeight = keep ? height : 0;
}

void Background_ClearTables()
{
    SeamLog_Record("Background_ClearTables");
}

bool Background_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    SeamLog_Record("Background_ReadChunk", chunk, size);
    return true;
}

void Background_InitTextures()
{
    SeamLog_Record("Background_InitTextures");
}

void Background_FreeAll()
{
    SeamLog_Record("Background_FreeAll");
}
