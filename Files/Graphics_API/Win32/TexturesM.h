// GPU textures and render targets: the runner's wrapper of one device
// texture (ordinary textures from 32-bit pixels, from a "RAW " block or from
// an encoded image file; render targets with their own render and
// depth-stencil surfaces), binding to sampler stages, the 8-level stack of
// device render targets, and the uploads from the CPU copy every texture
// keeps. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class IDirect3DTexture9;
class IDirect3DSurface9;

// Engine format codes (anything else is taken as a device format value).
enum : uint32_t {
    TEXFMT_FROM_FILE = 0,   // image files: the file's own format
    TEXFMT_DXT1 = 1,        // .. TEXFMT_DXT1 + 4 = DXT5
    TEXFMT_A8R8G8B8 = 6,
    TEXFMT_D32 = 7,
    TEXFMT_D24S8 = 8,
    TEXFMT_R16F = 9,
    TEXFMT_R32F = 10,
    TEXFMT_A4R4G4B4 = 11,
};

enum : uint32_t {
    TEXFLAG_DRAWN = 1,      // render target drawn into since its last resolve
    TEXFLAG_DEFAULT_POOL = 8,
    TEXFLAG_MANAGED_POOL = 16,
};

// Texture_Create flags.
constexpr uint32_t TEXCREATE_RENDER_TARGET = 1;

struct SD3DTexture {
    uint32_t format;                 // engine format code (or a device format value)
    uint32_t size;                   // bits 0-12 width - 1, 13-25 height - 1, 26-31 levels - 1
    uint32_t flags;                  // TEXFLAG_*
    IDirect3DTexture9* texture;
    IDirect3DSurface9* surface;      // render surface of a target, else level 0
    IDirect3DSurface9* depthStencil; // render targets only
    void* cpuBlock;                  // the CPU copy's block (width x height x 4 + 16 bytes)
    uint8_t* cpuPixels;              // 16-byte aligned start of the copy, rows of width x bytes per pixel
    SD3DTexture* next;               // list of all textures
};

inline int Texture_GetWidth(const SD3DTexture* t) { return static_cast<int>(t->size & 0x1FFF) + 1; }
inline int Texture_GetHeight(const SD3DTexture* t) { return static_cast<int>((t->size >> 13) & 0x1FFF) + 1; }

// What the creation functions report about a texture (for the page table).
struct STextureInfo {
    int width, height;
    int bitsPerPixel;       // or depth for image files
    int mipLevels;
    uint32_t formatCode;
    int resourceType;       // -1 when not from an image file
    int fileFormat;         // the format code when not from an image file
};

// Image file kinds reported in STextureInfo::fileFormat.
enum : int {
    TEXFILE_BMP = 0,
    TEXFILE_JPG = 1,
    TEXFILE_PNG = 3,
    TEXFILE_DDS = 4,
    TEXFILE_GIF = 9,
};
constexpr int TEXTURE_RESOURCE_TYPE = 3;   // an image file made a 2D texture

extern SD3DTexture* g_TextureList;
extern SD3DTexture* g_RenderTargetTextures[4];
extern SD3DTexture* g_LastBoundTexture;
extern int g_TextureChanges;           // the debug overlay shows and resets it

int Graphics_GetMaxTextureSize();
SD3DTexture* Texture_Create(int width, int height, int levels, uint32_t flags, uint32_t formatCode);
SD3DTexture* Texture_CreateFromPixels32(const uint32_t* pixels, int width, int height, STextureInfo* info);
// A "RAW " block or an encoded image (PNG, JPEG, GIF, DDS). For image files
// a wrapper is returned even when decoding failed (its texture then null).
SD3DTexture* Texture_CreateFromImageData(const void* data, size_t size, STextureInfo* info, uint32_t formatCode);
bool Texture_UploadPixels(SD3DTexture* texture, int level, int width, int height, const void* pixels);
bool Texture_UploadRect(SD3DTexture* texture, int x, int y, int width, int height);
void Texture_Free(SD3DTexture* texture);
void Texture_Bind(int stage, SD3DTexture* texture);
void Texture_FlushAll();

bool RenderTarget_Push();
bool RenderTarget_Pop();
void RenderTarget_PopAll();
bool RenderTarget_Set(int slot, SD3DTexture* texture);
// Levels in use on the render-target stack.
int RenderTarget_GetDepth();
// Forgets every saved level without restoring it.
void RenderTarget_DiscardAll();
