// Resources of the device over OpenGL: vertex buffers, textures of every
// format the runner uses (block-compressed ones through GL's S3TC formats,
// or decoded on the CPU where GL has none), surfaces and render targets,
// copies between them, and GLSL shader programs with their uniforms.
#include <cstdlib>
#include <cstring>

#include "Port/D3D9/D3D9_GLDevice.h"

namespace gldev {

// ---- Formats ------------------------------------------------------------------------------

bool Format_Get(D3DFORMAT format, SFormat* out)
{
    switch (format) {
    case D3DFMT_A8R8G8B8: *out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false, true}; return true;
    case D3DFMT_X8R8G8B8: *out = {GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false, true}; return true;
    case D3DFMT_A4R4G4B4: *out = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false, true}; return true;
    case D3DFMT_R5G6B5: *out = {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false, true}; return true;
    case D3DFMT_R16F: *out = {GL_R16F, GL_RED, GL_HALF_FLOAT, false, true}; return true;
    case D3DFMT_R32F: *out = {GL_R32F, GL_RED, GL_FLOAT, false, true}; return true;
    case D3DFMT_DXT1: *out = {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, true, false}; return true;
    case D3DFMT_DXT2:
    case D3DFMT_DXT3: *out = {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, true, false}; return true;
    case D3DFMT_DXT4:
    case D3DFMT_DXT5: *out = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, true, false}; return true;
    default: return false;
    }
}

bool Format_HasStencil(D3DFORMAT format) { return format == D3DFMT_D24S8; }

bool Format_CompressedSupported()
{
    if (Port_D3D9_Faults().noCompressedTextures) return false;
    static int known = -1;
    if (known < 0) {
        known = 0;
        GLint count = 0;
        g_GL.glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint i = 0; i < count; ++i) {
            const GLubyte* name = g_GL.glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
            if (name && std::strcmp(reinterpret_cast<const char*>(name), "GL_EXT_texture_compression_s3tc") == 0)
                known = 1;
        }
    }
    return known == 1;
}

namespace {

GLenum Resource_DepthFormat(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_D16: return GL_DEPTH_COMPONENT16;
    case D3DFMT_D32: return GL_DEPTH_COMPONENT32;
    case D3DFMT_D24S8: return GL_DEPTH24_STENCIL8;
    default: return 0;
    }
}

bool Resource_RectInside(const RECT& r, uint32_t w, uint32_t h)
{
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
           r.right <= static_cast<int32_t>(w) && r.bottom <= static_cast<int32_t>(h);
}

RECT Resource_Whole(uint32_t w, uint32_t h) { return RECT{0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)}; }

} // namespace

// ---- Vertex buffers -----------------------------------------------------------------------

void CGLVertexBuffer::Allocate()
{
    g_GL.glGenBuffers(1, &name);
    if (m_null) {
        if (!m_map) m_map = static_cast<uint8_t*>(std::calloc(m_length, 1));
        return;
    }
    const GLbitfield flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
    g_GL.glBindBuffer(GL_ARRAY_BUFFER, name);
    g_GL.glBufferStorage(GL_ARRAY_BUFFER, m_length, nullptr, flags);
    m_map = static_cast<uint8_t*>(g_GL.glMapBufferRange(GL_ARRAY_BUFFER, 0, m_length, flags));
    if (g_device) g_device->BufferRenamed();
}

CGLVertexBuffer::~CGLVertexBuffer()
{
    if (g_device) {
        g_device->ForgetBuffer(this);
        if (!m_null && name) {
            g_GL.glBindBuffer(GL_ARRAY_BUFFER, name);
            g_GL.glUnmapBuffer(GL_ARRAY_BUFFER);
        }
        g_GL.glDeleteBuffers(1, &name);
    }
    if (m_null) std::free(m_map);
}

HRESULT CGLVertexBuffer::Lock(uint32_t offset, uint32_t, void** data, uint32_t flags)
{
    if (!data || offset > m_length) return D3DERR_INVALIDCALL;
    if (g_device && lastUse > g_device->completedSerial) {
        if (flags & D3DLOCK_DISCARD) {
            // The GPU may still read the old contents: take fresh storage and
            // let GL free the old one when it is done with it.
            if (!m_null) {
                g_GL.glBindBuffer(GL_ARRAY_BUFFER, name);
                g_GL.glUnmapBuffer(GL_ARRAY_BUFFER);
                g_GL.glDeleteBuffers(1, &name);
                m_map = nullptr;
                Allocate();
            }
            lastUse = 0;
        } else if (!(flags & D3DLOCK_NOOVERWRITE)) {
            g_device->WaitIdle();
        }
    }
    if (!m_map) return D3DERR_INVALIDCALL;
    *data = m_map + offset;
    return D3D_OK;
}

