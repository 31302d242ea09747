// 3D drawing state: 3D mode, the depth of 2D drawing, the eight lights with
// the ambient colour, fog, and the registration of the 3D, matrix and model
// built-ins.
#pragma once

#include <cstdint>

constexpr int LIGHT_COUNT = 8;

extern bool g_3DMode;
extern float g_Depth2D;             // the z every 2D drawing operation writes
extern bool g_LightingEnabled;      // as shaders see it
extern uint32_t g_AmbientColour;    // 0xBBGGRR as the script gave it, top byte kept
extern float g_LightEnabled[LIGHT_COUNT];
extern float g_LightColour[LIGHT_COUNT][4];
extern float g_LightDirection[LIGHT_COUNT][4];
extern float g_LightPosRange[LIGHT_COUNT][4];

// Switches 3D mode (perspective flag and z test follow); true.
bool Graphics_Set3DMode(bool on);
bool Graphics_Get3DMode();
// In 3D mode the 2D depth becomes z held to -16000..16000; outside it 0.
void Graphics_SetDepth(float z);

// The device side of the light built-ins (index taken modulo 8).
void Light_SetAmbient(uint32_t colour);
void Light_SetDirectional(int index, float dx, float dy, float dz, uint32_t colour);
void Light_SetPoint(int index, float x, float y, float z, float range, uint32_t colour);
void Light_Enable(int index, bool on);

// Registers the 3D, matrix and model built-ins in their fixed order.
void D3D_RegisterBuiltins();
