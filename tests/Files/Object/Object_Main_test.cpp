// Objects: reading the "OBJT" chunk with its event tables, the handler lookup
// up the parent chain (collisions also up the other object's chain), the
// object table's names, objects made and deleted at run time, and preparing.
#include "Files/Object/Object_Main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Event_Class.h"
#include "Files/Object/Event_Name.h"
#include "Files/Object/Object_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"
#include "support/InstanceTestUtil.h"
#include "support/TestCompiledGame.h"

namespace objectmain_test {

// Events are told apart by the code index of their action.
FormObject::Event On(uint32_t type, uint32_t subtype, int32_t codeIndex)
{
    return FormObject::Event{type, subtype, FormActions{codeIndex, false}};
}

FormObject Obj(const std::string& name, int32_t parent = -1, std::vector<FormObject::Event> events = {})
{
    FormObject o;
    o.name = name;
    o.parent = parent;
    o.events = std::move(events);
    return o;
}

int32_t CodeOf(const CEvent* ev)
{
    return ev != nullptr && ev->code != nullptr ? ev->code->index : -999;
}

class ObjectTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        saved = {g_EventObject, g_EventType, g_EventNumber};
    }
    void TearDown() override
    {
        Instance_DestroyAllSimple();   // and the room the instance helpers made
        Object_ResetTable();   // also clears the sprite-word flag
        GameDataTest::TearDown();
        g_EventObject = saved[0];
        g_EventType = saved[1];
        g_EventNumber = saved[2];
    }
    std::vector<uint8_t> Block(const std::vector<FormObject>& objects, int version = 14)
    {
        FormBuilder b(version);
        b.SetGeneral(FormGeneral{});
        b.SetOptions(FormOptions{});
        b.AddObjectChunk(objects);
        return b.Build();
    }
    void Load(const std::vector<FormObject>& objects, int version = 14)
    {
        ASSERT_TRUE(LoadAndWalk(Block(objects, version))) << GameData_DamageText();
    }
    CObjectDef* Def(int32_t index)
    {
        CObjectDef* obj = Object_Find(index);
        EXPECT_NE(obj, nullptr) << index;
        return obj;
    }
    std::vector<int32_t> saved;
};

// ---- Reading ------------------------------------------------------------------------

