// skillApplyBuff: the level of the head, the dispatch on the whole part of
// the id, the aura sound of the ending, and every skill whose cast is one
// buff with its sounds.
#include "Files/Run/Run_Command.h"
#include "game/SkillsBuffFixture.h"

namespace I = qvx::I;
namespace G = qvx::G;
namespace S = qvx::ids::sound;

namespace {

// How a row's buff value is asked: E effect, D damage, e and d those
// times 100, L the level, 1 the constant.
struct SSkillsBuffFrameRow {
    int skill;
    int buff;
    char value;
    int source;
    int pulse;
    std::vector<std::pair<int, int>> sounds;   // in order, the aura sound last
    int particleColour = 0;                    // one war cry particle of this colour
};

constexpr std::pair<int, int> kAura{S::snd_aura, 50};

const SSkillsBuffFrameRow kSkillsBuffFrameRows[] = {
    {2, 9, 'E', 0, 0, {}},
    {8, 103, 'E', 0, 0, {kAura}},
    {17, 91, 'd', 0, 0, {kAura}},
    {29, 121, 'D', 0, 0, {kAura}},
    {33, 54, 'L', 0, 0, {}},
    {40, 127, 'D', 0, 0, {kAura}},
    {44, 49, 'L', 0, 0, {}},
    {55, 140, 'E', 0, 0, {kAura}},
    {77, 7, 'E', 0, 0, {}, 18175},
    {111, 176, 'E', 0, 0, {{S::snd_proc_haste, 50}}},
    {120, 78, 'L', 0, 0, {}},
    {129, 81, 'L', 0, 0, {{S::snd_thunder_big, 100}, {S::snd_tornado_loop, 100}}},
    {165, 46, 'E', 0, 0, {kAura}},
    {292, 99, 'E', 0, 0, {}},
    {293, 100, 'E', 0, 0, {}},
    {299, 104, 'E', 0, 0, {kAura}},
    {300, 105, 'E', 0, 0, {kAura}},
    {303, 106, 'L', 0, 0, {}},
    {304, 107, 'L', 0, 0, {}},
    {305, 108, 'L', 0, 0, {}},
    {312, 90, 'd', 0, 0, {kAura}},
    {325, 120, 'E', 0, 0, {kAura}},
    {328, 124, 'L', 0, 0, {}},
    {338, 129, 'D', 0, 0, {kAura}},
    {342, 133, 'L', 0, 0, {}},
    {367, 138, 'E', 0, 0, {{S::snd_shout_1, 50}}},
    {368, 139, 'E', 0, 0, {{S::snd_shout_1, 50}}},
    {371, 91, 'e', 371, 0, {kAura}},
    {378, 144, 'L', 0, 0, {{S::snd_shout_5, 50}, {S::snd_dragon_breath_1, 50}}},
    {379, 143, 'L', 0, 0, {{S::snd_shout_2, 50}, {S::snd_impact_rock_small, 50}}},
    {392, 91, 'e', 392, 0, {kAura}},
    {393, 47, 'D', 393, 0, {kAura}},
    {404, 145, 'L', 0, 0, {{S::snd_shout_3, 50}, {S::snd_dragon_breath_1, 50}}},
    {405, 146, 'L', 0, 0, {{S::snd_shout_1, 50}, {S::snd_thunder_big, 50}}},
    {406, 147, 'L', 0, 0, {{S::snd_shout_6, 50}, {S::snd_dragon_roar_1, 50}}},
    {419, 149, 'E', 0, 0, {{S::snd_shout_1, 50}}},
    {420, 150, 'E', 0, 0, {{S::snd_shout_1, 50}}},
    {438, 151, 'L', 0, 0, {{S::snd_dragon_roar_1, 50}}},
    {439, 152, 'L', 0, 0, {{S::snd_shout_5, 50}, {S::snd_dragon_roar_1, 50}}},
    {451, 153, 'E', 0, 0, {}, 8388736},
    {459, 157, 'D', 0, 0, {kAura}},
    {470, 156, 'L', 0, 0, {{S::snd_dragon_roar_1, 50}}},
    {480, 154, 'L', 0, 0, {{S::snd_shout_1, 50}, {S::snd_icicle_form, 50}}},
    {502, 163, 'L', 0, 0, {}},
    {503, 162, 'L', 0, 0, {{S::snd_hit_wind, 100}, {S::snd_proc_haste, 100}}},
    {533, 170, 'L', 0, 60, {}},
    {546, 175, 'e', 0, 0, {{S::snd_proc_haste, 50}}},
    {568, 180, 'L', 0, 30, {{S::snd_thunder_big, 100}}},
    {598, 190, 'L', 0, 60, {{S::snd_freeze, 100}, {S::snd_hit_frost, 100}}},
    {599, 189, 'L', 0, 30, {{S::snd_hit_wind, 100}, {S::snd_icicle_form, 100}}},
    {633, 82, 'L', 0, 30, {}},
    {634, 196, 'L', 0, 30, {}},
    {644, 2, 'L', 0, 0, {}},
    {662, 200, '1', 0, 0, {{S::snd_ritual, 60}}},
    {667, 87, 'L', 0, 0, {}},
    {668, 201, 'L', 0, 0, {}},
    {697, 209, 'L', 0, 15, {{S::snd_summondemon, 60}}},
    {732, 218, 'L', 0, 0, {{S::snd_reaper, 60}, {S::snd_screaming_skull, 60}}},
    {734, 217, 'L', 0, 0, {{S::snd_reaper, 60}, {S::snd_screaming_skull, 60}}},
};

} // namespace

