// Matrices and the transform stack.
#include "Files/Graphics/Graphics_Matrix.h"

#include <cmath>
#include <cstring>

#include "Files/Base/RefArray.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Port/D3D9/D3D9.h"

SMatrix g_Matrices[5] = {
    {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
    {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
    {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}};
bool g_HalfPixelOffset = true;
float g_ClipNear = 1.0f, g_ClipFar = 32000.0f;
int g_ProjectionIsOrtho = 1;
bool g_CustomProjection = false;
SMatrix g_TransformStack[TRANSFORM_STACK_SIZE];
int g_TransformStackTop = -1;
float g_FrustumPlanes[6][4] = {};

namespace {

constexpr float kMatrixDegToRad = 0.017453292f;
constexpr double kMatrixDegToRadDouble = 0.01745329238474369;

// The projection as given, before the half-pixel shift.
SMatrix g_matrixProjectionUnshifted = Matrix_Identity();

float Matrix_Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Matrix_Cross(const Vec3& u, const Vec3& z)
{
    return Vec3{u.y * z.z - u.z * z.y, u.z * z.x - u.x * z.z, u.x * z.y - u.y * z.x};
}

void Matrix_SetWorldAndFlag(const SMatrix& m)
{
    Matrix_Set(MATRIX_WORLD, m);
    View_RaiseVisibleAreaFlag();
}

void Matrix_MultiplyWorld(const SMatrix& step)
{
    SMatrix out;
    Matrix_Multiply(&out, g_Matrices[MATRIX_WORLD], step);
    Matrix_SetWorldAndFlag(out);
}

// ---- Built-in helpers ---------------------------------------------------------------

// The number of argument i as a real; arguments beyond the count read as 0.
double Matrix_Arg(const ScriptValue* args, int argc, int i) { return i < argc ? ScriptValue_ToReal(&args[i]) : 0.0; }
float Matrix_ArgF(const ScriptValue* args, int argc, int i) { return static_cast<float>(Matrix_Arg(args, argc, i)); }

void Matrix_Error(const char* text) { CodeError_ReportRuntime(text, true); }

void Matrix_ToArray(ScriptValue* result, const SMatrix& m)
{
    double values[16];
    for (int i = 0; i < 16; ++i) values[i] = m.m[i / 4][i % 4];
    ScriptValue_MakeRealArray(result, 16, values);
}

// The 16 numbers of an array's first row; false when it does not have exactly 16.
bool Matrix_FromArray(const ScriptValue& v, SMatrix* out)
{
    const SRefArray* a = v.arr;
    if (!a || a->rowCount < 1 || a->rows[0].length != 16) return false;
    for (int i = 0; i < 16; ++i) out->m[i / 4][i % 4] = static_cast<float>(ScriptValue_ToReal(&a->rows[0].items[i]));
    return true;
}

// The matrix one of the Matrix_Build* functions makes from the given arguments.
template <typename... Params, typename... Args>
SMatrix Matrix_Made(void (*build)(SMatrix*, Params...), Args... args)
{
    SMatrix m;
    build(&m, args...);
    return m;
}

} // namespace

// ---- The matrix store ------------------------------------------------------------------

SMatrix Matrix_Identity()
{
    SMatrix m{};
    m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
    return m;
}

void Matrix_Get(int type, SMatrix* out)
{
    if (type >= 0 && type <= 2) *out = g_Matrices[type];
}

void Matrix_GetDeviceSet(SMatrix out[5])
{
    out[MATRIX_VIEW] = g_Matrices[MATRIX_VIEW];
    out[MATRIX_PROJECTION] = g_matrixProjectionUnshifted;
    out[MATRIX_WORLD] = g_Matrices[MATRIX_WORLD];
    out[MATRIX_WORLD_VIEW] = g_Matrices[MATRIX_WORLD_VIEW];
    Matrix_Multiply(&out[MATRIX_WORLD_VIEW_PROJECTION], out[MATRIX_WORLD_VIEW], g_matrixProjectionUnshifted);
}

void Matrix_Set(int type, const SMatrix& m)
{
    if (!g_pD3DDevice || type < 0 || type > 2) return;
    Batch_Flush();
    g_Matrices[type] = m;
    if (type == MATRIX_PROJECTION) {
        g_matrixProjectionUnshifted = m;
        D3DVIEWPORT9 vp{};
        g_pD3DDevice->GetViewport(&vp);
        if (g_HalfPixelOffset && vp.Width > 0 && vp.Height > 0) {
            SMatrix& p = g_Matrices[MATRIX_PROJECTION];
            p.m[3][0] = static_cast<float>(static_cast<double>(p.m[3][0]) - 1.0 / static_cast<double>(vp.Width));
            p.m[3][1] = static_cast<float>(static_cast<double>(p.m[3][1]) + 1.0 / static_cast<double>(vp.Height));
        }
    }
    Matrix_Multiply(&g_Matrices[MATRIX_WORLD_VIEW], g_Matrices[MATRIX_WORLD], g_Matrices[MATRIX_VIEW]);
    Matrix_Multiply(&g_Matrices[MATRIX_WORLD_VIEW_PROJECTION], g_Matrices[MATRIX_WORLD_VIEW],
                    g_Matrices[MATRIX_PROJECTION]);
    // The device gets the projection without the half-pixel shift: its
    // rasteriser already samples at pixel centres.
    static const D3DTRANSFORMSTATETYPE kState[3] = {D3DTS_VIEW, D3DTS_PROJECTION, D3DTS_WORLD};
    const SMatrix& sent = type == MATRIX_PROJECTION ? g_matrixProjectionUnshifted : g_Matrices[type];
    D3DMATRIX dm;
    std::memcpy(&dm, &sent, sizeof dm);
    g_pD3DDevice->SetTransform(kState[type], &dm);
    if (type == MATRIX_PROJECTION) Graphics_UpdateFogDistance();
    Shader_WriteMatrices();
}

void Matrix_SetIdentity(int type) { Matrix_Set(type, Matrix_Identity()); }

void Matrix_Multiply(SMatrix* out, const SMatrix& a, const SMatrix& b)
{
    SMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    *out = r;
}

// ---- Builders -------------------------------------------------------------------------------

void Vec3_Normalise(Vec3* v)
{
    const float k = 1.0f / std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
    v->x *= k;
    v->y *= k;
    v->z *= k;
}

void Vec3_Normalised(const Vec3& v, Vec3* out)
{
    *out = v;
    Vec3_Normalise(out);
}

void Matrix_BuildLookAt(SMatrix* out, const Vec3& eye, const Vec3& target, const Vec3& up)
{
    Vec3 z{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    Vec3_Normalise(&z);
    Vec3 u = up;
    Vec3_Normalise(&u);
    Vec3 x = Matrix_Cross(u, z);
    Vec3_Normalise(&x);
    Vec3 y = Matrix_Cross(z, x);
    Vec3_Normalise(&y);
    *out = SMatrix{{{x.x, y.x, z.x, 0},
                    {x.y, y.y, z.y, 0},
                    {x.z, y.z, z.z, 0},
                    {-Matrix_Dot(x, eye), -Matrix_Dot(y, eye), -Matrix_Dot(z, eye), 1}}};
}

void Matrix_BuildPerspectiveFov(SMatrix* out, float fov, float aspect, float n, float f)
{
    const float c = 1.0f / std::tan(fov / 2.0f);
    *out = SMatrix{};
    out->m[0][0] = c / aspect;
    out->m[1][1] = c;
    out->m[2][2] = f / (f - n);
    out->m[2][3] = 1.0f;
    out->m[3][2] = -n * f / (f - n);
}

void Matrix_BuildPerspective(SMatrix* out, float w, float h, float n, float f)
{
    *out = SMatrix{};
    out->m[0][0] = 2.0f * n / w;
    out->m[1][1] = 2.0f * n / h;
    out->m[2][2] = f / (f - n);
    out->m[2][3] = 1.0f;
    out->m[3][2] = -n * f / (f - n);
}

void Matrix_BuildOrtho(SMatrix* out, float w, float h, float n, float f)
{
    *out = SMatrix{};
    out->m[0][0] = 2.0f / w;
    out->m[1][1] = 2.0f / h;
    out->m[2][2] = 1.0f / (f - n);
    out->m[3][2] = n / (n - f);
    out->m[3][3] = 1.0f;
}

void Matrix_BuildRotationX(SMatrix* out, float degrees)
{
    const float c = std::cos(degrees * kMatrixDegToRad), s = std::sin(degrees * kMatrixDegToRad);
    *out = Matrix_Identity();
    out->m[1][1] = c;
    out->m[1][2] = -s;
    out->m[2][1] = s;
    out->m[2][2] = c;
}

void Matrix_BuildRotationY(SMatrix* out, float degrees)
{
    const float c = std::cos(degrees * kMatrixDegToRad), s = std::sin(degrees * kMatrixDegToRad);
    *out = Matrix_Identity();
    out->m[0][0] = c;
    out->m[0][2] = s;
    out->m[2][0] = -s;
    out->m[2][2] = c;
}

void Matrix_BuildRotationZ(SMatrix* out, float degrees)
{
    const float c = std::cos(degrees * kMatrixDegToRad), s = std::sin(degrees * kMatrixDegToRad);
    *out = Matrix_Identity();
    out->m[0][0] = c;
    out->m[0][1] = -s;
    out->m[1][0] = s;
    out->m[1][1] = c;
}

void Matrix_BuildRotationAxis(SMatrix* out, Vec3* u, float degrees)
{
    Vec3_Normalise(u);
    const float c = std::cos(degrees * kMatrixDegToRad), s = std::sin(degrees * kMatrixDegToRad), t = 1.0f - c;
    *out = SMatrix{};
    out->m[0][0] = c + t * u->x * u->x;
    out->m[0][1] = t * u->x * u->y + s * u->z;
    out->m[0][2] = t * u->x * u->z - s * u->y;
    out->m[1][0] = t * u->x * u->y - s * u->z;
    out->m[1][1] = c + t * u->y * u->y;
    out->m[1][2] = t * u->y * u->z + s * u->x;
    out->m[2][0] = t * u->x * u->z + s * u->y;
    out->m[2][1] = t * u->y * u->z - s * u->x;
    out->m[2][2] = c + t * u->z * u->z;
    out->m[3][3] = 1.0f;
}

void Matrix_BuildTranslation(SMatrix* out, float x, float y, float z)
{
    *out = Matrix_Identity();
    out->m[3][0] = x;
    out->m[3][1] = y;
    out->m[3][2] = z;
}

void Matrix_BuildScaling(SMatrix* out, float x, float y, float z)
{
    *out = SMatrix{};
    out->m[0][0] = x;
    out->m[1][1] = y;
    out->m[2][2] = z;
    out->m[3][3] = 1.0f;
}

void Matrix_BuildTransform(SMatrix* out, float x, float y, float z, float ax, float ay, float az, float xs, float ys,
                           float zs)
{
    const float sx = std::sin(ax), cx = std::cos(ax), sy = std::sin(ay), cy = std::cos(ay);
    const float sz = std::sin(az), cz = std::cos(az);
    *out = SMatrix{{{(cz * cy - sx * sy * sz) * xs, (sx * sy * cz + sz * cy) * ys, -sy * cx * zs, 0},
                    {-sz * cx * xs, cz * cx * ys, sx * zs, 0},
                    {(sx * sz * cy + cz * sy) * xs, (sz * sy - sx * cz * cy) * ys, cy * cx * zs, 0},
                    {x, y, z, 1}}};
}

// ---- Projection setters --------------------------------------------------------------------

void D3D_SetProjection(const Vec3& from, const Vec3& to, const Vec3& up)
{
    SMatrix view;
    Matrix_BuildLookAt(&view, from, to, up);
    Matrix_Set(MATRIX_VIEW, view);
    View_RaiseVisibleAreaFlag();
}

void D3D_SetProjectionExt(const Vec3& from, const Vec3& to, const Vec3& up, float angle, float aspect, float znear,
                          float zfar)
{
    SMatrix view, projection;
    Matrix_BuildLookAt(&view, from, to, up);
    Matrix_Set(MATRIX_VIEW, view);
    View_RaiseVisibleAreaFlag();
    g_ClipNear = znear;
    g_ClipFar = zfar;
    g_ProjectionIsOrtho = 0;
    Matrix_BuildPerspectiveFov(&projection, static_cast<float>(angle * kMatrixDegToRadDouble), aspect, znear, zfar);
    Matrix_Set(MATRIX_PROJECTION, projection);
    View_RaiseVisibleAreaFlag();
    g_CustomProjection = false;
}

void D3D_SetProjectionOrtho(float x, float y, float w, float h, float angle)
{
    const float cx = x + w / 2.0f, cy = y + h / 2.0f;
    const float a = -angle * 3.1415927f / 180.0f;
    SMatrix view, projection;
    Matrix_BuildLookAt(&view, Vec3{cx, cy, -16000.0f}, Vec3{cx, cy, 0.0f}, Vec3{std::sin(a), std::cos(a), 0.0f});
    Matrix_Set(MATRIX_VIEW, view);
    View_RaiseVisibleAreaFlag();
    g_ClipNear = 1.0f;
    g_ClipFar = 32000.0f;
    g_ProjectionIsOrtho = 1;
    Matrix_BuildOrtho(&projection, w, -h, 1.0f, 32000.0f);
    Matrix_Set(MATRIX_PROJECTION, projection);
    View_RaiseVisibleAreaFlag();
    g_CustomProjection = true;
}

void D3D_SetProjectionPerspective(float x, float y, float w, float h, float angle)
{
    const float cx = x + w / 2.0f, cy = y + h / 2.0f;
    const float a = -angle * kMatrixDegToRad;
    SMatrix view, projection;
    Matrix_BuildLookAt(&view, Vec3{cx, cy, -w}, Vec3{cx, cy, 0.0f}, Vec3{std::sin(a), std::cos(a), 0.0f});
    Matrix_Set(MATRIX_VIEW, view);
    View_RaiseVisibleAreaFlag();
    g_ClipNear = 1.0f;
    g_ClipFar = 32000.0f;
    g_ProjectionIsOrtho = 0;
    Matrix_BuildPerspective(&projection, 1.0f, h / w, 1.0f, 32000.0f);
    Matrix_Set(MATRIX_PROJECTION, projection);
    View_RaiseVisibleAreaFlag();
    g_CustomProjection = false;
}

bool Projection_IsOrthographic(float* nearZ, float* farZ)
{
    *nearZ = g_ClipNear;
    *farZ = g_ClipFar;
    return g_ProjectionIsOrtho != 0;
}

void Projection_SetOrthographic(float width, float height, float nearZ, float farZ)
{
    SMatrix projection;
    Matrix_BuildOrtho(&projection, width, height, nearZ, farZ);
    Matrix_Set(MATRIX_PROJECTION, projection);
}

// ---- World transform ----------------------------------------------------------------------------

void Transform_SetIdentity() { Matrix_SetWorldAndFlag(Matrix_Identity()); }

void Transform_SetTranslation(float x, float y, float z)
{
    Matrix_SetWorldAndFlag(Matrix_Made(Matrix_BuildTranslation, x, y, z));
}

void Transform_SetScaling(float x, float y, float z)
{
    Matrix_SetWorldAndFlag(Matrix_Made(Matrix_BuildScaling, x, y, z));
}

void Transform_SetRotationX(float degrees) { Matrix_SetWorldAndFlag(Matrix_Made(Matrix_BuildRotationX, degrees)); }

void Transform_SetRotationY(float degrees) { Matrix_SetWorldAndFlag(Matrix_Made(Matrix_BuildRotationY, degrees)); }

void Transform_SetRotationZ(float degrees) { Matrix_SetWorldAndFlag(Matrix_Made(Matrix_BuildRotationZ, degrees)); }

void Transform_SetRotationAxis(float x, float y, float z, float degrees)
{
    Vec3 axis{x, y, z};
    Matrix_SetWorldAndFlag(Matrix_Made(Matrix_BuildRotationAxis, &axis, degrees));
}

void Transform_AddTranslation(float x, float y, float z)
{
    Matrix_MultiplyWorld(Matrix_Made(Matrix_BuildTranslation, x, y, z));
}

void Transform_AddScaling(float x, float y, float z)
{
    Matrix_MultiplyWorld(Matrix_Made(Matrix_BuildScaling, x, y, z));
}

void Transform_AddRotationX(float degrees) { Matrix_MultiplyWorld(Matrix_Made(Matrix_BuildRotationX, degrees)); }

void Transform_AddRotationY(float degrees) { Matrix_MultiplyWorld(Matrix_Made(Matrix_BuildRotationY, degrees)); }

void Transform_AddRotationZ(float degrees) { Matrix_MultiplyWorld(Matrix_Made(Matrix_BuildRotationZ, degrees)); }

void Transform_AddRotationAxis(float x, float y, float z, float degrees)
{
    Vec3 axis{x, y, z};
    Matrix_MultiplyWorld(Matrix_Made(Matrix_BuildRotationAxis, &axis, degrees));
}

Vec3 Transform_Vertex(float x, float y, float z)
{
    const SMatrix& w = g_Matrices[MATRIX_WORLD];
    return Vec3{x * w.m[0][0] + y * w.m[1][0] + z * w.m[2][0] + w.m[3][0],
                x * w.m[0][1] + y * w.m[1][1] + z * w.m[2][1] + w.m[3][1],
                x * w.m[0][2] + y * w.m[1][2] + z * w.m[2][2] + w.m[3][2]};
}

// ---- Transform stack ------------------------------------------------------------------------------

void TransformStack_Clear() { g_TransformStackTop = -1; }
bool TransformStack_IsEmpty() { return g_TransformStackTop < 0; }

bool TransformStack_Push()
{
    if (g_TransformStackTop >= TRANSFORM_STACK_SIZE - 1) return false;
    ++g_TransformStackTop;
    g_TransformStack[g_TransformStackTop] = g_Matrices[MATRIX_WORLD];
    return true;
}

bool TransformStack_Pop()
{
    if (g_TransformStackTop < 0) return false;
    Matrix_Set(MATRIX_WORLD, g_TransformStack[g_TransformStackTop]);
    View_RaiseVisibleAreaFlag();
    --g_TransformStackTop;
    return true;
}

bool TransformStack_Top()
{
    if (g_TransformStackTop < 0) return false;
    Matrix_Set(MATRIX_WORLD, g_TransformStack[g_TransformStackTop]);
    return true;
}

bool TransformStack_Discard()
{
    if (g_TransformStackTop < 0) return false;
    --g_TransformStackTop;
    return true;
}

// ---- Frustum ------------------------------------------------------------------------------------

void Frustum_BuildPlanes(const SMatrix& m)
{
    auto column = [&m](int j, float out[4]) {
        for (int i = 0; i < 4; ++i) out[i] = m.m[i][j];
    };
    float c0[4], c1[4], c2[4], c3[4];
    column(0, c0);
    column(1, c1);
    column(2, c2);
    column(3, c3);
    for (int i = 0; i < 4; ++i) {
        g_FrustumPlanes[0][i] = c3[i] + c0[i];
        g_FrustumPlanes[1][i] = c3[i] - c0[i];
        g_FrustumPlanes[2][i] = c3[i] - c1[i];
        g_FrustumPlanes[3][i] = c3[i] + c1[i];
        g_FrustumPlanes[4][i] = c2[i];
        g_FrustumPlanes[5][i] = c3[i] - c2[i];
    }
    for (float* p : g_FrustumPlanes) {
        const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        for (int i = 0; i < 4; ++i) p[i] /= length;
    }
}

int Frustum_TestSphere(float x, float y, float z, float r)
{
    for (const float* p : g_FrustumPlanes)
        if (p[0] * x + p[1] * y + p[2] * z + p[3] + r < 0.0f) return 0;
    return 1;
}

// ---- Built-ins ------------------------------------------------------------------------------------

#define MATRIX_BUILTIN(name) void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)

MATRIX_BUILTIN(F_D3DSetProjection)
{
    (void)result;
    auto a = [&](int i) { return Matrix_ArgF(args, argc, i); };
    D3D_SetProjection(Vec3{a(0), a(1), a(2)}, Vec3{a(3), a(4), a(5)}, Vec3{a(6), a(7), a(8)});
}

MATRIX_BUILTIN(F_D3DSetProjectionExt)
{
    (void)result;
    auto a = [&](int i) { return Matrix_ArgF(args, argc, i); };
    D3D_SetProjectionExt(Vec3{a(0), a(1), a(2)}, Vec3{a(3), a(4), a(5)}, Vec3{a(6), a(7), a(8)}, a(9), a(10), a(11),
                         a(12));
}

MATRIX_BUILTIN(F_D3DSetProjectionOrtho)
{
    (void)result;
    auto a = [&](int i) { return Matrix_ArgF(args, argc, i); };
    D3D_SetProjectionOrtho(a(0), a(1), a(2), a(3), a(4));
}

MATRIX_BUILTIN(F_D3DSetProjectionPerspective)
{
    (void)result;
    auto a = [&](int i) { return Matrix_ArgF(args, argc, i); };
    D3D_SetProjectionPerspective(a(0), a(1), a(2), a(3), a(4));
}

MATRIX_BUILTIN(F_D3DTransformSetIdentity)
{
    (void)result;
    (void)argc;
    (void)args;
    Transform_SetIdentity();
}

MATRIX_BUILTIN(F_D3DTransformSetTranslation)
{
    (void)result;
    Transform_SetTranslation(Matrix_ArgF(args, argc, 0), Matrix_ArgF(args, argc, 1), Matrix_ArgF(args, argc, 2));
}

MATRIX_BUILTIN(F_D3DTransformSetScaling)
{
    (void)result;
    Transform_SetScaling(Matrix_ArgF(args, argc, 0), Matrix_ArgF(args, argc, 1), Matrix_ArgF(args, argc, 2));
}

MATRIX_BUILTIN(F_D3DTransformSetRotationX)
{
    (void)result;
    Transform_SetRotationX(Matrix_ArgF(args, argc, 0));
}

MATRIX_BUILTIN(F_D3DTransformSetRotationY)
{
    (void)result;
    Transform_SetRotationY(Matrix_ArgF(args, argc, 0));
}

MATRIX_BUILTIN(F_D3DTransformSetRotationZ)
{
    (void)result;
    Transform_SetRotationZ(Matrix_ArgF(args, argc, 0));
}

MATRIX_BUILTIN(F_D3DTransformSetRotationAxis)
{
    (void)result;
    Transform_SetRotationAxis(Matrix_ArgF(args, argc, 0), Matrix_ArgF(args, argc, 1), Matrix_ArgF(args, argc, 2),
                              -Matrix_ArgF(args, argc, 3));
}

MATRIX_BUILTIN(F_D3DTransformAddTranslation)
{
    (void)result;
    Transform_AddTranslation(Matrix_ArgF(args, argc, 0), Matrix_ArgF(args, argc, 1), Matrix_ArgF(args, argc, 2));
}

MATRIX_BUILTIN(F_D3DTransformAddScaling)
{
    (void)result;
    Transform_AddScaling(Matrix_ArgF(args, argc, 0), Matrix_ArgF(args, argc, 1), Matrix_ArgF(args, argc, 2));
}

MATRIX_BUILTIN(F_D3DTransformAddRotationX)
{
    (void)result;
    Transform_AddRotationX(Matrix_ArgF(args, argc, 0));
}

MATRIX_BUILTIN(F_D3DTransformAddRotationY)
{
    (void)result;
    Transform_AddRotationY(Matrix_ArgF(args, argc, 0));
}

MATRIX_BUILTIN(F_D3DTransformAddRotationZ)
{
    (void)result;
    Transform_AddRotationZ(Matrix_ArgF(args, argc, 0));
}

MATRIX_BUILTIN(F_D3DTransformAddRotationAxis)
{
    (void)result;
    Transform_AddRotationAxis(Matrix_ArgF(args, argc, 0), Matrix_ArgF(args, argc, 1), Matrix_ArgF(args, argc, 2),
                              -Matrix_ArgF(args, argc, 3));
}

MATRIX_BUILTIN(F_D3DTransformStackClear)
{
    (void)result;
    (void)argc;
    (void)args;
    TransformStack_Clear();
}

MATRIX_BUILTIN(F_D3DTransformStackEmpty)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, TransformStack_IsEmpty() ? 1.0 : 0.0);
}

MATRIX_BUILTIN(F_D3DTransformStackPush)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, TransformStack_Push() ? 1.0 : 0.0);
}

