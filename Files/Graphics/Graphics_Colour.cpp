// Colour functions, pixel reads of the screen, surfaces and textures, and the
// screen and surface PNG saves, with their built-ins.
#include "Files/Graphics/Graphics_Colour.h"

#include <cmath>
#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics/Graphics_Register.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/PNG_Write.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Run/Run_Global.h"
#include "Platform/MemoryManager.h"
#include "Port/D3D9/D3D9.h"

// ---- Colour functions --------------------------------------------------------------------

namespace {
// trunc(scaled), held to 0..255 (NaN gives 0).
uint8_t ColourFn_Byte(float scaled)
{
    if (!(scaled >= 0.0f)) return 0;
    if (scaled >= 256.0f) return 255;
    const int v = static_cast<int>(scaled);
    return static_cast<uint8_t>(v > 255 ? 255 : v);
}
uint8_t ColourFn_Channel(float c) { return ColourFn_Byte(c * 255.0f + 0.5f); }
} // namespace

SColourHSV Colour_RGBToHSV(uint32_t colour)
{
    const float r = static_cast<float>(colour & 0xFF) / 255.0f;
    const float g = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    const float mx = std::fmax(r, std::fmax(g, b));
    const float mn = std::fmin(r, std::fmin(g, b));
    float h = 0.0f, s = 0.0f;
    if (mx != 0.0f) {
        s = (mx - mn) / mx;
        if (s != 0.0f) {
            const float d = mx - mn;
            if (r == mx)
                h = 60.0f * (g - b) / d;
            else if (g != mx)
                h = 60.0f * (r - g) / d + 240.0f;
            else
                h = 60.0f * (b - r) / d + 120.0f;
            if (h < 0.0f) h += 360.0f;
        }
    }
    return SColourHSV{ColourFn_Byte(h * 255.0f / 360.0f + 0.5f), ColourFn_Channel(s), ColourFn_Channel(mx)};
}

uint32_t Colour_HSVToRGB(SColourHSV hsv)
{
    const float s = static_cast<float>(hsv.saturation) / 255.0f;
    const float v = static_cast<float>(hsv.value) / 255.0f;
    float r = v, g = v, b = v;
    if (s != 0.0f) {
        float h = static_cast<float>(hsv.hue) * 360.0f / 255.0f;
        if (h == 360.0f) h = 0.0f;
        h /= 60.0f;
        const int i = static_cast<int>(h);
        const float f = h - static_cast<float>(i);
        const float p = (1.0f - s) * v, q = (1.0f - f * s) * v, t = (1.0f - (1.0f - f) * s) * v;
        switch (i) {
        case 0: r = v; g = t; b = p; break;
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        default: r = v; g = p; b = q; break;
        }
    }
    return (static_cast<uint32_t>(ColourFn_Channel(b)) << 16) | (static_cast<uint32_t>(ColourFn_Channel(g)) << 8) |
           ColourFn_Channel(r);
}

uint32_t Colour_Merge(uint32_t colour1, uint32_t colour2, float amount)
{
    const double keep = static_cast<double>(1.0f - amount);
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double a = static_cast<double>((colour1 >> shift) & 0xFF), b = static_cast<double>((colour2 >> shift) & 0xFF);
        const int64_t c = Real_ToInt64(std::nearbyint(a * keep + b * static_cast<double>(amount)));
        out |= (static_cast<uint32_t>(c) & 0xFF) << shift;
    }
    return out;
}

void Colour_SetTripleRGB(uint8_t triple[3], uint8_t red, uint8_t green, uint8_t blue)
{
    triple[2] = red;
    triple[1] = green;
    triple[0] = blue;
}

void Colour_SetTripleHSV(uint8_t triple[3], uint8_t hue, uint8_t saturation, uint8_t value)
{
    triple[0] = hue;
    triple[1] = saturation;
    triple[2] = value;
}

// ---- Pixel reads ---------------------------------------------------------------------------

