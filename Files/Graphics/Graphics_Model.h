// 3D models: recorded primitive, vertex and shape calls (by model id), their
// text file, and drawing through static vertex lists recorded per texture.
#pragma once

#include <cstdint>

// Kinds of the recorded calls.
enum : int {
    MODEL_PRIMITIVE_BEGIN = 0,
    MODEL_PRIMITIVE_END = 1,
    MODEL_VERTEX = 2,
    MODEL_VERTEX_COLOUR = 3,
    MODEL_VERTEX_TEXTURE = 4,
    MODEL_VERTEX_TEXTURE_COLOUR = 5,
    MODEL_VERTEX_NORMAL = 6,
    MODEL_VERTEX_NORMAL_COLOUR = 7,
    MODEL_VERTEX_NORMAL_TEXTURE = 8,
    MODEL_VERTEX_NORMAL_TEXTURE_COLOUR = 9,
    MODEL_BLOCK = 10,
    MODEL_CYLINDER = 11,
    MODEL_CONE = 12,
    MODEL_ELLIPSOID = 13,
    MODEL_WALL = 14,
    MODEL_FLOOR = 15,
};

// One recorded call: its kind and ten values, floats except the integer
// fields of its kind (colours, the closed flag, step counts); unused 0.
struct SModelPrimitive {
    int32_t kind;
    union {
        float f;
        int32_t i;
    } values[10];
};

// The lowest free id (ids come back after a destroy).
int32_t Model_Create();
void Model_Destroy(int32_t id);
// Every model gone (tests, a new run).
void Model_DestroyAll();
// Drops the primitives and the recorded lists.
void Model_Clear(int32_t id);
// Appends a call of the kind with `count` values (integer fields rounded).
void Model_AddPrimitive(int32_t id, int kind, const double* values, int count);
// Draws the model at (x, y, z) with a texture (a page, -1, or a page item
// handle); the first draw with a texture records it.
void Model_Draw(int32_t id, float x, float y, float z, int64_t texture);
// Writes the text file in the save folder; false when it was not written.
bool Model_Save(int32_t id, const char* name);
// Replaces the model with the text's calls; false for a bad first line
// (the model is left empty).
bool Model_LoadBytes(int32_t id, const uint8_t* data, uint32_t length);
// The graphics device is going: the recorded lists lose their device
// buffers (remade at the next draw).
void Model_ReleaseDeviceBuffers();

// What tests read: calls, one call, recorded textures (-1 for a bad id).
int Model_PrimitiveCount(int32_t id);
const SModelPrimitive* Model_Primitive(int32_t id, int index);
int Model_RecorderCount(int32_t id);
