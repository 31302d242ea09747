// SEAM: the pixel-read and screenshot module of the graphics subsystem is not
// built yet; it replaces this file. Until then its texture reader is here, as
// that module reads textures: managed textures straight from their level,
// others through a lockable render target.
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Platform/MemoryManager.h"
#include "Port/D3D9/D3D9.h"

#include <cstring>

uint32_t* Texture_ReadPixels(SD3DTexture* t, int x, int y, int w, int h)
{
    Batch_Flush();
    if (!t || !g_pD3DDevice || !g_pD3D) return nullptr;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (w <= 0 || h <= 0) return nullptr;
    D3DDISPLAYMODE mode;
    if (FAILED(g_pD3D->GetAdapterDisplayMode(0, &mode))) return nullptr;
    int cw = w, ch = h;
    if (cw > Texture_GetWidth(t) - x) cw = Texture_GetWidth(t) - x;
    if (ch > Texture_GetHeight(t) - y) ch = Texture_GetHeight(t) - y;
    if (cw <= 0 || ch <= 0) return nullptr;
    uint8_t* block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(w) * h * 4));
    D3DLOCKED_RECT lr;
    if (t->flags & TEXFLAG_MANAGED_POOL) {
        const RECT r{x, y, x + cw, y + ch};
        if (!t->texture || FAILED(t->texture->LockRect(0, &lr, &r, D3DLOCK_READONLY))) {
            MemoryManager_Free(block);
            return nullptr;
        }
        for (int row = 0; row < ch; ++row)
            std::memcpy(block + static_cast<size_t>(row) * w * 4, static_cast<uint8_t*>(lr.pBits) + static_cast<size_t>(row) * lr.Pitch,
                        static_cast<size_t>(cw) * 4);
        t->texture->UnlockRect(0);
        return reinterpret_cast<uint32_t*>(block);
    }
    IDirect3DSurface9* target = nullptr;
    const RECT from{x, y, x + cw, y + ch}, to{0, 0, cw, ch};
    if (!t->surface ||
        FAILED(g_pD3DDevice->CreateRenderTarget(static_cast<uint32_t>(w), static_cast<uint32_t>(h), D3DFMT_A8R8G8B8,
                                                D3DMULTISAMPLE_NONE, 0, 1, &target, nullptr)) ||
        FAILED(g_pD3DDevice->StretchRect(t->surface, &from, target, &to, D3DTEXF_LINEAR)) ||
        FAILED(target->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
        if (target) target->Release();
        MemoryManager_Free(block);
        return nullptr;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(block + static_cast<size_t>(row) * w * 4, static_cast<uint8_t*>(lr.pBits) + static_cast<size_t>(row) * lr.Pitch,
                    static_cast<size_t>(w) * 4);
    target->UnlockRect();
    target->Release();
    return reinterpret_cast<uint32_t*>(block);
}
