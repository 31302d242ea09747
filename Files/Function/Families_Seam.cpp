// SEAM: most built-in families are not built yet. Each routine below stands
// in for the registration routine of one family and registers nothing; the
// module that builds the family defines the routine and removes it here:
//   Highscore_Load                  highscore table (main-loop subsystem)
//   VertexBuffer_RegisterBuiltins,
//   VertexFormat_RegisterBuiltins   graphics subsystem
//   RegisterActionFunctions         drag-and-drop action built-ins
//   RegisterNetworkFunctions        platform services
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Families.h"

void Highscore_Load() {}
void RegisterActionFunctions() {}
void VertexBuffer_RegisterBuiltins() {}
void RegisterNetworkFunctions() {}
void VertexFormat_RegisterBuiltins() {}
