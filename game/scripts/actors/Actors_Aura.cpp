// The auras an actor shows: a list of up to 11 aura ids, and the ring of
// small images drawn under the actor for the current one, tinted in the
// aura's colour and blended additively; some auras light the actor too.
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kAuraEntries = 11;

enum class AuraStyle { None, Shield, Damage, Misc, Thorns };

// How one aura id looks. A colour of -1 is the one mixed at drawing time
// (white with a little blue).
struct AuraLook {
    double colour;
    int image;
    int count;
    AuraStyle style;
    bool light;
    double light0, light1, light2;
};

constexpr double kMixedColour = -1;

AuraLook LookOf(int aura)
{
    using S = AuraStyle;
    constexpr double red = 18175, blue = 16760320, cyan = 15138560, olive = 3323308, gold = 55295;
    constexpr double silver = 11975847, dark = 2370871, white = 16777215, pure = 255;
    switch (aura) {
    case 1: return {red, 0, 6, S::Shield, true, 3, 0, 0};
    case 2: return {blue, 1, 6, S::Shield, true, 1, 0, 0};
    case 3: return {cyan, 2, 6, S::Shield, true, 6, 0, 0};
    case 4: return {olive, 3, 6, S::Shield, true, 0, 6, 0.03};
    case 5: return {gold, 4, 6, S::Shield, true, 0, 6, 0.1};
    case 6: return {silver, 5, 6, S::Shield, true, 0, 0, 0};
    case 7: return {silver, 0, 12, S::Thorns, false, 0, 0, 0};
    case 8: return {gold, 0, 6, S::Misc, false, 0, 0, 0};
    case 9: return {cyan, 1, 6, S::Misc, false, 0, 0, 0};
    case 10: return {red, 2, 6, S::Misc, false, 0, 0, 0};
    case 12: return {red, 4, 6, S::Misc, false, 0, 0, 0};
    case 13: return {65280, 17, 3, S::Misc, false, 0, 0, 0};
    case 14: return {cyan, 6, 6, S::Misc, false, 0, 0, 0};
    case 15: return {red, 0, 12, S::Thorns, false, 0, 0, 0};
    case 16: return {red, 0, 6, S::Damage, true, 3, 0, 0};
    case 17: return {gold, 4, 6, S::Damage, true, 0, 6, 0.1};
    case 18: return {blue, 1, 6, S::Damage, true, 1, 0, 0};
    case 19: return {cyan, 2, 6, S::Damage, true, 6, 0, 0};
    case 20: return {olive, 3, 6, S::Damage, true, 0, 6, 0.03};
    case 21: return {dark, 6, 6, S::Damage, true, 0, 0, 0};
    case 22: return {silver, 5, 6, S::Damage, true, 0, 0, 0};
    case 23: return {dark, 6, 6, S::Shield, true, 0, 0, 0};
    case 24: return {white, 9, 6, S::Misc, false, 0, 0, 0};
    case 25: return {blue, 10, 6, S::Misc, false, 0, 0, 0};
    case 26: return {red, 11, 6, S::Misc, false, 0, 0, 0};
    case 27: return {white, 12, 6, S::Misc, false, 0, 0, 0};
    case 28: return {cyan, 8, 6, S::Misc, false, 0, 0, 0};
    case 29: return {red, 7, 6, S::Misc, false, 0, 0, 0};
    case 30: return {pure, 0, 6, S::Misc, false, 0, 0, 0};
    case 31: return {pure, 13, 6, S::Misc, false, 0, 0, 0};
    case 32: return {pure, 14, 6, S::Misc, false, 0, 0, 0};
    case 33: return {kMixedColour, 15, 6, S::Misc, false, 0, 0, 0};
    case 34: return {red, 16, 6, S::Misc, false, 0, 0, 0};
    case 36: return {32768, 18, 4, S::Misc, false, 0, 0, 0};
    case 37: return {16776960, 19, 5, S::Misc, false, 0, 0, 0};
    default: return {0, 0, 6, S::None, false, 0, 0, 0};   // 11, 35 and unknown ids draw nothing
    }
}

} // namespace

// Shows argument0 too: written into the first empty entry; with every entry
// taken the request is ignored.
QVX_SCRIPT(auraAddVisual)
{
    Slot effects = Self(I::auraEffect);
    for (int i = 0; i < kAuraEntries; ++i) {
        if (Truth(effects.At(i).AsReal())) continue;
        effects.SetAt(i, Arg(0));
        break;
    }
    return 0;
}

// Stops showing argument0 (its first entry only), or every aura for -3.
QVX_SCRIPT(auraClearVisual)
{
    Slot effects = Self(I::auraEffect);
    const Real aura = ArgReal(0);
    for (int i = 0; i < kAuraEntries; ++i) {
        if (aura == Real(-3)) {
            effects.SetAt(i, 0);
        } else if (effects.At(i).AsReal() == aura) {
            effects.SetAt(i, 0);
            break;
        }
    }
    return 0;
}

// Draws the ring of aura argument0 under the actor, turning it by one
// degree per frame.
QVX_SCRIPT(actorDrawAura)
{
    Self(I::auraRot) += Real(1);
    if (Self(I::auraRot).AsReal() >= 360) Self(I::auraRot) = 0;

    const Real aura = ArgReal(0);
    const AuraLook look = aura == Real(std::nearbyint(aura.d)) ? LookOf(ToInt(aura)) : LookOf(0);
    if (look.style != AuraStyle::None) {
        if (look.colour == kMixedColour)
            Self(I::auraCol) = Call(F::merge_colour, {16777215, 16711680, 0.8});
        else
            Self(I::auraCol) = look.colour;
        Self(I::auraImg) = look.image;
        if (look.light)
            CallScript(qvx_Script_lightIni,
                       {1, 48, Self(I::auraCol), 1, look.light0, look.light1, look.light2});

        int sprite = ids::sprite::spr_aura_misc;
        double radius = 16;
        double alphaCap = 0.8;
        if (look.style == AuraStyle::Shield) {
            sprite = ids::sprite::spr_aura_shield;
            radius = 12;
        } else if (look.style == AuraStyle::Damage) {
            sprite = ids::sprite::spr_aura_dam;
            radius = 12;
        } else if (look.style == AuraStyle::Thorns) {
            sprite = ids::sprite::spr_aura_thorns;
            alphaCap = 0.7;
        }

        Call(F::draw_set_blend_mode, {1});
        Real angle = Self(I::auraRot).AsReal();
        const Value image = Self(I::auraImg);
        const Value colour = Self(I::auraCol);
        for (int k = 0; k < look.count; ++k) {
            const Real alpha = Call(F::min, {Get(B::image_alpha), alphaCap}).AsReal();
            // The thorns breathe in and out between 5 and 11 pixels as they turn.
            const Real r = look.style == AuraStyle::Thorns ? Real(8 + 3 * std::cos(angle.d / 3.6)) : Real(radius);
            const Real px = GetReal(B::x) + Call(F::lengthdir_x, {r, angle}).AsReal();
            const Real py = GetReal(B::y) + Call(F::lengthdir_y, {r, angle}).AsReal();
            Call(F::draw_sprite_ext, {sprite, image, px, py, 1, 1, angle, colour, alpha});
            angle += Real(360.0 / look.count);
        }
    }
    Call(F::draw_set_blend_mode, {0});
    return 0;
}
