// Shaders.
#include "Files/Graphics/Graphics_Shader.h"

#include <cstdio>
#include <cstring>

#include "Files/Base/RefArray.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Run/Run_Global.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"
#include "Port/D3D9/D3D9.h"

SShader** g_Shaders = nullptr;
int g_ShaderCount = 0;
SShader* g_RequestedShader = nullptr;
SShader* g_CurrentShader = nullptr;
bool g_ShaderDirty = false;
int g_TextureStage = 0;

// The shader being compiled, for the runtime error report.
const char* g_ShaderCompileName = nullptr;
bool g_ShaderCompileFragment = false;

namespace {

SShader* g_shaderSaved = nullptr;   // the shader to restore after a clear

// ---- Reading the chunk ---------------------------------------------------------------------

struct SShaderReader {
    const uint8_t* block;
    size_t size;

    bool Word(size_t offset, uint32_t* out) const
    {
        if (offset > size || size - offset < 4) return false;
        const uint8_t* p = block + offset;
        *out = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
        return true;
    }
    // A string offset: the characters, preceded by their length and followed
    // by a zero byte, all inside the block. 0 and anything else give null.
    const char* String(uint32_t offset) const
    {
        uint32_t length = 0;
        if (offset < 4 || !Word(offset - 4, &length)) return nullptr;
        if (static_cast<size_t>(offset) + length >= size || block[offset + length] != 0) return nullptr;
        return reinterpret_cast<const char*>(block + offset);
    }
};

char* Shader_CopyText(const char* text)
{
    const size_t n = std::strlen(text);
    char* copy = static_cast<char*>(MEM_ALLOC(n + 1));
    std::memcpy(copy, text, n + 1);
    return copy;
}

void Shader_SetError(SShader* s, const char* text, uint8_t stage)
{
    MemoryManager_Free(s->errorText);
    s->errorText = Shader_CopyText(text);
    s->errorStage = stage;
}

void Shader_FreeCompiled(SShaderCompiled* c)
{
    if (!c) return;
    for (int i = 0; i < c->uniformCount; ++i) MemoryManager_Free(c->uniforms[i].name);
    MemoryManager_Free(c->uniforms);
    if (c->program) c->program->Release();
    MemoryManager_Free(c);
}

SShader* Shader_Append(const SShader& fields)
{
    SShader* s = static_cast<SShader*>(MEM_ALLOC_CLEAR(sizeof(SShader)));
    *s = fields;
    s->index = g_ShaderCount;
    s->baseTextureSampler = s->matricesHandle = s->lightsDirectionHandle = s->lightsPosRangeHandle =
        s->lightsColourHandle = s->ambientColourHandle = s->lightingEnabledHandle = -1;
    MemoryManager_ReAllocInPlace(g_Shaders, sizeof(SShader*) * static_cast<size_t>(g_ShaderCount + 1), __FILE__,
                                 __LINE__);
    g_Shaders[g_ShaderCount++] = s;
    return s;
}

// What a vertex attribute of the game's shaders is fed from, by its name;
// names that say nothing take the order position, colour, texture
// coordinate, normal.
D3DDECLUSAGE Shader_AttributeUsage(const char* name, int index)
{
    auto has = [name](const char* part) {
        const size_t n = std::strlen(part);
        for (const char* p = name; *p; ++p)
            if (strncasecmp(p, part, n) == 0) return true;
        return false;
    };
    if (has("position")) return D3DDECLUSAGE_POSITION;
    if (has("colour") || has("color")) return D3DDECLUSAGE_COLOR;
    if (has("texcoord") || has("texturecoord") || has("uv")) return D3DDECLUSAGE_TEXCOORD;
    if (has("normal")) return D3DDECLUSAGE_NORMAL;
    static const D3DDECLUSAGE kOrder[4] = {D3DDECLUSAGE_POSITION, D3DDECLUSAGE_COLOR, D3DDECLUSAGE_TEXCOORD,
                                           D3DDECLUSAGE_NORMAL};
    return kOrder[index & 3];
}

bool Shader_HasPair(const SShader* s, int vertex)
{
    return s->sources[vertex] && s->sources[vertex][0] && s->sources[vertex + 1] && s->sources[vertex + 1][0];
}

// Raises the fatal error of a shader's stage with the shader-compile context.
void Shader_RaiseStageError(const SShader* s, uint8_t stage, const char* text)
{
    const char* savedName = g_ShaderCompileName;
    const bool savedFragment = g_ShaderCompileFragment;
    const int32_t savedType = g_EventType;
    g_ShaderCompileName = s->name ? s->name : "";
    g_ShaderCompileFragment = stage == SHADER_STAGE_FRAGMENT;
    g_EventType = EVENT_TYPE_SHADER;
    CodeError_ReportRuntime(text, true);
    g_EventType = savedType;
    g_ShaderCompileName = savedName;
    g_ShaderCompileFragment = savedFragment;
}

// Writes registers through the device into a uniform of the current shader.
bool Shader_WriteRegisters(int handle, const float* registers, int count)
{
    SShader* s = g_CurrentShader;
    if (!s || !s->compiled || handle < 0 || handle >= s->compiled->uniformCount || !g_pD3DDevice) return false;
    const SShaderUniform& u = s->compiled->uniforms[handle];
    g_pD3DDevice->SetShaderConstantF(s->compiled->program, u.handle, registers, static_cast<uint32_t>(count));
    return true;
}

bool Shader_WriteIntRegisters(int handle, const int32_t* registers, int count)
{
    SShader* s = g_CurrentShader;
    if (!s || !s->compiled || handle < 0 || handle >= s->compiled->uniformCount || !g_pD3DDevice) return false;
    const SShaderUniform& u = s->compiled->uniforms[handle];
    g_pD3DDevice->SetShaderConstantI(s->compiled->program, u.handle, registers, static_cast<uint32_t>(count));
    return true;
}

const SShaderUniform* Shader_CurrentUniform(int handle)
{
    SShader* s = g_CurrentShader;
    if (!s || !s->compiled || handle < 0 || handle >= s->compiled->uniformCount) return nullptr;
    return &s->compiled->uniforms[handle];
}

// Packs n values of an array into 4-component registers as the uniform's
// shape wants them; returns the register count.
template <typename T>
int Shader_PackArray(const SShaderUniform& u, int n, const T* values, T* registers, int capacity)
{
    if (u.columns == 4 && u.rows == 1 && n % 4 == 0) {
        const int count = n / 4 < capacity ? n / 4 : capacity;
        for (int i = 0; i < count * 4; ++i) registers[i] = values[i];
        return count;
    }
    const int rows = u.rows ? static_cast<int>(u.rows) : 1, columns = u.columns ? static_cast<int>(u.columns) : 1;
    const int perElement = rows * columns;
    const int elements = (n + perElement - 1) / perElement;
    int count = elements * rows;
    if (count > capacity) count = capacity;
    for (int i = 0; i < count * 4; ++i) registers[i] = T{};
    int placed = 0;
    for (int r = 0; r < count && placed < n; ++r)
        for (int c = 0; c < columns && placed < n; ++c) registers[r * 4 + c] = values[placed++];
    if (rows > 1 && rows == columns && g_CurrentShader && g_CurrentShader->kind == 1)
        for (int e = 0; e * rows < count; ++e)
            for (int i = 0; i < rows; ++i)
                for (int j = i + 1; j < rows; ++j) {
                    T& a = registers[(e * rows + i) * 4 + j];
                    T& b = registers[(e * rows + j) * 4 + i];
                    const T t = a;
                    a = b;
                    b = t;
                }
    return count;
}

// Packs an array for the current shader's uniform and writes its registers; false for no such uniform or no
// values. Up to 64 registers are packed on the stack.
template <typename T>
bool Shader_SetUniformArrayOf(int handle, int n, const T* values, bool (*write)(int, const T*, int))
{
    const SShaderUniform* u = Shader_CurrentUniform(handle);
    if (!u || n <= 0) return false;
    const int capacity = static_cast<int>(u->registerCount);
    if (capacity <= 0) return true;
    T stack[64 * 4];
    T* registers = capacity <= 64 ? stack : static_cast<T*>(MEM_ALLOC(sizeof(T) * 4 * static_cast<size_t>(capacity)));
    const int count = Shader_PackArray(*u, n, values, registers, capacity);
    const bool ok = write(handle, registers, count);
    if (registers != stack) MemoryManager_Free(registers);
    return ok;
}

} // namespace

