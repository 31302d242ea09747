// Motion-planning grids and their built-ins. A route search marks visited
// cells with their distance in the cell array itself and uses one queue shared
// by all grids, so a search allocates nothing once the queue has grown and is
// linear in the number of cells.
#include "Files/Motion/Motion_Grid.h"

#include <climits>
#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Object/Object_Class.h"
#include "Files/Path/Path_Class.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Support/Support_DsGrid.h"
#include "Platform/MemoryManager.h"

namespace MotionGrid {

constexpr int32_t kFirstQueueCapacity = 4096;
constexpr float kPathPointSpeed = 100.0f;

// The table of grids: a grid's id is its slot.
CGrid** g_Grids = nullptr;
int32_t g_GridCount = 0;

// First-in first-out queue of cell indexes shared by every search.
struct SGridQueue {
    int32_t* buffer = nullptr;
    int32_t capacity = 0;   // a power of two
    int32_t read = 0;
    int32_t write = 0;
    int32_t count = 0;
};
SGridQueue g_GridQueue;

void QueueReset()
{
    g_GridQueue.read = g_GridQueue.write = g_GridQueue.count = 0;
}

void QueuePush(int32_t cell)
{
    SGridQueue& q = g_GridQueue;
    if (q.buffer == nullptr) {
        q.buffer = static_cast<int32_t*>(MEM_ALLOC(sizeof(int32_t) * kFirstQueueCapacity));
        q.capacity = kFirstQueueCapacity;
        q.read = q.write = q.count = 0;
    } else if (q.count == q.capacity) {
        const int32_t capacity = q.capacity * 2;
        auto* buffer = static_cast<int32_t*>(MEM_ALLOC(sizeof(int32_t) * static_cast<size_t>(capacity)));
        for (int32_t i = 0; i < q.count; ++i) buffer[i] = q.buffer[(q.read + i) & (q.capacity - 1)];
        MemoryManager_Free(q.buffer);
        q.buffer = buffer;
        q.capacity = capacity;
        q.read = 0;
        q.write = q.count;
    }
    q.buffer[q.write] = cell;
    q.write = (q.write + 1) & (q.capacity - 1);
    ++q.count;
}

int32_t QueuePop()
{
    SGridQueue& q = g_GridQueue;
    const int32_t cell = q.buffer[q.read];
    q.read = (q.read + 1) & (q.capacity - 1);
    --q.count;
    return cell;
}

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

// The room coordinate of a cell edge, in 64 bits so that large grids do not wrap.
float Edge(int32_t origin, int32_t index, int32_t size)
{
    return static_cast<float>(int64_t{origin} + int64_t{index} * size);
}
int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }

} // namespace MotionGrid

// ---- CGrid -------------------------------------------------------------------------------------

CGrid::CGrid(int32_t left_, int32_t top_, int32_t columns_, int32_t rows_, int32_t cellWidth_, int32_t cellHeight_)
    : left(left_), top(top_), cellWidth(cellWidth_), cellHeight(cellHeight_), columns(columns_), rows(rows_),
      cells(nullptr), cellCount(columns_ * rows_)
{
    cells = static_cast<int32_t*>(MEM_ALLOC_CLEAR(sizeof(int32_t) * static_cast<size_t>(cellCount)));
}

CGrid::~CGrid()
{
    MemoryManager_Free(cells);
}

void CGrid::ClearAll()
{
    std::memset(cells, 0, sizeof(int32_t) * static_cast<size_t>(cellCount));
}

void CGrid::ClearCell(int32_t column, int32_t row)
{
    if (column >= 0 && column < columns && row >= 0 && row < rows) cells[row + column * rows] = 0;
}

void CGrid::AddCell(int32_t column, int32_t row)
{
    if (column >= 0 && column < columns && row >= 0 && row < rows) cells[row + column * rows] = -1;
}

int32_t CGrid::GetCell(int32_t column, int32_t row) const
{
    if (column < 0 || column >= columns || row < 0 || row >= rows) return -1;
    return cells[row + column * rows];
}

