// The buffer pack: arrays, grids, lists, maps, priority queues, queues and
// stacks written into a runner buffer as byte records from an offset, and
// read back into an existing structure (arrays are returned).
//
// Untyped records tag every value with its buffer type (9 a double, 11 a
// text with its zero byte) and end with the byte 255 (arrays end each row
// but the last with 254; grids have a width and height head and no end).
// Typed records begin with a 32-bit count (grids: width and height) and hold
// every value in the one type the caller names, with no tags.
//
// A record only holds reals and texts: a value of another kind (or, in the
// typed form, one the caller's type does not take) is left out whole, and a
// typed count counts only what was written, so every reader rebuilds what
// its writer wrote. The readers always end: an untyped one at its end byte,
// at the buffer's end or after as many entries as the buffer has bytes, a
// typed one after at most as many values as bytes are left.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/foundation/Foundation_Internal.h"
#include "game/support/Support_Script.h"

namespace {

using qvx::Args;
using qvx::F::BuiltinFunction;
using qvx::Real;
using qvx::Value;

constexpr double kTypeU8 = 1;
constexpr double kTypeU32 = 5;
constexpr double kTypeDouble = 9;
constexpr double kTypeText = 11;
constexpr double kTypeLiteralText = 13;
constexpr double kEndByte = 255;
constexpr double kRowByte = 254;
constexpr double kCountLimit = 2147483648.0;

bool Pack_Storable(const Value& v)
{
    return v.IsReal() || v.IsString();
}

// Whether buffer_write takes the value in the type: texts for the two text
// types, reals for every other.
bool Pack_Fits(const Value& type, const Value& v)
{
    const double t = type.AsReal().d;
    return (t == kTypeText || t == kTypeLiteralText) ? v.IsString() : v.IsReal();
}

// One buffer the pack works on.
class CPack {
public:
    explicit CPack(const Value& buffer) : buffer(buffer) {}

    void Seek(const Value& offset) { Foundation_Call(qvx::F::buffer_seek, {buffer, 0, offset}); }
    Value Tell() { return Foundation_Call(qvx::F::buffer_tell, {buffer}); }
    Real Size() { return Foundation_Call(qvx::F::buffer_get_size, {buffer}).AsReal(); }
    void Write(const Value& type, const Value& v) { Foundation_Call(qvx::F::buffer_write, {buffer, type, v}); }
    Value Read(const Value& type) { return Foundation_Call(qvx::F::buffer_read, {buffer, type}); }

    // A tagged value; nothing for a value that is neither a real nor a text.
    void WriteTagged(const Value& v)
    {
        if (!Pack_Storable(v)) return;
        const double tag = v.IsString() ? kTypeText : kTypeDouble;
        Write(kTypeU8, tag);
        Write(tag, v);
    }

    // A typed count: a whole number below 2^31 and no larger than the bytes
    // left (every value takes one byte at least); 0 for anything else.
    int64_t ReadCount()
    {
        const double count = std::trunc(Read(kTypeU32).AsReal().d);
        if (!(count > 0 && count < kCountLimit)) return 0;
        const double left = Size().d - Tell().AsReal().d;
        if (!(left > 0)) return 0;
        return static_cast<int64_t>(std::min(count, left));
    }

    // The passes an untyped reader may make: one per byte of the buffer, so a
    // record without its end byte (an offset past the end, a wrap buffer)
    // still ends.
    int64_t PassLimit()
    {
        const double size = Size().d;
        return size > 0 ? static_cast<int64_t>(size) : 1;
    }