// ---- Loading and compiling -------------------------------------------------------------------

void Shader_FreeAll()
{
    for (int i = 0; i < g_ShaderCount; ++i) {
        SShader* s = g_Shaders[i];
        if (!s) continue;
        MemoryManager_Free(s->attributeNames);
        MemoryManager_Free(s->errorText);
        Shader_FreeCompiled(s->compiled);
        MemoryManager_Free(s);
    }
    MemoryManager_Free(g_Shaders);
    g_Shaders = nullptr;
    g_ShaderCount = 0;
    // The shader in use is gone: drawing falls back to no shader.
    if (g_CurrentShader && g_pD3DDevice) g_pD3DDevice->SetShaderProgram(nullptr);
    g_RequestedShader = g_CurrentShader = g_shaderSaved = nullptr;
    g_ShaderDirty = false;
    g_TextureStage = 0;
}

void Shader_LoadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block)
{
    // Offsets reach anywhere in the loaded game file, whose size bounds them.
    const size_t blockSize = block && block == g_pGameFileBuffer ? g_GameFileLength : 0;
    Shader_ReadChunk(chunk, size, block, blockSize);
}

bool Shader_ReadChunk(const uint8_t* chunk, uint32_t size, const uint8_t* block, size_t blockSize)
{
    Shader_FreeAll();
    if (!chunk || !block || size < 4) return true;
    const SShaderReader body{chunk, size};
    const SShaderReader data{block, blockSize};
    uint32_t count = 0;
    body.Word(0, &count);
    if (count > (size - 4) / 4) count = (size - 4) / 4;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        body.Word(4 + 4 * static_cast<size_t>(i), &offset);
        if (offset == 0) continue;
        SShader fields{};
        uint32_t word = 0, attributes = 0;
        // A record that does not lie inside the data keeps its place in the
        // table as an unusable shader.
        bool whole = data.Word(offset, &word) && data.Word(offset + 40, &attributes) &&
                     attributes <= (blockSize - offset) / 4;
        if (whole) {
            fields.name = data.String(word);
            data.Word(offset + 4, &fields.kind);
            for (int k = 0; k < 8; ++k) {
                data.Word(offset + 8 + 4 * static_cast<size_t>(k), &word);
                fields.sources[k] = data.String(word);
            }
            fields.attributeCount = static_cast<int>(attributes);
            if (attributes)
                fields.attributeNames = static_cast<const char**>(MEM_ALLOC_CLEAR(sizeof(char*) * attributes));
            for (uint32_t a = 0; a < attributes; ++a) {
                whole = whole && data.Word(offset + 44 + 4 * static_cast<size_t>(a), &word);
                fields.attributeNames[a] = whole ? data.String(word) : nullptr;
            }
            const size_t extra = offset + 44 + 4 * static_cast<size_t>(attributes);
            uint32_t version = 0;
            if ((fields.kind & 0x80000000u) && data.Word(extra, &version) && version > 0) {
                for (int k = 0; k < 4; ++k) {
                    data.Word(extra + 4 + 8 * static_cast<size_t>(k), &fields.blobOffsets[k]);
                    data.Word(extra + 8 + 8 * static_cast<size_t>(k), &fields.blobSizes[k]);
                }
                if (version >= 2)
                    for (int k = 0; k < 2; ++k) data.Word(extra + 36 + 8 * static_cast<size_t>(k), &fields.extraOffsets[k]);
            }
            fields.kind &= 0x7FFFFFFFu;
        }
        SShader* s = Shader_Append(fields);
        if (!whole) {
            Shader_SetError(s, "Invalid shader", SHADER_STAGE_VERTEX);
            continue;
        }
        if (!Shader_Compile(s) && !s->errorText) {
            DebugConsole.Output("Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n",
                                s->name ? s->name : "");
            Shader_SetError(s, "Invalid shader", SHADER_STAGE_VERTEX);
        }
    }
    return true;
}

