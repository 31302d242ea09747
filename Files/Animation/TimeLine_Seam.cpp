// SEAM: the time-line table is not built yet; the time-line resources of the
// resource subsystem replace this file.
#include "Files/Animation/TimeLine_Main.h"
#include "Files/Runner/Runner_SeamLog.h"

// No time lines are loaded yet: every index names none.
const char* TimeLine_NameOf(int32_t /*index*/)
{
    return "<undefined>";
}

// Loading is recorded only (with the chunk the walk handed over).
void TimeLine_ResetTables()
{
    SeamLog_Record("TimeLine_ResetTables");
}

bool TimeLine_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    SeamLog_Record("TimeLine_ReadChunk", chunk, size);
    return true;
}

bool TimeLine_Prepare()
{
    SeamLog_Record("TimeLine_Prepare");
    return true;
}

void TimeLine_FreeTables()
{
    SeamLog_Record("TimeLine_FreeTables");
}
