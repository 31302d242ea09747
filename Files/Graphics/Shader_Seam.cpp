// SEAM: shaders, vertex formats and vertex buffers are not built yet; the
// shader, vertex-format and vertex-buffer modules of the graphics subsystem
// replace this file. Until then the fixed-function pipeline draws everything
// from texture stage 0, and no script vertex format or buffer exists.
#include "Files/Graphics/Graphics_Services.h"

namespace {
int g_shaderSeamBaseStage = 0;
}

int Shader_GetBaseTextureStage() { return g_shaderSeamBaseStage; }
void Shader_SetBaseTextureStage(int stage) { g_shaderSeamBaseStage = stage; }
void Shader_SelectNone() {}
void Shader_RestoreSelected() {}
int VertexFormat_GetStride(uint32_t) { return 0; }
void VertexFormat_SetDeclaration(uint32_t) {}
void VertexBuffer_FreeAll() {}
