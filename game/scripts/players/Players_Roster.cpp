// The player roster: the data of the four local player numbers (created once
// at start-up for every slot, whether anybody plays in it or not), the
// account-wide and start-up globals with the difficulty table, and the
// resets between games. The player scripts walk the slots from 3 down to 0.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/quests/Quests.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"

namespace {

constexpr int kDifficultyCount = 505;

const char* const kDifficultyNames[6] = {"Casual", "Normal", "Veteran", "Heroic", "Legendary", "Mythical"};

const char* const kDifficultyInfo[6] = {
    "For new or casual players.#Legendary items will NOT drop in this difficulty setting.#Enemies will always be "
    "weaker than you, and champions and elite enemies appear less frequently. However you will also find less "
    "loot, currency, and get less experience.#Killstreaks award minor experience.",
    "The world is a dangerous place, but you are prepared.#Legendary items will NOT drop in this difficulty "
    "setting.#Enemies will be matching your strength, and you'll see powerful champions occasionally. Killstreaks "
    "award some experience.",
    "The world is increasingly hostile, and you need to be cautious.#Legendary items and unique materials may drop "
    "in this difficulty setting, from level 10 and up.#-ELELOSS% to all resistances, +MF% magic finding luck,#+CF% "
    "crystals found, and +XP% experience gained.#Killstreaks award decent amounts of experience.",
    "The world is harsh and cold, only the strongest of heroes survive. Good equipment recommended.#Legendary items "
    "and unique materials may drop in this difficulty setting.#-ELELOSS% to all resistances, +MF% magic finding "
    "luck,#+CF% crystals found, and +XP% experience gained.#Killstreaks award increased amounts of experience.",
    "The world hates you, only the legends will live. Very good equipment recommended.#<True Legendary> items may "
    "drop in this difficulty setting on level 100.#-ELELOSS% to all resistances, +MF% magic finding luck,#+CF% "
    "crystals found, and +XP% experience gained.#Killstreaks award large amounts of experience.",
    "You will die. Exceptionally good equipment recommended. #<True Legendary> items may drop in this difficulty "
    "setting on level 100.#-ELELOSS% to all resistances, +MF% magic finding luck,#+CF% crystals found, and +XP% "
    "experience gained.#Killstreaks award extreme amounts of experience.",
};

// The flags of `progressIndex` that a reset of "all" writes, in order.
const char* const kProgressKeys[] = {"vault",     "treasure", "radoz",     "dadazu",    "highpriest", "bloodqueen",
                                     "siktabra",  "stampede", "stamm",     "archdruid", "king",       "assistant",
                                     "gargoyle",  "maddoc",   "tomb1",     "tomb2",     "tomb3"};

} // namespace

namespace qvx_units {

// Steps shared by the start-up and the two clears.
struct RosterSteps : qvx::Script {
    using Script::Script;

    // Empties slots 0 .. count - 1 of an item grid: "" in row 0, 0 in row 1.
    void EmptySlots(const qvx::Value& grid, int count)
    {
        for (int slot = 0; slot < count; ++slot) {
            Call(qvx::F::ds_grid_set, {grid, slot, 0, ""});
            Call(qvx::F::ds_grid_set, {grid, slot, 1, 0});
        }
    }

    // The equipment and inventory slots of player p, and the personal stash
    // too when asked.
    void EmptyItems(int p, bool stash)
    {
        EmptySlots(Global(qvx::G::playerequipment).At(p), 8);
        EmptySlots(Global(qvx::G::playerinventory).At(p), 50);
        if (stash) EmptySlots(Global(qvx::G::personalstash).At(p), 50);
    }

    void UnbindBelt(int p)
    {
        for (int k = 0; k < 4; ++k) Global(qvx::G::playerbelt).SetAt(p, k, -1);
    }

    void UnbindSpells(int p)
    {
        for (int k = 0; k < 6; ++k) Global(qvx::G::playerspells).SetAt(p, k, -4);
    }

    // The act flags of every player, the quest states and logs and the
    // waypoints.
    void ResetProgressOfAll()
    {
        for (int k = 1; k <= 5; ++k) Call(qvx::F::ds_map_set, {Global(qvx::G::actUnlocked), k, 0});
        CallScript(qvx_Script_questDataFlush);
        CallScript(qvx_Script_waypointFlush);
    }
};

} // namespace qvx_units