MATRIX_BUILTIN(F_D3DTransformStackPop)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, TransformStack_Pop() ? 1.0 : 0.0);
}

MATRIX_BUILTIN(F_D3DTransformStackTop)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, TransformStack_Top() ? 1.0 : 0.0);
}

MATRIX_BUILTIN(F_D3DTransformStackDiscard)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, TransformStack_Discard() ? 1.0 : 0.0);
}

MATRIX_BUILTIN(F_D3DTransformVertex)
{
    if (argc != 3) return Matrix_Error("Illegal argument count or type");
    for (int i = 0; i < 3; ++i)
        if (!args[i].IsReal()) return Matrix_Error("Illegal argument type");
    const Vec3 v = Transform_Vertex(static_cast<float>(args[0].real), static_cast<float>(args[1].real),
                                    static_cast<float>(args[2].real));
    const double values[3] = {v.x, v.y, v.z};
    ScriptValue_MakeRealArray(result, 3, values);
}

MATRIX_BUILTIN(F_MatrixGet)
{
    if (argc != 1) return Matrix_Error("Illegal argument count");
    if (!args[0].IsReal()) return Matrix_Error("Illegal argument type");
    const int type = Real_ToInt32(args[0].real);
    if (type < 0 || type > 2) return Matrix_Error("Illegal matrix type");
    Matrix_ToArray(result, g_Matrices[type]);
}

