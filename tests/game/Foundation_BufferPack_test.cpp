// The buffer pack: the byte records its writers put into buffers and the
// structures its readers rebuild from them, also from damaged records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Code/Code_Runtime.h"
#include "game/GameHarness.h"

using qvx::Value;

namespace {

std::string PackText(const Value& v)
{
    char* text = ScriptValue_ToNewText(v.Raw());
    std::string out = text != nullptr ? text : "";
    Runtime_Free(text);
    return out;
}

constexpr double kFixed = 0, kGrow = 1;

} // namespace

class FoundationBufferPackTest : public GameHarnessTest {
protected:
    Value Buffer(double size, double kind = kGrow) { return CallBuiltin("buffer_create", {size, kind, 1}); }

    std::vector<uint8_t> Bytes(const Value& buffer, int from, int count)
    {
        std::vector<uint8_t> out;
        for (int i = 0; i < count; ++i)
            out.push_back(static_cast<uint8_t>(CallBuiltin("buffer_peek", {buffer, from + i, 1}).AsReal().d));
        return out;
    }

    // A list of values, and a list's values in their text form.
    Value List(std::initializer_list<Value> values)
    {
        const Value list = CallBuiltin("ds_list_create");
        for (const Value& v : values) CallBuiltin("ds_list_add", {list, v});
        return list;
    }
    std::vector<std::string> Texts(const char* size, const char* find, const Value& ds)
    {
        std::vector<std::string> out;
        const int n = qvx::ToInt(CallBuiltin(size, {ds}).AsReal());
        for (int i = 0; i < n; ++i) out.push_back(PackText(CallBuiltin(find, {ds, i})) + (CallBuiltin(find, {ds, i}).IsString() ? "$" : ""));
        return out;
    }
    std::vector<std::string> ListTexts(const Value& list) { return Texts("ds_list_size", "ds_list_find_value", list); }
};

