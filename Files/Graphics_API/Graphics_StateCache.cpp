// The render-state cache and the small state setters of the drawing code.
#include "Files/Graphics_API/Graphics_StateCache.h"

#include <cstring>

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Port/D3D9/D3D9.h"

CD3DStateCache g_StateCache;

bool g_StateSentZEnable = false;
bool g_StateSentFog = false;
bool g_StateSentLighting = false;
uint32_t g_StateSentCull = 0;

uint8_t g_StageFilter[SAMPLER_STAGES] = {1, 0, 0, 0, 0, 0, 0, 0};
uint8_t g_StageRepeat[SAMPLER_STAGES] = {};
bool g_ZEnableRequest = true;
bool g_PerspectiveFlag = true;
bool g_FogEnable = false;
uint32_t g_FogColour = 0;
float g_FogStart = 0.0f;
float g_FogEnd = 1.0f;

namespace {

constexpr uint32_t STATE_FLOAT_ONE = 0x3F800000u;

const uint32_t kStateDefaults[STATE_COUNT] = {
    0, 0, 3, 2, 1, 0, 5, 6, 0, 4, 0, 5, 1, 0, 0, 0, 1,
    0, STATE_FLOAT_ONE, 0, 0, 0, 0, 3, 15, 0, 1, 1, 1, 8, 0, 0xFFFFFFFFu, 0xFFFFFFFFu,
};

// The device state of each engine id (0 where none is sent).
const D3DRENDERSTATETYPE kStateTarget[STATE_COUNT] = {
    static_cast<D3DRENDERSTATETYPE>(0), D3DRS_ZENABLE, D3DRS_FILLMODE, D3DRS_SHADEMODE, D3DRS_ZWRITEENABLE,
    D3DRS_ALPHATESTENABLE, D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_CULLMODE, D3DRS_ZFUNC, D3DRS_ALPHAREF,
    D3DRS_ALPHAFUNC, D3DRS_ALPHABLENDENABLE, D3DRS_FOGENABLE, static_cast<D3DRENDERSTATETYPE>(0), D3DRS_FOGCOLOR,
    D3DRS_FOGTABLEMODE, D3DRS_FOGSTART, D3DRS_FOGEND, static_cast<D3DRENDERSTATETYPE>(0), D3DRS_RANGEFOGENABLE,
    D3DRS_LIGHTING, static_cast<D3DRENDERSTATETYPE>(0), D3DRS_FOGVERTEXMODE, D3DRS_COLORWRITEENABLE,
    D3DRS_STENCILENABLE, D3DRS_STENCILFAIL, D3DRS_STENCILZFAIL, D3DRS_STENCILPASS, D3DRS_STENCILFUNC,
    D3DRS_STENCILREF, D3DRS_STENCILMASK, D3DRS_STENCILWRITEMASK,
};

uint32_t StateCache_FloatBits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// The value an engine id sends for a stored value.
uint32_t StateCache_Convert(int id, uint32_t v)
{
    switch (id) {
    case RS_FILLMODE: return (v == 1 || v == 2) ? v : 3;
    case RS_SHADEMODE: return v == 1 ? 1 : 2;
    case RS_SRCBLEND:
    case RS_DESTBLEND: return (v >= 2 && v <= 17) ? v : 1;
    case RS_CULLMODE: return v == 1 ? 2 : v == 2 ? 3 : 1;
    case RS_ZFUNC:
    case RS_ALPHAFUNC:
    case RS_STENCILFUNC: return (v >= 1 && v <= 7) ? v : 8;
    case RS_FOGTABLEMODE:
    case RS_FOGVERTEXMODE: return v <= 2 ? v : 3;
    case RS_COLORWRITEENABLE: return v & 15;
    case RS_STENCILFAIL:
    case RS_STENCILZFAIL:
    case RS_STENCILPASS: return (v >= 2 && v <= 8) ? v : 1;
    default: return v;
    }
}

} // namespace

// ---- The cache -----------------------------------------------------------------

