// SEAM: GPU textures, render targets and texture pages are not built yet; the
// texture modules of the graphics subsystem (Files/Graphics_API/Win32/TexturesM
// and Files/Graphics/Graphics_Texture) replace this file. Until then a page
// is a plain device texture and the render-target stack has no levels.
#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Port/D3D9/D3D9.h"

struct SD3DTexture {
    IDirect3DTexture9* texture;
};

namespace {
std::vector<SD3DTexture*> g_textureSeamPages;
}

void Texture_Bind(int stage, SD3DTexture* texture)
{
    if (stage < 0 || stage > 8 || !g_pD3DDevice) return;
    g_pD3DDevice->SetTexture(static_cast<uint32_t>(stage), texture ? texture->texture : nullptr);
}

bool RenderTarget_Pop() { return false; }
void RenderTarget_PopAll() {}
int RenderTarget_GetDepth() { return 0; }
void RenderTarget_DiscardAll() {}

void TexPage_ClearTable()
{
    for (SD3DTexture* t : g_textureSeamPages)
        if (t) {
            if (t->texture) t->texture->Release();
            delete t;
        }
    g_textureSeamPages.clear();
}

int TexPage_CreateFromPixels(int width, int height, const uint32_t* pixels)
{
    if (!g_pD3DDevice || width <= 0 || height <= 0) return -1;
    IDirect3DTexture9* tex = nullptr;
    if (FAILED(g_pD3DDevice->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 0,
                                           D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex, nullptr)))
        return -1;
    D3DLOCKED_RECT lr;
    if (SUCCEEDED(tex->LockRect(0, &lr, nullptr, 0))) {
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(lr.pBits) + static_cast<size_t>(y) * lr.Pitch,
                        pixels + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
        tex->UnlockRect(0);
    }
    g_textureSeamPages.push_back(new SD3DTexture{tex});
    return static_cast<int>(g_textureSeamPages.size() - 1);
}

SD3DTexture* TexPage_GetTexture(int page)
{
    if (page < 0 || static_cast<size_t>(page) >= g_textureSeamPages.size()) return nullptr;
    return g_textureSeamPages[page];
}

void TexPage_Free(int page)
{
    SD3DTexture* t = TexPage_GetTexture(page);
    if (!t) return;
    if (t->texture) t->texture->Release();
    delete t;
    g_textureSeamPages[page] = nullptr;
}
