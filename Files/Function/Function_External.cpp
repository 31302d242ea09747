// The external-call built-ins of the miscellaneous family: the script-facing
// layer over the external library functions (Extension_Dll.h). Registered
// only while external calls are allowed.
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Extension/Extension_Dll.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Function_Ordered.h"

namespace ExternalBuiltin {

constexpr const char* kDefineFailed = "Error defining an external function.";

inline void Report(const char* text) { CodeError_ReportRuntime(text, false); }

// A kind argument names a text exactly when it rounds to 1.
inline bool IsTextKind(int argc, const ScriptValue* args, int n) { return MiscArg_Round(argc, args, n) == 1; }

void Define(ScriptValue* result, int argc, const ScriptValue* args, int argCount, int firstKind, int resultKindArg)
{
    bool texts[EXTERNAL_MAX_ARGS] = {};
    for (int i = 0; i < argCount && firstKind >= 0; ++i) texts[i] = IsTextKind(argc, args, firstKind + i);
    const int32_t id = ExternalDll_Define(MiscArg_Text(argc, args, 0), MiscArg_Text(argc, args, 1), 0, argCount,
                                          texts, IsTextKind(argc, args, resultKindArg));
    ScriptValue_SetReal(result, id);
    if (id < 0) Report(kDefineFailed);
}

void Call(ScriptValue* result, int argc, const ScriptValue* args, int count)
{
    if (argc < 1) {
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    if (count > argc - 1) count = argc - 1;
    ExternalDll_Call(MiscArg_Round(argc, args, 0), count, args + 1, result);
}

#define EXTERNAL_BUILTIN(name)                                                                                    \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

// (library, function, call kind, result kind, argument count, argument kinds...)
EXTERNAL_BUILTIN(external_define)
{
    const int count = argc >= 5 ? MiscArg_Round(argc, args, 4) : -1;
    if (argc < 5 || static_cast<int64_t>(argc) != static_cast<int64_t>(count) + 5) {
        Report("Wrong number of arguments to external_define()");
        return;
    }
    if (count > EXTERNAL_MAX_ARGS) {
        Report("DLL functions can have at most 16 arguments");
        return;
    }
    bool texts[EXTERNAL_MAX_ARGS] = {};
    for (int i = 0; i < count; ++i) {
        if (count > EXTERNAL_MAX_STRING_ARGS) {
            if (MiscArg_Round(argc, args, 5 + i) != 0) {
                Report("DLL functions with more than 4 arguments cannot have string arguments");
                return;
            }
        } else {
            texts[i] = IsTextKind(argc, args, 5 + i);
        }
    }
    const int32_t id = ExternalDll_Define(MiscArg_Text(argc, args, 0), MiscArg_Text(argc, args, 1),
                                          MiscArg_Round(argc, args, 2), count, texts, IsTextKind(argc, args, 3));
    ScriptValue_SetReal(result, id);
    if (id < 0) Report(kDefineFailed);
}

EXTERNAL_BUILTIN(external_call)
{
    if (argc - 1 > EXTERNAL_MAX_ARGS) {   // no definition takes that many
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    Call(result, argc, args, argc - 1);
}

EXTERNAL_BUILTIN(external_free)
{
    const char* name = MiscArg_Text(argc, args, 0);
    if (name != nullptr) ExternalDll_Free(name);
}

// external_defineN for N up to 4: (library, function, kind 1..N, result kind);
// above 4: (library, function, result kind) with N real arguments.
template <int N>
void external_defineN(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if constexpr (N <= EXTERNAL_MAX_STRING_ARGS) {
        Define(result, argc, args, N, 2, 2 + N);
    } else {
        Define(result, argc, args, N, -1, 2);
    }
}

template <int N>
void external_callN(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    Call(result, argc, args, N);
}

#undef EXTERNAL_BUILTIN

} // namespace ExternalBuiltin

void External_OfferBuiltins()
{
    using namespace ExternalBuiltin;
    Builtin_Offer("external_define", external_define);
    Builtin_Offer("external_call", external_call);
    Builtin_Offer("external_free", external_free);
    Builtin_Offer("external_define0", external_defineN<0>);
    Builtin_Offer("external_define1", external_defineN<1>);
    Builtin_Offer("external_define2", external_defineN<2>);
    Builtin_Offer("external_define3", external_defineN<3>);
    Builtin_Offer("external_define4", external_defineN<4>);
    Builtin_Offer("external_define5", external_defineN<5>);
    Builtin_Offer("external_define6", external_defineN<6>);
    Builtin_Offer("external_define7", external_defineN<7>);
    Builtin_Offer("external_define8", external_defineN<8>);
    Builtin_Offer("external_call0", external_callN<0>);
    Builtin_Offer("external_call1", external_callN<1>);
    Builtin_Offer("external_call2", external_callN<2>);
    Builtin_Offer("external_call3", external_callN<3>);
    Builtin_Offer("external_call4", external_callN<4>);
    Builtin_Offer("external_call5", external_callN<5>);
    Builtin_Offer("external_call6", external_callN<6>);
    Builtin_Offer("external_call7", external_callN<7>);
    Builtin_Offer("external_call8", external_callN<8>);
}
