#include "Files/Room/Room_Class.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Room/Room_Start.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "support/GameDataTestUtil.h"
#include "support/RoomFixture.h"
#include "support/TestCompiledGame.h"

namespace room_class_test {

class RoomClassTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        savedLastInstance = g_LastInstanceId;
        savedLastTile = g_LastTileId;
        savedRoom = g_CurrentRoom;
        savedNewRoom = g_NewRoom;
        idsBefore = g_InstanceIdTable.count;
    }
    void TearDown() override
    {
        g_PendingObjectChanges.count = 0;
        g_PendingDepthChanges.count = 0;
        g_PendingActivations.count = 0;
        Room_FreeAll();
        EXPECT_EQ(g_InstanceIdTable.count, idsBefore);   // every room took its instances out again
        g_LastInstanceId = savedLastInstance;
        g_LastTileId = savedLastTile;
        RunGlobal_SetCurrentRoom(savedRoom);
        g_NewRoom = savedNewRoom;
        GameDataTest::TearDown();
    }

    static CObjectInstance* FindId(int32_t id)
    {
        const SIntHashBucket& bucket = g_InstanceIdTable.buckets[id & g_InstanceIdTable.mask];
        for (SIntHashNode* node = bucket.first; node != nullptr; node = node->next)
            if (node->key == id) return static_cast<CObjectInstance*>(node->value);
        return nullptr;
    }

    static std::vector<int32_t> Ids(const CInstanceList& list)
    {
        std::vector<int32_t> ids;
        for (CObjectInstance* i = list.first; i != nullptr; i = i->next) ids.push_back(i->id);
        return ids;
    }

    static SRoomTile Tile(float x, float y, float depth, int32_t w = 16, int32_t h = 16)
    {
        return SRoomTile{x, y, 0, 0, 0, w, h, depth, 0, 1.0f, 1.0f, 0xFFFFFF, 1.0f, true};
    }

    static std::vector<float> Depths(const CGameRoom& room)
    {
        std::vector<float> depths;
        for (int32_t i = 0; i < room.tileCount; ++i) depths.push_back(room.tiles[i].depth);
        return depths;
    }

    int32_t savedLastInstance = 0;
    int32_t savedLastTile = 0;
    CGameRoom* savedRoom = nullptr;
    int32_t savedNewRoom = 0;
    int32_t idsBefore = 0;
};

// ---- Copies with their placed instances and tiles ---------------------------------------

