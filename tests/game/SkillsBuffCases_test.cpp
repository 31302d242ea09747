// skillApplyBuff's cases beyond one buff: foes in reach hit, stunned or
// frozen, allies healed, several buffs at once, the soul and health
// sacrifices, the cooldown skills and the summon.
#include "Files/Run/Run_Command.h"
#include "game/SkillsBuffFixture.h"

namespace I = qvx::I;
namespace G = qvx::G;
namespace S = qvx::ids::sound;

class SkillsBuffCasesTest : public SkillsBuffTest {
protected:
    CObjectInstance* Monster(float x, float y)
    {
        CObjectInstance* m = Actor("monster", x, y);
        Var(m, I::hp) = 1000;
        Var(m, I::maxhp) = 1000;
        return m;
    }
    double Radius(double skill, double level, double player)
    {
        return CallScript("skillGetRange", {skill, level, player, 0}).AsReal().d * 18;
    }
    void Souls(int player, double souls) { SetStat(player, 103, souls); }
};

TEST_F(SkillsBuffCasesTest, FoesStrictlyInReachAndInSightAreFrozenStunnedOrBurnt)
{
    // (skill, what a foe in reach gets)
    for (const double skill : {460.0, 579.0, 391.0, 424.0}) {
        SCOPED_TRACE(skill);
        CObjectInstance* p = Player(0, 400, 400);
        const double radius = Radius(skill, 1, 0);
        ASSERT_GT(radius, 20);
        CObjectInstance* near = Monster(400 + radius - 1, 400);
        CObjectInstance* edge = Monster(400, 400 + radius);
        CObjectInstance* hidden = Monster(400 - radius + 1, 400);
        Wall(std::floor((400 - radius / 2) / 32), 12);   // between the player and `hidden`
        const double explosions = CallBuiltin("instance_number", {qvx::ids::object::obj_explosion}).AsReal().d;
        ClearSounds();
        Cast(p, skill, 0);
        const auto struck = [&](CObjectInstance* m) {
            if (skill == 460) return Column(m, 2035) >= 0;
            if (skill == 579) return Column(m, 2036) >= 0;
            if (skill == 391) return Num(m, I::stunned) > 0;
            return Num(m, I::hp) < 1000;
        };
        EXPECT_TRUE(struck(near));
        EXPECT_FALSE(struck(edge));
        EXPECT_FALSE(struck(hidden));
        if (skill == 579) {
            const int c = Column(near, 2036);
            EXPECT_EQ(Row(near, c, 3), 1);
            EXPECT_EQ(Row(near, c, 5), 10);
            EXPECT_EQ(Row(near, c, 2), Duration(579, 1, 0));
            EXPECT_EQ(FrontParticles(), 15);
            const std::vector<std::pair<int, int>> sounds = {{S::snd_hit_wind, 50}, {S::snd_flashfreeze, 50}};
            EXPECT_EQ(Queued(), sounds);
        }
        if (skill == 424) {
            EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_explosion}).AsReal().d, explosions + 1);
            EXPECT_TRUE(Queues(S::snd_warcry, 60));
        }
        CallBuiltin("ds_grid_clear", {Global(G::DUNGEON), 1});
        for (CObjectInstance* m : {near, edge, hidden}) Command_DestroyInstance(m);
        FrontParticles();
        CallBuiltin("part_particles_clear", {Global(G::ps_spell)});
    }
}

TEST_F(SkillsBuffCasesTest, HeartOfFireExplodesAndSoundsWithNoFoeNear)
{
    CObjectInstance* p = Player(0, 400, 400);
    const double before = CallBuiltin("instance_number", {qvx::ids::object::obj_explosion}).AsReal().d;
    Cast(p, 424, 0);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_explosion}).AsReal().d, before + 1);
    EXPECT_TRUE(Queues(S::snd_warcry, 60));
}

