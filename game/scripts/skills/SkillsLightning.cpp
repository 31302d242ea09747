// Lightning: the jagged bolt between two instances (its polyline rebuilt
// from the ends' current positions, then drawn as stretched segments with
// additive blending) and the short crackle of light and sparks on an actor
// struck by lightning.
#include "game/scripts/hud/Hud.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// Points of the polyline lie this far apart along the line, and each is
// jittered by at most this much.
constexpr double kSkillsLightningStep = 10;
constexpr double kSkillsLightningJitter = 8;
// The segment sprite is this many pixels wide at x scale 1.
constexpr double kSkillsLightningSegment = 10;
constexpr double kSkillsLightningWhite = 16777215;
// The crackle: a cyan light, its life and its first spark.
constexpr double kSkillsLightningCyan = 15138560;
constexpr double kSkillsLightningLife = 30;

} // namespace

namespace qvx_units {

class SkillsLightningBolt : public Script {
public:
    using Script::Script;

protected:
    // The end at an instance's position raised by half its height, when the
    // instance still exists; otherwise the end keeps its last place.
    void FollowEnd(I::InstanceSlot end, I::InstanceSlot endX, I::InstanceSlot endY)
    {
        const Value who = Self(end).Get();
        if (!Call(F::instance_exists, {who}).IsTrue()) return;
        const int32_t target = ToInt(who.AsReal());
        Value x, y, height;
        GetOfTarget(target, B::x, x);
        GetOfTarget(target, B::y, y);
        GetOfTarget(target, B::sprite_height, height);
        Self(endX) = x;
        Self(endY) = y + height * Real(-0.5);
    }
};

} // namespace qvx_units

// Rebuilds the bolt: its ends follow their instances, the instance moves to
// the end point, and the polyline walks from there towards the start, one
// jittered point every 10 pixels. The bolt flashes white again.
QVX_SCRIPT_NO_VALUE_ON(SkillsLightningBolt, spellLightingUpdatePointlist)
{
    Self(I::flash) = 1;
    FollowEnd(I::target, I::tarx, I::tary);
    FollowEnd(I::base, I::basex, I::basey);
    const Value basex = Self(I::basex).Get(), basey = Self(I::basey).Get();
    const Value tarx = Self(I::tarx).Get(), tary = Self(I::tary).Get();
    Self(I::len) = Call(F::point_distance, {basex, basey, tarx, tary});
    Set(B::x, tarx);
    Set(B::y, tary);
    const Value list = Self(I::segmentlist).Get();
    Call(F::ds_list_clear, {list});
    const Real d = Call(F::point_distance, {tarx, tary, basex, basey}).AsReal();
    const Value dir = Call(F::point_direction, {tarx, tary, basex, basey});
    const Value x = Get(B::x), y = Get(B::y);
    Self(I::i) = 0;
    while (Self(I::i).AsReal() <= d) {
        const Value i = Self(I::i).Get();
        const Value px = x + Call(F::lengthdir_x, {i, dir}) +
                         Call(F::lengthdir_x, {kSkillsLightningJitter, Call(F::irandom, {359})});
        const Value py = y + Call(F::lengthdir_y, {i, dir}) +
                         Call(F::lengthdir_y, {kSkillsLightningJitter, Call(F::irandom, {359})});
        Call(F::ds_list_add, {list, px, py});
        Self(I::i) += Real(kSkillsLightningStep);
    }
    if (GetReal(B::object_index) == Real(ids::object::o_spell_lightning))
        Call(F::part_particles_create_colour,
             {Global(G::ps_spell), x, y, Global(G::p_lightning_spark), Get(B::image_blend), 3});
}

// Draws the polyline `arcs` times in the bolt's colour moved towards white
// by the flash, which fades by a quarter each draw.
QVX_SCRIPT_NO_VALUE(spellLightningDraw)
{
    Call(F::draw_set_blend_mode, {1});
    const Value flash = Self(I::flash).Get();
    const Value colour = Call(F::merge_colour, {Get(B::image_blend), kSkillsLightningWhite, flash});
    if (flash.IsReal() && flash.AsReal() > Real(0)) Self(I::flash) = flash - Real(0.25);
    const Value list = Self(I::segmentlist).Get();
    if (Call(F::ds_list_size, {list}).AsReal() >= Real(1)) {
        const int32_t arcs = ToInt(Trunc(Self(I::arcs).AsReal()));
        const Value frame = Trunc(GetReal(B::image_index));
        for (int32_t arc = 0; arc < arcs; ++arc) {
            Self(I::i) = 0;
            while (Self(I::i).AsReal() < Call(F::ds_list_size, {list}).AsReal() - Real(2)) {
                const Value i = Self(I::i).Get();
                const Value ax = Call(F::ds_list_find_value, {list, i});
                const Value ay = Call(F::ds_list_find_value, {list, i + 1});
                const Value bx = Call(F::ds_list_find_value, {list, i + 2});
                const Value by = Call(F::ds_list_find_value, {list, i + 3});
                const Value length = Call(F::point_distance, {ax, ay, bx, by}) + 1;
                const Value angle = Call(F::point_direction, {ax, ay, bx, by});
                Call(F::draw_sprite_ext, {ids::sprite::spr_electric_line, frame, ax, ay,
                                          length / Real(kSkillsLightningSegment), 1, angle, colour, 1});
                Self(I::i) += Real(2);
            }
        }
    }
    Call(F::draw_set_blend_mode, {0});
}

// (x, y, owner): one crackle on the owner, replacing the one it carried.
QVX_SCRIPT_NO_VALUE(effectLightningCreate)
{
    const Value owner = Arg(2);
    QVX_WITH(ids::object::obj_lightning_damage_effect)
    {
        if (Self(I::papi).Get() == owner) Call(F::instance_destroy);
    }
    const Value effect = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_lightning_damage_effect});
    const Value scale = Get(ToInt(owner.AsReal()), I::scale);
    QVX_WITH(ToInt(effect.AsReal()))
    {
        CallScript(qvx_Script_lightIni, {1, 32, kSkillsLightningCyan, 1, 5, 0, 0});
        Self(I::papi) = owner;
        Set(B::alarm, kSkillsLightningLife, 0);
        Set(B::alarm, 1, 1);
        Self(I::scale) = scale;
    }
}