    // True when an untyped reader stops after an entry: at or past the end.
    bool AtEnd(Real size) { return !(Tell().AsReal() < size); }

private:
    Value buffer;
};

// Reads an untyped record of tagged entries until its end byte: `entry`
// reads the rest of an entry whose first tag it is given.
template <class Entry>
void Pack_ReadTaggedRecord(CPack& pack, const Value& offset, Entry entry)
{
    const Real size = pack.Size();
    const int64_t limit = pack.PassLimit();
    pack.Seek(offset);
    for (int64_t pass = 0; pass < limit; ++pass) {
        const Value tag = pack.Read(kTypeU8);
        if (tag.AsReal() == kEndByte) return;
        entry(tag);
        if (pack.AtEnd(size)) return;
    }
}

// The elements of an array row, of a list, or taken off a queue or stack.
std::vector<Value> Pack_ListValues(const Value& list)
{
    std::vector<Value> values;
    const Real n = Foundation_Call(qvx::F::ds_list_size, {list}).AsReal();
    for (Real i = 0; i < n; i += 1) values.push_back(Foundation_Call(qvx::F::ds_list_find_value, {list, i}));
    return values;
}

std::vector<Value> Pack_TakeQueue(const Value& queue)
{
    std::vector<Value> values;
    const Real n = qvx::Trunc(Foundation_Call(qvx::F::ds_queue_size, {queue}).AsReal());
    for (Real i = 0; i < n; i += 1) values.push_back(Foundation_Call(qvx::F::ds_queue_dequeue, {queue}));
    return values;
}

// Bottom first.
std::vector<Value> Pack_TakeStack(const Value& stack)
{
    std::vector<Value> values;
    const Real n = qvx::Trunc(Foundation_Call(qvx::F::ds_stack_size, {stack}).AsReal());
    for (Real i = 0; i < n; i += 1) values.push_back(Foundation_Call(qvx::F::ds_stack_pop, {stack}));
    std::reverse(values.begin(), values.end());
    return values;
}

struct SPackEntry {
    Value first;    // a map's key, a queue's value
    Value second;   // a map's value, a queue's priority
};

std::vector<SPackEntry> Pack_MapEntries(const Value& map)
{
    std::vector<SPackEntry> entries;
    const Real n = qvx::Trunc(Foundation_Call(qvx::F::ds_map_size, {map}).AsReal());
    Value key = Foundation_Call(qvx::F::ds_map_find_first, {map});
    for (Real i = 0; i < n; i += 1) {
        entries.push_back({key, Foundation_Call(qvx::F::ds_map_find_value, {map, key})});
        key = Foundation_Call(qvx::F::ds_map_find_next, {map, key});
    }
    return entries;
}

// Highest priority first; the queue is emptied.
std::vector<SPackEntry> Pack_TakePriority(const Value& queue)
{
    std::vector<SPackEntry> entries;
    const Real n = qvx::Trunc(Foundation_Call(qvx::F::ds_priority_size, {queue}).AsReal());
    for (Real i = 0; i < n; i += 1) {
        const Value value = Foundation_Call(qvx::F::ds_priority_find_max, {queue});
        const Value priority = Foundation_Call(qvx::F::ds_priority_find_priority, {queue, value});
        Foundation_Call(qvx::F::ds_priority_delete_max, {queue});
        entries.push_back({value, priority});
    }
    return entries;
}

// ---- Plain and typed value records (lists, queues, stacks) ----------------------------

Value Pack_WriteValues(const Value& buffer, const std::vector<Value>& values, const Value& offset)
{
    CPack pack(buffer);
    pack.Seek(offset);
    for (const Value& v : values) pack.WriteTagged(v);
    pack.Write(kTypeU8, kEndByte);
    return pack.Tell();
}

Value Pack_WriteValuesTyped(const Value& buffer, const std::vector<Value>& values, const Value& offset,
                            const Value& type)
{
    CPack pack(buffer);
    pack.Seek(offset);
    const auto count = std::count_if(values.begin(), values.end(), [&](const Value& v) { return Pack_Fits(type, v); });
    pack.Write(kTypeU32, static_cast<double>(count));
    for (const Value& v : values)
        if (Pack_Fits(type, v)) pack.Write(type, v);
    return pack.Tell();
}

// Reads a plain value record, handing each value to `add` (ds_list_add,
// ds_queue_enqueue, ds_stack_push).
void Pack_ReadValues(BuiltinFunction add, const Value& target, const Value& buffer, const Value& offset)
{
    CPack pack(buffer);
    Pack_ReadTaggedRecord(pack, offset, [&](const Value& tag) { Foundation_Call(add, {target, pack.Read(tag)}); });
}

void Pack_ReadValuesTyped(BuiltinFunction add, const Value& target, const Value& buffer, const Value& offset,
                          const Value& type)
{
    CPack pack(buffer);
    pack.Seek(offset);
    const int64_t n = pack.ReadCount();
    for (int64_t i = 0; i < n; ++i) Foundation_Call(add, {target, pack.Read(type)});
}

// ---- Entry records (maps, priority queues) --------------------------------------------

// Untyped: a map entry is two tagged values; a queue entry a tagged value and
// its priority as a bare double. An entry with a value the record cannot hold
// is left out whole.
Value Pack_WriteEntries(const Value& buffer, const std::vector<SPackEntry>& entries, const Value& offset,
                        bool taggedSecond)
{
    CPack pack(buffer);
    pack.Seek(offset);
    for (const SPackEntry& e : entries) {
        if (!Pack_Storable(e.first) || !(taggedSecond ? Pack_Storable(e.second) : e.second.IsReal())) continue;
        pack.WriteTagged(e.first);
        if (taggedSecond) {
            pack.WriteTagged(e.second);
        } else {
            pack.Write(kTypeDouble, e.second);
        }
    }
    pack.Write(kTypeU8, kEndByte);
    return pack.Tell();
}

// Typed: the count of entries both types take, then the two fields of each.
Value Pack_WriteEntriesTyped(const Value& buffer, const std::vector<SPackEntry>& entries, const Value& offset,
                             const Value& firstType, const Value& secondType)
{
    CPack pack(buffer);
    pack.Seek(offset);
    auto fits = [&](const SPackEntry& e) { return Pack_Fits(firstType, e.first) && Pack_Fits(secondType, e.second); };
    pack.Write(kTypeU32, static_cast<double>(std::count_if(entries.begin(), entries.end(), fits)));
    for (const SPackEntry& e : entries) {
        if (!fits(e)) continue;
        pack.Write(firstType, e.first);
        pack.Write(secondType, e.second);
    }
    return pack.Tell();
}

} // namespace

