// The monster cast cycle's events: the cast start (user event 6) turns the
// monster, shows the cast sprite and arms the release and the cooldown; the
// release (user event 4) creates the chosen skill object with the caster's
// identity and numbers.
#include "game/SpellObjFixture.h"

namespace G = qvx::G;
namespace I = qvx::I;
namespace B = qvx::B;
namespace obj = qvx::ids::object;
namespace spr = qvx::ids::sprite;

class ActorCastTest : public SpellObjTest {
protected:
    // A spawned monster at (100, 100) whose row `row` holds a skill object
    // and cast sprite, aiming at a target at (200, 150).
    CObjectInstance* Caster(int row = 1, int object = obj::spell_strike, int sprite = spr::spr_trap)
    {
        CObjectInstance* m = Target(100, 100);
        target = Target(200, 150);
        Var(m, I::target) = target->id;
        Var(m, I::myspell) = row;
        Var(m, I::mySkill).SetAt(row, 0, object);
        Var(m, I::mySkill).SetAt(row, 4, sprite);
        Var(m, I::sprite_attack) = spr::spr_templar_idle;
        Var(m, I::attackanim) = 0.25;
        Var(m, I::attack_frame) = 6;
        Var(m, I::critrate) = 12;
        SetBuiltin(m, B::direction, 45);
        return m;
    }
    std::vector<CObjectInstance*> Strikes() { return All(obj::spell_strike); }
    double Alarm(CObjectInstance* m, int n) { return Builtin(m, B::alarm, n).AsReal().d; }

    CObjectInstance* target = nullptr;
};

TEST_F(ActorCastTest, TheReleaseHandsTheSkillTheCastersIdentityAndNumbers)
{
    // Wisp Lightning (skill 749): lightning (element 3), the electric hit,
    // five ranks.
    CallScript("skillIndexAll");
    CObjectInstance* m = Caster(1, obj::spell_wisp_lightning);
    Var(m, I::dmg) = 40;
    Perform(m, 7, 14);
    const std::vector<CObjectInstance*> made = All(obj::spell_wisp_lightning);
    ASSERT_EQ(made.size(), 1u);
    CObjectInstance* s = made[0];
    EXPECT_EQ(Builtin(s, B::x).AsReal().d, 100);
    EXPECT_EQ(Num(s, I::papi), m->id);
    EXPECT_EQ(Num(s, I::tar), 5);
    EXPECT_EQ(Num(s, I::human), 0);
    EXPECT_EQ(Num(s, I::crit), 12);
    EXPECT_EQ(Builtin(s, B::direction).AsReal().d, 45);
    EXPECT_EQ(Num(s, I::target), target->id);
    EXPECT_EQ(Num(s, I::sID), 749);
    EXPECT_EQ(Num(s, I::element), 3);
    EXPECT_EQ(Num(s, I::hitsound), qvx::ids::sound::snd_hit_electric);
    const double output = CallScript("spellCalculateOutput", {749, m->id, 0, -4, 3}).AsReal().d;
    EXPECT_GT(output, 0);
    EXPECT_EQ(Num(s, I::dmg), output);
    EXPECT_EQ(Num(s, I::level), 1);

    // A champion's skill acts at the skill's highest rank.
    Var(m, I::ischampion) = 1;
    Perform(m, 7, 14);
    EXPECT_EQ(Num(All(obj::spell_wisp_lightning).back(), I::level), 5);
}

TEST_F(ActorCastTest, ElementNinetyNineKeepsTheObjectsOwnElementForTheDamage)
{
    CallScript("skillIndexAll");
    CallBuiltin("ds_grid_set", {Global(G::skillIndex), 749, 2, 99});
    CObjectInstance* m = Caster(1, obj::spell_wisp_lightning);
    Var(m, I::dmg) = 40;
    Perform(m, 7, 14);
    ASSERT_EQ(All(obj::spell_wisp_lightning).size(), 1u);
    CObjectInstance* s = All(obj::spell_wisp_lightning)[0];
    EXPECT_EQ(Num(s, I::element), 0);
    EXPECT_EQ(Num(s, I::dmg), CallScript("spellCalculateOutput", {749, m->id, 0, -4, 0}).AsReal().d);
}

TEST_F(ActorCastTest, AnUnknownSkillObjectIsStillCastWithItsOwnNumbers)
{
    // No skill uses the slam object: skill -4, whose highest rank reads 3.
    CallScript("skillIndexAll");
    CObjectInstance* m = Caster(1, obj::o_spell_slam);
    Var(m, I::ischampion) = 1;
    Var(m, I::dmg) = 40;
    Perform(m, 7, 14);
    ASSERT_EQ(All(obj::o_spell_slam).size(), 1u);
    CObjectInstance* s = All(obj::o_spell_slam)[0];
    EXPECT_EQ(Num(s, I::sID), -4);
    EXPECT_EQ(Num(s, I::element), 0);
    EXPECT_EQ(Num(s, I::hitsound), 23);
    EXPECT_EQ(Num(s, I::dmg), 0);
    EXPECT_EQ(Num(s, I::level), 3);
}

