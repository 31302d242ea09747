// Object instances: construction from the object, motion arithmetic,
// friction and gravity, paths, the bounding box, collision tests, object
// changes and the saved form.
#include "Files/Run/Run_Instance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Path/Path_Class.h"
#include "Files/Path/Path_Main.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Instance_Step.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/VariableList.h"
#include "Platform/MemoryManager.h"
#include "support/BuiltinTestUtil.h"
#include "support/ResourceTestUtil.h"

namespace instance_test {

// A sprite of the given size, origin and frame count whose box is the whole
// frame; masks: none (every pixel of a frame is solid).
int32_t MakeSprite(int32_t w, int32_t h, int32_t ox, int32_t oy, int32_t frames = 1, bool precise = false)
{
    const int32_t index = Sprite_CreateEmpty();
    CSprite* s = Sprite_ByIndex(index);
    s->width = w;
    s->height = h;
    s->xOrigin = ox;
    s->yOrigin = oy;
    s->bboxLeft = 0;
    s->bboxTop = 0;
    s->bboxRight = w - 1;
    s->bboxBottom = h - 1;
    s->frameCount = frames;
    s->precise = precise;
    return index;
}

class InstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSlots = g_InstanceSlotCount;
        savedRoom = g_CurrentRoom;
        savedStamp = g_EventStamp;
        g_InstanceSlotCount = 0;
        RunGlobal_SetCurrentRoom(&room);
    }
    void TearDown() override
    {
        room.DestroyActiveInstances();
        room.DestroyInactiveInstances();
        ClearPendingInstanceLists();
        g_PendingActivations.count = 0;
        RunGlobal_SetCurrentRoom(savedRoom);
        Object_DeleteAllSimple();
        Sprite_FreeAll();
        MotionPath_FreeAll();
        g_InstanceSlotCount = savedSlots;
        g_EventStamp = savedStamp;
    }

    // A new instance in the room's active list (not in the id table).
    CObjectInstance* Make(float x, float y, int32_t object = 0)
    {
        auto* inst = new CObjectInstance(x, y, 100001 + made++, object, true);
        room.activeInstances.InsertByDepth(inst);
        return inst;
    }

    CGameRoom room;
    CGameRoom* savedRoom = nullptr;
    int savedSlots = 0;
    int64_t savedStamp = 0;
    int made = 0;
};

TEST_F(InstanceTest, ANewInstanceTakesItsObjectsPropertiesAndTheDefaults)
{
    const int32_t sprite = MakeSprite(8, 8, 0, 0, 3);
    CObjectDef* obj = Object_CreateSimple(2, -1);
    obj->sprite = sprite;
    obj->mask = -1;
    obj->depth = -7;
    obj->flags = OBJECT_FLAG_SOLID | OBJECT_FLAG_PERSISTENT;
    g_EventStamp = 41;
    CObjectInstance* inst = Make(3.5f, 4.5f, 2);
    EXPECT_EQ(inst->object, obj);
    EXPECT_EQ(inst->sprite_index, sprite);
    EXPECT_EQ(inst->depth, -7.0f);
    EXPECT_EQ(inst->solid, 1);
    EXPECT_EQ(inst->visible, 0);
    EXPECT_EQ(inst->persistent, 1);
    EXPECT_EQ(inst->creationStamp, 41);
    EXPECT_EQ(inst->xstart, 3.5f);
    EXPECT_EQ(inst->yprevious, 4.5f);
    EXPECT_EQ(inst->gravity_direction, 270.0f);
    EXPECT_EQ(inst->image_blend, 0xFFFFFFu);
    EXPECT_EQ(inst->mouseState, 2);
    EXPECT_EQ(inst->GetAlarm(11), -1);
    EXPECT_EQ(inst->GetAlarm(12), -1);
    EXPECT_EQ(inst->GetImageNumber(), 3);
    EXPECT_NE(inst->variables, nullptr);
    ASSERT_EQ(obj->ownInstances.count, 1);
    EXPECT_EQ(obj->ownInstances.first->instance, inst);

    // An index that names no object: object 0's index, no object, defaults.
    CObjectInstance* lost = Make(0, 0, -1);
    EXPECT_EQ(lost->object_index, 0);
    EXPECT_EQ(lost->object, nullptr);
    EXPECT_EQ(lost->sprite_index, -1);
    EXPECT_EQ(lost->GetImageNumber(), 0);
}

