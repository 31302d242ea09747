// Event dispatch and the event passes: the order of a game's events through
// its start and its steps, the nesting limit, handlers inherited from
// parents, alarms, time lines, keys, the mouse, "other" events, collisions
// and asynchronous results.
#include "Files/Run/Run_Event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Start.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"
#include "support/EventGame.h"

namespace runevent_test {

using EventGame::On;
using EventGame::Placed;
using EventGame::Trace;

int32_t EventTest_Completion(HTTP_REQ_CONTEXT*, void*, int32_t* map)
{
    *map = DsMap_Create();
    DsMap_AddReal(*map, "answer", 42);
    return 62;
}

class EventTest : public EventGameTest {};

// ---- The order of a game's events -----------------------------------------------------------

TEST_F(EventTest, AGameThatEndsAfterThreeStepsRunsItsEventsInTheFixedOrder)
{
    // Two objects at different depths; placement order differs from depth
    // order. Object 0 (depth 10) and object 1 (depth -10) both handle every
    // event of the trace; the units tell the objects apart.
    FormObject a = EventGame::Object("obj_a", {On(0, 0, 0), On(7, 2, 1), On(7, 4, 2), On(3, 1, 3), On(3, 0, 4),
                                               On(3, 2, 5), On(8, 0, 6), On(7, 5, 7), On(7, 3, 8)});
    a.depth = 10;
    FormObject b = EventGame::Object("obj_b", {On(0, 0, 10), On(7, 2, 11), On(7, 4, 12), On(3, 1, 13), On(3, 0, 14),
                                               On(3, 2, 15), On(8, 0, 16), On(7, 5, 17), On(7, 3, 18)});
    b.depth = -10;
    FixtureRoom room;
    room.instances = {Placed(0, 100003), Placed(1, 100001), Placed(0, 100002)};
    // The game ends itself in the draw event of its third step.
    int draws = 0;
    EventGame::SetAction(16, [&](CObjectInstance*, CObjectInstance*) {
        if (++draws == 3) RequestGameEnd();
    });
    StartGame(EventGame::Game({a, b}, {room}));
    const int32_t typeBefore = g_EventType;
    RunFrames(10);
    EXPECT_EQ(g_GameRunning, 0);
    EXPECT_EQ(g_StepCounter, 3);
    EndGame();

    std::vector<std::string> expected = {"0:100003", "10:100001", "0:100002"};   // create, placement order
    // Every other pass in the active list's order (depth -10 first), or
    // for the draw event deepest first.
    const auto all = [&](int unitA, int unitB) {
        expected.push_back(std::to_string(unitB) + ":100001");
        expected.push_back(std::to_string(unitA) + ":100003");
        expected.push_back(std::to_string(unitA) + ":100002");
    };
    all(1, 11);   // game start
    all(2, 12);   // room start
    for (int step = 0; step < 3; ++step) {
        // Per-object passes: objects in index order, each object's instances in their order.
        for (int unit : {3, 4, 5}) {
            expected.push_back(std::to_string(unit) + ":100003");
            expected.push_back(std::to_string(unit) + ":100002");
            expected.push_back(std::to_string(unit + 10) + ":100001");
        }
        expected.push_back("6:100002");
        expected.push_back("6:100003");
        expected.push_back("16:100001");
    }
    all(7, 17);   // room end
    all(8, 18);   // game end
    EXPECT_EQ(UnitTrace(), expected) << Trace(UnitTrace());

    // The event globals name the running event while a handler runs.
    const EventGame::Call& first = EventGame::Calls()[0];
    EXPECT_EQ(first.object, 0);
    EXPECT_EQ(first.type, 0);
    EXPECT_EQ(first.number, 0);
    EXPECT_EQ(g_EventType, typeBefore) << "restored after the events";
}

// One frame of a game whose instances have an event in every stage: the
// passes come in the frame's order.
class FrameOrderTest : public EventTest {
protected:
    void StartFrameGame()
    {
        // Two instances at the same place, outside the room, colliding.
        std::vector<FormObject::Event> events = {
            On(0, 0, 1),    // create: starts the time line and sets alarm 0
            On(3, 1, 2),    // begin step
            On(2, 0, 3),    // alarm 0
            On(5, 0, 4),    // no key
            On(9, 0, 5),    // no key pressed
            On(10, 0, 6),   // no key released
            On(6, 50, 7),   // global left button
            On(6, 53, 8),   // global left pressed
            On(3, 0, 9),    // step
            On(7, 0, 10),   // outside room
            On(7, 62, 11),  // asynchronous HTTP
            On(4, 0, 12),   // collision with its own object
            On(3, 2, 13),   // end step
            On(8, 0, 14),   // draw
        };
        FormObject box = EventGame::Object("obj_box", events);
        box.spriteWord = 0;
        FixtureRoom room;
        room.instances = {Placed(0, 100001, -40, 10), Placed(0, 100002, -40, 10)};
        EventGame::Extras extras;
        extras.sprite = true;
        FormTimeLine line;
        line.name = "timeline_first";
        line.moments = {FormTimeLine::Moment{0, FormActions{15, false}}};
        extras.timeLines = {line};
        EventGame::SetAction(1, [](CObjectInstance* self, CObjectInstance*) {
            self->timeline_index = 0;
            self->timeline_running = 1;
            self->alarm[0] = 1;
        });
        StartGame(EventGame::Game({box}, {room}, {}, extras));
        IO_Update();   // the first update of a run only takes the collected state over
        IO_OnMouseDown(1, 5, 5);
        new HTTP_REQ_CONTEXT(nullptr, 0, EventTest_Completion, nullptr, nullptr);
        g_AsyncRequestList->state = ASYNC_STATE_COMPLETE;
        EventGame::ClearCalls();
    }

