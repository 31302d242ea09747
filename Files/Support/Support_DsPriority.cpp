#include "Files/Support/Support_DsPriority.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <set>

#include "Files/Support/Support_DsTable.h"
#include "Platform/MemoryManager.h"

// ---- Ordered index -------------------------------------------------------------------
// While every priority is a plain real (finite in single precision) or a
// string, and no two distinct reals lie within the precision of each other,
// DsValue_Compare orders the priorities consistently: reals before strings,
// reals by their single-precision value, strings bytewise. The scan's answer
// is then the first or last key of this order with the slot tie-break of the
// scan, which the index keeps ordered by (key, slot).

namespace ds_priority_detail {

template <typename T>
struct SDsPriorityAllocator {
    using value_type = T;
    SDsPriorityAllocator() = default;
    template <typename U>
    SDsPriorityAllocator(const SDsPriorityAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(MEM_ALLOC(n * sizeof(T))); }
    void deallocate(T* p, size_t) { MemoryManager_Free(p); }
    template <typename U>
    bool operator==(const SDsPriorityAllocator<U>&) const { return true; }
};

struct SDsPriorityKey {
    const char* text;   // string priorities; null for reals
    float real;
    int32_t slot;
};

inline int DsPriorityKeyOrder(const SDsPriorityKey& a, const SDsPriorityKey& b)
{
    const bool as = a.text != nullptr, bs = b.text != nullptr;
    if (as != bs) return as ? 1 : -1;
    if (as) return std::strcmp(a.text, b.text);
    return a.real < b.real ? -1 : (a.real > b.real ? 1 : 0);
}

struct SDsPriorityKeyLess {
    bool operator()(const SDsPriorityKey& a, const SDsPriorityKey& b) const
    {
        const int c = DsPriorityKeyOrder(a, b);
        if (c != 0) return c < 0;
        return a.slot < b.slot;
    }
};

// A key for a priority, or false when the priority cannot be indexed.
bool DsPriorityMakeKey(const ScriptValue* priority, int32_t slot, SDsPriorityKey* out)
{
    if (priority->kind == KIND_REAL) {
        const float f = float(priority->real);
        if (!std::isfinite(f)) return false;
        *out = {nullptr, f, slot};
        return true;
    }
    if (priority->kind == KIND_STRING && priority->str != nullptr) {
        *out = {priority->str, 0.0f, slot};
        return true;
    }
    return false;
}

constexpr int32_t kDsPriorityIndexMinimum = 32;   // smaller queues just scan

} // namespace ds_priority_detail


struct SDsPriorityIndex {
    std::set<ds_priority_detail::SDsPriorityKey, ds_priority_detail::SDsPriorityKeyLess, ds_priority_detail::SDsPriorityAllocator<ds_priority_detail::SDsPriorityKey>> keys;
    double precision;   // the precision the index was checked against
    bool valid = true;

    // False when the real key at it lies within the precision of a distinct
    // real key. Distinct neighbours are kept apart, so a value that is already
    // present changes nothing and a new one need only be checked against the
    // keys on either side.
    template <typename It>
    bool NeighboursApart(It it) const
    {
        const ds_priority_detail::SDsPriorityKey& k = *it;
        if (k.text != nullptr || !(precision > 0)) return true;
        const It next = std::next(it);
        const bool hasPrev = it != keys.begin() && std::prev(it)->text == nullptr;
        const bool hasNext = next != keys.end() && next->text == nullptr;
        if ((hasPrev && std::prev(it)->real == k.real) || (hasNext && next->real == k.real)) return true;
        if (hasPrev && precision > std::fabs(k.real - std::prev(it)->real)) return false;
        if (hasNext && precision > std::fabs(next->real - k.real)) return false;
        return true;
    }

    void Insert(const ScriptValue* priority, int32_t slot)
    {
        if (!valid) return;
        ds_priority_detail::SDsPriorityKey k;
        if (!ds_priority_detail::DsPriorityMakeKey(priority, slot, &k)) {
            valid = false;
            return;
        }
        if (!NeighboursApart(keys.insert(k).first)) valid = false;
    }

    // The pair of slot from now sits in slot to (same priority: no new neighbours).
    void Move(const ScriptValue* priority, int32_t from, int32_t to)
    {
        if (!valid) return;
        ds_priority_detail::SDsPriorityKey k;
        if (!ds_priority_detail::DsPriorityMakeKey(priority, from, &k)) return;
        auto node = keys.extract(k);
        if (node.empty()) {
            valid = false;
            return;
        }
        node.value().slot = to;
        keys.insert(std::move(node));
    }

    void Erase(const ScriptValue* priority, int32_t slot)
    {
        if (!valid) return;
        ds_priority_detail::SDsPriorityKey k;
        if (!ds_priority_detail::DsPriorityMakeKey(priority, slot, &k)) return;
        const auto it = keys.find(k);
        if (it != keys.end()) keys.erase(it);
    }
};

