#include "Files/Font/Font_Default.h"

#include <vector>

#include "Files/Graphics/Graphics_Texture.h"

int32_t FontDefault_CreatePage()
{
    constexpr int w = FONT_DEFAULT_IMAGE_WIDTH, h = FONT_DEFAULT_IMAGE_HEIGHT;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const bool set = (g_FontDefaultBits[i / 8] & (0x80u >> (i % 8))) != 0;
        pixels[i] = set ? 0xFFFFFFFFu : 0x00FFFFFFu;
    }
    return TexPage_CreateFromPixels(w, h, pixels.data(), pixels.size() * 4);
}

void FontDefault_FreePage(int32_t page)
{
    if (page >= 0 && TexPage_Exists(page)) TexPage_Free(page);
}
