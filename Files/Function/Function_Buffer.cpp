// The buffer built-ins: buffers by id, typed reads and writes, seeking,
// copies, fills, digests, base64, files (also in asynchronous groups that end
// with an asynchronous event), surfaces and vertex buffers; and
// RegisterBufferFunctions. Each checks its arguments, finds the buffer and
// calls one operation of IBuffer. Argument errors are non-fatal reports after
// which the built-in returns its initial result; the group errors of the
// asynchronous built-ins are fatal.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Buffer/Buffer_VertexSource.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Buffer.h"
#include "Files/Function/Function_Families.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/IO/IO_Path.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"

namespace BufferBuiltin {

enum class ArgKind { Number, Text, Any };

inline void Report(const char* text) { CodeError_ReportRuntime(text, false); }

// The family's argument check: exactly the registered count, then each
// argument of its kind (a number must be a real).
bool CheckArgs(int argc, const ScriptValue* args, std::initializer_list<ArgKind> kinds,
               const char* countText = "Illegal argument count", const char* typeText = "Illegal argument type")
{
    if (argc != int(kinds.size())) {
        Report(countText);
        return false;
    }
    int i = 0;
    for (ArgKind k : kinds) {
        const uint32_t kind = args[i].Kind();
        if ((k == ArgKind::Number && kind != KIND_REAL) || (k == ArgKind::Text && kind != KIND_STRING)) {
            Report(typeText);
            return false;
        }
        ++i;
    }
    return true;
}

// Whole numbers (sizes, offsets, types) are truncated; buffer and surface ids
// are rounded, halves to even.
inline int32_t Int(const ScriptValue& v) { return Real_ToInt32(v.real); }
inline int32_t Id(const ScriptValue& v) { return Real_RoundToInt32(v.real); }
inline const char* Text(const ScriptValue& v) { return v.str != nullptr ? v.str : ""; }

IBuffer* BufferArg(const ScriptValue& v, const char* errorText = "Illegal Buffer Index")
{
    IBuffer* b = Buffer_Get(Id(v));
    if (b == nullptr) Report(errorText);
    return b;
}

inline void SetReal(ScriptValue* result, double d) { ScriptValue_SetReal(result, d); }

#define BUFFER_BUILTIN(name)                                                                                   \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)
constexpr ArgKind N = ArgKind::Number;
constexpr ArgKind S = ArgKind::Text;
constexpr ArgKind V = ArgKind::Any;

// ---- Creation and typed access ------------------------------------------------------------------

BUFFER_BUILTIN(buffer_create)
{
    SetReal(result, -1.0);
    if (!CheckArgs(argc, args, {N, N, N}, "buffer_create: Illegal argument count",
                   "buffer_create: Illegal argument type")) {
        return;
    }
    const int32_t size = Int(args[0]);
    const int32_t alignment = Int(args[2]);
    if (size < 1) {
        Report("buffer_create: Illegal size");
        return;
    }
    if (alignment < 1 || alignment > 1024) {
        Report("buffer_create: Illegal alignment size");
        return;
    }
    SetReal(result, Buffer_Create(size, Int(args[1]), alignment));
}

BUFFER_BUILTIN(buffer_delete)
{
    SetReal(result, 0.0);
    if (!CheckArgs(argc, args, {N})) return;
    const int32_t id = Id(args[0]);
    IBuffer* b = Buffer_Get(id);
    if (b == nullptr) return;   // an id without a buffer: nothing, not even a report
    if (b->Users() > 0) {
        Report("Cannot delete buffer, it's in use");
        return;
    }
    Buffer_Delete(id);
}

BUFFER_BUILTIN(buffer_write)
{
    SetReal(result, -1.0);
    if (!CheckArgs(argc, args, {N, N, V})) return;
    IBuffer* b = BufferArg(args[0]);
    if (b == nullptr) return;
    const int32_t type = Int(args[1]);
    const bool text = type == eBuffer_String || type == eBuffer_Text;
    if (args[2].Kind() != (text ? KIND_STRING : KIND_REAL)) {
        Report("Wrong qvx type for buffer type");
        return;
    }
    SetReal(result, b->Write(type, &args[2]));
}

BUFFER_BUILTIN(buffer_read)
{
    if (!CheckArgs(argc, args, {N, N})) return;
    if (IBuffer* b = BufferArg(args[0])) b->Read(Int(args[1]), result);
}

BUFFER_BUILTIN(buffer_peek)
{
    if (!CheckArgs(argc, args, {N, N, N})) return;
    if (IBuffer* b = BufferArg(args[0])) b->Peek(Int(args[1]), Int(args[2]), result);
}

BUFFER_BUILTIN(buffer_poke)
{
    SetReal(result, 0.0);
    if (!CheckArgs(argc, args, {N, N, N, N})) return;
    // The value is a number: the text types write nothing.
    if (IBuffer* b = BufferArg(args[0])) b->Poke(Int(args[1]), Int(args[2]), &args[3]);
}

BUFFER_BUILTIN(buffer_seek)
{
    SetReal(result, -1.0);
    if (!CheckArgs(argc, args, {N, N, N})) return;
    if (IBuffer* b = BufferArg(args[0])) SetReal(result, b->Seek(Int(args[1]), Int(args[2])));
}

BUFFER_BUILTIN(buffer_tell)
{
    SetReal(result, -1.0);
    if (!CheckArgs(argc, args, {N})) return;
    if (IBuffer* b = BufferArg(args[0])) SetReal(result, b->Position());
}

BUFFER_BUILTIN(buffer_get_size)
{
    SetReal(result, -1.0);
    if (!CheckArgs(argc, args, {N})) return;
    if (IBuffer* b = BufferArg(args[0])) SetReal(result, b->Size());
}

BUFFER_BUILTIN(buffer_resize)
{
    SetReal(result, 0.0);
    if (!CheckArgs(argc, args, {N, N})) return;
    IBuffer* b = BufferArg(args[0]);
    if (b == nullptr) return;
    const int32_t size = Int(args[1]);
    if (size < 0 || (size == 0 && b->Kind() == eBufferKind_Wrap)) {
        Report("buffer_resize: Illegal size");
        return;
    }
    b->Resize(size);
}

BUFFER_BUILTIN(buffer_sizeof)
{
    if (!CheckArgs(argc, args, {N})) return;
    SetReal(result, BufferType_SizeOf(Int(args[0])));
}

BUFFER_BUILTIN(buffer_get_address)
{
    if (!CheckArgs(argc, args, {N}, "buffer_get_address: Illegal argument count",
                   "buffer_get_address: Illegal argument type")) {
        return;
    }
    if (IBuffer* b = BufferArg(args[0], "buffer_get_address: Illegal Buffer Index")) {
        ScriptValue_SetPointer(result, Buffer_GetDataPointer(b));
    }
}

// ---- Files ---------------------------------------------------------------------------------

BUFFER_BUILTIN(buffer_save)
{
    SetReal(result, 0.0);
    if (!CheckArgs(argc, args, {N, S})) return;
    if (IBuffer* b = BufferArg(args[0])) b->Save(Text(args[1]), 0, -1);
}

BUFFER_BUILTIN(buffer_save_ext)
{
    SetReal(result, 0.0);
    if (!CheckArgs(argc, args, {N, S, N, N})) return;
    if (IBuffer* b = BufferArg(args[0])) b->Save(Text(args[1]), Int(args[2]), Int(args[3]));
}

BUFFER_BUILTIN(buffer_load)
{
    SetReal(result, -1.0);
    if (!CheckArgs(argc, args, {S})) return;
    auto* b = new Buffer_Standard();
    if (!b->Load(Text(args[0]), 0, -1, 0)) {
        delete b;
        Report("Cannot load buffer file");
        return;
    }
    SetReal(result, Buffer_Adopt(b));
}

BUFFER_BUILTIN(buffer_load_ext)
{
    SetReal(result, 0.0);
    if (!CheckArgs(argc, args, {N, S, N})) return;
    if (IBuffer* b = BufferArg(args[0])) b->Load(Text(args[1]), 0, -1, Int(args[2]));
}

BUFFER_BUILTIN(buffer_load_partial)
{
    SetReal(result, 0.0);
    if (!CheckArgs(argc, args, {N, S, N, N, N})) return;
    if (IBuffer* b = BufferArg(args[0])) b->Load(Text(args[1]), Int(args[2]), Int(args[3]), Int(args[4]));
}

// ---- Copies, fills, digests, base64 --------------------------------------------------------------

BUFFER_BUILTIN(buffer_copy)
{
    SetReal(result, 0.0);
    if (!CheckArgs(argc, args, {N, N, N, N, N})) return;
    const int32_t sourceId = Id(args[0]);
    const int32_t destinationId = Id(args[3]);
    IBuffer* source = Buffer_Get(sourceId);
    IBuffer* destination = Buffer_Get(destinationId);
    if (source == nullptr || destination == nullptr) {
        Report("Illegal Source Buffer Index");
        return;
    }
    if (source == destination) {
        Report("Source and Destination buffers can't be the same");
        return;
    }
    source->Copy(Int(args[1]), Int(args[2]), destination, Int(args[4]));
}

BUFFER_BUILTIN(buffer_fill)
{
    SetReal(result, 0.0);
    if (!CheckArgs(argc, args, {N, N, N, N, N})) return;
    if (IBuffer* b = BufferArg(args[0])) b->Fill(Int(args[1]), Int(args[4]), Int(args[2]), &args[3], -1, true);
}

// The digests start as a string value without a text.
BUFFER_BUILTIN(buffer_md5)
{
    ScriptValue_TakeString(result, nullptr);
    if (!CheckArgs(argc, args, {N, N, N})) return;
    if (IBuffer* b = BufferArg(args[0])) b->Md5(result, Int(args[1]), Int(args[2]));
}

BUFFER_BUILTIN(buffer_sha1)
{
    ScriptValue_TakeString(result, nullptr);
    if (!CheckArgs(argc, args, {N, N, N})) return;
    if (IBuffer* b = BufferArg(args[0])) b->Sha1(result, Int(args[1]), Int(args[2]));
}

BUFFER_BUILTIN(buffer_base64_encode)
{
    SetReal(result, -1.0);
    if (!CheckArgs(argc, args, {N, N, N})) return;
    if (IBuffer* b = BufferArg(args[0])) b->Base64Encode(result, Int(args[1]), Int(args[2]));
}

BUFFER_BUILTIN(buffer_base64_decode)
{
    SetReal(result, -1.0);
    if (!CheckArgs(argc, args, {S})) return;
    auto* b = new Buffer_Standard();
    if (!b->Base64Decode(Text(args[0]), 0, -1)) {
        delete b;
        Report("Cannot load buffer file");
        return;
    }
    SetReal(result, Buffer_Adopt(b));
}

BUFFER_BUILTIN(buffer_base64_decode_ext)
{
    SetReal(result, 0.0);
    if (!CheckArgs(argc, args, {N, S, N})) return;
    if (IBuffer* b = BufferArg(args[0])) b->Base64Decode(Text(args[1]), Int(args[2]), -1);
}

// ---- Surfaces ---------------------------------------------------------------------------------

// buffer_get_surface and buffer_set_surface: -1 whether or not they copied.
IBuffer* SurfaceArgs(ScriptValue* result, int argc, ScriptValue* args, const char* name)
{
    SetReal(result, -1.0);
    char count[96], type[96], index[96], surface[96];
    std::snprintf(count, sizeof count, "Error in %s(): Illegal argument count", name);
    std::snprintf(type, sizeof type, "Error in %s(): Illegal argument type", name);
    std::snprintf(index, sizeof index, "Error in %s(): Illegal Buffer Index", name);
    std::snprintf(surface, sizeof surface, "Error in %s(): surface does not exist", name);
    if (!CheckArgs(argc, args, {N, N, N, N, N}, count, type)) return nullptr;
    IBuffer* b = BufferArg(args[0], index);
    if (b == nullptr) return nullptr;
    if (!Surface_Exists(Id(args[1]))) {
        Report(surface);
        return nullptr;
    }
    return b;
}

BUFFER_BUILTIN(buffer_get_surface)
{
    if (IBuffer* b = SurfaceArgs(result, argc, args, "buffer_get_surface")) {
        b->GetSurface(Id(args[1]), Int(args[2]), Int(args[3]), Int(args[4]));
    }
}

BUFFER_BUILTIN(buffer_set_surface)
{
    if (IBuffer* b = SurfaceArgs(result, argc, args, "buffer_set_surface")) {
        b->SetSurface(Id(args[1]), Int(args[3]), Int(args[4]));
    }
}

// ---- Vertex buffers ----------------------------------------------------------------------------

// The checks shared by the two create forms; prefix names the built-in.
bool VertexSourceFor(int32_t id, const char* prefix, const char* missing, const char* frozen, const char* empty,
                     SBufferVertexSource* out)
{
    char text[160];
    if (!VertexBuffer_GetSource(id, out)) {
        std::snprintf(text, sizeof text, "%s%s", prefix, missing);
        Report(text);
        return false;
    }
    if (out->frozen) {
        std::snprintf(text, sizeof text, "%s%s", prefix, frozen);
        Report(text);
        return false;
    }
    if (out->vertexCount <= 0 || out->bytesPerVertex <= 0 || out->bytes == nullptr) {
        std::snprintf(text, sizeof text, "%s%s", prefix, empty);
        Report(text);
        return false;
    }
    return true;
}

// The arguments shared by the two create forms, of the given kinds: the vertex buffer and the alignment. prefix
// names the built-in. False after the report.
bool VertexCreateArgs(int argc, const ScriptValue* args, std::initializer_list<ArgKind> kinds, const char* prefix,
                      SBufferVertexSource* src, int32_t* alignment)
{
    char count[96];
    char type[96];
    std::snprintf(count, sizeof count, "%sIllegal argument count", prefix);
    std::snprintf(type, sizeof type, "%sIllegal argument type", prefix);
    if (!CheckArgs(argc, args, kinds, count, type)) return false;
    if (!VertexSourceFor(Id(args[0]), prefix, "Specified vertex buffer doesn't exist.",
                         "Can't create buffer from frozen vertex buffer.", "Can't create buffer from empty vertex buffer.",
                         src)) {
        return false;
    }
    *alignment = Int(args[2]);
    if (*alignment < 1 || *alignment > 1024) {
        char text[96];
        std::snprintf(text, sizeof text, "%sIllegal alignment size", prefix);
        Report(text);
        return false;
    }
    return true;
}

// The range of count vertices from first checked against the source, count clipped to the vertices there
// are. prefix names the built-in. False after the report.
bool VertexRangeFor(const SBufferVertexSource& src, const char* prefix, int32_t first, int32_t* count)
{
    char text[120];
    if (*count <= 0) {
        std::snprintf(text, sizeof text, "%sSpecified number of verts invalid.", prefix);
        Report(text);
        return false;
    }
    if (first < 0 || first >= src.vertexCount) {
        std::snprintf(text, sizeof text, "%sSpecified start vertex out of range.", prefix);
        Report(text);
        return false;
    }
    if (*count > src.vertexCount - first) *count = src.vertexCount - first;
    return true;
}

// A new buffer holding count vertices from first on; -1 when none came into being.
int32_t BufferFromVertices(const SBufferVertexSource& src, int32_t kind, int32_t alignment, int32_t first,
                           int32_t count)
{
    const int64_t length = int64_t(count) * src.bytesPerVertex;
    if (length <= 0 || length > BUFFER_MAX_SIZE) return -1;
    const int32_t id = Buffer_Create(int32_t(length), kind, alignment);
    IBuffer* b = Buffer_Get(id);
    if (b == nullptr) return -1;
    Buffer_CopyFromMemory(b, src.bytes + int64_t(first) * src.bytesPerVertex, int32_t(length), 0, -1, 0, false, false,
                          false);
    return id;
}

BUFFER_BUILTIN(buffer_create_from_vertex_buffer)
{
    SetReal(result, -1.0);
    SBufferVertexSource src{};
    int32_t alignment = 0;
    if (!VertexCreateArgs(argc, args, {N, N, N}, "buffer_create_from_vertex_buffer: ", &src, &alignment)) return;
    const int32_t id = BufferFromVertices(src, Int(args[1]), alignment, 0, src.vertexCount);
    if (id < 0) Report("buffer_create_from_vertex_buffer: Error occurred created buffer");
    SetReal(result, id);
}

BUFFER_BUILTIN(buffer_create_from_vertex_buffer_ext)
{
    SetReal(result, -1.0);
    SBufferVertexSource src{};
    int32_t alignment = 0;
    if (!VertexCreateArgs(argc, args, {N, N, N, N, N}, "buffer_create_from_vertex_buffer_ext: ", &src, &alignment)) {
        return;
    }
    int32_t count = Int(args[4]);
    const int32_t first = Int(args[3]);
    if (!VertexRangeFor(src, "buffer_create_from_vertex_buffer_ext: ", first, &count)) return;
    const int32_t id = BufferFromVertices(src, Int(args[1]), alignment, first, count);
    if (id < 0) Report("buffer_create_from_vertex_buffer: Error occurred created buffer");
    SetReal(result, id);
}

BUFFER_BUILTIN(buffer_copy_from_vertex_buffer)
{
    SetReal(result, 0.0);
    const char* prefix = "buffer_copy_from_vertex_buffer: ";
    if (!CheckArgs(argc, args, {N, N, N, N, N}, "buffer_copy_from_vertex_buffer: Illegal argument count",
                   "buffer_copy_from_vertex_buffer: Illegal argument type")) {
        return;
    }
    SBufferVertexSource src{};
    if (!VertexSourceFor(Id(args[0]), prefix, "Illegal Vertex Buffer Index", "Can't copy from frozen vertex buffer.",
                         "Can't copy from empty vertex buffer.", &src)) {
        return;
    }
    const int32_t first = Int(args[1]);
    int32_t count = Int(args[2]);
    if (!VertexRangeFor(src, "buffer_copy_from_vertex_buffer: ", first, &count)) return;
    IBuffer* destination = BufferArg(args[3], "buffer_copy_from_vertex_buffer: Illegal Destination Buffer Index");
    if (destination == nullptr) return;
    const int64_t stride = src.bytesPerVertex;
    const int64_t total = int64_t(src.vertexCount) * stride;
    if (total > BUFFER_MAX_SIZE) return;
    Buffer_CopyFromMemory(destination, src.bytes, int32_t(total), int32_t(first * stride), int32_t(count * stride),
                          Int(args[4]), destination->Kind() == eBufferKind_Grow || destination->Size() == 0,
                          destination->Kind() == eBufferKind_Wrap, false);
}

// ---- Asynchronous saves and loads ----------------------------------------------------------------

struct SAsyncFileEntry {
    SAsyncFileEntry* next;
    int32_t bufferId;         // loads: the target buffer
    uint32_t bufferSerial;    // and the buffer that had the id then
    char* fileName;
    uint8_t* data;            // saves: the bytes taken at the call
    int32_t count;
    int32_t offset;
};

void AsyncFreeEntries(SAsyncFileEntry* entry)
{
    while (entry != nullptr) {
        SAsyncFileEntry* next = entry->next;
        MemoryManager_Free(entry->fileName);
        MemoryManager_Free(entry->data);
        MemoryManager_Free(entry);
        entry = next;
    }
}

struct SAsyncGroupState {
    char* name = nullptr;              // the open group, null when none
    SAsyncFileEntry* saves = nullptr;
    SAsyncFileEntry* loads = nullptr;
    char* subtitle = nullptr;
    char* slotTitle = nullptr;
    bool showDialog = false;
    double savePadIndex = 0.0;
    double saveSlotSize = 0.0;
};
SAsyncGroupState g_AsyncGroup;

} // namespace BufferBuiltin

