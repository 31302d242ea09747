// The character file: twelve lines, each the text form of one structure of a
// player slot (header values, inventory, equipment, waypoints, quests,
// talents, world seeds, stats, acts, bags, personal stash, skill choices).
// A save keeps three rotating backups and merges the waypoints and acts the
// replaced file holds; a load reads and checks every line before it changes
// anything, so a damaged file leaves the slot as it was.
#include <string>
#include <vector>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/areas/Areas_Save.h"
#include "game/scripts/inventory/Inventory.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/quests/Quests.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kMenuRoom = 3;
constexpr int kHeroResetState = 45;
constexpr int kLines = 12;

// The form of each line of the file, in line order.
enum class Form { List, Grid, Map };
constexpr Form kLineForms[kLines] = {Form::List, Form::Grid, Form::Grid, Form::List, Form::Map, Form::Map,
                                     Form::Map,  Form::Map,  Form::Map,  Form::Grid, Form::Grid, Form::Map};

} // namespace

namespace qvx_units {

struct CharacterSteps : SaveSteps {
    using SaveSteps::SaveSteps;

    // The header list of slot p: the values of the first line.
    qvx::Value Header(int p)
    {
        using namespace qvx;
        const Value list = Call(F::ds_list_create);
        const Slot belt = Global(G::playerbelt);
        const Slot spells = Global(G::playerspells);
        const Value values[19] = {
            Global(G::playerclass).At(p), Global(G::playerlevel).At(p), Global(G::playerexp).At(p),
            Global(G::talentpoints).At(p), 0, belt.At(p, 0), belt.At(p, 1), spells.At(p, 0), spells.At(p, 1),
            spells.At(p, 2), spells.At(p, 3), spells.At(p, 4), spells.At(p, 5), belt.At(p, 2), belt.At(p, 3),
            Global(G::playermastery).At(p), Global(G::masterypoints).At(p), Global(G::playermasteryexp).At(p),
            Global(G::playermodcol).At(p)};
        for (int i = 0; i < 19; ++i) Call(F::ds_list_set, {list, i, values[i]});
        return list;
    }

    // The waypoints the running game has activated, column by column.
    qvx::Value ActiveWaypoints()
    {
        using namespace qvx;
        const Value list = Call(F::ds_list_create);
        const Value grid = Global(G::waypointmap);
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 20; ++y) {
                const Value w = Call(F::ds_grid_get, {grid, x, y});
                if (Num(w) == Real(-4)) continue;
                if (True(Call(F::ds_map_find_value, {Global(G::waypoint), w}))) Call(F::ds_list_add, {list, w});
            }
        return list;
    }

    static const char* Outcome(bool ok) { return ok ? "success" : "failed"; }

    // Rotates the three backups; the replaced file becomes backup 1.
    void RotateBackups(const qvx::Value& path, const qvx::Value& name)
    {
        using namespace qvx;
        const Value stem = Call(F::string, {Global(G::backupdir)}) + name + Value(".backup");
        const Value b1 = stem + Value("1"), b2 = stem + Value("2"), b3 = stem + Value("3");
        const bool deleted = Num(Call(F::file_delete, {b3})) == Real(1);
        const bool moved2 = Call(F::file_copy, {b2, b3}).AsReal() == Real(0);
        const bool moved1 = Call(F::file_copy, {b1, b2}).AsReal() == Real(0);
        Call(F::file_copy, {path, b1});
        const bool kept = Call(F::file_exists, {b1}).IsTrue();
        Log(Value("Deleted oldest backup...") + Value(Outcome(deleted)));
        Log(Value("Renamed backup2 to backup3...") + Value(Outcome(moved2)));
        Log(Value("Renamed backup1 to backup2...") + Value(Outcome(moved1)));
        Log(Value("Backup save...") + Value(Outcome(kept)));
    }

    bool InHeroReset()
    {
        using namespace qvx;
        if (!(Global(G::worldlocation).AsReal() == Real(1))) return false;
        if (!Call(F::instance_exists, {qvx::ids::obj_menu}).IsTrue()) return false;
        return Num(Get(qvx::ids::obj_menu, I::state)) == Real(kHeroResetState);
    }