    // The events instance 100001 received, in order.
    static std::vector<std::string> FirstInstanceEvents()
    {
        std::vector<std::string> out;
        for (const EventGame::Call& c : EventGame::Calls())
            if (c.self == 100001) out.push_back("(" + std::to_string(c.type) + "," + std::to_string(c.number) + ")");
        return out;
    }
};

TEST_F(FrameOrderTest, OneFrameRaisesTheEventsOfEveryStageInTheFrameOrder)
{
    StartFrameGame();
    RunFrames(1);
    IO_Clear();
    const std::vector<std::string> expected = {
        "(3,1)",      "(100000,0)", "(2,0)", "(5,0)", "(9,0)", "(10,0)", "(6,50)", "(6,53)", "(3,0)",
        "(7,0)",      "(7,62)",     "(4,0)", "(4,0)", "(3,2)", "(8,0)"};
    EXPECT_EQ(FirstInstanceEvents(), expected) << Trace(FirstInstanceEvents());
}

TEST_F(FrameOrderTest, ARoomWithAPhysicsWorldHasNoCollisionEvents)
{
    StartFrameGame();
    g_CurrentRoom->physicsWorld = new CRoomPhysicsWorld();   // the room frees it
    RunFrames(1);
    IO_Clear();
    const std::vector<std::string> events = FirstInstanceEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "(4,0)"), 0) << Trace(events);
    EXPECT_EQ(std::count(events.begin(), events.end(), "(7,0)"), 1) << Trace(events);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "(8,0)");
}

TEST_F(EventTest, AHandlerOfTheParentRunsWithTheParentAsEventObject)
{
    FormObject parent = EventGame::Object("parent", {On(3, 0, 1)});
    FormObject child = EventGame::Object("child", {}, 0, 0);
    FixtureRoom room;
    room.instances = {Placed(1, 100001)};
    StartGame(EventGame::Game({parent, child}, {room}));
    EventGame::ClearCalls();
    HandleStep(0);
    ASSERT_EQ(EventGame::Calls().size(), 1u);
    EXPECT_EQ(EventGame::Calls()[0].self, 100001);
    EXPECT_EQ(EventGame::Calls()[0].object, 0);
    EXPECT_EQ(EventGame::Calls()[0].type, 3);
}

