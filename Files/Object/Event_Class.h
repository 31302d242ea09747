// CEvent: the code of one object event or one time-line moment. It binds
// the action list of the event in the game data to a code unit, compiles it
// when the game ships script text, and runs it for a pair of instances.
#pragma once

#include <cstdint>

struct CCode;
struct CObjectInstance;

class CEvent {
public:
    CEvent() = default;
    // Deletes the holder; a code unit made from a code entry stays in the
    // global list of such units.
    virtual ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    // Binds the first action of the action list {u32 count, u32 offset[count]}
    // at `actionList` (an offset in the block being walked). With a "CODE"
    // chunk or compiled-ahead code the text becomes the empty text and the
    // code a unit for the action's code index (offset 32 of the 56-byte
    // action record). Games with neither keep no text. False (reported as
    // damage) when the list or its first action lies outside the game data.
    bool LoadFromChunk(uint32_t actionList);
    // With a code entry or compiled-ahead code, true at once; otherwise
    // compiles the text under "Object.<object>.<event>.<action>" (the running
    // event globals name it) and reports a failure as the fatal
    // "COMPILATION ERROR in code action\n<error>".
    bool Compile();
    // Runs the code for self and other with the drag-and-drop relative flag
    // cleared (and restored afterwards); the run's success.
    bool Execute(CObjectInstance* self, CObjectInstance* other);
    // The event's clearing routine: it removes nothing.
    void Clear() {}

    // An event has code when its text is set.
    bool HasCode() const { return text != nullptr; }

    CCode* code = nullptr;        // the code unit
    const char* text = nullptr;   // "" for entry code; the text, or null
};

// The action number of the running event (`event_action`); stays 0.
extern int32_t g_EventAction;
// The drag-and-drop relative flag (`argument_relative`).
extern bool g_ArgumentRelative;
