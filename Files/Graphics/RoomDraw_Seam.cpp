// SEAM: background resources and the untransformed sprite draw belong to the
// game-data subsystem's background and sprite modules, fonts to the font
// module; none is built yet. Their modules replace this file. Until then no
// background exists unless a test gives an index a texture page (it is then
// drawn from that whole page), the untransformed sprite draw draws nothing and
// no font has a texture.
#include <cstdint>

#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_Window.h"

namespace {
constexpr int kRoomDrawSeamBackgrounds = 64;
int g_RoomDrawSeamPages[kRoomDrawSeamBackgrounds];
bool g_RoomDrawSeamPagesSet = false;
void (*g_RoomDrawSeamObserver)(int32_t) = nullptr;

int RoomDrawSeam_Page(int32_t index)
{
    if (!g_RoomDrawSeamPagesSet || index < 0 || index >= kRoomDrawSeamBackgrounds) return -1;
    return g_RoomDrawSeamPages[index];
}
} // namespace

void BackgroundDrawSeam_Clear()
{
    for (int& page : g_RoomDrawSeamPages) page = -1;
    g_RoomDrawSeamPagesSet = true;
    g_RoomDrawSeamObserver = nullptr;
}

void BackgroundDrawSeam_SetPage(int32_t index, int page)
{
    if (!g_RoomDrawSeamPagesSet) BackgroundDrawSeam_Clear();
    if (index >= 0 && index < kRoomDrawSeamBackgrounds) g_RoomDrawSeamPages[index] = page;
}

void BackgroundDrawSeam_SetObserver(void (*observer)(int32_t index))
{
    g_RoomDrawSeamObserver = observer;
}

bool Background_Exists(int32_t index)
{
    return TexPage_Exists(RoomDrawSeam_Page(index));
}

bool Background_DrawPart(int32_t index, float left, float top, float width, float height, float x, float y,
                         float xscale, float yscale, uint32_t colour, double alpha)
{
    const int page = RoomDrawSeam_Page(index);
    if (g_RoomDrawSeamObserver != nullptr) g_RoomDrawSeamObserver(index);
    return TexPage_Exists(page) &&
           TexPage_DrawPart(page, left, top, width, height, x, y, xscale, yscale, 0.0f, colour, alpha);
}

bool Background_DrawTiled(int32_t index, float x, float y, float xscale, float yscale, bool htile, bool vtile,
                          float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                          double alpha)
{
    const int page = RoomDrawSeam_Page(index);
    if (g_RoomDrawSeamObserver != nullptr) g_RoomDrawSeamObserver(index);
    return TexPage_Exists(page) && TexPage_DrawTiled(page, 0.0f, 0.0f, x, y, xscale, yscale, htile, vtile, areaLeft,
                                                     areaTop, areaWidth, areaHeight, colour, alpha);
}

bool Background_GetTexture(int32_t index, STexturePageItem** item, int* page)
{
    const int p = RoomDrawSeam_Page(index);
    if (!TexPage_Exists(p)) return false;
    *item = nullptr;
    *page = p;
    return true;
}

bool Font_GetTexture(int32_t, STexturePageItem**)
{
    return false;
}

bool Sprite_DrawSimple(int, int, float, float)
{
    return false;
}