// ---- Arrays --------------------------------------------------------------------------------

// Each row's tagged elements, then 254 (another row follows) or 255.
QVX_SCRIPT(ArrayToBuffer)
{
    const Value array = Arg(1);
    CPack pack(Arg(0));
    const Real height = Call(F::array_height_2d, {array}).AsReal();
    pack.Seek(Arg(2));
    Slot rows(const_cast<ScriptValue*>(array.Raw()));
    for (Real i = 0; i < height; i += 1) {
        const Real length = Call(F::array_length_2d, {array, i}).AsReal();
        for (Real j = 0; j < length; j += 1) pack.WriteTagged(rows.At(ToInt(i), ToInt(j)));
        pack.Write(kTypeU8, i >= height - 1 ? kEndByte : kRowByte);
    }
    return pack.Tell();
}

// The row count, then per row its length and its elements, each after a
// byte that repeats the type.
QVX_SCRIPT(ArrayToBufferType)
{
    const Value array = Arg(1);
    const Value type = Arg(3);
    CPack pack(Arg(0));
    const Real height = Call(F::array_height_2d, {array}).AsReal();
    pack.Seek(Arg(2));
    pack.Write(kTypeU32, height);
    Slot rows(const_cast<ScriptValue*>(array.Raw()));
    for (Real i = 0; i < height; i += 1) {
        const Real length = Call(F::array_length_2d, {array, i}).AsReal();
        std::vector<Value> row;
        for (Real j = 0; j < length; j += 1) {
            Value v = rows.At(ToInt(i), ToInt(j));
            if (Pack_Fits(type, v)) row.push_back(std::move(v));
        }
        pack.Write(kTypeU32, static_cast<double>(row.size()));
        for (const Value& v : row) {
            pack.Write(kTypeU8, type);
            pack.Write(type, v);
        }
    }
    return pack.Tell();
}

// The array the record holds; a record that begins with its end byte gives
// the one-element array holding 0.
QVX_SCRIPT(BufferToArray)
{
    CPack pack(Arg(0));
    Value result;
    Slot array(result.Raw());
    array.SetAt(0, 0);
    int32_t row = 0;
    int32_t column = 0;
    const Real size = pack.Size();
    const int64_t limit = pack.PassLimit();
    pack.Seek(Arg(1));
    for (int64_t pass = 0; pass < limit; ++pass) {
        Value tag = pack.Read(kTypeU8);
        if (tag.AsReal() == kEndByte) break;
        bool ended = false;
        while (tag.AsReal() == kRowByte && pack.Tell().AsReal() != size && ++pass < limit) {
            ++row;
            column = 0;
            tag = pack.Read(kTypeU8);
            if (tag.AsReal() == kEndByte) {
                ended = true;
                break;
            }
        }
        if (ended) break;
        array.SetAt(row, column, pack.Read(tag));
        ++column;
        if (pack.AtEnd(size)) break;
    }
    return result;
}

