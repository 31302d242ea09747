// CTimeLine: reading a time line, its moment lookups and edits.
#include "Files/Animation/TimeLine_Class.h"

#include <cstring>

#include "Files/Object/Event_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"

namespace {

void TimeLineClass_DeleteEntry(TimeLineEntry entry)
{
    delete TimeLine_EntryEvent(entry);
}

} // namespace

CTimeLine::~CTimeLine()
{
    ClearMoments();
}

void CTimeLine::InsertAt(int32_t at, TimeLineEntry entry, int32_t step)
{
    if (count >= capacity) {
        capacity = capacity > 0 ? capacity * 2 : 4;
        entries = static_cast<TimeLineEntry*>(MEM_REALLOC(entries, static_cast<size_t>(capacity) * sizeof(TimeLineEntry)));
        times = static_cast<int32_t*>(MEM_REALLOC(times, static_cast<size_t>(capacity) * sizeof(int32_t)));
    }
    const size_t tail = static_cast<size_t>(count - at);
    std::memmove(entries + at + 1, entries + at, tail * sizeof(TimeLineEntry));
    std::memmove(times + at + 1, times + at, tail * sizeof(int32_t));
    entries[at] = entry;
    times[at] = step;
    ++count;
}

void CTimeLine::RemoveAt(int32_t at)
{
    const size_t tail = static_cast<size_t>(count - at - 1);
    std::memmove(entries + at, entries + at + 1, tail * sizeof(TimeLineEntry));
    std::memmove(times + at, times + at + 1, tail * sizeof(int32_t));
    --count;
}

bool CTimeLine::LoadFromChunk(uint32_t record)
{
    ClearMoments();
    if (!GameData_Range(record, 8)) {
        GameData_ReportDamage("TMLN record at %u lies outside the game data", record);
        return false;
    }
    uint32_t n = 0;
    GameData_ReadU32(record + 4, &n);
    if (n > (GameData_Length() - record - 8) / 8) {
        GameData_ReportDamage("TMLN record at %u: %u moments do not fit the game data", record, n);
        return false;
    }
    const uint8_t* moment = GameData_Block() + record + 8;
    for (uint32_t i = 0; i < n; ++i, moment += 8) {
        const auto step = static_cast<int32_t>(GameData_U32(moment));
        const uint32_t actionList = GameData_U32(moment + 4);
        auto* ev = new CEvent();
        // Appended in record order: the game data stores the steps ascending.
        InsertAt(count, reinterpret_cast<TimeLineEntry>(ev), step);
        if (!ev->LoadFromChunk(actionList)) return false;
    }
    return true;
}

TimeLineEntry CTimeLine::GetMomentEvent(int32_t i) const
{
    return i >= 0 && i < count ? entries[i] : 0;
}

int32_t CTimeLine::GetMomentTime(int32_t i) const
{
    return i >= 0 && i < count ? times[i] : 0;
}

int32_t CTimeLine::FindMoment(int32_t step) const
{
    for (int32_t i = 0; i < count; ++i)
        if (times[i] == step) return i;
    return -1;
}

int32_t CTimeLine::FindFirstMomentAtOrAfter(double t) const
{
    if (count == 0) return 0;
    if (t > times[count - 1]) return count;
    // The first index whose step is >= t (binary search over the ascending steps).
    int32_t low = 0;
    int32_t high = count - 1;
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (times[mid] >= t) high = mid;
        else low = mid + 1;
    }
    return low;
}

int32_t CTimeLine::FindLastMomentAtOrBefore(double t) const
{
    if (count == 0 || t < times[0]) return -1;
    // The last index whose step is <= t.
    int32_t low = 0;
    int32_t high = count - 1;
    while (low < high) {
        const int32_t mid = low + (high - low + 1) / 2;
        if (times[mid] <= t) low = mid;
        else high = mid - 1;
    }
    return low;
}

void CTimeLine::InsertMomentScript(int32_t step, int32_t script)
{
    if (FindMoment(step) >= 0) return;
    // After the last moment with a smaller step.
    int32_t at = 0;
    while (at < count && times[at] < step) ++at;
    InsertAt(at, TimeLine_ScriptEntry(script), step);
}

void CTimeLine::SetMomentScript(int32_t step, int32_t script)
{
    const int32_t i = FindMoment(step);
    if (i < 0) return;
    // The replaced code is no longer referred to by anything.
    TimeLineClass_DeleteEntry(entries[i]);
    entries[i] = TimeLine_ScriptEntry(script);
}

void CTimeLine::ClearMoment(int32_t step)
{
    if (count == 0) return;
    int32_t i = 0;
    while (i < count - 1 && times[i] < step) ++i;
    if (times[i] != step) return;
    TimeLineClass_DeleteEntry(entries[i]);
    RemoveAt(i);
}

void CTimeLine::ClearMoments()
{
    for (int32_t i = 0; i < count; ++i) TimeLineClass_DeleteEntry(entries[i]);
    MemoryManager_Free(entries);
    MemoryManager_Free(times);
    entries = nullptr;
    times = nullptr;
    count = 0;
    capacity = 0;
}

bool CTimeLine::CompileMoments()
{
    g_EventType = EVENT_TYPE_TIMELINE;
    for (int32_t i = 0; i < count; ++i) {
        g_EventNumber = times[i];
        CEvent* ev = TimeLine_EntryEvent(entries[i]);
        if (ev != nullptr && !ev->Compile()) return false;
    }
    return true;
}
