// How a game script or event handler is written. A unit is a class with the
// runtime state of its call (self, other, the arguments) whose Run() is the
// body, so the body reads like the script:
//
//   QVX_SCRIPT(pole)
//   {
//       return ArgReal(0) >= 0 ? 1 : -1;
//   }
//
// QVX_SCRIPT(name) defines qvx_Script_<name> of the script function shape
// and puts it into the compiled code table (QVX_SCRIPT_NO_VALUE(name) one
// whose body returns nothing and leaves the caller's result alone,
// QVX_SCRIPT_ON(Base, name) one built on a helper class of its file);
// QVX_EVENT(object, Event, n) does the same for
// qvx_Object_<object>_<Event>_<n>. Inside a body:
//   Arg(n), ArgReal(n), ArgCount()          the arguments
//   Self(I::v), Other(I::v), Global(G::v)   variable cells by slot
//   Get(target, I::v) / Set(target, I::v, value)   another target's slot
//   Get(B::x) / Set(B::x, value)            built-in variables of self
//   Call(F::irandom, {args})                a built-in, arguments in order
//   Call(F::ds_list_add, values, count)     the same with a list built at run time
//   CallScript(qvx_Script_x, {args})        another script
//   QVX_WITH(target) { ... }                a with block
//   EventPerform, EventUser, EventInherited, Error
// Arguments in a braced list are evaluated left to right (the language
// guarantees it for braced lists), so random draws come in source order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "Files/Base/RefArray.h"
#include "Files/Code/Code_Runtime.h"
#include "game/support/Support_Code.h"
#include "game/support/Support_Declare.h"
#include "game/support/Support_Names.h"
#include "game/support/Support_Value.h"

namespace qvx {

using Args = std::initializer_list<Value>;

// A variable cell: a global slot or a slot of one instance. Assignment stores
// a copy of the value (texts copied, arrays shared).
class Slot {
public:
    explicit Slot(ScriptValue* cell) : cell(cell) {}
    Slot(const Slot&) = default;

    Value Get() const { return Value(cell); }
    operator Value() const { return Get(); }
    Real AsReal() const { return cell->IsReal() ? Real(cell->real) : Real(ScriptValue_ToReal(cell)); }
    ScriptValue* Raw() { return cell; }

    Slot& operator=(const Value& v) { ScriptValue_Assign(cell, v.Raw(), ARRAY_INDEX_NONE); return *this; }
    Slot& operator=(const Slot& o) { return *this = o.Get(); }
    Slot& operator=(Real r) { ScriptValue_Free(cell); ScriptValue_SetReal(cell, r.d); return *this; }
    Slot& operator=(int i) { return *this = Real(i); }
    Slot& operator=(double d) { return *this = Real(d); }
    Slot& operator=(const char* text) { return *this = Value(text); }
    // hp += 1, name += "!": the value operators, the result stored back.
    Slot& operator+=(const Value& v) { return *this = Get() + v; }
    Slot& operator+=(Real r) { return *this = Get() + r; }
    Slot& operator-=(Real r) { return *this = Get() - r; }
    Slot& operator*=(Real r) { return *this = Get() * r; }
    Slot& operator/=(Real r) { return *this = Get() / r; }

    // Array elements: [i] and [i, j]. A read outside the array gives real 0.
    Value At(int64_t i) const { return Element(i); }
    Value At(int64_t i, int64_t j) const { return Element(ArrayIndex(i, j)); }
    void SetAt(int64_t i, const Value& v) { ScriptValue_Assign(cell, v.Raw(), i); }
    void SetAt(int64_t i, int64_t j, const Value& v) { ScriptValue_Assign(cell, v.Raw(), ArrayIndex(i, j)); }

private:
    Value Element(int64_t flat) const
    {
        Value out;
        ScriptValue_ReadElement(out.Raw(), cell, flat);
        return out;
    }

    ScriptValue* cell;
};

// The state of one call of a compiled unit.
class Script {
public:
    Script(CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue** args)
        : self(self), other(other), argc(argc), args(args)
    {
    }

    CObjectInstance* self;    // changed by with blocks, restored after them
    CObjectInstance* other;

    // Writes a body's value into the caller's result.
    static ScriptValue* Return(ScriptValue* result, Value&& value)
    {
        ScriptValue_Free(result);
        *result = *value.Raw();
        ScriptValue_SetUndefined(value.Raw());
        return result;
    }

