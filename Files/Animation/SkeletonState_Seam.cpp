// SEAM: the per-instance state of skeleton sprites is not built yet; the
// skeleton animation module (Files/Animation/SkeletonAnimation_Class)
// replaces this file. Until then no skeleton data exists (the sprite seam
// makes none), so no state is ever made: instances of skeleton sprites keep
// no state and every posed test finds nothing.
#include "Files/Animation/SkeletonState_Seam.h"

CSkeletonAnimationState* SkeletonState_Create(const CSprite* /*sprite*/)
{
    return nullptr;
}

void SkeletonState_Free(CSkeletonAnimationState* /*state*/) {}

CSkeletonAnimationState* SkeletonState_Clone(const CSkeletonAnimationState* /*state*/)
{
    return nullptr;
}

float SkeletonState_Duration(const CSkeletonAnimationState* /*state*/)
{
    return 0.0f;
}

bool SkeletonState_GetBoundingBox(CSkeletonAnimationState* /*state*/, const SSkeletonPose& /*pose*/, SIntRect* /*out*/)
{
    return false;
}

bool SkeletonState_CollidePoint(CSkeletonAnimationState* /*state*/, const SSkeletonPose& /*pose*/, float /*px*/,
                                float /*py*/)
{
    return false;
}

bool SkeletonState_CollideRectangle(CSkeletonAnimationState* /*state*/, const SSkeletonPose& /*pose*/,
                                    const SIntRect& /*rect*/)
{
    return false;
}

bool SkeletonState_CollideEllipse(CSkeletonAnimationState* /*state*/, const SSkeletonPose& /*pose*/,
                                  const SIntRect& /*rect*/)
{
    return false;
}

bool SkeletonState_CollideLine(CSkeletonAnimationState* /*state*/, const SSkeletonPose& /*pose*/, float /*x1*/,
                               float /*y1*/, float /*x2*/, float /*y2*/)
{
    return false;
}

bool SkeletonState_CollideWithSkeleton(CSkeletonAnimationState* /*state*/, const SSkeletonPose& /*pose*/,
                                       CSkeletonAnimationState* /*other*/, const SSkeletonPose& /*otherPose*/)
{
    return false;
}

bool SkeletonState_CollideWithSprite(CSkeletonAnimationState* /*state*/, const SSkeletonPose& /*pose*/,
                                     const CSprite* /*sprite*/, const SIntRect& /*spriteBox*/,
                                     const SSkeletonPose& /*spritePose*/)
{
    return false;
}

// No state and no skeleton data are ever made, so the built-ins never reach
// these; they answer "nothing set".
bool SkeletonState_SetAnimation(CSkeletonAnimationState*, const char*, int32_t) { return false; }
const char* SkeletonState_GetAnimationName(CSkeletonAnimationState*, int32_t) { return ""; }
float SkeletonState_GetAnimationDuration(CSkeletonAnimationState*, const char*) { return 0.0f; }
void SkeletonState_ClearTrack(CSkeletonAnimationState*, int32_t) {}
void SkeletonState_SetMix(CSkeletonAnimationState*, const char*, const char*, float) {}
void SkeletonState_SetSkin(CSkeletonAnimationState*, const char*) {}
const char* SkeletonState_GetSkinName(CSkeletonAnimationState*) { return ""; }
void SkeletonState_SetAttachment(CSkeletonAnimationState*, const char*, const char*) {}
const char* SkeletonState_GetAttachmentName(CSkeletonAnimationState*, const char*) { return ""; }
bool SkeletonState_CreateAttachmentFromSprite(CSkeletonAnimationState*, const char*, const CSprite*, int32_t, float,
                                              float, float, float, float)
{
    return false;
}
void SkeletonState_SetDrawCollision(CSkeletonAnimationState*, bool) {}
bool SkeletonState_GetBoneData(CSkeletonAnimationState*, const char*, int32_t) { return false; }
bool SkeletonState_SetBoneData(CSkeletonAnimationState*, const char*, int32_t) { return false; }
bool SkeletonState_GetBoneState(CSkeletonAnimationState*, const char*, int32_t) { return false; }
bool SkeletonState_SetBoneState(CSkeletonAnimationState*, const char*, int32_t) { return false; }

void SkeletonData_Draw(CSkeletonAnimationData*, const char*, const char*, float, float, float, float, float, float,
                       uint32_t, float)
{
}
void SkeletonData_DrawAtTime(CSkeletonAnimationData*, const char*, const char*, float, float, float, float, float,
                             float, uint32_t, float)
{
}
void SkeletonData_DrawCollision(CSkeletonAnimationData*, const char*, float, float, float, float, float, float,
                                uint32_t)
{
}
void SkeletonData_ListAnimations(CSkeletonAnimationData*, int32_t) {}
void SkeletonData_ListSkins(CSkeletonAnimationData*, int32_t) {}
void SkeletonData_ListSlots(CSkeletonAnimationData*, int32_t) {}
