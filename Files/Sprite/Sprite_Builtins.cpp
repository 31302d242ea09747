// The sprite group of the resource built-ins: queries, editing, loading,
// copying, saving and deleting sprites by index. Queries of a missing sprite
// answer their default silently; operations on one report a non-fatal error.
#include "Files/Sprite/Sprite_Builtins.h"

#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Image.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/MemoryManager.h"

CBitmap32* SpriteCapture_Surface(int32_t surface, int32_t x, int32_t y, int32_t w, int32_t h, bool removeBackground,
                                 bool smooth, bool keepAlpha)
{
    SD3DTexture* texture = Surface_GetTexture(surface);
    // A rectangle larger than any image the runner makes is refused rather
    // than read into gigabytes of cleared pixels.
    if (texture == nullptr || !Image_SizeAllowed(w, h)) return nullptr;
    uint32_t* pixels = Texture_ReadPixels(texture, x, y, w, h);
    if (pixels == nullptr) return nullptr;
    CBitmap32* bitmap = SpriteImage_FromPixels(pixels, w, h, removeBackground, smooth, keepAlpha);
    MemoryManager_Free(pixels);
    return bitmap;
}

namespace SpriteBuiltin {

#define SPRITE_BUILTIN(name)                                                                                  \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

int32_t Index(const ScriptValue* args, int n)
{
    return Real_RoundToInt32(Arg_GetReal(args, n));
}
bool AtLeastHalf(const ScriptValue* args, int n)
{
    return Arg_GetReal(args, n) >= 0.5;
}
bool AboveHalf(const ScriptValue* args, int n)
{
    return Arg_GetReal(args, n) > 0.5;
}
void Report(const char* text)
{
    CodeError_ReportRuntime(text, false);
}
bool IsSpecial(const CSprite* sprite)
{
    return sprite->kind == SPRITE_KIND_VECTOR || sprite->kind == SPRITE_KIND_SKELETON;
}

// The numeric queries: -1 for a missing sprite.
template <int32_t (*Get)(const CSprite*)>
SPRITE_BUILTIN(Query)
{
    const CSprite* sprite = Sprite_ByIndex(Index(args, 0));
    ScriptValue_SetReal(result, sprite != nullptr ? static_cast<double>(Get(sprite)) : -1.0);
}
int32_t FrameCount(const CSprite* s) { return s->frameCount; }
int32_t Width(const CSprite* s) { return s->width; }
int32_t Height(const CSprite* s) { return s->height; }
int32_t Transparent(const CSprite* s) { return s->transparent ? 1 : 0; }
int32_t Smooth(const CSprite* s) { return s->smooth ? 1 : 0; }
int32_t Preload(const CSprite* s) { return s->preload ? 1 : 0; }
int32_t XOffset(const CSprite* s) { return s->xOrigin; }
int32_t YOffset(const CSprite* s) { return s->yOrigin; }
int32_t BBoxMode(const CSprite* s) { return s->bboxMode; }
int32_t BBoxLeft(const CSprite* s) { return s->bboxLeft; }
int32_t BBoxRight(const CSprite* s) { return s->bboxRight; }
int32_t BBoxTop(const CSprite* s) { return s->bboxTop; }
int32_t BBoxBottom(const CSprite* s) { return s->bboxBottom; }
int32_t Precise(const CSprite* s) { return s->precise ? 1 : 0; }

SPRITE_BUILTIN(sprite_exists)
{
    ScriptValue_SetReal(result, Sprite_IsValid(Index(args, 0)) ? 1.0 : 0.0);
}

SPRITE_BUILTIN(sprite_get_name)
{
    ScriptValue_SetString(result, Sprite_NameOf(Index(args, 0)));
}

SPRITE_BUILTIN(sprite_collision_mask)
{
    ScriptValue_SetReal(result, 0.0);
    CSprite* sprite = Sprite_ByIndex(Index(args, 0));
    if (sprite == nullptr) return Report("Trying to set collision mask of non-existing sprite.");
    if (IsSpecial(sprite)) return Report("sprite_collision_mask: not supported for vector sprites");
    sprite->precise = true;
    const SIntRect rect{Index(args, 3), Index(args, 4), Index(args, 5), Index(args, 6)};
    sprite->SetCollisionMask(AboveHalf(args, 1), Index(args, 2), rect, Index(args, 7), Index(args, 8));
}

// The cache sizes and texture entries of other platforms: nothing to do here.
SPRITE_BUILTIN(NothingZero)
{
    ScriptValue_SetReal(result, 0.0);
}

SPRITE_BUILTIN(sprite_set_offset)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t index = Index(args, 0);
    CSprite* sprite = Sprite_ByIndex(index);
    if (sprite == nullptr) return;
    sprite->xOrigin = Index(args, 1);
    sprite->yOrigin = Index(args, 2);
    // Drawing culls by the distance from the origin to the farthest corner.
    sprite->ComputeRadius();
    Sprite_InvalidateInstanceBoxes(index);
}

