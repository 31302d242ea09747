// The vertex batch: every 2D and immediate-mode 3D draw writes its vertices
// into one run of one primitive type, texture and vertex format, kept in a
// lockable vertex buffer ("chunk") until something forces a flush, which
// draws the run with one call and then sends the pending render states.
#pragma once

#include <cstdint>

class IDirect3DVertexBuffer9;
struct SD3DTexture;

struct SVertexChunk {
    SVertexChunk* prev;
    SVertexChunk* next;
    uint32_t flags;          // bit 0 locked, bit 1 dynamic, bit 2 written this frame
    IDirect3DVertexBuffer9* buffer;
    uint32_t format;         // FVF code, or a script format id (bit 0x1000000)
    uint32_t stride;
    uint32_t first;          // first vertex of the pending run
    uint32_t used;           // write position in vertices
    uint32_t capacity;       // vertices
    uint8_t* lockPointer;    // start of the buffer while locked
    uint64_t stamp;          // frame counter when last rewound
};

constexpr uint32_t CHUNK_LOCKED = 1;
constexpr uint32_t CHUNK_DYNAMIC = 2;
constexpr uint32_t CHUNK_WRITTEN = 4;
constexpr uint32_t VERTEX_FORMAT_CUSTOM = 0x1000000u;
constexpr uint32_t FVF_COLOURED = 0x42;    // 16 bytes: x, y, z, colour
constexpr uint32_t FVF_TEXTURED = 0x142;   // 24 bytes: x, y, z, colour, u, v
constexpr uint32_t FVF_LIT = 0x152;        // 36 bytes: x, y, z, nx, ny, nz, colour, u, v

extern uint32_t g_BatchMinChunkSize;
extern uint64_t g_BatchFrame;
extern int g_BatchType;              // current primitive type, -1 = no pending run
extern SVertexChunk* g_BatchChunk;
extern SD3DTexture* g_BatchTexture;
extern uint32_t g_BatchStride;
extern uint8_t* g_BatchLockBase;
extern bool g_BatchBreak;
extern SVertexChunk* g_BatchChunkHead;
extern SVertexChunk* g_BatchChunkTail;
extern int g_BatchBuffersCreated;
extern int64_t g_BatchBufferBytes;
extern int g_BatchDrawCalls;         // the debug overlay shows and resets it

void* Batch_AllocVertices(int type, SD3DTexture* texture, uint32_t sizeOrFormat, int n);
void Batch_Flush();
void Batch_EndFrame();
void Batch_UnallocVertices(int n);
void Batch_FreeAll();
uint32_t Vertex_SizeFromFVF(uint32_t format);

SVertexChunk* VertexChunk_CreateStatic(uint32_t format, uint32_t count, uint32_t flags);
void VertexChunk_Update(SVertexChunk* chunk, const void* data, uint32_t bytes);
void VertexChunk_Draw(int type, int n, SD3DTexture* texture, SVertexChunk* chunk);
void VertexChunk_Release(SVertexChunk* chunk);
void VertexChunk_Unlock(SVertexChunk* chunk);
