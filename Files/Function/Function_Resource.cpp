#include "Files/Function/Function_Resource.h"

#include "Files/Function/Function_Families.h"

void Resource_RegisterFunctions()
{
    ResourceSprite_Register();
    ResourceBackground_Register();
    ResourceSound_Register();
    ResourceFont_Register();
    ResourceScript_Register();
    ResourcePath_Register();
    ResourceTimeLine_Register();
    ResourceObject_Register();
    ResourceRoom_Register();
    ResourceAsset_Register();
}
