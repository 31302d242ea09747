// The skill number getters: a player's level of a skill, the definition
// accessors, prerequisites, mana cost, damage, effect, range, value,
// duration, proc chance, group factor, slot and the small skill tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/ActorsCombatFixture.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

namespace G = qvx::G;
namespace I = qvx::I;

class SkillsGetTest : public ActorsCombatTest {
protected:
    void SetUp() override
    {
        ActorsCombatTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        IndexSkills();
    }

    double Num(const char* script, qvx::Args args) { return CallScript(script, args).AsReal().d; }
    void Points(int p, double skill, double points, double bonus = -1)
    {
        CallBuiltin("ds_map_set", {Global(G::playertalents).At(p), skill, points});
        if (bonus >= 0) CallBuiltin("ds_map_set", {Global(G::playerbonustalents).At(p), skill, bonus});
    }
    void Power(int p, double power, double strength)
    {
        CallScript("playerGrantPower", {p, power, strength});
    }
};

struct SSkillsGetCase {
    const char* script;
    double args[4];
    int argc;
    double expected;
};

// Evaluates each row with its argument count and compares within 1e-9.
#define SKILLSGET_CHECK_ROWS(rows)                                                                    \
    for (const SSkillsGetCase& r : rows) {                                                            \
        qvx::Value result;                                                                            \
        switch (r.argc) {                                                                             \
        case 1: result = CallScript(r.script, {r.args[0]}); break;                                    \
        case 2: result = CallScript(r.script, {r.args[0], r.args[1]}); break;                         \
        case 3: result = CallScript(r.script, {r.args[0], r.args[1], r.args[2]}); break;              \
        default: result = CallScript(r.script, {r.args[0], r.args[1], r.args[2], r.args[3]}); break;  \
        }                                                                                             \
        EXPECT_NEAR(result.AsReal().d, r.expected, 1e-9)                                              \
            << r.script << "(" << r.args[0] << ", " << r.args[1] << ", " << r.args[2] << ")";        \
    }

TEST_F(SkillsGetTest, LevelAddsPointsAndBonusAndAnswersOneForNoPlayer)
{
    Points(0, 17, 3, 2);
    Points(2, 17, 4);
    CallBuiltin("ds_map_set", {Global(G::playerbonustalents).At(1), 17, 2});
    const SSkillsGetCase rows[] = {
        {"skillGetLevel", {-1, 17}, 2, 1},   {"skillGetLevel", {-1, -5}, 2, 1},  {"skillGetLevel", {0, -5}, 2, 0},
        {"skillGetLevel", {0, 17}, 2, 5},    {"skillGetLevel", {1, 17}, 2, 2},   {"skillGetLevel", {3, 17}, 2, 0},
        {"skillGetLevel", {2.9, 17}, 2, 4},  {"skillGetLevel", {-0.5, 17}, 2, 1}, {"skillGetLevel", {0, 17.5}, 2, 0},
        {"skillGetBaseLevel", {0, 17}, 2, 3}, {"skillGetBaseLevel", {1, 17}, 2, 0}, {"skillGetBaseLevel", {-1, 17}, 2, 0},
        {"spellGetLevel", {-1, 17}, 2, 0},   {"spellGetLevel", {0, 17}, 2, 5},   {"spellGetLevel", {2, 17}, 2, 4},
    };
    SKILLSGET_CHECK_ROWS(rows);
    // A skill without points has no level for the skill objects, bonus or not.
    EXPECT_TRUE(CallScript("spellGetLevel", {1, 17}).IsUndefined());
}

