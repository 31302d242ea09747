// Stand-in for the debug log script debug_log_add until the debug log is
// built (its console lines, log file and on-screen list, behind debug_mode);
// the debug log replaces this file with the real script. It only keeps the
// text of each message so the scripts that log can be followed. It is not
// in the compiled code table: nothing pretends the script exists.
#include "game/scripts/foundation/DebugLog_Seam.h"

#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Value.h"

namespace {

std::vector<std::string> g_DebugLogSeamMessages;

} // namespace

const std::vector<std::string>& DebugLogSeam_Messages()
{
    return g_DebugLogSeamMessages;
}

void DebugLogSeam_Clear()
{
    g_DebugLogSeamMessages.clear();
}

QVX_UNIT_SIGNATURE(qvx_Script_debug_log_add)
{
    (void)self;
    (void)other;
    if (argc > 0 && args != nullptr && args[0] != nullptr) {
        char* text = ScriptValue_ToNewText(args[0]);
        g_DebugLogSeamMessages.emplace_back(text != nullptr ? text : "");
        Runtime_Free(text);
    }
    return result;
}
