// 3D models: recorded lists of primitive, vertex and shape calls, saved to
// and loaded from a text file, and drawn from static vertex lists that the
// first draw with each texture records by replaying the calls.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Model.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Port/D3D9/D3D9.h"

namespace {

constexpr int kTexturePageLimit = 16385;

// Which of the ten values of a kind are integers (bit i: value i).
uint32_t IntegerFields(int kind)
{
    switch (kind) {
    case MODEL_VERTEX_COLOUR: return 1u << 3;
    case MODEL_VERTEX_TEXTURE_COLOUR: return 1u << 5;
    case MODEL_VERTEX_NORMAL_COLOUR: return 1u << 6;
    case MODEL_VERTEX_NORMAL_TEXTURE_COLOUR: return 1u << 8;
    case MODEL_CYLINDER:
    case MODEL_CONE: return (1u << 8) | (1u << 9);
    case MODEL_ELLIPSOID: return 1u << 8;
    default: return 0;
    }
}

struct SModelVertex {
    float x, y, z, nx, ny, nz;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(SModelVertex) == 36, "36-byte vertices");

struct SRecordedList {
    std::vector<SModelVertex> vertices;
    SVertexChunk* chunk = nullptr;   // made at the first draw
};

// What one draw texture of a model recorded: triangles, lines, points.
struct SGraphicsRecorder {
    uint32_t colour = 0;        // the draw colour (bit 0 cleared) the plain vertices took; 0 none
    int64_t textureArg = -1;
    SD3DTexture* texture = nullptr;
    SRecordedList lists[3];
    bool usedDrawColour = false;

    void ReleaseBuffers()
    {
        for (SRecordedList& l : lists) {
            VertexChunk_Release(l.chunk);
            l.chunk = nullptr;
        }
    }
    void Recolour(uint32_t drawColour);
    void Draw(float x, float y, float z);
};

struct CModel3D {
    std::vector<SModelPrimitive> primitives;
    std::vector<SGraphicsRecorder*> recorders;

