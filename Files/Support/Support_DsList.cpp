#include "Files/Support/Support_DsList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Files/Support/Support_DsTable.h"
#include "Platform/MemoryManager.h"

CDS_List::~CDS_List()
{
    Clear();
    MemoryManager_Free(m_values);
}

void CDS_List::GrowTo(int64_t capacity)
{
    // A list longer than 32-bit indexes can address cannot be made.
    if (capacity > INT32_MAX) Memory_OutOfMemory();
    const uintptr_t oldBase = reinterpret_cast<uintptr_t>(m_values);
    // New slots come back zeroed: real 0.
    DsBlock_Grow(m_values, sizeof(ScriptValue) * size_t(capacity));
    DsValues_Moved(m_values, oldBase, m_size);
    m_capacity = int32_t(capacity);
}

namespace {

// Moves a held copy into a slot (releasing what the slot held).
void DsListPlace(ScriptValue* slot, ScriptValue* copy)
{
    ScriptValue_Free(slot);
    *slot = *copy;
    DsValues_Moved(slot, reinterpret_cast<uintptr_t>(copy), 1);
}

} // namespace

// When the list must grow, the value is copied before the block moves: it may
// be an element of this very list.

void CDS_List::Add(const ScriptValue* value)
{
    if (m_size < m_capacity) {
        DsValue_Store(&m_values[m_size], value);
    } else {
        ScriptValue copy;
        copy.kind = KIND_UNDEFINED;
        DsValue_Store(&copy, value);
        GrowTo(int64_t(m_capacity) + std::max(16, m_capacity / 8));
        DsListPlace(&m_values[m_size], &copy);
    }
    ++m_size;
}

void CDS_List::AddStored(const ScriptValue* value)
{
    ScriptValue copy;
    copy.i64 = 0;
    DsValue_CopyStored(&copy, value);
    if (m_size >= m_capacity) GrowTo(int64_t(m_capacity) + std::max(16, m_capacity / 8));
    DsListPlace(&m_values[m_size], &copy);
    ++m_size;
}

void CDS_List::Insert(int32_t index, const ScriptValue* value)
{
    if (index < 0 || index > m_size) return;
    ScriptValue copy;
    copy.kind = KIND_UNDEFINED;
    DsValue_Store(&copy, value);
    if (m_size >= m_capacity) GrowTo(int64_t(m_capacity) + 16);
    const int64_t moved = m_size - index;
    std::memmove(&m_values[index + 1], &m_values[index], sizeof(ScriptValue) * size_t(moved));
    DsValues_Moved(&m_values[index + 1], reinterpret_cast<uintptr_t>(&m_values[index]), moved);
    m_values[index] = copy;   // the slot's old bits moved up: nothing to release
    DsValues_Moved(&m_values[index], reinterpret_cast<uintptr_t>(&copy), 1);
    ++m_size;
}

void CDS_List::Set(int32_t index, const ScriptValue* value, ScriptValue* previousOut)
{
    if (index < 0) return;
    if (index >= m_size) {
        if (previousOut != nullptr) ScriptValue_SetUndefined(previousOut);
        if (index >= m_capacity) {
            ScriptValue copy;
            copy.kind = KIND_UNDEFINED;
            DsValue_Store(&copy, value);
            GrowTo(int64_t(index) + 1 + 16);
            DsListPlace(&m_values[index], &copy);
        } else {
            DsValue_Store(&m_values[index], value);   // slots past the end hold nothing to release
        }
        m_size = index + 1;
        return;
    }
    if (previousOut != nullptr) ScriptValue_Copy(previousOut, &m_values[index]);
    DsValue_Store(&m_values[index], value);
}

void CDS_List::Replace(int32_t index, const ScriptValue* value)
{
    if (index < 0 || index >= m_size) return;
    DsValue_Store(&m_values[index], value);
}

