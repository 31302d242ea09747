#include "game/support/Support_Seam.h"

#include <map>

#include "Files/Base/Value.h"

namespace qvx {

namespace {

std::vector<std::string> g_SeamCalls;
std::map<std::string, double> g_SeamAnswers;

} // namespace

ScriptValue* Seam_Run(const char* name, double neutral, ScriptValue* result, int argc, ScriptValue** args)
{
    std::string line = name;
    line += "(";
    for (int i = 0; i < argc; ++i) {
        char* text = args != nullptr && args[i] != nullptr ? ScriptValue_ToNewText(args[i]) : nullptr;
        if (i > 0) line += ", ";
        line += text != nullptr ? text : "";
        Runtime_Free(text);
    }
    line += ")";
    g_SeamCalls.push_back(line);

    const auto answer = g_SeamAnswers.find(name);
    ScriptValue_Free(result);
    ScriptValue_SetReal(result, answer != g_SeamAnswers.end() ? answer->second : neutral);
    return result;
}

const std::vector<std::string>& Seam_Calls()
{
    return g_SeamCalls;
}

void Seam_SetAnswer(const char* name, double answer)
{
    g_SeamAnswers[name] = answer;
}

void Seam_Reset()
{
    g_SeamCalls.clear();
    g_SeamAnswers.clear();
}

} // namespace qvx
