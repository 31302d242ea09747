// A background: one image used for room backgrounds, tiles and drawing.
// Backgrounds of the "BGND" chunk draw from a texture page item inside the
// loaded game data; those made at run time own a 32-bit bitmap and one
// texture page.
#pragma once

#include <cstdint>

class CBitmap32;
struct STexturePageItem;

class CBackgroundImage {
public:
    CBackgroundImage() = default;
    ~CBackgroundImage();
    CBackgroundImage(const CBackgroundImage&) = delete;
    CBackgroundImage& operator=(const CBackgroundImage&) = delete;

    // Frees the bitmap and the texture and empties the background.
    void Reset();
    // From a "BGND" record at `record` of the game data (already checked to
    // hold its 20 bytes); the item is checked to lie inside the data.
    bool LoadFromChunk(uint32_t record, uint8_t* block);

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }

    void CreateTexture();
    void FreeTexture();
    // A copy of the source (its item shared, its bitmap copied).
    void Assign(const CBackgroundImage* source);
    // Reads the item's picture back into an own bitmap and texture; false
    // when there is a bitmap already or the read fails.
    bool ExtractBitmap();
    // From decoded pixels (width x height 0xAARRGGBB words); images larger
    // than the device's largest texture become an opaque red placeholder of
    // the largest size.
    void CreateFromPixels(const uint32_t* pixels, int32_t imageWidth, int32_t imageHeight, bool removeBackground,
                          bool smoothArg, bool preloadArg, bool keepAlpha);
    // From a bitmap already converted with the options (taken over).
    void CreateFromBitmap(CBitmap32* image, bool removeBackground, bool smoothArg, bool preloadArg);
    // Every pixel the given word, each side at least 1 (sizes above the
    // largest texture give the red placeholder, as for images).
    void CreateColour(int32_t w, int32_t h, uint32_t argb, bool preloadArg);
    // An opaque gradient between two 0xBBGGRR colours (kinds as
    // CBitmap32::CreateGradient).
    void CreateGradient(int32_t w, int32_t h, uint32_t colour1, uint32_t colour2, int32_t kind, bool preloadArg);
    void SetAlphaFromBackground(const CBackgroundImage* source);
    // Reads an image file of the game (save area, then the game's folder);
    // reports success even when the file could not be decoded.
    bool LoadFromFile(const char* name, bool removeBackground, bool smoothArg, bool preloadArg, bool keepAlpha);
    // JPEG, GIF and PNG by their signatures only; false (with a console
    // line naming `name`) when nothing decodes.
    bool LoadFromData(const char* name, const uint8_t* data, uint32_t length, bool removeBackground, bool smoothArg,
                      bool preloadArg, bool keepAlpha);

    // Drawing; angles in degrees, colours 0xBBGGRR, alphas 0..1.
    void DrawSimple(float x, float y) const;
    void DrawTransformed(float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                         double alpha) const;
    void DrawStretched(float x, float y, float w, float h, uint32_t colour, double alpha) const;
    void DrawPart(float left, float top, float w, float h, float x, float y, float xscale, float yscale,
                  uint32_t colour, double alpha) const;
    void DrawGeneral(float left, float top, float w, float h, float x, float y, float xscale, float yscale,
                     float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, double alpha) const;
    void DrawTiled(float x, float y, float xscale, float yscale, bool htile, bool vtile, float left, float top,
                   float w, float h, uint32_t colour, double alpha) const;

    int32_t width = 0;
    int32_t height = 0;
    bool transparent = false;
    bool smooth = false;
    bool preload = false;
    int32_t texture = -1;                  // texture page of the run-time image
    CBitmap32* bitmap = nullptr;           // owned (run-time image)
    STexturePageItem* item = nullptr;      // in the game data

private:
    bool ReplaceOversized(int32_t imageWidth, int32_t imageHeight, bool removeBackground, bool smoothArg,
                          bool preloadArg);
};
