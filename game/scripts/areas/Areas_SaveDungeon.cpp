// The dungeon cache: while a session runs, each area left behind keeps a file
// of its placed objects (portals, secrets, chests, shrines, traps, lights,
// details, breakables, loot, monsters, NPCs, locks, buttons, indicators and
// event nodes), one grid line per family behind a header of the session id
// and the area's world offsets. Entering the area again in the same session
// puts them back instead of populating it afresh.
#include <vector>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/areas/Areas_Save.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/screens/Screens.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

namespace ids = qvx::ids;

constexpr int kFamilies = 15;
constexpr int kLootFamily = 9;

// The objects of each family (each with its descendants) and its rows.
struct SFamily {
    int objects[2];
    int count;
    int rows;
};
constexpr SFamily kFamily[kFamilies + 1] = {
    {{0, 0}, 0, 0},
    {{ids::obj_portal, 0}, 1, 9},
    {{ids::SECRET, ids::PUZZLECONTROL}, 2, 4},
    {{ids::CHEST, 0}, 1, 7},
    {{ids::SHRINE, 0}, 1, 5},
    {{ids::TRAP, 0}, 1, 3},
    {{ids::LIGHTSOURCE, 0}, 1, 9},
    {{ids::DETAIL, 0}, 1, 5},
    {{ids::BREAKABLE, 0}, 1, 5},
    {{ids::LOOT, 0}, 1, 7},
    {{ids::enemy, ids::monsterSquad}, 2, 30},
    {{ids::NPC, 0}, 1, 3},
    {{ids::LOCK, 0}, 1, 5},
    {{ids::BUTTON, 0}, 1, 5},
    {{ids::INDICATOR, 0}, 1, 5},
    {{ids::EVENTNODE, 0}, 1, 4},
};

// Areas 0 and 997 keep only their loot.
bool LootOnly(qvx::Real area) { return area == qvx::Real(0) || area == qvx::Real(997); }

bool Anomaly(qvx::Real area) { return area == qvx::Real(1006) || area == qvx::Real(1007); }

} // namespace

namespace qvx_units {

struct DungeonSteps : SaveSteps {
    using SaveSteps::SaveSteps;

    qvx::Value PathOf(const qvx::Value& area)
    {
        using namespace qvx;
        return Call(F::string, {Global(G::dundir)}) + Call(F::string, {area}) + Value(".dun");
    }

    qvx::Value SessionOf(qvx::Real area)
    {
        using namespace qvx;
        return Call(F::string, {Global(Anomaly(area) ? G::anomalySessionID : G::sessionID)});
    }

    // ---- Saving ----

    void Put(const qvx::Value& grid, int col, int row, const qvx::Value& v)
    {
        Call(qvx::F::ds_grid_set, {grid, col, row, v});
    }

    // Stores the current instance in column col of a family's grid; false
    // when the family does not keep it.
    bool Store(int family, int object, const qvx::Value& grid, int col)
    {
        using namespace qvx;
        const Real index = GetReal(B::object_index);
        switch (family) {
        case 1:
            if (True(Self(I::destroy))) return false;
            break;
        case kLootFamily:
            if (!(index == Real(ids::LOOT))) return false;
            break;
        case 10:
            if (object == ids::enemy && True(Self(I::death))) return false;
            break;
        case 12:
            if (index == Real(ids::obj_forest_vinelock)) return false;
            break;
        default: break;
        }
        Put(grid, col, 0, Get(B::object_index));
        Put(grid, col, 1, Get(B::x));
        Put(grid, col, 2, Get(B::y));
        auto rows = [&](int from, std::initializer_list<Value> values) {
            int r = from;
            for (const Value& v : values) Put(grid, col, r++, v);
        };
        switch (family) {
        case 1:
            rows(3, {index == Real(ids::obj_waypoint) ? Self(I::act).Get() : Self(I::goal).Get(),
                     Get(B::sprite_index), Self(I::level), Self(I::txt), Self(I::returnportal),
                     Get(B::image_blend)});
            break;
        case 2: rows(3, {Self(I::ready)}); break;
        case 3: rows(3, {Self(I::open), Self(I::trap), Self(I::sprung), Self(I::trapObject)}); break;
        case 4: rows(3, {Self(I::ready), Self(I::mySpell)}); break;
        case 6:
            rows(3, {Self(I::light_on), Self(I::light_radius), Self(I::light_color), Self(I::light_flicker),
                     Self(I::light_strobe), Self(I::light_strobe_speed)});
            break;
        case 7:
        case 8: rows(3, {Get(B::image_index), Get(B::image_xscale)}); break;
        case kLootFamily:
            rows(3, {Self(I::name), Self(I::txt), Self(I::txt2), Call(F::ds_map_write, {Self(I::data)})});
            break;
        case 10:
            if (object == ids::monsterSquad) {
                rows(3, {Self(I::monsters), Self(I::spawnMonster), Self(I::elite), Self(I::champ)});
                break;
            }
            rows(3, {Self(I::name), Self(I::monsterVariety), Self(I::monsterType),
                     HealthShare(), Self(I::ischampion), Self(I::isunique),
                     Self(I::iselite), 0, Self(I::papi), Self(I::minion)});
            for (int k = 0; k < 15; ++k) {
                const Value mod = Self(I::myMod).At(k);
                if (Num(mod) == Real(0)) break;
                Put(grid, col, 15 + k, mod);
            }
            break;
        case 12:
        case 13:
        case 14: rows(3, {Get(B::image_index), Self(I::ID)}); break;
        case 15: rows(3, {0}); break;
        default: break;
        }
        return true;
    }

