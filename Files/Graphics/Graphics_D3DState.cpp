// 3D drawing state, lighting and fog built-ins.
#include "Files/Graphics/Graphics_D3DState.h"

#include <cmath>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Port/D3D9/D3D9.h"

bool g_3DMode = false;
float g_Depth2D = 0.0f;
bool g_LightingEnabled = false;
uint32_t g_AmbientColour = 0;
float g_LightEnabled[LIGHT_COUNT] = {};
float g_LightColour[LIGHT_COUNT][4] = {};
float g_LightDirection[LIGHT_COUNT][4] = {};
float g_LightPosRange[LIGHT_COUNT][4] = {};

namespace {

// The number of argument i as a real (unchecked built-ins); arguments beyond
// the count read as 0.
double D3DState_Arg(const ScriptValue* args, int argc, int i) { return i < argc ? ScriptValue_ToReal(&args[i]) : 0.0; }
float D3DState_ArgF(const ScriptValue* args, int argc, int i) { return static_cast<float>(D3DState_Arg(args, argc, i)); }
bool D3DState_Flag(const ScriptValue* args, int argc, int i) { return D3DState_Arg(args, argc, i) >= 0.5; }
uint32_t D3DState_Colour(const ScriptValue* args, int argc, int i)
{
    return static_cast<uint32_t>(Real_ToInt64(std::nearbyint(D3DState_Arg(args, argc, i))));
}
int D3DState_Round(const ScriptValue* args, int argc, int i)
{
    return Real_ToInt32(std::nearbyint(D3DState_Arg(args, argc, i)));
}
int64_t D3DState_Texture(const ScriptValue* args, int argc, int i)
{
    return i < argc ? Arg_GetIntOrPointer(args, i) : -1;
}

D3DCOLORVALUE D3DState_ColourValue(uint32_t colour, float alpha)
{
    return D3DCOLORVALUE{static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                         static_cast<float>((colour >> 16) & 0xFF) / 255.0f, alpha};
}

// The light index of the light built-ins, or -1 after the error.
int D3DState_LightIndex(const ScriptValue* args, int argc)
{
    const int index = Real_ToInt32(D3DState_Arg(args, argc, 0));
    if (index < 0 || index > 7) {
        CodeError_ReportRuntime("Light index out of range - must be between 0 and 7 (inclusive)", false);
        return -1;
    }
    return index;
}

// The light's colour from a script colour (its top byte forced to 255).
void D3DState_StoreColour(int index, uint32_t colour)
{
    colour |= 0xFF000000u;
    g_LightColour[index][0] = static_cast<float>(colour & 0xFF) / 255.0f;
    g_LightColour[index][1] = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    g_LightColour[index][2] = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    g_LightColour[index][3] = static_cast<float>(colour >> 24) / 255.0f;
}

} // namespace

// ---- State -----------------------------------------------------------------------------------

bool Graphics_Set3DMode(bool on)
{
    if (on != g_3DMode) {
        Batch_Flush();
        g_3DMode = on;
        g_PerspectiveFlag = on;
        Graphics_SetHiddenSurfaceRemoval(on);
    }
    return true;
}

bool Graphics_Get3DMode() { return g_3DMode; }

void Graphics_SetDepth(float z)
{
    if (!g_3DMode) {
        g_Depth2D = 0.0f;
        return;
    }
    g_Depth2D = z < -16000.0f ? -16000.0f : z > 16000.0f ? 16000.0f : z;
}

// ---- Lights ----------------------------------------------------------------------------------

void Light_SetAmbient(uint32_t colour)
{
    if (!g_pD3DDevice) return;
    D3DMATERIAL9 material{};
    material.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    material.Ambient = D3DCOLORVALUE{1, 1, 1, 1};
    material.Specular = D3DCOLORVALUE{1, 1, 1, 1};
    material.Power = 1.0f;
    g_pD3DDevice->SetMaterial(&material);
    const uint32_t argb = (colour & 0xFF00FF00u) | ((colour & 0xFF) << 16) | ((colour >> 16) & 0xFF);
    g_pD3DDevice->SetRenderState(D3DRS_AMBIENT, argb);
}

