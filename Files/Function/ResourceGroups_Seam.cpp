// SEAM: the resource built-in groups are not built yet. Each routine below
// stands in for one group's registration and registers nothing; the module
// that builds the group defines the routine and removes it here:
//   ResourceBackground_Register, ResourceSound_Register  background and sound resources
//   ResourceFont_Register, ResourceAsset_Register     fonts and asset lookup by name
#include "Files/Function/Function_Resource.h"

void ResourceBackground_Register() {}
void ResourceSound_Register() {}
void ResourceFont_Register() {}
void ResourceAsset_Register() {}
