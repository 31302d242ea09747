// The vertex batch and its chunks.
#include "Files/Graphics_API/Graphics_Batch.h"

#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Platform/MemoryManager.h"
#include "Port/D3D9/D3D9.h"

uint32_t g_BatchMinChunkSize = 16384;
uint64_t g_BatchFrame = 10;
int g_BatchType = -1;
SVertexChunk* g_BatchChunk = nullptr;
SD3DTexture* g_BatchTexture = nullptr;
uint32_t g_BatchStride = 0;
uint8_t* g_BatchLockBase = nullptr;
bool g_BatchBreak = true;
SVertexChunk* g_BatchChunkHead = nullptr;
SVertexChunk* g_BatchChunkTail = nullptr;
int g_BatchBuffersCreated = 0;
int64_t g_BatchBufferBytes = 0;
int g_BatchDrawCalls = 0;

namespace {

// No texture compares equal to this: a flush makes the next run start afresh.
SD3DTexture* const kBatchNoTexture = reinterpret_cast<SD3DTexture*>(~uintptr_t{0});

// Where vertices go when no chunk could be locked: written, never drawn.
uint8_t* g_batchScratch = nullptr;
size_t g_batchScratchBytes = 0;

uint8_t* Batch_Scratch(size_t bytes)
{
    if (bytes > g_batchScratchBytes) {
        g_batchScratch = static_cast<uint8_t*>(MEM_REALLOC(g_batchScratch, bytes));
        g_batchScratchBytes = bytes;
    }
    return g_batchScratch;
}

uint32_t Batch_FormatOf(uint32_t sizeOrFormat)
{
    switch (sizeOrFormat) {
    case 16: return FVF_COLOURED;
    case 24: return FVF_TEXTURED;
    case 36: return FVF_LIT;
    default: return sizeOrFormat;
    }
}

uint32_t Batch_PrimitiveCount(int type, uint32_t n)
{
    switch (type) {
    case D3DPT_POINTLIST: return n;
    case D3DPT_LINELIST: return n / 2;
    case D3DPT_LINESTRIP: return n >= 1 ? n - 1 : 0;
    case D3DPT_TRIANGLELIST: return n / 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return n >= 2 ? n - 2 : 0;
    default: return 0;
    }
}

IDirect3DVertexBuffer9* Batch_CreateBuffer(uint32_t format, uint32_t capacity, uint32_t stride, bool tryDynamic,
                                           bool* dynamic)
{
    IDirect3DVertexBuffer9* vb = nullptr;
    const uint32_t bytes = capacity * stride;
    const uint32_t fvf = (format & VERTEX_FORMAT_CUSTOM) ? 0 : format;
    *dynamic = false;
    if (tryDynamic && SUCCEEDED(g_pD3DDevice->CreateVertexBuffer(bytes, D3DUSAGE_DYNAMIC, fvf, D3DPOOL_SYSTEMMEM, &vb,
                                                                 nullptr))) {
        *dynamic = true;
        return vb;
    }
    const D3DPOOL pool = (tryDynamic || !g_ManagedPool) ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    if (SUCCEEDED(g_pD3DDevice->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, fvf, pool, &vb, nullptr))) return vb;
    Script_RaiseError("Fatal Error: Can not create vertex buffer of size %d bytes\n%d vertex buffers allocated with "
                      "total size of %d KB\n",
                      static_cast<int>(bytes), g_BatchBuffersCreated, static_cast<int>(g_BatchBufferBytes / 1024));
    return nullptr;
}

// A chunk over a new vertex buffer of capacity vertices, or null when the format has no vertex size or the
// buffer cannot be made.
SVertexChunk* Batch_NewChunk(uint32_t format, uint32_t capacity, bool tryDynamic)
{
    const uint32_t stride = Vertex_SizeFromFVF(format);
    if (stride == 0) return nullptr;
    bool dynamic = false;
    IDirect3DVertexBuffer9* vb = Batch_CreateBuffer(format, capacity, stride, tryDynamic, &dynamic);
    if (!vb) return nullptr;
    SVertexChunk* c = static_cast<SVertexChunk*>(MEM_ALLOC_CLEAR(sizeof(SVertexChunk)));
    c->buffer = vb;
    c->flags = dynamic ? CHUNK_DYNAMIC : 0;
    c->format = format;
    c->stride = stride;
    c->capacity = capacity;
    c->stamp = 0;
    return c;
}

