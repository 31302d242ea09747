// The device over OpenGL 4.5 compatibility profile: its states and drawing.
// Drawing goes through the fixed-function pipeline (states map one to one
// onto it) unless a shader program is set. Clip depth runs 0..1 with the
// upper-left origin, so every target (the back buffer too, a framebuffer
// object) holds its top row first in memory, as textures do; Present flips
// the back buffer once into the window. Vertex buffers are persistently
// mapped; one frame may be in flight, guarded by a fence. Textures, surfaces
// and programs are in D3D9_GLResources.cpp.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Port/D3D9/D3D9_GLDevice.h"

namespace gldev {

CGLDevice* g_device = nullptr;

namespace {
// ---- Conversions ---------------------------------------------------------------

GLenum GLDev_Compare(uint32_t f)
{
    return (f >= D3DCMP_NEVER && f <= D3DCMP_ALWAYS) ? GL_NEVER + (f - 1) : GL_ALWAYS;
}

GLenum GLDev_BlendFactor(uint32_t f)
{
    switch (f) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    case D3DBLEND_BLENDFACTOR: return GL_CONSTANT_COLOR;
    case D3DBLEND_INVBLENDFACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
    // The fixed-function pipeline has no second colour output: the nearest
    // factor is the first colour's.
    case D3DBLEND_SRCCOLOR2: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR2: return GL_ONE_MINUS_SRC_COLOR;
    default: return GL_ZERO;
    }
}

GLenum GLDev_StencilOp(uint32_t op)
{
    switch (op) {
    case D3DSTENCILOP_ZERO: return GL_ZERO;
    case D3DSTENCILOP_REPLACE: return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT: return GL_INCR;
    case D3DSTENCILOP_DECRSAT: return GL_DECR;
    case D3DSTENCILOP_INVERT: return GL_INVERT;
    case D3DSTENCILOP_INCR: return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR: return GL_DECR_WRAP;
    default: return GL_KEEP;
    }
}

GLenum GLDev_Address(uint32_t a)
{
    switch (a) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

GLenum GLDev_TextureArg(uint32_t a)
{
    switch (a & 0xF) {
    case D3DTA_DIFFUSE: return GL_PRIMARY_COLOR;
    case D3DTA_TEXTURE: return GL_TEXTURE;
    case D3DTA_TFACTOR: return GL_CONSTANT;
    default: return GL_PREVIOUS;
    }
}

void GLDev_ColourToFloats(uint32_t argb, GLfloat out[4])
{
    out[0] = static_cast<GLfloat>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<GLfloat>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<GLfloat>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<GLfloat>((argb >> 24) & 0xFF) / 255.0f;
}

float GLDev_Float(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

D3DMATRIX GLDev_Multiply(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

D3DMATRIX GLDev_Identity()
{
    D3DMATRIX m{};
    m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
    return m;
}

} // namespace

// ---- Device body ----------------------------------------------------------------------

CGLDevice::CGLDevice(SDL_Window* window, SDL_GLContext context, bool null, const D3DPRESENT_PARAMETERS& pp)
    : nullSink(null), m_window(window), m_context(context), m_pp(pp)
{
    g_device = this;
    m_world = m_view = m_proj = GLDev_Identity();
    g_GL.glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    g_GL.glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    g_GL.glGenFramebuffers(1, &m_fbo);
    g_GL.glGenFramebuffers(1, &m_readFbo);
    g_GL.glGenFramebuffers(1, &m_drawFbo);
    g_GL.glGenFramebuffers(1, &m_resolveFbo);
    g_GL.glGenSamplers(STAGES, m_samplers);
    for (uint32_t s = 0; s < STAGES; ++s) g_GL.glBindSampler(s, m_samplers[s]);
    g_GL.glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
    if (m_window) SDL_GL_SetSwapInterval(pp.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    CreateBackBuffer(pp);
    SetDefaultStates();
}

CGLDevice::~CGLDevice()
{
    for (CGLSurface*& t : m_targets)
        if (t) { t->Release(); t = nullptr; }
    if (m_depth) { m_depth->Release(); m_depth = nullptr; }
    for (CGLTexture*& t : m_textures)
        if (t) { t->Release(); t = nullptr; }
    if (m_program) {
        m_program->Release();
        m_program = nullptr;
    }
    if (m_decl) {
        m_decl->Release();
        m_decl = nullptr;
    }
    // The bound vertex buffer holds a reference of the device's.
    if (m_stream) {
        m_stream->Release();
        m_stream = nullptr;
    }
    DestroyBackBuffer();
    if (m_frameFence) g_GL.glDeleteSync(m_frameFence);
    g_GL.glDeleteSamplers(STAGES, m_samplers);
    if (m_targetCopy) g_GL.glDeleteTextures(1, &m_targetCopy);
    g_GL.glDeleteFramebuffers(1, &m_fbo);
    g_GL.glDeleteFramebuffers(1, &m_readFbo);
    g_GL.glDeleteFramebuffers(1, &m_drawFbo);
    g_GL.glDeleteFramebuffers(1, &m_resolveFbo);
    g_device = nullptr;
    if (m_context) SDL_GL_DeleteContext(m_context);
}

void CGLDevice::CreateBackBuffer(const D3DPRESENT_PARAMETERS& pp)
{
    const uint32_t w = pp.BackBufferWidth, h = pp.BackBufferHeight;
    const uint32_t samples = pp.MultiSampleType >= 2 ? static_cast<uint32_t>(pp.MultiSampleType) : 0u;
    GLuint rb[3];
    g_GL.glGenRenderbuffers(3, rb);
    g_GL.glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    if (samples)
        g_GL.glRenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(samples), GL_RGBA8, w, h);
    else
        g_GL.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    m_backColor = new CGLSurface(SURF_COLOR_RB, rb[0], w, h, D3DFMT_A8R8G8B8, D3DUSAGE_RENDERTARGET,
                                 D3DPOOL_DEFAULT, samples);
    m_backColor->ownsName = true;
    if (pp.EnableAutoDepthStencil) {
        const bool d16 = pp.AutoDepthStencilFormat == D3DFMT_D16;
        g_GL.glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
        const GLenum fmt = d16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8;
        if (samples)
            g_GL.glRenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(samples), fmt, w, h);
        else
            g_GL.glRenderbufferStorage(GL_RENDERBUFFER, fmt, w, h);
        m_autoDepth = new CGLSurface(SURF_DEPTH_RB, rb[1], w, h, d16 ? D3DFMT_D16 : D3DFMT_D24S8,
                                     D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, samples);
        m_autoDepth->ownsName = true;
    } else {
        g_GL.glDeleteRenderbuffers(1, &rb[1]);
    }
    m_resolveRb = rb[2];
    g_GL.glBindRenderbuffer(GL_RENDERBUFFER, m_resolveRb);
    g_GL.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    g_GL.glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFbo);
    g_GL.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_resolveRb);

