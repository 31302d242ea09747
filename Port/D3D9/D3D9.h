// The Direct3D-9-shaped device the graphics modules draw through. It holds
// only what the graphics code calls: the interface object with adapters,
// caps and display modes, the device with its render, sampler and texture
// stage states, transforms, lights and material, vertex buffers, textures,
// surfaces, clears and present. Two implementations exist: one over OpenGL
// 4.5 compatibility profile in an SDL2 window, and a recording device that
// only keeps a log of the calls it receives (tests count calls with it).
// Lost devices and creation failures are emulated; tests inject them.
#pragma once

#include <cstddef>
#include <cstdint>

using HRESULT = int32_t;
// The window a device presents to: an SDL_Window made with OpenGL support.
using HWND = void*;

constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline bool FAILED(HRESULT hr) { return hr < 0; }
inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }

constexpr uint32_t D3D_SDK_VERSION = 32;
constexpr uint32_t D3DADAPTER_DEFAULT = 0;

enum D3DDEVTYPE : uint32_t { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2, D3DDEVTYPE_SW = 3 };

constexpr uint32_t D3D_FOURCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | (uint32_t(uint8_t(b)) << 8) | (uint32_t(uint8_t(c)) << 16) |
           (uint32_t(uint8_t(d)) << 24);
}

enum D3DFORMAT : uint32_t {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_D32 = 71,
    D3DFMT_D24S8 = 75,
    D3DFMT_D16 = 80,
    D3DFMT_R16F = 111,
    D3DFMT_R32F = 114,
    D3DFMT_DXT1 = D3D_FOURCC('D', 'X', 'T', '1'),
    D3DFMT_DXT2 = D3D_FOURCC('D', 'X', 'T', '2'),
    D3DFMT_DXT3 = D3D_FOURCC('D', 'X', 'T', '3'),
    D3DFMT_DXT4 = D3D_FOURCC('D', 'X', 'T', '4'),
    D3DFMT_DXT5 = D3D_FOURCC('D', 'X', 'T', '5'),
};

// Bytes of one row of `width` pixels of a format (of one row of 4x4 blocks
// for the block-compressed formats); 0 for formats textures cannot have.
uint32_t D3D9_FormatRowBytes(D3DFORMAT format, uint32_t width);
// Rows of a level of `height` pixels as they are laid out in memory (block
// rows for the compressed formats).
uint32_t D3D9_FormatRows(D3DFORMAT format, uint32_t height);
bool D3D9_FormatIsCompressed(D3DFORMAT format);
// Decodes a level of DXT1..DXT5 blocks (rows of blocks, `pitch` bytes apart)
// into width x height 0xAARRGGBB words.
void D3D9_DecodeDXT(D3DFORMAT format, const uint8_t* blocks, uint32_t pitch, uint32_t width, uint32_t height,
                    uint32_t* out);

enum D3DPOOL : uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2, D3DPOOL_SCRATCH = 3 };

enum : uint32_t {
    D3DUSAGE_RENDERTARGET = 0x1,
    D3DUSAGE_DEPTHSTENCIL = 0x2,
    D3DUSAGE_WRITEONLY = 0x8,
    D3DUSAGE_DYNAMIC = 0x200,
};

enum : uint32_t {
    D3DLOCK_READONLY = 0x10,
    D3DLOCK_NO_DIRTY_UPDATE = 0x8000,
    D3DLOCK_DISCARD = 0x2000,
    D3DLOCK_NOOVERWRITE = 0x1000,
};

enum D3DSWAPEFFECT : uint32_t { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_FLIP = 2, D3DSWAPEFFECT_COPY = 3 };
enum D3DMULTISAMPLE_TYPE : uint32_t { D3DMULTISAMPLE_NONE = 0 };

constexpr uint32_t D3DPRESENT_INTERVAL_DEFAULT = 0;
constexpr uint32_t D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

enum : uint32_t {
    D3DCREATE_FPU_PRESERVE = 0x2,
    D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
    D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40,
};

enum : uint32_t { D3DCLEAR_TARGET = 1, D3DCLEAR_ZBUFFER = 2, D3DCLEAR_STENCIL = 4 };

enum D3DPRIMITIVETYPE : uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

