#include "Files/Support/Support_DsGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Support/Support_DsTable.h"
#include "Platform/MemoryManager.h"

namespace {

ScriptValue* DsGridAllocCells(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) return nullptr;
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * sizeof(ScriptValue);
    if (bytes > 0x7FFFFFFFull) Memory_OutOfMemory();   // more than the memory manager can describe
    return static_cast<ScriptValue*>(MEM_ALLOC_CLEAR(size_t(bytes)));   // zero bytes: real 0
}

void DsGridReleaseCells(ScriptValue* cells, int64_t count)
{
    for (int64_t i = 0; i < count; ++i) ScriptValue_Free(&cells[i]);
}

// The joined text of the add operation keeps at most 1023 bytes.
constexpr size_t kDsGridJoinLimit = 1023;

void DsGridCellOp(ScriptValue* cell, int32_t op, const ScriptValue* value)
{
    switch (op) {
    case DS_GRID_OP_SET:
        DsValue_StoreOverReal(cell, value);
        return;
    case DS_GRID_OP_ADD:
        if (cell->kind == KIND_REAL && value->kind == KIND_REAL) {
            cell->real += value->real;
            return;
        }
        if (cell->kind == KIND_STRING && value->kind == KIND_STRING) {
            const char* a = cell->str ? cell->str : "";
            const char* b = value->str ? value->str : "";
            const size_t la = std::strlen(a);
            const size_t lb = std::strlen(b);
            const size_t na = la < kDsGridJoinLimit ? la : kDsGridJoinLimit;
            const size_t nb = lb < kDsGridJoinLimit - na ? lb : kDsGridJoinLimit - na;
            char* joined = static_cast<char*>(MEM_ALLOC(na + nb + 1));
            std::memcpy(joined, a, na);
            std::memcpy(joined + na, b, nb);   // b may be the cell's own text: still valid here
            joined[na + nb] = 0;
            MemoryManager_Free(cell->str);
            cell->str = joined;
            return;
        }
        DsValue_Store(cell, value);
        return;
    case DS_GRID_OP_MULTIPLY:
        if (cell->kind == KIND_REAL && value->kind == KIND_REAL) cell->real *= value->real;
        return;
    default:
        return;
    }
}

struct SDsGridRange {
    int64_t x0, x1, y0, y1;   // inclusive; empty when x0 > x1 or y0 > y1
};

SDsGridRange DsGridClampRect(const CDS_Grid* g, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    SDsGridRange r;
    r.x0 = std::max<int64_t>(std::min(x1, x2), 0);
    r.x1 = std::min<int64_t>(std::max(x1, x2), int64_t(g->m_width) - 1);
    r.y0 = std::max<int64_t>(std::min(y1, y2), 0);
    r.y1 = std::min<int64_t>(std::max(y1, y2), int64_t(g->m_height) - 1);
    return r;
}

SDsGridRange DsGridDiskRange(const CDS_Grid* g, double xm, double ym, double r)
{
    SDsGridRange out{0, -1, 0, -1};
    const double x0 = std::fmax(std::floor(xm - r), 0.0);
    const double x1 = std::fmin(std::ceil(xm + r), double(g->m_width) - 1);
    const double y0 = std::fmax(std::floor(ym - r), 0.0);
    const double y1 = std::fmin(std::ceil(ym + r), double(g->m_height) - 1);
    if (!(x0 <= x1) || !(y0 <= y1)) return out;   // empty, or NaN
    out.x0 = int64_t(x0);
    out.x1 = int64_t(x1);
    out.y0 = int64_t(y0);
    out.y1 = int64_t(y1);
    return out;
}

inline bool DsGridInDisk(int64_t x, int64_t y, double xm, double ym, double r)
{
    const double dx = double(x) - xm, dy = double(y) - ym;
    return dx * dx + dy * dy <= r * r;
}

// Visits a rectangle x ascending (outer), y ascending (inner); stops when f returns true.
template <typename F>
void DsGridVisitRect(const CDS_Grid* g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, F f)
{
    const SDsGridRange r = DsGridClampRect(g, x1, y1, x2, y2);
    for (int64_t x = r.x0; x <= r.x1; ++x) {
        for (int64_t y = r.y0; y <= r.y1; ++y) {
            if (f(&g->m_cells[x + y * g->m_width], x, y)) return;
        }
    }
}