    for (CGLSurface*& t : m_targets)
        if (t) { t->Release(); t = nullptr; }
    if (m_depth) m_depth->Release();
    m_targets[0] = m_backColor;
    m_backColor->AddRef();
    m_depth = m_autoDepth;
    if (m_depth) m_depth->AddRef();
    m_fboDirty = true;
    for (GLuint& a : m_attached) a = ~0u;
    m_attachedDepth = ~0u;
    g_GL.glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    m_viewport = D3DVIEWPORT9{0, 0, w, h, 0.0f, 1.0f};
    g_GL.glViewport(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
    g_GL.glDepthRange(0.0, 1.0);
}

void CGLDevice::DestroyBackBuffer()
{
    if (m_backColor) {
        ForgetSurface(m_backColor);
        m_backColor->Release();
        m_backColor = nullptr;
    }
    if (m_autoDepth) {
        m_autoDepth->Release();
        m_autoDepth = nullptr;
    }
    if (m_resolveRb) {
        g_GL.glDeleteRenderbuffers(1, &m_resolveRb);
        m_resolveRb = 0;
    }
}

void CGLDevice::SetDefaultStates()
{
    static const struct { uint32_t state, value; } defaults[] = {
        {D3DRS_ZENABLE, 0}, {D3DRS_FILLMODE, D3DFILL_SOLID}, {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
        {D3DRS_ZWRITEENABLE, 1}, {D3DRS_ALPHATESTENABLE, 0}, {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_ZERO}, {D3DRS_CULLMODE, D3DCULL_CCW}, {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRS_ALPHAREF, 0}, {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS}, {D3DRS_ALPHABLENDENABLE, 0},
        {D3DRS_FOGENABLE, 0}, {D3DRS_FOGCOLOR, 0}, {D3DRS_FOGTABLEMODE, D3DFOG_NONE},
        {D3DRS_FOGSTART, 0}, {D3DRS_FOGEND, 0x3F800000u}, {D3DRS_FOGDENSITY, 0x3F800000u},
        {D3DRS_RANGEFOGENABLE, 0}, {D3DRS_STENCILENABLE, 0}, {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
        {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP}, {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
        {D3DRS_STENCILFUNC, D3DCMP_ALWAYS}, {D3DRS_STENCILREF, 0}, {D3DRS_STENCILMASK, 0xFFFFFFFFu},
        {D3DRS_STENCILWRITEMASK, 0xFFFFFFFFu}, {D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu}, {D3DRS_LIGHTING, 1},
        {D3DRS_AMBIENT, 0}, {D3DRS_FOGVERTEXMODE, D3DFOG_NONE}, {D3DRS_COLORWRITEENABLE, 0xF},
        {D3DRS_BLENDFACTOR, 0xFFFFFFFFu},
    };
    std::memset(m_rs, 0, sizeof m_rs);
    if (m_pp.EnableAutoDepthStencil) m_rs[D3DRS_ZENABLE] = 1;
    for (const auto& d : defaults)
        if (!(d.state == D3DRS_ZENABLE && m_pp.EnableAutoDepthStencil)) m_rs[d.state] = d.value;
    for (const auto& d : defaults) ApplyRenderState(d.state, m_rs[d.state]);

    for (uint32_t s = 0; s < STAGES; ++s) {
        m_samp[s][D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
        m_samp[s][D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
        m_samp[s][D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
        m_samp[s][D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        m_samp[s][D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        ApplySampler(s, D3DSAMP_ADDRESSU);
        ApplySampler(s, D3DSAMP_ADDRESSV);
        ApplySampler(s, D3DSAMP_MAGFILTER);
        ApplySampler(s, D3DSAMP_MINFILTER);
        m_tss[s][D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        m_tss[s][D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        m_tss[s][D3DTSS_COLORARG2] = D3DTA_CURRENT;
        m_tss[s][D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        m_tss[s][D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        m_tss[s][D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        if (m_textures[s]) {
            m_textures[s]->Release();
            m_textures[s] = nullptr;
        }
        m_boundName[s] = ~0u;
        g_GL.glActiveTexture(GL_TEXTURE0 + s);
        g_GL.glDisable(GL_TEXTURE_2D);
        m_unitEnabled[s] = false;
        m_envDirty[s] = true;
    }
    m_texturingDirty = true;
    for (uint32_t i = 0; i < LIGHTS; ++i) {
        m_lightOn[i] = false;
        g_GL.glDisable(GL_LIGHT0 + i);
    }
    D3DMATERIAL9 material{};
    material.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    SetMaterial(&material);
    m_world = m_view = m_proj = GLDev_Identity();
    m_matricesDirty = m_viewChanged = m_lightsDirty = m_fogDirty = true;
    if (m_program) m_program->Release();
    m_program = nullptr;
    m_programDirty = true;
    m_fvf = 0;
    SetVertexDeclaration(nullptr);
    if (m_stream) m_stream->Release();
    m_stream = nullptr;
    m_arraysDirty = true;
    m_arrayBuffer = ~0u;
}

void CGLDevice::ApplyBlend()
{
    uint32_t src = m_rs[D3DRS_SRCBLEND], dst = m_rs[D3DRS_DESTBLEND];
    if (src == D3DBLEND_BOTHSRCALPHA) {
        src = D3DBLEND_SRCALPHA;
        dst = D3DBLEND_INVSRCALPHA;
    } else if (src == D3DBLEND_BOTHINVSRCALPHA) {
        src = D3DBLEND_INVSRCALPHA;
        dst = D3DBLEND_SRCALPHA;
    }
    g_GL.glBlendFunc(GLDev_BlendFactor(src), GLDev_BlendFactor(dst));
}

void CGLDevice::ApplyMasks()
{
    const uint32_t c = m_rs[D3DRS_COLORWRITEENABLE];
    g_GL.glColorMask((c & 1) != 0, (c & 2) != 0, (c & 4) != 0, (c & 8) != 0);
    g_GL.glDepthMask(m_rs[D3DRS_ZWRITEENABLE] != 0);
    g_GL.glStencilMask(m_rs[D3DRS_STENCILWRITEMASK]);
}

void CGLDevice::ApplyRenderState(uint32_t state, uint32_t v)
{
    switch (state) {
    case D3DRS_ZENABLE: v ? g_GL.glEnable(GL_DEPTH_TEST) : g_GL.glDisable(GL_DEPTH_TEST); break;
    case D3DRS_FILLMODE:
        g_GL.glPolygonMode(GL_FRONT_AND_BACK, v == D3DFILL_POINT ? GL_POINT : v == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL);
        break;
    case D3DRS_SHADEMODE: g_GL.glShadeModel(v == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH); break;
    case D3DRS_ZWRITEENABLE: g_GL.glDepthMask(v != 0); break;
    case D3DRS_ALPHATESTENABLE: v ? g_GL.glEnable(GL_ALPHA_TEST) : g_GL.glDisable(GL_ALPHA_TEST); break;
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND: ApplyBlend(); break;
    case D3DRS_CULLMODE:
        // With the upper-left origin GL decides facing in window space with
        // y down, as D3D does: counter-clockwise on screen is GL's front.
        if (v == D3DCULL_CW || v == D3DCULL_CCW) {
            g_GL.glEnable(GL_CULL_FACE);
            g_GL.glFrontFace(GL_CCW);
            g_GL.glCullFace(v == D3DCULL_CW ? GL_BACK : GL_FRONT);
        } else {
            g_GL.glDisable(GL_CULL_FACE);
        }
        break;
    case D3DRS_ZFUNC: g_GL.glDepthFunc(GLDev_Compare(v)); break;
    case D3DRS_ALPHAREF:
    case D3DRS_ALPHAFUNC:
        g_GL.glAlphaFunc(GLDev_Compare(m_rs[D3DRS_ALPHAFUNC]), static_cast<GLfloat>(m_rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
        break;
    case D3DRS_ALPHABLENDENABLE: v ? g_GL.glEnable(GL_BLEND) : g_GL.glDisable(GL_BLEND); break;
    case D3DRS_FOGENABLE:
    case D3DRS_FOGCOLOR:
    case D3DRS_FOGTABLEMODE:
    case D3DRS_FOGSTART:
    case D3DRS_FOGEND:
    case D3DRS_FOGDENSITY:
    case D3DRS_RANGEFOGENABLE:
    case D3DRS_FOGVERTEXMODE: m_fogDirty = true; break;
    case D3DRS_STENCILENABLE: v ? g_GL.glEnable(GL_STENCIL_TEST) : g_GL.glDisable(GL_STENCIL_TEST); break;
    case D3DRS_STENCILFAIL:
    case D3DRS_STENCILZFAIL:
    case D3DRS_STENCILPASS:
        g_GL.glStencilOp(GLDev_StencilOp(m_rs[D3DRS_STENCILFAIL]), GLDev_StencilOp(m_rs[D3DRS_STENCILZFAIL]),
                         GLDev_StencilOp(m_rs[D3DRS_STENCILPASS]));
        break;
    case D3DRS_STENCILFUNC:
    case D3DRS_STENCILREF:
    case D3DRS_STENCILMASK:
        g_GL.glStencilFunc(GLDev_Compare(m_rs[D3DRS_STENCILFUNC]), static_cast<GLint>(m_rs[D3DRS_STENCILREF]),
                           m_rs[D3DRS_STENCILMASK]);
        break;
    case D3DRS_STENCILWRITEMASK: g_GL.glStencilMask(v); break;
    case D3DRS_TEXTUREFACTOR:
        for (bool& d : m_envDirty) d = true;
        m_texturingDirty = true;
        break;
    case D3DRS_LIGHTING:
        v ? g_GL.glEnable(GL_LIGHTING) : g_GL.glDisable(GL_LIGHTING);
        m_lightsDirty = true;
        m_arraysDirty = true;   // colour material follows lighting and the vertex format
        break;
    case D3DRS_AMBIENT: {
        GLfloat c[4];
        GLDev_ColourToFloats(v, c);
        g_GL.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c);
        break;
    }
    case D3DRS_COLORWRITEENABLE: {
        g_GL.glColorMask((v & 1) != 0, (v & 2) != 0, (v & 4) != 0, (v & 8) != 0);
        break;
    }
    case D3DRS_BLENDFACTOR: {
        GLfloat c[4];
        GLDev_ColourToFloats(v, c);
        g_GL.glBlendColor(c[0], c[1], c[2], c[3]);
        break;
    }
    default: break;
    }
}

HRESULT CGLDevice::SetRenderState(D3DRENDERSTATETYPE state, uint32_t value)
{
    if (state >= D3DRS_MAX) return D3DERR_INVALIDCALL;
    if (m_rs[state] == value) return D3D_OK;
    m_rs[state] = value;
    ApplyRenderState(state, value);
    return D3D_OK;
}

void CGLDevice::ApplySampler(uint32_t stage, uint32_t type)
{
    const GLuint s = m_samplers[stage];
    const uint32_t* st = m_samp[stage];
    switch (type) {
    case D3DSAMP_ADDRESSU: g_GL.glSamplerParameteri(s, GL_TEXTURE_WRAP_S, static_cast<GLint>(GLDev_Address(st[type]))); break;
    case D3DSAMP_ADDRESSV: g_GL.glSamplerParameteri(s, GL_TEXTURE_WRAP_T, static_cast<GLint>(GLDev_Address(st[type]))); break;
    case D3DSAMP_MAGFILTER:
        g_GL.glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, st[type] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
        break;
    case D3DSAMP_MINFILTER:
    case D3DSAMP_MIPFILTER:
        // Textures of the device have one level, so the mip filter has no
        // level to choose between.
        g_GL.glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER,
                                 st[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
        break;
    default: break;
    }
}

HRESULT CGLDevice::SetSamplerState(uint32_t stage, D3DSAMPLERSTATETYPE type, uint32_t value)
{
    if (stage >= STAGES || type >= D3DSAMP_MAX) return D3DERR_INVALIDCALL;
    if (m_samp[stage][type] == value) return D3D_OK;
    m_samp[stage][type] = value;
    ApplySampler(stage, type);
    return D3D_OK;
}

HRESULT CGLDevice::SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value)
{
    if (stage >= STAGES || type >= D3DTSS_MAX) return D3DERR_INVALIDCALL;
    if (m_tss[stage][type] == value) return D3D_OK;
    m_tss[stage][type] = value;
    m_envDirty[stage] = true;
    m_texturingDirty = true;
    return D3D_OK;
}

HRESULT CGLDevice::SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture)
{
    if (stage >= STAGES) return D3DERR_INVALIDCALL;
    CGLTexture* t = static_cast<CGLTexture*>(texture);
    if (m_textures[stage] == t) return D3D_OK;
    if (t) t->AddRef();
    if (m_textures[stage]) m_textures[stage]->Release();
    m_textures[stage] = t;
    m_texturingDirty = true;
    return D3D_OK;
}

HRESULT CGLDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    if (!matrix) return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_WORLD: m_world = *matrix; break;
    case D3DTS_VIEW:
        m_view = *matrix;
        m_viewChanged = true;
        break;
    case D3DTS_PROJECTION:
        m_proj = *matrix;
        m_fogDirty = true;
        break;
    default: return D3D_OK;   // texture transforms are not used by the runner
    }
    m_matricesDirty = true;
    return D3D_OK;
}

HRESULT CGLDevice::SetLight(uint32_t index, const D3DLIGHT9* light)
{
    if (index >= LIGHTS || !light) return D3DERR_INVALIDCALL;
    m_lights[index] = *light;
    m_lightsDirty = true;
    return D3D_OK;
}

HRESULT CGLDevice::LightEnable(uint32_t index, int32_t enable)
{
    if (index >= LIGHTS) return D3DERR_INVALIDCALL;
    m_lightOn[index] = enable != 0;
    enable ? g_GL.glEnable(GL_LIGHT0 + index) : g_GL.glDisable(GL_LIGHT0 + index);
    m_lightsDirty = true;
    return D3D_OK;
}

HRESULT CGLDevice::SetMaterial(const D3DMATERIAL9* m)
{
    if (!m) return D3DERR_INVALIDCALL;
    g_GL.glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &m->Ambient.r);
    g_GL.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &m->Diffuse.r);
    // Specular lighting is off in the device's defaults and never switched on.
    static const GLfloat none[4] = {0, 0, 0, 1};
    g_GL.glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    g_GL.glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &m->Emissive.r);
    return D3D_OK;
}

HRESULT CGLDevice::GetRenderTarget(uint32_t index, IDirect3DSurface9** surface)
{
    if (!surface || index >= TARGETS) return D3DERR_INVALIDCALL;
    *surface = m_targets[index];
    if (!*surface) return D3DERR_NOTAVAILABLE;
    m_targets[index]->AddRef();
    return D3D_OK;
}

HRESULT CGLDevice::SetRenderTarget(uint32_t index, IDirect3DSurface9* surface)
{
    if (index >= TARGETS || (index == 0 && !surface)) return D3DERR_INVALIDCALL;
    CGLSurface* s = static_cast<CGLSurface*>(surface);
    if (s && s->kind != SURF_COLOR_RB && s->kind != SURF_TEXTURE) return D3DERR_INVALIDCALL;
    if (s) s->AddRef();
    if (m_targets[index]) m_targets[index]->Release();
    m_targets[index] = s;
    m_fboDirty = true;
    if (index == 0) {
        // Setting target 0 makes the viewport its whole area.
        D3DVIEWPORT9 vp{0, 0, s->width, s->height, 0.0f, 1.0f};
        SetViewport(&vp);
    }
    return D3D_OK;
}

HRESULT CGLDevice::GetDepthStencilSurface(IDirect3DSurface9** surface)
{
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = m_depth;
    if (!m_depth) return D3DERR_NOTAVAILABLE;
    m_depth->AddRef();
    return D3D_OK;
}

HRESULT CGLDevice::SetDepthStencilSurface(IDirect3DSurface9* surface)
{
    CGLSurface* s = static_cast<CGLSurface*>(surface);
    if (s && s->kind != SURF_DEPTH_RB) return D3DERR_INVALIDCALL;
    if (s) s->AddRef();
    if (m_depth) m_depth->Release();
    m_depth = s;
    m_fboDirty = true;
    return D3D_OK;
}

void CGLDevice::BindFramebuffer()
{
    if (!m_fboDirty) return;
    m_fboDirty = false;
    // Whether a bound texture is also a target may have changed.
    m_texturingDirty = true;
    GLenum buffers[TARGETS];
    GLsizei count = 0;
    for (uint32_t i = 0; i < TARGETS; ++i) {
        CGLSurface* t = m_targets[i];
        GLuint key = t ? (t->name | (t->kind == SURF_TEXTURE ? 0x80000000u : 0)) : 0;
        if (m_attached[i] != key) {
            m_attached[i] = key;
            if (!t)
                g_GL.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_RENDERBUFFER, 0);
            else if (t->kind == SURF_TEXTURE)
                g_GL.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, t->name, 0);
            else
                g_GL.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_RENDERBUFFER, t->name);
        }
        buffers[i] = t ? GL_COLOR_ATTACHMENT0 + i : GL_NONE;
        if (t) count = static_cast<GLsizei>(i + 1);
    }
    const bool stencil = m_depth && Format_HasStencil(m_depth->format);
    GLuint depthKey = m_depth ? m_depth->name | (stencil ? 0 : 0x80000000u) : 0;
    if (m_attachedDepth != depthKey) {
        m_attachedDepth = depthKey;
        if (stencil) {
            g_GL.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth->name);
        } else {
            g_GL.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
            if (m_depth)
                g_GL.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth->name);
        }
    }
    if (count <= 1) {
        g_GL.glDrawBuffer(GL_COLOR_ATTACHMENT0);
    } else {
        g_GL.glDrawBuffers(count, buffers);
    }
}

HRESULT CGLDevice::SetViewport(const D3DVIEWPORT9* vp)
{
    if (!vp) return D3DERR_INVALIDCALL;
    m_viewport = *vp;
    // With the upper-left origin, framebuffer rows count from the top, as
    // D3D's viewport does.
    g_GL.glViewport(static_cast<GLint>(vp->X), static_cast<GLint>(vp->Y), static_cast<GLsizei>(vp->Width),
                    static_cast<GLsizei>(vp->Height));
    g_GL.glDepthRange(vp->MinZ, vp->MaxZ);
    return D3D_OK;
}

HRESULT CGLDevice::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, uint32_t colour, float z,
                         uint32_t stencil)
{
    if (Port_D3D9_Faults().lost) return D3D_OK;
    BindFramebuffer();
    GLbitfield bits = 0;
    if (flags & D3DCLEAR_TARGET) {
        GLfloat c[4];
        GLDev_ColourToFloats(colour, c);
        g_GL.glClearColor(c[0], c[1], c[2], c[3]);
        g_GL.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & D3DCLEAR_ZBUFFER) && m_depth) {
        g_GL.glClearDepth(z);
        g_GL.glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & D3DCLEAR_STENCIL) && m_depth && Format_HasStencil(m_depth->format)) {
        g_GL.glClearStencil(static_cast<GLint>(stencil));
        g_GL.glStencilMask(0xFFFFFFFFu);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits) {
        g_GL.glEnable(GL_SCISSOR_TEST);
        const int32_t vx0 = static_cast<int32_t>(m_viewport.X), vy0 = static_cast<int32_t>(m_viewport.Y);
        const int32_t vx1 = vx0 + static_cast<int32_t>(m_viewport.Width);
        const int32_t vy1 = vy0 + static_cast<int32_t>(m_viewport.Height);
        if (count == 0 || !rects) {
            g_GL.glScissor(vx0, vy0, vx1 - vx0, vy1 - vy0);
            g_GL.glClear(bits);
        } else {
            for (uint32_t i = 0; i < count; ++i) {
                int32_t x0 = rects[i].x1 > vx0 ? rects[i].x1 : vx0, y0 = rects[i].y1 > vy0 ? rects[i].y1 : vy0;
                int32_t x1 = rects[i].x2 < vx1 ? rects[i].x2 : vx1, y1 = rects[i].y2 < vy1 ? rects[i].y2 : vy1;
                if (x1 <= x0 || y1 <= y0) continue;
                g_GL.glScissor(x0, y0, x1 - x0, y1 - y0);
                g_GL.glClear(bits);
            }
        }
        g_GL.glDisable(GL_SCISSOR_TEST);
        ApplyMasks();
    }
    return D3D_OK;
}

HRESULT CGLDevice::SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset, uint32_t stride)
{
    if (stream != 0) return D3DERR_INVALIDCALL;
    CGLVertexBuffer* vb = static_cast<CGLVertexBuffer*>(buffer);
    if (vb != m_stream) {
        if (vb) vb->AddRef();
        if (m_stream) m_stream->Release();
        m_stream = vb;
        m_arraysDirty = true;
    }
    if (offset != m_streamOffset || stride != m_streamStride) {
        m_streamOffset = offset;
        m_streamStride = stride;
        m_arraysDirty = true;
    }
    return D3D_OK;
}