HRESULT CGLDevice::CreateVertexBuffer(uint32_t length, uint32_t, uint32_t, D3DPOOL, IDirect3DVertexBuffer9** buffer,
                                      void*)
{
    if (!buffer || length == 0) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    CGLVertexBuffer* vb = new CGLVertexBuffer(length, nullSink);
    void* probe = nullptr;
    if (FAILED(vb->Lock(0, 0, &probe, 0))) {
        vb->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *buffer = vb;
    return D3D_OK;
}

// ---- Surfaces ------------------------------------------------------------------------------

CGLSurface::CGLSurface(ESurfaceKind k, GLuint n, uint32_t w, uint32_t h, D3DFORMAT f, uint32_t u, D3DPOOL p,
                       uint32_t s)
    : kind(k), name(n), width(w), height(h), format(f), usage(u), pool(p), samples(s)
{
    if (kind == SURF_SYSMEM) {
        const uint32_t row = D3D9_FormatRowBytes(format, w) ? D3D9_FormatRowBytes(format, w) : w * 4;
        bits = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(row) * D3D9_FormatRows(format, h), 1));
    }
}

CGLSurface::~CGLSurface()
{
    if (g_device) {
        g_device->ForgetSurface(this);
        if (ownsName && name) {
            if (kind == SURF_TEXTURE) {
                g_device->ForgetTexture(name);
                g_GL.glDeleteTextures(1, &name);
            } else {
                g_GL.glDeleteRenderbuffers(1, &name);
            }
        }
    }
    std::free(bits);
}

HRESULT CGLSurface::LockRect(D3DLOCKED_RECT* out, const RECT* rect, uint32_t flags)
{
    if (!out || locked) return D3DERR_INVALIDCALL;
    const RECT r = rect ? *rect : Resource_Whole(width, height);
    if (!Resource_RectInside(r, width, height)) return D3DERR_INVALIDCALL;
    const uint32_t pitch = D3D9_FormatRowBytes(format, width) ? D3D9_FormatRowBytes(format, width) : width * 4;
    const uint32_t bpp = pitch / width;
    if (kind != SURF_SYSMEM) {
        // A lockable render target: its pixels are read back into memory.
        SFormat f;
        if (!lockable || !IsColour() || samples || !g_device || !Format_Get(format, &f) || f.compressed)
            return D3DERR_INVALIDCALL;
        if (!bits) bits = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(pitch) * height, 1));
        g_device->AttachForCopy(GL_READ_FRAMEBUFFER, g_device->ReadFbo(), this);
        g_GL.glReadBuffer(GL_COLOR_ATTACHMENT0);
        g_GL.glPixelStorei(GL_PACK_ALIGNMENT, 1);
        g_GL.glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(width));
        g_GL.glReadPixels(r.left, r.top, r.right - r.left, r.bottom - r.top, f.format, f.type,
                          bits + static_cast<size_t>(r.top) * pitch + static_cast<size_t>(r.left) * bpp);
        g_GL.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        g_GL.glPixelStorei(GL_PACK_ALIGNMENT, 4);
        g_device->RestoreFramebuffer();
        lockReadOnly = (flags & D3DLOCK_READONLY) != 0;
    }
    if (!bits) return D3DERR_INVALIDCALL;
    locked = true;
    lockRect = r;
    out->Pitch = static_cast<int32_t>(pitch);
    out->pBits = bits + static_cast<size_t>(r.top) * pitch + static_cast<size_t>(r.left) * bpp;
    return D3D_OK;
}

HRESULT CGLSurface::UnlockRect()
{
    if (!locked) return D3DERR_INVALIDCALL;
    locked = false;
    if (kind == SURF_TEXTURE && !lockReadOnly && g_device) {
        // What was written into a lockable target goes back to it.
        SFormat f;
        if (Format_Get(format, &f) && !f.compressed) {
            g_GL.glActiveTexture(GL_TEXTURE0);
            g_GL.glBindTexture(GL_TEXTURE_2D, name);
            g_device->UnitZeroChanged();
            const RECT& r = lockRect;
            const uint32_t pitch = D3D9_FormatRowBytes(format, width);
            g_GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            g_GL.glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(width));
            g_GL.glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, r.right - r.left, r.bottom - r.top, f.format, f.type,
                                 bits + static_cast<size_t>(r.top) * pitch + static_cast<size_t>(r.left) * (pitch / width));
            g_GL.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            g_GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        }
    }
    return D3D_OK;
}

HRESULT CGLDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                               IDirect3DSurface9** surface, void*)
{
    if (!surface || width == 0 || height == 0) return D3DERR_INVALIDCALL;
    *surface = new CGLSurface(SURF_SYSMEM, 0, width, height, format, 0, pool, 0);
    return D3D_OK;
}