    // Adds what the replaced file holds and the running game lacks: its
    // waypoints (after the running ones) and its higher act values.
    void MergeOld(const qvx::Value& path, const qvx::Value& waypoints, const qvx::Value& acts)
    {
        using namespace qvx;
        const Value handle = Call(F::file_text_open_read, {path});
        if (Failed(handle)) {
            Log("THIS IS A FRESH SAVE!");
            return;
        }
        Log("CHECKING EXISTING FILE FOR UNMATCHED WP DATA");
        const Value line1 = Call(F::file_text_read_string, {handle});
        bool merge = true;
        if (CallScript(qvx_Script_saveStringIsCorrupted, {line1}).IsTrue()) {
            Log("SAVE DATA APPEARS CORRUPTED, CANCELLING THE UPDATE AND PERFORMING A FRESH SAVE");
            merge = false;
        }
        Value line4;
        if (merge) {
            for (int k = 2; k <= 4; ++k) {
                Call(F::file_text_readln, {handle});
                line4 = Call(F::file_text_read_string, {handle});
            }
            Call(F::file_text_readln, {handle});
            if (InHeroReset()) {
                Log("we are in the reset thing, so waypoints arent updated from savedata");
                merge = false;
            } else if (CallScript(qvx_Script_saveStringIsCorrupted, {line4}).IsTrue()) {
                Log("SAVE DATA APPEARS CORRUPTED, CANCELLING THE UPDATE AND PERFORMING A FRESH SAVE");
                merge = false;
            }
        }
        if (merge) {
            Log("upadting waypoint data from save file as certain waypoints this character owns may not have been "
                "active in the game due to low level host");
            const Value old = Call(F::ds_list_create);
            Call(F::ds_list_read, {old, CallScript(qvx_Script_hexStringExpand, {line4})});
            const int n = ToInt(Call(F::ds_list_size, {old}).AsReal());
            for (int i = 0; i < n; ++i) {
                const Value w = Call(F::ds_list_find_value, {old, i});
                if (Call(F::ds_list_find_index, {waypoints, w}).AsReal() == Real(-1))
                    Call(F::ds_list_add, {waypoints, w});
            }
            Call(F::ds_list_destroy, {old});
            Log("UPDATED WAYPOINT DATA");
            Log("DOING THE SAME THING TO ACTS");
            Value line9 = Call(F::file_text_read_string, {handle});   // line 5
            for (int k = 6; k <= 9; ++k) {
                Call(F::file_text_readln, {handle});
                line9 = Call(F::file_text_read_string, {handle});
            }
            const Value oldActs = Call(F::ds_map_create);
            Call(F::ds_map_read, {oldActs, CallScript(qvx_Script_hexStringExpand, {line9})});
            for (int a = 1; a <= 5; ++a) {
                const Value mine = Call(F::ds_map_find_value, {acts, a});
                const Value theirs = Call(F::ds_map_find_value, {oldActs, a});
                // An act the old file lacks, or holds as no number, adds nothing.
                if (!theirs.IsReal()) continue;
                if (!mine.IsReal() || theirs.AsReal() > mine.AsReal()) Call(F::ds_map_set, {acts, a, theirs});
            }
            Call(F::ds_map_destroy, {oldActs});
            Log("UPDATED ACT DATA");
        }
        Call(F::file_text_close, {handle});
    }

    // The load of a character file: 1 loaded, 0 refused on its content, -1
    // refused before reading (the caller's result is left alone then).
    int Load();

    static bool FormHolds(Form form, const qvx::Value& text)
    {
        switch (form) {
        case Form::List: return IsListText(text);
        case Form::Grid: return IsGridText(text);
        case Form::Map: return IsMapText(text);
        }
        return false;
    }
};

} // namespace qvx_units

QVX_SCRIPT(characterQueueSave)
{
    Global(G::savechar).SetAt(ToInt(Trunc(ArgReal(0))), 15);
    return 0;
}

