// GPU textures and render targets.
#include "Files/Graphics_API/Win32/TexturesM.h"

#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/JPEG_Main.h"
#include "Files/Graphics_API/PNG_Main.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Platform/MemoryManager.h"
#include "Port/D3D9/D3D9.h"

SD3DTexture* g_TextureList = nullptr;
SD3DTexture* g_RenderTargetTextures[4] = {};
SD3DTexture* g_LastBoundTexture = nullptr;
int g_TextureChanges = 0;

namespace {

constexpr int kRenderTargetLevels = 8;

struct SSavedTargets {
    IDirect3DSurface9* surfaces[4];
    IDirect3DSurface9* depthStencil;
    SD3DTexture* textures[4];
};

SSavedTargets g_savedTargets[kRenderTargetLevels];
int g_savedTop = 0;

// The largest side the size word can describe.
constexpr int kSizeWordLimit = 8192;

D3DFORMAT Textures_DeviceFormat(uint32_t code)
{
    switch (code) {
    case TEXFMT_FROM_FILE: return D3DFMT_UNKNOWN;
    case 1: return D3DFMT_DXT1;
    case 2: return D3DFMT_DXT2;
    case 3: return D3DFMT_DXT3;
    case 4: return D3DFMT_DXT4;
    case 5: return D3DFMT_DXT5;
    case TEXFMT_A8R8G8B8: return D3DFMT_A8R8G8B8;
    case TEXFMT_D32: return D3DFMT_D32;
    case TEXFMT_D24S8: return D3DFMT_D24S8;
    case TEXFMT_R16F: return D3DFMT_R16F;
    case TEXFMT_R32F: return D3DFMT_R32F;
    case TEXFMT_A4R4G4B4: return D3DFMT_A4R4G4B4;
    default: return static_cast<D3DFORMAT>(code);
    }
}

int Textures_BytesPerPixel(const SD3DTexture* t) { return t->format == TEXFMT_A4R4G4B4 ? 2 : 4; }

uint32_t Textures_SizeWord(int width, int height, int levels)
{
    const uint32_t w = static_cast<uint32_t>(width - 1) & 0x1FFF, h = static_cast<uint32_t>(height - 1) & 0x1FFF;
    const uint32_t l = static_cast<uint32_t>(levels > 0 ? levels - 1 : 0) & 0x3F;
    return w | (h << 13) | (l << 26);
}

// The smallest power of two at least n, or the limit when doubling passes it.
int Textures_PowerOfTwo(int n, int limit)
{
    int p = 1;
    while (p < n) {
        if (p * 2 > limit) return limit;
        p *= 2;
    }
    return p;
}

// A new wrapper at the head of the texture list with its CPU copy.
SD3DTexture* Textures_NewWrapper(int width, int height, int levels, uint32_t code)
{
    SD3DTexture* t = new SD3DTexture{};
    t->format = code;
    t->size = Textures_SizeWord(width, height, levels);
    t->cpuBlock = MEM_ALLOC_CLEAR(static_cast<size_t>(width) * height * 4 + 16);
    t->cpuPixels = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(t->cpuBlock) + 15) & ~uintptr_t{15});
    t->next = g_TextureList;
    g_TextureList = t;
    return t;
}

void Textures_Unlink(SD3DTexture* t)
{
    for (SD3DTexture** p = &g_TextureList; *p; p = &(*p)->next)
        if (*p == t) {
            *p = t->next;
            return;
        }
}

void Textures_Release(SD3DTexture* t)
{
    if (t->surface) t->surface->Release();
    if (t->depthStencil) t->depthStencil->Release();
    if (t->texture) t->texture->Release();
    MemoryManager_Free(t->cpuBlock);
    t->surface = t->depthStencil = nullptr;
    t->texture = nullptr;
    t->cpuBlock = nullptr;
    t->cpuPixels = nullptr;
}