    // The current monster's share of its health left; 0 for one without a
    // maximum (the division would stop the game).
    qvx::Value HealthShare()
    {
        using namespace qvx;
        const Real maxhp = Num(Self(I::maxhp));
        return maxhp == Real(0) ? Real(0) : Real(Num(Self(I::hp)).d / maxhp.d);
    }

    // Fills the scratch grid with one family and writes it as a line; the
    // line's text for the read-back.
    qvx::Value WriteFamily(const qvx::Value& handle, const qvx::Value& grid, int family)
    {
        using namespace qvx;
        const SFamily& f = kFamily[family];
        Call(F::ds_grid_clear, {grid, 0});
        Value total = 0;
        for (int i = 0; i < f.count; ++i) total = total + Call(F::instance_number, {f.objects[i]});
        Call(F::ds_grid_resize, {grid, Call(F::max, {1, total}), f.rows});
        int col = 0;
        for (int i = 0; i < f.count; ++i) {
            const int object = f.objects[i];
            QVX_WITH(object)
            {
                if (Store(family, object, grid, col)) ++col;
            }
        }
        Call(F::ds_grid_resize, {grid, col > 0 ? col : 1, f.rows});
        const Value text = Call(F::ds_grid_write, {grid});
        CallScript(qvx_Script_grid_write_file, {grid, handle});
        return text;
    }

    // ---- Restoring ----

    qvx::Value Cell(const qvx::Value& grid, int col, int row)
    {
        return Call(qvx::F::ds_grid_get, {grid, col, row});
    }

    void AddSavedMods(const qvx::Value& grid, int col, int* added)
    {
        using namespace qvx;
        const int height = ToInt(Call(F::ds_grid_height, {grid}).AsReal());
        for (int j = 15; j < height; ++j) {
            const Value mod = Cell(grid, col, j);
            if (Num(mod) == Real(0)) break;
            if (!CallScript(qvx_Script_hasMod, {mod}).IsTrue()) {
                CallScript(qvx_Script_monsterAddMod, {mod});
                ++*added;
            }
        }
    }

