// CVariableList: variables addressed by id (globals, instances without
// compiled slots, interpreter locals), and the two serial forms of a value.
#pragma once

#include <cstdint>

#include "Files/Base/Value.h"

class IBuffer;
class tagIConsole;

struct SVariableEntry {
    SVariableEntry* nextInBucket;
    SVariableEntry* nextInList;
    ScriptValue value;
    int32_t id;
};

class CVariableList {
public:
    static constexpr int BUCKETS = 64;

    CVariableList();
    virtual ~CVariableList();
    CVariableList(const CVariableList&) = delete;
    CVariableList& operator=(const CVariableList&) = delete;

    void Clear();
    bool Get(int32_t id, int64_t arrayIndex, ScriptValue* out);
    bool Contains(int32_t id) const;
    SVariableEntry* FindOrAdd(int32_t id);
    SVariableEntry* Find(int32_t id) const;
    void Set(int32_t id, int64_t arrayIndex, const ScriptValue* value);
    void CopyFrom(const CVariableList& other);
    void Write(IBuffer* writer) const;
    void Read(IBuffer* reader);
    void Dump(tagIConsole* console) const;
    int Count() const { return count; }

    SVariableEntry* buckets[BUCKETS];
    SVariableEntry* all;
    int32_t count;
};

// Game option: reading a variable that was never set is an error.
extern bool g_UnsetVariableIsError;
// Set when a target read found no instance (for the interpreter to report).
extern bool g_NoInstanceFlag;

void Console_PrintValue(tagIConsole* console, const ScriptValue* v);

// Saved-game form.
void ScriptValue_Save(IBuffer* writer, const ScriptValue* v);
void ScriptValue_Load(IBuffer* reader, ScriptValue* v);
// Debugger form.
void ScriptValue_Write(IBuffer* writer, const ScriptValue* v);
