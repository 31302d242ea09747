// ds_map: key/value pairs in a bucket hash table keyed by the runner's
// CRC-32 of the key. Iteration (find_first/find_next and the text form) runs
// bucket by bucket and, inside a bucket, in insertion order, so it is fixed by
// the hash, the bucket count and the insertion history. The bucket array never
// grows; maps that hold many more keys than buckets get a private lookup index
// so that finding a key stays cheap without changing that order.
#pragma once

#include <cstdint>

#include "Files/Base/Value.h"

struct SDsMapEntry {
    ScriptValue key;
    ScriptValue value;
};

// Nodes are linked in iteration order across the whole map: each bucket's
// nodes form one run of that list, from the bucket's first to its last node.
struct SHashNode {
    SHashNode* prev;          // previous node in iteration order, null for the first
    SHashNode* next;          // next node in iteration order, null for the last
    uint32_t hash;            // hash of the key
    SHashNode* sameHashNext;  // next node with the same hash, in bucket order (lookup index only)
    SDsMapEntry entry;        // a string key's text follows the node in the same block
};

struct SDsMapIndex;

class CDS_HashMap {
public:
    explicit CDS_HashMap(int32_t bucketCount = 4096);   // counts below 1 give 1 bucket
    ~CDS_HashMap();
    CDS_HashMap(const CDS_HashMap&) = delete;
    CDS_HashMap& operator=(const CDS_HashMap&) = delete;

    // The entry whose key equals key (same kind, reals within the runtime
    // epsilon, strings by text), first in bucket order; null when none.
    SDsMapEntry* Find(const ScriptValue* key) const;
    bool Exists(const ScriptValue* key) const { return Find(key) != nullptr; }
    // False, and nothing changes, when the key exists.
    bool Add(const ScriptValue* key, const ScriptValue* value);
    // Replaces the value of an existing key in place, else adds the pair;
    // previousOut receives the old value, or the new one when it was added.
    void Set(const ScriptValue* key, const ScriptValue* value, ScriptValue* previousOut = nullptr);
    // True when the key existed (value replaced), false when the pair was added.
    bool Replace(const ScriptValue* key, const ScriptValue* value);
    // Add and Replace of a list or map id stored as a real with its nesting mark.
    bool AddNested(const ScriptValue* key, int32_t id, uint32_t mark);
    bool ReplaceNested(const ScriptValue* key, int32_t id, uint32_t mark);
    void Delete(const ScriptValue* key);
    int32_t Size() const { return m_count; }
    bool Empty() const { return m_count == 0; }

    // Keys in iteration order; null for none. FindNext and FindPrevious look
    // for the first entry whose key matches exactly (same kind word, reals
    // exactly equal, strings by text, 64-bit integers by value).
    const ScriptValue* FindFirst() const;
    const ScriptValue* FindLast() const;
    inline const ScriptValue* FindNext(const ScriptValue* key) const;
    const ScriptValue* FindPrevious(const ScriptValue* key) const;

    // Removes every entry; nested structures are left alone.
    void RemoveAll();
    // Destroys the structures that marked values name, then RemoveAll.
    void Clear();
    // RemoveAll, then copies of the other map's entries (marks kept) in its
    // iteration order. Copying a map onto itself leaves it unchanged.
    void CopyFrom(const CDS_HashMap* other);
    // Add with a string key and a string value (text not null) or a real.
    bool AddKeyValue(const char* key, double real, const char* text);
    // Appends a pair at the end of its bucket without looking for an equal key
    // (reading the text form). Values keep their kind words.
    SDsMapEntry* Append(const ScriptValue* key, const ScriptValue* value);
    // The map text form (Support_DsText.h): "T:K:V" entries joined by ",".
    // Reading removes every entry first (nested structures are left alone).
    char* WriteText() const;
    void ReadText(const char* text);

    // Iteration over nodes in order.
    SHashNode* FirstNode() const { return m_head; }
    SHashNode* LastNode() const { return m_tail; }
    SHashNode* NextNode(const SHashNode* node) const { return node->next; }
    SHashNode* PrevNode(const SHashNode* node) const { return node->prev; }
    int32_t BucketCount() const { return int32_t(m_mask) + 1; }

    static uint32_t HashKey(const ScriptValue* key);

