// Bringing data of older save versions up to date right after it is read:
// the version steps of a character and of the shared stash, the item-grid
// conversions they run, and the one-time conversion of every character file
// at start-up.
#include <vector>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/areas/Areas_Save.h"
#include "game/scripts/enchants/Enchants.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/quests/Quests.h"
#include "game/scripts/screens/Screens.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"

namespace {

// One enchant conversion: its log lines, whether the retired injector ids
// are renumbered, enchants renumbered (old id to new, by position) and the
// enchants capped and unlocked afterwards.
struct SEnchantPass {
    const char* first;
    const char* last;
    bool injectors;
    std::vector<int> oldIds;
    std::vector<int> newIds;
    std::vector<int> capped;
};

const std::vector<int> kElementalNew = {108, 106, 109, 107, 110};
const std::vector<int> kElementalOld = {15, 14, 18, 16, 17};

const SEnchantPass kPass0622 = {"CONVERTING OLD HEALTH AND MANA INJECTOR ENCHANTS!",
                                "DONE WITH HEALTH/MANA INJECTOR CONVERSION OF UDPATE 0.622", true, kElementalOld,
                                kElementalNew, kElementalNew};
const SEnchantPass kPass0630 = {"CONVERTING OLD CHIL LETC ENCHANTS TO NEW LOWER MAXIMUMS!",
                                "DONE WITH CHILL/BURN/ETC OF UDPATE 0.63.0 AND 0.64.2", false, {}, {}, kElementalNew};
const SEnchantPass kPass0640 = {
    "CONVERTING OLD STATIC VALUE ENCHANTS TO NEW PERCENTAGE BASES!",
    "DONE WITH ENCHANT PERCENTAGES OF UDPATE 0.64.0",
    false,
    {},
    {},
    {28, 29, 30, 31, 32, 59, 60, 63, 71, 75, 73, 80, 81, 82, 83, 85, 86, 89, 92, 69, 70}};
const SEnchantPass kPass0642 = {"FIXING OLD BURNS ETC",
                                "DONE WITH OLD BURNS ETC CONVERSION OF UDPATE 0.642",
                                false,
                                {15, 14, 18, 16, 17, 1001, 101, 9, 10},
                                {108, 106, 109, 107, 110, 1001, 101, 9, 10},
                                {108, 106, 109, 107, 110, 1001, 101, 9, 10}};
const SEnchantPass kPass0652 = {"FIXING OLD SKYSHARD", "DONE WITH SKYSHARD CHECK AS OF UPDATE 0.65.2", false, {}, {},
                                {1071}};

} // namespace

namespace qvx_units {

struct ConvertSteps : SaveSteps {
    using SaveSteps::SaveSteps;

    qvx::Value Key(const char* stem, const qvx::Value& slot)
    {
        return qvx::Value(stem) + Call(qvx::F::string, {slot});
    }

    // Runs fn(item, slot) for every filled slot of the grid, then destroys
    // the item's map; with writeBack the item goes back into its slot first.
    template <class Fn>
    void EachItem(const qvx::Value& grid, bool writeBack, Fn fn)
    {
        using namespace qvx;
        const int width = ToInt(Call(F::ds_grid_width, {grid}).AsReal());
        for (int i = 0; i < width; ++i) {
            const Value item = CallScript(qvx_Script_itemGetDataInventory, {i, grid});
            if (Num(item) == Real(-4)) continue;
            fn(item, i);
            if (writeBack) CallScript(qvx_Script_itemInsertInventory, {grid, item, i});
            Call(F::ds_map_destroy, {item});
        }
    }

    void EnchantPass(const qvx::Value& grid, const SEnchantPass& pass)
    {
        using namespace qvx;
        Log(pass.first);
        EachItem(grid, true, [&](const Value& item, int) {
            const Value quality = Call(F::ds_map_find_value, {item, "quality"});
            const Value level = Call(F::ds_map_find_value, {item, "level"});
            auto has = [&](int id) { return True(CallScript(qvx_Script_itemHasEnchant, {item, id})); };
            auto slotOf = [&](int id) { return CallScript(qvx_Script_itemGetEnchantSlot, {item, id}); };
            if (pass.injectors) {
                if (has(90)) Call(F::ds_map_set, {item, Key("enchant", slotOf(90)), 1069});
                if (has(91)) Call(F::ds_map_set, {item, Key("enchant", slotOf(91)), 1070});
            }
            for (size_t j = 0; j < pass.oldIds.size(); ++j)
                if (has(pass.oldIds[j]))
                    Call(F::ds_map_set, {item, Key("enchant", slotOf(pass.oldIds[j])), pass.newIds[j]});
            for (int id : pass.capped) {
                if (!has(id)) continue;
                const Value slot = slotOf(id);
                const Value valueKey = Key("enchant_value", slot);
                const Value cap = CallScript(qvx_Script_enchantGetCap, {id, quality, level});
                Call(F::ds_map_set,
                     {item, valueKey, Call(F::min, {cap, Call(F::ds_map_find_value, {item, valueKey})})});
                Call(F::ds_map_set, {item, Key("enchant_locked", slot), 0});
            }
        });
        Log(pass.last);
    }
};

} // namespace qvx_units