SPRITE_BUILTIN(sprite_set_bbox_mode)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t index = Index(args, 0);
    CSprite* sprite = Sprite_ByIndex(index);
    if (sprite == nullptr) return;
    sprite->SetBoundingBoxMode(Index(args, 1));
    Sprite_InvalidateInstanceBoxes(index);
}

SPRITE_BUILTIN(sprite_set_bbox)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t index = Index(args, 0);
    CSprite* sprite = Sprite_ByIndex(index);
    if (sprite == nullptr) return;
    sprite->SetBoundingBox(Index(args, 1), Index(args, 2), Index(args, 3), Index(args, 4));
    Sprite_InvalidateInstanceBoxes(index);
}

SPRITE_BUILTIN(sprite_set_precise)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t index = Index(args, 0);
    CSprite* sprite = Sprite_ByIndex(index);
    if (sprite == nullptr) return;
    const bool on = AtLeastHalf(args, 1);
    if (on && IsSpecial(sprite) && !sprite->hasMasks)
        return Report("sprite_set_precise: can't set precise collision on vector sprite with no collision masks "
                      "generated");
    sprite->SetPrecise(on);
    Sprite_InvalidateInstanceBoxes(index);
}

SPRITE_BUILTIN(sprite_set_alpha_from_sprite)
{
    ScriptValue_SetReal(result, 0.0);
    CSprite* sprite = Sprite_ByIndex(Index(args, 0));
    const CSprite* source = Sprite_ByIndex(Index(args, 1));
    if (sprite == nullptr || source == nullptr) return;
    if (IsSpecial(sprite))
        return Report("sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to change is a vector "
                      "sprite");
    if (IsSpecial(source))
        return Report("sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to derive "
                      "transparency from is a vector sprite");
    sprite->SetAlphaFromSprite(source);
}

SPRITE_BUILTIN(sprite_add)
{
    ScriptValue_SetReal(result, -1.0);
    const char* name = Arg_GetString(args, 0);
    int32_t index = -1;
    if (argc >= 8)
        index = Sprite_Add(name, Index(args, 1), AtLeastHalf(args, 2), AtLeastHalf(args, 3), AboveHalf(args, 4),
                           AboveHalf(args, 5), Index(args, 6), Index(args, 7));
    else
        index = Sprite_Add(name, Index(args, 1), false, AtLeastHalf(args, 2), AboveHalf(args, 3), false,
                           Index(args, 4), Index(args, 5));
    ScriptValue_SetReal(result, static_cast<double>(index));
}

SPRITE_BUILTIN(sprite_add_alpha)
{
    ScriptValue_SetReal(result, -1.0);
    const int32_t index = Sprite_AddAlpha(Arg_GetString(args, 0), Index(args, 1), AtLeastHalf(args, 2),
                                          AboveHalf(args, 3), Index(args, 4), Index(args, 5));
    ScriptValue_SetReal(result, static_cast<double>(index));
}