TEST_F(InstanceTest, SlotsStartAsRealZeroAndLeaveWithTheInstance)
{
    g_InstanceSlotCount = 3;
    CObjectInstance* inst = Make(0, 0);
    ASSERT_NE(inst->slots, nullptr);
    EXPECT_EQ(inst->variables, nullptr);
    EXPECT_EQ(inst->slots[2].Kind(), KIND_REAL);
    EXPECT_EQ(inst->slots[2].real, 0.0);
    ScriptValue_SetString(&inst->slots[1], "kept");
    CObjectInstance* copy = Make(0, 0);
    copy->CopyFrom(inst, false);
    EXPECT_STREQ(copy->slots[1].str, "kept");
    EXPECT_NE(copy->slots[1].str, inst->slots[1].str);   // its own text
}

// ---- Motion ---------------------------------------------------------------------------------

TEST_F(InstanceTest, SpeedsAndDirectionFollowEachOther)
{
    CObjectInstance* inst = Make(0, 0);
    inst->SetHSpeed(3.0f);
    inst->SetVSpeed(-4.0f);
    EXPECT_EQ(inst->speed, 5.0f);
    EXPECT_NEAR(inst->direction, 53.13, 0.005);

    struct Case {
        float set;
        float direction;
    };
    for (const Case& c : {Case{725.0f, 5.0f}, Case{-90.0f, 270.0f}, Case{360.0f, 0.0f}, Case{-360.0f, 0.0f}}) {
        inst->SetDirection(c.set);
        EXPECT_EQ(inst->direction, c.direction) << c.set;
        EXPECT_FALSE(std::signbit(inst->direction)) << c.set;
    }

    // Straight up at speed 5: the cosine of 90 degrees snaps to 0.
    inst->SetDirection(90.0f);
    inst->SetSpeed(5.0f);
    EXPECT_EQ(inst->hspeed, 0.0f);
    EXPECT_EQ(inst->vspeed, -5.0f);
    // Straight down with no horizontal speed.
    inst->SetHSpeed(0.0f);
    inst->SetVSpeed(2.0f);
    EXPECT_EQ(inst->direction, 270.0f);
    EXPECT_EQ(inst->speed, 2.0f);

    // A direction no loop of 360 steps could reduce ends at once, at the
    // exact remainder: the float nearest 1e30 is 120 more than a multiple of
    // 360 (and its negative 240 more).
    inst->SetDirection(1e30f);
    EXPECT_EQ(inst->direction, 120.0f);
    EXPECT_NEAR(inst->hspeed, -1.0f, 1e-5f);
    EXPECT_NEAR(inst->vspeed, -1.7320508f, 1e-5f);
    inst->SetDirection(-1e30f);
    EXPECT_EQ(inst->direction, 240.0f);
    // An infinite direction has no remainder: the call still returns.
    inst->SetDirection(INFINITY);
    EXPECT_TRUE(std::isnan(inst->direction));
}

TEST_F(InstanceTest, FrictionStopsWithoutReversingAndGravityAddsMotion)
{
    CObjectInstance* inst = Make(0, 0);
    inst->SetDirection(0.0f);
    inst->SetSpeed(0.3f);
    inst->friction = 0.5f;
    inst->ApplyFrictionAndGravity();
    EXPECT_EQ(inst->speed, 0.0f);
    EXPECT_EQ(inst->hspeed, 0.0f);

    inst->SetSpeed(3.0f);
    inst->friction = 1.0f;
    inst->ApplyFrictionAndGravity();
    EXPECT_EQ(inst->speed, 2.0f);
    EXPECT_EQ(inst->hspeed, 2.0f);

    inst->friction = 0.0f;
    inst->SetSpeed(0.0f);
    inst->gravity = 0.5f;   // toward 270: down
    inst->ApplyFrictionAndGravity();
    inst->ApplyFrictionAndGravity();
    EXPECT_EQ(inst->vspeed, 1.0f);
    EXPECT_NEAR(inst->hspeed, 0.0f, 1e-6);
    EXPECT_EQ(inst->direction, 270.0f);
}