// The context of a started save or load group.
struct ASYNC_SAVE_LOAD_REQ_CONTEXT : HTTP_REQ_CONTEXT {
    ASYNC_SAVE_LOAD_REQ_CONTEXT(BufferBuiltin::SAsyncFileEntry* list, const char* group, int32_t saveMode);
    ~ASYNC_SAVE_LOAD_REQ_CONTEXT() override;

    BufferBuiltin::SAsyncFileEntry* entries;
    char* groupName;
    int32_t mode;          // 1 save, 0 load
    int32_t status = 1;    // 0 once an entry failed
    int32_t error = 0;
};

namespace BufferBuiltin {

void AsyncSaveEntries(ASYNC_SAVE_LOAD_REQ_CONTEXT* c)
{
    char folder[2048];
    LoadSave_SavePath(folder, sizeof folder, c->groupName);
    for (SAsyncFileEntry* e = c->entries; e != nullptr; e = e->next) {
        const size_t length = std::strlen(folder) + std::strlen(e->fileName) + 2;
        char* path = static_cast<char*>(MEM_ALLOC(length));
        std::snprintf(path, length, "%s/%s", folder, e->fileName);
        if (!LoadSave_WriteFile(path, e->data, e->count)) c->status = 0;
        MemoryManager_Free(path);
    }
}

uint8_t* AsyncReadFile(const char* name, uint32_t* length)
{
    return LoadSave_SaveFileExists(name) ? LoadSave_ReadSaveFile(name, length) : LoadSave_ReadBundleFile(name, length);
}

void AsyncLoadEntries(ASYNC_SAVE_LOAD_REQ_CONTEXT* c)
{
    for (SAsyncFileEntry* e = c->entries; e != nullptr; e = e->next) {
        const size_t pathLength = std::strlen(c->groupName) + std::strlen(e->fileName) + 2;
        char* path = static_cast<char*>(MEM_ALLOC(pathLength));
        std::snprintf(path, pathLength, "%s/%s", c->groupName, e->fileName);
        uint32_t length = 0;
        uint8_t* bytes = AsyncReadFile(path, &length);
        if (bytes == nullptr) bytes = AsyncReadFile(e->fileName, &length);
        MemoryManager_Free(path);
        // A buffer deleted since the call is not written to.
        if (bytes == nullptr || !Buffer_IsSame(e->bufferId, e->bufferSerial)) {
            c->status = 0;
            MemoryManager_Free(bytes);
            continue;
        }
        const int32_t taken = length > uint32_t(BUFFER_MAX_SIZE) ? BUFFER_MAX_SIZE : int32_t(length);
        Buffer_CopyFromMemory(Buffer_Get(e->bufferId), bytes, taken, 0, e->count, e->offset, true, false, false);
        MemoryManager_Free(bytes);
    }
}

// The work runs once, at the first visit of the asynchronous stage.
void AsyncFrame(HTTP_REQ_CONTEXT* context)
{
    auto* c = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(context);
    if (c->state == ASYNC_STATE_COMPLETE) return;
    if (c->mode == 1) AsyncSaveEntries(c);
    else AsyncLoadEntries(c);
    c->state = ASYNC_STATE_COMPLETE;
}

int32_t AsyncProcess(HTTP_REQ_CONTEXT* context, void*, int32_t* asyncMapId)
{
    auto* c = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(context);
    *asyncMapId = DsMap_CreateFrom(3, "id", double(c->id), static_cast<const char*>(nullptr), "status",
                                   double(c->status), static_cast<const char*>(nullptr), "error", double(c->error),
                                   static_cast<const char*>(nullptr));
    return 72;
}

// Starts the group's work on its pending list; the request id.
int32_t AsyncStart(SAsyncFileEntry*& list, const char* group, int32_t mode)
{
    auto* c = new ASYNC_SAVE_LOAD_REQ_CONTEXT(list, group, mode);
    list = nullptr;
    return c->id;
}

void AsyncStartPending(ScriptValue* result)
{
    // Starting any request empties both pending lists.
    if (g_AsyncGroup.loads != nullptr) SetReal(result, AsyncStart(g_AsyncGroup.loads, g_AsyncGroup.name, 0));
    else SetReal(result, AsyncStart(g_AsyncGroup.saves, g_AsyncGroup.name, 1));
    AsyncFreeEntries(g_AsyncGroup.saves);
    AsyncFreeEntries(g_AsyncGroup.loads);
    g_AsyncGroup.saves = nullptr;
    g_AsyncGroup.loads = nullptr;
}

// The name and numbers of an asynchronous call; false (after a report) when
// they are not a text and numbers.
bool AsyncArgs(int argc, ScriptValue* args)
{
    return CheckArgs(argc, args, {N, S, N, N});
}

// The buffer of an asynchronous save or load, or null after the report: the arguments are checked and a group
// must not already hold the other kind of request (others).
IBuffer* AsyncBufferArg(int argc, ScriptValue* args, const SAsyncFileEntry* others)
{
    if (!AsyncArgs(argc, args)) return nullptr;
    if (others != nullptr) {
        Script_RaiseError("mixing async save and loads in the same group");
        return nullptr;
    }
    return BufferArg(args[0]);
}

// Puts an entry on a pending list; outside a group the list starts at once and the result is its request id.
void AsyncQueue(SAsyncFileEntry*& list, SAsyncFileEntry* e, int32_t mode, ScriptValue* result)
{
    e->next = list;
    list = e;
    if (g_AsyncGroup.name == nullptr) {
        SetReal(result, AsyncStart(list, "default", mode));
    }
}

BUFFER_BUILTIN(buffer_save_async)
{
    SetReal(result, -1.0);
    // The bytes are taken now; a missing buffer is reported and adds nothing.
    IBuffer* b = AsyncBufferArg(argc, args, g_AsyncGroup.loads);
    if (b == nullptr) return;
    auto* e = static_cast<SAsyncFileEntry*>(MEM_ALLOC_CLEAR(sizeof(SAsyncFileEntry)));
    e->fileName = String_Duplicate(Text(args[1]));
    b->ExtractRange(&e->data, &e->count, Int(args[2]), Int(args[3]));
    e->bufferId = -1;
    AsyncQueue(g_AsyncGroup.saves, e, 1, result);
}

BUFFER_BUILTIN(buffer_load_async)
{
    SetReal(result, -1.0);
    IBuffer* b = AsyncBufferArg(argc, args, g_AsyncGroup.saves);
    if (b == nullptr) return;
    auto* e = static_cast<SAsyncFileEntry*>(MEM_ALLOC_CLEAR(sizeof(SAsyncFileEntry)));
    e->bufferId = Id(args[0]);
    e->bufferSerial = b->m_serial;
    e->fileName = String_Duplicate(Text(args[1]));
    e->offset = Int(args[2]);
    e->count = Int(args[3]);
    AsyncQueue(g_AsyncGroup.loads, e, 0, result);
}

BUFFER_BUILTIN(buffer_async_group_begin)
{
    if (!CheckArgs(argc, args, {S})) return;
    if (g_AsyncGroup.name != nullptr) {
        Script_RaiseError("only one buffer group at a time");
        return;
    }
    const char* name = Text(args[0]);
    if (std::strpbrk(name, " \t\r\n\\/") != nullptr) {
        Script_RaiseError("Group name should not contain whitespace or slash characters.");
        return;
    }
    g_AsyncGroup.name = String_Duplicate(name);
}

BUFFER_BUILTIN(buffer_async_group_end)
{
    SetReal(result, -1.0);
    if (g_AsyncGroup.name == nullptr) {
        Script_RaiseError("no matching buffer_group_begin");
        return;
    }
    if (g_AsyncGroup.loads == nullptr && g_AsyncGroup.saves == nullptr) {
        Script_RaiseError("no content in group to save");
    } else {
        AsyncStartPending(result);
    }
    MemoryManager_Free(g_AsyncGroup.name);
    g_AsyncGroup.name = nullptr;
}

BUFFER_BUILTIN(buffer_async_group_option)
{
    SetReal(result, 0.0);
    if (argc < 2 || args[0].Kind() != KIND_STRING || args[0].str == nullptr) return;
    const char* option = args[0].str;
    const ScriptValue& value = args[1];
    const char* text = value.Kind() == KIND_STRING ? Text(value) : nullptr;
    const double number = value.Kind() == KIND_REAL ? value.real : 0.0;
    if (std::strcmp(option, "subtitle") == 0 || std::strcmp(option, "slottitle") == 0) {
        char*& kept = option[1] == 'u' ? g_AsyncGroup.subtitle : g_AsyncGroup.slotTitle;
        if (text != nullptr) {
            MemoryManager_Free(kept);
            kept = String_Duplicate(text);
        }
        SetReal(result, 1.0);
    } else if (std::strcmp(option, "showdialog") == 0) {
        g_AsyncGroup.showDialog = number > 0;
        SetReal(result, 1.0);
    } else if (std::strcmp(option, "temprloc") == 0) {
        // Only a place inside the save folder is taken: a script cannot open
        // the rest of the disk for writing.
        if (text != nullptr) {
            char mapped[4096];
            char* saveFolder = LoadSave_SaveFolder();
            if (saveFolder != nullptr && saveFolder[0] != 0 && LoadSave_SavePath(mapped, sizeof mapped, text) &&
                Path_IsInside(Path_Full(mapped), saveFolder, nullptr)) {
                PathList_Add(&AllowedSavePaths, mapped, true);
            } else {
                DebugConsole.Output("temprloc: ignoring '%s' outside the save folder\n", text);
            }
            MemoryManager_Free(saveFolder);
        }
    } else if (std::strcmp(option, "savepadindex") == 0) {
        g_AsyncGroup.savePadIndex = number;
    } else if (std::strcmp(option, "saveslotsize") == 0) {
        g_AsyncGroup.saveSlotSize = number;
    } else {
        DebugConsole.Output("unknown option %s passed to F_BUFFER_Async_Group_Option\n", option);
    }
}

#undef BUFFER_BUILTIN

} // namespace BufferBuiltin

