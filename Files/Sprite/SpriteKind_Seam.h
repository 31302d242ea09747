// SEAM: what sprites need of skeleton sprites, which are not built yet (see
// SpriteKind_Seam.cpp). Vector sprites are Sprite_Vector.h.
#pragma once

#include <cstdint>

class CSkeletonAnimationData;

// Skeleton data from a sprite record: the five words that lead it (the
// lengths of the skeleton text, the atlas text and the page image, then the
// page width and height) and the data that follows them, already checked to
// lie inside the game data. Null when no skeleton data could be made.
CSkeletonAnimationData* SkeletonData_CreateFromChunk(const uint32_t words[5], const uint8_t* data);
void SkeletonData_Free(CSkeletonAnimationData* skeleton);
