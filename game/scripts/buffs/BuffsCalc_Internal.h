// What the buff calculation scripts share: the unit that turns the buff held
// in one column of the current actor's buff grid into changes of the actor's
// numbers and state. The effects add to what the numbers hold; a player's
// rebuild starts them again from base values.
#pragma once

#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Combat.h"
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/skills/Skills.h"

QVX_DECLARE_SCRIPT(ultiAddVisual);
QVX_DECLARE_SCRIPT(skillGetDamage);
QVX_DECLARE_SCRIPT(skillGetValue);
QVX_DECLARE_SCRIPT(valueBuff);

namespace qvx_units {

struct BuffsCalcColumn : CombatScript {
    using CombatScript::CombatScript;

    Value column;
    bool player = false;
    Value ID;    // the actor's player number (-1 on other actors)
    Value pn;    // the player number for a player, -1 for any other actor

    // Reads the actor and the column before an effect runs.
    void Begin(const Value& col)
    {
        column = col;
        player = SelfIsPlayer();
        ID = Self(I::ID).Get();
        pn = player ? ID : Value(-1);
    }

    Value Cell(int row) { return Call(F::ds_grid_get, {Self(I::buff), column, row}); }
    void SetCell(int row, const Value& v) { Call(F::ds_grid_set, {Self(I::buff), column, row, v}); }
    Value Amount() { return Cell(buffgrid::kRowValue); }
    Value Time() { return Cell(buffgrid::kRowTime); }

    void Stat(int stat, const Value& amount) { CallScript(qvx_Script_statAdd, {ID, stat, amount}); }
    Value StatOf(int stat) { return CallScript(qvx_Script_statGet, {ID, stat}); }
    void Resistances(const Value& amount, bool physical)
    {
        if (physical) Stat(39, amount);
        for (int stat : {50, 51, 52, 53, 54, 57}) Stat(stat, amount);
    }
    // var *= factor, with the runtime's multiplication.
    void Scale(I::InstanceSlot slot, const Value& factor) { Self(slot) = Self(slot).Get() * factor; }

    void Visual(double kind) { CallScript(qvx_Script_ultiAddVisual, {kind, Get(B::id)}); }
    void Aura(double kind) { CallScript(qvx_Script_auraAddVisual, {kind}); }

    // The skill getters, for the actor's player number.
    Value L(int skill) { return CallScript(qvx_Script_skillGetLevel, {ID, skill}); }
    Value E(int skill, const Value& level) { return CallScript(qvx_Script_skillGetEffect, {skill, level, ID}); }
    Value D(int skill, const Value& level) { return CallScript(qvx_Script_skillGetDamage, {skill, level, ID}); }
    Value V(int skill, const Value& level)
    {
        return CallScript(qvx_Script_skillGetValue, {skill, level, Global(G::playerlevel).At(ToInt(ID.AsReal())), ID});
    }

    // True when an instance of object has `papi` owner (and, when buff is
    // given, `spellpapi` buff).
    bool OwnsOne(int32_t object, const Value& owner, const Value* buff)
    {
        bool found = false;
        QVX_WITH(object)
        {
            if (Self(I::papi).Get() == owner && (buff == nullptr || Self(I::spellpapi).Get() == *buff)) {
                found = true;
                break;
            }
        }
        return found;
    }

    // The effect tables: true when the id has an entry there (and it ran).
    bool Plain(int id);
    bool Special(int id);
};

} // namespace qvx_units
