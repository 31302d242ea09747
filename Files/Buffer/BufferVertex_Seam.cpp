// SEAM: vertex buffers are not built yet; the vertex buffer module of the
// graphics subsystem replaces this file. Until then no vertex buffer exists,
// so the buffer built-ins that copy from one report that it does not exist.
#include "Files/Buffer/Buffer_VertexSource.h"

#include "Files/Runner/Runner_SeamLog.h"

bool VertexBuffer_GetSource(int32_t /*id*/, SBufferVertexSource* /*out*/)
{
    SeamLog_Record("VertexBuffer_GetSource");
    return false;
}