// Creates all per-player data of players 3 to 0 and the account-wide and
// start-up globals, once per run.
QVX_SCRIPT(multiPlayersIni)
{
    qvx_units::RosterSteps steps(self, other, 0, nullptr);
    Global(G::GRAVEYARD) = Call(F::ds_list_create);
    Global(G::playerEquipmentIDs).SetAt(4, 10, 0);
    Global(G::globaldata) = Call(F::ds_map_create);
    CallScript(qvx_Script_globalDataReset);
    CallScript(qvx_Script_globalLoad);
    Global(G::statCap) = Call(F::ds_map_create);
    CallScript(qvx_Script_statsSetCaps);
    const int skillActions[6] = {6, 7, 8, 9, 10, 32};
    for (int i = 5; i >= 0; --i) Global(G::skillArray).SetAt(i, skillActions[i]);
    for (G::GlobalSlot d : {G::d_ksxp, G::d_min_em, G::d_max_em, G::d_min_mod, G::d_max_mod, G::d_mf, G::d_exp,
                            G::d_crystal, G::d_champ, G::d_elite, G::d_eledmg, G::d_eleres, G::d_eleloss, G::d_hp,
                            G::d_dmg, G::d_mod})
        Global(d) = 0;
    Global(G::d_name) = "";
    Global(G::progressIndex) = Call(F::ds_map_create);
    Global(G::doorIndex) = Call(F::ds_map_create);
    CallScript(qvx_Script_progressReset, {"all"});
    Global(G::controllers) = 0;
    Global(G::difficulty) = 1;
    Global(G::difficultyGrowth) = 20;
    const int firstLevels[6] = {0, 1, 5, 15, 30, 50};
    for (int i = 0; i < 6; ++i) Global(G::difficultyLevel).SetAt(i, firstLevels[i]);
    for (int i = 0; i < kDifficultyCount - 5; ++i)
        Global(G::difficultyLevel)
            .SetAt(i + 5, Global(G::difficultyLevel).At(5) + Global(G::difficultyGrowth).Get() * Real(i));
    for (int i = 0; i < 6; ++i) Global(G::difficultyName).SetAt(i, kDifficultyNames[i]);
    for (int i = 0; i < 6; ++i) Global(G::difficultyInfo).SetAt(i, kDifficultyInfo[i]);
    Global(G::maxenchants) = 4;
    Global(G::autobelt) = 1;
    Global(G::targetmode) = "None";
    Global(G::clicktomove) = 0;
    Global(G::stickytargeting) = 0;
    Global(G::playerstash) = Call(F::ds_grid_create, {30, 2});
    for (int i = 0; i < 30; ++i) CallScript(qvx_Script_inventoryClearSlot, {Global(G::playerstash), i});

    // First pass: the structures of every player.
    for (int p = 3; p >= 0; --p) {
        Global(G::playerInstance).SetAt(p, -4);
        Global(G::playerPowerIndex).SetAt(p, Call(F::ds_map_create));
        for (G::GlobalSlot grid : {G::playerEnchantHurt, G::playerEnchantKill, G::playerEnchantGib,
                                   G::playerEnchantCrit, G::playerEnchantHit, G::playerEnchantLow})
            Global(grid).SetAt(p, Call(F::ds_grid_create, {25, 2}));
        CallScript(qvx_Script_playerClearEnchantIndex, {p});
        Global(G::playerVars).SetAt(p, Call(F::ds_map_create));
        Global(G::playerSatellites).SetAt(p, Call(F::ds_grid_create, {25, 4}));
        Global(G::cooldownindex).SetAt(p, Call(F::ds_grid_create, {15, 3}));
        Call(F::ds_grid_clear, {Global(G::cooldownindex).At(p), -4});
        Global(G::inventoryCooldown).SetAt(p, Call(F::ds_list_create));
        Global(G::playerSkillTree).SetAt(p, Call(F::ds_grid_create, {15, 9}));
        Global(G::playermodcol).SetAt(p, 0);
        Global(G::statrecalc).SetAt(p, 0);
        Global(G::invendor).SetAt(p, 0);
        Global(G::vendortype).SetAt(p, 0);
        Global(G::instash).SetAt(p, 0);
        Global(G::vendorTarget).SetAt(p, -4);
        Global(G::playerTarget).SetAt(p, -4);
        Global(G::talentpoints).SetAt(p, 1);
        Global(G::masterypoints).SetAt(p, 0);
        Global(G::playercurrency).SetAt(p, 30);
        Global(G::playerequipment).SetAt(p, Call(F::ds_grid_create, {8, 2}));
        for (G::GlobalSlot grid : {G::playerinventory, G::personalstash, G::playergeminventory, G::playermatsinventory})
            Global(grid).SetAt(p, Call(F::ds_grid_create, {50, 2}));
        Global(G::playergempage).SetAt(p, 0);
        for (int k = 0; k < 6; ++k) Global(G::cooldownEffect).SetAt(p, k, 0);
        for (int slot = 0; slot < 50; ++slot) {
            CallScript(qvx_Script_inventoryClearSlot, {Global(G::playergeminventory).At(p), slot});
            CallScript(qvx_Script_inventoryClearSlot, {Global(G::playermatsinventory).At(p), slot});
        }
        Global(G::playerbags).SetAt(p, Call(F::ds_grid_create, {2, 2}));
        Global(G::playertalents).SetAt(p, Call(F::ds_map_create));
        for (int k = 0; k < 5; ++k) Global(G::treepoints).SetAt(p, k, 0);
        Global(G::playerbonustalents).SetAt(p, Call(F::ds_map_create));
        Global(G::playerstats).SetAt(p, Call(F::ds_map_create));
        Global(G::playerPotionHot).SetAt(p, 0);
        Global(G::playerPotionMot).SetAt(p, 0);
        Global(G::playermap).SetAt(p, Call(F::ds_map_create));
        Global(G::playerseed).SetAt(p, Call(F::ds_map_create));
        steps.UnbindSpells(p);
        steps.UnbindBelt(p);
    }

    Global(G::playermaxexp) = 200;
    Global(G::playermaxexp100) = 35000;
    Global(G::players) = 0;

    // Second pass: an empty character in every slot.
    for (int p = 3; p >= 0; --p) {
        Global(G::playerlevel).SetAt(p, 1);
        Global(G::skillQ).SetAt(p, -1);
        Global(G::playerexp).SetAt(p, 0);
        Global(G::playermastery).SetAt(p, 0);
        Global(G::playermasteryexp).SetAt(p, 0);
        Global(G::playermasteryexpreq).SetAt(p, CallScript(qvx_Script_playerCalcMaxMasteryExp, {p}));
        Global(G::playerreqexp).SetAt(p, Global(G::playermaxexp).Get());
        Global(G::playerclass).SetAt(p, 0);
        Global(G::isalive).SetAt(p, 0);
        Global(G::playerisactive).SetAt(p, 0);
        Global(G::controllerID).SetAt(p, -4);
        Global(G::useController).SetAt(p, 0);
        Global(G::playername).SetAt(p, "");
    }

    // Third pass: empty item grids, bags, powers and talents.
    for (int p = 3; p >= 0; --p) {
        steps.EmptyItems(p, true);
        CallScript(qvx_Script_playerBagsIni, {p});
        CallScript(qvx_Script_playerFlushPowers, {p});
        CallScript(qvx_Script_playerClearTalentStats, {p});
    }

    CallScript(qvx_Script_hardcoreDataLoad);
    CallScript(qvx_Script_questDataFlush);
    CallScript(qvx_Script_waypointFlush);
    CallScript(qvx_Script_controllersCheck);
    return 0;
}

