// Script vertex buffers: the buffer table, the checked and the release-mode
// element writers, freezing into a static device buffer, drawing, and the
// vertex_* built-ins.
#include <cstdio>
#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Buffer/Buffer_VertexSource.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Families.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_Vertex.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Platform/MemoryManager.h"
#include "Port/D3D9/D3D9.h"

namespace {

SVertexBuffer** g_VertexBuffers = nullptr;
int g_VertexBufferCount = 0;
bool g_VertexReleaseMode = false;

constexpr uint32_t kDefaultVertexBufferSize = 32768;
constexpr uint32_t kMinVertexBufferSize = 256;
// No vertex block grows beyond what the memory manager hands out.
constexpr uint64_t kMaxVertexBufferSize = MEM_MAX_BLOCK;

using Handler = BuiltinFunction;

void VB_Fatal(const char* text) { CodeError_ReportRuntime(text, true); }

void VB_Report(const char* builtin, const char* what)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s%s", builtin, what);
    VB_Fatal(text);
}

bool VB_AllReal(int argc, const ScriptValue* args)
{
    for (int i = 0; i < argc; ++i)
        if (!args[i].IsReal()) return false;
    return true;
}

// The count and kind checks shared by most built-ins; false after the report.
bool VB_CheckArgs(const char* builtin, int argc, const ScriptValue* args, int expected)
{
    if (argc != expected) {
        VB_Report(builtin, "Illegal argument count");
        return false;
    }
    if (!VB_AllReal(argc, args)) {
        VB_Report(builtin, "Illegal argument type");
        return false;
    }
    return true;
}

int32_t VB_Id(const ScriptValue& v) { return Real_ToInt32(v.real); }

// Grows the block so that `more` bytes fit after the used length:
// capacity + capacity / 2 + stride until they do. False when that would
// pass the largest block.
bool VB_Grow(SVertexBuffer* b, uint32_t more, uint32_t stride)
{
    uint64_t capacity = b->capacity;
    while (capacity < uint64_t(b->used) + more) capacity += capacity / 2 + stride + (capacity == 0 && stride == 0);
    if (capacity == b->capacity) return true;
    if (capacity > kMaxVertexBufferSize) return false;
    b->block = static_cast<uint8_t*>(MEM_REALLOC(b->block, size_t(capacity)));
    std::memset(b->block + b->capacity, 0, size_t(capacity - b->capacity));
    b->capacity = static_cast<uint32_t>(capacity);
    return true;
}

// Room for one more whole vertex of the writing format.
bool VB_Reserve(SVertexBuffer* b)
{
    if (!b->writing) return true;
    const uint32_t stride = static_cast<uint32_t>(b->writing->stride);
    if (b->capacity >= uint64_t(b->used) + stride) return true;
    return VB_Grow(b, stride, stride);
}

// The checked element write: where the element of this usage (any usage
// when anyUsage) and type goes, or null after the report.
uint8_t* VB_WriteElement(SVertexBuffer* b, int usage, int type, bool anyUsage)
{
    const SVertexLayout* f = b->writing;
    if (b->writtenMask == 0 && !VB_Reserve(b)) {
        VB_Fatal("VERTEX BUILDER: vertex buffer too large");
        return nullptr;
    }
    bool passedOver = false;
    for (int i = 0; i < f->elementCount; ++i) {
        const SVertexElement& e = f->elements[i];
        if (e.type != type || (!anyUsage && e.usage != usage)) continue;
        if (b->writtenMask & e.bit) {
            passedOver = true;
            continue;
        }
        b->writtenMask |= e.bit;
        uint8_t* at = b->block + b->used + e.offset;
        if (b->writtenMask == f->usageMask) {
            b->writtenMask = 0;
            ++b->vertexCount;
            b->used += static_cast<uint32_t>(f->stride);
        }
        return at;
    }
    VB_Fatal(passedOver ? "VERTEX BUILDER: element already written, must write the whole vertex first\n\n"
                        : "VERTEX BUILDER: Vertex format does not contain selected type.\n\n");
    return nullptr;
}

