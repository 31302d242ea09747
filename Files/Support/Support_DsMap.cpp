#include "Files/Support/Support_DsMap.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Support/Support_DsTable.h"
#include "Files/Support/Support_Hash.h"
#include "Platform/MemoryManager.h"

// ---- Lookup index --------------------------------------------------------------
// Open addressing (linear probing) from a hash to the first node with that
// hash; nodes with one hash are chained by sameHashNext in bucket order, so
// the first equal key found in a group is the one the bucket walk would find.

struct SDsMapIndexSlot {
    SHashNode* head;   // null: empty slot
    uint32_t hash;
};

struct SDsMapIndex {
    SDsMapIndexSlot* slots;
    uint32_t mask;
    uint32_t used;
};

namespace {

// A text value pointing at the caller's text, for calls that copy what they keep.
inline void DsMapBorrowText(ScriptValue* v, const char* text)
{
    v->kind = KIND_STRING;
    v->str = const_cast<char*>(text);
}

inline uint32_t DsMapIndexHome(const SDsMapIndex* index, uint32_t hash)
{
    return uint32_t((uint64_t(hash) * 0x9E3779B97F4A7C15ull) >> 32) & index->mask;
}

SDsMapIndexSlot* DsMapIndexFind(const SDsMapIndex* index, uint32_t hash)
{
    for (uint32_t i = DsMapIndexHome(index, hash);; i = (i + 1) & index->mask) {
        SDsMapIndexSlot* slot = &index->slots[i];
        if (slot->head == nullptr) return nullptr;
        if (slot->hash == hash) return slot;
    }
}

void DsMapIndexInsert(SDsMapIndex* index, SHashNode* node);

void DsMapIndexGrow(SDsMapIndex* index)
{
    SDsMapIndexSlot* old = index->slots;
    const uint32_t oldCapacity = index->mask + 1;
    const uint32_t capacity = oldCapacity * 2;
    index->slots = static_cast<SDsMapIndexSlot*>(MEM_ALLOC_CLEAR(sizeof(SDsMapIndexSlot) * capacity));
    index->mask = capacity - 1;
    for (uint32_t i = 0; i < oldCapacity; ++i) {
        if (old[i].head == nullptr) continue;
        uint32_t j = DsMapIndexHome(index, old[i].hash);
        while (index->slots[j].head != nullptr) j = (j + 1) & index->mask;
        index->slots[j] = old[i];
    }
    MemoryManager_Free(old);
}

// Appends the node to its hash group (it is the newest node of its bucket).
void DsMapIndexInsert(SDsMapIndex* index, SHashNode* node)
{
    node->sameHashNext = nullptr;
    uint32_t i = DsMapIndexHome(index, node->hash);
    for (;; i = (i + 1) & index->mask) {
        SDsMapIndexSlot* slot = &index->slots[i];
        if (slot->head == nullptr) break;
        if (slot->hash == node->hash) {
            SHashNode* tail = slot->head;
            while (tail->sameHashNext != nullptr) tail = tail->sameHashNext;
            tail->sameHashNext = node;
            return;
        }
    }
    index->slots[i].head = node;
    index->slots[i].hash = node->hash;
    if (++index->used * 2 > index->mask + 1) DsMapIndexGrow(index);
}

void DsMapIndexRemove(SDsMapIndex* index, SHashNode* node)
{
    uint32_t i = DsMapIndexHome(index, node->hash);
    while (index->slots[i].hash != node->hash || index->slots[i].head == nullptr) i = (i + 1) & index->mask;
    SDsMapIndexSlot* slot = &index->slots[i];
    if (slot->head != node) {
        SHashNode* p = slot->head;
        while (p->sameHashNext != node) p = p->sameHashNext;
        p->sameHashNext = node->sameHashNext;
        return;
    }
    slot->head = node->sameHashNext;
    if (slot->head != nullptr) return;
    // The group is gone: close the gap (backward-shift deletion).
    --index->used;
    uint32_t hole = i;
    for (uint32_t j = (i + 1) & index->mask; index->slots[j].head != nullptr; j = (j + 1) & index->mask) {
        const uint32_t home = DsMapIndexHome(index, index->slots[j].hash);
        const bool movable = (hole <= j) ? (home <= hole || home > j) : (home <= hole && home > j);
        if (movable) {
            index->slots[hole] = index->slots[j];
            hole = j;
        }
    }
    index->slots[hole].head = nullptr;
}

void DsMapIndexFree(SDsMapIndex* index)
{
    if (index == nullptr) return;
    MemoryManager_Free(index->slots);
    MemoryManager_Free(index);
}

// The 8 payload bytes a non-string key is hashed and stored with: bytes that
// carry no meaning for the kind are zero, so the hash is the same on every run.
inline int64_t DsMapKeyPayload(const ScriptValue* key)
{
    switch (key->Kind()) {
    case KIND_INT32: return int64_t(uint32_t(key->i32));
    case KIND_UNDEFINED: return 0;
    default: return key->i64;
    }
}

// The equality of ScriptValue_Equal, with the common kinds inline.
inline bool DsMapKeysEqual(const ScriptValue* a, const ScriptValue* b)
{
    const uint32_t ka = a->Kind();
    if (ka != b->Kind()) return false;
    if (ka == KIND_STRING) {
        if (a->str == b->str) return true;
        return a->str != nullptr && b->str != nullptr && std::strcmp(a->str, b->str) == 0;
    }
    if (ka == KIND_REAL) return std::fabs(a->real - b->real) < ValueEpsilon;
    return ScriptValue_Equal(a, b);
}

// The exact match of FindNext and FindPrevious.
inline bool DsMapKeysMatchExactly(const ScriptValue* entryKey, const ScriptValue* key)
{
    if (entryKey->Kind() != key->kind) return false;
    switch (key->kind) {
    case KIND_REAL: return entryKey->real == key->real;
    case KIND_STRING: return std::strcmp(entryKey->str ? entryKey->str : "", key->str ? key->str : "") == 0;
    case KIND_INT64: return entryKey->i64 == key->i64;
    default: return false;
    }
}

// A stored copy of a key: its payload normalised as it is hashed.
inline void DsMapStoreKey(ScriptValue* dst, const ScriptValue* key)
{
    dst->flags = 0;
    ScriptValue_Copy(dst, key);
    if (key->Kind() != KIND_STRING && key->Kind() != KIND_ARRAY) dst->i64 = DsMapKeyPayload(key);
}

// The text of a string key lives in its node's own block, right after the node.
inline char* DsMapInlineText(SHashNode* node) { return reinterpret_cast<char*>(node + 1); }

inline bool DsMapIsOddKey(const ScriptValue* key) { return key->Kind() == KIND_STRING && key->kind != KIND_STRING; }

} // namespace

