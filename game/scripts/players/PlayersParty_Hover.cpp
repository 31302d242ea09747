// A left click on a hovered item tag: the item whose tag the inspect-all view
// found under the mouse in the last GUI draw is walked to (click-to-move) or
// picked up when it lies within reach with no wall between.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(playerInteractNearest);

// isPlayerHoverItemTag(player): the click is used up once acted on; the
// hover is cleared on every call.
QVX_SCRIPT(isPlayerHoverItemTag)
{
    constexpr int kHoverMouseLeft = 1;
    const Value tag = Global(G::mouseItemTag).Get();
    const Real p = ArgReal(0);
    if (!(tag.AsReal() == Real(-4)) && Call(F::instance_exists, {tag}).IsTrue() &&
        Call(F::mouse_check_button_pressed, {kHoverMouseLeft}).IsTrue() && !Self(I::attacking).Get().IsTrue()) {
        QVX_WITH(ToInt(Trunc(tag.AsReal())))
        {
            const Real itemX = GetReal(B::x), itemY = GetReal(B::y);
            const Value item = Get(B::id);
            Real acting = -4;
            Call(F::mouse_clear, {kHoverMouseLeft});
            QVX_WITH(ids::object::obj_player)
            {
                if (Self(I::ID).AsReal() == p) acting = GetReal(B::id);
            }
            if (Trunc(Global(G::clicktomove).AsReal()) >= Real(1) && !(p > Real(0.5))) {
                if (!(acting == Real(-4))) {
                    QVX_WITH(ToInt(acting))
                    {
                        if (CallScript(qvx_Script_path_find, {Get(B::x), Get(B::y), itemX, itemY}).IsTrue()) {
                            Self(I::pathx) = itemX;
                            Self(I::pathy) = itemY;
                            Self(I::moveInteractObj) = item;
                            Self(I::nearestLoot) = item;
                            Self(I::clickInteract) = 1;
                        }
                    }
                }
            } else {
                Real reach = 40;
                if (p == Real(0) && !Global(G::playeronecontroller).Get().IsTrue() &&
                    CallScript(qvx_Script_buttonGetCode, {5, 0}).AsReal() > Real(1000))
                    reach = 70;
                if (!(acting == Real(-4))) {
                    QVX_WITH(ToInt(acting))
                    {
                        const Real px = GetReal(B::x), py = GetReal(B::y);
                        if (Call(F::point_distance, {itemX, itemY, px, py}).AsReal() <= reach &&
                            !CallScript(qvx_Script_world_collision_line, {itemX, itemY, px, py, -99, 10}).IsTrue())
                            CallScript(qvx_Script_playerInteractNearest, {item});
                    }
                }
            }
        }
    }
    Global(G::mouseItemTag) = -4;
    return Value();
}
