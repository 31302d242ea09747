// The enemies of a generated area: one monster squad per kept spawn marker,
// kept clear of portals and waypoints, with its kind, size and elite or
// champion roll, and the area's monster total in the area data.
#include <algorithm>
#include <cmath>

#include "game/scripts/areas/Areas.h"
#include "game/scripts/areas/Areas_Internal.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

using namespace areas;

namespace {

// A squad keeps this far (pixels) from every portal and waypoint.
constexpr double kPortalKeepOut = 128;

} // namespace

// argument0, argument1 the crop offsets in cells, subtracted from every
// spawn marker of the calling instance.
QVX_SCRIPT_NO_VALUE(dunSpawnEnemies)
{
    const Value location = Global(G::worldlocation);
    CallScript(qvx_Script_areaGetUniques, {location});
    CallScript(qvx_Script_areaDataSet, {"monsters", location, 0});
    CallScript(qvx_Script_debug_log_add, {"==== SPAWNING ENEMIES ===="});
    StringBuilder line;
    line << "Spawnrate: " << Call(F::string, {Global(G::monsterspawns)});
    CallScript(qvx_Script_debug_log_add, {line.Take()});
    if (Global(G::gamemode).AsReal() != Real(3)) Call(F::randomize);

    const Value kinds = Global(G::monsterlist);
    // An area with a rate but no kinds has nothing to spawn either.
    if (!(Global(G::monsterspawns).AsReal().d > 0.5) || !(ListSize(kinds).d > 0.5)) {
        CallScript(qvx_Script_debug_log_add, {"No spawns for zone, aborting!"});
        return;
    }
    Call(F::ds_list_shuffle, {kinds});
    const Value markers = Self(I::monsterspawnpos);
    CallScript(qvx_Script_list_shuffle_ext, {markers, 2});
    ThinPairs(markers, Call(F::ceil, {ListSize(markers) * 0.5 * Global(G::monsterspawns).AsReal()}).AsReal());

    const Real mult = 1 + Call(F::min, {Global(G::monsterlevel).AsReal() / 30, 0.49}).AsReal();
    const Real xoff = ArgReal(0);
    const Real yoff = ArgReal(1);
    Real total = 0;
    while (ListSize(markers).d > 0.5) {
        Real cx, cy;
        PopMarker(markers, xoff, yoff, &cx, &cy);
        const Real px = cx * 32;
        const Real py = cy * 32;
        bool blocked = false;
        QVX_WITH(ids::object::obj_portal)
        {
            if (Call(F::point_distance, {Get(B::x), Get(B::y), px, py}).AsReal() < Real(kPortalKeepOut)) blocked = true;
        }
        if (blocked) continue;
        const Value squad = Call(F::instance_create, {px, py, ids::object::monsterSquad});
        if (!Call(F::instance_exists, {squad}).IsTrue()) continue;   // it became the unique monster
        const int32_t s = ToInt(squad.AsReal());
        const Value kind = Call(F::ds_list_find_value, {kinds, Call(F::irandom, {ListSize(kinds) - 1})});
        Set(s, I::spawnMonster, kind);
        const Value size = Call(F::ds_map_find_value, {Global(G::monstervalue), kind});
        Set(s, I::monsters, Call(F::round, {size.AsReal() * mult}));
        bool elite = false;
        if (Trunc(Global(G::eliterate).AsReal()).d > 0 &&
            Call(F::irandom, {99}).AsReal() < Global(G::eliterate).AsReal() * Global(G::d_elite).AsReal()) {
            elite = true;
            Set(s, I::elite, 1);
            Set(s, I::monsters, Call(F::ceil, {Get(s, I::monsters).AsReal() * 0.75}));
        }
        if (!elite && Trunc(Global(G::championrate).AsReal()).d > 0 &&
            Call(F::irandom, {99}).AsReal() < Global(G::championrate).AsReal() * Global(G::d_champ).AsReal()) {
            Set(s, I::champ, 1);
            Set(s, I::monsters, 1);
        }
        total += Get(s, I::monsters).AsReal();
    }
    CallScript(qvx_Script_areaDataSet, {"monsters", location, total});
}
