// Room start, room end, game start and game end: persistent instances
// travelling between rooms, persistent rooms kept with their instances, room
// changes asked for during the start or a step, and the restart of a game.
#include "Files/Room/Room_Start.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Font/Text_Main.h"
#include "Files/Graphics/Graphics_Vertex.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Platform/MemoryManager.h"
#include "support/EventGame.h"

namespace roomstart_test {

using EventGame::On;
using EventGame::Placed;
using EventGame::Trace;

class RoomStartTest : public EventGameTest {
protected:
    // The slot value of an instance (real), or -1 when it has none.
    static double Slot(const CObjectInstance* inst, int slot)
    {
        return inst != nullptr && inst->slots != nullptr ? inst->slots[slot].real : -1.0;
    }
    static void SetSlot(CObjectInstance* inst, int slot, double value)
    {
        ScriptValue_SetReal(&inst->slots[slot], value);
    }
};

// Units: 0 create, 1 destroy, 2 room start, 3 room end, 4 game start, 5 game end.
std::vector<FormObject::Event> RoomStartTest_Events(int base)
{
    return {On(0, 0, base), On(1, 0, base + 1), On(7, 4, base + 2), On(7, 5, base + 3), On(7, 2, base + 4),
            On(7, 3, base + 5)};
}

TEST_F(RoomStartTest, APersistentInstanceKeepsItsIdAndStateInTheNextRoomWithoutANewCreateEvent)
{
    FormObject p = EventGame::Object("obj_persistent", RoomStartTest_Events(0), 1);
    FormObject a = EventGame::Object("obj_plain", RoomStartTest_Events(10));
    FixtureRoom r0, r1;
    r0.instances = {Placed(0, 100001, 10, 20), Placed(1, 100002)};
    r1.instances = {Placed(1, 100003)};
    EventGame::SetAction(0, [](CObjectInstance* self, CObjectInstance*) { ScriptValue_SetReal(&self->slots[0], 7); });
    StartGame(EventGame::Game({p, a}, {r0, r1}));
    CObjectInstance* before = Instance_Find(100001);
    ASSERT_NE(before, nullptr);
    before->alarm[2] = 5;
    before->SetPosition(30.0f, 40.0f);

    EventGame::ClearCalls();
    GotoRoom(1);
    // Room end for both; no destroy event; in room 1 only the placed
    // instance is created, then room start for both.
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"3:100001", "13:100002", "10:100003", "12:100003",
                                                     "2:100001"}))
        << Trace(UnitTrace());
    EXPECT_EQ(g_CurrentRoomIndex, 1);
    CObjectInstance* after = Instance_Find(100001);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(Slot(after, 0), 7.0);
    EXPECT_EQ(after->alarm[2], 5);
    EXPECT_EQ(after->x, 30.0f);
    EXPECT_EQ(after->y, 40.0f);
    EXPECT_EQ(after->object_index, 0);
    EXPECT_EQ(Instance_Find(100002), nullptr);
    EXPECT_EQ(g_CurrentRoom->activeInstances.count, 2);
    // It is in its object's list once.
    EXPECT_EQ(after->object->ownInstances.count, 1);
    EXPECT_EQ(g_PersistentInstances.count, 0);

    // Back in room 0, which places the instance itself: the placed one takes
    // the carried state and is not created again.
    SetSlot(after, 0, 9);
    EventGame::ClearCalls();
    GotoRoom(0);
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"13:100003", "3:100001", "10:100002", "2:100001",
                                                     "12:100002"}))
        << Trace(UnitTrace());
    CObjectInstance* back = Instance_Find(100001);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Slot(back, 0), 9.0);
    EXPECT_EQ(back->x, 30.0f);
    EXPECT_EQ(back->carried, 0);
    EXPECT_EQ(back->object->ownInstances.count, 1);
}

TEST_F(RoomStartTest, APersistentRoomKeepsItsInstancesAndRunsOnlyItsRoomStartAgain)
{
    FormObject a = EventGame::Object("obj_plain", RoomStartTest_Events(10));
    FixtureRoom r0, r1;
    r0.persistent = 1;
    r0.creationCode = 40;
    r0.instances = {Placed(0, 100001, 0, 0, 41)};
    g_Headless = false;   // a headless run would end after the room creation code
    StartGame(EventGame::Game({a}, {r0, r1}));
    // Instance creation code, room creation code.
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"10:100001", "41:100001", "14:100001", "40:0", "12:100001"}))
        << Trace(UnitTrace());
    CObjectInstance* inst = Instance_Find(100001);
    ASSERT_NE(inst, nullptr);
    ScriptValue_SetReal(&inst->slots[1], 5);
    inst->SetPosition(70.0f, 80.0f);
    CGameRoom* kept = g_CurrentRoom;

    EventGame::ClearCalls();
    GotoRoom(1);
    EXPECT_EQ(UnitTrace(), std::vector<std::string>{"13:100001"});
    // The kept room's instance is out of the id table and its object's list.
    EXPECT_EQ(Instance_Find(100001), nullptr);
    EXPECT_EQ(inst->object->ownInstances.count, 0);
    EXPECT_EQ(RoomStart_Slot(0), kept);

    EventGame::ClearCalls();
    GotoRoom(0);
    EXPECT_EQ(UnitTrace(), std::vector<std::string>{"12:100001"}) << Trace(UnitTrace());
    EXPECT_EQ(g_CurrentRoom, kept);
    EXPECT_EQ(Instance_Find(100001), inst);
    EXPECT_EQ(Slot(inst, 1), 5.0);
    EXPECT_EQ(inst->x, 70.0f);
    EXPECT_EQ(inst->object->ownInstances.count, 1);
}

