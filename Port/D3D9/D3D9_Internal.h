// Shared between the device implementations of the port: the fault-aware
// base device (lost-device emulation) and the factories of each backend.
#pragma once

#include <vector>

#include "Port/D3D9/D3D9.h"

// What every device does the same way: the emulated lost state and the
// injected failures of Reset and Present.
class CD3D9DeviceCommon : public IDirect3DDevice9 {
public:
    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
    HRESULT Present(const RECT* src, const RECT* dest, HWND window, const void* dirty) override;

protected:
    // The backend's own reset and present, called when no fault applies.
    virtual HRESULT DoReset(D3DPRESENT_PARAMETERS* params) = 0;
    virtual HRESULT DoPresent() = 0;
};

// The vertex declaration of every backend: a copy of the element array
// without its END entry.
class CD3D9Declaration final : public IDirect3DVertexDeclaration9 {
public:
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, uint32_t* count) override;
    std::vector<D3DVERTEXELEMENT9> elements;
private:
    ~CD3D9Declaration() override = default;
};
// Checks and copies an element array (at most D3D_MAX_DECL_ELEMENTS before
// END, stream 0, known types): INVALIDCALL for anything else.
HRESULT D3D9_NewDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** out);

IDirect3D9* D3D9GL_CreateInterface(bool nullSink);
IDirect3D9* D3D9Rec_CreateInterface();

// Display settings of the recording backend (a fixed list, no system calls).
bool D3D9Rec_EnumSettings(uint32_t adapter, int32_t index, SPortDisplaySettings* out);