enum : uint32_t {
    D3DFVF_XYZ = 0x2,
    D3DFVF_XYZRHW = 0x4,
    D3DFVF_NORMAL = 0x10,
    D3DFVF_DIFFUSE = 0x40,
    D3DFVF_SPECULAR = 0x80,
    D3DFVF_TEX1 = 0x100,
};

enum D3DRENDERSTATETYPE : uint32_t {
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_FOGCOLOR = 34,
    D3DRS_FOGTABLEMODE = 35,
    D3DRS_FOGSTART = 36,
    D3DRS_FOGEND = 37,
    D3DRS_FOGDENSITY = 38,
    D3DRS_RANGEFOGENABLE = 48,
    D3DRS_STENCILENABLE = 52,
    D3DRS_STENCILFAIL = 53,
    D3DRS_STENCILZFAIL = 54,
    D3DRS_STENCILPASS = 55,
    D3DRS_STENCILFUNC = 56,
    D3DRS_STENCILREF = 57,
    D3DRS_STENCILMASK = 58,
    D3DRS_STENCILWRITEMASK = 59,
    D3DRS_TEXTUREFACTOR = 60,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_FOGVERTEXMODE = 140,
    D3DRS_COLORWRITEENABLE = 168,
    D3DRS_BLENDFACTOR = 193,
    D3DRS_MAX = 210,
};

enum : uint32_t { D3DFILL_POINT = 1, D3DFILL_WIREFRAME = 2, D3DFILL_SOLID = 3 };
enum : uint32_t { D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD = 2 };
enum : uint32_t { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
enum : uint32_t { D3DFOG_NONE = 0, D3DFOG_EXP = 1, D3DFOG_EXP2 = 2, D3DFOG_LINEAR = 3 };

enum D3DBLEND : uint32_t {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
    D3DBLEND_SRCALPHASAT = 11,
    D3DBLEND_BOTHSRCALPHA = 12,
    D3DBLEND_BOTHINVSRCALPHA = 13,
    D3DBLEND_BLENDFACTOR = 14,
    D3DBLEND_INVBLENDFACTOR = 15,
    D3DBLEND_SRCCOLOR2 = 16,
    D3DBLEND_INVSRCCOLOR2 = 17,
};

enum D3DCMPFUNC : uint32_t {
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};

enum : uint32_t {
    D3DSTENCILOP_KEEP = 1,
    D3DSTENCILOP_ZERO = 2,
    D3DSTENCILOP_REPLACE = 3,
    D3DSTENCILOP_INCRSAT = 4,
    D3DSTENCILOP_DECRSAT = 5,
    D3DSTENCILOP_INVERT = 6,
    D3DSTENCILOP_INCR = 7,
    D3DSTENCILOP_DECR = 8,
};

enum D3DSAMPLERSTATETYPE : uint32_t {
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
    D3DSAMP_MAX = 14,
};
enum D3DTEXTUREFILTERTYPE : uint32_t { D3DTEXF_NONE = 0, D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2 };
enum : uint32_t { D3DTADDRESS_WRAP = 1, D3DTADDRESS_MIRROR = 2, D3DTADDRESS_CLAMP = 3, D3DTADDRESS_BORDER = 4 };

enum D3DTEXTURESTAGESTATETYPE : uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_MAX = 33,
};
enum D3DTEXTUREOP : uint32_t {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
    D3DTOP_MODULATE2X = 5,
    D3DTOP_MODULATE4X = 6,
    D3DTOP_ADD = 7,
    D3DTOP_ADDSIGNED = 8,
    D3DTOP_SUBTRACT = 10,
};
enum : uint32_t { D3DTA_DIFFUSE = 0, D3DTA_CURRENT = 1, D3DTA_TEXTURE = 2, D3DTA_TFACTOR = 3 };

enum D3DTRANSFORMSTATETYPE : uint32_t {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_TEXTURE0 = 16,
    D3DTS_WORLD = 256,
};

enum D3DBACKBUFFER_TYPE : uint32_t { D3DBACKBUFFER_TYPE_MONO = 0 };

enum : uint32_t {
    D3DPRASTERCAPS_FOGVERTEX = 0x80,
    D3DPRASTERCAPS_FOGTABLE = 0x100,
    D3DPRASTERCAPS_FOGRANGE = 0x10000,
};

