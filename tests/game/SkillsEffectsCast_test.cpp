// The effect pass of the skill effects: the class-first dispatch, the own
// buffs of buff, form and ultimate skills, the talent buffs of every family,
// the cries around the caster and the Warlock's Soul rolls.
#include <string>

#include "game/SkillsEffectsCastFixture.h"

namespace G = qvx::G;
namespace I = qvx::I;

namespace {

// The high-resolution timer as a test sets it, in microseconds.
double g_SkillsEffectsCastTimer = 0;

void SkillsEffectsCastFake_get_timer(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, g_SkillsEffectsCastTimer);
}

} // namespace

class SkillsEffectsCastPassTest : public SkillsEffectsCastTest {
protected:
    void Reset(CObjectInstance* p)
    {
        CallBuiltin("ds_grid_clear", {Var(p, I::buff).Get(), 0});
        CallBuiltin("ds_map_clear", {Global(G::playertalents).At(0)});
    }
    // The health sacrifices and Souls added since the mark, in order.
    std::vector<std::string> SacrificesAndSouls() const
    {
        std::vector<std::string> out;
        for (const std::string& call : Calls(""))
            if (call.rfind("passiveMasochismTrigger(", 0) == 0 || call.rfind("warlockAddSoul(", 0) == 0)
                out.push_back(call);
        return out;
    }
};

TEST_F(SkillsEffectsCastPassTest, TheClassPicksTheCaseThenTheSkillId)
{
    CObjectInstance* p = Hero(1);
    ASSERT_NE(p, nullptr);
    // The skill's own effect shows as the buff it gives the caster, or, for
    // Cold Snap, which gives none, as its sound; 0: the case does not run.
    struct Row {
        int playerClass;
        double skill;
        double buff;
        int sound;
    };
    const int coldSnap = qvx::ids::sound::snd_cold_snap;
    const Row rows[] = {
        {1, 33, 54, 0},   {1, 343, 134, 0}, {1, 2, 9, 0},     {1, 292, 99, 0},  {2, 76, 5, 0},   {2, 420, 150, 0},
        {2, 480, 154, 0}, {3, 120, 78, 0},  {3, 599, 189, 0}, {3, 111, 176, 0}, {3, 580, 0, coldSnap},
        {4, 667, 87, 0},  {4, 734, 217, 0}, {4, 644, 2, 0},   {4, 679, 205, 0}, {3, 33, 0, 0},   {2, 2, 0, 0},
        {1, 383, 0, 0},   {1, 76, 0, 0},    {4, 120, 0, 0},   {0, 33, 0, 0},    {5, 33, 0, 0},   {1, 42, 0, 0},
        {2, 71, 0, 0},    {3, 101, 0, 0},   {4, 5, 0, 0},     {2, 580, 0, 0},
    };
    for (const Row& row : rows) {
        for (double flag : {1.0, 0.0}) {
            SCOPED_TRACE("class " + std::to_string(row.playerClass) + ", skill " + std::to_string(row.skill) +
                         ", flag " + std::to_string(flag));
            Reset(p);
            Sounds();
            RunPass(Pass::Effect, SkillOf(p), p, flag, row.skill, 0, row.playerClass);
            const std::vector<BuffColumn> buffs = Buffs(p);
            const std::vector<std::pair<int, int>> sounds = Sounds();
            if (row.buff != 0) {
                ASSERT_EQ(buffs.size(), 1u);
                EXPECT_EQ(buffs[0][0], row.buff);
            } else {
                EXPECT_TRUE(buffs.empty());
            }
            if (row.sound != 0) {
                EXPECT_EQ(sounds, (std::vector<std::pair<int, int>>{{row.sound, 50}}));
            } else if (row.buff == 0) {
                EXPECT_TRUE(sounds.empty());
            }
        }
    }
}

