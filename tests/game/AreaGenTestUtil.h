// Room-template layers made by hand for the area-generation tests.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "game/GameHarness.h"

// Marker-layer and cell-layer colours (0xBBGGRR).
namespace AreaGenColour {
inline constexpr uint32_t kFloor = 0xFFFFFF;
inline constexpr uint32_t kWall = 0x0000FF;
inline constexpr uint32_t kStop = 0xFF00FF;
inline constexpr uint32_t kWest = 0x00C800;
inline constexpr uint32_t kSouth = 0x009600;
inline constexpr uint32_t kEast = 0x006400;
inline constexpr uint32_t kNorth = 0x00FF00;
inline constexpr uint32_t kChest = 0x37B437;
inline constexpr uint32_t kTrap = 0x1530C4;
inline constexpr uint32_t kSpawn = 0x00FFFF;
inline constexpr uint32_t kSecret = 0xAEA52B;
inline constexpr uint32_t kWaypoint = 0x15C0C4;
inline constexpr uint32_t kPlayerSpawn = 0x5AA5A5;
} // namespace AreaGenColour

// The thirteen marker lists of the generating instance.
inline constexpr qvx::I::InstanceSlot kAreaGenLists[] = {
    qvx::I::breakpos,  qvx::I::chestpos,   qvx::I::shrinepos,     qvx::I::trappos,      qvx::I::lightpos,
    qvx::I::secretpos, qvx::I::altareapos, qvx::I::portalpos,     qvx::I::waypointpos,  qvx::I::connectionpos,
    qvx::I::detailpos, qvx::I::monsterspawnpos, qvx::I::puzzlepos,
};

// One layer of a template: the colour (0xBBGGRR) of every pixel that is not
// transparent black, by (x, y).
using AreaGenLayer = std::map<std::pair<int, int>, uint32_t>;

class AreaGenHarnessTest : public GameHarnessTest {
protected:
    // A 48 x 48 sampler of the layer, as surface_to_sampler makes one.
    qvx::Value Sampler(const AreaGenLayer& layer)
    {
        const qvx::Value map = CallBuiltin("ds_map_create");
        const qvx::Value buffer = CallBuiltin("buffer_create", {48 * 48 * 4, 0, 4});
        for (const auto& [at, c] : layer) {
            const double word = 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
            CallBuiltin("buffer_poke", {buffer, (at.second * 48 + at.first) * 4, 5, word});
        }
        CallBuiltin("ds_map_add", {map, "width", 48});
        CallBuiltin("ds_map_add", {map, "height", 48});
        CallBuiltin("ds_map_add", {map, "data", buffer});
        Global(qvx::G::last) = -1;
        return map;
    }
};