SVertexChunk* VertexChunk_Create(uint32_t format, uint32_t n)
{
    if (!g_pD3DDevice) return nullptr;
    const uint32_t capacity = n > g_BatchMinChunkSize ? n : g_BatchMinChunkSize;
    SVertexChunk* c = Batch_NewChunk(format, capacity, true);
    if (!c) return nullptr;
    c->stamp = g_BatchFrame - 7;
    c->prev = g_BatchChunkTail;
    if (g_BatchChunkTail)
        g_BatchChunkTail->next = c;
    else
        g_BatchChunkHead = c;
    g_BatchChunkTail = c;
    ++g_BatchBuffersCreated;
    g_BatchBufferBytes += static_cast<int64_t>(capacity) * c->stride;
    return c;
}

SVertexChunk* Batch_FindChunk(uint32_t n, uint32_t format)
{
    for (SVertexChunk* c = g_BatchChunkHead; c; c = c->next)
        if (c->format == format && c->capacity - c->used >= n && c->stamp + 4 < g_BatchFrame) return c;
    return VertexChunk_Create(format, n);
}

// Locks the chunk from its write position to the end; the run starts there.
bool Batch_LockChunk(SVertexChunk* c)
{
    c->first = c->used;
    uint32_t flags = 0;
    uint32_t offset = c->used * c->stride;
    if (!(c->flags & CHUNK_WRITTEN)) {
        c->flags |= CHUNK_WRITTEN;
        if (c->flags & CHUNK_DYNAMIC) flags = D3DLOCK_DISCARD;
    } else if (c->flags & CHUNK_DYNAMIC) {
        flags = c->used > 0 ? D3DLOCK_NOOVERWRITE : D3DLOCK_DISCARD;
    }
    void* p = nullptr;
    if (c->flags & CHUNK_LOCKED) {
        c->buffer->Unlock();
        c->flags &= ~CHUNK_LOCKED;
    }
    if (FAILED(c->buffer->Lock(offset, c->capacity * c->stride - offset, &p, flags)) || !p) {
        c->lockPointer = nullptr;
        return false;
    }
    // The lock gives the range's start; keep the buffer's start.
    c->lockPointer = static_cast<uint8_t*>(p) - offset;
    c->flags |= CHUNK_LOCKED;
    return true;
}

void Batch_DrawChunk(int type, uint32_t n, SVertexChunk* c, uint32_t first)
{
    const uint32_t count = Batch_PrimitiveCount(type, n);
    if (count == 0 || !g_pD3DDevice) return;
    VertexChunk_Unlock(c);
    if (c->format & VERTEX_FORMAT_CUSTOM) {
        g_pD3DDevice->SetFVF(0);
        VertexFormat_SetDeclaration(c->format);
    } else {
        g_pD3DDevice->SetFVF(c->format);
    }
    g_pD3DDevice->SetStreamSource(0, c->buffer, first * c->stride, c->stride);
    g_pD3DDevice->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(type), 0, count);
    ++g_BatchDrawCalls;
}

} // namespace

uint32_t Vertex_SizeFromFVF(uint32_t format)
{
    if (format & VERTEX_FORMAT_CUSTOM) {
        const int stride = VertexFormat_GetStride(format);
        return stride > 0 ? static_cast<uint32_t>(stride) : 0;
    }
    uint32_t size = 0;
    if (format & D3DFVF_XYZ) size += 12;
    if (format & D3DFVF_XYZRHW) size += 16;
    if ((format & 0x4002) == 0x4002) size += 16;
    if (format & D3DFVF_NORMAL) size += 12;
    if (format & D3DFVF_DIFFUSE) size += 4;
    if (format & 0x100) size += 8;
    return size;
}

void* Batch_AllocVertices(int type, SD3DTexture* texture, uint32_t sizeOrFormat, int n)
{
    const uint32_t count = n > 0 ? static_cast<uint32_t>(n) : 0;
    SVertexChunk* c = g_BatchChunk;
    const bool newRun = texture != g_BatchTexture || type != g_BatchType || sizeOrFormat != g_BatchStride ||
                        g_StateCache.anyDirty != 0 || g_BatchBreak || !c || c->capacity < c->used + count;
    if (newRun) {
        Batch_Flush();
        g_BatchType = type;
        g_BatchTexture = texture;
        const uint32_t format = Batch_FormatOf(sizeOrFormat);
        g_BatchStride = Vertex_SizeFromFVF(format);
        c = g_BatchChunk = Batch_FindChunk(count, format);
        g_BatchBreak = type == D3DPT_TRIANGLESTRIP || type == D3DPT_TRIANGLEFAN || type == D3DPT_LINESTRIP;
        if (!c || !Batch_LockChunk(c)) {
            // Nothing can take these vertices: they go to a scratch area and
            // the run is dropped.
            g_BatchType = -1;
            g_BatchChunk = nullptr;
            g_BatchBreak = true;
            const size_t stride = g_BatchStride ? g_BatchStride : 64;
            return Batch_Scratch(stride * (count ? count : 1));
        }
        g_BatchLockBase = c->lockPointer + static_cast<size_t>(c->first) * c->stride;
    }
    void* p = g_BatchLockBase + static_cast<size_t>(c->used - c->first) * c->stride;
    c->used += count;
    return p;
}