TEST_F(SkillsEffectsCastPassTest, EveryFamilysTalentGivesItsBuffToTheCaster)
{
    CObjectInstance* p = Hero(1);
    ASSERT_NE(p, nullptr);
    struct Row {
        int playerClass;
        double skill, talent, buff, source, scale;
        bool needsFlag;
    };
    const Row rows[] = {
        {1, 319, 272, 115, 272, 1, true},   {1, 326, 266, 122, 0, 1, true},     {1, 334, 278, 131, 0, 1, true},
        {2, 369, 358, 141, 0, 1, true},     {2, 373, 357, 142, 0, 1, true},     {2, 71, 389, 148, 0, 1, true},
        {2, 388, 389, 148, 0, 1, true},     {2, 395, 397, 88, 397, 1, true},    {2, 430, 433, 90, 433, 100, true},
        {2, 462, 464, 160, 464, 1, true},   {2, 384, 386, 90, 386, 100, true},  {3, 494, 497, 91, 0, 100, true},
        {3, 551, 553, 179, 553, 1, true},   {3, 560, 562, 178, 562, 1, true},   {3, 584, 585, 185, 585, 100, true},
        {3, 583, 585, 185, 585, 100, true}, {3, 591, 593, 184, 593, 1, true},   {4, 625, 627, 194, 627, 100, false},
        {4, 682, 685, 208, 685, 1, false},  {4, 724, 727, 215, 727, 1, false},  {4, 720, 722, 216, 722, 1, false},
        {4, 650, 653, 198, 653, 1, false},  {4, 651, 652, 197, 652, 100, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("skill " + std::to_string(row.skill));
        Global(G::playerclass).SetAt(0, row.playerClass);
        Reset(p);
        Cast(p, row.skill);
        EXPECT_TRUE(Buffs(p).empty()) << "no points, no buff";
        Points(0, row.talent, 2);
        Cast(p, row.skill, 0);
        EXPECT_EQ(Buffs(p).size(), row.needsFlag ? 0u : 1u);
        Reset(p);
        Points(0, row.talent, 2);
        Cast(p, row.skill);
        const std::vector<BuffColumn> buffs = Buffs(p);
        ASSERT_EQ(buffs.size(), 1u);
        EXPECT_EQ(buffs[0][0], row.buff);
        EXPECT_EQ(buffs[0][1], row.source);
        EXPECT_EQ(buffs[0][2], Duration(row.talent, 2));
        EXPECT_NEAR(buffs[0][3], Effect(row.talent, 2) * row.scale, 1e-9);
        // A recast refreshes the one column.
        Cast(p, row.skill);
        EXPECT_EQ(Buffs(p).size(), 1u);
    }
    // Winter Blast and Freezing Shot never give Floes.
    Global(G::playerclass).SetAt(0, 3);
    Reset(p);
    Points(0, 585, 3);
    Cast(p, 587);
    Cast(p, 588);
    EXPECT_TRUE(Buffs(p).empty());
}

TEST_F(SkillsEffectsCastPassTest, DancesGiveTheirOwnBuffThenBothShieldTalentsForTheDancesTime)
{
    CObjectInstance* p = Hero(1);
    ASSERT_NE(p, nullptr);
    Points(0, 292, 1);
    Points(0, 228, 2);
    Points(0, 227, 1);
    Cast(p, 292);
    const double time = Duration(292, 1);
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{
                            {99, 0, time, Effect(292, 1)}, {102, 0, time, Effect(228, 2)}, {101, 0, time, Effect(227, 1)}}));

    // Flag 0: the dance's own buff only.
    Reset(p);
    Points(0, 228, 2);
    Cast(p, 2, 0);
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{9, 0, Duration(2, 1), Effect(2, 1)}}));
}