TEST_F(SkillsGetTest, AccessorsReadTheDefinitionWithTheirFallbacks)
{
    const SSkillsGetCase rows[] = {
        {"skillGetMaxRank", {800}, 1, 3},      {"skillGetMaxRank", {-1}, 1, 3},     {"skillGetElement", {-1}, 1, 0},
        {"skillGetElement", {800}, 1, 0},      {"skillGetHitsound", {-1}, 1, 23},   {"skillGetType", {-4}, 1, 1},
        {"skillGetType", {100080}, 1, 1},      {"skillIsPassive", {100080}, 1, 1},  {"skillIsBuff", {100080}, 1, 0},
        {"skillIsAura", {100080}, 1, 0},       {"skillGetGroup", {100080}, 1, 0},   {"skillIsBuff", {55}, 1, 1},
        {"skillIsBuff", {662}, 1, 1},          {"skillIsAura", {17}, 1, 1},         {"skillIsAura", {300}, 1, 0},
        {"skillGetRanged", {202}, 1, 1},       {"skillGetRanged", {200}, 1, 0},     {"skillGetObject", {-1}, 1, 0},
        {"skillGetHitsound", {200}, 1, qvx::ids::sound::snd_hit_sword},
        {"skillGetID", {qvx::ids::object::spell_pool_of_corruption}, 1, 155},
        {"skillGetBaseSkill", {4, 1}, 2, 748}, {"skillGetBaseSkill", {4, 3}, 2, 182}, {"skillGetBaseSkill", {0, 0}, 2, -4},
        {"skillGetBaseSkill", {1, 4}, 2, -4},  {"skillGetBaseSkill", {2.7, 0.2}, 2, 380},
        {"skillGetCompanion", {118}, 1, qvx::ids::object::obj_pet_spiderling},
        {"skillGetCompanion", {184}, 1, qvx::ids::object::obj_pet_wraith}, {"skillGetCompanion", {119}, 1, -4},
        {"skillIsBase", {241}, 1, 1},          {"skillIsBase", {100001}, 1, 1},     {"skillIsBase", {100002}, 1, 0},
        {"skillIsBase", {0}, 1, 0},            {"skillIsBleed", {355}, 1, 1},       {"skillIsBleed", {356}, 1, 0},
        {"arrowGetElementSprite", {1}, 1, qvx::ids::sprite::spr_arrow},
        {"arrowGetElementSprite", {2}, 1, qvx::ids::sprite::spr_arrow_ice},
        {"elementGetHitsound", {6}, 1, 23},    {"elementGetHitsound", {99}, 1, 23}, {"elementGetHitsound", {-4}, 1, 23},
        {"elementGetHitsound", {5.9}, 1, 20},  {"elementGetHitsound", {-0.5}, 1, 23}, {"elementGetHitsound", {3}, 1, 17},
    };
    SKILLSGET_CHECK_ROWS(rows);
    EXPECT_EQ(CallScript("skillGetChanneled", {1}), CallScript("skillGetGroup", {1}));
    EXPECT_EQ(CallScript("skillGetNextLevelText", {1, 0}), CallScript("skillGetNextLevelText", {1, 7}));
    EXPECT_EQ(std::string(CallScript("skillGetName", {200}).Text()), "Strike");
}

TEST_F(SkillsGetTest, AnObjectNoSkillUsesIsLoggedAndGivesNoSkill)
{
    StartLog();
    CObjectInstance* asker = Actor();
    EXPECT_EQ(CallScript("skillGetID", {qvx::ids::object::obj_pet_pixie}, asker).AsReal().d, -4);
    const std::vector<std::string> log = LogMessages();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "CASTING UNKNOWN SKILL USING OBJECT obj_pet_pixie");
}

TEST_F(SkillsGetTest, PrerequisitesAreAnAnyOfListOfUpToFiveEntries)
{
    const Value req = Global(G::skillRequired);
    CallBuiltin("ds_map_clear", {req});
    CallBuiltin("ds_map_set", {req, "900_0", 10});
    CallBuiltin("ds_map_set", {req, "900_2", 11});
    CallBuiltin("ds_map_set", {req, "901_5", 12});
    EXPECT_EQ(Num("skillHasRequired", {0, 901}), 1);   // no entry 0: free to learn
    EXPECT_EQ(Num("skillHasRequired", {0, 900}), 0);
    Points(0, 11, 1);                                    // the entry after the gap counts
    EXPECT_EQ(Num("skillHasRequired", {0, 900}), 1);
    EXPECT_EQ(Num("skillHasRequired", {1, 900}), 0);
}

