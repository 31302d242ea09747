// The set-up pass of the skill effects: the talent numbers each skill family
// copies onto a new cast, the proc rolls, the consecrated ground, Kick and
// the Ritual of Perforation.
#include <initializer_list>
#include <utility>

#include "game/SkillsEffectsSetUpFixture.h"

namespace I = qvx::I;
namespace B = qvx::B;

namespace {

// A family whose case copies the player's level of one talent.
struct SkillsEffectsSetUpCopy {
    int cls;
    double ids[3];
    double talent;
    I::InstanceSlot slot;
    bool rule;    // without the effects flag: maximum rank times superspells
};

const SkillsEffectsSetUpCopy kSkillsEffectsSetUpCopies[] = {
    {1, {13, 306, 307}, 243, I::electrified, true},
    {1, {25, 319, 320}, 271, I::charred, false},
    {1, {30, 321, 322}, 270, I::moltensteel, false},
    {2, {52, 369, 370}, 352, I::bruised, false},
    {2, {74, 427, 428}, 421, I::fissure, false},
    {2, {78, 434, 435}, 436, I::burn, true},
    {2, {80, 430, 431}, 432, I::magma, true},
    {3, {103, 490, 491}, 492, I::exposed, false},
    {3, {114, 523, 524}, 525, I::leech, false},
    {3, {116, 527, 528}, 530, I::symb, false},
    {3, {130, 560, 561}, 563, I::lightningburns, false},
    {3, {162, 587, 588}, 590, I::shivers, false},
    {3, {518, 519, 520}, 522, I::dazed, false},
    {3, {555, 556, 557}, 558, I::thunderstruck, false},
    {4, {171, 682, 683}, 684, I::torment, false},
    {4, {616, 617, 618}, 620, I::misery, false},
};

// A family whose case writes numbers derived from its talents' levels.
struct SkillsEffectsSetUpDerived {
    int cls;
    double ids[3];
    std::initializer_list<std::pair<double, double>> levels;    // talent, points
    std::initializer_list<std::pair<I::InstanceSlot, double>> expect;
};

} // namespace

TEST_F(SkillsEffectsSetUpTest, EachFamilyCopiesItsTalentLevelOntoTheCast)
{
    Var(caster, I::superspells) = 0.5;
    for (const SkillsEffectsSetUpCopy& row : kSkillsEffectsSetUpCopies) {
        SCOPED_TRACE(row.talent);
        Class(row.cls);
        Points(0, row.talent, 2);
        Bonus(0, row.talent, 1);
        SkillRow(row.talent, 9, 3);
        for (double id : row.ids) {
            CObjectInstance* skill = Cast(id);
            ASSERT_NE(skill, nullptr);
            EXPECT_EQ(Stat(skill, row.slot), 3) << id;
        }
        // Without the effects flag: the maximum rank times superspells, or
        // nothing at all.
        CObjectInstance* skill = Create("spell_monster_meteor", 200, 160);
        Var(skill, row.slot) = -7;
        Effects(skill, row.ids[1], 0);
        EXPECT_EQ(Stat(skill, row.slot), row.rule ? 1.5 : -7);
        // Without points the level 0 is written all the same.
        Points(0, row.talent, 0);
        Bonus(0, row.talent, 0);
        skill = Create("spell_monster_meteor", 200, 160);
        Var(skill, row.slot) = -7;
        Effects(skill, row.ids[2]);
        EXPECT_EQ(Stat(skill, row.slot), 0);
    }
}