    // The error path of the runner (always fatal; in a child game the call
    // goes on).
    static void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));

protected:
    // ---- Arguments -----------------------------------------------------------------------
    int ArgCount() const { return argc; }
    // Argument n (from 0). Reading one the caller did not pass is the runtime
    // error "illegal access of argument, argument is not provided to script".
    Value Arg(int n) const { return Value(ArgRaw(n)); }
    Real ArgReal(int n) const
    {
        const ScriptValue* v = ArgRaw(n);
        return v->IsReal() ? Real(v->real) : Real(ScriptValue_ToReal(v));
    }
    const ScriptValue* ArgRaw(int n) const;

    // ---- Variables ---------------------------------------------------------------------
    Slot Self(I::InstanceSlot slot) { return InstanceCell(self, slot); }
    Slot Other(I::InstanceSlot slot) { return InstanceCell(other, slot); }
    static Slot Global(G::GlobalSlot slot);
    // A slot of another target (object, instance id, all): the first instance
    // found; undefined when there is none.
    static Value Get(int32_t target, I::InstanceSlot slot, int64_t index = ARRAY_INDEX_NONE)
    {
        Value out;
        Target_GetSlot(target, slot, index, out.Raw());
        return out;
    }
    // Every instance the target names; nothing when there is none.
    static void Set(int32_t target, I::InstanceSlot slot, const Value& value, int64_t index = ARRAY_INDEX_NONE)
    {
        Target_SetSlot(target, slot, index, value.Raw());
    }
    // Built-in variables of self, through their getters and setters (so the
    // state derived from them stays right).
    Value Get(B::BuiltinVariable var, int64_t index = ARRAY_INDEX_NONE) { return GetOf(self, var, index); }
    Real GetReal(B::BuiltinVariable var, int64_t index = ARRAY_INDEX_NONE) { return Get(var, index).AsReal(); }
    bool Set(B::BuiltinVariable var, const Value& value, int64_t index = ARRAY_INDEX_NONE)
    {
        return SetOf(self, var, value, index);
    }
    static Value GetOf(CObjectInstance* inst, B::BuiltinVariable var, int64_t index = ARRAY_INDEX_NONE);
    // A built-in variable of the first instance of a target; an instance
    // named by its id counts while deactivated too. False, with nothing
    // read, when the target names no live instance.
    static bool GetOfTarget(int32_t target, B::BuiltinVariable var, Value& out);
    static bool SetOf(CObjectInstance* inst, B::BuiltinVariable var, const Value& value,
                      int64_t index = ARRAY_INDEX_NONE);

    // ---- Calls ---------------------------------------------------------------------------
    // A built-in by its name reference, bound when the game loaded.
    Value Call(F::BuiltinFunction fn, Args list = {}) { return CallId(g_FunctionRefs[fn].id, list); }
    // The same with an argument list gathered at run time (a table row), in
    // order.
    Value Call(F::BuiltinFunction fn, const Value* list, size_t count)
    {
        return CallId(g_FunctionRefs[fn].id, list, count);
    }
    // A built-in by function id.
    Value CallId(int32_t functionId, Args list);
    Value CallId(int32_t functionId, const Value* list, size_t count);
    // Another script: a plain call with the argument count of the list.
    Value CallScript(ScriptFunction script, Args list = {}) { return CallScriptAs(self, other, script, list); }
    static Value CallScriptAs(CObjectInstance* asSelf, CObjectInstance* asOther, ScriptFunction script, Args list);

    // ---- Events ----------------------------------------------------------------------------
    // The event as self's object (or its nearest ancestor) defines it.
    void EventPerform(int32_t type, int32_t subtype);
    // User event n (0..15).
    void EventUser(int32_t n) { EventPerform(7, 10 + n); }
    // The running event as the parent of its owner object defines it;
    // nothing when the owner has no valid parent.
    void EventInherited();

private:
    static Slot InstanceCell(CObjectInstance* inst, I::InstanceSlot slot);

    int argc;
    ScriptValue** args;
};