    ~CModel3D() { Clear(); }
    void Clear()
    {
        primitives.clear();
        for (SGraphicsRecorder* r : recorders) {
            r->ReleaseBuffers();
            delete r;
        }
        recorders.clear();
    }
    void Replay(int64_t texture) const;
};

std::vector<CModel3D*> g_Models;
SGraphicsRecorder* g_ActiveRecorder = nullptr;

enum { LIST_TRIANGLES = 0, LIST_LINES = 1, LIST_POINTS = 2 };

CModel3D* Model_Get(int32_t id)
{
    if (id < 0 || static_cast<size_t>(id) >= g_Models.size()) return nullptr;
    return g_Models[static_cast<size_t>(id)];
}

SD3DTexture* Model_TextureOf(int64_t texture)
{
    if (texture == -1) return nullptr;
    if (texture >= 0 && texture < kTexturePageLimit) return TexPage_GetTexture(static_cast<int>(texture));
    // Anything else is a texture page item handle (never an address).
    const STexturePageItem* item = TPItem_FromHandle(texture);
    return item ? TexPage_GetTexture(item->page) : nullptr;
}

void SGraphicsRecorder::Recolour(uint32_t drawColour)
{
    const uint32_t now = drawColour & ~1u;
    for (SRecordedList& l : lists)
        for (SModelVertex& v : l.vertices)
            if (v.colour == colour) v.colour = now;
    ReleaseBuffers();
    colour = now;
}

void SGraphicsRecorder::Draw(float x, float y, float z)
{
    Batch_Flush();
    SMatrix world, translation, placed;
    Matrix_Get(MATRIX_WORLD, &world);
    Matrix_BuildTranslation(&translation, x, y, z);
    Matrix_Multiply(&placed, translation, world);
    Matrix_Set(MATRIX_WORLD, placed);
    View_RaiseVisibleAreaFlag();
    const bool repeat = Graphics_GetTextureRepeat();
    Graphics_SetTextureRepeat(true);
    static const int kTypes[3] = {D3DPT_TRIANGLELIST, D3DPT_LINELIST, D3DPT_POINTLIST};
    for (int k = 0; k < 3; ++k) {
        SRecordedList& l = lists[k];
        if (l.vertices.empty()) continue;
        const uint32_t n = static_cast<uint32_t>(l.vertices.size());
        if (!l.chunk) {
            l.vertices.shrink_to_fit();
            l.chunk = VertexChunk_CreateStatic(FVF_LIT, n, 0);
            if (l.chunk) VertexChunk_Update(l.chunk, l.vertices.data(), n * sizeof(SModelVertex));
        }
        VertexChunk_Draw(kTypes[k], static_cast<int>(n), texture, l.chunk);
    }
    g_BatchType = -1;
    g_BatchBreak = true;
    Graphics_SetTextureRepeat(repeat);
    Matrix_Set(MATRIX_WORLD, world);
    View_RaiseVisibleAreaFlag();
}

void CModel3D::Replay(int64_t texture) const
{
    for (const SModelPrimitive& p : primitives) {
        const auto f = [&p](int i) { return p.values[i].f; };
        const auto n = [&p](int i) { return p.values[i].i; };
        switch (p.kind) {
        case MODEL_PRIMITIVE_BEGIN: D3D_PrimitiveBegin(Real_RoundToInt32(f(0)), texture); break;
        case MODEL_PRIMITIVE_END: D3D_PrimitiveSubmit(); break;
        case MODEL_VERTEX: D3D_Vertex(f(0), f(1), f(2)); break;
        case MODEL_VERTEX_COLOUR: D3D_VertexColour(f(0), f(1), f(2), static_cast<uint32_t>(n(3)), f(4)); break;
        case MODEL_VERTEX_TEXTURE: D3D_VertexTexture(f(0), f(1), f(2), f(3), f(4)); break;
        case MODEL_VERTEX_TEXTURE_COLOUR:
            D3D_VertexTextureColour(f(0), f(1), f(2), f(3), f(4), static_cast<uint32_t>(n(5)), f(6));
            break;
        case MODEL_VERTEX_NORMAL: D3D_VertexNormal(f(0), f(1), f(2), f(3), f(4), f(5)); break;
        case MODEL_VERTEX_NORMAL_COLOUR:
            D3D_VertexNormalColour(f(0), f(1), f(2), f(3), f(4), f(5), static_cast<uint32_t>(n(6)), f(7));
            break;
        case MODEL_VERTEX_NORMAL_TEXTURE: D3D_VertexNormalTexture(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7)); break;
        case MODEL_VERTEX_NORMAL_TEXTURE_COLOUR:
            D3D_VertexNormalTextureColour(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), static_cast<uint32_t>(n(8)),
                                          f(9));
            break;
        case MODEL_BLOCK: D3D_DrawBlock(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7)); break;
        case MODEL_CYLINDER:
            D3D_DrawCylinder(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), n(8) != 0, n(9));
            break;
        case MODEL_CONE: D3D_DrawCone(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), n(8) != 0, n(9)); break;
        case MODEL_ELLIPSOID: D3D_DrawEllipsoid(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), n(8)); break;
        case MODEL_WALL: D3D_DrawWall(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7)); break;
        case MODEL_FLOOR: D3D_DrawFloor(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7)); break;
        default: break;
        }
    }
}

// The next line of the text (CR, LF or a zero byte end it; empty lines are
// skipped); false at the end of the data.
bool Model_ReadLine(const uint8_t* data, uint32_t length, uint32_t* at, std::string* line)
{
    while (*at < length && (data[*at] == '\r' || data[*at] == '\n' || data[*at] == 0)) ++*at;
    if (*at >= length) return false;
    const uint32_t start = *at;
    while (*at < length && data[*at] != '\r' && data[*at] != '\n' && data[*at] != 0) ++*at;
    line->assign(reinterpret_cast<const char*>(data) + start, *at - start);
    return true;
}

} // namespace

// ---- Recording (called by the 3D primitive submit) ---------------------------------------

