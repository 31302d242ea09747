// ds_grid: a fixed-size two-dimensional array of values, cell (x, y) at
// x + y * width. Compiled game code reaches cells directly through
// DsGrid_CellAddress and DsGrid_SetValue.
#pragma once

#include <cstdint>

#include "Files/Base/Value.h"
#include "Files/Support/Support_DsTable.h"

struct CObjectInstance;

enum EDsGridOp : int32_t {
    DS_GRID_OP_SET = 1,
    DS_GRID_OP_ADD = 2,        // reals summed, strings joined (first 1023 bytes), else set
    DS_GRID_OP_MULTIPLY = 3,   // reals multiplied, else unchanged
};

class CDS_Grid {
public:
    CDS_Grid() = default;
    ~CDS_Grid();
    CDS_Grid(const CDS_Grid&) = delete;
    CDS_Grid& operator=(const CDS_Grid&) = delete;

    // Releases every cell; both sizes above 0 give width x height cells of
    // real 0, otherwise no cells. Negative sizes count as 0.
    void Reset(int32_t width, int32_t height);
    // Keeps the cells inside both sizes; every other cell becomes real 0.
    void Resize(int32_t width, int32_t height);
    void CopyFrom(const CDS_Grid* other);   // onto itself: unchanged
    void Fill(const ScriptValue* value);
    // One cell; outside the grid prints the writing message and changes nothing.
    void ApplyCell(int32_t gridId, int32_t op, int32_t x, int32_t y, const ScriptValue* value);
    void ApplyRegion(int32_t op, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const ScriptValue* value);
    void ApplyDisk(int32_t op, double xm, double ym, double r, const ScriptValue* value);
    void ApplyGridRegion(int32_t op, const CDS_Grid* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int32_t xpos, int32_t ypos);

    ScriptValue* Cell(int32_t x, int32_t y) const
    {
        return (uint32_t(x) < uint32_t(m_width) && uint32_t(y) < uint32_t(m_height) && m_cells != nullptr)
                   ? &m_cells[int64_t(x) + int64_t(y) * m_width]
                   : nullptr;
    }

    // ---- Queries (rectangles clamped, disks by (x-xm)^2 + (y-ym)^2 <= r^2) ----
    double GetSum(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    double GetMean(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    // The candidate cell of the maximum or minimum, null for an empty region.
    const ScriptValue* GetMax(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    const ScriptValue* GetMin(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    double GetDiskSum(double xm, double ym, double r) const;
    double GetDiskMean(double xm, double ym, double r) const;
    const ScriptValue* GetDiskMax(double xm, double ym, double r) const;
    const ScriptValue* GetDiskMin(double xm, double ym, double r) const;
    // The first cell in visiting order comparing equal to value; false when none.
    bool FindValue(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const ScriptValue* value, int32_t* outX,
                   int32_t* outY) const;
    bool FindValueDisk(double xm, double ym, double r, const ScriptValue* value, int32_t* outX,
                       int32_t* outY) const;
    // Rows ordered by the cells of one column; a column outside the grid does nothing.
    void Sort(int32_t column, bool ascending);
    void Shuffle();

    // The text form (Support_DsText.h): cells column by column.
    char* WriteText() const;
    bool ReadText(const char* text, bool legacy);

    ScriptValue* m_cells = nullptr;   // null when the grid has no cells
    int32_t m_width = 0;
    int32_t m_height = 0;
};

void DsGrid_DeleteObject(CDS_Grid* grid);

// Releases cell x + y * width and stores a copy of value (no bounds check: the
// caller has checked).
void DSGrid_SetCell(CDS_Grid* grid, int32_t x, int32_t y, const ScriptValue* value);

// ---- The grid table --------------------------------------------------------------
CDS_Grid* DsGrid_Get(int32_t id);       // null when free (no error)
CDS_Grid* DsGrid_Lookup(int32_t id);    // null after the bad-id error
void DsGrid_DestroyId(int32_t id);      // a freed id reports the bad-id error
void** DsGrid_Table(int32_t* count);

// ---- Direct entries for compiled code ----------------------------------------------
int32_t DsGrid_Create(int32_t width, int32_t height);
// The address of a cell. With checks on, a bad id reports the bad-id error and
// a cell outside prints the reading message and gives cell (0, 0). Whenever
// there is no cell to give (bad id, a grid without cells, and any bad id or
// cell while checks are off) the address is that of a spare cell holding
// real 0, never null and never outside the grid.
[[gnu::cold]] ScriptValue* DsGrid_CellAddressSlow(int32_t id, int32_t x, int32_t y);
inline ScriptValue* DsGrid_CellAddress(int32_t id, int32_t x, int32_t y)
{
    if (__builtin_expect(uint32_t(id) < uint32_t(g_DsGridTable.count), 1)) {
        const CDS_Grid* g = static_cast<const CDS_Grid*>(g_DsGridTable.objects[id]);
        if (__builtin_expect(
                g != nullptr && uint32_t(x) < uint32_t(g->m_width) && uint32_t(y) < uint32_t(g->m_height), 1)) {
            return &g->m_cells[int64_t(x) + int64_t(y) * g->m_width];
        }
    }
    return DsGrid_CellAddressSlow(id, x, y);
}
// Stores a copy of value in the cell. With checks on, a bad id reports the
// error and a cell outside prints the writing message; nothing is stored.
[[gnu::cold]] void DsGrid_SetValueSlow(int32_t id, int32_t x, int32_t y, const ScriptValue* value);
inline void DsGrid_SetValue(int32_t id, int32_t x, int32_t y, const ScriptValue* value)
{
    if (__builtin_expect(uint32_t(id) < uint32_t(g_DsGridTable.count), 1)) {
        const CDS_Grid* g = static_cast<const CDS_Grid*>(g_DsGridTable.objects[id]);
        if (__builtin_expect(
                g != nullptr && uint32_t(x) < uint32_t(g->m_width) && uint32_t(y) < uint32_t(g->m_height), 1)) {
            DsValue_StoreOverReal(&g->m_cells[int64_t(x) + int64_t(y) * g->m_width], value);
            return;
        }
    }
    DsGrid_SetValueSlow(id, x, y, value);
}

// ---- Checks switch and the two handler pairs of ds_grid_set / ds_grid_get -----------
// Binds ds_grid_set and ds_grid_get to the checked (on) or unchecked handlers.
void DsGrid_SetChecking(bool on);
// Stores the flag into g_DsGridChecks and rebinds (the runner's release-mode switch).
void DsGrid_SetReleaseChecks(bool on);
// ds_grid_set (id, x, y, value) and ds_grid_get (id, x, y), checked forms.
void DsGrid_SetChecked(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                       ScriptValue* args);
void DsGrid_GetChecked(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                       ScriptValue* args);
// Unchecked forms: no messages. They still refuse ids and cells outside the
// grid (a get gives real 0) rather than touch memory outside it.
void DsGrid_SetUnchecked(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                         ScriptValue* args);
void DsGrid_GetUnchecked(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                         ScriptValue* args);