SPRITE_BUILTIN(sprite_replace_alpha)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t index = Index(args, 0);
    if (!Sprite_IsValid(index)) return Report("Trying to replace non-existing sprite.");
    const bool ok = Sprite_ReplaceAlpha(index, Arg_GetString(args, 1), Index(args, 2), AtLeastHalf(args, 3),
                                        AboveHalf(args, 4), Index(args, 5), Index(args, 6));
    ScriptValue_SetReal(result, ok ? 1.0 : 0.0);
}

// The new sprite's index is the result whether or not a bitmap came.
void CreateFrom(ScriptValue* result, CBitmap32* bitmap, bool precise, bool transparent, bool smooth, bool preload,
                int32_t xOrigin, int32_t yOrigin)
{
    const int32_t index = Sprite_CreateEmpty();
    ScriptValue_SetReal(result, static_cast<double>(index));
    if (bitmap != nullptr)
        Sprite_ByIndex(index)->CreateFromBitmap(bitmap, precise, transparent, smooth, preload, xOrigin, yOrigin);
}

SPRITE_BUILTIN(sprite_create_from_screen)
{
    const int32_t x = Index(args, 0), y = Index(args, 1), w = Index(args, 2), h = Index(args, 3);
    if (argc >= 10) {
        const bool transparent = AboveHalf(args, 5), smooth = AboveHalf(args, 6);
        CreateFrom(result, SpriteCapture_Screen(x, y, w, h, transparent, smooth, false), AboveHalf(args, 4),
                   transparent, smooth, AboveHalf(args, 7), Index(args, 8), Index(args, 9));
        return;
    }
    const bool removeBack = AboveHalf(args, 4), smooth = AboveHalf(args, 5);
    CreateFrom(result, SpriteCapture_Screen(x, y, w, h, removeBack, smooth, !removeBack), true, removeBack, smooth,
               true, Index(args, 6), Index(args, 7));
}

SPRITE_BUILTIN(sprite_create_from_surface)
{
    const int32_t surface = Index(args, 0);
    const int32_t x = Index(args, 1), y = Index(args, 2), w = Index(args, 3), h = Index(args, 4);
    if (argc >= 11) {
        const bool transparent = AboveHalf(args, 6), smooth = AboveHalf(args, 7);
        CreateFrom(result, SpriteCapture_Surface(surface, x, y, w, h, transparent, smooth, true), AboveHalf(args, 5),
                   transparent, smooth, AboveHalf(args, 8), Index(args, 9), Index(args, 10));
        return;
    }
    const bool removeBack = AboveHalf(args, 5), smooth = AboveHalf(args, 6);
    CreateFrom(result, SpriteCapture_Surface(surface, x, y, w, h, removeBack, smooth, !removeBack), true, removeBack,
               smooth, false, Index(args, 7), Index(args, 8));
}

SPRITE_BUILTIN(sprite_add_from_screen)
{
    ScriptValue_SetReal(result, 0.0);
    CSprite* sprite = Sprite_ByIndex(Index(args, 0));
    if (sprite == nullptr) return Report("Trying to add to non-existing sprite.");
    if (IsSpecial(sprite)) return Report("sprite_add_from_screen: not supported with vector sprites");
    // The legacy form (5 arguments) has no flags.
    const bool removeBack = argc >= 7 && AboveHalf(args, 5), smooth = argc >= 7 && AboveHalf(args, 6);
    sprite->AddFrameFromBitmap(SpriteCapture_Screen(Index(args, 1), Index(args, 2), Index(args, 3), Index(args, 4),
                                                    removeBack, smooth, !removeBack));
}

