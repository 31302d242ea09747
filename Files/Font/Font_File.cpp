// Fonts from font files, rasterised at run time with FreeType: the face, the
// glyph metrics and the glyph cache (a square texture of cells that glyphs
// are drawn into when first looked up, reused in order of assignment).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Internal.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

FT_Library g_FontLibrary = nullptr;

// A 26.6 value rounded up to whole pixels.
int32_t FontFile_Ceil(FT_Pos v) { return static_cast<int32_t>((v + 63) >> 6); }

// The texture and its CPU copy of a glyph cache, or null without a device.
SD3DTexture* FontFile_CacheTexture(const SFontGlyphCache& cache)
{
    SD3DTexture* t = cache.page >= 0 ? TexPage_GetTexture(cache.page) : nullptr;
    return t != nullptr && t->cpuPixels != nullptr ? t : nullptr;
}

// Sets a rectangle of the CPU copy to white with alpha 0.
void FontFile_ClearRect(SD3DTexture* t, int x, int y, int width, int height)
{
    const int tw = Texture_GetWidth(t), th = Texture_GetHeight(t);
    const int right = std::min(x + width, tw), bottom = std::min(y + height, th);
    for (int row = std::max(y, 0); row < bottom; ++row) {
        uint8_t* p = t->cpuPixels + (static_cast<size_t>(row) * tw + std::max(x, 0)) * 4;
        for (int col = std::max(x, 0); col < right; ++col, p += 4) {
            p[0] = p[1] = p[2] = 255;
            p[3] = 0;
        }
    }
}

uint8_t FontFile_Coverage(const FT_Bitmap& bitmap, const uint8_t* row, unsigned col, bool* known)
{
    *known = true;
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO: return (row[col >> 3] & (0x80u >> (col & 7))) != 0 ? 255 : 0;
    case FT_PIXEL_MODE_GRAY2: return static_cast<uint8_t>(((row[col >> 2] >> (6 - 2 * (col & 3))) & 3) * 63);
    case FT_PIXEL_MODE_GRAY4: return static_cast<uint8_t>(((row[col >> 1] >> (4 - 4 * (col & 1))) & 15) * 7);
    case FT_PIXEL_MODE_GRAY:
    case FT_PIXEL_MODE_LCD:
    case FT_PIXEL_MODE_LCD_V: return row[col];
    default: *known = false; return 0;
    }
}

} // namespace

bool Font_StartRasteriser()
{
    if (g_FontLibrary != nullptr) return true;
    const FT_Error error = FT_Init_FreeType(&g_FontLibrary);
    if (error != 0) {
        DebugConsole.Output("Error while initialising FreeType %d\n", static_cast<int>(error));
        g_FontLibrary = nullptr;
        return false;
    }
    return true;
}

void Font_StopRasteriser()
{
    if (g_FontLibrary != nullptr) FT_Done_FreeType(g_FontLibrary);
    g_FontLibrary = nullptr;
}

void Font_ReleaseFace(FT_FaceRec_* face)
{
    if (face != nullptr) FT_Done_Face(face);
}

uint64_t Font_CurrentFrame() { return g_BatchFrame; }

