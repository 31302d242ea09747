// SEAM: what instances need of the per-instance state of skeleton sprites
// (Files/Animation/SkeletonAnimation_Class over the skeletal-animation
// runtime), which is not built yet (see SkeletonState_Seam.cpp).
#pragma once

#include <cstdint>

class CSkeletonAnimationState;
class CSprite;
struct SIntRect;

// Where and how a skeleton is posed: frame, position, scales and angle.
struct SSkeletonPose {
    int32_t frame;
    float x;
    float y;
    float xscale;
    float yscale;
    float angle;
};

// A new state for a skeleton sprite, or null when none can be made.
CSkeletonAnimationState* SkeletonState_Create(const CSprite* sprite);
void SkeletonState_Free(CSkeletonAnimationState* state);
// A new state made from another (instance copies), or null.
CSkeletonAnimationState* SkeletonState_Clone(const CSkeletonAnimationState* state);
// Length of the current animation in seconds.
float SkeletonState_Duration(const CSkeletonAnimationState* state);
// The posed bounds' box; false when the skeleton has no bounding polygons.
bool SkeletonState_GetBoundingBox(CSkeletonAnimationState* state, const SSkeletonPose& pose, SIntRect* out);
// Tests of the posed bounds against a shape in room coordinates.
bool SkeletonState_CollidePoint(CSkeletonAnimationState* state, const SSkeletonPose& pose, float px, float py);
bool SkeletonState_CollideRectangle(CSkeletonAnimationState* state, const SSkeletonPose& pose, const SIntRect& rect);
bool SkeletonState_CollideEllipse(CSkeletonAnimationState* state, const SSkeletonPose& pose, const SIntRect& rect);
bool SkeletonState_CollideLine(CSkeletonAnimationState* state, const SSkeletonPose& pose, float x1, float y1,
                               float x2, float y2);
bool SkeletonState_CollideWithSkeleton(CSkeletonAnimationState* state, const SSkeletonPose& pose,
                                       CSkeletonAnimationState* other, const SSkeletonPose& otherPose);
bool SkeletonState_CollideWithSprite(CSkeletonAnimationState* state, const SSkeletonPose& pose, const CSprite* sprite,
                                     const SIntRect& spriteBox, const SSkeletonPose& spritePose);