TEST_F(FoundationBufferPackTest, ListRecordsHaveTheirStatedBytes)
{
    Start();
    const Value buffer = Buffer(64);
    EXPECT_EQ(CallScript("ListToBuffer", {buffer, List({3, "ab"}), 0}).AsReal().d, 14);
    EXPECT_EQ(Bytes(buffer, 0, 14), (std::vector<uint8_t>{0x09, 0, 0, 0, 0, 0, 0, 0x08, 0x40, 0x0B, 0x61, 0x62, 0, 0xFF}));

    const Value typed = Buffer(64);
    for (int i = 0; i < 10; ++i) CallBuiltin("buffer_poke", {typed, i, 1, 0xAA});
    EXPECT_EQ(CallScript("ListToBufferType", {typed, List({1, 2}), 10, 5}).AsReal().d, 22);
    EXPECT_EQ(Bytes(typed, 0, 22), (std::vector<uint8_t>{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA,
                                                        2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));

    // Empty lists; a fractional offset is truncated.
    EXPECT_EQ(CallScript("ListToBuffer", {buffer, List({}), 0}).AsReal().d, 1);
    EXPECT_EQ(CallScript("ListToBufferType", {buffer, List({}), 2.9, 5}).AsReal().d, 6);
    // Values that are neither reals nor texts are left out whole, and the
    // typed count counts what was written.
    Value array;
    qvx::Slot(array.Raw()).SetAt(0, 1);
    EXPECT_EQ(CallScript("ListToBuffer", {buffer, List({1, array, Value()}), 0}).AsReal().d, 10);
    EXPECT_EQ(CallScript("ListToBufferType", {buffer, List({"x", 7, 8}), 0, 5}).AsReal().d, 12);
    EXPECT_EQ(Bytes(buffer, 0, 4), (std::vector<uint8_t>{2, 0, 0, 0}));
    const Value back = CallBuiltin("ds_list_create");
    CallScript("BufferToListType", {back, buffer, 0, 5});
    EXPECT_EQ(ListTexts(back), (std::vector<std::string>{"7", "8"}));
}

TEST_F(FoundationBufferPackTest, EveryReaderRebuildsWhatItsWriterWrote)
{
    Start();
    const Value buffer = Buffer(16);

    // Lists, plain and typed, one after another.
    const Value list = List({1.5, "ab", -2});
    const Value next = CallScript("ListToBuffer", {buffer, list, 3});
    const Value end = CallScript("ListToBufferType", {buffer, List({"p", "q"}), next, 11});
    Value into = CallBuiltin("ds_list_create");
    CallScript("BufferToList", {into, buffer, 3});
    EXPECT_EQ(CallBuiltin("buffer_tell", {buffer}).AsReal().d, next.AsReal().d);
    CallScript("BufferToListType", {into, buffer, next, 11});
    EXPECT_EQ(CallBuiltin("buffer_tell", {buffer}).AsReal().d, end.AsReal().d);
    EXPECT_EQ(ListTexts(into), (std::vector<std::string>{"1.50", "ab$", "-2", "p$", "q$"}));

    // Queues keep head to tail, stacks their top.
    for (const bool typed : {false, true}) {
        const Value queue = CallBuiltin("ds_queue_create");
        for (double v : {4, 5, 6}) CallBuiltin("ds_queue_enqueue", {queue, v});
        CallScript(typed ? "QueueToBufferType" : "QueueToBuffer", {buffer, queue, 0, 9});
        EXPECT_EQ(CallBuiltin("ds_queue_size", {queue}).AsReal().d, 0);
        CallScript(typed ? "BufferToQueueType" : "BufferToQueue", {queue, buffer, 0, 9});
        EXPECT_EQ(CallBuiltin("ds_queue_dequeue", {queue}).AsReal().d, 4);
        EXPECT_EQ(CallBuiltin("ds_queue_size", {queue}).AsReal().d, 2);

        const Value stack = CallBuiltin("ds_stack_create");
        for (double v : {7, 8, 9}) CallBuiltin("ds_stack_push", {stack, v});
        CallScript(typed ? "StackToBufferType" : "StackToBuffer", {buffer, stack, 0, 9});
        EXPECT_EQ(CallBuiltin("ds_stack_size", {stack}).AsReal().d, 0);
        CallBuiltin("ds_stack_push", {stack, 1});
        CallScript(typed ? "BufferToStackType" : "BufferToStack", {stack, buffer, 0, 9});
        EXPECT_EQ(CallBuiltin("ds_stack_size", {stack}).AsReal().d, 4);
        EXPECT_EQ(CallBuiltin("ds_stack_pop", {stack}).AsReal().d, 9);

        // Maps keep the keys they had; priority queues their priorities.
        const Value map = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_add", {map, "ab", 1.5});
        CallBuiltin("ds_map_add", {map, 3, "c"});
        if (typed) {
            CallBuiltin("ds_map_add", {map, "only", "texts"});
            EXPECT_EQ(CallScript("MapToBufferType", {buffer, map, 0, 11, 11}).AsReal().d, 4 + 5 + 6);
            const Value copy = CallBuiltin("ds_map_create");
            CallScript("BufferToMapType", {copy, buffer, 0, 11, 11});
            EXPECT_EQ(CallBuiltin("ds_map_size", {copy}).AsReal().d, 1);
            EXPECT_EQ(PackText(CallBuiltin("ds_map_find_value", {copy, "only"})), "texts");
        } else {
            CallScript("mapToBuffer", {buffer, map, 0});
            const Value copy = CallBuiltin("ds_map_create");
            CallBuiltin("ds_map_add", {copy, "ab", 9});
            CallScript("BufferToMap", {copy, buffer, 0});
            EXPECT_EQ(CallBuiltin("ds_map_size", {copy}).AsReal().d, 2);
            EXPECT_EQ(CallBuiltin("ds_map_find_value", {copy, "ab"}).AsReal().d, 9);
            EXPECT_EQ(PackText(CallBuiltin("ds_map_find_value", {copy, 3})), "c");
        }

        const Value pq = CallBuiltin("ds_priority_create");
        CallBuiltin("ds_priority_add", {pq, "low", 1});
        CallBuiltin("ds_priority_add", {pq, "high", 2.5});
        CallScript(typed ? "PriorityToBufferType" : "PriorityToBuffer", {buffer, pq, 0, 9, 11});
        EXPECT_EQ(CallBuiltin("ds_priority_size", {pq}).AsReal().d, 0);
        CallScript(typed ? "BufferToPriorityType" : "BufferToPriority", {pq, buffer, 0, 9, 11});
        EXPECT_EQ(CallBuiltin("ds_priority_size", {pq}).AsReal().d, 2);
        EXPECT_EQ(PackText(CallBuiltin("ds_priority_find_max", {pq})), "high");
        EXPECT_EQ(CallBuiltin("ds_priority_find_priority", {pq, "high"}).AsReal().d, 2.5);
    }

    // Grids into a grid of another size.
    const Value grid = CallBuiltin("ds_grid_create", {3, 2});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) CallBuiltin("ds_grid_set", {grid, x, y, x + 10 * y});
    CallBuiltin("ds_grid_set", {grid, 2, 1, "s"});
    for (const bool typed : {false, true}) {
        const Value back = CallBuiltin("ds_grid_create", {10, 10});
        if (typed) {
            CallBuiltin("ds_grid_set", {grid, 2, 1, 21});
            EXPECT_EQ(CallScript("GridToBufferType", {buffer, grid, 0, 9}).AsReal().d, 8 + 6 * 8);
            CallScript("BufferToGridType", {back, buffer, 0, 9});
        } else {
            EXPECT_EQ(CallScript("GridToBuffer", {buffer, grid, 0}).AsReal().d, 8 + 5 * 9 + 3);
            CallScript("BufferToGrid", {back, buffer, 0});
        }
        EXPECT_EQ(CallBuiltin("ds_grid_width", {back}).AsReal().d, 3);
        EXPECT_EQ(CallBuiltin("ds_grid_height", {back}).AsReal().d, 2);
        EXPECT_EQ(CallBuiltin("ds_grid_get", {back, 1, 1}).AsReal().d, 11);
        EXPECT_EQ(PackText(CallBuiltin("ds_grid_get", {back, 2, 1})), typed ? "21" : "s");
    }
}

