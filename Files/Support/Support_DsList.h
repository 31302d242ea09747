// ds_list: a growable array of values addressed from 0, with search, sort,
// shuffle and nesting marks (an element marked as a list or map owns it).
#pragma once

#include <cstdint>

#include "Files/Base/Value.h"

class CDS_List {
public:
    CDS_List() = default;
    virtual ~CDS_List();
    CDS_List(const CDS_List&) = delete;
    CDS_List& operator=(const CDS_List&) = delete;

    // Appends; a full list grows by the larger of 16 and capacity / 8.
    void Add(const ScriptValue* value);
    // 0 <= index <= size: later elements move up; otherwise nothing.
    void Insert(int32_t index, const ScriptValue* value);
    // index >= 0: lengthens the list to index + 1 when needed; previousOut
    // receives the old element (undefined for a position the set added).
    void Set(int32_t index, const ScriptValue* value, ScriptValue* previousOut = nullptr);
    void Replace(int32_t index, const ScriptValue* value);
    void Delete(int32_t index);
    // Lowest index comparing equal under DsValue_Compare, or -1.
    int32_t FindIndex(const ScriptValue* value) const;
    ScriptValue* At(int32_t index) const { return (index >= 0 && index < m_size) ? &m_values[index] : nullptr; }
    int32_t Size() const { return m_size; }
    int32_t Capacity() const { return m_capacity; }
    void Sort(bool ascending);
    void Shuffle();
    // Destroys the structures marked elements name, then releases every element.
    void Clear();
    // Copies of the other list's slots (marks kept); the old nested structures
    // stay. Copying a list onto itself leaves it unchanged.
    void CopyFrom(const CDS_List* other);
    // Sets a nesting mark on an element; returns it, or null outside the list.
    ScriptValue* Mark(int32_t index, uint32_t mark);
    // Appends a value keeping its kind word (reading texts, runner lists).
    void AddStored(const ScriptValue* value);
    // The text form (Support_DsText.h); a successful read first clears the list.
    char* WriteText() const;
    bool ReadText(const char* text, bool legacy);

    uint8_t m_busy = 0;   // being cleared or destroyed: marks naming it are skipped

    // Exposed for the text forms and the debugger views.
    int32_t m_size = 0;
    int32_t m_capacity = 0;
    ScriptValue* m_values = nullptr;

private:
    void GrowTo(int64_t capacity);
    void SortSlow(bool ascending);
};

// ---- The list table ------------------------------------------------------------
int32_t DsList_Create();
CDS_List* DsList_Get(int32_t id);       // null when free (no error)
CDS_List* DsList_Lookup(int32_t id);    // null after the bad-id error
// ds_list_destroy: an empty slot inside the table is ignored, an id outside it
// reports the bad-id error.
void DsList_DestroyId(int32_t id);
void** DsList_Table(int32_t* count);

// Direct entries for runner code (each reports a bad id).
void DsList_Clear(int32_t id);
void DsList_AddInt64(int32_t id, int64_t value);
void DsList_AddMap(int32_t id, int32_t mapId);
