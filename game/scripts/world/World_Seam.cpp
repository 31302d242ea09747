// Stand-in until the area bounds are built: cellOutsideBounds(column, row)
// answers 0 (inside; the cell tests judge a cell outside DUNGEON themselves).
// Also the start-up's waypoint set-up, the area build step, the world rooms'
// set-up and the waypoint flush, which only record their calls.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(cellOutsideBounds, 0)
QVX_SEAM(waypointSysIni, 0)
QVX_SEAM(world_gen_step, 0)
QVX_SEAM(world_begin, 0)
QVX_SEAM(waypointFlush, 0)

// areaDataSet(key, area, value): stores the value under the key and area in
// the area data; only recorded until the world's area data is built.
QVX_SEAM(areaDataSet, 0)

// The title menu's reset of a session: a new session identifier and the
// area data emptied; only recorded until the world's session data is built.
QVX_SEAM(sessionGenerateID, 0)
QVX_SEAM(areaDataReset, 0)

namespace qvx_units {

// worldIni records its call and makes the structures of the world state
// that the start-up and area population write into (the visited-areas map,
// which the progress reset of the roster clears, the area tables' lists
// and rates, and the locked acts), with the anomaly state at 0.
struct WorldStandIn : qvx::Script {
    using Script::Script;
    void FirstValues()
    {
        using namespace qvx;
        Global(G::areaVisited) = Call(F::ds_map_create);
        Global(G::anomalyProgress) = 0;
        Global(G::anomalySpawnedNext) = 0;
        // The area tables' lists and rates, which area population fills.
        Global(G::monsterlist) = Call(F::ds_list_create);
        Global(G::areasecrets) = Call(F::ds_list_create);
        Global(G::rarespawns) = Call(F::ds_list_create);
        Global(G::monsterspawns) = 0;
        Global(G::championrate) = 5;
        Global(G::eliterate) = 0;
        Global(G::areamod) = -4;
        Global(G::anomalySave) = 1;
        // The five acts, all locked.
        Global(G::actUnlocked) = Call(F::ds_map_create);
        for (int act = 1; act <= 5; ++act) Call(F::ds_map_add, {Global(G::actUnlocked), act, 0});
    }
};

} // namespace qvx_units

QVX_UNIT_SIGNATURE(qvx_Script_worldIni)
{
    qvx_units::WorldStandIn(self, other, 0, nullptr).FirstValues();
    return ::qvx::Seam_Run("worldIni", 0, result, argc, args);
}


// Stand-ins until the world is built: the corruption test of a save line
// (answers 0, sound) and the set-up of a restored waypoint only record their
// calls.
QVX_SEAM(saveStringIsCorrupted, 0)
QVX_SEAM(waypointIni, 0)

// An open waypoint's destination list, travel to an area by number, the
// anomaly areas' reset and a new anomaly session: only recorded until the
// world is built.
QVX_SEAM(waypointDraw, 0)
QVX_SEAM(world_goto, 0)
QVX_SEAM(dunClearAnomaly, 0)
QVX_SEAM(sessionGenerateAnomalyID, 0)

namespace qvx_units {

// worldSetSeed(slot) records its call and does what the world's seed set-up
// does: logs its line and makes the world-seed map a copy of the slot's
// seed map.
struct WorldSeedStandIn : qvx::Script {
    using Script::Script;
    void Copy()
    {
        using namespace qvx;
        CallScript(qvx_Script_debug_log_add, {"===SETTING WORLD SEEDS==="});
        Call(F::ds_map_clear, {Global(G::worldseed)});
        Call(F::ds_map_copy, {Global(G::worldseed), Global(G::playerseed).At(ToInt(Trunc(ArgReal(0))))});
    }
};

} // namespace qvx_units

QVX_UNIT_SIGNATURE(qvx_Script_worldSetSeed)
{
    qvx_units::WorldSeedStandIn(self, other, argc, args).Copy();
    return ::qvx::Seam_Run("worldSetSeed", 0, result, argc, args);
}
