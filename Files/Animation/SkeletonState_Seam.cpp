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