void CGLDevice::ApplyStageEnv(uint32_t s)
{
    const uint32_t* t = m_tss[s];
    auto setup = [&](uint32_t op, uint32_t arg1, uint32_t arg2, GLenum combine, GLenum src0, GLenum src1,
                     GLenum operand0, GLenum operand1, GLenum operandKind, GLenum scale) {
        GLenum mode = GL_MODULATE;
        GLenum a0 = GLDev_TextureArg(arg1), a1 = GLDev_TextureArg(arg2);
        GLfloat factor = 1.0f;
        switch (op) {
        case D3DTOP_SELECTARG1: mode = GL_REPLACE; break;
        case D3DTOP_SELECTARG2: mode = GL_REPLACE; a0 = a1; break;
        case D3DTOP_MODULATE2X: factor = 2.0f; break;
        case D3DTOP_MODULATE4X: factor = 4.0f; break;
        case D3DTOP_ADD: mode = GL_ADD; break;
        case D3DTOP_ADDSIGNED: mode = GL_ADD_SIGNED; break;
        case D3DTOP_SUBTRACT: mode = GL_SUBTRACT; break;
        case D3DTOP_DISABLE: mode = GL_REPLACE; a0 = GL_PREVIOUS; break;
        default: break;
        }
        g_GL.glTexEnvi(GL_TEXTURE_ENV, combine, static_cast<GLint>(mode));
        g_GL.glTexEnvi(GL_TEXTURE_ENV, src0, static_cast<GLint>(a0));
        g_GL.glTexEnvi(GL_TEXTURE_ENV, src1, static_cast<GLint>(a1));
        g_GL.glTexEnvi(GL_TEXTURE_ENV, operand0, static_cast<GLint>(operandKind));
        g_GL.glTexEnvi(GL_TEXTURE_ENV, operand1, static_cast<GLint>(operandKind));
        g_GL.glTexEnvf(GL_TEXTURE_ENV, scale, factor);
    };
    g_GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    setup(t[D3DTSS_COLOROP], t[D3DTSS_COLORARG1], t[D3DTSS_COLORARG2], GL_COMBINE_RGB, GL_SRC0_RGB, GL_SRC1_RGB,
          GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_SRC_COLOR, GL_RGB_SCALE);
    setup(t[D3DTSS_ALPHAOP], t[D3DTSS_ALPHAARG1], t[D3DTSS_ALPHAARG2], GL_COMBINE_ALPHA, GL_SRC0_ALPHA,
          GL_SRC1_ALPHA, GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_SRC_ALPHA, GL_ALPHA_SCALE);
    GLfloat factor[4];
    GLDev_ColourToFloats(m_rs[D3DRS_TEXTUREFACTOR], factor);
    g_GL.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
}