bool CGrid::Block(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* c1, int32_t* r1, int32_t* c2,
                  int32_t* r2) const
{
    // Differences in 64 bits: room coordinates far from the grid must not wrap.
    const int64_t lx = MotionGrid::Min(x1, x2), hx = MotionGrid::Max(x1, x2);
    const int64_t ly = MotionGrid::Min(y1, y2), hy = MotionGrid::Max(y1, y2);
    int64_t first = (lx - left) / cellWidth, last = (hx - left) / cellWidth;
    int64_t firstRow = (ly - top) / cellHeight, lastRow = (hy - top) / cellHeight;
    if (first < 0) first = 0;
    if (firstRow < 0) firstRow = 0;
    if (last > columns - 1) last = columns - 1;
    if (lastRow > rows - 1) lastRow = rows - 1;
    if (first > last || firstRow > lastRow) return false;
    *c1 = static_cast<int32_t>(first);
    *c2 = static_cast<int32_t>(last);
    *r1 = static_cast<int32_t>(firstRow);
    *r2 = static_cast<int32_t>(lastRow);
    return true;
}

void CGrid::SetRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value)
{
    int32_t c1, r1, c2, r2;
    if (!Block(x1, y1, x2, y2, &c1, &r1, &c2, &r2)) return;
    for (int32_t i = c1; i <= c2; ++i)
        for (int32_t j = r1; j <= r2; ++j) cells[j + i * rows] = value;
}

void CGrid::ClearRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    SetRectangle(x1, y1, x2, y2, 0);
}

void CGrid::AddRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    SetRectangle(x1, y1, x2, y2, -1);
}

void CGrid::AddInstance(CObjectInstance* inst, bool precise)
{
    if (inst == nullptr) return;
    if (inst->bboxDirty) inst->Compute_BoundingBox();
    int32_t c1, r1, c2, r2;
    if (!Block(inst->bboxLeft, inst->bboxTop, inst->bboxRight, inst->bboxBottom, &c1, &r1, &c2, &r2)) return;
    for (int32_t i = c1; i <= c2; ++i) {
        for (int32_t j = r1; j <= r2; ++j) {
            int32_t& cell = cells[j + i * rows];
            if (!precise) {
                cell = -1;
                continue;
            }
            if (cell != 0) continue;
            const float x1 = MotionGrid::Edge(left, i, cellWidth);
            const float y1 = MotionGrid::Edge(top, j, cellHeight);
            const float x2 = MotionGrid::Edge(left, i + 1, cellWidth) - 1.0f;
            const float y2 = MotionGrid::Edge(top, j + 1, cellHeight) - 1.0f;
            if (inst->CollidesWithRectangle(x1, y1, x2, y2, true)) cell = -1;
        }
    }
}