TEST_F(FoundationBufferPackTest, ArrayRecordsKeepRowsAndKinds)
{
    Start();
    const Value buffer = Buffer(8);
    Value array;
    qvx::Slot rows(array.Raw());
    rows.SetAt(0, 0, 1);
    rows.SetAt(0, 1, "ab");
    rows.SetAt(1, 0, 2.5);
    EXPECT_EQ(CallScript("ArrayToBuffer", {buffer, array, 0}).AsReal().d, 24);
    EXPECT_EQ(Bytes(buffer, 0, 24), (std::vector<uint8_t>{0x09, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x0B, 0x61, 0x62, 0,
                                                          0xFE, 0x09, 0, 0, 0, 0, 0, 0, 0x04, 0x40, 0xFF}));
    Value back = CallScript("BufferToArray", {buffer, 0});
    qvx::Slot got(back.Raw());
    EXPECT_EQ(got.At(0, 0).AsReal().d, 1);
    EXPECT_EQ(PackText(got.At(0, 1)), "ab");
    EXPECT_EQ(got.At(1, 0).AsReal().d, 2.5);
    EXPECT_EQ(CallBuiltin("array_height_2d", {back}).AsReal().d, 2);

    Value typed;
    qvx::Slot typedRows(typed.Raw());
    typedRows.SetAt(0, 0, 1);
    typedRows.SetAt(0, 1, 2);
    typedRows.SetAt(1, 0, 3);
    EXPECT_EQ(CallScript("ArrayToBufferType", {buffer, typed, 0, 5}).AsReal().d, 27);
    EXPECT_EQ(Bytes(buffer, 0, 27), (std::vector<uint8_t>{2, 0, 0, 0, 2, 0, 0, 0, 5, 1, 0, 0, 0, 5, 2, 0, 0, 0, 1,
                                                          0, 0, 0, 5, 3, 0, 0, 0}));
    Value typedBack = CallScript("BufferToArrayType", {buffer, 0, 11});
    EXPECT_EQ(qvx::Slot(typedBack.Raw()).At(1, 0).AsReal().d, 3);

    // Not an array: nothing (plain) or a row count of 0 (typed).
    EXPECT_EQ(CallScript("ArrayToBuffer", {buffer, 5, 3}).AsReal().d, 3);
    EXPECT_EQ(CallScript("ArrayToBufferType", {buffer, 5, 3, 5}).AsReal().d, 7);
    EXPECT_TRUE(CallScript("BufferToArrayType", {buffer, 3, 5}).IsUndefined());
    // A record that begins with its end byte.
    CallBuiltin("buffer_poke", {buffer, 0, 1, 255});
    Value empty = CallScript("BufferToArray", {buffer, 0});
    EXPECT_EQ(qvx::Slot(empty.Raw()).At(0).AsReal().d, 0);
}

