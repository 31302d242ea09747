// Temple areas grown as networks of one-block rooms: the storage, the
// tunnels and the forgotten chambers zig-zag a corridor east from the west
// of the grid and then grow rooms breadth-first from its open connections;
// the chamber of prayers rings a large start room with straight lines and
// then grows around them.
#include "game/scripts/areagen/GenTempleFrame.h"
#include "game/scripts/areas/Areas.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::object;
using namespace qvx::ids::sprite;

// The storage, tunnels and forgotten chambers measure their entry target
// from the start block (8, 62).
constexpr double kGenTempleNetStartX = 8 * kTempleBlock;
constexpr double kGenTempleNetStartY = kTempleCentreBlock * kTempleBlock;

const STempleValues kGenTempleBStorage = {
    spr_room_temple_storage, nullptr,
    {obj_boxurn_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, secret_spawn,
     obj_waypoint, -4},
    0, 8, kTempleCentreBlock, 0,
    ETempleTarget::kLessCrop, kGenTempleNetStartX, kGenTempleNetStartY,
    {4, spr_temple_portal_up, 0}, {4, spr_portal_return_open, 0}, {}, 0,
    {80, 10, 2, 50, 0, 2, 1, 0},
    "==== CLEARING MEMORY ====", 4, false,
};

const STempleValues kGenTempleBTunnels = {
    spr_room_temple, nullptr,
    {obj_urn_spawner, obj_chest_temple, obj_shrine_ayeela, trap_ruin_egg, light_torch_1, secret_spawn, obj_waypoint,
     -4},
    0, 8, kTempleCentreBlock, 0,
    ETempleTarget::kLessCrop, kGenTempleNetStartX, kGenTempleNetStartY,
    {5, spr_temple_portal_up, 0}, {6, spr_temple_portal_up, 0}, {{17, spr_bigdoor_temple, 1}}, 1,
    {80, 6, 4, 30, 90, 4, 0, 0},
    "==== CLEARING MEMORY ====", 4, false,
};

const STempleValues kGenTempleBForgotten = {
    spr_room_temple, nullptr,
    {obj_boxurn_spawner, obj_chest_temple, obj_shrine_ayeela, trap_ruin_egg, light_torch_1, secret_spawn,
     obj_waypoint, -4},
    0, 8, kTempleCentreBlock, 0,
    ETempleTarget::kLessCrop, kGenTempleNetStartX, kGenTempleNetStartY,
    {13, spr_temple_portal_up, 0}, {13, spr_portal_return_open, 0}, {}, 0,
    {80, 10, 4, 60, 90, 4, 1, 0},
    "==== CLEARING MEMORY ====", 4, false,
};

// The chamber of prayers takes its entry target from its first portal
// marker once it knows the area is fresh (its BeforePortals).
const STempleValues kGenTempleBPrayers = {
    spr_room_temple, nullptr,
    {obj_urn_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, secret_spawn,
     obj_waypoint, -4},
    47, kTempleCentreBlock, kTempleCentreBlock, 0,
    ETempleTarget::kAsGiven, 0, 0,
    {13, spr_temple_portal_down, 0}, {7, spr_door_temple_ornate, 1},
    {{11, spr_door_temple_ornate, 1}, {18, spr_door_temple_ornate, 1}, {19, spr_door_temple_ornate, 1}}, 3,
    {80, 6, 3, 50, 90, 4, 1, 0},
    "==== CLEARING RAM ====", 4, false,
};

} // namespace

// What the network areas share. Their four working lists, in creation
// order: 0 down, 1 up, 2 right, 3 left; the list of rooms entered when
// growing in direction d (0 east, 1 north, 2 west, 3 south) is right, up,
// left, down.
class GenTempleBNetwork : public TempleFrame {
public:
    using TempleFrame::TempleFrame;

protected:
    const qvx::Value& Down() const { return lists[0]; }
    const qvx::Value& Up() const { return lists[1]; }
    const qvx::Value& Right() const { return lists[2]; }
    const qvx::Value& Left() const { return lists[3]; }

    void ByDirection(qvx::Value (&out)[4]) const
    {
        out[0] = Right();
        out[1] = Up();
        out[2] = Left();
        out[3] = Down();
    }

    void Fill(const qvx::Value& list, std::initializer_list<double> frames)
    {
        for (double f : frames) Call(qvx::F::ds_list_add, {list, f});
    }

