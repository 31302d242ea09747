// A flood fill over a cell grid, for checks that every walkable cell of a
// generated area is reached from its spawn cell.
#pragma once

#include <utility>
#include <vector>

// Fills a w x h grid from (sx, sy) through the four neighbours for which
// `walkable`(x, y) holds (it must answer false off the grid). Returns the
// cells reached (0 when the start is not walkable) and all walkable cells.
template <class Walkable>
std::pair<int, int> FloodFillReach(int w, int h, int sx, int sy, Walkable walkable)
{
    std::vector<char> seen(size_t(w) * size_t(h), 0);
    std::vector<std::pair<int, int>> todo;
    if (walkable(sx, sy)) {
        todo.emplace_back(sx, sy);
        seen[size_t(sy) * size_t(w) + size_t(sx)] = 1;
    }
    int reached = 0;
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        ++reached;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (!walkable(nx, ny) || seen[size_t(ny) * size_t(w) + size_t(nx)]) continue;
            seen[size_t(ny) * size_t(w) + size_t(nx)] = 1;
            todo.emplace_back(nx, ny);
        }
    }
    int total = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) total += walkable(x, y) ? 1 : 0;
    return {reached, total};
}