TEST_F(RoomStartTest, AGotoInABeginStepMeansNoStepAndNoDrawThatFrame)
{
    FormObject a = EventGame::Object("obj_a", {On(3, 1, 1), On(3, 0, 2), On(3, 2, 3), On(8, 0, 4), On(7, 4, 5),
                                               On(7, 5, 6), On(0, 0, 7)});
    FixtureRoom r0, r1;
    r0.instances = {Placed(0, 100001)};
    r1.instances = {Placed(0, 100002)};
    int begins = 0;
    EventGame::SetAction(1, [&](CObjectInstance*, CObjectInstance*) {
        if (++begins == 2) g_NewRoom = 1;
    });
    StartGame(EventGame::Game({a}, {r0, r1}));
    EventGame::ClearCalls();
    RunFrames(3);
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"1:100001", "2:100001", "3:100001", "4:100001",
                                                     // the frame of the goto: begin step only
                                                     "1:100001",
                                                     // the change at the end of that frame
                                                     "6:100001", "7:100002", "5:100002",
                                                     // a whole step in the new room
                                                     "1:100002", "2:100002", "3:100002", "4:100002"}))
        << Trace(UnitTrace());
    EXPECT_EQ(g_StepCounter, 2);
}

TEST_F(RoomStartTest, AGotoInACreateEventOfTheFirstRoomIsCarriedOutBeforeTheFirstFrame)
{
    FormObject a = EventGame::Object("obj_a", {On(0, 0, 1), On(7, 2, 2), On(7, 4, 3), On(7, 5, 4)});
    FixtureRoom r0, r1;
    r0.instances = {Placed(0, 100001), Placed(0, 100002)};
    r1.instances = {Placed(0, 100003)};
    EventGame::SetAction(1, [](CObjectInstance* self, CObjectInstance*) {
        if (self->id == 100001) g_NewRoom = 1;
    });
    StartGame(EventGame::Game({a}, {r0, r1}));
    // Once the change is asked for, the second create event, game start and
    // room start are filtered out; room end runs for both before room 1.
    EXPECT_EQ(UnitTrace(),
              (std::vector<std::string>{"1:100001", "4:100001", "4:100002", "1:100003", "3:100003"}))
        << Trace(UnitTrace());
    EXPECT_EQ(g_CurrentRoomIndex, 1);
    EXPECT_EQ(g_NewRoom, ROOM_NONE);
}

TEST_F(RoomStartTest, ARestartEndsTheRoomAndTheGameAndStartsTheFirstRoomAgain)
{
    FormObject p = EventGame::Object("obj_persistent", RoomStartTest_Events(0), 1);
    FixtureRoom r0, r1;
    r0.persistent = 1;
    r0.instances = {Placed(0, 100001)};
    StartGame(EventGame::Game({p}, {r0, r1}));
    GotoRoom(1);
    EventGame::ClearCalls();
    g_NewRoom = ROOM_RESTART_GAME;
    RunFrames(1);
    // Room end and game end in room 1; every room freed (the kept room 0 too):
    // the first room is built anew.
    EXPECT_EQ(UnitTrace(), (std::vector<std::string>{"3:100001", "5:100001", "0:100001", "4:100001", "2:100001"}))
        << Trace(UnitTrace());
    EXPECT_EQ(g_CurrentRoomIndex, 0);
    EXPECT_EQ(g_CurrentRoom->activeInstances.count, 1);
    EXPECT_EQ(RoomStart_Slot(1), nullptr);
}

TEST_F(RoomStartTest, AHeadlessRunEndsAfterTheFirstRoomCreationCodeBeforeRoomStart)
{
    FormObject a = EventGame::Object("obj_a", {On(7, 2, 1), On(7, 4, 2)});
    FixtureRoom r0;
    r0.creationCode = 3;
    r0.instances = {Placed(0, 100001)};
    EventGame::SetAction(1, [](CObjectInstance*, CObjectInstance*) { std::fputs("game start\n", stderr); });
    // Room start would end the process with another code.
    EventGame::SetAction(2, [](CObjectInstance*, CObjectInstance*) { std::_Exit(3); });
    g_Headless = true;
    EXPECT_EXIT(StartGame(EventGame::Game({a}, {r0})), ::testing::ExitedWithCode(0), "game start\n");
}

TEST_F(RoomStartTest, GameEndResetsTheDrawingAndSoundState)
{
    FixtureRoom r0;
    StartGame(EventGame::Game({}, {r0}));
    Text_SetHAlign(2);
    Text_SetVAlign(1);
    // A vertex format finished and another under construction.
    SVertexLayout* format = static_cast<SVertexLayout*>(MEM_ALLOC_CLEAR(sizeof(SVertexLayout)));
    VertexFormat_Register(format);
    SeamLog_Clear();
    EndGame();
    EXPECT_EQ(VertexFormat_SlotCount(), 0);
    EXPECT_EQ(VertexFormat_UnderConstruction(), nullptr);
    EXPECT_EQ(Text_GetHAlign(), 0);
    EXPECT_EQ(Text_GetVAlign(), 0);
    EXPECT_EQ(Text_GetFont(), -1);
    EXPECT_EQ(g_CurrentRoom, nullptr);
    EXPECT_EQ(RoomStart_SlotCount(), 0);
}

} // namespace roomstart_test