// The release-mode element write: the bytes appended in call order. The id
// and the begin/end state are still checked (a bad one writes nothing), so
// a script fault cannot write through a freed or missing block.
uint8_t* VB_AppendElement(int argc, const ScriptValue* args, int values, uint32_t bytes)
{
    if (argc < values + 1) return nullptr;
    SVertexBuffer* b = VertexBuffer_Get(Real_ToInt32(ScriptValue_ToReal(&args[0])));
    if (!b || b->frozen || !b->writing) return nullptr;
    const uint32_t stride = static_cast<uint32_t>(b->writing->stride);
    if (b->capacity < uint64_t(b->used) + bytes && !VB_Grow(b, bytes, stride)) return nullptr;
    uint8_t* at = b->block + b->used;
    b->used += bytes;
    if (++b->elementCounter >= b->elementCount) {
        b->elementCounter = 0;
        ++b->vertexCount;
    }
    return at;
}

// The checked writers' argument and state checks; the buffer, or null after
// the report.
SVertexBuffer* VB_WriterBuffer(int argc, const ScriptValue* args, int values)
{
    if (argc != values + 1) {
        VB_Fatal("VERTEX BUILDER: Illegal argument count");
        return nullptr;
    }
    if (!VB_AllReal(argc, args)) {
        VB_Fatal("VERTEX BUILDER: Illegal argument type");
        return nullptr;
    }
    SVertexBuffer* b = VertexBuffer_Get(VB_Id(args[0]));
    if (!b || b->frozen) {
        VB_Fatal("VERTEX BUILDER: Illegal vertex buffer specified.");
        return nullptr;
    }
    if (!b->writing) {
        VB_Fatal("VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
        return nullptr;
    }
    return b;
}

// What each writer stores: its values, usage and type, and how it encodes them.
enum class EEncode { Floats, Colour, Argb, Bytes };
struct SWriter {
    const char* name;
    int values;
    int usage;        // 0: any usage
    int type;
    EEncode encode;
};

void VB_Encode(const SWriter& w, const ScriptValue* values, uint8_t* out)
{
    switch (w.encode) {
    case EEncode::Floats:
        for (int i = 0; i < w.values; ++i) {
            const float f = static_cast<float>(ScriptValue_ToReal(&values[i]));
            std::memcpy(out + 4 * i, &f, 4);
        }
        return;
    case EEncode::Colour: {
        const uint32_t c = Colour_ToARGB(static_cast<uint32_t>(Real_ToInt32(ScriptValue_ToReal(&values[0]))),
                                         ScriptValue_ToReal(&values[1]));
        std::memcpy(out, &c, 4);
        return;
    }
    case EEncode::Argb: {
        const uint32_t c = static_cast<uint32_t>(Real_ToInt64(ScriptValue_ToReal(&values[0])));
        std::memcpy(out, &c, 4);
        return;
    }
    case EEncode::Bytes:
        for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(Real_ToInt32(ScriptValue_ToReal(&values[i])));
        return;
    }
}

template <const SWriter& W>
void VB_CheckedWriter(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, 0.0);
    SVertexBuffer* b = VB_WriterBuffer(argc, args, W.values);
    if (!b) return;
    uint8_t* at = VB_WriteElement(b, W.usage, W.type, W.usage == 0);
    if (at) VB_Encode(W, args + 1, at);
}

template <const SWriter& W>
void VB_ReleaseWriter(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, 0.0);
    if (uint8_t* at = VB_AppendElement(argc, args, W.values, static_cast<uint32_t>(VertexType_Size(W.type))))
        VB_Encode(W, args + 1, at);
}

