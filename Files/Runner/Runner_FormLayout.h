// Where the general information of a game data file keeps its fields, by
// bytecode version: read by the loader and written by the game data builder.
#pragma once

#include <cstdint>

// The last byte read from the general information (the room order aside).
constexpr uint32_t Form_GeneralSize(int32_t version)
{
    if (version >= 14) return 128;
    if (version >= 13) return 124;
    if (version >= 12) return 120;
    if (version >= 11) return 112;
    if (version >= 10) return 104;
    if (version >= 8) return 72;
    return 44;
}

// The room order's offset inside the general information: a count, then one
// room index per 4 bytes.
constexpr uint32_t Form_RoomOrderOffset(int32_t version)
{
    if (version < 8) return 36;
    switch (version) {
    case 10: return 104;
    case 11: return 112;
    case 12: return 120;
    case 13: return 124;
    case 14: return 128;
    default: return 100;
    }
}
