// The fixture of the actor and player object tests: the stand-in game with
// its real object family on a 20 x 20 floor, instances made by their Create
// events, and events raised on an instance as the runner raises them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Files/Run/Run_Event.h"
#include "game/ActorsWorld.h"

class ActorObjTest : public ActorMotionTest {
protected:
    enum : int { kCreate = 0, kDestroy = 1, kAlarm = 2, kStep = 3, kOther = 7, kDraw = 8 };

    void SetUp() override
    {
        ActorMotionTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || caller == nullptr) return;
        for (int p = 0; p < 4; ++p) {
            Global(qvx::G::playerisactive).SetAt(p, 0);
            Global(qvx::G::playerTarget).SetAt(p, -4);
        }
        Global(qvx::G::transition) = 0;
        Global(qvx::G::cutscene) = 0;
    }

    // An instance as its Create event leaves it.
    CObjectInstance* Spawn(const char* object, float x = 160, float y = 160)
    {
        CObjectInstance* inst = Create(object, x, y);
        EXPECT_NE(inst, nullptr) << object;
        Mark();
        return inst;
    }
    static void Raise(CObjectInstance* inst, int type, int subtype) { PerformInstanceEvent(inst, inst, type, subtype); }
    static void User(CObjectInstance* inst, int n) { Raise(inst, kOther, 10 + n); }
    static void Alarm(CObjectInstance* inst, int n) { Raise(inst, kAlarm, n); }
    static void Step(CObjectInstance* inst, int times = 1)
    {
        for (int k = 0; k < times; ++k) Raise(inst, kStep, 0);
    }
    // Records the built-ins from now on; Fresh gives the calls since.
    void RecordNow(std::initializer_list<const char*> builtins)
    {
        Record(builtins);
        recordMark = Recorded().size();
    }
    std::vector<std::string> Fresh() const
    {
        return std::vector<std::string>(Recorded().begin() + static_cast<std::ptrdiff_t>(recordMark), Recorded().end());
    }
    double AlarmLeft(CObjectInstance* inst, int n) { return Num(inst, qvx::B::alarm, n); }
    bool Exists(CObjectInstance* inst) { return CallBuiltin("instance_exists", {inst->id}).IsTrue(); }
    double Stat(int player, int stat) { return CallScript("statGet", {player, stat}).AsReal().d; }
    // Player stat maps for players 0 to 3, all empty.
    void StatMaps()
    {
        for (int p = 0; p < 4; ++p) Global(qvx::G::playerstats).SetAt(p, CallBuiltin("ds_map_create"));
    }

    size_t recordMark = 0;
};
