// The recording backend: an interface and device that log their calls.
#include "Port/D3D9/D3D9_Recording.h"

#include <cstdlib>
#include <cstring>

#include "Port/D3D9/D3D9_Internal.h"

namespace {

std::vector<SD3D9Call> g_recLog;
D3DCAPS9 g_recCaps;
D3DLIGHT9 g_recLights[8];
char g_recDescription[512];

void RecLog(ED3D9Call kind, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0, float f = 0.0f,
            const void* p = nullptr)
{
    g_recLog.push_back(SD3D9Call{kind, a, b, c, d, f, p});
}

void RecDefaultAdapter()
{
    std::memset(&g_recCaps, 0, sizeof g_recCaps);
    g_recCaps.DeviceType = D3DDEVTYPE_HAL;
    g_recCaps.RasterCaps = D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_FOGRANGE;
    g_recCaps.MaxTextureWidth = 8192;
    g_recCaps.MaxTextureHeight = 8192;
    g_recCaps.MaxSimultaneousTextures = 8;
    g_recCaps.MaxActiveLights = 8;
    g_recCaps.MaxPrimitiveCount = 0xFFFFFF;
    g_recCaps.NumSimultaneousRTs = 8;
    g_recCaps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    g_recCaps.PixelShaderVersion = D3DPS_VERSION(3, 0);
    g_recCaps.NumberOfAdaptersInGroup = 1;
    std::strcpy(g_recDescription, "Recording adapter");
}

struct RecAdapterInit {
    RecAdapterInit() { RecDefaultAdapter(); }
} g_recAdapterInit;

class CRecVertexBuffer final : public IDirect3DVertexBuffer9 {
public:
    explicit CRecVertexBuffer(uint32_t length) : m_data(static_cast<uint8_t*>(std::calloc(length ? length : 1, 1))), m_length(length) {}
    HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override
    {
        RecLog(D3D9CALL_VBLOCK, offset, size, flags, 0, 0.0f, this);
        if (!data || offset > m_length) return D3DERR_INVALIDCALL;
        *data = m_data + offset;
        return D3D_OK;
    }
    HRESULT Unlock() override
    {
        RecLog(D3D9CALL_VBUNLOCK, 0, 0, 0, 0, 0.0f, this);
        return D3D_OK;
    }
    uint32_t GetLength() const override { return m_length; }
private:
    ~CRecVertexBuffer() override { std::free(m_data); }
    uint8_t* m_data;
    uint32_t m_length;
};

class CRecSurface final : public IDirect3DSurface9 {
public:
    // Four bytes per pixel whatever the format: room for every layout.
    CRecSurface(uint32_t w, uint32_t h, D3DFORMAT format, uint32_t usage, D3DPOOL pool)
        : m_w(w), m_h(h), m_format(format), m_usage(usage), m_pool(pool),
          m_bits(static_cast<uint32_t*>(std::calloc(static_cast<size_t>(w ? w : 1) * (h ? h : 1), 4))) {}
    HRESULT GetDesc(D3DSURFACE_DESC* d) override
    {
        *d = D3DSURFACE_DESC{m_format, m_usage, m_pool, D3DMULTISAMPLE_NONE, m_w, m_h};
        return D3D_OK;
    }
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t) override
    {
        int32_t x = rect ? rect->left : 0, y = rect ? rect->top : 0;
        locked->Pitch = static_cast<int32_t>(m_w * 4);
        locked->pBits = m_bits + static_cast<size_t>(y) * m_w + x;
        return D3D_OK;
    }
    HRESULT UnlockRect() override { return D3D_OK; }
    uint32_t* Bits() { return m_bits; }
    uint32_t Width() const { return m_w; }
    uint32_t Height() const { return m_h; }
private:
    ~CRecSurface() override { std::free(m_bits); }
    uint32_t m_w, m_h;
    D3DFORMAT m_format;
    uint32_t m_usage;
    D3DPOOL m_pool;
    uint32_t* m_bits;
};

