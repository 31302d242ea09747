// The area build: once a travel has reached its room, the controller's begin
// step runs `world_gen_step` once per step, and each call does one of eight
// stages (clearing, the generator's working lists, the generator, tiles,
// the area's cache file, freeing the generator's data, making the area
// playable, handing over to the players), each in a step of its own so that
// the transition screen is drawn between the heavy ones.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/areagen/AreaGen.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/world/World.h"
#include "game/scripts/world/WorldTravel_Internal.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kWorldTravelBaseTransition = 25;
constexpr double kWorldTravelQuickBuild = 60;
constexpr double kWorldTravelQuickTransition = 120;
constexpr double kWorldTravelEarlyArrival = 20;
constexpr int kWorldTravelStatChallenges = 95;
constexpr int kWorldTravelStatDimensions = 94;

// The generator's thirteen marker lists on the controller, in their order.
constexpr qvx::I::InstanceSlot kWorldTravelMarkerLists[] = {
    qvx::I::breakpos,  qvx::I::chestpos,       qvx::I::shrinepos,     qvx::I::trappos,   qvx::I::lightpos,
    qvx::I::secretpos, qvx::I::altareapos,     qvx::I::portalpos,     qvx::I::waypointpos, qvx::I::connectionpos,
    qvx::I::detailpos, qvx::I::monsterspawnpos, qvx::I::puzzlepos};

} // namespace

namespace qvx_units {

struct WorldTravelBuild : qvx::Script {
    using Script::Script;

    void Log(const char* line) { CallScript(qvx_Script_debug_log_add, {line}); }
    qvx::Value Here() { return Global(qvx::G::worldlocation).Get(); }
    // The wall clock in steps of a sixtieth of a second.
    qvx::Real ClockSteps() { return Call(qvx::F::get_timer).AsReal() / 1000000 * 60; }
    void SetArrivalAlarm(const qvx::Value& steps)
    {
        QVX_WITH(qvx::ids::object::SYSTEM) Set(qvx::B::alarm, steps, 3);
    }

    void Preparing()
    {
        using namespace qvx;
        Global(G::anomalySave) = 1;
        Global(G::game) = 0;
        Global(G::transition) = kWorldTravelBaseTransition;
        CallScript(qvx_Script_minimapClear);
        CallScript(qvx_Script_worldSetDifficulty);
        Set(B::background_index, -1, 0);
        Set(B::background_visible, 0, 0);
        Set(B::background_hspeed, 0, 0);
        Set(B::background_vspeed, 0, 0);
        Self(I::time) = ClockSteps();
        CallScript(qvx_Script_areaGetSpawns, {Here()});
        CallScript(qvx_Script_areaGetMonsters, {Here()});
        CallScript(qvx_Script_lightingSetZone, {Here()});
        Global(G::areaName) = Call(F::ds_map_find_value, {Global(G::areaNameIndex), Here()});
        Global(G::areamod) = -4;
        Global(G::wxoffset) = 0;
        Global(G::wyoffset) = 0;
        Global(G::bossroom) = CallScript(qvx_Script_areaCheckBossfight, {Here()});
        if (Global(G::gamemode).AsReal() == Real(1)) {
            Call(F::randomize);
            Log("SEED RE-RANDOMIZED FOR MUSIC");
        }
        if (Global(G::bossroom).Get().IsTrue()) {
            QVX_WITH(ids::object::obj_waypoint)
            {
                if (world_travel::IsSet(Call(F::ds_map_find_value, {Global(G::waypoint), Here()}))) continue;
                Global(G::worldact) = Self(I::act).Get();
                CallScript(qvx_Script_waypointGetAvailable, {Global(G::worldact).Get()});
            }
        }
        Global(G::gentext) = "Preparing...";
    }

    void WorkingLists()
    {
        using namespace qvx;
        Global(G::spawnx) = 0;
        Global(G::spawny) = 0;
        Global(G::setspawn) = 0;
        Call(F::ds_list_clear, {Global(G::mapEntityList)});
        for (I::InstanceSlot list : kWorldTravelMarkerLists) Self(list) = Call(F::ds_list_create);
        Global(G::gentext) = "Generating...";
    }

