#include "Files/Support/Support_DsPriority.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <vector>

#include "Files/Support/Support_DsTable.h"
#include "Platform/MemoryManager.h"

// ---- Ordered index -------------------------------------------------------------------
// While every priority is a plain real (finite in single precision) or a
// string, and no two distinct reals lie within the precision of each other,
// DsValue_Compare orders the priorities consistently: reals before strings,
// reals by their single-precision value, strings bytewise. The scan's answer
// is then the first key of that order (or the last, for the maximum) with the
// slot tie-break of the scan. The index is a binary heap of (key, slot) for
// the direction last asked for; asking for the other direction rebuilds it.
//
// Whether two distinct reals lie within the precision is only a question for
// small reals: from a magnitude where neighbouring floats lie at least the
// precision apart, no other float comes that close. The distinct small reals
// are kept in order so that a new one is checked against its neighbours.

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

template <typename T>
using DsPriorityVector = std::vector<T, SDsPriorityAllocator<T>>;

// One heap entry. The key orders reals by their float value in its high half
// (strings share one high half beyond every real) and breaks ties by its low
// half; strings with the same high half are ordered by their text first.
struct SDsPriorityEntry {
    uint64_t key;
    const char* text;   // string priorities; null for reals
};

constexpr int32_t kDsPriorityIndexMinimum = 32;   // smaller queues just scan

// The smallest magnitude from which neighbouring floats lie at least the
// precision apart, doubled: a real at or beyond it is within the precision of
// no distinct real. Infinite when no float is that coarse.
inline double DsPriorityCoarseFrom(double precision)
{
    if (!(precision > 0)) return 0.0;
    // Floats in [2^e, 2^(e+1)) lie 2^(e-23) apart.
    int e = int(std::ceil(std::log2(precision))) + 23;
    if (e > 127) return std::numeric_limits<double>::infinity();
    if (e < -126) e = -126;
    return std::ldexp(1.0, e + 1);
}

} // namespace ds_priority_detail

struct SDsPriorityIndex {
    using Entry = ds_priority_detail::SDsPriorityEntry;

    ds_priority_detail::DsPriorityVector<Entry> heap;
    ds_priority_detail::DsPriorityVector<int32_t> position;   // heap position of each slot
    // Distinct reals below coarseFrom in magnitude, with how many priorities hold each.
    using SmallAllocator = ds_priority_detail::SDsPriorityAllocator<std::pair<const float, int32_t>>;
    std::map<float, int32_t, std::less<float>, SmallAllocator> small;
    double precision;    // the precision the index was checked against
    double coarseFrom;
    int32_t texts = 0;   // string priorities in the heap
    bool wantMax = false;
    // Equal reals compare 1 when the precision is not above 0, so the scan for
    // the maximum then moves on to the highest slot of them; every other tie
    // goes to the lowest slot.
    bool realsHighSlot = false;
    bool valid = true;

    SDsPriorityIndex(double p, bool max)
        : precision(p), coarseFrom(ds_priority_detail::DsPriorityCoarseFrom(p))
    {
        SetDirection(max);
    }

    void SetDirection(bool max)
    {
        wantMax = max;
        realsHighSlot = max && !(precision > 0);
    }

    bool HighSlotWins(const Entry& e) const { return realsHighSlot && e.text == nullptr; }

    int32_t SlotOf(const Entry& e) const
    {
        const uint32_t low = uint32_t(e.key);
        return int32_t(HighSlotWins(e) ? ~low : low);
    }

    // False when the priority cannot be indexed.
    bool MakeEntry(const ScriptValue* priority, int32_t slot, Entry* out) const
    {
        uint32_t high;
        if (priority->kind == KIND_REAL) {
            const float f = float(priority->real);
            if (!std::isfinite(f)) return false;
            high = DsFloat_OrderBits(f);
            out->text = nullptr;
        } else if (priority->kind == KIND_STRING && priority->str != nullptr) {
            high = 0xFFFFFFFFu;
            out->text = priority->str;
        } else {
            return false;
        }
        if (wantMax) high = ~high;
        out->key = uint64_t(high) << 32 | uint32_t(slot);
        if (HighSlotWins(*out)) out->key = uint64_t(high) << 32 | ~uint32_t(slot);
        return true;
    }

    // The heap's arrays and settings held in locals while entries move: the
    // stores into the arrays then cannot make the compiler load them again at
    // every level.
    struct SView {
        Entry* heap;
        int32_t* position;
        size_t n;
        bool texts;
        bool wantMax;
        bool realsHighSlot;

        // Entry a comes out of the heap before entry b.
        bool Before(const Entry& a, const Entry& b) const
        {
            if (texts && a.text != nullptr && b.text != nullptr) {
                const int c = std::strcmp(a.text, b.text);
                if (c != 0) return wantMax ? c > 0 : c < 0;
            }
            return a.key < b.key;
        }

