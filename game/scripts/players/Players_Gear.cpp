// The gear recalculation: a player's stats rebuilt from scratch, from the
// class-and-level base through equipped items, enchants, gems, item sets,
// buffs, passive skills and item powers to the multipliers, fill ratios,
// caps, HUD refresh and gear achievements.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/enchants/Enchants.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/inventory/Inventory.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(playerResetGearVars);
QVX_DECLARE_SCRIPT(playerGetVar);
QVX_DECLARE_SCRIPT(playerSetVar);
QVX_DECLARE_SCRIPT(playerSatellitesReset);
QVX_DECLARE_SCRIPT(playerSattelitesRefreshOrbs);
QVX_DECLARE_SCRIPT(playerApplyEnchant);
QVX_DECLARE_SCRIPT(playerCalculatePowers);
QVX_DECLARE_SCRIPT(playerGetSpells);
QVX_DECLARE_SCRIPT(playerCheckCompanions);
QVX_DECLARE_SCRIPT(getPlayerModColor);
QVX_DECLARE_SCRIPT(buffItemRemoveAll);
QVX_DECLARE_SCRIPT(buffPassiveRemoveAll);
QVX_DECLARE_SCRIPT(buffItemApplyAll);
QVX_DECLARE_SCRIPT(buffPassiveApplyAll);
QVX_DECLARE_SCRIPT(buffTeamPassiveApplyAll);
QVX_DECLARE_SCRIPT(buffCalcAll);
QVX_DECLARE_SCRIPT(auraClearVisual);
QVX_DECLARE_SCRIPT(itemGetSet);
QVX_DECLARE_SCRIPT(itemSetCountParts);
QVX_DECLARE_SCRIPT(itemSetApplyBonuses);
QVX_DECLARE_SCRIPT(itemMatchLevel);
QVX_DECLARE_SCRIPT(playerGetInventorySize);
QVX_DECLARE_SCRIPT(GUIstatsUpdate);
QVX_DECLARE_SCRIPT(GUIUpdateBuffs);
QVX_DECLARE_SCRIPT(GUIrefreshDisplay);

namespace {

constexpr double kStatOff = -99325;

// The players whose recalculation is running. A step of the run (the
// inventory-size check) can ask for the same player's recalculation again;
// that request waits for the player's next end step instead of nesting,
// which would apply the multipliers of this run twice.
bool g_Recalculating[4] = {false, false, false, false};

struct RecalcMark {
    explicit RecalcMark(int p) : p(p) { g_Recalculating[p] = true; }
    ~RecalcMark() { g_Recalculating[p] = false; }
    RecalcMark(const RecalcMark&) = delete;
    RecalcMark& operator=(const RecalcMark&) = delete;
    int p;
};

} // namespace

namespace qvx {

void Gear_SetRecalculating(int player, bool running) { g_Recalculating[player] = running; }

} // namespace qvx

namespace qvx_units {

struct GearRun : qvx::Script {
    using Script::Script;

    qvx::Value player;
    int p = 0;

    qvx::Real StatGet(int stat) { return CallScript(qvx_Script_statGet, {player, stat}).AsReal(); }
    void StatSet(int stat, const qvx::Value& v) { CallScript(qvx_Script_statSet, {player, stat, v}); }
    qvx::Value VarGet(const char* key) { return CallScript(qvx_Script_playerGetVar, {player, key}); }
    void VarAdd(const char* key) { CallScript(qvx_Script_playerSetVar, {player, key, VarGet(key) + qvx::Value(1)}); }
    void Earn(const char* achievement) { CallScript(qvx_Script_achievementEarn, {achievement}); }
    bool Earned(const char* achievement) { return Call(qvx::F::steam_get_achievement, {achievement}).IsTrue(); }

    // A fill ratio that survives the rebuild; with no maximum to measure
    // against, the pool comes back full.
    static qvx::Real Ratio(qvx::Real now, qvx::Real max) { return max.d == 0 ? qvx::Real(1) : now / max; }

    static qvx::Value Keyed(const char* key, int j)
    {
        qvx::StringBuilder b;
        b << key << qvx::Value(j);
        return b.Take();
    }

