// Skill instances: the cast performed at its frame, creation by skill id and
// by object index, and the output a skill deals.
#include "game/SkillsCastFixture.h"

namespace G = qvx::G;
namespace I = qvx::I;

QVX_DECLARE_SCRIPT(spellCreate);

namespace {

// Runs a script with the caller's result preset to `preset`; the result.
double SkillsCastRunPreset(ScriptFunction script, CObjectInstance* self, qvx::Args args, double preset)
{
    std::vector<ScriptValue*> pointers;
    for (const qvx::Value& v : args) pointers.push_back(const_cast<ScriptValue*>(v.Raw()));
    qvx::Value result(preset);
    script(self, self, result.Raw(), static_cast<int>(pointers.size()), pointers.data());
    return result.AsReal().d;
}

} // namespace

class SkillsCastInstancesTest : public SkillsCastTest {
protected:
    void SetUp() override
    {
        SkillsCastTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || caller == nullptr) return;
        CallBuiltin("ds_map_set", {Global(G::playerstats).At(0), 25, 12});
    }
    CObjectInstance* Create9(qvx::Args args)
    {
        const double id = CallScript("spellCreate", args).AsReal().d;
        return Instance_Find(static_cast<int32_t>(id));
    }
};

TEST_F(SkillsCastInstancesTest, APerformedCastCarriesTheCastersRecord)
{
    CObjectInstance* p = Caster();
    ASSERT_NE(p, nullptr);
    Var(p, I::myspell) = 5;
    Var(p, I::aimdir) = -90;
    Points(0, 5, 3);
    CostAll(14);
    Var(p, I::dmg) = 20;    // skill 5 at level 3 deals 210%
    // The blood price of casting: 0.5 health a point of mana, 7 for 14.
    Var(p, I::maxhp) = 100;
    Var(p, I::hp) = 100;
    PutBuff(p, 1056, 5);
    Mark();
    Run("spellPerform", p);
    CObjectInstance* made = Newest("spell_monster_meteor");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Stat(made, I::papi), p->id);
    EXPECT_EQ(Stat(made, I::human), 1);
    EXPECT_EQ(Stat(made, I::tar), 4);
    EXPECT_EQ(Stat(made, I::sID), 5);
    EXPECT_EQ(Stat(made, I::cost), 14);
    EXPECT_EQ(Stat(made, I::crit), 12);
    EXPECT_EQ(Stat(made, I::dmg), 42);
    EXPECT_EQ(Stat(made, I::level), 3);
    EXPECT_EQ(Stat(made, I::target), -4);
    EXPECT_EQ(Num(made, qvx::B::direction), 270);
    EXPECT_EQ(Num(made, qvx::B::image_angle), 270);
    // The Templar's Shield Throw got its effects: a bleed that does not stack.
    EXPECT_EQ(Stat(made, I::bleedstack), 1);
    EXPECT_GE(Stat(p, I::hp), 100 - 8);    // the cast's buff procs ran once
    EXPECT_LE(Stat(p, I::hp), 100 - 6);
    EXPECT_EQ(Calls("playerPassiveOnCast"), std::vector<std::string>{"playerPassiveOnCast(0, 5)"});
    EXPECT_EQ(Stat(p, I::canaim), 1);

    // The class's basic attack performs at level 1, whatever the points.
    Var(p, I::myspell) = 200;
    Run("spellPerform", p);
    EXPECT_EQ(Stat(Newest("spell_monster_meteor"), I::level), 1);
}

TEST_F(SkillsCastInstancesTest, NoPendingSkillADeadCasterOrNoObjectPerformNothing)
{
    CObjectInstance* p = Caster();
    ASSERT_NE(p, nullptr);
    const double before = Instances("spell_monster_meteor");
    Mark();
    Run("spellPerform", p);   // myspell -4
    Var(p, I::myspell) = 5;
    Var(p, I::death) = 1;
    Run("spellPerform", p);
    EXPECT_EQ(Instances("spell_monster_meteor"), before);
    EXPECT_EQ(Stat(p, I::canaim), 1);

    // An object index naming no object: no instance, the hooks still run.
    Var(p, I::death) = 0;
    Var(p, I::canaim) = 0;
    SkillRowAll(10, 99999);
    SkillRow(5, 2, 1);    // a Fire skill: the Moon follows it
    PutBuff(p, 3038, 3);
    Run("spellPerform", p);
    EXPECT_TRUE(CallScript("hasBuff", {97}, p).IsTrue());
    EXPECT_EQ(Stat(p, I::canaim), 1);
}

