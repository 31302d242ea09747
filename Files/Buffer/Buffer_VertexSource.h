// What the buffer built-ins need of a vertex buffer: whether it is frozen,
// its vertex count, the bytes per vertex of its format and its vertex bytes.
// Provided by the vertex buffer module.
#pragma once

#include <cstdint>

struct SBufferVertexSource {
    bool frozen;
    int32_t vertexCount;
    int32_t bytesPerVertex;   // 0 when it has no format
    const uint8_t* bytes;     // vertexCount x bytesPerVertex bytes
};

// False when no vertex buffer has the id.
bool VertexBuffer_GetSource(int32_t id, SBufferVertexSource* out);
