#include "Files/Support/Support_DsList.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DsTestUtil.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsTable.h"

namespace dslist_test {

class DsListTest : public DsTest {};

std::string Describe(const CDS_List& l)
{
    std::string out;
    for (int32_t i = 0; i < l.Size(); ++i) {
        const ScriptValue* v = l.At(i);
        if (!out.empty()) out += ",";
        if (v->kind == KIND_STRING) out += std::string("\"") + v->str + "\"";
        else if (v->kind == KIND_REAL) out += std::to_string(v->real).substr(0, std::to_string(v->real).find('.'));
        else out += "?" + std::to_string(v->Kind());
    }
    return out;
}

void AddAll(CDS_List& l, std::initializer_list<ScriptValue> values)
{
    for (const ScriptValue& v : values) l.Add(&v);
}

TEST_F(DsListTest, CapacityGrowsBySixteenThenByAnEighth)
{
    CDS_List l;
    std::vector<int32_t> capacities;
    ScriptValue v = DsReal(1);
    for (int i = 0; i < 200; ++i) {
        l.Add(&v);
        if (capacities.empty() || capacities.back() != l.Capacity()) capacities.push_back(l.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{16, 32, 48, 64, 80, 96, 112, 128, 144, 162, 182, 204}));
}

TEST_F(DsListTest, InsertSetAndDeleteAtTheEdges)
{
    CDS_List l;
    AddAll(l, {DsReal(1), DsReal(2)});
    ScriptValue v = DsReal(9);
    l.Insert(2, &v);   // size: appends
    l.Insert(4, &v);   // size + 1: nothing
    l.Insert(-1, &v);
    EXPECT_EQ(Describe(l), "1,2,9");
    l.Insert(0, &v);
    EXPECT_EQ(Describe(l), "9,1,2,9");
    l.Delete(0);
    l.Delete(7);
    EXPECT_EQ(Describe(l), "1,2,9");
    EXPECT_EQ(l.m_values[3].kind, uint32_t(KIND_REAL));   // the vacated slot
    l.Replace(3, &v);
    EXPECT_EQ(l.Size(), 3);

    CDS_List fresh;
    fresh.Set(5, &v);
    EXPECT_EQ(fresh.Size(), 6);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fresh.At(i)->kind, uint32_t(KIND_REAL));
    for (int i = 0; i < 6; ++i) fresh.Set(i, &v);
    fresh.Clear();
    fresh.Set(5, &v);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fresh.At(i)->kind, uint32_t(KIND_UNDEFINED));
    fresh.Set(-1, &v);
    EXPECT_EQ(fresh.Size(), 6);
}

TEST_F(DsListTest, SetGivesThePreviousValue)
{
    CDS_List l;
    ScriptValue a = DsText("a"), b = DsText("b");
    l.Add(&a);
    ScriptValue out;
    l.Set(0, &b, &out);
    EXPECT_STREQ(out.str, "a");
    ScriptValue_Free(&out);
    l.Set(3, &b, &out);
    EXPECT_EQ(out.kind, uint32_t(KIND_UNDEFINED));
    EXPECT_STREQ(l.At(0)->str, "b");
}

TEST_F(DsListTest, FindIndexComparesInSinglePrecision)
{
    CDS_List l;
    AddAll(l, {DsText("x"), DsReal(0.10000000001), DsReal(0.1)});
    ScriptValue v = DsReal(0.1);
    EXPECT_EQ(l.FindIndex(&v), 1);
    ScriptValue s = DsText("x");
    EXPECT_EQ(l.FindIndex(&s), 0);
    ScriptValue none = DsText("y");
    EXPECT_EQ(l.FindIndex(&none), -1);
}

TEST_F(DsListTest, SortOrdersRealsBeforeStrings)
{
    CDS_List l;
    AddAll(l, {DsReal(3), DsText("b"), DsReal(1), DsText("a")});
    l.Sort(true);
    EXPECT_EQ(Describe(l), "1,3,\"a\",\"b\"");
    l.Sort(false);
    EXPECT_EQ(Describe(l), "\"b\",\"a\",3,1");

    // Equal under the precision: descending swaps them, ascending keeps them.
    CDS_List e;
    AddAll(e, {DsReal(1), DsReal(1.000000001)});
    e.Sort(true);
    EXPECT_EQ(e.At(0)->real, 1.0);
    e.Sort(false);
    EXPECT_EQ(e.At(0)->real, 1.000000001);
}