    // One equipment slot: its item's base values, enchants and gems.
    void EquipSlot(int s, const qvx::Value& sets)
    {
        namespace G = qvx::G;
        namespace I = qvx::I;
        namespace F = qvx::F;
        const qvx::Value grid = Global(G::playerequipment).At(p);
        const qvx::Value item = CallScript(qvx_Script_itemGetDataInventory, {s, grid});
        Global(G::playerEquipmentIDs).SetAt(p, s, 0);
        if (item.AsReal() == -4) {
            if (s == 2) Self(I::attackspeed) += qvx::Real(1);
            return;
        }
        auto field = [&](const qvx::Value& key) { return Call(F::ds_map_find_value, {item, key}); };
        // A base value the item lacks adds nothing.
        auto amount = [&](const char* key) {
            const qvx::Value v = field(key);
            return v.IsUndefined() ? qvx::Value(0) : v;
        };
        const qvx::Value id = field("id");
        const qvx::Value set = CallScript(qvx_Script_itemGetSet, {id});
        if (!set.IsUndefined() && !(set.IsString() && set.Text()[0] == '\0') && !(set.IsReal()) &&
            Call(F::ds_list_find_index, {sets, set}).AsReal() == -1) {
            const qvx::Value record = Call(F::ds_map_find_value, {Global(G::setIndex), set});
            Call(F::ds_list_add, {sets, set, CallScript(qvx_Script_itemSetCountParts, {record, player})});
        }
        if (s == 7) {
            const qvx::Real type = CallScript(qvx_Script_itemGetType, {id}).AsReal();
            if (type == 19) CallScript(qvx_Script_playerSetVar, {player, "hasshield", 1});
            if (type == 16) CallScript(qvx_Script_playerSetVar, {player, "hastome", 1});
        }
        CallScript(qvx_Script_itemMatchLevel, {item, player});
        Call(F::ds_grid_set, {grid, s, 0, Call(F::ds_map_write, {item})});

        Self(I::maxhp) += amount("hp");
        Self(I::maxmana) += amount("mp");
        Self(I::dmg) += amount("dmg");
        Self(I::attackspeed) += amount("attackspeed");
        CallScript(qvx_Script_statAdd, {player, 25, amount("crit")});
        Global(G::playerEquipmentIDs).SetAt(p, s, id);

        const int enchants = ToInt(Trunc(Global(G::enchantmax).AsReal()));
        for (int j = 0; j < enchants; ++j)
            CallScript(qvx_Script_playerApplyEnchant,
                       {field(Keyed("enchant", j)), field(Keyed("enchant_value", j)), j, s});
        bool hasGem = false;
        for (int j = 0; j < 6; ++j) {
            const qvx::Value gem = field(Keyed("socket_gem", j));
            if (gem.IsUndefined() || !CallScript(qvx_Script_enchantIsGem, {gem}).IsTrue()) continue;
            const qvx::Value enchant =
                CallScript(qvx_Script_gemGetEnchant, {gem, CallScript(qvx_Script_itemGetType, {id})});
            CallScript(qvx_Script_playerApplyEnchant, {enchant, field(Keyed("socket_val", j)), j, s});
            VarAdd("gemcount");
            hasGem = true;
        }
        if (hasGem) VarAdd("itemswithgems");
        Call(F::ds_map_destroy, {item});
    }

    void SetPass(const qvx::Value& sets, int late)
    {
        const int pairs = ToInt(Trunc(Call(qvx::F::ds_list_size, {sets}).AsReal() / 2));
        for (int i = 0; i < pairs; ++i)
            CallScript(qvx_Script_itemSetApplyBonuses, {Call(qvx::F::ds_list_find_value, {sets, i * 2}),
                                                        Call(qvx::F::ds_list_find_value, {sets, i * 2 + 1}), late});
    }

    void Achievements()
    {
        namespace G = qvx::G;
        namespace I = qvx::I;
        if (StatGet(37) - Global(G::d_crystal).AsReal() / 100 >= 0.5) Earn("ach_greed");
        if (Self(I::mf).AsReal() - Global(G::d_mf).AsReal() >= 100) Earn("ach_mf");
        if (StatGet(38) - Global(G::d_exp).AsReal() / 100 >= 0.5) Earn("ach_exp");
        if (StatGet(36) >= 0.5) Earn("ach_vacuum");
        if (StatGet(39) >= 0.5) Earn("ach_facetank");
        if (VarGet("itemswithgems").AsReal() >= 8) Earn("ach_sockets2");
        if (!(Earned("ach_elementalist") && Earned("ach_elementalmaster"))) {
            qvx::Real top = -1e300;
            int above = 0;
            for (int stat : {40, 41, 42, 43, 44, 45, 58}) {
                const qvx::Real v = StatGet(stat);
                if (v > top) top = v;
                if (v > 0.3) ++above;
            }
            if (top >= 1) Earn("ach_elementalmaster");
            if (above >= 3) Earn("ach_elementalist");
        }
        if (!Earned("ach_elementalimmunity")) {
            qvx::Real top = -1e300;
            for (int stat : {50, 51, 54, 53, 52, 57}) {
                const qvx::Real v = StatGet(stat);
                if (v > top) top = v;
            }
            if (top >= 0.5) Earn("ach_elementalimmunity");
        }
        const qvx::Value score = CallScript(qvx_Script_playerCalculateGearScore, {player});
        const qvx::Value level = Call(qvx::F::max, {Global(G::playerlevel).At(p), 1});
        if (Call(qvx::F::round, {score / level * qvx::Value(100)}).AsReal() >= 200) Earn("ach_perfectscore");
    }

