// The on-death procs of buffs: the corpse bursts of Volatile, Outbreak and
// Corpse Shatter with their radius, gib and nova, Living Blood and Corpse
// Combustion after them, and the Condemnation explosion with its powers.
#include <cmath>
#include <functional>

#include "game/ProcsBuffFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class ProcsBuffDeathTest : public ProcsBuffTest {
protected:
    // A monster dead already, as its death event leaves it.
    CObjectInstance* Corpse(float x = 200, float y = 208, const char* object = "obj_skeleton")
    {
        CObjectInstance* m = Sturdy(x, y, object);
        Var(m, I::death) = 1;
        return m;
    }
    CObjectInstance* Hero(int number = 0, float x = 40, float y = 40)
    {
        CObjectInstance* hero = Member(number, x, y);
        Var(hero, I::dmg) = 100;
        Var(hero, I::maxhp) = 1000;
        Var(hero, I::hp) = 1000;
        return hero;
    }
    double Fragments() { return Count("obj_breakable_fraction"); }
    std::string Text(const Value& v) { return CallBuiltin("string", {v}).Text(); }
};

TEST_F(ProcsBuffDeathTest, OtherBuffsDoNothingAtDeath)
{
    CObjectInstance* hero = Hero();
    CObjectInstance* corpse = Corpse();
    CObjectInstance* near = Sturdy(220, 208);
    for (double id : {300.0, 2065.0, 2025.0, 2055.0}) PutBuff(corpse, id, 5);
    Record({"irandom", "part_particles_create", "part_particles_create_colour"});
    Death(corpse);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(Lost(near), 0);
    EXPECT_EQ(Num(hero, I::hp), 1000);
    EXPECT_EQ(Builtin(corpse, qvx::B::visible).AsReal().d, 1);
}

TEST_F(ProcsBuffDeathTest, OutbreakAndCorpseShatterBurstInColumnOrderAndOnlyTheFirstGibs)
{
    Hero(0);
    for (bool outbreakFirst : {true, false}) {
        CObjectInstance* corpse = Corpse();
        Var(corpse, I::maxhp) = 600;
        CObjectInstance* near = Sturdy(230, 208);
        Put(corpse, 0, {.id = outbreakFirst ? 2056.0 : 2064.0, .source = 0, .value = 1});
        Put(corpse, 1, {.id = outbreakFirst ? 2064.0 : 2056.0, .source = 0, .value = 1});
        const double before = Fragments();
        Record({"irandom", "part_particles_create", "part_particles_create_colour"});
        const size_t mark = Recorded().size();
        Death(corpse);
        // Thirty particles of each nova, the poison one plain, the frost one
        // tinted, in column order.
        std::vector<std::string> novas;
        for (size_t i = mark; i < Recorded().size(); ++i)
            if (Recorded()[i].rfind("part_particles_create", 0) == 0) novas.push_back(Recorded()[i]);
        ASSERT_EQ(novas.size(), 60u);
        const std::string poison = "part_particles_create(" + Text(Global(G::ps_spell));
        const std::string frost = "part_particles_create_colour(" + Text(Global(G::ps_spell));
        EXPECT_EQ(novas.front().rfind(outbreakFirst ? poison : frost, 0), 0u) << novas.front();
        EXPECT_EQ(novas.back().rfind(outbreakFirst ? frost : poison, 0), 0u) << novas.back();
        EXPECT_NE(novas.back().find(outbreakFirst ? ", 16760320, 1)" : ", " + Text(Global(G::p_psn_nova)) + ", 1)"),
                  std::string::npos)
            << novas.back();
        // Both bursts hurt the neighbour: poison of a share of the corpse's
        // health, frost of the skill's output.
        EXPECT_GT(Lost(near), 0);
        EXPECT_EQ(Builtin(corpse, qvx::B::visible).AsReal().d, 0);
        const double pieces = CallBuiltin("sprite_get_number", {qvx::ids::sprite::spr_gibs_bone}).AsReal().d;
        EXPECT_EQ(Fragments() - before, pieces) << outbreakFirst;
        Command_DestroyInstance(corpse);
        Command_DestroyInstance(near);
    }
}

TEST_F(ProcsBuffDeathTest, AnExplosiveCorpseBurstsButIsNeverGibbed)
{
    Hero(0);
    CObjectInstance* corpse = Corpse();
    CObjectInstance* near = Sturdy(230, 208);
    Var(corpse, I::myMod).SetAt(0, 9);
    PutBuff(corpse, 2064, 1, 0);
    Record({"irandom"});
    Death(corpse);
    EXPECT_GT(Lost(near), 0);
    EXPECT_EQ(Builtin(corpse, qvx::B::visible).AsReal().d, 1);
    EXPECT_EQ(Fragments(), 0);
}