TEST_F(RoomClassTest, ACopyCreatesThePlacedInstancesAndTilesOfItsResource)
{
    std::vector<FixtureRoom> rooms(1);
    rooms[0].name = "placed";
    rooms[0].creationCode = 0;
    FixtureRoomInstance a;
    a.x = 10;
    a.y = 20;
    a.id = 100001;
    a.creationCode = 1;
    a.xscale = 2.0f;
    a.yscale = 3.0f;
    a.colour = 0x80FF0000u;
    a.angle = 45.0f;
    FixtureRoomInstance skipped;
    skipped.object = -1;
    skipped.id = 100002;
    FixtureRoomInstance c;
    c.x = 30;
    c.id = 100003;
    rooms[0].instances = {a, skipped, c};
    FixtureRoomTile t;
    t.x = 8;
    t.y = 16;
    t.depth = 10;
    t.id = 10000001;
    t.colour = 0x80123456u;
    t.xscale = 2.0f;
    FixtureRoomTile u = t;
    u.id = 10000002;
    rooms[0].tiles = {t, u};
    ASSERT_TRUE(LoadAndWalk(Fixture_RoomGame(rooms))) << GameData_DamageText();
    const CGameRoom* resource = Room_ByIndex(0);
    const int32_t lastId = g_LastInstanceId;

    {
        CGameRoom running;
        running.Assign(resource, true);
        EXPECT_STREQ(running.name, nullptr);   // the name stays with the resource
        EXPECT_EQ(running.creationCode, resource->creationCode);
        EXPECT_EQ(running.definition, resource->definition);
        ASSERT_EQ(running.createdIdCount, 2);   // the definition without an object is left out
        EXPECT_EQ(running.createdIds[0], 100001);
        EXPECT_EQ(running.createdIds[1], 100003);
        EXPECT_EQ(Ids(running.activeInstances), (std::vector<int32_t>{100001, 100003}));
        EXPECT_EQ(g_LastInstanceId, lastId);

        CObjectInstance* inst = FindId(100001);
        ASSERT_NE(inst, nullptr);
        EXPECT_EQ(inst, running.activeInstances.first);
        EXPECT_EQ(inst->x, 10.0f);
        EXPECT_EQ(inst->y, 20.0f);
        EXPECT_EQ(inst->image_xscale, 2.0f);
        EXPECT_EQ(inst->image_yscale, 3.0f);
        EXPECT_EQ(inst->image_blend, 0xFF0000u);
        EXPECT_FLOAT_EQ(inst->image_alpha, 128.0f / 255.0f);
        EXPECT_EQ(inst->image_angle, 45.0f);
        ASSERT_NE(inst->creationCode, nullptr);
        EXPECT_EQ(inst->creationCode, Code_GetByIndex(resource->InstanceDefinition(0).code));
        EXPECT_EQ(inst->creationCode->index, 1);
        EXPECT_EQ(FindId(100003)->creationCode, nullptr);
        EXPECT_EQ(FindId(100002), nullptr);

        ASSERT_EQ(running.tileCount, 2);
        const SRoomTile& tile = running.tiles[0];
        EXPECT_EQ(tile.x, 8.0f);
        EXPECT_EQ(tile.y, 16.0f);
        EXPECT_EQ(tile.depth, 10.0f);
        EXPECT_EQ(tile.id, 10000001);
        EXPECT_EQ(tile.xscale, 2.0f);
        EXPECT_EQ(tile.blend, 0x123456);
        EXPECT_FLOAT_EQ(tile.alpha, 128.0f / 255.0f);
        EXPECT_TRUE(tile.visible);
        EXPECT_EQ(running.tiles[1].id, 10000002);

        // A copy of the running room without instantiating: its tiles and
        // instances are copied, the instances as new ones with the same ids.
        CGameRoom again;
        again.Assign(&running, false);
        EXPECT_EQ(again.tileCount, 2);
        EXPECT_NE(again.tiles, running.tiles);
        EXPECT_EQ(Ids(again.activeInstances), (std::vector<int32_t>{100001, 100003}));
        EXPECT_NE(again.activeInstances.first, running.activeInstances.first);
        EXPECT_EQ(again.createdIdCount, 0);
        EXPECT_EQ(again.activeInstances.first->image_blend, 0xFF0000u);
    }
    // Ending both copies took their instances out of the id table.
    EXPECT_EQ(FindId(100001), nullptr);
    EXPECT_EQ(FindId(100003), nullptr);
}

