// The draw state every 2D drawing operation reads (colour, alpha, pixel
// offset, circle segments) and the untextured 2D primitives built on it:
// points, lines, triangles, rectangles, rounded rectangles, ellipses,
// arrows, buttons, health bars and the user primitive of draw_vertex. Each
// turns its arguments into vertices inside the vertex batch. Main thread only.
#pragma once

#include <cstdint>

constexpr int DRAW_MAX_SEGMENTS = 64;
constexpr int USER_PRIMITIVE_CAPACITY = 1001;

struct SDrawState {
    uint32_t colour;                              // ARGB word; top byte always equals alpha
    uint32_t alpha;                               // 0..255
    float offsetX, offsetY;                       // pixel offset added to coordinates
    int segments;                                 // full-circle segment count, 4..64, a multiple of 4
    float cosTable[DRAW_MAX_SEGMENTS + 2];
    float sinTable[DRAW_MAX_SEGMENTS + 2];
};
extern SDrawState g_DrawState;

// ---- Colour words -----------------------------------------------------------------------
// Script colour 0xBBGGRR and an alpha byte to a vertex colour 0xAARRGGBB
// (the top byte of the colour is ignored).
inline uint32_t Colour_ToVertexColour(uint32_t colour, uint32_t alphaByte)
{
    return (alphaByte << 24) | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
// 255 above 1, 0 below 0 (and for NaN), else alpha x 255 truncated.
uint32_t Colour_AlphaToByte(double alpha);
inline uint32_t Colour_WithAlphaByte(uint32_t word, uint32_t alphaByte) { return (word & 0xFFFFFFu) | (alphaByte << 24); }

// ---- Draw state (also entries of compiled code) -------------------------------------------
void DrawState_SetColour(uint32_t colour);
void DrawState_SetAlpha(double alpha);
// The colour word with red and blue swapped back (top byte kept).
uint32_t DrawState_GetColour();
double DrawState_GetAlpha();
// Clears the target to 0xAABBGGRR, depth 1, stencil 0.
void Graphics_Clear(uint32_t colour);
void Graphics_ClearAlpha(uint32_t colour, double alpha);
void Draw_SetCirclePrecision(int count);
void Draw_InitDefaults();
void Draw_SetBlendMode(int mode);
int Colour_MakeRGB(int red, int green, int blue);

// ---- 2D primitives (colours c* are script colours 0xBBGGRR unless noted) -------------------
void Draw_Point(float x, float y);
void Draw_PointColour(float x, float y, uint32_t colour);
void Draw_Line(float x1, float y1, float x2, float y2);
void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2);
void Draw_LineWidth(float x1, float y1, float x2, float y2, float width);
void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2);
void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline);
void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2,
                         uint32_t c3, bool outline);
void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline);
void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3,
                          uint32_t c4, bool outline);
// Centre and edge colours are vertex colours (ARGB words).
void Draw_EllipseGeneral(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline);
void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline);
void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, bool outline);
void Draw_Circle(float x, float y, float r, bool outline);
void Draw_CircleColour(float x, float y, float r, uint32_t c1, uint32_t c2, bool outline);
void Draw_RoundRectGeneral(float x1, float y1, float x2, float y2, float cornerW, float cornerH, uint32_t centre,
                           uint32_t edge, bool outline);
void Draw_RoundRect(float x1, float y1, float x2, float y2, float cornerW, float cornerH, bool outline);
void Draw_RoundRectColour(float x1, float y1, float x2, float y2, float cornerW, float cornerH, uint32_t c1,
                          uint32_t c2, bool outline);
void Draw_Arrow(float x1, float y1, float x2, float y2, float size);
void Draw_Button(float x1, float y1, float x2, float y2, bool up);
void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minColour,
                    uint32_t midColour, uint32_t maxColour, int direction, bool showBack, bool showBorder);

// ---- The user primitive -----------------------------------------------------------------
struct SUserVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
struct SUserPrimitive {
    int type;
    int64_t texture;               // page index or -1
    const struct STexturePageItem* item;
    int pageWidth, pageHeight;
    int count;
    SUserVertex vertices[USER_PRIMITIVE_CAPACITY];
};
extern SUserPrimitive g_UserPrimitive;

// A texture is -1 (none), a texture page index, or a texture page item
// handle; anything else is the fatal error "Illegal texture supplied.".
void Primitive_BeginTexture(int type, int64_t texture);
void Primitive_AddVertexColour(float x, float y, uint32_t colour, double alpha);
void Primitive_AddVertexTexture(float x, float y, float u, float v);
void Primitive_AddVertexTextureColour(float x, float y, float u, float v, uint32_t colour, double alpha);
// The vertices of `count` that make whole primitives of a type (lists drop
// a partial last primitive, so that it cannot shift the primitives batched
// after it); 0 when there is not one whole primitive or the type is unknown.
int Primitive_WholeVertices(int type, int count);
// Primitive_Begin, Primitive_AddVertex and Primitive_End are declared in
// Graphics_Main.h (the path drawing uses them).