HRESULT CGLDevice::CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE samples,
                                      uint32_t, int32_t lockable, IDirect3DSurface9** surface, void*)
{
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    SFormat f;
    GLint maxSize = 0;
    g_GL.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const uint32_t n = samples >= 2 ? static_cast<uint32_t>(samples) : 0u;
    if (width == 0 || height == 0 || width > static_cast<uint32_t>(maxSize) ||
        height > static_cast<uint32_t>(maxSize) || !Format_Get(format, &f) || !f.renderable || (lockable && n))
        return D3DERR_INVALIDCALL;
    GLuint name = 0;
    CGLSurface* s;
    if (n) {
        g_GL.glGenRenderbuffers(1, &name);
        g_GL.glBindRenderbuffer(GL_RENDERBUFFER, name);
        g_GL.glRenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(n), f.internalFormat,
                                              static_cast<GLsizei>(width), static_cast<GLsizei>(height));
        s = new CGLSurface(SURF_COLOR_RB, name, width, height, format, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, n);
    } else {
        // Single-sampled targets are textures, so they can be read and written.
        g_GL.glGenTextures(1, &name);
        g_GL.glActiveTexture(GL_TEXTURE0);
        g_GL.glBindTexture(GL_TEXTURE_2D, name);
        UnitZeroChanged();
        g_GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        g_GL.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.internalFormat), static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height), 0, f.format, f.type, nullptr);
        s = new CGLSurface(SURF_TEXTURE, name, width, height, format, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, 0);
    }
    s->ownsName = true;
    s->lockable = lockable != 0;
    *surface = s;
    return D3D_OK;
}

HRESULT CGLDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                             D3DMULTISAMPLE_TYPE samples, uint32_t, int32_t,
                                             IDirect3DSurface9** surface, void*)
{
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    const GLenum internal = Resource_DepthFormat(format);
    if (width == 0 || height == 0 || !internal) return D3DERR_INVALIDCALL;
    const uint32_t n = samples >= 2 ? static_cast<uint32_t>(samples) : 0u;
    GLuint name = 0;
    g_GL.glGenRenderbuffers(1, &name);
    g_GL.glBindRenderbuffer(GL_RENDERBUFFER, name);
    if (n)
        g_GL.glRenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(n), internal,
                                              static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    else
        g_GL.glRenderbufferStorage(GL_RENDERBUFFER, internal, static_cast<GLsizei>(width),
                                   static_cast<GLsizei>(height));
    CGLSurface* s = new CGLSurface(SURF_DEPTH_RB, name, width, height, format, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, n);
    s->ownsName = true;
    *surface = s;
    return D3D_OK;
}

void CGLDevice::AttachForCopy(GLenum target, GLuint fbo, CGLSurface* s)
{
    g_GL.glBindFramebuffer(target, fbo);
    if (s->kind == SURF_TEXTURE) {
        g_GL.glFramebufferRenderbuffer(target, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
        g_GL.glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s->name, 0);
    } else {
        g_GL.glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        g_GL.glFramebufferRenderbuffer(target, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s->name);
    }
}

void CGLDevice::RestoreFramebuffer() { g_GL.glBindFramebuffer(GL_FRAMEBUFFER, m_fbo); }

HRESULT CGLDevice::StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                               const RECT* destRect, D3DTEXTUREFILTERTYPE filter)
{
    CGLSurface* src = static_cast<CGLSurface*>(source);
    CGLSurface* dst = static_cast<CGLSurface*>(dest);
    if (!src || !dst || src == dst || !src->IsColour() || !dst->IsColour() || dst->samples) return D3DERR_INVALIDCALL;
    const RECT sr = sourceRect ? *sourceRect : Resource_Whole(src->width, src->height);
    const RECT dr = destRect ? *destRect : Resource_Whole(dst->width, dst->height);
    if (!Resource_RectInside(sr, src->width, src->height) || !Resource_RectInside(dr, dst->width, dst->height))
        return D3DERR_INVALIDCALL;
    if (Port_D3D9_Faults().lost) return D3D_OK;
    const bool same = sr.right - sr.left == dr.right - dr.left && sr.bottom - sr.top == dr.bottom - dr.top;
    // Rows count from the top in every surface, as in the rectangles.
    const GLenum glFilter = (!same && filter == D3DTEXF_LINEAR) ? GL_LINEAR : GL_NEAREST;
    AttachForCopy(GL_READ_FRAMEBUFFER, m_readFbo, src);
    g_GL.glReadBuffer(GL_COLOR_ATTACHMENT0);
    GLuint resolved = 0;
    RECT from = sr;
    if (src->samples && !same) {
        // Multisampled pixels are resolved at their own size before scaling.
        g_GL.glGenRenderbuffers(1, &resolved);
        g_GL.glBindRenderbuffer(GL_RENDERBUFFER, resolved);
        g_GL.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sr.right - sr.left, sr.bottom - sr.top);
        g_GL.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_drawFbo);
        g_GL.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        g_GL.glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved);
        g_GL.glDrawBuffer(GL_COLOR_ATTACHMENT0);
        g_GL.glBlitFramebuffer(sr.left, sr.top, sr.right, sr.bottom, 0, 0, sr.right - sr.left, sr.bottom - sr.top,
                               GL_COLOR_BUFFER_BIT, GL_NEAREST);
        g_GL.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_drawFbo);
        g_GL.glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
        g_GL.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFbo);
        g_GL.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        g_GL.glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved);
        from = RECT{0, 0, sr.right - sr.left, sr.bottom - sr.top};
    }
    AttachForCopy(GL_DRAW_FRAMEBUFFER, m_drawFbo, dst);
    g_GL.glDrawBuffer(GL_COLOR_ATTACHMENT0);
    g_GL.glBlitFramebuffer(from.left, from.top, from.right, from.bottom, dr.left, dr.top, dr.right, dr.bottom,
                           GL_COLOR_BUFFER_BIT, glFilter);
    if (resolved) g_GL.glDeleteRenderbuffers(1, &resolved);
    RestoreFramebuffer();
    return D3D_OK;
}

