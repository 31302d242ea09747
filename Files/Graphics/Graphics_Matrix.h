// Matrices and the transform stack: the view, projection and world matrices
// with their products, the builders of every matrix the runner uses, the
// projection and world-transform setters behind the 3D built-ins, the
// transform stack and the view frustum. Matrices are row-major with points
// as row vectors multiplied on the left, left-handed, depth 0..1.
#pragma once

#include <cstdint>

struct SMatrix {
    float m[4][4];   // m[row][column]
};

struct Vec3 {
    float x, y, z;
};

enum : int {
    MATRIX_VIEW = 0,
    MATRIX_PROJECTION = 1,
    MATRIX_WORLD = 2,
    MATRIX_WORLD_VIEW = 3,
    MATRIX_WORLD_VIEW_PROJECTION = 4,
};

constexpr int TRANSFORM_STACK_SIZE = 51;

extern SMatrix g_Matrices[5];
extern bool g_HalfPixelOffset;
extern float g_ClipNear, g_ClipFar;
extern int g_ProjectionIsOrtho;
extern bool g_CustomProjection;
extern SMatrix g_TransformStack[TRANSFORM_STACK_SIZE];
extern int g_TransformStackTop;
extern float g_FrustumPlanes[6][4];

void Matrix_Get(int type, SMatrix* out);
void Matrix_Set(int type, const SMatrix& m);
void Matrix_SetIdentity(int type);
// The five matrices as the device and shaders get them: the stored ones,
// with the half-pixel shift taken out of the projection and its product
// (the software rasteriser samples pixel centres without it).
void Matrix_GetDeviceSet(SMatrix out[5]);
void Matrix_Multiply(SMatrix* out, const SMatrix& a, const SMatrix& b);
SMatrix Matrix_Identity();

void Vec3_Normalise(Vec3* v);
void Vec3_Normalised(const Vec3& v, Vec3* out);
void Matrix_BuildLookAt(SMatrix* out, const Vec3& eye, const Vec3& target, const Vec3& up);
void Matrix_BuildPerspectiveFov(SMatrix* out, float fov, float aspect, float nearZ, float farZ);
void Matrix_BuildPerspective(SMatrix* out, float width, float height, float nearZ, float farZ);
void Matrix_BuildOrtho(SMatrix* out, float width, float height, float nearZ, float farZ);
void Matrix_BuildRotationX(SMatrix* out, float degrees);
void Matrix_BuildRotationY(SMatrix* out, float degrees);
void Matrix_BuildRotationZ(SMatrix* out, float degrees);
void Matrix_BuildRotationAxis(SMatrix* out, Vec3* axis, float degrees);
void Matrix_BuildTranslation(SMatrix* out, float x, float y, float z);
void Matrix_BuildScaling(SMatrix* out, float x, float y, float z);
// ax, ay, az in radians (the built-in passes the negated angles).
void Matrix_BuildTransform(SMatrix* out, float x, float y, float z, float ax, float ay, float az, float xs, float ys,
                           float zs);

// The projection built-ins.
void D3D_SetProjection(const Vec3& from, const Vec3& to, const Vec3& up);
void D3D_SetProjectionExt(const Vec3& from, const Vec3& to, const Vec3& up, float angle, float aspect, float znear,
                          float zfar);
void D3D_SetProjectionOrtho(float x, float y, float w, float h, float angle);
void D3D_SetProjectionPerspective(float x, float y, float w, float h, float angle);
// True when the last projection built by a setter was orthographic, with
// its near and far planes (the fog distances follow them).
bool Projection_IsOrthographic(float* nearZ, float* farZ);
// An orthographic projection of width x height (no change to the clip values).
void Projection_SetOrthographic(float width, float height, float nearZ, float farZ);

// World transform.
void Transform_SetIdentity();
void Transform_SetTranslation(float x, float y, float z);
void Transform_SetScaling(float x, float y, float z);
void Transform_SetRotationX(float degrees);
void Transform_SetRotationY(float degrees);
void Transform_SetRotationZ(float degrees);
void Transform_SetRotationAxis(float x, float y, float z, float degrees);
void Transform_AddTranslation(float x, float y, float z);
void Transform_AddScaling(float x, float y, float z);
void Transform_AddRotationX(float degrees);
void Transform_AddRotationY(float degrees);
void Transform_AddRotationZ(float degrees);
void Transform_AddRotationAxis(float x, float y, float z, float degrees);
Vec3 Transform_Vertex(float x, float y, float z);

void TransformStack_Clear();
bool TransformStack_IsEmpty();
bool TransformStack_Push();
bool TransformStack_Pop();
bool TransformStack_Top();
bool TransformStack_Discard();

void Frustum_BuildPlanes(const SMatrix& m);
// 1 when the sphere is inside or crosses the frustum, 0 when outside.
int Frustum_TestSphere(float x, float y, float z, float r);

// The matrix and projection built-ins (registered by D3D_RegisterBuiltins).
struct CObjectInstance;
struct ScriptValue;
void F_D3DSetProjection(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args);
void F_D3DSetProjectionExt(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DSetProjectionOrtho(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DSetProjectionPerspective(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                   ScriptValue* args);
void F_D3DTransformSetIdentity(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformSetTranslation(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                  ScriptValue* args);
void F_D3DTransformSetScaling(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformSetRotationX(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformSetRotationY(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformSetRotationZ(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformSetRotationAxis(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                   ScriptValue* args);
void F_D3DTransformAddTranslation(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                  ScriptValue* args);
void F_D3DTransformAddScaling(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformAddRotationX(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformAddRotationY(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformAddRotationZ(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformAddRotationAxis(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                   ScriptValue* args);
void F_D3DTransformStackClear(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformStackEmpty(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformStackPush(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformStackPop(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformStackTop(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformStackDiscard(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_D3DTransformVertex(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_MatrixGet(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_MatrixSet(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_MatrixBuild(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_MatrixMultiply(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_FrustumBuild(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
void F_FrustumTestSphere(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args);
