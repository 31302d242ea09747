// The sprite and background drawing built-ins and draw_self: each checks the
// resource, fills in the defaults of its short form (scale 1, white, the
// current draw alpha, the running room's size for tiling) and calls one
// drawing operation of the resource.
#include <cmath>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics/Graphics_Register.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Draw.h"
#include "Files/Sprite/Sprite_Main.h"

// g_DrawingInstance (the instance whose sprite is being drawn) is defined
// with the room drawing.

namespace {

constexpr uint32_t kDrawWhite = 0xFFFFFF;

void SpriteDrawSelf(const CSprite* sprite, CObjectInstance* inst)
{
    g_DrawingInstance = inst;
    sprite->DrawTransformed(static_cast<int32_t>(std::floor(inst->image_index)), inst->x, inst->y, inst->image_xscale,
                            inst->image_yscale, inst->image_angle, inst->image_blend, inst->image_alpha);
    g_DrawingInstance = nullptr;
}

} // namespace

void Draw_Self(CObjectInstance* inst)
{
    if (inst == nullptr) return;
    const CSprite* sprite = Sprite_ByIndex(inst->sprite_index);
    if (sprite == nullptr) {
        CodeError_ReportRuntime("Trying to draw non-existing sprite.", false);
        return;
    }
    SpriteDrawSelf(sprite, inst);
}

void Draw_SpriteExt(CObjectInstance* inst, int32_t sprite, int32_t subImage, float x, float y, float xscale,
                    float yscale, float angle, uint32_t colour, double alpha)
{
    const CSprite* s = Sprite_ByIndex(sprite);
    if (s == nullptr) return;
    if (subImage < 0 && inst != nullptr) subImage = Real_ToInt32(inst->image_index);
    s->DrawTransformed(subImage, x, y, xscale, yscale, angle, colour, alpha);
}

namespace SpriteDrawBuiltin {

#define SPRITE_DRAW_BUILTIN(name)                                                                    \
    void name([[maybe_unused]] ScriptValue* result, [[maybe_unused]] CObjectInstance* self, CObjectInstance*, \
              [[maybe_unused]] int argc, [[maybe_unused]] ScriptValue* args)

float F(const ScriptValue* args, int n)
{
    return static_cast<float>(Arg_GetReal(args, n));
}
double D(const ScriptValue* args, int n)
{
    return Arg_GetReal(args, n);
}
uint32_t Colour(const ScriptValue* args, int n)
{
    return static_cast<uint32_t>(Real_RoundToInt32(Arg_GetReal(args, n)));
}

// The sprite of argument 0 (truncated), or null after the report.
const CSprite* SpriteArg(const ScriptValue* args)
{
    const CSprite* sprite = Sprite_ByIndex(Real_ToInt32(Arg_GetReal(args, 0)));
    if (sprite == nullptr) CodeError_ReportRuntime("Trying to draw non-existing sprite.", false);
    return sprite;
}

// The sub-image of argument 1: floor of the value in single precision; a
// negative one is the calling instance's image_index, floored.
int32_t SubImage(const ScriptValue* args, const CObjectInstance* self)
{
    const float value = static_cast<float>(Arg_GetReal(args, 1));
    if (value < 0.0f) return self != nullptr ? Real_ToInt32(std::floor(self->image_index)) : 0;
    return Real_ToInt32(std::floor(value));
}

// Vector and skeleton sprites are refused by the part, general and corner forms.
bool Refused(const CSprite* sprite, const char* vectorText, const char* skeletonText)
{
    if (sprite->kind == SPRITE_KIND_VECTOR) return CodeError_ReportRuntime(vectorText, false), true;
    if (sprite->kind == SPRITE_KIND_SKELETON) return CodeError_ReportRuntime(skeletonText, false), true;
    return false;
}

void RoomSize(float* w, float* h)
{
    *w = g_CurrentRoom != nullptr ? static_cast<float>(g_CurrentRoom->width) : 0.0f;
    *h = g_CurrentRoom != nullptr ? static_cast<float>(g_CurrentRoom->height) : 0.0f;
}

SPRITE_DRAW_BUILTIN(draw_self)
{
    if (self == nullptr) return;
    Draw_Self(self);
}

SPRITE_DRAW_BUILTIN(draw_sprite)
{
    if (const CSprite* s = SpriteArg(args)) s->DrawSimple(SubImage(args, self), F(args, 2), F(args, 3));
}

SPRITE_DRAW_BUILTIN(draw_sprite_ext)
{
    if (const CSprite* s = SpriteArg(args))
        s->DrawTransformed(SubImage(args, self), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                           Colour(args, 7), D(args, 8));
}

SPRITE_DRAW_BUILTIN(draw_sprite_stretched)
{
    if (const CSprite* s = SpriteArg(args))
        s->DrawStretched(SubImage(args, self), F(args, 2), F(args, 3), F(args, 4), F(args, 5), kDrawWhite,
                         DrawState_GetAlpha());
}

SPRITE_DRAW_BUILTIN(draw_sprite_stretched_ext)
{
    if (const CSprite* s = SpriteArg(args))
        s->DrawStretched(SubImage(args, self), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Colour(args, 6),
                         D(args, 7));
}

SPRITE_DRAW_BUILTIN(draw_sprite_tiled)
{
    const CSprite* s = SpriteArg(args);
    if (s == nullptr) return;
    float w = 0, h = 0;
    RoomSize(&w, &h);
    s->DrawTiled(SubImage(args, self), F(args, 2), F(args, 3), 1, 1, true, true, 0, 0, w, h, kDrawWhite,
                 DrawState_GetAlpha());
}

SPRITE_DRAW_BUILTIN(draw_sprite_tiled_ext)
{
    const CSprite* s = SpriteArg(args);
    if (s == nullptr) return;
    float w = 0, h = 0;
    RoomSize(&w, &h);
    s->DrawTiled(SubImage(args, self), F(args, 2), F(args, 3), F(args, 4), F(args, 5), true, true, 0, 0, w, h,
                 Colour(args, 6), D(args, 7));
}

SPRITE_DRAW_BUILTIN(draw_sprite_part)
{
    const CSprite* s = SpriteArg(args);
    if (s == nullptr || Refused(s, "draw_sprite_part: not supported for vector sprites",
                                "draw_sprite_part: not supported for skeleton based sprites"))
        return;
    s->DrawPart(SubImage(args, self), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), 1, 1,
                kDrawWhite, DrawState_GetAlpha());
}