// Copies rows of the CPU copy (pitch `sourcePitch`) into a locked level.
void Textures_CopyRows(uint8_t* dest, int destPitch, const uint8_t* source, int sourcePitch, int rowBytes, int rows)
{
    for (int y = 0; y < rows; ++y)
        std::memcpy(dest + static_cast<size_t>(y) * destPitch, source + static_cast<size_t>(y) * sourcePitch,
                    static_cast<size_t>(rowBytes));
}

// Sends the whole CPU copy of a default-pool texture through a staging
// texture in system memory.
bool Textures_UploadThroughStaging(SD3DTexture* t, int width, int height, int rowBytes, int rows)
{
    D3DSURFACE_DESC desc;
    if (FAILED(t->texture->GetLevelDesc(0, &desc))) return false;
    IDirect3DTexture9* staging = nullptr;
    if (FAILED(g_pD3DDevice->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 0,
                                           desc.Format, D3DPOOL_SYSTEMMEM, &staging, nullptr))) {
        DebugConsole.Output("Failed CreateTexture on SystemMem\n");
        return false;
    }
    D3DLOCKED_RECT lr;
    if (FAILED(staging->LockRect(0, &lr, nullptr, D3DLOCK_NO_DIRTY_UPDATE))) {
        staging->Release();
        return false;
    }
    Textures_CopyRows(static_cast<uint8_t*>(lr.pBits), lr.Pitch, t->cpuPixels, width * Textures_BytesPerPixel(t),
                      rowBytes, rows);
    const bool unlocked = SUCCEEDED(staging->UnlockRect(0));
    t->texture->AddDirtyRect(nullptr);
    g_pD3DDevice->UpdateTexture(staging, t->texture);
    staging->Release();
    return unlocked;
}

// ---- Image files (what the device library's file loader does elsewhere) ------------------

struct STexturesImage {
    uint32_t* pixels;          // 32-bit pixels (null for compressed data)
    const uint8_t* blocks;     // compressed level 0 of a DDS file
    D3DFORMAT blockFormat;
    int width, height, mipLevels, fileFormat;
    bool pngHeld;              // the pixels belong to the PNG decoder
};

uint32_t Textures_Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

bool Textures_ReadDDS(const uint8_t* data, size_t size, STexturesImage* image)
{
    if (size < 128 || std::memcmp(data, "DDS ", 4) != 0 || Textures_Read32(data + 4) != 124) return false;
    const uint32_t height = Textures_Read32(data + 12), width = Textures_Read32(data + 16);
    const uint32_t mips = Textures_Read32(data + 28);
    const uint32_t pfFlags = Textures_Read32(data + 80), fourCC = Textures_Read32(data + 84);
    if (width == 0 || height == 0 || width > static_cast<uint32_t>(kSizeWordLimit) ||
        height > static_cast<uint32_t>(kSizeWordLimit))
        return false;
    image->width = static_cast<int>(width);
    image->height = static_cast<int>(height);
    image->mipLevels = mips ? static_cast<int>(mips) : 1;
    image->fileFormat = TEXFILE_DDS;
    const uint8_t* body = data + 128;
    const size_t available = size - 128;
    if (pfFlags & 0x4) {   // compressed: four-character code
        const D3DFORMAT f = static_cast<D3DFORMAT>(fourCC);
        if (!D3D9_FormatIsCompressed(f)) return false;
        const size_t bytes = static_cast<size_t>(D3D9_FormatRowBytes(f, width)) * D3D9_FormatRows(f, height);
        if (available < bytes) return false;
        image->blocks = body;
        image->blockFormat = f;
        return true;
    }
    // Uncompressed 32-bit pixels with the usual masks.
    const uint32_t bits = Textures_Read32(data + 88);
    const uint32_t red = Textures_Read32(data + 92), green = Textures_Read32(data + 96), blue = Textures_Read32(data + 100);
    const uint32_t alpha = Textures_Read32(data + 104);
    if (bits != 32 || red != 0xFF0000u || green != 0xFF00u || blue != 0xFFu) return false;
    if (available < static_cast<size_t>(width) * height * 4) return false;
    image->pixels = static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(width) * height * 4));
    std::memcpy(image->pixels, body, static_cast<size_t>(width) * height * 4);
    if (!(pfFlags & 0x1) || alpha == 0)
        for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) image->pixels[i] |= 0xFF000000u;
    return true;
}