HRESULT CGLDevice::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest)
{
    CGLSurface* src = static_cast<CGLSurface*>(renderTarget);
    CGLSurface* dst = static_cast<CGLSurface*>(dest);
    if (!src || !dst || dst->kind != SURF_SYSMEM || src->width != dst->width || src->height != dst->height ||
        !src->IsColour() || !dst->bits)
        return D3DERR_INVALIDCALL;
    SFormat f;
    if (!Format_Get(dst->format, &f) || f.compressed) return D3DERR_INVALIDCALL;
    AttachForCopy(GL_READ_FRAMEBUFFER, m_readFbo, src);
    const GLint w = static_cast<GLint>(src->width), h = static_cast<GLint>(src->height);
    if (src->samples) {
        // Resolve first: multisampled pixels cannot be read directly.
        g_GL.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
        g_GL.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        g_GL.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolveFbo);
    }
    g_GL.glReadBuffer(GL_COLOR_ATTACHMENT0);
    g_GL.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    g_GL.glReadPixels(0, 0, w, h, f.format, f.type, dst->bits);
    g_GL.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    RestoreFramebuffer();
    return D3D_OK;
}

void CGLDevice::ForgetTexture(GLuint name)
{
    for (GLuint& b : m_boundName)
        if (b == name) b = ~0u;
    // A texture attached as a target leaves the framebuffer when deleted.
    for (GLuint& a : m_attached)
        if (a == (name | 0x80000000u)) {
            a = ~0u;
            m_fboDirty = true;
        }
    m_texturingDirty = true;
}

void CGLDevice::ForgetSurface(CGLSurface* s)
{
    for (CGLSurface*& t : m_targets)
        if (t == s) t = nullptr;
    if (m_depth == s) m_depth = nullptr;
    m_fboDirty = true;
}

// ---- Textures ------------------------------------------------------------------------------

CGLTexture::CGLTexture(GLuint n, uint32_t w, uint32_t h, D3DFORMAT f, uint32_t u, D3DPOOL p, bool decode)
    : name(n), width(w), height(h), usage(u), format(f), pool(p), cpuDecode(decode)
{
    if (!(usage & D3DUSAGE_RENDERTARGET)) {
        pitch = D3D9_FormatRowBytes(format, w);
        staging = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(pitch) * D3D9_FormatRows(format, h), 1));
    }
}

CGLTexture::~CGLTexture()
{
    if (m_level) {
        m_level->name = 0;
        m_level->Release();
    }
    if (g_device && name) {
        g_device->ForgetTexture(name);
        g_GL.glDeleteTextures(1, &name);
    }
    std::free(staging);
}

HRESULT CGLTexture::GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc)
{
    if (level != 0 || !desc) return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC{format, usage, pool, D3DMULTISAMPLE_NONE, width, height};
    return D3D_OK;
}

HRESULT CGLTexture::GetSurfaceLevel(uint32_t level, IDirect3DSurface9** surface)
{
    if (level != 0 || !surface || !name) return D3DERR_INVALIDCALL;
    if (!m_level) m_level = new CGLSurface(SURF_TEXTURE, name, width, height, format, usage, pool, 0);
    m_level->AddRef();
    *surface = m_level;
    return D3D_OK;
}

HRESULT CGLTexture::AddDirtyRect(const RECT* rect)
{
    if (rect && !Resource_RectInside(*rect, width, height)) return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT CGLTexture::LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags)
{
    if (level != 0 || !staging || m_locked || !locked) return D3DERR_INVALIDCALL;
    RECT r = rect ? *rect : Resource_Whole(width, height);
    if (!Resource_RectInside(r, width, height)) return D3DERR_INVALIDCALL;
    const bool compressed = D3D9_FormatIsCompressed(format);
    if (compressed) {
        // Whole blocks only: the rectangle is widened to block edges.
        r.left &= ~3;
        r.top &= ~3;
    }
    m_lockRect = r;
    m_locked = true;
    m_lockReadOnly = (flags & D3DLOCK_READONLY) != 0;
    const uint32_t row = compressed ? static_cast<uint32_t>(r.top) / 4 : static_cast<uint32_t>(r.top);
    const uint32_t column = D3D9_FormatRowBytes(format, static_cast<uint32_t>(r.left));
    locked->Pitch = static_cast<int32_t>(pitch);
    locked->pBits = staging + static_cast<size_t>(row) * pitch + column;
    return D3D_OK;
}

