#include "Files/Support/Support_DsStack.h"

#include <cstdarg>
#include <cstring>

#include "Files/Support/Support_DsTable.h"
#include "Platform/MemoryManager.h"

namespace {

// Grows a slot array to capacity slots (new slots real 0), keeping array owners right.
void DsStackGrowSlots(ScriptValue*& values, int64_t liveSlots, int64_t capacity)
{
    if (capacity > INT32_MAX) Memory_OutOfMemory();
    const uintptr_t oldBase = reinterpret_cast<uintptr_t>(values);
    DsBlock_Grow(values, sizeof(ScriptValue) * size_t(capacity));
    DsValues_Moved(values, oldBase, liveSlots);
}

// Releases every slot of one array and replaces it with copies of another's.
void DsStackCopySlots(ScriptValue*& values, int32_t ownSlots, const ScriptValue* source, int32_t sourceSlots)
{
    for (int32_t i = 0; i < ownSlots; ++i) ScriptValue_Free(&values[i]);
    if (sourceSlots > 0) {
        MemoryManager_ReAllocInPlace(values, sizeof(ScriptValue) * size_t(sourceSlots), __FILE__, __LINE__);
    }
    for (int32_t i = 0; i < sourceSlots; ++i) DsValue_CopyStored(&values[i], &source[i]);
}

} // namespace

// ---- CDS_Stack ---------------------------------------------------------------------

CDS_Stack::~CDS_Stack() { Clear(); }

void CDS_Stack::Push(const ScriptValue* value)
{
    if (m_count >= m_capacity) {
        // Copy first: the value may be a slot of this stack.
        ScriptValue copy;
        copy.kind = KIND_UNDEFINED;
        DsValue_Store(&copy, value);
        DsStackGrowSlots(m_values, m_capacity, int64_t(m_count) + 16);
        m_capacity = m_count + 16;
        ScriptValue* slot = &m_values[m_count];
        ScriptValue_Free(slot);
        *slot = copy;
        DsValues_Moved(slot, reinterpret_cast<uintptr_t>(&copy), 1);
    } else {
        DsValue_Store(&m_values[m_count], value);
    }
    ++m_count;
}

ScriptValue* CDS_Stack::Pop()
{
    if (m_count <= 0) return nullptr;
    return &m_values[--m_count];
}

void CDS_Stack::Clear()
{
    for (int32_t i = 0; i < m_capacity; ++i) ScriptValue_Free(&m_values[i]);
    MemoryManager_Free(m_values);
    m_values = nullptr;
    m_count = 0;
    m_capacity = 0;
}

void CDS_Stack::CopyFrom(const CDS_Stack* other)
{
    if (other == this) return;
    DsStackCopySlots(m_values, m_capacity, other->m_values, other->m_capacity);
    m_count = other->m_count;
    m_capacity = other->m_capacity;
}

// ---- CDS_Queue ---------------------------------------------------------------------

CDS_Queue::~CDS_Queue()
{
    Clear();
    MemoryManager_Free(m_values);
}

void CDS_Queue::Enqueue(const ScriptValue* value)
{
    if (m_end >= m_slotCount) {
        ScriptValue copy;
        copy.kind = KIND_UNDEFINED;
        DsValue_Store(&copy, value);
        DsStackGrowSlots(m_values, m_slotCount, int64_t(m_end) + 16);
        m_slotCount = m_end + 16;
        ScriptValue* slot = &m_values[m_end];
        ScriptValue_Free(slot);
        *slot = copy;
        DsValues_Moved(slot, reinterpret_cast<uintptr_t>(&copy), 1);
    } else {
        DsValue_Store(&m_values[m_end], value);
    }
    ++m_end;
}

ScriptValue* CDS_Queue::Dequeue()
{
    if (m_head >= m_end) return nullptr;
    const int32_t taken = m_head++;
    if (m_head > 16 && m_head > m_end / 2) {
        // The dequeued slot lies above every slot this move writes.
        const int32_t live = m_end - m_head;
        for (int32_t i = 0; i < live; ++i) {
            ScriptValue_Free(&m_values[i]);
            DsValue_CopyStored(&m_values[i], &m_values[m_head + i]);
        }
        m_end = live;
        m_head = 0;
    }
    return &m_values[taken];
}

void CDS_Queue::Clear()
{
    for (int32_t i = 0; i < m_slotCount; ++i) ScriptValue_Free(&m_values[i]);
    m_end = 0;
    m_head = 0;
    m_slotCount = 0;
}

