// SEAM: 3D primitives and shapes are not built yet; the 3D primitive module
// of the graphics subsystem replaces this file. Until then user primitives
// and shapes draw nothing.
#include "Files/Graphics/Graphics_Services.h"

void D3D_PrimitiveBegin(int, int64_t) {}
void D3D_PrimitiveSubmit() {}
void D3D_Vertex(float, float, float) {}
void D3D_VertexColour(float, float, float, uint32_t, double) {}
void D3D_VertexTexture(float, float, float, float, float) {}
void D3D_VertexTextureColour(float, float, float, float, float, uint32_t, double) {}
void D3D_VertexNormal(float, float, float, float, float, float) {}
void D3D_VertexNormalColour(float, float, float, float, float, float, uint32_t, double) {}
void D3D_VertexNormalTexture(float, float, float, float, float, float, float, float) {}
void D3D_VertexNormalTextureColour(float, float, float, float, float, float, float, float, uint32_t, double) {}
void D3D_DrawBlock(float, float, float, float, float, float, int64_t, float, float) {}
void D3D_DrawCylinder(float, float, float, float, float, float, int64_t, float, float, bool, int) {}
void D3D_DrawCone(float, float, float, float, float, float, int64_t, float, float, bool, int) {}
void D3D_DrawEllipsoid(float, float, float, float, float, float, int64_t, float, float, int) {}
void D3D_DrawWall(float, float, float, float, float, float, int64_t, float, float) {}
void D3D_DrawFloor(float, float, float, float, float, float, int64_t, float, float) {}