TEST_F(SkillsEffectsCastPassTest, TemplarTalentsOfChargeMoltenShieldAndTaunt)
{
    CObjectInstance* p = Hero(1);
    ASSERT_NE(p, nullptr);
    // Pacing at 1: Haste 100 x effect (15), source 234.
    Points(0, 234, 1);
    Cast(p, 296);
    ASSERT_EQ(Buffs(p).size(), 1u);
    EXPECT_EQ(Buffs(p)[0][0], 90);
    EXPECT_EQ(Buffs(p)[0][1], 234);
    EXPECT_NEAR(Buffs(p)[0][3], 15, 1e-9);
    Reset(p);
    Points(0, 234, 1);
    Cast(p, 3, 0);
    EXPECT_TRUE(Buffs(p).empty());

    // Heated Shield waits for the next Magic skill: time -99.
    Reset(p);
    Points(0, 269, 1);
    Cast(p, 322);
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{119, 0, -99, Effect(269, 1)}}));

    // Both orb talents: Regeneration (source 249) first, then Frenzy.
    Reset(p);
    Points(0, 249, 1);
    Points(0, 250, 1);
    Cast(p, 314);
    const std::vector<BuffColumn> orbs = Buffs(p);
    ASSERT_EQ(orbs.size(), 2u);
    EXPECT_EQ(orbs[0], (BuffColumn{115, 249, Duration(249, 1), Effect(249, 1)}));
    EXPECT_EQ(orbs[1][0], 91);
    EXPECT_NEAR(orbs[1][3], 100 * Effect(250, 1), 1e-9);

    // Morale Boost reaches the allies closer to the skill instance than the
    // skill's range; one exactly at the range gets nothing.
    Reset(p);
    Points(0, 268, 1);
    const double range = CallScript("skillGetRange", {27, 0, 0}).AsReal().d * 18;
    ASSERT_GT(range, 0);
    CObjectInstance* near = Hero(1, 1, 160 + range / 2, 160);
    CObjectInstance* edge = Hero(1, 2, 160 + range, 160);
    ASSERT_NE(edge, nullptr);
    Cast(p, 27);
    for (CObjectInstance* ally : {p, near}) {
        ASSERT_EQ(Buffs(ally).size(), 1u);
        EXPECT_EQ(Buffs(ally)[0], (BuffColumn{118, 0, Duration(268, 1), Effect(268, 1)}));
    }
    EXPECT_TRUE(Buffs(edge).empty());
}

TEST_F(SkillsEffectsCastPassTest, ReloadedCutsTheRunningCooldowns)
{
    CObjectInstance* p = Hero(1);
    ASSERT_NE(p, nullptr);
    CallScript("skillSetCooldown", {0, 5, 100});
    Cast(p, 310);
    EXPECT_EQ(Cooldown(0, 5), 100);
    Points(0, 248, 1);
    Cast(p, 310, 0);
    EXPECT_EQ(Cooldown(0, 5), 100);
    Cast(p, 310);
    EXPECT_EQ(Cooldown(0, 5), std::max(1.0, std::round(100 * (1 - Effect(248, 1)))));
}

