// SEAM: sprite resources are not built yet; the sprite resources and texture
// page items of the resource subsystem replace this file. Until then the
// calls are only recorded (with the chunk the walk handed over).
#include "Files/Sprite/Sprite_Main.h"

#include "Files/Runner/Runner_SeamLog.h"

void Sprite_ClearTable()
{
    SeamLog_Record("Sprite_ClearTable");
}

bool Sprite_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    SeamLog_Record("Sprite_ReadChunk", chunk, size);
    return true;
}

void Sprite_InitTextures()
{
    SeamLog_Record("Sprite_InitTextures");
}