TEST_F(ProcsBuffDeathTest, AVolatileCompanionHurtsMonstersStrictlyInsideItsRadiusInSight)
{
    CObjectInstance* hero = Hero(0, 40, 40);
    const double radius = Number("skillGetRange", {695, 1, 0}) * 18;
    ASSERT_GT(radius, 40);
    CObjectInstance* pet = Corpse(200, 208, "obj_pet_rd_warrior");
    PutBuff(pet, 206, 1, 0);
    CObjectInstance* inside = Sturdy(200 + radius - 1, 208);
    CObjectInstance* edge = Sturdy(200, 208 + radius);
    CObjectInstance* walled = Sturdy(160, 208);
    CallBuiltin("ds_grid_set", {Global(G::DUNGEON), 5, 6, 10});
    CObjectInstance* dead = Sturdy(210, 208);
    Var(dead, I::death) = 1;
    CObjectInstance* friendPet = Actor("obj_pet_rd_warrior", 220, 208);
    Var(friendPet, I::hp) = 50;
    Death(pet);
    EXPECT_GT(Lost(inside), 0);
    EXPECT_EQ(Lost(edge), 0);
    EXPECT_EQ(Lost(walled), 0);
    EXPECT_EQ(Lost(dead), 0);
    EXPECT_EQ(Num(friendPet, I::hp), 50);
    EXPECT_EQ(Num(hero, I::hp), 1000);

    // With its owner gone it still bursts and shows it, but hurts nobody.
    Command_DestroyInstance(hero);
    Global(G::playerInstance).SetAt(0, -4);
    Var(inside, I::hp) = 1000;
    CObjectInstance* second = Corpse(200, 208, "obj_pet_rd_warrior");
    PutBuff(second, 206, 1, 0);
    const double before = Fragments();
    Record({"part_particles_create_colour"});
    Death(second);
    EXPECT_EQ(Lost(inside), 0);
    EXPECT_GT(Fragments(), before);
    EXPECT_EQ(RecordedOf("part_particles_create_colour").size(), 30u);
}

TEST_F(ProcsBuffDeathTest, OutbreakAndShatterFireOnTheirChance)
{
    Hero(0);
    const double chance = Number("skillGetProc", {639, 1, 0});
    ASSERT_GT(chance, 0);
    ASSERT_LT(chance, 100);
    for (double roll : {std::ceil(chance) - 1, std::ceil(chance)}) {
        CObjectInstance* corpse = Corpse();
        CObjectInstance* near = Sturdy(230, 208);
        PutBuff(corpse, 2056, 1, 0);
        FirstDraw(99, roll);
        Death(corpse);
        EXPECT_EQ(Lost(near) > 0, roll < chance) << roll;
        Command_DestroyInstance(corpse);
        Command_DestroyInstance(near);
    }
}

TEST_F(ProcsBuffDeathTest, LivingBloodRaisesACompanionAsStrongAsTheCorpse)
{
    CObjectInstance* hero = Hero(0);
    SetTalent(0, 640, 1);
    const double share = Number("skillGetEffect", {640, 1, 0});
    ASSERT_GT(Number("skillGetProc", {640, 1, 0}), 0);
    for (bool clot : {false, true}) {
        if (clot) CallScript("playerGrantPower", {0, 1390, 1});
        CObjectInstance* corpse = Corpse(150, 160);
        Var(corpse, I::maxhp) = 400;
        PutBuff(corpse, 2056, 1, 0);
        Record({"irandom"});
        Death(corpse);
        const char* kind = clot ? "obj_pet_clot" : "obj_pet_blood";
        ASSERT_EQ(Count(kind), 1) << kind;
        CObjectInstance* pet = Newest(kind);
        EXPECT_EQ(Num(pet, I::papi), hero->id);
        EXPECT_NEAR(Num(pet, I::maxhp), 400 * share, 1e-9);
        EXPECT_EQ(Num(pet, I::hp), Num(pet, I::maxhp));
        EXPECT_NEAR(X(pet), 150, 32);
        EXPECT_NEAR(Y(pet), 160, 32);
    }
}