TEST_F(SkillsBuffTest, EachOneBuffSkillGivesItsBuffWithItsValuePulseAndSounds)
{
    for (const SSkillsBuffFrameRow& r : kSkillsBuffFrameRows) {
        SCOPED_TRACE(r.skill);
        // The sound buffApply itself plays for the buff comes first here: no
        // row with such a buff has sounds before it.
        CObjectInstance* probe = Player(1, 300, 300);
        ClearSounds();
        Apply(probe, r.buff, r.source, 60, 1, 1, 1, 1, r.pulse);
        std::vector<std::pair<int, int>> sounds = Queued();
        sounds.insert(sounds.end(), r.sounds.begin(), r.sounds.end());
        Command_DestroyInstance(probe);

        CObjectInstance* p = Player(1, 300, 300);
        Points(1, r.skill, 2);
        ClearSounds();
        const double particles = GroundParticles();
        Cast(p, r.skill, 1);

        double value = 2;
        switch (r.value) {
        case 'E': value = Number("skillGetEffect", r.skill, 2, 1); break;
        case 'D': value = Number("skillGetDamage", r.skill, 2, 1); break;
        case 'e': value = Number("skillGetEffect", r.skill, 2, 1) * 100; break;
        case 'd': value = Number("skillGetDamage", r.skill, 2, 1) * 100; break;
        case '1': value = 1; break;
        default: break;
        }
        const int c = Column(p, r.buff, r.source);
        ASSERT_GE(c, 0);
        EXPECT_EQ(Columns(p), 1);
        EXPECT_NEAR(Row(p, c, 3), value, 1e-9);
        EXPECT_EQ(Row(p, c, 2), Duration(r.skill, 2, 1));
        EXPECT_EQ(Row(p, c, 4), 1);
        EXPECT_EQ(Row(p, c, 5), r.pulse);
        EXPECT_EQ(Row(p, c, 6), r.pulse);
        EXPECT_EQ(Queued(), sounds);
        EXPECT_EQ(GroundParticles() - particles, r.particleColour != 0 ? 1 : 0);
        Points(1, r.skill, 0);
    }
}

TEST_F(SkillsBuffTest, TheLevelIsTheMaximumRankForNoPlayerAndAtLeastOneForAPlayer)
{
    CObjectInstance* p = Player(0);
    Cast(p, 33, -1);   // Avatar of War stores the level
    EXPECT_EQ(BuffValue(p, 54), CallScript("skillGetMaxRank", {33}).AsReal().d);
    EXPECT_EQ(Time(p, 54), Duration(33, BuffValue(p, 54), -1));

    CObjectInstance* q = Player(0);
    Cast(q, 33, 0);    // no point in it
    EXPECT_EQ(BuffValue(q, 54), 1);
    Points(0, 33, 3);
    CObjectInstance* r = Player(0);
    Cast(r, 33, 0);
    EXPECT_EQ(BuffValue(r, 54), 3);

    // The whole part of the id picks the case; the level is asked for the
    // id as given, where no points lie.
    CObjectInstance* s = Player(0);
    Points(0, 2, 3);
    Cast(s, 2.9, 0);
    EXPECT_NEAR(BuffValue(s, 9), Number("skillGetEffect", 2, 1, 0), 1e-12);
}