ASYNC_SAVE_LOAD_REQ_CONTEXT::ASYNC_SAVE_LOAD_REQ_CONTEXT(BufferBuiltin::SAsyncFileEntry* list, const char* group,
                                                         int32_t saveMode)
    : HTTP_REQ_CONTEXT(nullptr, 0, BufferBuiltin::AsyncProcess, nullptr, nullptr),
      entries(list),
      groupName(String_Duplicate(group)),
      mode(saveMode)
{
    frame = BufferBuiltin::AsyncFrame;
}

ASYNC_SAVE_LOAD_REQ_CONTEXT::~ASYNC_SAVE_LOAD_REQ_CONTEXT()
{
    BufferBuiltin::AsyncFreeEntries(entries);
    MemoryManager_Free(groupName);
}

void BufferAsync_ResetGroup()
{
    using BufferBuiltin::g_AsyncGroup;
    BufferBuiltin::AsyncFreeEntries(g_AsyncGroup.saves);
    BufferBuiltin::AsyncFreeEntries(g_AsyncGroup.loads);
    MemoryManager_Free(g_AsyncGroup.name);
    MemoryManager_Free(g_AsyncGroup.subtitle);
    MemoryManager_Free(g_AsyncGroup.slotTitle);
    g_AsyncGroup = BufferBuiltin::SAsyncGroupState{};
}