TEST_F(SkillsEffectsSetUpTest, DerivedNumbersFollowTheTalentLevels)
{
    const SkillsEffectsSetUpDerived rows[] = {
        {1, {31, 326, 327}, {{265, 2}}, {{I::stunchance, 8}, {I::stundur, 150}}},
        {1, {31, 326, 327}, {{265, 0}}, {{I::stunchance, 0}, {I::stundur, 90}}},
        {3, {107, 494, 495}, {{496, 2}}, {{I::disorient, 2}, {I::slowam, 0.4}, {I::slowtime, 300}}},
        {3, {107, 494, 495}, {{496, 0}}, {{I::disorient, 0}, {I::slowam, 0}, {I::slowtime, 300}}},
        {3, {123, 551, 552}, {{554, 3}}, {{I::shock, 3}, {I::shockproc, 25}}},
        {3, {123, 551, 552}, {{554, 0}}, {{I::shock, 0}, {I::shockproc, 10}}},
        {4, {151, 621, 622}, {{624, 0}}, {{I::sickly, 0}, {I::slowam, 0}, {I::slowtime, 300}}},
        {4, {151, 621, 622}, {{624, 1}}, {{I::sickly, 1}, {I::slowam, 0.4}, {I::slowtime, 300}}},
        {4, {177, 686, 687}, {{689, 2}}, {{I::devastation, 2}, {I::slowam, 0.5}, {I::slowtime, 300}}},
        {4, {166, 658, 659}, {{660, 3}}, {{I::anguish, 25}, {I::stundur, 180}}},
        {4, {166, 658, 659}, {{660, 0}}, {{I::anguish, 0}, {I::stundur, 180}}},
        {4, {714, 715, 716}, {{717, 1}, {718, 1}}, {{I::weakened, 1}, {I::reap, 30}}},
        {4, {160, 654, 655}, {{657, 2}}, {{I::brittlebones, 2}}},
    };
    for (const SkillsEffectsSetUpDerived& row : rows) {
        SCOPED_TRACE(row.ids[0]);
        Class(row.cls);
        for (const auto& [talent, points] : row.levels) Points(0, talent, points);
        for (double id : row.ids) {
            CObjectInstance* skill = Cast(id);
            ASSERT_NE(skill, nullptr);
            for (const auto& [slot, value] : row.expect) EXPECT_DOUBLE_EQ(Stat(skill, slot), value) << id;
            // Without the effects flag these families get nothing.
            skill = Create("spell_monster_meteor", 200, 160);
            for (const auto& [slot, value] : row.expect) Var(skill, slot) = -7;
            Effects(skill, id, 0);
            for (const auto& [slot, value] : row.expect) EXPECT_EQ(Stat(skill, slot), -7) << id;
        }
    }
    // Effect Duration stretches every duration written.
    PlayerStat(0, 30, 0.5);
    Class(4);
    EXPECT_EQ(Stat(Cast(166), I::stundur), 270);
    EXPECT_EQ(Stat(Cast(177), I::slowtime), 450);
}

TEST_F(SkillsEffectsSetUpTest, ShieldThrowCarriesBladedShieldsBleed)
{
    Class(1);
    Points(0, 239, 3);
    PlayerStat(0, 64, 1);
    for (double id : {5.0, 297.0, 298.0}) {
        CObjectInstance* skill = Cast(id);
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(Stat(skill, I::bleedstack), 1);
        EXPECT_EQ(Stat(skill, I::bleedproc), 35);
        EXPECT_DOUBLE_EQ(Stat(skill, I::bleeddmg), 0.25);
        EXPECT_EQ(Stat(skill, I::bleeddur), 180);
    }
    // The bleed scales with stat 64; without points it still has its base.
    PlayerStat(0, 64, 0);
    EXPECT_EQ(Stat(Cast(5), I::bleeddmg), 0);
    Points(0, 239, 0);
    CObjectInstance* bare = Cast(5);
    EXPECT_EQ(Stat(bare, I::bleedproc), 15);
    EXPECT_EQ(Stat(bare, I::bleedstack), 1);
    // Without the effects flag: the maximum rank times superspells, and no
    // stat 64.
    SkillRow(239, 9, 3);
    Var(caster, I::superspells) = 1;
    CObjectInstance* monster = Create("spell_monster_meteor", 200, 160);
    Effects(monster, 5, 0);
    EXPECT_EQ(Stat(monster, I::bleedproc), 35);
    EXPECT_DOUBLE_EQ(Stat(monster, I::bleeddmg), 0.25);
    // The set's item power lets the bleeds stack without limit.
    CallScript("playerGrantPower", {0, 1321, 1});
    EXPECT_EQ(Stat(Cast(298), I::bleedstack), 99999);
}

TEST_F(SkillsEffectsSetUpTest, BoulderAndShatteringPunchTakeBleedStunAndShards)
{
    Class(2);
    Points(0, 363, 1);
    Points(0, 365, 1);
    CObjectInstance* boulder = Cast(376);
    ASSERT_NE(boulder, nullptr);
    EXPECT_EQ(Stat(boulder, I::bleeddmg), CallScript("skillGetDamage", {363, 1, 0}).AsReal().d);
    EXPECT_EQ(Stat(boulder, I::bleeddur), 300);
    EXPECT_EQ(Stat(boulder, I::stunproc), 15);
    EXPECT_EQ(Stat(boulder, I::stundur), 120);

    Points(0, 469, 2);
    Points(0, 468, 1);
    CObjectInstance* punch = Cast(466);
    ASSERT_NE(punch, nullptr);
    EXPECT_EQ(Stat(punch, I::bleeddmg), CallScript("skillGetDamage", {469, 2, 0}).AsReal().d);
    EXPECT_EQ(Stat(punch, I::bleeddur), 300);
    EXPECT_EQ(Stat(punch, I::shatter), 1);
    EXPECT_EQ(Stat(punch, I::shatterdmg),
              CallScript("spellCalculateOutput", {468, caster->id, 1, 1, 2}).AsReal().d);
    EXPECT_EQ(Stat(punch, I::shards), 2);

    // Without the effects flag both take the maximum rank times superspells.
    SkillRowAll(9, 3);
    Var(caster, I::superspells) = 0.5;
    CObjectInstance* monster = Create("spell_monster_meteor", 200, 160);
    Effects(monster, 87, 0);
    EXPECT_EQ(Stat(monster, I::shatter), 1.5);
    monster = Create("spell_monster_meteor", 200, 160);
    Effects(monster, 375, 0);
    EXPECT_EQ(Stat(monster, I::stunproc), CallScript("skillGetProc", {365, 1.5, 0}).AsReal().d);
}

