#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "Files/Base/RefArray.h"
#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "support/ValueTestUtil.h"

namespace {

// Collects console output as one text.
class VariableListTestConsole : public tagIConsole {
public:
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)))
    {
        char buf[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buf, sizeof(buf), format, args);
        va_end(args);
        text += buf;
    }
    std::string text;
};

std::string VariableListTest_Print(const ScriptValue* v)
{
    VariableListTestConsole console;
    Console_PrintValue(&console, v);
    return console.text;
}

// Fills `v` (released first) with an array of the given row lengths whose
// element [r, c] is r * 100 + c.
void VariableListTest_MakeArray(ScriptValue* v, std::initializer_list<int> rowLengths)
{
    ScriptValue_Free(v);
    ScriptValue_SetUndefined(v);
    int r = 0;
    for (int length : rowLengths) {
        for (int c = 0; c < length; ++c) {
            ScriptValue cell;
            ScriptValue_SetReal(&cell, r * 100 + c);
            ScriptValue_Assign(v, &cell, ArrayIndex(r, c));
        }
        ++r;
    }
}

// Sends the debug console to a file for the test's lifetime.
class VariableListTest_DebugCapture {
public:
    VariableListTest_DebugCapture()
    {
        std::snprintf(path, sizeof(path), "%s/variablelist_debug_%d.txt",
                      ::testing::TempDir().c_str(), static_cast<int>(::getpid()));
        std::remove(path);
        saved = g_DebugOutputFileName;
        g_DebugOutputFileName = path;
    }
    ~VariableListTest_DebugCapture()
    {
        g_DebugOutputFileName = saved;
        std::remove(path);
    }
    std::string Text() const
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    char path[512];
    char* saved;
};

size_t VariableListTest_Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

} // namespace

TEST(VariableList, GetOfAbsentIdFollowsTheUnsetVariableOption)
{
    CVariableList list;
    TestValue out;
    ArrayIndexError.flag = 1;
    g_NoInstanceFlag = true;
    EXPECT_TRUE(list.Get(100001, ARRAY_INDEX_NONE, &out));
    EXPECT_TRUE(out->IsReal());
    EXPECT_EQ(out->real, 0.0);
    EXPECT_EQ(ArrayIndexError.flag, 0);
    EXPECT_FALSE(g_NoInstanceFlag);

    const bool saved = g_UnsetVariableIsError;
    g_UnsetVariableIsError = true;
    EXPECT_FALSE(list.Get(100001, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out->real, 12345678.9);
    g_UnsetVariableIsError = saved;
    EXPECT_EQ(list.Count(), 0);
}

TEST(VariableList, SetThenGetWholeValueAndElement)
{
    CVariableList list;
    TestValue five(5.0);
    list.Set(100003, ArrayIndex(1, 2), &five);   // makes an array
    TestValue out;
    ASSERT_TRUE(list.Get(100003, ArrayIndex(1, 2), &out));
    EXPECT_EQ(out->real, 5.0);
    // Out of range: not an error here, the interpreter reads the record.
    EXPECT_TRUE(list.Get(100003, ArrayIndex(0, 7), &out));
    EXPECT_EQ(out->real, 0.0);
    EXPECT_EQ(ArrayIndexError.flag, 1);
    ASSERT_TRUE(list.Get(100003, ARRAY_INDEX_NONE, &out));
    EXPECT_TRUE(out->IsArray());
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Contains(100003));
    EXPECT_FALSE(list.Contains(100004));
}

TEST(VariableList, IdsOfOneBucketChainNewestFirst)
{
    CVariableList list;
    TestValue one(1.0), two(2.0);
    list.Set(100000, ARRAY_INDEX_NONE, &one);   // 100000 % 64 == 32
    list.Set(100064, ARRAY_INDEX_NONE, &two);
    const int bucket = 100000 % CVariableList::BUCKETS;
    ASSERT_NE(list.buckets[bucket], nullptr);
    EXPECT_EQ(list.buckets[bucket]->id, 100064);
    ASSERT_NE(list.buckets[bucket]->nextInBucket, nullptr);
    EXPECT_EQ(list.buckets[bucket]->nextInBucket->id, 100000);
    EXPECT_EQ(list.all->id, 100064);
    EXPECT_EQ(list.Count(), 2);
    // Setting an existing id changes it in place.
    list.Set(100000, ARRAY_INDEX_NONE, &two);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Find(100000)->value.real, 2.0);
}

