// Text drawing and measuring: the current font and alignments, splitting a
// text into lines ("#" and line-break characters, word wrap at a width) and
// drawing the lines through the fonts. A wrap width or line separation below
// 0 means none / the font's line height. Main thread only.
#pragma once

#include <cstdint>

class CFontZQ;

// A valid font index becomes current; anything else selects the default
// font (-1).
void Text_SetFont(int32_t font);
// 0 left, 1 centre, 2 right; any other value sets 0.
void Text_SetHAlign(int32_t align);
// 0 top, 1 middle, 2 bottom; any other value sets 0.
void Text_SetVAlign(int32_t align);
int32_t Text_GetFont();
int32_t Text_GetHAlign();
int32_t Text_GetVAlign();
// Creates the built-in default font once.
void Text_CreateDefaultFont();
// The texture table was emptied (start of the full walk over the game
// data): the default font, whose image page went with it, is made again
// when next needed.
void Text_ForgetDefaultFont();
// The font measuring and drawing use: the current font when valid, else the
// default font (created when missing).
CFontZQ* Text_DrawingFont();

int32_t Text_StringWidth(const char* text, int32_t wrapWidth);
int32_t Text_StringHeight(const char* text, int32_t separation, int32_t wrapWidth);
void Text_Draw(float x, float y, const char* text, int32_t separation, int32_t wrapWidth);
void Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t wrapWidth, float xscale,
                          float yscale, float angle);
void Text_DrawColoured(float x, float y, const char* text, int32_t separation, int32_t wrapWidth, uint32_t c1,
                       uint32_t c2, uint32_t c3, uint32_t c4, double alpha);
void Text_DrawTransformedColoured(float x, float y, const char* text, int32_t separation, int32_t wrapWidth,
                                  float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                                  uint32_t c4, double alpha);
// The length of a zero-terminated 16-bit text in code units.
int32_t Text_WideLength(const char16_t* text);

// The lines of a text as the drawing font splits them (for tests and
// tools): the count, and line i through Text_LineAt until the next split.
int32_t Text_SplitLines(const char* text, int32_t wrapWidth);
const char16_t* Text_LineAt(int32_t index);

// Native entries of compiled game code.
void Draw_SetFont(int32_t font);
void Draw_SetHAlign(int32_t align);
void Draw_SetVAlign(int32_t align);
