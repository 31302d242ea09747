// Instance commands and the instance built-ins: creation and destruction with
// their events, changes and copies, counting, finding and locating live
// instances, and activation and deactivation.
#include "Files/Run/Run_Command.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/BuiltinTestUtil.h"
#include "support/EventGame.h"
#include "support/PlainRoomTest.h"
#include "support/ResourceTestUtil.h"

namespace command_test {

// ---- With the event dispatch of a started game -----------------------------------------------------

using EventGame::On;

class InstanceCommandGameTest : public EventGameTest {};

TEST_F(InstanceCommandGameTest, AnInstanceCreatedInAStepEventMissesThatStepAndGetsTheEndStep)
{
    // obj_maker's step creates one obj_made; obj_made reports create, step and end step.
    const std::vector<FormObject> objects = {
        EventGame::Object("obj_maker", {On(3, 0, 0)}),
        EventGame::Object("obj_made", {On(0, 0, 1), On(3, 0, 2), On(3, 2, 3)}),
    };
    FixtureRoom room;
    room.instances = {EventGame::Placed(0, 100001)};
    StartGame(EventGame::Game(objects, {room}));
    g_LastInstanceId = 100100;   // beyond the placed ids
    int32_t madeId = -1;
    int32_t seenNumber = -1;
    EventGame::SetAction(0, [&](CObjectInstance*, CObjectInstance*) {
        if (madeId >= 0) return;
        madeId = Compiled_InstanceCreate(5.0f, 6.0f, 1);
        seenNumber = Command_InstanceNumber(1);
    });
    EventGame::ClearCalls();
    RunFrames(1);
    ASSERT_EQ(madeId, 100101);
    EXPECT_EQ(seenNumber, 1);   // seen by queries at once
    const std::string made = std::to_string(madeId);
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"0:100001", "1:" + made, "3:" + made}));

    EventGame::ClearCalls();
    RunFrames(1);
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"0:100001", "2:" + made, "3:" + made}));
}

TEST_F(InstanceCommandGameTest, DestroyingTwiceRunsOneDestroyEventAndQueriesForgetTheInstanceAtOnce)
{
    const std::vector<FormObject> objects = {EventGame::Object("obj_a", {On(1, 0, 0)})};
    FixtureRoom room;
    room.instances = {EventGame::Placed(0, 100001), EventGame::Placed(0, 100002)};
    StartGame(EventGame::Game(objects, {room}));
    // The destroy event destroys its own instance again: nothing more happens.
    EventGame::SetAction(0, [](CObjectInstance* self, CObjectInstance*) { Command_DestroyInstance(self); });
    EventGame::ClearCalls();

    CObjectInstance* a = Instance_Find(100001);
    ASSERT_NE(a, nullptr);
    Command_DestroyInstance(a);
    Command_DestroyInstance(a);
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"0:100001"}));
    EXPECT_EQ(a->marked, 1);
    EXPECT_FALSE(Compiled_InstanceExists(nullptr, nullptr, 100001));
    EXPECT_EQ(Command_InstanceNumber(0), 1);
    EXPECT_EQ(Command_InstanceNumber(TARGET_ALL), 1);
    EXPECT_EQ(Instance_Find(100001), a);   // deleted only at the removal pass

    RunFrames(1);
    EXPECT_EQ(Instance_Find(100001), nullptr);
    EXPECT_NE(Instance_Find(100002), nullptr);
}

TEST_F(InstanceCommandGameTest, CreatingANonExistingObjectReportsAndGivesMinusOne)
{
    const std::vector<FormObject> objects = {EventGame::Object("obj_a", {})};
    StartGame(EventGame::Game(objects, {FixtureRoom()}));
    TestValue result;
    SeenReport seen = ReportSeenDuring([&] { CallBuiltin("instance_create", result, {10, 20, 99}); });
    EXPECT_TRUE(seen.Contains("Creating instance for non-existing object: 99")) << seen.text;
    EXPECT_FALSE(seen.fatal);
    EXPECT_EQ(result->real, -1.0);
    EXPECT_EQ(Compiled_InstanceCreate(0.0f, 0.0f, 99), -1);

    seen = ReportSeenDuring([&] { CallBuiltin("instance_create", result, {10, "20", 0}); });
    EXPECT_TRUE(seen.Contains("instance_create( ) error: Illegal type")) << seen.text;
    EXPECT_EQ(result->real, -1.0);
    EXPECT_EQ(Command_InstanceNumber(0), 0);

    // A fraction of the object is dropped.
    CallBuiltin("instance_create", result, {10, 20, 0.9});
    EXPECT_GT(result->real, 100000.0);
    CObjectInstance* inst = Instance_Find(static_cast<int32_t>(result->real));
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->object_index, 0);
    EXPECT_EQ(inst->x, 10.0f);
    EXPECT_EQ(inst->created, 1);
}