// The literal insertion sort: the reference for every sort result.
std::vector<int> ReferenceSortOrder(const std::vector<ScriptValue>& values, bool ascending)
{
    std::vector<int> order(values.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    for (size_t i = 1; i < order.size(); ++i) {
        for (size_t j = i; j > 0; --j) {
            const int c = DsValue_Compare(&values[size_t(order[j - 1])], &values[size_t(order[j])]);
            if (!(ascending ? c > 0 : c <= 0)) break;
            std::swap(order[j - 1], order[j]);
        }
    }
    return order;
}

TEST_F(DsListTest, FastSortMatchesTheInsertionSort)
{
    std::mt19937 rng(11);
    const char* texts[] = {"a", "b", "ab", "", "zz", "b"};
    for (double precision : {1e-08, 0.0, 0.5}) {
        g_DsPrecision = precision;
        for (int round = 0; round < 300; ++round) {
            const int n = 1 + int(rng() % (round % 10 == 0 ? 300 : 40));
            std::vector<ScriptValue> values;
            for (int i = 0; i < n; ++i) {
                ScriptValue v;
                v.flags = 0;
                const unsigned pick = rng() % 10;
                if (pick < 3) v = DsText(texts[rng() % 6]);
                else if (pick < 5) v = DsReal(double(rng() % 5));                    // many exact ties
                else if (pick < 6 && precision > 0.1) v = DsReal(double(rng() % 5) + 0.25);   // within 0.5
                else if (pick < 7 && round % 4 == 0) ScriptValue_SetUndefined(&v);   // a quarter take the slow path
                else if (pick < 7 && round % 4 == 1) v = DsReal(double(rng() % 3) * 4e-9);   // within 1e-08
                else if (pick < 7 && round % 4 == 2) v = DsReal(rng() % 2 ? 0.0 : -0.0);
                else v = DsReal(double(int(rng() % 2000) - 1000) / 8.0);
                v.flags = uint32_t(i);   // identifies the element after sorting
                values.push_back(v);
            }
            for (bool ascending : {true, false}) {
                CDS_List l;
                for (const ScriptValue& v : values) l.AddStored(&v);
                l.Sort(ascending);
                const std::vector<int> want = ReferenceSortOrder(values, ascending);
                for (int i = 0; i < n; ++i) {
                    ASSERT_EQ(l.At(i)->flags, uint32_t(want[size_t(i)]))
                        << "precision " << precision << " round " << round << " ascending " << ascending;
                }
            }
        }
    }
}

TEST_F(DsListTest, ShuffleDrawsTwoNumbersPerRound)
{
    CDS_List l;
    AddAll(l, {DsReal(1), DsReal(2), DsReal(3)});
    const uint64_t before = g_DsRandomDraws;
    l.Shuffle();
    EXPECT_EQ(g_DsRandomDraws - before, 48u);
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += l.At(i)->real;
    EXPECT_EQ(sum, 6.0);
    CDS_List empty;
    empty.Shuffle();
    EXPECT_EQ(g_DsRandomDraws - before, 48u);
}

TEST_F(DsListTest, MarksDestroyOnDestroyButNotOnCopy)
{
    const int32_t list = DsList_Create();
    const int32_t map = DsMap_Create();
    ScriptValue id = DsReal(map);
    DsList_Get(list)->Add(&id);
    ScriptValue* marked = DsList_Get(list)->Mark(0, DS_MARK_MAP);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->kind, KIND_REAL | DS_MARK_MAP);
    EXPECT_EQ(DsList_Get(list)->Mark(5, DS_MARK_MAP), nullptr);

    const int32_t copy = DsList_Create();
    DsList_Get(copy)->Add(&id);
    DsList_Get(copy)->CopyFrom(DsList_Get(list));   // its old content is not destroyed
    EXPECT_EQ(DsList_Get(copy)->At(0)->kind, KIND_REAL | DS_MARK_MAP);
    DsList_Get(copy)->CopyFrom(DsList_Get(copy));
    EXPECT_EQ(DsList_Get(copy)->Size(), 1);
    EXPECT_NE(DsMap_Get(map), nullptr);

    DsList_DestroyId(list);
    EXPECT_EQ(DsMap_Get(map), nullptr);
    DsList_DestroyId(copy);   // its mark names a map that is gone: skipped
    EXPECT_FALSE(TakeBadIdError());
}

TEST_F(DsListTest, DirectEntries)
{
    const int32_t list = DsList_Create();
    const int32_t map = DsMap_Create();
    DsList_AddInt64(list, 1234567890123ll);
    DsList_AddMap(list, map);
    CDS_List* l = DsList_Get(list);
    EXPECT_EQ(l->At(0)->kind, uint32_t(KIND_INT64));
    EXPECT_EQ(l->At(0)->i64, 1234567890123ll);
    EXPECT_EQ(l->At(1)->kind, KIND_REAL | DS_MARK_MAP);
    DsList_Clear(list);
    EXPECT_EQ(DsMap_Get(map), nullptr);
    DsList_AddMap(77, map);
    EXPECT_TRUE(TakeBadIdError());
    DsList_Clear(77);
    EXPECT_TRUE(TakeBadIdError());
}

TEST_F(DsListTest, StringsAreOwnedCopies)
{
    CDS_List l;
    char text[] = "abc";
    ScriptValue v = DsText(text);
    l.Add(&v);
    l.Insert(0, &v);
    l.Set(2, &v);
    text[0] = 'X';
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(l.At(i)->str, "abc");
    // An element inserted into its own list.
    l.Insert(1, l.At(0));
    EXPECT_STREQ(l.At(1)->str, "abc");
    EXPECT_NE(l.At(1)->str, l.At(0)->str);
    // An element added to its own list while the list grows (the block moves).
    CDS_List full;
    ScriptValue t = DsText("t");
    for (int i = 0; i < 16; ++i) full.Add(&t);
    full.Add(full.At(3));
    full.Insert(0, full.At(5));
    full.Set(40, full.At(7));
    for (int i : {16, 0, 40}) EXPECT_STREQ(full.At(i)->str, "t");
}

} // namespace dslist_test
