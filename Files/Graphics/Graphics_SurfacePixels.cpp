// A surface's pixels as packed rows of 4-byte pixels (blue, green, red,
// alpha), read out of its render target or written into it, for the buffer
// surface copies.
#include "Files/Buffer/Buffer_SurfacePixels.h"

#include <cstring>

#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Platform/MemoryManager.h"
#include "Port/D3D9/D3D9.h"

namespace {

// The surface's size when its pixels fill exactly `bytes`; false otherwise.
bool SurfacePixels_Size(int surface, int32_t bytes, int* w, int* h)
{
    *w = Surface_GetWidth(surface);
    *h = Surface_GetHeight(surface);
    return *w > 0 && *h > 0 && int64_t(*w) * *h * 4 == bytes;
}

}   // namespace

bool Surface_ReadPixels(int surface, uint8_t* out, int32_t bytes)
{
    int w = 0, h = 0;
    if (out == nullptr || !SurfacePixels_Size(surface, bytes, &w, &h)) return false;
    SD3DTexture* texture = Surface_GetTexture(surface);
    if (texture == nullptr) return false;
    // Texture_ReadPixels flushes the batch, so what was drawn is included.
    uint32_t* pixels = Texture_ReadPixels(texture, 0, 0, w, h);
    if (pixels == nullptr) return false;
    std::memcpy(out, pixels, size_t(bytes));
    MemoryManager_Free(pixels);
    return true;
}

bool Surface_WritePixels(int surface, const uint8_t* pixels, int32_t bytes)
{
    int w = 0, h = 0;
    if (pixels == nullptr || !SurfacePixels_Size(surface, bytes, &w, &h) || !g_pD3DDevice) return false;
    SD3DTexture* texture = Surface_GetTexture(surface);
    if (texture == nullptr || texture->surface == nullptr) return false;
    // Drawing still queued for the surface goes first, so the new pixels
    // replace it rather than being drawn over.
    Batch_Flush();
    // The pixels go into a lockable target of the surface's size and are
    // copied from there (same size, so unfiltered) into the surface's target;
    // the texture takes them from the target when it is next bound.
    IDirect3DSurface9* staging = nullptr;
    if (FAILED(g_pD3DDevice->CreateRenderTarget(uint32_t(w), uint32_t(h), D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, 1,
                                                &staging, nullptr)))
        return false;
    D3DLOCKED_RECT lr;
    bool ok = SUCCEEDED(staging->LockRect(&lr, nullptr, 0));
    if (ok) {
        const size_t row = size_t(w) * 4;
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(lr.pBits) + size_t(y) * lr.Pitch, pixels + size_t(y) * row, row);
        ok = SUCCEEDED(staging->UnlockRect());
    }
    const RECT whole{0, 0, w, h};
    if (ok) ok = SUCCEEDED(g_pD3DDevice->StretchRect(staging, &whole, texture->surface, &whole, D3DTEXF_NONE));
    staging->Release();
    if (ok) texture->flags |= TEXFLAG_DRAWN;
    return ok;
}