bool Textures_DecodeImage(const void* data, size_t size, STexturesImage* image)
{
    *image = STexturesImage{};
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (!p || size < 4) return false;
    int32_t w = 0, h = 0;
    if (size >= 8 && p[0] == 0x89 && p[1] == 'P' && p[2] == 'N' && p[3] == 'G') {
        image->pixels = PNG_DecodeFromMemory(data, size, &w, &h, false);
        image->pngHeld = true;
        image->fileFormat = TEXFILE_PNG;
    } else if (p[0] == 0xFF && p[1] == 0xD8) {
        image->pixels = JPEG_DecodeFromMemory(data, size, &w, &h, false);
        image->fileFormat = TEXFILE_JPG;
    } else if (std::memcmp(p, "GIF8", 4) == 0) {
        image->pixels = GIF_DecodeFromMemory(data, size, &w, &h, false);
        image->fileFormat = TEXFILE_GIF;
    } else if (std::memcmp(p, "DDS ", 4) == 0) {
        return Textures_ReadDDS(p, size, image);
    } else {
        return false;
    }
    if (!image->pixels) return false;
    image->width = w;
    image->height = h;
    image->mipLevels = 1;
    return true;
}

void Textures_FreeImage(STexturesImage* image)
{
    if (image->pngHeld)
        PNG_FreeDecoded();
    else
        MemoryManager_Free(image->pixels);
    image->pixels = nullptr;
}

// Makes the device texture of a decoded image at the image's own size; the
// CPU copy receives its 32-bit pixels.
IDirect3DTexture9* Textures_MakeImageTexture(SD3DTexture* t, STexturesImage* image, uint32_t code)
{
    const uint32_t w = static_cast<uint32_t>(image->width), h = static_cast<uint32_t>(image->height);
    const D3DPOOL pool = g_ManagedPool ? D3DPOOL_MANAGED : D3DPOOL_DEFAULT;
    const D3DFORMAT wanted = Textures_DeviceFormat(code);
    const bool keepBlocks = image->blocks && (wanted == D3DFMT_UNKNOWN || wanted == image->blockFormat);
    IDirect3DTexture9* tex = nullptr;
    if (keepBlocks) {
        if (FAILED(g_pD3DDevice->CreateTexture(w, h, 1, 0, image->blockFormat, pool, &tex, nullptr))) return nullptr;
        D3DLOCKED_RECT lr;
        if (FAILED(tex->LockRect(0, &lr, nullptr, 0))) {
            tex->Release();
            return nullptr;
        }
        const uint32_t rowBytes = D3D9_FormatRowBytes(image->blockFormat, w);
        Textures_CopyRows(static_cast<uint8_t*>(lr.pBits), lr.Pitch, image->blocks, static_cast<int>(rowBytes),
                          static_cast<int>(rowBytes), static_cast<int>(D3D9_FormatRows(image->blockFormat, h)));
        tex->UnlockRect(0);
        return tex;
    }
    if (image->blocks) {
        image->pixels = static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(w) * h * 4));
        D3D9_DecodeDXT(image->blockFormat, image->blocks, D3D9_FormatRowBytes(image->blockFormat, w), w, h,
                       image->pixels);
    }
    std::memcpy(t->cpuPixels, image->pixels, static_cast<size_t>(w) * h * 4);
    if (FAILED(g_pD3DDevice->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, pool, &tex, nullptr))) return nullptr;
    D3DLOCKED_RECT lr;
    if (FAILED(tex->LockRect(0, &lr, nullptr, 0))) {
        tex->Release();
        return nullptr;
    }
    Textures_CopyRows(static_cast<uint8_t*>(lr.pBits), lr.Pitch, t->cpuPixels, static_cast<int>(w * 4),
                      static_cast<int>(w * 4), static_cast<int>(h));
    tex->UnlockRect(0);
    return tex;
}

} // namespace

