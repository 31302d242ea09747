// CVariableList: variables addressed by id in 64 chains, with the entries of
// every list recycled through one free list; the saved-game and debugger
// forms of a value; the debug print of values and lists.
#include "Files/Variable/VariableList.h"

#include <cmath>
#include <cstring>

#include "Files/Base/RefArray.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

bool g_UnsetVariableIsError = false;
bool g_NoInstanceFlag = false;

namespace {

// Idle entries of all lists. Interpreter calls clear their local lists on
// every return, so after warm-up new variables never allocate.
SVariableEntry* g_FreeVariableEntries = nullptr;

// Ids are not negative; the unsigned form keeps a stray negative id in range.
inline int VariableList_Bucket(int32_t id)
{
    return static_cast<int>(static_cast<uint32_t>(id) % CVariableList::BUCKETS);
}

SVariableEntry* VariableList_NewEntry(int32_t id)
{
    SVariableEntry* e = g_FreeVariableEntries;
    if (e != nullptr) {
        g_FreeVariableEntries = e->nextInList;
    } else {
        e = static_cast<SVariableEntry*>(MEM_ALLOC(sizeof(SVariableEntry)));
    }
    e->nextInBucket = nullptr;
    e->nextInList = nullptr;
    e->value.i64 = 0;
    e->value.flags = 0;
    e->value.kind = KIND_REAL;
    e->id = id;
    return e;
}

// The text printed for a null text in the debugger form.
constexpr char kVariableNullText[] = "<null>";

} // namespace

CVariableList::CVariableList()
{
    std::memset(buckets, 0, sizeof(buckets));
    all = nullptr;
    count = 0;
}

CVariableList::~CVariableList()
{
    Clear();
}

void CVariableList::Clear()
{
    SVariableEntry* e = all;
    while (e != nullptr) {
        SVariableEntry* next = e->nextInList;
        ScriptValue_Free(&e->value);
        e->nextInBucket = nullptr;
        e->nextInList = g_FreeVariableEntries;
        g_FreeVariableEntries = e;
        e = next;
    }
    std::memset(buckets, 0, sizeof(buckets));
    all = nullptr;
    count = 0;
}

SVariableEntry* CVariableList::Find(int32_t id) const
{
    for (SVariableEntry* e = buckets[VariableList_Bucket(id)]; e != nullptr; e = e->nextInBucket) {
        if (e->id == id) return e;
    }
    return nullptr;
}

bool CVariableList::Contains(int32_t id) const
{
    return Find(id) != nullptr;
}

// Links a new entry at the head of its chain and of the all-entries list.
static void VariableList_Link(CVariableList* list, SVariableEntry* e)
{
    SVariableEntry*& head = list->buckets[VariableList_Bucket(e->id)];
    e->nextInBucket = head;
    head = e;
    e->nextInList = list->all;
    list->all = e;
    ++list->count;
}

SVariableEntry* CVariableList::FindOrAdd(int32_t id)
{
    SVariableEntry* e = Find(id);
    if (e != nullptr) return e;
    e = VariableList_NewEntry(id);
    VariableList_Link(this, e);
    return e;
}

bool CVariableList::Get(int32_t id, int64_t arrayIndex, ScriptValue* out)
{
    ArrayIndexError.flag = 0;
    g_NoInstanceFlag = false;
    SVariableEntry* e = Find(id);
    if (e != nullptr) {
        ScriptValue_ReadElement(out, &e->value, arrayIndex);
        return true;
    }
    if (g_UnsetVariableIsError) {
        ScriptValue_SetReal(out, 12345678.9);
        return false;
    }
    ScriptValue_SetReal(out, 0.0);
    return true;
}

void CVariableList::Set(int32_t id, int64_t arrayIndex, const ScriptValue* value)
{
    ArrayIndexError.flag = 0;
    SVariableEntry* e = FindOrAdd(id);
    ScriptValue_Assign(&e->value, value, arrayIndex);
}