        void Place(size_t at, const Entry& e) const
        {
            heap[at] = e;
            const uint32_t low = uint32_t(e.key);
            position[realsHighSlot && e.text == nullptr ? ~low : low] = int32_t(at);
        }

        // Lets e rise from `at` toward `top`.
        void SiftUp(size_t at, Entry e, size_t top) const
        {
            while (at > top) {
                const size_t parent = (at - 1) / 2;
                if (!Before(e, heap[parent])) break;
                Place(at, heap[parent]);
                at = parent;
            }
            Place(at, e);
        }

        // Moves the hole at `at` down to a leaf along the earlier children,
        // then puts e there and lets it rise no higher than `at`.
        void SiftDown(size_t at, Entry e) const
        {
            const size_t top = at;
            size_t child;
            if (!texts && !realsHighSlot) {
                // Real priorities only: the keys alone order the entries and
                // their low halves are the slots.
                while ((child = 2 * at + 1) < n) {
                    if (child + 1 < n && heap[child + 1].key < heap[child].key) ++child;
                    heap[at] = heap[child];
                    position[uint32_t(heap[at].key)] = int32_t(at);
                    at = child;
                }
            } else {
                while ((child = 2 * at + 1) < n) {
                    if (child + 1 < n && Before(heap[child + 1], heap[child])) ++child;
                    Place(at, heap[child]);
                    at = child;
                }
            }
            SiftUp(at, e, top);
        }
    };

    SView View() { return SView{heap.data(), position.data(), heap.size(), texts > 0, wantMax, realsHighSlot}; }

    bool Before(const Entry& a, const Entry& b) { return View().Before(a, b); }

    void SiftUp(size_t at, Entry e, size_t top = 0) { View().SiftUp(at, e, top); }

    void SiftDown(size_t at, Entry e) { View().SiftDown(at, e); }

    // Puts the entry at `at` in its place after its key changed: up, or down
    // while a child comes before it. A key that changed by its slot part only
    // mostly stays where it is.
    void Restore(size_t at)
    {
        const SView v = View();
        const Entry e = v.heap[at];
        if (at > 0 && v.Before(e, v.heap[(at - 1) / 2])) {
            v.SiftUp(at, e, 0);
            return;
        }
        size_t child;
        while ((child = 2 * at + 1) < v.n) {
            if (child + 1 < v.n && v.Before(v.heap[child + 1], v.heap[child])) ++child;
            if (!v.Before(v.heap[child], e)) break;
            v.Place(at, v.heap[child]);
            at = child;
        }
        v.Place(at, e);
    }

    // Puts e, the last entry of the heap, into the hole at `at`. Coming from
    // the bottom it mostly sinks back there, so the hole goes down to a leaf
    // with one comparison per level and e rises from there. Keys are unique
    // (the slot breaks every tie), so the top is the same whichever valid
    // arrangement the heap takes.
    void FillHole(size_t at, const Entry& e)
    {
        const SView v = View();
        if (at > 0 && v.Before(e, v.heap[(at - 1) / 2])) {
            v.SiftUp(at, e, 0);
            return;
        }
        v.SiftDown(at, e);
    }

    bool CheckSmall(float f)
    {
        if (!(std::fabs(double(f)) < coarseFrom)) return true;
        if (f == 0.0f) f = 0.0f;   // -0 counts as 0
        const auto [it, added] = small.try_emplace(f, 0);
        ++it->second;
        if (!added) return true;
        if (it != small.begin() && precision > std::fabs(f - std::prev(it)->first)) return false;
        const auto next = std::next(it);
        return next == small.end() || !(precision > std::fabs(next->first - f));
    }

    void ForgetSmall(float f)
    {
        if (!(std::fabs(double(f)) < coarseFrom)) return;
        if (f == 0.0f) f = 0.0f;
        const auto it = small.find(f);
        if (it != small.end() && --it->second == 0) small.erase(it);
    }

    void Insert(const ScriptValue* priority, int32_t slot)
    {
        if (!valid) return;
        Entry e;
        if (!MakeEntry(priority, slot, &e) || (e.text == nullptr && !CheckSmall(float(priority->real)))) {
            valid = false;
            return;
        }
        if (position.size() <= size_t(slot)) position.resize(size_t(slot) + 1);
        if (e.text != nullptr) ++texts;
        heap.push_back(e);
        SiftUp(heap.size() - 1, e);
    }

    void Erase(const ScriptValue* priority, int32_t slot)
    {
        if (!valid) return;
        if (priority->kind == KIND_REAL) ForgetSmall(float(priority->real));
        else --texts;
        const size_t at = size_t(position[size_t(slot)]);
        const Entry last = heap.back();
        heap.pop_back();
        if (at == heap.size()) return;
        FillHole(at, last);
    }