TEST_F(InstanceCommandGameTest, ChangingRunsTheOldDestroyThenTheNewCreateOnlyForAnotherObject)
{
    const std::vector<FormObject> objects = {
        EventGame::Object("obj_a", {On(0, 0, 0), On(1, 0, 1)}),
        EventGame::Object("obj_b", {On(0, 0, 2), On(1, 0, 3)}),
    };
    FixtureRoom room;
    room.instances = {EventGame::Placed(0, 100001)};
    StartGame(EventGame::Game(objects, {room}));
    CObjectInstance* inst = Instance_Find(100001);
    ASSERT_NE(inst, nullptr);
    EventGame::ClearCalls();

    Command_ChangeInstance(inst, 0, true);
    EXPECT_TRUE(EventGame::Calls().empty());
    Command_ChangeInstance(inst, 1, true);
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"1:100001", "2:100001"}));
    EXPECT_EQ(inst->object_index, 1);
    // Counted as the new object before the settle moves its lists.
    EXPECT_EQ(Command_InstanceNumber(1), 1);
    UpdateActiveLists();
    EXPECT_EQ(Command_InstanceNumber(1), 1);
    EXPECT_EQ(Command_InstanceNumber(0), 0);

    EventGame::ClearCalls();
    const SeenReport seen = ReportSeenDuring([&] { Command_ChangeInstance(inst, 7, true); });
    EXPECT_TRUE(seen.Contains("Asking to change into non-existing object: 7")) << seen.text;
    EXPECT_EQ(inst->object_index, 1);
    EXPECT_TRUE(EventGame::Calls().empty());
}

TEST_F(InstanceCommandGameTest, ACopyTakesTheCallersStateAndRunsItsCreateEventOnlyWhenAsked)
{
    const std::vector<FormObject> objects = {EventGame::Object("obj_a", {On(0, 0, 0)})};
    FixtureRoom room;
    room.instances = {EventGame::Placed(0, 100001, 30, 40)};
    StartGame(EventGame::Game(objects, {room}));
    g_LastInstanceId = 100100;
    CObjectInstance* self = Instance_Find(100001);
    ASSERT_NE(self, nullptr);
    self->SetHSpeed(2.0f);
    self->SetAlarm(1, 9);
    EventGame::ClearCalls();

    int32_t id = -1;
    ASSERT_TRUE(Function_FindId("instance_copy", &id));
    for (bool perform : {false, true}) {
        TestValue result;
        TestValue flag;
        ScriptValue_SetReal(&flag.v, perform ? 1.0 : 0.0);
        ScriptValue* args[] = {&flag.v};
        Script_CallBuiltin(self, self, &result.v, 1, id, args);
        CObjectInstance* copy = Instance_Find(static_cast<int32_t>(result->real));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, self);
        EXPECT_EQ(copy->x, 30.0f);
        EXPECT_EQ(copy->hspeed, 2.0f);
        EXPECT_EQ(copy->GetAlarm(1), 9);
        EXPECT_EQ(copy->created, perform ? 1 : 0);
        EXPECT_EQ(EventGame::Calls().size(), perform ? 1u : 0u);
    }
    EXPECT_EQ(Command_InstanceNumber(0), 3);
}

// ---- Queries and activation in a room of plain objects ------------------------------------------------------

class InstanceQueryTest : public PlainRoomTest {
protected:
    void SetUp() override
    {
        PlainRoomTest::SetUp();
        Object_CreateSimple(0, -1);     // parent
        Object_CreateSimple(1, 0);      // child of 0
        Object_CreateSimple(2, -1);
    }

    CObjectInstance* Make(float x, float y, int32_t object) { return room.CreateInstanceAt(x, y, object); }

    // A built-in called with self (and other) as compiled code calls it.
    double Call(const char* name, CObjectInstance* self, std::initializer_list<double> args,
                CObjectInstance* other = nullptr)
    {
        return CallRealAs(name, self, args, other, -12345.0);
    }
};

