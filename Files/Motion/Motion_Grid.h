// Motion-planning grids: rectangles of the room divided into equal cells that
// are free (0) or forbidden (-1), with a breadth-first route search that
// writes the route into a path. Grids live in a table (id = slot index) until
// destroyed or until shut-down. Main thread only.
#pragma once

#include <cstdint>

struct CObjectInstance;

class CGrid {
public:
    // Cell sizes, columns and rows must be above 0 (MPGrid_Create checks).
    CGrid(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth, int32_t cellHeight);
    virtual ~CGrid();
    CGrid(const CGrid&) = delete;
    CGrid& operator=(const CGrid&) = delete;

    void ClearAll();
    void ClearCell(int32_t column, int32_t row);
    void AddCell(int32_t column, int32_t row);
    // -1 outside the grid.
    int32_t GetCell(int32_t column, int32_t row) const;
    void ClearRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void AddRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void AddInstance(CObjectInstance* inst, bool precise);
    // True when a route was found and written into the path.
    bool FindPath(int32_t path, int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, bool diagonal);
    void Draw() const;

    int32_t left;
    int32_t top;
    int32_t cellWidth;
    int32_t cellHeight;
    int32_t columns;
    int32_t rows;
    int32_t* cells;       // column by column: cell (i, j) is cells[j + i * rows]
    int32_t cellCount;

private:
    void SetRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value);
    // The clamped block of cells covering a rectangle of room pixels; false
    // when it is empty.
    bool Block(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* c1, int32_t* r1, int32_t* c2,
               int32_t* r2) const;
};

// The grid of an id, or null for an id outside the table or an empty slot.
CGrid* MPGrid_Get(int32_t id);
// The new grid's id, or -1 (reported) when a cell size, the columns or the
// rows are not above 0 or the cells would not fit.
int32_t MPGrid_Create(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth,
                      int32_t cellHeight);
void MPGrid_Destroy(int32_t id);
void MPGrid_ToDsGrid(int32_t id, int32_t dsGrid);
// Shut-down: deletes every grid and frees the table and the search queue.
void MPGrid_FreeAll();

// Registers mp_grid_create .. mp_grid_to_ds_grid.
void RegisterGridFunctions();