TEST_F(SkillsCastInstancesTest, CreationBySkillIdWritesTheRecordAndFiresForPlayersOnly)
{
    CObjectInstance* p = Caster();
    CObjectInstance* foe = Enemy(300, 160);
    ASSERT_NE(foe, nullptr);
    Var(foe, I::critrate) = 7;
    SkillRow(31, 2, 3);
    Mark();
    CObjectInstance* mine = Create9({10, 20, 31, 4, p->id, 4, foe->id, -90, 1});
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(Stat(mine, I::level), 4);
    EXPECT_EQ(Stat(mine, I::crit), 12);
    EXPECT_EQ(Stat(mine, I::target), foe->id);
    EXPECT_EQ(Stat(mine, I::element), 3);
    EXPECT_EQ(Stat(mine, I::sID), 31);
    EXPECT_EQ(Num(mine, qvx::B::direction), 270);
    EXPECT_EQ(Num(mine, qvx::B::image_angle), 270);
    // The effects ran for the player's Star Fall: Concussion's stun time.
    EXPECT_EQ(Stat(mine, I::stundur), 90);

    Mark();
    CObjectInstance* theirs = Create9({10, 20, 31, 4, foe->id, 5, -4, 400, 1});
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(Stat(theirs, I::crit), 7);
    EXPECT_EQ(Num(theirs, qvx::B::direction), 40);
    EXPECT_EQ(Stat(theirs, I::stundur), 0);

    // No usable object: nothing made, the caller's result untouched.
    const double before = Instances("spell_monster_meteor");
    for (double object : {0.0, 0.5, -4.0}) {
        SkillRowAll(10, object);
        EXPECT_EQ(SkillsCastRunPreset(qvx_Script_spellCreate, caller, {0, 0, 31, 1, p->id, 4, -4, 0, 1}, 77), 77);
    }
    EXPECT_EQ(Instances("spell_monster_meteor"), before);
    SkillRowAll(10, 99999);
    EXPECT_EQ(CallScript("spellCreate", {0, 0, 31, 1, p->id, 4, -4, 0, 1}).AsReal().d, -4);
}

TEST_F(SkillsCastInstancesTest, CreationByObjectTakesTheOwnersCritAndNothingOfASkill)
{
    CObjectInstance* p = Caster();
    CObjectInstance* foe = Enemy(300, 160);
    ASSERT_NE(foe, nullptr);
    Var(foe, I::critrate) = 7;
    const double ghost = qvx::ids::object::spell_monster_meteor;
    const auto make = [&](double owner, double direction) {
        return Instance_Find(static_cast<int32_t>(
            CallScript("spellCreateOther", {5, 6, ghost, 2, owner, 4, -4, direction, 0}).AsReal().d));
    };
    CObjectInstance* a = make(p->id, 450);
    CObjectInstance* b = make(foe->id, -90);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Stat(a, I::crit), 12);
    EXPECT_EQ(Stat(b, I::crit), 7);
    EXPECT_EQ(Num(a, qvx::B::direction), 90);
    EXPECT_EQ(Num(b, qvx::B::image_angle), 270);
    EXPECT_EQ(Stat(a, I::sID), 0);
    EXPECT_EQ(Stat(a, I::level), 2);
    // An owner that is gone gives crit 0; an object that does not exist -4.
    CObjectInstance* c = make(987654, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Stat(c, I::crit), 0);
    EXPECT_EQ(CallScript("spellCreateOther", {5, 6, 99999, 2, p->id, 4, -4, 0, 1}).AsReal().d, -4);
}

TEST_F(SkillsCastInstancesTest, TheOutputIsTheCastersDamageTimesTheFactorRoundedUp)
{
    CObjectInstance* p = Caster();
    ASSERT_NE(p, nullptr);
    Var(p, I::dmg) = 50.01;
    // A skill outside the grid falls back to the class attack (100%); skill
    // 799 has no formula of its own (150%).
    EXPECT_EQ(CallScript("spellCalculateOutput", {-1, p->id, 0, -4, 2}).AsReal().d, 51);
    EXPECT_EQ(CallScript("spellCalculateOutput", {800, p->id, 1, 3, 2}).AsReal().d, 51);
    EXPECT_EQ(CallScript("spellCalculateOutput", {799, p->id, 0, -4, 2}).AsReal().d, 76);
    // The level: the one given, else 5 for a caster that is no player, else
    // the player's (skill 5: 20% a level plus 150%).
    Var(p, I::dmg) = 50;
    Points(0, 5, 4);
    EXPECT_EQ(CallScript("spellCalculateOutput", {5, p->id, 0, 3, 2}).AsReal().d, 105);
    EXPECT_EQ(CallScript("spellCalculateOutput", {5, p->id, 0, -4, 2}).AsReal().d, 125);
    EXPECT_EQ(CallScript("spellCalculateOutput", {5, p->id, 1, -4, 2}).AsReal().d, 115);
    // A player skill without points counts as level 0 (the class attack's
    // factor does not depend on it).
    EXPECT_EQ(CallScript("spellCalculateOutput", {200, p->id, 1, -4, 2}).AsReal().d, 50);
    // A bleed skill deals Ethereal damage, the best of the element bonuses
    // (skill 355 at level 5: 170%); a gone caster deals nothing.
    PlayerStat(0, 45, 1);
    EXPECT_EQ(CallScript("spellCalculateOutput", {355, p->id, 0, -4, 1}).AsReal().d, 170);
    EXPECT_EQ(CallScript("spellCalculateOutput", {5, 987654, 0, -4, 1}).AsReal().d, 0);
}