SPRITE_DRAW_BUILTIN(draw_sprite_part_ext)
{
    const CSprite* s = SpriteArg(args);
    if (s == nullptr || Refused(s, "draw_sprite_part_ext: not supported for vector sprites",
                                "draw_sprite_part_ext: not supported for skeleton based sprites"))
        return;
    s->DrawPart(SubImage(args, self), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                F(args, 8), F(args, 9), Colour(args, 10), D(args, 11));
}

SPRITE_DRAW_BUILTIN(draw_sprite_general)
{
    const CSprite* s = SpriteArg(args);
    if (s == nullptr || Refused(s, "draw_sprite_general: not supported for vector sprites",
                                "draw_sprite_general: not supported for skeleton based sprites"))
        return;
    s->DrawGeneral(SubImage(args, self), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                   F(args, 8), F(args, 9), F(args, 10), Colour(args, 11), Colour(args, 12), Colour(args, 13),
                   Colour(args, 14), D(args, 15));
}

SPRITE_DRAW_BUILTIN(draw_sprite_pos)
{
    const CSprite* s = SpriteArg(args);
    if (s == nullptr || Refused(s, "draw_sprite_pos: not supported for vector sprites",
                                "draw_sprite_pos: not supported for skeleton based sprites"))
        return;
    s->DrawCorners(Real_ToInt32(Arg_GetReal(args, 1)), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                   F(args, 7), F(args, 8), F(args, 9), 0xFFFFFFFFu, D(args, 10));
}

// The background of argument 0 (rounded), or null after the report.
const CBackgroundImage* BackgroundArg(const ScriptValue* args)
{
    const CBackgroundImage* background = Background_ByIndex(Real_RoundToInt32(Arg_GetReal(args, 0)));
    if (background == nullptr) CodeError_ReportRuntime("Trying to draw non-existing background.", false);
    return background;
}

SPRITE_DRAW_BUILTIN(draw_background)
{
    if (const CBackgroundImage* b = BackgroundArg(args)) b->DrawSimple(F(args, 1), F(args, 2));
}

