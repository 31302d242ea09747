// The fixture of the skill buff tests: the stand-in game's actors and
// players with the real skill tables, every player's talents, level and
// cooldown grid, an open floor for the line-of-sight tests, and readers
// for a buff column and for the sounds queued.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/BuffsApplyFixture.h"

class SkillsBuffTest : public BuffsApplyTest {
protected:
    void SetUp() override
    {
        BuffsApplyTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        namespace G = qvx::G;
        for (int p = 0; p < 4; ++p) {
            Global(G::playerlevel).SetAt(p, 10);
            SetStat(p, 68, 1);   // Reach: ranges at their base
            Global(G::cooldownindex).SetAt(p, CallBuiltin("ds_grid_create", {15, 3}));
            CallBuiltin("ds_grid_clear", {Global(G::cooldownindex).At(p), -4});
        }
        IndexSkills();
        // A 40 x 30 floor of cells of 32 pixels inside a wall ring.
        const qvx::Value grid = CallBuiltin("ds_grid_create", {40, 30});
        CallBuiltin("ds_grid_clear", {grid, 1});
        Global(G::DUNGEON) = grid;
        ClearSounds();
    }

    void Points(int player, double skill, double points)
    {
        CallBuiltin("ds_map_set", {Global(qvx::G::playertalents).At(player), skill, points});
    }
    void Wall(double column, double row) { CallBuiltin("ds_grid_set", {Global(qvx::G::DUNGEON), column, row, 10}); }

    // skillApplyBuff(skill, player) with the receiving instance current.
    void Cast(CObjectInstance* receiver, double skill, double player)
    {
        CallScript("skillApplyBuff", {skill, player}, receiver);
    }

    // The column of buff `id` from `source`, or -1.
    int Column(CObjectInstance* actor, double id, double source = 0)
    {
        for (int c = 0; c < 30; ++c)
            if (Row(actor, c, 0) == id && Row(actor, c, 1) == source) return c;
        return -1;
    }
    // Columns in use.
    int Columns(CObjectInstance* actor)
    {
        int n = 0;
        for (int c = 0; c < 30; ++c) n += Row(actor, c, 0) != 0;
        return n;
    }
    double BuffValue(CObjectInstance* actor, double id, double source = 0)
    {
        const int c = Column(actor, id, source);
        return c < 0 ? -99999 : Row(actor, c, 3);
    }
    double Time(CObjectInstance* actor, double id, double source = 0)
    {
        const int c = Column(actor, id, source);
        return c < 0 ? -99999 : Row(actor, c, 2);
    }

    // A getter asked as a case asks it.
    double Number(const char* getter, double skill, double level, double player)
    {
        return CallScript(getter, {skill, level, player}).AsReal().d;
    }
    double Duration(double skill, double level, double player)
    {
        return std::ceil(std::nearbyint(Number("skillGetDuration", skill, level, player)));
    }
    double Cooldown(int player, double skill)
    {
        return CallScript("playerGetSkillCooldown", {player, skill}).AsReal().d;
    }
};
