#include "Files/Support/Support_DsText.h"

#include <gtest/gtest.h>

#include <string>

#include "DsTestUtil.h"
#include "Files/Base/RefArray.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsPriority.h"
#include "Files/Support/Support_DsStack.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"
#include "support/ValueTestUtil.h"

namespace dstext_test {

class DsTextTest : public DsTest {};

// Takes a text made by a WriteText and frees it.
std::string Take(char* text)
{
    std::string s = text != nullptr ? text : "<null>";
    MemoryManager_Free(text);
    return s;
}

// A real with the given payload bits and kind (as the runner stores other kinds).
ScriptValue KindValue(uint32_t kind, int64_t payload)
{
    ScriptValue v;
    v.flags = 0;
    v.i64 = payload;
    v.kind = kind;
    return v;
}

// [[1, "x"], [2.5]] as an array value.
void MakeArray(TestValue& out)
{
    ScriptValue_SetUndefined(&out.v);
    TestValue one(1.0), x("x"), half(2.5);
    RefArray_SetElement(&out.v, &one.v, ArrayIndex(0, 0));
    RefArray_SetElement(&out.v, &x.v, ArrayIndex(0, 1));
    RefArray_SetElement(&out.v, &half.v, ArrayIndex(1, 0));
}

TEST_F(DsTextTest, PackedFormsAreByteExact)
{
    CDS_List list;
    ScriptValue one = DsReal(1), ab = DsText("ab");
    list.Add(&one);
    list.Add(&ab);
    EXPECT_EQ(Take(list.WriteText()), "2D0100000200000000000000000000000000F03F01000000020000006162");

    CDS_Grid grid;
    grid.Reset(2, 1);
    ScriptValue two = DsReal(2);
    DSGrid_SetCell(&grid, 0, 0, &one);
    DSGrid_SetCell(&grid, 1, 0, &two);
    EXPECT_EQ(Take(grid.WriteText()), "59020000020000000100000000000000000000000000F03F000000000000000000000040");

    CDS_Stack stack;
    EXPECT_EQ(Take(stack.WriteText()), "6500000000000000");

    CDS_Priority priority;
    ScriptValue x = DsText("x"), five = DsReal(5);
    priority.Add(&x, &five);
    EXPECT_EQ(Take(priority.WriteText()), "F501000001000000000000000000000000001440010000000100000078");

    // A queue writes every slot: the enqueued value and 15 unused real zeros.
    CDS_Queue queue;
    queue.Enqueue(&one);
    const std::string q = Take(queue.WriteText());
    std::string expected = "C9000000" "01000000" "00000000" "10000000" "00000000000000000000F03F";
    for (int i = 0; i < 15; ++i) expected += "000000000000000000000000";
    EXPECT_EQ(q, expected);
}

TEST_F(DsTextTest, MapTextsAreByteExact)
{
    struct Case {
        std::initializer_list<std::pair<ScriptValue, ScriptValue>> entries;
        int32_t buckets;
        const char* text;
    };
    const Case cases[] = {
        {{{DsText("a"), DsReal(1)}}, 4096, "1:61:3FF0"},
        {{{DsReal(2), DsText("x")}}, 4096, "2:40:78"},
        {{{DsText("a"), DsReal(1)}, {DsText("b"), DsReal(2)}}, 4096, "1:62:40,1:61:3FF0"},
        {{{DsReal(0), DsReal(-1.5)}}, 4096, "0::BFF8"},
        {{{DsText("k"), DsText("")}}, 16, "3:6B:"},
        {{}, 4096, ""},
    };
    for (const Case& c : cases) {
        CDS_HashMap map(c.buckets);
        for (const auto& [k, v] : c.entries) map.Add(&k, &v);
        EXPECT_EQ(Take(map.WriteText()), c.text);
        // Reading the text back and writing it again gives the same text.
        CDS_HashMap back(c.buckets);
        back.ReadText(c.text);
        EXPECT_EQ(Take(back.WriteText()), c.text);
    }
}

TEST_F(DsTextTest, EveryKindRoundTrips)
{
    TestValue arr;
    MakeArray(arr);
    const ScriptValue values[] = {DsReal(-0.25), DsText("héllo"), DsText(""), KindValue(KIND_INT64, 0),
                                  KindValue(KIND_INT32, 0), KindValue(KIND_UNDEFINED, 0), KindValue(KIND_PTR, 0)};

    CDS_Stack stack;
    CDS_Queue queue;
    CDS_List list;
    CDS_Priority priority;
    CDS_Grid grid;
    grid.Reset(4, 2);
    int i = 0;
    for (const ScriptValue& v : values) {
        stack.Push(&v);
        queue.Enqueue(&v);
        list.Add(&v);
        priority.Add(&v, &values[(i + 1) % 7]);
        DSGrid_SetCell(&grid, i % 4, i / 4, &v);
        ++i;
    }
    stack.Push(&arr.v);
    list.Add(&arr.v);
    queue.Dequeue();
    DSGrid_SetCell(&grid, 3, 1, &arr.v);

    auto roundTrip = [](auto& original, auto& fresh) {
        const std::string text = Take(original.WriteText());
        ASSERT_TRUE(fresh.ReadText(text.c_str(), false));
        EXPECT_EQ(Take(fresh.WriteText()), text);
    };
    CDS_Stack s2;
    CDS_Queue q2;
    CDS_List l2;
    CDS_Priority p2;
    CDS_Grid g2;
    roundTrip(stack, s2);
    roundTrip(queue, q2);
    roundTrip(list, l2);
    roundTrip(priority, p2);
    roundTrip(grid, g2);

    EXPECT_EQ(q2.Size(), queue.Size());
    EXPECT_STREQ(q2.Head()->str, "héllo");
    ASSERT_EQ(l2.Size(), 8);
    EXPECT_STREQ(l2.At(1)->str, "héllo");
    EXPECT_EQ(l2.At(2)->str, nullptr);   // an empty text reads back as a text without a block
    // Other kinds come back as their kind with a zero payload.
    EXPECT_EQ(l2.At(3)->Kind(), uint32_t(KIND_INT64));
    EXPECT_EQ(l2.At(3)->i64, 0);
    const ScriptValue* a = l2.At(7);
    ASSERT_EQ(a->Kind(), uint32_t(KIND_ARRAY));
    EXPECT_EQ(a->arr->owner, a);
    ASSERT_EQ(a->arr->rowCount, 2);
    EXPECT_STREQ(a->arr->rows[0].items[1].str, "x");
    EXPECT_EQ(a->arr->rows[1].items[0].real, 2.5);
    EXPECT_EQ(g2.m_width, 4);
    EXPECT_EQ(g2.m_height, 2);
}

TEST_F(DsTextTest, ATextOfAnotherFormChangesNothing)
{
    CDS_List list;
    ScriptValue seven = DsReal(7);
    list.Add(&seven);
    EXPECT_FALSE(list.ReadText("6500000000000000", false));   // a stack text
    EXPECT_FALSE(list.ReadText("", false));
    EXPECT_FALSE(list.ReadText(nullptr, false));
    ASSERT_EQ(list.Size(), 1);
    EXPECT_EQ(list.At(0)->real, 7.0);

    CDS_Grid grid;
    grid.Reset(1, 1);
    EXPECT_FALSE(grid.ReadText("2D01000000000000", false));
    EXPECT_EQ(grid.m_width, 1);
}

TEST_F(DsTextTest, DamagedCountsFailCleanly)
{
    CDS_List list;
    ScriptValue seven = DsReal(7);
    list.Add(&seven);
    CDS_Stack stack;
    stack.Push(&seven);
    CDS_Queue queue;
    queue.Enqueue(&seven);
    CDS_Grid grid;
    grid.Reset(1, 1);
    CDS_Priority priority;
    priority.Add(&seven, &seven);

    // Counts far beyond the bytes, negative counts, queue positions outside
    // their slots, sizes whose product overflows, arrays with huge counts.
    EXPECT_FALSE(list.ReadText("2D010000FFFFFF7F", false));
    EXPECT_FALSE(list.ReadText("2D010000FFFFFFFF", false));
    EXPECT_FALSE(list.ReadText("2D01000001000000" "02000000" "FFFFFF7F", false));
    EXPECT_FALSE(list.ReadText("2D01000001000000" "02000000" "01000000" "FFFFFF7F", false));
    EXPECT_FALSE(stack.ReadText("6500000000000010", false));
    EXPECT_FALSE(queue.ReadText("C9000000" "05000000" "00000000" "01000000" "00000000", false));
    EXPECT_FALSE(queue.ReadText("C9000000" "00000000" "01000000" "01000000" "00000000", false));
    EXPECT_FALSE(grid.ReadText("59020000" "00000100" "00000100", false));
    EXPECT_FALSE(grid.ReadText("59020000" "FFFFFFFF" "01000000", false));
    EXPECT_FALSE(priority.ReadText("F5010000" "01000000" "00000000", false));

    EXPECT_EQ(list.Size(), 1);
    EXPECT_EQ(list.At(0)->real, 7.0);
    EXPECT_EQ(stack.Size(), 1);
    EXPECT_EQ(queue.Size(), 1);
    EXPECT_EQ(grid.m_width, 1);
    EXPECT_EQ(priority.Size(), 1);

    // Arrays nested deeper than the limit are refused too.
    std::string deep = "2D01000001000000";
    for (int i = 0; i <= DS_TEXT_MAX_DEPTH; ++i) deep += "02000000" "01000000" "01000000";
    deep += "000000000000000000000000";
    EXPECT_FALSE(list.ReadText(deep.c_str(), false));
    EXPECT_EQ(list.Size(), 1);
}

TEST_F(DsTextTest, ATextThatStopsEarlyReadsZeros)
{
    // Two values announced, the second cut after its kind word: it reads real 0.
    CDS_List list;
    ASSERT_TRUE(list.ReadText("2D01000002000000" "00000000000000000000F03F" "000000", false));
    ASSERT_EQ(list.Size(), 2);
    EXPECT_EQ(list.At(0)->real, 1.0);
    EXPECT_EQ(list.At(1)->kind, uint32_t(KIND_REAL));
    EXPECT_EQ(list.At(1)->real, 0.0);

    // A string whose length runs past the end takes what is there.
    ASSERT_TRUE(list.ReadText("2D01000001000000" "01000000" "FF000000" "6162", false));
    EXPECT_STREQ(list.At(0)->str, "ab");
}

TEST_F(DsTextTest, LowerCaseDigitsReadTheSame)
{
    CDS_List list;
    ASSERT_TRUE(list.ReadText("2d0100000200000000000000000000000000f03f01000000020000006162", false));
    EXPECT_EQ(Take(list.WriteText()), "2D0100000200000000000000000000000000F03F01000000020000006162");
}

TEST_F(DsTextTest, MarksAreNotPartOfTheText)
{
    const int32_t mapId = DsMap_Create();
    const int32_t listId = DsList_Create();
    CDS_List* list = DsList_Get(listId);
    ScriptValue id = DsReal(mapId);
    list->Add(&id);
    list->Mark(0, DS_MARK_MAP);
    const std::string text = Take(list->WriteText());
    EXPECT_EQ(text, "2D010000" "01000000" "00000000" "0000000000000000");

    const int32_t copyId = DsList_Create();
    ASSERT_TRUE(DsList_Get(copyId)->ReadText(text.c_str(), false));
    EXPECT_EQ(DsList_Get(copyId)->At(0)->kind, uint32_t(KIND_REAL));
    DsList_DestroyId(copyId);
    EXPECT_NE(DsMap_Get(mapId), nullptr);   // the read list owned nothing

    // Reading over the owning list destroys what its marks named.
    ASSERT_TRUE(list->ReadText("2D01000000000000", false));
    EXPECT_EQ(DsMap_Get(mapId), nullptr);
}

TEST_F(DsTextTest, UnknownKindWordsReadAsUndefined)
{
    // Kind 9 and a kind word with a nesting mark: neither makes a value of an
    // unknown kind nor a mark.
    CDS_List list;
    ASSERT_TRUE(list.ReadText("2D01000002000000" "09000000" "00000040", false));
    ASSERT_EQ(list.Size(), 2);
    EXPECT_EQ(list.At(0)->kind, uint32_t(KIND_UNDEFINED));
    EXPECT_EQ(list.At(1)->kind, uint32_t(KIND_UNDEFINED));
}

TEST_F(DsTextTest, LegacyValues)
{
    // {kind, double, length, bytes}: a text takes the bytes, a real the double.
    const std::string text = "2D01000003000000"
                             "01000000" "0000000000000000" "02000000" "6869"
                             "00000000" "000000000000F83F" "03000000" "414243"
                             "05000000" "0000000000000000" "00000000";
    CDS_List list;
    ASSERT_TRUE(list.ReadText(text.c_str(), true));
    ASSERT_EQ(list.Size(), 3);
    EXPECT_STREQ(list.At(0)->str, "hi");
    EXPECT_EQ(list.At(1)->real, 1.5);
    EXPECT_EQ(list.At(2)->kind, uint32_t(KIND_UNDEFINED));
}

TEST_F(DsTextTest, ValuesThroughAByteStream)
{
    CByteStream s;
    ScriptValue v = DsText("ab");
    DsValue_Write(&s, &v);
    TestValue arr;
    MakeArray(arr);
    DsValue_Write(&s, &arr.v);
    s.SetPosition(0);
    TestValue a, b;
    DsValue_Read(&a.v, &s, false);
    DsValue_Read(&b.v, &s, false);
    EXPECT_STREQ(a->str, "ab");
    ASSERT_TRUE(b->IsArray());
    EXPECT_EQ(b->arr->owner, &b.v);
    EXPECT_EQ(b->arr->rows[0].length, 2);
}

TEST_F(DsTextTest, MapReading)
{
    CDS_HashMap map;
    map.ReadText("1:61:");
    ASSERT_EQ(map.Size(), 1);
    ScriptValue a = DsText("a");
    EXPECT_EQ(map.Find(&a)->value.kind, uint32_t(KIND_REAL));
    EXPECT_EQ(map.Find(&a)->value.real, 0.0);

    // The same key twice gives two entries; the empty text empties the map.
    map.ReadText("1:61:3FF0,1:61:40");
    EXPECT_EQ(map.Size(), 2);
    EXPECT_EQ(map.Find(&a)->value.real, 1.0);
    map.ReadText("");
    EXPECT_EQ(map.Size(), 0);

    // A real key with more than 16 digits keeps the first 16; strings with a
    // lone last digit drop it; malformed texts never read past their end.
    map.ReadText("0:3FF00000000000000001:40");
    ScriptValue one = DsReal(1);
    ASSERT_NE(map.Find(&one), nullptr);
    EXPECT_EQ(map.Find(&one)->value.real, 2.0);
    map.ReadText("3:616:626");
    EXPECT_STREQ(map.FindFirst()->str, "a");
    EXPECT_STREQ(map.Find(&a)->value.str, "b");
    for (const char* bad : {"1", "1:", "3:6", ":", ",,,", "2:zz:y", "1:61", "9:"}) {
        map.ReadText(bad);
        EXPECT_LE(map.Size(), 1) << bad;
    }
}

TEST_F(DsTextTest, MapReadLeavesNestedStructuresAlone)
{
    const int32_t listId = DsList_Create();
    CDS_HashMap map;
    ScriptValue key = DsText("l");
    map.AddNested(&key, listId, DS_MARK_LIST);
    EXPECT_EQ(Take(map.WriteText()), "1:6C:");
    map.ReadText("");
    EXPECT_NE(DsList_Get(listId), nullptr);
}

} // namespace dstext_test
