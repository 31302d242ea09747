// Text drawing and measuring.
#include "Files/Font/Text_Main.h"

#include <climits>
#include <cmath>
#include <vector>

#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Default.h"
#include "Files/Font/Font_Main.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Variable/Variable_Main.h"

namespace {

int32_t g_TextFont = -1;
int32_t g_TextHAlign = 0;
int32_t g_TextVAlign = 0;
CFontZQ* g_TextDefaultFont = nullptr;
int32_t g_TextDefaultPage = -1;

// The line list of the current operation: the working text (16-bit units,
// each line ended by a 0 written into it) and where each line starts. Kept
// between operations so that splitting allocates only when a text is longer
// than any before it.
std::vector<char16_t> g_TextWork;
std::vector<uint32_t> g_TextLineStarts;

constexpr int32_t kTextNoWrap = 10000000;
constexpr char16_t kTextCR = 13;
constexpr char16_t kTextLF = 10;
constexpr char16_t kTextSpace = 32;
constexpr uint32_t kTextTimingColour = 0xFFFF00;

// Decodes the text into the working buffer, "#" becoming CR and "\#" a "#".
void Text_Decode(const char* text)
{
    g_TextWork.clear();
    const char* p = text;
    while (*p != '\0') {
        if (p[0] == '\\' && p[1] == '#') {
            g_TextWork.push_back(u'#');
            p += 2;
            continue;
        }
        const uint32_t code = Utf8_Decode(p);
        g_TextWork.push_back(code == '#' ? kTextCR : static_cast<char16_t>(code));
    }
}

void Text_SplitUnwrapped(uint32_t n)
{
    uint32_t s = 0, scan = 0;
    while (s < n) {
        uint32_t i = scan;
        while (i < n && g_TextWork[i] != kTextCR && g_TextWork[i] != kTextLF) ++i;
        if (i >= n) {
            g_TextLineStarts.push_back(s);
            return;
        }
        // A CR followed by LFs (or an LF followed by CRs) is one break; the
        // rest of that run begins the next line.
        const char16_t other = g_TextWork[i] == kTextCR ? kTextLF : kTextCR;
        g_TextWork[i] = 0;
        g_TextLineStarts.push_back(s);
        s = i + 1;
        scan = s;
        while (scan < n && g_TextWork[scan] == other) ++scan;
    }
}

void Text_SplitWrapped(CFontZQ* font, int32_t width, uint32_t n)
{
    uint32_t s = 0;
    while (s < n) {
        uint32_t i = s;
        while (i < n && g_TextWork[i] == kTextSpace) ++i;
        const uint32_t firstMeasured = i;
        int64_t sum = 0;
        while (i < n && sum < width && g_TextWork[i] != kTextCR) {
            sum += font->GlyphAdvance(g_TextWork[i]);
            ++i;
        }
        if (sum > width) --i;
        if (i < n && g_TextWork[i] == kTextCR) {
            g_TextWork[i] = 0;
            g_TextLineStarts.push_back(s);
            s = i + 1;
            continue;
        }
        // No character fits (also after leading spaces, where going on would
        // insert spaces for ever).
        if (i == s || (i == firstMeasured && i < n)) return;
        if (i < n && g_TextWork[i] != kTextSpace) {
            uint32_t k = i - 1;
            while (k > s && g_TextWork[k] != kTextSpace) --k;
            if (k > s) {
                i = k;
            } else {
                // A word wider than the line is cut where it overflows.
                g_TextWork.insert(g_TextWork.begin() + i, kTextSpace);
                ++n;
            }
        }
        while (i > s && g_TextWork[i - 1] == kTextSpace) --i;
        if (i == s) {
            s = i + 1;
            continue;
        }
        g_TextWork[i] = 0;
        g_TextLineStarts.push_back(s);
        s = i + 1;
    }
}

// Splits the text into the line list; the number of lines.
int32_t Text_Split(CFontZQ* font, const char* text, int32_t wrapWidth)
{
    g_TextLineStarts.clear();
    g_TextWork.clear();
    if (text == nullptr) {
        g_TextWork.push_back(0);
        return 0;
    }
    Text_Decode(text);
    const uint32_t n = static_cast<uint32_t>(g_TextWork.size());
    g_TextWork.push_back(0);
    if (wrapWidth < 0)
        Text_SplitUnwrapped(n);
    else
        Text_SplitWrapped(font, wrapWidth, n);
    return static_cast<int32_t>(g_TextLineStarts.size());
}

const char16_t* Text_Line(int32_t i) { return g_TextWork.data() + g_TextLineStarts[static_cast<size_t>(i)]; }

uint32_t Text_CurrentColour() { return DrawState_GetColour() & 0xFFFFFFu; }

// The x offset of a line for the horizontal alignment (untransformed).
int32_t Text_AlignOffset(CFontZQ* font, const char16_t* line)
{
    if (g_TextHAlign == 0) return 0;
    const int32_t width = font->LineWidth(line);
    return g_TextHAlign == 1 ? -(width / 2) : -width;
}

struct STextColours {
    bool coloured;
    uint32_t c1, c2, c3, c4;
    double alpha;
};

void Text_DrawLines(float x, float y, const char* text, int32_t separation, int32_t wrapWidth,
                    const STextColours& colours)
{
    CFontZQ* font = Text_DrawingFont();
    const int32_t k = Text_Split(font, text, wrapWidth);
    if (separation < 0) separation = font->LineHeight();
    const int64_t total = static_cast<int64_t>(k) * separation;
    if (g_TextVAlign == 1)
        y -= static_cast<float>(total / 2);
    else if (g_TextVAlign == 2)
        y -= static_cast<float>(total);
    const uint32_t colour = Text_CurrentColour();
    const double alpha = DrawState_GetAlpha();
    for (int32_t i = 0; i < k; ++i) {
        const char16_t* line = Text_Line(i);
        if (line[0] != 0) {
            const float lx = x + static_cast<float>(Text_AlignOffset(font, line));
            if (colours.coloured)
                font->DrawLineColoured(lx, y, line, colours.c1, colours.c2, colours.c3, colours.c4, colours.alpha);
            else
                font->DrawLine(lx, y, line, colour, alpha);
        }
        y += static_cast<float>(separation);
    }
}

void Text_DrawLinesTransformed(float x, float y, const char* text, int32_t separation, int32_t wrapWidth,
                               float xscale, float yscale, float angle, const STextColours& colours)
{
    CFontZQ* font = Text_DrawingFont();
    const int32_t k = Text_Split(font, text, wrapWidth);
    const double r = angle * 3.1415927 / 180.0;
    const double s = std::sin(r), c = std::cos(r);
    if (separation < 0) separation = font->LineHeight();
    const double dx = s * yscale * separation, dy = c * yscale * separation;
    double px = x, py = y;
    if (g_TextVAlign == 1) {
        px -= k * dx * 0.5;
        py -= k * dy * 0.5;
    } else if (g_TextVAlign == 2) {
        px -= k * dx;
        py -= k * dy;
    }
    const uint32_t colour = Text_CurrentColour();
    const double alpha = DrawState_GetAlpha();
    for (int32_t i = 0; i < k; ++i) {
        const char16_t* line = Text_Line(i);
        if (line[0] != 0) {
            double o = 0.0;
            if (g_TextHAlign == 1)
                o = -(font->LineWidth(line) * xscale * 0.5);
            else if (g_TextHAlign == 2)
                o = -(font->LineWidth(line) * static_cast<double>(xscale));
            const float lx = static_cast<float>(px + o * c), ly = static_cast<float>(py - o * s);
            if (colours.coloured)
                font->DrawLineTransformedColoured(lx, ly, line, xscale, yscale, angle, colours.c1, colours.c2,
                                                  colours.c3, colours.c4, colours.alpha);
            else
                font->DrawLineTransformed(lx, ly, line, xscale, yscale, angle, colour, alpha);
        }
        px += dx;
        py += dy;
    }
}

} // namespace

