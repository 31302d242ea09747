// The surface and texture built-ins: creating, resizing, freeing and querying
// surfaces, surface targets, drawing and copying surfaces, and the textures
// and texture coordinates of sprites, backgrounds and fonts. Texture page
// items reach scripts as handles from a table of their own.
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Files/Base/RefArray.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics/Graphics_Register.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Port/D3D9/D3D9.h"

// ---- One-row arrays of reals -------------------------------------------------------------

void ScriptValue_MakeRealArray(ScriptValue* result, int count, const double* values)
{
    ScriptValue_Free(result);
    if (count <= 0) {
        result->kind = KIND_ARRAY;
        result->arr = RefArray_Create(result);
        return;
    }
    ScriptValue v;
    // The last element first, so that the row is made at its full length once.
    for (int i = count - 1; i >= 0; --i) {
        ScriptValue_SetReal(&v, values[i]);
        RefArray_SetElement(result, &v, i);
    }
}

// ---- The built-ins ------------------------------------------------------------------------------

namespace TextureBuiltin {

#define TEXTURE_BUILTIN(name)                                                                                      \
    void name([[maybe_unused]] ScriptValue* result, [[maybe_unused]] CObjectInstance* self,                        \
              [[maybe_unused]] CObjectInstance* other, [[maybe_unused]] int argc, [[maybe_unused]] ScriptValue* args)

// Argument n as a real; an argument the call did not pass reads 0.
double Real(int argc, ScriptValue* args, int n)
{
    return n < argc ? Arg_GetReal(args, n) : 0.0;
}
// Ids and colours: the nearest integer, halves to even.
int32_t Rounded(int argc, ScriptValue* args, int n)
{
    return Real_RoundToInt32(Real(argc, args, n));
}
int32_t Floored(int argc, ScriptValue* args, int n)
{
    return Real_ToInt32(std::floor(Real(argc, args, n)));
}
// A texture argument: a page index (floored) or an item handle.
int64_t Texture(int argc, ScriptValue* args, int n)
{
    if (n >= argc) return 0;
    if (args[n].Kind() == KIND_REAL) return Real_ToInt64(std::floor(args[n].real));
    return Arg_GetIntOrPointer(args, n);
}
// A page index that names a page in use, else -1 (item handles too).
int Page(int64_t texture)
{
    return texture >= 0 && texture < g_TexturePageCount && TexPage_Exists(static_cast<int>(texture))
               ? static_cast<int>(texture)
               : -1;
}

void Report(const char* text)
{
    CodeError_ReportRuntime(text, false);
}

// A frame, background or font texture as scripts see it: an item handle, a
// page index, or -1.
int64_t TextureValue(STexturePageItem* item, int page)
{
    return item != nullptr ? TPItem_ToHandle(item) : page;
}
void SetTextureResult(ScriptValue* result, int64_t value)
{
    ScriptValue_SetPointer(result, reinterpret_cast<void*>(static_cast<intptr_t>(value)));
}

// The sprite of argument 0 for the texture built-ins; null (reported) when
// there is none.
CSprite* SpriteArg(int argc, ScriptValue* args, bool floored)
{
    CSprite* sprite = Sprite_ByIndex(floored ? Floored(argc, args, 0) : Rounded(argc, args, 0));
    if (sprite == nullptr) Report("Trying to get texture from non-existing sprite.");
    return sprite;
}
// Sub-image argument 1: floored; a negative one takes the caller's image.
int32_t SubImageArg(CObjectInstance* self, int argc, ScriptValue* args)
{
    const int32_t sub = Floored(argc, args, 1);
    if (sub >= 0) return sub;
    return self != nullptr ? Real_ToInt32(std::floor(self->image_index)) : 0;
}

// The texture coordinates of an item: left, top, right, bottom on its page
// and, with `full`, the frame placement (target x, y and the cropped share).
// A page index or -1 gives the defaults.
void SetUVs(ScriptValue* result, STexturePageItem* item, int page, bool full)
{
    double values[8] = {0, 0, 1, 1, 0, 0, 1, 1};
    SD3DTexture* texture = item != nullptr ? TexPage_GetTexture(item->page) : nullptr;
    (void)page;
    if (item != nullptr && texture != nullptr) {
        const float invW = 1.0f / static_cast<float>(Texture_GetWidth(texture));
        const float invH = 1.0f / static_cast<float>(Texture_GetHeight(texture));
        values[0] = static_cast<float>(item->sourceX) * invW;
        values[1] = static_cast<float>(item->sourceY) * invH;
        values[2] = static_cast<float>(item->sourceX + item->targetWidth) * invW;
        values[3] = static_cast<float>(item->sourceY + item->targetHeight) * invH;
        values[4] = item->targetX;
        values[5] = item->targetY;
        values[6] = item->frameWidth != 0 ? static_cast<double>(item->sourceWidth) / item->frameWidth : 1.0;
        values[7] = item->frameHeight != 0 ? static_cast<double>(item->sourceHeight) / item->frameHeight : 1.0;
    }
    ScriptValue_MakeRealArray(result, full ? 8 : 4, values);
}

// ---- Sprite, background and font textures ----

TEXTURE_BUILTIN(sprite_get_texture)
{
    CSprite* sprite = SpriteArg(argc, args, false);
    if (sprite == nullptr) return;
    if (sprite->kind == SPRITE_KIND_VECTOR || sprite->kind == SPRITE_KIND_SKELETON) {
        Report(sprite->kind == SPRITE_KIND_VECTOR ? "sprite_get_texture: not supported for vector sprites"
                                                  : "sprite_get_texture: not supported for skeleton based sprites");
        ScriptValue_SetReal(result, -1.0);
        return;
    }
    const SSpriteFrameTexture frame = sprite->GetFrameTexture(SubImageArg(self, argc, args));
    SetTextureResult(result, TextureValue(frame.item, frame.texture));
}

TEXTURE_BUILTIN(background_get_texture)
{
    STexturePageItem* item = nullptr;
    int page = -1;
    if (!Background_GetTexture(Floored(argc, args, 0), &item, &page))
        return Report("Trying to get texture from non-existing background.");
    SetTextureResult(result, TextureValue(item, page));
}

TEXTURE_BUILTIN(font_get_texture)
{
    STexturePageItem* item = nullptr;
    int page = -1;
    if (!Font_GetTexture(Floored(argc, args, 0), &item, &page))
        return Report("trying to get texture from non-existing font");
    SetTextureResult(result, TextureValue(item, page));
}

TEXTURE_BUILTIN(sprite_get_uvs)
{
    CSprite* sprite = SpriteArg(argc, args, true);
    if (sprite == nullptr) return;
    if (sprite->kind == SPRITE_KIND_VECTOR || sprite->kind == SPRITE_KIND_SKELETON)
        return Report("sprite_get_uvs: not supported for vector sprites");
    const SSpriteFrameTexture frame = sprite->GetFrameTexture(SubImageArg(self, argc, args));
    SetUVs(result, frame.item, frame.texture, true);
}

TEXTURE_BUILTIN(background_get_uvs)
{
    STexturePageItem* item = nullptr;
    int page = -1;
    if (!Background_GetTexture(Floored(argc, args, 0), &item, &page))
        return Report("Trying to get texture from non-existing background.");
    SetUVs(result, item, page, false);
}

TEXTURE_BUILTIN(font_get_uvs)
{
    STexturePageItem* item = nullptr;
    int page = -1;
    if (!Font_GetTexture(Floored(argc, args, 0), &item, &page))
        return Report("trying to get texture from non-existing font");
    SetUVs(result, item, page, false);
}

// ---- Texture pages and sampler switches ----

TEXTURE_BUILTIN(texture_exists)
{
    ScriptValue_SetReal(result, Page(Texture(argc, args, 0)) >= 0 ? 1.0 : 0.0);
}

TEXTURE_BUILTIN(texture_get_width)
{
    const int page = Page(Texture(argc, args, 0));
    ScriptValue_SetReal(result, page >= 0 ? TexPage_GetUsedWidth(page) : 1.0);
}

TEXTURE_BUILTIN(texture_get_height)
{
    const int page = Page(Texture(argc, args, 0));
    ScriptValue_SetReal(result, page >= 0 ? TexPage_GetUsedHeight(page) : 1.0);
}

TEXTURE_BUILTIN(texture_preload)
{
    const int page = Page(Texture(argc, args, 0));
    if (page >= 0) TexPage_Preload(page);
}

TEXTURE_BUILTIN(texture_set_priority)
{
    const int page = Page(Texture(argc, args, 0));
    if (page >= 0) TexPage_SetPriority(page, static_cast<uint32_t>(Floored(argc, args, 1)));
}

TEXTURE_BUILTIN(texture_set_interpolation)
{
    Graphics_SetTextureFiltering(Real(argc, args, 0) >= 0.5);
}

TEXTURE_BUILTIN(texture_set_interpolation_ext)
{
    const int32_t stage = Floored(argc, args, 0);
    if (stage >= 0 && stage < SAMPLER_STAGES) Graphics_SetStageFiltering(stage, Real(argc, args, 1) >= 0.5);
}

TEXTURE_BUILTIN(texture_set_repeat)
{
    Graphics_SetTextureRepeat(Real(argc, args, 0) >= 0.5);
}

TEXTURE_BUILTIN(texture_set_repeat_ext)
{
    const int32_t stage = Floored(argc, args, 0);
    if (stage < 0 || stage >= SAMPLER_STAGES) return;
    const bool on = Real(argc, args, 1) >= 0.5;
    g_StageRepeat[stage] = on ? 1 : 0;
    g_StateCache.SetSamplerState(stage, 2, on ? 0u : 1u);
    g_StateCache.SetSamplerState(stage, 3, on ? 0u : 1u);
}

TEXTURE_BUILTIN(texture_set_blending)
{
    Graphics_SetTextureBlending(Real(argc, args, 0) >= 0.5);
}

// ---- Surfaces ----

TEXTURE_BUILTIN(surface_create)
{
    const double w = Real(argc, args, 0), h = Real(argc, args, 1);
    if (!(w > 0.0) || !(h > 0.0)) return Report("Invalid surface dimensions");
    ScriptValue_SetReal(result, Surface_Create(Real_RoundToInt32(w), Real_RoundToInt32(h), -1));
}

TEXTURE_BUILTIN(surface_create_ext)
{
    Report("surface_create_ext() not supported");
    ScriptValue_SetReal(result, -1.0);
}

TEXTURE_BUILTIN(surface_resize)
{
    if (argc != 3) Report("Invalid argument count");
    for (int i = 0; i < 3; ++i)
        if (i >= argc || args[i].Kind() != KIND_REAL) return Report("Invalid arguments");
    const int32_t id = Real_RoundToInt32(args[0].real);
    const double w = args[1].real, h = args[2].real;
    if (!(w > 0.0) || !(h > 0.0) || w > 8192.0 || h > 8192.0) return Report("Invalid surface dimensions");
    if (id == AppSurfaceId) {
        AppSurfaceRequestedWidth = Real_ToInt32(w);
        AppSurfaceRequestedHeight = Real_ToInt32(h);
        AppSurfaceResizePending = 1;
        ScriptValue_SetReal(result, 1.0);
        return;
    }
    if (!Surface_Exists(id)) return Report("Surface does not exist");
    if (Surface_Resize(id, Real_ToInt32(w), Real_ToInt32(h))) ScriptValue_SetReal(result, 1.0);
}

TEXTURE_BUILTIN(surface_free)
{
    Surface_Free(Rounded(argc, args, 0), false);
}

TEXTURE_BUILTIN(surface_exists)
{
    ScriptValue_SetReal(result, Surface_Exists(Rounded(argc, args, 0)) ? 1.0 : 0.0);
}

TEXTURE_BUILTIN(surface_get_width)
{
    ScriptValue_SetReal(result, Surface_GetWidth(Rounded(argc, args, 0)));
}

TEXTURE_BUILTIN(surface_get_height)
{
    ScriptValue_SetReal(result, Surface_GetHeight(Rounded(argc, args, 0)));
}

TEXTURE_BUILTIN(surface_get_texture)
{
    SetTextureResult(result, Surface_GetTexturePage(Rounded(argc, args, 0)));
}

TEXTURE_BUILTIN(surface_set_target)
{
    ScriptValue_SetReal(result, Surface_PushTarget(0, Rounded(argc, args, 0)) ? 1.0 : 0.0);
}

TEXTURE_BUILTIN(surface_set_target_ext)
{
    const int32_t slot = Real_ToInt32(Real(argc, args, 0));
    ScriptValue_SetReal(result, Surface_PushTarget(slot, Rounded(argc, args, 1)) ? 1.0 : 0.0);
}

TEXTURE_BUILTIN(surface_reset_target)
{
    ScriptValue_SetReal(result, Surface_ResetTarget() ? 1.0 : 0.0);
}

// The surface of argument 0 for drawing and copying; false (reported) when
// it does not exist.
bool DrawnSurface(int argc, ScriptValue* args, int n, int32_t* id)
{
    *id = Rounded(argc, args, n);
    if (Surface_Exists(*id)) return true;
    Report("Trying to use non-existing surface.");
    return false;
}

// The room area the tiled surface draws cover.
void RoomArea(float* width, float* height)
{
    *width = g_CurrentRoom != nullptr ? static_cast<float>(g_CurrentRoom->width) : 0.0f;
    *height = g_CurrentRoom != nullptr ? static_cast<float>(g_CurrentRoom->height) : 0.0f;
}

float F(int argc, ScriptValue* args, int n)
{
    return static_cast<float>(Real(argc, args, n));
}
uint32_t Colour(int argc, ScriptValue* args, int n)
{
    return static_cast<uint32_t>(Rounded(argc, args, n));
}

TEXTURE_BUILTIN(draw_surface)
{
    int32_t id;
    if (DrawnSurface(argc, args, 0, &id)) Surface_Draw(id, F(argc, args, 1), F(argc, args, 2));
}

TEXTURE_BUILTIN(draw_surface_ext)
{
    int32_t id;
    if (!DrawnSurface(argc, args, 0, &id)) return;
    Surface_DrawExt(id, F(argc, args, 1), F(argc, args, 2), F(argc, args, 3), F(argc, args, 4), F(argc, args, 5),
                    Colour(argc, args, 6), Real(argc, args, 7));
}

TEXTURE_BUILTIN(draw_surface_stretched)
{
    int32_t id;
    if (!DrawnSurface(argc, args, 0, &id)) return;
    Surface_DrawStretched(id, F(argc, args, 1), F(argc, args, 2), F(argc, args, 3), F(argc, args, 4), 0xFFFFFF,
                          DrawState_GetAlpha());
}

TEXTURE_BUILTIN(draw_surface_stretched_ext)
{
    int32_t id;
    if (!DrawnSurface(argc, args, 0, &id)) return;
    Surface_DrawStretched(id, F(argc, args, 1), F(argc, args, 2), F(argc, args, 3), F(argc, args, 4),
                          Colour(argc, args, 5), Real(argc, args, 6));
}

TEXTURE_BUILTIN(draw_surface_part)
{
    int32_t id;
    if (!DrawnSurface(argc, args, 0, &id)) return;
    Draw_SurfacePartExt(id, F(argc, args, 1), F(argc, args, 2), F(argc, args, 3), F(argc, args, 4), F(argc, args, 5),
                        F(argc, args, 6), 1.0f, 1.0f, 0xFFFFFF, DrawState_GetAlpha());
}

TEXTURE_BUILTIN(draw_surface_part_ext)
{
    int32_t id;
    if (!DrawnSurface(argc, args, 0, &id)) return;
    Draw_SurfacePartExt(id, F(argc, args, 1), F(argc, args, 2), F(argc, args, 3), F(argc, args, 4), F(argc, args, 5),
                        F(argc, args, 6), F(argc, args, 7), F(argc, args, 8), Colour(argc, args, 9),
                        Real(argc, args, 10));
}

TEXTURE_BUILTIN(draw_surface_general)
{
    int32_t id;
    if (!DrawnSurface(argc, args, 0, &id)) return;
    Surface_DrawGeneral(id, F(argc, args, 1), F(argc, args, 2), F(argc, args, 3), F(argc, args, 4), F(argc, args, 5),
                        F(argc, args, 6), F(argc, args, 7), F(argc, args, 8), F(argc, args, 9),
                        Colour(argc, args, 10), Colour(argc, args, 11), Colour(argc, args, 12),
                        Colour(argc, args, 13), Real(argc, args, 14));
}

TEXTURE_BUILTIN(draw_surface_tiled)
{
    int32_t id;
    if (!DrawnSurface(argc, args, 0, &id)) return;
    float w, h;
    RoomArea(&w, &h);
    Surface_DrawTiled(id, F(argc, args, 1), F(argc, args, 2), 1.0f, 1.0f, true, true, 0.0f, 0.0f, w, h, 0xFFFFFF,
                      DrawState_GetAlpha());
}

TEXTURE_BUILTIN(draw_surface_tiled_ext)
{
    int32_t id;
    if (!DrawnSurface(argc, args, 0, &id)) return;
    float w, h;
    RoomArea(&w, &h);
    Surface_DrawTiled(id, F(argc, args, 1), F(argc, args, 2), F(argc, args, 3), F(argc, args, 4), true, true, 0.0f,
                      0.0f, w, h, Colour(argc, args, 5), Real(argc, args, 6));
}

// Copies the rectangle (sx, sy, w, h) of the source surface to (x, y) of the
// destination, clipped to both.
void CopySurfacePart(int32_t destination, int x, int y, int32_t source, int sx, int sy, int w, int h)
{
    Batch_Flush();
    SD3DTexture* dst = Surface_GetTexture(destination);
    SD3DTexture* src = Surface_GetTexture(source);
    if (dst == nullptr || src == nullptr || dst->surface == nullptr || src->surface == nullptr || !g_pD3DDevice)
        return;
    if (sx < 0) {
        w += sx;
        x -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        y -= sy;
        sy = 0;
    }
    if (x < 0) {
        w += x;
        sx -= x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        sy -= y;
        y = 0;
    }
    if (w > Texture_GetWidth(dst) - x) w = Texture_GetWidth(dst) - x;
    if (w > Texture_GetWidth(src) - sx) w = Texture_GetWidth(src) - sx;
    if (h > Texture_GetHeight(dst) - y) h = Texture_GetHeight(dst) - y;
    if (h > Texture_GetHeight(src) - sy) h = Texture_GetHeight(src) - sy;
    if (w <= 0 || h <= 0) return;
    const RECT from{sx, sy, sx + w, sy + h};
    const RECT to{x, y, x + w, y + h};
    if (SUCCEEDED(g_pD3DDevice->StretchRect(src->surface, &from, dst->surface, &to, D3DTEXF_LINEAR)))
        dst->flags |= TEXFLAG_DRAWN;
}

TEXTURE_BUILTIN(surface_copy)
{
    int32_t destination, source;
    if (!DrawnSurface(argc, args, 0, &destination) || !DrawnSurface(argc, args, 3, &source)) return;
    CopySurfacePart(destination, Real_ToInt32(Real(argc, args, 1)), Real_ToInt32(Real(argc, args, 2)), source, 0, 0,
                    Surface_GetWidth(source), Surface_GetHeight(source));
}

TEXTURE_BUILTIN(surface_copy_part)
{
    int32_t destination, source;
    if (!DrawnSurface(argc, args, 0, &destination) || !DrawnSurface(argc, args, 3, &source)) return;
    CopySurfacePart(destination, Real_ToInt32(Real(argc, args, 1)), Real_ToInt32(Real(argc, args, 2)), source,
                    Real_ToInt32(Real(argc, args, 4)), Real_ToInt32(Real(argc, args, 5)),
                    Real_ToInt32(Real(argc, args, 6)), Real_ToInt32(Real(argc, args, 7)));
}

#undef TEXTURE_BUILTIN

} // namespace TextureBuiltin