TEST_F(SkillsGetTest, ManaCostFollowsTheCurveAndItsReductions)
{
    for (const auto& [level, cost] : {std::pair{0, 15}, {1, 16}, {10, 28}, {50, 138}, {99, 393}, {100, 400}})
        EXPECT_EQ(Num("skillGetCost", {3, level, 0}), cost) << level;
    EXPECT_EQ(Num("skillGetCost", {100005, 50, 0}), 0);
    // An unused column holding a flat cost: ties go to the even number.
    int col = 799;
    while (col > 0 && CallBuiltin("ds_grid_get", {Global(G::skillIndex), col, 0}).IsString()) --col;
    const auto flat = [&](double cost) {
        CallBuiltin("ds_grid_set", {Global(G::skillIndex), col, 3, cost});
        CallBuiltin("ds_grid_set", {Global(G::skillIndex), col, 4, cost});
    };
    SetStat(1, 61, 0.5);
    flat(25);
    EXPECT_EQ(Num("skillGetCost", {col, 0, 1}), 12);
    flat(27);
    EXPECT_EQ(Num("skillGetCost", {col, 0, 1}), 14);
    // A Warlock's class reduction at no points in it: 67 -> 54; with 0.1 more, 47.
    Global(G::playerclass).SetAt(2, 4);
    flat(67);
    EXPECT_EQ(Num("skillGetCost", {col, 0, 2}), 54);
    SetStat(2, 61, 0.1);
    EXPECT_EQ(Num("skillGetCost", {col, 0, 2}), 47);
    // A passive's effect of 1 or more makes its skills free; power 1063 Leap.
    Points(0, 45, 3);
    EXPECT_EQ(Num("skillGetCost", {1, 50, 0}), 0);
    Power(0, 1063, 1);
    EXPECT_EQ(Num("skillGetCost", {54, 50, 0}), 0);
}

TEST_F(SkillsGetTest, DamageFormulasAndTheCasterSteps)
{
    const SSkillsGetCase rows[] = {
        {"skillGetDamage", {1, 1, -1}, 3, 1.6},     {"skillGetDamage", {1, 0, -1}, 3, 1.45},
        {"skillGetDamage", {2, 1, -1}, 3, 1.5},     {"skillGetDamage", {1000, 1, -1}, 3, 1.5},
        {"skillGetDamage", {100001, 3, 0}, 3, 1.5}, {"skillGetDamage", {17.9, 2, -1}, 3, 0.16},
        {"skillGetDamage", {-0.5, 2, -1}, 3, 1.5},  {"skillGetDamage", {100003, 5, 0}, 3, 0.1},
        {"skillGetDamage", {664, 0, 0}, 3, 0},      {"skillGetDamage", {664, 1, 0}, 3, 0.14},
        {"skillGetDamage", {22, 7, -1}, 3, 0.5},    {"skillGetDamage", {510, 0, -1}, 3, 0},
        {"skillGetDamage", {241, 4, -1}, 3, 0.01},  {"skillGetDamage", {81, 1, -1}, 3, 0.4},
        {"skillGetTypeDamage", {10, -1}, 2, 1},     {"skillGetTypeDamage", {13, 0}, 2, 1},
        {"skillGetTypeDamage", {18, 0}, 2, 1},      {"skillGetTypeDamage", {25, 0}, 2, 1},
    };
    SKILLSGET_CHECK_ROWS(rows);
    SetStat(0, 70, 1.3);
    SetStat(0, 72, 0.8);
    SetStat(0, 64, 1.5);
    EXPECT_NEAR(Num("skillGetTypeDamage", {10, 0}), 1.3, 1e-12);
    EXPECT_NEAR(Num("skillGetTypeDamage", {12.8, 0}), 0.8, 1e-12);
    EXPECT_EQ(Num("skillGetTypeDamage", {10, -0.5}), 1);
    // Razor Tips bleeds: 0.8 x stat 64 (it has no damage group).
    EXPECT_NEAR(Num("skillGetDamage", {510, 2, 0}), 1.2, 1e-9);
}

