// SEAM: background resources are not built yet; the background resources of
// the resource subsystem replace this file. Until then the calls are only
// recorded (with the chunk the walk handed over).
#include "Files/Background/Background_Main.h"

#include "Files/Runner/Runner_SeamLog.h"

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