constexpr SWriter kPosition{"vertex_position", 2, VERTEX_USAGE_POSITION, VERTEX_TYPE_FLOAT2, EEncode::Floats};
constexpr SWriter kPosition3D{"vertex_position_3d", 3, VERTEX_USAGE_POSITION, VERTEX_TYPE_FLOAT3, EEncode::Floats};
constexpr SWriter kColour{"vertex_colour", 2, VERTEX_USAGE_COLOUR, VERTEX_TYPE_COLOUR, EEncode::Colour};
constexpr SWriter kArgb{"vertex_argb", 1, VERTEX_USAGE_COLOUR, VERTEX_TYPE_COLOUR, EEncode::Argb};
constexpr SWriter kTexcoord{"vertex_texcoord", 2, VERTEX_USAGE_TEXCOORD, VERTEX_TYPE_FLOAT2, EEncode::Floats};
constexpr SWriter kNormal{"vertex_normal", 3, VERTEX_USAGE_NORMAL, VERTEX_TYPE_FLOAT3, EEncode::Floats};
constexpr SWriter kFloat1{"vertex_float1", 1, 0, VERTEX_TYPE_FLOAT1, EEncode::Floats};
constexpr SWriter kFloat2{"vertex_float2", 2, 0, VERTEX_TYPE_FLOAT2, EEncode::Floats};
constexpr SWriter kFloat3{"vertex_float3", 3, 0, VERTEX_TYPE_FLOAT3, EEncode::Floats};
constexpr SWriter kFloat4{"vertex_float4", 4, 0, VERTEX_TYPE_FLOAT4, EEncode::Floats};
constexpr SWriter kUbyte4{"vertex_ubyte4", 4, 0, VERTEX_TYPE_UBYTE4, EEncode::Bytes};

// ---- Drawing ----------------------------------------------------------------------------

// The GPU texture of a texture argument: a texture page, -1 for none, else a
// texture page item handle (unknown values: none).
SD3DTexture* VB_Texture(int64_t texture)
{
    if (texture == -1) return nullptr;
    if (texture >= 0 && texture <= 0x7FFFFFFF && TexPage_Exists(static_cast<int>(texture)))
        return TexPage_GetTexture(static_cast<int>(texture));
    const STexturePageItem* item = TPItem_FromHandle(texture);
    return item ? TexPage_GetTexture(item->page) : nullptr;
}

void VB_Submit(SVertexBuffer* b, int type, SD3DTexture* texture)
{
    if (b->vertexCount <= 0) return;
    if (b->frozen) {
        VertexChunk_Draw(type, b->vertexCount, texture, b->chunk);
        return;
    }
    const SVertexLayout* f = b->content;
    uint64_t bytes = uint64_t(b->vertexCount) * uint64_t(f->stride);
    if (bytes > b->used) bytes = b->used;
    void* out = Batch_AllocVertices(type, texture, static_cast<uint32_t>(f->id), b->vertexCount);
    if (out && bytes) std::memcpy(out, b->block, size_t(bytes));
}

bool VB_TextureKind(const ScriptValue& v)
{
    const uint32_t k = v.Kind();
    return k == KIND_REAL || k == KIND_INT64 || k == KIND_INT32 || k == KIND_PTR;
}

void F_VertexSubmitChecked(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 3) {
        VB_Fatal("vertex_submit: Illegal argument count");
        return;
    }
    if (!args[0].IsReal() || !args[1].IsReal() || !VB_TextureKind(args[2])) {
        VB_Fatal("vertex_submit: Illegal argument type");
        return;
    }
    SVertexBuffer* b = VertexBuffer_Get(VB_Id(args[0]));
    if (!b) {
        VB_Fatal("vertex_submit: Illegal vertex buffer specified.");
        return;
    }
    if (!b->content) {
        VB_Fatal("vertex_submit: Must finish with vertex_end() before submitting.");
        return;
    }
    const int32_t type = VB_Id(args[1]);
    if (type < int32_t{D3DPT_POINTLIST} || type > int32_t{D3DPT_TRIANGLESTRIP}) {
        VB_Fatal("vertex_submit: Primitive type error.");
        return;
    }
    VB_Submit(b, type, VB_Texture(Arg_GetIntOrPointer(args, 2)));
}