bool Model_RecordPrimitive(int kind, int count, const void* vertices)
{
    SGraphicsRecorder* r = g_ActiveRecorder;
    if (!r) return false;
    const SModelVertex* v = static_cast<const SModelVertex*>(vertices);
    const uint32_t drawColour = g_DrawState.colour & ~1u;
    for (int i = 0; i < count; ++i)
        if (v[i].colour == drawColour) r->usedDrawColour = true;
    auto append = [&](int list, const SModelVertex& a) { r->lists[list].vertices.push_back(a); };
    switch (kind) {
    case D3DPT_LINELIST:
        for (int i = 0; i < count; ++i) append(LIST_LINES, v[i]);
        break;
    case D3DPT_LINESTRIP:
        for (int i = 0; i + 1 < count; ++i) {
            append(LIST_LINES, v[i]);
            append(LIST_LINES, v[i + 1]);
        }
        break;
    case D3DPT_TRIANGLELIST:
        for (int i = 0; i < count; ++i) append(LIST_TRIANGLES, v[i]);
        break;
    case D3DPT_TRIANGLESTRIP:
        for (int i = 0; i + 2 < count; ++i) {
            const bool odd = i % 2 == 1;
            append(LIST_TRIANGLES, odd ? v[i + 2] : v[i]);
            append(LIST_TRIANGLES, v[i + 1]);
            append(LIST_TRIANGLES, odd ? v[i] : v[i + 2]);
        }
        break;
    case D3DPT_TRIANGLEFAN:
        for (int i = 0; i + 2 < count; ++i) {
            append(LIST_TRIANGLES, v[0]);
            append(LIST_TRIANGLES, v[i + 1]);
            append(LIST_TRIANGLES, v[i + 2]);
        }
        break;
    default:   // point lists and anything else
        for (int i = 0; i < count; ++i) append(LIST_POINTS, v[i]);
        break;
    }
    return true;
}

// ---- The model table -----------------------------------------------------------------------

int32_t Model_Create()
{
    for (size_t i = 0; i < g_Models.size(); ++i)
        if (!g_Models[i]) {
            g_Models[i] = new CModel3D();
            return static_cast<int32_t>(i);
        }
    g_Models.push_back(new CModel3D());
    return static_cast<int32_t>(g_Models.size() - 1);
}

void Model_Destroy(int32_t id)
{
    CModel3D* m = Model_Get(id);
    if (!m) return;
    delete m;
    g_Models[static_cast<size_t>(id)] = nullptr;
}

void Model_ReleaseDeviceBuffers()
{
    for (CModel3D* m : g_Models)
        if (m)
            for (SGraphicsRecorder* r : m->recorders) r->ReleaseBuffers();
}

void Model_DestroyAll()
{
    for (CModel3D*& m : g_Models) {
        delete m;
        m = nullptr;
    }
    g_Models.clear();
    g_ActiveRecorder = nullptr;
}

void Model_Clear(int32_t id)
{
    if (CModel3D* m = Model_Get(id)) m->Clear();
}

void Model_AddPrimitive(int32_t id, int kind, const double* values, int count)
{
    CModel3D* m = Model_Get(id);
    if (!m) return;
    SModelPrimitive p{};
    p.kind = kind;
    const uint32_t integers = IntegerFields(kind);
    for (int i = 0; i < count && i < 10; ++i) {
        if (integers & (1u << i))
            p.values[i].i = Real_RoundToInt32(values[i]);
        else
            p.values[i].f = static_cast<float>(values[i]);
    }
    m->primitives.push_back(p);
}

int Model_PrimitiveCount(int32_t id)
{
    const CModel3D* m = Model_Get(id);
    return m ? static_cast<int>(m->primitives.size()) : -1;
}

const SModelPrimitive* Model_Primitive(int32_t id, int index)
{
    const CModel3D* m = Model_Get(id);
    if (!m || index < 0 || static_cast<size_t>(index) >= m->primitives.size()) return nullptr;
    return &m->primitives[static_cast<size_t>(index)];
}

int Model_RecorderCount(int32_t id)
{
    const CModel3D* m = Model_Get(id);
    return m ? static_cast<int>(m->recorders.size()) : -1;
}

