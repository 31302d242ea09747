// The draw state: current colour and alpha, pixel offset, circle segments.
#include <cmath>

#include "Files/Base/Value.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_StateCache.h"

SDrawState g_DrawState = {0xFF000000u, 255, 1.0f, 1.0f, 0, {}, {}};

uint32_t Colour_AlphaToByte(double alpha)
{
    if (alpha > 1.0) return 255;
    if (!(alpha >= 0.0)) return 0;   // below 0 and NaN
    return static_cast<uint32_t>(Real_ToInt32(alpha * 255.0));
}

void DrawState_SetColour(uint32_t colour) { g_DrawState.colour = Colour_ToVertexColour(colour, g_DrawState.alpha); }

void DrawState_SetAlpha(double alpha)
{
    g_DrawState.alpha = Colour_AlphaToByte(alpha);
    g_DrawState.colour = Colour_WithAlphaByte(g_DrawState.colour, g_DrawState.alpha);
}

uint32_t DrawState_GetColour()
{
    const uint32_t c = g_DrawState.colour;
    return (c & 0xFF00FF00u) | ((c & 0xFF) << 16) | ((c >> 16) & 0xFF);
}

double DrawState_GetAlpha() { return static_cast<double>(g_DrawState.alpha) / 255.0; }

void Graphics_Clear(uint32_t colour) { Graphics_ClearTarget(colour, 1.0f, 0, 7); }

void Graphics_ClearAlpha(uint32_t colour, double alpha)
{
    Graphics_Clear(Colour_WithAlphaByte(colour, Colour_AlphaToByte(alpha)));
}

void Draw_SetCirclePrecision(int count)
{
    if (count < 4) count = 4;
    if (count > DRAW_MAX_SEGMENTS) count = DRAW_MAX_SEGMENTS;
    const int n = count / 4 * 4;
    g_DrawState.segments = n;
    for (int i = 0; i <= n; ++i) {
        const float angle = static_cast<float>(2 * i) * 3.1415927f / static_cast<float>(n);
        g_DrawState.cosTable[i] = std::cos(angle);
        g_DrawState.sinTable[i] = std::sin(angle);
    }
}

void Draw_InitDefaults() { Draw_SetCirclePrecision(24); }

void Draw_SetBlendMode(int mode) { Graphics_SetBlendMode(mode); }

int Colour_MakeRGB(int red, int green, int blue)
{
    const uint32_t value = static_cast<uint32_t>(red) + (static_cast<uint32_t>(green) & 0xFFFFFFu) * 256u +
                           static_cast<uint32_t>(blue) * 65536u;
    return static_cast<int>(value);
}

namespace {
// The tables are ready before the first draw even when start-up has not run
// (tests, tools).
struct DrawStateInit {
    DrawStateInit() { Draw_SetCirclePrecision(24); }
} g_drawStateInit;
} // namespace