bool Shader_Compile(SShader* s)
{
    // The GLSL 1.20 pair, else the GLSL ES pair.
    const bool desktop = Shader_HasPair(s, 2), es = Shader_HasPair(s, 0);
    if (!desktop && !es) return false;
    if (!g_pD3DDevice) {
        Shader_SetError(s, "D3DXCompile failed - result\n", SHADER_STAGE_VERTEX);
        return false;
    }
    D3DDECLUSAGE usages[64];
    const uint32_t attributeCount = s->attributeCount < 64 ? static_cast<uint32_t>(s->attributeCount) : 64u;
    for (uint32_t a = 0; a < attributeCount; ++a)
        usages[a] = Shader_AttributeUsage(s->attributeNames[a] ? s->attributeNames[a] : "", static_cast<int>(a));

    IDirect3DShaderProgram9* program = nullptr;
    ID3DXBuffer* messages = nullptr;
    uint32_t failed = 0;
    HRESULT hr = E_FAIL;
    const int pairs[2] = {desktop ? 2 : 0, (desktop && es) ? 0 : -1};
    for (int pair : pairs) {
        if (pair < 0) break;
        ID3DXBuffer* attempt = nullptr;
        uint32_t stage = 0;
        hr = g_pD3DDevice->CreateShaderProgram(s->sources[pair], s->sources[pair + 1], s->attributeNames, usages,
                                               attributeCount, &program, &attempt, &stage);
        if (SUCCEEDED(hr)) {
            if (attempt) attempt->Release();
            break;
        }
        // The first pair's messages are the ones reported.
        if (!messages) {
            messages = attempt;
            failed = stage;
        } else if (attempt) {
            attempt->Release();
        }
    }
    if (FAILED(hr)) {
        if (!messages) {
            Shader_SetError(s, "D3DXCompile failed - result\n", SHADER_STAGE_VERTEX);
            return false;
        }
        const char* text = static_cast<const char*>(messages->GetBufferPointer());
        const char* name = s->name ? s->name : "";
        if (failed == 0) {
            Shader_SetError(s, text, SHADER_STAGE_VERTEX);
            DebugConsole.Output("Error in vertex shader \"%s\":\n\n %s\n", name, text);
        } else {
            Shader_SetError(s, text, SHADER_STAGE_FRAGMENT);
            DebugConsole.Output("Error in fragment shader \"%s\"\n\n %s\n", name, text);
            Shader_RaiseStageError(s, SHADER_STAGE_FRAGMENT, s->errorText);
        }
        messages->Release();
        return false;
    }
    if (messages) messages->Release();
    s->compiled = static_cast<SShaderCompiled*>(MEM_ALLOC_CLEAR(sizeof(SShaderCompiled)));
    s->compiled->program = program;
    Shader_BuildUniformTable(s);
    return true;
}

