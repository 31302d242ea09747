// One font: its glyph records (in the game data, or its own), the texture
// they are drawn from, measuring and the line drawers. A font comes from a
// "FONT" record, a font file rasterised at run time, the frames of a sprite,
// or the built-in default font.
#pragma once

#include <cstdint>

struct STexturePageItem;
struct FT_FaceRec_;

// A glyph record; the same 16-byte layout in the game data and in memory.
struct __attribute__((packed)) SFontGlyph {
    uint16_t ch;            // UTF-16 code unit
    int16_t x;              // the rectangle on the texture (-1: not placed, file fonts)
    int16_t y;
    int16_t width;          // sprite fonts: the frame to draw
    int16_t height;
    int16_t shift;          // how far the pen moves after the glyph
    int16_t offset;         // left edge of the glyph from the pen
    uint16_t kerningCount;
};
static_assert(sizeof(SFontGlyph) == 16);

// A cell of a file font's glyph cache texture.
struct SFontCell {
    SFontCell* next;
    SFontCell* prev;
    int32_t glyph;          // index into the font's glyph table, -1 for none
    int32_t x, y;
    uint64_t lastFrame;
};

struct SFontGlyphCache {
    SFontCell* head = nullptr;
    SFontCell* tail = nullptr;
    int32_t page = -1;          // the cache texture page
    int32_t cellCount = 0;
    FT_FaceRec_* face = nullptr;
    int32_t cellWidth = 0, cellHeight = 0;
    int32_t textureWidth = 0, textureHeight = 0;
    int32_t marginX = 2, marginY = 2;
};

class CFontZQ {
public:
    CFontZQ();
    virtual ~CFontZQ();
    CFontZQ(const CFontZQ&) = delete;
    CFontZQ& operator=(const CFontZQ&) = delete;

    // Frees everything the font owns and resets it to an empty font.
    void Clear();
    // From the "FONT" record at offset `record` of the game data being
    // walked (`block`, writable: the glyph records are used where they lie).
    // False when the record is damaged (reported through
    // GameData_ReportDamage).
    bool LoadFromChunk(uint32_t record, uint8_t* block);
    void CreateFromFile(const char* fileName, int32_t sizeArg, bool boldArg, bool italicArg, int32_t firstArg,
                        int32_t lastArg);
    // `characters` is UTF-8, one character per frame.
    void CreateFromSprite(int32_t spriteIndex, const char* characters, bool proportional, int32_t separation);
    // The built-in font over the built-in image's texture page.
    void CreateDefault(const uint8_t* table, int32_t firstArg, int32_t lastArg, int32_t texturePage);

    // The glyph of a character, or null. For a file font this rasterises the
    // glyph into a cache cell when it has none.
    SFontGlyph* FindGlyph(uint32_t ch);
    int32_t GlyphAdvance(uint32_t ch);
    // The sum of the advances of a zero-terminated line; 0 for null.
    int32_t LineWidth(const char16_t* line);
    int32_t LineHeight() const { return lineHeight; }
    // The page item's page when there is one, else the run-time texture page.
    int32_t GetTexturePage() const;
    void FreeTexture();
    void CreateTextureFromAlpha();
    // File fonts: a fresh cache texture with every glyph unplaced.
    void ResetGlyphCache();
    void FreeGlyphList();

    // Line drawers; (x, y) is the top-left of the line, angles in degrees.
    void DrawLine(float x, float y, const char16_t* line, uint32_t colour, double alpha);
    void DrawLineTransformed(float x, float y, const char16_t* line, float xscale, float yscale, float angle,
                             uint32_t colour, double alpha);
    void DrawLineColoured(float x, float y, const char16_t* line, uint32_t c1, uint32_t c2, uint32_t c3,
                          uint32_t c4, double alpha);
    void DrawLineTransformedColoured(float x, float y, const char16_t* line, float xscale, float yscale,
                                     float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, double alpha);

    bool IsFileFont() const { return cache.face != nullptr; }

    char* typeface = nullptr;
    int32_t size = 12;
    bool bold = false;
    bool italic = false;
    int32_t charset = 0;
    int32_t antialias = 3;
    int32_t first = 32;
    int32_t last = 128;
    int32_t sprite = -1;
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    int32_t lineHeight = 0;
    int32_t runtimeTexture = -1;
    STexturePageItem* pageItem = nullptr;
    int32_t glyphCount = 0;
    SFontGlyph** glyphs = nullptr;          // sorted by character code
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float edgeOffset = 0.5f;
    uint8_t* fileBytes = nullptr;
    uint32_t fileSize = 0;
    SFontGlyphCache cache;
    SFontCell** cells = nullptr;            // parallel to glyphs (file fonts)

private:
    SFontGlyph* ownGlyphs = nullptr;        // the records of fonts not read from the game data
    STexturePageItem* ownItem = nullptr;    // the default font's page item

    int32_t FindGlyphIndex(uint32_t ch) const;
    void AllocateGlyphs(int32_t count);
    void SortGlyphs();
    void PlaceGlyph(int32_t index);
    void DrawSpriteLine(float x, float y, const char16_t* line, float hs, float vs, float angle, bool coloured,
                        uint32_t colour, const uint32_t* corners, double alpha);
    void DrawColouredGlyphs(float x, float y, const char16_t* line, float hs, float vs, float angle,
                            bool transformed, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, double alpha);
};
