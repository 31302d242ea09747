// SEAM: vertex formats and vertex buffers are not built yet; the vertex-format
// and vertex-buffer modules of the graphics subsystem replace this file.
// Until then no script vertex format or buffer exists.
#include "Files/Graphics/Graphics_Services.h"

int VertexFormat_GetStride(uint32_t) { return 0; }
void VertexFormat_SetDeclaration(uint32_t) {}
void VertexBuffer_FreeAll() {}
