// The healing pylon: always drawn facing right, and after every cast it
// takes a random foe it can see as its next target.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kMonsterObjPylonInvisibleBuff = 2;
// An invisible foe is seen at a tenth of the sight range.
constexpr double kMonsterObjPylonInvisibleCut = 0.9;

} // namespace

QVX_EVENT(obj_pylon, Step, 2)
{
    EventInherited();
    Set(B::image_xscale, 1);
}

// After the inherited release of the skill: a new target among the living
// actors of its foe's side in reach, in sight and inside the view.
QVX_EVENT(obj_pylon, Other, 14)
{
    EventInherited();
    Self(I::target) = -4;
    const Value candidates = Call(F::ds_list_create);
    const Value me = Get(B::id);
    const Value px = Get(B::x);
    const Value py = Get(B::y);
    const Real sight = Self(I::LOS).AsReal();
    QVX_WITH(ToInt(Trunc(Self(I::foe).AsReal())))
    {
        const Value them = Get(B::id);
        if (them == me || Self(I::death).AsReal() > 0.5) continue;
        if (!CallScript(qvx_Script_isActor, {them}).IsTrue()) continue;
        const Real hidden = CallScript(qvx_Script_hasBuff, {kMonsterObjPylonInvisibleBuff}).AsReal();
        const Real reach = sight - sight * hidden * kMonsterObjPylonInvisibleCut;
        if (!(Call(F::point_distance, {Get(B::x), Get(B::y), px, py}).AsReal() < reach)) continue;
        if (CallScript(qvx_Script_world_collision_line, {Get(B::x), Get(B::y), px, py, -1, 10}).IsTrue()) continue;
        if (!CallScript(qvx_Script_insideView).IsTrue()) continue;
        Call(F::ds_list_add, {candidates, them});
    }
    const Real count = Call(F::ds_list_size, {candidates}).AsReal();
    if (count > 0)
        Self(I::target) = Call(F::ds_list_find_value, {candidates, Call(F::irandom, {count - 1})});
    Call(F::ds_list_destroy, {candidates});
}