HRESULT CGLTexture::UnlockRect(uint32_t level)
{
    if (level != 0 || !m_locked) return D3DERR_INVALIDCALL;
    m_locked = false;
    if (!m_lockReadOnly && name && pool != D3DPOOL_SYSTEMMEM) Upload(m_lockRect);
    return D3D_OK;
}

void CGLTexture::Upload(const RECT& r)
{
    if (!name || !g_device || g_device->nullSink) return;
    g_GL.glActiveTexture(GL_TEXTURE0);
    g_GL.glBindTexture(GL_TEXTURE_2D, name);
    g_device->UnitZeroChanged();
    if (D3D9_FormatIsCompressed(format)) {
        const GLsizei w = static_cast<GLsizei>(width), h = static_cast<GLsizei>(height);
        if (cpuDecode) {
            uint32_t* decoded = static_cast<uint32_t*>(std::malloc(static_cast<size_t>(width) * height * 4));
            if (!decoded) return;
            D3D9_DecodeDXT(format, staging, pitch, width, height, decoded);
            g_GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            g_GL.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, decoded);
            std::free(decoded);
        } else {
            SFormat f;
            Format_Get(format, &f);
            g_GL.glCompressedTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, f.internalFormat,
                                           static_cast<GLsizei>(pitch * D3D9_FormatRows(format, height)), staging);
        }
        return;
    }
    SFormat f;
    if (!Format_Get(format, &f)) return;
    const uint32_t bpp = pitch / width;
    g_GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g_GL.glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(width));
    g_GL.glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, r.right - r.left, r.bottom - r.top, f.format, f.type,
                         staging + static_cast<size_t>(r.top) * pitch + static_cast<size_t>(r.left) * bpp);
    g_GL.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    g_GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

HRESULT CGLDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t, uint32_t usage, D3DFORMAT format,
                                 D3DPOOL pool, IDirect3DTexture9** texture, void*)
{
    if (!texture || width == 0 || height == 0) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (Port_D3D9_TakeFault(Port_D3D9_Faults().createTextureFailures)) return D3DERR_OUTOFVIDEOMEMORY;
    GLint maxSize = 0;
    g_GL.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    SFormat f;
    if (width > static_cast<uint32_t>(maxSize) || height > static_cast<uint32_t>(maxSize) || !Format_Get(format, &f))
        return D3DERR_INVALIDCALL;
    const bool target = (usage & D3DUSAGE_RENDERTARGET) != 0;
    if (target && (!f.renderable || pool != D3DPOOL_DEFAULT)) return D3DERR_INVALIDCALL;
    if (pool == D3DPOOL_SYSTEMMEM || pool == D3DPOOL_SCRATCH) {
        if (target) return D3DERR_INVALIDCALL;
        *texture = new CGLTexture(0, width, height, format, usage, pool, false);
        return D3D_OK;
    }
    const bool decode = f.compressed && !Format_CompressedSupported();
    GLuint name = 0;
    g_GL.glGenTextures(1, &name);
    g_GL.glActiveTexture(GL_TEXTURE0);
    g_GL.glBindTexture(GL_TEXTURE_2D, name);
    UnitZeroChanged();
    g_GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    CGLTexture* t = new CGLTexture(name, width, height, format, usage, pool, decode);
    const GLsizei w = static_cast<GLsizei>(width), h = static_cast<GLsizei>(height);
    if (f.compressed && !decode) {
        g_GL.glCompressedTexImage2D(GL_TEXTURE_2D, 0, f.internalFormat, w, h, 0,
                                    static_cast<GLsizei>(t->pitch * D3D9_FormatRows(format, height)), t->staging);
    } else if (f.compressed) {
        g_GL.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    } else {
        g_GL.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.internalFormat), w, h, 0, f.format, f.type, nullptr);
    }
    *texture = t;
    return D3D_OK;
}

HRESULT CGLDevice::UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* dest)
{
    CGLTexture* src = static_cast<CGLTexture*>(static_cast<IDirect3DTexture9*>(source));
    CGLTexture* dst = static_cast<CGLTexture*>(static_cast<IDirect3DTexture9*>(dest));
    if (!src || !dst || src->pool != D3DPOOL_SYSTEMMEM || dst->pool == D3DPOOL_SYSTEMMEM || !src->staging ||
        !dst->staging || src->width != dst->width || src->height != dst->height || src->format != dst->format)
        return D3DERR_INVALIDCALL;
    std::memcpy(dst->staging, src->staging, static_cast<size_t>(dst->pitch) * D3D9_FormatRows(dst->format, dst->height));
    dst->Upload(Resource_Whole(dst->width, dst->height));
    return D3D_OK;
}

// ---- Shader programs ---------------------------------------------------------------------------

CGLProgram::~CGLProgram()
{
    if (g_device) {
        g_device->ForgetProgram(this);
        if (name) g_GL.glDeleteProgram(name);
    }
}