TEST_F(InstanceQueryTest, CountingFindingAndExistenceSeeOnlyLiveInstances)
{
    CObjectInstance* a = Make(0, 0, 0);
    CObjectInstance* b = Make(0, 0, 1);
    CObjectInstance* c = Make(0, 0, 2);
    CObjectInstance* gone = Make(0, 0, 1);
    gone->marked = 1;

    struct Case {
        double target;
        double number;
        double exists;
    };
    for (const Case& k : {Case{TARGET_ALL, 3, 1}, Case{0, 2, 1}, Case{1, 1, 1}, Case{2, 1, 1}, Case{3, 0, 0},
                          Case{100001, 1, 1}, Case{100004, 0, 0}, Case{100099, 0, 0}, Case{TARGET_NOONE, 0, 0}}) {
        EXPECT_EQ(Call("instance_number", nullptr, {k.target}), k.number) << k.target;
        EXPECT_EQ(Call("instance_exists", nullptr, {k.target}), k.exists) << k.target;
    }
    EXPECT_EQ(Call("instance_number", c, {TARGET_SELF}), 1);
    EXPECT_EQ(Call("instance_exists", nullptr, {TARGET_SELF}), 0);
    EXPECT_EQ(Call("instance_exists", gone, {TARGET_SELF}), 0);
    EXPECT_EQ(Call("instance_exists", nullptr, {TARGET_OTHER}, c), 1);

    // instance_find counts live instances from 0 in list order.
    EXPECT_EQ(Call("instance_find", nullptr, {TARGET_ALL, 0}), a->id);
    EXPECT_EQ(Call("instance_find", nullptr, {TARGET_ALL, 2}), c->id);
    EXPECT_EQ(Call("instance_find", nullptr, {TARGET_ALL, 3}), TARGET_NOONE);
    EXPECT_EQ(Call("instance_find", nullptr, {0, 1}), b->id);
    EXPECT_EQ(Call("instance_find", nullptr, {0, -1}), TARGET_NOONE);
    EXPECT_EQ(Call("instance_find", nullptr, {100002, 0}), b->id);
    EXPECT_EQ(Call("instance_find", nullptr, {100002, 1}), TARGET_NOONE);

    // Destroyed: gone from every query at once.
    Command_DestroyInstance(b);
    EXPECT_EQ(Call("instance_number", nullptr, {1}), 0);
    EXPECT_EQ(Call("instance_exists", nullptr, {100002}), 0);
}

TEST_F(InstanceQueryTest, NearestAndFurthestKeepTheFirstOfEqualDistancesAndIgnoreIds)
{
    CObjectInstance* a = Make(10, 0, 0);
    CObjectInstance* b = Make(-10, 0, 0);
    CObjectInstance* far = Make(0, 50, 2);
    EXPECT_EQ(Call("instance_nearest", nullptr, {0, 0, TARGET_ALL}), a->id);
    EXPECT_EQ(Call("instance_furthest", nullptr, {0, 0, TARGET_ALL}), far->id);
    EXPECT_EQ(Call("instance_furthest", nullptr, {0, 0, 0}), a->id);
    EXPECT_EQ(Call("instance_nearest", nullptr, {-9, 0, 0}), b->id);
    EXPECT_EQ(Call("instance_nearest", nullptr, {0, 0, static_cast<double>(a->id)}), TARGET_NOONE);
    EXPECT_EQ(Call("instance_nearest", nullptr, {0, 0, 5}), TARGET_NOONE);
}