void Shader_BuildUniformTable(SShader* s)
{
    SShaderCompiled* c = s->compiled;
    if (!c || !c->program) return;
    const uint32_t count = c->program->GetConstantCount();
    c->uniforms = count ? static_cast<SShaderUniform*>(MEM_ALLOC_CLEAR(sizeof(SShaderUniform) * count)) : nullptr;
    c->uniformCount = 0;
    // The vertex stage's constants first, then the pixel stage's.
    for (int pass = 0; pass < 2; ++pass)
        for (uint32_t i = 0; i < count; ++i) {
            D3DXCONSTANT_DESC d;
            if (FAILED(c->program->GetConstantDesc(i, &d))) continue;
            const bool vertex = (d.Stages & 1) != 0;
            if (vertex != (pass == 0)) continue;
            SShaderUniform& u = c->uniforms[c->uniformCount++];
            u.name = Shader_CopyText(d.Name ? d.Name : "");
            u.handle = i;
            u.stage = vertex ? 1 : 0;
            u.registerIndex = d.RegisterIndex;
            u.registerCount = d.RegisterCount;
            u.parameterClass = d.Class;
            u.parameterType = d.Type;
            u.bytes = d.Bytes;
            u.columns = d.Columns;
            u.rows = d.Rows;
            u.rowsTimesColumns = d.Rows * d.Columns;
            u.elements = d.Elements;
        }
    s->baseTextureSampler = Shader_FindSampler(s, "zq_BaseTexture");
    s->matricesHandle = Shader_FindUniform(s, "zq_Matrices");
    s->lightsDirectionHandle = Shader_FindUniform(s, "zq_Lights_Direction");
    s->lightsPosRangeHandle = Shader_FindUniform(s, "zq_Lights_PosRange");
    s->lightsColourHandle = Shader_FindUniform(s, "zq_Lights_Colour");
    s->ambientColourHandle = Shader_FindUniform(s, "zq_AmbientColour");
    s->lightingEnabledHandle = Shader_FindUniform(s, "zq_LightingEnabled");
}

int Shader_FindUniform(const SShader* s, const char* name)
{
    if (!s || !s->compiled || !name) return -1;
    const SShaderCompiled* c = s->compiled;
    char prefixed[1024];
    if (std::strlen(name) < sizeof prefixed - 1) {
        std::snprintf(prefixed, sizeof prefixed, "_%s", name);
        for (int i = 0; i < c->uniformCount; ++i)
            if (std::strcmp(c->uniforms[i].name, prefixed) == 0) return i;
    }
    for (int i = 0; i < c->uniformCount; ++i)
        if (std::strcmp(c->uniforms[i].name, name) == 0) return i;
    return -1;
}

