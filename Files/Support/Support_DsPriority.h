// ds_priority: pairs of a value and a priority in two parallel arrays, in the
// order they were added; a removal moves the last pair into the hole. The
// minimum or maximum is the pair a scan in slot order picks (among equal
// priorities the lowest slot, except that with a precision of 0 equal reals
// never compare equal and the maximum goes to the highest slot). Large queues
// whose priorities are plain reals and strings keep a heap that gives the
// same answer without the scan.
#pragma once

#include <cstdint>

#include "Files/Base/Value.h"

struct SDsPriorityIndex;

class CDS_Priority {
public:
    CDS_Priority() = default;
    virtual ~CDS_Priority();
    CDS_Priority(const CDS_Priority&) = delete;
    CDS_Priority& operator=(const CDS_Priority&) = delete;

    void Add(const ScriptValue* value, const ScriptValue* priority);
    // The priority of the lowest-slot pair whose value compares equal, or null.
    ScriptValue* FindPriority(const ScriptValue* value) const;
    void ChangePriority(const ScriptValue* value, const ScriptValue* priority);
    // The value of the pair with the smallest (greatest) priority; null when empty.
    ScriptValue* FindMin();
    ScriptValue* FindMax();
    // Removes that pair, its value copied to out (real 0 when empty).
    void DeleteMin(ScriptValue* out);
    void DeleteMax(ScriptValue* out);
    void DeleteValue(const ScriptValue* value);
    void Clear();
    void CopyFrom(const CDS_Priority* other);   // onto itself: unchanged
    int32_t Size() const { return m_count; }
    // The text form (Support_DsText.h): priorities before values.
    char* WriteText() const;
    bool ReadText(const char* text, bool legacy);

    int32_t m_count = 0;
    int32_t m_valueCapacity = 0;
    ScriptValue* m_values = nullptr;
    int32_t m_priorityCapacity = 0;
    ScriptValue* m_priorities = nullptr;

private:
    int32_t MinSlot();
    int32_t MaxSlot();
    int32_t ScanSlot(bool wantMax) const;
    void RemoveSlot(int32_t slot, ScriptValue* out);
    bool IndexUsable(bool wantMax);   // the index, ordered for that direction
    void DropIndex();

    [[gnu::noinline]] void AddGeneral(const ScriptValue* value, const ScriptValue* priority);
    void ReleaseSlots();
    void TakeSpareArrays();

    SDsPriorityIndex* m_index = nullptr;
    // The two arrays of the last Clear, kept (every slot released) so that a
    // queue emptied and refilled every step does not allocate them again.
    ScriptValue* m_spareValues = nullptr;
    ScriptValue* m_sparePriorities = nullptr;
    int64_t m_changes = 0;          // mutations, to pace index rebuilds
    int64_t m_retryIndexAt = 0;     // no rebuild before this many mutations
};

// ---- The priority table --------------------------------------------------------------
int32_t DsPriority_Create();
CDS_Priority* DsPriority_Get(int32_t id);       // null when free (no error)
CDS_Priority* DsPriority_Lookup(int32_t id);    // null after the bad-id error
void DsPriority_DestroyId(int32_t id);          // a freed id reports the bad-id error
void** DsPriority_Table(int32_t* count);