constexpr uint32_t D3DPS_VERSION(uint32_t major, uint32_t minor) { return 0xFFFF0000u | (major << 8) | minor; }
constexpr uint32_t D3DVS_VERSION(uint32_t major, uint32_t minor) { return 0xFFFE0000u | (major << 8) | minor; }

struct D3DMATRIX {
    float m[4][4];   // row vectors multiply on the left: v' = v * M
};

struct D3DVIEWPORT9 {
    uint32_t X, Y, Width, Height;
    float MinZ, MaxZ;
};

struct D3DRECT {
    int32_t x1, y1, x2, y2;
};

struct RECT {
    int32_t left, top, right, bottom;
};

struct D3DCOLORVALUE {
    float r, g, b, a;
};
struct D3DVECTOR {
    float x, y, z;
};

enum D3DLIGHTTYPE : uint32_t { D3DLIGHT_POINT = 1, D3DLIGHT_SPOT = 2, D3DLIGHT_DIRECTIONAL = 3 };

struct D3DLIGHT9 {
    D3DLIGHTTYPE Type;
    D3DCOLORVALUE Diffuse, Specular, Ambient;
    D3DVECTOR Position, Direction;
    float Range, Falloff, Attenuation0, Attenuation1, Attenuation2, Theta, Phi;
};

struct D3DMATERIAL9 {
    D3DCOLORVALUE Diffuse, Ambient, Specular, Emissive;
    float Power;
};

struct D3DPRESENT_PARAMETERS {
    uint32_t BackBufferWidth;
    uint32_t BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    uint32_t BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    uint32_t MultiSampleQuality;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    int32_t Windowed;
    int32_t EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    uint32_t Flags;
    uint32_t FullScreen_RefreshRateInHz;
    uint32_t PresentationInterval;
};

struct D3DCAPS9 {
    D3DDEVTYPE DeviceType;
    uint32_t AdapterOrdinal;
    uint32_t RasterCaps;
    uint32_t MaxTextureWidth;
    uint32_t MaxTextureHeight;
    uint32_t MaxSimultaneousTextures;
    uint32_t MaxActiveLights;
    uint32_t MaxPrimitiveCount;
    uint32_t NumSimultaneousRTs;
    uint32_t VertexShaderVersion;
    uint32_t PixelShaderVersion;
    uint32_t MasterAdapterOrdinal;
    uint32_t AdapterOrdinalInGroup;
    uint32_t NumberOfAdaptersInGroup;
};

struct D3DADAPTER_IDENTIFIER9 {
    char Driver[512];
    char Description[512];
    char DeviceName[32];
    uint32_t VendorId;
    uint32_t DeviceId;
    int64_t DriverVersion;        // 0: not known
    struct {
        uint32_t data1;
        uint16_t data2, data3;
        uint8_t data4[8];
    } DeviceIdentifier;           // zero: not known
};

struct D3DDISPLAYMODE {
    uint32_t Width;
    uint32_t Height;
    uint32_t RefreshRate;
    D3DFORMAT Format;
};

struct D3DLOCKED_RECT {
    int32_t Pitch;
    void* pBits;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    uint32_t Usage;
    D3DPOOL Pool;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    uint32_t Width;
    uint32_t Height;
};

// ---- Resources ---------------------------------------------------------------

// Reference-counted like the device's own objects: Release deletes at 0.
class IDirect3DResource9 {
public:
    uint32_t AddRef() { return ++m_refs; }
    uint32_t Release()
    {
        uint32_t left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
protected:
    virtual ~IDirect3DResource9() = default;
private:
    uint32_t m_refs = 1;
};

class IDirect3DVertexBuffer9 : public IDirect3DResource9 {
public:
    virtual HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual uint32_t GetLength() const = 0;
};

class IDirect3DSurface9 : public IDirect3DResource9 {
public:
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
    // Only surfaces in system memory (offscreen plain surfaces) can be locked.
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

class IDirect3DBaseTexture9 : public IDirect3DResource9 {
public:
    // Hints of the managed pool; they change nothing here.
    virtual void PreLoad() {}
    virtual uint32_t SetPriority(uint32_t priority)
    {
        uint32_t old = m_priority;
        m_priority = priority;
        return old;
    }
    virtual uint32_t GetLevelCount() { return 1; }
private:
    uint32_t m_priority = 0;
};

// Textures have one level. Ordinary textures (managed, default or system
// memory) can be locked; render-target textures cannot.
class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
public:
    virtual HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) = 0;
    virtual HRESULT UnlockRect(uint32_t level) = 0;
    virtual HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT GetSurfaceLevel(uint32_t level, IDirect3DSurface9** surface) = 0;
    // Marks a region for the next UpdateTexture; the whole level is always
    // copied here, so this only checks its argument.
    virtual HRESULT AddDirtyRect(const RECT*) { return D3D_OK; }
};

