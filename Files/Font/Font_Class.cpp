// Fonts: building a font from a game data record, a sprite or the built-in
// table, glyph lookup and measuring.
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Internal.h"

#include <algorithm>
#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr uint32_t kFontRecordSize = 44;

uint32_t FontClass_Read32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

float FontClass_ReadFloat(const uint8_t* p)
{
    const uint32_t bits = FontClass_Read32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

char* FontClass_CopyText(const char* text)
{
    if (text == nullptr) return nullptr;
    const size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MEM_ALLOC(n));
    std::memcpy(copy, text, n);
    return copy;
}

} // namespace

CFontZQ::CFontZQ() { Clear(); }

CFontZQ::~CFontZQ() { Clear(); }

void CFontZQ::Clear()
{
    MemoryManager_Free(typeface);
    typeface = nullptr;
    FreeGlyphList();
    MemoryManager_Free(cells);
    cells = nullptr;
    FreeTexture();
    if (cache.face != nullptr) Font_ReleaseFace(cache.face);
    cache = SFontGlyphCache{};
    MemoryManager_Free(fileBytes);
    fileBytes = nullptr;
    fileSize = 0;
    MemoryManager_Free(glyphs);
    glyphs = nullptr;
    glyphCount = 0;
    MemoryManager_Free(ownGlyphs);
    ownGlyphs = nullptr;
    MemoryManager_Free(ownItem);
    ownItem = nullptr;
    pageItem = nullptr;
    scaleX = scaleY = 1.0f;
    size = 12;
    bold = italic = false;
    charset = 0;
    antialias = 3;
    first = 32;
    last = 128;
    edgeOffset = 0.5f;
    sprite = -1;
    lineHeight = 0;
    textureWidth = textureHeight = 0;
}

void CFontZQ::AllocateGlyphs(int32_t count)
{
    glyphCount = count;
    if (count <= 0) return;
    ownGlyphs = static_cast<SFontGlyph*>(MEM_ALLOC_CLEAR(static_cast<size_t>(count) * sizeof(SFontGlyph)));
    glyphs = static_cast<SFontGlyph**>(MEM_ALLOC(static_cast<size_t>(count) * sizeof(SFontGlyph*)));
    for (int32_t i = 0; i < count; ++i) glyphs[i] = &ownGlyphs[i];
}

void CFontZQ::SortGlyphs()
{
    std::stable_sort(glyphs, glyphs + glyphCount,
                     [](const SFontGlyph* a, const SFontGlyph* b) { return a->ch < b->ch; });
}

bool CFontZQ::LoadFromChunk(uint32_t record, uint8_t* block)
{
    Clear();
    if (!GameData_Range(record, kFontRecordSize)) {
        GameData_ReportDamage("the font record at offset %u lies outside the data", record);
        return false;
    }
    const uint8_t* r = block + record;
    const uint32_t itemOffset = FontClass_Read32(r + 28);
    if (itemOffset != 0) {
        if (!GameData_Range(itemOffset, sizeof(STexturePageItem))) {
            GameData_ReportDamage("the texture of the font record at offset %u lies outside the data", record);
            return false;
        }
        pageItem = reinterpret_cast<STexturePageItem*>(block + itemOffset);
    }
    size = static_cast<int32_t>(FontClass_Read32(r + 8));
    bold = FontClass_Read32(r + 12) != 0;
    italic = FontClass_Read32(r + 16) != 0;
    const uint32_t range = FontClass_Read32(r + 20);
    first = static_cast<int32_t>(range & 0xFFFF);
    if (((range >> 16) & 0xFF) != 0) charset = static_cast<int32_t>((range >> 16) & 0xFF);
    if ((range >> 24) != 0) antialias = static_cast<int32_t>(range >> 24) - 1;
    last = static_cast<int32_t>(FontClass_Read32(r + 24));
    if (pageItem != nullptr) {
        textureWidth = pageItem->sourceWidth;
        textureHeight = pageItem->sourceHeight;
    }
    scaleX = FontClass_ReadFloat(r + 32);
    scaleY = FontClass_ReadFloat(r + 36);
    const uint32_t count = FontClass_Read32(r + 40);
    const uint32_t available = GameData_Length() - record - kFontRecordSize;
    if (count > available / 4) {
        GameData_ReportDamage("the font record at offset %u lists %u glyphs that do not fit the data", record,
                              count);
        return false;
    }
    lineHeight = 0;
    if (count > 0) {
        glyphs = static_cast<SFontGlyph**>(MEM_ALLOC(static_cast<size_t>(count) * sizeof(SFontGlyph*)));
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t at = FontClass_Read32(r + kFontRecordSize + 4 * i);
            if (at == 0 || !GameData_Range(at, sizeof(SFontGlyph))) {
                GameData_ReportDamage("glyph %u of the font record at offset %u lies outside the data", i, record);
                return false;
            }
            SFontGlyph* g = reinterpret_cast<SFontGlyph*>(block + at);
            glyphs[glyphCount++] = g;
            if (g->height > lineHeight) lineHeight = g->height;
        }
    }
    const uint32_t nameOffset = FontClass_Read32(r + 4);
    const char* name = GameData_String(nameOffset);
    if (nameOffset != 0 && name == nullptr) return false;   // reported as damage
    typeface = FontClass_CopyText(name);
    return true;
}