void Light_SetDirectional(int index, float dx, float dy, float dz, uint32_t colour)
{
    if (!g_pD3DDevice) return;
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DState_ColourValue(colour, 0.0f);
    light.Direction = D3DVECTOR{dx, dy, dz};
    g_pD3DDevice->SetLight(static_cast<uint32_t>(index) & 7, &light);
}

void Light_SetPoint(int index, float x, float y, float z, float range, uint32_t colour)
{
    if (!g_pD3DDevice) return;
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = D3DState_ColourValue(colour, 0.0f);
    light.Position = D3DVECTOR{x, y, z};
    light.Range = range;
    light.Attenuation0 = 1.0f;
    light.Attenuation1 = range > 0.0f ? 1.0f / range : 0.0f;
    g_pD3DDevice->SetLight(static_cast<uint32_t>(index) & 7, &light);
}

void Light_Enable(int index, bool on)
{
    if (g_pD3DDevice) g_pD3DDevice->LightEnable(static_cast<uint32_t>(index) & 7, on ? 1 : 0);
}

// ---- Built-ins --------------------------------------------------------------------------------

namespace {

#define D3DSTATE_BUILTIN(name) \
    void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)

D3DSTATE_BUILTIN(F_D3DStart)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, Graphics_Set3DMode(true) ? 1.0 : 0.0);
}

D3DSTATE_BUILTIN(F_D3DEnd)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, Graphics_Set3DMode(false) ? 1.0 : 0.0);
}

D3DSTATE_BUILTIN(F_D3DSetPerspective) { (void)result; Graphics_SetPerspective(D3DState_Flag(args, argc, 0)); }
D3DSTATE_BUILTIN(F_D3DSetHidden) { (void)result; Graphics_SetHiddenSurfaceRemoval(D3DState_Flag(args, argc, 0)); }
D3DSTATE_BUILTIN(F_D3DSetDepth) { (void)result; Graphics_SetDepth(D3DState_ArgF(args, argc, 0)); }

D3DSTATE_BUILTIN(F_D3DSetLighting)
{
    (void)result;
    const bool on = D3DState_Flag(args, argc, 0);
    g_LightingEnabled = on;
    Graphics_SetLighting(on);
}

D3DSTATE_BUILTIN(F_D3DSetShading) { (void)result; Graphics_SetShading(D3DState_Flag(args, argc, 0)); }

D3DSTATE_BUILTIN(F_D3DSetFog)
{
    (void)result;
    const bool enable = D3DState_Flag(args, argc, 0);
    const uint32_t colour = D3DState_Colour(args, argc, 1);
    // Start and end are kept as 16-bit signed integers.
    const int16_t start = static_cast<int16_t>(Real_ToInt32(D3DState_Arg(args, argc, 2)));
    const int16_t end = static_cast<int16_t>(Real_ToInt32(D3DState_Arg(args, argc, 3)));
    Graphics_SetFog(enable, colour, start, end);
}

D3DSTATE_BUILTIN(F_D3DSetCulling) { (void)result; Graphics_SetCulling(D3DState_Flag(args, argc, 0)); }
D3DSTATE_BUILTIN(F_D3DSetZWriteEnable) { (void)result; Graphics_SetZWrite(D3DState_Flag(args, argc, 0)); }

D3DSTATE_BUILTIN(F_D3DLightDefineAmbient)
{
    (void)result;
    if (argc < 1 || !args[0].IsReal()) return;
    g_AmbientColour = static_cast<uint32_t>(Real_ToInt64(args[0].real));
    Light_SetAmbient(g_AmbientColour);
}