void F_VertexSubmitRelease(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 3) return;
    SVertexBuffer* b = VertexBuffer_Get(Real_ToInt32(ScriptValue_ToReal(&args[0])));
    const int32_t type = Real_ToInt32(ScriptValue_ToReal(&args[1]));
    if (!b || !b->content || type < int32_t{D3DPT_POINTLIST} || type > int32_t{D3DPT_TRIANGLESTRIP}) return;
    VB_Submit(b, type, VB_Texture(Arg_GetIntOrPointer(args, 2)));
}

void F_VertexFreezeChecked(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (!VB_CheckArgs("vertex_freeze: ", argc, args, 1)) return;
    SVertexBuffer* b = VertexBuffer_Get(VB_Id(args[0]));
    if (!b || b->frozen) {
        VB_Fatal("vertex_freeze: Illegal vertex buffer specified.");
        return;
    }
    if (b->writing) {
        VB_Fatal("vertex_freeze: must end the vertex builder first");
        return;
    }
    VertexBuffer_Freeze(b);
}

void F_VertexFreezeRelease(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 1) return;
    SVertexBuffer* b = VertexBuffer_Get(Real_ToInt32(ScriptValue_ToReal(&args[0])));
    if (b && !b->frozen && !b->writing) VertexBuffer_Freeze(b);
}

// ---- Creating, beginning, ending, deleting ----------------------------------------------------

void F_VertexCreateBuffer(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue*)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 0) {
        VB_Fatal("vertex_create_buffer: Illegal argument count");
        return;
    }
    ScriptValue_SetReal(result, VertexBuffer_Create(kDefaultVertexBufferSize));
}

void F_VertexCreateBufferExt(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (!VB_CheckArgs("vertex_create_buffer: ", argc, args, 1)) return;
    const int64_t size = Real_ToInt64(args[0].real);
    if (size < 0 || uint64_t(size) > kMaxVertexBufferSize) {
        VB_Fatal("vertex_create_buffer: Illegal buffer size");
        return;
    }
    const uint32_t bytes = size < kMinVertexBufferSize ? kMinVertexBufferSize : static_cast<uint32_t>(size);
    ScriptValue_SetReal(result, VertexBuffer_Create(bytes));
}

void F_VertexDeleteBuffer(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (!VB_CheckArgs("vertex_delete_buffer: ", argc, args, 1)) return;
    if (!VertexBuffer_Delete(VB_Id(args[0]))) VB_Fatal("vertex_delete_buffer: Invalid vertex buffer specified");
}

void F_VertexBegin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (!VB_CheckArgs("vertex_begin: ", argc, args, 2)) return;
    SVertexBuffer* b = VertexBuffer_Get(VB_Id(args[0]));
    if (!b || b->frozen) {
        VB_Fatal("vertex_begin: Illegal vertex buffer specified.");
        return;
    }
    SVertexLayout* f = VertexFormat_Get(static_cast<uint32_t>(Real_ToInt64(args[1].real)));
    if (!f) {
        VB_Fatal("vertex_create_buffer: Illegal vertex format specified");
        return;
    }
    b->writing = f;
    b->used = 0;
    b->vertexCount = 0;
    b->elementCounter = 0;
    b->writtenMask = 0;
    b->elementCount = static_cast<uint32_t>(f->elementCount);
    ScriptValue_SetReal(result, 0.0);
}

void F_VertexEnd(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (!VB_CheckArgs("vertex_end: ", argc, args, 1)) return;
    SVertexBuffer* b = VertexBuffer_Get(VB_Id(args[0]));
    if (!b || b->frozen) {
        VB_Fatal("vertex_end: Illegal vertex buffer specified.");
        return;
    }
    if (b->writtenMask != 0) {
        VB_Fatal("vertex_end: Must finish writing vertex before end.");
        return;
    }
    b->content = b->writing;
    b->writing = nullptr;
    ScriptValue_SetReal(result, 0.0);
}