TEST_F(SkillsBuffCasesTest, DivineInterventionHealsEveryAllyAndGivesAFreshBarrier)
{
    CObjectInstance* p = Player(0, 100, 100);
    CObjectInstance* far = Player(1, 1200, 900);
    for (CObjectInstance* a : {p, far}) {
        Var(a, I::maxhp) = 500;
        Var(a, I::hp) = 100;
    }
    CObjectInstance* m = Monster(110, 100);
    Var(m, I::hp) = 10;
    Apply(far, 134, 0, 99999, 3, 1, 1, 1);
    Cast(p, 343, 0);
    const double share = Number("skillGetEffect", 343, 1, 0);
    for (CObjectInstance* a : {p, far}) {
        EXPECT_EQ(Num(a, I::hp), 500);
        EXPECT_NEAR(BuffValue(a, 134), share * 500, 1e-9);
        EXPECT_EQ(Time(a, 134), Duration(343, 1, 0));
    }
    EXPECT_EQ(Num(m, I::hp), 10);
    EXPECT_EQ(Column(m, 134), -1);
}

TEST_F(SkillsBuffCasesTest, FieryBlazeCountsFlareAndBlazeAtLevelFiveAtLeast)
{
    CObjectInstance* p = Player(0);
    Points(0, 262, 2);
    Points(0, 263, 7);
    Cast(p, 329, 0);
    EXPECT_EQ(BuffValue(p, 123), 1);
    EXPECT_NEAR(BuffValue(p, 116), Number("skillGetEffect", 262, 5, 0) * 100, 1e-9);
    EXPECT_EQ(BuffValue(p, 117), 7);
    EXPECT_EQ(Row(p, Column(p, 117), 5), 6);
    for (const double buff : {123.0, 116.0, 117.0}) EXPECT_EQ(Time(p, buff), Duration(329, 1, 0));
}

TEST_F(SkillsBuffCasesTest, EmbershieldSoundsOnlyWhenNotUpAndPulses)
{
    CObjectInstance* p = Player(0);
    Cast(p, 76, 0);
    EXPECT_TRUE(Queues(S::snd_firenova, 50));
    const double output = CallScript("spellCalculateOutput", {76, p->id, 1, 1, 1}, p).AsReal().d;
    EXPECT_NEAR(BuffValue(p, 5), output, 1e-9);
    EXPECT_EQ(Row(p, Column(p, 5), 5), 30);
    ClearSounds();
    Cast(p, 76, 0);
    EXPECT_FALSE(Queues(S::snd_firenova, 50));
    EXPECT_EQ(Columns(p), 1);
}

TEST_F(SkillsBuffCasesTest, ProtectorAndSoulEaterHealByAShareOfMaximumHealth)
{
    CObjectInstance* p = Player(0);
    Var(p, I::maxhp) = 1000;
    Var(p, I::hp) = 1;
    Cast(p, 372, 0);
    const double percent = CallScript("skillGetValue", {372, 1, 0, 0}).AsReal().d;
    EXPECT_EQ(Num(p, I::hp), 1 + std::nearbyint(percent / 100 * 1000));
    Var(p, I::hp) = 1;
    Cast(p, 708, 0);
    EXPECT_EQ(Num(p, I::hp), 1 + std::ceil(Number("skillGetEffect", 708, 1, 0) * 1000));
}

TEST_F(SkillsBuffCasesTest, AlacrityAndColdSnapCutEveryCooldownButTheirOwn)
{
    for (const double skill : {313.0, 580.0}) {
        SCOPED_TRACE(skill);
        CObjectInstance* p = Player(0);
        CallScript("skillSetCooldown", {0, skill, 600});
        CallScript("skillSetCooldown", {0, 5, 900});
        CallScript("skillSetCooldown", {0, 6, 30});
        ClearSounds();
        Cast(p, skill, 0);
        const double cut = CallScript("skillGetValue", {skill, 1, 0}).AsReal().d * 60;
        ASSERT_GT(cut, 30);
        EXPECT_EQ(Cooldown(0, 5), 900 - cut);
        EXPECT_EQ(Cooldown(0, 6), 1);
        EXPECT_EQ(Cooldown(0, skill), 600);
        EXPECT_EQ(Queues(S::snd_cold_snap, 50), skill == 580);
        for (const double s : {skill, 5.0, 6.0}) CallScript("skillSetCooldown", {0, s, 0});
    }
}

