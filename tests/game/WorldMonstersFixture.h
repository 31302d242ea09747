// The stand-in game with the constant monster tables built, as the monster,
// companion and world-object scripts find it after start-up: the monster
// index, the base stats and the uniques, one player taking part,
// plain difficulty, monster level 1 and an empty monster list.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

class WorldMonstersTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        ASSERT_TRUE(StartStandIn());
        caller = Command_CreateInstance(qvx::ids::object::obj_player, 0, 0);
        ASSERT_NE(caller, nullptr);
        CallScript("monsterIndexData");
        CallScript("monsterIniStats");
        CallScript("monsterIndexUniques");
        namespace G = qvx::G;
        Global(G::d_hp) = 1;
        Global(G::d_dmg) = 1;
        Global(G::d_eleres) = 0;
        Global(G::d_eledmg) = 0;
        Global(G::monsterlevel) = 1;
        Global(G::list_monsters) = CallBuiltin("ds_list_create");
        Global(G::mloopStep) = 10;
        Global(G::playerisactive).SetAt(0, 1);
        qvx::Seam_Reset();
    }

    // An instance of an object, with the stat map every actor has.
    CObjectInstance* Monster(const char* object, float x = 100, float y = 100)
    {
        CObjectInstance* m = Create(object, x, y);
        if (m != nullptr) Var(m, qvx::I::statmap) = CallBuiltin("ds_map_create");
        return m;
    }
    static double Num(CObjectInstance* inst, qvx::I::InstanceSlot slot) { return Var(inst, slot).AsReal().d; }
    static double Id(CObjectInstance* inst) { return inst->id; }
    static CObjectInstance* Find(const qvx::Value& id) { return Instance_Find(qvx::ToInt(id.AsReal())); }
    double Count(int object) { return CallBuiltin("instance_number", {object}).AsReal().d; }
    double Script(const char* name, qvx::Args args, CObjectInstance* self)
    {
        return CallScript(name, args, self).AsReal().d;
    }
    // The seam calls whose text starts with `name(`.
    static std::vector<std::string> Calls(const std::string& name)
    {
        std::vector<std::string> out;
        for (const std::string& c : qvx::Seam_Calls())
            if (c.rfind(name + "(", 0) == 0) out.push_back(c);
        return out;
    }
    qvx::Value MapValue(const qvx::Value& map, const qvx::Value& key)
    {
        return CallBuiltin("ds_map_find_value", {map, key});
    }
};