bool Surface_SetTargetDirect(int id)
{
    return Surface_PushTarget(0, id);
}

// Offers the texture and surface built-ins to the graphics family, which
// registers them in its fixed order.
void Texture_OfferBuiltins()
{
    using namespace TextureBuiltin;
    Builtin_Offer("sprite_get_uvs", sprite_get_uvs);
    Builtin_Offer("background_get_uvs", background_get_uvs);
    Builtin_Offer("font_get_uvs", font_get_uvs);
    Builtin_Offer("sprite_get_texture", sprite_get_texture);
    Builtin_Offer("background_get_texture", background_get_texture);
    Builtin_Offer("font_get_texture", font_get_texture);
    Builtin_Offer("texture_exists", texture_exists);
    Builtin_Offer("texture_set_interpolation", texture_set_interpolation);
    Builtin_Offer("texture_set_interpolation_ext", texture_set_interpolation_ext);
    Builtin_Offer("texture_set_blending", texture_set_blending);
    Builtin_Offer("texture_set_repeat", texture_set_repeat);
    Builtin_Offer("texture_set_repeat_ext", texture_set_repeat_ext);
    Builtin_Offer("texture_get_width", texture_get_width);
    Builtin_Offer("texture_get_height", texture_get_height);
    Builtin_Offer("texture_preload", texture_preload);
    Builtin_Offer("texture_set_priority", texture_set_priority);
    Builtin_Offer("surface_create", surface_create);
    Builtin_Offer("surface_create_ext", surface_create_ext);
    Builtin_Offer("surface_resize", surface_resize);
    Builtin_Offer("surface_free", surface_free);
    Builtin_Offer("surface_exists", surface_exists);
    Builtin_Offer("surface_get_width", surface_get_width);
    Builtin_Offer("surface_get_height", surface_get_height);
    Builtin_Offer("surface_get_texture", surface_get_texture);
    Builtin_Offer("surface_set_target", surface_set_target);
    Builtin_Offer("surface_set_target_ext", surface_set_target_ext);
    Builtin_Offer("surface_reset_target", surface_reset_target);
    Builtin_Offer("draw_surface", draw_surface);
    Builtin_Offer("draw_surface_ext", draw_surface_ext);
    Builtin_Offer("draw_surface_stretched", draw_surface_stretched);
    Builtin_Offer("draw_surface_stretched_ext", draw_surface_stretched_ext);
    Builtin_Offer("draw_surface_part", draw_surface_part);
    Builtin_Offer("draw_surface_part_ext", draw_surface_part_ext);
    Builtin_Offer("draw_surface_general", draw_surface_general);
    Builtin_Offer("draw_surface_tiled", draw_surface_tiled);
    Builtin_Offer("draw_surface_tiled_ext", draw_surface_tiled_ext);
    Builtin_Offer("surface_copy", surface_copy);
    Builtin_Offer("surface_copy_part", surface_copy_part);
}
