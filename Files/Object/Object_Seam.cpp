// SEAM: the object table and the event-name tables are not built yet; the
// object resources and the event names of the resource subsystem replace this
// file.
#include <cstdio>

#include "Files/Object/Event_Name.h"
#include "Files/Object/Object_Main.h"

// No objects are loaded yet: every index names no object.
const char* Object_NameOf(int32_t /*index*/)
{
    return "<undefined>";
}

// A neutral description until the event-name tables exist (not the final
// wording of any event).
const char* Event_LongName(int32_t type, int32_t number)
{
    static char s_ObjectSeamEventName[512];
    std::snprintf(s_ObjectSeamEventName, sizeof s_ObjectSeamEventName, "Event %d,%d", type, number);
    return s_ObjectSeamEventName;
}
