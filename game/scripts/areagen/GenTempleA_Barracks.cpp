// The barracks (area 9): a corridor of one-block rooms from block (8, 62)
// zigzagging east, then side rooms hung on its free openings.
#include "game/scripts/areagen/GenTempleFrame.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::object;
using namespace qvx::ids::sprite;

const STempleValues kGenTempleABarracks = {
    spr_room_temple_barracks, nullptr,
    {obj_barracks_special_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1,
     secret_spawn, obj_waypoint, obj_bed_spawner},
    0, 8, kTempleCentreBlock, 0,
    ETempleTarget::kLessCrop, 64, 496,
    {2, spr_temple_portal_up, 0}, {14, spr_bigdoor_temple, 1}, {}, 0,
    {80, 5, 4, 40, 100, 2, 1, 100},
    "==== CLEARING MEMORY ====", 5, false,
};

} // namespace

// Lists: 0 A, 1 B, 2 C, 3 D, 4 E (the turn pieces).
class GenTempleABarracks : public TempleFrame {
public:
    using TempleFrame::TempleFrame;

protected:
    void SetUpLists() override
    {
        using namespace qvx;
        Call(F::ds_list_add, {lists[1], 5, 7});
        Call(F::ds_list_add, {lists[0], 5, 7});
        Call(F::ds_list_add, {lists[3], 1, 3});
        Call(F::ds_list_add, {lists[2], 1, 3});
        Call(F::ds_list_add, {lists[4], 9, 11, 13});
    }

    // The corridor piece list of a direction: D east, A north, B south.
    const qvx::Value& Run(int d) { return d == 0 ? lists[3] : d == 1 ? lists[0] : lists[1]; }

    void PlaceStart() override
    {
        using namespace qvx;
        direction = ToInt(Call(F::choose, {0, 1, 3}).AsReal());
        Place(Pick(Run(direction)), values->startX, values->startY, 1, 0, room, 1);
        room += 1;
    }

    void Step(qvx::Real* x, qvx::Real* y)
    {
        *x += direction == 0 ? 1 : 0;
        *y += direction == 1 ? -1 : direction == 3 ? 1 : 0;
    }

    void Layout() override
    {
        using namespace qvx;
        Log("==== BUILDING CORRIDOR ====");
        Real x = values->startX, y = values->startY;
        Real n = 0;
        while (room < 12) {
            n = direction == 0 ? Call(F::irandom_range, {3, 6}).AsReal() : Call(F::choose, {1, 2}).AsReal();
            for (Real i = 0; i < n; i += 1) {
                while (MapAt(x, y).d > 0.5) Step(&x, &y);
                Place(Pick(Run(direction)), x, y, direction, 0, room, 1);
                room += 1;
            }
            Step(&x, &y);
            direction = direction == 0 ? ToInt(Call(F::choose, {1, 3}).AsReal()) : 0;
            Place(Pick(lists[4]), x, y, direction, 0, room, 1);
            room += 1;
        }

        Log("==== ADDING ROOMS ====");
        for (int i = 0; i < 4; ++i) Call(F::ds_list_clear, {lists[i]});
        Call(F::ds_list_add, {lists[1], 15});
        Call(F::ds_list_add, {lists[0], 19});
        Call(F::ds_list_add, {lists[3], 17});
        Call(F::ds_list_add, {lists[2], 21});
        // The count goes on from the last run's length.
        const Value byDirection[4] = {lists[2], lists[1], lists[3], lists[0]};
        Grow(n, 40, byDirection);
    }

    int direction = 0;
};

QVX_SCRIPT_NO_VALUE_ON(GenTempleABarracks, areaGenTempleBarracks)
{
    RunFrame(kGenTempleABarracks);
}