// Each element is read in the type of its own tag byte; the type argument is
// not needed. Undefined when the record holds no element.
QVX_SCRIPT(BufferToArrayType)
{
    CPack pack(Arg(0));
    pack.Seek(Arg(1));
    Value result;
    Slot array(result.Raw());
    const int64_t height = pack.ReadCount();
    for (int64_t i = 0; i < height; ++i) {
        const int64_t length = pack.ReadCount();
        for (int64_t j = 0; j < length; ++j) {
            const Value tag = pack.Read(kTypeU8);
            array.SetAt(i, j, pack.Read(tag));
        }
    }
    return result;
}

// ---- Grids ------------------------------------------------------------------------------

namespace {

// The head and cells of a grid, row by row; tagged when `type` is undefined.
Value Pack_WriteGrid(const Value& buffer, const Value& grid, const Value& offset, const Value* type)
{
    CPack pack(buffer);
    const Real width = Foundation_Call(qvx::F::ds_grid_width, {grid}).AsReal();
    const Real height = Foundation_Call(qvx::F::ds_grid_height, {grid}).AsReal();
    pack.Seek(offset);
    pack.Write(kTypeU32, width);
    pack.Write(kTypeU32, height);
    for (Real y = 0; y < height; y += 1) {
        for (Real x = 0; x < width; x += 1) {
            const Value v = Foundation_Call(qvx::F::ds_grid_get, {grid, x, y});
            if (type == nullptr) {
                // Every cell keeps its place: one the record cannot hold is
                // written as the real 0.
                pack.WriteTagged(Pack_Storable(v) ? v : Value(0));
            } else {
                // A cell the type does not take keeps its place as that type's
            // empty value.
            pack.Write(*type, Pack_Fits(*type, v) ? v : Pack_Fits(*type, Value("")) ? Value("") : Value(0));
            }
        }
    }
    return pack.Tell();
}

// Resizes the grid to the record's head and fills every cell. A head with a
// side of 0 or less, or more cells than bytes are left, leaves the grid as
// it was.
void Pack_ReadGrid(const Value& grid, const Value& buffer, const Value& offset, const Value* type)
{
    CPack pack(buffer);
    pack.Seek(offset);
    const double width = std::trunc(pack.Read(kTypeU32).AsReal().d);
    const double height = std::trunc(pack.Read(kTypeU32).AsReal().d);
    if (!(width > 0 && height > 0)) return;
    const double left = pack.Size().d - pack.Tell().AsReal().d;
    if (!(width * height <= left)) return;
    Foundation_Call(qvx::F::ds_grid_resize, {grid, width, height});
    for (double y = 0; y < height; y += 1) {
        for (double x = 0; x < width; x += 1) {
            const Value v = type == nullptr ? pack.Read(pack.Read(kTypeU8)) : pack.Read(*type);
            Foundation_Call(qvx::F::ds_grid_set, {grid, x, y, v});
        }
    }
}

} // namespace

QVX_SCRIPT(GridToBuffer)
{
    return Pack_WriteGrid(Arg(0), Arg(1), Arg(2), nullptr);
}

QVX_SCRIPT(GridToBufferType)
{
    const Value type = Arg(3);
    return Pack_WriteGrid(Arg(0), Arg(1), Arg(2), &type);
}

QVX_SCRIPT(BufferToGrid)
{
    Pack_ReadGrid(Arg(0), Arg(1), Arg(2), nullptr);
    return Value();
}

QVX_SCRIPT(BufferToGridType)
{
    const Value type = Arg(3);
    Pack_ReadGrid(Arg(0), Arg(1), Arg(2), &type);
    return Value();
}

// ---- Lists, queues and stacks ----------------------------------------------------------------

QVX_SCRIPT(ListToBuffer)
{
    const std::vector<Value> values = Pack_ListValues(Arg(1));
    return Pack_WriteValues(Arg(0), values, Arg(2));
}

QVX_SCRIPT(ListToBufferType)
{
    const std::vector<Value> values = Pack_ListValues(Arg(1));
    return Pack_WriteValuesTyped(Arg(0), values, Arg(2), Arg(3));
}

// Head first; the queue is left empty.
QVX_SCRIPT(QueueToBuffer)
{
    const std::vector<Value> values = Pack_TakeQueue(Arg(1));
    return Pack_WriteValues(Arg(0), values, Arg(2));
}

QVX_SCRIPT(QueueToBufferType)
{
    const std::vector<Value> values = Pack_TakeQueue(Arg(1));
    return Pack_WriteValuesTyped(Arg(0), values, Arg(2), Arg(3));
}

