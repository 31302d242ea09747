// Belt use, and keeping a player's permanent companions in line with its
// bound skills, item powers, worn items and passive levels.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(inventoryUse);
QVX_DECLARE_SCRIPT(GUIrefreshDisplay);
QVX_DECLARE_SCRIPT(companionSummon);
QVX_DECLARE_SCRIPT(companionDisband);
QVX_DECLARE_SCRIPT(companionUpdateStats);
QVX_DECLARE_SCRIPT(playerHasSkill);
QVX_DECLARE_SCRIPT(playerHasEquipment);
QVX_DECLARE_SCRIPT(skillGetValue);

// Each pressed belt action uses the inventory slot bound to its belt slot.
QVX_SCRIPT(playerBeltUse)
{
    const Value player = Self(I::ID).Get();
    const int p = ToInt(Trunc(player.AsReal()));
    constexpr int kBeltActions[4] = {23, 24, 30, 31};
    for (int k = 0; k < 4; ++k) {
        if (!CallScript(qvx_Script_buttonPressed, {kBeltActions[k], player}).IsTrue()) continue;
        if (CallScript(qvx_Script_inventoryUse, {player, Global(G::playerbelt).At(p, k)}).IsTrue())
            CallScript(qvx_Script_GUIrefreshDisplay, {player});
    }
    return 0;
}

namespace qvx_units {

using namespace ::qvx;

struct CompanionRules : Script {
    using Script::Script;

    Value player;

    bool Skill(double s) { return CallScript(qvx_Script_playerHasSkill, {player, s}).IsTrue(); }
    bool Power(double power) { return CallScript(qvx_Script_playerHasPower, {player, power}).IsTrue(); }
    bool Worn(double item) { return CallScript(qvx_Script_playerHasEquipment, {player, item}).IsTrue(); }
    Value Level(double s) { return CallScript(qvx_Script_skillGetLevel, {player, s}); }
    // The skill's value at the player's level of it; `caster` passes the
    // player too.
    Value SkillValue(double s, bool caster = false)
    {
        if (caster) return CallScript(qvx_Script_skillGetValue, {s, Level(s), 0, player});
        return CallScript(qvx_Script_skillGetValue, {s, Level(s), 0});
    }
    void Summon(int kind, const Value& count) { CallScript(qvx_Script_companionSummon, {kind, count, count}); }
    void Dismiss(int kind) { CallScript(qvx_Script_companionDisband, {kind}); }
    // Summons `count` of the kind while the rule holds, else dismisses it.
    void Keep(bool holds, int kind, const Value& count)
    {
        if (holds) Summon(kind, count);
        else Dismiss(kind);
    }
    // Whether the player owns one of the kind with alarm 9 not running.
    bool HasUntimed(int kind, const Value& me)
    {
        bool any = false;
        QVX_WITH(kind)
        {
            if (Self(I::papi).Get() == me && GetReal(B::alarm, 9) == Real(-1)) any = true;
        }
        return any;
    }

    void Templar(const Value& me)
    {
        if (Power(1023)) {
            Summon(ids::object::obj_pet_sword, 3);
            return;
        }
        // Blades on a timer are left to their alarm.
        QVX_WITH(ids::object::obj_pet_sword)
        {
            if (Self(I::papi).Get() == me && GetReal(B::alarm, 9) == Real(-1)) EventUser(9);
        }
    }
    void Warlock(const Value& me)
    {
        using namespace ids::object;
        Keep(Skill(630), obj_pet_plaguebearer, SkillValue(630, true));
        Keep(Skill(629), obj_pet_zombie, SkillValue(629, true));
        Keep(Skill(175), obj_pet_imp, SkillValue(175));
        Keep(Skill(694), obj_pet_little_devil, SkillValue(694));
        Keep(Skill(184), obj_pet_wraith, SkillValue(184));
        Keep(Power(1372), obj_pet_cerberus_dl, CallScript(qvx_Script_statGet, {player, 103}));
        if (Power(1061)) Summon(obj_infernaldemon, 1);
        else if (HasUntimed(obj_infernaldemon, me)) Dismiss(obj_infernaldemon);
    }
    void Warden()
    {
        using namespace ids::object;
        Keep(Skill(498), obj_pet_treant, 1);
        Keep(Skill(499), obj_pet_treant_strider, 1);
        Keep(Skill(595) || (Power(1064) && Skill(596)), obj_pet_wolf_alpha, 1);
        Keep(Skill(596), obj_pet_wolf_pack, SkillValue(596));
        Keep(Skill(127), obj_pet_pixie, SkillValue(127));
        Keep(Skill(564), obj_pet_sparkie, SkillValue(564));
        Keep(Skill(565), obj_pet_storm_mender, SkillValue(565));
        Keep(Level(574).IsTrue(), obj_pet_wisp, SkillValue(574, true));
        Keep(Skill(118), obj_pet_spiderling, SkillValue(118));
        Keep(Skill(531), obj_pet_spider, 1);
    }
};

} // namespace qvx_units

QVX_SCRIPT_ON(CompanionRules, playerCheckCompanions)
{
    player = Self(I::ID).Get();
    const Value me = Get(B::id);
    switch (ToInt(Trunc(Global(G::playerclass).At(ToInt(Trunc(player.AsReal()))).AsReal()))) {
    case 1: Templar(me); break;
    case 3: Warden(); break;
    case 4: Warlock(me); break;
    default: break;
    }
    Keep(Worn(306), ids::object::obj_pet_goblin, 1);
    Keep(Worn(54), ids::object::obj_pet_cerberus, 1);
    QVX_WITH(ids::object::friendly)
    {
        if (Trunc(Self(I::follower).AsReal()) > Real(0) && Self(I::papi).Get() == me &&
            !Self(I::death).Get().IsTrue() && Self(I::hp).AsReal() > Real(0))
            CallScript(qvx_Script_companionUpdateStats, {0});
    }
    return 0;
}