    uint8_t m_busy = 0;   // being cleared or destroyed: marks naming it are skipped

private:
    SHashNode* FindHashed(const ScriptValue* key, uint32_t hash) const;
    SHashNode* FindExact(const ScriptValue* key) const;
    // The node handed out last when key must find it first; else null.
    SHashNode* LastHandedMatch(const ScriptValue* key) const;
    const ScriptValue* Handed(SHashNode* node) const;   // remembers the node, gives its key
    SDsMapEntry* AppendUnchecked(const ScriptValue* key, const ScriptValue* value);
    SHashNode* NewNode(uint32_t hash, const ScriptValue* key);   // with a stored copy of the key
    void Link(SHashNode* node);
    void Unlink(SHashNode* node);
    void FreeNode(SHashNode* node);
    const ScriptValue* FindNextSlow(const ScriptValue* key) const;
    int64_t NextOccupied(int64_t bucket) const;   // first non-empty bucket >= bucket, or -1
    int64_t PrevOccupied(int64_t bucket) const;   // last non-empty bucket <= bucket, or -1
    void BuildIndex();

    SHashNode** m_buckets;    // first node of each bucket's run
    SHashNode* m_head = nullptr;   // first node in iteration order
    SHashNode* m_tail = nullptr;   // last node in iteration order
    uint64_t* m_occupied;     // one bit per non-empty bucket
    uint32_t m_mask;          // bucket count - 1
    int32_t m_count = 0;
    int32_t m_oddKeys = 0;    // string keys carrying mark bits (hashed by their bytes)
    uint8_t m_repeats = 0;    // an entry was appended beside one its key matches exactly
    // The node whose key the find_first/next/previous/last family handed out
    // last, so that a walk finds its place again without hashing.
    mutable SHashNode* m_lastHanded = nullptr;
    SDsMapIndex* m_index = nullptr;
};

// A walk that hands back the very key it was given steps on without a search
// when that key is a text no other entry can match (see LastHandedMatch).
inline const ScriptValue* CDS_HashMap::FindNext(const ScriptValue* key) const
{
    const SHashNode* n = m_lastHanded;
    if (n != nullptr && key == &n->entry.key && key->kind == KIND_STRING && key->str != nullptr && key->str[0] != 0 &&
        !m_repeats && m_oddKeys == 0) {
        SHashNode* next = NextNode(n);
        m_lastHanded = next;
        return next ? &next->entry.key : nullptr;
    }
    return FindNextSlow(key);
}

void DsMap_DeleteObject(CDS_HashMap* map);

// ---- The map table -------------------------------------------------------------
// A new map in the lowest free id.
int32_t DsMap_CreateWithBuckets(int32_t bucketCount);
int32_t DsMap_Create();          // 4096 buckets
// Reserves an id by the allocation rule; the caller stores a map there with DsMap_StoreAt.
int32_t DsMap_NewIndex();
void DsMap_StoreAt(int32_t id, CDS_HashMap* map);
// The map of an id, or null (no error).
CDS_HashMap* DsMap_Get(int32_t id);
// The map of an id, or null after the bad-id error.
CDS_HashMap* DsMap_Lookup(int32_t id);
// ds_map_destroy: an empty slot inside the table is ignored, an id outside it
// reports the bad-id error.
void DsMap_DestroyId(int32_t id);
void DsMap_Destroy(double id);   // the id rounded
void DsMap_Clear(double id);     // the id rounded; bad id reported
void** DsMap_Table(int32_t* count);

// The nested-id check of ds_map_add_list / ds_map_add_map and their replace
// forms: a plain real whose truncation names a live list (or map). Otherwise
// reports "Invalid list index for value" ("Invalid map index for value") and
// gives false.
bool DsMap_CheckNestedId(const ScriptValue* value, uint32_t mark, int32_t* outId);

// Direct entries for runner code (map ids are integers; each reports a bad id).
bool DsMap_AddInt(int32_t mapId, const char* key, int32_t value);
bool DsMap_AddReal(int32_t mapId, const char* key, double value);
bool DsMap_AddInt64(int32_t mapId, const char* key, int64_t value);
bool DsMap_AddString(int32_t mapId, const char* key, const char* value);
bool DsMap_AddList(int32_t mapId, const char* key, int32_t listId);
// No id check: the caller guarantees a live map.
bool DsMap_InsertReal(int32_t mapId, const char* key, double value);
bool DsMap_InsertString(int32_t mapId, const char* key, const char* value);
// A new 4096-bucket map from count entries of {const char* key, double real,
// const char* text or null}; the map is filled before its id is taken.
int32_t DsMap_CreateFrom(int count, ...);

// Iteration step shared with the debugger views: the value of the next node.
struct SHashIterator {
    int64_t bucket;          // -1 at the end
    SHashNode* node;
    const CDS_HashMap* map;
};
void HashIterator_Start(SHashIterator* it, const CDS_HashMap* map);
// The value of the next entry in iteration order, or null at the end.
ScriptValue* HashIterator_Next(SHashIterator* it);