template <typename F>
void DsGridVisitDisk(const CDS_Grid* g, double xm, double ym, double rad, F f)
{
    const SDsGridRange r = DsGridDiskRange(g, xm, ym, rad);
    for (int64_t x = r.x0; x <= r.x1; ++x) {
        for (int64_t y = r.y0; y <= r.y1; ++y) {
            if (!DsGridInDisk(x, y, xm, ym, rad)) continue;
            if (f(&g->m_cells[x + y * g->m_width], x, y)) return;
        }
    }
}

} // namespace

// ---- CDS_Grid ------------------------------------------------------------------------

CDS_Grid::~CDS_Grid() { Reset(0, 0); }

void DsGrid_DeleteObject(CDS_Grid* grid) { delete grid; }

void CDS_Grid::Reset(int32_t width, int32_t height)
{
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (m_cells != nullptr) {
        DsGridReleaseCells(m_cells, int64_t(m_width) * m_height);
        MemoryManager_Free(m_cells);
    }
    m_cells = DsGridAllocCells(width, height);
    m_width = width;
    m_height = height;
}

void CDS_Grid::Resize(int32_t width, int32_t height)
{
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    ScriptValue* cells = DsGridAllocCells(width, height);
    if (m_cells != nullptr) {
        for (int64_t y = 0; y < m_height; ++y) {
            for (int64_t x = 0; x < m_width; ++x) {
                ScriptValue* old = &m_cells[x + y * m_width];
                if (cells != nullptr && x < width && y < height) {
                    ScriptValue* kept = &cells[x + y * width];
                    *kept = *old;
                    DsValues_Moved(kept, reinterpret_cast<uintptr_t>(old), 1);
                } else {
                    ScriptValue_Free(old);
                }
            }
        }
        MemoryManager_Free(m_cells);
    }
    m_cells = cells;
    m_width = width;
    m_height = height;
}

void CDS_Grid::CopyFrom(const CDS_Grid* other)
{
    if (other == this) return;
    Reset(other->m_width, other->m_height);
    if (m_cells == nullptr) return;
    const int64_t n = int64_t(m_width) * m_height;
    for (int64_t i = 0; i < n; ++i) DsValue_CopyStored(&m_cells[i], &other->m_cells[i]);
}

void CDS_Grid::Fill(const ScriptValue* value)
{
    for (int32_t x = 0; x < m_width; ++x) {
        for (int32_t y = 0; y < m_height; ++y) DSGrid_SetCell(this, x, y, value);
    }
}

void CDS_Grid::ApplyCell(int32_t gridId, int32_t op, int32_t x, int32_t y, const ScriptValue* value)
{
    ScriptValue* cell = Cell(x, y);
    if (cell == nullptr) {
        ErrorConsole.Output("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", gridId, x, y, m_width,
                            m_height);
        return;
    }
    DsGridCellOp(cell, op, value);
}

void CDS_Grid::ApplyRegion(int32_t op, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const ScriptValue* value)
{
    DsGridVisitRect(this, x1, y1, x2, y2, [&](ScriptValue* cell, int64_t, int64_t) {
        DsGridCellOp(cell, op, value);
        return false;
    });
}

void CDS_Grid::ApplyDisk(int32_t op, double xm, double ym, double r, const ScriptValue* value)
{
    DsGridVisitDisk(this, xm, ym, r, [&](ScriptValue* cell, int64_t, int64_t) {
        DsGridCellOp(cell, op, value);
        return false;
    });
}

void CDS_Grid::ApplyGridRegion(int32_t op, const CDS_Grid* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t xpos, int32_t ypos)
{
    int64_t sx0 = std::max<int64_t>(std::min(x1, x2), 0);
    int64_t sx1 = std::min<int64_t>(std::max(x1, x2), int64_t(source->m_width) - 1);
    int64_t sy0 = std::max<int64_t>(std::min(y1, y2), 0);
    int64_t sy1 = std::min<int64_t>(std::max(y1, y2), int64_t(source->m_height) - 1);
    int64_t px = xpos, py = ypos;
    if (px < 0) {
        sx0 -= px;
        px = 0;
    }
    if (py < 0) {
        sy0 -= py;
        py = 0;
    }
    if (sx1 - sx0 + px > int64_t(m_width) - 1) sx1 = int64_t(m_width) - 1 - px + sx0;
    if (sy1 - sy0 + py > int64_t(m_height) - 1) sy1 = int64_t(m_height) - 1 - py + sy0;
    if (sx0 > sx1 || sy0 > sy1) return;
    // Within one grid, every source cell is read before it is overwritten.
    const bool xDown = sx0 < px;
    const bool yDown = sy0 < py;
    for (int64_t i = 0; i <= sx1 - sx0; ++i) {
        const int64_t x = xDown ? sx1 - i : sx0 + i;
        for (int64_t j = 0; j <= sy1 - sy0; ++j) {
            const int64_t y = yDown ? sy1 - j : sy0 + j;
            const int64_t dx = px + x - sx0, dy = py + y - sy0;
            if (dx < 0 || dx >= m_width || dy < 0 || dy >= m_height) continue;
            if (x < 0 || x >= source->m_width || y < 0 || y >= source->m_height) continue;
            DsGridCellOp(&m_cells[dx + dy * m_width], op, &source->m_cells[x + y * source->m_width]);
        }
    }
}

