// CEvent: binding an event's or a moment's first action to its code unit,
// compiling script text, and running the code.
#include "Files/Object/Event_Class.h"

#include <cstdio>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Exec.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Object/Event_Name.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"

int32_t g_EventAction = 0;
bool g_ArgumentRelative = false;

namespace {

// An action record is 56 bytes; the word at offset 32 is the index of its
// code entry (or of the compiled code table).
constexpr uint32_t EVENT_ACTION_RECORD_SIZE = 56;
constexpr uint32_t EVENT_ACTION_CODE_INDEX = 32;

// The game's code is in code entries or compiled ahead: every event is bound
// to a code unit by index and has the empty text.
bool EventClass_CodeByIndex()
{
    return g_CodePresent || g_CompiledAhead;
}

// A unit made from a code entry stays in the global list of such units; any
// other unit belongs to its holder alone.
void EventClass_ReleaseCode(CCode* code)
{
    if (code != nullptr && (code->fromText != 0 || code->index < 0)) delete code;
}

} // namespace

CEvent::~CEvent()
{
    EventClass_ReleaseCode(code);
}

bool CEvent::LoadFromChunk(uint32_t actionList)
{
    uint32_t count = 0;
    if (!GameData_ReadU32(actionList, &count)) {
        GameData_ReportDamage("an action list at %u lies outside the game data", actionList);
        return false;
    }
    int32_t codeIndex = -1;
    if (count > 0) {
        uint32_t action = 0;
        if (!GameData_ReadU32(actionList + 4, &action) || !GameData_Range(action, EVENT_ACTION_RECORD_SIZE)) {
            GameData_ReportDamage("the first action of the list at %u lies outside the game data", actionList);
            return false;
        }
        codeIndex = static_cast<int32_t>(GameData_U32(GameData_Block() + action + EVENT_ACTION_CODE_INDEX));
    }
    EventClass_ReleaseCode(code);
    code = nullptr;
    text = nullptr;
    // The action record holds no text of its own: a game that ships neither
    // code entries nor compiled code has no code for the event.
    if (EventClass_CodeByIndex()) {
        text = "";
        code = CCode::CCodeForEntry(codeIndex, false);
    }
    return true;
}

bool CEvent::Compile()
{
    if (EventClass_CodeByIndex() || code == nullptr || text == nullptr) return true;
    char unitName[256];
    std::snprintf(unitName, sizeof unitName, "Object.%s.%s.%d", Object_NameOf(g_EventObject),
                  Event_ShortName(g_EventType, g_EventNumber), g_EventAction);
    if (code->Compile(unitName)) return true;
    char message[1024];
    std::snprintf(message, sizeof message, "COMPILATION ERROR in code action\n%s",
                  LastCompileError != nullptr ? LastCompileError : "");
    CodeError_ReportRuntime(message, true);
    return false;
}

bool CEvent::Execute(CObjectInstance* self, CObjectInstance* other)
{
    const bool savedRelative = g_ArgumentRelative;
    g_ArgumentRelative = false;
    ScriptValue scratch;
    ScriptValue_SetUndefined(&scratch);
    scratch.flags = 0;
    const bool ok = code == nullptr || Code_ExecuteAndReport(self, other, code, &scratch);
    ScriptValue_Free(&scratch);
    g_ArgumentRelative = savedRelative;
    return ok;
}