D3DSTATE_BUILTIN(F_D3DLightDefineDirection)
{
    ScriptValue_SetReal(result, -1.0);
    const int index = D3DState_LightIndex(args, argc);
    if (index < 0) return;
    Vec3 d{D3DState_ArgF(args, argc, 1), D3DState_ArgF(args, argc, 2), D3DState_ArgF(args, argc, 3)};
    Vec3_Normalise(&d);
    const uint32_t colour = static_cast<uint32_t>(Real_ToInt64(D3DState_Arg(args, argc, 4)));
    D3DState_StoreColour(index, colour);
    g_LightDirection[index][0] = -d.x;
    g_LightDirection[index][1] = -d.y;
    g_LightDirection[index][2] = -d.z;
    g_LightDirection[index][3] = 1.0f;
    for (float& v : g_LightPosRange[index]) v = 0.0f;
    Light_SetDirectional(index, d.x, d.y, d.z, colour);
}

D3DSTATE_BUILTIN(F_D3DLightDefinePoint)
{
    ScriptValue_SetReal(result, -1.0);
    const int index = D3DState_LightIndex(args, argc);
    if (index < 0) return;
    const float x = D3DState_ArgF(args, argc, 1), y = D3DState_ArgF(args, argc, 2), z = D3DState_ArgF(args, argc, 3);
    const float range = D3DState_ArgF(args, argc, 4);
    const uint32_t colour = static_cast<uint32_t>(Real_ToInt64(D3DState_Arg(args, argc, 5)));
    for (float& v : g_LightDirection[index]) v = 0.0f;
    g_LightPosRange[index][0] = x;
    g_LightPosRange[index][1] = y;
    g_LightPosRange[index][2] = z;
    g_LightPosRange[index][3] = range;
    D3DState_StoreColour(index, colour);
    Light_SetPoint(index, x, y, z, range, colour);
}

D3DSTATE_BUILTIN(F_D3DLightEnable)
{
    ScriptValue_SetReal(result, -1.0);
    const int index = D3DState_LightIndex(args, argc);
    if (index < 0) return;
    const bool on = D3DState_Flag(args, argc, 1);
    g_LightEnabled[index] = on ? 1.0f : 0.0f;
    Light_Enable(index, on);
}

D3DSTATE_BUILTIN(F_DrawFlush)
{
    (void)argc;
    (void)args;
    Batch_Flush();
    ScriptValue_SetReal(result, 0.0);
}

D3DSTATE_BUILTIN(F_DrawTextureFlush)
{
    (void)argc;
    (void)args;
    Batch_Flush();
    Texture_FlushAll();
    ScriptValue_SetReal(result, 0.0);
}

D3DSTATE_BUILTIN(F_DrawEnableAlphaBlend)
{
    ScriptValue_SetReal(result, 0.0);
    if (argc != 1) return CodeError_ReportRuntime("Illegal argument count", false);
    if (!args[0].IsReal()) return CodeError_ReportRuntime("Illegal argument type: true/false expected", false);
    g_StateCache.SetState(RS_ALPHABLENDENABLE, static_cast<uint32_t>(Real_ToInt32(args[0].real)));
}

// ---- User primitives and shapes ---------------------------------------------------------------

D3DSTATE_BUILTIN(F_D3DPrimitiveBegin) { (void)result; D3D_PrimitiveBegin(D3DState_Round(args, argc, 0), -1); }

D3DSTATE_BUILTIN(F_D3DPrimitiveBeginTexture)
{
    (void)result;
    D3D_PrimitiveBegin(D3DState_Round(args, argc, 0), D3DState_Texture(args, argc, 1));
}

D3DSTATE_BUILTIN(F_D3DPrimitiveEnd)
{
    (void)result;
    (void)argc;
    (void)args;
    D3D_PrimitiveSubmit();
}

D3DSTATE_BUILTIN(F_D3DVertex)
{
    (void)result;
    D3D_Vertex(D3DState_ArgF(args, argc, 0), D3DState_ArgF(args, argc, 1), D3DState_ArgF(args, argc, 2));
}