TEST_F(InstanceTest, TheMotionStageMovesByTheSpeedsAndTheUpdateStageKeepsThePreviousPosition)
{
    CObjectInstance* inst = Make(10.0f, 20.0f);
    inst->SetHSpeed(1.5f);
    inst->SetVSpeed(-2.0f);
    bool timeline = true;
    bool path = true;
    Instance_UpdateForStep(inst, &timeline, &path);
    EXPECT_FALSE(timeline);
    EXPECT_FALSE(path);
    Instance_MoveForStep(inst, g_EventStamp);
    EXPECT_EQ(inst->x, 11.5f);
    EXPECT_EQ(inst->y, 18.0f);
    Instance_UpdateForStep(inst, &timeline, &path);
    EXPECT_EQ(inst->xprevious, 11.5f);
    EXPECT_EQ(inst->yprevious, 18.0f);
}

TEST_F(InstanceTest, TheImageIndexWrapsAroundTheFrameCountBothWays)
{
    CObjectInstance* inst = Make(0, 0);
    inst->SetSpriteIndex(MakeSprite(4, 4, 0, 0, 4));
    bool timeline = false;
    bool path = false;
    for (int i = 0; i < 3; ++i) Instance_UpdateForStep(inst, &timeline, &path);
    EXPECT_EQ(inst->image_index, 3.0f);
    Instance_UpdateForStep(inst, &timeline, &path);
    EXPECT_EQ(inst->image_index, 0.0f);

    inst->image_speed = -1.0f;
    Instance_UpdateForStep(inst, &timeline, &path);
    EXPECT_EQ(inst->image_index, 3.0f);

    // A new sprite with fewer frames puts an index beyond them back to 0.
    inst->SetSpriteIndex(MakeSprite(4, 4, 0, 0, 2));
    EXPECT_EQ(inst->image_index, 0.0f);
}

// ---- Paths ---------------------------------------------------------------------------------------

int32_t MakeLinePath(float length)
{
    const int32_t index = MotionPath_Add();
    CMotionPath* p = MotionPath_ByIndex(index);
    p->SetClosed(false);
    p->AddPoint(0.0f, 0.0f, 100.0f);
    p->AddPoint(length, 0.0f, 100.0f);
    return index;
}

TEST_F(InstanceTest, APathMovesTheInstanceAndItsEndActionsApply)
{
    const int32_t path = MakeLinePath(100.0f);
    CObjectInstance* inst = Make(50.0f, 50.0f);

    // Restart: past the end the position wraps round.
    inst->StartPath(path, 4.0f, 1.0f, 0.0f, true, 1);
    EXPECT_EQ(inst->path_position, 0.0f);
    inst->path_position = 0.98f;
    EXPECT_TRUE(inst->AdvancePath());
    EXPECT_NEAR(inst->path_position, 0.02f, 1e-5);
    EXPECT_NEAR(inst->x, 52.0f, 1e-3);   // relative: the path's start was (50, 50)
    EXPECT_EQ(inst->y, 50.0f);
    EXPECT_EQ(inst->speed, 0.0f);

    // Stop: the end is reached and the path is left.
    inst->StartPath(path, 25.0f, 1.0f, 0.0f, false, 0);
    EXPECT_EQ(inst->x, 0.0f);   // absolute: moved to the path's start
    int steps = 0;
    while (inst->path_index >= 0 && steps < 100) {
        inst->AdvancePath();
        ++steps;
    }
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(inst->path_position, 1.0f);
    EXPECT_NEAR(inst->x, 100.0f, 1e-3);

    // Reverse: the speed turns round at the end.
    inst->StartPath(path, 30.0f, 1.0f, 0.0f, false, 3);
    for (int i = 0; i < 4; ++i) inst->AdvancePath();
    EXPECT_LT(inst->path_speed, 0.0f);
    EXPECT_NEAR(inst->path_position, 0.8f, 1e-5);

    // A missing path or a negative scale starts nothing.
    inst->StartPath(path + 5, 1.0f, 1.0f, 0.0f, false, 0);
    EXPECT_EQ(inst->path_index, -1);
    inst->StartPath(path, 1.0f, -1.0f, 0.0f, false, 0);
    EXPECT_EQ(inst->path_index, -1);
}

