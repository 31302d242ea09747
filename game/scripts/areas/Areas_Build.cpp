// Filling a laid-out area: `instanceSpawn` creates an object and runs its
// placement set-up (user event 3) at once; `areaBuild` thins the marker
// lists to the generator's quotas and creates the kept markers' objects on
// floor cells, then hands over to the enemy, chest and puzzle spawners.
#include "game/scripts/areagen/AreaGen_Internal.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/areas/Areas_Internal.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace areas {

bool FloorCell(const qvx::Value& dungeon, qvx::Real cx, qvx::Real cy)
{
    const areagen::SGrid grid = areagen::GridOf(dungeon);
    if (!grid.Inside(cx, cy)) return false;
    const qvx::Real v = grid.At(cx, cy);
    return v > 0 && v < 10;
}

qvx::Real CellAt(const areagen::SGrid& grid, qvx::Real x, qvx::Real y)
{
    return grid.Inside(x, y) ? qvx::Real(grid.At(x, y)) : qvx::Real(0);
}

bool IsFloor(qvx::Real v)
{
    return v >= 1 && v < 10;
}

qvx::Real ListSize(const qvx::Value& list)
{
    return areagen::CallBuiltin(qvx::F::ds_list_size, {list}).AsReal();
}

void ThinPairs(const qvx::Value& list, qvx::Real keep)
{
    while (ListSize(list) * 0.5 > keep && ListSize(list) > 0.5) {
        areagen::CallBuiltin(qvx::F::ds_list_delete, {list, 0});
        areagen::CallBuiltin(qvx::F::ds_list_delete, {list, 0});
    }
}

void PopMarker(const qvx::Value& list, qvx::Real xoff, qvx::Real yoff, qvx::Real* cx, qvx::Real* cy)
{
    using namespace qvx;
    *cx = areagen::CallBuiltin(F::floor, {areagen::CallBuiltin(F::ds_list_find_value, {list, 0})}).AsReal() - xoff;
    *cy = areagen::CallBuiltin(F::floor, {areagen::CallBuiltin(F::ds_list_find_value, {list, 1})}).AsReal() - yoff;
    areagen::CallBuiltin(F::ds_list_delete, {list, 0});
    areagen::CallBuiltin(F::ds_list_delete, {list, 0});
}

} // namespace areas

using namespace areas;

// ---- instanceSpawn

namespace qvx_units {

struct InstanceSpawn : qvx::Script {
    using Script::Script;

    // True with the new instance's id when it is still live after its
    // create event; its user event 3 has then run, self the new instance
    // and other the caller.
    bool Run(qvx::Value* id)
    {
        using namespace qvx;
        const Real made = Call(F::instance_create, {Arg(0), Arg(1), Trunc(ArgReal(2))}).AsReal();
        if (made < 100000) return false;   // no instance (an object that does not exist)
        QVX_WITH(ToInt(made))
        {
            EventPerform(7, 13);
            *id = Get(B::id);
            return true;
        }
        return false;
    }
};

} // namespace qvx_units

// argument0, argument1 room position, argument2 object. The id of the new
// instance, also when its set-up destroyed it; the caller's result is left
// alone when no live instance came of the creation.
QVX_UNIT_SIGNATURE(qvx_Script_instanceSpawn)
{
    qvx_units::InstanceSpawn unit(self, other, argc, args);
    qvx::Value id;
    if (unit.Run(&id)) return qvx::Script::Return(result, std::move(id));
    return result;
}
static const qvx::CodeRegistrar qvx_registrar_Script_instanceSpawn("qvx_Script_instanceSpawn",
                                                                   &qvx_Script_instanceSpawn);

// ---- areaBuild

namespace {

// The marker list of each spawn-table entry and the argument holding its
// quota; entry 1 (chests) is placed by areaSpawnChests.
struct SBuildList {
    qvx::I::InstanceSlot list;
    int quotaArgument;
    bool percent;
};
constexpr SBuildList kBuildLists[8] = {
    {qvx::I::breakpos, 2, true},   {qvx::I::chestpos, -1, false},  {qvx::I::shrinepos, 4, false},
    {qvx::I::trappos, 5, true},    {qvx::I::lightpos, 6, true},    {qvx::I::secretpos, 7, false},
    {qvx::I::waypointpos, 8, false}, {qvx::I::detailpos, 9, true},
};

} // namespace