void F_VertexGetNumber(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, 0.0);
    if (!VB_CheckArgs("vertex_get_number: ", argc, args, 1)) return;
    const SVertexBuffer* b = VertexBuffer_Get(VB_Id(args[0]));
    if (!b) {
        VB_Fatal("vertex_get_number: specified vertex buffer doesn't exists");
        return;
    }
    ScriptValue_SetReal(result, b->vertexCount);
}

void F_VertexGetBufferSize(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    const SVertexBuffer* b = argc >= 1 ? VertexBuffer_Get(Arg_GetInt32(args, 0)) : nullptr;
    if (!b) {
        Script_RaiseError("Vertex Buffer index is out of range");
        return;
    }
    ScriptValue_SetReal(result, b->capacity);
}

// A new vertex buffer of `capacity` bytes holding the content; its id or -1.
int32_t VB_FromBytes(uint64_t capacity, SVertexLayout* format, int32_t vertexCount, IBuffer* source, int32_t offset,
                     int32_t bytes)
{
    if (capacity > kMaxVertexBufferSize) return -1;
    const int32_t id = VertexBuffer_Create(static_cast<uint32_t>(capacity));
    SVertexBuffer* b = VertexBuffer_Get(id);
    if (!b) return -1;
    if (bytes > 0 && source->Data())
        Buffer_CopyToMemory(b->block, static_cast<int32_t>(b->capacity), source->Data(), source->Size(), offset, bytes,
                            0, false, source->Kind() == eBufferKind_Wrap);
    b->used = bytes > 0 ? static_cast<uint32_t>(bytes) : 0;
    b->content = format;
    b->vertexCount = vertexCount;
    return id;
}

// The checks the two from-buffer forms share: the count and kinds, the
// buffer and the format; false after the report.
bool VB_FromBufferArgs(const char* name, int argc, const ScriptValue* args, int expected, IBuffer** source,
                       SVertexLayout** format)
{
    if (!VB_CheckArgs(name, argc, args, expected)) return false;
    *source = Buffer_Get(VB_Id(args[0]));
    if (!*source) {
        VB_Report(name, "specified buffer doesn't exists");
        return false;
    }
    *format = VertexFormat_Get(static_cast<uint32_t>(Real_ToInt64(args[1].real)));
    if (!*format) {
        VB_Report(name, "specified vertex format doesn't exist");
        return false;
    }
    return true;
}

void F_VertexCreateFromBuffer(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    static const char* const kName = "vertex_create_buffer_from_buffer: ";
    ScriptValue_SetReal(result, -1.0);
    IBuffer* source = nullptr;
    SVertexLayout* f = nullptr;
    if (!VB_FromBufferArgs(kName, argc, args, 2, &source, &f)) return;
    const int32_t used = source->UsedSize();
    const int32_t count = f->stride > 0 ? used / f->stride : 0;
    const uint32_t capacity = used > int32_t(kMinVertexBufferSize) ? uint32_t(used) : kMinVertexBufferSize;
    const int32_t id = VB_FromBytes(capacity, f, count, source, 0, used);
    if (id < 0) {
        VB_Report(kName, "could not create vertex buffer");
        return;
    }
    ScriptValue_SetReal(result, id);
}

void F_VertexCreateFromBufferExt(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                 ScriptValue* args)
{
    static const char* const kName = "vertex_create_buffer_from_buffer_ext: ";
    ScriptValue_SetReal(result, -1.0);
    IBuffer* source = nullptr;
    SVertexLayout* f = nullptr;
    if (!VB_FromBufferArgs(kName, argc, args, 4, &source, &f)) return;
    const int32_t offset = VB_Id(args[2]);
    const int64_t count = Real_ToInt64(args[3].real);
    const int64_t bytes = count * f->stride;
    const int32_t id = count < 0 || uint64_t(bytes) > kMaxVertexBufferSize
                           ? -1
                           : VB_FromBytes(uint64_t(bytes), f, static_cast<int32_t>(count), source, offset,
                                          static_cast<int32_t>(bytes));
    if (id < 0) {
        VB_Report(kName, "could not create vertex buffer");
        return;
    }
    ScriptValue_SetReal(result, id);
}