TEST_F(InstanceQueryTest, PositionsAndPlacesUseTheMasks)
{
    const int32_t sprite = Sprite_CreateEmpty();
    CSprite* s = Sprite_ByIndex(sprite);
    s->width = s->height = 10;
    s->bboxRight = s->bboxBottom = 9;
    s->frameCount = 1;
    s->precise = false;
    CObjectInstance* a = Make(0, 0, 0);
    CObjectInstance* b = Make(20, 0, 2);
    CObjectInstance* mover = Make(100, 100, 2);
    for (CObjectInstance* i : {a, b, mover}) i->SetSpriteIndex(sprite);

    EXPECT_EQ(Call("instance_position", nullptr, {5, 5, TARGET_ALL}), a->id);
    EXPECT_EQ(Call("instance_position", nullptr, {25, 5, 0}), TARGET_NOONE);
    EXPECT_EQ(Call("instance_position", nullptr, {25, 5, 2}), b->id);
    EXPECT_EQ(Call("position_empty", nullptr, {15, 5}), 1);
    EXPECT_EQ(Call("position_empty", nullptr, {9, 9}), 0);
    EXPECT_EQ(Call("position_meeting", a, {5, 5, TARGET_SELF}), 1);
    EXPECT_EQ(Call("position_meeting", b, {5, 5, TARGET_SELF}), 0);

    EXPECT_EQ(Call("instance_place", mover, {15, 0, TARGET_ALL}), b->id);
    EXPECT_EQ(Call("instance_place", mover, {5, 0, 0}), a->id);
    EXPECT_EQ(Call("instance_place", mover, {100, 100, TARGET_ALL}), TARGET_NOONE);   // never itself
    EXPECT_EQ(mover->x, 100.0f);   // put back

    Call("position_destroy", nullptr, {25, 5});
    EXPECT_EQ(b->marked, 1);
    EXPECT_EQ(a->marked, 0);
    Call("position_change", nullptr, {5, 5, 1, 0});
    EXPECT_EQ(a->object_index, 1);
}

TEST_F(InstanceQueryTest, DeactivatingAllCanKeepTheCallerAndActivatingBringsEveryoneBack)
{
    CObjectInstance* a = Make(0, 0, 0);
    CObjectInstance* b = Make(0, 0, 1);
    CObjectInstance* caller = Make(0, 0, 2);
    Call("instance_deactivate_all", caller, {1});
    EXPECT_EQ(a->deactivated, 1);
    EXPECT_EQ(b->deactivated, 1);
    EXPECT_EQ(caller->deactivated, 0);
    EXPECT_EQ(Command_InstanceNumber(TARGET_ALL), 1);
    UpdateActiveLists();
    EXPECT_EQ(room.activeInstances.count, 1);
    EXPECT_EQ(room.deactivatedInstances.count, 2);

    // An object target reaches its descendants; existence of exactly that
    // object is seen in the stage of its activation.
    Call("instance_activate_object", nullptr, {1});
    EXPECT_EQ(b->deactivated, 0);
    EXPECT_EQ(a->deactivated, 1);
    EXPECT_EQ(Call("instance_exists", nullptr, {1}), 1);
    UpdateActiveLists();
    Call("instance_activate_all", nullptr, {});
    UpdateActiveLists();
    EXPECT_EQ(room.activeInstances.count, 3);
    EXPECT_EQ(room.deactivatedInstances.count, 0);

    Call("instance_deactivate_object", nullptr, {0});
    EXPECT_EQ(a->deactivated, 1);
    EXPECT_EQ(b->deactivated, 1);   // a child of 0
    EXPECT_EQ(caller->deactivated, 0);
}

TEST_F(InstanceQueryTest, RegionsSelectInsideOrOutsideAndTouchingCountsAsInside)
{
    const int32_t sprite = Sprite_CreateEmpty();
    CSprite* s = Sprite_ByIndex(sprite);
    s->width = s->height = 10;
    s->bboxRight = s->bboxBottom = 9;
    s->frameCount = 1;
    CObjectInstance* inside = Make(10, 10, 0);
    CObjectInstance* touching = Make(-9, 0, 0);      // box -9..0 touches the left edge
    CObjectInstance* outside = Make(200, 200, 0);
    CObjectInstance* point = Make(50, 50, 2);        // no sprite: its position alone
    for (CObjectInstance* i : {inside, touching, outside}) i->SetSpriteIndex(sprite);

    // Inside false: what lies outside (0, 0, 100, 100) is deactivated.
    Call("instance_deactivate_region", point, {0, 0, 100, 100, 0, 0});
    EXPECT_EQ(inside->deactivated, 0);
    EXPECT_EQ(touching->deactivated, 0);
    EXPECT_EQ(outside->deactivated, 1);
    EXPECT_EQ(point->deactivated, 0);
    EXPECT_EQ(g_RegionRight, 100.0f);

    // Inside true, keeping the caller.
    Call("instance_deactivate_region", point, {40, 40, 20, 20, 1, 1});
    EXPECT_EQ(point->deactivated, 0);
    Call("instance_deactivate_region", inside, {40, 40, 20, 20, 1, 0});
    EXPECT_EQ(point->deactivated, 1);

    Call("instance_activate_region", nullptr, {150, 150, 100, 100, 1});
    EXPECT_EQ(outside->deactivated, 0);
    EXPECT_EQ(point->deactivated, 1);
}

} // namespace command_test
