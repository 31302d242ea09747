// Temple areas grown as networks of one-block rooms: the storage, the
// tunnels and the forgotten chambers zig-zag a corridor east from the west
// of the grid and then grow rooms breadth-first from its open connections;
// the chamber of prayers rings a large start room with straight lines and
// then grows around them.
#include "game/scripts/areagen/GenTempleB.h"
#include "game/scripts/areas/Areas.h"
#include "game_ids.h"

using namespace qvx;
namespace gtn_obj = qvx::ids::object;
namespace gtn_spr = qvx::ids::sprite;

namespace qvx_units {

class GenTempleBNetwork : public GenTempleBSteps {
public:
    using GenTempleBSteps::GenTempleBSteps;

protected:
    // The four work lists, created in this order; byDirection[d] is the list
    // of rooms entered when growing in direction d (0 east, 1 north,
    // 2 west, 3 south).
    Value down, up, right, left;

    void MakeLists() {
        down = NewList();
        up = NewList();
        right = NewList();
        left = NewList();
    }
    void FreeWorkLists() { FreeLists({down, up, right, left}); }
    void BySide(Value (&out)[4]) const
    {
        out[0] = right;
        out[1] = up;
        out[2] = left;
        out[3] = down;
    }

    // The list of rooms open towards the way ahead when heading in the
    // direction (the exit list), and the one open towards the way back.
    Value ExitList(int d) const { return d == 0 ? left : d == 1 ? down : up; }
    Value EntryList(int d) const { return d == 0 ? right : d == 1 ? up : down; }

    // A frame of the list that the other list also holds, drawn again until
    // it is.
    Value PickAlso(const Value& from, const Value& also)
    {
        Value f = Pick(from);
        while (!Holds(also, f)) f = Pick(from);
        return f;
    }

    // The start room at block (8, 62) from the exit list of a direction
    // drawn among east, north and south, then runs of runMin to runMax rooms
    // each ended by a turn room, east alternating with north or south, while
    // the counter is below `until`. `count` is left at the last run length.
    void Zigzag(int sprite, Real until, int runMin, int runMax, Real* counter, Real* count)
    {
        *counter = 1;
        int d = ToInt(Call(F::choose, {0, 1, 3}).AsReal());
        Real x = 8, y = kCentre;
        Place(sprite, Pick(ExitList(d)), x, y, 1, 0, Value(*counter), Value(1.0));
        *counter = 2;
        Log("==== BUILDING CORRIDOR ====");
        while (*counter < until) {
            *count = Call(F::irandom_range, {runMin, runMax}).AsReal();
            for (Real k = 0; k < *count; k += 1) {
                while (Taken(x, y)) Step(&x, &y, d);
                Place(sprite, PickAlso(ExitList(d), EntryList(d)), x, y, d, 0, Value(*counter), Value(1.0));
                *counter = *counter + 1;
            }
            Step(&x, &y, d);
            const Value back = EntryList(d);
            d = d != 0 ? 0 : ToInt(Call(F::choose, {1, 3}).AsReal());
            Place(sprite, PickAlso(ExitList(d), back), x, y, d, 0, Value(*counter), Value(1.0));
            *counter = *counter + 1;
        }
    }

    void Grow(int sprite, Real* count, Real limit, Real* counter)
    {
        Value bySide[4];
        BySide(bySide);
        GrowRooms(sprite, bySide, count, limit, counter);
    }
};

} // namespace qvx_units