D3DSTATE_BUILTIN(F_D3DVertexColour)
{
    (void)result;
    auto a = [&](int i) { return D3DState_ArgF(args, argc, i); };
    D3D_VertexColour(a(0), a(1), a(2), D3DState_Colour(args, argc, 3), D3DState_Arg(args, argc, 4));
}

D3DSTATE_BUILTIN(F_D3DVertexTexture)
{
    (void)result;
    auto a = [&](int i) { return D3DState_ArgF(args, argc, i); };
    D3D_VertexTexture(a(0), a(1), a(2), a(3), a(4));
}

D3DSTATE_BUILTIN(F_D3DVertexTextureColour)
{
    (void)result;
    auto a = [&](int i) { return D3DState_ArgF(args, argc, i); };
    D3D_VertexTextureColour(a(0), a(1), a(2), a(3), a(4), D3DState_Colour(args, argc, 5), D3DState_Arg(args, argc, 6));
}

D3DSTATE_BUILTIN(F_D3DVertexNormal)
{
    (void)result;
    auto a = [&](int i) { return D3DState_ArgF(args, argc, i); };
    D3D_VertexNormal(a(0), a(1), a(2), a(3), a(4), a(5));
}

D3DSTATE_BUILTIN(F_D3DVertexNormalColour)
{
    (void)result;
    auto a = [&](int i) { return D3DState_ArgF(args, argc, i); };
    D3D_VertexNormalColour(a(0), a(1), a(2), a(3), a(4), a(5), D3DState_Colour(args, argc, 6),
                           D3DState_Arg(args, argc, 7));
}

D3DSTATE_BUILTIN(F_D3DVertexNormalTexture)
{
    (void)result;
    auto a = [&](int i) { return D3DState_ArgF(args, argc, i); };
    D3D_VertexNormalTexture(a(0), a(1), a(2), a(3), a(4), a(5), a(6), a(7));
}

D3DSTATE_BUILTIN(F_D3DVertexNormalTextureColour)
{
    (void)result;
    auto a = [&](int i) { return D3DState_ArgF(args, argc, i); };
    D3D_VertexNormalTextureColour(a(0), a(1), a(2), a(3), a(4), a(5), a(6), a(7), D3DState_Colour(args, argc, 8),
                                  D3DState_Arg(args, argc, 9));
}

D3DSTATE_BUILTIN(F_D3DDrawBlock)
{
    (void)result;
    auto a = [&](int i) { return D3DState_ArgF(args, argc, i); };
    D3D_DrawBlock(a(0), a(1), a(2), a(3), a(4), a(5), D3DState_Texture(args, argc, 6), a(7), a(8));
}

D3DSTATE_BUILTIN(F_D3DDrawCylinder)
{
    (void)result;
    auto a = [&](int i) { return D3DState_ArgF(args, argc, i); };
    D3D_DrawCylinder(a(0), a(1), a(2), a(3), a(4), a(5), D3DState_Texture(args, argc, 6), a(7), a(8),
                     D3DState_Flag(args, argc, 9), D3DState_Round(args, argc, 10));
}

D3DSTATE_BUILTIN(F_D3DDrawCone)
{
    (void)result;
    auto a = [&](int i) { return D3DState_ArgF(args, argc, i); };
    D3D_DrawCone(a(0), a(1), a(2), a(3), a(4), a(5), D3DState_Texture(args, argc, 6), a(7), a(8),
                 D3DState_Flag(args, argc, 9), D3DState_Round(args, argc, 10));
}

D3DSTATE_BUILTIN(F_D3DDrawEllipsoid)
{
    (void)result;
    auto a = [&](int i) { return D3DState_ArgF(args, argc, i); };
    D3D_DrawEllipsoid(a(0), a(1), a(2), a(3), a(4), a(5), D3DState_Texture(args, argc, 6), a(7), a(8),
                      D3DState_Round(args, argc, 9));
}

D3DSTATE_BUILTIN(F_D3DDrawWall)
{
    (void)result;
    auto a = [&](int i) { return D3DState_ArgF(args, argc, i); };
    D3D_DrawWall(a(0), a(1), a(2), a(3), a(4), a(5), D3DState_Texture(args, argc, 6), a(7), a(8));
}