// Empties a player's two bag slots; the inventory is back to 26 slots.
QVX_SCRIPT(playerBagsIni)
{
    const Value bags = Global(G::playerbags).At(ToInt(ArgReal(0)));
    for (int slot = 0; slot < 2; ++slot) {
        Call(F::ds_grid_set, {bags, slot, 0, ""});
        Call(F::ds_grid_set, {bags, slot, 1, 0});
    }
    CallScript(qvx_Script_debug_log_add, {"ini'd bags and reset em"});
    Global(G::playerInventorySize).SetAt(ToInt(ArgReal(0)), 26);
    return 0;
}

// Empties all four player slots and the quest, waypoint and act progress.
QVX_SCRIPT(multiPlayersClear)
{
    qvx_units::RosterSteps steps(self, other, 0, nullptr);
    Global(G::playermaxexp) = 100;
    Global(G::players) = 0;
    for (int p = 3; p >= 0; --p) {
        Global(G::playermodcol).SetAt(p, 0);
        Global(G::playerTarget).SetAt(p, -4);
        Global(G::playerInstance).SetAt(p, -4);
        Call(F::ds_grid_clear, {Global(G::playerSkillTree).At(p), 0});
        Global(G::playerlevel).SetAt(p, 0);
        Global(G::playermastery).SetAt(p, 0);
        Global(G::playerexp).SetAt(p, 0);
        Global(G::playerreqexp).SetAt(p, Global(G::playermaxexp).Get());
        Global(G::playerclass).SetAt(p, 0);
        Call(F::ds_map_clear, {Global(G::activeSkillSelectMap).At(p)});
        Call(F::ds_map_clear, {Global(G::playerVars).At(p)});
        for (int j = 0; j < 10; ++j) Global(G::playerEquipmentIDs).SetAt(p, j, 0);
        Global(G::statrecalc).SetAt(p, 0);
        Global(G::isalive).SetAt(p, 0);
        Global(G::playerisactive).SetAt(p, 0);
        Global(G::playername).SetAt(p, "");
        Global(G::playerPotionHot).SetAt(p, 0);
        for (int j = 0; j < 6; ++j) Global(G::cooldownEffect).SetAt(p, j, 0);
        CallScript(qvx_Script_playerBagsIni, {p});
        Call(F::ds_grid_clear, {Global(G::cooldownindex).At(p), -4});
        steps.UnbindBelt(p);
        CallScript(qvx_Script_playerClearEnchantIndex, {p});
    }
    for (int p = 3; p >= 0; --p) {
        steps.EmptyItems(p, true);
        CallScript(qvx_Script_playerClearTalentStats, {p});
        Call(F::ds_map_clear, {Global(G::playermap).At(p)});
        steps.UnbindSpells(p);
    }
    steps.ResetProgressOfAll();
    return 0;
}

