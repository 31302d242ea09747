// Event names for compiled-code names and error reports.
#include "Files/Object/Event_Name.h"

#include <cstdio>

#include "Files/Object/Object_Main.h"

namespace {

constexpr const char* kEventNameUnknown = "<unknown>";
constexpr const char* kEventNameUnknownEvent = "<Unknown Event>";

// Formatted event names and key names share nothing: a long key-press name
// is formatted from the key-name buffer into the event-name buffer.
char s_EventNameText[512];
char s_EventNameKeyText[64];

// Mouse subtypes 0..61; null entries are unknown.
constexpr const char* kEventNameMouse[62] = {
    "Left Button", "Right Button", "Middle Button", "No Button",                      // 0..3
    "Left Pressed", "Right Pressed", "Middle Pressed",                                // 4..6
    "Left Released", "Right Released", "Middle Released",                             // 7..9
    "Mouse Enter", "Mouse Leave", nullptr, nullptr, nullptr, nullptr,                 // 10..15
    "Joystick 1 Left", "Joystick 1 Right", "Joystick 1 Up", "Joystick 1 Down",        // 16..19
    nullptr,                                                                          // 20
    "Joystick 1 Button 1", "Joystick 1 Button 2", "Joystick 1 Button 3", "Joystick 1 Button 4",
    "Joystick 1 Button 5", "Joystick 1 Button 6", "Joystick 1 Button 7", "Joystick 1 Button 8",   // 21..28
    nullptr, nullptr,                                                                 // 29..30
    "Joystick 2 Left", "Joystick 2 Right", "Joystick 2 Up", "Joystick 2 Down",        // 31..34
    nullptr,                                                                          // 35
    "Joystick 2 Button 1", "Joystick 2 Button 2", "Joystick 2 Button 3", "Joystick 2 Button 4",
    "Joystick 2 Button 5", "Joystick 2 Button 6", "Joystick 2 Button 7", "Joystick 2 Button 8",   // 36..43
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,                             // 44..49
    "Glob Left Button", "Glob Right Button", "Glob Middle Button",                    // 50..52
    "Glob Left Pressed", "Glob Right Pressed", "Glob Middle Pressed",                 // 53..55
    "Glob Left Released", "Glob Right Released", "Glob Middle Released",              // 56..58
    nullptr,                                                                          // 59
    "Mouse Wheel Up", "Mouse Wheel Down",                                             // 60..61
};

// Other subtypes 0..58; null entries are unknown.
constexpr const char* kEventNameOther[59] = {
    "Outside Room", "Intersect Boundary", "Game Start", "Game End", "Room Start", "Room End",
    "No More Lives", "Animation End", "End Of Path", "No More Health",                // 0..9
    "User Defined 0", "User Defined 1", "User Defined 2", "User Defined 3",
    "User Defined 4", "User Defined 5", "User Defined 6", "User Defined 7",
    "User Defined 8", "User Defined 9", "User Defined 10", "User Defined 11",
    "User Defined 12", "User Defined 13", "User Defined 14", "User Defined 15",       // 10..25
    nullptr, nullptr, nullptr, nullptr,                                               // 26..29
    "Close Button",                                                                   // 30
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 31..39
    "Outside View 0", "Outside View 1", "Outside View 2", "Outside View 3",
    "Outside View 4", "Outside View 5", "Outside View 6", "Outside View 7",           // 40..47
    nullptr, nullptr,                                                                 // 48..49
    "Boundary View 0", "Boundary View 1", "Boundary View 2", "Boundary View 3",
    "Boundary View 4", "Boundary View 5", "Boundary View 6", "Boundary View 7",       // 50..57
    "Animation Update",                                                               // 58
};

// Asynchronous subtypes 60..75; null entries are unknown.
constexpr const char* kEventNameAsync[16] = {
    "Image Loaded", "Sound Loaded", "HTTP", "Dialog", nullptr, nullptr, "IAP", "Cloud",
    "Networking", "Steam", "Social", "Push", "Save-Load", "Audio Recording", "Audio Playback",
    "System Event",
};

template <size_t N>
const char* EventName_FromTable(const char* const (&table)[N], int32_t index, int32_t first)
{
    const int64_t i = static_cast<int64_t>(index) - first;
    if (i < 0 || i >= static_cast<int64_t>(N) || table[i] == nullptr) return kEventNameUnknown;
    return table[i];
}

// The name of the subtype of an "other" event: asynchronous from 60 on.
const char* EventName_OtherOrAsync(int32_t subtype)
{
    return subtype < 60 ? Event_OtherName(subtype) : Event_AsyncName(subtype);
}

// The other object of a collision event; an object without a name is named
// as a missing one.
const char* EventName_ObjectName(int32_t object)
{
    const char* name = Object_NameOf(object);
    return name != nullptr ? name : "<undefined>";
}

} // namespace

const char* Event_StepKindName(int32_t subtype)
{
    switch (subtype) {
    case 1: return "Begin";
    case 2: return "End";
    default: return "";
    }
}

