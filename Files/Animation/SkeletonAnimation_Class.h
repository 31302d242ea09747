// Skeleton sprites over the skeletal-animation runtime (Port/Spine): the
// skeleton data a skeleton sprite holds (from the game data, where its two
// texts are scrambled, or from ".json" files beside their ".atlas"), the
// per-instance animation state, posing by frame, drawing into the vertex
// batch, collision tests against the posed bounding polygons, attachments
// made from sprite frames, and what the skeleton built-ins call.
#pragma once


#include <cstddef>
#include <cstdint>

class CSkeletonAnimationData;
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

// Skeleton data from a sprite record: the five words that lead it (the
// lengths of the skeleton text, the atlas text and the page image, then the
// page width and height) and the data that follows them, already checked to
// lie inside the game data. Null when no skeleton data could be made.
CSkeletonAnimationData* SkeletonData_CreateFromChunk(const uint32_t words[5], const uint8_t* data);
// Skeleton data from "<name>.json" and "<name>.atlas" (the path's extension
// is dropped); null, with the reader's error logged, when they do not load.
CSkeletonAnimationData* SkeletonData_CreateFromFile(const char* path);
void SkeletonData_Free(CSkeletonAnimationData* skeleton);
// The sprite drawing path: a skeleton sprite drawn for the instance in
// g_DrawingInstance (posed with it, so its animation-update event runs) or,
// without one, with a temporary state.
void SkeletonData_DrawInstance(CSkeletonAnimationData* data, int32_t frame, float x, float y, float xscale,
                               float yscale, float angle, uint32_t colour, float alpha);
// The scrambling of the texts stored in the game data (each byte moved by a
// running key) and its inverse.
void SkeletonText_Scramble(uint8_t* text, size_t length);
void SkeletonText_Unscramble(uint8_t* text, size_t length);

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

// ---- What the skeleton built-ins call --------------------------------------------------

// The animation state of an instance: the animation on a track, its name
// ("" when none), the length of a named animation in seconds, clearing a
// track, the mix time between two animations, the skin, slot attachments
// (a null attachment removes it), attachments made from sprite frames, the
// draw-collision flag, and the bones' data and state through a map id.
bool SkeletonState_SetAnimation(CSkeletonAnimationState* state, const char* name, int32_t track);
const char* SkeletonState_GetAnimationName(CSkeletonAnimationState* state, int32_t track);
float SkeletonState_GetAnimationDuration(CSkeletonAnimationState* state, const char* name);
void SkeletonState_ClearTrack(CSkeletonAnimationState* state, int32_t track);
void SkeletonState_SetMix(CSkeletonAnimationState* state, const char* from, const char* to, float duration);
void SkeletonState_SetSkin(CSkeletonAnimationState* state, const char* name);
const char* SkeletonState_GetSkinName(CSkeletonAnimationState* state);
void SkeletonState_SetAttachment(CSkeletonAnimationState* state, const char* slot, const char* attachment);
const char* SkeletonState_GetAttachmentName(CSkeletonAnimationState* state, const char* slot);
bool SkeletonState_CreateAttachmentFromSprite(CSkeletonAnimationState* state, const char* name, const CSprite* sprite,
                                              int32_t subImage, float xorigin, float yorigin, float xscale,
                                              float yscale, float angle);
void SkeletonState_SetDrawCollision(CSkeletonAnimationState* state, bool on);
bool SkeletonState_GetBoneData(CSkeletonAnimationState* state, const char* bone, int32_t map);
bool SkeletonState_SetBoneData(CSkeletonAnimationState* state, const char* bone, int32_t map);
bool SkeletonState_GetBoneState(CSkeletonAnimationState* state, const char* bone, int32_t map);
bool SkeletonState_SetBoneState(CSkeletonAnimationState* state, const char* bone, int32_t map);

// The skeleton of a sprite: drawn posed at a frame or a time (with a
// temporary state), its collision outlines drawn, and the names of its
// animations, skins and slots appended to a list.
void SkeletonData_Draw(CSkeletonAnimationData* data, const char* animation, const char* skin, float frame, float x,
                       float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
void SkeletonData_DrawAtTime(CSkeletonAnimationData* data, const char* animation, const char* skin, float time,
                             float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
void SkeletonData_DrawCollision(CSkeletonAnimationData* data, const char* animation, float frame, float x, float y,
                                float xscale, float yscale, float angle, uint32_t colour);
void SkeletonData_ListAnimations(CSkeletonAnimationData* data, int32_t list);
void SkeletonData_ListSkins(CSkeletonAnimationData* data, int32_t list);
void SkeletonData_ListSlots(CSkeletonAnimationData* data, int32_t list);
