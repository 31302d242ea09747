#include "Files/Support/Support_DsTable.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Files/Base/Common.h"
#include "Files/Base/RefArray.h"
#include "Files/Code/Code_Error.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsPriority.h"
#include "Files/Support/Support_DsStack.h"
#include "Platform/MemoryManager.h"

SDsTable g_DsMapTable{};
SDsTable g_DsListTable{};
SDsTable g_DsStackTable{};
SDsTable g_DsQueueTable{};
SDsTable g_DsGridTable{};
SDsTable g_DsPriorityTable{};

double g_DsPrecision = 1e-08;
uint8_t g_DsGridChecks = 1;

SDsTable* DsTable_OfKind(int32_t kind)
{
    switch (kind) {
    case DS_KIND_MAP: return &g_DsMapTable;
    case DS_KIND_LIST: return &g_DsListTable;
    case DS_KIND_STACK: return &g_DsStackTable;
    case DS_KIND_QUEUE: return &g_DsQueueTable;
    case DS_KIND_GRID: return &g_DsGridTable;
    case DS_KIND_PRIORITY: return &g_DsPriorityTable;
    default: return nullptr;
    }
}

int32_t DsTable_Reserve(SDsTable* table)
{
    // The lowest null slot below count; lowestFree only skips slots known to be taken.
    for (int32_t i = table->lowestFree; i < table->count; ++i) {
        if (table->objects[i] == nullptr) {
            table->lowestFree = i;
            return i;
        }
    }
    table->lowestFree = table->count;
    const int32_t id = table->count;
    if (id >= table->capacity) {
        const int32_t capacity = id + 16;
        DsBlock_Grow(table->objects, sizeof(void*) * size_t(capacity));
        DsBlock_Grow(table->serials, sizeof(uint32_t) * size_t(capacity));
        table->capacity = capacity;
    }
    table->count = id + 1;
    return id;
}

void* DsBlock_Reserve(void* block, size_t bytes)
{
    const size_t have = MemoryManager_Size(block);
    if (have >= bytes) return block;
    const size_t grown = have + have / 2;
    return MemoryManager_ReAlloc(block, grown > bytes ? grown : bytes, __FILE__, __LINE__);
}

void DsTable_Store(SDsTable* table, int32_t id, void* object)
{
    table->objects[id] = object;
    if (++table->nextSerial == 0) table->nextSerial = 1;   // stamp 0 means "any"
    table->serials[id] = table->nextSerial;
}

void DsTable_Release(SDsTable* table, int32_t id)
{
    if (id < 0 || id >= table->count) return;
    table->objects[id] = nullptr;
    if (id < table->lowestFree) table->lowestFree = id;
}

void DsTable_ResetAll()
{
    for (int32_t kind = DS_KIND_MAP; kind <= DS_KIND_PRIORITY; ++kind) {
        SDsTable* table = DsTable_OfKind(kind);
        for (int32_t id = 0; id < table->count; ++id) {
            void* object = table->objects[id];
            if (object == nullptr) continue;
            table->objects[id] = nullptr;
            switch (kind) {
            case DS_KIND_MAP: DsMap_DeleteObject(static_cast<CDS_HashMap*>(object)); break;
            case DS_KIND_LIST: delete static_cast<CDS_List*>(object); break;
            case DS_KIND_STACK: delete static_cast<CDS_Stack*>(object); break;
            case DS_KIND_QUEUE: delete static_cast<CDS_Queue*>(object); break;
            case DS_KIND_GRID: DsGrid_DeleteObject(static_cast<CDS_Grid*>(object)); break;
            case DS_KIND_PRIORITY: delete static_cast<CDS_Priority*>(object); break;
            default: break;
            }
        }
        MemoryManager_Free(table->objects);
        MemoryManager_Free(table->serials);
        *table = SDsTable{};
    }
}

void Ds_ReportBadIndex() { CodeError_ReportRuntime("Data structure with index does not exist.", false); }

int32_t Ds_RoundIdSlow(double d)
{
    const double r = std::nearbyint(d);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return INT32_MIN;
    return int32_t(r);
}

int32_t Ds_TruncId(double d)
{
    const double r = std::trunc(d);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return INT32_MIN;
    return int32_t(r);
}

double Ds_Exists(double id, double kind)
{
    const SDsTable* table = DsTable_OfKind(Ds_RoundId(kind));
    if (table == nullptr) return 0.0;
    return DsTable_Find(table, Ds_RoundId(id)) != nullptr ? 1.0 : 0.0;
}

void Ds_SetPrecision(double x) { g_DsPrecision = std::fabs(x); }

uint64_t g_DsRandomDraws = 0;

uint32_t DsRandom_Below(int32_t n)
{
    ++g_DsRandomDraws;
    return uint32_t(Random_Below(n));
}