void CDS_List::Delete(int32_t index)
{
    if (index < 0 || index >= m_size) return;
    ScriptValue_Free(&m_values[index]);
    const int64_t moved = m_size - 1 - index;
    std::memmove(&m_values[index], &m_values[index + 1], sizeof(ScriptValue) * size_t(moved));
    DsValues_Moved(&m_values[index], reinterpret_cast<uintptr_t>(&m_values[index + 1]), moved);
    --m_size;
    ScriptValue_SetReal(&m_values[m_size], 0.0);
    m_values[m_size].flags = 0;
}

int32_t CDS_List::FindIndex(const ScriptValue* value) const
{
    for (int32_t i = 0; i < m_size; ++i) {
        if (DsValue_Compare(&m_values[i], value) == 0) return i;
    }
    return -1;
}

ScriptValue* CDS_List::Mark(int32_t index, uint32_t mark)
{
    ScriptValue* element = At(index);
    if (element != nullptr) DsValue_SetMark(element, mark);
    return element;
}

void CDS_List::Clear()
{
    const uint8_t wasBusy = m_busy;
    m_busy = 1;
    for (int32_t i = 0; i < m_size; ++i) {
        ScriptValue* v = &m_values[i];
        if (DsValue_IsMarked(v)) {
            DsValue_DestroyNested(v);
            v->kind &= ~DS_MARK_BITS;
        }
        ScriptValue_Free(v);
        v->flags = 0;
    }
    m_size = 0;
    m_busy = wasBusy;
}

void CDS_List::CopyFrom(const CDS_List* other)
{
    if (other == this) return;
    for (int32_t i = 0; i < m_capacity; ++i) ScriptValue_Free(&m_values[i]);
    if (other->m_capacity > 0) {
        // Blocks never shrink: a larger block of ours is kept.
        MemoryManager_ReAllocInPlace(m_values, sizeof(ScriptValue) * size_t(other->m_capacity), __FILE__, __LINE__);
    }
    for (int32_t i = 0; i < other->m_capacity; ++i) DsValue_CopyStored(&m_values[i], &other->m_values[i]);
    m_capacity = other->m_capacity;
    m_size = other->m_size;
}

// ---- Sort ----------------------------------------------------------------------
// The order is that of an insertion sort which moves each element toward the
// front while DsValue_Compare(predecessor, element) > 0 (ascending) or <= 0
// (descending). When every element is a plain real or a string and no two
// distinct reals lie within the precision of each other, that comparison is a
// consistent order and the same result comes from an O(n log n) sort: reals
// before strings, ties kept in list order where the insertion sort keeps them
// and reversed where it moves an element past its equals. Short lists and any
// other list take the element-by-element procedure itself.

namespace {

constexpr int32_t kDsListSortDirect = 16;   // shorter lists take the insertion sort

struct SDsListSortText {
    const char* text;
    int32_t index;
};

} // namespace

void CDS_List::SortSlow(bool ascending)
{
    for (int32_t i = 1; i < m_size; ++i) {
        for (int32_t j = i; j > 0; --j) {
            const int32_t c = DsValue_Compare(&m_values[j - 1], &m_values[j]);
            const bool swap = ascending ? c > 0 : c <= 0;
            if (!swap) break;
            DsValue_Swap(&m_values[j - 1], &m_values[j]);
        }
    }
}