// ---- Queries ---------------------------------------------------------------------------

namespace {

struct SDsGridSum {
    double sum = 0;
    int64_t count = 0;
    bool operator()(const ScriptValue* cell, int64_t, int64_t)
    {
        if (cell->kind == KIND_REAL) {
            sum += cell->real;
            ++count;
        }
        return false;
    }
    double Mean() const { return count > 0 ? sum / double(count) : 0.0; }
};

// The candidate rule of the maximum (wantMax) and minimum.
struct SDsGridExtreme {
    bool wantMax;
    const ScriptValue* candidate = nullptr;
    bool operator()(const ScriptValue* cell, int64_t, int64_t)
    {
        if (candidate == nullptr) {
            candidate = cell;
            return false;
        }
        if (cell->kind != candidate->kind) return false;
        if (cell->kind == KIND_REAL) {
            if (wantMax ? cell->real > candidate->real : cell->real < candidate->real) candidate = cell;
        } else if (cell->kind == KIND_STRING) {
            const int c = std::strcmp(candidate->str ? candidate->str : "", cell->str ? cell->str : "");
            if (wantMax ? c < 0 : c > 0) candidate = cell;
        }
        return false;
    }
};

struct SDsGridSearch {
    const ScriptValue* value;
    bool found = false;
    int64_t x = -1, y = -1;
    bool operator()(const ScriptValue* cell, int64_t cx, int64_t cy)
    {
        if (DsValue_Compare(cell, value) != 0) return false;
        found = true;
        x = cx;
        y = cy;
        return true;
    }
};

} // namespace

double CDS_Grid::GetSum(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    SDsGridSum s;
    DsGridVisitRect(this, x1, y1, x2, y2, [&](const ScriptValue* c, int64_t x, int64_t y) { return s(c, x, y); });
    return s.sum;
}

double CDS_Grid::GetMean(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    SDsGridSum s;
    DsGridVisitRect(this, x1, y1, x2, y2, [&](const ScriptValue* c, int64_t x, int64_t y) { return s(c, x, y); });
    return s.Mean();
}

const ScriptValue* CDS_Grid::GetMax(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    SDsGridExtreme e{true};
    DsGridVisitRect(this, x1, y1, x2, y2, [&](const ScriptValue* c, int64_t x, int64_t y) { return e(c, x, y); });
    return e.candidate;
}

const ScriptValue* CDS_Grid::GetMin(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    SDsGridExtreme e{false};
    DsGridVisitRect(this, x1, y1, x2, y2, [&](const ScriptValue* c, int64_t x, int64_t y) { return e(c, x, y); });
    return e.candidate;
}

double CDS_Grid::GetDiskSum(double xm, double ym, double r) const
{
    SDsGridSum s;
    DsGridVisitDisk(this, xm, ym, r, [&](const ScriptValue* c, int64_t x, int64_t y) { return s(c, x, y); });
    return s.sum;
}

double CDS_Grid::GetDiskMean(double xm, double ym, double r) const
{
    SDsGridSum s;
    DsGridVisitDisk(this, xm, ym, r, [&](const ScriptValue* c, int64_t x, int64_t y) { return s(c, x, y); });
    return s.Mean();
}

const ScriptValue* CDS_Grid::GetDiskMax(double xm, double ym, double r) const
{
    SDsGridExtreme e{true};
    DsGridVisitDisk(this, xm, ym, r, [&](const ScriptValue* c, int64_t x, int64_t y) { return e(c, x, y); });
    return e.candidate;
}

