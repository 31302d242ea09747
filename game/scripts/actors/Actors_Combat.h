// Helpers the hit, death and effect scripts of actors share: questions about
// other instances by id (does it exist, which object is it, what does it
// hold), asked the way a script does.
#pragma once

#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace qvx_units {

using namespace qvx;

struct CombatScript : Script {
    using Script::Script;

    static constexpr double kNone = -4;

    bool Exists(const Value& id) { return id.IsReal() && Call(F::instance_exists, {id}).IsTrue(); }
    // A built-in variable of the first instance id names; undefined when none.
    Value BuiltinOf(const Value& id, B::BuiltinVariable var)
    {
        Value out;
        if (!id.IsReal()) return out;
        QVX_WITH(ToInt(id.AsReal()))
        {
            out = Get(var);
            break;
        }
        return out;
    }
    Value ObjectOf(const Value& id) { return BuiltinOf(id, B::object_index); }
    // An instance variable of the first instance id names.
    static Value VarOf(const Value& id, I::InstanceSlot slot) { return Get(ToInt(id.AsReal()), slot); }
    bool Derives(const Value& object, int32_t parent)
    {
        return object.IsReal() && Call(F::object_is_ancestor, {object, parent}).IsTrue();
    }
    bool SelfDerives(int32_t parent) { return Derives(Get(B::object_index), parent); }
    bool IsPlayerObject(const Value& object) { return object.IsReal() && object.AsReal() == ids::object::obj_player; }
    bool SelfIsPlayer() { return IsPlayerObject(Get(B::object_index)); }
    bool Chance(int bound) { return Call(F::irandom, {bound}).AsReal() == 0; }
};

} // namespace qvx_units