TEST_F(SkillsGetTest, ChargedBladeBoostsOneSwordEvaluationAndIsConsumed)
{
    CObjectInstance* hero = Player(0);
    SetStat(0, 70, 1);
    SetStat(0, 72, 1);
    const double group = Num("skillGetGroup", {1});
    ASSERT_EQ(group, 11);   // Shield Slam is a Shield skill: find a Sword one
    double sword = -1;
    for (int id = 1; id < 749 && sword < 0; ++id)
        if (Num("skillGetGroup", {id}) == 10 && Num("skillIsBuff", {id}) == 0 && Num("skillIsAura", {id}) == 0 &&
            Num("skillGetDamage", {id, 1, -1}) != 1.5)
            sword = id;
    ASSERT_GT(sword, 0);
    const double plain = Num("skillGetDamage", {sword, 1, -1});
    PutBuff(hero, 119, 0.5);
    PutBuff(hero, 112, 0.5);
    EXPECT_NEAR(Num("skillGetDamage", {sword, 1, 0}), plain * 1.5, 1e-9);
    EXPECT_EQ(CallScript("hasBuff", {112}, hero).AsReal().d, 0);
    EXPECT_EQ(CallScript("hasBuff", {119}, hero).AsReal().d, 1);   // a Magic boost stays
    EXPECT_NEAR(Num("skillGetDamage", {sword, 1, 0}), plain, 1e-9);
}

TEST_F(SkillsGetTest, EffectValuesByFormAndByMasteryPosition)
{
    const SSkillsGetCase rows[] = {
        {"skillGetEffect", {249, 1, -1}, 3, 0.6},     {"skillGetEffect", {249, 2, -1}, 3, 0.8},
        {"skillGetEffect", {118, 0, -1}, 3, 0.35},    {"skillGetEffect", {316, 0, -1}, 3, 10},
        {"skillGetEffect", {39, 0, -1}, 3, 0},        {"skillGetEffect", {39, 2, -1}, 3, 0.16},
        {"skillGetEffect", {39, 3, -1}, 3, 0.19},     {"skillGetEffect", {45, 1, -1}, 3, 0.334},
        {"skillGetEffect", {48, 2, -1}, 3, 0.668},    {"skillGetEffect", {47, 5, -1}, 3, 1},
        {"skillGetEffect", {5, 2, -1}, 3, 3},         {"skillGetEffect", {5, 3, -1}, 3, 4},
        {"skillGetEffect", {504, 0, -1}, 3, 0},       {"skillGetEffect", {504, 3, -1}, 3, 0.07},
        {"skillGetEffect", {17, 1, 0}, 3, 0.07},      {"skillGetEffect", {678, 1, -1}, 3, 0.15},
        {"skillGetEffect", {678, 5, -1}, 3, -0.05},   {"skillGetEffect", {679, 1, -1}, 3, 0.17},
        {"skillGetEffect", {17.9, 1, 0}, 3, 0.07},    {"skillGetEffect", {3, 5, 0}, 3, 0},
        {"skillGetEffect", {749, 5, 0}, 3, 0},        {"skillGetEffect", {100000, 5, 0}, 3, 0},
        {"skillGetEffect", {100281, 5, 0}, 3, 0},     {"skillGetEffect", {538, 2, -1}, 3, 0.5},
        {"skillGetEffect", {262, 1, -1}, 3, 0.21},    {"skillGetEffect", {100001, 10, -1}, 3, 0.1},
        {"skillGetEffect", {100001, -3, -1}, 3, 0},   {"skillGetEffect", {100041, 20, -1}, 3, 0.06},
        {"skillGetEffect", {100131, 1, -1}, 3, 0.003}, {"skillGetEffect", {100010, 5, -1}, 3, 0.15},
        {"skillGetEffect", {100010, 7, -1}, 3, 0.21}, {"skillGetEffect", {100194, 10, -1}, 3, 1},
        {"skillGetEffect", {100166, 2, -1}, 3, 0.15}, {"skillGetEffect", {100012, -2, -1}, 3, -0.02},
        {"skillGetEffect", {100264, 9, -1}, 3, 0},    {"skillGetEffect", {100046, 15, -1}, 3, 0.45},
        {"skillGetEffect", {100280, 10, -1}, 3, 0.2}, {"skillGetEffect", {100012.7, 1, -1}, 3, 0.01},
    };
    SKILLSGET_CHECK_ROWS(rows);
    // Bloom reads Blossom at the caster's level; Flare and Soul Toxin the
    // caster's instance.
    Points(0, 100166, 2);
    EXPECT_NEAR(Num("skillGetEffect", {119, 3, 0}), 0.069, 1e-12);
    CObjectInstance* hero = Player(0);
    PutBuff(hero, 123);
    Power(0, 1304, 1);
    EXPECT_NEAR(Num("skillGetEffect", {262, 1, 0}), 0.8, 1e-12);
    const double toxin = Num("skillGetEffect", {746, 2, 0});
    PutBuff(hero, 82);
    EXPECT_NEAR(Num("skillGetEffect", {746, 2, 0}), toxin * 2, 1e-12);
}