TEST_F(RoomClassTest, AssignCopiesEverySettingAndADuplicateOwnsItsDefinitions)
{
    CGameRoom source;
    source.SetName("source");
    source.caption = String_Duplicate("Cap");
    source.width = 1024;
    source.height = 768;
    source.speed = 45;
    source.persistent = true;
    source.colour = 0x123456;
    source.showColour = false;
    source.viewsEnabled = true;
    source.clearViewBackground = true;
    source.clearDisplayBuffer = true;
    source.backgrounds[3]->index = 7;
    source.backgrounds[3]->alpha = 0.5f;
    source.views[2]->visible = true;
    source.views[2]->viewX = 12.5f;
    source.views[2]->surfaceId = 99;
    source.physics = true;
    source.gravityY = 10;
    source.physicsWorld = new CRoomPhysicsWorld(0.25f, 45);
    source.CreateOwnDefinition();
    source.AddInstanceDefinition(1, 2, 0);
    source.AddTileDefinition(0, 0, 0, 8, 8, 0, 0, 5, 1.0f, 1.0f, 0xFFFFFFFFu);

    CGameRoom copy;
    copy.Assign(&source, false);
    EXPECT_STREQ(copy.caption, "Cap");
    EXPECT_NE(copy.caption, source.caption);
    EXPECT_EQ(copy.width, 1024);
    EXPECT_EQ(copy.height, 768);
    EXPECT_EQ(copy.speed, 45);
    EXPECT_TRUE(copy.persistent);
    EXPECT_EQ(copy.colour, 0x123456u);
    EXPECT_FALSE(copy.showColour);
    EXPECT_TRUE(copy.viewsEnabled);
    EXPECT_TRUE(copy.clearViewBackground);
    EXPECT_TRUE(copy.clearDisplayBuffer);
    EXPECT_EQ(copy.backgrounds[3]->index, 7);
    EXPECT_EQ(copy.backgrounds[3]->alpha, 0.5f);
    EXPECT_TRUE(copy.views[2]->visible);
    EXPECT_EQ(copy.views[2]->viewX, 12.5f);
    EXPECT_EQ(copy.views[2]->surfaceId, -1);   // not copied
    EXPECT_TRUE(copy.physics);
    EXPECT_EQ(copy.gravityY, 10);
    ASSERT_NE(copy.physicsWorld, nullptr);
    EXPECT_NE(copy.physicsWorld, source.physicsWorld);
    EXPECT_EQ(copy.physicsWorld->pixelToMetre, 0.25f);
    // A plain copy shares the definition record but not the lists.
    EXPECT_EQ(copy.definition, source.definition);
    EXPECT_EQ(copy.InstanceDefinitionCount(), 0);

    CGameRoom duplicate;
    duplicate.ownsDefinition = true;
    duplicate.Assign(&source, false);
    EXPECT_NE(duplicate.definition, source.definition);
    EXPECT_EQ(GameData_U32(duplicate.definition + 16), 45u);   // its own record holds the speed
    ASSERT_EQ(duplicate.InstanceDefinitionCount(), 1);
    EXPECT_EQ(duplicate.InstanceDefinition(0).x, 1);
    EXPECT_EQ(duplicate.TileDefinitionCount(), 1);
    EXPECT_EQ(duplicate.tileCount, 0);

    // A room made from the duplicate gets its placed instance and tile.
    CGameRoom running;
    running.Assign(&duplicate, true);
    EXPECT_EQ(running.activeInstances.count, 1);
    EXPECT_EQ(running.tileCount, 1);

    // Reset puts the defaults back.
    running.Reset();
    EXPECT_EQ(running.activeInstances.count, 0);
    EXPECT_EQ(running.width, 640);
    EXPECT_EQ(running.speed, 30);
    EXPECT_EQ(running.caption, nullptr);
    EXPECT_EQ(running.physicsWorld, nullptr);
    EXPECT_EQ(running.views[0]->portWidth, 640);
    EXPECT_EQ(running.views[0]->hborder, 32);
    EXPECT_EQ(running.views[0]->object, -1);
    EXPECT_TRUE(running.backgrounds[0]->tileX);
    EXPECT_EQ(running.backgrounds[0]->blend, 0xFFFFFF);
    EXPECT_EQ(running.tileCount, 0);
}

TEST_F(RoomClassTest, APersistentRoomKeepsItsInstancesWhereTheyWereBetweenVisits)
{
    // Room 0 is persistent; its placed instance runs the test game's create
    // unit as its creation code (slot 0 becomes 42).
    std::vector<FixtureRoom> rooms(2);
    rooms[0].name = "kept";
    rooms[0].persistent = 1;
    FixtureRoomInstance placed;
    placed.x = 10;
    placed.id = 100001;
    placed.creationCode = TestCompiledGame::UNIT_CREATE_EVENT;
    rooms[0].instances = {placed};
    rooms[1].name = "other";
    FixtureRoomInstance passing;
    passing.id = 100002;
    rooms[1].instances = {passing};
    ASSERT_TRUE(LoadAndWalk(Fixture_RoomGame(rooms))) << GameData_DamageText();

    StartRoom(0, false);
    CGameRoom* kept = g_CurrentRoom;
    ASSERT_NE(kept, nullptr);
    CObjectInstance* inst = FindId(100001);
    ASSERT_NE(inst, nullptr);
    ASSERT_NE(inst->slots, nullptr);
    EXPECT_EQ(inst->slots[0].real, 42.0);   // its creation code ran
    inst->x = 99.0f;
    inst->slots[0].real = 7.0;

    GotoRoom(1);
    EXPECT_NE(g_CurrentRoom, kept);
    EXPECT_EQ(RoomStart_Slot(0), kept);        // kept, with its instance out of the id table
    EXPECT_EQ(FindId(100001), nullptr);
    EXPECT_EQ(kept->activeInstances.first, inst);
    ASSERT_NE(FindId(100002), nullptr);

    GotoRoom(0);
    EXPECT_EQ(g_CurrentRoom, kept);
    EXPECT_EQ(RoomStart_Slot(1), nullptr);     // the other room was not persistent
    EXPECT_EQ(FindId(100002), nullptr);
    EXPECT_EQ(FindId(100001), inst);           // the same instance, where it was
    EXPECT_EQ(inst->x, 99.0f);
    EXPECT_EQ(inst->slots[0].real, 7.0);       // its creation code did not run again
    EXPECT_EQ(kept->activeInstances.count, 1);

    EndGame();
    EXPECT_EQ(g_CurrentRoom, nullptr);
    EXPECT_EQ(FindId(100001), nullptr);
}