TEST_F(ObjectTest, FieldsSpriteWordAndPhysicsBlockFollowTheBytecodeVersion)
{
    for (int version : {5, 8, 14}) {
        SCOPED_TRACE(version);
        FormObject a = Obj("obj_a", -1, {On(0, 0, 7), On(3, 2, 8)});
        a.spriteWord = 0x80000005u;   // top bit only: sprite 5 and the run flag
        a.visible = 0;
        a.solid = 1;
        a.persistent = 1;
        a.depth = -30;
        a.mask = 2;
        a.physics = 1;
        a.sensor = 1;
        a.shape = 2;
        a.density = 0.75f;
        a.group = -2;
        a.friction = 0.9f;
        a.awake = 0;
        a.kinematic = 1;
        a.points = {{1.5f, 2.5f}, {-3.0f, 4.0f}};
        FormObject b = Obj("obj_b");
        b.spriteWord = 0xFFFFFFFFu;   // bits 28 to 30 set: stays whole
        Load({a, b}, version);

        const CObjectDef* oa = Def(0);
        ASSERT_NE(oa, nullptr);
        EXPECT_STREQ(oa->name, "obj_a");
        EXPECT_EQ(oa->sprite, 5);
        EXPECT_EQ(g_ObjectSpriteRunFlag, 0x80000000u);
        EXPECT_EQ(oa->flags, OBJECT_FLAG_SOLID | OBJECT_FLAG_PERSISTENT);
        EXPECT_EQ(oa->depth, -30);
        EXPECT_EQ(oa->mask, 2);
        EXPECT_EQ(Def(1)->sprite, -1);
        EXPECT_EQ(Def(1)->flags, OBJECT_FLAG_VISIBLE);
        // The event table is found after the physics block, or right after
        // the mask word below version 6.
        EXPECT_EQ(CodeOf(Object_Find(0)->FindEvent(0, 0)), 7);
        EXPECT_EQ(CodeOf(Object_Find(0)->FindEvent(3, 2)), 8);
        EXPECT_EQ(oa->events[3].count, 3);   // grown to subtype + 1, the rest empty
        EXPECT_EQ(oa->events[3].events[0], nullptr);
        if (version < 6) {
            EXPECT_FALSE(oa->physics);
            EXPECT_EQ(oa->pointCount, 0);
        } else {
            EXPECT_TRUE(oa->physics);
            EXPECT_TRUE(oa->sensor);
            EXPECT_EQ(oa->shape, 2);
            EXPECT_EQ(oa->density, 0.75f);
            EXPECT_EQ(oa->group, -2);
            ASSERT_EQ(oa->pointCount, 2);
            EXPECT_EQ(oa->points[1].x, -3.0f);
            EXPECT_EQ(oa->points[1].y, 4.0f);
        }
        if (version < 9) {
            EXPECT_EQ(oa->friction, 0.2f);
            EXPECT_TRUE(oa->awake);
            EXPECT_FALSE(oa->kinematic);
        } else {
            EXPECT_EQ(oa->friction, 0.9f);
            EXPECT_FALSE(oa->awake);
            EXPECT_TRUE(oa->kinematic);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ObjectTest, AnEmptySlotLeavesTheIndexWithoutARecord)
{
    FormObject gap;
    gap.emptySlot = true;
    Load({Obj("first"), gap, Obj("third")});
    EXPECT_EQ(Object_Count(), 3);
    EXPECT_TRUE(Object_IsValid(0));
    EXPECT_FALSE(Object_IsValid(1));
    EXPECT_STREQ(Object_NameOf(1), "<undefined>");
    EXPECT_STREQ(Object_NameOf(-1), "<undefined>");
    EXPECT_STREQ(Object_NameOf(2), "third");
    EXPECT_EQ(Object_IndexOfName("third"), 2);
    EXPECT_EQ(Object_IndexOfName("Third"), -1);   // names compare case-sensitively
    // Collision events are named after the other object.
    EXPECT_STREQ(Event_ShortName(4, 2), "third");
}

TEST_F(ObjectTest, EventsWithTheSameSubtypeShareOneHolderAndAnEmptyActionListStillHasCode)
{
    FormObject o = Obj("o", -1, {On(3, 0, 1), On(3, 0, 2)});
    o.events.push_back(FormObject::Event{2, 4, FormActions{0, true}});
    Load({o});
    CObjectDef* obj = Def(0);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->events[3].count, 1);
    EXPECT_EQ(CodeOf(obj->FindEvent(3, 0)), 2);   // the second read into the same holder
    // An event without actions still overrides its parents: it has (empty) code.
    CEvent* alarm = obj->GetOwnEvent(2, 4);
    ASSERT_NE(alarm, nullptr);
    EXPECT_STREQ(alarm->text, "");
    EXPECT_TRUE(obj->HasEvent(2, 4));
    EXPECT_FALSE(obj->HasEvent(2, 3));
}

// ---- Handler lookup ---------------------------------------------------------------------

TEST_F(ObjectTest, AStepHandlerIsInheritedFromTheParentUnlessTheObjectHasItsOwn)
{
    Load({Obj("parent", -1, {On(3, 0, 10)}), Obj("child", 0), Obj("own", 0, {On(3, 0, 11)}),
          Obj("grandchild", 1)});
    EXPECT_EQ(CodeOf(Def(1)->FindEvent(3, 0)), 10);
    EXPECT_EQ(CodeOf(Def(3)->FindEvent(3, 0)), 10);
    EXPECT_EQ(CodeOf(Def(2)->FindEvent(3, 0)), 11);
    EXPECT_EQ(Def(1)->GetOwnEvent(3, 0), nullptr);
    EXPECT_TRUE(Def(3)->HasEvent(3, 0));
    EXPECT_EQ(Def(3)->FindEvent(3, 1), nullptr);

    int32_t owner = -1;
    EXPECT_EQ(CodeOf(FindEventHandler(3, 3, 0, &owner)), 10);
    EXPECT_EQ(owner, 0);
    EXPECT_EQ(CodeOf(FindEventHandler(2, 3, 0, &owner)), 11);
    EXPECT_EQ(owner, 2);
    EXPECT_EQ(FindEventHandler(5, 3, 0, &owner), nullptr);   // no such object

    EXPECT_TRUE(Def(3)->IsAncestor(0));
    EXPECT_TRUE(Def(3)->IsAncestor(1));
    EXPECT_FALSE(Def(3)->IsAncestor(3));   // the object itself is not counted
    EXPECT_FALSE(Def(2)->IsAncestor(1));
}

TEST_F(ObjectTest, ACollisionHandlerForTheOtherObjectsAncestorCatchesIt)
{
    // 0 G <- 1 P <- 2 B (the other objects); 3 A has handlers for P and G;
    // 4 Q has a handler for P; 5 A2 (parent Q) has none of its own; 6 C has
    // one for G and its child 7 C2 one for P.
    Load({Obj("G"), Obj("P", 0), Obj("B", 1), Obj("A", -1, {On(4, 1, 20), On(4, 0, 21)}),
          Obj("Q", -1, {On(4, 1, 22)}), Obj("A2", 4), Obj("C", -1, {On(4, 1, 23)}), Obj("C2", 6, {On(4, 0, 24)})});
    EXPECT_EQ(CodeOf(Def(3)->FindEvent(4, 2)), 20);   // A's handler for B's parent
    EXPECT_EQ(CodeOf(Def(3)->FindEvent(4, 1)), 20);   // a direct handler wins
    EXPECT_EQ(CodeOf(Def(3)->FindEvent(4, 0)), 21);
    EXPECT_EQ(CodeOf(Def(5)->FindEvent(4, 2)), 22);   // A2's parent's handler for B's parent
    int32_t owner = -1;
    EXPECT_EQ(CodeOf(FindEventHandler(5, 4, 2, &owner)), 22);
    EXPECT_EQ(owner, 4);
    // The nearer ancestor of B wins: C2's parent handles P, C2 itself only G.
    EXPECT_EQ(CodeOf(Def(7)->FindEvent(4, 2)), 23);
    // Only collisions look at the other object's ancestors.
    EXPECT_EQ(Def(3)->FindEvent(3, 2), nullptr);
    EXPECT_EQ(Def(1)->FindEvent(4, 2), nullptr);
    // A subtype that names no object has no ancestors.
    EXPECT_EQ(Def(3)->FindEvent(4, 40), nullptr);
}

TEST_F(ObjectTest, EventArgumentsOutOfRangeAreFatalAndFindNothing)
{
    Load({Obj("o", -1, {On(3, 0, 1)})});
    g_RunnerChildGame = true;
    struct Case {
        int32_t type, subtype;
    };
    for (const Case c : {Case{12, 0}, Case{3, -1}, Case{-1, 0}}) {
        SCOPED_TRACE(std::to_string(c.type) + "," + std::to_string(c.subtype));
        CodeError_Reset();
        g_NewRoom = ROOM_NONE;
        EXPECT_EQ(Def(0)->FindEvent(c.type, c.subtype), nullptr);
        ASSERT_NE(error_last, nullptr);
        EXPECT_NE(std::string(error_last).find("Invalid event argument"), std::string::npos);
        EXPECT_EQ(g_NewRoom, ROOM_END_AFTER_ERROR);
        CodeError_Reset();
        EXPECT_EQ(Def(0)->GetOwnEvent(c.type, c.subtype), nullptr);
        EXPECT_NE(error_last, nullptr);
    }
    CodeError_Reset();
    EXPECT_FALSE(Def(0)->HasEvent(12, 0));   // no check, no error
    EXPECT_EQ(error_last, nullptr);
}

// ---- The table ------------------------------------------------------------------------------

TEST_F(ObjectTest, ObjectAddAfter797ObjectsAndNameLookupInTableOrder)
{
    std::vector<FormObject> objects;
    for (int i = 0; i < 797; ++i) objects.push_back(Obj("obj" + std::to_string(i), i > 0 ? i - 1 : -1));
    objects[1].name = "same";
    objects[512].name = "same";
    objects[3].events = {On(3, 0, 1)};
    Load(objects);
    EXPECT_EQ(Object_Count(), 797);
    // Index 512 lies in bucket 0, before index 1 in bucket 1.
    EXPECT_EQ(Object_IndexOfName("same"), 512);
    EXPECT_EQ(Object_IndexOfName("obj796"), 796);
    // A long chain: the last object inherits from object 3.
    EXPECT_EQ(CodeOf(Def(796)->FindEvent(3, 0)), 1);

    EXPECT_EQ(Object_Add(), 797);
    EXPECT_STREQ(Object_NameOf(797), "__newobject797");
    EXPECT_EQ(Object_Count(), 798);
    const CObjectDef* added = Def(797);
    EXPECT_EQ(added->parent, -1);
    EXPECT_EQ(added->sprite, -1);
    EXPECT_EQ(added->flags, OBJECT_FLAG_VISIBLE);
    Object_RebuildEventLists();
    EXPECT_EQ(Object_EventList(3, 0)->count, 797 - 3);
}

TEST_F(ObjectTest, DeletingAnObjectLeavesItsChildrenWithTheIndexOnly)
{
    Load({Obj("parent", -1, {On(3, 0, 1)}), Obj("child", 0)});
    EXPECT_EQ(Def(1)->parentObject, Def(0));
    EXPECT_TRUE(Object_Delete(0));
    EXPECT_FALSE(Object_IsValid(0));
    EXPECT_EQ(Def(1)->parentObject, nullptr);
    EXPECT_EQ(Def(1)->parent, 0);
    EXPECT_EQ(Def(1)->FindEvent(3, 0), nullptr);
    EXPECT_TRUE(Object_Delete(0));    // nothing left to delete
    EXPECT_TRUE(Object_Delete(-5));
    EXPECT_EQ(Object_Count(), 2);     // indexes are not reused
    EXPECT_EQ(Object_Add(), 2);
}

TEST_F(ObjectTest, ClearingEmptiesEverythingAndInstanceListsFollowTheParents)
{
    Load({Obj("parent"), Obj("child", 0, {On(3, 0, 1)})});
    g_InstanceSlotCount = 0;
    CObjectInstance* a = Instance_CreateSimple(100001, 1);
    CObjectInstance* b = Instance_CreateSimple(100002, 0);
    EXPECT_EQ(Def(1)->ownInstances.count, 1);
    EXPECT_EQ(Def(0)->ownInstances.count, 1);
    EXPECT_EQ(Def(0)->familyInstances.count, 2);
    Instance_DestroySimple(a);
    EXPECT_EQ(Def(0)->familyInstances.count, 1);
    EXPECT_EQ(Def(0)->familyInstances.first->instance, b);
    Instance_DestroySimple(b);

    CObjectDef* child = Def(1);
    child->Clear();
    EXPECT_EQ(child->name, nullptr);
    EXPECT_EQ(child->parent, -1);
    EXPECT_EQ(child->parentObject, nullptr);
    EXPECT_EQ(child->events[3].count, 0);
    EXPECT_EQ(child->FindEvent(3, 0), nullptr);
}

TEST_F(ObjectTest, PrepareLogsEveryObjectInTableOrderAndSetsTheEventObject)
{
    FormObject gap;
    gap.emptySlot = true;
    Load({Obj("first"), gap, Obj("third", 0, {On(3, 0, 1)})});
    ClearLog();
    ASSERT_TRUE(Object_Prepare());
    EXPECT_NE(LogFind("Preparing 3 objects:\n\tObjects 0: first\n\tObjects 2: third\n"), std::string::npos) << Log();
    EXPECT_EQ(g_EventObject, 2);
}

TEST_F(ObjectTest, ARunningHandlerGetsItsInstancesAndTheRelativeFlagComesBack)
{
    Load({Obj("obj_test", -1, {On(0, 0, TestCompiledGame::UNIT_CREATE_EVENT)})});
    ASSERT_TRUE(Object_Prepare());
    CObjectInstance* inst = Instance_CreateSimple(100001, 0);
    ASSERT_NE(inst->slots, nullptr);
    g_ArgumentRelative = true;
    CEvent* create = Def(0)->FindEvent(0, 0);
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->Execute(inst, inst));
    EXPECT_EQ(inst->slots[0].real, 42.0);
    EXPECT_TRUE(g_ArgumentRelative);
    g_ArgumentRelative = false;
    Instance_DestroySimple(inst);
}

