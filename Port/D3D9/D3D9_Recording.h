// The recording device: keeps a log of the calls the runner makes and draws
// nothing. Tests count draws, read the states sent and their order.
#pragma once

#include <cstdint>
#include <vector>

#include "Port/D3D9/D3D9.h"

enum ED3D9Call : uint32_t {
    D3D9CALL_CREATEDEVICE,     // a = adapter, b = behaviour flags, c = depth format, d = swap effect
    D3D9CALL_RESET,            // a = width, b = height, c = multisample, d = swap effect
    D3D9CALL_PRESENT,
    D3D9CALL_TESTCOOPERATIVE,  // a = result
    D3D9CALL_BEGINSCENE,
    D3D9CALL_ENDSCENE,
    D3D9CALL_CLEAR,            // a = flags, b = colour, f = z, c = stencil
    D3D9CALL_SETVIEWPORT,      // a = x, b = y, c = width, d = height
    D3D9CALL_SETRENDERSTATE,   // a = state, b = value
    D3D9CALL_SETSAMPLERSTATE,  // a = stage, b = type, c = value
    D3D9CALL_SETTEXTURESTAGE,  // a = stage, b = type, c = value
    D3D9CALL_SETTEXTURE,       // a = stage, p = texture
    D3D9CALL_SETTRANSFORM,     // a = state
    D3D9CALL_SETLIGHT,
    D3D9CALL_LIGHTENABLE,
    D3D9CALL_SETMATERIAL,
    D3D9CALL_CREATEVERTEXBUFFER, // a = bytes, b = usage, c = fvf, d = pool
    D3D9CALL_VBLOCK,           // a = offset, b = size, c = flags, p = buffer
    D3D9CALL_VBUNLOCK,         // p = buffer
    D3D9CALL_CREATETEXTURE,    // a = width, b = height, c = usage, d = pool
    D3D9CALL_SETRENDERTARGET,  // a = index, p = surface
    D3D9CALL_SETDEPTHSTENCIL,  // p = surface
    D3D9CALL_SETFVF,           // a = fvf
    D3D9CALL_SETSTREAMSOURCE,  // a = offset, b = stride, p = buffer
    D3D9CALL_DRAWPRIMITIVE,    // a = type, b = start vertex, c = primitive count
    D3D9CALL_RELEASEDEVICE,
    D3D9CALL_CREATERENDERTARGET, // a = width, b = height, c = format, d = multisample
    D3D9CALL_CREATEDEPTHSTENCIL, // a = width, b = height, c = format, d = multisample
    D3D9CALL_STRETCHRECT,      // a = filter, p = destination surface
    D3D9CALL_UPDATETEXTURE,    // p = destination texture
    D3D9CALL_CREATEPROGRAM,
    D3D9CALL_SETPROGRAM,       // p = program
    D3D9CALL_SETCONSTANT,      // a = constant, b = registers, c = 0 float, 1 int, 2 bool, p = program
    D3D9CALL_CREATEDECLARATION, // a = elements before END, b = result, p = declaration (null on failure)
    D3D9CALL_SETDECLARATION,   // p = declaration
};

struct SD3D9Call {
    ED3D9Call kind;
    uint32_t a, b, c, d;
    float f;
    const void* p;
};

// The log of every recording device; tests clear it as they need.
std::vector<SD3D9Call>& D3D9Rec_Log();
// Calls of one kind in the log.
int D3D9Rec_Count(ED3D9Call kind);
// The caps the recording interface and device report (tests change them).
D3DCAPS9& D3D9Rec_Caps();
// The adapter description the recording interface reports.
void D3D9Rec_SetAdapterDescription(const char* text);
// The last light set at an index (0..7) on a recording device.
const D3DLIGHT9& D3D9Rec_Light(uint32_t index);
// Restores the caps and description of a fresh recording adapter.
void D3D9Rec_ResetAdapter();