TEST_F(SkillsBuffCasesTest, PleaGrowsWithTheCharacterLevelAndTakesLevelOneForNoPlayer)
{
    CObjectInstance* p = Player(0);
    Global(G::playerlevel).SetAt(0, 40);
    Cast(p, 339, 0);
    EXPECT_NEAR(BuffValue(p, 128), CallScript("skillGetValue", {339, 1, 40, 0}).AsReal().d, 1e-9);
    CObjectInstance* q = Player(1);
    const double rank = CallScript("skillGetMaxRank", {339}).AsReal().d;
    Cast(q, 339, -1);
    EXPECT_NEAR(BuffValue(q, 128), CallScript("skillGetValue", {339, rank, 1, -1}).AsReal().d, 1e-9);
}

TEST_F(SkillsBuffCasesTest, SoulSacrificesSpendEverySoulHeldAndScaleByThem)
{
    // (skill, buff, the number per soul)
    struct {
        double skill, buff;
        const char* getter;
        int sound;
    } rows[] = {{728, 212, "skillGetDamage", S::snd_ritual}, {729, 211, "skillGetEffect", S::snd_ritual}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.skill);
        CObjectInstance* p = Player(0);
        Souls(0, 3);
        qvx::Seam_Reset();
        ClearSounds();
        Cast(p, r.skill, 0);
        EXPECT_NEAR(BuffValue(p, r.buff), Number(r.getter, r.skill, 1, 0) * 3, 1e-9);
        EXPECT_EQ(Calls("warlockAddSoul"), std::vector<std::string>{"warlockAddSoul(0, -3)"});
        EXPECT_TRUE(Queues(r.sound, 60));
    }
    // No soul: the buff is worth 0 and nothing is given up.
    CObjectInstance* p = Player(0);
    Souls(0, 0);
    Cast(p, 729, 0);
    EXPECT_EQ(BuffValue(p, 211), 0);

    // Soul Barrier: effect x souls x maximum health.
    CObjectInstance* q = Player(0);
    Var(q, I::maxhp) = 1000;
    Souls(0, 3);
    ClearSounds();
    Cast(q, 709, 0);
    EXPECT_NEAR(BuffValue(q, 210), Number("skillGetEffect", 709, 1, 0) * 3 * 1000, 1e-9);
    EXPECT_TRUE(Queues(S::snd_soul_sacrifice, 70));
    EXPECT_TRUE(Queues(S::snd_dark_blessing, 70));
}

TEST_F(SkillsBuffCasesTest, SoulSpellsAddTheOtherTwoWithMasterOfTheArts)
{
    // (skill, own buff, further buffs)
    struct {
        double skill, own, first, second;
    } rows[] = {{610, 192, 193, 191}, {611, 193, 192, 191}, {612, 191, 193, 192}};
    for (const auto& r : rows) {
        for (const double mastery : {0.0, 2.0}) {
            SCOPED_TRACE(r.skill + mastery / 10);
            Points(2, 613, mastery);
            CObjectInstance* p = Player(2);
            Souls(2, 4);
            qvx::Seam_Reset();
            ClearSounds();
            Cast(p, r.skill, 0);   // asked for the receiving player 2
            const double per = Number("skillGetEffect", r.skill, 1, 2) * 4;
            EXPECT_NEAR(BuffValue(p, r.own), per, 1e-9);
            EXPECT_EQ(Time(p, r.own), Duration(r.skill, 1, 2));
            if (mastery > 0) {
                const double e = Number("skillGetEffect", 613, mastery, 2);
                EXPECT_NEAR(BuffValue(p, r.first), per * e, 1e-9);
                EXPECT_NEAR(BuffValue(p, r.second), per * e, 1e-9);
            } else {
                EXPECT_EQ(Columns(p), 1);
            }
            EXPECT_EQ(Calls("warlockAddSoul"), std::vector<std::string>{"warlockAddSoul(2, -4)"});
            EXPECT_EQ(Queues(S::snd_soul_sacrifice, 100), r.skill == 610);
        }
    }
}