namespace {

// Copies `rows` rows of `rowBytes` from a locked rectangle into a block whose
// rows are `blockRowBytes` apart.
void ColourRead_CopyRows(uint8_t* block, size_t blockRowBytes, const D3DLOCKED_RECT& lr, int rows, size_t rowBytes)
{
    for (int row = 0; row < rows; ++row)
        std::memcpy(block + static_cast<size_t>(row) * blockRowBytes,
                    static_cast<const uint8_t*>(lr.pBits) + static_cast<size_t>(row) * static_cast<size_t>(lr.Pitch),
                    rowBytes);
}

bool ColourRead_DisplayMode()
{
    D3DDISPLAYMODE mode;
    return g_pD3D && g_pD3DDevice && SUCCEEDED(g_pD3D->GetAdapterDisplayMode(0, &mode));
}

int ColourRead_RoundUp8(int v) { return (v + 7) / 8 * 8; }

} // namespace

uint32_t* Screen_ReadPixels(int sourceWidth, int sourceHeight, int x, int y, int* width, int* height)
{
    Batch_Flush();
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    int w = *width, h = *height;
    if (w > sourceWidth - x) w = sourceWidth - x;
    if (h > sourceHeight - y) h = sourceHeight - y;
    if (w <= 0 || h <= 0 || !ColourRead_DisplayMode()) return nullptr;
    IDirect3DSurface9* source = nullptr;
    const int target = g_SurfaceTargetIds[0];
    SD3DTexture* targetTexture = target >= 0 ? Surface_GetTexture(target) : nullptr;
    if (targetTexture && targetTexture->surface) {
        source = targetTexture->surface;
        source->AddRef();
    } else if (FAILED(g_pD3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &source)) || !source) {
        return nullptr;
    }
    D3DSURFACE_DESC desc{};
    if (SUCCEEDED(source->GetDesc(&desc))) {
        if (w > static_cast<int>(desc.Width) - x) w = static_cast<int>(desc.Width) - x;
        if (h > static_cast<int>(desc.Height) - y) h = static_cast<int>(desc.Height) - y;
    }
    if (w <= 0 || h <= 0) {
        source->Release();
        return nullptr;
    }
    IDirect3DSurface9* staging = nullptr;
    const RECT from{x, y, x + w, y + h}, to{0, 0, w, h};
    if (FAILED(g_pD3DDevice->CreateRenderTarget(static_cast<uint32_t>(ColourRead_RoundUp8(w)),
                                                static_cast<uint32_t>(ColourRead_RoundUp8(h)), D3DFMT_A8R8G8B8,
                                                D3DMULTISAMPLE_NONE, 0, 1, &staging, nullptr)) ||
        FAILED(g_pD3DDevice->StretchRect(source, &from, staging, &to, D3DTEXF_LINEAR))) {
        if (staging) staging->Release();
        source->Release();
        return nullptr;
    }
    source->Release();
    uint8_t* block = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(w) * static_cast<size_t>(h) * 4));
    D3DLOCKED_RECT lr;
    if (FAILED(staging->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
        MemoryManager_Free(block);
        staging->Release();
        return nullptr;
    }
    ColourRead_CopyRows(block, static_cast<size_t>(w) * 4, lr, h, static_cast<size_t>(w) * 4);
    staging->UnlockRect();
    staging->Release();
    *width = w;
    *height = h;
    return reinterpret_cast<uint32_t*>(block);
}

