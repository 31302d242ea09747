// Cell access to the current actor's buff grid, shared by the scripts that
// apply, query and remove buffs.
#pragma once

#include "game/scripts/buffs/BuffGrid.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace qvx_units {

class BuffsApplyGrid : public ::qvx::Script {
public:
    using Script::Script;

protected:
    ::qvx::Value Cell(int column, int row) { return Call(::qvx::F::ds_grid_get, {Self(::qvx::I::buff), column, row}); }
    void SetCell(int column, int row, const ::qvx::Value& value)
    {
        Call(::qvx::F::ds_grid_set, {Self(::qvx::I::buff), column, row, value});
    }
    // Rows 0 to lastRow of the column set to 0, row 0 first.
    void ClearRows(int column, int lastRow)
    {
        for (int row = 0; row <= lastRow; ++row) SetCell(column, row, 0);
    }
    bool SelfIsBreakable()
    {
        return Call(::qvx::F::object_is_ancestor, {Get(::qvx::B::object_index), ::qvx::ids::object::BREAKABLE})
            .IsTrue();
    }
    // Exactly a player character, descendants excluded.
    bool SelfIsPlayer() { return Get(::qvx::B::object_index).AsReal() == ::qvx::ids::object::obj_player; }
    // The lowest column whose id equals `id` by the runtime's equality; with
    // skipFree a free column (id 0) never matches. -1 when none does.
    int FindColumn(const ::qvx::Value& id, bool skipFree)
    {
        for (int c = 0; c < buffgrid::kColumns; ++c) {
            const ::qvx::Value held = Cell(c, buffgrid::kRowId);
            if (skipFree && held.AsReal() == 0) continue;
            if (held == id) return c;
        }
        return -1;
    }
    // Asks the player's end step for a full recalculation of its stats.
    void RequestRecalc() { Global(::qvx::G::statrecalc).SetAt(::qvx::ToInt(Self(::qvx::I::ID).AsReal()), 1); }
};

} // namespace qvx_units