TEST_F(SkillsEffectsCastPassTest, DragonCryFrightensTheFoesInItsRadiusAndInspiresTheAllies)
{
    CObjectInstance* p = Hero(2);
    ASSERT_NE(p, nullptr);
    Points(0, 452, 1);
    const double range = CallScript("skillGetRange", {452, 1, 0, 0}).AsReal().d * 18;
    ASSERT_GT(range, 0);
    CObjectInstance* near = Enemy(160, 160 + range / 2);
    CObjectInstance* edge = Enemy(160, 160 + range);
    ASSERT_NE(edge, nullptr);
    Record({"part_particles_create_colour"});
    Sounds();
    Cast(p, 452, 0);
    EXPECT_EQ(Sounds(), (std::vector<std::pair<int, int>>{{qvx::ids::sound::snd_shout_5, 50}}));
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_NE(Recorded()[0].find(", 65535, 1)"), std::string::npos) << Recorded()[0];
    EXPECT_EQ(Num(near, I::flee), 1);
    EXPECT_EQ(Num(near, I::fleeTime), Duration(452, 1));
    EXPECT_NE(Num(edge, I::flee), 1);
    EXPECT_TRUE(Buffs(p).empty());

    // With Inspire the caster, an ally in the radius too, gets the pair.
    Points(0, 454, 1);
    Cast(p, 452);
    const BuffColumn restoration{114, 454, Duration(454, 1), Effect(454, 1)};
    BuffColumn regeneration = restoration;
    regeneration[0] = 115;
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{restoration, regeneration}));
    // One shout a cry.
    EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(SkillsEffectsCastPassTest, WarCryBuffsEveryAllyInRangeWithOneShout)
{
    CObjectInstance* p = Hero(2);
    ASSERT_NE(p, nullptr);
    const double range = CallScript("skillGetRange", {451, 1, 0, 0}).AsReal().d * 18;
    ASSERT_GT(range, 0);
    CObjectInstance* near = Hero(2, 1, 160 + range / 2, 160);
    CObjectInstance* far = Hero(2, 2, 160 + range + 1, 160);
    ASSERT_NE(far, nullptr);
    Points(0, 454, 2);
    Sounds();
    Cast(p, 451, 0);    // level 0 casts at level 1
    const std::vector<std::pair<int, int>> shout = Sounds();
    ASSERT_EQ(shout.size(), 1u);
    EXPECT_TRUE(shout[0].first == qvx::ids::sound::snd_shout_1 || shout[0].first == qvx::ids::sound::snd_shout_3 ||
                shout[0].first == qvx::ids::sound::snd_shout_4);
    // Each ally in range: the cry's own buff, then Inspire's two.
    for (CObjectInstance* ally : {p, near}) {
        const std::vector<BuffColumn> buffs = Buffs(ally);
        ASSERT_EQ(buffs.size(), 3u);
        EXPECT_EQ(buffs[0], (BuffColumn{153, 0, Duration(451, 1), Effect(451, 1)}));
        EXPECT_EQ(buffs[1], (BuffColumn{114, 454, Duration(454, 2), Effect(454, 2)}));
        EXPECT_EQ(buffs[2][0], 115);
    }
    EXPECT_TRUE(Buffs(far).empty());
}

TEST_F(SkillsEffectsCastPassTest, BerserkerRageAndThunderClaps)
{
    CObjectInstance* p = Hero(2);
    ASSERT_NE(p, nullptr);
    Mark();
    Cast(p, 434);
    EXPECT_EQ(Count("berserkerAddRage"), 0u);
    Points(0, 437, 1);
    Cast(p, 434);
    const double rage = CallScript("skillGetValue", {437, 1, 0, 0}).AsReal().d;
    const std::string text = CallBuiltin("string", {rage}).Text();
    EXPECT_EQ(Calls("berserkerAddRage"), std::vector<std::string>{"berserkerAddRage(0, " + text + ")"});

    // Blessing of The Skies: Regeneration; with the power also Thunder Claps.
    Points(0, 402, 1);
    Cast(p, 400);
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{115, 402, Duration(402, 1), Effect(402, 1)}}));
    Power(0, 1032, 20);
    Cast(p, 401);
    const std::vector<BuffColumn> buffs = Buffs(p);
    ASSERT_EQ(buffs.size(), 2u);
    EXPECT_EQ(buffs[1][0], 161);
    EXPECT_EQ(buffs[1][1], 0);
    EXPECT_EQ(buffs[1][2], Duration(402, 1));
    EXPECT_NEAR(buffs[1][3], 0.2, 1e-9);
}

