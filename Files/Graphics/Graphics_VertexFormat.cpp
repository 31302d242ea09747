// Script vertex formats: the format table, the Direct3D declaration of a
// finished format and the vertex_format_* built-ins.
#include <cstdio>
#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Families.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Vertex.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Platform/MemoryManager.h"
#include "Port/D3D9/D3D9.h"

namespace {

SVertexLayout** g_VertexFormats = nullptr;
int g_VertexFormatCount = 0;
SVertexLayout* g_FormatUnderConstruction = nullptr;
uint32_t g_NextUsageBit = 0;

uint8_t DeclType(int type)
{
    switch (type) {
    case VERTEX_TYPE_FLOAT2: return D3DDECLTYPE_FLOAT2;
    case VERTEX_TYPE_FLOAT3: return D3DDECLTYPE_FLOAT3;
    case VERTEX_TYPE_FLOAT4: return D3DDECLTYPE_FLOAT4;
    case VERTEX_TYPE_COLOUR: return D3DDECLTYPE_D3DCOLOR;
    case VERTEX_TYPE_UBYTE4: return D3DDECLTYPE_UBYTE4;
    default: return D3DDECLTYPE_FLOAT1;
    }
}

uint8_t DeclUsage(int usage)
{
    static const uint8_t kUsages[VERTEX_USAGE_LAST + 1] = {
        D3DDECLUSAGE_POSITION,    D3DDECLUSAGE_POSITION,    D3DDECLUSAGE_COLOR,      D3DDECLUSAGE_NORMAL,
        D3DDECLUSAGE_TEXCOORD,    D3DDECLUSAGE_BLENDWEIGHT, D3DDECLUSAGE_BLENDWEIGHT, D3DDECLUSAGE_TANGENT,
        D3DDECLUSAGE_TANGENT,     D3DDECLUSAGE_BINORMAL,    D3DDECLUSAGE_TESSFACTOR, D3DDECLUSAGE_POSITIONT,
        D3DDECLUSAGE_FOG,         D3DDECLUSAGE_DEPTH,       D3DDECLUSAGE_SAMPLE,
    };
    return usage >= 0 && usage <= VERTEX_USAGE_LAST ? kUsages[usage] : uint8_t{D3DDECLUSAGE_POSITION};
}

void ReportFormat(const char* builtin, const char* what, bool fatal = false)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s%s", builtin, what);
    CodeError_ReportRuntime(text, fatal);
}

// The checks every add built-in makes, in their order; false after the report.
bool CanAdd(const char* builtin, int argc, int expected)
{
    if (argc != expected) {
        ReportFormat(builtin, "Illegal argument count");
        return false;
    }
    return true;
}

bool HasRoom(const char* builtin)
{
    if (!g_FormatUnderConstruction) {
        ReportFormat(builtin, "haven't started a new format.");
        return false;
    }
    if (g_NextUsageBit == 0) {
        ReportFormat(builtin, "Too many elements");
        return false;
    }
    return true;
}

void AddToFormat(int type, int usage)
{
    g_FormatUnderConstruction->AddElement(type, usage, g_NextUsageBit);
    g_NextUsageBit <<= 1;
}

void AddStandard(ScriptValue* result, int argc, const char* builtin, int type, int usage)
{
    ScriptValue_SetReal(result, -1.0);
    if (!CanAdd(builtin, argc, 0) || !HasRoom(builtin)) return;
    AddToFormat(type, usage);
}

#define VF_BUILTIN(name) void F_##name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)

VF_BUILTIN(VertexFormatBegin)
{
    (void)args;
    ScriptValue_SetReal(result, -1.0);
    if (argc != 0) {
        CodeError_ReportRuntime("vertex_format_begin(): Illegal argument count", false);
        return;
    }
    if (g_FormatUnderConstruction) {
        CodeError_ReportRuntime("vertex_format_begin(): Can't start a new format, still creating another one.", false);
        return;
    }
    g_FormatUnderConstruction = static_cast<SVertexLayout*>(MEM_ALLOC_CLEAR(sizeof(SVertexLayout)));
    g_NextUsageBit = 1;
}

// The five add built-ins of a fixed element: the built-in's message prefix,
// the element's type and usage.
struct SStandardElement {
    const char* prefix;
    int type;
    int usage;
};
constexpr SStandardElement kAddPosition{"vertex_format_add_position(): ", VERTEX_TYPE_FLOAT2, VERTEX_USAGE_POSITION};
constexpr SStandardElement kAddPosition3D{"vertex_format_add_position_3d(): ", VERTEX_TYPE_FLOAT3,
                                          VERTEX_USAGE_POSITION};