// ---- Bounding box and collisions -----------------------------------------------------------------------

TEST_F(InstanceTest, TheBoundingBoxFollowsSpriteOriginScaleAndAngle)
{
    CObjectInstance* inst = Make(100.0f, 100.0f);
    inst->SetSpriteIndex(MakeSprite(32, 32, 16, 16));
    inst->Compute_BoundingBox();
    EXPECT_EQ(inst->bboxLeft, 84);
    EXPECT_EQ(inst->bboxTop, 84);
    EXPECT_EQ(inst->bboxRight, 115);
    EXPECT_EQ(inst->bboxBottom, 115);
    EXPECT_FALSE(inst->CollidesWithPoint(116.0f, 100.0f, false));
    EXPECT_TRUE(inst->CollidesWithPoint(115.0f, 100.0f, false));

    // Mirrored: the same box.
    inst->SetImageXScale(-1.0f);
    inst->UpdateBoundingBox();
    EXPECT_EQ(inst->bboxLeft, 84);
    EXPECT_EQ(inst->bboxRight, 115);

    // Turned by 45 degrees: the box of the turned square.
    inst->SetImageXScale(1.0f);
    inst->SetImageAngle(45.0f);
    inst->UpdateBoundingBox();
    EXPECT_EQ(inst->bboxLeft, 77);
    EXPECT_EQ(inst->bboxTop, 77);
    EXPECT_EQ(inst->bboxRight, 122);
    EXPECT_EQ(inst->bboxBottom, 122);

    // Without a sprite the box is the truncated position.
    inst->SetSpriteIndex(-1);
    inst->SetPosition(10.7f, -3.2f);
    inst->UpdateBoundingBox();
    EXPECT_EQ(inst->bboxLeft, 10);
    EXPECT_EQ(inst->bboxRight, 10);
    EXPECT_EQ(inst->bboxTop, -3);
    EXPECT_EQ(inst->bboxDirty, 0);
}

TEST_F(InstanceTest, ShapeTestsUseTheBoxAndTheMarkedNeverCollide)
{
    CObjectInstance* inst = Make(100.0f, 100.0f);
    inst->SetSpriteIndex(MakeSprite(32, 32, 16, 16));
    EXPECT_TRUE(inst->CollidesWithRectangle(110.0f, 110.0f, 200.0f, 200.0f, true));
    EXPECT_FALSE(inst->CollidesWithRectangle(116.0f, 0.0f, 200.0f, 200.0f, true));
    EXPECT_TRUE(inst->CollidesWithLine(0.0f, 0.0f, 200.0f, 200.0f, true));
    EXPECT_FALSE(inst->CollidesWithLine(0.0f, 150.0f, 200.0f, 150.0f, true));
    EXPECT_FALSE(inst->CollidesWithLine(0.0f, 83.0f, 200.0f, 83.9f, true));   // above the top all the way
    EXPECT_TRUE(inst->CollidesWithEllipse(60.0f, 60.0f, 140.0f, 140.0f, true));
    // The circle inscribed in (112..160, 112..160) misses the corner (115, 115).
    EXPECT_FALSE(inst->CollidesWithEllipse(112.0f, 112.0f, 160.0f, 160.0f, true));
    // An ellipse one pixel wide off the box's centre lines: its radius 0 is
    // no division fault, and no corner lies inside it.
    EXPECT_FALSE(inst->CollidesWithEllipse(115.0f, 110.0f, 116.0f, 200.0f, true));

    inst->marked = 1;
    EXPECT_FALSE(inst->CollidesWithPoint(100.0f, 100.0f, false));
    EXPECT_FALSE(inst->CollidesWithRectangle(0.0f, 0.0f, 200.0f, 200.0f, false));
}