void CD3DStateCache::Reset()
{
    std::memcpy(applied, kStateDefaults, sizeof applied);
    std::memcpy(pending, kStateDefaults, sizeof pending);
    std::memset(appliedSampler, 0, sizeof appliedSampler);
    std::memset(pendingSampler, 0, sizeof pendingSampler);
    renderDirty = (uint64_t{1} << STATE_COUNT) - 1;
    anyDirty = renderDirty | samplerDirty;
    g_FogStart = 0.0f;
    g_FogEnd = 1.0f;
    g_ZEnableRequest = true;
    g_PerspectiveFlag = true;
    std::memset(g_StageFilter, 1, sizeof g_StageFilter);
    g_FogEnable = false;
    g_FogColour = 0;
    std::memset(g_StageRepeat, 0, sizeof g_StageRepeat);
}

void CD3DStateCache::SetState(int id, uint32_t value)
{
    if (id < 0 || id >= STATE_COUNT || pending[id] == value) return;
    const uint64_t bit = uint64_t{1} << id;
    if (value != applied[id])
        renderDirty |= bit;
    else
        renderDirty &= ~bit;
    pending[id] = value;
    anyDirty = renderDirty | samplerDirty;
}

void CD3DStateCache::SetSamplerState(int stage, int kind, uint32_t value)
{
    if (stage < 0 || stage >= SAMPLER_STAGES || kind < 0 || kind >= SAMPLER_KINDS) return;
    const int slot = stage * SAMPLER_KINDS + kind;
    if (pendingSampler[slot] == value) return;
    const uint64_t bit = uint64_t{1} << slot;
    if (value != appliedSampler[slot])
        samplerDirty |= bit;
    else
        samplerDirty &= ~bit;
    pendingSampler[slot] = value;
    anyDirty = renderDirty | samplerDirty;
}

uint32_t CD3DStateCache::GetState(int id) const
{
    return (id >= 0 && id < STATE_COUNT) ? pending[id] : 0;
}

uint32_t CD3DStateCache::GetSamplerState(int stage, int kind) const
{
    if (stage < 0 || stage >= SAMPLER_STAGES || kind < 0 || kind >= SAMPLER_KINDS) return 0;
    return pendingSampler[stage * SAMPLER_KINDS + kind];
}

void CD3DStateCache::Apply()
{
    if (!anyDirty) return;
    for (uint64_t dirty = renderDirty; dirty; dirty &= dirty - 1) {
        const int id = __builtin_ctzll(dirty);
        D3D_SetEngineRenderState(id, pending[id]);
        applied[id] = pending[id];
    }
    for (uint64_t dirty = samplerDirty; dirty; dirty &= dirty - 1) {
        const int slot = __builtin_ctzll(dirty);
        D3D_SetEngineSamplerState(slot / SAMPLER_KINDS, slot % SAMPLER_KINDS, pendingSampler[slot]);
        appliedSampler[slot] = pendingSampler[slot];
    }
    renderDirty = samplerDirty = anyDirty = 0;
}

void CD3DStateCache::ApplyAll()
{
    renderDirty = (uint64_t{1} << STATE_COUNT) - 1;
    samplerDirty = (uint64_t{1} << SAMPLER_COUNT) - 1;
    anyDirty = renderDirty | samplerDirty;
    Apply();
}

void CD3DStateCache::Save()
{
    std::memcpy(saved, pending, sizeof saved);
    std::memcpy(savedSampler, pendingSampler, sizeof savedSampler);
}

void CD3DStateCache::Restore()
{
    for (int id = 0; id < STATE_COUNT; ++id) SetState(id, saved[id]);
    for (int slot = 0; slot < SAMPLER_COUNT; ++slot)
        SetSamplerState(slot / SAMPLER_KINDS, slot % SAMPLER_KINDS, savedSampler[slot]);
}

void CD3DStateCache::WriteStates(IBuffer* buffer) const
{
    if (!buffer) return;
    constexpr int kBufferU32 = 5;
    for (int id = 1; id < STATE_COUNT; ++id) buffer->Write(kBufferU32, static_cast<double>(pending[id]));
}

// ---- Sending to the device ---------------------------------------------------------