// ---- CDS_HashMap -----------------------------------------------------------------

uint32_t CDS_HashMap::HashKey(const ScriptValue* key)
{
    if (key->kind == KIND_STRING) return Crc32_String(key->str);
    const int64_t payload = DsMapKeyPayload(key);
    return Crc32_Bytes(&payload, 8);
}

CDS_HashMap::CDS_HashMap(int32_t bucketCount)
{
    if (bucketCount < 1) bucketCount = 1;
    m_mask = uint32_t(bucketCount) - 1;
    m_buckets = static_cast<SHashNode**>(MEM_ALLOC_CLEAR(sizeof(SHashNode*) * size_t(bucketCount)));
    m_occupied = static_cast<uint64_t*>(MEM_ALLOC_CLEAR(sizeof(uint64_t) * ((size_t(bucketCount) + 63) / 64)));
}

CDS_HashMap::~CDS_HashMap()
{
    Clear();
    MemoryManager_Free(m_buckets);
    MemoryManager_Free(m_occupied);
    DsMapIndexFree(m_index);
}

void DsMap_DeleteObject(CDS_HashMap* map) { delete map; }

int64_t CDS_HashMap::NextOccupied(int64_t bucket) const
{
    const int64_t buckets = int64_t(m_mask) + 1;
    if (bucket < 0) bucket = 0;
    if (bucket >= buckets) return -1;
    int64_t word = bucket >> 6;
    uint64_t bits = m_occupied[word] & (~0ull << (bucket & 63));
    const int64_t words = (buckets + 63) >> 6;
    while (bits == 0) {
        if (++word >= words) return -1;
        bits = m_occupied[word];
    }
    return (word << 6) + __builtin_ctzll(bits);
}