SPRITE_DRAW_BUILTIN(draw_background_ext)
{
    if (const CBackgroundImage* b = BackgroundArg(args))
        b->DrawTransformed(F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Colour(args, 6), D(args, 7));
}

SPRITE_DRAW_BUILTIN(draw_background_stretched)
{
    if (const CBackgroundImage* b = BackgroundArg(args))
        b->DrawStretched(F(args, 1), F(args, 2), F(args, 3), F(args, 4), kDrawWhite, DrawState_GetAlpha());
}

SPRITE_DRAW_BUILTIN(draw_background_stretched_ext)
{
    if (const CBackgroundImage* b = BackgroundArg(args))
        b->DrawStretched(F(args, 1), F(args, 2), F(args, 3), F(args, 4), Colour(args, 5), D(args, 6));
}

SPRITE_DRAW_BUILTIN(draw_background_part)
{
    if (const CBackgroundImage* b = BackgroundArg(args))
        b->DrawPart(F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), 1, 1, kDrawWhite,
                    DrawState_GetAlpha());
}

SPRITE_DRAW_BUILTIN(draw_background_part_ext)
{
    if (const CBackgroundImage* b = BackgroundArg(args))
        b->DrawPart(F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), F(args, 8),
                    Colour(args, 9), D(args, 10));
}

SPRITE_DRAW_BUILTIN(draw_background_general)
{
    if (const CBackgroundImage* b = BackgroundArg(args))
        b->DrawGeneral(F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), F(args, 8),
                       F(args, 9), Colour(args, 10), Colour(args, 11), Colour(args, 12), Colour(args, 13),
                       D(args, 14));
}

SPRITE_DRAW_BUILTIN(draw_background_tiled)
{
    const CBackgroundImage* b = BackgroundArg(args);
    if (b == nullptr) return;
    float w = 0, h = 0;
    RoomSize(&w, &h);
    b->DrawTiled(F(args, 1), F(args, 2), 1, 1, true, true, 0, 0, w, h, kDrawWhite, DrawState_GetAlpha());
}

SPRITE_DRAW_BUILTIN(draw_background_tiled_ext)
{
    const CBackgroundImage* b = BackgroundArg(args);
    if (b == nullptr) return;
    float w = 0, h = 0;
    RoomSize(&w, &h);
    b->DrawTiled(F(args, 1), F(args, 2), F(args, 3), F(args, 4), true, true, 0, 0, w, h, Colour(args, 5),
                 D(args, 6));
}

} // namespace SpriteDrawBuiltin

void SpriteDraw_OfferBuiltins()
{
    using namespace SpriteDrawBuiltin;
    Builtin_Offer("draw_self", draw_self);
    Builtin_Offer("draw_sprite", draw_sprite);
    Builtin_Offer("draw_sprite_ext", draw_sprite_ext);
    Builtin_Offer("draw_sprite_pos", draw_sprite_pos);
    Builtin_Offer("draw_sprite_stretched", draw_sprite_stretched);
    Builtin_Offer("draw_sprite_stretched_ext", draw_sprite_stretched_ext);
    Builtin_Offer("draw_sprite_part", draw_sprite_part);
    Builtin_Offer("draw_sprite_part_ext", draw_sprite_part_ext);
    Builtin_Offer("draw_sprite_general", draw_sprite_general);
    Builtin_Offer("draw_sprite_tiled", draw_sprite_tiled);
    Builtin_Offer("draw_sprite_tiled_ext", draw_sprite_tiled_ext);
    Builtin_Offer("draw_background", draw_background);
    Builtin_Offer("draw_background_ext", draw_background_ext);
    Builtin_Offer("draw_background_stretched", draw_background_stretched);
    Builtin_Offer("draw_background_stretched_ext", draw_background_stretched_ext);
    Builtin_Offer("draw_background_part", draw_background_part);
    Builtin_Offer("draw_background_part_ext", draw_background_part_ext);
    Builtin_Offer("draw_background_general", draw_background_general);
    Builtin_Offer("draw_background_tiled", draw_background_tiled);
    Builtin_Offer("draw_background_tiled_ext", draw_background_tiled_ext);
}