SPRITE_BUILTIN(sprite_add_from_surface)
{
    ScriptValue_SetReal(result, 0.0);
    CSprite* sprite = Sprite_ByIndex(Index(args, 0));
    if (sprite == nullptr) return Report("Trying to add to non-existing sprite.");
    if (IsSpecial(sprite)) return Report("sprite_add_from_surface: not supported with vector sprites");
    // The legacy form (6 arguments) has no flags.
    const bool removeBack = argc >= 8 && AboveHalf(args, 6), smooth = argc >= 8 && AboveHalf(args, 7);
    sprite->AddFrameFromBitmap(SpriteCapture_Surface(Index(args, 1), Index(args, 2), Index(args, 3), Index(args, 4),
                                                     Index(args, 5), removeBack, smooth, !removeBack));
}

SPRITE_BUILTIN(sprite_replace)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t index = Index(args, 0);
    if (!Sprite_IsValid(index)) return Report("Trying to replace non-existing sprite.");
    if (argc != 7 && argc != 9) return Report("sprite_replace: illegal argument count");
    for (int i = 0; i < argc; ++i) {
        const bool text = args[i].Kind() == KIND_STRING;
        if (text != (i == 1)) return Report("sprite_replace: illegal argument type");
    }
    bool ok = false;
    if (argc == 9)
        ok = Sprite_ReplaceFromFile(index, args[1].str, Index(args, 2), AtLeastHalf(args, 3), AtLeastHalf(args, 4),
                                    AboveHalf(args, 5), AboveHalf(args, 6), Index(args, 7), Index(args, 8));
    else
        ok = Sprite_ReplaceFromFile(index, args[1].str, Index(args, 2), true, AboveHalf(args, 3), AboveHalf(args, 4),
                                    true, Index(args, 5), Index(args, 6));
    ScriptValue_SetReal(result, ok ? 1.0 : 0.0);
}

SPRITE_BUILTIN(Unsupported)
{
    DebugConsole.Output("unsupported function");
    ScriptValue_SetReal(result, -1.0);
}

SPRITE_BUILTIN(sprite_delete)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t index = Index(args, 0);
    if (!Sprite_IsValid(index)) return Report("Trying to delete non-existing sprite.");
    ScriptValue_SetReal(result, Sprite_Delete(index) ? 1.0 : 0.0);
}

SPRITE_BUILTIN(sprite_duplicate)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t index = Index(args, 0);
    const CSprite* sprite = Sprite_ByIndex(index);
    if (sprite == nullptr) return Report("Trying to duplicate non-existing sprite.");
    if (sprite->kind == SPRITE_KIND_VECTOR) return Report("sprite_duplicate: not supported for vector sprites");
    if (sprite->kind == SPRITE_KIND_SKELETON)
        return Report("sprite_duplicate: not supported for skeleton based sprites");
    ScriptValue_SetReal(result, static_cast<double>(Sprite_Duplicate(index)));
}

// The checks shared by sprite_assign and sprite_merge, in their order; the
// texts of each built-in in order: missing destination, missing source,
// vector destination, vector source, skeleton destination, skeleton source.
bool CheckPair(const CSprite* destination, const CSprite* source, const char* const texts[6])
{
    if (destination == nullptr) return Report(texts[0]), false;
    if (source == nullptr) return Report(texts[1]), false;
    if (destination->kind == SPRITE_KIND_VECTOR) return Report(texts[2]), false;
    if (source->kind == SPRITE_KIND_VECTOR) return Report(texts[3]), false;
    if (destination->kind == SPRITE_KIND_SKELETON) return Report(texts[4]), false;
    if (source->kind == SPRITE_KIND_SKELETON) return Report(texts[5]), false;
    return true;
}