TEST_F(SkillsGetTest, RangesScaleWithReachAndShouts)
{
    const SSkillsGetCase rows[] = {
        {"skillGetRange", {1, 5, -1}, 3, 0},       {"skillGetRange", {3.9, 5, -1}, 3, 6.5},
        {"skillGetRange", {3, 5, -1}, 3, 6.5},     {"skillGetRange", {-0.5, 5, -1}, 3, 0},
        {"skillGetRange", {80, 10, -1, 0}, 4, 10}, {"skillGetRange", {80, 10, -1, 1}, 4, 6},
        {"skillGetRange", {80, 10, -1, 2}, 4, 0},  {"skillGetRange", {80, 10, -1}, 3, 10},
        {"skillGetRange", {457, 0, -1}, 3, 0},     {"skillGetRange", {457, 2, -1}, 3, 2},
        {"skillGetRange", {537, 0, -1}, 3, 2.1},   {"skillGetRange", {74, 9, -1}, 3, 1.5},
    };
    SKILLSGET_CHECK_ROWS(rows);
    SetStat(0, 68, 1.25);
    EXPECT_NEAR(Num("skillGetRange", {9, 5, 0}), 5, 1e-12);
    SetStat(0, 68, 1);
    // Shout: Frigid Roar with Deafening Voice and Voice of the Dragons.
    ASSERT_EQ(Num("skillGetGroup", {456}), 16);
    Points(0, 416, 5);   // 0.02 x 5 + 0.05 = 0.15
    EXPECT_NEAR(Num("skillGetRange", {456, 5, 0}), 6 * 1.15, 1e-12);
    CObjectInstance* hero = Player(0);
    PutBuff(hero, 147);
    EXPECT_NEAR(Num("skillGetRange", {456, 5, 0}), 6 * (1.15 + 0.25), 1e-12);
    PutBuff(hero, 78);
    EXPECT_NEAR(Num("skillGetRange", {537, 0, 0}), 2.1 * 1.5, 1e-12);
}