GLuint CGLDevice::SampledName(uint32_t stage, CGLTexture* tex)
{
    bool target = false;
    for (uint32_t i = 0; i < TARGETS; ++i)
        if (tex->name && m_attached[i] == (tex->name | 0x80000000u)) target = true;
    if (!target) return tex->name;
    SFormat f;
    if (!Format_Get(tex->format, &f)) return tex->name;
    g_GL.glActiveTexture(GL_TEXTURE0 + stage);
    if (!m_targetCopy || m_targetCopyWidth != tex->width || m_targetCopyHeight != tex->height ||
        m_targetCopyFormat != tex->format) {
        if (!m_targetCopy) g_GL.glGenTextures(1, &m_targetCopy);
        g_GL.glBindTexture(GL_TEXTURE_2D, m_targetCopy);
        g_GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        g_GL.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.internalFormat), static_cast<GLsizei>(tex->width),
                          static_cast<GLsizei>(tex->height), 0, f.format, f.type, nullptr);
        m_targetCopyWidth = tex->width;
        m_targetCopyHeight = tex->height;
        m_targetCopyFormat = tex->format;
        m_boundName[stage] = m_targetCopy;
    }
    const GLint w = static_cast<GLint>(tex->width), h = static_cast<GLint>(tex->height);
    g_GL.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFbo);
    g_GL.glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    g_GL.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex->name, 0);
    g_GL.glReadBuffer(GL_COLOR_ATTACHMENT0);
    g_GL.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_drawFbo);
    g_GL.glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    g_GL.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_targetCopy, 0);
    g_GL.glDrawBuffer(GL_COLOR_ATTACHMENT0);
    g_GL.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    RestoreFramebuffer();
    m_sampledTarget = true;
    return m_targetCopy;
}

