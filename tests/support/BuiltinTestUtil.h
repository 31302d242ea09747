// Helpers for tests that call built-ins by name through the registry, as
// compiled code does: a private registry table, argument lists written as
// plain numbers and texts, and the capture of reported runtime errors.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Global.h"
#include "support/ValueTestUtil.h"
#include "support/WindowTestUtil.h"

// Swaps in an empty built-in table for its lifetime and puts the process's
// table back afterwards.
class BuiltinTableScope {
public:
    BuiltinTableScope()
        : savedTable(g_BuiltinFunctions), savedCount(g_BuiltinFunctionCount), savedCapacity(g_BuiltinFunctionCapacity)
    {
        g_BuiltinFunctions = nullptr;
        g_BuiltinFunctionCount = 0;
        g_BuiltinFunctionCapacity = 0;
    }
    ~BuiltinTableScope()
    {
        Function_FreeAll();
        g_BuiltinFunctions = savedTable;
        g_BuiltinFunctionCount = savedCount;
        g_BuiltinFunctionCapacity = savedCapacity;
    }
    BuiltinTableScope(const BuiltinTableScope&) = delete;
    BuiltinTableScope& operator=(const BuiltinTableScope&) = delete;

private:
    SBuiltinFunction* savedTable;
    int savedCount;
    int savedCapacity;
};

// One argument of a call: a real, a text, or (with the named makers) the
// empty text without a block, undefined, or a value of any kind copied in.
struct TestArg {
    enum class Type { Real, Text, NullText, Undefined, Value };
    Type type = Type::Real;
    double real = 0.0;
    std::string text;
    const ScriptValue* value = nullptr;

    TestArg(double d) : real(d) {}
    TestArg(int i) : real(i) {}
    TestArg(const char* s) : type(Type::Text), text(s) {}
    static TestArg NullText() { TestArg a(0); a.type = Type::NullText; return a; }
    static TestArg Undefined() { TestArg a(0); a.type = Type::Undefined; return a; }
    // The value is copied (texts duplicated, arrays shared) for the call.
    static TestArg Of(const ScriptValue* v) { TestArg a(0); a.type = Type::Value; a.value = v; return a; }

    void MakeInto(TestValue& out) const
    {
        switch (type) {
        case Type::Real: ScriptValue_SetReal(&out.v, real); break;
        case Type::Text: ScriptValue_SetString(&out.v, text.c_str()); break;
        case Type::NullText: out.v.kind = KIND_STRING; out.v.str = nullptr; break;
        case Type::Undefined: ScriptValue_SetUndefined(&out.v); break;
        case Type::Value: ScriptValue_Copy(&out.v, value); break;
        }
    }
};

// Calls the built-in registered under `name` with the arguments, through
// Script_CallBuiltin with self and other as compiled code sets them, leaving
// its result in `result`.
inline void CallBuiltinAs(const char* name, CObjectInstance* self, CObjectInstance* other, TestValue& result,
                          std::initializer_list<TestArg> args)
{
    int32_t id = -1;
    ASSERT_TRUE(Function_FindId(name, &id)) << name << " is not registered";
    std::deque<TestValue> values(args.size());
    std::vector<ScriptValue*> pointers;
    size_t i = 0;
    for (const TestArg& a : args) {
        a.MakeInto(values[i]);
        pointers.push_back(&values[i].v);
        ++i;
    }
    Script_CallBuiltin(self, other, &result.v, static_cast<int>(pointers.size()), id, pointers.data());
}

// The same without an instance.
inline void CallBuiltin(const char* name, TestValue& result, std::initializer_list<TestArg> args)
{
    CallBuiltinAs(name, nullptr, nullptr, result, args);
}

// Calls the built-in with the caller's own values (not copies of them), as
// compiled code passes its variables.
inline void CallBuiltinOn(const char* name, TestValue& result, std::initializer_list<ScriptValue*> args)
{
    int32_t id = -1;
    ASSERT_TRUE(Function_FindId(name, &id)) << name << " is not registered";
    std::vector<ScriptValue*> pointers(args);
    Script_CallBuiltin(nullptr, nullptr, &result.v, static_cast<int>(pointers.size()), id, pointers.data());
}

// Calls the built-in with real arguments and self (and other) set as compiled
// code sets them; the result when it is a real, else `unset`.
inline double CallRealAs(const char* name, CObjectInstance* self, std::initializer_list<double> args,
                         CObjectInstance* other, double unset)
{
    int32_t id = -1;
    EXPECT_TRUE(Function_FindId(name, &id)) << name;
    std::vector<TestValue> values(args.size());
    std::vector<ScriptValue*> pointers;
    size_t i = 0;
    for (double a : args) {
        ScriptValue_SetReal(&values[i].v, a);
        pointers.push_back(&values[i].v);
        ++i;
    }
    TestValue result;
    ScriptValue_SetReal(&result.v, unset);
    Script_CallBuiltin(self, other, &result.v, static_cast<int>(pointers.size()), id, pointers.data());
    return result->Kind() == KIND_REAL ? result->real : unset;
}

// The real result of a call; NaN (and a test failure) when it is no real.
inline double CallReal(const char* name, std::initializer_list<TestArg> args)
{
    TestValue r;
    CallBuiltin(name, r, args);
    EXPECT_EQ(r->Kind(), KIND_REAL) << name;
    return r->Kind() == KIND_REAL ? r->real : std::numeric_limits<double>::quiet_NaN();
}

// The text result of a call (a failure when it is no text).
inline std::string CallText(const char* name, std::initializer_list<TestArg> args)
{
    TestValue r;
    CallBuiltin(name, r, args);
    EXPECT_EQ(r->Kind(), KIND_STRING) << name;
    return r->Kind() == KIND_STRING && r->str != nullptr ? std::string(r->str) : std::string();
}

// What the runtime error path saw while the body ran: the last report's text
// (empty for none) and whether it was fatal. Errors raised with
// Script_RaiseError return to their caller meanwhile (as in a child game);
// the error state and the room-change request are restored afterwards, and
// the quit message a fatal report posts is taken so that it cannot end the
// game loop of a later test in the same process.
struct SeenReport {
    std::string text;
    bool fatal = false;
    bool Contains(const std::string& part) const { return text.find(part) != std::string::npos; }
};

template <typename F>
SeenReport ReportSeenDuring(F&& body)
{
    const bool savedChild = g_RunnerChildGame;
    const int32_t savedNewRoom = g_NewRoom;
    g_RunnerChildGame = true;
    CodeError_Reset();
    body();
    SeenReport seen;
    seen.text = error_last != nullptr ? error_last : "";
    seen.fatal = ErrorStop;
    if (seen.fatal) WindowTest_DiscardMessages();
    CodeError_Reset();
    g_NewRoom = savedNewRoom;
    g_RunnerChildGame = savedChild;
    return seen;
}