QVX_SCRIPT_ON(ConvertSteps, saveConversionUpdate0300)
{
    Log("Save version is pre 0.30 - updating item data to newer system");
    EachItem(Arg(0), true, [&](const Value& item, int) {
        const Real type = Num(Call(F::ds_map_find_value, {item, "type"}));
        if (type == Real(0) || type == Real(1)) Call(F::ds_map_set, {item, "type", 1});
        // A damage key the item lacks counts as 0 (the number conversion
        // would stop the game on a missing value).
        auto damage = [&](const char* key) {
            const Value v = Call(F::ds_map_find_value, {item, key});
            return v.IsUndefined() ? Value(0) : Call(F::real, {v});
        };
        Value dmg = damage("meleedmg");
        for (const char* key : {"fistdmg", "rangedmg", "magicdmg"}) dmg = Call(F::max, {dmg, damage(key)});
        Call(F::ds_map_set, {item, "dmg", dmg});
    });
    Log("All items sucecssfully ported to new system");
    return 0;
}

QVX_SCRIPT_ON(ConvertSteps, saveConversionUpdate0622) { return EnchantPass(Arg(0), kPass0622), 0; }
QVX_SCRIPT_ON(ConvertSteps, saveConversionUpdate0630) { return EnchantPass(Arg(0), kPass0630), 0; }
QVX_SCRIPT_ON(ConvertSteps, saveConversionUpdate0640_enchants) { return EnchantPass(Arg(0), kPass0640), 0; }
QVX_SCRIPT_ON(ConvertSteps, saveConversionUpdate0642) { return EnchantPass(Arg(0), kPass0642), 0; }
QVX_SCRIPT_ON(ConvertSteps, saveConversionUpdate0652) { return EnchantPass(Arg(0), kPass0652), 0; }

QVX_SCRIPT_ON(ConvertSteps, saveConversionUpdate0640_materials)
{
    Log("Save version is pre 0.64.0 - moving materials to global data");
    const Value grid = Arg(0);
    EachItem(grid, false, [&](const Value& item, int i) {
        if (!(Num(Call(F::ds_map_find_value, {item, "type"})) == Real(25))) return;
        CallScript(qvx_Script_globalDataAddItem,
                   {Call(F::ds_map_find_value, {item, "id"}), Call(F::max, {1, Call(F::ds_grid_get, {grid, i, 1})})});
        CallScript(qvx_Script_inventoryClearSlot, {grid, i});
    });
    Log("All materials successfully moved into globals");
    return 0;
}

QVX_SCRIPT_ON(ConvertSteps, saveConversionUpdate0640_currency)
{
    const int p = ToInt(Trunc(ArgReal(0)));
    Log("Save version is pre 0.64.0 - moving CURRENCY to global data");
    CallScript(qvx_Script_globalDataAddItem, {0, Global(G::playercurrency).At(p)});
    Global(G::playercurrency).SetAt(p, 0);
    Log("All CURRENCY successfully moved into globals");
    return 0;
}

QVX_SCRIPT(saveConversionUpdate0650)
{
    const Value p = Arg(0);
    if (CallScript(qvx_Script_questIsCompleted, {92}).IsTrue()) CallScript(qvx_Script_gemcutterUnlock);
    if (CallScript(qvx_Script_questIsCompleted, {87}).IsTrue()) CallScript(qvx_Script_enchanterUnlock);
    if (CallScript(qvx_Script_gemcutterIsUnlocked).IsTrue()) CallScript(qvx_Script_questRemove, {92, p});
    if (CallScript(qvx_Script_enchanterIsUnlocked).IsTrue()) CallScript(qvx_Script_questRemove, {87, p});
    return 0;
}