void CDS_List::Sort(bool ascending)
{
    if (m_size < 2) return;
    if (m_size < kDsListSortDirect) return SortSlow(ascending);
    const double precision = g_DsPrecision;
    // Equal reals keep their order when they compare 0 (precision above 0)
    // and reverse it when they compare 1; in descending order the insertion
    // sort moves an element past its equals exactly when it keeps them in
    // ascending order, and back. Equal strings compare 0. realTiesKeep: equal
    // reals keep their list order in this direction.
    const bool realTiesKeep = ascending == (precision > 0);
    // A real sorts by one integer: its float's order bits (inverted for
    // descending) above its index (inverted where ties reverse).
    std::vector<uint64_t> reals;
    std::vector<SDsListSortText> texts;
    reals.reserve(size_t(m_size));
    for (int32_t i = 0; i < m_size; ++i) {
        const ScriptValue* v = &m_values[i];
        if (v->kind == KIND_REAL) {
            const float f = float(v->real);
            if (!std::isfinite(f)) return SortSlow(ascending);
            const uint32_t order = ascending ? DsFloat_OrderBits(f) : ~DsFloat_OrderBits(f);
            reals.push_back(uint64_t(order) << 32 | (realTiesKeep ? uint32_t(i) : ~uint32_t(i)));
        } else if (v->kind == KIND_STRING && v->str != nullptr) {
            texts.push_back({v->str, i});
        } else {
            return SortSlow(ascending);
        }
    }
    std::sort(reals.begin(), reals.end());
    if (precision > 0) {
        // Distinct neighbours closer than the precision: the comparison is no order.
        for (size_t i = 1; i < reals.size(); ++i) {
            const uint32_t a = uint32_t(reals[i - 1] >> 32), b = uint32_t(reals[i] >> 32);
            if (a == b) continue;
            const float fa = DsFloat_FromOrderBits(ascending ? a : ~a);
            const float fb = DsFloat_FromOrderBits(ascending ? b : ~b);
            if (precision > std::fabs(fb - fa)) return SortSlow(ascending);
        }
    }
    std::sort(texts.begin(), texts.end(), [ascending](const SDsListSortText& a, const SDsListSortText& b) {
        const int c = std::strcmp(a.text, b.text);
        if (c != 0) return ascending ? c < 0 : c > 0;
        return ascending ? a.index < b.index : a.index > b.index;
    });
    std::vector<ScriptValue> sorted;
    sorted.reserve(size_t(m_size));
    auto takeReals = [&] {
        for (uint64_t key : reals) {
            const uint32_t low = uint32_t(key);
            sorted.push_back(m_values[realTiesKeep ? low : ~low]);
        }
    };
    if (ascending) takeReals();
    for (const SDsListSortText& t : texts) sorted.push_back(m_values[t.index]);
    if (!ascending) takeReals();
    std::memcpy(m_values, sorted.data(), sizeof(ScriptValue) * size_t(m_size));
}

void CDS_List::Shuffle()
{
    if (m_size <= 0) return;
    const int64_t rounds = 8 * int64_t(m_size);
    for (int64_t k = 0; k < rounds; ++k) {
        const int32_t i = int32_t(DsRandom_Below(m_size));
        const int32_t j = int32_t(DsRandom_Below(m_size));
        DsValue_Swap(&m_values[i], &m_values[j]);
    }
}

// ---- The list table ------------------------------------------------------------

int32_t DsList_Create()
{
    const int32_t id = DsTable_Reserve(&g_DsListTable);
    DsTable_Store(&g_DsListTable, id, new CDS_List());
    return id;
}

CDS_List* DsList_Get(int32_t id) { return static_cast<CDS_List*>(DsTable_Find(&g_DsListTable, id)); }

CDS_List* DsList_Lookup(int32_t id) { return Ds_FoundOrReport(DsList_Get(id)); }

void DsList_DestroyId(int32_t id)
{
    if (id < 0 || id >= g_DsListTable.count) {
        Ds_ReportBadIndex();
        return;
    }
    CDS_List* list = DsList_Get(id);
    if (list == nullptr || list->m_busy) return;
    DsTable_Release(&g_DsListTable, id);
    delete list;
}

void** DsList_Table(int32_t* count)
{
    *count = g_DsListTable.count;
    return g_DsListTable.objects;
}

void DsList_Clear(int32_t id)
{
    CDS_List* list = DsList_Lookup(id);
    if (list != nullptr && !list->m_busy) list->Clear();
}

void DsList_AddInt64(int32_t id, int64_t value)
{
    CDS_List* list = DsList_Lookup(id);
    if (list == nullptr) return;
    ScriptValue v;
    ScriptValue_SetInt64(&v, value);
    list->Add(&v);
}

void DsList_AddMap(int32_t id, int32_t mapId)
{
    CDS_List* list = DsList_Lookup(id);
    if (list == nullptr) return;
    ScriptValue v;
    ScriptValue_SetReal(&v, double(mapId));
    list->Add(&v);
    list->Mark(list->Size() - 1, DS_MARK_MAP);
}