namespace {

GLuint Program_Compile(GLenum stage, const char* source, std::string* log)
{
    GLuint shader = g_GL.glCreateShader(stage);
    if (!shader) {
        *log = "The shader could not be created.";
        return 0;
    }
    g_GL.glShaderSource(shader, 1, &source, nullptr);
    g_GL.glCompileShader(shader);
    GLint ok = GL_FALSE, length = 0;
    g_GL.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    g_GL.glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    log->assign(length > 1 ? static_cast<size_t>(length) : 1, '\0');
    if (length > 1) g_GL.glGetShaderInfoLog(shader, length, nullptr, log->data());
    log->resize(std::strlen(log->c_str()));
    if (log->empty()) *log = "The shader did not compile.";
    g_GL.glDeleteShader(shader);
    return 0;
}

GLuint Program_AttributeLocation(D3DDECLUSAGE usage)
{
    switch (usage) {
    case D3DDECLUSAGE_COLOR: return ATTRIB_COLOUR;
    case D3DDECLUSAGE_TEXCOORD: return ATTRIB_TEXCOORD;
    case D3DDECLUSAGE_NORMAL: return ATTRIB_NORMAL;
    default: return ATTRIB_POSITION;
    }
}

// Register layout of a GL uniform type; false for types the runner cannot set.
bool Program_Describe(GLenum type, D3DXCONSTANT_DESC* d)
{
    d->Class = D3DXPC_VECTOR;
    d->Rows = 1;
    switch (type) {
    case GL_FLOAT: d->Class = D3DXPC_SCALAR; d->Columns = 1; d->Type = D3DXPT_FLOAT; d->RegisterSet = D3DXRS_FLOAT4; return true;
    case GL_FLOAT_VEC2: d->Columns = 2; d->Type = D3DXPT_FLOAT; d->RegisterSet = D3DXRS_FLOAT4; return true;
    case GL_FLOAT_VEC3: d->Columns = 3; d->Type = D3DXPT_FLOAT; d->RegisterSet = D3DXRS_FLOAT4; return true;
    case GL_FLOAT_VEC4: d->Columns = 4; d->Type = D3DXPT_FLOAT; d->RegisterSet = D3DXRS_FLOAT4; return true;
    case GL_INT: d->Class = D3DXPC_SCALAR; d->Columns = 1; d->Type = D3DXPT_INT; d->RegisterSet = D3DXRS_INT4; return true;
    case GL_INT_VEC2: d->Columns = 2; d->Type = D3DXPT_INT; d->RegisterSet = D3DXRS_INT4; return true;
    case GL_INT_VEC3: d->Columns = 3; d->Type = D3DXPT_INT; d->RegisterSet = D3DXRS_INT4; return true;
    case GL_INT_VEC4: d->Columns = 4; d->Type = D3DXPT_INT; d->RegisterSet = D3DXRS_INT4; return true;
    case GL_BOOL: d->Class = D3DXPC_SCALAR; d->Columns = 1; d->Type = D3DXPT_BOOL; d->RegisterSet = D3DXRS_BOOL; return true;
    case GL_BOOL_VEC2: d->Columns = 2; d->Type = D3DXPT_BOOL; d->RegisterSet = D3DXRS_BOOL; return true;
    case GL_BOOL_VEC3: d->Columns = 3; d->Type = D3DXPT_BOOL; d->RegisterSet = D3DXRS_BOOL; return true;
    case GL_BOOL_VEC4: d->Columns = 4; d->Type = D3DXPT_BOOL; d->RegisterSet = D3DXRS_BOOL; return true;
    case GL_FLOAT_MAT2: d->Class = D3DXPC_MATRIX_COLUMNS; d->Rows = d->Columns = 2; d->Type = D3DXPT_FLOAT; d->RegisterSet = D3DXRS_FLOAT4; return true;
    case GL_FLOAT_MAT3: d->Class = D3DXPC_MATRIX_COLUMNS; d->Rows = d->Columns = 3; d->Type = D3DXPT_FLOAT; d->RegisterSet = D3DXRS_FLOAT4; return true;
    case GL_FLOAT_MAT4: d->Class = D3DXPC_MATRIX_COLUMNS; d->Rows = d->Columns = 4; d->Type = D3DXPT_FLOAT; d->RegisterSet = D3DXRS_FLOAT4; return true;
    case GL_SAMPLER_1D:
    case GL_SAMPLER_2D:
    case GL_SAMPLER_3D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_SHADOW:
        d->Class = D3DXPC_OBJECT;
        d->Columns = 1;
        d->Type = D3DXPT_SAMPLER2D;
        d->RegisterSet = D3DXRS_SAMPLER;
        return true;
    default: return false;
    }
}

// Writes `registers` 4-component registers (read through `get`) into a
// uniform, converted to its type.
template <typename Get>
HRESULT Program_SetRegisters(CGLProgram* p, uint32_t index, uint32_t registers, Get get)
{
    if (!p || index >= p->uniforms.size()) return D3DERR_INVALIDCALL;
    const SUniform& u = p->uniforms[index];
    const D3DXCONSTANT_DESC& d = u.desc;
    if (d.RegisterSet == D3DXRS_SAMPLER || !g_device || g_device->nullSink) return D3D_OK;
    const uint32_t perElement = d.Class == D3DXPC_MATRIX_COLUMNS ? d.Columns : 1u;
    uint32_t elements = registers / perElement;
    if (elements > d.Elements) elements = d.Elements;
    if (elements == 0) return D3D_OK;
    const uint32_t n = d.Columns;
    const GLsizei count = static_cast<GLsizei>(elements);
    const size_t values = static_cast<size_t>(elements) * n * (d.Class == D3DXPC_MATRIX_COLUMNS ? n : 1u);
    // Small uniforms (every matrix set while a program is in use) go through
    // a buffer on the stack.
    union {
        float f[256];
        GLint i[256];
    } local;
    std::vector<float> floats;
    std::vector<GLint> ints;
    float* vf = local.f;
    GLint* vi = local.i;
    if (values > 256) {
        floats.resize(values);
        ints.resize(values);
        vf = floats.data();
        vi = ints.data();
    }
    if (d.Class == D3DXPC_MATRIX_COLUMNS) {
        // One register per column: GL's own column order.
        for (uint32_t e = 0; e < elements; ++e)
            for (uint32_t c = 0; c < n; ++c)
                for (uint32_t r = 0; r < n; ++r) vf[(e * n + c) * n + r] = static_cast<float>(get((e * n + c) * 4 + r));
        if (n == 2) g_GL.glProgramUniformMatrix2fv(p->name, u.location, count, GL_FALSE, vf);
        if (n == 3) g_GL.glProgramUniformMatrix3fv(p->name, u.location, count, GL_FALSE, vf);
        if (n == 4) g_GL.glProgramUniformMatrix4fv(p->name, u.location, count, GL_FALSE, vf);
        return D3D_OK;
    }
    if (d.Type == D3DXPT_FLOAT) {
        for (uint32_t e = 0; e < elements; ++e)
            for (uint32_t c = 0; c < n; ++c) vf[e * n + c] = static_cast<float>(get(e * 4 + c));
        if (n == 1) g_GL.glProgramUniform1fv(p->name, u.location, count, vf);
        if (n == 2) g_GL.glProgramUniform2fv(p->name, u.location, count, vf);
        if (n == 3) g_GL.glProgramUniform3fv(p->name, u.location, count, vf);
        if (n == 4) g_GL.glProgramUniform4fv(p->name, u.location, count, vf);
        return D3D_OK;
    }
    for (uint32_t e = 0; e < elements; ++e)
        for (uint32_t c = 0; c < n; ++c) {
            const double x = get(e * 4 + c);
            vi[e * n + c] = d.Type == D3DXPT_BOOL ? (x != 0.0 ? 1 : 0)
                                                   : (x > 2147483647.0 ? 2147483647
                                                                        : x < -2147483648.0 ? -2147483647 - 1
                                                                                            : static_cast<GLint>(x));
        }
    if (n == 1) g_GL.glProgramUniform1iv(p->name, u.location, count, vi);
    if (n == 2) g_GL.glProgramUniform2iv(p->name, u.location, count, vi);
    if (n == 3) g_GL.glProgramUniform3iv(p->name, u.location, count, vi);
    if (n == 4) g_GL.glProgramUniform4iv(p->name, u.location, count, vi);
    return D3D_OK;
}

} // namespace