    // The challenge areas and the test area: a fight room of fresh layout on
    // every visit.
    void SpecialArea(const char* line, double tileset)
    {
        using namespace qvx;
        Log(line);
        Call(F::randomize);
        Global(G::usedwaypoint) = 0;
        Global(G::area_tileset) = tileset;
        CallScript(qvx_Script_areaGenSpecial, {Here()});
    }

    void Generation()
    {
        using namespace qvx;
        Call(F::random_set_seed, {CallScript(qvx_Script_areaGetSeed, {Here()})});
        const int a = ToInt(Trunc(Global(G::worldlocation).AsReal()));
        bool built = true;
        if (a == 0)
            CallScript(qvx_Script_areaGenCrystalChamber);
        else if ((a >= 2 && a <= 19) || (a >= 100 && a <= 105))
            CallScript(qvx_Script_areaGenTemple, {Here()});
        else if (a >= 20 && a <= 39)
            CallScript(qvx_Script_areaGenForest, {Here()});
        else if ((a >= 40 && a <= 59) || (a >= 106 && a <= 110))
            CallScript(qvx_Script_areaGenCastle, {Here()});
        else if (a >= 60 && a <= 84)
            CallScript(qvx_Script_areaGenDesert, {Here()});
        else if (a >= 130 && a <= 142)
            CallScript(qvx_Script_areaGenHell, {Here()});
        else if (a == 997)
            CallScript(qvx_Script_areaGenTinkasDomain);
        else if (a == 998 || (a >= 1000 && a <= 1004)) {
            Global(G::bossroom) = 1;
            SpecialArea("spec area, randomize seed!", 23);
            CallScript(qvx_Script_areaCreateTriggers, {Here()});
            CallScript(qvx_Script_statAdd, {-3, kWorldTravelStatChallenges, 1});
        } else if (a == 999) {
            Log("BRIGHTNESSSSSSSSSS ZONE");
            CallScript(qvx_Script_areaGenBrightnesscheck);
            built = false;
        } else if (a == 1005) {
            SpecialArea("DIMENSION area, randomize seed!", 24);
            CallScript(qvx_Script_statAdd, {-3, kWorldTravelStatDimensions, 1});
        } else if (a == 1006)
            CallScript(qvx_Script_areaGenAnomaly);
        else
            built = false;
        if (built) Global(G::game) = 1;
        Global(G::gentext) = "Building tiles...";
    }

    void Tiles()
    {
        using namespace qvx;
        SetArrivalAlarm(kWorldTravelEarlyArrival);
        Global(G::usedwaypoint) = 0;
        Global(G::usedportal) = 0;
        CallScript(qvx_Script_dunBuild);
        if (Trunc(Global(G::area_tileset).AsReal()) == Real(32)) CallScript(qvx_Script_dunReplaceAllWith, {12, 1});
        Call(F::randomize);
        Log("SEED RE-RANDOMIZED FOR LOOT PURPOSES");
        Global(G::gentext) = "Saving area...";
    }

    void Saving()
    {
        CallScript(qvx_Script_dungeonSave, {Here()});
        Global(qvx::G::gentext) = "Clearing memory...";
    }

    void Freeing()
    {
        using namespace qvx;
        Log("CLEARING ITEM NODE DATA");
        for (I::InstanceSlot list : kWorldTravelMarkerLists) Call(F::ds_list_destroy, {Self(list)});
        QVX_WITH(ids::object::secret_door_pad) EventUser(2);
        QVX_WITH(ids::object::obj_docs_secret_button) EventUser(2);
        Log("CLEARING ROOM DATA");
        CallScript(qvx_Script_roomDataClear);
        Global(G::gentext) = "Finalizing...";
    }

