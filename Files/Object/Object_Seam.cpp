// SEAM: the object table is not built yet; the object resources of the
// resource subsystem replace this file.
#include "Files/Object/Object_Main.h"
#include "Files/Runner/Runner_SeamLog.h"

// No objects are loaded yet: every index names no object.
const char* Object_NameOf(int32_t /*index*/)
{
    return "<undefined>";
}

// Loading is recorded only (with the chunk the walk handed over).
void Object_ResetTable()
{
    SeamLog_Record("Object_ResetTable");
}

bool Object_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    SeamLog_Record("Object_ReadChunk", chunk, size);
    return true;
}

bool Object_Prepare()
{
    SeamLog_Record("Object_Prepare");
    return true;
}
