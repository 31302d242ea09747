// Run-time sprite and background images: decoding image files held in
// memory, making 32-bit working bitmaps of decoded pixels, and finding the
// files.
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

// A new bitmap of decoded pixels, as the image loaders make it: the pixels
// wrapped as a bitmap frame, then with keepAlpha the words are kept as they
// are, otherwise every pixel is made opaque; then the background is removed
// when removeBackground is set, and its edges smoothed when smooth is set too.
// Invalid when the pixels are missing or the size cannot be held.
CBitmap32* SpriteImage_FromPixels(const uint32_t* argb, int32_t width, int32_t height, bool removeBackground,
                                  bool smooth, bool keepAlpha);

// Whether a file name of the game exists in the save area or in the game's
// folder; the whole file read from the save area when it is there, else from
// the game's folder (a new block freed with MemoryManager_Free), or null.
bool SpriteImage_FileExists(const char* name);
uint8_t* SpriteImage_ReadFile(const char* name, uint32_t* length);
// True for names starting with "http://" or "https://".
bool SpriteImage_IsAddress(const char* name);
