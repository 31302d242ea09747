// The temple entrance (area 2): a start room, a great hall north of it and
// a portal room north of that, each hung on the connection the one before
// opened; a spirit waits at the exit door.
#include "game/scripts/areagen/GenTempleFrame.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::object;
using namespace qvx::ids::sprite;

const STempleValues kGenTempleAEntrance = {
    spr_room_temple, nullptr,
    {obj_urn_spawner, obj_chest_temple, obj_shrine_ayeela, trap_temple_spikes, light_torch_1, secret_spawn,
     obj_waypoint, -4},
    33, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kAsGiven, 0, 0,
    {9, spr_temple_portal_down, 0}, {3, spr_bigdoor_temple_entrance, 1}, {{15, spr_temple_portal_down, 0}}, 1,
    {80, 3, 3, 40, 100, 1, 1, 0},
    "==== CLEARING RAM ====", 0, false,
};

} // namespace

class GenTempleAEntrance : public TempleFrame {
public:
    using TempleFrame::TempleFrame;

protected:
    void Layout() override
    {
        using namespace qvx;
        // The great hall on the start room's connection, taken off the list;
        // the portal room on the hall's, which stays listed. A list without
        // a connection places nothing.
        Real x, y;
        if (!TakeHead(&x, &y)) return;
        Place(31, x, y, 1, 0, 2, Self(I::roomid).AsReal());
        const Value list = Self(I::connectionpos);
        if (Call(F::ds_list_size, {list}).AsReal().d < 3) return;
        x = Call(F::ds_list_find_value, {list, 0}).AsReal();
        y = Call(F::ds_list_find_value, {list, 1}).AsReal();
        Self(I::roomid) = Call(F::ds_list_find_value, {list, 2});
        Place(35, x, y, 1, 0, 3, Self(I::roomid).AsReal());
    }

    void AfterBuild() override
    {
        using namespace qvx;
        QVX_WITH(qvx::ids::object::obj_portal)
        {
            if (!(Self(I::goal).Get() == Value(3))) continue;
            CallScript(qvx_Script_debug_log_add, {"Trying to spawn NPC near exit"});
            CallScript(qvx_Script_instanceSpawn, {GetReal(B::x) + 16, GetReal(B::y) + 72, qvx::ids::object::npc_vengeful_spirit});
        }
    }
};

QVX_SCRIPT_NO_VALUE_ON(GenTempleAEntrance, areaGenTempleEntrance)
{
    RunFrame(kGenTempleAEntrance);
}
