// The classes of the device over OpenGL, shared by its two source files:
// D3D9_GL.cpp (the device, its states and drawing) and D3D9_GLResources.cpp
// (textures, surfaces, render targets and shader programs).
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "Port/D3D9/D3D9_GLFunctions.h"
#include "Port/D3D9/D3D9_Internal.h"

namespace gldev {

class CGLDevice;
extern CGLDevice* g_device;   // one device at a time (one GL context)

constexpr uint32_t STAGES = 8;
constexpr uint32_t LIGHTS = 8;
constexpr uint32_t TARGETS = 4;

// How a format is held in GL.
struct SFormat {
    GLenum internalFormat;
    GLenum format;      // pixel transfer format (0 for compressed)
    GLenum type;
    bool compressed;
    bool renderable;
};
bool Format_Get(D3DFORMAT format, SFormat* out);
bool Format_HasStencil(D3DFORMAT format);
// Whether GL offers the S3TC formats (and the fault switch does not hide them).
bool Format_CompressedSupported();

enum ESurfaceKind {
    SURF_COLOR_RB,     // renderbuffer (multisampled targets, the back buffer)
    SURF_DEPTH_RB,     // depth-stencil renderbuffer
    SURF_TEXTURE,      // level 0 of a GL texture (texture levels and single-sampled render targets)
    SURF_SYSMEM,       // system memory
};

class CGLSurface final : public IDirect3DSurface9 {
public:
    CGLSurface(ESurfaceKind kind, GLuint name, uint32_t w, uint32_t h, D3DFORMAT format, uint32_t usage, D3DPOOL pool,
               uint32_t samples);
    HRESULT GetDesc(D3DSURFACE_DESC* d) override
    {
        *d = D3DSURFACE_DESC{format, usage, pool, static_cast<D3DMULTISAMPLE_TYPE>(samples), width, height};
        return D3D_OK;
    }
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) override;
    HRESULT UnlockRect() override;
    bool IsColour() const { return kind == SURF_COLOR_RB || kind == SURF_TEXTURE; }

    ESurfaceKind kind;
    GLuint name;            // renderbuffer or texture
    uint32_t width, height;
    D3DFORMAT format;
    uint32_t usage;
    D3DPOOL pool;
    uint32_t samples;
    uint8_t* bits = nullptr;   // system-memory pixels, or a locked render target's copy
    bool ownsName = false;     // the renderbuffer or texture was made for this surface
    bool lockable = false;
    bool locked = false;
    bool lockReadOnly = false;
    RECT lockRect{};

private:
    ~CGLSurface() override;
};

class CGLTexture final : public IDirect3DTexture9 {
public:
    CGLTexture(GLuint name, uint32_t w, uint32_t h, D3DFORMAT format, uint32_t usage, D3DPOOL pool, bool cpuDecode);
    HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) override;
    HRESULT UnlockRect(uint32_t level) override;
    HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(uint32_t level, IDirect3DSurface9** surface) override;
    HRESULT AddDirtyRect(const RECT* rect) override;
    // Sends a rectangle of the CPU copy to GL (the whole level for the
    // compressed formats).
    void Upload(const RECT& r);

    GLuint name;               // 0 for system-memory textures
    uint32_t width, height, usage;
    D3DFORMAT format;
    D3DPOOL pool;
    bool cpuDecode;            // compressed data kept here, GL holds it decoded
    uint8_t* staging = nullptr;
    uint32_t pitch = 0;

private:
    ~CGLTexture() override;
    RECT m_lockRect{};
    bool m_locked = false;
    bool m_lockReadOnly = false;
    CGLSurface* m_level = nullptr;
};

class CGLVertexBuffer final : public IDirect3DVertexBuffer9 {
public:
    CGLVertexBuffer(uint32_t length, bool nullSink) : m_length(length), m_null(nullSink) { Allocate(); }
    HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override;
    HRESULT Unlock() override { return D3D_OK; }   // the mapping is coherent
    uint32_t GetLength() const override { return m_length; }

    GLuint name = 0;
    uint64_t lastUse = 0;   // frame serial of the last draw from this buffer

private:
    ~CGLVertexBuffer() override;
    void Allocate();
    uint8_t* m_map = nullptr;
    uint32_t m_length;
    bool m_null;
};

class CGLTextBuffer final : public ID3DXBuffer {
public:
    explicit CGLTextBuffer(std::string text) : m_text(std::move(text)) {}
    const void* GetBufferPointer() override { return m_text.c_str(); }
    uint32_t GetBufferSize() override { return static_cast<uint32_t>(m_text.size() + 1); }
private:
    std::string m_text;
};

struct SUniform {
    std::string name;
    GLint location;
    GLenum type;
    GLint elements;
    D3DXCONSTANT_DESC desc;
};