SPRITE_BUILTIN(sprite_assign)
{
    ScriptValue_SetReal(result, 0.0);
    static const char* const texts[6] = {
        "Cannot assign to non-existing sprite",
        "Cannot assign from non-existing sprite",
        "sprite_assign: not supported for vector sprites - destination sprite is a vector sprite",
        "sprite_assign: not supported for vector sprites - source sprite is a vector sprite",
        "sprite_assign: not supported for skeleton based sprites - destination sprite is a skeleton sprite",
        "sprite_assign: not supported for skeleton based sprites - source sprite is a skeleton sprite",
    };
    const int32_t destination = Index(args, 0), source = Index(args, 1);
    if (!CheckPair(Sprite_ByIndex(destination), Sprite_ByIndex(source), texts)) return;
    if (!Sprite_Assign(destination, source)) Report("Error assigning a sprite.");
}

SPRITE_BUILTIN(sprite_merge)
{
    ScriptValue_SetReal(result, 0.0);
    static const char* const texts[6] = {
        "Trying to merge to non-existing sprite.",
        "Trying to merge from non-existing sprite.",
        "sprite_merge: not supported for vector sprites - destination sprite is a vector sprite",
        "sprite_merge: not supported for vector sprites - source sprite is a vector sprite",
        "sprite_merge: not supported for skeleton based sprites - destination sprite is a skeleton sprite",
        "sprite_merge: not supported for skeleton based sprites - source sprite is a skeleton sprite",
    };
    CSprite* destination = Sprite_ByIndex(Index(args, 0));
    const CSprite* source = Sprite_ByIndex(Index(args, 1));
    if (!CheckPair(destination, source, texts)) return;
    destination->Merge(source);
}

// The checks of sprite_save and sprite_save_strip; the file name or null.
const char* SaveTarget(const CSprite* sprite, const ScriptValue* args, int nameArg, const char* specialText)
{
    if (sprite == nullptr) return Report("Trying to save non-existing sprite bitmap."), nullptr;
    const char* name = args[nameArg].Kind() == KIND_STRING ? args[nameArg].str : nullptr;
    if (name == nullptr || name[0] == 0) return Report("Trying to save sprite bitmap to empty image file name."), nullptr;
    if (IsSpecial(sprite)) return Report(specialText), nullptr;
    return name;
}

SPRITE_BUILTIN(sprite_save)
{
    ScriptValue_SetReal(result, 0.0);
    const CSprite* sprite = Sprite_ByIndex(Index(args, 0));
    const char* name = SaveTarget(sprite, args, 2, "sprite_save: not supported for vector sprites");
    if (name == nullptr) return;
    CBitmap32* bitmap = sprite->GetFrameBitmap(Index(args, 1));
    if (bitmap == nullptr) {
        DebugConsole.Output("sprite_save() failed - no bitmap data available\n");
        return;
    }
    // Frames have the sprite's size; the bitmap's own size keeps a damaged
    // frame from being read past its end.
    SpriteSave_WritePng(name, bitmap->GetData(), bitmap->GetWidth(), bitmap->GetHeight());
    delete bitmap;
}

SPRITE_BUILTIN(sprite_save_strip)
{
    ScriptValue_SetReal(result, 0.0);
    const CSprite* sprite = Sprite_ByIndex(Index(args, 0));
    const char* name = SaveTarget(sprite, args, 1, "sprite_save_strip: not supported for vector sprites");
    if (name == nullptr || sprite->frameCount <= 0) return;
    const int32_t w = sprite->width, h = sprite->height, frames = sprite->frameCount;
    if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * frames * h > INT32_MAX / 4) return;
    std::vector<uint32_t> strip(static_cast<size_t>(w) * frames * h, 0xFF000000u);
    for (int32_t f = 0; f < frames; ++f) {
        const CBitmap32* frame = sprite->bitmaps != nullptr && f < sprite->bitmapCount ? sprite->bitmaps[f] : nullptr;
        if (frame == nullptr || !frame->IsValid()) {
            DebugConsole.Output("sprite_save_strip() failed - Missing bitmap data\n");
            return;
        }
        const int32_t cw = frame->GetWidth() < w ? frame->GetWidth() : w;
        const int32_t ch = frame->GetHeight() < h ? frame->GetHeight() : h;
        for (int32_t y = 0; y < ch; ++y)
            for (int32_t x = 0; x < cw; ++x)
                strip[static_cast<size_t>(y) * w * frames + static_cast<size_t>(f) * w + x] =
                    frame->GetData()[static_cast<size_t>(y) * frame->GetWidth() + x];
    }
    SpriteSave_WritePng(name, strip.data(), w * frames, h);
}

} // namespace SpriteBuiltin

