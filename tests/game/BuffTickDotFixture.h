// A fixture for the damage-over-time and debuff ticks: the buff fixture
// with the skill tables loaded and no points spent, sturdy monsters whose
// critical hits are easy to tell apart, and counters of the particles and
// the instances the ticks make.
#pragma once

#include <string>

#include "game/BuffsFixture.h"

class BuffTickDotTest : public BuffsTest {
protected:
    void SetUp() override
    {
        BuffsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        IndexSkills();
    }

    // A monster with plenty of health whose critical hits multiply by
    // `critFactor`.
    CObjectInstance* Sturdy(float x = 100, float y = 100, double critFactor = 1)
    {
        CObjectInstance* m = Actor("monster", x, y);
        Var(m, qvx::I::maxhp) = 1e9;
        Var(m, qvx::I::hp) = 1e9;
        SetMapEntry(m, 59, critFactor);
        return m;
    }
    // Destroys the instance (its destroy event runs).
    static void Destroy(CObjectInstance* inst) { Command_DestroyInstance(inst); }
    double Lost(CObjectInstance* m) { return 1e9 - Num(m, qvx::I::hp); }
    // Recorded built-in calls whose text starts with `prefix`.
    size_t RecordedWith(const std::string& prefix)
    {
        size_t n = 0;
        for (const std::string& c : Recorded())
            if (c.compare(0, prefix.size(), prefix) == 0) ++n;
        return n;
    }
    // A whole number as the recorded calls write it.
    static std::string Whole(const qvx::Value& v) { return std::to_string(static_cast<long long>(v.AsReal().d)); }
    double Instances(double object) { return CallBuiltin("instance_number", {object}).AsReal().d; }
    CObjectInstance* Newest(double object)
    {
        CObjectInstance* newest = nullptr;
        const double n = Instances(object);
        for (int i = 0; i < n; ++i) {
            CObjectInstance* inst = Instance(CallBuiltin("instance_find", {object, i}));
            if (inst != nullptr && (newest == nullptr || inst->id > newest->id)) newest = inst;
        }
        return newest;
    }
    void Points(int player, double skill, double points)
    {
        CallBuiltin("ds_map_set", {Global(qvx::G::playertalents).At(player), skill, points});
    }
    void Power(int player, double power, double strength) { CallScript("playerGrantPower", {player, power, strength}); }
};