    void Entering()
    {
        using namespace qvx;
        if (Global(G::worldlocation).AsReal() == Real(999)) {
            Global(G::transition) = 0;
        } else {
            Self(I::time) = ClockSteps() - Self(I::time).AsReal();
            if (Self(I::time).AsReal() - kWorldTravelQuickBuild < Real(0) && Global(G::worldlocation).AsReal() != Real(0))
                Global(G::transition) = kWorldTravelQuickTransition - Call(F::round, {Self(I::time)}).AsReal();
            SetArrivalAlarm(Global(G::transition).AsReal() - 5);
            Log("generating path grid");
            CallScript(qvx_Script_pathfinding_find_obstacles);
            CallScript(qvx_Script_minimapSetArea, {Here()});
            CallScript(qvx_Script_minimapRefresh);
            CallScript(qvx_Script_minimapUpdate, {Global(G::spawnx).Get(), Global(G::spawny).Get(), 15});
            Log("minimap updated");
            StringBuilder entering;
            entering << "Entering " << Call(F::string, {Call(F::ds_map_find_value, {Global(G::areaNameIndex), Here()})});
            CallScript(qvx_Script_announcementAdd, {entering.Take(), 160, 13824767, -4});
            if (Global(G::areamod).AsReal() != Real(-4)) {
                StringBuilder affix;
                affix << "All enemies have been granted the "
                      << Call(F::string, {Call(F::ds_map_find_value, {Global(G::cmdata), Global(G::areamod)})})
                      << " affix";
                CallScript(qvx_Script_announcementAdd, {affix.Take(), 200, 18175, -4});
            }
        }
        Global(G::deactivate) = 1;
        CallScript(qvx_Script_areaCamFix);
        CallScript(qvx_Script_spawnPlayers, {Global(G::spawnx).AsReal() * 32, Global(G::spawny).AsReal() * 32});
        const Real mode = Global(G::gamemode).AsReal();
        if ((mode == Real(2) || mode == Real(3)) && !Global(G::usedportal).Get().IsTrue() &&
            Global(G::dungeonloadedfromfile).AsReal() == Real(0))
            CallScript(qvx_Script_dunClearMonsterFromSpawn);
        Global(G::gentext) = "Entering area!";
        Global(G::dungeonloadedfromfile) = 0;
    }

    void HandingOver()
    {
        using namespace qvx;
        if (Get(B::debug_mode).IsTrue()) {
            StringBuilder path;
            path << "debugprints\\" << Call(F::string, {Call(F::ds_map_find_value, {Global(G::areaNameIndex), Here()})});
            CallScript(qvx_Script_dunPrint, {path.Take()});
        }
        QVX_WITH(ids::object::obj_player)
        {
            const Value id = Self(I::ID).Get();
            CallScript(qvx_Script_GUIcreateDisplay, {id});
            CallScript(qvx_Script_GUIflagBarUpdate, {id});
            CallScript(qvx_Script_GUIUpdateBuffs, {id});
            Global(G::canPress).SetAt(ToInt(Trunc(id.AsReal())), 1);
        }
        Call(F::io_clear);
        Global(G::generate) = 0;
        if (Global(G::killtimer).Get().IsTrue()) CallScript(qvx_Script_killcountRefreshTime, {210});
    }
};

} // namespace qvx_units

// One stage of the area build per call while `generate` is set. A counter
// outside the eight stages would count up for ever behind the transition
// screen: the build is called off instead.
QVX_SCRIPT_NO_VALUE_ON(WorldTravelBuild, world_gen_step)
{
    if (!Global(G::generate).Get().IsTrue()) return;
    switch (ToInt(Trunc(Global(G::generationstep).AsReal()))) {
    case 0: Preparing(); break;
    case 1: WorkingLists(); break;
    case 2: Generation(); break;
    case 3: Tiles(); break;
    case 4: Saving(); break;
    case 5: Freeing(); break;
    case 6: Entering(); break;
    case 7: HandingOver(); break;
    default: {
        StringBuilder line;
        line << "AREA BUILD STOPPED AT UNKNOWN STAGE " << Call(F::string, {Global(G::generationstep)});
        CallScript(qvx_Script_debug_log_add, {line.Take()});
        Global(G::generate) = 0;
        break;
    }
    }
    Global(G::generationstep) = Global(G::generationstep).Get() + 1;
}