TEST(VariableList, ClearedEntriesAreReused)
{
    CVariableList list;
    TestValue text("held");
    list.Set(100010, ARRAY_INDEX_NONE, &text);
    SVariableEntry* first = list.Find(100010);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Contains(100010));
    SVariableEntry* again = list.FindOrAdd(100011);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->value.IsReal());
    EXPECT_EQ(again->value.real, 0.0);
}

TEST(VariableList, CopyFromIsDeep)
{
    CVariableList source;
    TestValue text("deep");
    TestValue arr;
    VariableListTest_MakeArray(&arr, {2});
    source.Set(100020, ARRAY_INDEX_NONE, &text);
    source.Set(100021, ARRAY_INDEX_NONE, &arr);

    CVariableList copy;
    TestValue stale(9.0);
    copy.Set(100099, ARRAY_INDEX_NONE, &stale);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_FALSE(copy.Contains(100099));

    const ScriptValue& t1 = source.Find(100020)->value;
    const ScriptValue& t2 = copy.Find(100020)->value;
    ASSERT_TRUE(t2.IsString());
    EXPECT_STREQ(t2.str, "deep");
    EXPECT_NE(t1.str, t2.str);

    const ScriptValue& a1 = source.Find(100021)->value;
    ScriptValue& a2 = copy.Find(100021)->value;
    ASSERT_TRUE(a2.IsArray());
    EXPECT_NE(a1.arr, a2.arr);
    EXPECT_EQ(a2.arr->owner, &a2);
    EXPECT_EQ(a2.arr->refCount, 1);
    // Writing the copy leaves the source alone.
    TestValue changed(77.0);
    copy.Set(100021, 1, &changed);
    EXPECT_EQ(a1.arr->rows[0].items[1].real, 1.0);
    EXPECT_EQ(a2.arr->rows[0].items[1].real, 77.0);

    copy.CopyFrom(copy);   // copying a list onto itself keeps it
    EXPECT_EQ(copy.Count(), 2);
}

TEST(VariableList, WriteThenReadKeepsValues)
{
    const int32_t idReal = CodeVariable_FindOrAdd("vlt_real");
    const int32_t idText = CodeVariable_FindOrAdd("vlt_text");
    const int32_t idArray = CodeVariable_FindOrAdd("vlt_array");
    const int32_t idInt = CodeVariable_FindOrAdd("vlt_int");
    const int32_t idNull = CodeVariable_FindOrAdd("vlt_null_text");

    CVariableList list;
    TestValue real(2.25), text("hello"), arr, i32, nullText;
    VariableListTest_MakeArray(&arr, {3, 2});
    ScriptValue_SetInt32(&i32.v, 99);
    ScriptValue_TakeString(&nullText.v, nullptr);
    list.Set(idReal, ARRAY_INDEX_NONE, &real);
    list.Set(idText, ARRAY_INDEX_NONE, &text);
    list.Set(idArray, ARRAY_INDEX_NONE, &arr);
    list.Set(idInt, ARRAY_INDEX_NONE, &i32);
    list.Set(idNull, ARRAY_INDEX_NONE, &nullText);

    CGrowBuffer buffer;
    list.Write(&buffer);

    CVariableList loaded;
    TestValue stale(1.0);
    loaded.Set(100077, ARRAY_INDEX_NONE, &stale);
    buffer.Seek(eBufferSeek_Start, 0);   // read from the start
    loaded.Read(&buffer);
    EXPECT_EQ(buffer.BytesLeft(), 0u);
    EXPECT_EQ(loaded.Count(), 5);
    EXPECT_FALSE(loaded.Contains(100077));

    EXPECT_EQ(loaded.Find(idReal)->value.real, 2.25);
    const ScriptValue& t = loaded.Find(idText)->value;
    ASSERT_TRUE(t.IsString());
    EXPECT_STREQ(t.str, "hello");
    const ScriptValue& n = loaded.Find(idNull)->value;
    ASSERT_TRUE(n.IsString());
    EXPECT_EQ(n.str, nullptr);

    const ScriptValue& a = loaded.Find(idArray)->value;
    ASSERT_TRUE(a.IsArray());
    ASSERT_NE(a.arr, nullptr);
    EXPECT_EQ(a.arr->refCount, 1);
    EXPECT_EQ(a.arr->owner, &a);
    ASSERT_EQ(a.arr->rowCount, 2);
    ASSERT_EQ(a.arr->rows[0].length, 3);
    ASSERT_EQ(a.arr->rows[1].length, 2);
    EXPECT_EQ(a.arr->rows[0].items[2].real, 2.0);
    EXPECT_EQ(a.arr->rows[1].items[1].real, 101.0);

    // The saved form keeps the kind of a 32-bit integer, not its number.
    const ScriptValue& i = loaded.Find(idInt)->value;
    EXPECT_EQ(i.Kind(), static_cast<uint32_t>(KIND_INT32));
    EXPECT_EQ(i.i64, 0);
}