class CGLProgram final : public IDirect3DShaderProgram9 {
public:
    explicit CGLProgram(GLuint name) : name(name) {}
    uint32_t GetConstantCount() override { return static_cast<uint32_t>(uniforms.size()); }
    HRESULT GetConstantDesc(uint32_t index, D3DXCONSTANT_DESC* desc) override
    {
        if (index >= uniforms.size() || !desc) return D3DERR_INVALIDCALL;
        *desc = uniforms[index].desc;
        desc->Name = uniforms[index].name.c_str();
        return D3D_OK;
    }
    GLuint name;
    std::vector<SUniform> uniforms;
private:
    ~CGLProgram() override;
};

// Vertex attribute locations of shader programs, by usage.
constexpr GLuint ATTRIB_POSITION = 0, ATTRIB_COLOUR = 1, ATTRIB_TEXCOORD = 2, ATTRIB_NORMAL = 3;
constexpr GLuint ATTRIB_COUNT = 4;
// Texture coordinates 1..ATTRIB_EXTRA_TEXCOORDS of a vertex declaration
// follow at ATTRIB_COUNT + n - 1.
constexpr GLuint ATTRIB_EXTRA_TEXCOORDS = 4;
constexpr GLuint ATTRIB_LOCATIONS = ATTRIB_COUNT + ATTRIB_EXTRA_TEXCOORDS;

// Where one vertex element lies and how GL reads it.
struct SArrayElement {
    bool on = false;
    GLint size = 0;          // components, or GL_BGRA for colour words
    GLenum type = 0;
    GLboolean normalised = 0;
    uintptr_t offset = 0;
};

class CGLDevice final : public CD3D9DeviceCommon {
public:
    CGLDevice(SDL_Window* window, SDL_GLContext context, bool nullSink, const D3DPRESENT_PARAMETERS& pp);

    // Frames whose GPU work is known complete, and the frame being built.
    uint64_t completedSerial = 0;
    uint64_t serial = 1;
    bool nullSink;

    void WaitIdle()
    {
        g_GL.glFinish();
        completedSerial = serial;
    }
    // Texture unit 0 was used for an upload: rebind before the next draw.
    void UnitZeroChanged()
    {
        m_boundName[0] = ~0u;
        m_texturingDirty = true;
    }
    void ForgetTexture(GLuint name);
    void ForgetSurface(CGLSurface* s);
    void ForgetBuffer(CGLVertexBuffer* vb)
    {
        if (m_stream == vb) m_stream = nullptr;
        m_arraysDirty = true;
    }
    void ForgetProgram(CGLProgram* p)
    {
        if (m_program == p) {
            m_program = nullptr;
            m_programDirty = true;
        }
    }
    void BufferRenamed() { m_arraysDirty = true; }
    // Attaches a colour surface to the read or draw binding of a helper
    // framebuffer; the device's own framebuffer is bound again afterwards.
    void AttachForCopy(GLenum target, GLuint fbo, CGLSurface* s);
    void RestoreFramebuffer();
    GLuint ReadFbo() const { return m_readFbo; }

    HRESULT DoReset(D3DPRESENT_PARAMETERS* pp) override;
    HRESULT DoPresent() override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT BeginScene() override { return D3D_OK; }
    HRESULT EndScene() override { return D3D_OK; }
    HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, uint32_t colour, float z,
                  uint32_t stencil) override;
    HRESULT SetViewport(const D3DVIEWPORT9* vp) override;
    HRESULT GetViewport(D3DVIEWPORT9* vp) override { *vp = m_viewport; return D3D_OK; }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) override
    {
        *value = state < D3DRS_MAX ? m_rs[state] : 0;
        return D3D_OK;
    }
    HRESULT SetSamplerState(uint32_t stage, D3DSAMPLERSTATETYPE type, uint32_t value) override;
    HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) override;
    HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) override;
    HRESULT LightEnable(uint32_t index, int32_t enable) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer, void* shared) override;
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                          D3DPOOL pool, IDirect3DTexture9** texture, void* shared) override;
    HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, void* shared) override;
    HRESULT GetBackBuffer(uint32_t, uint32_t, D3DBACKBUFFER_TYPE, IDirect3DSurface9** surface) override
    {
        m_backColor->AddRef();
        *surface = m_backColor;
        return D3D_OK;
    }
    HRESULT GetRenderTarget(uint32_t index, IDirect3DSurface9** surface) override;
    HRESULT SetRenderTarget(uint32_t index, IDirect3DSurface9* surface) override;
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) override;
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override;
    HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest) override;
    HRESULT CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE samples,
                               uint32_t quality, int32_t lockable, IDirect3DSurface9** surface,
                               void* shared) override;
    HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE samples,
                                      uint32_t quality, int32_t discard, IDirect3DSurface9** surface,
                                      void* shared) override;
    HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                        const RECT* destRect, D3DTEXTUREFILTERTYPE filter) override;
    HRESULT UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* dest) override;
    HRESULT CreateShaderProgram(const char* vertexSource, const char* pixelSource, const char* const* attributeNames,
                                const D3DDECLUSAGE* attributeUsages, uint32_t attributeCount,
                                IDirect3DShaderProgram9** program, ID3DXBuffer** messages,
                                uint32_t* failedStage) override;
    HRESULT SetShaderProgram(IDirect3DShaderProgram9* program) override;
    HRESULT SetShaderConstantF(IDirect3DShaderProgram9* program, uint32_t constant, const float* registers,
                               uint32_t registerCount) override;
    HRESULT SetShaderConstantI(IDirect3DShaderProgram9* program, uint32_t constant, const int32_t* registers,
                               uint32_t registerCount) override;
    HRESULT SetShaderConstantB(IDirect3DShaderProgram9* program, uint32_t constant, const int32_t* values,
                               uint32_t registerCount) override;
    HRESULT SetFVF(uint32_t fvf) override
    {
        if (fvf != 0 && m_decl) SetVertexDeclaration(nullptr);
        if (fvf != m_fvf) {
            m_fvf = fvf;
            m_arraysDirty = true;
        }
        return D3D_OK;
    }
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    IDirect3DVertexDeclaration9** declaration) override
    {
        return D3D9_NewDeclaration(elements, declaration);
    }
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override;
    HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset,
                            uint32_t stride) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) override;