HRESULT CGLDevice::CreateShaderProgram(const char* vertexSource, const char* pixelSource,
                                       const char* const* attributeNames, const D3DDECLUSAGE* attributeUsages,
                                       uint32_t attributeCount, IDirect3DShaderProgram9** program,
                                       ID3DXBuffer** messages, uint32_t* failedStage)
{
    if (program) *program = nullptr;
    if (messages) *messages = nullptr;
    if (!program || !vertexSource || !pixelSource) return D3DERR_INVALIDCALL;
    auto fail = [&](uint32_t stage, std::string text) {
        if (messages) *messages = new CGLTextBuffer(std::move(text));
        if (failedStage) *failedStage = stage;
        return E_FAIL;
    };
    std::string log;
    const GLuint vs = Program_Compile(GL_VERTEX_SHADER, vertexSource, &log);
    if (!vs) return fail(0, log);
    const GLuint fs = Program_Compile(GL_FRAGMENT_SHADER, pixelSource, &log);
    if (!fs) {
        g_GL.glDeleteShader(vs);
        return fail(1, log);
    }
    const GLuint name = g_GL.glCreateProgram();
    g_GL.glAttachShader(name, vs);
    g_GL.glAttachShader(name, fs);
    for (uint32_t i = 0; i < attributeCount; ++i)
        if (attributeNames && attributeNames[i])
            g_GL.glBindAttribLocation(name, Program_AttributeLocation(attributeUsages ? attributeUsages[i]
                                                                                      : D3DDECLUSAGE_POSITION),
                                      attributeNames[i]);
    g_GL.glLinkProgram(name);
    g_GL.glDetachShader(name, vs);
    g_GL.glDetachShader(name, fs);
    g_GL.glDeleteShader(vs);
    g_GL.glDeleteShader(fs);
    GLint ok = GL_FALSE;
    g_GL.glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        g_GL.glGetProgramiv(name, GL_INFO_LOG_LENGTH, &length);
        log.assign(length > 1 ? static_cast<size_t>(length) : 1, '\0');
        if (length > 1) g_GL.glGetProgramInfoLog(name, length, nullptr, log.data());
        log.resize(std::strlen(log.c_str()));
        if (log.empty()) log = "The shaders did not link.";
        g_GL.glDeleteProgram(name);
        return fail(1, log);
    }

    CGLProgram* p = new CGLProgram(name);
    GLint count = 0, maxLength = 0;
    g_GL.glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
    g_GL.glGetProgramiv(name, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::string buffer(static_cast<size_t>(maxLength > 0 ? maxLength : 1) + 1, '\0');
    GLint nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        g_GL.glGetActiveUniform(name, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()), &length, &size,
                                &type, buffer.data());
        std::string uniformName(buffer.data(), static_cast<size_t>(length));
        // Members of blocks and structures and GL's own state are not set by name.
        if (uniformName.compare(0, 3, "gl_") == 0 || uniformName.find('.') != std::string::npos) continue;
        if (uniformName.size() > 3 && uniformName.compare(uniformName.size() - 3, 3, "[0]") == 0)
            uniformName.resize(uniformName.size() - 3);
        SUniform u{};
        if (!Program_Describe(type, &u.desc)) continue;
        u.name = uniformName;
        u.location = g_GL.glGetUniformLocation(name, u.name.c_str());
        if (u.location < 0) continue;
        u.type = type;
        u.elements = size > 0 ? size : 1;
        D3DXCONSTANT_DESC& d = u.desc;
        d.Elements = static_cast<uint32_t>(u.elements);
        d.RegisterCount = d.Elements * (d.Class == D3DXPC_MATRIX_COLUMNS ? d.Columns : 1u);
        d.Bytes = d.Rows * d.Columns * 4 * d.Elements;
        if (d.RegisterSet == D3DXRS_SAMPLER) {
            // Units of our own, in the order the program lists its samplers.
            d.RegisterIndex = static_cast<uint32_t>(nextUnit);
            std::vector<GLint> units(static_cast<size_t>(u.elements));
            for (GLint& unit : units) unit = nextUnit++;
            g_GL.glProgramUniform1iv(name, u.location, u.elements, units.data());
        } else {
            d.RegisterIndex = static_cast<uint32_t>(u.location);
        }
        const GLuint resource = g_GL.glGetProgramResourceIndex(name, GL_UNIFORM, buffer.data());
        if (resource != GL_INVALID_INDEX) {
            const GLenum props[2] = {GL_REFERENCED_BY_VERTEX_SHADER, GL_REFERENCED_BY_FRAGMENT_SHADER};
            GLint refs[2] = {0, 0};
            g_GL.glGetProgramResourceiv(name, GL_UNIFORM, resource, 2, props, 2, nullptr, refs);
            d.Stages = (refs[0] ? 1u : 0u) | (refs[1] ? 2u : 0u);
        }
        p->uniforms.push_back(std::move(u));
    }
    *program = p;
    return D3D_OK;
}