void CGLDevice::PrepareTexturing()
{
    m_texturingDirty = false;
    m_sampledTarget = false;
    // Every stage's texture is bound to its unit; the fixed-function pipeline
    // enables units up to the first disabled stage, while a program reads
    // whichever units its samplers were given.
    bool cascadeOff = false;
    for (uint32_t s = 0; s < STAGES; ++s) {
        if (m_tss[s][D3DTSS_COLOROP] == D3DTOP_DISABLE) cascadeOff = true;
        CGLTexture* tex = m_textures[s];
        const GLuint name = tex ? SampledName(s, tex) : 0;
        const bool on = !m_program && !cascadeOff && tex != nullptr;
        if (on == m_unitEnabled[s] && m_boundName[s] == name && !(on && m_envDirty[s])) continue;
        g_GL.glActiveTexture(GL_TEXTURE0 + s);
        if (on != m_unitEnabled[s]) {
            on ? g_GL.glEnable(GL_TEXTURE_2D) : g_GL.glDisable(GL_TEXTURE_2D);
            m_unitEnabled[s] = on;
        }
        if (m_boundName[s] != name) {
            g_GL.glBindTexture(GL_TEXTURE_2D, name);
            m_boundName[s] = name;
        }
        if (on && m_envDirty[s]) {
            ApplyStageEnv(s);
            m_envDirty[s] = false;
        }
    }
}

