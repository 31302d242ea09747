#include "Files/Support/Support_DsTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DsTestUtil.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsStack.h"

namespace dstable_test {

class DsTableTest : public DsTest {};

TEST_F(DsTableTest, IdsAreReusedLowestFirst)
{
    EXPECT_EQ(DsList_Create(), 0);
    EXPECT_EQ(DsList_Create(), 1);
    EXPECT_EQ(DsList_Create(), 2);
    DsList_DestroyId(1);
    EXPECT_EQ(DsList_Create(), 1);
    EXPECT_EQ(DsList_Create(), 3);
    DsList_DestroyId(2);
    DsList_DestroyId(0);
    EXPECT_EQ(DsList_Create(), 0);
    EXPECT_EQ(DsList_Create(), 2);
    EXPECT_EQ(DsList_Create(), 4);
}

TEST_F(DsTableTest, KindsHaveTheirOwnTables)
{
    EXPECT_EQ(DsMap_Create(), 0);
    EXPECT_EQ(DsList_Create(), 0);
    EXPECT_EQ(Ds_Exists(0, DS_KIND_MAP), 1.0);
    EXPECT_EQ(Ds_Exists(0, DS_KIND_LIST), 1.0);
    EXPECT_EQ(Ds_Exists(0, DS_KIND_STACK), 0.0);
    EXPECT_EQ(Ds_Exists(0, 7), 0.0);
    EXPECT_EQ(Ds_Exists(-1, DS_KIND_LIST), 0.0);
    EXPECT_EQ(Ds_Exists(0.4, 2.4), 1.0);   // both rounded
    EXPECT_EQ(error_last, nullptr);         // never an error
}

TEST_F(DsTableTest, TheSeventeenthStructureGrowsTheTable)
{
    for (int i = 0; i < 16; ++i) EXPECT_EQ(DsStack_Create(), i);
    EXPECT_EQ(g_DsStackTable.capacity, 16);
    void* first = DsTable_Find(&g_DsStackTable, 0);
    EXPECT_EQ(DsStack_Create(), 16);
    EXPECT_EQ(g_DsStackTable.capacity, 32);
    EXPECT_EQ(g_DsStackTable.count, 17);
    EXPECT_EQ(DsTable_Find(&g_DsStackTable, 0), first);
}

TEST_F(DsTableTest, IdArgumentsRoundHalvesToEvenOrTruncate)
{
    EXPECT_EQ(Ds_RoundId(2.5), 2);
    EXPECT_EQ(Ds_RoundId(3.5), 4);
    EXPECT_EQ(Ds_RoundId(-0.5), 0);
    EXPECT_EQ(Ds_TruncId(2.9), 2);
    EXPECT_EQ(Ds_TruncId(-2.9), -2);
    EXPECT_EQ(Ds_RoundId(std::nan("")), INT32_MIN);
    EXPECT_EQ(Ds_RoundId(1e12), INT32_MIN);
    EXPECT_EQ(Ds_TruncId(-1e12), INT32_MIN);
}

TEST_F(DsTableTest, WholeIdsTakeTheShortWayWithTheSameAnswers)
{
    const double cases[] = {0.0, -0.0, 7.0, -7.0, 2147483647.0, -2147483648.0, 2147483647.4, 2147483647.5,
                            2147483648.0, -2147483648.5, -2147483649.0, 4294967296.0, 1e300, -1e300,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::nan(""), 0.5, 1.5, -1.5, 1e-300};
    for (double d : cases) {
        SCOPED_TRACE(d);
        EXPECT_EQ(Ds_RoundId(d), Ds_RoundIdSlow(d));
    }
    EXPECT_EQ(Ds_RoundId(-2147483648.0), INT32_MIN);
    EXPECT_EQ(Ds_RoundId(2147483647.0), INT32_MAX);
    EXPECT_EQ(Ds_RoundId(2147483647.5), INT32_MIN);
}

TEST_F(DsTableTest, CompareUsesSinglePrecisionAndThePrecision)
{
    auto cmp = [](ScriptValue a, ScriptValue b) { return DsValue_Compare(&a, &b); };
    EXPECT_EQ(cmp(DsReal(0.1), DsReal(0.1000000001)), 0);
    EXPECT_EQ(cmp(DsReal(1), DsReal(2)), -1);
    EXPECT_EQ(cmp(DsReal(2), DsReal(1)), 1);
    EXPECT_EQ(cmp(DsReal(1), DsReal(1.0005)), -1);
    Ds_SetPrecision(-0.001);
    EXPECT_EQ(g_DsPrecision, 0.001);
    EXPECT_EQ(cmp(DsReal(1), DsReal(1.0005)), 0);
    Ds_SetPrecision(0);
    EXPECT_EQ(cmp(DsReal(5), DsReal(5)), 1);   // not even a real equals itself
    Ds_SetPrecision(1e-08);
    // Strings bytewise as unsigned bytes, a prefix first; reals before everything.
    EXPECT_EQ(cmp(DsText("ab"), DsText("ab")), 0);
    EXPECT_EQ(cmp(DsText("ab"), DsText("abc")), -1);
    EXPECT_EQ(cmp(DsText("b"), DsText("a")), 1);
    EXPECT_EQ(cmp(DsText("\xC3"), DsText("z")), 1);
    EXPECT_EQ(cmp(DsText(nullptr), DsText(nullptr)), 1);
    EXPECT_EQ(cmp(DsReal(1e9), DsText("a")), -1);
    EXPECT_EQ(cmp(DsText("a"), DsReal(1e9)), 1);
    ScriptValue u1, u2;
    ScriptValue_SetUndefined(&u1);
    ScriptValue_SetUndefined(&u2);
    EXPECT_EQ(DsValue_Compare(&u1, &u2), 1);
    ScriptValue p1, p2;
    ScriptValue_SetPointer(&p1, &u1);
    ScriptValue_SetPointer(&p2, &u1);
    EXPECT_EQ(DsValue_Compare(&p1, &p2), 0);
    ScriptValue marked = DsReal(3);
    marked.kind |= DS_MARK_LIST;
    ScriptValue three = DsReal(3);
    EXPECT_EQ(DsValue_Compare(&marked, &three), 1);
    EXPECT_EQ(DsValue_Compare(&three, &marked), -1);
}

TEST_F(DsTableTest, StoredValuesKeepUnusedPayloadBytesZero)
{
    ScriptValue slots[2];
    for (ScriptValue& s : slots) {
        s.flags = 0;
        ScriptValue_SetReal(&s, 0);
    }
    ScriptValue i32;
    i32.i64 = 0x7777777700000000ll;
    i32.kind = KIND_INT32;
    i32.i32 = -3;
    DsValue_Store(&slots[0], &i32);
    EXPECT_EQ(slots[0].i64, int64_t(uint32_t(-3)));
    ScriptValue text = DsText("t");
    DsValue_Store(&slots[1], &text);   // a string slot takes the other path
    DsValue_Store(&slots[1], &i32);
    EXPECT_EQ(slots[1].i64, int64_t(uint32_t(-3)));
    ScriptValue undefined;
    undefined.kind = KIND_UNDEFINED;
    undefined.i64 = 99;
    DsValue_Store(&slots[0], &undefined);
    EXPECT_EQ(slots[0].i64, 0);
}

TEST_F(DsTableTest, DestroyingAMarkedListTakesTheWholeTree)
{
    const int32_t outer = DsList_Create();
    const int32_t map = DsMap_Create();
    const int32_t inner = DsMap_Create();
    DsList_AddMap(outer, map);
    ScriptValue key = DsText("k");
    ScriptValue nested = DsReal(inner);
    ASSERT_TRUE(DsMap_Get(map)->AddNested(&key, inner, DS_MARK_MAP));
    (void)nested;
    DsList_DestroyId(outer);
    EXPECT_EQ(DsMap_Get(map), nullptr);
    EXPECT_EQ(DsMap_Get(inner), nullptr);
    EXPECT_FALSE(TakeBadIdError());
    DsList_DestroyId(outer);   // an empty slot inside the table: silently nothing
    EXPECT_FALSE(TakeBadIdError());
    DsList_DestroyId(99);      // outside the table: the error
    EXPECT_TRUE(TakeBadIdError());
    const int32_t stack = DsStack_Create();
    DsStack_DestroyId(stack);
    EXPECT_FALSE(TakeBadIdError());
    DsStack_DestroyId(stack);
    EXPECT_TRUE(TakeBadIdError());
}

TEST_F(DsTableTest, AMarkDoesNotDestroyAStructureThatReusedTheId)
{
    // Two owners of one list through a copied mark.
    const int32_t a = DsMap_Create();
    const int32_t list = DsList_Create();
    ScriptValue key = DsText("items");
    DsMap_Get(a)->AddNested(&key, list, DS_MARK_LIST);
    const int32_t b = DsMap_Create();
    DsMap_Get(b)->CopyFrom(DsMap_Get(a));
    DsMap_DestroyId(a);
    EXPECT_EQ(DsList_Get(list), nullptr);
    const int32_t reused = DsList_Create();
    ASSERT_EQ(reused, list);
    DsMap_DestroyId(b);   // its mark names the old list, not the new one
    EXPECT_NE(DsList_Get(reused), nullptr);
}

TEST_F(DsTableTest, CyclesAndSelfMarksEndWithoutHarm)
{
    const int32_t a = DsList_Create();
    const int32_t b = DsList_Create();
    ScriptValue va = DsReal(b), vb = DsReal(a);
    DsList_Get(a)->Add(&va);
    DsList_Get(a)->Mark(0, DS_MARK_LIST);
    DsList_Get(b)->Add(&vb);
    DsList_Get(b)->Mark(0, DS_MARK_LIST);
    // Clearing a destroys b, whose mark leads back to a, which is being cleared.
    DsList_Clear(a);
    EXPECT_NE(DsList_Get(a), nullptr);
    EXPECT_EQ(DsList_Get(b), nullptr);
    EXPECT_EQ(DsList_Get(a)->Size(), 0);
    // A list that marks itself is cleared, not destroyed, by its own clear.
    ScriptValue self = DsReal(a);
    DsList_Get(a)->Add(&self);
    DsList_Get(a)->Mark(0, DS_MARK_LIST);
    DsList_Clear(a);
    EXPECT_NE(DsList_Get(a), nullptr);
    DsList_Get(a)->Add(&self);
    DsList_Get(a)->Mark(0, DS_MARK_LIST);
    DsList_DestroyId(a);
    EXPECT_EQ(DsList_Get(a), nullptr);
}

TEST_F(DsTableTest, DeepNestingIsDestroyedWithoutRecursion)
{
    const int32_t root = DsList_Create();
    int32_t parent = root;
    for (int i = 0; i < 200000; ++i) {
        const int32_t child = DsList_Create();
        ScriptValue v = DsReal(child);
        DsList_Get(parent)->Add(&v);
        DsList_Get(parent)->Mark(0, DS_MARK_LIST);
        parent = child;
    }
    DsList_DestroyId(root);
    int32_t count = 0;
    void** slots = DsList_Table(&count);
    int live = 0;
    for (int32_t i = 0; i < count; ++i) live += slots[i] != nullptr;
    EXPECT_EQ(live, 0);
}

} // namespace dstable_test
