// Run-time sprites for tests, drawn as text: each frame is a list of rows,
// '#' an opaque pixel (0xFF000000), '.' a transparent one (0), a digit d a
// pixel with alpha d (0x0d000000).
#pragma once

#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Platform/MemoryManager.h"

using SpriteTestFrame = std::vector<std::string>;

inline uint32_t SpriteTest_Pixel(char c)
{
    if (c == '#') return 0xFF000000u;
    if (c >= '1' && c <= '9') return static_cast<uint32_t>(c - '0') << 24;
    return 0;
}

// Gives `sprite` run-time frames (bitmaps of the frames' size) with the
// origin; the sprite owns them from then on.
inline void SpriteTest_SetFrames(CSprite& sprite, const std::vector<SpriteTestFrame>& frames, int xOrigin = 0,
                                 int yOrigin = 0)
{
    sprite.Clear();
    const int n = static_cast<int>(frames.size());
    sprite.width = n > 0 ? static_cast<int>(frames[0][0].size()) : 1;
    sprite.height = n > 0 ? static_cast<int>(frames[0].size()) : 1;
    sprite.xOrigin = xOrigin;
    sprite.yOrigin = yOrigin;
    sprite.frameCount = n;
    sprite.bitmapCount = n;
    sprite.bitmaps = n > 0 ? static_cast<CBitmap32**>(MEM_ALLOC(sizeof(CBitmap32*) * n)) : nullptr;
    for (int f = 0; f < n; ++f) {
        auto* bitmap = new CBitmap32(sprite.width, sprite.height, 0);
        for (int y = 0; y < sprite.height; ++y)
            for (int x = 0; x < sprite.width; ++x)
                bitmap->GetData()[y * sprite.width + x] = SpriteTest_Pixel(frames[f][y][x]);
        sprite.bitmaps[f] = bitmap;
    }
}

// A mask as text, '#' where solid.
inline SpriteTestFrame SpriteTest_MaskRows(const CSprite& sprite, int mask)
{
    SpriteTestFrame rows;
    const SCollisionMask& m = sprite.masks[mask];
    for (int y = 0; y < sprite.height; ++y) {
        std::string row;
        for (int x = 0; x < sprite.width; ++x) row += m.data[y * sprite.width + x] != 0 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}
