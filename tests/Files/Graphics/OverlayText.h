// Reads back the text the debug overlay drew: each textured quad of the
// debug font is turned into its character through the glyph table (spaces
// and tabs draw no quad, so they do not appear).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "DrawCapture.h"
#include "Files/Graphics/Graphics_DebugFontGlyphs.h"

struct SOverlayVertexView {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

inline char OverlayText_CharAt(float u, float v)
{
    const int tu = static_cast<int>(std::lround(u * DEBUG_FONT_SHEET_WIDTH));
    const int tv = static_cast<int>(std::lround(v * DEBUG_FONT_SHEET_HEIGHT));
    for (int c = DEBUG_FONT_FIRST + 1; c <= DEBUG_FONT_LAST; ++c) {
        const SDebugGlyph& g = kDebugFontGlyphs[c - DEBUG_FONT_FIRST];
        if (g.u == tu && g.v == tv) return static_cast<char>(c);
    }
    return '?';
}

// The characters of every font quad of the draws, in drawing order.
inline std::string OverlayText_Of(const std::vector<SCapturedDraw>& draws)
{
    std::string text;
    for (const SCapturedDraw& d : draws) {
        if (d.type != 4 || d.stride != 24 || !d.texture) continue;
        for (int q = 0; q + 5 < d.VertexCount(); q += 6) {
            const SOverlayVertexView& tl = d.Vertex<SOverlayVertexView>(q);
            text += OverlayText_CharAt(tl.u, tl.v);
        }
    }
    return text;
}
