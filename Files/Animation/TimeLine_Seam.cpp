// SEAM: the time-line table is not built yet; the time-line resources of the
// resource subsystem replace this file.
#include "Files/Animation/TimeLine_Main.h"

// No time lines are loaded yet: every index names none.
const char* TimeLine_NameOf(int32_t /*index*/)
{
    return "<undefined>";
}
