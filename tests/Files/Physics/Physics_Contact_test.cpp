// Contacts of a physics room in a running game: a box falls on a floor and
// both get one collision event per frame while they touch, with the touch's
// points readable inside the event.
#include "Files/Physics/Physics_Main.h"

#include <gtest/gtest.h>

#include <vector>

#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "support/EventGame.h"

namespace physics_contact_test {

using EventGame::On;
using EventGame::Placed;

class PhysicsContactTest : public EventGameTest {
protected:
    struct Frame {
        int box = 0;
        int floor = 0;
        double points = 0;
    };

    // Starts the game: the box (object 0) at (100, 70) above the floor
    // (object 1) whose top is at 100; the box has a collision event with the
    // floor and the floor one with the box.
    void StartBoxOnFloor(bool boxIsSensor = false)
    {
        FormObject box = EventGame::Object("obj_box", {On(4, 1, 1)});
        box.spriteWord = 0;
        box.physics = 1;
        box.sensor = boxIsSensor ? 1 : 0;
        box.density = 0.5f;
        box.points = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
        FormObject floor = EventGame::Object("obj_floor", {On(4, 0, 2)});
        floor.spriteWord = 0;
        floor.physics = 1;
        floor.density = 0.0f;
        floor.points = {{0, 0}, {320, 0}, {320, 16}, {0, 16}};
        FixtureRoom room;
        room.speed = 60;
        room.physics = 1;
        room.instances = {Placed(0, 100001, 100, 70), Placed(1, 100002, 0, 100)};
        EventGame::Extras extras;
        extras.sprite = true;
        game = EventGame::Game({box, floor}, {room}, {}, extras);
        EventGame::SetAction(1, [this](CObjectInstance* self, CObjectInstance*) {
            double points = 0;
            Physics_GetVariable(self, PHY_COLLISION_POINTS, 0, &points);
            current.points = points;
        });
        StartGame(game);
    }
    std::vector<Frame> Run(int frames)
    {
        std::vector<Frame> out;
        for (int f = 0; f < frames; ++f) {
            EventGame::ClearCalls();
            current = Frame{};
            RunFrames(1);
            for (const EventGame::Call& c : EventGame::Calls()) {
                if (c.unit == 1) ++current.box;
                if (c.unit == 2) ++current.floor;
            }
            out.push_back(current);
        }
        return out;
    }

    std::vector<uint8_t> game;
    Frame current;
};

TEST_F(PhysicsContactTest, ABoxOnAFloorGivesEachOneEventPerFrameWhileTheyTouch)
{
    StartBoxOnFloor();
    ASSERT_NE(g_CurrentRoom->physicsWorld, nullptr);
    int touching = 0;
    for (const Frame& f : Run(60)) {
        EXPECT_LE(f.box, 1);
        EXPECT_EQ(f.box, f.floor);
        if (f.box == 1) {
            ++touching;
            EXPECT_EQ(f.points, 2.0);   // one sub-step, two points
        }
    }
    EXPECT_GT(touching, 10);
    const CObjectInstance* box = g_CurrentRoom->activeInstances.first;
    while (box != nullptr && box->id != 100001) box = box->next;
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->y, 84.0f, 1.0f);   // resting on the floor

    // Two sub-steps a frame: one event each, two manifolds of two points.
    g_CurrentRoom->physicsWorld->updateSpeed = 120;
    // (a push wakes the box should it have fallen asleep)
    Physics_SetVariable(const_cast<CObjectInstance*>(box), PHY_LINEAR_VELOCITY_Y, 0, 1.0);
    const std::vector<Frame> fast = Run(2);
    for (const Frame& f : fast) {
        EXPECT_EQ(f.box, 1);
        EXPECT_EQ(f.floor, 1);
        EXPECT_EQ(f.points, 4.0);
    }
}

TEST_F(PhysicsContactTest, ASensorReportsOnlyTheFrameItsOverlapBegins)
{
    StartBoxOnFloor(true);
    int frames = 0;
    int events = 0;
    for (const Frame& f : Run(60)) {
        EXPECT_EQ(f.box, f.floor);
        if (f.box > 0) {
            ++frames;
            events += f.box;
            EXPECT_EQ(f.points, 0.0);
        }
    }
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(events, 1);
}

}  // namespace physics_contact_test
