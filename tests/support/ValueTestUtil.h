// Helpers for tests that handle ScriptValues.
#pragma once

#include <string>

#include "Files/Base/Value.h"

// An owning value for tests: released when it leaves scope.
struct TestValue {
    ScriptValue v;
    TestValue() { ScriptValue_SetUndefined(&v); v.flags = 0; }
    explicit TestValue(double d) { v.flags = 0; ScriptValue_SetReal(&v, d); }
    explicit TestValue(const char* s) { v.flags = 0; ScriptValue_SetString(&v, s); }
    ~TestValue() { ScriptValue_Free(&v); }
    TestValue(const TestValue&) = delete;
    TestValue& operator=(const TestValue&) = delete;
    ScriptValue* operator&() { return &v; }
    ScriptValue* operator->() { return &v; }
};

inline std::string TextOf(const ScriptValue* v)
{
    char* t = ScriptValue_ToNewText(v);
    std::string s = t != nullptr ? t : "";
    Runtime_Free(t);
    return s;
}

// Runs the body with fatal runtime errors returning to the caller (as in a
// child game) and gives the error text that was reported, or "".
#include "Files/Code/Code_Error.h"
template <typename F>
std::string ErrorRaisedBy(F&& body)
{
    const bool savedChild = g_RunnerChildGame;
    g_RunnerChildGame = true;
    CodeError_Reset();
    body();
    std::string text = error_last != nullptr ? error_last : "";
    CodeError_Reset();
    g_RunnerChildGame = savedChild;
    return text;
}