uint32_t* Texture_ReadPixels(SD3DTexture* t, int x, int y, int w, int h)
{
    Batch_Flush();
    if (!t) return nullptr;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (w <= 0 || h <= 0 || !ColourRead_DisplayMode()) return nullptr;
    int cw = w, ch = h;
    if (cw > Texture_GetWidth(t) - x) cw = Texture_GetWidth(t) - x;
    if (ch > Texture_GetHeight(t) - y) ch = Texture_GetHeight(t) - y;
    if (cw <= 0 || ch <= 0) return nullptr;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    uint8_t* block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(rowBytes * static_cast<size_t>(h)));
    D3DLOCKED_RECT lr;
    if (t->flags & TEXFLAG_MANAGED_POOL) {
        const RECT r{x, y, x + cw, y + ch};
        if (!t->texture || FAILED(t->texture->LockRect(0, &lr, &r, D3DLOCK_READONLY))) {
            MemoryManager_Free(block);
            return nullptr;
        }
        ColourRead_CopyRows(block, rowBytes, lr, ch, static_cast<size_t>(cw) * 4);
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
    ColourRead_CopyRows(block, rowBytes, lr, h, rowBytes);
    target->UnlockRect();
    target->Release();
    return reinterpret_cast<uint32_t*>(block);
}

void Pixels_SwapRedBlue(uint32_t* pixels, int count)
{
    for (int i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        pixels[i] = (p & 0xFF00FF00u) | ((p & 0xFF) << 16) | ((p >> 16) & 0xFF);
    }
}

// ---- Screen and surface saves -----------------------------------------------------------------

namespace {

// Reads a rectangle of the screen, makes it opaque red-green-blue-alpha
// bytes and writes it.
void ColourSave_ScreenRect(const char* name, int x, int y, int w, int h)
{
    uint32_t* pixels = Screen_ReadPixels(g_BackBufferWidth, g_BackBufferHeight, x, y, &w, &h);
    if (!pixels) return;
    const int count = w * h;
    Pixels_SwapRedBlue(pixels, count);
    for (int i = 0; i < count; ++i) pixels[i] |= 0xFF000000u;
    write_png_file(name, reinterpret_cast<const uint8_t*>(pixels), w, h);
    MemoryManager_Free(pixels);
}

void ColourSave_SurfaceRect(int id, const char* name, int x, int y, int w, int h)
{
    uint32_t* pixels = Texture_ReadPixels(Surface_GetTexture(id), x, y, w, h);
    if (!pixels) return;
    Pixels_SwapRedBlue(pixels, w * h);
    write_png_file(name, reinterpret_cast<const uint8_t*>(pixels), w, h);
    MemoryManager_Free(pixels);
}

// The 0xAABBGGRR value of the first pixel of a block (bytes blue, green,
// red, alpha), which is freed; 0 for none.
double ColourRead_Take(uint32_t* pixels)
{
    if (!pixels) return 0.0;
    const uint32_t p = pixels[0];
    MemoryManager_Free(pixels);
    return static_cast<double>((p & 0xFF00FF00u) | ((p & 0xFF) << 16) | ((p >> 16) & 0xFF));
}

} // namespace

void Command_SaveScreen(const char* fileName)
{
    if (fileName == nullptr || fileName[0] == 0) {
        CodeError_ReportRuntime("Trying to save screen to empty image file name.", false);
        return;
    }
    int w = g_BackBufferWidth, h = g_BackBufferHeight;
    uint32_t* pixels = Screen_ReadPixels(g_BackBufferWidth, g_BackBufferHeight, 0, 0, &w, &h);
    if (!pixels) return;
    Pixels_SwapRedBlue(pixels, w * h);
    write_png_file(fileName, reinterpret_cast<const uint8_t*>(pixels), w, h);
    MemoryManager_Free(pixels);
}

// ---- Built-ins -------------------------------------------------------------------------------

namespace {

double ColourArg(const ScriptValue* args, int argc, int i) { return i < argc ? ScriptValue_ToReal(&args[i]) : 0.0; }
int64_t ColourRound64(const ScriptValue* args, int argc, int i)
{
    return Real_ToInt64(std::nearbyint(ColourArg(args, argc, i)));
}
int ColourRound(const ScriptValue* args, int argc, int i) { return Real_ToInt32(std::nearbyint(ColourArg(args, argc, i))); }
// The file name argument, or null when it is not a non-empty text.
const char* ColourFileName(const ScriptValue* args, int argc, int i)
{
    if (i >= argc || !args[i].IsString() || args[i].str == nullptr || args[i].str[0] == 0) return nullptr;
    return args[i].str;
}

#define COLOUR_BUILTIN(name) \
    void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)

