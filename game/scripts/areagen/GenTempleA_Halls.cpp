// The two levels of the temple halls: level 1 (area 3) raises five halls
// from its entrance hall and grows 30 rooms; level 2 (area 4) lays six
// straight halls from its start room and grows 60 rooms. Both take their
// connections from the head of the list.
#include "game/scripts/areagen/GenTempleFrame.h"
#include "game/scripts/areas/Areas.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::object;
using namespace qvx::ids::sprite;

const STempleValues kGenTempleAHalls1 = {
    spr_room_temple_halls, nullptr,
    {obj_urn_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, secret_spawn,
     obj_waypoint, -4},
    33, kTempleCentreBlock, kTempleCentreBlock, 0,
    ETempleTarget::kLessCrop, 520, 535,
    {2, spr_bigdoor_temple, 1}, {105, spr_bigdoor_temple, 1}, {{8, spr_temple_portal_down, 0}}, 1,
    {80, 6, 4, 30, 90, 3, 0, 0},
    "==== CLEARING RAM ====", 4, true,
};

const STempleValues kGenTempleAHalls2 = {
    spr_room_temple, nullptr,
    {obj_urn_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, secret_spawn,
     obj_waypoint, -4},
    37, kTempleCentreBlock, kTempleCentreBlock, 0,
    ETempleTarget::kFirstPortal, 0, 0,
    {100, spr_temple_portal_down, 0}, {5, spr_door_temple_ornate, 1},
    {{10, spr_temple_portal_down, 0}, {103, spr_door_temple_ornate, 1}, {102, spr_bigdoor_temple, 1}}, 3,
    {80, 6, 10, 20, 90, 3, 0, 0},
    "==== CLEARING RAM ====", 4, false,
};


} // namespace

// What both levels do after their portals: an object on the first marker of
// a list (the crop taken off), when the list holds one.
class GenTempleAHalls : public TempleFrame {
public:
    using TempleFrame::TempleFrame;

protected:
    bool SpawnOnFirst(qvx::I::InstanceSlot slot, double object)
    {
        using namespace qvx;
        const Value list = Self(slot);
        if (Call(F::ds_list_size, {list}).AsReal().d < 2) return false;
        const Real x = Call(F::ds_list_find_value, {list, 0}).AsReal() - Global(G::wxoffset).AsReal();
        const Real y = Call(F::ds_list_find_value, {list, 1}).AsReal() - Global(G::wyoffset).AsReal();
        CallScript(qvx_Script_instanceSpawn, {x * 32, y * 32, object});
        return true;
    }
    void Fill(const qvx::Value& list, std::initializer_list<double> entries)
    {
        for (double e : entries) Call(qvx::F::ds_list_add, {list, e});
    }
};

// Lists: 0 A (south, and the stacked pieces), 1 B (north), 2 C (east), 3 D (west).
class GenTempleAHalls1 : public GenTempleAHalls {
public:
    using GenTempleAHalls::GenTempleAHalls;

protected:
    void SetUpLists() override
    {
        Fill(lists[1], {9, 21});
        Fill(lists[0], {9, 21});
        Fill(lists[3], {23});
        Fill(lists[2], {29});
    }

    void Layout() override
    {
        using namespace qvx;
        const Value byDirection[4] = {lists[2], lists[1], lists[3], lists[0]};
        for (int pass = 0; pass < 5; ++pass) {
            Real x, y;
            if (!TakeHead(&x, &y)) continue;
            const int d = DirectionAt(x, y);
            if (d < 0) continue;
            const Real parent = Self(I::roomid).AsReal();
            if (!Place(Pick(byDirection[d]), x, y, d, 0, room, parent)) continue;
            const Real h = Call(F::irandom_range, {3, 5}).AsReal();
            for (Real i = 0; i < h; i += 1) {
                y -= 1;
                Place(Pick(lists[0]), x, y, 1, 0, room, parent);
            }
        }
        Call(F::ds_list_clear, {lists[1]});
        Call(F::ds_list_clear, {lists[0]});
        Call(F::ds_list_clear, {lists[3]});
        Call(F::ds_list_clear, {lists[2]});
        Fill(lists[1], {5, 7, 9, 11, 13, 15, 17, 21, 25, 27, 31});
        Fill(lists[0], {5, 7, 9, 11, 13, 15, 17, 21, 23, 29, 31});
        Fill(lists[3], {1, 3, 9, 11, 13, 15, 17, 19, 23, 25, 31});
        Fill(lists[2], {1, 3, 9, 11, 13, 15, 17, 19, 27, 29, 31});
        Log("==== TEMPLE HALLS LEVEL 1 GENERATION BEGIN ====");
        Grow(0, 30, byDirection);
    }

