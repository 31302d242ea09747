// projectile_ini(): the common starting state of every projectile, run by
// the projectile parent's create event on the new instance: a small wall box
// and a larger hit box, an empty list of the instances already struck, and
// the flight defaults the collision step and the children read.
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Script.h"

QVX_SCRIPT_NO_VALUE(projectile_ini)
{
    CallScript(qvx_Script_collision_ini, {2, 2, 6, 6, 8});
    Self(I::passthrough) = 0;
    Self(I::passchance) = 0;
    Self(I::passdamage) = 1;
    Self(I::stagger) = 0;
    Self(I::lasthit) = Call(F::ds_list_create);
    Self(I::projectilehit) = 0;
    Self(I::bounce) = 0;
    Self(I::static_) = 1;
    Self(I::destroyed) = 0;
    Self(I::transparent) = 0;
    Self(I::crit) = 5;
    Self(I::spd) = 0;
    Self(I::element) = 0;
    Self(I::wallhit) = 0;
    Self(I::trigger) = 1;
    Self(I::dmgtarget) = -4;
    Self(I::AE) = 0;
    Self(I::target) = -4;
    Self(I::destroy_on_impact) = 0;
    Self(I::trailcol) = 16777215;
}
