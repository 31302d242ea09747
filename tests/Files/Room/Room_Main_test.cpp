#include "Files/Room/Room_Main.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Platform/cARRAY_CLASS.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"
#include "support/RoomFixture.h"

namespace room_main_test {

class RoomMainTest : public GameDataTest {
protected:
    void TearDown() override
    {
        g_CompiledAhead = savedCompiledAhead;
        GameDataTest::TearDown();
    }

    // A game of the rooms, with the room order 0..n-1; the last instance id
    // of its general information is `lastInstanceId`.
    // With a background size, background 2 is a background of that size.
    static std::vector<uint8_t> Game(const std::vector<FixtureRoom>& rooms, uint32_t lastInstanceId = 100000,
                                     int16_t backgroundWidth = 0, int16_t backgroundHeight = 0)
    {
        FormBuilder b(14);
        FormGeneral g;
        g.lastInstanceId = lastInstanceId;
        for (uint32_t i = 0; i < rooms.size(); ++i) g.roomOrder.push_back(i);
        b.SetGeneral(g);
        b.SetOptions(FormOptions{});
        if (backgroundWidth > 0) {
            FormTexturePageItem item;
            item.frameWidth = backgroundWidth;
            item.frameHeight = backgroundHeight;
            FormBackground background;
            background.item = b.AddTexturePageChunk({item})[0];
            b.AddBackgroundChunk({FormBackground{"bg_a", 0, 0, 0, {}, true}, FormBackground{"bg_b", 0, 0, 0, {}, true},
                                  background});
        }
        Fixture_AddRoomChunk(b, rooms);
        return b.Build();
    }

    // The offset of room n's record in a built block.
    static uint32_t RecordOffset(const FormBuilder& b, const std::vector<uint8_t>& block, uint32_t n)
    {
        for (const auto& place : b.Places())
            if (place.tag == "ROOM") return FormRead32(block, place.header + 8 + 4 + 4 * n);
        return 0;
    }

    bool savedCompiledAhead = g_CompiledAhead;
};

std::vector<FixtureRoom> SevenRooms()
{
    std::vector<FixtureRoom> rooms;
    for (const char* name : {"titleroom", "town", "forest", "temple", "castle", "desert", "arenaroom"}) {
        FixtureRoom r;
        r.name = name;
        rooms.push_back(r);
    }
    return rooms;
}

TEST_F(RoomMainTest, ASevenRoomGameHasItsRoomsNamesAndOrderAndRoomAddGivesTheEighth)
{
    ASSERT_TRUE(LoadAndWalk(Game(SevenRooms()))) << GameData_DamageText();
    EXPECT_EQ(Room_Count(), 7);
    EXPECT_STREQ(Room_NameOf(3), "temple");
    EXPECT_STREQ(Room_ByIndex(3)->name, "temple");
    EXPECT_STREQ(Room_NameOf(7), "<undefined>");
    EXPECT_STREQ(Room_NameOf(-1), "<undefined>");
    EXPECT_EQ(Room_IndexOfName("arenaroom"), 6);
    EXPECT_EQ(Room_IndexOfName("ArenaRoom"), -1);
    EXPECT_EQ(Room_IndexOfName("nowhere"), -1);
    EXPECT_FALSE(Room_IsValid(7));

    EXPECT_EQ(Room_FirstInOrder(), 0);
    EXPECT_EQ(Room_LastInOrder(), 6);
    EXPECT_EQ(Room_NextInOrder(3), 4);
    EXPECT_EQ(Room_PreviousInOrder(3), 2);
    EXPECT_EQ(Room_NextInOrder(0), 1);
    EXPECT_EQ(Room_PreviousInOrder(6), 5);

    const int32_t added = Room_Add();
    EXPECT_EQ(added, 7);
    EXPECT_EQ(Room_Count(), 8);
    EXPECT_STREQ(Room_NameOf(7), "__newroom7");
    EXPECT_EQ(Room_IndexOfName("__newroom7"), 7);
    const CGameRoom* room = Room_ByIndex(7);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->width, 640);
    EXPECT_EQ(room->height, 480);
    EXPECT_EQ(room->speed, 30);
    EXPECT_EQ(room->colour, 0xC0C0C0u);
    EXPECT_TRUE(room->showColour);
    EXPECT_EQ(room->InstanceDefinitionCount(), 0);
    EXPECT_NE(room->definition, nullptr);