void Batch_Flush()
{
    Profiler_Begin(6, 14);
    if (g_BatchType >= 0) {
        Texture_Bind(Shader_GetBaseTextureStage(), g_BatchTexture);
        SVertexChunk* c = g_BatchChunk;
        if (c) {
            Batch_DrawChunk(g_BatchType, c->used - c->first, c, c->first);
            if (g_ManualClearChunks) c->used = c->capacity;
        }
        g_BatchType = -1;
        g_BatchBreak = true;
        g_BatchTexture = kBatchNoTexture;
        g_BatchStride = 0;
    }
    g_StateCache.Apply();
    Profiler_End();
}

void Batch_EndFrame()
{
    for (SVertexChunk* c = g_BatchChunkHead; c; c = c->next) {
        if ((c->flags & CHUNK_LOCKED) && c->lockPointer) VertexChunk_Unlock(c);
        if (c->flags & CHUNK_WRITTEN) {
            c->used = 0;
            c->stamp = g_BatchFrame;
            c->flags &= ~CHUNK_WRITTEN;
        }
    }
    ++g_BatchFrame;
    g_BatchChunk = nullptr;
    g_BatchType = -1;
    g_BatchBreak = true;
    if (g_ManualClearChunks) g_BatchMinChunkSize = 4096;
}

void Batch_UnallocVertices(int n)
{
    SVertexChunk* c = g_BatchChunk;
    if (!c || n <= 0) return;
    const uint32_t take = static_cast<uint32_t>(n);
    // Never take back more than the pending run holds.
    c->used = c->used - c->first >= take ? c->used - take : c->first;
}

void Batch_FreeAll()
{
    SVertexChunk* c = g_BatchChunkHead;
    while (c) {
        SVertexChunk* next = c->next;
        VertexChunk_Unlock(c);
        if (c->buffer) c->buffer->Release();
        MemoryManager_Free(c);
        c = next;
    }
    g_BatchChunkHead = g_BatchChunkTail = g_BatchChunk = nullptr;
    g_BatchType = -1;
    g_BatchBreak = true;
    g_BatchTexture = kBatchNoTexture;
    g_BatchStride = 0;
    g_BatchBuffersCreated = 0;
    g_BatchBufferBytes = 0;
}

// ---- Chunks of frozen vertex buffers ----------------------------------------------------

SVertexChunk* VertexChunk_CreateStatic(uint32_t format, uint32_t count, uint32_t flags)
{
    if (!g_pD3DDevice || count == 0) return nullptr;
    return Batch_NewChunk(format, count, (flags & CHUNK_DYNAMIC) != 0);
}

void VertexChunk_Update(SVertexChunk* c, const void* data, uint32_t bytes)
{
    if (!c || !data || (c->flags & CHUNK_LOCKED)) return;
    const uint32_t limit = c->capacity * c->stride;
    if (bytes > limit) bytes = limit;
    void* p = nullptr;
    if (FAILED(c->buffer->Lock(0, bytes, &p, (c->flags & CHUNK_DYNAMIC) ? static_cast<uint32_t>(D3DLOCK_DISCARD) : 0u)) || !p) {
        CodeError_ReportRuntime("Error: Could not update vertex buffer", false);
        return;
    }
    std::memcpy(p, data, bytes);
    if (FAILED(c->buffer->Unlock())) CodeError_ReportRuntime("Error: Could not unlock vertex buffer", false);
}

void VertexChunk_Draw(int type, int n, SD3DTexture* texture, SVertexChunk* c)
{
    if (!c || n <= 0) return;
    Batch_Flush();
    Texture_Bind(Shader_GetBaseTextureStage(), texture);
    Batch_DrawChunk(type, static_cast<uint32_t>(n), c, c->first);
}

void VertexChunk_Release(SVertexChunk* c)
{
    if (!c) return;
    VertexChunk_Unlock(c);
    if (c->buffer) c->buffer->Release();
    MemoryManager_Free(c);
}

void VertexChunk_Unlock(SVertexChunk* c)
{
    if (!c || !(c->flags & CHUNK_LOCKED)) return;
    c->buffer->Unlock();
    c->flags &= ~CHUNK_LOCKED;
    c->lockPointer = nullptr;
}
