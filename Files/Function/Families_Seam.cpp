// SEAM: most built-in families are not built yet. Each routine below stands
// in for the registration routine of one family and registers nothing; the
// module that builds the family defines the routine and removes it here:
//   VertexBuffer_RegisterBuiltins,
//   VertexFormat_RegisterBuiltins   graphics subsystem
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Families.h"

void VertexBuffer_RegisterBuiltins() {}
void VertexFormat_RegisterBuiltins() {}
