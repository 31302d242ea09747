// Finishing an area's cell grid: cropping both grids to the used rectangle
// plus a margin, closing the floor's edge with walls, and replacing one
// cell value with another.
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsTable.h"
#include "game/scripts/areagen/AreaGen.h"
#include "game/scripts/areagen/AreaGen_Internal.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

using namespace areagen;

// Cuts DUNGEON to its used cells (values above 0.5) with 16 empty cells
// before them and 16 to 23 after (the far edge rounded up to a block), MAP
// alike in blocks, and records the shift in `wxoffset`, `wyoffset`. The
// spawn cell and the portal and alternative-portal lists move with the
// grid; the other marker lists stay in uncropped cells. A grid without a
// used cell is left as it is.
QVX_SCRIPT_NO_VALUE(dunResize)
{
    CallScript(qvx_Script_dunPrint, {"_resize"});
    const Value dungeon = Global(G::DUNGEON);
    const Real xmax = Call(F::ds_grid_width, {dungeon}).AsReal() - 1;
    const Real ymax = Call(F::ds_grid_height, {dungeon}).AsReal() - 1;
    auto columnUsed = [&](Real x) { return Call(F::ds_grid_get_max, {dungeon, x, 0, x, ymax}).AsReal() > 0.5; };
    auto rowUsed = [&](Real y) { return Call(F::ds_grid_get_max, {dungeon, 0, y, xmax, y}).AsReal() > 0.5; };

    Real x1 = 0;
    while (x1 <= xmax && !columnUsed(x1)) x1 += 1;
    if (x1 > xmax) return;
    Real x2 = xmax;
    while (!columnUsed(x2)) x2 -= 1;
    Real y1 = 0;
    while (!rowUsed(y1)) y1 += 1;
    Real y2 = ymax;
    while (!rowUsed(y2)) y2 -= 1;
    x2 = Call(F::ceil, {x2 / 8}).AsReal() * 8 + 33;
    y2 = Call(F::ceil, {y2 / 8}).AsReal() * 8 + 33;

    const Value temp = Call(F::ds_grid_create, {1, 1});
    Call(F::ds_grid_copy, {temp, dungeon});
    Call(F::ds_grid_resize, {dungeon, x2 - x1, y2 - y1});
    Call(F::ds_grid_clear, {dungeon, 0});
    Call(F::ds_grid_set_grid_region, {dungeon, temp, x1, y1, x2, y2, 16, 16});

    const Value map = Global(G::MAP);
    auto blocks = [&](Real cells) { return Call(F::ceil, {cells / 8}); };
    Call(F::ds_grid_copy, {temp, map});
    Call(F::ds_grid_resize, {map, blocks(x2 - x1), blocks(y2 - y1)});
    Call(F::ds_grid_clear, {map, 0});
    Call(F::ds_grid_set_grid_region, {map, temp, blocks(x1), blocks(y1), blocks(x2), blocks(y2), 2, 2});
    Call(F::ds_grid_destroy, {temp});

    Global(G::wxoffset) = x1 - 16;
    Global(G::wyoffset) = y1 - 16;
    const Real dx = x1 - 16;
    const Real dy = y1 - 16;
    if (Global(G::spawnx).Get().IsReal()) Global(G::spawnx) -= dx;
    if (Global(G::spawny).Get().IsReal()) Global(G::spawny) -= dy;
    for (I::InstanceSlot slot : {I::portalpos, I::altareapos}) {
        const Value list = Self(slot);
        const Real pairs = Trunc(Call(F::ds_list_size, {list}).AsReal() / 2);
        Real i = 0;
        for (Real n = 0; n < pairs; n += 1, i += 2) {
            Call(F::ds_list_set, {list, i, Call(F::ds_list_find_value, {list, i}) - dx});
            Call(F::ds_list_set, {list, i + 1, Call(F::ds_list_find_value, {list, i + 1}) - dy});
        }
    }
    CallScript(qvx_Script_debug_log_add, {Call(F::ds_list_size, {Self(I::portalpos)})});
    CallScript(qvx_Script_ds_list_remove_duplicate_entries, {Self(I::portalpos)});
    CallScript(qvx_Script_ds_list_remove_duplicate_entries, {Self(I::altareapos)});
    CallScript(qvx_Script_debug_log_add, {Call(F::ds_list_size, {Self(I::portalpos)})});
    CallScript(qvx_Script_dunPrint, {"_resize2"});

    StringBuilder line;
    line << "==== DUNGEON GRID RESIZED TO " << Call(F::string, {Call(F::ds_grid_width, {dungeon})}) << "x"
         << Call(F::string, {Call(F::ds_grid_height, {dungeon})}) << " ====";
    CallScript(qvx_Script_debug_log_add, {line.Take()});
    line << "==== MAP GRID RESIZED TO " << Call(F::string, {Call(F::ds_grid_width, {map})}) << "x"
         << Call(F::string, {Call(F::ds_grid_height, {map})}) << " ====";
    CallScript(qvx_Script_debug_log_add, {line.Take()});
}

// Every floor cell of kinds 1 to 8 that touches empty space on a side or a
// corner becomes a wall: 14 in area 48, 10 elsewhere. Floor 9, walls and
// the grid's outer ring are never changed. A cell turned into a wall still
// counts as used for its neighbours, so the result does not depend on the
// order of the visits.
QVX_SCRIPT_NO_VALUE(dunCloseWalls)
{
    CallScript(qvx_Script_debug_log_add, {"==== CLOSING WALLS ===="});
    const SGrid dungeon = GridOf(Global(G::DUNGEON));
    const Value wall(Global(G::worldlocation).AsReal() == 48 ? 14.0 : 10.0);
    static constexpr int kNeighbours[8][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (Real x = 1; x <= dungeon.width - 2; x += 1) {
        for (Real y = 1; y <= dungeon.height - 2; y += 1) {
            const Real v = dungeon.At(x, y);
            if (!(v > 0 && v < 9)) continue;
            for (const auto& n : kNeighbours) {
                if (dungeon.At(x + n[0], y + n[1]) > 0.5) continue;
                dungeon.Set(x, y, wall);
                break;
            }
        }
    }
}

// Every cell equal to argument0 (as the grid search compares) takes
// argument1, in one pass column by column. Equal arguments change nothing.
QVX_SCRIPT_NO_VALUE(dunReplaceAllWith)
{
    const Value from = Arg(0);
    const Value to = Arg(1);
    if (DsValue_Compare(from.Raw(), to.Raw()) == 0) return;
    const SGrid dungeon = GridOf(Global(G::DUNGEON));
    for (Real x = 0; x < dungeon.width; x += 1) {
        for (Real y = 0; y < dungeon.height; y += 1) {
            const ScriptValue* cell =
                DsGrid_CellAddress(dungeon.id, ToInt(Trunc(x)), ToInt(Trunc(y)));
            if (cell != nullptr && DsValue_Compare(cell, from.Raw()) == 0) dungeon.Set(x, y, to);
        }
    }
}