TEST_F(SkillsGetTest, ValuesByFormula)
{
    const SSkillsGetCase rows[] = {
        {"skillGetValue", {5.9, 5, 0}, 3, 7},        {"skillGetValue", {428, 5, 0}, 3, 6},
        {"skillGetValue", {428, 15, 0}, 3, 10},      {"skillGetValue", {82, 0, 0}, 3, 0},
        {"skillGetValue", {82, 1, 0}, 3, 5},         {"skillGetValue", {82, 1e-11, 0}, 3, 0},
        {"skillGetValue", {0, 5, 10}, 3, 0},         {"skillGetValue", {100001, 3, 20, 0}, 4, 0},
        {"skillGetValue", {-5, 1, 1}, 3, 0},         {"skillGetValue", {166, 1, 1}, 3, 0},
        {"skillGetValue", {5, 0, 0}, 3, 4},          {"skillGetValue", {5, 10, 0}, 3, 10},
        {"skillGetValue", {16, 3, 0}, 3, 5},         {"skillGetValue", {20, 5, 0}, 3, 4},
        {"skillGetValue", {580, 3, 0}, 3, 2.5},      {"skillGetValue", {44, 3, 50}, 3, 55},
        {"skillGetValue", {734, 1, 50}, 3, 74},      {"skillGetValue", {698, 1, 50}, 3, 155},
        {"skillGetValue", {698, 5, 100}, 3, 1200},   {"skillGetValue", {699, 1, 50}, 3, 162},
        {"skillGetValue", {669, 1, 50}, 3, 113},     {"skillGetValue", {24, 1, 50}, 3, 48},
        {"skillGetValue", {8, 0, 50}, 3, 3 * 1.11},         {"skillGetValue", {81, 1, 0}, 3, 2},
        {"skillGetValue", {81, 3.5, 0}, 3, 3.5},     {"skillGetValue", {739, 4, 0}, 3, 5},
        {"skillGetValue", {674, 4, 0}, 3, 5},        {"skillGetValue", {364, 1, 0}, 3, 21},
        {"skillGetValue", {414, 1, 0}, 3, 2},        {"skillGetValue", {607, 1, 0}, 3, 10},
        {"skillGetValue", {629, 4, 0}, 3, 2},        {"skillGetValue", {394, 5, 0}, 3, -1},
        {"skillGetValue", {100065, 3, 0}, 3, 90},    {"skillGetValue", {100002, 3, 0}, 3, 12},
        {"skillGetValue", {100264, 4, 0}, 3, 4},     {"skillGetValue", {100062, 7, 0}, 3, 70},
    };
    SKILLSGET_CHECK_ROWS(rows);
    // Reprisal is not gated: its curve is 3 at character level 50, times the
    // aura factor, which a caller without a player reads at level 1 (1.11).
    // Zombie counts one more per Horde's VALUE of souls held.
    Points(0, 631, 1);   // Horde's VALUE 4
    SetStat(0, 103, 9);
    EXPECT_EQ(Num("skillGetValue", {629, 4, 0, 0}), 2 + 2);
}

TEST_F(SkillsGetTest, DurationsAndTheEffectDurationStat)
{
    const SSkillsGetCase rows[] = {
        {"skillGetDuration", {2, 1, -1}, 3, 300},     {"skillGetDuration", {8, 3, -1}, 3, 300},
        {"skillGetDuration", {8, 0, -1}, 3, 210},     {"skillGetDuration", {520, 2.5, -1}, 3, 195},
        {"skillGetDuration", {491, 0, -1}, 3, 0},     {"skillGetDuration", {491, 1, -1}, 3, 192},
        {"skillGetDuration", {321, 1, -1}, 3, 300},   {"skillGetDuration", {321, 2, -1}, 3, 324},
        {"skillGetDuration", {156, 1, -1}, 3, 240},   {"skillGetDuration", {17.9, 0, -1}, 3, 210},
        {"skillGetDuration", {-3, 1, -1}, 3, 1},      {"skillGetDuration", {740, 1, -1}, 3, 1},
        {"skillGetDuration", {100001, 1, -1}, 3, 1},
    };
    SKILLSGET_CHECK_ROWS(rows);
    SetStat(0, 30, 0.25);
    EXPECT_EQ(Num("skillGetDuration", {2, 1, 0}), 375);
    SetStat(0, 30, 1.5);
    EXPECT_EQ(Num("skillGetDuration", {740, 1, 0}), 2);
}