// ---- Shaders --------------------------------------------------------------------------

// What a vertex attribute of a shader is fed from.
enum D3DDECLUSAGE : uint32_t {
    D3DDECLUSAGE_POSITION = 0,
    D3DDECLUSAGE_BLENDWEIGHT = 1,
    D3DDECLUSAGE_BLENDINDICES = 2,
    D3DDECLUSAGE_NORMAL = 3,
    D3DDECLUSAGE_PSIZE = 4,
    D3DDECLUSAGE_TEXCOORD = 5,
    D3DDECLUSAGE_TANGENT = 6,
    D3DDECLUSAGE_BINORMAL = 7,
    D3DDECLUSAGE_TESSFACTOR = 8,
    D3DDECLUSAGE_POSITIONT = 9,
    D3DDECLUSAGE_COLOR = 10,
    D3DDECLUSAGE_FOG = 11,
    D3DDECLUSAGE_DEPTH = 12,
    D3DDECLUSAGE_SAMPLE = 13,
};

// ---- Vertex declarations --------------------------------------------------------

enum D3DDECLTYPE : uint8_t {
    D3DDECLTYPE_FLOAT1 = 0,
    D3DDECLTYPE_FLOAT2 = 1,
    D3DDECLTYPE_FLOAT3 = 2,
    D3DDECLTYPE_FLOAT4 = 3,
    D3DDECLTYPE_D3DCOLOR = 4,   // an ARGB word, read as normalised B, G, R, A bytes
    D3DDECLTYPE_UBYTE4 = 5,     // four unsigned bytes, not normalised
    D3DDECLTYPE_UNUSED = 17,
};
constexpr uint8_t D3DDECLMETHOD_DEFAULT = 0;

// One element of a vertex layout; an array of them ends with D3DDECL_END.
struct D3DVERTEXELEMENT9 {
    uint16_t Stream;
    uint16_t Offset;
    uint8_t Type;
    uint8_t Method;
    uint8_t Usage;
    uint8_t UsageIndex;
};
constexpr D3DVERTEXELEMENT9 D3DDECL_END{0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0};
constexpr uint32_t D3D_MAX_DECL_ELEMENTS = 64;

// A vertex layout made from an element array (the END entry included).
class IDirect3DVertexDeclaration9 : public IDirect3DResource9 {
public:
    // With elements null only the count (END included) is given.
    virtual HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, uint32_t* count) = 0;
};

enum D3DXREGISTER_SET : uint32_t { D3DXRS_BOOL = 0, D3DXRS_INT4 = 1, D3DXRS_FLOAT4 = 2, D3DXRS_SAMPLER = 3 };
enum D3DXPARAMETER_CLASS : uint32_t {
    D3DXPC_SCALAR = 0,
    D3DXPC_VECTOR = 1,
    D3DXPC_MATRIX_ROWS = 2,
    D3DXPC_MATRIX_COLUMNS = 3,
    D3DXPC_OBJECT = 4,
    D3DXPC_STRUCT = 5,
};
enum D3DXPARAMETER_TYPE : uint32_t {
    D3DXPT_VOID = 0,
    D3DXPT_BOOL = 1,
    D3DXPT_INT = 2,
    D3DXPT_FLOAT = 3,
    D3DXPT_SAMPLER2D = 12,
};

// One uniform of a linked program. Registers are 4-component slots: a
// scalar or vector takes one per element, a matrix one per column. Sampler
// uniforms get texture units of their own, in the order the program lists
// them; RegisterIndex is then that unit. Stages: bit 0 vertex, bit 1 pixel.
struct D3DXCONSTANT_DESC {
    const char* Name;
    D3DXREGISTER_SET RegisterSet;
    uint32_t RegisterIndex;
    uint32_t RegisterCount;
    D3DXPARAMETER_CLASS Class;
    D3DXPARAMETER_TYPE Type;
    uint32_t Rows;
    uint32_t Columns;
    uint32_t Elements;
    uint32_t StructMembers;
    uint32_t Bytes;
    uint32_t Stages;
};