void CFontZQ::CreateFromSprite(int32_t spriteIndex, const char* characters, bool proportional, int32_t separation)
{
    Clear();
    CSprite* s = Sprite_ByIndex(spriteIndex);
    if (s == nullptr) return;
    sprite = spriteIndex;

    // The codes of the string, cut to the frame count, plus a space when the
    // string holds none.
    int32_t total = 0;
    bool hasSpace = false;
    for (const char* p = characters != nullptr ? characters : ""; *p != '\0';) {
        if (Utf8_Decode(p) == 32) hasSpace = true;
        ++total;
    }
    int32_t n = std::min(total, std::max(s->frameCount, 0));
    const bool addSpace = !hasSpace;
    AllocateGlyphs(n + (addSpace ? 1 : 0));
    const char* p = characters != nullptr ? characters : "";
    int32_t widest = -999;
    for (int32_t j = 0; j < n; ++j) {
        const uint32_t code = Utf8_Decode(p);
        int32_t left = 0, right = s->width;
        if (proportional && j < s->frameCount) {
            const SIntRect bounds = s->GetFrameBounds(j);
            left = bounds.left;
            right = bounds.right;
        }
        SFontGlyph& g = ownGlyphs[j];
        g.ch = static_cast<uint16_t>(code);
        g.x = g.y = 0;
        g.width = static_cast<int16_t>(j);
        g.height = static_cast<int16_t>(s->height);
        g.shift = static_cast<int16_t>(separation + right - left);
        g.offset = static_cast<int16_t>(-left);
        if (code != 32 && g.shift > widest) widest = g.shift;
    }
    if (addSpace) {
        SFontGlyph& g = ownGlyphs[n];
        g.ch = 32;
        g.width = static_cast<int16_t>(n);
        g.height = static_cast<int16_t>(s->height);
        g.shift = static_cast<int16_t>(widest);
        g.offset = 0;
        ++n;
    }
    lineHeight = s->height;
    SortGlyphs();
    first = glyphCount > 0 ? glyphs[0]->ch : 0;
    last = first + n;
}

void CFontZQ::CreateDefault(const uint8_t* table, int32_t firstArg, int32_t lastArg, int32_t texturePage)
{
    Clear();
    typeface = FontClass_CopyText("debug");
    size = 10;
    first = firstArg;
    last = lastArg;
    const int32_t count = lastArg - firstArg + 1;
    AllocateGlyphs(count);
    lineHeight = 0;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* row = table + 4 * i;
        SFontGlyph& g = ownGlyphs[i];
        g.ch = static_cast<uint16_t>(firstArg + i);
        g.x = row[0];
        g.y = row[1];
        g.width = row[2];
        g.height = row[3];
        g.shift = row[2];
        g.offset = 0;
        if (g.height > lineHeight) lineHeight = g.height;
    }
    ownItem = static_cast<STexturePageItem*>(MEM_ALLOC_CLEAR(sizeof(STexturePageItem)));
    ownItem->sourceWidth = ownItem->targetWidth = ownItem->frameWidth = 256;
    ownItem->sourceHeight = ownItem->targetHeight = ownItem->frameHeight = 128;
    ownItem->page = static_cast<int16_t>(texturePage);
    pageItem = ownItem;
    textureWidth = 256;
    textureHeight = 128;
}

int32_t CFontZQ::FindGlyphIndex(uint32_t ch) const
{
    int32_t lo = 0, hi = glyphCount - 1;
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const uint32_t c = glyphs[mid]->ch;
        if (c == ch) return mid;
        if (c < ch)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

SFontGlyph* CFontZQ::FindGlyph(uint32_t ch)
{
    const int32_t index = FindGlyphIndex(ch);
    if (index < 0) return nullptr;
    SFontGlyph* g = glyphs[index];
    if (cache.face != nullptr && cells != nullptr) {
        if (g->x == -1 && g->y == -1) PlaceGlyph(index);
        if (cells[index] != nullptr) cells[index]->lastFrame = Font_CurrentFrame();
    }
    return g;
}

int32_t CFontZQ::GlyphAdvance(uint32_t ch)
{
    const SFontGlyph* g = FindGlyph(ch);
    return g != nullptr ? g->shift : 0;
}

int32_t CFontZQ::LineWidth(const char16_t* line)
{
    if (line == nullptr) return 0;
    int32_t width = 0;
    for (const char16_t* p = line; *p != 0; ++p) width += GlyphAdvance(*p);
    return width;
}

int32_t CFontZQ::GetTexturePage() const
{
    if (pageItem != nullptr) return pageItem->page;
    return runtimeTexture;
}

void CFontZQ::FreeTexture()
{
    if (runtimeTexture >= 0) TexPage_Free(runtimeTexture);
    runtimeTexture = -1;
    cache.page = -1;
}

void CFontZQ::CreateTextureFromAlpha()
{
    FreeTexture();
    // A font keeps no 8-bit alpha image of its own, so nothing is made here:
    // sprite fonts and fonts without a typeface never get one, and the
    // others draw from their page item or glyph cache.
}