D3DSTATE_BUILTIN(F_D3DDrawFloor)
{
    (void)result;
    auto a = [&](int i) { return D3DState_ArgF(args, argc, i); };
    D3D_DrawFloor(a(0), a(1), a(2), a(3), a(4), a(5), D3DState_Texture(args, argc, 6), a(7), a(8));
}

struct SD3DBuiltin {
    const char* name;
    BuiltinFunction handler;   // null: a model built-in
    int argCount;
};

const SD3DBuiltin kD3DBuiltins[] = {
    {"d3d_start", F_D3DStart, 0},
    {"d3d_end", F_D3DEnd, 0},
    {"d3d_set_perspective", F_D3DSetPerspective, 1},
    {"d3d_set_hidden", F_D3DSetHidden, 1},
    {"d3d_set_depth", F_D3DSetDepth, 1},
    {"d3d_set_lighting", F_D3DSetLighting, 1},
    {"d3d_set_shading", F_D3DSetShading, 1},
    {"d3d_set_fog", F_D3DSetFog, 4},
    {"d3d_set_culling", F_D3DSetCulling, 1},
    {"d3d_set_zwriteenable", F_D3DSetZWriteEnable, 1},
    {"d3d_primitive_begin", F_D3DPrimitiveBegin, 1},
    {"d3d_primitive_begin_texture", F_D3DPrimitiveBeginTexture, 2},
    {"d3d_primitive_end", F_D3DPrimitiveEnd, 0},
    {"d3d_vertex", F_D3DVertex, 3},
    {"d3d_vertex_color", F_D3DVertexColour, 5},
    {"d3d_vertex_colour", F_D3DVertexColour, 5},
    {"d3d_vertex_texture", F_D3DVertexTexture, 5},
    {"d3d_vertex_texture_color", F_D3DVertexTextureColour, 7},
    {"d3d_vertex_texture_colour", F_D3DVertexTextureColour, 7},
    {"d3d_vertex_normal", F_D3DVertexNormal, 6},
    {"d3d_vertex_normal_color", F_D3DVertexNormalColour, 8},
    {"d3d_vertex_normal_colour", F_D3DVertexNormalColour, 8},
    {"d3d_vertex_normal_texture", F_D3DVertexNormalTexture, 8},
    {"d3d_vertex_normal_texture_color", F_D3DVertexNormalTextureColour, 10},
    {"d3d_vertex_normal_texture_colour", F_D3DVertexNormalTextureColour, 10},
    {"d3d_draw_block", F_D3DDrawBlock, 9},
    {"d3d_draw_cylinder", F_D3DDrawCylinder, 11},
    {"d3d_draw_cone", F_D3DDrawCone, 11},
    {"d3d_draw_ellipsoid", F_D3DDrawEllipsoid, 10},
    {"d3d_draw_wall", F_D3DDrawWall, 9},
    {"d3d_draw_floor", F_D3DDrawFloor, 9},
    {"d3d_set_projection", F_D3DSetProjection, 9},
    {"d3d_set_projection_ext", F_D3DSetProjectionExt, 13},
    {"d3d_set_projection_ortho", F_D3DSetProjectionOrtho, 5},
    {"d3d_set_projection_perspective", F_D3DSetProjectionPerspective, 5},
    {"d3d_transform_set_identity", F_D3DTransformSetIdentity, 0},
    {"d3d_transform_set_translation", F_D3DTransformSetTranslation, 3},
    {"d3d_transform_set_scaling", F_D3DTransformSetScaling, 3},
    {"d3d_transform_set_rotation_x", F_D3DTransformSetRotationX, 1},
    {"d3d_transform_set_rotation_y", F_D3DTransformSetRotationY, 1},
    {"d3d_transform_set_rotation_z", F_D3DTransformSetRotationZ, 1},
    {"d3d_transform_set_rotation_axis", F_D3DTransformSetRotationAxis, 4},
    {"d3d_transform_add_translation", F_D3DTransformAddTranslation, 3},
    {"d3d_transform_add_scaling", F_D3DTransformAddScaling, 3},
    {"d3d_transform_add_rotation_x", F_D3DTransformAddRotationX, 1},
    {"d3d_transform_add_rotation_y", F_D3DTransformAddRotationY, 1},
    {"d3d_transform_add_rotation_z", F_D3DTransformAddRotationZ, 1},
    {"d3d_transform_add_rotation_axis", F_D3DTransformAddRotationAxis, 4},
    {"d3d_transform_stack_clear", F_D3DTransformStackClear, 0},
    {"d3d_transform_stack_empty", F_D3DTransformStackEmpty, 0},
    {"d3d_transform_stack_push", F_D3DTransformStackPush, 0},
    {"d3d_transform_stack_pop", F_D3DTransformStackPop, 0},
    {"d3d_transform_stack_top", F_D3DTransformStackTop, 0},
    {"d3d_transform_stack_discard", F_D3DTransformStackDiscard, 0},
    {"d3d_transform_vertex", F_D3DTransformVertex, 3},
    {"matrix_get", F_MatrixGet, 1},
    {"matrix_set", F_MatrixSet, 2},
    {"matrix_build", F_MatrixBuild, 2},
    {"matrix_multiply", F_MatrixMultiply, 2},
    {"frustum_build", F_FrustumBuild, 0},
    {"frustum_test_sphere", F_FrustumTestSphere, 4},
    {"d3d_light_define_ambient", F_D3DLightDefineAmbient, 1},
    {"d3d_light_define_direction", F_D3DLightDefineDirection, 5},
    {"d3d_light_define_point", F_D3DLightDefinePoint, 6},
    {"d3d_light_enable", F_D3DLightEnable, 2},
    {"d3d_model_create", nullptr, 0},
    {"d3d_model_destroy", nullptr, 1},
    {"d3d_model_clear", nullptr, 1},
    {"d3d_model_load", nullptr, 2},
    {"d3d_model_save", nullptr, 2},
    {"d3d_model_draw", nullptr, 5},
    {"d3d_model_primitive_begin", nullptr, 2},
    {"d3d_model_primitive_end", nullptr, 1},
    {"d3d_model_vertex", nullptr, 4},
    {"d3d_model_vertex_color", nullptr, 6},
    {"d3d_model_vertex_colour", nullptr, 6},
    {"d3d_model_vertex_texture", nullptr, 6},
    {"d3d_model_vertex_texture_color", nullptr, 8},
    {"d3d_model_vertex_texture_colour", nullptr, 8},
    {"d3d_model_vertex_normal", nullptr, 7},
    {"d3d_model_vertex_normal_color", nullptr, 9},
    {"d3d_model_vertex_normal_colour", nullptr, 9},
    {"d3d_model_vertex_normal_texture", nullptr, 9},
    {"d3d_model_vertex_normal_texture_color", nullptr, 11},
    {"d3d_model_vertex_normal_texture_colour", nullptr, 11},
    {"d3d_model_block", nullptr, 9},
    {"d3d_model_cylinder", nullptr, 11},
    {"d3d_model_cone", nullptr, 11},
    {"d3d_model_ellipsoid", nullptr, 10},
    {"d3d_model_wall", nullptr, 9},
    {"d3d_model_floor", nullptr, 9},
    {"Vurl_EnableAlphaBlend", F_DrawEnableAlphaBlend, 1},
    {"draw_enable_alphablend", F_DrawEnableAlphaBlend, 1},
    {"draw_texture_flush", F_DrawTextureFlush, 0},
    {"draw_flush", F_DrawFlush, 0},
};

} // namespace

void D3D_RegisterBuiltins()
{
    for (const SD3DBuiltin& b : kD3DBuiltins)
        Function_Add(b.name, b.handler ? b.handler : Model_GetBuiltin(b.name), b.argCount);
}