// A block of text or data handed out by the device (compiler messages).
class ID3DXBuffer : public IDirect3DResource9 {
public:
    virtual const void* GetBufferPointer() = 0;
    virtual uint32_t GetBufferSize() = 0;
};

// A vertex and pixel shader pair, compiled and linked, with its uniforms.
class IDirect3DShaderProgram9 : public IDirect3DResource9 {
public:
    virtual uint32_t GetConstantCount() = 0;
    virtual HRESULT GetConstantDesc(uint32_t index, D3DXCONSTANT_DESC* desc) = 0;
};

// ---- The device ----------------------------------------------------------------

class IDirect3DDevice9 {
public:
    uint32_t AddRef() { return ++m_refs; }
    uint32_t Release()
    {
        uint32_t left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* params) = 0;
    virtual HRESULT Present(const RECT* src, const RECT* dest, HWND window, const void* dirty) = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;

    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, uint32_t colour, float z,
                          uint32_t stencil) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;

    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) = 0;
    virtual HRESULT SetSamplerState(uint32_t stage, D3DSAMPLERSTATETYPE type, uint32_t value) = 0;
    virtual HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) = 0;
    virtual HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) = 0;
    virtual HRESULT LightEnable(uint32_t index, int32_t enable) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;

    virtual HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer9** buffer, void* shared) = 0;
    virtual HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                  D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture, void* shared) = 0;
    virtual HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                                IDirect3DSurface9** surface, void* shared) = 0;
    virtual HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, D3DBACKBUFFER_TYPE type,
                                  IDirect3DSurface9** surface) = 0;
    virtual HRESULT GetRenderTarget(uint32_t index, IDirect3DSurface9** surface) = 0;
    virtual HRESULT SetRenderTarget(uint32_t index, IDirect3DSurface9* surface) = 0;
    virtual HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) = 0;
    virtual HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) = 0;
    virtual HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest) = 0;
    // A colour surface to draw into. A lockable one (never multisampled) can
    // be locked to read its pixels back.
    virtual HRESULT CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format,
                                       D3DMULTISAMPLE_TYPE samples, uint32_t quality, int32_t lockable,
                                       IDirect3DSurface9** surface, void* shared) = 0;
    virtual HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                              D3DMULTISAMPLE_TYPE samples, uint32_t quality, int32_t discard,
                                              IDirect3DSurface9** surface, void* shared) = 0;
    // Copies a rectangle of one colour surface onto a rectangle of another
    // (null rectangles: the whole surface), scaling with the filter.
    virtual HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                                const RECT* destRect, D3DTEXTUREFILTERTYPE filter) = 0;
    // Copies a system-memory texture into a texture of the same size and format.
    virtual HRESULT UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* dest) = 0;

    // Compiles a GLSL vertex and pixel source and links them, binding each
    // named vertex attribute to the vertex element of its usage first. On a
    // failed compile or link: E_FAIL, the compiler's messages and the stage
    // that failed (0 vertex, 1 pixel or link). Warnings are not failures.
    virtual HRESULT CreateShaderProgram(const char* vertexSource, const char* pixelSource,
                                        const char* const* attributeNames, const D3DDECLUSAGE* attributeUsages,
                                        uint32_t attributeCount, IDirect3DShaderProgram9** program,
                                        ID3DXBuffer** messages, uint32_t* failedStage) = 0;
    // The program drawing uses; null draws with the fixed-function pipeline.
    virtual HRESULT SetShaderProgram(IDirect3DShaderProgram9* program) = 0;
    // Writes registers into a uniform of a program (by its index in the
    // program's table), converted to the uniform's own type; at most the
    // uniform's register count is written.
    virtual HRESULT SetShaderConstantF(IDirect3DShaderProgram9* program, uint32_t constant, const float* registers,
                                       uint32_t registerCount) = 0;
    virtual HRESULT SetShaderConstantI(IDirect3DShaderProgram9* program, uint32_t constant, const int32_t* registers,
                                       uint32_t registerCount) = 0;
    // Bools: one value per register.
    virtual HRESULT SetShaderConstantB(IDirect3DShaderProgram9* program, uint32_t constant, const int32_t* values,
                                       uint32_t registerCount) = 0;

    // A fixed-function vertex code; a code other than 0 replaces the vertex
    // declaration, and a declaration set later replaces the code.
    virtual HRESULT SetFVF(uint32_t fvf) = 0;
    // Elements map by usage to the fixed-function arrays and to the shader
    // attribute locations (position, colour, normal, texture coordinate n).
    virtual HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                            IDirect3DVertexDeclaration9** declaration) = 0;
    virtual HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) = 0;
    virtual HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset,
                                    uint32_t stride) = 0;
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) = 0;