// Records that never end as they should: the readers still stop, and a grid
// head of no size leaves the grid as it was.
TEST_F(FoundationBufferPackTest, DamagedRecordsEndAtTheBuffersEnd)
{
    Start();
    const Value fixed = Buffer(32, kFixed);
    for (int i = 0; i < 32; ++i) CallBuiltin("buffer_poke", {fixed, i, 1, 0});

    const Value list = CallBuiltin("ds_list_create");
    CallScript("BufferToList", {list, fixed, 100});   // past the end: one -3
    EXPECT_EQ(ListTexts(list), (std::vector<std::string>{"-3"}));
    CallScript("BufferToList", {list, fixed, 0});     // zero tags, no end byte
    EXPECT_LE(CallBuiltin("ds_list_size", {list}).AsReal().d, 33);
    Value array = CallScript("BufferToArray", {fixed, 40});
    EXPECT_EQ(qvx::Slot(array.Raw()).At(0).AsReal().d, -3);

    // A wrap buffer never reaches its size.
    const Value wrap = Buffer(16, 2);
    for (int i = 0; i < 16; ++i) CallBuiltin("buffer_poke", {wrap, i, 1, 0});
    const Value stack = CallBuiltin("ds_stack_create");
    CallScript("BufferToStack", {stack, wrap, 0});
    EXPECT_LE(CallBuiltin("ds_stack_size", {stack}).AsReal().d, 16);
    const Value map = CallBuiltin("ds_map_create");
    CallScript("BufferToMap", {map, wrap, 0});
    const Value pq = CallBuiltin("ds_priority_create");
    CallScript("BufferToPriority", {pq, wrap, 0});
    EXPECT_LE(CallBuiltin("ds_priority_size", {pq}).AsReal().d, 16);

    // Typed counts beyond the bytes left read no further than the buffer.
    CallBuiltin("buffer_poke", {fixed, 0, 5, 4000000000.0});
    const Value queue = CallBuiltin("ds_queue_create");
    CallScript("BufferToQueueType", {queue, fixed, 0, 1});
    EXPECT_EQ(CallBuiltin("ds_queue_size", {queue}).AsReal().d, 0);   // 2^31 and more: none
    CallBuiltin("buffer_poke", {fixed, 0, 5, 1000000});
    CallScript("BufferToQueueType", {queue, fixed, 0, 1});
    EXPECT_EQ(CallBuiltin("ds_queue_size", {queue}).AsReal().d, 28);
    Value rows = CallScript("BufferToArrayType", {fixed, 0, 5});
    EXPECT_LE(CallBuiltin("array_length_2d", {rows, 0}).AsReal().d, 28);

    // Grid heads of no size, or more cells than bytes.
    const Value grid = CallBuiltin("ds_grid_create", {2, 2});
    CallBuiltin("ds_grid_set", {grid, 1, 1, 7});
    CallBuiltin("buffer_poke", {fixed, 0, 5, 0});
    CallBuiltin("buffer_poke", {fixed, 4, 5, 3});
    CallScript("BufferToGrid", {grid, fixed, 0});
    CallScript("BufferToGridType", {grid, fixed, 100, 9});
    CallBuiltin("buffer_poke", {fixed, 0, 5, 1000});
    CallScript("BufferToGridType", {grid, fixed, 0, 1});
    EXPECT_EQ(CallBuiltin("ds_grid_width", {grid}).AsReal().d, 2);
    EXPECT_EQ(CallBuiltin("ds_grid_get", {grid, 1, 1}).AsReal().d, 7);
}
