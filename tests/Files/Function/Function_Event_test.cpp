// The event built-ins inside a running game: event_inherited climbing the
// parent chain one level per call, user events and events of other objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "support/BuiltinTestUtil.h"
#include "support/EventGame.h"

namespace eventbuiltin_test {

using EventGame::On;
using EventGame::Placed;

// Calls a built-in as compiled code of a handler does.
void CallAs(const char* name, CObjectInstance* self, CObjectInstance* other, std::initializer_list<double> args)
{
    CallRealAs(name, self, args, other, 0);
}

class EventBuiltinTest : public EventGameTest {};

TEST_F(EventBuiltinTest, EventInheritedClimbsOneParentPerCall)
{
    // grandparent <- parent <- child; each step handler after the
    // grandparent's calls event_inherited.
    FormObject grandparent = EventGame::Object("grandparent", {On(3, 0, 1)});
    FormObject parent = EventGame::Object("parent", {On(3, 0, 2)}, 0, 0);
    FormObject child = EventGame::Object("child", {On(3, 0, 3)}, 0, 1);
    FixtureRoom room;
    room.instances = {Placed(2, 100001)};
    for (int unit : {2, 3}) {
        EventGame::SetAction(unit, [](CObjectInstance* self, CObjectInstance* other) {
            CallAs("event_inherited", self, other, {});
        });
    }
    StartGame(EventGame::Game({grandparent, parent, child}, {room}));
    EventGame::ClearCalls();
    HandleStep(0);
    const std::vector<std::string> expected = {"3:100001", "2:100001", "1:100001"};
    EXPECT_EQ(UnitTrace(), expected);
    ASSERT_EQ(EventGame::Calls().size(), 3u);
    // Each handler runs with its own object as the event's owner.
    EXPECT_EQ(EventGame::Calls()[0].object, 2);
    EXPECT_EQ(EventGame::Calls()[1].object, 1);
    EXPECT_EQ(EventGame::Calls()[2].object, 0);
    EXPECT_EQ(EventGame::Calls()[2].type, 3);
}

TEST_F(EventBuiltinTest, EventInheritedWithoutAParentDoesNothing)
{
    FormObject alone = EventGame::Object("alone", {On(3, 0, 1)});
    FixtureRoom room;
    room.instances = {Placed(0, 100001)};
    EventGame::SetAction(1, [](CObjectInstance* self, CObjectInstance* other) {
        CallAs("event_inherited", self, other, {});
    });
    StartGame(EventGame::Game({alone}, {room}));
    EventGame::ClearCalls();
    HandleStep(0);
    EXPECT_EQ(UnitTrace(), std::vector<std::string>{"1:100001"});
}

TEST_F(EventBuiltinTest, EventInheritedInATimeLineMomentDoesNothing)
{
    // While a moment runs, event_object is the time line's index, which may
    // also be the index of an object with a parent.
    FormObject parent = EventGame::Object("parent", {On(3, 0, 1)});
    FormObject child = EventGame::Object("child", {}, 0, 0);
    FixtureRoom room;
    room.instances = {Placed(1, 100001)};
    StartGame(EventGame::Game({parent, child}, {room}));
    EventGame::ClearCalls();
    const int32_t savedObject = g_EventObject, savedType = g_EventType, savedNumber = g_EventNumber;
    g_EventObject = 1;
    g_EventType = EVENT_TYPE_TIMELINE;
    g_EventNumber = 0;
    CObjectInstance* inst = Instance_Find(100001);
    const SeenReport seen = ReportSeenDuring([&] { CallAs("event_inherited", inst, inst, {}); });
    g_EventObject = savedObject;
    g_EventType = savedType;
    g_EventNumber = savedNumber;
    EXPECT_EQ(seen.text, "");
    EXPECT_TRUE(EventGame::Calls().empty());
}

TEST_F(EventBuiltinTest, UserEventsAndEventsPerformedOnRequest)
{
    // Object 0 has user event 3 (7, 13) and a step event; object 1 has its
    // own step event. The create event of object 0 calls the built-ins.
    FormObject a = EventGame::Object("obj_a", {On(0, 0, 1), On(7, 13, 2), On(3, 0, 3)});
    FormObject b = EventGame::Object("obj_b", {On(3, 0, 4)});
    FixtureRoom room;
    room.instances = {Placed(0, 100001)};
    bool armed = false;
    EventGame::SetAction(1, [&](CObjectInstance* self, CObjectInstance* other) {
        if (!armed) return;
        CallAs("event_user", self, other, {3});
        CallAs("event_perform", self, other, {3, 0});
        CallAs("event_perform_object", self, other, {1, 3, 0});   // object 1's step, on this instance
        CallAs("event_user", self, other, {2.5});                  // rounds to 2: no handler
    });
    StartGame(EventGame::Game({a, b}, {room}));
    EventGame::ClearCalls();
    armed = true;
    PerformInstanceEvent(Instance_Find(100001), Instance_Find(100001), 0, 0);
    const std::vector<std::string> units = {"1:100001", "2:100001", "3:100001", "4:100001"};
    EXPECT_EQ(UnitTrace(), units);
    const std::vector<std::string> events = {"(0,0)", "(7,13)", "(3,0)", "(3,0)"};
    EXPECT_EQ(EventTrace(), events);
    EXPECT_EQ(EventGame::Calls()[3].object, 1);
}

} // namespace eventbuiltin_test
