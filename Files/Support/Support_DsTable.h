// Data structures by id: the six tables (map, list, stack, queue, grid,
// priority queue), the allocation and reuse of ids (lowest free first), the
// bad-id error, the comparison of stored values with its precision, the copy
// rules of stored values and the nesting marks through which a list or map
// owns other lists and maps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Files/Base/Value.h"

enum EDsKind : int32_t {
    DS_KIND_MAP = 1,
    DS_KIND_LIST = 2,
    DS_KIND_STACK = 3,
    DS_KIND_QUEUE = 4,
    DS_KIND_GRID = 5,
    DS_KIND_PRIORITY = 6,
};

// Nesting marks in the kind word of a stored real.
constexpr uint32_t DS_MARK_LIST = 0x40000000u;
constexpr uint32_t DS_MARK_MAP = 0x80000000u;
constexpr uint32_t DS_MARK_BITS = DS_MARK_LIST | DS_MARK_MAP;

// One table per kind: slot i holds the structure with id i, or null.
struct SDsTable {
    int32_t capacity;    // slots allocated
    void** objects;      // the slots
    int32_t count;       // slots handed out so far; never decreases
    // Creation stamp of the structure in each slot. A mark records the stamp
    // of the structure it names, so a mark left behind after that structure
    // died never destroys a newer structure that was given the same id.
    uint32_t* serials;
    uint32_t nextSerial;
    int32_t lowestFree;  // no null slot lies below this index
};

extern SDsTable g_DsMapTable;
extern SDsTable g_DsListTable;
extern SDsTable g_DsStackTable;
extern SDsTable g_DsQueueTable;
extern SDsTable g_DsGridTable;
extern SDsTable g_DsPriorityTable;

extern double g_DsPrecision;     // tolerance of DsValue_Compare, 1e-08 at start
extern uint8_t g_DsGridChecks;   // grid id and bounds checks on (1) or off (0)

// The table of a kind number 1..6, null for any other.
SDsTable* DsTable_OfKind(int32_t kind);
// Takes the lowest free id (the slot stays null until DsTable_Store).
int32_t DsTable_Reserve(SDsTable* table);
void DsTable_Store(SDsTable* table, int32_t id, void* object);
// Empties a slot; the id becomes free for the next creation of that kind.
void DsTable_Release(SDsTable* table, int32_t id);
inline void* DsTable_Find(const SDsTable* table, int32_t id)
{
    return (id >= 0 && id < table->count) ? table->objects[id] : nullptr;
}
// Empties every table and frees their slot arrays (tests and restarts of the
// test process only; the runner keeps its tables for the whole run).
void DsTable_ResetAll();

// Reports "Data structure with index does not exist." (not fatal).
void Ds_ReportBadIndex();
// The structure a lookup found, after the bad-id error when there is none.
template <typename T>
T* Ds_FoundOrReport(T* found)
{
    if (found == nullptr) Ds_ReportBadIndex();
    return found;
}
// Id and index arguments: rounded halves to even, or truncated toward zero.
// NaN and values outside 32 bits give INT32_MIN, which names nothing.
int32_t Ds_RoundIdSlow(double d);
inline int32_t Ds_RoundId(double d)
{
    // A whole number in range (what scripts nearly always pass) is its own
    // rounding.
#if defined(__x86_64__)
    // The truncating conversion gives INT32_MIN for NaN and anything out of
    // range, which then differs from d unless d is exactly -2^31.
    typedef double DsRoundPair __attribute__((vector_size(16)));
    const int32_t i = __builtin_ia32_cvttsd2si(DsRoundPair{d, 0.0});
    if (__builtin_expect(double(i) == d, 1)) return i;
#else
    if (__builtin_expect(d >= -2147483648.0 && d <= 2147483647.0, 1)) {
        const int32_t i = int32_t(d);
        if (__builtin_expect(double(i) == d, 1)) return i;
    }
#endif
    return Ds_RoundIdSlow(d);
}
int32_t Ds_TruncId(double d);

// ds_exists: 1 when id names a live structure of kind, else 0 (never an error).
double Ds_Exists(double id, double kind);
// ds_set_precision: g_DsPrecision = |x|.
void Ds_SetPrecision(double x);

// -1, 0 or 1: reals in single precision within g_DsPrecision, strings bytewise,
// reals before every other value; kind words are compared whole.
int32_t DsValue_CompareSlow(const ScriptValue* a, const ScriptValue* b);
inline int32_t DsValue_Compare(const ScriptValue* a, const ScriptValue* b)
{
    if (a->kind == KIND_REAL && b->kind == KIND_REAL) {
        const float d = float(a->real) - float(b->real);
        if (g_DsPrecision > (d < 0 ? -d : d)) return 0;
        return d < 0 ? -1 : 1;
    }
    return DsValue_CompareSlow(a, b);
}