// ---- Creation -------------------------------------------------------------------------

int Graphics_GetMaxTextureSize()
{
    const uint32_t w = g_D3DCaps.MaxTextureWidth, h = g_D3DCaps.MaxTextureHeight;
    int size = (w == 0 || h == 0) ? 8192 : static_cast<int>(w < h ? w : h);
    // The size word of a texture holds at most 8192 in each direction.
    if (size > kSizeWordLimit) size = kSizeWordLimit;
    return size;
}

SD3DTexture* Texture_Create(int width, int height, int levels, uint32_t flags, uint32_t formatCode)
{
    if (!g_pD3DDevice) return nullptr;
    const int limit = Graphics_GetMaxTextureSize();
    const bool target = (flags & TEXCREATE_RENDER_TARGET) != 0;
    int w = width, h = height;
    if (!target) {
        w = Textures_PowerOfTwo(width, limit);
        h = Textures_PowerOfTwo(height, limit);
    }
    if (w <= 0 || h <= 0 || w > kSizeWordLimit || h > kSizeWordLimit) {
        DebugConsole.Output("CreateTexture failed - %08x\n", static_cast<uint32_t>(D3DERR_INVALIDCALL));
        return nullptr;
    }
    SD3DTexture* t = Textures_NewWrapper(w, h, levels, formatCode);
    const D3DFORMAT format = Textures_DeviceFormat(formatCode);
    const uint32_t uw = static_cast<uint32_t>(w), uh = static_cast<uint32_t>(h);
    HRESULT hr;
    bool defaultPool;
    if (target) {
        const D3DMULTISAMPLE_TYPE samples = static_cast<D3DMULTISAMPLE_TYPE>(g_RequestedMultisample);
        hr = g_pD3DDevice->CreateTexture(uw, uh, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, &t->texture,
                                         nullptr);
        // A single-sampled target is drawn straight into its own texture, so
        // binding it needs no copy; a multisampled one draws into its own
        // surface, resolved into the texture when it is bound.
        if (SUCCEEDED(hr))
            hr = samples >= 2 ? g_pD3DDevice->CreateRenderTarget(uw, uh, format, samples, 0, 0, &t->surface, nullptr)
                              : t->texture->GetSurfaceLevel(0, &t->surface);
        if (SUCCEEDED(hr))
            hr = g_pD3DDevice->CreateDepthStencilSurface(uw, uh, g_PresentParams.AutoDepthStencilFormat, samples, 0, 1,
                                                         &t->depthStencil, nullptr);
        defaultPool = true;
    } else {
        defaultPool = !g_ManagedPool;
        hr = g_pD3DDevice->CreateTexture(uw, uh, 1, 0, format, defaultPool ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED,
                                         &t->texture, nullptr);
    }
    // Any failed creation call fails the texture: nothing half-made is kept.
    if (FAILED(hr)) {
        DebugConsole.Output("CreateTexture failed - %08x\n", static_cast<uint32_t>(hr));
        Textures_Unlink(t);
        Textures_Release(t);
        delete t;
        return nullptr;
    }
    if (!t->surface) t->texture->GetSurfaceLevel(0, &t->surface);
    t->flags = defaultPool ? TEXFLAG_DEFAULT_POOL : TEXFLAG_MANAGED_POOL;
    return t;
}

SD3DTexture* Texture_CreateFromPixels32(const uint32_t* pixels, int width, int height, STextureInfo* info)
{
    const int limit = Graphics_GetMaxTextureSize();
    const int tw = Textures_PowerOfTwo(width, limit), th = Textures_PowerOfTwo(height, limit);
    if (info) *info = STextureInfo{tw, th, 32, 0, TEXFMT_A8R8G8B8, -1, TEXFMT_A8R8G8B8};
    SD3DTexture* t = Texture_Create(tw, th, 0, 0, TEXFMT_A8R8G8B8);
    if (t) Texture_UploadPixels(t, 0, width, height, pixels);
    return t;
}