TEST_F(SkillsEffectsSetUpTest, ImpactFrostBurnBoneSplintersAndTheirOutputs)
{
    PlayerStat(0, 68, 1);
    Class(2);
    for (double level : {1.0, 2.0, 3.0}) {
        Points(0, 457, level);
        Points(0, 458, level);
        CObjectInstance* roll = Cast(455);
        ASSERT_NE(roll, nullptr);
        EXPECT_EQ(Stat(roll, I::knockstr), 18 + 9 * level);
        EXPECT_EQ(Stat(roll, I::chilled), level);
    }
    Class(3);
    Points(0, 586, 2);
    CObjectInstance* ice = Cast(584);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(Stat(ice, I::frostburn), CallScript("spellCalculateOutput", {586, caster->id, 1, 2, 2}).AsReal().d);
    EXPECT_EQ(Stat(ice, I::frostburndur), CallScript("skillGetDuration", {586, 2, 0}).AsReal().d);
    Class(4);
    Points(0, 726, 1);
    CObjectInstance* bones = Cast(724);
    ASSERT_NE(bones, nullptr);
    EXPECT_EQ(Stat(bones, I::bonesplinters), 1);
    EXPECT_EQ(Stat(bones, I::bleeddmg), CallScript("spellCalculateOutput", {726, caster->id, 1, 1, 6}).AsReal().d);
    EXPECT_EQ(Stat(bones, I::bleeddur), 180);
}

TEST_F(SkillsEffectsSetUpTest, ProcRollsDrawFirstAndSucceedBelowTheirChance)
{
    struct Roll {
        int cls;
        double id, talent, level, chance;
        bool alarm;    // a second cast; otherwise the cooldown is reset
    };
    const Roll rolls[] = {
        {1, 308, 244, 1, 15, false},    // Lightning Rod: a cooldown of a step
        {1, 36, 275, 1, 15, true},      // Flash
        {1, 333, 275, 3, 25, true},
        {3, 487, 488, 1, 21, true},     // Quickdraw
        {3, 101, 488, 3, 35, true},
        {4, 655, 656, 3, 35, true},     // Doublecast
        {4, 690, 693, 1, 12, false},    // Armageddon: no cooldown left
    };
    for (const Roll& r : rolls) {
        SCOPED_TRACE(r.id);
        Class(r.cls);
        Points(0, r.talent, r.level);
        for (double draw : {r.chance - 1, r.chance}) {
            CallScript("skillSetCooldown", {0, r.id, 500});
            NextDraw(draw);
            CObjectInstance* skill = Cast(r.id);
            ASSERT_NE(skill, nullptr);
            const bool procs = draw < r.chance;
            if (r.alarm) {
                EXPECT_EQ(Alarm(skill, 1), procs ? 15 : -1) << draw;
            } else {
                const double left = r.id == 308 ? 1 : 0;
                EXPECT_EQ(Cooldown(0, r.id), procs ? left : 500) << draw;
            }
        }
        // An unlearned talent draws nothing (the cast rolls always draw).
        Points(0, r.talent, 0);
        if (r.id == 690) continue;
        Seed();
        Cast(r.id);
        EXPECT_TRUE(Untouched());
    }
}