// Float bits made to order as unsigned integers (finite floats; 0 and -0 alike).
inline uint32_t DsFloat_OrderBits(float f)
{
    uint32_t bits;
    __builtin_memcpy(&bits, &f, 4);
    if (f == 0.0f) bits = 0;
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}
inline float DsFloat_FromOrderBits(uint32_t u)
{
    const uint32_t bits = (u & 0x80000000u) ? u & 0x7FFFFFFFu : ~u;
    float f;
    __builtin_memcpy(&f, &bits, 4);
    return f;
}

// Makes a memory-manager block hold at least bytes (added bytes zero). A block
// that must move grows by half again at least, so a structure that grows by a
// fixed step costs linear time; its capacity still follows its own rule.
void* DsBlock_Reserve(void* block, size_t bytes);
template <typename T>
inline void DsBlock_Grow(T*& block, size_t bytes)
{
    block = static_cast<T*>(DsBlock_Reserve(block, bytes));
}

// The runner's random generator for the shuffles: its next value modulo |n|.
// Every draw is counted in g_DsRandomDraws (tests check the number of draws).
uint32_t DsRandom_Below(int32_t n);
extern uint64_t g_DsRandomDraws;

// ---- Stored values -------------------------------------------------------------
// Releases the slot's value and stores a copy of value (a string duplicated,
// an array shared). Safe when value aliases the slot.
void DsValue_StoreSlow(ScriptValue* slot, const ScriptValue* value);
inline void DsValue_Store(ScriptValue* slot, const ScriptValue* value)
{
    const uint32_t sk = slot->kind & KIND_MASK;
    const uint32_t vk = value->kind & KIND_MASK;
    static_assert(KIND_ARRAY == KIND_STRING + 1, "the two owning kinds are tested as one range");
    const bool slotOwns = sk - KIND_STRING <= KIND_ARRAY - KIND_STRING;
    if (__builtin_expect(vk == KIND_REAL && !slotOwns, 1)) {
        slot->real = value->real;
        slot->kind = value->kind;
        slot->flags = 0;
        return;
    }
    if (!slotOwns && (vk == KIND_REAL || vk == KIND_INT64 || vk == KIND_INT32 ||
                                                  vk == KIND_UNDEFINED || vk == KIND_PTR)) {
        // Payload bytes a kind leaves unused are stored as zero (texts write them).
        slot->i64 = vk == KIND_INT32 ? int64_t(uint32_t(value->i32)) : (vk == KIND_UNDEFINED ? 0 : value->i64);
        slot->kind = value->kind;
        slot->flags = 0;
        return;
    }
    DsValue_StoreSlow(slot, value);
}
// DsValue_Store for slots that mostly hold reals, as grid cells do: a real
// over a real takes one test of both kinds.
inline void DsValue_StoreOverReal(ScriptValue* slot, const ScriptValue* value)
{
    static_assert(KIND_REAL == 0, "a real's kind bits are all zero");
    static_assert(offsetof(ScriptValue, flags) == 8 && offsetof(ScriptValue, kind) == 12, "flags and kind form one word");
    // A plain real (no marks, flags 0) over a plain real: only the payload
    // changes. One 64-bit read of flags and kind, and no integer store that
    // could alias the caller's sizes and counts.
    uint64_t slotWord;
    __builtin_memcpy(&slotWord, reinterpret_cast<const char*>(slot) + 8, 8);
    if (__builtin_expect((slotWord | value->kind) == 0, 1)) {
        slot->real = value->real;
        return;
    }
    if (((slot->kind | value->kind) & KIND_MASK) == 0) {
        slot->real = value->real;
        slot->kind = value->kind;
        slot->flags = 0;
        return;
    }
    DsValue_Store(slot, value);
}
// Copies a value from one stored slot into a released one, keeping its marks
// and their stamp.
void DsValue_CopyStored(ScriptValue* dst, const ScriptValue* src);
// A copy for a script: the kind without mark bits.
void DsValue_CopyOut(ScriptValue* out, const ScriptValue* stored);
// Exchanges two stored values (marks travel with them).
void DsValue_Swap(ScriptValue* a, ScriptValue* b);
// After n values moved bitwise from the address oldBase to block: an array
// whose owning value moved follows it.
void DsValues_MovedSlow(ScriptValue* block, uintptr_t oldBase, int64_t n);
inline void DsValues_Moved(ScriptValue* block, uintptr_t oldBase, int64_t n)
{
    if (n == 1 && (block->kind & KIND_MASK) != KIND_ARRAY) return;   // one value holding no array
    DsValues_MovedSlow(block, oldBase, n);
}

// ---- Nesting marks -----------------------------------------------------------
// Marked: a real (low 16 bits of the kind 0) with DS_MARK_LIST or DS_MARK_MAP set.
inline bool DsValue_IsMarked(const ScriptValue* v)
{
    return (v->kind & 0xFFFFu) == 0 && (v->kind & DS_MARK_BITS) != 0;
}
// Sets a mark bit on a stored value and stamps it with the structure it names.
void DsValue_SetMark(ScriptValue* v, uint32_t mark);
// When v is marked, destroys the list or map it names (still the same
// structure, not one being cleared) and empties its slot; nested marks of that
// structure follow, without recursion, so trees and cycles of any depth go.
void DsValue_DestroyNested(const ScriptValue* v);
