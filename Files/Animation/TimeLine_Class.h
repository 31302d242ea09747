// CTimeLine: a resource of moments, each a step number with either the code
// of the moment (a CEvent) or a script to call. The moments are kept in
// ascending order of step.
#pragma once

#include <cstdint>

class CEvent;

// A moment's entry: a CEvent pointer, or a script reference stored as
// script index * 2 + 1 (the low bit tells the two apart).
using TimeLineEntry = intptr_t;

inline bool TimeLine_EntryIsScript(TimeLineEntry entry) { return (entry & 1) != 0; }
inline int32_t TimeLine_EntryScript(TimeLineEntry entry) { return static_cast<int32_t>(entry >> 1); }
inline TimeLineEntry TimeLine_ScriptEntry(int32_t script) { return static_cast<TimeLineEntry>(script) * 2 + 1; }
inline CEvent* TimeLine_EntryEvent(TimeLineEntry entry)
{
    return TimeLine_EntryIsScript(entry) ? nullptr : reinterpret_cast<CEvent*>(entry);
}

class CTimeLine {
public:
    CTimeLine() = default;
    // Empties the time line (ClearMoments).
    virtual ~CTimeLine();
    CTimeLine(const CTimeLine&) = delete;
    CTimeLine& operator=(const CTimeLine&) = delete;

    // Reads the "TMLN" record at `record` (an offset in the block being
    // walked): {u32 name, u32 moment count n, n x {u32 step, u32 action list}}.
    // The steps are taken as stored. False (reported as damage) when it does
    // not lie inside the game data.
    bool LoadFromChunk(uint32_t record);

    int32_t GetMomentCount() const { return count; }
    // The entry of moment i, or 0 outside 0 .. count - 1.
    TimeLineEntry GetMomentEvent(int32_t i) const;
    // The step of moment i, or 0 outside the range.
    int32_t GetMomentTime(int32_t i) const;
    // The index of the moment with exactly that step, or -1.
    int32_t FindMoment(int32_t step) const;
    // 0 for an empty time line; the count when t is past the last step;
    // otherwise the first index whose step is >= t.
    int32_t FindFirstMomentAtOrAfter(double t) const;
    // -1 for an empty time line or when t is below the first step; otherwise
    // the last index whose step is <= t.
    int32_t FindLastMomentAtOrBefore(double t) const;

    // A new moment calling the script, in step order; nothing when a moment
    // with that step exists.
    void InsertMomentScript(int32_t step, int32_t script);
    // The moment with that step (it must exist) calls the script instead;
    // a CEvent it held is deleted.
    void SetMomentScript(int32_t step, int32_t script);
    // Removes the moment with exactly that step (deleting its CEvent).
    void ClearMoment(int32_t step);
    // Removes every moment.
    void ClearMoments();
    // Compiles every moment's code (g_EventType 100000, g_EventNumber the
    // step); false at the first failure.
    bool CompileMoments();

private:
    void InsertAt(int32_t at, TimeLineEntry entry, int32_t step);
    void RemoveAt(int32_t at);

    TimeLineEntry* entries = nullptr;   // count entries
    int32_t* times = nullptr;           // count steps, ascending
    int32_t count = 0;
    int32_t capacity = 0;
};