    void Run()
    {
        namespace G = qvx::G;
        namespace I = qvx::I;
        namespace F = qvx::F;
        player = Self(I::ID).Get();
        p = ToInt(Trunc(player.AsReal()));
        if (p < 0 || p > 3) return;
        if (g_Recalculating[p]) {
            Global(G::statrecalc).SetAt(p, 1);
            return;
        }
        RecalcMark mark(p);
        CallScript(qvx_Script_debug_log_add, {"recalculating gear.."});
        const qvx::Real hpRatio = Ratio(Self(I::hp).AsReal(), Self(I::maxhp).AsReal());
        const qvx::Real manaRatio = Ratio(Self(I::mana).AsReal(), Self(I::maxmana).AsReal());

        CallScript(qvx_Script_playerCalcBaseStats);
        CallScript(qvx_Script_playerFlushPowers, {player});
        CallScript(qvx_Script_playerResetGearVars, {player});
        CallScript(qvx_Script_playerSatellitesReset, {player});
        Self(I::mod_color) = Self(I::my_color).Get();
        CallScript(qvx_Script_buffItemRemoveAll);
        CallScript(qvx_Script_buffPassiveRemoveAll);
        CallScript(qvx_Script_auraClearVisual, {-3});

        const qvx::Value sets = Call(F::ds_list_create);
        for (int s = 0; s < 8; ++s) EquipSlot(s, sets);
        SetPass(sets, 0);
        Self(I::moveSpeed) = (Self(I::bonusMoveSpeed).AsReal() + 1) * 2;
        CallScript(qvx_Script_playerGetInventorySize, {player});
        CallScript(qvx_Script_buffItemApplyAll);
        CallScript(qvx_Script_buffPassiveApplyAll);
        CallScript(qvx_Script_playerGetSpells, {player});
        CallScript(qvx_Script_playerPassiveApplyStats);
        CallScript(qvx_Script_buffTeamPassiveApplyAll);
        CallScript(qvx_Script_playerCalculatePowers, {0});
        CallScript(qvx_Script_buffCalcAll);
        SetPass(sets, 1);
        Call(F::ds_list_destroy, {sets});

        Self(I::mod_color) = CallScript(qvx_Script_getPlayerModColor, {player});
        if (Self(I::mod_color).AsReal() == -4) Self(I::mod_color) = Self(I::my_color).Get();
        Global(G::playermodcol).SetAt(p, Self(I::mod_color).Get());
        CallScript(qvx_Script_playerCalculatePowers, {1});

        Self(I::maxhp) *= Self(I::healthpercentage).AsReal();
        Self(I::hp) = Self(I::maxhp).AsReal() * hpRatio;
        Self(I::maxmana) *= Self(I::manapercentage).AsReal();
        Self(I::mana) = Self(I::maxmana).AsReal() * manaRatio;
        Self(I::hpreg) *= Self(I::hprpercentage).AsReal();
        Self(I::manareg) *= Self(I::mprpercentage).AsReal();
        Self(I::dmg) *= Self(I::dmgpercentage).AsReal();
        StatSet(28, Call(F::round, {StatGet(28) * Self(I::hohpercentage).AsReal()}));
        StatSet(27, Call(F::round, {StatGet(27) * Self(I::mohpercentage).AsReal()}));

        if (CallScript(qvx_Script_playerHasPower, {player, 1395}).IsTrue())
            Self(I::thorns) += Self(I::dmg).AsReal() *
                               CallScript(qvx_Script_playerGetPowerStrength, {player, 1395}).AsReal();
        if (CallScript(qvx_Script_playerHasPower, {player, 1396}).IsTrue())
            Self(I::thorns) += Self(I::maxhp).AsReal() *
                               CallScript(qvx_Script_playerGetPowerStrength, {player, 1396}).AsReal();
        Self(I::thorns) *= Self(I::thornspercentage).AsReal();

        StatSet(80, Call(F::clamp, {StatGet(80), StatGet(81), StatGet(82)}));
        StatSet(103, Call(F::clamp, {StatGet(103), StatGet(104), StatGet(105)}));
        CallScript(qvx_Script_playerUpdateDamageStats);
        CallScript(qvx_Script_playerCheckCompanions);
        CallScript(qvx_Script_GUIstatsUpdate, {player});
        CallScript(qvx_Script_GUIUpdateBuffs, {player});
        CallScript(qvx_Script_GUIrefreshDisplay, {player});
        CallScript(qvx_Script_playerSattelitesRefreshOrbs, {player});
        CallScript(qvx_Script_playerStatSetCaps);
        if (!VarGet("hasshield").IsTrue()) StatSet(65, kStatOff);
        Achievements();
        CallScript(qvx_Script_debug_log_add, {"recalc done"});
    }
};

} // namespace qvx_units

// gearRecalculate(player): the whole rebuild, on each player instance whose
// ID is the player; nothing at all when there is none.
QVX_SCRIPT(gearRecalculate)
{
    const Real p = ArgReal(0);
    QVX_WITH(ids::obj_player)
    {
        if (Self(I::ID).AsReal() == p) GearRun(self, other, 0, nullptr).Run();
    }
    return 0;
}