void ResourceSprite_Register()
{
    using namespace SpriteBuiltin;
    const bool legacy = g_RunnerFormat < 800;
    Function_Add("sprite_exists", sprite_exists, 1);
    Function_Add("sprite_get_name", sprite_get_name, 1);
    Function_Add("sprite_name", sprite_get_name, 1);
    Function_Add("sprite_get_number", Query<FrameCount>, 1);
    Function_Add("sprite_get_width", Query<Width>, 1);
    Function_Add("sprite_get_height", Query<Height>, 1);
    Function_Add("sprite_get_transparent", Query<Transparent>, 1);
    Function_Add("sprite_get_smooth", Query<Smooth>, 1);
    Function_Add("sprite_get_preload", Query<Preload>, 1);
    Function_Add("sprite_get_xoffset", Query<XOffset>, 1);
    Function_Add("sprite_get_yoffset", Query<YOffset>, 1);
    Function_Add("sprite_get_bbox_mode", Query<BBoxMode>, 1);
    Function_Add("sprite_get_bbox_left", Query<BBoxLeft>, 1);
    Function_Add("sprite_get_bbox_right", Query<BBoxRight>, 1);
    Function_Add("sprite_get_bbox_top", Query<BBoxTop>, 1);
    Function_Add("sprite_get_bbox_bottom", Query<BBoxBottom>, 1);
    Function_Add("sprite_get_precise", Query<Precise>, 1);
    Function_Add("sprite_collision_mask", sprite_collision_mask, 9);
    Function_Add("sprite_set_cache_size", NothingZero, 2);
    Function_Add("sprite_set_cache_size_ext", NothingZero, 3);
    Function_Add("font_set_cache_size", NothingZero, 2);
    Function_Add("sprite_get_tpe", NothingZero, 2);
    Function_Add("sprite_set_offset", sprite_set_offset, 3);
    Function_Add("sprite_set_bbox_mode", sprite_set_bbox_mode, 2);
    Function_Add("sprite_set_bbox", sprite_set_bbox, 5);
    Function_Add("sprite_set_precise", sprite_set_precise, 2);
    Function_Add("sprite_set_alpha_from_sprite", sprite_set_alpha_from_sprite, 2);
    Function_Add("sprite_add", sprite_add, legacy ? 8 : 6);
    Function_Add("sprite_create_from_screen", sprite_create_from_screen, legacy ? 10 : 8);
    Function_Add("sprite_add_from_screen", sprite_add_from_screen, legacy ? 5 : 7);
    Function_Add("sprite_create_from_surface", sprite_create_from_surface, legacy ? 11 : 9);
    Function_Add("sprite_add_from_surface", sprite_add_from_surface, legacy ? 6 : 8);
    Function_Add("sprite_replace", sprite_replace, legacy ? 9 : 7);
    if (legacy) {
        Function_Add("sprite_add_alpha", sprite_add_alpha, 6);
        Function_Add("sprite_replace_alpha", sprite_replace_alpha, 7);
    } else {
        Function_Add("sprite_add_sprite", Unsupported, 1);
        Function_Add("sprite_replace_sprite", Unsupported, 2);
        Function_Add("sprite_save_strip", sprite_save_strip, 2);
    }
    Function_Add("sprite_delete", sprite_delete, 1);
    Function_Add("sprite_duplicate", sprite_duplicate, 1);
    Function_Add("sprite_assign", sprite_assign, 2);
    Function_Add("sprite_merge", sprite_merge, 2);
    Function_Add("sprite_save", sprite_save, 3);
}