TEST_F(InstanceTest, PointInBoxEllipseHandlesFlatRectangles)
{
    EXPECT_TRUE(PointInBoxEllipse(0, 0, 10, 10, 5, 5));
    EXPECT_TRUE(PointInBoxEllipse(0, 0, 10, 10, 10, 5));
    EXPECT_FALSE(PointInBoxEllipse(0, 0, 10, 10, 10, 10));
    EXPECT_FALSE(PointInBoxEllipse(0, 0, 1, 10, 0, 5));   // radius 0 across
}

TEST_F(InstanceTest, InstancesCollideWhenTheirBoxesOverlap)
{
    const int32_t sprite = MakeSprite(10, 10, 0, 0);
    CObjectInstance* a = Make(0.0f, 0.0f);
    CObjectInstance* b = Make(9.0f, 9.0f);
    a->SetSpriteIndex(sprite);
    b->SetSpriteIndex(sprite);
    EXPECT_TRUE(Collision_Instance(a, b, true));
    EXPECT_FALSE(Collision_Instance(a, a, true));
    b->SetPosition(10.0f, 0.0f);
    EXPECT_FALSE(Collision_Instance(a, b, true));
    b->SetPosition(5.0f, 5.0f);
    b->marked = 1;
    EXPECT_FALSE(Collision_Instance(a, b, true));
    b->marked = 0;
    b->SetSpriteIndex(-1);   // no mask: never meets
    EXPECT_FALSE(Collision_Instance(a, b, true));
}

// ---- Object changes ---------------------------------------------------------------------------------------

TEST_F(InstanceTest, AChangedObjectTakesEffectAtOnceAndItsListsAtTheSettle)
{
    CObjectDef* from = Object_CreateSimple(0, -1);
    CObjectDef* to = Object_CreateSimple(1, -1);
    to->depth = 5;
    to->flags = OBJECT_FLAG_SOLID;
    CObjectInstance* inst = Make(0, 0, 0);
    Make(0, 0, 0);
    inst->ChangeObject(1);
    EXPECT_EQ(inst->object_index, 1);
    EXPECT_EQ(inst->depth, 5.0f);
    EXPECT_EQ(inst->solid, 1);
    EXPECT_EQ(from->ownInstances.count, 2);   // still in its old object's lists
    EXPECT_EQ(to->ownInstances.count, 0);
    EXPECT_EQ(g_PendingObjectChanges.count, 1);
    EXPECT_EQ(g_PendingDepthChanges.count, 1);

    UpdateActiveLists();
    EXPECT_EQ(from->ownInstances.count, 1);
    EXPECT_EQ(to->ownInstances.count, 1);
    EXPECT_EQ(room.activeInstances.last, inst);   // re-inserted by its depth
    EXPECT_EQ(inst->previousObject, nullptr);
}

// ---- Physics ---------------------------------------------------------------------------------------------

