// The pixel work of run-time sprite and background images: decoding image
// files held in memory, making 32-bit working bitmaps from decoded pixels
// (keeping their alpha or making them opaque), removing the background
// colour, smoothing its edges, cutting, copying, resizing and taking alpha
// from another image's brightness.
#pragma once

#include <cstdint>

class CBitmap32;

// Which decoder an image's leading bytes select.
enum ESpriteImageKind : int32_t { SPRITE_IMAGE_UNKNOWN = 0, SPRITE_IMAGE_JPEG, SPRITE_IMAGE_GIF, SPRITE_IMAGE_PNG };
ESpriteImageKind SpriteImage_KindOf(const uint8_t* data, uint32_t length);

// Decodes an image file held in memory into a new block of 0xAARRGGBB words
// (freed with MemoryManager_Free), trying in turn JPEG (FF D8 FF), GIF
// ("GIF8") and PNG (89 "PNG"); the first decoder that succeeds wins. With
// pngFallback the PNG decoder is also tried for data that starts with
// neither signature or whose JPEG or GIF decoding failed. Null when nothing
// decoded.
uint32_t* SpriteImage_Decode(const uint8_t* data, uint32_t length, bool pngFallback, int32_t* width, int32_t* height);

// A new bitmap of the pixels: with keepAlpha the words are copied as they
// are, otherwise every pixel is made opaque; then the background is removed
// when removeBackground is set, and its edges smoothed when smooth is set too.
CBitmap32* SpriteImage_FromPixels(const uint32_t* argb, int32_t width, int32_t height, bool removeBackground,
                                  bool smooth, bool keepAlpha);
// A new copy of a bitmap (null for a null or invalid one).
CBitmap32* SpriteImage_Copy(const CBitmap32* source);
// A new bitmap of a rectangle of another; null unless the rectangle lies
// inside it.
CBitmap32* SpriteImage_Rect(const CBitmap32* source, int32_t x, int32_t y, int32_t width, int32_t height);
// A new bitmap of width x height (each at least 1) filled with one word.
CBitmap32* SpriteImage_Filled(int32_t width, int32_t height, uint32_t argb);
// Nearest-neighbour resampling in place; nothing for the same size.
void SpriteImage_Resize(CBitmap32* bitmap, int32_t width, int32_t height);
// Every pixel with the colour of the bottom-left pixel becomes transparent,
// then transparent pixels take the colour of an opaque neighbour.
void SpriteImage_RemoveBackground(CBitmap32* bitmap);
void SpriteImage_FixTransparentColours(CBitmap32* bitmap);
// Each transparent pixel takes 32 of alpha from every pixel around it that
// has at least 32.
void SpriteImage_SmoothEdges(CBitmap32* bitmap);
// Over the area both share, each pixel's alpha becomes the smaller of its own
// and the source pixel's (red + green + blue) / 3.
void SpriteImage_SetAlphaFromLuminance(CBitmap32* bitmap, const CBitmap32* source);

// Whether a file name of the game exists in the save area or in the game's
// folder; the whole file read from the save area when it is there, else from
// the game's folder (a new block freed with MemoryManager_Free), or null.
bool SpriteImage_FileExists(const char* name);
uint8_t* SpriteImage_ReadFile(const char* name, uint32_t* length);
// True for names starting with "http://" or "https://".
bool SpriteImage_IsAddress(const char* name);

// A new opaque gradient of width x height (each at least 1) between two
// 0xBBGGRR colours: kind 0 horizontal, 1 vertical, 2 rectangle, 3 ellipse,
// 4 double horizontal, 5 double vertical; any other kind is black.
CBitmap32* SpriteImage_Gradient(int32_t width, int32_t height, uint32_t colour1, uint32_t colour2, int32_t kind);
