// The captain's hall (area 14) and the reeking cellar (area 15): one
// hand-drawn template each, stamped at the centre block, with the frame and
// nothing else.
#include "game/scripts/areagen/GenTempleFrame.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::object;
using namespace qvx::ids::sprite;

const STempleValues kGenTempleACaptain = {
    spr_room_temple_small, nullptr,
    {obj_rackbox_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, secret_spawn,
     obj_waypoint, trigger_radoz},
    1, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kAsGiven, 0, 0,
    {9, spr_bigdoor_temple, 1}, {}, {}, 0,
    {100, 0, 2, 100, 100, 0, 1, 100},
    "==== CLEARING RAM ====", 0, false,
};

// The cellar's entry target is the cell (510, 510) of the grid before the
// crop, handed on as it stands: it only picks which of the template's
// portal markers takes the entry.
const STempleValues kGenTempleACellar = {
    spr_room_temple_small, "==== Generating Reeking Cellar ====",
    {obj_boxurn_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, -4, -4, -4},
    3, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kAsGiven, 510, 510,
    {2, spr_temple_portal_up, 0}, {}, {}, 0,
    {90, 3, 1, 0, 100, 0, 0, 0},
    nullptr, 0, false,
};

} // namespace

QVX_SCRIPT_NO_VALUE_ON(TempleFrame, areaGenTempleCaptain)
{
    RunFrame(kGenTempleACaptain);
}

QVX_SCRIPT_NO_VALUE_ON(TempleFrame, areaGenTempleReekingCellar)
{
    RunFrame(kGenTempleACellar);
}
