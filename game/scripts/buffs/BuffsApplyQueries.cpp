// Questions about the current actor's buffs, the removal of buffs before
// their time runs out, and the immunities tested before a buff lands.
// Buff ids are matched by the runtime's equality everywhere.
#include <optional>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/buffs/BuffsApply_Grid.h"

namespace qvx_units {

using namespace ::qvx;

// The row readers: one row of the lowest column holding the id, -4 (noone)
// when no column holds it.
class BuffsApplyRowReader : public BuffsApplyGrid {
public:
    using BuffsApplyGrid::BuffsApplyGrid;

protected:
    Value Read(int row)
    {
        const int column = FindColumn(Arg(0), false);
        return column < 0 ? Value(-4) : Cell(column, row);
    }
};

} // namespace qvx_units

// hasBuff(id): 1 when some column holds the id; 0 on a breakable.
QVX_SCRIPT_ON(BuffsApplyGrid, hasBuff)
{
    if (SelfIsBreakable()) return 0;
    return FindColumn(Arg(0), false) >= 0 ? 1 : 0;
}

QVX_SCRIPT_ON(BuffsApplyRowReader, sourceBuff) { return Read(buffgrid::kRowSource); }
QVX_SCRIPT_ON(BuffsApplyRowReader, timeBuff) { return Read(buffgrid::kRowTime); }
QVX_SCRIPT_ON(BuffsApplyRowReader, valueBuff) { return Read(buffgrid::kRowValue); }
QVX_SCRIPT_ON(BuffsApplyRowReader, stackBuff) { return Read(buffgrid::kRowStacks); }

// buffGetTotal(id): the values of every column holding the id, summed; 0 on
// a breakable.
QVX_SCRIPT_ON(BuffsApplyGrid, buffGetTotal)
{
    if (SelfIsBreakable()) return 0;
    Real total = 0;
    const Value id = Arg(0);
    for (int c = 0; Real(c) < Call(F::ds_grid_width, {Self(I::buff)}).AsReal(); ++c)
        if (Cell(c, buffgrid::kRowId) == id) total += Cell(c, buffgrid::kRowValue).AsReal();
    return total;
}

namespace qvx_units {

// buffRemove(id): ends the lowest column holding the id; no value on a
// breakable.
class BuffRemoveRun : public BuffsApplyGrid {
public:
    using BuffsApplyGrid::BuffsApplyGrid;

    std::optional<Value> Run()
    {
        if (SelfIsBreakable()) return std::nullopt;
        const Value id = Arg(0);
        const int column = FindColumn(id, true);
        if (column < 0) return Value(0);
        CallScript(qvx_Script_buffFade, {column});
        if (SelfIsPlayer() && CallScript(qvx_Script_buffCallRecalc, {id}).IsTrue()) RequestRecalc();
        return Value(1);
    }
};

} // namespace qvx_units

QVX_UNIT_SIGNATURE(qvx_Script_buffRemove)
{
    std::optional<qvx::Value> value = qvx_units::BuffRemoveRun(self, other, argc, args).Run();
    if (!value) return result;
    return qvx::Script::Return(result, std::move(*value));
}
static const qvx::CodeRegistrar qvx_registrar_Script_buffRemove("qvx_Script_buffRemove", &qvx_Script_buffRemove);

// buffRemoveAllFromSource(source): ends every buff that source applied
// (shrines and consumables share one source number). Free columns are
// skipped, so a source of 0 never touches them.
QVX_SCRIPT_NO_VALUE_ON(BuffsApplyGrid, buffRemoveAllFromSource)
{
    const Value source = Arg(0);
    for (int c = 0; c < buffgrid::kColumns; ++c) {
        const Value id = Cell(c, buffgrid::kRowId);
        if (id.AsReal() == 0 || !(Cell(c, buffgrid::kRowSource) == source)) continue;
        CallScript(qvx_Script_buffEffectClear, {id});
        ClearRows(c, buffgrid::kRowValue);
    }
}

// buffPassiveRemoveAll(): ends the passive-skill buffs (ids 1000 to 1999)
// in every column, before a player's stats are rebuilt.
QVX_SCRIPT_NO_VALUE_ON(BuffsApplyGrid, buffPassiveRemoveAll)
{
    for (int c = 0; c < buffgrid::kColumns; ++c) {
        const Value id = Cell(c, buffgrid::kRowId);
        const Real n = id.AsReal();
        if (!(n >= 1000 && n < 2000)) continue;
        CallScript(qvx_Script_buffEffectClear, {id});
        ClearRows(c, buffgrid::kRowValue);
    }
}

// buffCheckImmunity(id): 1 when the actor is immune to the buff (the id is
// cut to a whole number first).
QVX_SCRIPT(buffCheckImmunity)
{
    switch (ToInt(Trunc(ArgReal(0)))) {
    case 2000:
    case 2013: return CallScript(qvx_Script_hasBuff, {1065});
    case 2011: return CallScript(qvx_Script_hasBuff, {169});
    case 2018:
    case 2035:
        if (CallScript(qvx_Script_hasMod, {12}).IsTrue()) return 1;
        return CallScript(qvx_Script_hasMod, {26}).IsTrue() ? 1 : 0;
    default: return 0;
    }
}