// Open halls in a corridor to the east, then halls and side rooms around it.
QVX_SCRIPT_NO_VALUE_ON(GenTempleBNetwork, areaGenTempleStorage)
{
    const int sprite = ids::sprite::spr_room_temple_storage;
    LoadTemplates(sprite);
    MakeLists();
    for (const Value& l : {down, up, right, left}) Refill(l, {9, 11, 13});
    SetObjects({gtn_obj::obj_boxurn_spawner, gtn_obj::obj_chest_temple, gtn_obj::obj_shrine_ayeela,
                gtn_obj::trap_temple_spikes, gtn_obj::light_torch_1, gtn_obj::secret_spawn, gtn_obj::obj_waypoint,
                -4});
    Log("==== TEMPLE STORAGE GEN BEGIN ====");
    Real count = 0;
    ClearGrids();
    Real rx = 8 * kBlock, ry = kCentre * kBlock;
    Real counter = 1;
    // During the corridor all four lists hold the same halls.
    Zigzag(sprite, 20, 2, 4, &counter, &count);

    Refill(down, {19});
    Refill(up, {15});
    Refill(right, {21});
    Refill(left, {17});
    Log("==== ADDING ROOMS ====");
    Grow(sprite, &count, 30, &counter);

    CropAndWall();
    rx = rx - Global(G::wxoffset).AsReal();
    ry = ry - Global(G::wyoffset).AsReal();
    if (!Restored()) {
        Portals(rx, ry, 4, gtn_spr::spr_temple_portal_up, 0, 4, gtn_spr::spr_portal_return_open, 0);
        MarkReturnPortals(gtn_spr::spr_portal_return_open);
        Populate({80, 10, 2, 50, 0, 2, 1, 0});
    }
    Log("==== CLEARING MEMORY ====");
    FreeWorkLists();
    Log("==== FINISHED GEN ====");
}

namespace qvx_units {

// The tunnels and the forgotten chambers: the same network with their own
// numbers.
class GenTempleBTunnels : public GenTempleBNetwork {
public:
    using GenTempleBNetwork::GenTempleBNetwork;

protected:
    struct SValues {
        int objects[8];
        Real corridorUntil;
        int runMin, runMax;
        bool forceWaypoint;     // the waypoint forced near the entry target
        int entry, entrySprite, exit, exitSprite;
        bool doorToChambers;    // an alternative door to the forgotten chambers
        bool markReturn;        // the exit becomes a return portal
        double build[8];
    };

    void Generate(const SValues& v)
    {
        const int sprite = ids::sprite::spr_room_temple;
        LoadTemplates(sprite);
        Global(G::area_tileset) = 25;
        MakeLists();
        Refill(up, {1, 3, 5, 17, 21, 23});
        Refill(down, {1, 3, 5, 17, 19, 25});
        Refill(left, {1, 3, 5, 15, 19, 21});
        Refill(right, {1, 3, 5, 15, 23, 25});
        const int* o = v.objects;
        SetObjects({o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]});
        Real count = 0;
        ClearGrids();
        Real counter = 1;
        Real rx = 8 * kBlock, ry = kCentre * kBlock;
        Zigzag(sprite, v.corridorUntil, v.runMin, v.runMax, &counter, &count);

        Log("==== ADDING ROOMS ====");
        Grow(sprite, &count, 50, &counter);

        CropAndWall();
        CallScript(qvx_Script_dunRemoveFarWaypoints, {rx, ry});
        rx = rx - Global(G::wxoffset).AsReal();
        ry = ry - Global(G::wyoffset).AsReal();
        if (!Restored()) {
            if (v.forceWaypoint) CallScript(qvx_Script_dunForceWaypointNear, {rx, ry});
            Portals(rx, ry, v.entry, v.entrySprite, 0, v.exit, v.exitSprite, 0);
            if (v.doorToChambers) CallScript(qvx_Script_areaCreateAltPortals, {17, ids::sprite::spr_bigdoor_temple, 1});
            if (v.markReturn) MarkReturnPortals(ids::sprite::spr_portal_return_open);
            const double* b = v.build;
            Populate({b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]});
        }
        Log("==== CLEARING MEMORY ====");
        FreeWorkLists();
        Log("==== FINISHED GEN ====");
    }

};

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE_ON(GenTempleBTunnels, areaGenTempleTunnels)
{
    Generate({{gtn_obj::obj_urn_spawner, gtn_obj::obj_chest_temple, gtn_obj::obj_shrine_ayeela, gtn_obj::trap_ruin_egg,
               gtn_obj::light_torch_1, gtn_obj::secret_spawn, gtn_obj::obj_waypoint, -4},
              30, 3, 6, true, 5, gtn_spr::spr_temple_portal_up, 6, gtn_spr::spr_temple_portal_up, true, false,
              {80, 6, 4, 30, 90, 4, 0, 0}});
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBTunnels, areaGenTempleForgottenChambers)
{
    Generate({{gtn_obj::obj_boxurn_spawner, gtn_obj::obj_chest_temple, gtn_obj::obj_shrine_ayeela,
               gtn_obj::trap_ruin_egg, gtn_obj::light_torch_1, gtn_obj::secret_spawn, gtn_obj::obj_waypoint, -4},
              17, 2, 4, false, 13, gtn_spr::spr_temple_portal_up, 13, gtn_spr::spr_portal_return_open, false, true,
              {80, 10, 4, 60, 90, 4, 1, 0}});
}

