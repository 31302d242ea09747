// SEAM: the background and sound resource built-in groups are not built yet.
// Each routine below stands in for one group's registration and registers
// nothing; the module that builds the group defines the routine and removes
// it here:
//   ResourceBackground_Register, ResourceSound_Register  background and sound resources
#include "Files/Function/Function_Resource.h"

void ResourceBackground_Register() {}
void ResourceSound_Register() {}