    // The pair of slot `from` now sits in slot `to` (same priority).
    void Move(int32_t from, int32_t to)
    {
        if (!valid) return;
        const size_t at = size_t(position[size_t(from)]);
        Entry& e = heap[at];
        const uint32_t low = HighSlotWins(e) ? ~uint32_t(to) : uint32_t(to);
        e.key = (e.key & 0xFFFFFFFF00000000ull) | low;
        position[size_t(to)] = int32_t(at);
        Restore(at);
    }

    // Orders the heap for the other direction.
    void Turn(bool max, const ScriptValue* priorities)
    {
        const size_t n = heap.size();
        for (size_t i = 0; i < n; ++i) {
            const int32_t slot = SlotOf(heap[i]);   // read with the old direction
            SetDirection(max);
            MakeEntry(&priorities[slot], slot, &heap[i]);
            SetDirection(!max);
        }
        SetDirection(max);
        for (size_t i = 0; i < n; ++i) position[size_t(SlotOf(heap[i]))] = int32_t(i);
        for (size_t i = n / 2; i-- > 0;) SiftDown(i, heap[i]);
    }

    int32_t Top() const { return SlotOf(heap.front()); }
};

// ---- CDS_Priority ------------------------------------------------------------------------

CDS_Priority::~CDS_Priority()
{
    Clear();
    MemoryManager_Free(m_spareValues);
    MemoryManager_Free(m_sparePriorities);
}

void CDS_Priority::DropIndex()
{
    delete m_index;
    m_index = nullptr;
}

bool CDS_Priority::IndexUsable(bool wantMax)
{
    if (m_index != nullptr && (!m_index->valid || m_index->precision != g_DsPrecision)) {
        DropIndex();
        m_retryIndexAt = m_changes + m_count;   // rebuild after as many changes as there are pairs
    }
    if (m_index != nullptr) {
        if (m_index->wantMax != wantMax) m_index->Turn(wantMax, m_priorities);
        return true;
    }
    if (m_count < ds_priority_detail::kDsPriorityIndexMinimum || m_changes < m_retryIndexAt) return false;
    m_index = new SDsPriorityIndex(g_DsPrecision, wantMax);
    for (int32_t i = 0; i < m_count && m_index->valid; ++i) m_index->Insert(&m_priorities[i], i);
    if (m_index->valid) return true;
    DropIndex();
    m_retryIndexAt = m_changes + m_count;
    return false;
}

void CDS_Priority::Add(const ScriptValue* value, const ScriptValue* priority)
{
    // Two reals into slots that own nothing and need no growth: the stores
    // the general path makes, without its copies and releases. The fields
    // are read once: the slot stores could otherwise alias them.
    const int32_t count = m_count;
    if (__builtin_expect(((value->kind | priority->kind) & KIND_MASK) == KIND_REAL && count < m_valueCapacity &&
                             count < m_priorityCapacity,
                         1)) {
        ScriptValue* valueSlot = &m_values[count];
        ScriptValue* prioritySlot = &m_priorities[count];
        const uint32_t vs = valueSlot->kind & KIND_MASK, ps = prioritySlot->kind & KIND_MASK;
        if (vs - KIND_STRING > KIND_ARRAY - KIND_STRING && ps - KIND_STRING > KIND_ARRAY - KIND_STRING) {
            const double v = value->real, p = priority->real;
            const uint32_t vkind = value->kind, pkind = priority->kind;
            SDsPriorityIndex* index = m_index;
            const int64_t changes = m_changes;
            valueSlot->real = v;
            valueSlot->flags = 0;
            valueSlot->kind = vkind;
            prioritySlot->real = p;
            prioritySlot->flags = 0;
            prioritySlot->kind = pkind;
            m_count = count + 1;
            m_changes = changes + 1;
            if (index != nullptr) index->Insert(prioritySlot, count);
            return;
        }
    }
    AddGeneral(value, priority);
}

void CDS_Priority::AddGeneral(const ScriptValue* value, const ScriptValue* priority)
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
        if (m_values == nullptr && m_priorities == nullptr) TakeSpareArrays();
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

namespace {

// The scan over plain reals: DsValue_Compare(priority i, candidate's priority)
// gives 0 within the precision, else -1 below and 1 otherwise (NaN too).
// Stops at the first priority that is not a plain real and gives its slot in
// *stop (count when there is none).
template <bool WantMax>
int32_t DsPriorityScanReals(const ScriptValue* priorities, int32_t count, int32_t* stop)
{
    const double precision = g_DsPrecision;
    int32_t candidate = 0;
    float best = float(priorities[0].real);
    int32_t i = 1;
    for (; i < count && priorities[i].kind == KIND_REAL; ++i) {
        const float f = float(priorities[i].real);
        const float d = f - best;
        const bool take = !(precision > std::fabs(d)) && (WantMax ? !(d < 0) : d < 0);
        candidate = take ? i : candidate;
        best = take ? f : best;
    }
    *stop = i;
    return candidate;
}

} // namespace

