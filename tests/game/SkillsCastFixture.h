// The fixture of the casting tests: the player movement world (fake input,
// a floor of 20 x 20 cells) with every player's cooldown grid, an empty
// skill grid whose base cooldowns a test sets, the slot actions, and a
// player set up to cast.
#pragma once

#include <string>
#include <vector>

#include "Files/Run/Run_Instance.h"
#include "game/PlayersMoveFixture.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

class SkillsCastTest : public PlayersMoveTest {
protected:
    void SetUp() override
    {
        PlayersMoveTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || caller == nullptr) return;
        namespace G = qvx::G;
        const double actions[] = {6, 7, 8, 9, 10, 32};
        for (int s = 0; s < 6; ++s) Global(G::skillArray).SetAt(s, actions[s]);
        for (int p = 0; p < 4; ++p) {
            Global(G::cooldownindex).SetAt(p, CallBuiltin("ds_grid_create", {15, 3}));
            CallBuiltin("ds_grid_clear", {Global(G::cooldownindex).At(p), -4});
            Global(G::skillQ).SetAt(p, -1);
            Global(G::playerlevel).SetAt(p, 10);
            // A worn weapon of item id 1.
            const qvx::Value weapon = CallBuiltin("ds_map_create");
            CallBuiltin("ds_map_set", {weapon, "id", 1});
            Global(G::playerequipment).SetAt(p, CallBuiltin("ds_grid_create", {3, 1}));
            CallBuiltin("ds_grid_set", {Global(G::playerequipment).At(p), 2, 0, CallBuiltin("ds_map_write", {weapon})});
            CallBuiltin("ds_map_destroy", {weapon});
            for (int s = 0; s < 6; ++s) Global(G::cooldownEffect).SetAt(p, s, 1);
            Global(G::playertalents).SetAt(p, CallBuiltin("ds_map_create"));
            Global(G::playerbonustalents).SetAt(p, CallBuiltin("ds_map_create"));
        }
        Global(G::GUInoticetooltip) = 0;
        Global(G::skillIndex) = CallBuiltin("ds_grid_create", {800, 15});
        for (int c = 0; c < 5; ++c)
            for (int kind = 0; kind < 10; ++kind) Global(G::classExecutionFrame).SetAt(c, kind, 3);
        // A cast animation of ten frames at a quarter frame a step.
        Global(G::classSprite).SetAt(1, 4, qvx::ids::sprite::spr_templar_idle);
        SkillRowAll(6, 4);
        // Every skill makes an object without inherited events, so a test
        // sees the record the cast writes.
        SkillRowAll(10, qvx::ids::object::spell_monster_meteor);
    }

    // Row `row` of a skill's definition in the skill grid, for one skill or
    // for all of them (rows: 1 type, 2 element, 3 and 4 the cost curve,
    // 6 animation, 9 maximum rank, 10 object, 11 hit sound).
    void SkillRow(double skill, int row, const qvx::Value& value)
    {
        CallBuiltin("ds_grid_set", {Global(qvx::G::skillIndex), skill, row, value});
    }
    void SkillRowAll(int row, const qvx::Value& value)
    {
        CallBuiltin("ds_grid_set_region", {Global(qvx::G::skillIndex), 0, row, 799, row, value});
    }
    // Player `player`'s points in a skill, and one of the player's stats.
    void Points(int player, double skill, double points)
    {
        CallBuiltin("ds_map_set", {Global(qvx::G::playertalents).At(player), skill, points});
    }
    void PlayerStat(int player, double stat, double value)
    {
        CallBuiltin("ds_map_set", {Global(qvx::G::playerstats).At(player), stat, value});
    }
    // Every skill costs `mana` at every level.
    void CostAll(double mana)
    {
        SkillRowAll(3, mana);
        SkillRowAll(4, mana);
    }

    // Player `id` (class 1), free to cast, with the bar 200, 5, 6, 7, 8, 9.
    CObjectInstance* Caster(int id = 0, float x = 160, float y = 160)
    {
        CObjectInstance* p = Player(x, y, id);
        if (p == nullptr) return nullptr;
        const double bar[] = {200, 5, 6, 7, 8, 9};
        for (int s = 0; s < 6; ++s) Var(p, qvx::I::spell).SetAt(s, bar[s]);
        Var(p, qvx::I::mana) = 100;
        Var(p, qvx::I::maxmana) = 100;
        Var(p, qvx::I::animstate) = 0;
        Var(p, qvx::I::attackspeed) = 1;
        Var(p, qvx::I::myspell) = -4;
        Var(p, qvx::I::death) = 0;
        return p;
    }
    // The key of slot `slot`'s action for player 0, pressed this step.
    void Press(std::vector<int> slots)
    {
        g_PlayersMoveInput.keysPressed.clear();
        for (int s : slots)
            g_PlayersMoveInput.keysPressed.insert(
                CallScript("buttonGetCode", {Global(qvx::G::skillArray).At(s), 0}).AsReal().d);
    }
    void BaseCooldown(int skill, double steps)
    {
        CallBuiltin("ds_grid_set", {Global(qvx::G::skillIndex), skill, 5, steps});
    }
    double Cooldown(int player, double skill)
    {
        return CallScript("playerGetSkillCooldown", {player, skill}).AsReal().d;
    }
    double Stat(CObjectInstance* inst, qvx::I::InstanceSlot slot) { return Var(inst, slot).AsReal().d; }
    CObjectInstance* Newest(const char* object)
    {
        const double n = CallBuiltin("instance_number", {ObjectIndex(object)}).AsReal().d;
        CObjectInstance* newest = nullptr;
        for (int i = 0; i < n; ++i) {
            CObjectInstance* inst = Instance_Find(
                static_cast<int32_t>(CallBuiltin("instance_find", {ObjectIndex(object), i}).AsReal().d));
            if (inst != nullptr && (newest == nullptr || inst->id > newest->id)) newest = inst;
        }
        return newest;
    }
    double Instances(const char* object) { return CallBuiltin("instance_number", {ObjectIndex(object)}).AsReal().d; }
};