// Bottom first; the stack is left empty.
QVX_SCRIPT(StackToBuffer)
{
    const std::vector<Value> values = Pack_TakeStack(Arg(1));
    return Pack_WriteValues(Arg(0), values, Arg(2));
}

QVX_SCRIPT(StackToBufferType)
{
    const std::vector<Value> values = Pack_TakeStack(Arg(1));
    return Pack_WriteValuesTyped(Arg(0), values, Arg(2), Arg(3));
}

// The readers append to the structure they are given (a stack gets the last
// value on top).
QVX_SCRIPT(BufferToList)
{
    Pack_ReadValues(F::ds_list_add, Arg(0), Arg(1), Arg(2));
    return Value();
}

QVX_SCRIPT(BufferToListType)
{
    Pack_ReadValuesTyped(F::ds_list_add, Arg(0), Arg(1), Arg(2), Arg(3));
    return Value();
}

QVX_SCRIPT(BufferToQueue)
{
    Pack_ReadValues(F::ds_queue_enqueue, Arg(0), Arg(1), Arg(2));
    return Value();
}

QVX_SCRIPT(BufferToQueueType)
{
    Pack_ReadValuesTyped(F::ds_queue_enqueue, Arg(0), Arg(1), Arg(2), Arg(3));
    return Value();
}

QVX_SCRIPT(BufferToStack)
{
    Pack_ReadValues(F::ds_stack_push, Arg(0), Arg(1), Arg(2));
    return Value();
}

QVX_SCRIPT(BufferToStackType)
{
    Pack_ReadValuesTyped(F::ds_stack_push, Arg(0), Arg(1), Arg(2), Arg(3));
    return Value();
}

// ---- Maps and priority queues ----------------------------------------------------------------

// In the map's own order of keys.
QVX_SCRIPT(mapToBuffer)
{
    return Pack_WriteEntries(Arg(0), Pack_MapEntries(Arg(1)), Arg(2), true);
}

// Key type, then value type.
QVX_SCRIPT(MapToBufferType)
{
    return Pack_WriteEntriesTyped(Arg(0), Pack_MapEntries(Arg(1)), Arg(2), Arg(3), Arg(4));
}

// Highest priority first; the queue is left empty.
QVX_SCRIPT(PriorityToBuffer)
{
    return Pack_WriteEntries(Arg(0), Pack_TakePriority(Arg(1)), Arg(2), false);
}

// Priority type, then value type; each entry holds its value first.
QVX_SCRIPT(PriorityToBufferType)
{
    return Pack_WriteEntriesTyped(Arg(0), Pack_TakePriority(Arg(1)), Arg(2), Arg(4), Arg(3));
}

// A key the map already holds keeps its value.
QVX_SCRIPT(BufferToMap)
{
    CPack pack(Arg(1));
    const Value map = Arg(0);
    Pack_ReadTaggedRecord(pack, Arg(2), [&](const Value& keyTag) {
        const Value key = pack.Read(keyTag);
        const Value value = pack.Read(pack.Read(kTypeU8));
        Foundation_Call(F::ds_map_add, {map, key, value});
    });
    return Value();
}

QVX_SCRIPT(BufferToMapType)
{
    CPack pack(Arg(1));
    pack.Seek(Arg(2));
    const int64_t n = pack.ReadCount();
    for (int64_t i = 0; i < n; ++i) {
        const Value key = pack.Read(Arg(3));
        const Value value = pack.Read(Arg(4));
        Call(F::ds_map_add, {Arg(0), key, value});
    }
    return Value();
}

QVX_SCRIPT(BufferToPriority)
{
    CPack pack(Arg(1));
    const Value queue = Arg(0);
    Pack_ReadTaggedRecord(pack, Arg(2), [&](const Value& tag) {
        const Value value = pack.Read(tag);
        const Value priority = pack.Read(kTypeDouble);
        Foundation_Call(F::ds_priority_add, {queue, value, priority});
    });
    return Value();
}

QVX_SCRIPT(BufferToPriorityType)
{
    CPack pack(Arg(1));
    pack.Seek(Arg(2));
    const int64_t n = pack.ReadCount();
    for (int64_t i = 0; i < n; ++i) {
        const Value value = pack.Read(Arg(4));
        const Value priority = pack.Read(Arg(3));
        Call(F::ds_priority_add, {Arg(0), value, priority});
    }
    return Value();
}