void RegisterBufferFunctions()
{
    using namespace BufferBuiltin;
    Function_Add("buffer_create", buffer_create, 3);
    Function_Add("buffer_delete", buffer_delete, 1);
    Function_Add("buffer_write", buffer_write, 3);
    Function_Add("buffer_read", buffer_read, 2);
    Function_Add("buffer_poke", buffer_poke, 4);
    Function_Add("buffer_peek", buffer_peek, 3);
    Function_Add("buffer_seek", buffer_seek, 3);
    Function_Add("buffer_save", buffer_save, 2);
    Function_Add("buffer_save_ext", buffer_save_ext, 4);
    Function_Add("buffer_load", buffer_load, 1);
    Function_Add("buffer_load_ext", buffer_load_ext, 3);
    Function_Add("buffer_load_partial", buffer_load_partial, 5);
    Function_Add("buffer_save_async", buffer_save_async, 4);
    Function_Add("buffer_load_async", buffer_load_async, 4);
    Function_Add("buffer_async_group_begin", buffer_async_group_begin, 1);
    Function_Add("buffer_async_group_end", buffer_async_group_end, 0);
    Function_Add("buffer_async_group_option", buffer_async_group_option, 2);
    Function_Add("buffer_copy", buffer_copy, 5);
    Function_Add("buffer_fill", buffer_fill, 5);
    Function_Add("buffer_get_size", buffer_get_size, 1);
    Function_Add("buffer_tell", buffer_tell, 1);
    Function_Add("buffer_resize", buffer_resize, 2);
    Function_Add("buffer_md5", buffer_md5, 3);
    Function_Add("buffer_sha1", buffer_sha1, 3);
    Function_Add("buffer_base64_encode", buffer_base64_encode, 3);
    Function_Add("buffer_base64_decode", buffer_base64_decode, 1);
    Function_Add("buffer_base64_decode_ext", buffer_base64_decode_ext, 3);
    Function_Add("buffer_sizeof", buffer_sizeof, 1);
    Function_Add("buffer_get_address", buffer_get_address, 1);
    Function_Add("buffer_get_surface", buffer_get_surface, 5);
    Function_Add("buffer_set_surface", buffer_set_surface, 5);
    Function_Add("buffer_create_from_vertex_buffer", buffer_create_from_vertex_buffer, 3);
    Function_Add("buffer_create_from_vertex_buffer_ext", buffer_create_from_vertex_buffer_ext, 5);
    Function_Add("buffer_copy_from_vertex_buffer", buffer_copy_from_vertex_buffer, 5);
}
