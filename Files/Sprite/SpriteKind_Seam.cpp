// SEAM: vector sprites (Files/Sprite vector data: characters, time line,
// packed masks and their drawing) and skeleton sprites
// (Files/Animation/SkeletonAnimation_Class over the skeletal-animation
// runtime) of the resource subsystem are not built yet; they replace this
// file. Until then a vector record reads no vector data (the sprite stays
// without frames) and a skeleton record makes no skeleton data, and a vector file loads nothing.
#include "Files/Sprite/SpriteKind_Seam.h"

#include "Files/Sprite/Sprite_Class.h"

bool CSprite::LoadVectorData(const uint8_t* /*data*/, int32_t /*xOriginArg*/, int32_t /*yOriginArg*/)
{
    return false;
}

void CSprite::FreeVectorData()
{
    vectorCharacters = nullptr;
    vectorCharacterCount = 0;
    vectorTimeline = nullptr;
}

bool VectorSprite_TimelineBounds(const CSprite* /*sprite*/, SIntRect* /*out*/)
{
    return false;
}

bool VectorSprite_FrameBounds(const CSprite* /*sprite*/, int32_t /*frame*/, SIntRect* /*out*/)
{
    return false;
}

CSkeletonAnimationData* SkeletonData_CreateFromChunk(const uint32_t* /*words*/, const uint8_t* /*data*/)
{
    return nullptr;
}

void SkeletonData_Free(CSkeletonAnimationData* /*skeleton*/) {}

bool VectorSprite_LoadFile(CSprite* /*sprite*/, const char* /*name*/, int32_t /*xOrigin*/, int32_t /*yOrigin*/)
{
    return false;
}