void D3D_SetEngineRenderState(int id, uint32_t value)
{
    if (id <= 0 || id >= STATE_COUNT || kStateTarget[id] == 0) return;
    const uint32_t sent = StateCache_Convert(id, value);
    switch (id) {
    case RS_ZENABLE: g_StateSentZEnable = sent != 0; break;
    case RS_CULLMODE: g_StateSentCull = value; break;
    case RS_FOGENABLE: g_StateSentFog = sent != 0; break;
    case RS_LIGHTING: g_StateSentLighting = sent != 0; break;
    default: break;
    }
    if (g_pD3DDevice) g_pD3DDevice->SetRenderState(kStateTarget[id], sent);
}

void D3D_SetEngineSamplerState(int stage, int kind, uint32_t value)
{
    if (stage < 0 || stage >= SAMPLER_STAGES || !g_pD3DDevice) return;
    switch (kind) {
    case 0: g_pD3DDevice->SetSamplerState(stage, D3DSAMP_MAGFILTER, value ? D3DTEXF_POINT : D3DTEXF_LINEAR); break;
    case 1: g_pD3DDevice->SetSamplerState(stage, D3DSAMP_MINFILTER, value ? D3DTEXF_POINT : D3DTEXF_LINEAR); break;
    case 2: g_pD3DDevice->SetSamplerState(stage, D3DSAMP_ADDRESSU, value ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP); break;
    case 3: g_pD3DDevice->SetSamplerState(stage, D3DSAMP_ADDRESSV, value ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP); break;
    default: break;
    }
}

// ---- Setters -------------------------------------------------------------------------

void Graphics_SetBlendMode(int mode)
{
    switch (mode) {
    case 1: Graphics_SetBlendFactors(D3DBLEND_SRCALPHA, D3DBLEND_ONE); break;
    case 2: Graphics_SetBlendFactors(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCCOLOR); break;
    case 3: Graphics_SetBlendFactors(D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR); break;
    default: Graphics_SetBlendFactors(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA); break;
    }
}

void Graphics_SetBlendFactors(uint32_t src, uint32_t dest)
{
    g_StateCache.SetState(RS_SRCBLEND, src);
    g_StateCache.SetState(RS_DESTBLEND, dest);
}

void Graphics_SetColourWrite(bool red, bool green, bool blue, bool alpha)
{
    g_StateCache.SetState(RS_COLORWRITEENABLE, (red ? 1u : 0u) | (green ? 2u : 0u) | (blue ? 4u : 0u) | (alpha ? 8u : 0u));
}

void Graphics_SetCulling(bool cull) { g_StateCache.SetState(RS_CULLMODE, cull ? 2 : 0); }

void Graphics_SetHiddenSurfaceRemoval(bool on)
{
    g_ZEnableRequest = on;
    g_StateCache.SetState(RS_ZENABLE, (Graphics_Get3DMode() && on) ? 1 : 0);
}

void Graphics_SetLighting(bool on) { g_StateCache.SetState(RS_LIGHTING, on ? 1 : 0); }
void Graphics_SetShading(bool gouraud) { g_StateCache.SetState(RS_SHADEMODE, gouraud ? 2 : 1); }
void Graphics_SetZWrite(bool on) { g_StateCache.SetState(RS_ZWRITEENABLE, on ? 1 : 0); }
void Graphics_SetPerspective(bool on) { g_PerspectiveFlag = on; }

void Graphics_SetAlphaTest(bool on)
{
    if (g_pD3DDevice) g_StateCache.SetState(RS_ALPHATESTENABLE, on ? 1 : 0);
}

void Graphics_SetAlphaTestRef(uint32_t ref) { g_StateCache.SetState(RS_ALPHAREF, ref); }
bool Graphics_GetAlphaTest() { return g_StateCache.GetState(RS_ALPHATESTENABLE) != 0; }
uint32_t Graphics_GetAlphaTestRef() { return g_StateCache.GetState(RS_ALPHAREF); }

void Graphics_SetStageFiltering(int stage, bool on)
{
    if (stage < 0 || stage >= SAMPLER_STAGES) return;
    g_StageFilter[stage] = on ? 1 : 0;
    g_StateCache.SetSamplerState(stage, 0, on ? 0 : 1);
    g_StateCache.SetSamplerState(stage, 1, on ? 0 : 1);
}

void Graphics_SetTextureFiltering(bool on)
{
    for (int s = 0; s < SAMPLER_STAGES; ++s) Graphics_SetStageFiltering(s, on);
}