// ---- Registration ------------------------------------------------------------------------------

struct SSwappable {
    const char* name;
    Handler checked;
    Handler release;
};

#define VB_WRITER(w) {w.name, VB_CheckedWriter<w>, VB_ReleaseWriter<w>}
const SSwappable kSwappable[] = {
    VB_WRITER(kPosition), VB_WRITER(kPosition3D), VB_WRITER(kColour), VB_WRITER(kArgb),
    VB_WRITER(kTexcoord), VB_WRITER(kNormal),     VB_WRITER(kFloat1), VB_WRITER(kFloat2),
    VB_WRITER(kFloat3),   VB_WRITER(kFloat4),     VB_WRITER(kUbyte4),
    {"vertex_submit", F_VertexSubmitChecked, F_VertexSubmitRelease},
    {"vertex_freeze", F_VertexFreezeChecked, F_VertexFreezeRelease},
};
#undef VB_WRITER

// The handler bound now (checked, or unchecked in release mode).
Handler VB_Bound(const char* name)
{
    for (const SSwappable& s : kSwappable)
        if (std::strcmp(s.name, name) == 0) return g_VertexReleaseMode ? s.release : s.checked;
    return nullptr;
}

} // namespace

// ---- The table ------------------------------------------------------------------------------

int32_t VertexBuffer_Create(uint32_t capacity)
{
    if (capacity > kMaxVertexBufferSize) return -1;
    int slot = 0;
    while (slot < g_VertexBufferCount && g_VertexBuffers[slot]) ++slot;
    if (slot == g_VertexBufferCount) {
        const int grown = g_VertexBufferCount == 0 ? 32 : g_VertexBufferCount * 2;
        g_VertexBuffers = static_cast<SVertexBuffer**>(MEM_REALLOC(g_VertexBuffers, sizeof(SVertexBuffer*) * grown));
        for (int i = g_VertexBufferCount; i < grown; ++i) g_VertexBuffers[i] = nullptr;
        g_VertexBufferCount = grown;
    }
    SVertexBuffer* b = static_cast<SVertexBuffer*>(MEM_ALLOC_CLEAR(sizeof(SVertexBuffer)));
    b->block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(capacity));
    b->capacity = capacity;
    g_VertexBuffers[slot] = b;
    return slot;
}

SVertexBuffer* VertexBuffer_Get(int32_t id)
{
    if (id < 0 || id >= g_VertexBufferCount) return nullptr;
    return g_VertexBuffers[id];
}

bool VertexBuffer_Delete(int32_t id)
{
    SVertexBuffer* b = VertexBuffer_Get(id);
    if (!b) return false;
    MemoryManager_Free(b->block);
    VertexChunk_Release(b->chunk);
    MemoryManager_Free(b);
    g_VertexBuffers[id] = nullptr;
    return true;
}

void VertexBuffer_DeleteAll()
{
    for (int i = 0; i < g_VertexBufferCount; ++i) VertexBuffer_Delete(i);
    MemoryManager_Free(g_VertexBuffers);
    g_VertexBuffers = nullptr;
    g_VertexBufferCount = 0;
}

void VertexBuffer_Freeze(SVertexBuffer* b)
{
    // A buffer that was never ended has nothing to freeze.
    if (!b || b->frozen || !b->content) return;
    const SVertexLayout* f = b->content;
    if (b->vertexCount > 0) {
        b->chunk = VertexChunk_CreateStatic(static_cast<uint32_t>(f->id), static_cast<uint32_t>(b->vertexCount), 0);
        uint64_t bytes = uint64_t(b->vertexCount) * uint64_t(f->stride);
        if (bytes > b->used) bytes = b->used;
        if (b->chunk) VertexChunk_Update(b->chunk, b->block, static_cast<uint32_t>(bytes));
    }
    b->frozen = 1;
    MemoryManager_Free(b->block);
    b->block = nullptr;
}