// ---- CDS_Priority ------------------------------------------------------------------------

CDS_Priority::~CDS_Priority() { Clear(); }

void CDS_Priority::DropIndex()
{
    delete m_index;
    m_index = nullptr;
}

bool CDS_Priority::IndexUsable()
{
    if (m_index != nullptr && (!m_index->valid || m_index->precision != g_DsPrecision)) {
        DropIndex();
        m_retryIndexAt = m_changes + m_count;   // rebuild after as many changes as there are pairs
    }
    if (m_index != nullptr) return true;
    if (m_count < ds_priority_detail::kDsPriorityIndexMinimum || m_changes < m_retryIndexAt) return false;
    m_index = new SDsPriorityIndex();
    m_index->precision = g_DsPrecision;
    for (int32_t i = 0; i < m_count && m_index->valid; ++i) m_index->Insert(&m_priorities[i], i);
    if (m_index->valid) return true;
    DropIndex();
    m_retryIndexAt = m_changes + m_count;
    return false;
}

void CDS_Priority::Add(const ScriptValue* value, const ScriptValue* priority)
{
    // Copies first: either argument may be a slot of this queue.
    ScriptValue v, p;
    v.kind = KIND_UNDEFINED;
    p.kind = KIND_UNDEFINED;
    DsValue_Store(&v, value);
    DsValue_Store(&p, priority);
    if (m_count >= m_valueCapacity) {
        const int64_t capacity = int64_t(m_count) + 16;
        if (capacity > INT32_MAX) Memory_OutOfMemory();
        const uintptr_t oldValues = reinterpret_cast<uintptr_t>(m_values);
        const uintptr_t oldPriorities = reinterpret_cast<uintptr_t>(m_priorities);
        DsBlock_Grow(m_values, sizeof(ScriptValue) * size_t(capacity));
        DsBlock_Grow(m_priorities, sizeof(ScriptValue) * size_t(capacity));
        DsValues_Moved(m_values, oldValues, m_count);
        DsValues_Moved(m_priorities, oldPriorities, m_count);
        m_valueCapacity = int32_t(capacity);
        m_priorityCapacity = int32_t(capacity);
    }
    ScriptValue_Free(&m_values[m_count]);
    ScriptValue_Free(&m_priorities[m_count]);
    m_values[m_count] = v;
    m_priorities[m_count] = p;
    DsValues_Moved(&m_values[m_count], reinterpret_cast<uintptr_t>(&v), 1);
    DsValues_Moved(&m_priorities[m_count], reinterpret_cast<uintptr_t>(&p), 1);
    if (m_index != nullptr) m_index->Insert(&m_priorities[m_count], m_count);
    ++m_count;
    ++m_changes;
}

ScriptValue* CDS_Priority::FindPriority(const ScriptValue* value) const
{
    for (int32_t i = 0; i < m_count; ++i) {
        if (DsValue_Compare(&m_values[i], value) == 0) return &m_priorities[i];
    }
    return nullptr;
}

void CDS_Priority::ChangePriority(const ScriptValue* value, const ScriptValue* priority)
{
    for (int32_t i = 0; i < m_count; ++i) {
        if (DsValue_Compare(&m_values[i], value) != 0) continue;
        if (m_index != nullptr) m_index->Erase(&m_priorities[i], i);
        DsValue_Store(&m_priorities[i], priority);
        if (m_index != nullptr) m_index->Insert(&m_priorities[i], i);
        ++m_changes;
        return;
    }
}

int32_t CDS_Priority::ScanSlot(bool wantMax) const
{
    int32_t candidate = 0;
    for (int32_t i = 1; i < m_count; ++i) {
        const int32_t c = DsValue_Compare(&m_priorities[i], &m_priorities[candidate]);
        if (wantMax ? c > 0 : c < 0) candidate = i;
    }
    return candidate;
}

int32_t CDS_Priority::MinSlot()
{
    if (m_count <= 0) return -1;
    if (!IndexUsable()) return ScanSlot(false);
    return m_index->keys.begin()->slot;
}

int32_t CDS_Priority::MaxSlot()
{
    if (m_count <= 0) return -1;
    if (!IndexUsable()) return ScanSlot(true);
    const ds_priority_detail::SDsPriorityKey& last = *m_index->keys.rbegin();
    // Equal reals compare 1 when the precision is not above 0, so the scan
    // then keeps moving to the highest of them; otherwise the lowest slot wins.
    if (last.text == nullptr && !(m_index->precision > 0)) return last.slot;
    return m_index->keys.lower_bound({last.text, last.real, std::numeric_limits<int32_t>::min()})->slot;
}

ScriptValue* CDS_Priority::FindMin()
{
    const int32_t slot = MinSlot();
    return slot < 0 ? nullptr : &m_values[slot];
}

