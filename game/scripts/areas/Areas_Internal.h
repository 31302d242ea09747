// What the area-population scripts share: area ids as table keys and the
// floor test of a marker's cell.
#pragma once

#include "game/scripts/areagen/AreaGen_Internal.h"
#include "game/support/Support_Script.h"

namespace areas {

// The area id an argument names, truncated toward zero; -1 (no area) for a
// value that is no number or does not fit 32 bits.
int AreaIdOf(qvx::Real id);

// True when cell (cx, cy) of the grid (DUNGEON) lies inside the grid and holds a floor
// kind (strictly between 0 and 10). A cell off the grid counts as empty.
bool FloorCell(const qvx::Value& dungeon, qvx::Real cx, qvx::Real cy);

// The value of cell (x, y) of the grid; 0 (empty) off the grid.
qvx::Real CellAt(const areagen::SGrid& grid, qvx::Real x, qvx::Real y);

// A floor value as the portal tests see it: at least 1 and below 10.
bool IsFloor(qvx::Real v);

// Deletes pairs from the front of a marker list while it holds more than
// `keep` markers (within the runtime epsilon); ends once the list is empty.
void ThinPairs(const qvx::Value& list, qvx::Real keep);

// Takes the first marker off a marker list: its cell floored, less the crop
// offsets.
void PopMarker(const qvx::Value& list, qvx::Real xoff, qvx::Real yoff, qvx::Real* cx, qvx::Real* cy);

// Number of entries of a list.
qvx::Real ListSize(const qvx::Value& list);

} // namespace areas