void Model_Draw(int32_t id, float x, float y, float z, int64_t texture)
{
    CModel3D* m = Model_Get(id);
    if (!m) return;
    const uint32_t drawColour = g_DrawState.colour & ~1u;
    SGraphicsRecorder* r = nullptr;
    for (SGraphicsRecorder* e : m->recorders)
        if (e->textureArg == texture) {
            r = e;
            break;
        }
    if (r) {
        if (r->colour != 0 && r->colour != drawColour) r->Recolour(drawColour);
    } else {
        r = new SGraphicsRecorder();
        r->colour = drawColour;
        r->textureArg = texture;
        r->texture = Model_TextureOf(texture);
        m->recorders.push_back(r);
        g_ActiveRecorder = r;
        m->Replay(texture);
        if (!r->usedDrawColour) r->colour = 0;
        g_ActiveRecorder = nullptr;
    }
    r->Draw(x, y, z);
}

// ---- The text file -------------------------------------------------------------------------

bool Model_Save(int32_t id, const char* name)
{
    const CModel3D* m = Model_Get(id);
    if (!m || !name) return false;
    std::string text = "100\r\n" + std::to_string(m->primitives.size()) + "\r\n";
    char line[256];
    for (const SModelPrimitive& p : m->primitives) {
        int at = std::snprintf(line, sizeof line, "%d", p.kind);
        const uint32_t integers = IntegerFields(p.kind);
        for (int i = 0; i < 10; ++i) {
            const double value = (integers & (1u << i)) ? static_cast<double>(p.values[i].i) : p.values[i].f;
            at += std::snprintf(line + at, sizeof line - static_cast<size_t>(at), " %10.4f", value);
        }
        text += line;
        text += "\r\n";
    }
    return LoadSave_WriteFile(name, text.data(), static_cast<int64_t>(text.size()));
}

bool Model_LoadBytes(int32_t id, const uint8_t* data, uint32_t length)
{
    CModel3D* m = Model_Get(id);
    if (!m) return false;
    m->Clear();
    if (!data) return false;
    uint32_t at = 0;
    std::string line;
    if (!Model_ReadLine(data, length, &at, &line) || line != "100") return false;
    // The count line is read but not trusted: records follow until the data ends.
    if (!Model_ReadLine(data, length, &at, &line)) return true;
    while (Model_ReadLine(data, length, &at, &line)) {
        int kind = 0;
        float v[10] = {};
        const int got = std::sscanf(line.c_str(), "%d %f %f %f %f %f %f %f %f %f %f", &kind, &v[0], &v[1], &v[2],
                                    &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9]);
        if (got < 1) continue;
        double values[10];
        for (int i = 0; i < 10; ++i) values[i] = v[i];
        Model_AddPrimitive(id, kind, values, 10);
    }
    return true;
}

// ---- Built-ins ------------------------------------------------------------------------------

