// Temple areas grown from a corridor of two-block or one-block pieces with
// dead-end rooms hung on its free sides: the hallways, the dormitories and
// the hall of learning.
#include "game/scripts/areagen/GenTempleFrame.h"
#include "game/scripts/areas/Areas.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::object;
using namespace qvx::ids::sprite;

const STempleValues kGenTempleBHallways = {
    spr_room_temple_hallways, nullptr,
    {obj_boxurn_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_2, secret_spawn,
     obj_waypoint, -4},
    19, 8, kTempleCentreBlock - 1, 0,
    ETempleTarget::kFirstPortal, 0, 0,
    {3, spr_bigdoor_temple, 1}, {100, spr_door_temple_ornate, 1},
    {{101, spr_bigdoor_temple, 1}, {104, spr_door_temple_ornate, 1}}, 2,
    {80, 6, 4, 45, 90, 4, 0, 0},
    "==== CLEARING MEMORY ====", 5, false,
};

// The dormitories' start piece is drawn from the east run list (their own
// PlaceStart); the entry target is the start block's cell.
const STempleValues kGenTempleBDorms = {
    spr_room_temple_dorms, nullptr,
    {obj_boxbed_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, secret_spawn,
     obj_waypoint, -4},
    0, 8, kTempleCentreBlock, 0,
    ETempleTarget::kLessCrop, 8 * kTempleBlock, kTempleCentreBlock * kTempleBlock,
    {3, spr_temple_portal_up, 0}, {16, spr_temple_portal_down, 0}, {}, 0,
    {90, 5, 2, 40, 100, 2, 1, 0},
    "==== CLEARING MEMORY ====", 5, false,
};

const STempleValues kGenTempleBHallOfLearning = {
    spr_room_temple_hallways, nullptr,
    {obj_boxurn_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_2, secret_spawn,
     obj_waypoint, -4},
    19, 8, kTempleCentreBlock - 1, 0,
    ETempleTarget::kFirstPortal, 0, 0,
    {105, spr_bigdoor_temple, 1}, {0, 0, 0}, {}, 0,
    {80, 4, 4, 40, 90, 4, 0, 0},
    "==== CLEARING MEMORY ====", 4, false,
};

// The dead-end rooms of a corridor area: the template entered when growing
// in each direction (0 east, 1 north, 2 west, 3 south; 0: no room faces
// that way) and the number of rooms the growth stops at.
struct SGenTempleBDeadEnds {
    double byDirection[4];
    double limit;
};

// The hallways and the hall of learning hang the same rooms.
const SGenTempleBDeadEnds kGenTempleBHallRooms = {{21, 15, 17, 19}, 40};
const SGenTempleBDeadEnds kGenTempleBDormRooms = {{0, 15, 0, 19}, 16};

} // namespace

// What the three corridor areas share: the corridor walk over taken blocks
// and the closing phase that hangs dead-end rooms on the corridor.
class GenTempleBCorridor : public TempleFrame {
public:
    using TempleFrame::TempleFrame;

protected:
    void Fill(const qvx::Value& list, std::initializer_list<double> frames)
    {
        for (double f : frames) Call(qvx::F::ds_list_add, {list, f});
    }

    // The hallways' and dormitories' five lists: two-block pieces for the
    // first four, the junctions last.
    void FillCorridorLists()
    {
        Fill(lists[0], {5, 7});
        Fill(lists[1], {5, 7});
        Fill(lists[2], {1, 3});
        Fill(lists[3], {1, 3});
        Fill(lists[4], {9, 11, 13});
    }

    // Steps (x, y) `length` blocks at a time in the direction until it
    // stands on a free block (a block off the grid counts as free: the stamp
    // there is refused).
    void Walk(qvx::Real* x, qvx::Real* y, int direction, int length)
    {
        while (MapAt(*x, *y).d > 0.5) Step(x, y, direction, length);
    }

    // Logs "==== ADDING ROOMS ====", empties the first four lists and fills
    // them with the dead-end rooms (list 3 west-bound growth, 0 north, 2
    // east, 1 south), then grows from the count reached.
    void AddDeadEnds(const SGenTempleBDeadEnds& rooms, qvx::Real count)
    {
        using namespace qvx;
        Log("==== ADDING ROOMS ====");
        for (int i = 0; i < 4; ++i) Call(F::ds_list_clear, {lists[i]});
        const Value byDirection[4] = {lists[3], lists[0], lists[2], lists[1]};
        for (int d = 0; d < 4; ++d)
            if (rooms.byDirection[d] > 0) Fill(byDirection[d], {rooms.byDirection[d]});
        Grow(count, rooms.limit, byDirection);
    }
};

// A start room, then runs of two-block pieces north and east or west, each
// ended by a junction, until the room counter reaches 12; then dead-end
// rooms on the corridor's free sides. Lists: 0 spare, 1 north, 2 east,
// 3 west, 4 junctions.
class GenTempleBHallways : public GenTempleBCorridor {
public:
    using GenTempleBCorridor::GenTempleBCorridor;

protected:
    void SetUpLists() override { FillCorridorLists(); }