constexpr SStandardElement kAddNormal{"vertex_format_add_normal(): ", VERTEX_TYPE_FLOAT3, VERTEX_USAGE_NORMAL};
constexpr SStandardElement kAddColour{"vertex_format_add_colour(): ", VERTEX_TYPE_COLOUR, VERTEX_USAGE_COLOUR};
constexpr SStandardElement kAddTexcoord{"vertex_format_add_textcoord(): ", VERTEX_TYPE_FLOAT2, VERTEX_USAGE_TEXCOORD};

template <const SStandardElement& E>
void F_VertexFormatAdd(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue*)
{
    AddStandard(result, argc, E.prefix, E.type, E.usage);
}

VF_BUILTIN(VertexFormatAddCustom)
{
    static const char* const kName = "vertex_format_add_custom(): ";
    ScriptValue_SetReal(result, -1.0);
    if (!CanAdd(kName, argc, 2)) return;
    if (!args[0].IsReal() || !args[1].IsReal()) {
        ReportFormat(kName, "incorrect formats.");
        return;
    }
    if (!HasRoom(kName)) return;
    const int32_t type = Real_ToInt32(args[0].real);
    const int32_t usage = Real_ToInt32(args[1].real);
    if (type < VERTEX_TYPE_FLOAT1 || type > VERTEX_TYPE_UBYTE4) {
        ReportFormat(kName, "illegal types");
        return;
    }
    if (usage < VERTEX_USAGE_POSITION || usage > VERTEX_USAGE_LAST) {
        ReportFormat(kName, "illegal usage");
        return;
    }
    AddToFormat(type, usage);
}

VF_BUILTIN(VertexFormatEnd)
{
    (void)args;
    ScriptValue_SetReal(result, -1.0);
    if (argc != 0) {
        CodeError_ReportRuntime("vertex_format_end(): Illegal argument count", false);
        return;
    }
    SVertexLayout* format = g_FormatUnderConstruction;
    if (!format) {
        CodeError_ReportRuntime("vertex_format_end(): Can't end format, you haven't started one yet.", false);
        return;
    }
    VertexFormat_Register(format);
    VertexFormat_CreateDeclaration(format);
    g_FormatUnderConstruction = nullptr;
    g_NextUsageBit = 0;
    ScriptValue_SetReal(result, format->id);
}

VF_BUILTIN(VertexFormatDelete)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc != 1) {
        CodeError_ReportRuntime("vertex_delete_buffer: Illegal argument count", true);
        return;
    }
    if (!args[0].IsReal()) {
        CodeError_ReportRuntime("vertex_delete_buffer: Illegal argument type", true);
        return;
    }
    const int32_t id = Real_ToInt32(args[0].real);
    for (int i = 0; i < g_VertexFormatCount; ++i) {
        SVertexLayout* format = g_VertexFormats[i];
        if (format && format->id == id) {
            VertexFormat_Free(format);
            return;
        }
    }
}

#undef VF_BUILTIN

} // namespace

int VertexType_Size(int type)
{
    switch (type) {
    case VERTEX_TYPE_FLOAT1: return 4;
    case VERTEX_TYPE_FLOAT2: return 8;
    case VERTEX_TYPE_FLOAT3: return 12;
    case VERTEX_TYPE_FLOAT4: return 16;
    case VERTEX_TYPE_COLOUR: return 4;
    case VERTEX_TYPE_UBYTE4: return 4;
    default: return 0;
    }
}

int SVertexLayout::AddElement(int type, int usage, uint32_t bit)
{
    elements = static_cast<SVertexElement*>(MEM_REALLOC(elements, sizeof(SVertexElement) * (elementCount + 1)));
    elements[elementCount] = SVertexElement{stride, type, usage, bit};
    ++elementCount;
    usageMask |= bit;
    stride += VertexType_Size(type);
    return stride;
}

SVertexLayout* VertexFormat_Get(uint32_t id)
{
    if (!(id & VERTEX_FORMAT_CUSTOM)) return nullptr;
    const uint32_t slot = id & ~VERTEX_FORMAT_CUSTOM;
    if (slot >= static_cast<uint32_t>(g_VertexFormatCount)) return nullptr;
    return g_VertexFormats[slot];
}