// ---- Instances at run time ----------------------------------------------------------------

TEST_F(RoomClassTest, RunTimeInstancesTakeTheNextIdAndMarkedOnesLeaveEveryList)
{
    ASSERT_EQ(Object_Add(), 0);
    CGameRoom room;
    g_LastInstanceId = 200000;
    CObjectInstance* a = room.CreateInstanceAt(5.0f, 6.0f, 0);
    CObjectInstance* b = room.CreateInstanceAt(7.0f, 8.0f, 0);
    EXPECT_EQ(a->id, 200001);
    EXPECT_EQ(b->id, 200002);
    EXPECT_EQ(g_LastInstanceId, 200002);
    EXPECT_EQ(FindId(200001), a);
    EXPECT_EQ(Object_Find(0)->ownInstances.count, 2);

    a->marked = 1;
    PtrList_AddUnique(&g_PendingDepthChanges, a);
    PtrList_AddUnique(&g_PendingObjectChanges, a);
    PtrList_AddUnique(&g_PendingActivations, a);
    PtrList_AddUnique(&g_PendingDepthChanges, b);
    room.RemoveMarkedInstances();
    EXPECT_EQ(Ids(room.activeInstances), (std::vector<int32_t>{200002}));
    EXPECT_EQ(FindId(200001), nullptr);
    EXPECT_EQ(Object_Find(0)->ownInstances.count, 1);
    EXPECT_EQ(g_PendingDepthChanges.count, 1);
    EXPECT_EQ(g_PendingObjectChanges.count, 0);
    EXPECT_EQ(g_PendingActivations.count, 0);

    room.DeleteInstance(b);
    EXPECT_EQ(room.activeInstances.count, 0);
    EXPECT_EQ(FindId(200002), nullptr);
}

TEST_F(RoomClassTest, ActivationMovesInstancesBetweenTheListsAndTheObjectLists)
{
    ASSERT_EQ(Object_Add(), 0);
    CObjectDef* object = Object_Find(0);
    CGameRoom room;
    CObjectInstance* a = room.CreateInstanceAt(0.0f, 0.0f, 0);
    CObjectInstance* b = room.CreateInstanceAt(0.0f, 0.0f, 0);
    CObjectInstance* c = room.CreateInstanceAt(0.0f, 0.0f, 0);
    a->deactivated = 1;
    c->deactivated = 1;
    room.UpdateActivation();
    EXPECT_EQ(Ids(room.activeInstances), (std::vector<int32_t>{b->id}));
    EXPECT_EQ(Ids(room.deactivatedInstances), (std::vector<int32_t>{a->id, c->id}));
    EXPECT_EQ(object->ownInstances.count, 1);
    EXPECT_EQ(FindId(a->id), a);   // still in the id table

    c->deactivated = 0;
    c->depth = -10;
    room.UpdateActivation();
    EXPECT_EQ(Ids(room.activeInstances), (std::vector<int32_t>{c->id, b->id}));
    EXPECT_EQ(Ids(room.deactivatedInstances), (std::vector<int32_t>{a->id}));
    EXPECT_EQ(object->ownInstances.count, 2);

    // A deactivated instance is deleted from its own list.
    room.DeleteInstance(a);
    EXPECT_EQ(room.deactivatedInstances.count, 0);
    room.DestroyActiveInstances();
    EXPECT_EQ(room.activeInstances.count, 0);
    EXPECT_EQ(object->ownInstances.count, 0);
}