void Text_SetFont(int32_t font)
{
    if (Font_IsValid(font)) {
        g_TextFont = font;
        return;
    }
    Text_CreateDefaultFont();
    g_TextFont = -1;
}

void Text_SetHAlign(int32_t align) { g_TextHAlign = align >= 0 && align <= 2 ? align : 0; }
void Text_SetVAlign(int32_t align) { g_TextVAlign = align >= 0 && align <= 2 ? align : 0; }
int32_t Text_GetFont() { return g_TextFont; }
int32_t Text_GetHAlign() { return g_TextHAlign; }
int32_t Text_GetVAlign() { return g_TextVAlign; }

void Draw_SetFont(int32_t font) { Text_SetFont(font); }
void Draw_SetHAlign(int32_t align) { Text_SetHAlign(align); }
void Draw_SetVAlign(int32_t align) { Text_SetVAlign(align); }

void Text_ResetDrawState()
{
    g_TextFont = -1;
    g_TextHAlign = 0;
    g_TextVAlign = 0;
    DrawState_SetColour(0);
    DrawState_SetAlpha(1.0f);
}

void Text_Finalise()
{
    delete g_TextDefaultFont;
    g_TextDefaultFont = nullptr;
    FontDefault_FreePage(g_TextDefaultPage);
    g_TextDefaultPage = -1;
    Text_ResetDrawState();
}