    void Layout() override
    {
        using namespace qvx;
        Real count = 0;
        int direction = 1;
        Value run = lists[1];
        Real x = 8, y = kTempleCentreBlock;
        Log("==== BUILDING CORRIDOR ====");
        while (room < 12) {
            const bool across = direction == 0 || direction == 2;
            count = across ? Call(F::choose, {1, 2}).AsReal() : Call(F::irandom_range, {2, 3}).AsReal();
            for (Real k = 0; k < count; k += 1) {
                Walk(&x, &y, direction, 2);
                Place(Pick(run), x, y, 1, 0, room, 1);
                room += 1;
            }
            Step(&x, &y, direction, 2);
            Place(Pick(lists[4]), x, y, 1, 0, room, 1);
            room += 1;
            direction = across ? 1 : ToInt(Call(F::choose, {0, 2}).AsReal());
            run = direction == 1 ? lists[1] : direction == 0 ? lists[2] : lists[3];
        }
        AddDeadEnds(kGenTempleBHallRooms, count);
    }

    void BeforePortals() override { CallScript(qvx_Script_dunForceWaypointNear, {targetX, targetY}); }

    // The headmistress waits by the entry back to the lower halls.
    void AfterPortals() override
    {
        using namespace qvx;
        QVX_WITH(ids::object::obj_portal)
        {
            if (Self(I::goal).AsReal() == Real(3)) {
                Log("Trying to spawn NPC near entry");
                CallScript(qvx_Script_instanceSpawn,
                           {GetReal(B::x) + 16, GetReal(B::y) - 72, ids::object::npc_headmistress});
            }
        }
    }
};

QVX_SCRIPT_NO_VALUE_ON(GenTempleBHallways, areaGenTempleHallways)
{
    RunFrame(kGenTempleBHallways);
}

// A one-block start piece, a run east and possibly one north or south, each
// ended by a junction; then dormitories north and south of the corridor
// (rooms east or west of it have no template). Lists: 0 north, 1 south,
// 2 east, 3 west, 4 junctions.
class GenTempleBDorms : public GenTempleBCorridor {
public:
    using GenTempleBCorridor::GenTempleBCorridor;

protected:
    void SetUpLists() override { FillCorridorLists(); }

    void PlaceStart() override
    {
        Place(Pick(lists[2]), values->startX, values->startY, 1, 0, room, 1);
        room += 1;
    }

    void Layout() override
    {
        using namespace qvx;
        Real count = 0;
        int direction = 0;
        Value run = lists[2];
        Real x = values->startX, y = values->startY;
        Log("==== BUILDING CORRIDOR ====");
        while (room < 6) {
            const bool upright = direction == 1 || direction == 3;
            count = upright ? Call(F::choose, {1, 2}).AsReal() : Call(F::irandom_range, {2, 3}).AsReal();
            for (Real k = 0; k < count; k += 1) {
                Walk(&x, &y, direction, 1);
                Place(Pick(run), x, y, direction, 0, room, 1);
                room += 1;
            }
            Step(&x, &y, direction);
            direction = upright ? 0 : ToInt(Call(F::choose, {1, 3}).AsReal());
            run = direction == 0 ? lists[2] : direction == 1 ? lists[0] : lists[1];
            Place(Pick(lists[4]), x, y, direction, 0, room, 1);
            room += 1;
        }
        AddDeadEnds(kGenTempleBDormRooms, count);
    }
};

QVX_SCRIPT_NO_VALUE_ON(GenTempleBDorms, areaGenTempleDorms)
{
    RunFrame(kGenTempleBDorms);
}

// A start room and three pieces north of it; then dead-end rooms on every
// free side. The waypoint and the one portal stand in the start room.
// Lists: 0 the run, 1 south, 2 east, 3 west.
class GenTempleBHallOfLearning : public GenTempleBCorridor {
public:
    using GenTempleBCorridor::GenTempleBCorridor;

protected:
    void SetUpLists() override { Fill(lists[0], {5, 7}); }

    void Layout() override
    {
        using namespace qvx;
        Real x = 8, y = kTempleCentreBlock;
        Log("==== BUILDING CORRIDOR ====");
        for (int k = 0; k < 3; ++k) {
            Walk(&x, &y, 1, 2);
            Place(Pick(lists[0]), x, y, 1, 0, room, 1);
            room += 1;
        }
        AddDeadEnds(kGenTempleBHallRooms, 3);
    }

    void BeforePortals() override { CallScript(qvx_Script_dunForceWaypointNear, {targetX, targetY}); }
};

QVX_SCRIPT_NO_VALUE_ON(GenTempleBHallOfLearning, areaGenTempleHallofLearning)
{
    RunFrame(kGenTempleBHallOfLearning);
}
