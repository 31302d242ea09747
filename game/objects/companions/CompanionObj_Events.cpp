// The companions with events beyond their create event: the infernal demon
// (an explosion at death, a flickering orange glow), the ring's goblin (it
// lives only with its owner and asks for a new summon when it dies) and the
// death tendrils (a trail of poison particles).
#include "game/scripts/actors/Actors.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kCompanionObjDemonGlow = 18175;   // red 255, green 70, blue 0
constexpr double kCompanionObjDemonBlastLevel = 5;
constexpr int kCompanionObjOwnerCheckAlarm = 7;
constexpr double kCompanionObjOwnerCheckSteps = 300;

} // namespace

QVX_EVENT(obj_infernaldemon, Other, 19)
{
    EventInherited();
    const Value me = Get(B::id);
    CallScript(qvx_Script_spellCreateOther, {Get(B::x), Get(B::y), ids::object::spell_explosion,
                                             kCompanionObjDemonBlastLevel, me, ids::object::enemy, me, 0, 1});
}

// The body as every actor draws it, then two orange copies shaken by up to
// five pixels each way.
QVX_EVENT(obj_infernaldemon, Draw, 0)
{
    EventInherited();
    Call(F::draw_set_blend_mode, {1});
    for (int copy = 0; copy < 2; ++copy) {
        const Value x = Get(B::x) + Call(F::irandom_range, {-5, 5});
        const Value y = Get(B::y) + Call(F::irandom_range, {-5, 5});
        Call(F::draw_sprite_ext, {Get(B::sprite_index), Get(B::image_index), x, y, Get(B::image_xscale),
                                  Get(B::image_yscale), Get(B::image_alpha), kCompanionObjDemonGlow, 0.5});
    }
    Call(F::draw_set_blend_mode, {0});
}

// A goblin whose owner is gone or dead takes a hit as large as its health.
QVX_EVENT(obj_pet_goblin, Step, 0)
{
    EventInherited();
    const Value owner = Self(I::papi).Get();
    if (!Call(F::instance_exists, {owner}).IsTrue() || Get(ToInt(Trunc(owner.AsReal())), I::death).AsReal() > 0.5)
        CallScript(qvx_Script_actorDamage, {Self(I::hp).Get(), 0, -4, 0});
}

QVX_EVENT(obj_pet_goblin, Alarm, 9)
{
    EventUser(9);
}

// A living owner checks its companions again a while later.
QVX_EVENT(obj_pet_goblin, Other, 19)
{
    const Value owner = Self(I::papi).Get();
    if (Call(F::instance_exists, {owner}).IsTrue()) {
        QVX_WITH(ToInt(Trunc(owner.AsReal()))) Set(B::alarm, kCompanionObjOwnerCheckSteps, kCompanionObjOwnerCheckAlarm);
    }
    EventInherited();
}

namespace qvx_units {

using namespace ::qvx;

struct CompanionObjTendril : ::qvx::Script {
    using Script::Script;

    void Trail()
    {
        const Value x = Get(B::x) + Call(F::irandom_range, {-2, 2});
        const Value y = Get(B::y) + Call(F::irandom_range, {-2, 2});
        Call(F::part_particles_create, {Global(G::ps_deep).Get(), x, y, Global(G::p_poison2).Get(), 2});
    }
};

} // namespace qvx_units

QVX_EVENT(obj_pet_tentacle, Step, 0)
{
    EventInherited();
    qvx_units::CompanionObjTendril(self, other, 0, nullptr).Trail();
}

QVX_EVENT(obj_pet_tentacle_enemy, Step, 0)
{
    EventInherited();
    qvx_units::CompanionObjTendril(self, other, 0, nullptr).Trail();
}
