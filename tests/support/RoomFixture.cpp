#include "support/RoomFixture.h"

#include "support/FormBuilder.h"

void Fixture_AddRoomChunk(FormBuilder& b, const std::vector<FixtureRoom>& rooms)
{
    FormChunk& chunk = b.AddListChunk("ROOM");
    for (const FixtureRoom& room : rooms) {
        FormRecord& r = chunk.AddSlot();
        r.Str(room.name).U32(0).U32(room.width).U32(room.height).I32(room.speed);
        r.U32(0).U32(0xC0C0C0).U32(1).I32(room.creationCode).U32(0);   // persistent, colour, show colour, code, flags
        r.U32(0).U32(0).U32(0).U32(0);                                  // no backgrounds, views, instances, tiles
        r.U32(0);                                                       // no physics world
        r.I32(0).I32(0).I32(640).I32(480);
        r.U32(0).U32(0).U32(0);                                         // gravity and scale
    }
}

std::vector<uint8_t> Fixture_RoomGame(const std::vector<FixtureRoom>& rooms, int codeEntries)
{
    FormBuilder b(14);
    FormGeneral g;
    for (uint32_t i = 0; i < rooms.size(); ++i) g.roomOrder.push_back(i);
    b.SetGeneral(g);
    b.SetOptions(FormOptions{});
    Fixture_AddRoomChunk(b, rooms);
    for (int i = 0; i < codeEntries; ++i) b.AddCode("room_creation_code_" + std::to_string(i));
    return b.Build();
}