TEST_F(SkillsBuffCasesTest, HealthSacrificesHurtTheCasterAsNoAttack)
{
    CObjectInstance* p = Player(0);
    Var(p, I::maxhp) = 1000;
    Var(p, I::hp) = 1000;
    Var(p, I::evasion) = 100;
    qvx::Seam_Reset();
    Cast(p, 678, 0);
    EXPECT_LT(Num(p, I::hp), 1000);
    EXPECT_EQ(Calls("passiveMasochismTrigger"), std::vector<std::string>{"passiveMasochismTrigger(0)"});
    EXPECT_EQ(Calls("warlockAddSoul"), std::vector<std::string>{"warlockAddSoul(0, 1)"});

    CObjectInstance* q = Player(1);
    Var(q, I::maxhp) = 1000;
    Var(q, I::hp) = 1000;
    Cast(q, 679, 1);
    EXPECT_LT(Num(q, I::hp), 1000);
    EXPECT_NEAR(BuffValue(q, 205), CallScript("skillGetProc", {679, 1, 1}).AsReal().d, 1e-9);
}

TEST_F(SkillsBuffCasesTest, RitualsShortenTheCursesAndReadyTheCompanions)
{
    CObjectInstance* p = Player(1);
    const double curses[] = {614, 618, 622, 150, 647, 651, 655, 659, 712, 715, 719, 720, 725};
    for (const double c : curses) CallScript("skillSetCooldown", {1, c, 5000});
    CallScript("skillSetCooldown", {1, 613, 5000});
    Cast(p, 663, 0);   // asked for the receiving player 1
    const double cut = CallScript("skillGetValue", {663, 1, 0, 1}).AsReal().d * 60;
    ASSERT_GT(cut, 0);
    for (const double c : curses) EXPECT_EQ(Cooldown(1, c), 5000 - cut) << c;
    EXPECT_EQ(Cooldown(1, 613), 5000);
    EXPECT_TRUE(Queues(S::snd_ritual, 60));

    for (const double c : {629.0, 630.0, 175.0, 694.0}) CallScript("skillSetCooldown", {1, c, 700});
    Cast(p, 664, 0);
    for (const double c : {629.0, 630.0, 175.0, 694.0}) EXPECT_EQ(Cooldown(1, c), 0) << c;
    EXPECT_EQ(Builtin(p, qvx::B::alarm, 7).AsReal().d, 1);
}

TEST_F(SkillsBuffCasesTest, DragonWithinAddsRageToTheReceivingPlayer)
{
    CObjectInstance* p = Player(3);
    qvx::Seam_Reset();
    Cast(p, 423, 0);
    EXPECT_EQ(Calls("berserkerAddRage"), std::vector<std::string>{"berserkerAddRage(3, 20)"});
}

TEST_F(SkillsBuffCasesTest, RaiseDeadSummonsAsManySkeletonsAsItsValue)
{
    CObjectInstance* p = Player(0);
    Points(0, 733, 3);
    ClearSounds();
    Cast(p, 733, 0);
    const double count = std::trunc(CallScript("skillGetValue", {733, 3, 0, 0}).AsReal().d);
    ASSERT_GE(count, 1);
    EXPECT_EQ(BuffValue(p, 219), 3);
    const double made = CallBuiltin("instance_number", {qvx::ids::object::obj_pet_rd_archer}).AsReal().d +
                        CallBuiltin("instance_number", {qvx::ids::object::obj_pet_rd_warrior}).AsReal().d;
    EXPECT_EQ(made, count);
    EXPECT_TRUE(Queues(S::snd_skeleton_spot, 60));
    EXPECT_TRUE(Queues(S::snd_reaper, 60));
}