QVX_SCRIPT_ON(CharacterSteps, characterSave)
{
    const int p = ToInt(Trunc(ArgReal(0)));
    CallScript(qvx_Script_globalSave);
    Log("== SAVING CHARACTER DATA ==");
    if (!CallScript(qvx_Script_hardcoreCheckIfAlive, {CallScript(qvx_Script_statGet, {p, 87})}).IsTrue()) {
        Log("THIS IS A DEAD HARDCORE CHARACTER, WILL CANCEL SAVE");
        return 0;
    }
    CallScript(qvx_Script_statSet, {p, 99, kSaveVersion});
    if (!(GetReal(B::room) == Real(kMenuRoom))) CallScript(qvx_Script_statSet, {p, 88, Global(G::difficulty)});

    const Value name = Call(F::string, {Global(G::playername).At(p)});
    const Value path = Call(F::string, {Global(G::savedir)}) + name + Value(".char");
    const Value header = Header(p);
    const Value waypoints = ActiveWaypoints();
    const Value acts = Call(F::ds_map_create);
    Call(F::ds_map_copy, {acts, Global(G::actUnlocked)});

    if (Call(F::file_exists, {path}).IsTrue()) {
        Log("========START BACKUP OPERATION========");
        bool sound = true;
        const Value handle = Call(F::file_text_open_read, {path});
        if (!Failed(handle)) {
            const Value line1 = Call(F::file_text_read_string, {handle});
            if (Call(F::string_count, {"2D01", line1}).AsReal() == Real(0)) {
                sound = false;
                Log("CORRUPTION DETECTED, BACKUPS ABORTED");
            }
            Call(F::file_text_close, {handle});
        }
        if (sound) RotateBackups(path, name);
        Log("========END BACKUP OPERATION========");
        if (sound) MergeOld(path, waypoints, acts);
        else Log("WON'T CHECK EXSITING WP DATA DUE TO CORRUPTION, SAVING FRESH!");
    }

    std::vector<Value> lines;
    lines.push_back(CallScript(qvx_Script_hexStringCompress, {Call(F::ds_list_write, {header})}));
    const bool blank = Call(F::string, {lines[0]}) == Value("");
    if (!blank) {
        auto grid = [&](G::GlobalSlot s) { return Call(F::ds_grid_write, {Global(s).At(p)}); };
        auto map = [&](G::GlobalSlot s) { return Call(F::ds_map_write, {Global(s).At(p)}); };
        const Value texts[11] = {grid(G::playerinventory),   grid(G::playerequipment),
                                 Call(F::ds_list_write, {waypoints}), map(G::questprogress),
                                 map(G::playertalents),      map(G::playerseed),
                                 map(G::playerstats),        Call(F::ds_map_write, {acts}),
                                 grid(G::playerbags),        grid(G::personalstash),
                                 map(G::activeSkillSelectMap)};
        for (const Value& t : texts) lines.push_back(CallScript(qvx_Script_hexStringCompress, {t}));
    }
    Call(F::ds_list_destroy, {header});
    Call(F::ds_list_destroy, {waypoints});
    Call(F::ds_map_destroy, {acts});
    if (blank) {
        Log("ERROR; STRC IS BLANK; WILL NOT WRITE");
        return 0;
    }

    const Value handle = Call(F::file_text_open_write, {path});
    if (Failed(handle)) {
        Log(Value("UNABLE TO SAVE CHARACTER ") + name);
        return 0;
    }
    Log(Value("saving character to file ID ") + Call(F::string, {handle}));
    WriteLines(handle, lines, false);
    if (!ReadsBack(path, lines)) {
        Log(Value("UNABLE TO SAVE CHARACTER ") + name);
        return 0;
    }
    Log("== CHARACTER SAVED SUCCESSFULLY ==");
    CallScript(qvx_Script_minimapDataSave, {Global(G::playername).At(p), p});
    return 0;
}

