// Room-template layers made by hand for the area-generation tests.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "game/GameHarness.h"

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
