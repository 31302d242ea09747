// A fixture for the periodic effects of the auras, pulses and trails: the
// buff fixture's actors with a player carrier of Reach 1, sturdy monsters as
// foes, walls on the floor, and readers for the particles, seams and
// instances a tick leaves.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "game/BuffsFixture.h"

class BuffTickAuraTest : public BuffsTest {
protected:
    void SetUp() override
    {
        BuffsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SetStat(0, 68, 1);    // Reach
    }

    // A monster with plenty of health whose critical hits do no more.
    CObjectInstance* Foe(float x, float y)
    {
        CObjectInstance* m = Actor("monster", x, y);
        Var(m, qvx::I::maxhp) = 1000;
        Var(m, qvx::I::hp) = 1000;
        SetMapEntry(m, 59, 1);
        return m;
    }
    // Player 0 standing at (200, 200) among the monsters.
    CObjectInstance* Carrier()
    {
        CObjectInstance* p = Player(0, 200, 200);
        Var(p, qvx::I::maxhp) = 1000;
        Var(p, qvx::I::hp) = 1000;
        return p;
    }
    // A wall cell of the floor grid (32-pixel cells).
    void Wall(int cx, int cy) { CallBuiltin("ds_grid_set", {Global(qvx::G::DUNGEON), cx, cy, 10}); }

    double Lost(CObjectInstance* a) { return 1000 - Num(a, qvx::I::hp); }
    double Id(CObjectInstance* a) { return Builtin(a, qvx::B::id).AsReal().d; }
    static std::string Text(double v)
    {
        char b[32];
        std::snprintf(b, sizeof b, "%.0f", v);
        return b;
    }
    double TypeOf(qvx::G::GlobalSlot type) { return Global(type).AsReal().d; }

    // Recorded part_particles_create calls of a type at (x, y) with a count.
    size_t BurstsAt(double x, double y, qvx::G::GlobalSlot type, int count)
    {
        const std::string want = "part_particles_create(" + Text(Global(qvx::G::ps_spell).AsReal().d) + ", " +
                                 Text(x) + ", " + Text(y) + ", " + Text(TypeOf(type)) + ", " + Text(count) + ")";
        size_t n = 0;
        for (const std::string& c : Recorded()) n += c == want ? 1 : 0;
        return n;
    }
    size_t RecordedOf(const std::string& name)
    {
        size_t n = 0;
        for (const std::string& c : Recorded())
            if (c.compare(0, name.size() + 1, name + "(") == 0) ++n;
        return n;
    }
    // The instances of an object, newest last.
    std::vector<CObjectInstance*> All(const char* object)
    {
        std::vector<CObjectInstance*> out;
        const double n = CallBuiltin("instance_number", {ObjectIndex(object)}).AsReal().d;
        for (int i = 0; i < n; ++i) out.push_back(Instance(CallBuiltin("instance_find", {ObjectIndex(object), i})));
        return out;
    }
    bool Knocked(CObjectInstance* a) { return Num(a, qvx::I::knockback) > 0.5; }
};