// ---- Tiles --------------------------------------------------------------------------------

TEST_F(RoomClassTest, TilesSortDeepestFirstKeepingTheOrderOfEqualDepths)
{
    CGameRoom room;
    room.AddTile(Tile(0, 0, 10));
    room.AddTile(Tile(0, 0, 30));
    room.AddTile(Tile(0, 0, 20));
    room.SortTilesByDepth();
    EXPECT_EQ(Depths(room), (std::vector<float>{30, 20, 10}));

    CGameRoom same;
    same.AddTile(Tile(1, 0, 5));
    same.AddTile(Tile(2, 0, 5));
    same.SortTilesByDepth();
    EXPECT_EQ(same.tiles[0].x, 1.0f);
    same.AddTile(Tile(3, 0, 7));
    same.SortTilesByDepth();
    EXPECT_EQ(Depths(same), (std::vector<float>{7, 5, 5}));
    EXPECT_EQ(same.tiles[1].x, 1.0f);
    EXPECT_EQ(same.tiles[2].x, 2.0f);
}

TEST_F(RoomClassTest, TileIdsIndexesAndTheArraysGrowth)
{
    CGameRoom room;
    g_LastTileId = 5000;
    const int32_t index = room.AddTile(Tile(0, 0, 0));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(room.tiles[0].id, 5001);
    EXPECT_EQ(room.tileCapacity, 10);
    EXPECT_EQ(room.cachedTileIndex, 0);
    room.DeleteTileAt(3);   // outside: nothing
    EXPECT_EQ(room.tileCount, 1);
    room.DeleteTileAt(0);
    EXPECT_EQ(room.tileCount, 0);
    EXPECT_EQ(room.tiles, nullptr);
    EXPECT_EQ(room.tileCapacity, 0);
    room.AddTile(Tile(0, 0, 0));
    EXPECT_EQ(room.tileCapacity, 10);
    for (int i = 0; i < 10; ++i) room.AddTile(Tile(static_cast<float>(i), 0, 0));
    EXPECT_EQ(room.tileCount, 11);
    EXPECT_EQ(room.tileCapacity, 20);
    EXPECT_EQ(g_LastTileId, 5012);

    EXPECT_EQ(room.FindTileIndexById(5007), 5);
    EXPECT_EQ(room.cachedTileIndex, 5);
    EXPECT_EQ(room.FindTileIndexById(5007), 5);
    room.DeleteTileAt(0);   // the cached index now names another tile
    EXPECT_EQ(room.FindTileIndexById(5007), 4);
    EXPECT_EQ(room.FindTileIndexById(1), -1);
}