void VertexBuffer_ForgetFormat(const SVertexLayout* format)
{
    for (int i = 0; i < g_VertexBufferCount; ++i) {
        SVertexBuffer* b = g_VertexBuffers[i];
        if (!b) continue;
        if (b->writing == format) {
            b->writing = nullptr;
            b->writtenMask = 0;
        }
        if (b->content == format) b->content = nullptr;
    }
}

// The graphics device is going: frozen buffers lose their device chunks.
void VertexBuffer_FreeAll()
{
    for (int i = 0; i < g_VertexBufferCount; ++i) {
        SVertexBuffer* b = g_VertexBuffers[i];
        if (!b || !b->chunk) continue;
        VertexChunk_Release(b->chunk);
        b->chunk = nullptr;
    }
}

bool VertexBuffer_GetSource(int32_t id, SBufferVertexSource* out)
{
    const SVertexBuffer* b = VertexBuffer_Get(id);
    if (!b) return false;
    out->frozen = b->frozen != 0;
    out->vertexCount = b->vertexCount;
    out->bytesPerVertex = b->content ? b->content->stride : 0;
    // Never more vertices than the block holds.
    if (out->bytesPerVertex > 0 && uint64_t(out->vertexCount) * uint64_t(out->bytesPerVertex) > b->used)
        out->vertexCount = static_cast<int32_t>(b->used / static_cast<uint32_t>(out->bytesPerVertex));
    out->bytes = b->block;
    return true;
}

void VertexBuffer_SetReleaseMode(bool release)
{
    if (release == g_VertexReleaseMode) return;
    g_VertexReleaseMode = release;
    for (const SSwappable& s : kSwappable) Function_Replace(s.name, release ? s.release : s.checked);
}

void VertexBuffer_RegisterBuiltins()
{
    Function_Add("vertex_create_buffer", F_VertexCreateBuffer, 0);
    Function_Add("vertex_create_buffer_ext", F_VertexCreateBufferExt, 1);
    Function_Add("vertex_delete_buffer", F_VertexDeleteBuffer, 1);
    Function_Add("vertex_begin", F_VertexBegin, 2);
    Function_Add("vertex_end", F_VertexEnd, 1);
    Function_Add("vertex_position", VB_Bound("vertex_position"), 3);
    Function_Add("vertex_position_3d", VB_Bound("vertex_position_3d"), 4);
    Function_Add("vertex_colour", VB_Bound("vertex_colour"), 3);
    Function_Add("vertex_argb", VB_Bound("vertex_argb"), 2);
    Function_Add("vertex_texcoord", VB_Bound("vertex_texcoord"), 3);
    Function_Add("vertex_normal", VB_Bound("vertex_normal"), 4);
    Function_Add("vertex_float1", VB_Bound("vertex_float1"), 2);
    Function_Add("vertex_float2", VB_Bound("vertex_float2"), 3);
    Function_Add("vertex_float3", VB_Bound("vertex_float3"), 4);
    Function_Add("vertex_float4", VB_Bound("vertex_float4"), 5);
    Function_Add("vertex_ubyte4", VB_Bound("vertex_ubyte4"), 5);
    Function_Add("vertex_submit", VB_Bound("vertex_submit"), 3);
    Function_Add("vertex_freeze", VB_Bound("vertex_freeze"), 1);
    Function_Add("vertex_get_number", F_VertexGetNumber, 1);
    Function_Add("vertex_get_buffer_size", F_VertexGetBufferSize, 1);
    Function_Add("vertex_create_buffer_from_buffer", F_VertexCreateFromBuffer, 2);
    Function_Add("vertex_create_buffer_from_buffer_ext", F_VertexCreateFromBufferExt, 4);
}
