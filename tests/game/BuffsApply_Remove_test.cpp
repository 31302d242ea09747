// Reading an actor's buffs, ending them early, what their end undoes, and
// the immunities.
#include "game/BuffsApplyFixture.h"

namespace I = qvx::I;
namespace G = qvx::G;
namespace B = qvx::B;
namespace S = qvx::ids::sound;

TEST_F(BuffsApplyTest, QueriesOfAnAbsentBuffAndIdsThatDifferByAHair)
{
    CObjectInstance* m = Actor();
    EXPECT_EQ(Ask(m, "hasBuff", 2002), 0);
    for (const char* reader : {"sourceBuff", "timeBuff", "valueBuff", "stackBuff"})
        EXPECT_EQ(Ask(m, reader, 2002), -4) << reader;
    EXPECT_EQ(Ask(m, "buffGetTotal", 2002), 0);

    // The presence test and the readers agree on what matches.
    PutBuff(m, 2002, 6, 4);
    EXPECT_EQ(Ask(m, "hasBuff", 2002.0000001), 0);
    EXPECT_EQ(Ask(m, "valueBuff", 2002.0000001), -4);
    EXPECT_EQ(Ask(m, "hasBuff", 2002.00000000001), 1);
    EXPECT_EQ(Ask(m, "valueBuff", 2002.00000000001), 6);
    EXPECT_EQ(CallScript("hasBuff", {"2002"}, m).AsReal().d, 0);    // a text never matches
    EXPECT_EQ(CallScript("stackBuff", {"2002"}, m).AsReal().d, -4);

    CObjectInstance* bush = Actor("obj_elven_bush");
    PutBuff(bush, 7, 3);
    EXPECT_EQ(Ask(bush, "hasBuff", 7), 0);
    EXPECT_EQ(Ask(bush, "buffGetTotal", 7), 0);
}

TEST_F(BuffsApplyTest, RemovingAnIdTakesTheLowerColumnAndAsksAPlayerForARecalculation)
{
    CObjectInstance* p = Player(1);
    PutBuff(p, 91, 10, 5);
    PutBuff(p, 91, 20, 6);
    Global(G::statrecalc).SetAt(1, 0);
    EXPECT_EQ(Ask(p, "buffRemove", 91), 1);    // "Frenzy" asks a rebuild when it ends
    EXPECT_EQ(Row(p, 0, 0), 0);
    EXPECT_EQ(Ask(p, "hasBuff", 91), 1);
    EXPECT_EQ(Ask(p, "sourceBuff", 91), 6);
    EXPECT_EQ(Recalc(1), 1);
    EXPECT_EQ(Ask(p, "buffRemove", 91), 1);
    EXPECT_EQ(Ask(p, "hasBuff", 91), 0);

    // An absent id, and id 0 (free columns are never matched).
    Global(G::statrecalc).SetAt(1, 0);
    EXPECT_EQ(Ask(p, "buffRemove", 91), 0);
    EXPECT_EQ(Ask(p, "buffRemove", 0), 0);
    EXPECT_EQ(Recalc(1), 0);

    // On a monster the buff goes and nothing is asked of the players.
    CObjectInstance* m = Actor();
    Var(m, I::ID) = 1;
    PutBuff(m, 91);
    EXPECT_EQ(Ask(m, "buffRemove", 91), 1);
    EXPECT_EQ(Recalc(1), 0);
}

TEST_F(BuffsApplyTest, RemovalBySourceAndOfPassivesClearsRowsZeroToThree)
{
    CObjectInstance* p = Player(0);
    const double shrine = 100078362;
    PutBuff(p, 35, 0.2, shrine, 7200);     // column 0
    PutBuff(p, 35, 0.3, 2, 300);           // column 1
    PutBuff(p, 2007, 1, shrine, 7200);     // column 2
    SetRow(p, 2, 4, 3);
    Var(p, I::flee) = 1;
    CallScript("buffRemoveAllFromSource", {shrine}, p);
    EXPECT_EQ(Row(p, 0, 0), 0);
    EXPECT_EQ(Row(p, 2, 0), 0);
    EXPECT_EQ(Row(p, 2, 1), 0);
    EXPECT_EQ(Row(p, 2, 4), 3);    // the stack count stays behind
    EXPECT_EQ(Num(p, I::flee), 0);
    EXPECT_EQ(Ask(p, "sourceBuff", 35), 2);

    // Source 0 takes the buffs applied without a source, never a free column.
    SetRow(p, 5, 3, 9);    // a leftover in a free column
    PutBuff(p, 1030, 1, 0);
    CallScript("buffRemoveAllFromSource", {0}, p);
    EXPECT_EQ(Ask(p, "hasBuff", 1030), 0);
    EXPECT_EQ(Row(p, 5, 3), 9);
    EXPECT_EQ(Ask(p, "hasBuff", 35), 1);

    // Passive-skill buffs go from every column, later ones included.
    CObjectInstance* q = Player(1);
    for (int n = 0; n < 20; ++n) PutBuff(q, 400 + n);
    PutBuff(q, 1029);        // column 20
    PutBuff(q, 1999.5);
    PutBuff(q, 999);
    PutBuff(q, 2000);
    CallScript("buffPassiveRemoveAll", {}, q);
    EXPECT_EQ(Row(q, 20, 0), 0);
    EXPECT_EQ(Row(q, 21, 0), 0);
    EXPECT_EQ(Ask(q, "hasBuff", 999), 1);
    EXPECT_EQ(Ask(q, "hasBuff", 2000), 1);
    EXPECT_EQ(Ask(q, "hasBuff", 419), 1);
}