    // The current instance is a monster just created from column col. Values
    // its set-up left unset count as 0.
    void RestoreMonster(const qvx::Value& grid, int col)
    {
        using namespace qvx;
        if (GetReal(B::object_index) == Real(ids::monsterSquad)) {
            Self(I::monsters) = Cell(grid, col, 3);
            Self(I::spawnMonster) = Cell(grid, col, 4);
            Self(I::elite) = Cell(grid, col, 5);
            Self(I::champ) = Cell(grid, col, 6);
            return;
        }
        Self(I::monsterVariety) = Cell(grid, col, 4);
        Self(I::monsterType) = Cell(grid, col, 5);
        Self(I::ischampion) = Cell(grid, col, 7);
        Self(I::isunique) = Cell(grid, col, 8);
        Self(I::iselite) = Cell(grid, col, 9);
        Self(I::follower) = Cell(grid, col, 10);
        Self(I::papi) = Cell(grid, col, 11);
        Self(I::minion) = Cell(grid, col, 12);
        const Value level = Call(F::max, {1, Global(G::monsterlevel)});
        const int variety = ToInt(Self(I::monsterVariety).AsReal());
        const int type = ToInt(Self(I::monsterType).AsReal());
        const Slot unique = Global(G::monsterUnique);
        const Slot stat = Global(G::monsterStat);
        int added = 0;
        const bool isUnique = True(Self(I::isunique));
        if (isUnique) {
            CallScript(qvx_Script_monsterStatsGet, {type, level});
            CallScript(qvx_Script_monsterGetUniqueSkin, {variety});
            CallScript(qvx_Script_monsterGetSkillsUnique, {variety});
            CallScript(qvx_Script_monsterGetMods, {type, type});
            Value maxhp = CallScript(qvx_Script_calcStat, {stat.At(type, 0), unique.At(variety, 2), Self(I::level)}) *
                          CallScript(qvx_Script_monsterGetHpGrowth, {Self(I::level), 0, 0});
            maxhp = maxhp * ((CallScript(qvx_Script_playerGetCount) - 1) * Real(0.5) + 1);
            Self(I::maxhp) = maxhp * Global(G::d_hp).Get();
            Self(I::hp) = Self(I::maxhp).Get();
            Self(I::dmg) =
                CallScript(qvx_Script_calcStat, {stat.At(type, 1), unique.At(variety, 1), Self(I::level)}) *
                Global(G::d_dmg).Get();
            Self(I::scale) = unique.At(variety, 3);
            Self(I::expvalue) = Real(Num(Self(I::expvalue)).d * Num(unique.At(variety, 4)).d);
            Self(I::name) = unique.At(variety, 5);
            AddSavedMods(grid, col, &added);
        } else {
            CallScript(qvx_Script_monsterGetSkills, {variety, Self(I::ischampion)});
            CallScript(qvx_Script_monsterStatsGet, {variety, level});
            CallScript(qvx_Script_monsterGetMods, {type, variety});
            const bool champion = True(Self(I::ischampion));
            const bool elite = True(Self(I::iselite));
            if (champion || elite) {
                CallScript(qvx_Script_modRemove, {63});
                if (!champion)
                    CallScript(qvx_Script_lightIni, {1, 64, Global(G::lighting_src_col), 1, 12, 0, 0});
                Self(I::dmg) = Call(F::round, {Real(Num(Self(I::dmg)).d * Num(Global(champion ? G::champdmg : G::elitedmg)).d)});
                Self(I::maxhp) =
                    Call(F::round, {Real(Num(Self(I::maxhp)).d * Num(Global(champion ? G::champhp : G::elitehp)).d)});
                Self(I::hp) = Self(I::maxhp).Get();
            }
            AddSavedMods(grid, col, &added);
            if (champion) Self(I::expvalue) = Real(Num(Self(I::expvalue)).d * (added * 1.5 + 1));
            else if (elite) Self(I::expvalue) = Real(Num(Self(I::expvalue)).d * (added + 1));
        }
        const bool special = Trunc(Num(Self(I::isunique))) > Real(0) || Trunc(Num(Self(I::ischampion))) > Real(0);
        CallScript(qvx_Script_monsterSetMF, {special ? 1 : 0, Self(I::iselite)});
        Self(I::txt) = CallScript(qvx_Script_monsterGetAffixTxt);
        if (isUnique) {
            Self(I::txt) = Call(F::string, {unique.At(variety, 6)});
            const Value colour = unique.At(variety, 7);
            if (!(Num(colour) == Real(-4))) Self(I::mod_color) = colour;
        }
        Self(I::name) = Cell(grid, col, 3);
        Self(I::hp) = Real(Num(Self(I::maxhp)).d * Num(Cell(grid, col, 6)).d);
    }