SD3DTexture* Texture_CreateFromImageData(const void* data, size_t size, STextureInfo* info, uint32_t formatCode)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (p && size >= 16 && std::memcmp(p, "RAW ", 4) == 0) {
        const uint32_t w = Textures_Read32(p + 4), h = Textures_Read32(p + 8), kind = Textures_Read32(p + 12);
        if (kind > 1 || w == 0 || h == 0 || w > static_cast<uint32_t>(kSizeWordLimit) ||
            h > static_cast<uint32_t>(kSizeWordLimit))
            return nullptr;
        const size_t bytes = static_cast<size_t>(w) * h * (kind == 1 ? 2 : 4);
        // A block shorter than its pixels makes no texture.
        if (size - 16 < bytes) return nullptr;
        // The pixels are converted in a copy; the caller's data stay as they are.
        uint8_t* pixels = static_cast<uint8_t*>(MEM_ALLOC(bytes));
        std::memcpy(pixels, p + 16, bytes);
        uint32_t code;
        if (kind == 1) {
            if (info) *info = STextureInfo{int(w), int(h), 16, 0, TEXFMT_A4R4G4B4, -1, TEXFMT_A4R4G4B4};
            uint16_t* v = reinterpret_cast<uint16_t*>(pixels);
            for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i)
                v[i] = static_cast<uint16_t>(((v[i] & 0xF) << 12) | ((v[i] & 0xF0) << 4) | ((v[i] >> 4) & 0xF0) |
                                             (v[i] >> 12));
            code = TEXFMT_A4R4G4B4;
        } else {
            if (info) *info = STextureInfo{int(w), int(h), 32, 0, TEXFMT_A8R8G8B8, -1, TEXFMT_A8R8G8B8};
            for (size_t i = 0; i < bytes; i += 4) {
                const uint8_t b = pixels[i];
                pixels[i] = pixels[i + 2];
                pixels[i + 2] = b;
            }
            code = TEXFMT_A8R8G8B8;
        }
        SD3DTexture* t = Texture_Create(int(w), int(h), 0, 0, code);
        if (t) Texture_UploadPixels(t, 0, int(w), int(h), pixels);
        MemoryManager_Free(pixels);
        return t;
    }

    if (!g_pD3DDevice) return nullptr;
    STexturesImage image;
    const bool decoded = Textures_DecodeImage(data, size, &image) && image.width <= Graphics_GetMaxTextureSize() &&
                         image.height <= Graphics_GetMaxTextureSize();
    if (!decoded) {
        Textures_FreeImage(&image);
        if (info) *info = STextureInfo{0, 0, 0, 0, formatCode, TEXTURE_RESOURCE_TYPE, 0};
        SD3DTexture* empty = Textures_NewWrapper(1, 1, 1, formatCode);
        return empty;
    }
    if (info)
        *info = STextureInfo{image.width, image.height, 1, image.mipLevels, formatCode, TEXTURE_RESOURCE_TYPE,
                             image.fileFormat};
    SD3DTexture* t = Textures_NewWrapper(image.width, image.height, image.mipLevels, formatCode);
    t->texture = Textures_MakeImageTexture(t, &image, formatCode);
    Textures_FreeImage(&image);
    if (t->texture) {
        t->texture->GetSurfaceLevel(0, &t->surface);
        t->flags = g_ManagedPool ? TEXFLAG_MANAGED_POOL : TEXFLAG_DEFAULT_POOL;
    }
    return t;
}

// ---- Uploads ---------------------------------------------------------------------------