// ---- Nesting ---------------------------------------------------------------------------------------

TEST_F(EventTest, The33rdNestedEventIsAFatalErrorAndDoesNotRun)
{
    FormObject a = EventGame::Object("obj_a", {On(7, 10, 1)});
    FixtureRoom room;
    room.instances = {Placed(0, 100001)};
    g_Headless = true;
    int depth = 0;
    int deepest = 0;
    EventGame::SetAction(1, [&](CObjectInstance* self, CObjectInstance*) {
        ++depth;
        if (depth > deepest) deepest = depth;
        PerformEvent(self, self, 0, 7, 10);
        --depth;
    });
    StartGame(EventGame::Game({a}, {room}));
    CObjectInstance* inst = Instance_Find(100001);
    ASSERT_NE(inst, nullptr);
    PerformEvent(inst, inst, 0, 7, 10);
    EXPECT_EQ(deepest, 32);
    EXPECT_EQ(g_EventDepth, 0);
    ASSERT_NE(error_last, nullptr);
    EXPECT_NE(std::string(error_last).find(
                  "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting"),
              std::string::npos)
        << error_last;
    EXPECT_EQ(g_NewRoom, ROOM_END_AFTER_ERROR);
}

// ---- Alarms and time lines ------------------------------------------------------------------------------

TEST_F(EventTest, AnAlarmSetToOneFiresInTheNextPassAndZeroSwitchesItOff)
{
    FormObject a = EventGame::Object("obj_a", {On(2, 0, 1), On(2, 3, 2)});
    FixtureRoom room;
    room.instances = {Placed(0, 100001)};
    StartGame(EventGame::Game({a}, {room}));
    CObjectInstance* inst = Instance_Find(100001);
    inst->alarm[0] = 1;
    inst->alarm[3] = 0;
    inst->alarm[5] = 3;   // no handler for alarm 5: it is not counted down
    EventGame::ClearCalls();
    HandleAlarm();
    EXPECT_EQ(UnitTrace(), std::vector<std::string>{"1:100001"});
    EXPECT_EQ(inst->alarm[0], 0);
    EXPECT_EQ(inst->alarm[3], -1);
    EXPECT_EQ(inst->alarm[5], 3);
    HandleAlarm();
    EXPECT_EQ(EventGame::Calls().size(), 1u);
    EXPECT_EQ(inst->alarm[0], -1);
}

TEST_F(EventTest, TimeLinesRunTheMomentsTheirPositionPassesAndLoop)
{
    FormObject a = EventGame::Object("obj_a", {});
    FixtureRoom room;
    room.instances = {Placed(0, 100001)};
    EventGame::Extras extras;
    FormTimeLine line;
    line.name = "tl";
    line.moments = {FormTimeLine::Moment{0, FormActions{1, false}}, FormTimeLine::Moment{1, FormActions{2, false}},
                    FormTimeLine::Moment{3, FormActions{3, false}}};
    extras.timeLines = {line};
    StartGame(EventGame::Game({a}, {room}, {}, extras));
    CObjectInstance* inst = Instance_Find(100001);
    inst->timeline_index = 0;
    inst->timeline_running = 1;
    inst->timeline_loop = 1;
    std::vector<std::string> perStep;
    for (int step = 0; step < 6; ++step) {
        EventGame::ClearCalls();
        HandleTimelines();
        perStep.push_back(Trace(UnitTrace()) + "@" + std::to_string(static_cast<int>(inst->timeline_position)));
    }
    // Each step runs the moments with old <= time < new; past the last
    // moment a looping time line starts again at 0.
    EXPECT_EQ(perStep, (std::vector<std::string>{"1:100001 @1", "2:100001 @2", "@3", "3:100001 @0", "1:100001 @1",
                                                 "2:100001 @2"}));
    // Backwards: the moments with new < time <= old, the latest first.
    inst->timeline_speed = -3;
    inst->timeline_position = 3;
    EventGame::ClearCalls();
    HandleTimelines();
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"3:100001", "2:100001"}));
    EXPECT_EQ(inst->timeline_position, 0.0f);
}

