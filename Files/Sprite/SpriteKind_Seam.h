// SEAM: what sprites need of vector sprites and skeleton sprites, which are
// not built yet (see SpriteKind_Seam.cpp).
#pragma once

#include <cstdint>

// CSprite::LoadVectorData and CSprite::FreeVectorData are defined with these:
// the vector data starts at +72 of a kind-1 record inside the game data being
// walked, and its reader checks every read with the game data's checked
// helpers (Runner_Form.h).

class CSkeletonAnimationData;
class CSprite;
struct SIntRect;

// The bounds of a vector sprite's whole time line / of one of its frames,
// truncated to integers; false when it has none.
bool VectorSprite_TimelineBounds(const CSprite* sprite, SIntRect* out);
bool VectorSprite_FrameBounds(const CSprite* sprite, int32_t frame, SIntRect* out);

// Skeleton data from a sprite record: the five words that lead it (the
// lengths of the skeleton text, the atlas text and the page image, then the
// page width and height) and the data that follows them, already checked to
// lie inside the game data. Null when no skeleton data could be made.
CSkeletonAnimationData* SkeletonData_CreateFromChunk(const uint32_t words[5], const uint8_t* data);
void SkeletonData_Free(CSkeletonAnimationData* skeleton);

// A vector sprite from a vector file (".qjs"); false when none could be made.
bool VectorSprite_LoadFile(CSprite* sprite, const char* name, int32_t xOrigin, int32_t yOrigin);
