// The world state and its small services: `worldIni` makes every world
// global once at start-up and `worldClear` frees the large tables; the
// session ids that stamp cached areas and the world seed map; the per-area
// data store; the end of an anomaly run and the clearing of an arrival
// point; the bounds of the cell grid and the loading picture; the removal of
// portals of one kind and the reset of one area.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/areagen/AreaGen.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

// ---- worldIni, worldClear

namespace {

// The light colours of the five acts' waypoints (red, green, blue).
struct SWorldTravelActColour {
    int red, green, blue;
};
constexpr SWorldTravelActColour kWorldTravelActColours[] = {
    {247, 78, 133}, {78, 247, 118}, {169, 78, 247}, {247, 213, 78}, {247, 118, 78}};

} // namespace

// The world globals, once per run from the controller's start-up: the
// session ids first (drawn before the random generator is reseeded), the
// generator's set-up, the anomaly run, the waypoint looks per act, the act
// locks, the seeds, where the party stands, the area tables and the two cell
// grids.
QVX_SCRIPT_NO_VALUE(worldIni)
{
    CallScript(qvx_Script_sessionGenerateAnomalyID);
    CallScript(qvx_Script_sessionGenerateID);
    CallScript(qvx_Script_genIni);
    Global(G::areaVisited) = Call(F::ds_map_create);
    Global(G::areaData) = Call(F::ds_map_create);
    Global(G::anomalySave) = 1;
    Global(G::anomalyBossFight) = 0;
    Global(G::anomalyLevel) = 0;
    Global(G::anomalyProgress) = 0;
    Global(G::anomalySpawnedNext) = 0;
    Global(G::wxoffset) = 0;
    Global(G::wyoffset) = 0;
    Global(G::areamod) = -4;
    Global(G::eliterate) = 0;
    for (int act = 1; act <= 5; ++act) {
        const SWorldTravelActColour& c = kWorldTravelActColours[act - 1];
        Global(G::waypointCol).SetAt(act, Call(F::make_colour_rgb, {c.red, c.green, c.blue}));
    }
    for (int act = 1; act <= 5; ++act) {
        Global(G::waypointImg).SetAt(act, 0, ids::spr_waypoint_a1 + 2 * (act - 1));
        Global(G::waypointImg).SetAt(act, 1, ids::spr_waypoint_idle_a1 + 2 * (act - 1));
    }
    Global(G::actUnlocked) = Call(F::ds_map_create);
    for (int act = 1; act <= 5; ++act) Call(F::ds_map_set, {Global(G::actUnlocked), act, 0});
    Global(G::worldseed) = Call(F::ds_map_create);
    Global(G::worldlocation) = 0;
    Global(G::worldprevious) = 0;
    Global(G::transition) = 0;
    Global(G::worldact) = 1;
    Global(G::bossroom) = 0;
    Global(G::usedwaypoint) = 0;
    Global(G::usedportal) = 0;
    Global(G::activeportal) = 0;
    Global(G::setspawn) = 0;
    Global(G::areasecrets) = Call(F::ds_list_create);
    Global(G::rarespawns) = Call(F::ds_list_create);
    Global(G::list_monsters) = Call(F::ds_list_create);
    Global(G::list_squads) = Call(F::ds_list_create);
    Global(G::mloopStep) = 10;
    Global(G::monsterlevel) = 1;
    Global(G::winreswidth) = Global(G::VIEWWIDTH).Get();
    Global(G::winresheight) = Global(G::VIEWHEIGHT).Get();
    Global(G::DUNGEON) = Call(F::ds_grid_create, {100, 100});
    Call(F::ds_grid_clear, {Global(G::DUNGEON), -1});
    Global(G::MAP) = Call(F::ds_grid_create, {10, 10});
    Call(F::ds_grid_clear, {Global(G::MAP), 0});
    Call(F::audio_channel_num, {128});
    Call(F::randomize);
    Global(G::monsterspawns) = 0;
    Global(G::championrate) = 5;
    Global(G::monsterlist) = Call(F::ds_list_create);
    Global(G::clear) = 0;
    Set(B::score, 0);
    Global(G::win) = 0;
    Global(G::game) = 0;
    for (int i = 0; i < 3; ++i) Global(G::dungeonmonster).SetAt(i, -4);
    Call(F::mp_potential_settings, {30, 10, 3, 1});
}