COLOUR_BUILTIN(F_MakeColourRGB)
{
    const int64_t r = Real_ToInt64(ColourArg(args, argc, 0));
    const int64_t g = Real_ToInt64(ColourArg(args, argc, 1));
    const int64_t b = Real_ToInt64(ColourArg(args, argc, 2));
    ScriptValue_SetReal(result, static_cast<double>((b * 256 + g) * 256 + r));
}

COLOUR_BUILTIN(F_MakeColourHSV)
{
    const SColourHSV hsv{static_cast<uint8_t>(ColourRound64(args, argc, 0) & 0xFF),
                         static_cast<uint8_t>(ColourRound64(args, argc, 1) & 0xFF),
                         static_cast<uint8_t>(ColourRound64(args, argc, 2) & 0xFF)};
    ScriptValue_SetReal(result, static_cast<double>(Colour_FromHSV(hsv)));
}

COLOUR_BUILTIN(F_ColourGetRed) { ScriptValue_SetReal(result, static_cast<double>(ColourRound64(args, argc, 0) % 256)); }
COLOUR_BUILTIN(F_ColourGetGreen)
{
    ScriptValue_SetReal(result, static_cast<double>(ColourRound64(args, argc, 0) / 256 % 256));
}
COLOUR_BUILTIN(F_ColourGetBlue)
{
    ScriptValue_SetReal(result, static_cast<double>(ColourRound64(args, argc, 0) / 65536 % 256));
}
COLOUR_BUILTIN(F_ColourGetHue)
{
    ScriptValue_SetReal(result, Colour_GetHSV(static_cast<uint32_t>(ColourRound64(args, argc, 0))).hue);
}
COLOUR_BUILTIN(F_ColourGetSaturation)
{
    ScriptValue_SetReal(result, Colour_GetHSV(static_cast<uint32_t>(ColourRound64(args, argc, 0))).saturation);
}
COLOUR_BUILTIN(F_ColourGetValue)
{
    ScriptValue_SetReal(result, Colour_GetHSV(static_cast<uint32_t>(ColourRound64(args, argc, 0))).value);
}

COLOUR_BUILTIN(F_MergeColour)
{
    auto colour = [&](int i) {
        return static_cast<uint32_t>(Real_ToInt64(std::nearbyint(static_cast<float>(ColourArg(args, argc, i)))));
    };
    const uint32_t c1 = colour(0), c2 = colour(1);
    ScriptValue_SetReal(result, static_cast<double>(Colour_Merge(c1, c2, static_cast<float>(ColourArg(args, argc, 2)))));
}

COLOUR_BUILTIN(F_ColourDrawGetPixelExt)
{
    int wx = 0, wy = 0;
    MapWindowPointThroughView(view_current, ColourArg(args, argc, 0), ColourArg(args, argc, 1), &wx, &wy);
    int w = 1, h = 1;
    ScriptValue_SetReal(result, ColourRead_Take(Screen_ReadPixels(g_BackBufferWidth, g_BackBufferHeight, wx, wy, &w, &h)));
}

COLOUR_BUILTIN(F_ColourDrawGetPixel)
{
    F_ColourDrawGetPixelExt(result, nullptr, nullptr, argc, args);
    ScriptValue_SetReal(result, static_cast<double>(static_cast<uint32_t>(result->real) & 0xFFFFFFu));
}

COLOUR_BUILTIN(F_ColourSurfaceGetPixelExt)
{
    const int id = ColourRound(args, argc, 0);
    double value = 0.0;
    if (Surface_Exists(id))
        value = ColourRead_Take(Texture_ReadPixels(Surface_GetTexture(id), ColourRound(args, argc, 1),
                                                  ColourRound(args, argc, 2), 1, 1));
    ScriptValue_SetReal(result, value);
}