bool Texture_UploadPixels(SD3DTexture* t, int level, int width, int height, const void* pixels)
{
    if (!t || !t->cpuPixels || !pixels || width <= 0 || height <= 0) return false;
    const int tw = Texture_GetWidth(t), th = Texture_GetHeight(t);
    const int bpp = Textures_BytesPerPixel(t);
    const int cpuPitch = tw * bpp;
    // 1. Into the CPU copy, rows at the texture's pitch (16-bit pixels too,
    //    so that images narrower than their texture keep their rows).
    const int rows = height < th ? height : th;
    const int rowBytes = (width < tw ? width : tw) * bpp;
    Textures_CopyRows(t->cpuPixels, cpuPitch, static_cast<const uint8_t*>(pixels), width * bpp, rowBytes, rows);
    if (!t->texture) return false;
    // 2. The level's size.
    const int lw = tw >> level, lh = th >> level;
    if (lw <= 0 || lh <= 0) return false;
    const int levelRowBytes = lw * bpp;
    if (t->flags & TEXFLAG_MANAGED_POOL) {
        D3DLOCKED_RECT lr;
        if (FAILED(t->texture->LockRect(static_cast<uint32_t>(level), &lr, nullptr, 0))) return false;
        Textures_CopyRows(static_cast<uint8_t*>(lr.pBits), lr.Pitch, t->cpuPixels, cpuPitch, levelRowBytes, lh);
        return SUCCEEDED(t->texture->UnlockRect(static_cast<uint32_t>(level)));
    }
    return Textures_UploadThroughStaging(t, tw, th, levelRowBytes, lh);
}

bool Texture_UploadRect(SD3DTexture* t, int x, int y, int width, int height)
{
    if (!t || !t->cpuPixels) return false;
    if (!t->texture) return true;
    const int tw = Texture_GetWidth(t), th = Texture_GetHeight(t);
    const int bpp = Textures_BytesPerPixel(t);
    int left = x < 0 ? 0 : x, top = y < 0 ? 0 : y;
    int right = x + width, bottom = y + height;
    if (right > tw) right = tw;
    if (bottom > th) bottom = th;
    if (right <= left || bottom <= top) return true;
    if (t->flags & TEXFLAG_MANAGED_POOL) {
        const RECT r{left, top, right, bottom};
        D3DLOCKED_RECT lr;
        if (FAILED(t->texture->LockRect(0, &lr, &r, 0))) return false;
        Textures_CopyRows(static_cast<uint8_t*>(lr.pBits), lr.Pitch,
                          t->cpuPixels + static_cast<size_t>(top) * tw * bpp + static_cast<size_t>(left) * bpp, tw * bpp,
                          (right - left) * bpp, bottom - top);
        return SUCCEEDED(t->texture->UnlockRect(0));
    }
    return Textures_UploadThroughStaging(t, tw, th, tw * bpp, th);
}

// ---- Freeing and binding -----------------------------------------------------------------

void Texture_Free(SD3DTexture* t)
{
    if (!t) return;
    if (g_BatchTexture == t) g_BatchTexture = nullptr;
    for (int level = 0; level < g_savedTop; ++level)
        for (SD3DTexture*& saved : g_savedTargets[level].textures)
            if (saved == t) saved = nullptr;
    for (SD3DTexture*& current : g_RenderTargetTextures)
        if (current == t) current = nullptr;
    if (g_LastBoundTexture == t) g_LastBoundTexture = nullptr;
    Textures_Release(t);
    Textures_Unlink(t);
    delete t;
}

void Texture_Bind(int stage, SD3DTexture* t)
{
    if (stage < 0 || stage > 8 || !g_pD3DDevice) return;
    if (!t) {
        g_pD3DDevice->SetTexture(static_cast<uint32_t>(stage), nullptr);
        return;
    }
    if ((t->flags & TEXFLAG_DRAWN) && t->texture && t->surface) {
        // A render target drawn into since its last use: its pixels go to the
        // texture first, unless it draws into the texture itself.
        IDirect3DSurface9* level = nullptr;
        if (SUCCEEDED(t->texture->GetSurfaceLevel(0, &level)) && level) {
            const RECT r{0, 0, Texture_GetWidth(t), Texture_GetHeight(t)};
            if (level != t->surface) g_pD3DDevice->StretchRect(t->surface, &r, level, &r, D3DTEXF_LINEAR);
            level->Release();
        }
        t->flags &= ~TEXFLAG_DRAWN;
    }
    g_pD3DDevice->SetTexture(static_cast<uint32_t>(stage), t->texture);
    if (t != g_LastBoundTexture) {
        g_LastBoundTexture = t;
        ++g_TextureChanges;
    }
}