    // The list of rooms open towards the way ahead when heading in the
    // direction (the exit list), and the one open towards the way back.
    const qvx::Value& ExitList(int d) const { return d == 0 ? Left() : d == 1 ? Down() : Up(); }
    const qvx::Value& EntryList(int d) const { return d == 0 ? Right() : d == 1 ? Up() : Down(); }

    // A frame of the list that the other list also holds, drawn again until
    // it is.
    qvx::Real PickAlso(const qvx::Value& from, const qvx::Value& also)
    {
        using namespace qvx;
        Real f = Pick(from);
        while (Call(F::ds_list_find_index, {also, f}).AsReal() == Real(-1)) f = Pick(from);
        return f;
    }

    // The zig-zag corridor's start: a direction drawn among east, north and
    // south, and the start room at the start block from its exit list.
    void PlaceStart() override
    {
        using namespace qvx;
        heading = ToInt(Call(F::choose, {0, 1, 3}).AsReal());
        Place(Pick(ExitList(heading)), values->startX, values->startY, 1, 0, room, 1);
        room += 1;
    }

    // Runs of runMin to runMax rooms from the start block, each ended by a
    // turn room, east alternating with north or south, while the room
    // counter is below `until`. Returns the last run's length.
    qvx::Real Zigzag(qvx::Real until, int runMin, int runMax)
    {
        using namespace qvx;
        Real count = 0;
        int d = heading;
        Real x = values->startX, y = values->startY;
        Log("==== BUILDING CORRIDOR ====");
        while (room < until) {
            count = Call(F::irandom_range, {runMin, runMax}).AsReal();
            for (Real k = 0; k < count; k += 1) {
                while (MapAt(x, y).d > 0.5) Step(&x, &y, d);
                Place(PickAlso(ExitList(d), EntryList(d)), x, y, d, 0, room, 1);
                room += 1;
            }
            Step(&x, &y, d);
            const Value back = EntryList(d);
            d = d != 0 ? 0 : ToInt(Call(F::choose, {1, 3}).AsReal());
            Place(PickAlso(ExitList(d), back), x, y, d, 0, room, 1);
            room += 1;
        }
        return count;
    }

    // Portals drawn with the sprite become return portals.
    void MarkReturnPortals(double sprite)
    {
        using namespace qvx;
        QVX_WITH(obj_portal)
        {
            if (GetReal(B::sprite_index) == Real(sprite)) {
                Self(I::txt) = "Return Portal";
                Self(I::returnportal) = 1;
            }
        }
    }

    int heading = 0;
};

// Open halls in a corridor to the east, then halls and side rooms around it.
class GenTempleBStorage : public GenTempleBNetwork {
public:
    using GenTempleBNetwork::GenTempleBNetwork;

protected:
    // During the corridor all four lists hold the same halls.
    void SetUpLists() override
    {
        for (int i = 0; i < 4; ++i) Fill(lists[i], {9, 11, 13});
    }

    void PlaceStart() override
    {
        Log("==== TEMPLE STORAGE GEN BEGIN ====");
        GenTempleBNetwork::PlaceStart();
    }

    void Layout() override
    {
        const qvx::Real count = Zigzag(20, 2, 4);
        Fill(Down(), {19});
        Fill(Up(), {15});
        Fill(Right(), {21});
        Fill(Left(), {17});
        Log("==== ADDING ROOMS ====");
        qvx::Value byDirection[4];
        ByDirection(byDirection);
        Grow(count, 30, byDirection);
    }

    void AfterPortals() override { MarkReturnPortals(spr_portal_return_open); }
};

QVX_SCRIPT_NO_VALUE_ON(GenTempleBStorage, areaGenTempleStorage)
{
    RunFrame(kGenTempleBStorage);
}

// The tunnels and the forgotten chambers: the same network on the second
// temple tile set, with their own corridor numbers.
class GenTempleBTunnels : public GenTempleBNetwork {
public:
    using GenTempleBNetwork::GenTempleBNetwork;

protected:
    void SetUpLists() override
    {
        Global(qvx::G::area_tileset) = 25;
        Fill(Up(), {1, 3, 5, 17, 21, 23});
        Fill(Down(), {1, 3, 5, 17, 19, 25});
        Fill(Left(), {1, 3, 5, 15, 19, 21});
        Fill(Right(), {1, 3, 5, 15, 23, 25});
    }

    void Layout() override
    {
        const qvx::Real count = Zigzag(corridorUntil, runMin, runMax);
        Log("==== ADDING ROOMS ====");
        qvx::Value byDirection[4];
        ByDirection(byDirection);
        Grow(count, 50, byDirection);
    }