TEST_F(EventTest, AnInstanceCreatedInAStepEventMissesThatStepButGetsItsEndStep)
{
    FormObject a = EventGame::Object("obj_a", {On(3, 0, 1), On(3, 2, 2)});
    FixtureRoom room;
    room.instances = {Placed(0, 100001)};
    int32_t made = -1;
    EventGame::SetAction(1, [&](CObjectInstance*, CObjectInstance*) {
        if (made < 0) made = Compiled_InstanceCreate(0.0f, 0.0f, 0);
    });
    StartGame(EventGame::Game({a}, {room}));
    EventGame::ClearCalls();
    HandleStep(0);
    HandleStep(2);
    ASSERT_GT(made, 0);
    const std::string m = std::to_string(made);
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"1:100001", "2:100001", "2:" + m}));
}

TEST_F(EventTest, TwoSolidInstancesThatCollideAreBackAtTheirPreviousPlacesBeforeTheirHandlersRun)
{
    FormObject box = EventGame::Object("obj_box", {On(4, 0, 1)});
    box.spriteWord = 0;
    box.solid = 1;
    FixtureRoom room;
    room.instances = {Placed(0, 100001, 0, 0), Placed(0, 100002, 20, 0)};
    EventGame::Extras extras;
    extras.sprite = true;
    std::vector<float> seen;
    EventGame::SetAction(1, [&](CObjectInstance* self, CObjectInstance* other) {
        seen.push_back(self->x);
        seen.push_back(other->x);
    });
    StartGame(EventGame::Game({box}, {room}, {}, extras));
    CObjectInstance* a = Instance_Find(100001);
    a->SetPosition(10.0f, 0.0f);   // into the other, from x 0
    HandleCollision();
    // Both get the event, each already back at its previous place.
    EXPECT_EQ(seen, (std::vector<float>{0, 20, 20, 0}));
    EXPECT_EQ(a->x, 0.0f);
}

// ---- Room changes during a pass ---------------------------------------------------------------------------

TEST_F(EventTest, OnceARoomChangeIsAskedForTheRestOfThePassGetsNoEvent)
{
    FormObject a = EventGame::Object("obj_a", {On(3, 0, 1), On(1, 0, 2)});
    FormObject p = EventGame::Object("obj_p", {On(3, 0, 3), On(1, 0, 4)}, 1);
    FixtureRoom r0, r1;
    r0.instances = {Placed(0, 100001), Placed(0, 100002), Placed(1, 100003)};
    EventGame::SetAction(1, [](CObjectInstance*, CObjectInstance*) { g_NewRoom = 1; });
    StartGame(EventGame::Game({a, p}, {r0, r1}));
    EventGame::ClearCalls();
    HandleStep(0);
    EXPECT_EQ(UnitTrace(), std::vector<std::string>{"1:100001"});
    // Only destroy (and create) events of persistent instances still run.
    EventGame::ClearCalls();
    PerformInstanceEvent(Instance_Find(100002), nullptr, 1, 0);
    PerformInstanceEvent(Instance_Find(100003), nullptr, 1, 0);
    PerformInstanceEvent(Instance_Find(100003), nullptr, 3, 0);
    EXPECT_EQ(UnitTrace(), std::vector<std::string>{"4:100003"});
}

// ---- Keys and the mouse ----------------------------------------------------------------------------------------