void Texture_FlushAll()
{
    // Nothing to do per texture on this platform; the walk stays for the
    // built-in that asks for it.
    for (SD3DTexture* t = g_TextureList; t; t = t->next) {
    }
}

// ---- The render-target stack ---------------------------------------------------------------

bool RenderTarget_Push()
{
    if (g_savedTop >= kRenderTargetLevels || !g_pD3DDevice) return false;
    SSavedTargets& s = g_savedTargets[g_savedTop];
    s = SSavedTargets{};
    for (int n = 0; n < g_SimultaneousRTs && n < 4; ++n) {
        if (FAILED(g_pD3DDevice->GetRenderTarget(static_cast<uint32_t>(n), &s.surfaces[n]))) s.surfaces[n] = nullptr;
        s.textures[n] = g_RenderTargetTextures[n];
    }
    if (FAILED(g_pD3DDevice->GetDepthStencilSurface(&s.depthStencil))) s.depthStencil = nullptr;
    ++g_savedTop;
    return true;
}

bool RenderTarget_Pop()
{
    if (!g_pD3DDevice || g_savedTop <= 0) return false;
    Batch_Flush();
    --g_savedTop;
    SSavedTargets& s = g_savedTargets[g_savedTop];
    bool ok = true;
    for (int n = 0; n < g_SimultaneousRTs && n < 4; ++n) {
        if (FAILED(g_pD3DDevice->SetRenderTarget(static_cast<uint32_t>(n), s.surfaces[n]))) ok = false;
        if (s.surfaces[n]) s.surfaces[n]->Release();
        s.surfaces[n] = nullptr;
        g_RenderTargetTextures[n] = s.textures[n];
        if (s.textures[n]) s.textures[n]->flags |= TEXFLAG_DRAWN;
    }
    if (FAILED(g_pD3DDevice->SetDepthStencilSurface(s.depthStencil))) ok = false;
    if (s.depthStencil) s.depthStencil->Release();
    s.depthStencil = nullptr;
    return ok;
}

void RenderTarget_PopAll()
{
    while (g_savedTop > 0) {
        const int before = g_savedTop;
        RenderTarget_Pop();
        if (g_savedTop == before) {
            RenderTarget_DiscardAll();
            break;
        }
    }
}

bool RenderTarget_Set(int slot, SD3DTexture* t)
{
    if (!g_pD3DDevice) return false;
    Batch_Flush();
    if (slot < 0 || slot >= g_SimultaneousRTs || slot >= 4 || !t) return false;
    HRESULT hr = g_pD3DDevice->SetRenderTarget(static_cast<uint32_t>(slot), t->surface);
    if (slot == 0) hr = g_pD3DDevice->SetDepthStencilSurface(t->depthStencil);
    g_RenderTargetTextures[slot] = t;
    t->flags |= TEXFLAG_DRAWN;
    return SUCCEEDED(hr);
}

int RenderTarget_GetDepth() { return g_savedTop; }

void RenderTarget_DiscardAll()
{
    for (int level = 0; level < g_savedTop; ++level) {
        SSavedTargets& s = g_savedTargets[level];
        for (IDirect3DSurface9*& surface : s.surfaces)
            if (surface) {
                surface->Release();
                surface = nullptr;
            }
        if (s.depthStencil) s.depthStencil->Release();
        s = SSavedTargets{};
    }
    g_savedTop = 0;
}