void Text_ForgetDefaultFont()
{
    delete g_TextDefaultFont;
    g_TextDefaultFont = nullptr;
    g_TextDefaultPage = -1;
}

void Text_CreateDefaultFont()
{
    if (g_TextDefaultFont != nullptr) return;
    g_TextDefaultPage = FontDefault_CreatePage();
    g_TextDefaultFont = new CFontZQ();
    g_TextDefaultFont->CreateDefault(FontDefault_Table(), FONT_DEFAULT_FIRST, FONT_DEFAULT_LAST, g_TextDefaultPage);
}

CFontZQ* Text_DrawingFont()
{
    if (Font_IsValid(g_TextFont)) return Font_ByIndex(g_TextFont);
    Text_CreateDefaultFont();
    return g_TextDefaultFont;
}

int32_t Text_StringWidth(const char* text, int32_t wrapWidth)
{
    CFontZQ* font = Text_DrawingFont();
    const int32_t k = Text_Split(font, text, wrapWidth);
    int32_t widest = 0;
    for (int32_t i = 0; i < k; ++i) {
        const int32_t w = font->LineWidth(Text_Line(i));
        if (w > widest) widest = w;
    }
    return widest;
}

int32_t Text_StringHeight(const char* text, int32_t separation, int32_t wrapWidth)
{
    CFontZQ* font = Text_DrawingFont();
    const int32_t k = Text_Split(font, text, wrapWidth);
    if (separation < 0) separation = font->LineHeight();
    if (k < 1) return 0;
    const int64_t height = font->LineHeight() + static_cast<int64_t>(separation) * (k - 1);
    return height > INT32_MAX ? INT32_MAX : static_cast<int32_t>(height);
}

void Text_Draw(float x, float y, const char* text, int32_t separation, int32_t wrapWidth)
{
    DebugOverlay_BeginTiming(kTextTimingColour, "Text");
    Text_DrawLines(x, y, text, separation, wrapWidth, STextColours{false, 0, 0, 0, 0, 0.0});
    DebugOverlay_EndTiming();
}

void Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t wrapWidth, float xscale,
                          float yscale, float angle)
{
    DebugOverlay_BeginTiming(kTextTimingColour, "Text");
    Text_DrawLinesTransformed(x, y, text, separation, wrapWidth, xscale, yscale, angle,
                              STextColours{false, 0, 0, 0, 0, 0.0});
    DebugOverlay_EndTiming();
}

void Text_DrawColoured(float x, float y, const char* text, int32_t separation, int32_t wrapWidth, uint32_t c1,
                       uint32_t c2, uint32_t c3, uint32_t c4, double alpha)
{
    Text_DrawLines(x, y, text, separation, wrapWidth, STextColours{true, c1, c2, c3, c4, alpha});
}

void Text_DrawTransformedColoured(float x, float y, const char* text, int32_t separation, int32_t wrapWidth,
                                  float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                                  uint32_t c4, double alpha)
{
    Text_DrawLinesTransformed(x, y, text, separation, wrapWidth, xscale, yscale, angle,
                              STextColours{true, c1, c2, c3, c4, alpha});
}

int32_t Text_WideLength(const char16_t* text)
{
    if (text == nullptr) return 0;
    int32_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

int32_t Text_SplitLines(const char* text, int32_t wrapWidth)
{
    return Text_Split(Text_DrawingFont(), text, wrapWidth);
}

const char16_t* Text_LineAt(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(g_TextLineStarts.size())) return nullptr;
    return Text_Line(index);
}