void CGLDevice::DescribeArrays(uint32_t base, SArrayElement (&out)[ATTRIB_LOCATIONS]) const
{
    for (SArrayElement& e : out) e = SArrayElement{};
    if (m_decl) {
        for (const D3DVERTEXELEMENT9& d : m_decl->elements) {
            GLuint slot;
            switch (d.Usage) {
            case D3DDECLUSAGE_POSITION: slot = d.UsageIndex == 0 ? ATTRIB_POSITION : ATTRIB_LOCATIONS; break;
            case D3DDECLUSAGE_COLOR: slot = d.UsageIndex == 0 ? ATTRIB_COLOUR : ATTRIB_LOCATIONS; break;
            case D3DDECLUSAGE_NORMAL: slot = d.UsageIndex == 0 ? ATTRIB_NORMAL : ATTRIB_LOCATIONS; break;
            case D3DDECLUSAGE_TEXCOORD:
                slot = d.UsageIndex == 0 ? ATTRIB_TEXCOORD
                       : d.UsageIndex <= ATTRIB_EXTRA_TEXCOORDS ? ATTRIB_COUNT + d.UsageIndex - 1
                                                                : ATTRIB_LOCATIONS;
                break;
            default: slot = ATTRIB_LOCATIONS; break;   // no location reads it
            }
            if (slot >= ATTRIB_LOCATIONS) continue;
            SArrayElement& e = out[slot];
            e.on = true;
            e.offset = base + d.Offset;
            switch (d.Type) {
            case D3DDECLTYPE_D3DCOLOR: e.size = GL_BGRA; e.type = GL_UNSIGNED_BYTE; e.normalised = GL_TRUE; break;
            case D3DDECLTYPE_UBYTE4: e.size = 4; e.type = GL_UNSIGNED_BYTE; e.normalised = GL_FALSE; break;
            default: e.size = d.Type + 1; e.type = GL_FLOAT; e.normalised = GL_FALSE; break;
            }
        }
        return;
    }
    const uint32_t fvf = m_fvf;
    const bool rhw = (fvf & D3DFVF_XYZRHW) != 0;
    const bool normal = (fvf & D3DFVF_NORMAL) != 0;
    const bool diffuse = (fvf & D3DFVF_DIFFUSE) != 0;
    const uintptr_t positionAt = base;
    const uintptr_t normalAt = positionAt + (rhw ? 16 : 12);
    const uintptr_t diffuseAt = normalAt + (normal ? 12 : 0);
    const uintptr_t texAt = diffuseAt + (diffuse ? 4 : 0) + ((fvf & D3DFVF_SPECULAR) ? 4 : 0);
    out[ATTRIB_POSITION] = SArrayElement{true, rhw ? 4 : 3, GL_FLOAT, GL_FALSE, positionAt};
    if (normal) out[ATTRIB_NORMAL] = SArrayElement{true, 3, GL_FLOAT, GL_FALSE, normalAt};
    // ARGB words are B, G, R, A in memory: the BGRA colour array.
    if (diffuse) out[ATTRIB_COLOUR] = SArrayElement{true, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, diffuseAt};
    if (((fvf >> 8) & 0xF) >= 1) out[ATTRIB_TEXCOORD] = SArrayElement{true, 2, GL_FLOAT, GL_FALSE, texAt};
}

void CGLDevice::PrepareArrays()
{
    m_arraysDirty = false;
    const uint32_t fvf = m_fvf;
    const uint32_t stride = m_streamStride;
    const GLuint buffer = m_stream ? m_stream->name : 0;
    const uint32_t base = stride ? m_streamOffset % stride : m_streamOffset;
    const bool lighting = m_rs[D3DRS_LIGHTING] != 0;
    const bool program = m_program != nullptr;
    SArrayElement el[ATTRIB_LOCATIONS];
    DescribeArrays(base, el);
    // The fixed-function arrays take what their calls accept.
    const SArrayElement& pos = el[ATTRIB_POSITION];
    const SArrayElement& col = el[ATTRIB_COLOUR];
    const SArrayElement& nrm = el[ATTRIB_NORMAL];
    const SArrayElement& tx = el[ATTRIB_TEXCOORD];
    const bool position = pos.on && pos.size >= 2;
    const bool diffuse = col.on && (col.size == GL_BGRA || col.size >= 3);
    const bool normal = nrm.on && nrm.size == 3 && nrm.type == GL_FLOAT;
    const bool tex = tx.on;
    // Vertex colours stand in for the material's diffuse colour when lit.
    const bool colourMaterial = lighting && diffuse && !program;
    if (buffer == m_arrayBuffer && base == m_arrayBase && fvf == m_arrayFvf && stride == m_arrayStride &&
        program == m_arrayProgram && colourMaterial == m_colourMaterial && m_declSerial == m_arrayDeclSerial)
        return;
    m_arrayBuffer = buffer;
    m_arrayBase = base;
    m_arrayFvf = fvf;
    m_arrayDeclSerial = m_declSerial;
    m_arrayStride = stride;
    m_arrayProgram = program;
    m_colourMaterial = colourMaterial;

    g_GL.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei st = static_cast<GLsizei>(stride);
    auto at = [](uintptr_t offset) { return reinterpret_cast<const void*>(offset); };

    if (position) {
        g_GL.glEnableClientState(GL_VERTEX_ARRAY);
        g_GL.glVertexPointer(pos.size, pos.type, st, at(pos.offset));
    } else {
        g_GL.glDisableClientState(GL_VERTEX_ARRAY);
    }
    if (normal) g_GL.glNormalPointer(GL_FLOAT, st, at(nrm.offset));
    if (normal != m_normalArray) {
        normal ? g_GL.glEnableClientState(GL_NORMAL_ARRAY) : g_GL.glDisableClientState(GL_NORMAL_ARRAY);
        m_normalArray = normal;
    }
    if (diffuse) g_GL.glColorPointer(col.size, col.type, st, at(col.offset));
    if (diffuse != m_colourArray) {
        diffuse ? g_GL.glEnableClientState(GL_COLOR_ARRAY) : g_GL.glDisableClientState(GL_COLOR_ARRAY);
        m_colourArray = diffuse;
    }
    if (!diffuse) g_GL.glColor4ub(255, 255, 255, 255);
    if (colourMaterial) {
        g_GL.glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        g_GL.glEnable(GL_COLOR_MATERIAL);
    } else {
        g_GL.glDisable(GL_COLOR_MATERIAL);
    }
    g_GL.glClientActiveTexture(GL_TEXTURE0);
    if (tex) g_GL.glTexCoordPointer(tx.size, tx.type, st, at(tx.offset));
    if (tex != m_texArray) {
        tex ? g_GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY) : g_GL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        m_texArray = tex;
    }

    // A program reads the same elements through its attribute locations;
    // without one the generic arrays stay off (array 0 would stand in for
    // the vertex position of the fixed-function pipeline).
    for (GLuint a = 0; a < ATTRIB_LOCATIONS; ++a) {
        const bool want = program && el[a].on;
        if (want) g_GL.glVertexAttribPointer(a, el[a].size, el[a].type, el[a].normalised, st, at(el[a].offset));
        if (want == m_attribOn[a]) continue;
        want ? g_GL.glEnableVertexAttribArray(a) : g_GL.glDisableVertexAttribArray(a);
        m_attribOn[a] = want;
    }
}