const ScriptValue* CDS_Grid::GetDiskMin(double xm, double ym, double r) const
{
    SDsGridExtreme e{false};
    DsGridVisitDisk(this, xm, ym, r, [&](const ScriptValue* c, int64_t x, int64_t y) { return e(c, x, y); });
    return e.candidate;
}

bool CDS_Grid::FindValue(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const ScriptValue* value, int32_t* outX,
                         int32_t* outY) const
{
    SDsGridSearch s{value};
    DsGridVisitRect(this, x1, y1, x2, y2, [&](const ScriptValue* c, int64_t x, int64_t y) { return s(c, x, y); });
    *outX = int32_t(s.x);
    *outY = int32_t(s.y);
    return s.found;
}

bool CDS_Grid::FindValueDisk(double xm, double ym, double r, const ScriptValue* value, int32_t* outX,
                             int32_t* outY) const
{
    SDsGridSearch s{value};
    DsGridVisitDisk(this, xm, ym, r, [&](const ScriptValue* c, int64_t x, int64_t y) { return s(c, x, y); });
    *outX = int32_t(s.x);
    *outY = int32_t(s.y);
    return s.found;
}

// ---- Sort and shuffle ----------------------------------------------------------------

namespace {

// Sort key of a row: strings and other non-real keys come before the reals in
// ascending order. The order among non-real keys of different kinds is free;
// here: other kinds, then strings (a null text first), then reals (NaN last).
int DsGridSortRank(const ScriptValue* v)
{
    if (v->kind == KIND_REAL) return 3;
    if (v->kind == KIND_STRING) return v->str == nullptr ? 1 : 2;
    return 0;
}

int DsGridSortCompare(const ScriptValue* a, const ScriptValue* b)
{
    const int ra = DsGridSortRank(a), rb = DsGridSortRank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 2) {
        const int c = std::strcmp(a->str, b->str);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (ra == 3) {
        const bool na = std::isnan(a->real), nb = std::isnan(b->real);
        if (na || nb) return na == nb ? 0 : (na ? 1 : -1);
        return a->real < b->real ? -1 : (a->real > b->real ? 1 : 0);
    }
    return 0;
}

} // namespace

void CDS_Grid::Sort(int32_t column, bool ascending)
{
    if (column < 0 || column >= m_width || m_cells == nullptr || m_height < 2) return;
    std::vector<int32_t> rows(static_cast<size_t>(m_height));
    for (int32_t i = 0; i < m_height; ++i) rows[size_t(i)] = i;
    const int64_t w = m_width;
    ScriptValue* cells = m_cells;
    std::stable_sort(rows.begin(), rows.end(), [&](int32_t ra, int32_t rb) {
        const int c = DsGridSortCompare(&cells[column + ra * w], &cells[column + rb * w]);
        return ascending ? c < 0 : c > 0;
    });
    const size_t bytes = sizeof(ScriptValue) * size_t(w) * size_t(m_height);
    ScriptValue* sorted = static_cast<ScriptValue*>(MEM_ALLOC(bytes));
    for (int64_t i = 0; i < m_height; ++i) {
        ScriptValue* from = &cells[rows[size_t(i)] * w];
        std::memcpy(&sorted[i * w], from, sizeof(ScriptValue) * size_t(w));
        DsValues_Moved(&sorted[i * w], reinterpret_cast<uintptr_t>(from), w);
    }
    MemoryManager_Free(cells);
    m_cells = sorted;
}

void CDS_Grid::Shuffle()
{
    if (m_cells == nullptr) return;
    const int64_t rounds = 8 * int64_t(m_width) * int64_t(m_height);
    for (int64_t k = 0; k < rounds; ++k) {
        const int64_t x1 = DsRandom_Below(m_width);
        const int64_t x2 = DsRandom_Below(m_width);
        const int64_t y1 = DsRandom_Below(m_height);
        const int64_t y2 = DsRandom_Below(m_height);
        if (x1 == x2 && y1 == y2) continue;
        DsValue_Swap(&m_cells[x1 + y1 * m_width], &m_cells[x2 + y2 * m_width]);
    }
}

void DSGrid_SetCell(CDS_Grid* grid, int32_t x, int32_t y, const ScriptValue* value)
{
    DsValue_Store(&grid->m_cells[int64_t(x) + int64_t(y) * grid->m_width], value);
}