// Loads a character into slot p: 1 when loaded, 0 when the file is damaged or
// holds a test-mode character (nothing of the slot changes then), no value
// when the slot's character is dead or the file does not open.
int qvx_units::CharacterSteps::Load()
{
    using namespace qvx;
    const int p = ToInt(Trunc(ArgReal(0)));
    const Value name = Arg(1);
    const Value nameText = Call(F::string, {name});
    Log("== LOADING CHARACTER ==");
    if (!CallScript(qvx_Script_hardcoreCheckIfAlive, {CallScript(qvx_Script_statGet, {p, 87})}).IsTrue()) {
        Log("THIS IS A DEAD HARDCORE CHARACTER, WILL CANCEL LOADING");
        return -1;
    }
    const Value path = Call(F::string, {Global(G::savedir)}) + nameText + Value(".char");
    std::vector<Value> lines;
    if (!ReadLines(path, kLines, &lines)) {
        Log(Value("UNABLE TO LOAD CHARACTER ") + nameText);
        return -1;
    }
    Log("READING DATA");
    Log("EXPANDING DATA");
    for (int k = 0; k < kLines; ++k) {
        const bool empty = Call(F::string, {lines[k]}) == Value("");
        if (!empty) lines[k] = CallScript(qvx_Script_hexStringExpand, {lines[k]});
        // Lines 10 to 12 may be empty in older files; a line that is there
        // must read as its structure.
        if ((empty && k < 9) || (!empty && !FormHolds(kLineForms[k], lines[k]))) {
            StringBuilder b;
            b << "CHARACTER FILE " << nameText << ".char IS DAMAGED AT LINE " << Real(k + 1);
            Log(b.Take());
            return 0;
        }
    }
    {
        // A test-mode character is refused before anything is taken over.
        const Value stats = Call(F::ds_map_create);
        Call(F::ds_map_read, {stats, lines[7]});
        Value id = Call(F::ds_map_find_value, {stats, 87});
        Call(F::ds_map_destroy, {stats});
        if (id.IsUndefined()) id = 0;
        if (CallScript(qvx_Script_characterIDisTESTMODE, {id}).IsTrue()) {
            return 0;
        }
    }

    const Value header = Call(F::ds_list_create);
    const Value waypoints = Call(F::ds_list_create);
    Call(F::ds_list_read, {header, lines[0]});
    const Value inventory = Global(G::playerinventory).At(p);
    Call(F::ds_grid_read, {inventory, lines[1]});
    Call(F::ds_grid_resize, {inventory, 50, 2});
    for (int i = 0; i < 50; ++i)
        if (Call(F::string, {Call(F::ds_grid_get, {inventory, i, 0})}) == Value("0"))
            Call(F::ds_grid_set, {inventory, i, 0, ""});
    const Value equipment = Global(G::playerequipment).At(p);
    Call(F::ds_grid_read, {equipment, lines[2]});
    Call(F::ds_grid_resize, {equipment, 8, 2});
    for (int i = 0; i < 8; ++i)
        if (Num(Call(F::real, {Call(F::ds_grid_get, {equipment, i, 0})})) == Real(0))
            Call(F::ds_grid_set, {equipment, i, 0, ""});
    Call(F::ds_list_read, {waypoints, lines[3]});
    Call(F::ds_map_read, {Global(G::questprogress).At(p), lines[4]});
    Call(F::ds_map_read, {Global(G::playertalents).At(p), lines[5]});
    Call(F::ds_map_read, {Global(G::playerseed).At(p), lines[6]});
    Call(F::ds_map_read, {Global(G::playerstats).At(p), lines[7]});
    Call(F::ds_map_read, {Global(G::actUnlocked), lines[8]});
    if (Call(F::string, {lines[9]}) == Value("")) CallScript(qvx_Script_playerBagsIni, {p});
    else Call(F::ds_grid_read, {Global(G::playerbags).At(p), lines[9]});
    if (Call(F::string, {lines[10]}) != Value("")) Call(F::ds_grid_read, {Global(G::personalstash).At(p), lines[10]});
    if (Call(F::string, {lines[11]}) == Value("")) Call(F::ds_map_clear, {Global(G::activeSkillSelectMap).At(p)});
    else Call(F::ds_map_read, {Global(G::activeSkillSelectMap).At(p), lines[11]});

    Log("UPDATING QUEST DATA");
    const Value questlog = Global(G::questlog).At(p);
    Call(F::ds_list_clear, {questlog});
    for (int q = 0; q < 50; ++q) {
        const Value state = Call(F::ds_map_find_value, {Global(G::questprogress).At(p), q});
        if (True(state) && !(Num(state) == Real(3))) Call(F::ds_list_add, {questlog, q});
    }

    Log("SETTING PLAYER INFO");
    auto entry = [&](int i) { return Call(F::ds_list_find_value, {header, i}); };
    const int size = ToInt(Call(F::ds_list_size, {header}).AsReal());
    Global(G::playername).SetAt(p, name);
    Global(G::playerclass).SetAt(p, entry(0));
    Global(G::playerlevel).SetAt(p, entry(1));
    Global(G::playerexp).SetAt(p, entry(2));
    Global(G::playerreqexp).SetAt(p, CallScript(qvx_Script_playerCalcMaxExp, {p}));
    Global(G::talentpoints).SetAt(p, entry(3));
    Global(G::playercurrency).SetAt(p, entry(4));
    Global(G::playerbelt).SetAt(p, 0, entry(5));
    Global(G::playerbelt).SetAt(p, 1, entry(6));
    for (int k = 0; k < 5; ++k) Global(G::playerspells).SetAt(p, k, entry(7 + k));
    Global(G::playerspells).SetAt(p, 5, size >= 13 ? entry(12) : Value(-4));
    Global(G::playerbelt).SetAt(p, 2, size >= 15 ? entry(13) : Value(-4));
    Global(G::playerbelt).SetAt(p, 3, size >= 15 ? entry(14) : Value(-4));
    Global(G::playermastery).SetAt(p, size >= 18 ? entry(15) : Value(0));
    Global(G::masterypoints).SetAt(p, size >= 18 ? entry(16) : Value(0));
    Global(G::playermasteryexp).SetAt(p, size >= 18 ? entry(17) : Value(0));
    Global(G::playermasteryexpreq).SetAt(p, CallScript(qvx_Script_playerCalcMaxMasteryExp, {p}));
    Global(G::playermodcol).SetAt(p, size >= 19 ? entry(18) : Value(-4));

    Log("UPDATING WAYPOINT DATA");
    while (Call(F::ds_list_size, {waypoints}).AsReal() > Real(0)) {
        const Value w = Call(F::ds_list_find_value, {waypoints, 0});
        Call(F::ds_list_delete, {waypoints, 0});
        Call(F::ds_map_set, {Global(G::waypoint), w, 1});
    }
    Call(F::ds_list_destroy, {header});
    Call(F::ds_list_destroy, {waypoints});

    CallScript(qvx_Script_dataConversionCheck,
               {Call(F::ds_map_find_value, {Global(G::playerstats).At(p), 99}), p, 1});
    const Value id = CallScript(qvx_Script_statGet, {p, 87});
    if (id.IsReal() && id.AsReal() == Real(0))
        CallScript(qvx_Script_statSet, {p, 87, CallScript(qvx_Script_characterGenerateID)});
    CallScript(qvx_Script_inventoryCheckBadItems, {equipment});
    CallScript(qvx_Script_inventoryCheckBadItems, {inventory});
    CallScript(qvx_Script_inventoryCheckBadItems, {Global(G::playerbags).At(p)});
    CallScript(qvx_Script_playerGetInventorySize, {p});
    Global(G::anomalyLevel) = CallScript(qvx_Script_statGet, {p, 89});
    CallScript(qvx_Script_anomalyUpdateProgress);
    Log("== CHARACTER LOADED ==");
    CallScript(qvx_Script_worldSetSeed, {p});
    CallScript(qvx_Script_minimapDataLoad, {name, p});
    CallScript(qvx_Script_questCheckAllAchievements);
    return 1;
}

QVX_UNIT_SIGNATURE(qvx_Script_characterLoad)
{
    qvx_units::CharacterSteps steps(self, other, argc, args);
    const int loaded = steps.Load();
    return loaded < 0 ? result : qvx::Script::Return(result, qvx::Value(loaded));
}
static const qvx::CodeRegistrar qvx_registrar_Script_characterLoad("qvx_Script_characterLoad", &qvx_Script_characterLoad);
