// Shaders: the game data's shader records (SHDR chunk), their GLSL pair
// compiled and linked by the device, the uniform table of each, the current
// shader with its built-in uniforms, and the shader built-ins.
//
// Uniform registers follow the device's layout: a vector or scalar takes one
// 4-component register per element, a matrix one register per column. The
// runner writes matrices transposed (its matrices are row-major with row
// vectors), so a shader sees each matrix M of the runner as it is and
// transforms a position with `vec4(position, 1.0) * zq_Matrices[4]`.
#pragma once

#include <cstddef>
#include <cstdint>

class IDirect3DShaderProgram9;

struct SShaderUniform {
    char* name;               // own copy
    uint32_t handle;          // the constant's index in its program
    uint8_t stage;            // 1 vertex, 0 pixel
    uint32_t registerIndex;   // the texture unit of a sampler
    uint32_t registerCount;
    uint32_t parameterClass;
    uint32_t parameterType;
    uint32_t bytes;
    uint32_t columns;
    uint32_t rows;
    uint32_t rowsTimesColumns;
    uint32_t elements;
};

struct SShaderCompiled {
    IDirect3DShaderProgram9* program;
    SShaderUniform* uniforms;
    int uniformCount;
};

enum : uint8_t { SHADER_STAGE_VERTEX = 0, SHADER_STAGE_FRAGMENT = 1 };

struct SShader {
    int index;
    const char* name;               // inside the game data
    uint32_t kind;                  // bit 31 cleared
    const char* sources[8];         // GLSL ES pair, GLSL 1.20 pair, HLSL 9 pair, two more; null when absent
    uint32_t blobOffsets[4];
    uint32_t blobSizes[4];
    uint32_t extraOffsets[2];
    char* errorText;                // null while the shader is usable
    uint8_t errorStage;
    int attributeCount;
    const char** attributeNames;
    SShaderCompiled* compiled;
    int baseTextureSampler;         // the unit of zq_BaseTexture, or -1
    int matricesHandle, lightsDirectionHandle, lightsPosRangeHandle, lightsColourHandle, ambientColourHandle,
        lightingEnabledHandle;
};

extern SShader** g_Shaders;
extern int g_ShaderCount;
extern SShader* g_RequestedShader;
extern SShader* g_CurrentShader;
extern bool g_ShaderDirty;
extern int g_TextureStage;

// Reads the SHDR chunk body (after its 8-byte header); offsets count from
// the start of the game data block of `blockSize` bytes. Always true.
// (The chunk walk calls Shader_LoadChunk, Graphics_Main.h, with the loaded
// game file as the block.)
bool Shader_ReadChunk(const uint8_t* chunk, uint32_t size, const uint8_t* block, size_t blockSize);
// Frees every shader (and forgets the requested and current one).
void Shader_FreeAll();
bool Shader_Compile(SShader* shader);
void Shader_BuildUniformTable(SShader* shader);
int Shader_FindUniform(const SShader* shader, const char* name);
int Shader_FindSampler(const SShader* shader, const char* name);
int Shader_IndexOfName(const char* name);
void Shader_Request(SShader* shader);
void Shader_Apply();
void Shader_Bind(SShader* shader);

bool Shader_SetUniformF(int handle, int n, const float values[4]);
bool Shader_SetUniformI(int handle, int n, const int32_t values[4]);
bool Shader_SetUniformB(int handle, int n, const int32_t values[4]);
bool Shader_SetUniformFArray(int handle, int n, const float* values);
bool Shader_SetUniformIArray(int handle, int n, const int32_t* values);
bool Shader_SetUniformMatrixArray(int handle, int n, const float* values);

// Writes the five matrices into zq_Matrices of the current shader (after
// every matrix change).
void Shader_WriteMatrices();
// The sampler stage that receives the drawing texture.
int Shader_GetBaseTextureStage();
void Shader_SetBaseTextureStage(int stage);
// The render-target clear draws without a shader and applies the previous
// one afterwards.
void Shader_SelectNone();
void Shader_RestoreSelected();

void RegisterShaderFunctions();