MATRIX_BUILTIN(F_MatrixSet)
{
    (void)result;
    if (argc != 2) return Matrix_Error("Illegal argument count");
    if (!args[0].IsReal() || !args[1].IsArray()) return Matrix_Error("Illegal argument type");
    const int type = Real_ToInt32(args[0].real);
    if (type < 0 || type > 2) return Matrix_Error("Illegal matrix type");
    SMatrix m;
    if (!Matrix_FromArray(args[1], &m)) return Matrix_Error("Illegal matrix");
    Matrix_Set(type, m);
}

MATRIX_BUILTIN(F_MatrixBuild)
{
    if (argc != 9) return Matrix_Error("Illegal argument count or type");
    for (int i = 0; i < 9; ++i)
        if (!args[i].IsReal()) return Matrix_Error("Illegal argument type");
    auto a = [&](int i) { return args[i].real; };
    SMatrix m;
    Matrix_BuildTransform(&m, static_cast<float>(a(0)), static_cast<float>(a(1)), static_cast<float>(a(2)),
                          static_cast<float>(-a(3) * kMatrixDegToRadDouble),
                          static_cast<float>(-a(4) * kMatrixDegToRadDouble),
                          static_cast<float>(-a(5) * kMatrixDegToRadDouble), static_cast<float>(a(6)),
                          static_cast<float>(a(7)), static_cast<float>(a(8)));
    Matrix_ToArray(result, m);
}