TEST_F(RoomClassTest, FindingAndDeletingTilesAtAPointOfALayer)
{
    CGameRoom room;
    room.AddTile(Tile(100, 100, 10, 32, 32));   // 0: covers x 100..131
    room.AddTile(Tile(90, 90, 10, 32, 32));     // 1: centre (106, 106)
    room.AddTile(Tile(100, 100, 20, 32, 32));   // 2: another layer
    struct Case {
        float x, y, depth;
        int32_t expected;
    };
    const Case cases[] = {
        {132.0f, 110.0f, 10, -1},   // on the right edge of tile 0: outside
        {100.0f, 100.0f, 10, 1},    // on tile 0's left edge, nearer tile 1's centre
        {115.0f, 115.0f, 10, 0},    // in both, tile 0's centre (116, 116) nearer
        {122.0f, 100.0f, 10, 0},    // on tile 1's right edge: only tile 0
        {110.0f, 110.0f, 20, 2},
        {50.0f, 50.0f, 10, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(room.FindTileAt(c.depth, c.x, c.y), c.expected) << c.x << "," << c.y;

    // Equal distances: the first in the array wins.
    CGameRoom twins;
    twins.AddTile(Tile(0, 0, 1, 10, 10));
    twins.AddTile(Tile(0, 0, 1, 10, 10));
    EXPECT_EQ(twins.FindTileAt(1, 3, 3), 0);

    // Layer operations select the exact depth.
    room.HideTileLayer(10);
    EXPECT_FALSE(room.tiles[0].visible);
    EXPECT_FALSE(room.tiles[1].visible);
    EXPECT_TRUE(room.tiles[2].visible);
    room.ShowTileLayer(10);
    EXPECT_TRUE(room.tiles[1].visible);
    room.ShiftTileLayer(20, 5, -5);
    EXPECT_EQ(room.tiles[2].x, 105.0f);
    EXPECT_EQ(room.tiles[2].y, 95.0f);
    room.DeleteTileLayerAt(10, 95, 95);   // only tile 1 holds it
    ASSERT_EQ(room.tileCount, 2);
    EXPECT_EQ(room.tiles[0].x, 100.0f);
    room.SetTileLayerDepth(20, 10);
    room.DeleteTileLayer(10);
    EXPECT_EQ(room.tileCount, 0);
    EXPECT_EQ(room.tiles, nullptr);
}

TEST_F(RoomClassTest, BackgroundLayersScrollByTheirSpeeds)
{
    CGameRoom room;
    room.backgrounds[0]->hspeed = 2.5f;
    room.backgrounds[0]->vspeed = -1.0f;
    room.backgrounds[7]->x = 10.0f;
    room.ScrollBackgrounds();
    room.ScrollBackgrounds();
    EXPECT_EQ(room.backgrounds[0]->x, 5.0f);
    EXPECT_EQ(room.backgrounds[0]->y, -2.0f);
    EXPECT_EQ(room.backgrounds[7]->x, 10.0f);
}

// ---- Saved rooms ------------------------------------------------------------------------------

TEST_F(RoomClassTest, ASavedRoomReadsBackWithItsTilesInstancesAndIds)
{
    ASSERT_EQ(Object_Add(), 0);
    CGameRoom room;
    room.caption = String_Duplicate("Saved");
    room.width = 800;
    room.speed = 50;
    room.persistent = true;
    room.colour = 0xABCDEF;
    room.viewsEnabled = true;
    room.views[1]->visible = true;
    room.views[1]->viewX = 10.7f;
    room.views[1]->viewWidth = 320.2f;
    room.views[1]->angle = 12.5f;
    room.backgrounds[2]->index = 4;
    room.backgrounds[2]->x = 1.5f;
    g_LastTileId = 300;
    for (int i = 0; i < 3; ++i) room.AddTile(Tile(static_cast<float>(i), 2, 7));
    room.tiles[1].visible = false;
    g_LastInstanceId = 400000;
    CObjectInstance* a = room.CreateInstanceAt(3, 4, 0);
    CObjectInstance* b = room.CreateInstanceAt(5, 6, 0);
    a->SetAlarm(2, 9);
    b->deactivated = 1;
    room.UpdateActivation();

    CGrowBuffer buffer;
    room.Serialise(&buffer);
    room.DestroyActiveInstances();
    room.DestroyInactiveInstances();

    // Tiles keep their saved ids; the counter is where it was.
    g_LastTileId = 1000;
    CGameRoom loaded;
    buffer.Seek(eBufferSeek_Start, 0);
    ASSERT_TRUE(loaded.Deserialise(&buffer, true));
    EXPECT_EQ(buffer.BytesLeft(), 0u);
    EXPECT_STREQ(loaded.caption, "Saved");
    EXPECT_EQ(loaded.width, 800);
    EXPECT_EQ(loaded.speed, 50);
    EXPECT_TRUE(loaded.persistent);
    EXPECT_EQ(loaded.colour, 0xABCDEFu);
    EXPECT_STREQ(loaded.creationCodeText, nullptr);
    EXPECT_TRUE(loaded.viewsEnabled);
    EXPECT_TRUE(loaded.views[1]->visible);
    EXPECT_EQ(loaded.views[1]->viewX, 10.0f);   // whole numbers
    EXPECT_EQ(loaded.views[1]->viewWidth, 320.0f);
    EXPECT_EQ(loaded.views[1]->angle, 12.5f);
    EXPECT_EQ(loaded.backgrounds[2]->index, 4);
    EXPECT_EQ(loaded.backgrounds[2]->x, 1.5f);
    ASSERT_EQ(loaded.tileCount, 3);
    EXPECT_EQ(loaded.tiles[0].id, 301);
    EXPECT_EQ(loaded.tiles[2].id, 303);
    EXPECT_FALSE(loaded.tiles[1].visible);
    EXPECT_EQ(g_LastTileId, 1000);
    const int32_t added = loaded.AddTile(Tile(0, 0, 0));
    EXPECT_EQ(loaded.tiles[added].id, 1001);

    ASSERT_EQ(Ids(loaded.activeInstances), (std::vector<int32_t>{400001}));
    ASSERT_EQ(Ids(loaded.deactivatedInstances), (std::vector<int32_t>{400002}));
    EXPECT_EQ(FindId(400001), loaded.activeInstances.first);
    EXPECT_EQ(FindId(400002), loaded.deactivatedInstances.first);
    EXPECT_EQ(loaded.activeInstances.first->GetAlarm(2), 9);
    EXPECT_EQ(loaded.activeInstances.first->x, 3.0f);

    // Read without registering the ids (a kept room): the table is left alone.
    CGameRoom kept;
    buffer.Seek(eBufferSeek_Start, 0);
    loaded.DestroyActiveInstances();
    loaded.DestroyInactiveInstances();
    ASSERT_TRUE(kept.Deserialise(&buffer, false));
    EXPECT_EQ(kept.activeInstances.count, 1);
    EXPECT_EQ(FindId(400001), nullptr);
    // Its instances are not in the table, so clearing it leaves the table alone.
}

TEST_F(RoomClassTest, ADamagedSavedRoomStopsAtTheCountsWithoutReadingPastTheEnd)
{
    CGameRoom room;
    room.AddTile(Tile(0, 0, 0));
    CGrowBuffer whole;
    room.Serialise(&whole);
    // Cut before the end: the instance counts, and inside the tile.
    const int32_t used = whole.UsedSize();
    for (int32_t cut : {used - 4, used - 8, used - 30}) {
        SCOPED_TRACE(cut);
        CGrowBuffer part;
        part.WriteBlock(whole.Data(), 1, cut);
        part.Seek(eBufferSeek_Start, 0);
        CGameRoom loaded;
        EXPECT_FALSE(loaded.Deserialise(&part, true));
    }

    // A tile count far beyond what the bytes left can hold.
    CGameRoom empty;
    CGrowBuffer saved;
    empty.Serialise(&saved);   // ends with the tile count and the two instance counts
    CGrowBuffer damaged;
    damaged.WriteBlock(saved.Data(), 1, saved.UsedSize() - 12);
    damaged.Write(eBuffer_S32, 100000000);
    damaged.Write(eBuffer_S32, 0);
    damaged.Seek(eBufferSeek_Start, 0);
    CGameRoom loaded;
    EXPECT_FALSE(loaded.Deserialise(&damaged, true));
    EXPECT_EQ(loaded.tileCount, 0);
    EXPECT_EQ(loaded.tiles, nullptr);
}

TEST_F(RoomClassTest, SavingAPhysicsRoomIsAFatalErrorAndTheRestIsStillWritten)
{
    CGameRoom room;
    room.physicsWorld = new CRoomPhysicsWorld(0.1f, 30);
    room.width = 123;
    CGrowBuffer buffer;
    room.Serialise(&buffer);
    ASSERT_NE(error_last, nullptr);
    EXPECT_NE(std::strstr(error_last, "ERROR: game_save unavailable for rooms using physics"), nullptr);
    EXPECT_EQ(g_NewRoom, ROOM_END_AFTER_ERROR);
    buffer.Seek(eBufferSeek_Start, 0);
    CGameRoom loaded;
    EXPECT_TRUE(loaded.Deserialise(&buffer, true));
    EXPECT_EQ(loaded.width, 123);
    EXPECT_EQ(loaded.physicsWorld, nullptr);
    CodeError_Reset();
}

} // namespace room_class_test
