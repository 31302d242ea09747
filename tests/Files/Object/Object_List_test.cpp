// Instance lists by depth, integer-keyed hash tables, and the per-event
// object lists and collision pairs rebuilt from the objects' event tables.
#include "Files/Object/Object_List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"
#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"

namespace objectlist_test {

std::vector<int> DepthOrder(const CInstanceList& list)
{
    std::vector<int> ids;
    for (const CObjectInstance* i = list.first; i != nullptr; i = i->next) ids.push_back(i->id);
    std::vector<int> back;
    for (const CObjectInstance* i = list.last; i != nullptr; i = i->previous) back.insert(back.begin(), i->id);
    EXPECT_EQ(ids, back);   // both directions agree
    return ids;
}

TEST(InstanceListTest, InstancesAreKeptByDepthAndEqualDepthsKeepTheirOrder)
{
    CObjectInstance inst[6];
    const float depths[6] = {0, 5, 0, -3, 5, 0};
    CInstanceList list;
    for (int i = 0; i < 6; ++i) {
        inst[i].id = i;
        inst[i].depth = depths[i];
        list.InsertByDepth(&inst[i]);
    }
    EXPECT_EQ(list.count, 6);
    EXPECT_EQ(DepthOrder(list), (std::vector<int>{3, 0, 2, 5, 1, 4}));
    EXPECT_EQ(inst[4].sortDepth, 5.0f);

    list.Remove(&inst[3]);
    list.Remove(&inst[4]);
    list.Remove(&inst[2]);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(DepthOrder(list), (std::vector<int>{0, 5, 1}));
    // A changed depth takes effect when the instance is inserted again.
    inst[2].depth = 7;
    list.InsertByDepth(&inst[2]);
    EXPECT_EQ(DepthOrder(list), (std::vector<int>{0, 5, 1, 2}));
    for (int i : {0, 5, 1, 2}) list.Remove(&inst[i]);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list.last, nullptr);
}

TEST(IntHashMapTest, BucketsKeepInsertionOrderAndRemovalTreatsValuesByMode)
{
    const int64_t before = MemoryManager_Total();
    {
        CIntHashMap map(4);
        std::vector<void*> blocks;
        for (int32_t key : {1, 5, 2, 9, 5}) {
            void* block = MEM_ALLOC(32);
            blocks.push_back(block);
            map.Insert(key, block);
        }
        EXPECT_EQ(map.count, 5);
        // Bucket 1 holds 1, 5, 9, 5 in insertion order.
        std::vector<int32_t> keys;
        for (SIntHashNode* n = map.buckets[1].first; n != nullptr; n = n->next) keys.push_back(n->key);
        EXPECT_EQ(keys, (std::vector<int32_t>{1, 5, 9, 5}));

        // Keep: the block stays ours to free; the first node of the key goes.
        EXPECT_TRUE(map.Remove(5, INT_HASH_KEEP_VALUE));
        EXPECT_EQ(map.buckets[1].first->next->value, blocks[3]);
        MemoryManager_Free(blocks[1]);
        EXPECT_TRUE(map.Remove(5, INT_HASH_FREE_VALUE));   // frees blocks[4]
        EXPECT_FALSE(map.Remove(5, INT_HASH_FREE_VALUE));
        EXPECT_EQ(map.count, 3);
        map.Clear(INT_HASH_FREE_VALUE);
        EXPECT_EQ(map.count, 0);
        EXPECT_EQ(map.buckets[1].first, nullptr);
    }
    EXPECT_EQ(MemoryManager_Total(), before);

    // Instances are destroyed with their slots.
    const int savedSlots = g_InstanceSlotCount;
    g_InstanceSlotCount = 0;
    CIntHashMap ids(512);
    auto* inst = new CObjectInstance;
    ids.Insert(100000, inst);
    EXPECT_TRUE(ids.Remove(100000, INT_HASH_DELETE_INSTANCE));
    ids.Insert(100001, new CObjectInstance);
    ids.Clear(INT_HASH_DELETE_INSTANCE);
    EXPECT_EQ(ids.count, 0);
    g_InstanceSlotCount = savedSlots;
}