int32_t DsValue_CompareSlow(const ScriptValue* a, const ScriptValue* b)
{
    if (a->kind == KIND_STRING && b->kind == KIND_STRING) {
        if (a->str == nullptr || b->str == nullptr) return 1;
        const int c = std::strcmp(a->str, b->str);   // unsigned bytes
        return c == 0 ? 0 : (c < 0 ? -1 : 1);
    }
    if (a->kind == KIND_REAL) return -1;
    if (a->kind == KIND_PTR && b->kind == KIND_PTR) return a->ptr == b->ptr ? 0 : 1;
    return 1;
}

// ---- Stored values -------------------------------------------------------------

namespace {

// The array a value holds, or null.
inline SRefArray* DsValueArray(const ScriptValue* v) { return v->Kind() == KIND_ARRAY ? v->arr : nullptr; }

} // namespace

void DsValue_StoreSlow(ScriptValue* slot, const ScriptValue* value)
{
    if (slot == value) return;
    ScriptValue copy;
    copy.flags = 0;
    copy.i64 = 0;   // payload bytes the kind leaves unused stay zero
    ScriptValue_Copy(&copy, value);   // before the release, so an alias stays valid
    ScriptValue_Free(slot);
    *slot = copy;
    slot->flags = 0;
    if (SRefArray* a = DsValueArray(slot); a != nullptr && a->owner == &copy) a->owner = slot;
}

void DsValue_CopyStored(ScriptValue* dst, const ScriptValue* src)
{
    ScriptValue_Copy(dst, src);
    dst->flags = src->flags;
}

void DsValue_CopyOut(ScriptValue* out, const ScriptValue* stored)
{
    ScriptValue_Copy(out, stored);
    out->kind &= ~DS_MARK_BITS;
}

void DsValue_Swap(ScriptValue* a, ScriptValue* b)
{
    if (a == b) return;
    // An array whose owning value is one of the two follows that value.
    SRefArray* ra = DsValueArray(a);
    SRefArray* rb = DsValueArray(b);
    if (ra != nullptr) {
        if (ra->owner == a) ra->owner = b;
        else if (ra->owner == b) ra->owner = a;
    }
    if (rb != nullptr && rb != ra) {
        if (rb->owner == a) rb->owner = b;
        else if (rb->owner == b) rb->owner = a;
    }
    const ScriptValue t = *a;
    *a = *b;
    *b = t;
}

void DsValues_MovedSlow(ScriptValue* block, uintptr_t oldBase, int64_t n)
{
    if (reinterpret_cast<uintptr_t>(block) == oldBase) return;
    for (int64_t i = 0; i < n; ++i) {
        SRefArray* a = DsValueArray(&block[i]);
        if (a != nullptr && reinterpret_cast<uintptr_t>(a->owner) == oldBase + uintptr_t(i) * sizeof(ScriptValue)) {
            a->owner = &block[i];
        }
    }
}

// ---- Nesting marks -----------------------------------------------------------

void DsValue_SetMark(ScriptValue* v, uint32_t mark)
{
    v->kind |= mark;
    v->flags = 0;
    if ((v->kind & KIND_MASK) != KIND_REAL) return;
    const SDsTable* table = (mark & DS_MARK_MAP) ? &g_DsMapTable : &g_DsListTable;
    const int32_t id = Ds_TruncId(v->real);
    if (DsTable_Find(table, id) != nullptr) v->flags = table->serials[id];
}

namespace {

struct SDsPendingDestroy {
    int32_t kind;
    void* object;
};

std::vector<SDsPendingDestroy> g_DsPendingDestroys;
bool g_DsDraining = false;

} // namespace

void DsValue_DestroyNested(const ScriptValue* v)
{
    if (!DsValue_IsMarked(v)) return;
    const bool isMap = (v->kind & DS_MARK_MAP) != 0;
    SDsTable* table = isMap ? &g_DsMapTable : &g_DsListTable;
    const int32_t id = Ds_TruncId(v->real);
    void* object = DsTable_Find(table, id);
    if (object == nullptr) return;
    if (v->flags != 0 && v->flags != table->serials[id]) return;   // the id now names another structure
    const bool busy = isMap ? static_cast<CDS_HashMap*>(object)->m_busy != 0
                            : static_cast<CDS_List*>(object)->m_busy != 0;
    if (busy) return;   // being cleared or destroyed right now
    DsTable_Release(table, id);
    g_DsPendingDestroys.push_back({isMap ? DS_KIND_MAP : DS_KIND_LIST, object});
    if (g_DsDraining) return;
    g_DsDraining = true;
    while (!g_DsPendingDestroys.empty()) {
        const SDsPendingDestroy next = g_DsPendingDestroys.back();
        g_DsPendingDestroys.pop_back();
        if (next.kind == DS_KIND_MAP) DsMap_DeleteObject(static_cast<CDS_HashMap*>(next.object));
        else delete static_cast<CDS_List*>(next.object);
    }
    g_DsDraining = false;
}
