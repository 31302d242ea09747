// What the room-placement scripts share: template geometry, the colours of
// the marker layer, a template read into memory once per placement, and
// bounded access to the generator's grids.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/support/Support_Script.h"

namespace areagen {

// A template is 48 x 48 pixels, one pixel a DUNGEON cell; a block of 8 x 8
// pixels is one MAP cell, so a template covers 6 x 6 blocks.
constexpr int kTemplateSize = 48;
constexpr int kBlockSize = 8;
constexpr int kTemplateBlocks = kTemplateSize / kBlockSize;

// Marker-layer colours (0xBBGGRR).
constexpr int32_t kColourStop = 0xFF00FF;
constexpr int32_t kColourPlayerSpawn = 0x5AA5A5;

// The four connection shades by direction code: 0 west, 1 south, 2 east,
// 3 north; each opens toward the neighbouring block at its offset.
struct SConnection {
    int32_t colour;
    int dx, dy;
};
constexpr std::array<SConnection, 4> kConnections = {{
    {0x00C800, -1, 0},
    {0x009600, 0, 1},
    {0x006400, 1, 0},
    {0x00FF00, 0, -1},
}};

// The direction code whose shade the colour is; -1 for any other colour.
int ConnectionOf(int32_t colour);
// The direction code a real names (0 to 3 within the runtime epsilon); -1
// for any other value.
int DirectionOf(qvx::Real code);
// The marker lists, instance variables of the generating instance; a
// marker pixel appends its DUNGEON cell to the list of its colour.
constexpr size_t kMarkerListCount = 12;
extern const std::array<qvx::I::InstanceSlot, kMarkerListCount> kMarkerListSlots;
// The index in kMarkerListSlots of the list a marker colour feeds; -1 for
// colours that feed no list.
int MarkerListOf(int32_t colour);

// A built-in that reads neither self nor other, called with no instance.
qvx::Value CallBuiltin(qvx::F::BuiltinFunction fn, qvx::Args list);

// Both layers of one template, read once from their samplers: the marker
// colour and the DUNGEON value of every pixel. A cell colour that the cell
// legend `tileId` lacks has the value 0, as black and the stop colour do;
// a layer that names no sampler reads as empty.
struct STemplate {
    std::array<int32_t, kTemplateSize * kTemplateSize> marker{};
    std::array<qvx::Value, kTemplateSize * kTemplateSize> cell{};

    int32_t Marker(int x, int y) const { return marker[size_t(x * kTemplateSize + y)]; }
    const qvx::Value& Cell(int x, int y) const { return cell[size_t(x * kTemplateSize + y)]; }
};
// Reads template `index` of the template list (cell layer at index, marker
// layer at index + 1) through the cell legend.
void ReadTemplate(const qvx::Value& roomData, const qvx::Value& tileId, const qvx::Value& index, STemplate* out);
// Reads a template from the samplers of its two layers.
void ReadLayers(const qvx::Value& cellLayer, const qvx::Value& markerLayer, const qvx::Value& tileId, STemplate* out);

// A grid of the generator (its id as a value) with its size read once.
struct SGrid {
    int32_t id = -1;
    qvx::Real width = 0, height = 0;