    // Shut-down forgets the running room, the rooms and the order.
    RunGlobal_SetCurrentRoom(Room_ByIndex(2));
    Room_FreeAll();
    EXPECT_EQ(g_CurrentRoom, nullptr);
    EXPECT_EQ(Room_Count(), 0);
    EXPECT_EQ(Room_FirstInOrder(), -1);
}

TEST_F(RoomMainTest, AShortRoomOrderHasNoNeighbours)
{
    FormBuilder b(14);
    FormGeneral g;
    g.roomOrder = {5};
    b.SetGeneral(g);
    b.SetOptions(FormOptions{});
    ASSERT_TRUE(LoadAndWalk(b.Build()));
    EXPECT_EQ(Room_FirstInOrder(), 5);
    EXPECT_EQ(Room_LastInOrder(), 5);
    EXPECT_EQ(Room_NextInOrder(5), -1);
    EXPECT_EQ(Room_PreviousInOrder(5), -1);
    // A room missing from the order: the searches end at their last entries.
    g_RunRoomOrder.Clear();
    const uint8_t order[] = {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    Room_ReadOrder(order, 3);
    EXPECT_EQ(Room_PreviousInOrder(9), 1);
    EXPECT_EQ(Room_NextInOrder(9), 1);
}

TEST_F(RoomMainTest, TheRecordGivesSizeColoursFlagsLayersViewsAndPhysics)
{
    std::vector<FixtureRoom> rooms(4);
    rooms[0].name = "flags3";
    rooms[0].flags = 3;
    rooms[0].caption = "Hall";
    rooms[0].width = 4000;
    rooms[0].height = 4000;
    rooms[0].speed = 60;
    rooms[0].persistent = 1;
    rooms[0].colour = 0x112233;
    rooms[0].showColour = 0;
    FixtureRoomBackground stretched;
    stretched.visible = 1;
    stretched.foreground = 1;
    stretched.index = 2;
    stretched.x = -5;
    stretched.y = 7;
    stretched.tileX = 0;
    stretched.hspeed = 3;
    stretched.vspeed = -2;
    stretched.stretch = 1;
    FixtureRoomBackground missing = stretched;   // stretch on an index that names no background
    missing.index = 9;
    rooms[0].backgrounds = {stretched, missing};
    FixtureRoomView view;
    view.visible = 1;
    view.viewX = 100;
    view.viewY = 50;
    view.viewWidth = 320;
    view.viewHeight = 240;
    view.portX = 4;
    view.portWidth = 640;
    view.portHeight = 480;
    view.hborder = 64;
    view.object = 3;
    rooms[0].views = {FixtureRoomView{}, view};
    rooms[1].name = "flags4";
    rooms[1].flags = 4;
    rooms[2].name = "physics";
    rooms[2].physics = 1;
    rooms[2].gravityX = 0.0f;
    rooms[2].gravityY = 9.8f;
    rooms[2].pixelsToMetres = 0.05f;
    rooms[3].emptySlot = true;
    ASSERT_TRUE(LoadAndWalk(Game(rooms, 100000, 500, 250))) << GameData_DamageText();
    ASSERT_EQ(Room_Count(), 4);
    EXPECT_EQ(Room_ByIndex(3), nullptr);

    const CGameRoom* a = Room_ByIndex(0);
    EXPECT_STREQ(a->caption, "Hall");
    EXPECT_EQ(a->speed, 60);
    EXPECT_TRUE(a->persistent);
    EXPECT_EQ(a->colour, 0x112233u);
    EXPECT_FALSE(a->showColour);
    EXPECT_TRUE(a->viewsEnabled);
    EXPECT_TRUE(a->clearViewBackground);
    EXPECT_TRUE(a->clearDisplayBuffer);
    EXPECT_STREQ(a->creationCodeText, "");   // code entries: no text
    EXPECT_EQ(a->creationCode, nullptr);
    const SRoomBackground& layer = *a->backgrounds[0];
    EXPECT_TRUE(layer.visible);
    EXPECT_TRUE(layer.foreground);
    EXPECT_EQ(layer.index, 2);
    EXPECT_EQ(layer.x, -5.0f);
    EXPECT_EQ(layer.y, 7.0f);
    EXPECT_FALSE(layer.tileX);
    EXPECT_TRUE(layer.tileY);
    EXPECT_EQ(layer.hspeed, 3.0f);
    EXPECT_EQ(layer.vspeed, -2.0f);
    EXPECT_EQ(layer.xscale, 8.0f);
    EXPECT_EQ(layer.yscale, 16.0f);
    EXPECT_EQ(layer.blend, 0xFFFFFF);
    EXPECT_EQ(layer.alpha, 1.0f);
    EXPECT_EQ(a->backgrounds[1]->xscale, 1.0f);
    EXPECT_EQ(a->backgrounds[1]->yscale, 1.0f);
    EXPECT_FALSE(a->backgrounds[2]->visible);
    EXPECT_EQ(a->backgrounds[2]->index, -1);
    const SRoomView& v = *a->views[1];
    EXPECT_TRUE(v.visible);
    EXPECT_EQ(v.viewX, 100.0f);
    EXPECT_EQ(v.viewY, 50.0f);
    EXPECT_EQ(v.viewWidth, 320.0f);
    EXPECT_EQ(v.viewHeight, 240.0f);
    EXPECT_EQ(v.portX, 4);
    EXPECT_EQ(v.hborder, 64);
    EXPECT_EQ(v.vborder, 32);
    EXPECT_EQ(v.hspeed, -1);
    EXPECT_EQ(v.object, 3);
    EXPECT_EQ(v.angle, 0.0f);
    EXPECT_EQ(v.surfaceId, -1);
    EXPECT_EQ(a->physicsWorld, nullptr);

    const CGameRoom* b = Room_ByIndex(1);
    EXPECT_FALSE(b->viewsEnabled);
    EXPECT_FALSE(b->clearViewBackground);
    EXPECT_FALSE(b->clearDisplayBuffer);
    EXPECT_EQ(b->caption, nullptr);

    const CGameRoom* p = Room_ByIndex(2);
    EXPECT_TRUE(p->physics);
    EXPECT_EQ(p->gravityX, 0);
    EXPECT_EQ(p->gravityY, 9);
    EXPECT_EQ(p->pixelsToMetres, 0.05f);
    ASSERT_NE(p->physicsWorld, nullptr);
    EXPECT_EQ(p->physicsWorld->GravityY(), 9.0f);
    EXPECT_EQ(p->physicsWorld->pixelToMetre, 0.05f);
    EXPECT_EQ(p->physicsWorld->updateSpeed, 30);
}

TEST_F(RoomMainTest, PlacedInstancesGetCodeTableEntriesWrittenIntoTheWritableBlock)
{
    std::vector<FixtureRoom> rooms(2);
    rooms[0].name = "first";
    FixtureRoomInstance a;
    a.x = 10;
    a.y = 20;
    a.id = 100001;
    a.creationCode = 2;
    FixtureRoomInstance b = a;
    b.id = 100002;
    b.creationCode = -1;
    rooms[0].instances = {a, b};
    FixtureRoomTile t;
    t.id = 10000001;
    rooms[0].tiles = {t, t};
    rooms[1].name = "empty";
    const int32_t tableBefore = g_CodeTableCount;
    ASSERT_TRUE(LoadAndWalk(Game(rooms))) << GameData_DamageText();

    const CGameRoom* room = Room_ByIndex(0);
    ASSERT_EQ(room->InstanceDefinitionCount(), 2);
    EXPECT_EQ(room->TileDefinitionCount(), 2);
    EXPECT_EQ(room->tileCount, 0);   // a resource's tiles are its definitions
    EXPECT_EQ(g_CodeTableCount, tableBefore + 2);
    // The words in the loaded block now hold the table indexes.
    const SRoomInstanceDefinition first = room->InstanceDefinition(0);
    EXPECT_EQ(first.code, tableBefore);
    EXPECT_EQ(GameData_U32(room->instanceDefinitions.records[0] + 16), static_cast<uint32_t>(tableBefore));
    EXPECT_GE(room->instanceDefinitions.records[0], g_pGameFileBuffer);
    EXPECT_LT(room->instanceDefinitions.records[0], g_pGameFileBuffer + g_GameFileLength);
    ASSERT_NE(Code_GetByIndex(first.code), nullptr);
    EXPECT_EQ(Code_GetByIndex(first.code)->index, 2);   // code entry 2
    EXPECT_EQ(Code_GetByIndex(room->InstanceDefinition(1).code), nullptr);
    EXPECT_EQ(first.x, 10);
    EXPECT_EQ(first.y, 20);
    EXPECT_EQ(first.id, 100001);

    // A room whose instance list is empty: the record says it has none.
    const CGameRoom* empty = Room_ByIndex(1);
    EXPECT_EQ(empty->InstanceDefinitionCount(), 0);
    EXPECT_EQ(GameData_U32(empty->definition + 48), 0u);
    EXPECT_NE(GameData_U32(room->definition + 48), 0u);
}

TEST_F(RoomMainTest, AddedDefinitionsTakeTheIdsAfterTheGameDatasLargest)
{
    std::vector<FixtureRoom> rooms(1);
    FixtureRoomInstance a;
    a.id = 100005;
    a.creationCode = 0;   // entry 0 holds code: added definitions must not run it
    rooms[0].instances = {a};
    ASSERT_TRUE(LoadAndWalk(Game(rooms, 100005)));
    CGameRoom* room = Room_ByIndex(0);
    EXPECT_EQ(room->AddInstanceDefinition(40, 50, 3), 100006);
    EXPECT_EQ(room->AddInstanceDefinition(60, 70, 4), 100007);
    EXPECT_EQ(g_LastInstanceId, 100007);
    ASSERT_EQ(room->InstanceDefinitionCount(), 3);
    EXPECT_EQ(room->InstanceDefinition(0).id, 100005);   // kept through the rebuilds
    const SRoomInstanceDefinition added = room->InstanceDefinition(2);
    EXPECT_EQ(added.x, 60);
    EXPECT_EQ(added.y, 70);
    EXPECT_EQ(added.object, 4);
    EXPECT_EQ(Code_GetByIndex(added.code), nullptr);
    EXPECT_EQ(added.xscale, 1.0f);
    EXPECT_EQ(added.yscale, 1.0f);
    EXPECT_EQ(added.colour, 0xFFFFFFFFu);
    EXPECT_EQ(added.angle, 0.0f);

    const int32_t tileId = g_LastTileId;
    EXPECT_EQ(room->AddTileDefinition(1, 0, 0, 16, 16, 32, 48, 100, 1.0f, 2.0f, 0x80FFFFFFu), tileId + 1);
    EXPECT_EQ(room->AddTileDefinition(1, 16, 0, 16, 16, 48, 48, 100, 1.0f, 1.0f, 0xFFFFFFFFu), tileId + 2);
    EXPECT_EQ(room->TileDefinition(0).yscale, 2.0f);
    EXPECT_EQ(room->TileDefinition(1).left, 16);
    room->ClearTileDefinitions();
    EXPECT_EQ(room->TileDefinitionCount(), 0);
}

TEST_F(RoomMainTest, DamagedRoomRecordsFailTheLoadWithoutReadingOutsideTheBlock)
{
    struct Case {
        const char* what;
        uint32_t field;   // byte offset in the record
        uint32_t value;
    };
    const Case cases[] = {
        {"instance list", 48, 0xFFFFFF00u},
        {"tile list", 52, 0xFFFFFFF0u},
        {"view list", 44, 0x7FFFFFFFu},
        {"name", 0, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<FixtureRoom> rooms(1);
        rooms[0].instances = {FixtureRoomInstance{}};
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        Fixture_AddRoomChunk(b, rooms);
        std::vector<uint8_t> block = b.Build();
        FormWrite32(block, RecordOffset(b, block, 0) + c.field, c.value);
        EXPECT_FALSE(LoadAndWalk(block));
        EXPECT_TRUE(GameData_IsDamaged());
        Room_FreeAll();
        GameData_Free();
    }

    // A list whose count is larger than the data; a record cut by the block's end.
    std::vector<FixtureRoom> rooms(1);
    rooms[0].instances = {FixtureRoomInstance{}};
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    Fixture_AddRoomChunk(b, rooms);
    std::vector<uint8_t> block = b.Build();
    const uint32_t list = FormRead32(block, RecordOffset(b, block, 0) + 48);
    FormWrite32(block, list, 0x40000000u);
    EXPECT_FALSE(LoadAndWalk(block));
    EXPECT_NE(std::string(GameData_DamageText()).find("instance list"), std::string::npos);
}

TEST_F(RoomMainTest, TextCodeIsCompiledUnderItsRoomAndInstanceNamesAndAFailureIsShown)
{
    // A game without code entries, from a runner that is not compiled ahead:
    // creation code is text.
    // A code word of 0 is no text.
    g_CompiledAhead = false;
    std::vector<FixtureRoom> rooms(3);
    for (FixtureRoom& r : rooms) r.creationCode = 0;
    rooms[0].name = "plain";
    FixtureRoomInstance noCode;
    noCode.creationCode = 0;
    FixtureRoomInstance withCode;
    withCode.creationCodeText = "x = #";
    rooms[0].instances = {noCode, withCode, withCode};
    rooms[1].name = "coded";
    rooms[1].creationCodeText = "score = #10";
    rooms[2].name = "later";
    rooms[2].instances = {withCode};
    ASSERT_TRUE(LoadAndWalk(Game(rooms))) << GameData_DamageText();
    EXPECT_STREQ(Room_ByIndex(1)->creationCodeText, "score = #10");
    ASSERT_NE(Room_ByIndex(1)->creationCode, nullptr);
    EXPECT_EQ(Room_ByIndex(0)->creationCode, nullptr);

    // Every text fails to compile: the first instance code fails, the room's
    // other instance is skipped, the next room's code stops the step.
    EXPECT_FALSE(Room_Prepare());
    const CCode* placed = Code_GetByIndex(Room_ByIndex(0)->InstanceDefinition(1).code);
    ASSERT_NE(placed, nullptr);
    EXPECT_STREQ(placed->name, "Instance.plain.1");
    EXPECT_EQ(Code_GetByIndex(Room_ByIndex(0)->InstanceDefinition(2).code)->name, nullptr);
    EXPECT_STREQ(Room_ByIndex(1)->creationCode->name, "Room.coded");
    EXPECT_EQ(Code_GetByIndex(Room_ByIndex(2)->InstanceDefinition(0).code)->name, nullptr);
    ASSERT_NE(error_last, nullptr);
    EXPECT_EQ(std::strncmp(error_last, "COMPILATION ERROR in room script\n", 33), 0) << error_last;

    // Compiled ahead, there is nothing to prepare.
    g_CompiledAhead = true;
    EXPECT_TRUE(Room_Prepare());
}

TEST_F(RoomMainTest, DuplicateAndAssignCopyRooms)
{
    std::vector<FixtureRoom> rooms(2);
    rooms[0].name = "source";
    rooms[0].width = 800;
    rooms[0].caption = "Source";
    FixtureRoomInstance a;
    a.id = 100001;
    rooms[0].instances = {a};
    FixtureRoomTile t;
    t.id = 10000001;
    rooms[0].tiles = {t};
    rooms[1].name = "target";
    ASSERT_TRUE(LoadAndWalk(Game(rooms))) << GameData_DamageText();

    EXPECT_EQ(Room_Duplicate(5), -1);
    const int32_t copy = Room_Duplicate(0);
    EXPECT_EQ(copy, 2);
    EXPECT_STREQ(Room_NameOf(2), "__newroom2");
    const CGameRoom* dup = Room_ByIndex(2);
    EXPECT_TRUE(dup->ownsDefinition);
    EXPECT_EQ(dup->width, 800);
    EXPECT_STREQ(dup->caption, "Source");
    EXPECT_EQ(dup->InstanceDefinitionCount(), 1);
    EXPECT_EQ(dup->TileDefinitionCount(), 1);
    EXPECT_EQ(dup->activeInstances.count, 0);   // copied without instances
    // Its definitions are its own copies.
    EXPECT_NE(dup->instanceDefinitions.records[0], Room_ByIndex(0)->instanceDefinitions.records[0]);
    EXPECT_EQ(dup->InstanceDefinition(0).id, 100001);

    EXPECT_FALSE(Room_AssignByIndex(1, 9));
    EXPECT_FALSE(Room_AssignByIndex(9, 0));
    EXPECT_TRUE(Room_AssignByIndex(1, 0));
    const CGameRoom* assigned = Room_ByIndex(1);
    EXPECT_EQ(assigned->width, 800);
    EXPECT_EQ(assigned->activeInstances.count, 1);   // made from the definitions
    EXPECT_EQ(assigned->tileCount, 1);
    EXPECT_STREQ(Room_NameOf(1), "target");
}

} // namespace room_main_test