TEST_F(ProcsBuffDeathTest, ACorpseShatteredWithCombustionOnItSetsOffTheCombustion)
{
    CObjectInstance* hero = Hero(1);
    CObjectInstance* corpse = Corpse();
    PutBuff(corpse, 2064, 1, 1);
    Record({"irandom"});
    Death(corpse);
    EXPECT_TRUE(Calls("passiveCombustionTrigger").empty());
    CObjectInstance* second = Corpse();
    PutBuff(second, 2064, 1, 1);
    PutBuff(second, 2065, 1, 1);
    Death(second);
    EXPECT_EQ(Calls("passiveCombustionTrigger"),
              std::vector<std::string>{"passiveCombustionTrigger(1, " + std::to_string(hero->id) + ", " +
                                       std::to_string(second->id) + ")"});
}

// ---- Condemnation -----------------------------------------------------------------------------

TEST_F(ProcsBuffDeathTest, CondemnationExplodesAndBurnsWhatReachesWithinItsReach)
{
    CObjectInstance* hero = Hero(0);
    CObjectInstance* corpse = Corpse(200, 208, "monster");
    PutBuff(corpse, 2024, 100, hero->id);
    CObjectInstance* near = Sturdy(240, 208);
    CObjectInstance* wide = Sturdy(260, 208);    // its box reaches 16 to the left
    Var(wide, I::hitbox_width) = 16;
    CObjectInstance* far = Sturdy(300, 208);
    CObjectInstance* walled = Sturdy(160, 208);
    CallBuiltin("ds_grid_set", {Global(G::DUNGEON), 5, 6, 10});
    Death(corpse);
    EXPECT_EQ(Count("obj_explosion"), 1);
    EXPECT_GE(Lost(near), 85);
    EXPECT_LE(Lost(near), 115);
    EXPECT_GT(Lost(wide), 0);
    EXPECT_EQ(Lost(far), 0);
    EXPECT_EQ(Lost(walled), 0);
    EXPECT_EQ(Num(hero, I::hp), 1000);
}

TEST_F(ProcsBuffDeathTest, PowerOneThreeOneSevenAddsWhatIsLeftOfTheBurnAndNothingWithoutIt)
{
    CObjectInstance* hero = Hero(0);
    // The damage that one corpse deals its neighbour, the rolls fixed.
    auto lost = [&](double value, double burn, double burnTime) {
        CObjectInstance* corpse = Corpse(200, 208, "monster");
        PutBuff(corpse, 2024, value, hero->id);
        if (burn > 0) PutBuff(corpse, 2025, burn, 0, burnTime);
        CObjectInstance* near = Sturdy(230, 208);
        CallBuiltin("random_set_seed", {17});
        Death(corpse);
        const double out = Lost(near);
        Command_DestroyInstance(corpse);
        Command_DestroyInstance(near);
        for (CObjectInstance* e : All("obj_explosion")) Command_DestroyInstance(e);
        return out;
    };
    const double plain = lost(200, 0, 0);
    ASSERT_GT(plain, 0);
    EXPECT_EQ(lost(200, 10, 180), plain);    // no power: the burn does not count
    EXPECT_NE(lost(199, 0, 0), plain);       // the roll shows a change of one

    CallScript("playerGrantPower", {0, 1317, 1});
    EXPECT_EQ(lost(200, 0, 0), plain);       // no burn: nothing added
    EXPECT_EQ(lost(190, 10, 30), plain);     // less than a second left: one second
    EXPECT_EQ(lost(170, 10, 180), plain);    // three seconds
}

TEST_F(ProcsBuffDeathTest, TheTomeOfCondemnationMayCastAnEmberAtTheCorpse)
{
    CObjectInstance* hero = Hero(0);
    CallScript("playerGrantPower", {0, 1024, 30});
    Record({"irandom"});    // every roll 0: below the power's strength
    CObjectInstance* corpse = Corpse(180, 190, "monster");
    PutBuff(corpse, 2024, 10, hero->id);
    Death(corpse);
    ASSERT_EQ(Count("spell_ember"), 1);
    CObjectInstance* ember = Newest("spell_ember");
    EXPECT_EQ(X(ember), 180);
    EXPECT_EQ(Y(ember), 190);
    EXPECT_EQ(Num(ember, I::papi), hero->id);
    EXPECT_EQ(Num(ember, I::tar), qvx::ids::object::enemy);
    EXPECT_EQ(Num(ember, I::target), corpse->id);

    // A source that is no player: no powers, but the explosion still comes.
    CObjectInstance* monsterSource = Sturdy(400, 400);
    CObjectInstance* second = Corpse(180, 190, "monster");
    PutBuff(second, 2024, 10, monsterSource->id);
    Death(second);
    EXPECT_EQ(Count("spell_ember"), 1);
    EXPECT_EQ(Count("obj_explosion"), 2);
}