int Shader_FindSampler(const SShader* s, const char* name)
{
    const int i = Shader_FindUniform(s, name);
    return i < 0 ? -1 : static_cast<int>(s->compiled->uniforms[i].registerIndex);
}

int Shader_IndexOfName(const char* name)
{
    if (!name) return -1;
    for (int i = 0; i < g_ShaderCount; ++i)
        if (g_Shaders[i]->name && std::strcmp(g_Shaders[i]->name, name) == 0) return i;
    return -1;
}

// ---- The current shader ------------------------------------------------------------------------

void Shader_Request(SShader* s)
{
    if (s == g_RequestedShader) return;
    g_RequestedShader = s;
    g_ShaderDirty = s != g_CurrentShader;
}

void Shader_Bind(SShader* s)
{
    if (!g_pD3DDevice) return;
    if (!s) {
        g_pD3DDevice->SetShaderProgram(nullptr);
        return;
    }
    if (s->errorText || !s->compiled) {
        Shader_RaiseStageError(s, s->errorStage, s->errorText ? s->errorText : "Invalid shader");
        g_pD3DDevice->SetShaderProgram(nullptr);
        return;
    }
    g_pD3DDevice->SetShaderProgram(s->compiled->program);
}

void Shader_Apply()
{
    Batch_Flush();
    g_CurrentShader = g_RequestedShader;
    g_ShaderDirty = false;
    Shader_Bind(g_CurrentShader);
    SShader* s = g_CurrentShader;
    if (!s) {
        g_TextureStage = 0;
        return;
    }
    if (!s->compiled) return;
    Shader_WriteMatrices();
    if (s->baseTextureSampler >= 0) g_TextureStage = s->baseTextureSampler;
    const float ambient[4] = {static_cast<float>(g_AmbientColour & 0xFF) / 255.0f,
                              static_cast<float>((g_AmbientColour >> 8) & 0xFF) / 255.0f,
                              static_cast<float>((g_AmbientColour >> 16) & 0xFF) / 255.0f,
                              static_cast<float>(g_AmbientColour >> 24) / 255.0f};
    if (s->ambientColourHandle >= 0) Shader_WriteRegisters(s->ambientColourHandle, ambient, 1);
    if (s->lightsDirectionHandle >= 0) Shader_WriteRegisters(s->lightsDirectionHandle, &g_LightDirection[0][0], 8);
    if (s->lightsColourHandle >= 0) {
        float colours[LIGHT_COUNT][4];
        for (int i = 0; i < LIGHT_COUNT; ++i)
            for (int k = 0; k < 4; ++k) colours[i][k] = g_LightColour[i][k] * g_LightEnabled[i];
        Shader_WriteRegisters(s->lightsColourHandle, &colours[0][0], 8);
    }
    if (s->lightsPosRangeHandle >= 0) Shader_WriteRegisters(s->lightsPosRangeHandle, &g_LightPosRange[0][0], 8);
    if (s->lightingEnabledHandle >= 0 && g_pD3DDevice) {
        const int32_t on = g_LightingEnabled ? 1 : 0;
        const SShaderUniform& u = s->compiled->uniforms[s->lightingEnabledHandle];
        g_pD3DDevice->SetShaderConstantB(s->compiled->program, u.handle, &on, 1);
    }
}

void Shader_WriteMatrices()
{
    SShader* s = g_CurrentShader;
    if (!s || !s->compiled || s->matricesHandle < 0) return;
    SMatrix matrices[5];
    Matrix_GetDeviceSet(matrices);
    Shader_SetUniformMatrixArray(s->matricesHandle, 5, &matrices[0].m[0][0]);
}

int Shader_GetBaseTextureStage() { return g_TextureStage; }
void Shader_SetBaseTextureStage(int stage) { g_TextureStage = stage; }

void Shader_SelectNone()
{
    g_shaderSaved = g_RequestedShader;
    Shader_Request(nullptr);
    Shader_Apply();
}

void Shader_RestoreSelected()
{
    Shader_Request(g_shaderSaved);
    Shader_Apply();
    g_shaderSaved = nullptr;
}

// ---- Uniform setters -------------------------------------------------------------------------------

