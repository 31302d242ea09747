// SEAM: most built-in families are not built yet. Each routine below stands
// in for the registration routine of one family and registers nothing; the
// module that builds the family defines the routine and removes it here:
//   Particle_RegisterBuiltins,
//   VertexBuffer_RegisterBuiltins,
//   VertexFormat_RegisterBuiltins   graphics subsystem
//   RegisterNetworkFunctions, RegisterSteamFunctions, InitPushFunctions,
//   RegisterVurlFunctions, RegisterWin8Functions   platform services
//   (the platform services' one registers only window_has_focus so far)
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Families.h"
#include "Files/Graphics/Graphics_WindowOps.h"

void Particle_RegisterBuiltins() {}
void VertexBuffer_RegisterBuiltins() {}
void RegisterNetworkFunctions() {}
void VertexFormat_RegisterBuiltins() {}
void RegisterSteamFunctions() {}
void InitPushFunctions() {}
// Only window_has_focus, until the platform services' family exists.
void RegisterVurlFunctions()
{
    Function_Add("window_has_focus", Window_HasFocusBuiltin, 0);
}
void RegisterWin8Functions() {}