    // True when column x and row y (truncated) lie inside the grid.
    bool Inside(qvx::Real x, qvx::Real y) const;
    // The cell as a number; only for a cell Inside.
    double At(qvx::Real x, qvx::Real y) const;
    // Stores a copy of the value in a cell Inside.
    void Set(qvx::Real x, qvx::Real y, const qvx::Value& value) const;
};
SGrid GridOf(const qvx::Value& grid);

// ---- Placement

// The template block of pixel coordinate p.
inline int BlockOf(int p)
{
    return p / kBlockSize;
}

// The connection pixels of one side (a direction code, -1 none) in scan
// order, as (x, y) pairs.
inline std::vector<int> AnchorCandidates(const STemplate& tpl, int side)
{
    std::vector<int> list;
    if (side < 0) return list;
    for (int px = 0; px < kTemplateSize; ++px)
        for (int py = 0; py < kTemplateSize; ++py)
            if (tpl.Marker(px, py) == kConnections[size_t(side)].colour) {
                list.push_back(px);
                list.push_back(py);
            }
    return list;
}

// The bound of the anchor draw: with p pixels, 0 to p - 1.
inline qvx::Real AnchorBound(const std::vector<int>& candidates)
{
    return qvx::Trunc((qvx::Real(double(candidates.size())) - 1) * 0.5);
}

// The anchor's template block for a draw k: k raised to the next even
// number is the entry of the anchor's x, so with three pixels or more the
// last ones in scan order are never chosen.
inline void AnchorBlock(const std::vector<int>& candidates, qvx::Real k, qvx::Real* ax, qvx::Real* ay)
{
    k = std::floor(k.d);
    const size_t at = size_t(qvx::ToInt(k + std::fmod(k.d, 2.0)));
    *ax = BlockOf(candidates[at]);
    *ay = BlockOf(candidates[at + 1]);
}

// The blocks a template occupies: those holding a non-zero cell off the
// block's first column and row (that line is the wall a neighbouring room
// shares).
inline void Footprint(const STemplate& tpl, bool out[kTemplateBlocks][kTemplateBlocks])
{
    for (int px = 0; px < kTemplateSize; ++px)
        for (int py = 0; py < kTemplateSize; ++py)
            if (qvx::Trunc(tpl.Cell(px, py).AsReal()).d > 0 && px % kBlockSize != 0 && py % kBlockSize != 0)
                out[BlockOf(px)][BlockOf(py)] = true;
}

// The anchor draw: when the template has connection pixels of `side`, one
// is drawn (one irandom) and the origin (bx, by) moves so that its block
// lands there; (ax, ay) is that block of the template, (0, 0) without one.
inline void ShiftToAnchor(const STemplate& tpl, int side, qvx::Real* bx, qvx::Real* by, qvx::Real* ax, qvx::Real* ay)
{
    *ax = 0;
    *ay = 0;
    const std::vector<int> candidates = AnchorCandidates(tpl, side);
    if (candidates.empty()) return;
    AnchorBlock(candidates, CallBuiltin(qvx::F::irandom, {AnchorBound(candidates)}).AsReal(), ax, ay);
    *bx -= *ax;
    *by -= *ay;
}

// Where the template goes: its top-left block after the anchor shift, the
// grids, and the generating instance's marker lists (an undefined entry
// takes no markers). When `explore` is set, each stamped cell is cleared
// there before DUNGEON is written, so the minimap draws it again.
struct SPlacement {
    const STemplate* tpl;
    qvx::Real bx, by;
    SGrid map, dungeon;
    std::array<qvx::Value, kMarkerListCount> lists;
    const SGrid* explore = nullptr;
};

// The template columns and rows a walk covered, as stop pixels left them.
struct SScan {
    int width, height;
};

// The stamping walk: column by column, each column from row 0. A marker
// pixel appends its DUNGEON cell to its list; a player-spawn pixel goes to
// `spawn` (its cell); a door pixel whose own block and the block it opens
// onto lie on MAP, the latter free, goes to `door` (both blocks). Then a stop
// pixel cuts the walk short (one in column 0 sets the height, one in a later
// column ends the walk after that column) and any other pixel stamps its
// cell value: values for which `stamps` is false write nothing, cells off
// DUNGEON are skipped, and a taken cell (above 0.5) is kept unless
// `overwrite`.
template <class Spawn, class Door, class Stamps>
SScan StampWalk(const SPlacement& p, bool overwrite, Spawn spawn, Door door, Stamps stamps)
{
    const qvx::Real cellX0 = std::floor((p.bx * kBlockSize).d);
    const qvx::Real cellY0 = std::floor((p.by * kBlockSize).d);
    int scanWidth = kTemplateSize;
    int scanHeight = kTemplateSize;
    for (int px = 0; px < scanWidth; ++px) {
        for (int py = 0; py < scanHeight; ++py) {
            const int32_t m = p.tpl->Marker(px, py);
            const qvx::Real cx = cellX0 + px;
            const qvx::Real cy = cellY0 + py;
            const int list = MarkerListOf(m);
            const int side = ConnectionOf(m);
            if (list >= 0) {
                if (!p.lists[size_t(list)].IsUndefined())
                    CallBuiltin(qvx::F::ds_list_add, {p.lists[size_t(list)], cx, cy});
            } else if (m == kColourPlayerSpawn) {
                spawn(cx, cy);
            } else if (side >= 0) {
                const qvx::Real ownX = p.bx + BlockOf(px);
                const qvx::Real ownY = p.by + BlockOf(py);
                const qvx::Real outX = ownX + kConnections[size_t(side)].dx;
                const qvx::Real outY = ownY + kConnections[size_t(side)].dy;
                if (p.map.Inside(outX, outY) && p.map.Inside(ownX, ownY) && !(p.map.At(outX, outY) > 0.5))
                    door(ownX, ownY, outX, outY);
            }

            if (m == kColourStop) {
                if (px == 0)
                    scanHeight = py;
                else
                    scanWidth = px;
                continue;
            }
            const qvx::Value& v = p.tpl->Cell(px, py);
            if (!stamps(v)) continue;
            const qvx::Real x = p.bx * kBlockSize + px;
            const qvx::Real y = p.by * kBlockSize + py;
            if (!p.dungeon.Inside(x, y)) continue;
            if (p.explore != nullptr && p.explore->Inside(x, y)) p.explore->Set(x, y, qvx::Value(0.0));
            if (overwrite || !(p.dungeon.At(x, y) > 0.5)) p.dungeon.Set(x, y, v);
        }
    }
    return {scanWidth, scanHeight};
}


// ---- Tiles

// Tile-set facts (the whole part of the tile set counts) and location facts
// (the whole part of the location counts); a wall kind is compared as a
// script value.
bool TilesetCanopy(qvx::Real tileset, qvx::Real kind);
bool TilesetHasVoid(qvx::Real tileset);
double TilesetGroundUnderWall(qvx::Real tileset);
bool TilesetIsFloat(qvx::Real tileset);
double LocationTallWall(qvx::Real location, qvx::Real kind);
double LocationGroundHeight(qvx::Real location);
double LocationDeepWall(qvx::Real location);

// 1 when a neighbour of value n joins a cell of value c in the tile set,
// else 0; floors 5 and 6 draw irandom(1) outside the town. A tile set
// outside 22 to 37 joins nothing.
int TileJoin(qvx::Real tileset, qvx::Real c, qvx::Real n);

// One 32-pixel-wide tile of the sheet `background` added to the room.
void TileAdd(const qvx::Value& background, qvx::Real left, qvx::Real top, qvx::Real height, qvx::Real x,
             qvx::Real y, qvx::Real depth);
// The canopy of a wall of `kind` whose join mask is `mask`, standing on cell
// (column, row).
void CanopyAdd(const qvx::Value& background, qvx::Real kind, qvx::Real mask, qvx::Real column, qvx::Real row);

} // namespace areagen