void VertexFormat_Register(SVertexLayout* format)
{
    int slot = 0;
    while (slot < g_VertexFormatCount && g_VertexFormats[slot]) ++slot;
    if (slot == g_VertexFormatCount) {
        g_VertexFormats = static_cast<SVertexLayout**>(
            MEM_REALLOC(g_VertexFormats, sizeof(SVertexLayout*) * (g_VertexFormatCount + 1)));
        ++g_VertexFormatCount;
    }
    g_VertexFormats[slot] = format;
    format->id = static_cast<int>(VERTEX_FORMAT_CUSTOM) + slot;
}

void VertexFormat_CreateDeclaration(SVertexLayout* format)
{
    VertexFormat_ReleaseDeclaration(format);
    if (!g_pD3DDevice) return;
    D3DVERTEXELEMENT9* decl =
        static_cast<D3DVERTEXELEMENT9*>(MEM_ALLOC_CLEAR(sizeof(D3DVERTEXELEMENT9) * (format->elementCount + 1)));
    for (int i = 0; i < format->elementCount; ++i) {
        const SVertexElement& e = format->elements[i];
        uint8_t index = 0;
        for (int j = 0; j < i; ++j) index += format->elements[j].usage == e.usage;
        decl[i] = D3DVERTEXELEMENT9{0, static_cast<uint16_t>(e.offset), DeclType(e.type), D3DDECLMETHOD_DEFAULT,
                                    DeclUsage(e.usage), index};
    }
    decl[format->elementCount] = D3DDECL_END;
    IDirect3DVertexDeclaration9* d = nullptr;
    if (FAILED(g_pD3DDevice->CreateVertexDeclaration(decl, &d))) d = nullptr;
    MemoryManager_Free(decl);
    format->declaration = d;
}

void VertexFormat_ReleaseDeclaration(SVertexLayout* format)
{
    if (format && format->declaration) {
        format->declaration->Release();
        format->declaration = nullptr;
    }
}

void VertexFormat_Free(SVertexLayout* format)
{
    if (!format) return;
    for (int i = 0; i < g_VertexFormatCount; ++i)
        if (g_VertexFormats[i] == format) g_VertexFormats[i] = nullptr;
    // Vertex buffers written in it must not keep a freed format.
    VertexBuffer_ForgetFormat(format);
    VertexFormat_ReleaseDeclaration(format);
    MemoryManager_Free(format->elements);
    MemoryManager_Free(format);
}

void VertexFormat_FreeAll()
{
    for (int i = 0; i < g_VertexFormatCount; ++i) VertexFormat_Free(g_VertexFormats[i]);
    MemoryManager_Free(g_VertexFormats);
    g_VertexFormats = nullptr;
    g_VertexFormatCount = 0;
}

void VertexFormat_Reset()
{
    VertexFormat_FreeAll();
    if (g_FormatUnderConstruction) {
        MemoryManager_Free(g_FormatUnderConstruction->elements);
        MemoryManager_Free(g_FormatUnderConstruction);
    }
    g_FormatUnderConstruction = nullptr;
    g_NextUsageBit = 0;
}

int VertexFormat_SlotCount() { return g_VertexFormatCount; }
const SVertexLayout* VertexFormat_UnderConstruction() { return g_FormatUnderConstruction; }

int VertexFormat_GetStride(uint32_t formatId)
{
    const SVertexLayout* format = VertexFormat_Get(formatId);
    return format ? format->stride : 0;
}

void VertexFormat_SetDeclaration(uint32_t formatId)
{
    if (!g_pD3DDevice) return;
    const SVertexLayout* format = VertexFormat_Get(formatId);
    g_pD3DDevice->SetVertexDeclaration(format ? format->declaration : nullptr);
}

void VertexFormat_RegisterBuiltins()
{
    Function_Add("vertex_format_begin", F_VertexFormatBegin, 0);
    Function_Add("vertex_format_delete", F_VertexFormatDelete, 1);
    Function_Add("vertex_format_end", F_VertexFormatEnd, 0);
    Function_Add("vertex_format_add_position", F_VertexFormatAdd<kAddPosition>, 0);
    Function_Add("vertex_format_add_position_3d", F_VertexFormatAdd<kAddPosition3D>, 0);
    Function_Add("vertex_format_add_colour", F_VertexFormatAdd<kAddColour>, 0);
    Function_Add("vertex_format_add_normal", F_VertexFormatAdd<kAddNormal>, 0);
    Function_Add("vertex_format_add_textcoord", F_VertexFormatAdd<kAddTexcoord>, 0);
    Function_Add("vertex_format_add_custom", F_VertexFormatAddCustom, 2);
}