HRESULT CGLDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration)
{
    CD3D9Declaration* d = static_cast<CD3D9Declaration*>(declaration);
    if (d == m_decl) return D3D_OK;
    if (d) d->AddRef();
    if (m_decl) m_decl->Release();
    m_decl = d;
    ++m_declSerial;
    if (d) m_fvf = 0;
    m_arraysDirty = true;
    return D3D_OK;
}

void CGLDevice::PrepareLights()
{
    m_lightsDirty = false;
    // Positions are given in world space: GL takes them through the
    // modelview matrix current when they are set, so set them under the view.
    g_GL.glMatrixMode(GL_MODELVIEW);
    g_GL.glLoadMatrixf(&m_view.m[0][0]);
    for (uint32_t i = 0; i < LIGHTS; ++i) {
        if (!m_lightOn[i]) continue;
        const D3DLIGHT9& l = m_lights[i];
        const GLenum light = GL_LIGHT0 + i;
        g_GL.glLightfv(light, GL_DIFFUSE, &l.Diffuse.r);
        g_GL.glLightfv(light, GL_AMBIENT, &l.Ambient.r);
        static const GLfloat none[4] = {0, 0, 0, 1};
        g_GL.glLightfv(light, GL_SPECULAR, none);
        GLfloat pos[4];
        if (l.Type == D3DLIGHT_DIRECTIONAL) {
            // D3D gives the direction the light travels; GL the way towards it.
            pos[0] = -l.Direction.x;
            pos[1] = -l.Direction.y;
            pos[2] = -l.Direction.z;
            pos[3] = 0.0f;
            g_GL.glLightf(light, GL_CONSTANT_ATTENUATION, 1.0f);
            g_GL.glLightf(light, GL_LINEAR_ATTENUATION, 0.0f);
            g_GL.glLightf(light, GL_QUADRATIC_ATTENUATION, 0.0f);
        } else {
            pos[0] = l.Position.x;
            pos[1] = l.Position.y;
            pos[2] = l.Position.z;
            pos[3] = 1.0f;
            g_GL.glLightf(light, GL_CONSTANT_ATTENUATION, l.Attenuation0);
            g_GL.glLightf(light, GL_LINEAR_ATTENUATION, l.Attenuation1);
            g_GL.glLightf(light, GL_QUADRATIC_ATTENUATION, l.Attenuation2);
        }
        g_GL.glLightfv(light, GL_POSITION, pos);
    }
    m_matricesDirty = true;   // the modelview must be world x view again
}

void CGLDevice::PrepareFog()
{
    m_fogDirty = false;
    const uint32_t table = m_rs[D3DRS_FOGTABLEMODE], vertex = m_rs[D3DRS_FOGVERTEXMODE];
    const uint32_t mode = table != D3DFOG_NONE ? table : vertex;
    if (!m_rs[D3DRS_FOGENABLE] || mode == D3DFOG_NONE) {
        g_GL.glDisable(GL_FOG);
        return;
    }
    g_GL.glEnable(GL_FOG);
    g_GL.glFogi(GL_FOG_MODE, mode == D3DFOG_EXP ? GL_EXP : mode == D3DFOG_EXP2 ? GL_EXP2 : GL_LINEAR);
    float start = GLDev_Float(m_rs[D3DRS_FOGSTART]), end = GLDev_Float(m_rs[D3DRS_FOGEND]);
    const auto& p = m_proj.m;
    const bool ortho = p[0][3] == 0.0f && p[1][3] == 0.0f && p[2][3] == 0.0f && p[3][3] == 1.0f;
    if (table != D3DFOG_NONE && ortho && p[2][2] != 0.0f) {
        // Table fog of an orthographic projection is given in depth (0..1):
        // turn it back into view distance.
        start = (start - p[3][2]) / p[2][2];
        end = (end - p[3][2]) / p[2][2];
    }
    g_GL.glFogf(GL_FOG_START, start);
    g_GL.glFogf(GL_FOG_END, end);
    g_GL.glFogf(GL_FOG_DENSITY, GLDev_Float(m_rs[D3DRS_FOGDENSITY]));
    GLfloat c[4];
    GLDev_ColourToFloats(m_rs[D3DRS_FOGCOLOR], c);
    g_GL.glFogfv(GL_FOG_COLOR, c);
}

void CGLDevice::PrepareDraw()
{
    BindFramebuffer();
    if (m_programDirty) {
        m_programDirty = false;
        g_GL.glUseProgram(m_program ? m_program->name : 0);
        m_arraysDirty = true;
        m_texturingDirty = true;
    }
    if (m_rs[D3DRS_LIGHTING] && (m_lightsDirty || m_viewChanged)) PrepareLights();
    if (m_matricesDirty) {
        m_matricesDirty = false;
        m_viewChanged = false;
        g_GL.glMatrixMode(GL_PROJECTION);
        g_GL.glLoadMatrixf(&m_proj.m[0][0]);
        g_GL.glMatrixMode(GL_MODELVIEW);
        D3DMATRIX wv = GLDev_Multiply(m_world, m_view);
        g_GL.glLoadMatrixf(&wv.m[0][0]);
    }
    if (m_fogDirty) PrepareFog();
    if (m_texturingDirty) PrepareTexturing();
    if (m_arraysDirty) PrepareArrays();
}

HRESULT CGLDevice::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t count)
{
    if (!m_stream || m_streamStride == 0) return D3DERR_INVALIDCALL;
    if (Port_D3D9_Faults().lost || count == 0) return D3D_OK;
    GLenum mode;
    uint32_t vertices;
    switch (type) {
    case D3DPT_POINTLIST: mode = GL_POINTS; vertices = count; break;
    case D3DPT_LINELIST: mode = GL_LINES; vertices = count * 2; break;
    case D3DPT_LINESTRIP: mode = GL_LINE_STRIP; vertices = count + 1; break;
    case D3DPT_TRIANGLELIST: mode = GL_TRIANGLES; vertices = count * 3; break;
    case D3DPT_TRIANGLESTRIP: mode = GL_TRIANGLE_STRIP; vertices = count + 2; break;
    case D3DPT_TRIANGLEFAN: mode = GL_TRIANGLE_FAN; vertices = count + 2; break;
    default: return D3DERR_INVALIDCALL;
    }
    PrepareDraw();
    const uint32_t first = m_streamOffset / m_streamStride + startVertex;
    g_GL.glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(vertices));
    m_stream->lastUse = serial;
    // A sampled target has changed: the next draw takes a fresh copy.
    if (m_sampledTarget) m_texturingDirty = true;
    return D3D_OK;
}