int64_t CDS_HashMap::PrevOccupied(int64_t bucket) const
{
    if (bucket < 0) return -1;
    int64_t word = bucket >> 6;
    uint64_t bits = m_occupied[word] & (~0ull >> (63 - (bucket & 63)));
    while (bits == 0) {
        if (--word < 0) return -1;
        bits = m_occupied[word];
    }
    return (word << 6) + 63 - __builtin_clzll(bits);
}

SHashNode* CDS_HashMap::FindHashed(const ScriptValue* key, uint32_t hash) const
{
    if (m_index != nullptr) {
        const SDsMapIndexSlot* slot = DsMapIndexFind(m_index, hash);
        for (SHashNode* n = slot ? slot->head : nullptr; n != nullptr; n = n->sameHashNext) {
            if (DsMapKeysEqual(&n->entry.key, key)) return n;
        }
        return nullptr;
    }
    const uint32_t b = hash & m_mask;
    for (SHashNode* n = m_buckets[b]; n != nullptr && (n->hash & m_mask) == b; n = n->next) {
        if (n->hash == hash && DsMapKeysEqual(&n->entry.key, key)) return n;
    }
    return nullptr;
}

SDsMapEntry* CDS_HashMap::Find(const ScriptValue* key) const
{
    SHashNode* n = FindHashed(key, HashKey(key));
    return n ? &n->entry : nullptr;
}

SHashNode* CDS_HashMap::NewNode(uint32_t hash, const ScriptValue* key)
{
    // One block holds the node and the text of a string key.
    const bool inlineText = key->Kind() == KIND_STRING && key->str != nullptr;
    const size_t textBytes = inlineText ? std::strlen(key->str) + 1 : 0;
    SHashNode* node = static_cast<SHashNode*>(MEM_ALLOC(sizeof(SHashNode) + textBytes));
    node->prev = nullptr;
    node->next = nullptr;
    node->hash = hash;
    node->sameHashNext = nullptr;
    if (inlineText) {
        std::memcpy(DsMapInlineText(node), key->str, textBytes);
        node->entry.key.str = DsMapInlineText(node);
        node->entry.key.kind = key->kind;
        node->entry.key.flags = 0;
    } else {
        DsMapStoreKey(&node->entry.key, key);
    }
    node->entry.value.flags = 0;
    node->entry.value.kind = KIND_UNDEFINED;
    return node;
}

void CDS_HashMap::Link(SHashNode* node)
{
    const uint32_t b = node->hash & m_mask;
    // At the end of the bucket's run: before the first node of the next
    // non-empty bucket, or at the end of the list.
    const int64_t nb = NextOccupied(int64_t(b) + 1);
    SHashNode* after = nb >= 0 ? m_buckets[nb]->prev : m_tail;
    if (m_buckets[b] == nullptr) {
        m_buckets[b] = node;
        m_occupied[b >> 6] |= 1ull << (b & 63);
    }
    node->prev = after;
    node->next = after != nullptr ? after->next : m_head;
    if (after != nullptr) after->next = node;
    else m_head = node;
    if (node->next != nullptr) node->next->prev = node;
    else m_tail = node;
    ++m_count;
    if (DsMapIsOddKey(&node->entry.key)) ++m_oddKeys;
    if (m_index != nullptr) DsMapIndexInsert(m_index, node);
    else if (int64_t(m_count) > 2 * (int64_t(m_mask) + 1) && m_count > 64) BuildIndex();
}

