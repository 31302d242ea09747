// What the path, cell-test and collision scripts of the actors share: the
// reading of one cell of the area grid DUNGEON.
#pragma once

#include "game/support/Support_Value.h"

namespace actors {

// No instance.
constexpr double kNoone = -4;

// One cell of DUNGEON as the tests see it. A cell outside the grid (or a
// DUNGEON that names no grid) counts as blocked for every test and is never
// read; a cell that holds no number blocks nothing and is no floor.
struct SCell {
    bool outside = true;
    bool number = false;
    double value = 0;

    // At least `high` or at most `low` (the runtime's comparisons).
    bool Beyond(qvx::Real low, qvx::Real high) const
    {
        return outside || (number && (qvx::Real(value) >= high || qvx::Real(value) <= low));
    }
    // Wall (10 and above): blocks hovering and walking.
    bool Wall() const { return outside || (number && qvx::Real(value) >= 10); }
    // Wall or void (0 and below): blocks walking.
    bool Blocked() const { return Beyond(0, 10); }
    // Floor: from 1 up to, not including, 10.
    bool Floor() const { return !outside && number && qvx::Real(value) >= 1 && qvx::Real(value) < 10; }
};

// Cell (column, row) of the grid `dungeon` (the value of DUNGEON), both
// truncated toward zero.
SCell DungeonCell(const qvx::Value& dungeon, qvx::Real column, qvx::Real row);

} // namespace actors