void CFontZQ::CreateFromFile(const char* fileName, int32_t sizeArg, bool boldArg, bool italicArg, int32_t firstArg,
                             int32_t lastArg)
{
    Clear();
    const char* name = fileName != nullptr ? fileName : "";
    const size_t nameLength = std::strlen(name) + 1;
    typeface = static_cast<char*>(MEM_ALLOC(nameLength));
    std::memcpy(typeface, name, nameLength);
    size = sizeArg;
    bold = boldArg;
    italic = italicArg;
    first = std::max(firstArg, 0);
    last = std::min(lastArg, 255);
    charset = 0;
    antialias = 3;

    FT_Face face = nullptr;
    bool ready = false;
    uint32_t length = 0;
    if (LoadSave_SaveFileExists(name))
        fileBytes = LoadSave_ReadSaveFile(name, &length);
    else if (LoadSave_BundleFileExists(name))
        fileBytes = LoadSave_ReadBundleFile(name, &length);
    fileSize = fileBytes != nullptr ? length : 0;
    FT_Error error = 0;
    if (fileBytes == nullptr) {
        DebugConsole.Output("FreeType :: unable to find font file %s\n", name);
    } else if (!Font_StartRasteriser()) {
        // Reported by the start.
    } else if ((error = FT_New_Memory_Face(g_FontLibrary, fileBytes, static_cast<FT_Long>(fileSize), 0, &face)) != 0) {
        DebugConsole.Output("FreeType :: error = %08x(%d) :: Unable to open font file %s\n",
                            static_cast<unsigned>(error), static_cast<int>(error), name);
        face = nullptr;
    } else if ((error = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(sizeArg) * 64, 0, 0)) != 0) {
        DebugConsole.Output("FreeType :: error = %08x(%d) :: Unable to set font pixel size\n",
                            static_cast<unsigned>(error), static_cast<int>(error));
    } else if ((error = FT_Select_Charmap(face, FT_ENCODING_UNICODE)) != 0) {
        DebugConsole.Output("FreeType :: error = %08x(%d) :: Unable to select unicode font character map\n",
                            static_cast<unsigned>(error), static_cast<int>(error));
    } else {
        ready = true;
    }
    if (!ready) {
        if (face != nullptr) FT_Done_Face(face);
        MemoryManager_Free(fileBytes);
        fileBytes = nullptr;
        fileSize = 0;
        CreateTextureFromAlpha();
        return;
    }

    // One glyph per character of the map (characters beyond 16 bits cannot
    // be asked for and are left out), after a made glyph for the space.
    int32_t mapped = 0;
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0; code = FT_Get_Next_Char(face, code, &index))
        if (code <= 0xFFFF) ++mapped;
    AllocateGlyphs(1 + mapped);
    const FT_Size_Metrics& metrics = face->size->metrics;
    SFontGlyph& space = *glyphs[0];
    space = SFontGlyph{32, 0, 0, 0, 0, 0, 0, 0};
    if (FT_Load_Char(face, 32, FT_LOAD_DEFAULT) == 0)
        space.shift = static_cast<int16_t>(FontFile_Ceil(face->glyph->metrics.horiAdvance));
    const int32_t cellWidth = std::max(FontFile_Ceil(metrics.max_advance), 1);
    const int32_t cellHeight = std::max(FontFile_Ceil(metrics.height), 1);
    int32_t n = 1;
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0; code = FT_Get_Next_Char(face, code, &index)) {
        if (code > 0xFFFF) continue;
        SFontGlyph& g = *glyphs[n++];
        g = SFontGlyph{static_cast<uint16_t>(code), -1, -1, 0, 0, 0, 0, 0};
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        // Kept inside a cell, so that drawing never samples a neighbour.
        g.width = static_cast<int16_t>(std::clamp(FontFile_Ceil(m.width), 0, cellWidth));
        g.height = static_cast<int16_t>(std::clamp(FontFile_Ceil(m.height - m.horiBearingY + metrics.ascender), 0,
                                                   cellHeight));
        g.shift = static_cast<int16_t>(FontFile_Ceil(m.horiAdvance));
        g.offset = static_cast<int16_t>(FontFile_Ceil(m.horiBearingX));
    }
    SortGlyphs();
    lineHeight = FontFile_Ceil(metrics.height);

    cache.face = face;
    cache.cellWidth = cellWidth;
    cache.cellHeight = cellHeight;
    const int64_t area = static_cast<int64_t>(cellWidth + 4) * (cellHeight + 4);
    int32_t s = 512;
    const int32_t limit = std::max(Graphics_GetMaxTextureSize(), 512);
    while (static_cast<int64_t>(s) * s / area < 20 && s * 2 <= limit) s *= 2;
    cache.textureWidth = cache.textureHeight = s;
    cells = static_cast<SFontCell**>(MEM_ALLOC_CLEAR(static_cast<size_t>(glyphCount) * sizeof(SFontCell*)));
    ResetGlyphCache();
    edgeOffset = 0.0f;
    if (runtimeTexture < 0) CreateTextureFromAlpha();
}