void CDS_HashMap::Unlink(SHashNode* node)
{
    const uint32_t b = node->hash & m_mask;
    if (m_buckets[b] == node) {
        SHashNode* next = node->next;
        if (next != nullptr && (next->hash & m_mask) == b) {
            m_buckets[b] = next;
        } else {
            m_buckets[b] = nullptr;
            m_occupied[b >> 6] &= ~(1ull << (b & 63));
        }
    }
    if (node->prev != nullptr) node->prev->next = node->next;
    else m_head = node->next;
    if (node->next != nullptr) node->next->prev = node->prev;
    else m_tail = node->prev;
    --m_count;
    if (node == m_lastHanded) m_lastHanded = nullptr;
    if (DsMapIsOddKey(&node->entry.key)) --m_oddKeys;
    if (m_index != nullptr) DsMapIndexRemove(m_index, node);
}

void CDS_HashMap::FreeNode(SHashNode* node)
{
    if (node->entry.key.Kind() != KIND_STRING || node->entry.key.str != DsMapInlineText(node)) {
        ScriptValue_Free(&node->entry.key);
    }
    ScriptValue_Free(&node->entry.value);
    MemoryManager_Free(node);
}

void CDS_HashMap::BuildIndex()
{
    SDsMapIndex* index = static_cast<SDsMapIndex*>(MEM_ALLOC(sizeof(SDsMapIndex)));
    uint32_t capacity = 64;
    while (capacity < uint32_t(m_count) * 2u) capacity *= 2;
    index->slots = static_cast<SDsMapIndexSlot*>(MEM_ALLOC_CLEAR(sizeof(SDsMapIndexSlot) * capacity));
    index->mask = capacity - 1;
    index->used = 0;
    for (SHashNode* n = FirstNode(); n != nullptr; n = NextNode(n)) DsMapIndexInsert(index, n);
    m_index = index;
}

bool CDS_HashMap::Add(const ScriptValue* key, const ScriptValue* value)
{
    const uint32_t hash = HashKey(key);
    if (FindHashed(key, hash) != nullptr) return false;
    SHashNode* node = NewNode(hash, key);
    DsValue_Store(&node->entry.value, value);
    Link(node);
    return true;
}

SDsMapEntry* CDS_HashMap::Append(const ScriptValue* key, const ScriptValue* value)
{
    if (!m_repeats) {
        // Keys match exactly by their kind without marks.
        ScriptValue probe = *key;
        probe.kind = key->Kind();
        if (FindExact(&probe) != nullptr) m_repeats = 1;
    }
    return AppendUnchecked(key, value);
}

SDsMapEntry* CDS_HashMap::AppendUnchecked(const ScriptValue* key, const ScriptValue* value)
{
    SHashNode* node = NewNode(0, key);
    node->hash = HashKey(&node->entry.key);
    DsValue_CopyStored(&node->entry.value, value);
    Link(node);
    return &node->entry;
}

void CDS_HashMap::Set(const ScriptValue* key, const ScriptValue* value, ScriptValue* previousOut)
{
    const uint32_t hash = HashKey(key);
    SHashNode* node = FindHashed(key, hash);
    if (node != nullptr) {
        if (previousOut != nullptr) ScriptValue_Copy(previousOut, &node->entry.value);
        DsValue_Store(&node->entry.value, value);
        return;
    }
    if (previousOut != nullptr) ScriptValue_Copy(previousOut, value);
    node = NewNode(hash, key);
    DsValue_Store(&node->entry.value, value);
    Link(node);
}

bool CDS_HashMap::Replace(const ScriptValue* key, const ScriptValue* value)
{
    SDsMapEntry* entry = Find(key);
    if (entry != nullptr) {
        DsValue_Store(&entry->value, value);
        return true;
    }
    Add(key, value);
    return false;
}

bool CDS_HashMap::AddNested(const ScriptValue* key, int32_t id, uint32_t mark)
{
    ScriptValue v;
    ScriptValue_SetReal(&v, double(id));
    if (!Add(key, &v)) return false;
    DsValue_SetMark(&Find(key)->value, mark);
    return true;
}

bool CDS_HashMap::ReplaceNested(const ScriptValue* key, int32_t id, uint32_t mark)
{
    ScriptValue v;
    ScriptValue_SetReal(&v, double(id));
    const bool existed = Replace(key, &v);
    DsValue_SetMark(&Find(key)->value, mark);
    return existed;
}

