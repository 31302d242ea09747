// The sprite and background drawing built-ins' direct entries for compiled
// game code, and the instance being drawn.
#pragma once

#include <cstdint>

struct CObjectInstance;

// The instance whose draw_self runs (a skeleton sprite draws with its
// animation state); null otherwise.
extern CObjectInstance* g_DrawingInstance;

// draw_self for the instance.
void Draw_Self(CObjectInstance* inst);
// draw_sprite_ext from compiled code: a negative sub-image takes the
// instance's image_index truncated; a sprite index that names no sprite
// draws nothing.
void Draw_SpriteExt(CObjectInstance* inst, int32_t sprite, int32_t subImage, float x, float y, float xscale,
                    float yscale, float angle, uint32_t colour, double alpha);