HRESULT CGLDevice::DoPresent()
{
    if (!nullSink && m_window) {
        const GLint w = static_cast<GLint>(m_backColor->width), h = static_cast<GLint>(m_backColor->height);
        g_GL.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFbo);
        g_GL.glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_backColor->name);
        if (m_backColor->samples) {
            g_GL.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
            g_GL.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            g_GL.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolveFbo);
        }
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(m_window, &dw, &dh);
        g_GL.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The one flip: our top row is first in memory, the window's last.
        g_GL.glBlitFramebuffer(0, 0, w, h, 0, dh, dw, 0, GL_COLOR_BUFFER_BIT,
                               (dw == w && dh == h) ? GL_NEAREST : GL_LINEAR);
        SDL_GL_SwapWindow(m_window);
        g_GL.glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    }
    // One frame in flight: wait for the previous frame before going on.
    if (m_frameFence) {
        g_GL.glClientWaitSync(m_frameFence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        g_GL.glDeleteSync(m_frameFence);
        completedSerial = serial - 1;
    }
    m_frameFence = g_GL.glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    ++serial;
    return D3D_OK;
}

HRESULT CGLDevice::DoReset(D3DPRESENT_PARAMETERS* pp)
{
    if (pp->BackBufferWidth == 0 || pp->BackBufferHeight == 0) return D3DERR_INVALIDCALL;
    WaitIdle();
    m_pp = *pp;
    if (m_window && !nullSink) {
        SDL_SetWindowFullscreen(m_window, pp->Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_GL_SetSwapInterval(pp->PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    }
    for (CGLSurface*& t : m_targets)
        if (t) { t->Release(); t = nullptr; }
    if (m_depth) { m_depth->Release(); m_depth = nullptr; }
    DestroyBackBuffer();
    g_GL.glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    CreateBackBuffer(*pp);
    SetDefaultStates();
    return D3D_OK;
}

HRESULT CGLDevice::GetDeviceCaps(D3DCAPS9* caps)
{
    std::memset(caps, 0, sizeof *caps);
    GLint maxTexture = 0, maxBuffers = 0;
    g_GL.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    g_GL.glGetIntegerv(GL_MAX_DRAW_BUFFERS, &maxBuffers);
    caps->DeviceType = D3DDEVTYPE_HAL;
    caps->RasterCaps = D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_FOGRANGE;
    caps->MaxTextureWidth = caps->MaxTextureHeight = static_cast<uint32_t>(maxTexture);
    caps->MaxSimultaneousTextures = STAGES;
    caps->MaxActiveLights = LIGHTS;
    caps->MaxPrimitiveCount = 0xFFFFFF;
    caps->NumSimultaneousRTs = static_cast<uint32_t>(maxBuffers < static_cast<GLint>(TARGETS) ? maxBuffers : TARGETS);
    caps->VertexShaderVersion = D3DVS_VERSION(3, 0);
    caps->PixelShaderVersion = D3DPS_VERSION(3, 0);
    caps->NumberOfAdaptersInGroup = 1;
    return D3D_OK;
}

// ---- The interface object ---------------------------------------------------------------

class CGLInterface final : public IDirect3D9 {
public:
    explicit CGLInterface(bool nullSink) : m_null(nullSink) {}
    uint32_t GetAdapterCount() override
    {
        if (m_null) return 1;
        SPortDisplaySettings s;
        uint32_t n = 0;
        while (Port_Display_EnumSettings(n, -1, &s)) ++n;
        return n ? n : 1;
    }
    HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t, D3DADAPTER_IDENTIFIER9* id) override
    {
        if (adapter >= GetAdapterCount() || !id) return D3DERR_INVALIDCALL;
        std::memset(id, 0, sizeof *id);
        std::strcpy(id->Driver, "opengl");
        // A fixed description: the renderer's own name could hold a vendor
        // name that the runner treats as needing its slow workarounds.
        std::strcpy(id->Description, "Loomcraft OpenGL 4.5 device");
        std::snprintf(id->DeviceName, sizeof id->DeviceName, "DISPLAY%u", adapter + 1);
        return D3D_OK;
    }
    HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) override
    {
        if (adapter >= GetAdapterCount() || type != D3DDEVTYPE_HAL || !caps) return D3DERR_INVALIDCALL;
        std::memset(caps, 0, sizeof *caps);
        caps->DeviceType = D3DDEVTYPE_HAL;
        caps->AdapterOrdinal = adapter;
        caps->MasterAdapterOrdinal = adapter;
        caps->RasterCaps = D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_FOGRANGE;
        caps->MaxTextureWidth = caps->MaxTextureHeight = 8192;
        caps->MaxSimultaneousTextures = STAGES;
        caps->MaxActiveLights = LIGHTS;
        caps->NumSimultaneousRTs = TARGETS;
        caps->VertexShaderVersion = D3DVS_VERSION(3, 0);
        caps->PixelShaderVersion = D3DPS_VERSION(3, 0);
        caps->NumberOfAdaptersInGroup = 1;
        return D3D_OK;
    }
    HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) override
    {
        SPortDisplaySettings s{0, 0, 640, 480, 32, 60};
        if (!m_null && !Port_Display_EnumSettings(adapter, -1, &s)) return D3DERR_INVALIDCALL;
        *mode = D3DDISPLAYMODE{static_cast<uint32_t>(s.width), static_cast<uint32_t>(s.height),
                               static_cast<uint32_t>(s.refreshRate), D3DFMT_X8R8G8B8};
        return D3D_OK;
    }
    HRESULT CheckDeviceMultiSampleType(uint32_t, D3DDEVTYPE, D3DFORMAT, int32_t, D3DMULTISAMPLE_TYPE samples,
                                       uint32_t*) override
    {
        // 2x and 4x are what every GL 4.5 implementation offers (llvmpipe too).
        return (samples == 0 || samples == 2 || samples == 4) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, HWND window, uint32_t, D3DPRESENT_PARAMETERS* pp,
                         IDirect3DDevice9** device) override
    {
        if (!device) return D3DERR_INVALIDCALL;
        *device = nullptr;
        if (Port_D3D9_TakeFault(Port_D3D9_Faults().createDeviceFailures)) return D3DERR_NOTAVAILABLE;
        if (!pp || type != D3DDEVTYPE_HAL || adapter >= GetAdapterCount() || pp->BackBufferWidth == 0 ||
            pp->BackBufferHeight == 0 || g_device)
            return D3DERR_INVALIDCALL;
        if (m_null) {
            GLFunctions_LoadNull();
            *device = new CGLDevice(nullptr, nullptr, true, *pp);
            return D3D_OK;
        }
        SDL_Window* sdlWindow = static_cast<SDL_Window*>(window ? window : pp->hDeviceWindow);
        if (!sdlWindow) return D3DERR_INVALIDCALL;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
        if (!context) return D3DERR_NOTAVAILABLE;
        SDL_GL_MakeCurrent(sdlWindow, context);
        const char* missing = nullptr;
        if (!GLFunctions_Load(&missing)) {
            std::fprintf(stderr, "OpenGL entry point missing: %s\n", missing);
            SDL_GL_DeleteContext(context);
            return D3DERR_NOTAVAILABLE;
        }
        *device = new CGLDevice(sdlWindow, context, false, *pp);
        return D3D_OK;
    }

private:
    bool m_null;
};

} // namespace

IDirect3D9* D3D9GL_CreateInterface(bool nullSink) { return new gldev::CGLInterface(nullSink); }