TEST_F(BuffsApplyTest, FadingAndClearingRunTheEndEffects)
{
    CObjectInstance* m = Actor();
    SetBuiltin(m, B::image_alpha, 0.2);
    Var(m, I::def_alpha) = 0.9;
    const int invisible = PutBuff(m, 2);
    SetRow(m, invisible, 5, 8);
    SetRow(m, invisible, 6, 8);
    CallScript("buffFade", {invisible}, m);
    EXPECT_NEAR(Builtin(m, B::image_alpha).AsReal().d, 0.9, 1e-6);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Row(m, invisible, r), 0) << r;
    EXPECT_EQ(Row(m, invisible, 5), 8);    // the tick rows stay
    SetBuiltin(m, B::image_alpha, 0.2);
    CallScript("buffFade", {invisible}, m);    // a free column: no end effect
    EXPECT_NEAR(Builtin(m, B::image_alpha).AsReal().d, 0.2, 1e-6);

    // Grace takes Forbearance with it and breaks its own shield only.
    ClearSounds();
    const int grace = PutBuff(m, 125, 300);
    PutBuff(m, 126, 0.1);
    CObjectInstance* mine = Make("effect_barrier");
    Var(mine, I::papi) = m->id;
    Var(mine, I::spellpapi) = 125;
    CObjectInstance* otherShield = Make("effect_barrier");
    Var(otherShield, I::papi) = m->id;
    Var(otherShield, I::spellpapi) = 173;
    CObjectInstance* barrier = Make("spell_barrier");
    Var(barrier, I::papi) = m->id;
    CallScript("buffFade", {grace}, m);
    EXPECT_EQ(Ask(m, "hasBuff", 126), 0);
    EXPECT_FALSE(Exists(mine));
    EXPECT_TRUE(Exists(otherShield));
    EXPECT_TRUE(Queues(S::snd_dark_blessing3, 70));
    // Fading Forbearance alone leaves Grace.
    PutBuff(m, 125, 300);
    const int forbearance = PutBuff(m, 126, 0.1);
    CallScript("buffFade", {forbearance}, m);
    EXPECT_EQ(Ask(m, "hasBuff", 125), 1);

    // Clearing the grid ends everything, the barrier's buff among it.
    PutBuff(m, 10, 0.2);
    PutBuff(m, 173, 50);
    CallScript("buffClearAll", {}, m);
    EXPECT_EQ(Ask(m, "hasBuff", 125), 0);
    EXPECT_FALSE(Exists(otherShield));
    EXPECT_FALSE(Exists(barrier));
    CObjectInstance* bush = Actor("obj_elven_bush");
    PutBuff(bush, 7);
    CallScript("buffClearAll", {}, bush);
    EXPECT_EQ(Row(bush, 0, 0), 7);

    // The end of the soul thief's buff gives its Warlock a soul back.
    CObjectInstance* p = Player(2);
    CallScript("buffEffectClear", {221.4}, p);
    EXPECT_EQ(Calls("warlockAddSoul"), std::vector<std::string>{"warlockAddSoul(2, 1)"});
}

TEST_F(BuffsApplyTest, TheFrozenVeilEndsInAFrostBurstOnlyWithDeathsBreath)
{
    // An open floor: the sight lines cross no wall.
    Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {20, 20});
    CallBuiltin("ds_grid_clear", {Global(G::DUNGEON), 1});
    CObjectInstance* p = Player(0, 100, 100);
    CObjectInstance* near = Actor("monster", 135, 100);
    Actor("monster", 136, 100);    // exactly at the radius
    CallScript("buffEffectClear", {203}, p);
    EXPECT_EQ(FrontParticles(), 0);
    EXPECT_TRUE(Calls("passiveBoneChillTrigger").empty());

    // Death's Breath at level 2 reaches 5 m; Reach 0.4 makes it 36 pixels.
    Global(G::playertalents).SetAt(0, CallBuiltin("ds_map_create"));
    Global(G::playerbonustalents).SetAt(0, CallBuiltin("ds_map_create"));
    CallBuiltin("ds_map_set", {Global(G::playertalents).At(0), 676, 2});
    CallBuiltin("ds_map_set", {Global(G::playerstats).At(0), 68, 0.4});
    ClearSounds();
    CallScript("buffEffectClear", {203}, p);
    EXPECT_TRUE(Queues(S::snd_icicle_shatter, 70));
    EXPECT_EQ(FrontParticles(), 30);   // one ring of frost
    EXPECT_EQ(Calls("passiveBoneChillTrigger"),
              std::vector<std::string>{"passiveBoneChillTrigger(0, " + std::to_string(p->id) + ", " +
                                       std::to_string(near->id) + ")"});
}

TEST_F(BuffsApplyTest, ImmunitiesFollowTheWholeId)
{
    CObjectInstance* m = Actor();
    qvx::Seam_Reset();
    for (const double id : {2000.0, 2000.7, 2013.0, 2011.0, 2018.0, 2014.0})
        EXPECT_EQ(Ask(m, "buffCheckImmunity", id), 0) << id;
    PutBuff(m, 1065);
    PutBuff(m, 169);
    for (const double id : {2000.0, 2000.7, 2013.0, 2011.0}) EXPECT_EQ(Ask(m, "buffCheckImmunity", id), 1) << id;
    EXPECT_EQ(Ask(m, "buffCheckImmunity", 2019), 0);
    // The Sturdy and the Boss mods each refuse the stun and the 2018 debuff.
    EXPECT_EQ(Ask(m, "buffCheckImmunity", 2018), 0);
    for (const double mod : {12.0, 26.0}) {
        CObjectInstance* strong = Actor();
        Var(strong, I::myMod).SetAt(0, mod);
        EXPECT_EQ(Ask(strong, "buffCheckImmunity", 2018), 1) << mod;
        EXPECT_EQ(Ask(strong, "buffCheckImmunity", 2035), 1) << mod;
    }
}