ScriptValue* CDS_Priority::FindMax()
{
    const int32_t slot = MaxSlot();
    return slot < 0 ? nullptr : &m_values[slot];
}

// Removes the entry of a slot, its value copied to out; a slot below 0 (none found) removes nothing and gives 0.
void CDS_Priority::RemoveSlot(int32_t slot, ScriptValue* out)
{
    if (slot < 0) {
        if (out != nullptr) ScriptValue_SetReal(out, 0.0);
        return;
    }
    if (out != nullptr) ScriptValue_Copy(out, &m_values[slot]);
    const int32_t last = m_count - 1;
    if (m_index != nullptr) {
        m_index->Erase(&m_priorities[slot], slot);
        if (slot != last) m_index->Move(&m_priorities[last], last, slot);
    }
    ScriptValue_Free(&m_values[slot]);
    ScriptValue_Free(&m_priorities[slot]);
    if (slot != last) {
        m_values[slot] = m_values[last];
        m_priorities[slot] = m_priorities[last];
        DsValues_Moved(&m_values[slot], reinterpret_cast<uintptr_t>(&m_values[last]), 1);
        DsValues_Moved(&m_priorities[slot], reinterpret_cast<uintptr_t>(&m_priorities[last]), 1);
        ScriptValue_SetReal(&m_values[last], 0.0);
        ScriptValue_SetReal(&m_priorities[last], 0.0);
    }
    m_count = last;
    ++m_changes;
}

void CDS_Priority::DeleteMin(ScriptValue* out) { RemoveSlot(MinSlot(), out); }

void CDS_Priority::DeleteMax(ScriptValue* out) { RemoveSlot(MaxSlot(), out); }

void CDS_Priority::DeleteValue(const ScriptValue* value)
{
    for (int32_t i = 0; i < m_count; ++i) {
        if (DsValue_Compare(&m_values[i], value) == 0) {
            RemoveSlot(i, nullptr);
            return;
        }
    }
}

void CDS_Priority::Clear()
{
    for (int32_t i = 0; i < m_valueCapacity; ++i) ScriptValue_Free(&m_values[i]);
    for (int32_t i = 0; i < m_priorityCapacity; ++i) ScriptValue_Free(&m_priorities[i]);
    MemoryManager_Free(m_values);
    MemoryManager_Free(m_priorities);
    m_values = nullptr;
    m_priorities = nullptr;
    m_count = 0;
    m_valueCapacity = 0;
    m_priorityCapacity = 0;
    DropIndex();
    m_changes = 0;
    m_retryIndexAt = 0;
}

void CDS_Priority::CopyFrom(const CDS_Priority* other)
{
    if (other == this) return;
    for (int32_t i = 0; i < m_valueCapacity; ++i) ScriptValue_Free(&m_values[i]);
    for (int32_t i = 0; i < m_priorityCapacity; ++i) ScriptValue_Free(&m_priorities[i]);
    if (other->m_valueCapacity > 0) {
        MemoryManager_ReAllocInPlace(m_values, sizeof(ScriptValue) * size_t(other->m_valueCapacity), __FILE__,
                                     __LINE__);
    }
    if (other->m_priorityCapacity > 0) {
        MemoryManager_ReAllocInPlace(m_priorities, sizeof(ScriptValue) * size_t(other->m_priorityCapacity), __FILE__,
                                     __LINE__);
    }
    for (int32_t i = 0; i < other->m_valueCapacity; ++i) DsValue_CopyStored(&m_values[i], &other->m_values[i]);
    for (int32_t i = 0; i < other->m_priorityCapacity; ++i) {
        DsValue_CopyStored(&m_priorities[i], &other->m_priorities[i]);
    }
    m_count = other->m_count;
    m_valueCapacity = other->m_valueCapacity;
    m_priorityCapacity = other->m_priorityCapacity;
    DropIndex();
    ++m_changes;
}

// ---- The priority table --------------------------------------------------------------

int32_t DsPriority_Create()
{
    const int32_t id = DsTable_Reserve(&g_DsPriorityTable);
    DsTable_Store(&g_DsPriorityTable, id, new CDS_Priority());
    return id;
}

CDS_Priority* DsPriority_Get(int32_t id) { return static_cast<CDS_Priority*>(DsTable_Find(&g_DsPriorityTable, id)); }

CDS_Priority* DsPriority_Lookup(int32_t id) { return Ds_FoundOrReport(DsPriority_Get(id)); }

void DsPriority_DestroyId(int32_t id)
{
    CDS_Priority* queue = DsPriority_Lookup(id);
    if (queue == nullptr) return;
    DsTable_Release(&g_DsPriorityTable, id);
    delete queue;
}

void** DsPriority_Table(int32_t* count)
{
    *count = g_DsPriorityTable.count;
    return g_DsPriorityTable.objects;
}
