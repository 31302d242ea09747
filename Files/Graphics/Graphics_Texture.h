// Texture pages and textured quads: the table of pages (a GPU texture with
// the size of the picture it carries and the reciprocals of the texture's
// size), and the drawing of pages and page items into the vertex batch,
// plain, transformed, in part, with corner colours, with free corners and
// tiled. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class CBitmap32;
struct SD3DTexture;

struct STexturePage {
    SD3DTexture* texture;   // may be null
    uint16_t width, height; // the picture
    float texelWidth;       // 1 / texture width
    float texelHeight;      // 1 / texture height
    uint8_t inUse;
};

// A picture's place on a page (the game data's texture page items).
struct STexturePageItem;

extern STexturePage** g_TexturePages;
extern int g_TexturePageCount;
extern bool g_CornerIdEnabled;   // shader_enable_corner_id

// ---- The page table ----------------------------------------------------------------------
int TexPage_AllocSlot();
int TexPage_CreateEmpty(int width, int height, bool renderTarget);
int TexturePage_Register(SD3DTexture* texture, int width, int height);
// width x height x 4 bytes of data are 32-bit pixels; anything else is an
// encoded image or a "RAW " block.
int TexPage_CreateFromPixels(int width, int height, const void* data, size_t size);
// An encoded image (the game data's texture pages); `length` bounds it.
int32_t TexPage_CreateFromImageFile(const uint8_t* data, uint32_t length, int32_t unused, uint32_t flag);
// A page from a 32-bit bitmap's pixels; -1 for a null (or empty) bitmap.
int TexPage_CreateFromBitmap(const CBitmap32* bitmap);
// A page of white pixels whose alpha comes from width x height bytes.
int TexturePage_CreateFromAlpha8(int width, int height, const uint8_t* alpha);
bool TexPage_Exists(int page);
void TexPage_Free(int page);
SD3DTexture* TexPage_GetTexture(int page);
float TexPage_GetUsedWidth(int page);
float TexPage_GetUsedHeight(int page);
void TexPage_Preload(int page);
void TexPage_SetPriority(int page, uint32_t priority);
// Forgets every page without touching GPU textures (device start-up).
void TexturePage_FreeTable();
// Deletes every page's texture and empties the table (start of the full walk
// over the game data); surfaces go with their pages.
void TexturePage_ClearTable();
// Frees every page's GPU texture and the table, and empties the surface table.
void TexturePage_FreeAll();

// ---- Textured quads (false and nothing drawn for a bad item or page) ---------------------
bool TexPage_Draw(int page, float x, float y);
bool TPItem_Draw(STexturePageItem* item, float x, float y);
bool TexPage_DrawExt(int page, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                     float angle, uint32_t colour, double alpha);
bool TPItem_DrawExt(STexturePageItem* item, float xorigin, float yorigin, float x, float y, float xscale,
                    float yscale, float angle, uint32_t colour, double alpha);
bool TexPage_DrawPart(int page, float left, float top, float width, float height, float x, float y, float xscale,
                      float yscale, float angle, uint32_t colour, double alpha);
bool TPItem_DrawPart(STexturePageItem* item, float left, float top, float width, float height, float x, float y,
                     float xscale, float yscale, float angle, uint32_t colour, double alpha);
bool TexPage_DrawGeneral(int page, float left, float top, float width, float height, float x, float y, float xscale,
                         float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, double alpha);
bool TPItem_DrawGeneral(STexturePageItem* item, float left, float top, float width, float height, float x, float y,
                        float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                        double alpha);
bool TexturePage_DrawColoured(STexturePageItem* item, float x1, float y1, float x2, float y2, float x3, float y3,
                              float x4, float y4, uint32_t colour, double alpha);
bool TexPage_DrawTiled(int page, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                       bool htile, bool vtile, float left, float top, float width, float height, uint32_t colour,
                       double alpha);
bool TPItem_DrawTiled(STexturePageItem* item, float xorigin, float yorigin, float x, float y, float xscale,
                      float yscale, bool htile, bool vtile, float left, float top, float width, float height,
                      uint32_t colour, double alpha);