// A square start room with two entries on each edge; a straight line of
// one-block rooms out of each entry; then 60 rooms grown breadth-first.
QVX_SCRIPT_NO_VALUE_ON(GenTempleBNetwork, areaGenTempleChamberofPrayers)
{
    const int sprite = ids::sprite::spr_room_temple;
    LoadTemplates(sprite);
    MakeLists();
    auto fill = [&](bool ring) {
        if (ring) {
            Refill(up, {1, 3, 5, 17});
            Refill(down, {1, 3, 5, 17});
            Refill(left, {1, 3, 5, 15});
            Refill(right, {1, 3, 5, 15});
        } else {
            Refill(up, {1, 5, 3, 7, 11, 13, 17, 21, 23, 27});
            Refill(down, {1, 5, 3, 7, 11, 13, 17, 19, 25, 27});
            Refill(left, {1, 5, 3, 7, 11, 13, 15, 19, 21, 27});
            Refill(right, {1, 5, 3, 7, 11, 13, 15, 23, 25, 27});
        }
    };
    fill(true);
    SetObjects({gtn_obj::obj_urn_spawner, gtn_obj::obj_chest_temple, gtn_obj::obj_shrine_ayeela,
                gtn_obj::trap_temple_spikes, gtn_obj::light_torch_1, gtn_obj::secret_spawn, gtn_obj::obj_waypoint,
                -4});
    Real count = 0;
    ClearGrids();
    Real counter = 1;
    Place(sprite, Value(47.0), kCentre, kCentre, 1, 0, Value(counter), Value(1.0));
    counter = 2;
    Real rx = kGrid / 2 + 12, ry = kGrid / 2;

    Value bySide[4];
    BySide(bySide);
    // The first ring: one straight line out of each of the start room's
    // eight entries, all with room number 2.
    for (int ring = 0; ring < 8; ++ring) {
        Real x = 0, y = 0;
        const int d = TakeOne(&x, &y);
        if (d < 0) continue;
        const Value parent = Self(I::roomid);
        if (!Place(sprite, Pick(bySide[d]), x, y, d, 0, Value(counter), parent)) continue;
        const Real n = Call(F::irandom_range, {2, 4}).AsReal();
        for (Real k = 0; k < n; k += 1) {
            Step(&x, &y, d);
            Place(sprite, Pick(bySide[d]), x, y, 1, 0, Value(counter), parent);
        }
    }

    for (const Value& l : {up, down, left, right}) Call(F::ds_list_clear, {l});
    fill(false);
    Log("==== TEMPLE >HALL OF PRAYERS< GENERATION BEGIN ====");
    Grow(sprite, &count, 60, &counter);

    CropAndWall();
    CallScript(qvx_Script_dunRemoveFarWaypoints, {rx, ry});
    rx = rx - Global(G::wxoffset).AsReal();
    ry = ry - Global(G::wyoffset).AsReal();
    if (!Restored()) {
        Real px = 0, py = 0;
        FirstPortal(&px, &py);
        Portals(px, py, 13, gtn_spr::spr_temple_portal_down, 0, 7, gtn_spr::spr_door_temple_ornate, 1);
        CallScript(qvx_Script_areaCreateAltPortals,
                   {11, gtn_spr::spr_door_temple_ornate, 1, 18, gtn_spr::spr_door_temple_ornate, 1, 19,
                    gtn_spr::spr_door_temple_ornate, 1});
        QVX_WITH(ids::object::obj_portal)
        {
            if (Self(I::goal).AsReal() == Real(13))
                CallScript(qvx_Script_areaSpawnNpc, {GetReal(B::x), GetReal(B::y), ids::object::npc_apprentice_of_life});
        }
        Populate({80, 6, 3, 50, 90, 4, 1, 0});
    }
    Log("==== CLEARING RAM ====");
    FreeWorkLists();
    Log("==== FINISHED GEN ====");
}