protected:
    virtual ~IDirect3DDevice9() = default;
private:
    uint32_t m_refs = 1;
};

// ---- The interface object -------------------------------------------------------

class IDirect3D9 {
public:
    uint32_t AddRef() { return ++m_refs; }
    uint32_t Release()
    {
        uint32_t left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

    virtual uint32_t GetAdapterCount() = 0;
    virtual HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, D3DADAPTER_IDENTIFIER9* id) = 0;
    virtual HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) = 0;
    virtual HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) = 0;
    virtual HRESULT CheckDeviceMultiSampleType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT format, int32_t windowed,
                                               D3DMULTISAMPLE_TYPE samples, uint32_t* qualityLevels) = 0;
    virtual HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, HWND window, uint32_t behaviour,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) = 0;

protected:
    virtual ~IDirect3D9() = default;
private:
    uint32_t m_refs = 1;
};

// Creates the interface object; null when no device can exist. Which
// implementation it gives is chosen with Port_D3D9_SetBackend.
IDirect3D9* Direct3DCreate9(uint32_t sdkVersion);

// ---- Display settings of an adapter (what EnumDisplaySettings gives) -------------

struct SPortDisplaySettings {
    int32_t x, y, width, height;
    int32_t bitsPerPixel;   // 16 or 32 (a 24-bit desktop reports 32)
    int32_t refreshRate;
};
// index -1 reads the current desktop mode; otherwise mode `index` of the list.
// False past the end of the list or for an unknown adapter.
bool Port_Display_EnumSettings(uint32_t adapter, int32_t index, SPortDisplaySettings* out);
// The primary screen size.
void Port_Display_GetPrimarySize(int32_t* width, int32_t* height);
// Asks the system for a display mode; test only = just check it exists.
bool Port_Display_ChangeSettings(uint32_t adapter, int32_t width, int32_t height, int32_t frequency, int32_t bits,
                                 bool testOnly);

// The client-area size of a window (its drawable size); false without one.
bool Port_Window_GetClientSize(HWND window, int* width, int* height);

// ---- Implementation choice and fault injection ----------------------------------

enum EPortD3D9Backend {
    PORT_D3D9_OPENGL = 0,     // real drawing over OpenGL
    PORT_D3D9_RECORDING = 1,  // a log of calls, no drawing
    PORT_D3D9_NULL_GL = 2,    // the OpenGL device with every GL call going nowhere (CPU cost only)
};
void Port_D3D9_SetBackend(EPortD3D9Backend backend);
EPortD3D9Backend Port_D3D9_GetBackend();

struct SPortD3D9Faults {
    int createDeviceFailures = 0;   // next CreateDevice calls that fail
    int createTextureFailures = 0;  // next CreateTexture calls that fail
    bool noCompressedTextures = false; // act as if GL had no S3TC formats (decode on the CPU)
    int resetFailures = 0;          // next Reset calls that fail
    int lostTests = 0;              // after a loss: TestCooperativeLevel answers DEVICELOST this often
    bool lost = false;              // device lost: Present fails, TestCooperativeLevel reports it
    bool interfaceFails = false;    // Direct3DCreate9 gives null
};
// The fault settings every device consults; tests write them directly.
SPortD3D9Faults& Port_D3D9_Faults();
// Uses up one of a count of injected failures: true when this call is to fail.
inline bool Port_D3D9_TakeFault(int& failures)
{
    if (failures <= 0) return false;
    --failures;
    return true;
}
// Makes the current device lost: TestCooperativeLevel reports DEVICELOST
// `lostTests` times, then DEVICENOTRESET until a Reset succeeds.
void Port_D3D9_InjectDeviceLost(int lostTests);
