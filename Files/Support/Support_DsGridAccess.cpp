// The grid table, the direct cell entries of compiled code and the two
// handler pairs that ds_grid_set and ds_grid_get are bound to.
#include <cmath>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsTable.h"

namespace {

// Handed out when there is no cell to give; whatever a caller wrote into it is
// dropped on the next hand-out.
ScriptValue g_DsGridSpareCell{};

ScriptValue* DsGridSpareCell()
{
    ScriptValue_Free(&g_DsGridSpareCell);
    ScriptValue_SetReal(&g_DsGridSpareCell, 0.0);
    return &g_DsGridSpareCell;
}

// A number argument of the grid handlers.
double DsGridArgReal(const ScriptValue* args, int argc, int n)
{
    if (n >= argc) return 0.0;
    return args[n].kind == KIND_REAL ? args[n].real : ScriptValue_ToReal(&args[n]);
}

// The set of ds_grid_set: the store inline, a cell outside through ApplyCell
// and its message.
void DsGridSetCellOrReport(CDS_Grid* grid, int32_t id, int32_t x, int32_t y, const ScriptValue* value)
{
    if (ScriptValue* cell = grid->Cell(x, y)) {
        DsValue_StoreOverReal(cell, value);
        return;
    }
    grid->ApplyCell(id, DS_GRID_OP_SET, x, y, value);
}

} // namespace

CDS_Grid* DsGrid_Get(int32_t id) { return static_cast<CDS_Grid*>(DsTable_Find(&g_DsGridTable, id)); }

CDS_Grid* DsGrid_Lookup(int32_t id) { return Ds_FoundOrReport(DsGrid_Get(id)); }

void DsGrid_DestroyId(int32_t id)
{
    CDS_Grid* grid = DsGrid_Lookup(id);
    if (grid == nullptr) return;
    DsTable_Release(&g_DsGridTable, id);
    delete grid;
}

void** DsGrid_Table(int32_t* count)
{
    *count = g_DsGridTable.count;
    return g_DsGridTable.objects;
}

int32_t DsGrid_Create(int32_t width, int32_t height)
{
    const int32_t id = DsTable_Reserve(&g_DsGridTable);
    CDS_Grid* grid = new CDS_Grid();
    grid->Reset(width, height);
    DsTable_Store(&g_DsGridTable, id, grid);
    return id;
}

ScriptValue* DsGrid_CellAddressSlow(int32_t id, int32_t x, int32_t y)
{
    CDS_Grid* grid = DsGrid_Get(id);
    if (grid == nullptr) {
        if (g_DsGridChecks) Ds_ReportBadIndex();
        return DsGridSpareCell();
    }
    if (ScriptValue* cell = grid->Cell(x, y)) return cell;
    if (!g_DsGridChecks) return DsGridSpareCell();
    ErrorConsole.Output("Grid %d, index out of bounds reading [%d,%d] - size is [%d,%d]\n", id, x, y, grid->m_width,
                        grid->m_height);
    return grid->m_cells != nullptr ? &grid->m_cells[0] : DsGridSpareCell();
}

void DsGrid_SetValueSlow(int32_t id, int32_t x, int32_t y, const ScriptValue* value)
{
    CDS_Grid* grid = DsGrid_Get(id);
    if (grid == nullptr) {
        if (g_DsGridChecks) Ds_ReportBadIndex();
        return;
    }
    if (ScriptValue* cell = grid->Cell(x, y)) {
        DsValue_Store(cell, value);
        return;
    }
    if (g_DsGridChecks) {
        ErrorConsole.Output("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", id, x, y,
                            grid->m_width, grid->m_height);
    }
}

void DsGrid_SetChecking(bool on)
{
    Function_Replace("ds_grid_set", on ? DsGrid_SetChecked : DsGrid_SetUnchecked);
    Function_Replace("ds_grid_get", on ? DsGrid_GetChecked : DsGrid_GetUnchecked);
}

void DsGrid_SetReleaseChecks(bool on)
{
    g_DsGridChecks = on ? 1 : 0;
    DsGrid_SetChecking(on);
}

void DsGrid_SetChecked(ScriptValue* /*result*/, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 4) return;
    const int32_t id = Ds_RoundId(DsGridArgReal(args, argc, 0));
    CDS_Grid* grid = DsGrid_Lookup(id);
    if (grid == nullptr) return;
    DsGridSetCellOrReport(grid, id, Ds_RoundId(DsGridArgReal(args, argc, 1)), Ds_RoundId(DsGridArgReal(args, argc, 2)),
                          &args[3]);
}

void DsGrid_GetChecked(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    CDS_Grid* grid = DsGrid_Lookup(Ds_RoundId(DsGridArgReal(args, argc, 0)));
    if (grid == nullptr) return;
    const ScriptValue* cell =
        grid->Cell(Ds_RoundId(DsGridArgReal(args, argc, 1)), Ds_RoundId(DsGridArgReal(args, argc, 2)));
    if (cell != nullptr) ScriptValue_Copy(result, cell);
    else ScriptValue_SetReal(result, 0.0);
}

void DsGrid_SetUnchecked(ScriptValue* /*result*/, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 4) return;
    CDS_Grid* grid = DsGrid_Get(Ds_RoundId(DsGridArgReal(args, argc, 0)));
    if (grid == nullptr) return;
    ScriptValue* cell = grid->Cell(Ds_RoundId(DsGridArgReal(args, argc, 1)), Ds_RoundId(DsGridArgReal(args, argc, 2)));
    if (cell != nullptr) DsValue_StoreOverReal(cell, &args[3]);
}

void DsGrid_GetUnchecked(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    CDS_Grid* grid = DsGrid_Get(Ds_RoundId(DsGridArgReal(args, argc, 0)));
    const ScriptValue* cell =
        grid ? grid->Cell(Ds_RoundId(DsGridArgReal(args, argc, 1)), Ds_RoundId(DsGridArgReal(args, argc, 2))) : nullptr;
    if (cell != nullptr) ScriptValue_Copy(result, cell);
    else ScriptValue_SetReal(result, 0.0);
}
