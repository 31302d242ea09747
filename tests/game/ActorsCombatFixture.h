// A fixture for the hit, death and effect scripts of actors: the stand-in
// game data (the game's own object family), monsters and player characters
// set up as their create events do, a hit delivered with a chosen attacker,
// and readers for what the scripts asked of the parts that stand in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Run/Run_Command.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;

class ActorsCombatTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        if (!StartStandIn()) return;
        namespace G = qvx::G;
        Global(G::list_monsters) = CallBuiltin("ds_list_create");
        for (int p = 0; p < 4; ++p) {
            Global(G::playerstats).SetAt(p, CallBuiltin("ds_map_create"));
            Global(G::playername).SetAt(p, Value(("Hero" + std::to_string(p)).c_str()));
            Global(G::playerclass).SetAt(p, 1);
            Global(G::killer).SetAt(p, "");
            // The item power and enchant tables the start-up makes.
            Global(G::playerPowerIndex).SetAt(p, CallBuiltin("ds_map_create"));
            for (G::GlobalSlot grid : {G::playerEnchantHurt, G::playerEnchantKill, G::playerEnchantGib,
                                       G::playerEnchantCrit, G::playerEnchantHit, G::playerEnchantLow}) {
                Global(grid).SetAt(p, CallBuiltin("ds_grid_create", {25, 2}));
                CallBuiltin("ds_grid_clear", {Global(grid).At(p), -4});
            }
            Global(G::playerSatellites).SetAt(p, CallBuiltin("ds_grid_create", {25, 4}));
        }
        for (G::GlobalSlot g : {G::cutscene, G::transition, G::godmode, G::dmgnumenemy, G::dmgnumfriendly, G::dotnum,
                                G::critnum, G::STEAM})
            Global(g) = 0;
        Global(G::statustxt) = 1;
        Global(G::bloodEffects) = 1;
        Global(G::sndQlen) = 3;
        Global(G::sndCq) = 0;
        for (int i = 0; i < 3; ++i) Global(G::soundqueue).SetAt(i, CallBuiltin("ds_list_create"));
        CallScript("elementIni");
        // The particle layers and types the effects emit into.
        CallScript("partSysIni");
    }

    // Live particles in the front (spell) and ground (decal) layers.
    double FrontParticles() { return CallBuiltin("part_particles_count", {Global(qvx::G::ps_spell)}).AsReal().d; }
    double GroundParticles() { return CallBuiltin("part_particles_count", {Global(qvx::G::ps_deep)}).AsReal().d; }

    CObjectInstance* Make(const char* object, float x = 100, float y = 100)
    {
        CObjectInstance* inst = Command_CreateInstance(ObjectIndex(object), x, y);
        EXPECT_NE(inst, nullptr) << object;
        return inst;
    }
    // Whether instances of the object are set up by the actor family's
    // Create events (any other object is set up by Actor).
    bool ActorFamily(CObjectInstance* inst)
    {
        return inst->object_index == qvx::ids::object::actor ||
               CallBuiltin("object_is_ancestor", {inst->object_index, qvx::ids::object::actor}).IsTrue();
    }
    CObjectInstance* Actor(const char* object = "monster", float x = 100, float y = 100)
    {
        CObjectInstance* inst = Make(object, x, y);
        if (inst != nullptr && !ActorFamily(inst)) CallScript("actorIniDefaults", {}, inst);
        return inst;
    }
    CObjectInstance* Player(int number, float x = 100, float y = 100)
    {
        CObjectInstance* inst = Make("obj_player", x, y);
        if (inst == nullptr) return inst;
        Var(inst, qvx::I::ID) = number;
        CallScript("actorIniDefaults", {}, inst);
        Var(inst, qvx::I::friend_) = 5;
        Var(inst, qvx::I::foe) = 4;
        return inst;
    }

    // A hit on target by attacker: actorDamage with target as self and the
    // attacker as other.
    void Hit(CObjectInstance* target, CObjectInstance* attacker, double base, double crit = 0, double element = 0,
             double trigger = 1)
    {
        Caller::As(target, attacker, qvx_Script_actorDamage, {base, crit, element, trigger});
    }
    qvx::Value RunAs(CObjectInstance* self, CObjectInstance* other, ScriptFunction script, qvx::Args args = {})
    {
        return Caller::As(self, other, script, args);
    }

    double Num(CObjectInstance* inst, qvx::I::InstanceSlot slot) { return Var(inst, slot).AsReal().d; }
    void SetStat(int player, double stat, double value)
    {
        CallBuiltin("ds_map_set", {Global(qvx::G::playerstats).At(player), stat, value});
    }
    // Empty talent and bonus-talent maps for all four players.
    void MakeTalentMaps()
    {
        for (int p = 0; p < 4; ++p) {
            Global(qvx::G::playertalents).SetAt(p, CallBuiltin("ds_map_create"));
            Global(qvx::G::playerbonustalents).SetAt(p, CallBuiltin("ds_map_create"));
        }
    }
    // The real skill tables behind the talent maps: the set index and every
    // skill's row of the skill index.
    void IndexSkills()
    {
        MakeTalentMaps();
        Global(qvx::G::setIndex) = CallBuiltin("ds_map_create");
        CallScript("skillIndexAll");
    }
    void SetMapEntry(CObjectInstance* actor, double key, double value)
    {
        CallBuiltin("ds_map_set", {Var(actor, qvx::I::statmap).Get(), key, value});
    }

    // The stand-ins' calls whose name is `name`, oldest first.
    static std::vector<std::string> Calls(const std::string& name)
    {
        std::vector<std::string> out;
        for (const std::string& c : qvx::Seam_Calls())
            if (c.compare(0, name.size() + 1, name + "(") == 0) out.push_back(c);
        return out;
    }
    // The texts of every status word shown now.
    std::vector<std::string> StatusWords()
    {
        std::vector<std::string> out;
        const double n = CallBuiltin("instance_number", {qvx::ids::object::leviTxt}).AsReal().d;
        for (int i = 0; i < n; ++i) {
            const qvx::Value id = CallBuiltin("instance_find", {qvx::ids::object::leviTxt, i});
            CObjectInstance* inst = Instance(id);
            if (inst != nullptr) out.push_back(Var(inst, qvx::I::floatTxt).Get().Text());
        }
        return out;
    }
    // The sounds queued this step, in order, with their priorities.
    std::vector<std::pair<int, int>> Queued()
    {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < 3; ++i) {
            const qvx::Value list = Global(qvx::G::soundqueue).At(i);
            const double size = CallBuiltin("ds_list_size", {list}).AsReal().d;
            for (int k = 0; k + 1 < size; k += 2)
                out.emplace_back(static_cast<int>(CallBuiltin("ds_list_find_value", {list, k}).AsReal().d),
                                 static_cast<int>(CallBuiltin("ds_list_find_value", {list, k + 1}).AsReal().d));
        }
        return out;
    }
    static CObjectInstance* Instance(const qvx::Value& id)
    {
        return id.IsReal() ? Instance_Find(static_cast<int32_t>(id.AsReal().d)) : nullptr;
    }

private:
    struct Caller : qvx::Script {
        using Script::Script;
        static qvx::Value As(CObjectInstance* self, CObjectInstance* other, ScriptFunction script, qvx::Args args)
        {
            return CallScriptAs(self, other, script, args);
        }
    };
};