class CRecTexture final : public IDirect3DTexture9 {
public:
    CRecTexture(uint32_t w, uint32_t h, D3DFORMAT format, uint32_t usage, D3DPOOL pool)
        : m_surface(new CRecSurface(w, h, format, usage, pool)) {}
    HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) override
    {
        if (level != 0) return D3DERR_INVALIDCALL;
        return m_surface->LockRect(locked, rect, flags);
    }
    HRESULT UnlockRect(uint32_t) override { return D3D_OK; }
    HRESULT GetLevelDesc(uint32_t, D3DSURFACE_DESC* desc) override { return m_surface->GetDesc(desc); }
    HRESULT GetSurfaceLevel(uint32_t level, IDirect3DSurface9** surface) override
    {
        if (level != 0) return D3DERR_INVALIDCALL;
        m_surface->AddRef();
        *surface = m_surface;
        return D3D_OK;
    }
    CRecSurface* Surface() { return m_surface; }
private:
    ~CRecTexture() override { m_surface->Release(); }
    CRecSurface* m_surface;
};

class CRecProgram final : public IDirect3DShaderProgram9 {
public:
    uint32_t GetConstantCount() override { return 0; }
    HRESULT GetConstantDesc(uint32_t, D3DXCONSTANT_DESC*) override { return D3DERR_INVALIDCALL; }
private:
    ~CRecProgram() override = default;
};

class CRecDevice final : public CD3D9DeviceCommon {
public:
    explicit CRecDevice(const D3DPRESENT_PARAMETERS& pp)
    {
        m_backBuffer = new CRecSurface(pp.BackBufferWidth, pp.BackBufferHeight, D3DFMT_A8R8G8B8,
                                       D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT);
        m_depth = new CRecSurface(pp.BackBufferWidth, pp.BackBufferHeight, pp.AutoDepthStencilFormat,
                                  D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT);
        m_target = m_backBuffer;
        m_target->AddRef();
        m_depthBound = m_depth;
        m_depthBound->AddRef();
        m_viewport = D3DVIEWPORT9{0, 0, pp.BackBufferWidth, pp.BackBufferHeight, 0.0f, 1.0f};
    }