void CDS_Queue::CopyFrom(const CDS_Queue* other)
{
    if (other == this) return;
    DsStackCopySlots(m_values, m_slotCount, other->m_values, other->m_slotCount);
    m_end = other->m_end;
    m_head = other->m_head;
    m_slotCount = other->m_slotCount;
}

// ---- Tables -----------------------------------------------------------------------

int32_t DsStack_CreateId()
{
    const int32_t id = DsTable_Reserve(&g_DsStackTable);
    DsTable_Store(&g_DsStackTable, id, new CDS_Stack());
    return id;
}

CDS_Stack* DsStack_Get(int32_t id) { return static_cast<CDS_Stack*>(DsTable_Find(&g_DsStackTable, id)); }

CDS_Stack* DsStack_Lookup(int32_t id) { return Ds_FoundOrReport(DsStack_Get(id)); }

void DsStack_DestroyId(int32_t id)
{
    CDS_Stack* stack = DsStack_Lookup(id);
    if (stack == nullptr) return;
    DsTable_Release(&g_DsStackTable, id);
    delete stack;
}

void** DsStack_Table(int32_t* count)
{
    *count = g_DsStackTable.count;
    return g_DsStackTable.objects;
}

int32_t DsQueue_CreateId()
{
    const int32_t id = DsTable_Reserve(&g_DsQueueTable);
    DsTable_Store(&g_DsQueueTable, id, new CDS_Queue());
    return id;
}

CDS_Queue* DsQueue_Get(int32_t id) { return static_cast<CDS_Queue*>(DsTable_Find(&g_DsQueueTable, id)); }

CDS_Queue* DsQueue_Lookup(int32_t id) { return Ds_FoundOrReport(DsQueue_Get(id)); }

void DsQueue_DestroyId(int32_t id)
{
    CDS_Queue* queue = DsQueue_Lookup(id);
    if (queue == nullptr) return;
    DsTable_Release(&g_DsQueueTable, id);
    delete queue;
}

void** DsQueue_Table(int32_t* count)
{
    *count = g_DsQueueTable.count;
    return g_DsQueueTable.objects;
}

// ---- Direct entries ------------------------------------------------------------------

namespace {
// What DsStack_Pop hands out when there is nothing to pop.
ScriptValue g_DsStackEmptySlot{};
} // namespace

int32_t DsStack_Create() { return DsStack_CreateId(); }

void DsStack_Push(int n, ScriptValue** values)
{
    CDS_Stack* stack = nullptr;
    if (n >= 2 && values[0]->Kind() == KIND_REAL) stack = DsStack_Get(Ds_TruncId(values[0]->real));
    if (stack == nullptr) {
        Ds_ReportBadIndex();
        return;
    }
    for (int i = 1; i < n; ++i) stack->Push(values[i]);
}

ScriptValue* DsStack_Pop(int32_t id)
{
    CDS_Stack* stack = DsStack_Lookup(id);
    ScriptValue* slot = stack ? stack->Pop() : nullptr;
    if (slot != nullptr) return slot;
    // Whatever a caller left in the empty slot is dropped: it reads real 0 again.
    ScriptValue_Free(&g_DsStackEmptySlot);
    ScriptValue_SetReal(&g_DsStackEmptySlot, 0.0);
    return &g_DsStackEmptySlot;
}

int32_t DsQueue_Create() { return DsQueue_CreateId(); }

void DsQueue_EnqueueValues(int32_t id, int count, ...)
{
    if (id < 0) return;
    CDS_Queue* queue = DsQueue_Lookup(id);
    if (queue == nullptr) return;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) {
        const double real = va_arg(args, double);
        const char* text = va_arg(args, const char*);
        ScriptValue v;
        if (text != nullptr) {
            v.kind = KIND_STRING;
            v.str = const_cast<char*>(text);
        } else {
            ScriptValue_SetReal(&v, real);
        }
        queue->Enqueue(&v);
    }
    va_end(args);
}

void DsQueue_Dequeue(int32_t id, ScriptValue* out)
{
    if (id < 0) return;
    CDS_Queue* queue = DsQueue_Lookup(id);
    if (queue == nullptr) return;
    const ScriptValue* v = queue->Dequeue();
    if (v != nullptr) ScriptValue_Copy(out, v);
    else ScriptValue_SetReal(out, 0.0);
}

int32_t DsQueue_Size(int32_t id)
{
    if (id < 0) return 0;
    CDS_Queue* queue = DsQueue_Lookup(id);
    return queue ? queue->Size() : 0;
}

void DsQueue_Clear(int32_t id)
{
    if (id < 0) return;
    CDS_Queue* queue = DsQueue_Lookup(id);
    if (queue != nullptr) queue->Clear();
}
