// Game data with rooms, for tests of the start sequence and the frame loop:
// the "ROOM" chunk in the loader's layout (88-byte records without
// backgrounds, views, instances or tiles).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FormBuilder;

struct FixtureRoom {
    std::string name = "room0";
    uint32_t width = 640;
    uint32_t height = 480;
    int32_t speed = 30;
    int32_t creationCode = -1;   // a code entry index, -1 none
};

// Adds the "ROOM" chunk with one record per room.
void Fixture_AddRoomChunk(FormBuilder& b, const std::vector<FixtureRoom>& rooms);
// A whole game: the general information with the room order 0..n-1, default
// options, the rooms and, for codeEntries > 0, a "CODE" chunk of that many
// empty code entries.
std::vector<uint8_t> Fixture_RoomGame(const std::vector<FixtureRoom>& rooms, int codeEntries = 0);