// Empties one player slot before a character is loaded into it (the
// personal stash stays); the quest, waypoint and act progress of all.
QVX_SCRIPT(clearPlayerData)
{
    qvx_units::RosterSteps steps(self, other, 0, nullptr);
    const int p = ToInt(Trunc(ArgReal(0)));
    // The slot number indexes every per-player array: one outside 0 to 3
    // would make arrays grow or reach no structure.
    if (p < 0 || p > 3) return 0;
    Global(G::playermaxexp) = 100;
    Global(G::playerTarget).SetAt(p, -4);
    Global(G::playerlevel).SetAt(p, 0);
    Global(G::playermastery).SetAt(p, 0);
    Global(G::playermasteryexp).SetAt(p, 0);
    Global(G::playermasteryexpreq).SetAt(p, CallScript(qvx_Script_playerCalcMaxMasteryExp, {p}));
    Global(G::playerexp).SetAt(p, 0);
    Global(G::playerreqexp).SetAt(p, CallScript(qvx_Script_playerCalcMaxExp, {p}));
    Global(G::playerclass).SetAt(p, 0);
    Global(G::isalive).SetAt(p, 0);
    Global(G::playername).SetAt(p, "");
    Global(G::playerPotionHot).SetAt(p, 0);
    steps.UnbindBelt(p);
    steps.EmptyItems(p, false);
    CallScript(qvx_Script_playerClearTalentStats, {p});
    Call(F::ds_map_clear, {Global(G::playermap).At(p)});
    steps.UnbindSpells(p);
    steps.ResetProgressOfAll();
    return 0;
}

// progressReset("all") zeroes the seventeen known flags, the anomaly state,
// the visited areas and the doors; any other key zeroes that one flag.
QVX_SCRIPT(progressReset)
{
    if (Arg(0) == Value("all")) {
        Global(G::anomalyProgress) = 0;
        Global(G::anomalyBossFight) = 0;
        Global(G::anomalySpawnedNext) = 0;
        for (const char* key : kProgressKeys) Call(F::ds_map_set, {Global(G::progressIndex), key, 0});
        Call(F::ds_map_clear, {Global(G::areaVisited)});
        Call(F::ds_map_clear, {Global(G::doorIndex)});
        return 0;
    }
    Call(F::ds_map_set, {Global(G::progressIndex), Call(F::string, {Arg(0)}), 0});
    return 0;
}

// The caps of sixteen character stats, by stat id.
QVX_SCRIPT(statsSetCaps)
{
    struct Cap {
        int stat;
        double cap;
    };
    const Cap caps[] = {{60, 0.9},  {61, 1.0},  {67, 1.0},  {26, 100}, {25, 100},  {50, 0.8},
                        {51, 0.8},  {52, 0.8},  {53, 0.8},  {57, 0.8}, {54, 0.8},  {39, 0.8},
                        {108, 0.9}, {66, 0.5},  {65, 0.75}, {107, 100}};
    for (const Cap& c : caps) Call(F::ds_map_set, {Global(G::statCap), c.stat, c.cap});
    return 0;
}