TEST_F(EventTest, AKeyPressedAndReleasedBetweenTwoFramesRaisesItsKeyEventsInOneStep)
{
    constexpr int kA = 65;
    FormObject a = EventGame::Object("obj_a", {On(5, kA, 1), On(9, kA, 2), On(10, kA, 3), On(5, 1, 4), On(9, 1, 5),
                                               On(10, 1, 6), On(5, 0, 7), On(9, 0, 8), On(10, 0, 9)});
    FixtureRoom room;
    room.instances = {Placed(0, 100001)};
    StartGame(EventGame::Game({a}, {room}));
    IO_Update();   // the first update of a run only takes the collected state over
    IO_OnKeyDown(kA, false);
    IO_OnKeyUp(kA);
    IO_Update();
    EventGame::ClearCalls();
    HandleKeyboard();
    // The key was pressed: the keyboard event runs with the press; then the
    // release; then the "any key" events.
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"1:100001", "2:100001", "3:100001", "4:100001", "5:100001",
                                                     "6:100001"}));
    IO_Update();
    EventGame::ClearCalls();
    HandleKeyboard();
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"7:100001", "8:100001", "9:100001"}));
    IO_Clear();
}

// ---- Other events -------------------------------------------------------------------------------------------------

TEST_F(EventTest, OutsideTheRoomFiresOncePerLeavingAndTheBoundaryEveryStep)
{
    FormObject a = EventGame::Object("obj_a", {On(7, 0, 1), On(7, 1, 2)});
    FixtureRoom room;
    room.width = 100;
    room.height = 100;
    room.instances = {Placed(0, 100001, 50, 50)};
    StartGame(EventGame::Game({a}, {room}));
    CObjectInstance* inst = Instance_Find(100001);
    EventGame::ClearCalls();
    HandleOther();
    EXPECT_TRUE(EventGame::Calls().empty());
    inst->SetPosition(150.0f, 50.0f);
    HandleOther();
    HandleOther();
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"1:100001", "2:100001", "2:100001"}));
    inst->SetPosition(50.0f, 50.0f);
    HandleOther();
    inst->SetPosition(50.0f, -1.0f);
    EventGame::ClearCalls();
    HandleOther();
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"1:100001", "2:100001"}));
}

// ---- Asynchronous results ------------------------------------------------------------------------------------------

TEST_F(EventTest, AFinishedRequestRaisesItsEventWithItsMapAsAsyncLoad)
{
    FormObject a = EventGame::Object("obj_a", {On(7, 62, 1)});
    FixtureRoom room;
    room.instances = {Placed(0, 100001)};
    int32_t seen = -2;
    bool hadAnswer = false;
    EventGame::SetAction(1, [&](CObjectInstance*, CObjectInstance*) {
        seen = g_AsyncLoadMapId;
        hadAnswer = DsMap_Get(g_AsyncLoadMapId) != nullptr;
    });
    StartGame(EventGame::Game({a}, {room}));
    static bool s_CleanedUp = false;
    s_CleanedUp = false;
    auto* request = new HTTP_REQ_CONTEXT("http://example.invalid/", 0, EventTest_Completion,
                                         [](HTTP_REQ_CONTEXT*) { s_CleanedUp = true; }, nullptr);
    HandleAsyncEvents();
    EXPECT_TRUE(EventGame::Calls().empty()) << "still running";
    request->state = ASYNC_STATE_COMPLETE;
    HandleAsyncEvents();
    ASSERT_EQ(EventGame::Calls().size(), 1u);
    EXPECT_GE(seen, 0);
    EXPECT_TRUE(hadAnswer);
    EXPECT_EQ(DsMap_Get(seen), nullptr) << "the map goes after the event";
    EXPECT_EQ(g_AsyncLoadMapId, -1);
    EXPECT_TRUE(s_CleanedUp);
    EXPECT_EQ(g_AsyncRequestList, nullptr);
}

} // namespace runevent_test
