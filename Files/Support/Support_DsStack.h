// ds_stack (last in, first out) and ds_queue (first in, first out), each one
// growable slot array. Slots a value has left keep a copy of it until reused,
// cleared or freed; the queue's text form writes them too.
#pragma once

#include <cstdint>

#include "Files/Base/Value.h"

class CDS_Stack {
public:
    CDS_Stack() = default;
    virtual ~CDS_Stack();
    CDS_Stack(const CDS_Stack&) = delete;
    CDS_Stack& operator=(const CDS_Stack&) = delete;

    void Push(const ScriptValue* value);
    // The top slot, and the count drops by one; null when empty. The value
    // stays in the slot until the next push onto this stack.
    ScriptValue* Pop();
    ScriptValue* Top() const { return m_count > 0 ? &m_values[m_count - 1] : nullptr; }
    // Releases every slot and frees the array.
    void Clear();
    void CopyFrom(const CDS_Stack* other);   // onto itself: unchanged
    int32_t Size() const { return m_count; }
    // The text form (Support_DsText.h): a new text; reading gives false and
    // changes nothing for a text of another form or a damaged one.
    char* WriteText() const;
    bool ReadText(const char* text, bool legacy);

    int32_t m_count = 0;
    int32_t m_capacity = 0;
    ScriptValue* m_values = nullptr;
};

class CDS_Queue {
public:
    CDS_Queue() = default;
    virtual ~CDS_Queue();
    CDS_Queue(const CDS_Queue&) = delete;
    CDS_Queue& operator=(const CDS_Queue&) = delete;

    void Enqueue(const ScriptValue* value);
    // The head slot, null when empty. When the new head passes 16 and half the
    // end, the live values are copied to the front (head 0).
    ScriptValue* Dequeue();
    ScriptValue* Head() const { return m_head < m_end ? &m_values[m_head] : nullptr; }
    ScriptValue* Tail() const { return m_head < m_end ? &m_values[m_end - 1] : nullptr; }
    // Releases every slot; the array stays for reuse.
    void Clear();
    void CopyFrom(const CDS_Queue* other);   // onto itself: unchanged
    int32_t Size() const { return m_end - m_head; }
    char* WriteText() const;
    bool ReadText(const char* text, bool legacy);

    int32_t m_end = 0;        // one past the newest value
    int32_t m_head = 0;       // the oldest value
    int32_t m_slotCount = 0;  // slots allocated
    ScriptValue* m_values = nullptr;
};

// ---- Tables -----------------------------------------------------------------------
int32_t DsStack_CreateId();                 // ds_stack_create
CDS_Stack* DsStack_Get(int32_t id);         // null when free (no error)
CDS_Stack* DsStack_Lookup(int32_t id);      // null after the bad-id error
void DsStack_DestroyId(int32_t id);         // a freed id reports the bad-id error
void** DsStack_Table(int32_t* count);

int32_t DsQueue_CreateId();
CDS_Queue* DsQueue_Get(int32_t id);
CDS_Queue* DsQueue_Lookup(int32_t id);
void DsQueue_DestroyId(int32_t id);
void** DsQueue_Table(int32_t* count);

// ---- Direct entries ------------------------------------------------------------------
int32_t DsStack_Create();
// values[0] is the stack id (a real, truncated); values[1..n-1] are pushed in
// order. Fewer than 2 values or a bad id report the bad-id error.
void DsStack_Push(int n, ScriptValue** values);
// The popped slot. An empty stack or a bad id (reported) gives a slot holding
// real 0, never null, so compiled code that copies from it reads 0.
ScriptValue* DsStack_Pop(int32_t id);

int32_t DsQueue_Create();
// count entries of {double real, const char* text or null}: the text as a
// string when not null, else the real. Nothing for a negative id.
void DsQueue_EnqueueValues(int32_t id, int count, ...);
// The dequeued value (real 0 when empty) into out; nothing for a negative id.
void DsQueue_Dequeue(int32_t id, ScriptValue* out);
int32_t DsQueue_Size(int32_t id);    // 0 for a negative id
void DsQueue_Clear(int32_t id);      // nothing for a negative id
