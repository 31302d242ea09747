// The projectile set-up: every new projectile starts from the same state,
// with a struck list of its own that goes when the projectile goes.
#include "game/SpellObjFixture.h"

namespace I = qvx::I;

using SkillsProjectileTest = SpellObjTest;

TEST_F(SkillsProjectileTest, ANewProjectileStartsFromTheCommonState)
{
    // The parent itself and a child that inherits its create event.
    for (const char* name : {"projectile", "spell_arrow"}) {
        CObjectInstance* p = Make(name, 40, 50);
        struct SCase {
            I::InstanceSlot slot;
            double value;
        };
        for (const SCase& c :
             {SCase{I::passthrough, 0}, SCase{I::passchance, 0}, SCase{I::passdamage, 1}, SCase{I::stagger, 0},
              SCase{I::projectilehit, 0}, SCase{I::bounce, 0}, SCase{I::static_, 1}, SCase{I::destroyed, 0},
              SCase{I::transparent, 0}, SCase{I::crit, 5}, SCase{I::spd, 0}, SCase{I::element, 0},
              SCase{I::wallhit, 0}, SCase{I::trigger, 1}, SCase{I::dmgtarget, -4}, SCase{I::AE, 0},
              SCase{I::target, -4}, SCase{I::destroy_on_impact, 0}, SCase{I::trailcol, 16777215},
              SCase{I::boundary_width, 2}, SCase{I::boundary_height, 2}, SCase{I::hitbox_width, 6},
              SCase{I::hitbox_height, 6}, SCase{I::hitbox_y, 8}, SCase{I::hitsound, 13}, SCase{I::range, 0}})
            EXPECT_EQ(Num(p, c.slot), c.value) << name << " slot " << static_cast<int>(c.slot);
        const qvx::Value list = Var(p, I::lasthit).Get();
        EXPECT_EQ(CallBuiltin("ds_exists", {list, 2}).AsReal().d, 1) << name;
        EXPECT_EQ(CallBuiltin("ds_list_size", {list}).AsReal().d, 0) << name;
    }
}

TEST_F(SkillsProjectileTest, EachProjectileHasItsOwnStruckListWhichGoesWithIt)
{
    CObjectInstance* a = Make("spell_arrow", 10, 10);
    CObjectInstance* b = Make("spell_arrow", 10, 10);
    const qvx::Value la = Var(a, I::lasthit).Get();
    const qvx::Value lb = Var(b, I::lasthit).Get();
    EXPECT_NE(la.AsReal().d, lb.AsReal().d);

    Destroy(a);
    EXPECT_EQ(CallBuiltin("ds_exists", {la, 2}).AsReal().d, 0);
    EXPECT_EQ(CallBuiltin("ds_exists", {lb, 2}).AsReal().d, 1);
    Destroy(b);
}