TEST(VariableList, ReadSkipsUnknownNamesWithAWarning)
{
    const int32_t idKept = CodeVariable_FindOrAdd("vlt_kept");
    const int32_t idAlso = CodeVariable_FindOrAdd("vlt_also_kept");
    CGrowBuffer buffer;
    buffer.Write(eBuffer_S32, 3);
    buffer.WriteString("vlt_kept");
    TestValue seven(7.0);
    ScriptValue_Save(&buffer, &seven);
    buffer.WriteString("vlt_not_in_this_game");
    TestValue arr;
    VariableListTest_MakeArray(&arr, {2, 2});
    ScriptValue_Save(&buffer, &arr);
    buffer.WriteString("vlt_also_kept");
    TestValue word("after");
    ScriptValue_Save(&buffer, &word);

    VariableListTest_DebugCapture capture;
    CVariableList list;
    buffer.Seek(eBufferSeek_Start, 0);   // read from the start
    list.Read(&buffer);
    const std::string log = capture.Text();

    EXPECT_EQ(VariableListTest_Count(log, "WARNING: Load game failed to find variable \"vlt_not_in_this_game\"\n"), 1u)
        << log;
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Find(idKept)->value.real, 7.0);
    ASSERT_TRUE(list.Find(idAlso)->value.IsString());
    EXPECT_STREQ(list.Find(idAlso)->value.str, "after");
}

TEST(VariableList, ReadOfDamagedCountsStaysBounded)
{
    CGrowBuffer none;
    none.Write(eBuffer_S32, -5);
    CVariableList list;
    none.Seek(eBufferSeek_Start, 0);   // read from the start
    list.Read(&none);
    EXPECT_EQ(list.Count(), 0);

    // A count far beyond the data stops where the data ends.
    const int32_t id = CodeVariable_FindOrAdd("vlt_damaged");
    CGrowBuffer big;
    big.Write(eBuffer_S32, 2000000000);
    big.WriteString("vlt_damaged");
    big.Write(eBuffer_S32, KIND_ARRAY);
    big.Write(eBuffer_S32, 1000000000);   // row count beyond the data
    VariableListTest_DebugCapture capture;
    big.Seek(eBufferSeek_Start, 0);   // read from the start
    list.Read(&big);
    EXPECT_EQ(list.Count(), 1);
    const ScriptValue& a = list.Find(id)->value;
    ASSERT_TRUE(a.IsArray());
    EXPECT_EQ(a.arr->rowCount, 0);
}

TEST(VariableList, DumpPrintsNameIdAndValue)
{
    const int32_t id = CodeVariable_FindOrAdd("vlt_dumped");
    CVariableList list;
    TestValue v(4.0);
    list.Set(id, ARRAY_INDEX_NONE, &v);
    VariableListTestConsole console;
    list.Dump(&console);
    EXPECT_EQ(console.text, "vlt_dumped(" + std::to_string(id) + ") = 4\n");
}