    // Waypoints far from the start block go before the crop is taken off
    // the entry target.
    void AfterWalls() override
    {
        CallScript(qvx_Script_dunRemoveFarWaypoints, {kGenTempleNetStartX, kGenTempleNetStartY});
    }

    qvx::Real corridorUntil = 0;
    int runMin = 0, runMax = 0;
};

// The tunnels: a waypoint forced near the entry, a door to the forgotten
// chambers.
class GenTempleBTunnelsOnly : public GenTempleBTunnels {
public:
    using GenTempleBTunnels::GenTempleBTunnels;

protected:
    void BeforePortals() override { CallScript(qvx_Script_dunForceWaypointNear, {targetX, targetY}); }
};

// The forgotten chambers: the exit becomes a return portal.
class GenTempleBForgotten : public GenTempleBTunnels {
public:
    using GenTempleBTunnels::GenTempleBTunnels;

protected:
    void AfterPortals() override { MarkReturnPortals(spr_portal_return_open); }
};

QVX_SCRIPT_NO_VALUE_ON(GenTempleBTunnelsOnly, areaGenTempleTunnels)
{
    corridorUntil = 30;
    runMin = 3;
    runMax = 6;
    RunFrame(kGenTempleBTunnels);
}

QVX_SCRIPT_NO_VALUE_ON(GenTempleBForgotten, areaGenTempleForgottenChambers)
{
    corridorUntil = 17;
    runMin = 2;
    runMax = 4;
    RunFrame(kGenTempleBForgotten);
}

// A square start room with two entries on each edge; a straight line of
// one-block rooms out of each entry; then 60 rooms grown breadth-first.
class GenTempleBPrayers : public GenTempleBNetwork {
public:
    using GenTempleBNetwork::GenTempleBNetwork;

protected:
    void FillLists(bool ring)
    {
        if (ring) {
            Fill(Up(), {1, 3, 5, 17});
            Fill(Down(), {1, 3, 5, 17});
            Fill(Left(), {1, 3, 5, 15});
            Fill(Right(), {1, 3, 5, 15});
        } else {
            Fill(Up(), {1, 5, 3, 7, 11, 13, 17, 21, 23, 27});
            Fill(Down(), {1, 5, 3, 7, 11, 13, 17, 19, 25, 27});
            Fill(Left(), {1, 5, 3, 7, 11, 13, 15, 19, 21, 27});
            Fill(Right(), {1, 5, 3, 7, 11, 13, 15, 23, 25, 27});
        }
    }

    void SetUpLists() override { FillLists(true); }

    void PlaceStart() override { TempleFrame::PlaceStart(); }

    void Layout() override
    {
        using namespace qvx;
        Value byDirection[4];
        ByDirection(byDirection);
        // The first ring: one straight line out of each of the start room's
        // eight entries, all with room number 2.
        for (int ring = 0; ring < 8; ++ring) {
            Real x, y;
            if (!TakeHead(&x, &y)) continue;
            const int d = DirectionAt(x, y);
            if (d < 0) continue;
            const Real parent = Self(I::roomid).AsReal();
            if (!Place(Pick(byDirection[d]), x, y, d, 0, room, parent)) continue;
            const Real n = Call(F::irandom_range, {2, 4}).AsReal();
            for (Real k = 0; k < n; k += 1) {
                Step(&x, &y, d);
                Place(Pick(byDirection[d]), x, y, 1, 0, room, parent);
            }
        }
        for (int i = 0; i < 4; ++i) Call(F::ds_list_clear, {lists[i]});
        FillLists(false);
        Log("==== TEMPLE >HALL OF PRAYERS< GENERATION BEGIN ====");
        Grow(0, 60, byDirection);
    }

    // Far waypoints are measured from the start room's cell (512, 500).
    void AfterWalls() override
    {
        CallScript(qvx_Script_dunRemoveFarWaypoints, {kTempleGridCells / 2 + 12, kTempleGridCells / 2});
    }

    void BeforePortals() override { FirstPortal(&targetX, &targetY); }

    // The apprentice waits by the entry back to the tunnels.
    void AfterPortals() override
    {
        using namespace qvx;
        QVX_WITH(obj_portal)
        {
            if (Self(I::goal).AsReal() == Real(13))
                CallScript(qvx_Script_areaSpawnNpc, {GetReal(B::x), GetReal(B::y), npc_apprentice_of_life});
        }
    }
};

QVX_SCRIPT_NO_VALUE_ON(GenTempleBPrayers, areaGenTempleChamberofPrayers)
{
    RunFrame(kGenTempleBPrayers);
}