void CVariableList::CopyFrom(const CVariableList& other)
{
    if (&other == this) return;
    Clear();
    for (int b = 0; b < BUCKETS; ++b) {
        for (const SVariableEntry* src = other.buckets[b]; src != nullptr; src = src->nextInBucket) {
            SVariableEntry* e = VariableList_NewEntry(src->id);
            ScriptValue_CopyInto(&e->value, &src->value);
            VariableList_Link(this, e);
        }
    }
}

void CVariableList::Write(IBuffer* writer) const
{
    writer->Write(eBuffer_S32, count);
    for (int b = 0; b < BUCKETS; ++b) {
        for (const SVariableEntry* e = buckets[b]; e != nullptr; e = e->nextInBucket) {
            writer->WriteString(Variable_GetName(e->id));
            ScriptValue_Save(writer, &e->value);
        }
    }
}

void CVariableList::Read(IBuffer* reader)
{
    Clear();
    const int32_t n = Real_ToInt32(reader->Read(eBuffer_S32));
    // Every entry takes bytes; an entry beyond the end of the data means the
    // count was damaged, so the reading stops there.
    for (int32_t i = 0; i < n && reader->BytesLeft() > 0; ++i) {
        char* name = reader->ReadString();
        const int32_t id = CodeVariable_Find(name);
        if (id < 0) {
            DebugConsole.Output("WARNING: Load game failed to find variable \"%s\"\n", name != nullptr ? name : "");
            ScriptValue discard;
            ScriptValue_SetReal(&discard, 0.0);
            ScriptValue_Load(reader, &discard);
            ScriptValue_Free(&discard);
        } else {
            SVariableEntry* e = VariableList_NewEntry(id);
            ScriptValue_Load(reader, &e->value);
            VariableList_Link(this, e);
        }
        MemoryManager_Free(name);
    }
}

void CVariableList::Dump(tagIConsole* console) const
{
    for (int b = 0; b < BUCKETS; ++b) {
        for (const SVariableEntry* e = buckets[b]; e != nullptr; e = e->nextInBucket) {
            console->Output("%s(%d) = ", Variable_GetName(e->id), e->id);
            Console_PrintValue(console, &e->value);
            console->Output("\n");
        }
    }
}

// ---- Debug print ------------------------------------------------------------------

void Console_PrintValue(tagIConsole* console, const ScriptValue* v)
{
    constexpr int kShown = 30;
    switch (v->Kind()) {
    case KIND_REAL: {
        const double d = v->real;
        if (std::isfinite(d) && d == std::nearbyint(d)) {
            // Whole numbers beyond 32 bits print in full rather than clipped.
            if (d >= -2147483648.0 && d <= 2147483647.0) {
                console->Output("%d", Real_ToInt32(d));
            } else {
                console->Output("%.0f", d);
            }
        } else {
            console->Output("%f", d);
        }
        break;
    }
    case KIND_STRING:
        console->Output("\"%s\"", v->str != nullptr ? v->str : "");
        break;
    case KIND_ARRAY: {
        console->Output("{ ");
        const SRefArray* arr = v->arr;
        const int rows = arr != nullptr ? arr->rowCount : 0;
        for (int r = 0; r < rows && r < kShown; ++r) {
            const SRefArrayRow& row = arr->rows[r];
            console->Output("{ ");
            for (int j = 0; j < row.length && j < kShown; ++j) {
                if (j > 0) console->Output(" ,");
                Console_PrintValue(console, &row.items[j]);
            }
            if (row.length > kShown) console->Output(" ... ");
            console->Output("},  ");
        }
        if (rows > kShown) console->Output(" ... ");
        console->Output(" }");
        break;
    }
    case KIND_INT64:
        console->Output("%lld", static_cast<long long>(v->i64));
        break;
    case KIND_INT32:
        console->Output("%d", v->i32);
        break;
    case KIND_UNDEFINED:
        console->Output("undefined");
        break;
    case KIND_PTR:
        console->Output("%p", v->ptr);
        break;
    default:
        break;
    }
}

// ---- Saved-game form --------------------------------------------------------------