int32_t CDS_Priority::ScanSlot(bool wantMax) const
{
    int32_t candidate = 0, i = 1;
    if (m_priorities[0].kind == KIND_REAL) {
        candidate = wantMax ? DsPriorityScanReals<true>(m_priorities, m_count, &i)
                            : DsPriorityScanReals<false>(m_priorities, m_count, &i);
    }
    for (; i < m_count; ++i) {
        const int32_t c = DsValue_Compare(&m_priorities[i], &m_priorities[candidate]);
        if (wantMax ? c > 0 : c < 0) candidate = i;
    }
    return candidate;
}

int32_t CDS_Priority::MinSlot()
{
    if (m_count <= 0) return -1;
    // A short queue without an index just scans.
    if (m_index == nullptr && m_count < ds_priority_detail::kDsPriorityIndexMinimum) return ScanSlot(false);
    if (!IndexUsable(false)) return ScanSlot(false);
    return m_index->Top();
}

int32_t CDS_Priority::MaxSlot()
{
    if (m_count <= 0) return -1;
    // A short queue without an index just scans.
    if (m_index == nullptr && m_count < ds_priority_detail::kDsPriorityIndexMinimum) return ScanSlot(true);
    if (!IndexUsable(true)) return ScanSlot(true);
    return m_index->Top();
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
    const int32_t last = m_count - 1;
    if (m_index != nullptr) {
        m_index->Erase(&m_priorities[slot], slot);
        if (slot != last) m_index->Move(last, slot);
    }
    ScriptValue* valueSlot = &m_values[slot];
    ScriptValue* prioritySlot = &m_priorities[slot];
    ScriptValue* lastValue = &m_values[last];
    ScriptValue* lastPriority = &m_priorities[last];
    if (__builtin_expect(slot != last && ((valueSlot->kind | prioritySlot->kind | lastValue->kind | lastPriority->kind) &
                                          KIND_MASK) == KIND_REAL,
                         1)) {
        // Four reals: nothing to release, and moving the last pair needs no
        // owner updates.
        if (out != nullptr) {
            out->real = valueSlot->real;
            out->kind = valueSlot->kind;
        }
        *valueSlot = *lastValue;
        *prioritySlot = *lastPriority;
        ScriptValue_SetReal(lastValue, 0.0);
        ScriptValue_SetReal(lastPriority, 0.0);
        m_count = last;
        ++m_changes;
        return;
    }
    if (out != nullptr) ScriptValue_Copy(out, &m_values[slot]);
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

namespace {

// Arrays of at most this many slots are kept for reuse after a Clear.
constexpr int32_t kDsPrioritySpareSlots = 256;

// Releases what a slot owns (a string or an array); other slots stay as they
// are, which for a slot about to be dropped or reused is the same.
inline void DsPriorityReleaseOwned(ScriptValue* slots, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t k = slots[i].kind & KIND_MASK;
        if (__builtin_expect(k - KIND_STRING <= KIND_ARRAY - KIND_STRING, 0)) ScriptValue_FreeOwned(&slots[i]);
    }
}

} // namespace

void CDS_Priority::ReleaseSlots()
{
    DsPriorityReleaseOwned(m_values, m_valueCapacity);
    DsPriorityReleaseOwned(m_priorities, m_priorityCapacity);
}

// Makes the arrays kept by the last Clear the queue's arrays again (count and
// capacities still 0: Add sets the capacities as for new arrays). A kept block
// is at least as large as the capacity Add then gives it.
void CDS_Priority::TakeSpareArrays()
{
    if (m_spareValues == nullptr || m_sparePriorities == nullptr) return;
    m_values = m_spareValues;
    m_priorities = m_sparePriorities;
    m_spareValues = nullptr;
    m_sparePriorities = nullptr;
}

void CDS_Priority::Clear()
{
    ReleaseSlots();
    // Every slot is now released: arrays small enough are kept for the next
    // Add rather than freed, otherwise freed as usual.
    const bool keep = m_values != nullptr && m_priorities != nullptr && m_valueCapacity >= 16 &&
                      m_priorityCapacity >= 16 && m_valueCapacity <= kDsPrioritySpareSlots &&
                      m_priorityCapacity <= kDsPrioritySpareSlots;
    if (keep) {
        MemoryManager_Free(m_spareValues);
        MemoryManager_Free(m_sparePriorities);
        m_spareValues = m_values;
        m_sparePriorities = m_priorities;
    } else {
        MemoryManager_Free(m_values);
        MemoryManager_Free(m_priorities);
    }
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