// Frees the world's large tables: the cell grid, the item grid and the drop
// lists, two of the monster index's maps, the room's tiles and the two
// minimap surfaces.
QVX_SCRIPT_NO_VALUE(worldClear)
{
    Call(F::ds_grid_destroy, {Global(G::DUNGEON)});
    Call(F::ds_grid_destroy, {Global(G::itemIndex)});
    for (G::GlobalSlot list : {G::normaldrops, G::uncommondrops, G::raredrops, G::uberdrops, G::mythdrops,
                               G::normalitemdrops, G::uncommonitemdrops, G::rareitemdrops, G::uberitemdrops,
                               G::normalgemdrops, G::uncommongemdrops, G::raregemdrops})
        Call(F::ds_list_destroy, {Global(list)});
    Call(F::ds_map_destroy, {Global(G::monstervalue)});
    Call(F::ds_map_destroy, {Global(G::monstername)});
    Call(F::room_tile_clear, {Get(B::room)});
    for (G::GlobalSlot surface : {G::minimap, G::corner_minimap})
        if (Call(F::surface_exists, {Global(surface)}).IsTrue()) Call(F::surface_free, {Global(surface)});
}

// ---- Seeds and session ids

// argument0 the player slot: its seed map becomes the world's (a copy).
QVX_SCRIPT_NO_VALUE(worldSetSeed)
{
    CallScript(qvx_Script_debug_log_add, {"===SETTING WORLD SEEDS==="});
    Call(F::ds_map_clear, {Global(G::worldseed)});
    Call(F::ds_map_copy, {Global(G::worldseed), Global(G::playerseed).At(ToInt(Trunc(ArgReal(0))))});
}