void CDS_HashMap::Delete(const ScriptValue* key)
{
    SHashNode* node = FindHashed(key, HashKey(key));
    if (node == nullptr) return;
    Unlink(node);
    FreeNode(node);
}

SHashNode* CDS_HashMap::FindExact(const ScriptValue* key) const
{
    if (key->kind != KIND_REAL && key->kind != KIND_STRING && key->kind != KIND_INT64) return nullptr;
    if (key->kind == KIND_REAL && std::isnan(key->real)) return nullptr;
    if (m_oddKeys > 0) {
        // A string key carrying mark bits is hashed by its bytes: walk in order.
        for (SHashNode* n = FirstNode(); n != nullptr; n = NextNode(n)) {
            if (DsMapKeysMatchExactly(&n->entry.key, key)) return n;
        }
        return nullptr;
    }
    // Every exact match has the key's own hash, except that 0 and -0 are
    // equal reals with different bytes: look in both places then.
    uint32_t hashes[2];
    int hashCount = 0;
    hashes[hashCount++] = HashKey(key);
    if (key->kind == KIND_REAL && key->real == 0.0) {
        ScriptValue other;
        ScriptValue_SetReal(&other, std::signbit(key->real) ? 0.0 : -0.0);
        hashes[hashCount++] = HashKey(&other);
    }
    SHashNode* best = nullptr;
    for (int h = 0; h < hashCount; ++h) {
        SHashNode* found = nullptr;
        if (m_index != nullptr) {
            const SDsMapIndexSlot* slot = DsMapIndexFind(m_index, hashes[h]);
            for (SHashNode* n = slot ? slot->head : nullptr; n != nullptr; n = n->sameHashNext) {
                if (DsMapKeysMatchExactly(&n->entry.key, key)) {
                    found = n;
                    break;
                }
            }
        } else {
            const uint32_t b = hashes[h] & m_mask;
            for (SHashNode* n = m_buckets[b]; n != nullptr && (n->hash & m_mask) == b; n = n->next) {
                if (n->hash == hashes[h] && DsMapKeysMatchExactly(&n->entry.key, key)) {
                    found = n;
                    break;
                }
            }
        }
        if (found == nullptr) continue;
        if (best == nullptr) {
            best = found;
            continue;
        }
        const uint32_t bb = best->hash & m_mask, fb = found->hash & m_mask;
        if (fb < bb) {
            best = found;
        } else if (fb == bb) {
            for (SHashNode* n = m_buckets[fb]; n != nullptr; n = n->next) {
                if (n == found) { best = found; break; }
                if (n == best) break;
            }
        }
    }
    return best;
}

SHashNode* CDS_HashMap::LastHandedMatch(const ScriptValue* key) const
{
    // The node whose key was handed out last is the first exact match of a
    // key that matches it whenever no other entry can match that key too:
    // none was appended beside an equal key, no string key carries marks, and
    // the key is neither a real zero (0 and -0 match each other) nor an empty
    // text (a null text matches it).
    const SHashNode* n = m_lastHanded;
    if (n == nullptr || m_repeats || m_oddKeys > 0) return nullptr;
    if (key->kind == KIND_STRING) {
        if (key->str == nullptr || key->str[0] == 0) return nullptr;
        if (n->entry.key.kind != KIND_STRING || n->entry.key.str == nullptr) return nullptr;
        if (key->str != n->entry.key.str && std::strcmp(key->str, n->entry.key.str) != 0) return nullptr;
        return m_lastHanded;
    }
    if (key->kind == KIND_REAL && key->real == 0.0) return nullptr;
    return DsMapKeysMatchExactly(&n->entry.key, key) ? m_lastHanded : nullptr;
}

const ScriptValue* CDS_HashMap::Handed(SHashNode* node) const
{
    m_lastHanded = node;
    return node ? &node->entry.key : nullptr;
}

const ScriptValue* CDS_HashMap::FindFirst() const { return Handed(FirstNode()); }