MATRIX_BUILTIN(F_MatrixMultiply)
{
    if (argc != 2) return Matrix_Error("Illegal argument count");
    if (!args[0].IsArray() || !args[1].IsArray()) return Matrix_Error("Illegal argument type");
    SMatrix a, b, out;
    if (!Matrix_FromArray(args[0], &a) || !Matrix_FromArray(args[1], &b)) return Matrix_Error("Illegal matrix");
    Matrix_Multiply(&out, a, b);
    Matrix_ToArray(result, out);
}

MATRIX_BUILTIN(F_FrustumBuild)
{
    (void)args;
    if (argc != 0) return Matrix_Error("Illegal argument count or type");
    SMatrix vp;
    Matrix_Multiply(&vp, g_Matrices[MATRIX_VIEW], g_Matrices[MATRIX_PROJECTION]);
    Frustum_BuildPlanes(vp);
    ScriptValue_SetReal(result, 0.0);
}

MATRIX_BUILTIN(F_FrustumTestSphere)
{
    if (argc != 4) return Matrix_Error("Illegal argument count");
    if (!args[0].IsReal()) return Matrix_Error("Illegal argument type");
    ScriptValue_SetReal(result, Frustum_TestSphere(Matrix_ArgF(args, argc, 0), Matrix_ArgF(args, argc, 1),
                                                   Matrix_ArgF(args, argc, 2), Matrix_ArgF(args, argc, 3)));
}
