#include "Files/Function/Function_Ordered.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "Files/Base/Value.h"
#include "Files/Runner/Runner_SeamLog.h"

namespace {
std::unordered_map<std::string, BuiltinFunction>& OrderedOffers()
{
    static std::unordered_map<std::string, BuiltinFunction> offers;
    return offers;
}
} // namespace

void Builtin_Offer(const char* name, BuiltinFunction handler)
{
    if (name == nullptr || handler == nullptr) return;
    OrderedOffers()[name] = handler;
}

void Builtin_RegisterInOrder(const SOrderedBuiltin* list, int count)
{
    auto& offers = OrderedOffers();
    for (int i = 0; i < count; ++i) {
        const char* owner = list[i].aliasOf != nullptr ? list[i].aliasOf : list[i].name;
        auto it = offers.find(owner);
        BuiltinFunction handler = it != offers.end() ? it->second : Builtin_NotBuiltYet;
        Function_Add(list[i].name, handler, list[i].argCount);
    }
    offers.clear();
}

void Builtin_NotBuiltYet(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    SeamLog_Record("Builtin_NotBuiltYet");
    if (result != nullptr) ScriptValue_SetReal(result, 0.0);
}

bool Builtin_IsNotBuilt(const char* name)
{
    int32_t id = -1;
    if (!Function_FindId(name, &id) || id < 0 || id >= g_BuiltinFunctionCount) return false;
    return g_BuiltinFunctions[id].handler == Builtin_NotBuiltYet;
}