TEST(ConsolePrintValue, ScalarKinds)
{
    TestValue three(3.0), half(2.5), negative(-7.0), big(1e12), text("hi"), undef, i32, i64;
    ScriptValue_SetInt32(&i32.v, -12);
    ScriptValue_SetInt64(&i64.v, 1234567890123LL);
    EXPECT_EQ(VariableListTest_Print(&three), "3");
    EXPECT_EQ(VariableListTest_Print(&half), "2.500000");
    EXPECT_EQ(VariableListTest_Print(&negative), "-7");
    EXPECT_EQ(VariableListTest_Print(&big), "1000000000000");
    EXPECT_EQ(VariableListTest_Print(&text), "\"hi\"");
    EXPECT_EQ(VariableListTest_Print(&undef), "undefined");
    EXPECT_EQ(VariableListTest_Print(&i32), "-12");
    EXPECT_EQ(VariableListTest_Print(&i64), "1234567890123");
}

TEST(ConsolePrintValue, ArraysShowThirtyRowsAndColumns)
{
    TestValue small;
    VariableListTest_MakeArray(&small, {2, 1});
    EXPECT_EQ(VariableListTest_Print(&small), "{ { 0 ,1},  { 100},   }");

    TestValue tall;
    std::initializer_list<int> rows = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                       1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    VariableListTest_MakeArray(&tall, rows);
    ASSERT_EQ(tall->arr->rowCount, 40);
    const std::string printed = VariableListTest_Print(&tall);
    EXPECT_EQ(VariableListTest_Count(printed, "},  "), 30u);
    EXPECT_NE(printed.find("{ 2900},   ... "), std::string::npos) << printed;
    EXPECT_EQ(printed.find("3000"), std::string::npos);

    TestValue wide;
    VariableListTest_MakeArray(&wide, {35});
    const std::string row = VariableListTest_Print(&wide);
    EXPECT_NE(row.find(" ,29 ... },  "), std::string::npos) << row;
    EXPECT_EQ(row.find(",30"), std::string::npos);
}

TEST(ScriptValueWrite, DebuggerForm)
{
    CGrowBuffer buffer;
    TestValue real(1.5), text("ab"), nullText, i32, i64, undef;
    ScriptValue_TakeString(&nullText.v, nullptr);
    ScriptValue_SetInt32(&i32.v, -3);
    ScriptValue_SetInt64(&i64.v, -4);
    ScriptValue_Write(&buffer, &real);
    ScriptValue_Write(&buffer, &text);
    ScriptValue_Write(&buffer, &nullText);
    ScriptValue_Write(&buffer, &i32);
    ScriptValue_Write(&buffer, &i64);
    ScriptValue_Write(&buffer, &undef);

    buffer.Seek(eBufferSeek_Start, 0);   // read from the start
    EXPECT_EQ(buffer.Read(eBuffer_U32), KIND_REAL);
    EXPECT_EQ(buffer.Read(eBuffer_F64), 1.5);
    EXPECT_EQ(buffer.Read(eBuffer_U32), KIND_STRING);
    EXPECT_EQ(buffer.Read(eBuffer_U32), 3.0);
    char* s = buffer.ReadString();
    EXPECT_STREQ(s, "ab");
    MemoryManager_Free(s);
    EXPECT_EQ(buffer.Read(eBuffer_U32), KIND_STRING);
    EXPECT_EQ(buffer.Read(eBuffer_U32), 7.0);
    s = buffer.ReadString();
    EXPECT_STREQ(s, "<null>");
    MemoryManager_Free(s);
    EXPECT_EQ(buffer.Read(eBuffer_U32), KIND_INT32);
    EXPECT_EQ(buffer.Read(eBuffer_S32), -3.0);
    EXPECT_EQ(buffer.Read(eBuffer_U32), KIND_INT64);
    EXPECT_EQ(static_cast<int64_t>(buffer.ReadU64()), -4);
    EXPECT_EQ(buffer.Read(eBuffer_U32), KIND_UNDEFINED);
    EXPECT_EQ(buffer.BytesLeft(), 0u);
}