TEST_F(InstanceTest, PhysicsObjectsBindAFixtureOfTheirShapeInARoomWithAWorld)
{
    CObjectDef* obj = Object_CreateSimple(0, -1);
    obj->SetName("obj_body");
    obj->physics = true;
    obj->sprite = MakeSprite(8, 8, 0, 0);
    obj->shape = 2;
    obj->pointCount = 3;
    obj->points = static_cast<SObjectPoint*>(MEM_ALLOC(3 * sizeof(SObjectPoint)));
    obj->points[0] = {0.0f, 0.0f};
    obj->points[1] = {4.0f, 0.0f};
    obj->points[2] = {0.0f, 6.0f};
    CObjectInstance* inst = Make(0, 0, 0);

    // No world: no body.
    SeamLog_Clear();
    inst->CreatePhysicsFixture(&room);
    EXPECT_EQ(SeamLog_CountOf("PhysicsWorld_BindFixture"), 0);

    CRoomPhysicsWorld world;
    room.physicsWorld = &world;
    inst->CreatePhysicsFixture(&room);
    const SSeamCall* call = SeamLog_Find("PhysicsWorld_BindFixture");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->size, 3u * 2u * sizeof(float));

    // A circle needs two points.
    obj->shape = 0;
    obj->pointCount = 1;
    SeamLog_Clear();
    const SeenReport seen = ReportSeenDuring([&] { inst->CreatePhysicsFixture(&room); });
    EXPECT_TRUE(seen.Contains("Corrupt shape data for obj_body")) << seen.text;
    EXPECT_FALSE(seen.fatal);
    EXPECT_EQ(SeamLog_CountOf("PhysicsWorld_BindFixture"), 0);

    // Changing object takes the body out of the world.
    inst->ResetPhysicsBody(&room);
    EXPECT_EQ(SeamLog_CountOf("PhysicsWorld_DestroyBody"), 1);
    room.physicsWorld = nullptr;   // the world is this test's own
}

// ---- Saved form ---------------------------------------------------------------------------------------------

TEST_F(InstanceTest, AnInstanceReadsBackWhatItWrote)
{
    g_InstanceSlotCount = 2;
    Object_CreateSimple(0, -1);
    CObjectInstance* inst = Make(12.5f, -3.0f, 0);
    inst->SetSpriteIndex(MakeSprite(4, 4, 2, 2));
    inst->SetHSpeed(2.0f);
    inst->SetAlarm(3, 17);
    inst->image_blend = 0x123456;
    inst->path_speed = 2.5f;
    inst->timeline_loop = 1;
    ScriptValue_SetString(&inst->slots[0], "name");
    ScriptValue_SetReal(&inst->slots[1], 7.0);

    CGrowBuffer buffer;
    inst->SaveState(&buffer);
    buffer.Seek(eBufferSeek_Start, 0);   // one position for writing and reading
    CObjectInstance back;
    back.LoadState(&buffer, false);
    EXPECT_EQ(buffer.BytesLeft(), 0);
    EXPECT_EQ(back.id, inst->id);
    EXPECT_EQ(back.x, 12.5f);
    EXPECT_EQ(back.speed, 2.0f);
    EXPECT_EQ(back.GetAlarm(3), 17);
    EXPECT_EQ(back.image_blend, 0x123456u);
    EXPECT_EQ(back.bboxLeft, inst->bboxLeft);
    EXPECT_EQ(back.bboxBottom, inst->bboxBottom);
    EXPECT_EQ(back.path_speed, 2.5f);
    EXPECT_EQ(back.timeline_loop, 1);
    ASSERT_NE(back.slots, nullptr);
    EXPECT_STREQ(back.slots[0].str, "name");
    EXPECT_EQ(back.slots[1].real, 7.0);

}

TEST_F(InstanceTest, ExtraSavedSlotValuesAreReadPastAndDropped)
{
    g_InstanceSlotCount = 3;
    CObjectInstance* three = Make(0, 0);
    ScriptValue_SetString(&three->slots[2], "third");
    CGrowBuffer buffer;
    three->SaveState(&buffer);
    buffer.Write(eBuffer_S32, 4242);   // what follows the instance
    buffer.Seek(eBufferSeek_Start, 0);
    g_InstanceSlotCount = 2;
    {
        CObjectInstance narrow;
        narrow.LoadState(&buffer, false);
        EXPECT_EQ(narrow.slots[1].Kind(), KIND_REAL);
    }
    EXPECT_EQ(buffer.Read(eBuffer_S32), 4242.0);
    g_InstanceSlotCount = 3;   // the room's instances are freed with their own count
}

} // namespace instance_test