    // The current instance was just created from column col of a family.
    void Restore(int family, const qvx::Value& grid, int col)
    {
        using namespace qvx;
        auto row = [&](int r) { return Cell(grid, col, r); };
        switch (family) {
        case 1:
            if (row(0).AsReal() == Real(ids::obj_waypoint)) {
                Global(G::worldact) = row(3);
                Self(I::act) = Global(G::worldact).Get();
                CallScript(qvx_Script_waypointIni);
            } else {
                CallScript(qvx_Script_portalSetDestination, {row(3), row(4)});
                Self(I::level) = row(5);
                Self(I::txt) = row(6);
                Self(I::returnportal) = row(7);
                Set(B::image_blend, row(8));
            }
            break;
        case 2: Self(I::ready) = row(3); break;
        case 3:
            Self(I::open) = row(3);
            Set(B::image_index, Self(I::open).Get());
            Self(I::trap) = row(4);
            Self(I::sprung) = row(5);
            Self(I::trapObject) = row(6);
            break;
        case 4:
            Self(I::ready) = row(3);
            Self(I::mySpell) = row(4);
            if (True(Self(I::ready))) CallScript(qvx_Script_minimapAddEntity, {Get(B::id), 0});
            break;
        case 6:
            CallScript(qvx_Script_lightIni, {row(3), row(4), 0, 0, row(6), row(7), row(8)});
            Self(I::light_color) = row(5);
            break;
        case 7:
        case 8:
            Set(B::image_index, row(3));
            Set(B::image_xscale, row(4));
            break;
        case kLootFamily: {
            Self(I::data) = Call(F::ds_map_create);
            Call(F::ds_map_read, {Self(I::data), row(6)});
            CallScript(qvx_Script_itemSetData, {Self(I::data)});
            Self(I::name) = row(3);
            Self(I::txt) = row(4);
            Self(I::txt2) = row(5);
            Set(B::visible, 1);
            Set(B::depth, Value(0) - (Get(B::y) + 3));
            Self(I::ready) = 1;
            Self(I::flip) = 0;
            if (GetReal(B::object_index) == Real(ids::LOOT) && Num(Self(I::quality)) >= Real(3)) {
                CallScript(qvx_Script_lightIni,
                           {1, 64, Global(G::guiItemQcol).At(ToInt(Num(Self(I::quality)))), 1, 0, 10, 0.15});
                CallScript(qvx_Script_minimapAddRareLoot, {Get(B::id), Self(I::data)});
            }
            break;
        }
        case 10: RestoreMonster(grid, col); break;
        case 12:
            Set(B::image_index, row(3));
            Self(I::ID) = row(4);
            EventPerform(7, True(Get(B::image_index)) ? 11 : 10);
            break;
        case 13:
        case 14:
            Set(B::image_index, row(3));
            Self(I::ID) = row(4);
            break;
        default: break;
        }
    }

    void ReadFamily(const qvx::Value& handle, const qvx::Value& grid, int family, qvx::Real dx, qvx::Real dy)
    {
        using namespace qvx;
        CallScript(qvx_Script_grid_read_file, {grid, handle});
        if (!True(Cell(grid, 0, 0))) return;
        for (int i = 0; Real(i) < Call(F::ds_grid_width, {grid}).AsReal(); ++i) {
            const Value object = Cell(grid, i, 0);
            if (Num(object) == Real(0)) continue;
            const Value made = Call(F::instance_create, {Cell(grid, i, 1) + dx, Cell(grid, i, 2) + dy, object});
            // An object that does not exist makes no instance: the column
            // has nothing to apply to.
            if (Num(made) < Real(0)) continue;
            QVX_WITH(ToInt(made.AsReal())) { Restore(family, grid, i); }
        }
    }
};

} // namespace qvx_units

QVX_SCRIPT(grid_write_file)
{
    Call(F::file_text_write_string, {Arg(1), Call(F::ds_grid_write, {Arg(0)})});
    Call(F::file_text_writeln, {Arg(1)});
    return 0;
}

QVX_SCRIPT(grid_read_file)
{
    const Value text = Call(F::file_text_read_string, {Arg(1)});
    Call(F::file_text_readln, {Arg(1)});
    Call(F::ds_grid_clear, {Arg(0), 0});
    Call(F::ds_grid_read, {Arg(0), text});
    return 0;
}

