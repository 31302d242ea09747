// Reading a rectangle of the screen into a bitmap for the create-from-screen
// built-ins of sprites and backgrounds.
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Sprite/Sprite_Builtins.h"
#include "Files/Sprite/Sprite_Image.h"
#include "Platform/MemoryManager.h"

CBitmap32* SpriteCapture_Screen(int32_t x, int32_t y, int32_t w, int32_t h, bool removeBackground, bool smooth,
                                bool keepAlpha)
{
    // Negative corners start at the screen's edge; the rectangle is cut to
    // end inside the visible area. Sizes are compared in 64 bits so that a
    // huge width cannot wrap.
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    const int64_t visibleW = static_cast<int64_t>(g_BackBufferWidth) - x;
    const int64_t visibleH = static_cast<int64_t>(g_BackBufferHeight) - y;
    int64_t cutW = w < visibleW ? w : visibleW;
    int64_t cutH = h < visibleH ? h : visibleH;
    if (cutW < 1 || cutH < 1 || !Image_SizeAllowed(cutW, cutH)) return nullptr;
    int readW = static_cast<int>(cutW), readH = static_cast<int>(cutH);
    // No pixels (no device, or the read failed) gives no bitmap rather than
    // a frame of undefined content.
    uint32_t* pixels = Screen_ReadPixels(g_BackBufferWidth, g_BackBufferHeight, x, y, &readW, &readH);
    if (pixels == nullptr) return nullptr;
    CBitmap32* bitmap = SpriteImage_FromPixels(pixels, readW, readH, removeBackground, smooth, keepAlpha);
    MemoryManager_Free(pixels);
    return bitmap;
}
