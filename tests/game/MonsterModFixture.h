// A fixture for the monster mod scripts: the combat fixture with the monster
// index and the base stats built, and readers for an actor's mod slots.
#pragma once

#include <vector>

#include "game/ActorsCombatFixture.h"

class MonsterModTest : public ActorsCombatTest {
protected:
    void SetUp() override
    {
        ActorsCombatTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CallScript("monsterIndexData");
        CallScript("monsterIniStats");
        namespace G = qvx::G;
        Global(G::d_dmg) = 1;
        Global(G::d_hp) = 1;
        Global(G::d_mod) = 0;
        Global(G::monsterlevel) = 1;
        Global(G::worldlocation) = 0;
    }

    // A monster whose slots hold the mods, in order (no set-up run).
    CObjectInstance* WithMods(std::initializer_list<double> mods, const char* object = "monster", float x = 100,
                              float y = 100)
    {
        CObjectInstance* m = Actor(object, x, y);
        int slot = 0;
        for (double mod : mods) Var(m, qvx::I::myMod).SetAt(slot++, mod);
        return m;
    }
    static std::vector<double> Slots(CObjectInstance* inst)
    {
        std::vector<double> out;
        for (int i = 0; i < 16; ++i) out.push_back(Var(inst, qvx::I::myMod).At(i).AsReal().d);
        return out;
    }
    // The occupied slots' mods, in slot order.
    static std::vector<double> Mods(CObjectInstance* inst)
    {
        std::vector<double> out;
        for (double m : Slots(inst))
            if (m > 0.5) out.push_back(m);
        return out;
    }
    double Run(const char* script, qvx::Args args, CObjectInstance* self)
    {
        return CallScript(script, args, self).AsReal().d;
    }
    std::string Text(CObjectInstance* inst, qvx::I::InstanceSlot slot)
    {
        const qvx::Value v = Var(inst, slot).Get();
        return v.IsString() ? v.Text() : "";
    }
};
