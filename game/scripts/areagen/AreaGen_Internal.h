// What the room-placement scripts share: template geometry, the colours of
// the marker layer, a template read into memory once per placement, and
// bounded access to the generator's grids.
#pragma once

#include <array>
#include <cstdint>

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

} // namespace areagen
