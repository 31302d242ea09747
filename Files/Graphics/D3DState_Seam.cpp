// SEAM: the 3D drawing state is not built yet; the 3D state module of the
// graphics subsystem replaces this file. Until then only the flags are kept.
#include "Files/Graphics/Graphics_Services.h"

namespace {
bool g_d3dStateSeam3D = false;
float g_d3dStateSeamDepth = 0.0f;
}

bool Graphics_Get3DMode() { return g_d3dStateSeam3D; }
void Graphics_Set3DMode(bool on) { g_d3dStateSeam3D = on; }
void Graphics_SetDepth(float depth) { g_d3dStateSeamDepth = depth; }
