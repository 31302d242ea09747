// SEAM: skeleton sprites (Files/Animation/SkeletonAnimation_Class over the
// skeletal-animation runtime) of the resource subsystem are not built yet;
// they replace this file. Until then a skeleton record makes no skeleton
// data.
#include "Files/Sprite/SpriteKind_Seam.h"

#include "Files/Sprite/Sprite_Class.h"

CSkeletonAnimationData* SkeletonData_CreateFromChunk(const uint32_t* /*words*/, const uint8_t* /*data*/)
{
    return nullptr;
}

void SkeletonData_Free(CSkeletonAnimationData* /*skeleton*/) {}