const char* Event_KeyName(int32_t key)
{
    switch (key) {
    case 0: return "<no key>";
    case 1: return "<any key>";
    case 8: return "<Backspace>";
    case 9: return "<Tab>";
    case 13: return "<Enter>";
    case 16: return "<Shift>";
    case 17: return "<Ctrl>";
    case 18: return "<Alt>";
    case 27: return "<Escape>";
    case 32: return "<Space>";
    case 33: return "<Page Up>";
    case 34: return "<Page Down>";
    case 35: return "<End>";
    case 36: return "<Home>";
    case 37: return "<Left>";
    case 38: return "<Up>";
    case 39: return "<Right>";
    case 40: return "<Down>";
    case 45: return "<Insert>";
    case 46: return "<Delete>";
    case 106: return "Keypad *";
    case 107: return "Keypad +";
    case 109: return "Keypad -";
    case 110: return "Keypad .";
    case 111: return "Keypad /";
    default: break;
    }
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        std::snprintf(s_EventNameKeyText, sizeof s_EventNameKeyText, "%c-key", static_cast<char>(key));
        return s_EventNameKeyText;
    }
    if (key >= 96 && key <= 105) {
        std::snprintf(s_EventNameKeyText, sizeof s_EventNameKeyText, "Keypad-%d", key - 96);
        return s_EventNameKeyText;
    }
    if (key >= 112 && key <= 123) {
        std::snprintf(s_EventNameKeyText, sizeof s_EventNameKeyText, "F%d", key - 111);
        return s_EventNameKeyText;
    }
    return kEventNameUnknown;
}

const char* Event_MouseName(int32_t subtype)
{
    return EventName_FromTable(kEventNameMouse, subtype, 0);
}

const char* Event_OtherName(int32_t subtype)
{
    return EventName_FromTable(kEventNameOther, subtype, 0);
}

const char* Event_AsyncName(int32_t subtype)
{
    return EventName_FromTable(kEventNameAsync, subtype, 60);
}

const char* Event_ShortName(int32_t type, int32_t subtype)
{
    switch (type) {
    case 0: return "Create";
    case 1: return "Destroy";
    case 2:
        std::snprintf(s_EventNameText, sizeof s_EventNameText, "Alarm %d", subtype);
        return s_EventNameText;
    case 3:
        std::snprintf(s_EventNameText, sizeof s_EventNameText, "%sStep", Event_StepKindName(subtype));
        return s_EventNameText;
    case 4: return EventName_ObjectName(subtype);
    case 5: return Event_KeyName(subtype);
    case 6: return Event_MouseName(subtype);
    case 7: return EventName_OtherOrAsync(subtype);
    case 8: return "Draw";
    case 9:
        std::snprintf(s_EventNameText, sizeof s_EventNameText, "press %s", Event_KeyName(subtype));
        return s_EventNameText;
    case 10:
        std::snprintf(s_EventNameText, sizeof s_EventNameText, "release %s", Event_KeyName(subtype));
        return s_EventNameText;
    default: return kEventNameUnknownEvent;
    }
}

const char* Event_LongName(int32_t type, int32_t subtype)
{
    switch (type) {
    case 0: return "Create Event";
    case 1: return "Destroy Event";
    case 2:
        std::snprintf(s_EventNameText, sizeof s_EventNameText, "Alarm Event for alarm %d", subtype);
        return s_EventNameText;
    case 3:
        // "Begin Step Event", "Step Event", "End Step Event"; a subtype that
        // is no step kind keeps its number.
        if (subtype >= 0 && subtype <= 2)
            std::snprintf(s_EventNameText, sizeof s_EventNameText, "%s%sStep Event", Event_StepKindName(subtype),
                          subtype == 0 ? "" : " ");
        else
            std::snprintf(s_EventNameText, sizeof s_EventNameText, "Step Event%d", subtype);
        return s_EventNameText;
    case 4:
        std::snprintf(s_EventNameText, sizeof s_EventNameText, "Collision Event with object %s",
                      EventName_ObjectName(subtype));
        return s_EventNameText;
    case 5:
        std::snprintf(s_EventNameText, sizeof s_EventNameText, "Keyboard Event for %s Key", Event_KeyName(subtype));
        return s_EventNameText;
    case 6:
        std::snprintf(s_EventNameText, sizeof s_EventNameText, "Mouse Event for %s", Event_MouseName(subtype));
        return s_EventNameText;
    case 7:
        if (subtype < 60)
            std::snprintf(s_EventNameText, sizeof s_EventNameText, "Other Event: %s", Event_OtherName(subtype));
        else
            std::snprintf(s_EventNameText, sizeof s_EventNameText, "Async Event: %s", Event_AsyncName(subtype));
        return s_EventNameText;
    case 8: return "Draw Event";
    case 9:
        std::snprintf(s_EventNameText, sizeof s_EventNameText, "Key Press Event for %s Key", Event_KeyName(subtype));
        return s_EventNameText;
    case 10:
        std::snprintf(s_EventNameText, sizeof s_EventNameText, "Key Release Event for %s Key",
                      Event_KeyName(subtype));
        return s_EventNameText;
    default: return kEventNameUnknownEvent;
    }
}