void CFontZQ::ResetGlyphCache()
{
    if (cache.face == nullptr) return;
    FreeGlyphList();
    FreeTexture();
    // Every glyph loses its cell, except the made space (the first record),
    // which has an empty rectangle of its own.
    for (int32_t i = 0; i < glyphCount; ++i) {
        if (glyphs[i] != &ownGlyphs[0]) glyphs[i]->x = glyphs[i]->y = -1;
        if (cells != nullptr) cells[i] = nullptr;
    }
    const int32_t s = cache.textureWidth;
    cache.page = TexPage_CreateEmpty(s, s, false);
    runtimeTexture = cache.page;
    if (SD3DTexture* t = FontFile_CacheTexture(cache)) {
        FontFile_ClearRect(t, 0, 0, Texture_GetWidth(t), Texture_GetHeight(t));
        Texture_UploadRect(t, 0, 0, Texture_GetWidth(t), Texture_GetHeight(t));
    }
    const int32_t across = (s - 4) / (cache.cellWidth + 2);
    const int32_t down = (s - 4) / (cache.cellHeight + 2);
    cache.cellCount = std::max(across, 0) * std::max(down, 0);
    int32_t x = cache.marginX, y = cache.marginY;
    for (int32_t i = 0; i < cache.cellCount; ++i) {
        SFontCell* c = static_cast<SFontCell*>(MEM_ALLOC_CLEAR(sizeof(SFontCell)));
        c->glyph = -1;
        c->x = x;
        c->y = y;
        c->prev = cache.tail;
        if (cache.tail != nullptr)
            cache.tail->next = c;
        else
            cache.head = c;
        cache.tail = c;
        x += cache.cellWidth + 2;
        if (x > s - cache.cellWidth) {
            x = cache.marginX;
            y += cache.cellHeight + 2;
        }
    }
}

void CFontZQ::FreeGlyphList()
{
    for (SFontCell* c = cache.head; c != nullptr;) {
        SFontCell* next = c->next;
        MemoryManager_Free(c);
        c = next;
    }
    cache.head = cache.tail = nullptr;
    cache.cellCount = 0;
}

void CFontZQ::PlaceGlyph(int32_t index)
{
    SFontCell* c = cache.tail;
    if (c == nullptr) return;
    // The cell assigned longest ago moves to the head.
    if (c != cache.head) {
        cache.tail = c->prev;
        cache.tail->next = nullptr;
        c->prev = nullptr;
        c->next = cache.head;
        cache.head->prev = c;
        cache.head = c;
    }
    if (c->glyph >= 0) {
        // Quads queued this frame still sample the old glyph: draw them first.
        if (c->lastFrame == Font_CurrentFrame()) Batch_Flush();
        SFontGlyph* old = glyphs[c->glyph];
        old->x = old->y = -1;
        cells[c->glyph] = nullptr;
    }
    SFontGlyph* g = glyphs[index];
    c->glyph = index;
    g->x = static_cast<int16_t>(c->x);
    g->y = static_cast<int16_t>(c->y);
    cells[index] = c;

    SD3DTexture* t = FontFile_CacheTexture(cache);
    if (t == nullptr) return;
    FontFile_ClearRect(t, c->x, c->y, cache.cellWidth, cache.cellHeight);
    FT_Face face = cache.face;
    const FT_UInt glyphIndex = FT_Get_Char_Index(face, g->ch);
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int32_t top = FontFile_Ceil(face->size->metrics.ascender - face->glyph->metrics.horiBearingY);
        const int tw = Texture_GetWidth(t), th = Texture_GetHeight(t);
        for (unsigned r = 0; r < bitmap.rows; ++r) {
            const int32_t row = top + static_cast<int32_t>(r);
            if (row < 0 || row >= cache.cellHeight || c->y + row >= th) continue;
            const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
            uint8_t* dst = t->cpuPixels + (static_cast<size_t>(c->y + row) * tw + c->x) * 4;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                if (static_cast<int32_t>(col) >= cache.cellWidth || c->x + static_cast<int>(col) >= tw) break;
                bool known = false;
                const uint8_t a = FontFile_Coverage(bitmap, src, col, &known);
                if (!known) break;
                dst[col * 4 + 3] = a;
            }
        }
    }
    Texture_UploadRect(t, c->x, c->y, cache.cellWidth, cache.cellHeight);
}