    void AfterWalls() override { CallScript(qvx_Script_dunRemoveFarWaypoints, {520, 535}); }

    void AfterPortals() override
    {
        using namespace qvx;
        if (SpawnOnFirst(I::secretpos, secret_chamber_door)) {
            Call(F::ds_list_delete, {Self(I::secretpos), 0});
            Call(F::ds_list_delete, {Self(I::secretpos), 0});
        }
        SpawnOnFirst(I::waypointpos, obj_waypoint);
        QVX_WITH(obj_portal)
        {
            if (Self(I::goal).Get() == Value(2))
                CallScript(qvx_Script_areaSpawnNpc, {GetReal(B::x), GetReal(B::y) - 128, npc_lingering_soul});
        }
    }
};

QVX_SCRIPT_NO_VALUE_ON(GenTempleAHalls1, areaGenTempleHalls1)
{
    RunFrame(kGenTempleAHalls1);
}

// Lists by growth direction: 0 down (3), 1 up (1), 2 right (0), 3 left (2).
class GenTempleAHalls2 : public GenTempleAHalls {
public:
    using GenTempleAHalls::GenTempleAHalls;

protected:
    void SetUpLists() override
    {
        for (int i = 0; i < 4; ++i) {
            const bool vertical = i < 2;
            Fill(lists[i], vertical ? std::initializer_list<double>{1, 3, 5, 17, 49, 51}
                                    : std::initializer_list<double>{1, 3, 5, 15, 53, 55});
        }
    }

    void Layout() override
    {
        using namespace qvx;
        Log("==== TEMPLE HALLS LEVEL 2 GENERATION BEGIN ====");
        const Value byDirection[4] = {lists[2], lists[1], lists[3], lists[0]};
        for (int round = 0; round < 6; ++round) {
            Real x, y;
            if (!TakeHead(&x, &y)) continue;
            const int d = DirectionAt(x, y);
            if (d < 0) continue;
            const Real parent = Self(I::roomid).AsReal();
            if (!Place(Pick(byDirection[d]), x, y, d, 0, room, parent)) continue;
            const Real n = Call(F::irandom_range, {3, 5}).AsReal();
            for (Real i = 0; i < n; i += 1) {
                x += d == 0 ? 1 : d == 2 ? -1 : 0;
                y += d == 1 ? -1 : d == 3 ? 1 : 0;
                Place(Pick(byDirection[d]), x, y, 1, 0, room, parent);
            }
        }
        for (int i = 0; i < 4; ++i) Call(F::ds_list_clear, {lists[i]});
        Fill(lists[0], {1, 5, 3, 7, 11, 13, 17, 19, 25, 27, 49, 51});
        Fill(lists[1], {1, 5, 3, 7, 11, 13, 17, 21, 23, 27, 49, 51});
        Fill(lists[2], {1, 5, 3, 7, 11, 13, 15, 23, 25, 27, 53, 55});
        Fill(lists[3], {1, 5, 3, 7, 11, 13, 15, 19, 21, 27, 53, 55});
        Grow(0, 60, byDirection);
    }

    void AfterWalls() override { CallScript(qvx_Script_dunRemoveFarWaypoints, {520, 520}); }

    void AfterPortals() override
    {
        using namespace qvx;
        const bool altar = SpawnOnFirst(I::secretpos, secret_temple_altar);
        SpawnOnFirst(I::waypointpos, obj_waypoint);
        if (altar) {
            Call(F::ds_list_delete, {Self(I::secretpos), 0});
            Call(F::ds_list_delete, {Self(I::secretpos), 0});
        }
    }
};

QVX_SCRIPT_NO_VALUE_ON(GenTempleAHalls2, areaGenTempleHalls2)
{
    RunFrame(kGenTempleAHalls2);
}