// Runs every step whose version lies above the stored one, oldest first. A
// character's steps each ask for a save; the stash's are written with the
// next stash save. A version that is no number (a stats map without it)
// counts as the oldest.
QVX_SCRIPT(dataConversionCheck)
{
    const Value stored = Arg(0);
    const Real version = stored.IsString() ? Call(F::real, {stored}).AsReal() : stored.IsReal() ? stored.AsReal() : Real(0);
    const int p = ToInt(Trunc(ArgReal(1)));
    const bool character = Arg(2).IsTrue();
    const Value stash = Global(G::playerstash);
    const Value grids[3] = {Global(G::playerinventory).At(p), Global(G::playerequipment).At(p),
                            Global(G::personalstash).At(p)};
    auto older = [&](double threshold) { return version < Real(threshold); };
    auto onGrids = [&](ScriptFunction script) {
        if (!character) {
            CallScript(script, {stash});
            return;
        }
        for (const Value& g : grids) CallScript(script, {g});
    };
    auto save = [&]() {
        if (character) CallScript(qvx_Script_characterQueueSave, {p});
    };
    if (older(0.3)) {
        if (character) CallScript(qvx_Script_playerGenerateWorldSeeds, {p});
        onGrids(qvx_Script_saveConversionUpdate0300);
        save();
    }
    if (character && older(0.522)) {
        CallScript(qvx_Script_playerGenerateSeedsAct3, {p});
        save();
    }
    if (character && older(0.55) && !Get(B::debug_mode).IsTrue()) {
        CallScript(qvx_Script_statSet, {p, 88, 1});
        save();
    }
    if (character && older(0.6)) {
        CallScript(qvx_Script_debug_log_add, {"Character version is pre 0.60.0 - resetting all skill points and "
                                              "allocating space for new indexes"});
        CallScript(qvx_Script_skillsReset, {p});
        save();
    }
    if (character && older(0.62)) {
        CallScript(qvx_Script_statSet, {p, 89, Call(F::min, {CallScript(qvx_Script_statGet, {p, 89}), 50})});
        save();
    }
    if (older(0.622)) {
        onGrids(qvx_Script_saveConversionUpdate0622);
        save();
    }
    if (older(0.63)) {
        onGrids(qvx_Script_saveConversionUpdate0630);
        save();
    }
    if (older(0.64)) {
        if (character) {
            CallScript(qvx_Script_saveConversionUpdate0640_materials, {grids[0]});
            CallScript(qvx_Script_saveConversionUpdate0640_materials, {grids[2]});
        } else {
            CallScript(qvx_Script_saveConversionUpdate0640_materials, {stash});
        }
        onGrids(qvx_Script_saveConversionUpdate0640_enchants);
        if (character) CallScript(qvx_Script_saveConversionUpdate0640_currency, {p});
        save();
    }
    if (older(0.65)) {
        onGrids(qvx_Script_saveConversionUpdate0642);
        if (character) {
            CallScript(qvx_Script_saveConversionUpdate0650, {p});
            CallScript(qvx_Script_masteryReset, {p});
        }
        save();
    }
    if (older(0.652)) {
        onGrids(qvx_Script_saveConversionUpdate0652);
        save();
    }
    return 0;
}

// Loads every character file into slot 0 and saves it back converted, with a
// report in "log 0.64.0.txt".
QVX_SCRIPT_ON(SaveSteps, startupCheck0640)
{
    std::vector<Value> report;
    auto add = [&](const Value& line) {
        report.push_back(line);
        Log(line);
    };
    add("[STARTUP CHECKS] ======== CONVERTING ALL SAVE FILES FROM OLD TO NEW FORMAT");
    Value found = Call(F::file_find_first, {Call(F::string, {Global(G::savedir)}) + Value("*.char"), 0});
    while (Call(F::string, {found}) != Value("")) {
        add(Value("[STARTUP CHECKS] ======== ATTEMPTING TO CONVERT ") + found);
        const Value name = Call(F::string_replace_all, {found, ".char", ""});
        if (CallScript(qvx_Script_characterLoad, {0, name}).IsTrue()) {
            CallScript(qvx_Script_characterSave, {0});
            // The save just made holds the converted character; a save the
            // conversion queued would later write the cleared slot.
            Global(G::savechar).SetAt(0, -1);
            add("[STARTUP CHECKS] ======== CONVERSION SUCCESS!");
        } else {
            add("[STARTUP CHECKS] ======== CHAR LOAD OPERATION FAILED!");
        }
        found = Call(F::file_find_next);
        CallScript(qvx_Script_questDataFlush);
        CallScript(qvx_Script_waypointFlush);
        CallScript(qvx_Script_multiPlayersClear);
        CallScript(qvx_Script_progressReset, {"all"});
        CallScript(qvx_Script_areaDataReset);
    }
    Call(F::file_find_close);
    add("[STARTUP CHECKS] ======== STARTUP FILE CONVERSION OF 0.64.0 ENDED");
    const Value handle = Call(F::file_text_open_write, {"log 0.64.0.txt"});
    if (!Failed(handle)) WriteLines(handle, report, true);
    return 0;
}