bool CGrid::FindPath(int32_t pathIndex, int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, bool diagonal)
{
    CMotionPath* path = MotionPath_ByIndex(pathIndex);
    if (path == nullptr) return false;
    MotionGrid::QueueReset();
    const int64_t right = int64_t{left} + int64_t{cellWidth} * columns;
    const int64_t bottom = int64_t{top} + int64_t{cellHeight} * rows;
    auto inside = [&](int32_t x, int32_t y) { return x >= left && x < right && y >= top && y < bottom; };
    if (!inside(startX, startY) || !inside(goalX, goalY)) return false;
    const int32_t si = static_cast<int32_t>((int64_t{startX} - left) / cellWidth);
    const int32_t sj = static_cast<int32_t>((int64_t{startY} - top) / cellHeight);
    const int32_t gi = static_cast<int32_t>((int64_t{goalX} - left) / cellWidth);
    const int32_t gj = static_cast<int32_t>((int64_t{goalY} - top) / cellHeight);
    const int32_t startCell = sj + si * rows;
    const int32_t goalCell = gj + gi * rows;
    if (cells[startCell] < 0 || cells[goalCell] < 0) return false;

    auto open = [&](int32_t i, int32_t j) {
        return i >= 0 && i < columns && j >= 0 && j < rows && cells[j + i * rows] == 0;
    };
    bool found = false;
    cells[startCell] = 1;
    MotionGrid::QueuePush(startCell);
    while (MotionGrid::g_GridQueue.count > 0) {
        const int32_t cell = MotionGrid::QueuePop();
        if (cell == goalCell) {
            found = true;
            break;
        }
        const int32_t i = cell / rows;
        const int32_t j = cell % rows;
        const int32_t next = cells[cell] + 1;
        const bool l = open(i - 1, j), r = open(i + 1, j), u = open(i, j - 1), d = open(i, j + 1);
        const bool dl = open(i - 1, j + 1), ul = open(i - 1, j - 1), dr = open(i + 1, j + 1), ur = open(i + 1, j - 1);
        auto visit = [&](int32_t ni, int32_t nj) {
            const int32_t n = nj + ni * rows;
            cells[n] = next;
            MotionGrid::QueuePush(n);
        };
        if (l) visit(i - 1, j);
        if (r) visit(i + 1, j);
        if (u) visit(i, j - 1);
        if (d) visit(i, j + 1);
        if (diagonal) {
            if (dl && d && l) visit(i - 1, j + 1);
            if (ul && u && l) visit(i - 1, j - 1);
            if (dr && d && r) visit(i + 1, j + 1);
            if (ur && u && r) visit(i + 1, j - 1);
        }
    }

    if (found) {
        path->ClearPoints();
        path->SetKind(0);
        path->SetClosed(false);
        path->AddPoint(static_cast<float>(goalX), static_cast<float>(goalY), MotionGrid::kPathPointSpeed);
        int32_t i = gi;
        int32_t j = gj;
        static const int32_t kStraight[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        static const int32_t kDiagonal[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
        while (j + i * rows != startCell) {
            const int32_t wanted = cells[j + i * rows] - 1;
            bool moved = false;
            for (int32_t k = 0; k < (diagonal ? 8 : 4) && !moved; ++k) {
                const int32_t* step = k < 4 ? kStraight[k] : kDiagonal[k - 4];
                const int32_t ni = i + step[0];
                const int32_t nj = j + step[1];
                if (ni < 0 || ni >= columns || nj < 0 || nj >= rows || cells[nj + ni * rows] != wanted) continue;
                i = ni;
                j = nj;
                moved = true;
            }
            if (!moved) break;   // cannot happen: every visited cell has a parent one move closer
            if (j + i * rows != startCell) {
                path->AddPoint(MotionGrid::Edge(left, i, cellWidth) + static_cast<float>(cellWidth / 2),
                               MotionGrid::Edge(top, j, cellHeight) + static_cast<float>(cellHeight / 2),
                               MotionGrid::kPathPointSpeed);
            }
        }
        path->AddPoint(static_cast<float>(startX), static_cast<float>(startY), MotionGrid::kPathPointSpeed);
        path->Reverse();
    }
    for (int32_t n = 0; n < cellCount; ++n)
        if (cells[n] > 0) cells[n] = 0;
    return found;
}

void CGrid::Draw() const
{
    for (int32_t i = 0; i < columns; ++i) {
        for (int32_t j = 0; j < rows; ++j) {
            const uint32_t colour = cells[j + i * rows] < 0 ? 255u : 0x8000u;
            Draw_RectangleColour(MotionGrid::Edge(left, i, cellWidth), MotionGrid::Edge(top, j, cellHeight),
                                 MotionGrid::Edge(left, i + 1, cellWidth), MotionGrid::Edge(top, j + 1, cellHeight),
                                 colour, colour, colour, colour, false);
        }
    }
}

// ---- The grid table ------------------------------------------------------------------------------

CGrid* MPGrid_Get(int32_t id)
{
    if (id < 0 || id >= MotionGrid::g_GridCount) return nullptr;
    return MotionGrid::g_Grids[id];
}

int32_t MPGrid_Create(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth,
                      int32_t cellHeight)
{
    // A cell size of 0 would divide by zero in every cell computation, and an
    // empty or oversized grid addresses nothing: such grids are refused.
    if (cellWidth <= 0 || cellHeight <= 0 || columns <= 0 || rows <= 0 || columns > INT32_MAX / rows) {
        CodeError_ReportRuntime("mp_grid_create: the cell size, columns and rows must be above 0", false);
        return -1;
    }
    int32_t slot = 0;
    while (slot < MotionGrid::g_GridCount && MotionGrid::g_Grids[slot] != nullptr) ++slot;
    if (slot == MotionGrid::g_GridCount) {
        MotionGrid::g_Grids = static_cast<CGrid**>(
            MEM_REALLOC(MotionGrid::g_Grids, sizeof(CGrid*) * static_cast<size_t>(MotionGrid::g_GridCount + 1)));
        ++MotionGrid::g_GridCount;
    }
    MotionGrid::g_Grids[slot] = new CGrid(left, top, columns, rows, cellWidth, cellHeight);
    return slot;
}

void MPGrid_Destroy(int32_t id)
{
    CGrid* grid = MPGrid_Get(id);
    if (grid == nullptr) return;
    delete grid;
    MotionGrid::g_Grids[id] = nullptr;
}

void MPGrid_ToDsGrid(int32_t id, int32_t dsGrid)
{
    CGrid* grid = MPGrid_Get(id);
    CDS_Grid* target = DsGrid_Get(dsGrid);
    if (grid == nullptr || target == nullptr) {
        CodeError_ReportRuntime("Invalid source or destination grid", false);
        return;
    }
    if (target->m_width != grid->columns || target->m_height != grid->rows) {
        CodeError_ReportRuntime("Error, grid sizes do not match (mp_grid_to_ds_grid) ", false);
        return;
    }
    ScriptValue value{};
    for (int32_t j = 0; j < grid->rows; ++j) {
        for (int32_t i = 0; i < grid->columns; ++i) {
            ScriptValue_SetReal(&value, grid->cells[j + i * grid->rows]);
            DSGrid_SetCell(target, i, j, &value);
        }
    }
}

void MPGrid_FreeAll()
{
    for (int32_t i = 0; i < MotionGrid::g_GridCount; ++i) delete MotionGrid::g_Grids[i];
    MemoryManager_Free(MotionGrid::g_Grids);
    MotionGrid::g_Grids = nullptr;
    MotionGrid::g_GridCount = 0;
    MemoryManager_Free(MotionGrid::g_GridQueue.buffer);
    MotionGrid::g_GridQueue = MotionGrid::SGridQueue{};
}

// ---- Built-ins ---------------------------------------------------------------------------------------

namespace MotionGridBuiltin {

int32_t I(const ScriptValue* args, int n)
{
    return Real_ToInt32(Arg_GetReal(args, n));
}

void mp_grid_create(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 6) return;
    ScriptValue_SetReal(result, MPGrid_Create(I(args, 0), I(args, 1), I(args, 2), I(args, 3), I(args, 4), I(args, 5)));
}

void mp_grid_destroy(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 1) return;
    MPGrid_Destroy(I(args, 0));
}

void mp_grid_clear_all(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 1) return;
    if (CGrid* grid = MPGrid_Get(I(args, 0))) grid->ClearAll();
}