bool Shader_SetUniformF(int handle, int n, const float values[4])
{
    if (!Shader_CurrentUniform(handle)) return false;
    const float r[4] = {values[0], n >= 2 ? values[1] : 0.0f, n >= 3 ? values[2] : 0.0f, n >= 4 ? values[3] : 0.0f};
    return Shader_WriteRegisters(handle, r, 1);
}

bool Shader_SetUniformI(int handle, int n, const int32_t values[4])
{
    if (!Shader_CurrentUniform(handle)) return false;
    const int32_t r[4] = {values[0], n >= 2 ? values[1] : 0, n >= 3 ? values[2] : 0, n >= 4 ? values[3] : 0};
    return Shader_WriteIntRegisters(handle, r, 1);
}

bool Shader_SetUniformB(int handle, int n, const int32_t values[4])
{
    (void)n;
    const SShaderUniform* u = Shader_CurrentUniform(handle);
    if (!u || !g_pD3DDevice) return false;
    const int32_t on = values[0] != 0 ? 1 : 0;
    g_pD3DDevice->SetShaderConstantB(g_CurrentShader->compiled->program, u->handle, &on, 1);
    return true;
}

bool Shader_SetUniformFArray(int handle, int n, const float* values)
{
    return Shader_SetUniformArrayOf(handle, n, values, Shader_WriteRegisters);
}

bool Shader_SetUniformIArray(int handle, int n, const int32_t* values)
{
    return Shader_SetUniformArrayOf(handle, n, values, Shader_WriteIntRegisters);
}

bool Shader_SetUniformMatrixArray(int handle, int n, const float* values)
{
    const SShaderUniform* u = Shader_CurrentUniform(handle);
    if (!u || n <= 0) return false;
    if (!(u->rows == 4 && u->columns == 4 && g_CurrentShader->kind == 1))
        return Shader_WriteRegisters(handle, values, n * 4);
    float stack[5 * 16];
    float* copy = n <= 5 ? stack : static_cast<float*>(MEM_ALLOC(sizeof(float) * 16 * static_cast<size_t>(n)));
    for (int m = 0; m < n; ++m)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) copy[m * 16 + i * 4 + j] = values[m * 16 + j * 4 + i];
    const bool ok = Shader_WriteRegisters(handle, copy, n * 4);
    if (copy != stack) MemoryManager_Free(copy);
    return ok;
}

// ---- Built-ins -------------------------------------------------------------------------------------

namespace {

#define SHADER_BUILTIN(name) \
    void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)

void Shader_Report(const char* text) { CodeError_ReportRuntime(text, false); }

// The shader of an index argument, or null after the error.
bool Shader_IndexArg(const ScriptValue& v, int* index)
{
    if (!v.IsReal()) {
        Shader_Report("Illegal argument type");
        return false;
    }
    *index = Real_ToInt32(v.real);
    if (*index < 0 || *index >= g_ShaderCount) {
        Shader_Report("Illegal shader handle");
        return false;
    }
    return true;
}

void Shader_ApplyPending()
{
    Batch_Flush();
    if (g_ShaderDirty) Shader_Apply();
}

// The texture of a texture argument: an existing page, no texture for -1 or
// a free page slot, else the page of a texture page item. False when the
// value names an item whose page does not exist.
bool Shader_TextureArg(int64_t value, SD3DTexture** out)
{
    *out = nullptr;
    if (value == -1) return true;
    if (value >= 0 && value < g_TexturePageCount) {
        *out = TexPage_GetTexture(static_cast<int>(value));
        return true;
    }
    STexturePageItem* item = TPItem_FromHandle(value);
    if (!item || !TexPage_Exists(item->page)) return false;
    *out = TexPage_GetTexture(item->page);
    return true;
}

SHADER_BUILTIN(F_ShaderSet)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 1) return Shader_Report("shader_set: Illegal argument count");
    if (!args[0].IsReal()) return Shader_Report("Illegal argument type");
    const int index = Real_ToInt32(args[0].real);
    if (index != -1 && (index < 0 || index >= g_ShaderCount)) return Shader_Report("Illegal shader handle");
    Shader_Request(index == -1 ? nullptr : g_Shaders[index]);
    if (g_ShaderDirty) Shader_Apply();
}

SHADER_BUILTIN(F_ShaderReset)
{
    (void)args;
    ScriptValue_SetReal(result, -1.0);
    if (argc != 0) return Shader_Report("shader_set: Illegal argument count");
    Batch_Flush();
    Shader_Request(nullptr);
    if (g_ShaderDirty) Shader_Apply();
}