    HRESULT TestCooperativeLevel() override
    {
        HRESULT hr = CD3D9DeviceCommon::TestCooperativeLevel();
        RecLog(D3D9CALL_TESTCOOPERATIVE, static_cast<uint32_t>(hr));
        return hr;
    }
    HRESULT DoReset(D3DPRESENT_PARAMETERS* pp) override
    {
        m_viewport = D3DVIEWPORT9{0, 0, pp->BackBufferWidth, pp->BackBufferHeight, 0.0f, 1.0f};
        return D3D_OK;
    }
    HRESULT Reset(D3DPRESENT_PARAMETERS* pp) override
    {
        if (pp) RecLog(D3D9CALL_RESET, pp->BackBufferWidth, pp->BackBufferHeight, pp->MultiSampleType, pp->SwapEffect);
        return CD3D9DeviceCommon::Reset(pp);
    }
    HRESULT DoPresent() override { return D3D_OK; }
    HRESULT Present(const RECT* s, const RECT* d, HWND w, const void* r) override
    {
        RecLog(D3D9CALL_PRESENT);
        return CD3D9DeviceCommon::Present(s, d, w, r);
    }
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override
    {
        *caps = g_recCaps;
        return D3D_OK;
    }
    HRESULT BeginScene() override { RecLog(D3D9CALL_BEGINSCENE); return D3D_OK; }
    HRESULT EndScene() override { RecLog(D3D9CALL_ENDSCENE); return D3D_OK; }
    HRESULT Clear(uint32_t, const D3DRECT*, uint32_t flags, uint32_t colour, float z, uint32_t stencil) override
    {
        RecLog(D3D9CALL_CLEAR, flags, colour, stencil, 0, z);
        return D3D_OK;
    }
    HRESULT SetViewport(const D3DVIEWPORT9* vp) override
    {
        m_viewport = *vp;
        RecLog(D3D9CALL_SETVIEWPORT, vp->X, vp->Y, vp->Width, vp->Height);
        return D3D_OK;
    }
    HRESULT GetViewport(D3DVIEWPORT9* vp) override { *vp = m_viewport; return D3D_OK; }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) override
    {
        RecLog(D3D9CALL_SETRENDERSTATE, state, value);
        if (state < D3DRS_MAX) m_rs[state] = value;
        return D3D_OK;
    }
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) override
    {
        *value = state < D3DRS_MAX ? m_rs[state] : 0;
        return D3D_OK;
    }
    HRESULT SetSamplerState(uint32_t stage, D3DSAMPLERSTATETYPE type, uint32_t value) override
    {
        RecLog(D3D9CALL_SETSAMPLERSTATE, stage, type, value);
        return D3D_OK;
    }
    HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) override
    {
        RecLog(D3D9CALL_SETTEXTURESTAGE, stage, type, value);
        return D3D_OK;
    }
    HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture) override
    {
        RecLog(D3D9CALL_SETTEXTURE, stage, 0, 0, 0, 0.0f, texture);
        return D3D_OK;
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX*) override
    {
        RecLog(D3D9CALL_SETTRANSFORM, state);
        return D3D_OK;
    }
    HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) override
    {
        RecLog(D3D9CALL_SETLIGHT, index);
        if (index < 8 && light) g_recLights[index] = *light;
        return D3D_OK;
    }
    HRESULT LightEnable(uint32_t index, int32_t on) override
    {
        RecLog(D3D9CALL_LIGHTENABLE, index, static_cast<uint32_t>(on));
        return D3D_OK;
    }
    HRESULT SetMaterial(const D3DMATERIAL9*) override { RecLog(D3D9CALL_SETMATERIAL); return D3D_OK; }
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer, void*) override
    {
        RecLog(D3D9CALL_CREATEVERTEXBUFFER, length, usage, fvf, pool);
        if (!buffer || length == 0) return D3DERR_INVALIDCALL;
        *buffer = new CRecVertexBuffer(length);
        return D3D_OK;
    }
    HRESULT CreateTexture(uint32_t w, uint32_t h, uint32_t, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, void*) override
    {
        RecLog(D3D9CALL_CREATETEXTURE, w, h, usage, pool);
        if (!texture || w == 0 || h == 0) return D3DERR_INVALIDCALL;
        *texture = nullptr;
        if (Port_D3D9_TakeFault(Port_D3D9_Faults().createTextureFailures)) return D3DERR_OUTOFVIDEOMEMORY;
        if (w > g_recCaps.MaxTextureWidth || h > g_recCaps.MaxTextureHeight) return D3DERR_INVALIDCALL;
        *texture = new CRecTexture(w, h, format, usage, pool);
        return D3D_OK;
    }
    HRESULT CreateRenderTarget(uint32_t w, uint32_t h, D3DFORMAT format, D3DMULTISAMPLE_TYPE samples, uint32_t,
                               int32_t, IDirect3DSurface9** surface, void*) override
    {
        RecLog(D3D9CALL_CREATERENDERTARGET, w, h, format, samples);
        if (!surface || w == 0 || h == 0) return D3DERR_INVALIDCALL;
        *surface = new CRecSurface(w, h, format, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT);
        return D3D_OK;
    }
    HRESULT CreateDepthStencilSurface(uint32_t w, uint32_t h, D3DFORMAT format, D3DMULTISAMPLE_TYPE samples, uint32_t,
                                      int32_t, IDirect3DSurface9** surface, void*) override
    {
        RecLog(D3D9CALL_CREATEDEPTHSTENCIL, w, h, format, samples);
        if (!surface || w == 0 || h == 0) return D3DERR_INVALIDCALL;
        *surface = new CRecSurface(w, h, format, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT);
        return D3D_OK;
    }
    HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                        const RECT* destRect, D3DTEXTUREFILTERTYPE filter) override
    {
        RecLog(D3D9CALL_STRETCHRECT, filter, 0, 0, 0, 0.0f, dest);
        if (!source || !dest) return D3DERR_INVALIDCALL;
        // Copies the pixels one to one (no scaling) so read-back paths see them.
        CRecSurface* s = static_cast<CRecSurface*>(source);
        CRecSurface* d = static_cast<CRecSurface*>(dest);
        const RECT sr = sourceRect ? *sourceRect : RECT{0, 0, int32_t(s->Width()), int32_t(s->Height())};
        const RECT dr = destRect ? *destRect : RECT{0, 0, int32_t(d->Width()), int32_t(d->Height())};
        for (int32_t y = 0; y < sr.bottom - sr.top && y < dr.bottom - dr.top; ++y)
            for (int32_t x = 0; x < sr.right - sr.left && x < dr.right - dr.left; ++x) {
                const int32_t sx = sr.left + x, sy = sr.top + y, dx = dr.left + x, dy = dr.top + y;
                if (sx < 0 || sy < 0 || dx < 0 || dy < 0 || uint32_t(sx) >= s->Width() || uint32_t(sy) >= s->Height() ||
                    uint32_t(dx) >= d->Width() || uint32_t(dy) >= d->Height())
                    continue;
                d->Bits()[size_t(dy) * d->Width() + dx] = s->Bits()[size_t(sy) * s->Width() + sx];
            }
        return D3D_OK;
    }
    HRESULT UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* dest) override
    {
        RecLog(D3D9CALL_UPDATETEXTURE, 0, 0, 0, 0, 0.0f, dest);
        if (!source || !dest) return D3DERR_INVALIDCALL;
        CRecSurface* s = static_cast<CRecTexture*>(static_cast<IDirect3DTexture9*>(source))->Surface();
        CRecSurface* d = static_cast<CRecTexture*>(static_cast<IDirect3DTexture9*>(dest))->Surface();
        if (s->Width() != d->Width() || s->Height() != d->Height()) return D3DERR_INVALIDCALL;
        std::memcpy(d->Bits(), s->Bits(), size_t(s->Width()) * s->Height() * 4);
        return D3D_OK;
    }
    HRESULT CreateShaderProgram(const char* vs, const char* ps, const char* const*, const D3DDECLUSAGE*, uint32_t,
                                IDirect3DShaderProgram9** program, ID3DXBuffer** messages, uint32_t*) override
    {
        RecLog(D3D9CALL_CREATEPROGRAM);
        if (messages) *messages = nullptr;
        if (!program || !vs || !ps) return D3DERR_INVALIDCALL;
        *program = new CRecProgram();
        return D3D_OK;
    }
    HRESULT SetShaderProgram(IDirect3DShaderProgram9* program) override
    {
        RecLog(D3D9CALL_SETPROGRAM, 0, 0, 0, 0, 0.0f, program);
        return D3D_OK;
    }
    HRESULT SetShaderConstantF(IDirect3DShaderProgram9* program, uint32_t constant, const float*, uint32_t n) override
    {
        RecLog(D3D9CALL_SETCONSTANT, constant, n, 0, 0, 0.0f, program);
        return D3D_OK;
    }
    HRESULT SetShaderConstantI(IDirect3DShaderProgram9* program, uint32_t constant, const int32_t*, uint32_t n) override
    {
        RecLog(D3D9CALL_SETCONSTANT, constant, n, 1, 0, 0.0f, program);
        return D3D_OK;
    }
    HRESULT SetShaderConstantB(IDirect3DShaderProgram9* program, uint32_t constant, const int32_t*, uint32_t n) override
    {
        RecLog(D3D9CALL_SETCONSTANT, constant, n, 2, 0, 0.0f, program);
        return D3D_OK;
    }
    HRESULT CreateOffscreenPlainSurface(uint32_t w, uint32_t h, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, void*) override
    {
        if (!surface || w == 0 || h == 0) return D3DERR_INVALIDCALL;
        *surface = new CRecSurface(w, h, format, 0, pool);
        return D3D_OK;
    }
    HRESULT GetBackBuffer(uint32_t, uint32_t, D3DBACKBUFFER_TYPE, IDirect3DSurface9** surface) override
    {
        m_backBuffer->AddRef();
        *surface = m_backBuffer;
        return D3D_OK;
    }
    HRESULT GetRenderTarget(uint32_t index, IDirect3DSurface9** surface) override
    {
        if (index != 0 || !m_target) { *surface = nullptr; return D3DERR_NOTAVAILABLE; }
        m_target->AddRef();
        *surface = m_target;
        return D3D_OK;
    }
    HRESULT SetRenderTarget(uint32_t index, IDirect3DSurface9* surface) override
    {
        RecLog(D3D9CALL_SETRENDERTARGET, index, 0, 0, 0, 0.0f, surface);
        if (index != 0) return D3D_OK;
        if (!surface) return D3DERR_INVALIDCALL;
        surface->AddRef();
        m_target->Release();
        m_target = static_cast<CRecSurface*>(surface);
        D3DSURFACE_DESC d;
        surface->GetDesc(&d);
        m_viewport = D3DVIEWPORT9{0, 0, d.Width, d.Height, 0.0f, 1.0f};
        return D3D_OK;
    }
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) override
    {
        if (!m_depthBound) { *surface = nullptr; return D3DERR_NOTAVAILABLE; }
        m_depthBound->AddRef();
        *surface = m_depthBound;
        return D3D_OK;
    }
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override
    {
        RecLog(D3D9CALL_SETDEPTHSTENCIL, 0, 0, 0, 0, 0.0f, surface);
        if (surface) surface->AddRef();
        if (m_depthBound) m_depthBound->Release();
        m_depthBound = static_cast<CRecSurface*>(surface);
        return D3D_OK;
    }
    HRESULT GetRenderTargetData(IDirect3DSurface9* rt, IDirect3DSurface9* dest) override
    {
        D3DSURFACE_DESC a, b;
        rt->GetDesc(&a);
        dest->GetDesc(&b);
        if (a.Width != b.Width || a.Height != b.Height) return D3DERR_INVALIDCALL;
        std::memcpy(static_cast<CRecSurface*>(dest)->Bits(), static_cast<CRecSurface*>(rt)->Bits(),
                    static_cast<size_t>(a.Width) * a.Height * 4);
        return D3D_OK;
    }
    HRESULT SetFVF(uint32_t fvf) override { RecLog(D3D9CALL_SETFVF, fvf); return D3D_OK; }
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    IDirect3DVertexDeclaration9** declaration) override
    {
        const HRESULT hr = D3D9_NewDeclaration(elements, declaration);
        uint32_t n = 0;
        if (SUCCEEDED(hr)) (*declaration)->GetDeclaration(nullptr, &n);
        RecLog(D3D9CALL_CREATEDECLARATION, n ? n - 1 : 0, static_cast<uint32_t>(hr), 0, 0, 0.0f,
               declaration ? *declaration : nullptr);
        return hr;
    }
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override
    {
        RecLog(D3D9CALL_SETDECLARATION, 0, 0, 0, 0, 0.0f, declaration);
        return D3D_OK;
    }
    HRESULT SetStreamSource(uint32_t, IDirect3DVertexBuffer9* buffer, uint32_t offset, uint32_t stride) override
    {
        RecLog(D3D9CALL_SETSTREAMSOURCE, offset, stride, 0, 0, 0.0f, buffer);
        return D3D_OK;
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t start, uint32_t count) override
    {
        RecLog(D3D9CALL_DRAWPRIMITIVE, type, start, count);
        return D3D_OK;
    }

