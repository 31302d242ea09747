// SEAM: the resource built-in groups are not built yet. Each routine below
// stands in for one group's registration and registers nothing; the module
// that builds the group defines the routine and removes it here:
//   ResourceSprite_Register, ResourceBackground_Register,
//   ResourceSound_Register                            sprite, background and sound resources
//   ResourceScript_Register, ResourcePath_Register,
//   ResourceTimeLine_Register                         scripts, paths and time lines
//   ResourceObject_Register, ResourceRoom_Register    objects and rooms
#include "Files/Function/Function_Resource.h"

void ResourceSprite_Register() {}
void ResourceBackground_Register() {}
void ResourceSound_Register() {}
void ResourceScript_Register() {}
void ResourcePath_Register() {}
void ResourceTimeLine_Register() {}
void ResourceObject_Register() {}
void ResourceRoom_Register() {}