const ScriptValue* CDS_HashMap::FindLast() const { return Handed(LastNode()); }

const ScriptValue* CDS_HashMap::FindNextSlow(const ScriptValue* key) const
{
    SHashNode* n = LastHandedMatch(key);
    if (n == nullptr) n = FindExact(key);
    return n ? Handed(NextNode(n)) : nullptr;
}

const ScriptValue* CDS_HashMap::FindPrevious(const ScriptValue* key) const
{
    SHashNode* n = LastHandedMatch(key);
    if (n == nullptr) n = FindExact(key);
    return n ? Handed(PrevNode(n)) : nullptr;
}

void CDS_HashMap::RemoveAll()
{
    // A bucket's run ends where the run of the next non-empty bucket, freed
    // just before, began.
    const SHashNode* runEnd = nullptr;
    for (int64_t b = PrevOccupied(int64_t(m_mask)); b >= 0; b = PrevOccupied(b - 1)) {
        SHashNode* first = m_buckets[b];
        for (SHashNode* n = first; n != runEnd;) {
            SHashNode* next = n->next;
            FreeNode(n);
            n = next;
        }
        runEnd = first;
        m_buckets[b] = nullptr;
        m_occupied[b >> 6] &= ~(1ull << (b & 63));
    }
    m_head = nullptr;
    m_tail = nullptr;
    m_count = 0;
    m_oddKeys = 0;
    m_repeats = 0;
    m_lastHanded = nullptr;
    DsMapIndexFree(m_index);
    m_index = nullptr;
}

void CDS_HashMap::Clear()
{
    const uint8_t wasBusy = m_busy;
    m_busy = 1;
    for (SHashNode* n = FirstNode(); n != nullptr; n = NextNode(n)) DsValue_DestroyNested(&n->entry.value);
    RemoveAll();
    m_busy = wasBusy;
}

void CDS_HashMap::CopyFrom(const CDS_HashMap* other)
{
    if (other == this) return;
    RemoveAll();
    for (SHashNode* n = other->FirstNode(); n != nullptr; n = other->NextNode(n)) {
        AppendUnchecked(&n->entry.key, &n->entry.value);
    }
    m_repeats = other->m_repeats;
}

bool CDS_HashMap::AddKeyValue(const char* key, double real, const char* text)
{
    ScriptValue k;
    DsMapBorrowText(&k, key);
    ScriptValue v;
    if (text != nullptr) {
        DsMapBorrowText(&v, text);
    } else {
        ScriptValue_SetReal(&v, real);
    }
    return Add(&k, &v);
}

// ---- The map table -------------------------------------------------------------

int32_t DsMap_NewIndex() { return DsTable_Reserve(&g_DsMapTable); }

void DsMap_StoreAt(int32_t id, CDS_HashMap* map) { DsTable_Store(&g_DsMapTable, id, map); }

int32_t DsMap_CreateWithBuckets(int32_t bucketCount)
{
    const int32_t id = DsTable_Reserve(&g_DsMapTable);
    DsTable_Store(&g_DsMapTable, id, new CDS_HashMap(bucketCount));
    return id;
}

int32_t DsMap_Create() { return DsMap_CreateWithBuckets(4096); }

CDS_HashMap* DsMap_Get(int32_t id) { return static_cast<CDS_HashMap*>(DsTable_Find(&g_DsMapTable, id)); }

CDS_HashMap* DsMap_Lookup(int32_t id) { return Ds_FoundOrReport(DsMap_Get(id)); }

void DsMap_DestroyId(int32_t id)
{
    if (id < 0 || id >= g_DsMapTable.count) {
        Ds_ReportBadIndex();
        return;
    }
    CDS_HashMap* map = DsMap_Get(id);
    if (map == nullptr || map->m_busy) return;
    DsTable_Release(&g_DsMapTable, id);
    delete map;
}

void DsMap_Destroy(double id) { DsMap_DestroyId(Ds_RoundId(id)); }

void DsMap_Clear(double id)
{
    CDS_HashMap* map = DsMap_Lookup(Ds_RoundId(id));
    if (map != nullptr && !map->m_busy) map->Clear();
}