private:
    ~CRecDevice() override
    {
        RecLog(D3D9CALL_RELEASEDEVICE);
        m_target->Release();
        if (m_depthBound) m_depthBound->Release();
        m_backBuffer->Release();
        m_depth->Release();
    }
    CRecSurface* m_backBuffer = nullptr;
    CRecSurface* m_depth = nullptr;
    CRecSurface* m_target = nullptr;
    CRecSurface* m_depthBound = nullptr;
    D3DVIEWPORT9 m_viewport{};
    uint32_t m_rs[D3DRS_MAX] = {};
};

class CRecInterface final : public IDirect3D9 {
public:
    uint32_t GetAdapterCount() override { return 1; }
    HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t, D3DADAPTER_IDENTIFIER9* id) override
    {
        if (adapter != 0) return D3DERR_INVALIDCALL;
        std::memset(id, 0, sizeof *id);
        std::strcpy(id->Driver, "recording");
        std::memcpy(id->Description, g_recDescription, sizeof id->Description);
        std::strcpy(id->DeviceName, "DISPLAY1");
        return D3D_OK;
    }
    HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) override
    {
        if (adapter != 0 || type != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
        *caps = g_recCaps;
        caps->AdapterOrdinal = adapter;
        return D3D_OK;
    }
    HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) override
    {
        SPortDisplaySettings s;
        if (!D3D9Rec_EnumSettings(adapter, -1, &s)) return D3DERR_INVALIDCALL;
        *mode = D3DDISPLAYMODE{static_cast<uint32_t>(s.width), static_cast<uint32_t>(s.height),
                               static_cast<uint32_t>(s.refreshRate), D3DFMT_X8R8G8B8};
        return D3D_OK;
    }
    HRESULT CheckDeviceMultiSampleType(uint32_t, D3DDEVTYPE, D3DFORMAT, int32_t, D3DMULTISAMPLE_TYPE samples,
                                       uint32_t*) override
    {
        return (samples == 0 || samples == 2 || samples == 4) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE, HWND, uint32_t behaviour, D3DPRESENT_PARAMETERS* pp,
                         IDirect3DDevice9** device) override
    {
        RecLog(D3D9CALL_CREATEDEVICE, adapter, behaviour, pp ? static_cast<uint32_t>(pp->AutoDepthStencilFormat) : 0u,
               pp ? static_cast<uint32_t>(pp->SwapEffect) : 0u);
        *device = nullptr;
        if (Port_D3D9_TakeFault(Port_D3D9_Faults().createDeviceFailures)) return D3DERR_NOTAVAILABLE;
        if (!pp || pp->BackBufferWidth == 0 || pp->BackBufferHeight == 0) return D3DERR_INVALIDCALL;
        *device = new CRecDevice(*pp);
        return D3D_OK;
    }
};