// argument0, argument1 the crop offsets in cells; argument2 breakable rate,
// 3 chest count (not read), 4 shrine count, 5 trap rate, 6 light rate,
// 7 secret count, 8 waypoint count, 9 detail rate; rates in percent.
QVX_SCRIPT_NO_VALUE(areaBuild)
{
    const Real xoff = ArgReal(0);
    const Real yoff = ArgReal(1);
    Self(I::shrinerate) = Arg(4);

    // Every list is shuffled and thinned before anything is created, so the
    // draws come in a fixed order.
    for (int k = 0; k < 8; ++k) {
        const SBuildList& b = kBuildLists[k];
        if (b.quotaArgument < 0) continue;
        const Value list = Self(b.list);
        Self(I::rate) = (k == 2) ? Self(I::shrinerate).Get() : Arg(b.quotaArgument);
        const Real rate = Self(I::rate).AsReal();
        const Real quota = b.percent ? ListSize(list) / 2 * rate / 100 : rate;
        CallScript(qvx_Script_list_shuffle_ext, {list, 2});
        ThinPairs(list, quota);
    }

    for (int k = 0; k < 8; ++k) {
        const SBuildList& b = kBuildLists[k];
        if (b.quotaArgument < 0) continue;
        const Value object = Self(I::spawnObject).At(k);
        if (object.AsReal() == Real(-4)) continue;
        const Value list = Self(b.list);
        while (ListSize(list) > 0.5) {
            Real cx, cy;
            PopMarker(list, xoff, yoff, &cx, &cy);
            if (FloorCell(Global(G::DUNGEON), cx, cy)) CallScript(qvx_Script_instanceSpawn, {cx * 32, cy * 32, object});
        }
    }

    CallScript(qvx_Script_dunSpawnEnemies, {Arg(0), Arg(1)});
    const Value location = Global(G::worldlocation);
    CallScript(qvx_Script_areaSpawnChests, {location});
    CallScript(qvx_Script_areaSpawnPuzzles, {location});
}

// ---- Chests and puzzles

namespace {

bool AnomalyMode(qvx::Real mode)
{
    return mode == qvx::Real(2) || mode == qvx::Real(3);
}

} // namespace

// argument0 the area id. Up to the area's chest limit of the shuffled chest
// markers get a chest on floor cells; the trap challenge and the chest run
// give every chest in the room its text.
QVX_SCRIPT_NO_VALUE(areaSpawnChests)
{
    const Real limit = CallScript(qvx_Script_areaGetMaxChests, {Arg(0)}).AsReal();
    const Value object = AnomalyMode(Global(G::gamemode).AsReal()) ? Self(I::spawnObject).At(1) : CallScript(qvx_Script_areaGetChestObj, {Arg(0)});
    Call(F::randomize);
    const Real xoff = Global(G::wxoffset).AsReal();
    const Real yoff = Global(G::wyoffset).AsReal();
    const Value list = Self(I::chestpos);
    CallScript(qvx_Script_list_shuffle_ext, {list, 2});
    ThinPairs(list, limit);
    while (ListSize(list) > 0.5) {
        Real cx, cy;
        PopMarker(list, xoff, yoff, &cx, &cy);
        if (FloorCell(Global(G::DUNGEON), cx, cy)) CallScript(qvx_Script_instanceSpawn, {cx * 32, cy * 32, object});
    }

    const int location = AreaIdOf(Global(G::worldlocation).AsReal());
    if (location == 1000) {
        QVX_WITH(ids::object::CHEST)
        {
            Self(I::txt) = "Hurry!";
            Self(I::locked) = 0;
            Self(I::name) = "Legendary Chest";
        }
    } else if (location == 1003) {
        QVX_WITH(ids::object::CHEST)
        {
            Self(I::txt) = "Open me quickly!";
            Self(I::locked) = 0;
            Self(I::name) = "Treasure Chest";
            Set(B::x, Div(Trunc(GetReal(B::x)), 32) * 32);
            Set(B::y, Div(Trunc(GetReal(B::y)), 32) * 32);
            Set(B::x, GetReal(B::x) + 16);
            Set(B::y, GetReal(B::y) + 16);
            Set(B::depth, -(GetReal(B::y) + 5));
            Self(I::drawX) = Get(B::x);
            Self(I::drawY) = Get(B::y);
        }
    }
}

// argument0 the area id. Outside the anomaly modes, up to the area's puzzle
// limit of the shuffled puzzle markers on floor cells each get a puzzle
// spawner with a chance of 25 percent, 80 in an optional area.
QVX_SCRIPT_NO_VALUE(areaSpawnPuzzles)
{
    if (AnomalyMode(Global(G::gamemode).AsReal())) return;
    const Real limit = CallScript(qvx_Script_areaGetMaxPuzzles, {Arg(0)}).AsReal();
    const double chance = CallScript(qvx_Script_areaCheckOptional, {Arg(0)}).IsTrue() ? 80 : 25;
    Call(F::randomize);
    const Real xoff = Global(G::wxoffset).AsReal();
    const Real yoff = Global(G::wyoffset).AsReal();
    const Value list = Self(I::puzzlepos);
    CallScript(qvx_Script_list_shuffle_ext, {list, 2});
    ThinPairs(list, limit);
    while (ListSize(list) > 0.5) {
        Real cx, cy;
        PopMarker(list, xoff, yoff, &cx, &cy);
        if (!FloorCell(Global(G::DUNGEON), cx, cy)) continue;
        const double draw = Call(F::irandom, {99}).AsReal().d;
        if (draw < chance) CallScript(qvx_Script_instanceSpawn, {cx * 32, cy * 32, ids::object::PUZZLESPAWN});
    }
}