TEST_F(SkillsGetTest, ProcChancesAndTheUntouchedResultOfAnUnlistedId)
{
    const SSkillsGetCase rows[] = {
        {"skillGetProc", {21.9, 3}, 2, 16},   {"skillGetProc", {239, 1}, 2, 25.25}, {"skillGetProc", {158, 2}, 2, 47},
        {"skillGetProc", {414, 0}, 2, 0},     {"skillGetProc", {349, 0}, 2, 0},     {"skillGetProc", {106, 0}, 2, 1},
        {"skillGetProc", {575, 4}, 2, 120},   {"skillGetProc", {692, 4}, 2, 125},   {"skillGetProc", {10, 1}, 2, 8},
        {"skillGetProc", {10, 3}, 2, 25},     {"skillGetProc", {10, 5}, 2, 42},     {"skillGetProc", {285, 3, 0}, 3, 5},
        {"skillGetProc", {410, 0, 0}, 3, 0},
    };
    SKILLSGET_CHECK_ROWS(rows);
    CObjectInstance* hero = Player(0);
    PutBuff(hero, 145);
    EXPECT_EQ(Num("skillGetProc", {410, 0, 0}), 100);
    Power(1, 1324, 1);
    EXPECT_EQ(Num("skillGetProc", {361, 0, 1}), 100);
    // An unlisted id leaves the result as the caller passed it.
    qvx::Value result(77.0);
    ScriptValue* args[2];
    qvx::Value a0(-0.5), a1(1.0);
    args[0] = a0.Raw();
    args[1] = a1.Raw();
    qvx_Script_skillGetProc(nullptr, nullptr, result.Raw(), 2, args);
    EXPECT_EQ(result.AsReal().d, 77);
}

TEST_F(SkillsGetTest, SlotAndActorDamageAndHitSounds)
{
    const double slots[] = {12, 5, 7, 5, 30, 2};
    for (int i = 0; i < 6; ++i) Global(G::playerspells).SetAt(1, i, slots[i]);
    const SSkillsGetCase rows[] = {
        {"skillGetSlot", {1, 5}, 2, 1}, {"skillGetSlot", {1, 30}, 2, 4}, {"skillGetSlot", {1.9, 2}, 2, 5},
        {"skillGetSlot", {1, 99}, 2, 0}, {"skillGetSlot", {1, 7.5}, 2, 0},
    };
    SKILLSGET_CHECK_ROWS(rows);

    CObjectInstance* monster = Actor();
    Var(monster, I::dmg) = 20;
    SetMapEntry(monster, 40, 50);
    const double id = Builtin(monster, qvx::B::id).AsReal().d;
    EXPECT_EQ(Num("actorGetDamage", {id, 1}), 30);
    EXPECT_EQ(Num("actorGetDamage", {id, 2}), 20);
    EXPECT_EQ(Num("actorGetDamage", {id, 99}), 20);
    EXPECT_EQ(Num("actorGetDamage", {id, -4}), 20);
    EXPECT_EQ(Num("spellGetHitsound", {id}), 23);

    CObjectInstance* hero = Player(0);
    Var(hero, I::dmg) = 100;
    SetStat(0, 40, 0.2);
    EXPECT_NEAR(Num("actorGetDamage", {Builtin(hero, qvx::B::id), 1}), 120, 1e-9);
    EXPECT_NEAR(Num("actorGetDamage", {Builtin(hero, qvx::B::id), -4}), 100, 1e-9);

    CObjectInstance* spell = Make("spell_strike");
    Var(spell, I::hitsound) = 26;
    EXPECT_EQ(Num("spellGetHitsound", {Builtin(spell, qvx::B::id)}), 26);
}
