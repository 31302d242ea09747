// Small pieces of a player's state: the animation of a kind (with the
// sprite sets of the transformation buffs), the published spell slots, the
// instance roster and the potion accumulators.
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

namespace spr = qvx::ids::sprite;

// Lich Form (buff 201): the sprite of each kind, and whether the speed
// comes from the sprite's frames (one pass in 30 steps).
struct FormSprite {
    int32_t sprite;
    bool speedFromFrames;
};
constexpr FormSprite kLichForm[10] = {
    {spr::spr_w_wraith_idle, false},  {spr::spr_w_wraith_run, false},  {spr::spr_w_wraith_ice1, true},
    {spr::spr_warlock_death, false},  {spr::spr_w_wraith_fire1, true}, {spr::spr_w_wraith_fire1, true},
    {spr::spr_w_wraith_warp2, true},  {spr::spr_w_wraith_ice1, true},  {spr::spr_w_wraith_ice1, true},
    {spr::spr_w_wraith_warp1, true},
};
// Avatar of Life, Avatar of War and Ascension (buffs 49, 54, 133).
constexpr int32_t kAngel[10] = {
    spr::spr_angel_idle,    spr::spr_angel_run,         spr::spr_angel_attack,  spr::spr_angel_death,
    spr::spr_angel_whirlwind, spr::spr_angel_shieldthrow, spr::spr_angel_provoke, spr::spr_angel_charge,
    spr::spr_angel_holy,    spr::spr_angel_block,
};

} // namespace

// playerSetAnimation(kind): on the player instance; a new kind restarts at
// frame 0.
QVX_SCRIPT(playerSetAnimation)
{
    const Value kind = Arg(0);
    if (Self(I::animstate).AsReal() != kind.AsReal()) Set(B::image_index, 0);
    Self(I::animstate) = kind;
    const Value c = Self(I::class_).Get();
    Self(I::base_image_speed) = Global(G::classSpriteSpeed).At(ToInt(Trunc(c.AsReal())), ToInt(Trunc(kind.AsReal())));
    Set(B::image_speed, Self(I::base_image_speed).Get());
    const int k = ToInt(Trunc(kind.AsReal()));
    const bool known = k >= 0 && k < 10;
    if (known && CallScript(qvx_Script_hasBuff, {201}).IsTrue()) {
        Set(B::sprite_index, kLichForm[k].sprite);
        if (kLichForm[k].speedFromFrames) Self(I::base_image_speed) = Get(B::image_number) / Value(30);
    } else if (known && (CallScript(qvx_Script_hasBuff, {49}).IsTrue() || CallScript(qvx_Script_hasBuff, {54}).IsTrue() ||
                         CallScript(qvx_Script_hasBuff, {133}).IsTrue())) {
        Set(B::sprite_index, kAngel[k]);
    } else {
        Set(B::sprite_index, Global(G::classSprite).At(ToInt(Trunc(c.AsReal())), k));
    }
    return 0;
}

// playerSetSpells(player): the instance's six bound skills published into
// the player's row of playerspells, one log line each.
QVX_SCRIPT(playerSetSpells)
{
    const int p = ToInt(Trunc(ArgReal(0)));
    for (int i = 0; i < 6; ++i) {
        const Value skill = Self(I::spell).At(i);
        Global(G::playerspells).SetAt(p, i, skill);
        CallScript(qvx_Script_debug_log_add, {Call(F::string, {skill})});
    }
    return 0;
}

QVX_SCRIPT(playerSetInstance)
{
    Global(G::playerInstance).SetAt(ToInt(Trunc(ArgReal(0))), Arg(1));
    return 0;
}

QVX_SCRIPT(playerPotionAddHoT)
{
    const int p = ToInt(Trunc(ArgReal(0)));
    Global(G::playerPotionHot).SetAt(p, Global(G::playerPotionHot).At(p) + Arg(1));
    return 0;
}

QVX_SCRIPT(playerPotionAddMoT)
{
    const int p = ToInt(Trunc(ArgReal(0)));
    Global(G::playerPotionMot).SetAt(p, Global(G::playerPotionMot).At(p) + Arg(1));
    return 0;
}

// Kept for the scripts that name it; it does nothing.
QVX_SCRIPT_NO_VALUE(playerSetGear) {}