HRESULT CGLDevice::SetShaderProgram(IDirect3DShaderProgram9* program)
{
    CGLProgram* p = static_cast<CGLProgram*>(program);
    if (p == m_program) return D3D_OK;
    if (p) p->AddRef();
    if (m_program) m_program->Release();
    m_program = p;
    m_programDirty = true;
    return D3D_OK;
}

HRESULT CGLDevice::SetShaderConstantF(IDirect3DShaderProgram9* program, uint32_t constant, const float* registers,
                                      uint32_t registerCount)
{
    if (!registers) return D3DERR_INVALIDCALL;
    return Program_SetRegisters(static_cast<CGLProgram*>(program), constant, registerCount,
                                [registers](uint32_t i) { return static_cast<double>(registers[i]); });
}

HRESULT CGLDevice::SetShaderConstantI(IDirect3DShaderProgram9* program, uint32_t constant, const int32_t* registers,
                                      uint32_t registerCount)
{
    if (!registers) return D3DERR_INVALIDCALL;
    return Program_SetRegisters(static_cast<CGLProgram*>(program), constant, registerCount,
                                [registers](uint32_t i) { return static_cast<double>(registers[i]); });
}

HRESULT CGLDevice::SetShaderConstantB(IDirect3DShaderProgram9* program, uint32_t constant, const int32_t* values,
                                      uint32_t registerCount)
{
    if (!values) return D3DERR_INVALIDCALL;
    return Program_SetRegisters(static_cast<CGLProgram*>(program), constant, registerCount,
                                [values](uint32_t i) { return (i % 4) == 0 && values[i / 4] ? 1.0 : 0.0; });
}

} // namespace gldev