// ---- Per-event lists -------------------------------------------------------------------

FormObject::Event On(uint32_t type, uint32_t subtype)
{
    return FormObject::Event{type, subtype, FormActions{0, false}};
}

FormObject Obj(const std::string& name, int32_t parent, std::vector<FormObject::Event> events = {})
{
    FormObject o;
    o.name = name;
    o.parent = parent;
    o.events = std::move(events);
    return o;
}

std::vector<int32_t> ListOf(int32_t type, int32_t subtype)
{
    const SObjectEventList* list = Object_EventList(type, subtype);
    if (list == nullptr) return {-1};
    return std::vector<int32_t>(list->items, list->items + list->count);
}

class ObjectListTest : public GameDataTest {
protected:
    void TearDown() override
    {
        ObjectLists_Free();
        GameDataTest::TearDown();
    }
    void Load(const std::vector<FormObject>& objects)
    {
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        b.SetOptions(FormOptions{});
        b.AddObjectChunk(objects);
        ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();
    }
};

TEST_F(ObjectListTest, ListsHoldEveryObjectThatHasOrInheritsCodeInAscendingOrder)
{
    FormObject gap;
    gap.emptySlot = true;
    Load({Obj("child", 2), gap, Obj("parent", -1, {On(3, 0), On(2, 12), On(6, 129), On(11, 0)}),
          Obj("keys", -1, {On(9, 65), On(5, 255), On(10, 1), On(7, 128), On(0, 0), On(8, 0)}),
          Obj("other", 2, {On(3, 1)})});
    Object_RebuildEventLists();
    EXPECT_EQ(ListOf(3, 0), (std::vector<int32_t>{0, 2, 4}));   // inherited by 0 and 4
    EXPECT_EQ(ListOf(3, 1), (std::vector<int32_t>{4}));
    EXPECT_EQ(ListOf(2, 12), (std::vector<int32_t>{0, 2, 4}));
    EXPECT_EQ(ListOf(9, 65), (std::vector<int32_t>{3}));
    EXPECT_EQ(ListOf(5, 255), (std::vector<int32_t>{3}));
    EXPECT_EQ(ListOf(10, 1), (std::vector<int32_t>{3}));
    EXPECT_EQ(ListOf(7, 128), (std::vector<int32_t>{3}));
    EXPECT_EQ(ListOf(0, 0), (std::vector<int32_t>{3}));
    EXPECT_EQ(ListOf(8, 0), (std::vector<int32_t>{3}));
    // Outside the subtypes each type lists: mouse above 128, type 11.
    EXPECT_TRUE(ListOf(6, 129).empty());
    EXPECT_TRUE(ListOf(11, 0).empty());
    EXPECT_EQ(Object_EventList(12, 0), nullptr);
    EXPECT_EQ(Object_EventList(3, 256), nullptr);
    EXPECT_EQ(g_CollisionPairs.count, 0);

    // A rebuild starts every list again.
    Object_Delete(4);
    Object_RebuildEventLists();
    EXPECT_EQ(ListOf(3, 0), (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(ListOf(3, 1).empty());
}

TEST_F(ObjectListTest, EachCollidingPairIsListedOnceAndAnObjectMayCollideWithItself)
{
    // 0 P <- 1 K; 2 A has handlers for B and P; 3 B has one for A; 4 S for itself.
    Load({Obj("P", -1), Obj("K", 0), Obj("A", -1, {On(4, 3), On(4, 0)}), Obj("B", -1, {On(4, 2)}),
          Obj("S", -1, {On(4, 4)})});
    Object_RebuildEventLists();
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int i = 0; i < g_CollisionPairs.count; ++i) {
        const SCollisionPair& p = g_CollisionPairs.items[i];
        EXPECT_EQ(p.objectI, Object_Find(p.i));
        EXPECT_EQ(p.objectJ, Object_Find(p.j));
        pairs.emplace_back(p.i, p.j);
    }
    const std::vector<std::pair<int32_t, int32_t>> expected = {{2, 0}, {2, 1}, {2, 3}, {4, 4}};
    EXPECT_EQ(pairs, expected);
}

} // namespace objectlist_test