// A with block over a target: self becomes each instance in turn (the
// reverse of the order they were collected in), other the instance that ran
// it; both are put back when the block ends, also on break and return.
class With {
public:
    With(Script& s, int32_t target) : self(&s.self), other(&s.other)
    {
        count = With_Begin(&it, self, other, target);
    }
    ~With() { With_End(&it, self, other); }
    With(const With&) = delete;
    With& operator=(const With&) = delete;

    // True while there is an instance to run the body for.
    bool Next()
    {
        if (first) {
            first = false;
            return count > 0;
        }
        return With_Next(&it, self);
    }

private:
    SWithIterator it;
    CObjectInstance** self;
    CObjectInstance** other;
    int count = 0;
    bool first = true;
};

} // namespace qvx

#define QVX_WITH(target) for (::qvx::With qvx_with_block(*this, (target)); qvx_with_block.Next();)

// A script: the body follows as the function body of Run(), returning its
// value (a script without a value ends with `return 0;`, what its callers
// see when it returns nothing).
#define QVX_SCRIPT(name) QVX_SCRIPT_ON(Script, name)

// A script whose unit derives from a helper of its file (a class of
// qvx_units deriving from qvx::Script with `using Script::Script;`), so that
// scripts of one family share its helpers with their arguments in reach.
#define QVX_SCRIPT_ON(Base, name)                                                                                \
    namespace qvx_units {                                                                                        \
    using namespace ::qvx;                                                                                       \
    struct Script_##name final : Base {                                                                         \
        using Base::Base;                                                                                        \
        ::qvx::Value Run();                                                                                      \
    };                                                                                                           \
    }                                                                                                            \
    QVX_UNIT_SIGNATURE(qvx_Script_##name)                                                                        \
    {                                                                                                            \
        qvx_units::Script_##name unit(self, other, argc, args);                                                  \
        return ::qvx::Script::Return(result, unit.Run());                                                        \
    }                                                                                                            \
    static const ::qvx::CodeRegistrar qvx_registrar_Script_##name("qvx_Script_" #name, &qvx_Script_##name);     \
    ::qvx::Value qvx_units::Script_##name::Run()

// A script without a value: the body is a `void Run()`, and the caller's
// result value is left exactly as the caller passed it
// (QVX_SCRIPT_NO_VALUE_ON(Base, name) one built on a helper class).
#define QVX_SCRIPT_NO_VALUE(name) QVX_SCRIPT_NO_VALUE_ON(Script, name)

#define QVX_SCRIPT_NO_VALUE_ON(Base, name)                                                                       \
    namespace qvx_units {                                                                                        \
    using namespace ::qvx;                                                                                       \
    struct Script_##name final : Base {                                                                         \
        using Base::Base;                                                                                        \
        void Run();                                                                                              \
    };                                                                                                           \
    }                                                                                                            \
    QVX_UNIT_SIGNATURE(qvx_Script_##name)                                                                        \
    {                                                                                                            \
        qvx_units::Script_##name unit(self, other, argc, args);                                                  \
        unit.Run();                                                                                              \
        return result;                                                                                           \
    }                                                                                                            \
    static const ::qvx::CodeRegistrar qvx_registrar_Script_##name("qvx_Script_" #name, &qvx_Script_##name);     \
    void qvx_units::Script_##name::Run()

// An event handler of an object (Event: Create, Destroy, Alarm, Step,
// Collision, Keyboard, Mouse, Other, Draw, KeyPress, KeyRelease).
#define QVX_EVENT(object, Event, subtype)                                                                        \
    namespace qvx_units {                                                                                        \
    using namespace ::qvx;                                                                                       \
    struct Object_##object##_##Event##_##subtype final : ::qvx::Script {                                        \
        using Script::Script;                                                                                    \
        void Run();                                                                                              \
    };                                                                                                           \
    }                                                                                                            \
    QVX_UNIT_SIGNATURE(qvx_Object_##object##_##Event##_##subtype)                                                \
    {                                                                                                            \
        qvx_units::Object_##object##_##Event##_##subtype unit(self, other, argc, args);                          \
        unit.Run();                                                                                              \
        return result;                                                                                           \
    }                                                                                                            \
    static const ::qvx::CodeRegistrar qvx_registrar_Object_##object##_##Event##_##subtype(                      \
        "qvx_Object_" #object "_" #Event "_" #subtype, &qvx_Object_##object##_##Event##_##subtype);             \
    void qvx_units::Object_##object##_##Event##_##subtype::Run()