void mp_grid_clear_cell(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 3) return;
    if (CGrid* grid = MPGrid_Get(I(args, 0))) grid->ClearCell(I(args, 1), I(args, 2));
}

void mp_grid_clear_rectangle(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 5) return;
    if (CGrid* grid = MPGrid_Get(I(args, 0))) grid->ClearRectangle(I(args, 1), I(args, 2), I(args, 3), I(args, 4));
}

void mp_grid_add_cell(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 3) return;
    if (CGrid* grid = MPGrid_Get(I(args, 0))) grid->AddCell(I(args, 1), I(args, 2));
}

void mp_grid_get_cell(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 3) return;
    if (CGrid* grid = MPGrid_Get(I(args, 0))) ScriptValue_SetReal(result, grid->GetCell(I(args, 1), I(args, 2)));
}

void mp_grid_add_rectangle(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 5) return;
    if (CGrid* grid = MPGrid_Get(I(args, 0))) grid->AddRectangle(I(args, 1), I(args, 2), I(args, 3), I(args, 4));
}

void mp_grid_add_instances(ScriptValue*, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args)
{
    if (argc < 3) return;
    CGrid* grid = MPGrid_Get(I(args, 0));
    if (grid == nullptr) return;
    const int32_t target = I(args, 1);
    const bool precise = Arg_GetReal(args, 2) >= 0.5;
    if (target == TARGET_SELF) {
        grid->AddInstance(self, precise);
    } else if (target == TARGET_OTHER) {
        grid->AddInstance(other, precise);
    } else if (target == TARGET_ALL) {
        if (g_CurrentRoom == nullptr) return;
        for (CObjectInstance* inst = g_CurrentRoom->activeInstances.first; inst != nullptr; inst = inst->next)
            grid->AddInstance(inst, precise);
    } else if (target >= INSTANCE_ID_BASE) {
        CObjectInstance* inst = Instance_Find(target);
        if (inst != nullptr && inst->IsActive()) grid->AddInstance(inst, precise);
    } else if (target >= 0) {
        if (CObjectDef* obj = Object_Find(target))
            for (SLinkedListNode* node = obj->familyInstances.first; node != nullptr; node = node->next)
                grid->AddInstance(node->instance, precise);
    }
}