private:
    ~CGLDevice() override;
    void CreateBackBuffer(const D3DPRESENT_PARAMETERS& pp);
    void DestroyBackBuffer();
    void SetDefaultStates();
    void ApplyRenderState(uint32_t state, uint32_t value);
    void ApplyBlend();
    void ApplyMasks();
    void ApplySampler(uint32_t stage, uint32_t type);
    void BindFramebuffer();
    void PrepareDraw();
    void PrepareTexturing();
    // The texture name a stage samples: the texture's own, or, when it is a
    // colour target of the framebuffer being drawn, a copy of its pixels (GL
    // leaves reading a target while drawing into it undefined).
    GLuint SampledName(uint32_t stage, CGLTexture* tex);
    void PrepareArrays();
    // The elements to feed (position, colour, texcoord 0, normal, then
    // texcoords 1..) from the vertex code or the declaration.
    void DescribeArrays(uint32_t base, SArrayElement (&out)[ATTRIB_LOCATIONS]) const;
    void PrepareLights();
    void PrepareFog();
    void ApplyStageEnv(uint32_t stage);

    SDL_Window* m_window;
    SDL_GLContext m_context;
    D3DPRESENT_PARAMETERS m_pp{};

    CGLSurface* m_backColor = nullptr;
    CGLSurface* m_autoDepth = nullptr;
    CGLSurface* m_targets[TARGETS] = {};
    CGLSurface* m_depth = nullptr;
    GLuint m_fbo = 0, m_readFbo = 0, m_drawFbo = 0, m_resolveFbo = 0, m_resolveRb = 0;
    bool m_fboDirty = true;
    GLuint m_attached[TARGETS] = {};
    GLuint m_attachedDepth = 0;
    GLsync m_frameFence = nullptr;

    D3DVIEWPORT9 m_viewport{};
    uint32_t m_rs[D3DRS_MAX] = {};
    uint32_t m_samp[STAGES][D3DSAMP_MAX] = {};
    uint32_t m_tss[STAGES][D3DTSS_MAX] = {};
    GLuint m_samplers[STAGES] = {};
    CGLTexture* m_textures[STAGES] = {};
    GLuint m_boundName[STAGES] = {};
    bool m_unitEnabled[STAGES] = {};
    bool m_envDirty[STAGES] = {};
    bool m_texturingDirty = true;
    GLuint m_targetCopy = 0;                  // the copy of a target that is also sampled
    uint32_t m_targetCopyWidth = 0, m_targetCopyHeight = 0;
    D3DFORMAT m_targetCopyFormat = D3DFMT_UNKNOWN;
    bool m_sampledTarget = false;             // the last draw sampled such a copy

    D3DMATRIX m_world, m_view, m_proj;
    bool m_matricesDirty = true;
    bool m_viewChanged = true;
    D3DLIGHT9 m_lights[LIGHTS] = {};
    bool m_lightOn[LIGHTS] = {};
    bool m_lightsDirty = true;
    bool m_fogDirty = true;

    CGLProgram* m_program = nullptr;
    bool m_programDirty = true;

    uint32_t m_fvf = 0;
    CD3D9Declaration* m_decl = nullptr;   // holds a reference while set
    // Counts declaration changes (an address can come back for another one).
    uint64_t m_declSerial = 0, m_arrayDeclSerial = ~0ull;
    CGLVertexBuffer* m_stream = nullptr;
    uint32_t m_streamOffset = 0, m_streamStride = 0;
    bool m_arraysDirty = true;
    GLuint m_arrayBuffer = ~0u;
    uint32_t m_arrayBase = ~0u;
    uint32_t m_arrayFvf = ~0u, m_arrayStride = ~0u;
    bool m_arrayProgram = false;
    bool m_colourMaterial = false;
    bool m_colourArray = false, m_normalArray = false, m_texArray = false;
    bool m_attribOn[ATTRIB_LOCATIONS] = {};
};

} // namespace gldev