namespace {

double ArgReal(const ScriptValue* args, int i) { return ScriptValue_ToReal(&args[i]); }
int32_t ArgId(const ScriptValue* args) { return Real_RoundToInt32(ScriptValue_ToReal(&args[0])); }

// The argument kinds of one adding built-in: its kind and how many values it
// takes; which values are flags (closed) and integers follows the kind.
struct SModelAdder {
    const char* name;
    int kind;
    int values;
};

const SModelAdder kAdders[] = {
    {"d3d_model_primitive_begin", MODEL_PRIMITIVE_BEGIN, 1},
    {"d3d_model_primitive_end", MODEL_PRIMITIVE_END, 0},
    {"d3d_model_vertex", MODEL_VERTEX, 3},
    {"d3d_model_vertex_color", MODEL_VERTEX_COLOUR, 5},
    {"d3d_model_vertex_colour", MODEL_VERTEX_COLOUR, 5},
    {"d3d_model_vertex_texture", MODEL_VERTEX_TEXTURE, 5},
    {"d3d_model_vertex_texture_color", MODEL_VERTEX_TEXTURE_COLOUR, 7},
    {"d3d_model_vertex_texture_colour", MODEL_VERTEX_TEXTURE_COLOUR, 7},
    {"d3d_model_vertex_normal", MODEL_VERTEX_NORMAL, 6},
    {"d3d_model_vertex_normal_color", MODEL_VERTEX_NORMAL_COLOUR, 8},
    {"d3d_model_vertex_normal_colour", MODEL_VERTEX_NORMAL_COLOUR, 8},
    {"d3d_model_vertex_normal_texture", MODEL_VERTEX_NORMAL_TEXTURE, 8},
    {"d3d_model_vertex_normal_texture_color", MODEL_VERTEX_NORMAL_TEXTURE_COLOUR, 10},
    {"d3d_model_vertex_normal_texture_colour", MODEL_VERTEX_NORMAL_TEXTURE_COLOUR, 10},
    {"d3d_model_block", MODEL_BLOCK, 8},
    {"d3d_model_cylinder", MODEL_CYLINDER, 10},
    {"d3d_model_cone", MODEL_CONE, 10},
    {"d3d_model_ellipsoid", MODEL_ELLIPSOID, 9},
    {"d3d_model_wall", MODEL_WALL, 8},
    {"d3d_model_floor", MODEL_FLOOR, 8},
};

template <int Index>
void F_ModelAdd(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    const SModelAdder& a = kAdders[Index];
    if (argc < 1 + a.values) return;
    double values[10] = {};
    for (int i = 0; i < a.values; ++i) values[i] = ArgReal(args, 1 + i);
    // The closed argument of cylinders and cones is a flag.
    if (a.kind == MODEL_CYLINDER || a.kind == MODEL_CONE) values[8] = values[8] >= 0.5 ? 1.0 : 0.0;
    Model_AddPrimitive(ArgId(args), a.kind, values, a.values);
}

template <int... I>
constexpr BuiltinFunction AdderAt(int i, std::integer_sequence<int, I...>)
{
    constexpr BuiltinFunction table[] = {F_ModelAdd<I>...};
    return table[i];
}
constexpr int kAdderCount = static_cast<int>(sizeof kAdders / sizeof kAdders[0]);

void F_ModelCreate(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, Model_Create());
}

void F_ModelDestroy(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc >= 1) Model_Destroy(ArgId(args));
}

void F_ModelClear(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc >= 1) Model_Clear(ArgId(args));
}

void F_ModelLoad(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 2 || !args[0].IsReal() || !args[1].IsString()) return;
    const char* name = args[1].str ? args[1].str : "";
    uint32_t length = 0;
    uint8_t* data = LoadSave_SaveFileExists(name) ? LoadSave_ReadSaveFile(name, &length) : nullptr;
    if (!data && LoadSave_BundleFileExists(name)) data = LoadSave_ReadBundleFile(name, &length);
    if (!data) {
        ScriptValue_SetReal(result, 0.0);
        DebugConsole.Output("d3d_model_load - unable to find file %s\n", name);
        return;
    }
    ScriptValue_SetReal(result, 1.0);
    Model_LoadBytes(Real_RoundToInt32(args[0].real), data, length);
    MemoryManager_Free(data);
}

void F_ModelSave(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 2 || !args[0].IsReal() || !args[1].IsString()) return;
    Model_Save(Real_RoundToInt32(args[0].real), args[1].str ? args[1].str : "");
}

void F_ModelDraw(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 5) return;
    Model_Draw(ArgId(args), static_cast<float>(ArgReal(args, 1)), static_cast<float>(ArgReal(args, 2)),
               static_cast<float>(ArgReal(args, 3)), Arg_GetIntOrPointer(args, 4));
}

} // namespace

BuiltinFunction Model_GetBuiltin(const char* name)
{
    static const struct {
        const char* name;
        BuiltinFunction handler;
    } kFixed[] = {
        {"d3d_model_create", F_ModelCreate}, {"d3d_model_destroy", F_ModelDestroy},
        {"d3d_model_clear", F_ModelClear},   {"d3d_model_load", F_ModelLoad},
        {"d3d_model_save", F_ModelSave},     {"d3d_model_draw", F_ModelDraw},
    };
    for (const auto& f : kFixed)
        if (std::strcmp(f.name, name) == 0) return f.handler;
    for (int i = 0; i < kAdderCount; ++i)
        if (std::strcmp(kAdders[i].name, name) == 0)
            return AdderAt(i, std::make_integer_sequence<int, kAdderCount>{});
    return nullptr;
}
