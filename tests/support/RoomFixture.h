// Game data with rooms: the "ROOM" chunk in the loader's exact layout. Each
// room is an 88-byte record (56 bytes before bytecode version 6) with its
// lists: 8 background layers (40 bytes each), 8 views (56 bytes each), the
// placed instances (36 bytes each) and the tiles (48 bytes each). Every list
// is {u32 count, u32 record offset[count]}.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class FormBuilder;

// A placed instance (instance record).
struct FixtureRoomInstance {
    int32_t x = 0;
    int32_t y = 0;
    int32_t object = 0;
    int32_t id = 0;
    int32_t creationCode = -1;      // a code entry index, -1 none
    float xscale = 1.0f;
    float yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;  // low 24 bits blend, top byte alpha
    float angle = 0.0f;
    std::string creationCodeText;   // games without code entries: a string field instead
};

// A tile (tile record).
struct FixtureRoomTile {
    int32_t x = 0;
    int32_t y = 0;
    int32_t background = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 16;
    int32_t height = 16;
    int32_t depth = 0;
    int32_t id = 0;
    float xscale = 1.0f;
    float yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
};

// A background layer (background record; x, y and the speeds are integers).
struct FixtureRoomBackground {
    uint32_t visible = 0;
    uint32_t foreground = 0;
    int32_t index = -1;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t tileX = 1;
    uint32_t tileY = 1;
    int32_t hspeed = 0;
    int32_t vspeed = 0;
    uint32_t stretch = 0;
};

// A view (view record).
struct FixtureRoomView {
    uint32_t visible = 0;
    int32_t viewX = 0, viewY = 0, viewWidth = 640, viewHeight = 480;
    int32_t portX = 0, portY = 0, portWidth = 640, portHeight = 480;
    int32_t hborder = 32, vborder = 32, hspeed = -1, vspeed = -1;
    int32_t object = -1;
};

struct FixtureRoom {
    FixtureRoom() = default;
    // The fields most tests set: name, size, speed and creation code.
    FixtureRoom(std::string roomName, uint32_t roomWidth, uint32_t roomHeight, int32_t roomSpeed, int32_t code)
        : name(std::move(roomName)), width(roomWidth), height(roomHeight), speed(roomSpeed), creationCode(code)
    {
    }

    std::string name = "room0";
    uint32_t width = 640;
    uint32_t height = 480;
    int32_t speed = 30;
    int32_t creationCode = -1;          // a code entry index, -1 none
    std::string caption;                // empty: no caption (offset 0)
    uint32_t persistent = 0;
    uint32_t colour = 0xC0C0C0;
    uint32_t showColour = 1;
    uint32_t flags = 0;                 // 1 views, 2 clear view background, 4 do not clear the display buffer
    std::string creationCodeText;       // games without code entries: a string field instead
    // Up to 8 each; the rest are written with the defaults.
    std::vector<FixtureRoomBackground> backgrounds;
    std::vector<FixtureRoomView> views;
    std::vector<FixtureRoomInstance> instances;
    std::vector<FixtureRoomTile> tiles;
    uint32_t physics = 0;
    float gravityX = 0.0f;
    float gravityY = 10.0f;
    float pixelsToMetres = 0.1f;
    bool emptySlot = false;             // an empty slot (offset 0) instead of a record
};

// Adds the "ROOM" chunk with one slot per room.
void Fixture_AddRoomChunk(FormBuilder& b, const std::vector<FixtureRoom>& rooms);
// A whole game: the general information with the room order 0..n-1, default
// options, the rooms and, for codeEntries > 0, a "CODE" chunk of that many
// empty code entries.
std::vector<uint8_t> Fixture_RoomGame(const std::vector<FixtureRoom>& rooms, int codeEntries = 0);