SHADER_BUILTIN(F_ShaderIsCompiled)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 1) return Shader_Report("shader_set: Illegal argument count");
    int index;
    if (!Shader_IndexArg(args[0], &index)) return;
    ScriptValue_SetReal(result, g_Shaders[index]->errorText ? 0.0 : 1.0);
}

void Shader_FindBuiltin(ScriptValue* result, int argc, ScriptValue* args, const char* countText, bool sampler)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 2) return Shader_Report(countText);
    if (!args[0].IsReal() || !args[1].IsString()) return Shader_Report("Illegal argument type");
    int index;
    if (!Shader_IndexArg(args[0], &index)) return;
    const char* name = args[1].str ? args[1].str : "";
    ScriptValue_SetReal(result, sampler ? Shader_FindSampler(g_Shaders[index], name)
                                        : Shader_FindUniform(g_Shaders[index], name));
}

SHADER_BUILTIN(F_ShaderGetUniform) { Shader_FindBuiltin(result, argc, args, "shader_get_uniform: Illegal argument count", false); }

SHADER_BUILTIN(F_ShaderGetSamplerIndex)
{
    Shader_FindBuiltin(result, argc, args, "shader_get_sampler_index: Illegal argument count", true);
}

void Shader_SetUniformBuiltin(ScriptValue* result, int argc, ScriptValue* args, bool integer)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 2 || argc > 5)
        return Shader_Report(integer ? "shader_set_uniform_i: Illegal argument count"
                                     : "shader_set_uniform_f: Illegal argument count");
    for (int i = 0; i < argc; ++i)
        if (!args[i].IsReal()) return Shader_Report("Illegal argument type");
    Shader_ApplyPending();
    const int handle = Real_ToInt32(args[0].real);
    if (integer) {
        int32_t v[4] = {};
        for (int i = 1; i < argc; ++i) v[i - 1] = Real_ToInt32(args[i].real);
        Shader_SetUniformI(handle, argc - 1, v);
    } else {
        float v[4] = {};
        for (int i = 1; i < argc; ++i) v[i - 1] = static_cast<float>(args[i].real);
        Shader_SetUniformF(handle, argc - 1, v);
    }
}

SHADER_BUILTIN(F_ShaderSetUniformF) { Shader_SetUniformBuiltin(result, argc, args, false); }
SHADER_BUILTIN(F_ShaderSetUniformI) { Shader_SetUniformBuiltin(result, argc, args, true); }

// The first row of an array argument, or null (error reported) when empty.
const SRefArrayRow* Shader_ArrayRow(const ScriptValue& v)
{
    const SRefArray* a = v.arr;
    if (!a || a->rowCount < 1 || a->rows[0].length < 1) {
        Shader_Report("Illegal array count");
        return nullptr;
    }
    return &a->rows[0];
}

void Shader_SetArrayBuiltin(ScriptValue* result, int argc, ScriptValue* args, bool integer)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 2 || !args[0].IsReal() || !args[1].IsArray()) return Shader_Report("Illegal argument type");
    const SRefArrayRow* row = Shader_ArrayRow(args[1]);
    if (!row) return;
    Shader_ApplyPending();
    const int handle = Real_ToInt32(args[0].real);
    const int n = row->length;
    if (integer) {
        int32_t* v = static_cast<int32_t*>(MEM_ALLOC(sizeof(int32_t) * static_cast<size_t>(n)));
        for (int i = 0; i < n; ++i) v[i] = Real_ToInt32(ScriptValue_ToReal(&row->items[i]));
        Shader_SetUniformIArray(handle, n, v);
        MemoryManager_Free(v);
    } else {
        float* v = static_cast<float*>(MEM_ALLOC(sizeof(float) * static_cast<size_t>(n)));
        for (int i = 0; i < n; ++i) v[i] = static_cast<float>(ScriptValue_ToReal(&row->items[i]));
        Shader_SetUniformFArray(handle, n, v);
        MemoryManager_Free(v);
    }
}

SHADER_BUILTIN(F_ShaderSetUniformFArray) { Shader_SetArrayBuiltin(result, argc, args, false); }
SHADER_BUILTIN(F_ShaderSetUniformIArray) { Shader_SetArrayBuiltin(result, argc, args, true); }

