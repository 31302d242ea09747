// SEAM: fonts are not built yet; the fonts of the resource subsystem replace
// this file. Until then the calls are only recorded (with the chunk the walk
// handed over).
#include "Files/Font/Font_Main.h"

#include "Files/Runner/Runner_SeamLog.h"

void Font_Init()
{
    SeamLog_Record("Font_Init");
}

bool Font_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    SeamLog_Record("Font_ReadChunk", chunk, size);
    return true;
}

void Font_InitTextures()
{
    SeamLog_Record("Font_InitTextures");
}

void Font_Finalise()
{
    SeamLog_Record("Font_Finalise");
}