TEST_F(SkillsBuffTest, AnIdWithoutACaseOnlySoundsForBuffAuraAndHeritageTypes)
{
    CObjectInstance* p = Player(0);
    const qvx::Value grid = Global(G::skillIndex);
    const double unused = 790;
    for (const double type : {2.0, 3.0, 18.0, 18.7, 0.0, 1.0, 5.0, 25.0}) {
        CallBuiltin("ds_grid_set", {grid, unused, 1, type});
        ClearSounds();
        Cast(p, unused, 0);
        const bool sounds = type == 2 || type == 3 || (type >= 18 && type < 19);
        const std::vector<std::pair<int, int>> expected = sounds ? std::vector<std::pair<int, int>>(1, kAura)
                                                                 : std::vector<std::pair<int, int>>();
        EXPECT_EQ(Queued(), expected) << type;
    }
    EXPECT_EQ(Columns(p), 0);
}

TEST_F(SkillsBuffTest, ARecastRefreshesTheValueKeepsTheLongerTimeAndNeverStacks)
{
    CObjectInstance* p = Player(0);
    Cast(p, 8, 0);
    const int c = Column(p, 103);
    ASSERT_GE(c, 0);
    SetRow(p, c, 2, 5);
    Points(0, 8, 3);
    Cast(p, 8, 0);
    EXPECT_NEAR(Row(p, c, 3), Number("skillGetEffect", 8, 3, 0), 1e-12);
    EXPECT_EQ(Row(p, c, 2), Duration(8, 3, 0));
    SetRow(p, c, 2, 99999);
    Points(0, 8, 1);
    Cast(p, 8, 0);
    EXPECT_NEAR(Row(p, c, 3), Number("skillGetEffect", 8, 1, 0), 1e-12);
    EXPECT_EQ(Row(p, c, 2), 99999);
    EXPECT_EQ(Row(p, c, 4), 1);
    EXPECT_EQ(Columns(p), 1);

    // Haste's Frenzy and Brawler's are two entries on one actor.
    Cast(p, 17, 0);
    Cast(p, 371, 0);
    Cast(p, 371, 0);
    EXPECT_GE(Column(p, 91, 0), 0);
    EXPECT_GE(Column(p, 91, 371), 0);
    EXPECT_EQ(Columns(p), 3);
}

TEST_F(SkillsBuffTest, AnAuraCastOnFourPlayersGivesEachItsOwnBuff)
{
    std::vector<CObjectInstance*> players;
    for (int n = 0; n < 4; ++n) players.push_back(Player(n, 100 + 40 * n, 100));
    Points(2, 299, 2);
    for (CObjectInstance* p : players) Cast(p, 299, 2);   // Bolster, cast by player 2
    for (CObjectInstance* p : players) EXPECT_NEAR(BuffValue(p, 104), Number("skillGetEffect", 299, 2, 2), 1e-12);
    // Four aura sounds in one step: the queue's three lists take three.
    const std::vector<std::pair<int, int>> three(3, kAura);
    EXPECT_EQ(Queued(), three);
}

TEST_F(SkillsBuffTest, LichFormChoosesThePlayersSpriteAgainUnderTheForm)
{
    CObjectInstance* p = Player(0);
    Var(p, I::class_) = 4;
    CallScript("playerSetAnimation", {0}, p);
    const double before = Builtin(p, qvx::B::sprite_index).AsReal().d;
    Cast(p, 668, 0);
    EXPECT_NE(Builtin(p, qvx::B::sprite_index).AsReal().d, before);
    const double under = Builtin(p, qvx::B::sprite_index).AsReal().d;
    CallScript("playerSetAnimation", {0}, p);
    EXPECT_EQ(Builtin(p, qvx::B::sprite_index).AsReal().d, under);
}
