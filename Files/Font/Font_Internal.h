// What the font module's files share: the rasteriser library handle, the
// frame counter the glyph cache stamps its cells with.
#pragma once

#include <cstdint>

struct FT_FaceRec_;

// Starts the rasteriser library once (false and a console line on failure).
bool Font_StartRasteriser();
// Closes the rasteriser library (every face must be released first).
void Font_StopRasteriser();
void Font_ReleaseFace(FT_FaceRec_* face);
// The graphics module's frame counter.
uint64_t Font_CurrentFrame();