TEST_F(SkillsEffectsSetUpTest, HolyHammerGrantsShimmerAndInfernoAddsSouls)
{
    Class(1);
    Points(0, 276, 1);
    Cast(332);
    EXPECT_EQ(CallScript("hasBuff", {130}, caster).AsReal().d, 1);
    EXPECT_EQ(CallScript("sourceBuff", {130}, caster).AsReal().d, 0);
    EXPECT_EQ(CallScript("timeBuff", {130}, caster).AsReal().d,
              CallScript("skillGetDuration", {276, 1, 0}).AsReal().d);
    EXPECT_EQ(CallScript("valueBuff", {130}, caster).AsReal().d,
              CallScript("skillGetValue", {276, 1, 10, 0}).AsReal().d);

    // Hell Caller at 3 adds a soul on every cast; the cast rolls draw twice
    // also without points.
    Class(4);
    Points(0, 692, 3);
    Mark();
    Cast(173);
    Cast(691);
    EXPECT_EQ(Calls("warlockAddSoul"), (std::vector<std::string>{"warlockAddSoul(0, 1)", "warlockAddSoul(0, 1)"}));
    Points(0, 692, 0);
    Mark();
    CallBuiltin("random_set_seed", {77});
    CallBuiltin("irandom", {99});
    CallBuiltin("irandom", {99});
    const double third = CallBuiltin("irandom", {99}).AsReal().d;
    CallBuiltin("random_set_seed", {77});
    Cast(690);
    EXPECT_TRUE(Calls("warlockAddSoul").empty());
    EXPECT_EQ(CallBuiltin("irandom", {99}).AsReal().d, third);
}

TEST_F(SkillsEffectsSetUpTest, ConsecrationLeavesAHealingGroundAtTheCaster)
{
    Class(1);
    Points(0, 283, 2);
    const double before = Instances("o_consecration");
    Cast(42);
    EXPECT_EQ(Instances("o_consecration"), before);    // Holy Ground alone makes none

    Bonus(0, 282, 1);
    Cast(340);
    ASSERT_EQ(Instances("o_consecration"), before + 1);
    CObjectInstance* ground = Newest("o_consecration");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(X(ground), X(caster));
    EXPECT_EQ(Y(ground), Y(caster));
    EXPECT_EQ(Stat(ground, I::level), 1);
    EXPECT_DOUBLE_EQ(Stat(ground, I::heal), 0.03);
    EXPECT_EQ(Stat(ground, I::holyground), 2);
    EXPECT_EQ(Alarm(ground, 0), 240);
    EXPECT_EQ(Stat(ground, I::papi), caster->id);
    EXPECT_EQ(Stat(ground, I::tar), 5);
    EXPECT_EQ(Stat(ground, I::range), 72);

    Cast(341);
    EXPECT_EQ(Instances("o_consecration"), before + 2);
    CObjectInstance* skill = Create("spell_monster_meteor", 200, 160);
    Effects(skill, 42, 0);
    EXPECT_EQ(Instances("o_consecration"), before + 2);
}

TEST_F(SkillsEffectsSetUpTest, KickPushesTheFoesCloseInFrontWhateverTheFlag)
{
    Class(3);
    PlayerStat(0, 68, 1);
    CObjectInstance* close = Enemy(220, 160);
    CObjectInstance* far = Enemy(240, 160);
    ASSERT_NE(far, nullptr);
    Sounds();
    Cast(100);
    EXPECT_EQ(Stat(close, I::knockback), 0);    // no point in Kick
    EXPECT_TRUE(Sounds().empty());

    Points(0, 483, 1);
    CObjectInstance* skill = Create("spell_monster_meteor", 200, 160);
    Put(skill, B::direction, 0);
    Effects(skill, 481, 0);
    EXPECT_EQ(Stat(close, I::knockback), 1);
    EXPECT_EQ(Stat(close, I::knockdir), 0);
    EXPECT_EQ(Stat(close, I::knockdist), CallScript("skillGetRange", {483, 1, 0, 0}).AsReal().d * 18);
    EXPECT_EQ(Stat(far, I::knockback), 0);
    EXPECT_EQ(Sounds(), (std::vector<std::pair<int, int>>{{22, 50}}));
}

TEST_F(SkillsEffectsSetUpTest, TheRitualReachesTheFrostSpearsWhileItsBuffLasts)
{
    Class(4);
    PlayerStat(0, 68, 1);
    Points(0, 662, 5);
    CObjectInstance* skill = Create("spell_monster_meteor", 200, 160);
    Var(skill, I::perforation) = -7;
    Effects(skill, 158);
    EXPECT_EQ(Stat(skill, I::perforation), -7);    // no ritual buff

    PutBuff(caster, 200);
    for (double id : {158.0, 649.0, 654.0, 658.0}) {
        CObjectInstance* spear = Cast(id);
        ASSERT_NE(spear, nullptr);
        EXPECT_EQ(Stat(spear, I::perforation), 5) << id;
        EXPECT_DOUBLE_EQ(Stat(spear, I::perfrange), 45) << id;
    }
    skill = Create("spell_monster_meteor", 200, 160);
    Var(skill, I::perforation) = -7;
    Effects(skill, 649, 0);
    EXPECT_EQ(Stat(skill, I::perforation), -7);
}