void ScriptValue_Save(IBuffer* writer, const ScriptValue* v)
{
    const uint32_t kind = v->Kind();
    writer->Write(eBuffer_S32, static_cast<int32_t>(kind));
    switch (kind) {
    case KIND_REAL:
        writer->Write(eBuffer_F64, v->real);
        break;
    case KIND_STRING:
        writer->WriteString(v->str);
        break;
    case KIND_ARRAY: {
        const SRefArray* arr = v->arr;
        const int rows = arr != nullptr ? arr->rowCount : 0;
        writer->Write(eBuffer_S32, rows);
        for (int r = 0; r < rows; ++r) {
            const SRefArrayRow& row = arr->rows[r];
            writer->Write(eBuffer_S32, row.length);
            for (int j = 0; j < row.length; ++j) ScriptValue_Save(writer, &row.items[j]);
        }
        break;
    }
    default:
        break;
    }
}

// A count read from saved data, or -1 when it is negative or claims more
// items (of at least four bytes each) than the data still holds.
static int32_t VariableList_ReadCount(IBuffer* reader)
{
    const int32_t n = Real_ToInt32(reader->Read(eBuffer_S32));
    if (n < 0 || static_cast<size_t>(n) > reader->BytesLeft() / 4) return -1;
    return n;
}

void ScriptValue_Load(IBuffer* reader, ScriptValue* v)
{
    v->kind = static_cast<uint32_t>(Real_ToInt32(reader->Read(eBuffer_S32))) & KIND_MASK;
    switch (v->Kind()) {
    case KIND_REAL:
        v->real = reader->Read(eBuffer_F64);
        break;
    case KIND_STRING:
        v->str = reader->ReadString();
        break;
    case KIND_ARRAY: {
        SRefArray* arr = RefArray_Create(v);
        v->arr = arr;
        int32_t rows = VariableList_ReadCount(reader);
        if (rows < 0) {
            DebugConsole.Output("WARNING: Load game found a damaged array\n");
            rows = 0;
        }
        if (rows == 0) break;
        arr->rows = static_cast<SRefArrayRow*>(MEM_ALLOC_CLEAR(static_cast<size_t>(rows) * sizeof(SRefArrayRow)));
        arr->rowCount = rows;
        for (int32_t r = 0; r < rows; ++r) {
            int32_t length = VariableList_ReadCount(reader);
            if (length < 0) {
                DebugConsole.Output("WARNING: Load game found a damaged array\n");
                length = 0;
            }
            if (length == 0) continue;
            SRefArrayRow& row = arr->rows[r];
            // Cleared memory is real 0 in every cell.
            row.items = static_cast<ScriptValue*>(MEM_ALLOC_CLEAR(static_cast<size_t>(length) * sizeof(ScriptValue)));
            row.length = length;
            for (int32_t j = 0; j < length; ++j) ScriptValue_Load(reader, &row.items[j]);
        }
        break;
    }
    default:
        // Other kinds keep the payload the value already had.
        break;
    }
}

// ---- Debugger form ----------------------------------------------------------------

void ScriptValue_Write(IBuffer* writer, const ScriptValue* v)
{
    writer->Write(eBuffer_U32, v->kind);
    switch (v->Kind()) {
    case KIND_REAL:
        writer->Write(eBuffer_F64, v->real);
        break;
    case KIND_STRING: {
        const char* text = v->str != nullptr ? v->str : kVariableNullText;
        writer->Write(eBuffer_U32, static_cast<double>(std::strlen(text) + 1));
        writer->WriteString(text);
        break;
    }
    case KIND_ARRAY:
    case KIND_PTR:
        // The whole 8-byte payload: pointers are 64-bit on this platform.
        writer->WriteU64(static_cast<uint64_t>(v->i64));
        break;
    case KIND_INT64:
        writer->WriteU64(static_cast<uint64_t>(v->i64));
        break;
    case KIND_INT32:
        writer->Write(eBuffer_S32, v->i32);
        break;
    default:
        break;
    }
}