const SPortDisplaySettings g_recModes[] = {
    {0, 0, 640, 480, 32, 60},   {0, 0, 800, 600, 16, 60},    {0, 0, 800, 600, 32, 60},
    {0, 0, 1024, 768, 32, 60},  {0, 0, 1280, 720, 32, 60},   {0, 0, 1920, 1080, 32, 60},
};

} // namespace

std::vector<SD3D9Call>& D3D9Rec_Log() { return g_recLog; }

int D3D9Rec_Count(ED3D9Call kind)
{
    int n = 0;
    for (const SD3D9Call& c : g_recLog) n += c.kind == kind;
    return n;
}

D3DCAPS9& D3D9Rec_Caps() { return g_recCaps; }

const D3DLIGHT9& D3D9Rec_Light(uint32_t index) { return g_recLights[index & 7]; }

void D3D9Rec_SetAdapterDescription(const char* text)
{
    std::strncpy(g_recDescription, text, sizeof g_recDescription - 1);
    g_recDescription[sizeof g_recDescription - 1] = 0;
}

void D3D9Rec_ResetAdapter() { RecDefaultAdapter(); }

IDirect3D9* D3D9Rec_CreateInterface() { return new CRecInterface(); }

bool D3D9Rec_EnumSettings(uint32_t adapter, int32_t index, SPortDisplaySettings* out)
{
    if (adapter != 0) return false;
    if (index < 0) {
        *out = SPortDisplaySettings{0, 0, 1920, 1080, 32, 60};
        return true;
    }
    if (static_cast<size_t>(index) >= sizeof g_recModes / sizeof g_recModes[0]) return false;
    *out = g_recModes[index];
    return true;
}
