// Script vertex formats and vertex buffers.
//
// A vertex format is an ordered list of elements (position, colour, normal,
// texture coordinate or a custom one) packed without alignment; scripts build
// one between vertex_format_begin and vertex_format_end and get its id,
// VERTEX_FORMAT_CUSTOM + slot. The vertex batch takes such an id in place of
// a vertex code.
//
// A vertex buffer is a block of vertices a script writes element by element
// in a format, then draws (copied into the batch) or freezes into a static
// device vertex buffer. Its id is its slot in the vertex buffer table.
#pragma once

#include <cstdint>

class IDirect3DVertexDeclaration9;
struct SVertexChunk;

// Element types (code: size): 1 float 4, 2 two floats 8, 3 three floats 12,
// 4 four floats 16, 5 colour word 4, 6 four bytes 4.
enum : int {
    VERTEX_TYPE_FLOAT1 = 1,
    VERTEX_TYPE_FLOAT2 = 2,
    VERTEX_TYPE_FLOAT3 = 3,
    VERTEX_TYPE_FLOAT4 = 4,
    VERTEX_TYPE_COLOUR = 5,
    VERTEX_TYPE_UBYTE4 = 6,
};
// Element usages 1..14; the first four are what the add built-ins make.
enum : int {
    VERTEX_USAGE_POSITION = 1,
    VERTEX_USAGE_COLOUR = 2,
    VERTEX_USAGE_NORMAL = 3,
    VERTEX_USAGE_TEXCOORD = 4,
    VERTEX_USAGE_LAST = 14,
};
constexpr int VERTEX_FORMAT_MAX_ELEMENTS = 32;

struct SVertexElement {
    int offset;     // bytes from the start of the vertex
    int type;       // VERTEX_TYPE_*
    int usage;      // VERTEX_USAGE_* (1..14)
    uint32_t bit;   // the element's usage bit: 1, 2, 4, ... in order
};

struct SVertexLayout {
    int id;                                    // VERTEX_FORMAT_CUSTOM + slot once registered
    int elementCount;
    SVertexElement* elements;
    IDirect3DVertexDeclaration9* declaration;  // null until finished (or when the device refused)
    uint32_t usageMask;                        // OR of every element's bit
    int stride;                                // sum of the element sizes

    // Appends an element at the current stride; returns the new stride.
    int AddElement(int type, int usage, uint32_t bit);
};

// Bytes of an element type (0 for codes outside 1..6).
int VertexType_Size(int type);
// The format of an id, or null (no flag, slot out of range or empty).
SVertexLayout* VertexFormat_Get(uint32_t id);
// Puts the format in the first empty slot (or a new one) and sets its id.
void VertexFormat_Register(SVertexLayout* format);
// Empties every slot holding it and frees it (its declaration released).
void VertexFormat_Free(SVertexLayout* format);
void VertexFormat_CreateDeclaration(SVertexLayout* format);
void VertexFormat_ReleaseDeclaration(SVertexLayout* format);
// Registered slots, the format under construction and the next usage bit
// (tests read them).
int VertexFormat_SlotCount();
const SVertexLayout* VertexFormat_UnderConstruction();

struct SVertexBuffer {
    uint8_t* block;               // null once frozen
    uint32_t capacity;            // bytes allocated
    uint32_t used;                // bytes of complete vertices (checked) or bytes written (unchecked)
    uint32_t elementCounter;      // unchecked writers: elements of the current vertex
    uint32_t elementCount;        // elements of the writing format
    uint32_t writtenMask;         // checked writers: usage bits written of the current vertex
    int32_t vertexCount;
    uint8_t frozen;
    SVertexLayout* writing;       // the format between vertex_begin and vertex_end
    SVertexLayout* content;       // the format of the finished contents
    SVertexChunk* chunk;          // the static chunk of a frozen buffer
};

// A new zero-filled buffer of capacity bytes; its id, or -1 when the memory
// could not be had.
int32_t VertexBuffer_Create(uint32_t capacity);
SVertexBuffer* VertexBuffer_Get(int32_t id);
// Frees the block and the device chunk; false when no buffer has the id.
bool VertexBuffer_Delete(int32_t id);
void VertexBuffer_Freeze(SVertexBuffer* buffer);
// Deletes every vertex buffer (tests, a new run).
void VertexBuffer_DeleteAll();
// A format is being freed: buffers written in it drop it.
void VertexBuffer_ForgetFormat(const SVertexLayout* format);