void** DsMap_Table(int32_t* count)
{
    *count = g_DsMapTable.count;
    return g_DsMapTable.objects;
}

bool DsMap_CheckNestedId(const ScriptValue* value, uint32_t mark, int32_t* outId)
{
    const bool isMap = (mark & DS_MARK_MAP) != 0;
    if (value->kind == KIND_REAL) {
        const int32_t id = Ds_TruncId(value->real);
        if (DsTable_Find(isMap ? &g_DsMapTable : &g_DsListTable, id) != nullptr) {
            *outId = id;
            return true;
        }
    }
    CodeError_ReportRuntime(isMap ? "Invalid map index for value" : "Invalid list index for value", false);
    return false;
}

namespace {

bool DsMapAddDirect(CDS_HashMap* map, const char* key, const ScriptValue* value)
{
    if (map == nullptr) return false;
    ScriptValue k;
    DsMapBorrowText(&k, key);
    return map->Add(&k, value);
}

} // namespace

bool DsMap_AddInt(int32_t mapId, const char* key, int32_t value) { return DsMap_AddReal(mapId, key, double(value)); }

bool DsMap_AddReal(int32_t mapId, const char* key, double value)
{
    ScriptValue v;
    ScriptValue_SetReal(&v, value);
    return DsMapAddDirect(DsMap_Lookup(mapId), key, &v);
}

bool DsMap_AddInt64(int32_t mapId, const char* key, int64_t value)
{
    ScriptValue v;
    ScriptValue_SetInt64(&v, value);
    return DsMapAddDirect(DsMap_Lookup(mapId), key, &v);
}

bool DsMap_AddString(int32_t mapId, const char* key, const char* value)
{
    ScriptValue v;
    DsMapBorrowText(&v, value);
    return DsMapAddDirect(DsMap_Lookup(mapId), key, &v);
}

bool DsMap_AddList(int32_t mapId, const char* key, int32_t listId)
{
    CDS_HashMap* map = DsMap_Lookup(mapId);
    if (map == nullptr) return false;
    ScriptValue v;
    ScriptValue_SetReal(&v, double(listId));
    int32_t id;
    if (!DsMap_CheckNestedId(&v, DS_MARK_LIST, &id)) return false;
    ScriptValue k;
    DsMapBorrowText(&k, key);
    return map->AddNested(&k, id, DS_MARK_LIST);
}

bool DsMap_InsertReal(int32_t mapId, const char* key, double value)
{
    ScriptValue v;
    ScriptValue_SetReal(&v, value);
    return DsMapAddDirect(DsMap_Get(mapId), key, &v);
}

bool DsMap_InsertString(int32_t mapId, const char* key, const char* value)
{
    ScriptValue v;
    DsMapBorrowText(&v, value);
    return DsMapAddDirect(DsMap_Get(mapId), key, &v);
}

int32_t DsMap_CreateFrom(int count, ...)
{
    CDS_HashMap* map = new CDS_HashMap(4096);
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) {
        const char* key = va_arg(args, const char*);
        const double real = va_arg(args, double);
        const char* text = va_arg(args, const char*);
        map->AddKeyValue(key, real, text);
    }
    va_end(args);
    const int32_t id = DsTable_Reserve(&g_DsMapTable);
    DsTable_Store(&g_DsMapTable, id, map);
    return id;
}

// ---- Iteration step ------------------------------------------------------------

void HashIterator_Start(SHashIterator* it, const CDS_HashMap* map)
{
    it->bucket = 0;
    it->node = nullptr;
    it->map = map;
}

ScriptValue* HashIterator_Next(SHashIterator* it)
{
    if (it->bucket < 0 || it->map == nullptr) return nullptr;
    SHashNode* next = it->node == nullptr ? it->map->FirstNode() : it->map->NextNode(it->node);
    if (next == nullptr) {
        it->bucket = -1;
        it->node = nullptr;
        return nullptr;
    }
    it->node = next;
    it->bucket = int64_t(next->hash & uint32_t(it->map->BucketCount() - 1));
    return &next->entry.value;
}