SHADER_BUILTIN(F_ShaderSetUniformMatrix)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 1 || !args[0].IsReal()) return Shader_Report("Illegal argument type");
    Shader_ApplyPending();
    Shader_SetUniformMatrixArray(Real_ToInt32(args[0].real), 1, &g_Matrices[MATRIX_WORLD].m[0][0]);
}

SHADER_BUILTIN(F_ShaderSetUniformMatrixArray)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 2) return Shader_Report("shader_set_uniform_matrix: Illegal argument count");
    if (!args[0].IsReal() || !args[1].IsArray()) return Shader_Report("Illegal argument type");
    const SRefArray* a = args[1].arr;
    const int length = (a && a->rowCount > 0) ? a->rows[0].length : 0;
    if (length < 16) return Shader_Report("Illegal array count");
    Shader_ApplyPending();
    const int n = length / 16;
    float* v = static_cast<float*>(MEM_ALLOC(sizeof(float) * 16 * static_cast<size_t>(n)));
    for (int i = 0; i < n * 16; ++i) v[i] = static_cast<float>(ScriptValue_ToReal(&a->rows[0].items[i]));
    Shader_SetUniformMatrixArray(Real_ToInt32(args[0].real), n, v);
    MemoryManager_Free(v);
}

SHADER_BUILTIN(F_ShadersAreSupported)
{
    (void)args;
    ScriptValue_SetReal(result, -1.0);
    if (argc != 0) return Shader_Report("shaders_are_supported: Illegal argument count");
    ScriptValue_SetReal(result, Graphics_ShadersSupported() ? 1.0 : 0.0);
}

bool Shader_IsTextureKind(const ScriptValue& v)
{
    const uint32_t k = v.Kind();
    return k == KIND_REAL || k == KIND_INT64 || k == KIND_INT32 || k == KIND_PTR;
}

SHADER_BUILTIN(F_TextureSetStage)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 2) return Shader_Report("texture_set_stage: Illegal argument count");
    if (!args[0].IsReal() || !Shader_IsTextureKind(args[1])) return Shader_Report("Illegal argument type");
    const int stage = Real_ToInt32(args[0].real);
    if (stage < 0 || stage > 8) return;
    SD3DTexture* texture = nullptr;
    if (!Shader_TextureArg(Arg_GetIntOrPointer(args, 1), &texture)) return;
    Batch_Flush();
    Texture_Bind(stage, texture);
}

void Shader_TexelBuiltin(ScriptValue* result, int argc, ScriptValue* args, bool width)
{
    SD3DTexture* texture = nullptr;
    if (argc >= 1) Shader_TextureArg(Arg_GetIntOrPointer(args, 0), &texture);
    double v = 1.0;
    if (texture) v = 1.0 / (width ? Texture_GetWidth(texture) : Texture_GetHeight(texture));
    ScriptValue_SetReal(result, v);
}

SHADER_BUILTIN(F_TextureGetTexelWidth) { Shader_TexelBuiltin(result, argc, args, true); }
SHADER_BUILTIN(F_TextureGetTexelHeight) { Shader_TexelBuiltin(result, argc, args, false); }

} // namespace

void RegisterShaderFunctions()
{
    Function_Add("shader_set", F_ShaderSet, 1);
    Function_Add("shader_reset", F_ShaderReset, 1);
    Function_Add("shader_get_uniform", F_ShaderGetUniform, 2);
    Function_Add("shader_get_sampler_index", F_ShaderGetSamplerIndex, 2);
    Function_Add("shader_set_uniform_i", F_ShaderSetUniformI, -1);
    Function_Add("shader_set_uniform_i_array", F_ShaderSetUniformIArray, 2);
    Function_Add("shader_set_uniform_f", F_ShaderSetUniformF, -1);
    Function_Add("shader_set_uniform_f_array", F_ShaderSetUniformFArray, 2);
    Function_Add("shader_set_uniform_matrix", F_ShaderSetUniformMatrix, 1);
    Function_Add("shader_set_uniform_matrix_array", F_ShaderSetUniformMatrixArray, 2);
    Function_Add("shader_is_compiled", F_ShaderIsCompiled, 1);
    Function_Add("shaders_are_supported", F_ShadersAreSupported, 0);
    Function_Add("texture_set_stage", F_TextureSetStage, 2);
    Function_Add("texture_get_texel_width", F_TextureGetTexelWidth, 1);
    Function_Add("texture_get_texel_height", F_TextureGetTexelHeight, 1);
}
