#include "game/scripts/foundation/Foundation_Internal.h"

#include <vector>

namespace {

std::vector<ScriptValue*> Foundation_Pointers(qvx::Args list)
{
    std::vector<ScriptValue*> pointers;
    pointers.reserve(list.size());
    for (const qvx::Value& v : list) pointers.push_back(const_cast<ScriptValue*>(v.Raw()));
    return pointers;
}

} // namespace

qvx::Value Foundation_Call(qvx::F::BuiltinFunction fn, qvx::Args list)
{
    std::vector<ScriptValue*> pointers = Foundation_Pointers(list);
    qvx::Value result;
    Script_CallBuiltin(nullptr, nullptr, result.Raw(), static_cast<int>(pointers.size()), qvx::g_FunctionRefs[fn].id,
                       pointers.data());
    return result;
}

qvx::Value Foundation_CallScript(ScriptFunction script, qvx::Args list)
{
    std::vector<ScriptValue*> pointers = Foundation_Pointers(list);
    qvx::Value result(0.0);
    script(nullptr, nullptr, result.Raw(), static_cast<int>(pointers.size()), pointers.data());
    return result;
}