bool Graphics_GetTextureFiltering() { return g_StageFilter[0] != 0; }

void Graphics_SetStageRepeat(int stage, bool on)
{
    if (stage < 0 || stage >= SAMPLER_STAGES) return;
    g_StageRepeat[stage] = on ? 1 : 0;
    g_StateCache.SetSamplerState(stage, 2, on ? 0 : 1);
    g_StateCache.SetSamplerState(stage, 3, on ? 0 : 1);
}

void Graphics_SetTextureRepeat(bool on)
{
    for (int s = 0; s < SAMPLER_STAGES; ++s) Graphics_SetStageRepeat(s, on);
}

bool Graphics_GetTextureRepeat() { return g_StageRepeat[0] != 0; }

void Graphics_SetTextureBlending(bool on)
{
    Batch_Flush();
    if (!g_pD3DDevice) return;
    const uint32_t op = on ? D3DTOP_MODULATE : D3DTOP_SELECTARG1;
    g_pD3DDevice->SetTextureStageState(0, D3DTSS_COLOROP, op);
    g_pD3DDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    g_pD3DDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    g_pD3DDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, op);
    g_pD3DDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    g_pD3DDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

void Graphics_SetFog(bool enable, uint32_t colour, int16_t start, int16_t end)
{
    g_FogEnable = enable;
    g_FogColour = 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    g_FogStart = static_cast<float>(start);
    g_FogEnd = static_cast<float>(end);
    const uint32_t rasterCaps = g_D3DCaps.RasterCaps;
    const bool tableFog = (rasterCaps & D3DPRASTERCAPS_FOGTABLE) != 0;
    const bool vertexFog = !tableFog && (rasterCaps & D3DPRASTERCAPS_FOGVERTEX) != 0;
    if (!tableFog && !vertexFog) g_FogEnable = false;
    if (!g_FogEnable) {
        g_StateCache.SetState(RS_FOGENABLE, 0);
        return;
    }
    g_StateCache.SetState(RS_FOGENABLE, 1);
    if (tableFog) {
        g_StateCache.SetState(RS_FOGTABLEMODE, 3);
    } else {
        g_StateCache.SetState(RS_FOGVERTEXMODE, 3);
        g_StateCache.SetState(RS_RANGEFOGENABLE, 1);
    }
    g_StateCache.SetState(RS_FOGCOLOR, g_FogColour);
    Graphics_UpdateFogDistance();
}

void Graphics_UpdateFogDistance()
{
    float nearZ = 0.0f, farZ = 0.0f;
    if (Projection_IsOrthographic(&nearZ, &farZ) && farZ != nearZ) {
        g_StateCache.SetState(RS_FOGSTART, StateCache_FloatBits((g_FogStart - nearZ) / (farZ - nearZ)));
        g_StateCache.SetState(RS_FOGEND, StateCache_FloatBits((g_FogEnd - nearZ) / (farZ - nearZ)));
    } else {
        g_StateCache.SetState(RS_FOGSTART, StateCache_FloatBits(g_FogStart));
        g_StateCache.SetState(RS_FOGEND, StateCache_FloatBits(g_FogEnd));
    }
}

void Graphics_ApplyDefaultStates()
{
    if (!g_pD3DDevice) return;
    Shader_SetBaseTextureStage(0);
    g_StateCache.SetState(RS_ALPHABLENDENABLE, 1);
    g_StateCache.SetState(RS_ZENABLE, (Graphics_Get3DMode() && g_ZEnableRequest) ? 1 : 0);
    Graphics_SetFog(g_FogEnable, ((g_FogColour & 0xFF) << 16) | (g_FogColour & 0xFF00) | ((g_FogColour >> 16) & 0xFF),
                    static_cast<int16_t>(g_FogStart), static_cast<int16_t>(g_FogEnd));
    Texture_Bind(Shader_GetBaseTextureStage(), nullptr);
    Graphics_SetTextureFiltering(g_TextureInterpolation);
    Batch_Flush();
    Graphics_SetTextureBlending(true);
    Graphics_SetTextureRepeat(g_StageRepeat[0] != 0);
    g_StateCache.ApplyAll();
}
