// SEAM: the resource built-in groups are not built yet. Each routine below
// stands in for one group's registration and registers nothing; the module
// that builds the group defines the routine and removes it here:
//   ResourceSprite_Register, ResourceBackground_Register,
//   ResourceSound_Register                            sprite, background and sound resources
//   ResourceFont_Register, ResourceAsset_Register     fonts and asset lookup by name
#include "Files/Function/Function_Resource.h"

void ResourceSprite_Register() {}
void ResourceBackground_Register() {}
void ResourceSound_Register() {}
void ResourceFont_Register() {}
void ResourceAsset_Register() {}