COLOUR_BUILTIN(F_ColourSurfaceGetPixel)
{
    F_ColourSurfaceGetPixelExt(result, nullptr, nullptr, argc, args);
    ScriptValue_SetReal(result, static_cast<double>(static_cast<uint32_t>(result->real) & 0xFFFFFFu));
}

COLOUR_BUILTIN(F_ColourScreenSave)
{
    (void)result;
    const char* name = ColourFileName(args, argc, 0);
    if (!name) return CodeError_ReportRuntime("Trying to save screen to empty image file name.", false);
    ColourSave_ScreenRect(name, 0, 0, g_BackBufferWidth, g_BackBufferHeight);
}

COLOUR_BUILTIN(F_ColourScreenSavePart)
{
    (void)result;
    const char* name = ColourFileName(args, argc, 0);
    if (!name) return CodeError_ReportRuntime("Trying to save screen to empty image file name.", false);
    int x = ColourRound(args, argc, 1), y = ColourRound(args, argc, 2);
    int w = ColourRound(args, argc, 3), h = ColourRound(args, argc, 4);
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    if (w > g_BackBufferWidth - x) w = g_BackBufferWidth - x;
    if (h > g_BackBufferHeight - y) h = g_BackBufferHeight - y;
    if (w <= 0 || h <= 0) return;
    ColourSave_ScreenRect(name, x, y, w, h);
}

// The surface id of a save, or -1 after the error report.
int ColourSave_SurfaceId(const ScriptValue* args, int argc)
{
    const int id = ColourRound(args, argc, 0);
    if (!Surface_Exists(id)) {
        CodeError_ReportRuntime("Trying to use non-existing surface.", false);
        return -1;
    }
    return id;
}

COLOUR_BUILTIN(F_ColourSurfaceSave)
{
    (void)result;
    const int id = ColourSave_SurfaceId(args, argc);
    if (id < 0) return;
    const char* name = ColourFileName(args, argc, 1);
    if (!name) return CodeError_ReportRuntime("Trying to save surface to empty image file name.", false);
    ColourSave_SurfaceRect(id, name, 0, 0, Surface_GetWidth(id), Surface_GetHeight(id));
}

COLOUR_BUILTIN(F_ColourSurfaceSavePart)
{
    (void)result;
    const int id = ColourSave_SurfaceId(args, argc);
    if (id < 0) return;
    const char* name = ColourFileName(args, argc, 1);
    if (!name) return CodeError_ReportRuntime("Trying to save surface to empty image file name.", false);
    ColourSave_SurfaceRect(id, name, ColourRound(args, argc, 2), ColourRound(args, argc, 3), ColourRound(args, argc, 4),
                     ColourRound(args, argc, 5));
}

} // namespace

void Colour_OfferBuiltins()
{
    Builtin_Offer("screen_save", F_ColourScreenSave);
    Builtin_Offer("screen_save_part", F_ColourScreenSavePart);
    Builtin_Offer("draw_getpixel", F_ColourDrawGetPixel);
    Builtin_Offer("draw_getpixel_ext", F_ColourDrawGetPixelExt);
    Builtin_Offer("make_color", F_MakeColourRGB);
    Builtin_Offer("make_color_hsv", F_MakeColourHSV);
    Builtin_Offer("color_get_red", F_ColourGetRed);
    Builtin_Offer("color_get_green", F_ColourGetGreen);
    Builtin_Offer("color_get_blue", F_ColourGetBlue);
    Builtin_Offer("color_get_hue", F_ColourGetHue);
    Builtin_Offer("color_get_saturation", F_ColourGetSaturation);
    Builtin_Offer("color_get_value", F_ColourGetValue);
    Builtin_Offer("merge_color", F_MergeColour);
    Builtin_Offer("surface_save", F_ColourSurfaceSave);
    Builtin_Offer("surface_save_part", F_ColourSurfaceSavePart);
    Builtin_Offer("surface_getpixel", F_ColourSurfaceGetPixel);
    Builtin_Offer("surface_getpixel_ext", F_ColourSurfaceGetPixelExt);
}