namespace qvx_units {

// A session id: second, minute, hour and day of the clock, then the
// microsecond timer, each a whole number, one after the other.
struct WorldTravelSession : qvx::Script {
    using Script::Script;
    qvx::Value NewId()
    {
        using namespace qvx;
        const Value now = Call(F::date_current_datetime);
        StringBuilder id;
        id << Call(F::string, {Call(F::date_get_second, {now})}) << Call(F::string, {Call(F::date_get_minute, {now})})
           << Call(F::string, {Call(F::date_get_hour, {now})}) << Call(F::string, {Call(F::date_get_day, {now})})
           << Call(F::string, {Call(F::get_timer)});
        return id.Take();
    }
};

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE_ON(WorldTravelSession, sessionGenerateID)
{
    Global(G::sessionID) = NewId();
    StringBuilder line;
    line << "SESSION ID IS " << Call(F::string, {Global(G::sessionID)});
    CallScript(qvx_Script_debug_log_add, {line.Take()});
}

QVX_SCRIPT_NO_VALUE_ON(WorldTravelSession, sessionGenerateAnomalyID)
{
    Global(G::anomalySessionID) = NewId();
    StringBuilder line;
    line << "ANOMALY SESSION ID: " << Global(G::anomalySessionID).Get();
    CallScript(qvx_Script_debug_log_add, {line.Take()});
}

// ---- Area data

namespace qvx_units {

struct WorldTravelAreaData : qvx::Script {
    using Script::Script;
    // The key of a name and an area: their two texts joined.
    qvx::Value Key()
    {
        using namespace qvx;
        StringBuilder key;
        key << Call(F::string, {Arg(0)}) << Call(F::string, {Arg(1)});
        return key.Take();
    }
};

} // namespace qvx_units

// argument0 the name, argument1 the area, argument2 the value.
QVX_SCRIPT_NO_VALUE_ON(WorldTravelAreaData, areaDataSet)
{
    Call(F::ds_map_set, {Global(G::areaData), Key(), Arg(2)});
}

// argument0 the name, argument1 the area: the value stored, or 0 (and a log
// line naming the name) when there is none.
QVX_SCRIPT_ON(WorldTravelAreaData, areaDataGet)
{
    Value found = Call(F::ds_map_find_value, {Global(G::areaData), Key()});
    if (Call(F::is_undefined, {found}).IsTrue()) {
        StringBuilder line;
        line << "ERROR!!! UNDEFINED AREA DATA! ATTEMPT: " << Call(F::string, {Arg(0)});
        CallScript(qvx_Script_debug_log_add, {line.Take()});
        return 0;
    }
    return found;
}

QVX_SCRIPT_NO_VALUE(areaDataReset)
{
    Call(F::ds_map_clear, {Global(G::areaData)});
}

// ---- Anomaly and spawn clearing

namespace {

constexpr int kWorldTravelAnomalyAreas[] = {1006, 1007};
constexpr int kWorldTravelStatAnomalyLevel = 89;
constexpr int kWorldTravelStatAnomalyBest = 90;
constexpr double kWorldTravelSpawnClearRadius = 288;

} // namespace

// Ends the anomaly run: progress back to zero, the level reached recorded in
// every player's stats, the two anomaly areas' minimaps forgotten and their
// cache files deleted.
QVX_SCRIPT_NO_VALUE(dunClearAnomaly)
{
    CallScript(qvx_Script_debug_log_add, {"=========== clearing anomalies ================="});
    Global(G::anomalySpawnedNext) = 0;
    Global(G::anomalyProgress) = 0;
    Global(G::anomalyBossFight) = 0;
    const Value level = Global(G::anomalyLevel).Get();
    CallScript(qvx_Script_statSet, {-3, kWorldTravelStatAnomalyLevel, level});
    for (int area : kWorldTravelAnomalyAreas) CallScript(qvx_Script_minimapResetArea, {area});
    for (int p = 0; p < 4; ++p)
        if (CallScript(qvx_Script_statGet, {p, kWorldTravelStatAnomalyBest}).AsReal() < level.AsReal())
            CallScript(qvx_Script_statSet, {p, kWorldTravelStatAnomalyBest, level});
    for (int area : kWorldTravelAnomalyAreas) {
        StringBuilder file;
        file << Global(G::dundir).Get() << Call(F::string, {area}) << ".dun";
        const Value name = file.Take();
        if (Call(F::file_exists, {name}).IsTrue()) Call(F::file_delete, {name});
    }
}

namespace qvx_units {

struct WorldTravelSpawnClear : qvx::Script {
    using Script::Script;
    // True when self stands within the clearing radius of the spawn point
    // with nothing but floor between.
    bool NearAndInSight()
    {
        using namespace qvx;
        const Real sx = Global(G::spawnx).AsReal() * 32, sy = Global(G::spawny).AsReal() * 32;
        if (!(Call(F::point_distance, {Get(B::x), Get(B::y), sx, sy}).AsReal() < Real(kWorldTravelSpawnClearRadius)))
            return false;
        return !CallScript(qvx_Script_world_collision_line, {Get(B::x), Get(B::y), sx, sy, 0, 10}).IsTrue();
    }
};

} // namespace qvx_units

// Removes the enemies and squads that stand near the arrival point in sight
// of it, and lowers the area's monster count by the monsters removed.
QVX_SCRIPT_NO_VALUE_ON(WorldTravelSpawnClear, dunClearMonsterFromSpawn)
{
    CallScript(qvx_Script_debug_log_add, {"CLEARING MONSTERS FROM SPAWN!!!!"});
    Real removed = 0;
    QVX_WITH(ids::object::enemy)
    {
        if (!NearAndInSight()) continue;
        removed += 1;
        Call(F::instance_destroy);
    }
    QVX_WITH(ids::object::monsterSquad)
    {
        if (!NearAndInSight()) continue;
        removed += Self(I::monsters).AsReal();
        Self(I::monsters) = 0;
        Call(F::instance_destroy);
    }
    const Value count = CallScript(qvx_Script_areaDataGet, {"monsters", Global(G::worldlocation).Get()});
    CallScript(qvx_Script_areaDataSet, {"monsters", Global(G::worldlocation).Get(), count - removed});
}

// ---- Bounds and loading picture

// argument0, argument1 a cell: 1 when it lies outside the cell grid.
QVX_SCRIPT(cellOutsideBounds)
{
    const Real x = ArgReal(0), y = ArgReal(1);
    if (x < Real(0)) return 1;
    if (x > Call(F::ds_grid_width, {Global(G::DUNGEON)}).AsReal() - 1) return 1;
    if (y < Real(0)) return 1;
    if (y > Call(F::ds_grid_height, {Global(G::DUNGEON)}).AsReal() - 1) return 1;
    return 0;
}

// argument0 the area: the transition screen's picture of its region.
QVX_SCRIPT_NO_VALUE(areaGetLoadImage)
{
    const int a = ToInt(Trunc(ArgReal(0)));
    int image = ids::bg_main;
    if ((a >= 2 && a <= 19) || (a >= 100 && a <= 105))
        image = ids::bg_load_temple;
    else if ((a >= 20 && a <= 31) || (a >= 33 && a <= 36))
        image = ids::bg_load_forest;
    else if (a == 32 || (a >= 37 && a <= 39))
        image = ids::bg_load_cave;
    else if ((a >= 40 && a <= 59) || (a >= 106 && a <= 110))
        image = ids::bg_load_castle;
    Global(G::loadimg) = image;
}

// ---- Portals of one kind

// argument0 a portal object: its active instances are destroyed; a
// deactivated one (found through its minimap record) is told to destroy
// itself when it wakes. Records of entities gone are dropped, then the
// minimap is redrawn.
QVX_SCRIPT_NO_VALUE(portal_destroy_all)
{
    QVX_WITH(ToInt(Trunc(ArgReal(0)))) Call(F::instance_destroy);
    const Value list = Global(G::mapEntityList).Get();
    Real i = 0;
    while (i < Call(F::ds_list_size, {list}).AsReal()) {
        const Value inst = Call(F::ds_list_find_value, {list, i});
        // An entity gone (or going) reads as absent; a sleeping one does not.
        Value object;
        bool drop = Call(F::is_undefined, {inst}).IsTrue() || !GetOfTarget(ToInt(inst.AsReal()), B::object_index, object);
        if (!drop) {
            if (object.AsReal() == ArgReal(0)) {
                Set(ToInt(inst.AsReal()), I::destroy, 1);
                StringBuilder line;
                line << "Found instance " << Call(F::string, {inst}) << ", and will delete";
                CallScript(qvx_Script_debug_log_add, {line.Take()});
                drop = true;
            }
        }
        if (drop) {
            for (int k = 0; k < 5; ++k) Call(F::ds_list_delete, {list, i});
        } else {
            i += 5;
        }
    }
    CallScript(qvx_Script_minimapRefresh);
}

// ---- Area reset

namespace {

struct SWorldTravelResetKey {
    int area;
    const char* key;
};
constexpr SWorldTravelResetKey kWorldTravelResetKeys[] = {
    {5, "highpriest"}, {7, "bloodqueen"}, {12, "treasure"}, {14, "radoz"},  {23, "stampede"}, {29, "archdruid"},
    {30, "siktabra"},  {33, "stamm"},     {44, "king"},     {47, "assistant"}, {51, "gargoyle"}, {55, "maddoc"},
    {100, "dadazu"},   {108, "tomb1"},    {109, "tomb2"},   {110, "tomb3"}};

} // namespace

// argument0 the area: its cache emptied and its boss (or event) to come
// again.
QVX_SCRIPT_NO_VALUE(worldResetArea)
{
    CallScript(qvx_Script_dungeonReset, {Arg(0)});
    const int a = ToInt(Trunc(ArgReal(0)));
    for (const SWorldTravelResetKey& r : kWorldTravelResetKeys)
        if (r.area == a) CallScript(qvx_Script_progressReset, {r.key});
}
