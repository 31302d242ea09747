#include "support/RoomFixture.h"

#include <bit>

#include "support/FormBuilder.h"

namespace {

uint32_t RoomFixture_Float(float v)
{
    return std::bit_cast<uint32_t>(v);
}

// A list {count, offsets} in the chunk, then its records; returns the list.
template <typename Item, typename Write>
FormRecord& RoomFixture_List(FormChunk& chunk, const std::vector<Item>& items, Write&& write)
{
    FormRecord& list = chunk.Add();
    list.U32(static_cast<uint32_t>(items.size()));
    for (const Item& item : items) {
        FormRecord& r = chunk.Add();
        write(r, item);
        list.Ref(r.Self());
    }
    return list;
}

template <typename Item>
std::vector<Item> RoomFixture_Eight(const std::vector<Item>& given)
{
    std::vector<Item> all(given.begin(), given.begin() + static_cast<long>(given.size() < 8 ? given.size() : 8));
    all.resize(8);
    return all;
}

} // namespace

void Fixture_AddRoomChunk(FormBuilder& b, const std::vector<FixtureRoom>& rooms)
{
    FormChunk& chunk = b.AddListChunk("ROOM");
    for (const FixtureRoom& room : rooms) {
        if (room.emptySlot) {
            chunk.AddEmptySlot();
            continue;
        }
        FormRecord& r = chunk.AddSlot();
        r.Str(room.name);
        if (room.caption.empty())
            r.U32(0);
        else
            r.Str(room.caption);
        r.U32(room.width).U32(room.height).I32(room.speed);
        r.U32(room.persistent).U32(room.colour).U32(room.showColour);
        if (!room.creationCodeText.empty())
            r.Str(room.creationCodeText);
        else
            r.I32(room.creationCode);
        r.U32(room.flags);

        FormRecord& backgrounds = RoomFixture_List(
            chunk, RoomFixture_Eight(room.backgrounds), [](FormRecord& rec, const FixtureRoomBackground& g) {
                rec.U32(g.visible).U32(g.foreground).I32(g.index).I32(g.x).I32(g.y);
                rec.U32(g.tileX).U32(g.tileY).I32(g.hspeed).I32(g.vspeed).U32(g.stretch);
            });
        FormRecord& views =
            RoomFixture_List(chunk, RoomFixture_Eight(room.views), [](FormRecord& rec, const FixtureRoomView& v) {
                rec.U32(v.visible).I32(v.viewX).I32(v.viewY).I32(v.viewWidth).I32(v.viewHeight);
                rec.I32(v.portX).I32(v.portY).I32(v.portWidth).I32(v.portHeight);
                rec.I32(v.hborder).I32(v.vborder).I32(v.hspeed).I32(v.vspeed).I32(v.object);
            });
        FormRecord& instances =
            RoomFixture_List(chunk, room.instances, [](FormRecord& rec, const FixtureRoomInstance& i) {
                rec.I32(i.x).I32(i.y).I32(i.object).I32(i.id);
                if (!i.creationCodeText.empty())
                    rec.Str(i.creationCodeText);
                else
                    rec.I32(i.creationCode);
                rec.U32(RoomFixture_Float(i.xscale)).U32(RoomFixture_Float(i.yscale)).U32(i.colour);
                rec.U32(RoomFixture_Float(i.angle));
            });
        FormRecord& tiles = RoomFixture_List(chunk, room.tiles, [](FormRecord& rec, const FixtureRoomTile& t) {
            rec.I32(t.x).I32(t.y).I32(t.background).I32(t.left).I32(t.top).I32(t.width).I32(t.height);
            rec.I32(t.depth).I32(t.id).U32(RoomFixture_Float(t.xscale)).U32(RoomFixture_Float(t.yscale));
            rec.U32(t.colour);
        });
        r.Ref(backgrounds.Self()).Ref(views.Self()).Ref(instances.Self()).Ref(tiles.Self());
        if (b.Version() >= 6) {
            r.U32(room.physics);
            r.I32(0).I32(0).I32(640).I32(480);   // the rectangle the loader does not read
            r.U32(RoomFixture_Float(room.gravityX)).U32(RoomFixture_Float(room.gravityY));
            r.U32(RoomFixture_Float(room.pixelsToMetres));
        }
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