QVX_SCRIPT_ON(DungeonSteps, dungeonSave)
{
    const Real area = ArgReal(0);
    if (!CallScript(qvx_Script_areaCheckSaveable, {area}).IsTrue()) return 0;
    const Value path = PathOf(Arg(0));
    Log("SAVING DUNGEON TO TEMP....");
    Log("== STARTING DUNGEON SAVE OPERATION ==");
    Log(Value("Target file: ") + path);
    const Value handle = Call(F::file_text_open_write, {path});
    std::vector<Value> lines;
    bool written = !Failed(handle);
    if (written) {
        lines.push_back(SessionOf(area));
        lines.push_back(Global(G::wxoffset));
        lines.push_back(Global(G::wyoffset));
        Call(F::file_text_write_string, {handle, lines[0]});
        Call(F::file_text_writeln, {handle});
        Call(F::file_text_write_real, {handle, Global(G::wxoffset)});
        Call(F::file_text_writeln, {handle});
        Call(F::file_text_write_real, {handle, Global(G::wyoffset)});
        Call(F::file_text_writeln, {handle});
        const Value grid = Call(F::ds_grid_create, {1, 1});
        const bool all = !LootOnly(area);
        for (int family = 1; family <= kFamilies; ++family)
            if (all || family == kLootFamily) lines.push_back(WriteFamily(handle, grid, family));
        Call(F::file_text_close, {handle});
        Call(F::ds_grid_destroy, {grid});
        written = ReadsBack(path, lines);
    }
    Log(written ? "== DUNGEON SAVED SUCCESSFULLY ==" : "UNABLE TO SAVE DUNGEON DATA");
    return 0;
}

QVX_SCRIPT_ON(DungeonSteps, dungeonReset)
{
    const Value path = PathOf(Arg(0));
    Log("== STARTING DUNGEON CONTENT RESET OPERATION ==");
    Log(Value("Target file: ") + path);
    const Value handle = Call(F::file_text_open_write, {path});
    if (!Failed(handle)) WriteLines(handle, {"0000000"}, false);
    if (Failed(handle) || !ReadsBack(path, {"0000000"})) {
        Log("== REQUESTED DUNGEON FILE NOT FOUND, ENDING OPERATION, FRESH DUNGEON CONTENT WILL BE GENERATED "
            "INSTEAD ==");
        return 0;
    }
    Log("== DUNGEON CONTENT RESET OPERATION COMPLETED ==");
    return 0;
}

QVX_SCRIPT(dungeonClearTemp)
{
    const Value folder = Call(F::string, {Global(G::dundir)});
    Value name = Call(F::filename_name, {Call(F::file_find_first, {folder + Value("*.dun"), 0})});
    while (Call(F::string, {name}) != Value("")) {
        Call(F::file_delete, {folder + name});
        name = Call(F::filename_name, {Call(F::file_find_next)});
    }
    Call(F::file_find_close);
    return 0;
}

QVX_SCRIPT_ON(DungeonSteps, dungeonLoad)
{
    const Real area = ArgReal(0);
    const Value path = PathOf(Arg(0));
    Log("== STARTING DUNGEON CONTENT LOAD OPERATION ==");
    Log(Value("Target file: ") + path);
    const Value handle = Call(F::file_text_open_read, {path});
    if (Failed(handle)) {
        Log("== REQUESTED DUNGEON FILE NOT FOUND, ENDING OPERATION, FRESH DUNGEON CONTENT WILL BE GENERATED "
            "INSTEAD ==");
        Global(G::dungeonloadedfromfile) = 0;
        return 0;
    }
    const Value session = Call(F::file_text_read_string, {handle});
    Call(F::file_text_readln, {handle});
    const Value expected = SessionOf(area);
    if (Call(F::string, {session}) != expected) {
        Call(F::file_text_close, {handle});
        Log("INCORRECT SESSION ID FOR LOADED FILE, IS OLD CACHE, WILL OVERWRITE");
        StringBuilder b;
        b << "SESSION ID IN FILE: " << session << " --- SESSION ID IN MEMORY: " << expected;
        Log(b.Take());
        return 0;
    }
    const Real savedX = Call(F::file_text_read_real, {handle}).AsReal();
    Call(F::file_text_readln, {handle});
    const Real savedY = Call(F::file_text_read_real, {handle}).AsReal();
    Call(F::file_text_readln, {handle});
    const Real dx = Global(G::wxoffset).AsReal() - savedX;
    const Real dy = Global(G::wyoffset).AsReal() - savedY;
    const Value grid = Call(F::ds_grid_create, {1, 1});
    const bool all = !LootOnly(area);
    for (int family = 1; family <= kFamilies; ++family)
        if (all || family == kLootFamily) ReadFamily(handle, grid, family, dx, dy);
    Call(F::file_text_close, {handle});
    Call(F::ds_grid_destroy, {grid});
    Log("== DUNGEON LOADED SUCCESSFULLY ==");
    Global(G::dungeonloadedfromfile) = 1;
    return 1;
}
