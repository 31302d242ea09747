// The render-state cache: every render and sampler state the runner changes
// is requested here by the engine's own state id. A change only records a
// pending value; the batch flush sends what differs from the applied value,
// after drawing the vertices batched before the change.
#pragma once

#include <cstdint>

class IBuffer;

constexpr int STATE_COUNT = 33;          // engine render-state ids 0..32
constexpr int SAMPLER_STAGES = 8;
constexpr int SAMPLER_KINDS = 4;         // 0 mag filter, 1 min filter, 2 address U, 3 address V
constexpr int SAMPLER_COUNT = SAMPLER_STAGES * SAMPLER_KINDS;

// Engine render-state ids.
enum : int {
    RS_ZENABLE = 1, RS_FILLMODE = 2, RS_SHADEMODE = 3, RS_ZWRITEENABLE = 4, RS_ALPHATESTENABLE = 5,
    RS_SRCBLEND = 6, RS_DESTBLEND = 7, RS_CULLMODE = 8, RS_ZFUNC = 9, RS_ALPHAREF = 10, RS_ALPHAFUNC = 11,
    RS_ALPHABLENDENABLE = 12, RS_FOGENABLE = 13, RS_FOGCOLOR = 15, RS_FOGTABLEMODE = 16, RS_FOGSTART = 17,
    RS_FOGEND = 18, RS_RANGEFOGENABLE = 20, RS_LIGHTING = 21, RS_FOGVERTEXMODE = 23, RS_COLORWRITEENABLE = 24,
    RS_STENCILENABLE = 25, RS_STENCILFAIL = 26, RS_STENCILZFAIL = 27, RS_STENCILPASS = 28, RS_STENCILFUNC = 29,
    RS_STENCILREF = 30, RS_STENCILMASK = 31, RS_STENCILWRITEMASK = 32,
};

class CD3DStateCache {
public:
    uint64_t renderDirty;
    uint32_t applied[STATE_COUNT];
    uint32_t pending[STATE_COUNT];
    uint64_t samplerDirty;
    uint32_t appliedSampler[SAMPLER_COUNT];
    uint32_t pendingSampler[SAMPLER_COUNT];
    uint64_t anyDirty;
    uint32_t saved[STATE_COUNT];
    uint32_t savedSampler[SAMPLER_COUNT];

    void Reset();
    void SetState(int id, uint32_t value);
    void SetSamplerState(int stage, int kind, uint32_t value);
    uint32_t GetState(int id) const;
    uint32_t GetSamplerState(int stage, int kind) const;
    void Apply();
    void ApplyAll();
    void Save();
    void Restore();
    void WriteStates(IBuffer* buffer) const;
};

extern CD3DStateCache g_StateCache;

// Sent-state mirrors the debug overlay saves and restores.
extern bool g_StateSentZEnable;
extern bool g_StateSentFog;
extern bool g_StateSentLighting;
extern uint32_t g_StateSentCull;

// Module flags beside the cache.
extern uint8_t g_StageFilter[SAMPLER_STAGES];
extern uint8_t g_StageRepeat[SAMPLER_STAGES];
extern bool g_ZEnableRequest;
extern bool g_PerspectiveFlag;
extern bool g_FogEnable;
extern uint32_t g_FogColour;     // ARGB
extern float g_FogStart;
extern float g_FogEnd;

// One state straight to the device (with the conversions), bypassing the cache.
void D3D_SetEngineRenderState(int id, uint32_t value);
void D3D_SetEngineSamplerState(int stage, int kind, uint32_t value);

// ---- Setters behind the drawing and 3D built-ins ------------------------------
void Graphics_SetBlendMode(int mode);
void Graphics_SetBlendFactors(uint32_t src, uint32_t dest);
void Graphics_SetColourWrite(bool red, bool green, bool blue, bool alpha);
void Graphics_SetCulling(bool cull);
void Graphics_SetHiddenSurfaceRemoval(bool on);
void Graphics_SetLighting(bool on);
void Graphics_SetShading(bool gouraud);
void Graphics_SetZWrite(bool on);
void Graphics_SetPerspective(bool on);
void Graphics_SetAlphaTest(bool on);
void Graphics_SetAlphaTestRef(uint32_t ref);
bool Graphics_GetAlphaTest();
uint32_t Graphics_GetAlphaTestRef();
void Graphics_SetTextureFiltering(bool on);
void Graphics_SetStageFiltering(int stage, bool on);
bool Graphics_GetTextureFiltering();
void Graphics_SetTextureRepeat(bool on);
void Graphics_SetStageRepeat(int stage, bool on);
bool Graphics_GetTextureRepeat();
void Graphics_SetTextureBlending(bool on);
// Fog: colour 0xBBGGRR; start and end arrive as 16-bit signed integers.
void Graphics_SetFog(bool enable, uint32_t colour, int16_t start, int16_t end);
// Rescales fog start and end for the current projection (after every projection change).
void Graphics_UpdateFogDistance();
void Graphics_ApplyDefaultStates();
