// Backend choice, fault injection and the lost-device emulation shared by
// every device of the port. OpenGL has no lost device; the runner's recovery
// path is exercised by injecting one.
#include "Port/D3D9/D3D9_Internal.h"

namespace {
EPortD3D9Backend g_d3d9Backend = PORT_D3D9_OPENGL;
SPortD3D9Faults g_d3d9Faults;
}

void Port_D3D9_SetBackend(EPortD3D9Backend backend) { g_d3d9Backend = backend; }
EPortD3D9Backend Port_D3D9_GetBackend() { return g_d3d9Backend; }
SPortD3D9Faults& Port_D3D9_Faults() { return g_d3d9Faults; }

void Port_D3D9_InjectDeviceLost(int lostTests)
{
    g_d3d9Faults.lost = true;
    g_d3d9Faults.lostTests = lostTests < 0 ? 0 : lostTests;
}

IDirect3D9* Direct3DCreate9(uint32_t sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION || g_d3d9Faults.interfaceFails) return nullptr;
    switch (g_d3d9Backend) {
    case PORT_D3D9_RECORDING: return D3D9Rec_CreateInterface();
    case PORT_D3D9_NULL_GL: return D3D9GL_CreateInterface(true);
    case PORT_D3D9_OPENGL: break;
    }
    return D3D9GL_CreateInterface(false);
}

HRESULT CD3D9DeviceCommon::TestCooperativeLevel()
{
    if (!g_d3d9Faults.lost) return D3D_OK;
    if (g_d3d9Faults.lostTests > 0) {
        --g_d3d9Faults.lostTests;
        return D3DERR_DEVICELOST;
    }
    return D3DERR_DEVICENOTRESET;
}

HRESULT CD3D9DeviceCommon::Reset(D3DPRESENT_PARAMETERS* params)
{
    if (!params) return D3DERR_INVALIDCALL;
    if (g_d3d9Faults.lost && g_d3d9Faults.lostTests > 0) return D3DERR_DEVICELOST;
    if (Port_D3D9_TakeFault(g_d3d9Faults.resetFailures)) {
        // A failed reset leaves the device waiting for another one.
        g_d3d9Faults.lost = true;
        g_d3d9Faults.lostTests = 0;
        return D3DERR_INVALIDCALL;
    }
    HRESULT hr = DoReset(params);
    if (SUCCEEDED(hr)) g_d3d9Faults.lost = false;
    return hr;
}

HRESULT CD3D9DeviceCommon::Present(const RECT*, const RECT*, HWND, const void*)
{
    if (g_d3d9Faults.lost) return D3DERR_DEVICELOST;
    return DoPresent();
}

HRESULT CD3D9Declaration::GetDeclaration(D3DVERTEXELEMENT9* out, uint32_t* count)
{
    if (!count) return D3DERR_INVALIDCALL;
    *count = static_cast<uint32_t>(elements.size()) + 1;
    if (!out) return D3D_OK;
    for (size_t i = 0; i < elements.size(); ++i) out[i] = elements[i];
    out[elements.size()] = D3DDECL_END;
    return D3D_OK;
}

HRESULT D3D9_NewDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** out)
{
    if (!out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (!elements) return D3DERR_INVALIDCALL;
    uint32_t n = 0;
    while (elements[n].Stream != 0xFF) {
        const D3DVERTEXELEMENT9& e = elements[n];
        if (n >= D3D_MAX_DECL_ELEMENTS || e.Stream != 0 || e.Type > D3DDECLTYPE_UBYTE4 ||
            e.Usage > D3DDECLUSAGE_SAMPLE)
            return D3DERR_INVALIDCALL;
        ++n;
    }
    CD3D9Declaration* d = new CD3D9Declaration();
    d->elements.assign(elements, elements + n);
    *out = d;
    return D3D_OK;
}