TEST_F(SkillsEffectsCastPassTest, WardenOwnEffectsComeBeforeTheirTalents)
{
    CObjectInstance* p = Hero(3);
    ASSERT_NE(p, nullptr);
    // Flourish: Regeneration then Restoration, same time and value.
    Points(0, 529, 1);
    Cast(p, 527);
    const BuffColumn regeneration{115, 529, Duration(529, 1), Effect(529, 1)};
    BuffColumn restoration = regeneration;
    restoration[0] = 114;
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{regeneration, restoration}));

    // Elusive is always 1.
    Reset(p);
    Points(0, 548, 3);
    Cast(p, 546);
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{175, 0, Duration(546, 1), Effect(546, 1) * 100},
                                                 {177, 0, Duration(548, 3), 1}}));

    // Frost Ward after the skill's own effect; flag 0 stops after it.
    Reset(p);
    Points(0, 581, 1);
    Sounds();
    Cast(p, 580, 0);
    EXPECT_EQ(Sounds(), (std::vector<std::pair<int, int>>{{qvx::ids::sound::snd_cold_snap, 50}}));
    EXPECT_TRUE(Buffs(p).empty());
    Cast(p, 579);
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{183, 581, Duration(581, 1), Effect(581, 1)}}));
}

TEST_F(SkillsEffectsCastPassTest, SoulThiefStampsEachSuccessfulRollWithTheTime)
{
    CObjectInstance* p = Hero(4);
    ASSERT_NE(p, nullptr);
    Points(0, 646, 1);
    const double chance = Proc(646, 1);
    ASSERT_EQ(chance, 60);
    g_SkillsEffectsRoll = 60;    // a chance of 60 passes on rolls 0 to 59
    // Death Shroud's own buff: its level as the value.
    const BuffColumn shroud{2, 0, Duration(644, 1), 1};
    Cast(p, 644);
    EXPECT_EQ(Buffs(p), std::vector<BuffColumn>{shroud});
    Reset(p);
    Points(0, 646, 1);
    g_SkillsEffectsRoll = 59;
    Function_Replace("get_timer", SkillsEffectsCastFake_get_timer);
    g_SkillsEffectsCastTimer = 5000000;
    Cast(p, 644);
    Cast(p, 644);    // the same stamp refreshes its column
    g_SkillsEffectsCastTimer = 5250000;
    Cast(p, 644);
    // The stamp comes before the own buff, which a recast refreshes.
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{221, 5000, 15, 1}, shroud, {221, 5250, 15, 1}}));

    // Flicker comes first, whatever the flag.
    Reset(p);
    Points(0, 645, 1);
    g_SkillsEffectsRoll = 99;
    Cast(p, 643, 0);
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{199, 645, Duration(645, 1), Effect(645, 1)}}));
}

TEST_F(SkillsEffectsCastPassTest, SoulTrapRollsThirstySoulsBeforeItsOwnEffect)
{
    CObjectInstance* p = Hero(4);
    ASSERT_NE(p, nullptr);
    // The own effects of both sacrifice health (the Masochism trigger
    // follows); Soul Trap's then adds a Soul.
    const std::string sacrifice = "passiveMasochismTrigger(0)";
    const std::string soul = "warlockAddSoul(0, 1)";
    Sounds();
    Mark();
    Cast(p, 678);    // no points: a chance of 0 never passes
    EXPECT_EQ(Sounds(), (std::vector<std::pair<int, int>>{{qvx::ids::sound::snd_bloodrite, 70}}));
    EXPECT_EQ(SacrificesAndSouls(), (std::vector<std::string>{sacrifice, soul}));

    Points(0, 680, 2);
    const double chance = Proc(680, 2);
    ASSERT_GT(chance, 0);
    g_SkillsEffectsRoll = chance - 1;
    Mark();
    Cast(p, 678);
    EXPECT_EQ(SacrificesAndSouls(), (std::vector<std::string>{soul, sacrifice, soul}));
    Mark();
    Cast(p, 679, 0);
    EXPECT_EQ(SacrificesAndSouls(), (std::vector<std::string>{soul, sacrifice}));
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{205, 0, Duration(679, 1), Proc(679, 1)}}));

    // Cold Embrace is always worth 1.
    Reset(p);
    Points(0, 661, 3);
    Cast(p, 658);
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{202, 661, Duration(661, 3), 1}}));
}