void mp_grid_path(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 7) return;
    const int32_t path = I(args, 1);
    if (!MotionPath_IsValid(path)) {
        CodeError_ReportRuntime("Trying to assign to a non-existing path.", false);
        return;
    }
    CGrid* grid = MPGrid_Get(I(args, 0));
    const bool found = grid != nullptr && grid->FindPath(path, I(args, 2), I(args, 3), I(args, 4), I(args, 5),
                                                         Arg_GetReal(args, 6) >= 0.5);
    ScriptValue_SetReal(result, found ? 1.0 : 0.0);
}

void mp_grid_draw(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 1) return;
    if (CGrid* grid = MPGrid_Get(I(args, 0))) grid->Draw();
}

void mp_grid_to_ds_grid(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    // Registered with one argument; the ds_grid index is the second. A call
    // with one argument has no second to read and names no ds_grid.
    if (argc < 1) return;
    MPGrid_ToDsGrid(I(args, 0), argc >= 2 ? I(args, 1) : -1);
}

} // namespace MotionGridBuiltin

void RegisterGridFunctions()
{
    using namespace MotionGridBuiltin;
    Function_Add("mp_grid_create", mp_grid_create, 6);
    Function_Add("mp_grid_destroy", mp_grid_destroy, 1);
    Function_Add("mp_grid_clear_all", mp_grid_clear_all, 1);
    Function_Add("mp_grid_clear_cell", mp_grid_clear_cell, 3);
    Function_Add("mp_grid_clear_rectangle", mp_grid_clear_rectangle, 5);
    Function_Add("mp_grid_add_cell", mp_grid_add_cell, 3);
    Function_Add("mp_grid_get_cell", mp_grid_get_cell, 3);
    Function_Add("mp_grid_add_rectangle", mp_grid_add_rectangle, 5);
    Function_Add("mp_grid_add_instances", mp_grid_add_instances, 3);
    Function_Add("mp_grid_path", mp_grid_path, 7);
    Function_Add("mp_grid_draw", mp_grid_draw, 1);
    Function_Add("mp_grid_to_ds_grid", mp_grid_to_ds_grid, 1);
}