// ---- Damaged data ------------------------------------------------------------------------

TEST_F(ObjectTest, DamagedRecordsAreReportedAndTheLoadFails)
{
    struct Case {
        const char* what;
        std::vector<FormObject> objects;
        const char* damage;
    };
    FormObject bigSubtype = Obj("o", -1, {On(3, 100000, 1)});
    FormObject manyTypes = Obj("o");
    manyTypes.typeCount = 13;
    const Case cases[] = {
        {"subtype", {bigSubtype}, "event subtype 100000 of type 3 is out of range"},
        {"types", {manyTypes}, "has 13 event types"},
        {"own parent", {Obj("a", 0)}, "parent chain of object 0 leads back"},
        {"cycle", {Obj("a", 2), Obj("b", 0), Obj("c", 1)}, "leads back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(LoadAndWalk(Block(c.objects)));
        EXPECT_NE(std::string(GameData_DamageText()).find(c.damage), std::string::npos) << GameData_DamageText();
        TearDown();
        SetUp();
    }

    // A record offset pointing past the end of the data.
    std::vector<uint8_t> block = Block({Obj("a")});
    FormBuilder probe(14);
    probe.SetGeneral(FormGeneral{});
    probe.SetOptions(FormOptions{});
    probe.AddObjectChunk({Obj("a")});
    probe.Build();
    uint32_t objt = 0;
    for (const auto& place : probe.Places())
        if (place.tag == "OBJT") objt = place.header;
    FormWrite32(block, objt + 12, static_cast<uint32_t>(block.size()) - 8);
    EXPECT_FALSE(LoadAndWalk(block));
    EXPECT_NE(std::string(GameData_DamageText()).find("OBJT record"), std::string::npos) << GameData_DamageText();
}

// ---- Event code compiled from text ------------------------------------------------------------

TEST(ObjectEventCode, TextIsCompiledUnderTheEventsNameAndAFailureIsFatal)
{
    const bool savedAhead = g_CompiledAhead;
    const bool savedChild = g_RunnerChildGame;
    const int32_t savedRoom = g_NewRoom;
    const int32_t savedEvent[3] = {g_EventObject, g_EventType, g_EventNumber};
    g_CompiledAhead = false;
    g_RunnerChildGame = true;
    CodeError_Reset();
    ASSERT_EQ(Object_Add(), 0);
    g_EventObject = 0;
    g_EventType = 3;
    g_EventNumber = 1;

    CEvent ev;
    EXPECT_TRUE(ev.Compile());   // no code: nothing to compile
    ev.text = "x = #";
    ev.code = new CCode(ev.text, false);
    EXPECT_FALSE(ev.Compile());
    EXPECT_STREQ(ev.code->name, "Object.__newobject0.BeginStep.0");
    ASSERT_NE(error_last, nullptr);
    EXPECT_NE(std::string(error_last).find("COMPILATION ERROR in code action\n"), std::string::npos);
    EXPECT_EQ(g_NewRoom, ROOM_END_AFTER_ERROR);

    Object_FreeAll();
    CodeError_Reset();
    g_CompiledAhead = savedAhead;
    g_RunnerChildGame = savedChild;
    g_NewRoom = savedRoom;
    g_EventObject = savedEvent[0];
    g_EventType = savedEvent[1];
    g_EventNumber = savedEvent[2];
}

} // namespace objectmain_test