TEST_F(ActorCastTest, NothingIsReleasedByADisabledCasterOrBeforeAChoice)
{
    struct SCase {
        const char* what;
        I::InstanceSlot slot;
        double value;
        int row;
        size_t made;
    };
    for (const SCase& c : {SCase{"dying", I::death, 1, 1, 0}, SCase{"fleeing", I::flee, 1.5, 1, 0},
                           SCase{"evading", I::evade, 1, 1, 0}, SCase{"not spawned", I::spawned, 0, 1, 0},
                           SCase{"no choice yet", I::stunned, 0, -4, 0},
                           SCase{"stunned, basic attack", I::stunned, 1, 0, 0},
                           SCase{"stunned, other skill", I::stunned, 1, 3, 1},
                           SCase{"fleeing below 1", I::flee, 0.9, 1, 1}}) {
        for (CObjectInstance* s : Strikes()) Destroy(s);
        CObjectInstance* m = Caster(c.row < 0 ? 1 : c.row);
        Var(m, I::myspell) = c.row;
        Var(m, c.slot) = c.value;
        Perform(m, 7, 14);
        EXPECT_EQ(Strikes().size(), c.made) << c.what;
    }
}

TEST_F(ActorCastTest, TheCastStartTurnsStopsAndArmsReleaseAndCooldown)
{
    // The ordinary attack sprite: released at its attack frame.
    CObjectInstance* m = Caster(0, obj::spell_strike, spr::spr_templar_idle);
    Var(m, I::SPEED) = 3;
    Var(m, I::canAttack) = 1;
    Perform(m, 7, 16);
    EXPECT_NEAR(Builtin(m, B::direction).AsReal().d, 360 - 26.565051, 1e-4);
    EXPECT_EQ(Num(m, I::xtar), 200);
    EXPECT_EQ(Num(m, I::ytar), 150);
    EXPECT_EQ(Num(m, I::SPEED), 0);
    EXPECT_EQ(Num(m, I::canAttack), 0);
    EXPECT_EQ(Builtin(m, B::sprite_index).AsReal().d, spr::spr_templar_idle);
    EXPECT_EQ(Builtin(m, B::image_speed).AsReal().d, 0.25);
    EXPECT_EQ(Num(m, I::attacking), 1);
    EXPECT_EQ(Num(m, I::casting), 1);
    EXPECT_EQ(Alarm(m, 4), 24);
    EXPECT_GE(Alarm(m, 2), 30);
    EXPECT_LE(Alarm(m, 2), 45);

    // Another sprite (10 sub-images): released at the end of its animation;
    // a haste of 2 speeds the animation and halves the cooldown.
    CObjectInstance* n = Caster(2, obj::spell_strike, spr::spr_trap);
    Var(n, I::haste) = 2;
    Perform(n, 7, 16);
    EXPECT_EQ(Builtin(n, B::image_speed).AsReal().d, 0.5);
    EXPECT_EQ(Alarm(n, 4), 20);
    EXPECT_GE(Alarm(n, 2), 15);
    EXPECT_LE(Alarm(n, 2), 23);
}

TEST_F(ActorCastTest, AStillAnimationReleasesNextStepAndNoHasteCountsAsOne)
{
    CObjectInstance* m = Caster(1);
    Var(m, I::attackanim) = 0;
    Perform(m, 7, 16);
    EXPECT_EQ(Alarm(m, 4), 1);

    CObjectInstance* n = Caster(1);
    Var(n, I::haste) = 0;
    Perform(n, 7, 16);
    EXPECT_EQ(Builtin(n, B::image_speed).AsReal().d, 0.25);
    EXPECT_EQ(Alarm(n, 4), 40);
    EXPECT_GE(Alarm(n, 2), 30);
    EXPECT_LE(Alarm(n, 2), 45);
}

TEST_F(ActorCastTest, NoCastStartsWithoutATargetOrWhileStunned)
{
    CObjectInstance* m = Caster(1);
    Destroy(target);
    CObjectInstance* n = Caster(1);
    Var(n, I::stunned) = 1;
    for (CObjectInstance* c : {m, n}) {
        Perform(c, 7, 16);
        EXPECT_EQ(Num(c, I::casting), 0);
        EXPECT_EQ(Alarm(c, 4), -1);
        EXPECT_EQ(Builtin(c, B::direction).AsReal().d, 45);
    }
}

TEST_F(ActorCastTest, AnInvisibleMonsterShowsItselfAtEveryCastStart)
{
    CObjectInstance* m = Caster(1);
    Var(m, I::buff) = CallBuiltin("ds_grid_create", {30, 7});
    PutBuff(m, 2);
    // The Invisible mod in the third slot: that slot's cooldown is set.
    for (int slot : {0, 1, 2}) Var(m, I::myMod).SetAt(slot, slot == 2 ? 7 : 61 + slot);
    Perform(m, 7, 16);
    EXPECT_EQ(Var(m, I::modCooldown).At(2).AsReal().d, 60);
    EXPECT_EQ(Var(m, I::modCooldown).At(0).AsReal().d, 0);
    EXPECT_EQ(CallBuiltin("ds_grid_get", {Var(m, I::buff).Get(), 0, 0}).AsReal().d, 0);
}
