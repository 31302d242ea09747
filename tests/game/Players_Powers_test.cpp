// Item powers and enchants of players: the power map, the trigger indexes
// and their walks, what one enchant does during a recalculation, the
// satellites, the standing power effects, the power hooks and triggers, and
// the enchant procs.
#include <algorithm>
#include <cmath>

#include "game/ActorsCombatFixture.h"
#include "game/scripts/players/Players.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class PlayersPowersTest : public ActorsCombatTest {
protected:
    void Grant(int player, double power, double strength) { CallScript("playerGrantPower", {player, power, strength}); }
    // A buff query (hasBuff, timeBuff, valueBuff...) on an actor.
    double Buff(CObjectInstance* actor, const char* query, double id)
    {
        return CallScript(query, {id}, actor).AsReal().d;
    }
    double Strength(double player, double power)
    {
        return CallScript("playerGetPowerStrength", {player, power}).AsReal().d;
    }
    double Has(double player, double power) { return CallScript("playerHasPower", {player, power}).AsReal().d; }
    void Trigger(CObjectInstance* caller, int player, double power, const Value& value)
    {
        RunAs(caller, caller, qvx_Script_playerPowerTrigger, {player, power, value});
    }
    double Stat(int player, double stat) { return CallScript("statGet", {player, stat}).AsReal().d; }
    // The stored value, a lock included (statGet reads a locked stat as 0).
    double Stored(int player, double stat)
    {
        return CallBuiltin("ds_map_find_value", {Global(G::playerstats).At(player), stat}).AsReal().d;
    }
    Value Grid(G::GlobalSlot index, int player) { return Global(index).At(player); }
    double Cell(const Value& grid, int c, int row)
    {
        return CallBuiltin("ds_grid_get", {grid, c, row}).AsReal().d;
    }
    // The entries of an index, in order, up to the first empty column.
    std::vector<std::pair<double, double>> Entries(G::GlobalSlot index, int player)
    {
        std::vector<std::pair<double, double>> out;
        const Value grid = Grid(index, player);
        for (int c = 0; c < 25 && Cell(grid, c, 0) != -4; ++c) out.emplace_back(Cell(grid, c, 0), Cell(grid, c, 1));
        return out;
    }
    // Sets the random seed so that the next irandom(bound) draws `draw`.
    void NextDraw(double bound, double draw)
    {
        for (int seed = 1; seed < 100000; ++seed) {
            CallBuiltin("random_set_seed", {seed});
            if (CallBuiltin("irandom", {bound}).AsReal().d != draw) continue;
            CallBuiltin("random_set_seed", {seed});
            return;
        }
        FAIL() << "no seed draws " << draw;
    }
    double Count(const char* object) { return CallBuiltin("instance_number", {ObjectIndex(object)}).AsReal().d; }
    CObjectInstance* First(const char* object)
    {
        return Instance(CallBuiltin("instance_find", {ObjectIndex(object), 0}));
    }
    void Proc(CObjectInstance* player, CObjectInstance* opponent, double enchant, double value)
    {
        RunAs(player, opponent, qvx_Script_playerEnchantProc,
              {Var(player, I::ID).Get(), opponent != nullptr ? opponent->id : -4, enchant, value});
    }
};

TEST_F(PlayersPowersTest, ThePowerMapHoldsAFlagAndAStrengthPerPower)
{
    Grant(0, 1395, 0.5);
    EXPECT_EQ(Has(0, 1395), 1);
    EXPECT_EQ(Strength(0, 1395), 0.5);
    const Value map = Global(G::playerPowerIndex).At(0);
    EXPECT_EQ(CallBuiltin("ds_map_size", {map}).AsReal().d, 2);
    EXPECT_TRUE(CallBuiltin("ds_map_exists", {map, "1395"}).IsTrue());
    EXPECT_TRUE(CallBuiltin("ds_map_exists", {map, "1395pow"}).IsTrue());

    Grant(0, 1003, 40);
    Grant(0, 1003, 25);
    EXPECT_EQ(Strength(0, 1003), 25);
    Grant(0, 1010, 0);
    EXPECT_EQ(Has(0, 1010), 1);
    EXPECT_EQ(Strength(0, 1010), 0);
    EXPECT_EQ(Has(0, 1001), 0);
    EXPECT_EQ(Strength(0, 1001), 0);

    // Outside players 0 to 3 nothing is held, and nothing is granted.
    for (double player : {-1.0, 4.0}) {
        EXPECT_EQ(Has(player, 1395), 0) << player;
        EXPECT_EQ(Strength(player, 1395), 0) << player;
    }
    Grant(4, 1002, 9);
    EXPECT_EQ(Has(0, 1002), 0);

    Grant(1, 1395, 0.5);
    CallScript("playerFlushPowers", {0});
    EXPECT_EQ(Has(0, 1395), 0);
    EXPECT_EQ(Strength(0, 1003), 0);
    EXPECT_EQ(Has(1, 1395), 1);
}

TEST_F(PlayersPowersTest, TriggerIndexesSumHurtEntriesAndHoldTwentyFive)
{
    CallScript("playerIndexEnchantHurt", {0, 76, 10});
    CallScript("playerIndexEnchantHurt", {0, 78, 4});
    CallScript("playerIndexEnchantHurt", {0, 76, 15});
    EXPECT_EQ(Entries(G::playerEnchantHurt, 0), (std::vector<std::pair<double, double>>{{76, 25}, {78, 4}}));
    CallScript("playerIndexEnchantKill", {0, 65, 3});
    CallScript("playerIndexEnchantKill", {0, 65, 4});
    EXPECT_EQ(Entries(G::playerEnchantKill, 0), (std::vector<std::pair<double, double>>{{65, 3}, {65, 4}}));
    for (int i = 0; i < 26; ++i) CallScript("playerIndexEnchantHit", {1, 58, i});
    const auto hits = Entries(G::playerEnchantHit, 1);
    ASSERT_EQ(hits.size(), 25u);
    EXPECT_EQ(hits.back().second, 24);
    EXPECT_TRUE(Entries(G::playerEnchantHit, 0).empty());

    CallScript("playerClearEnchantIndex", {0});
    for (G::GlobalSlot index : {G::playerEnchantHurt, G::playerEnchantKill})
        EXPECT_TRUE(Entries(index, 0).empty());
    EXPECT_EQ(Entries(G::playerEnchantHit, 1).size(), 25u);
}

TEST_F(PlayersPowersTest, WalksProcEveryEntryInOrderWithTheCallersInstances)
{
    CObjectInstance* p = Player(0);
    CObjectInstance* foe = Actor();
    // Hit enchants 530 (stun) and 548 (slow) at 100 % act on the struck foe.
    CallScript("playerIndexEnchantHit", {0, 530, 100});
    CallScript("playerIndexEnchantHit", {0, 548, 100});
    RunAs(p, foe, qvx_Script_playerCheckEnchantHit, {0, foe->id});
    EXPECT_EQ(Num(foe, I::stunned), 1);
    EXPECT_EQ(Num(foe, I::slowAm), 0.5);

    // The kill walk of a player number outside 0 to 3 does nothing.
    CallScript("playerIndexEnchantKill", {0, 67, 100});
    RunAs(p, foe, qvx_Script_playerCheckEnchantKill, {4, foe->id});
    RunAs(p, foe, qvx_Script_playerCheckEnchantKill, {-1, foe->id});
    EXPECT_EQ(Count("o_manadrop") + Count("o_healthdrop"), 0);
    RunAs(p, foe, qvx_Script_playerCheckEnchantKill, {0, foe->id});
    EXPECT_EQ(Count("o_manadrop") + Count("o_healthdrop"), 1);
}

TEST_F(PlayersPowersTest, AnEnchantAddsToStatsVariablesIndexesSatellitesBuffsOrPowers)
{
    CObjectInstance* p = Player(2);
    Var(p, I::mprpercentage) = 1;
    Var(p, I::maxhp) = 100;
    auto apply = [&](const Value& enchant, const Value& value, double position = 0, double slot = 0) {
        RunAs(p, p, qvx_Script_playerApplyEnchant, {enchant, value, position, slot});
    };
    apply(19, 5);
    EXPECT_EQ(Stat(2, 25), 5);
    apply(51, 25);
    EXPECT_DOUBLE_EQ(Stat(2, 59), 0.25);
    apply(25, 10);
    EXPECT_DOUBLE_EQ(Stat(2, 37), 0.1);
    EXPECT_DOUBLE_EQ(Stat(2, 38), 0.1);
    apply(47, 8);
    for (double stat : {39, 50, 51, 52, 53, 54, 57}) EXPECT_DOUBLE_EQ(Stat(2, stat), 0.08) << stat;
    apply(550, 20);
    EXPECT_DOUBLE_EQ(Num(p, I::mprpercentage), 1.2);
    apply(1, 40);
    EXPECT_EQ(Num(p, I::maxhp), 140);

    apply(78, 3);
    apply(507, 2);
    apply(78, 4);
    EXPECT_EQ(Entries(G::playerEnchantHurt, 2), (std::vector<std::pair<double, double>>{{78, 7}, {507, 2}}));
    apply(1069, 150);
    EXPECT_EQ(Entries(G::playerEnchantLow, 2), (std::vector<std::pair<double, double>>{{1069, 150}}));
    EXPECT_EQ(Has(2, 1069), 0);
    apply(1070, 180);
    EXPECT_EQ(Strength(2, 1070), 180);
    apply(1012, 1);
    apply(1012, 3);
    EXPECT_EQ(Strength(2, 1012), 3);

    apply(28, 250, 0, 3);
    const Value sats = Grid(G::playerSatellites, 2);
    EXPECT_EQ(Cell(sats, 0, 0), 1);
    EXPECT_EQ(std::string(CallBuiltin("ds_grid_get", {sats, 1, 0}).Text()), "0_3_28");
    EXPECT_EQ(Cell(sats, 1, 1), 28);
    EXPECT_EQ(Cell(sats, 1, 2), 2.5);
    EXPECT_EQ(Cell(sats, 1, 3), 0);

    apply(93, 1);
    EXPECT_EQ(Buff(p, "timeBuff", 3035), -99);    // Phasewalking for good

    // Empty positions and ids without an effect change nothing.
    const Value stats = Global(G::playerstats).At(2);
    const double before = CallBuiltin("ds_map_size", {stats}).AsReal().d;
    apply(Value(), 5);
    apply(19, Value());
    for (double id : {11.0, 64.0, 95.0, 113.0, 563.0, 1300.0}) apply(id, 5);
    EXPECT_EQ(CallBuiltin("ds_map_size", {stats}).AsReal().d, before);
    EXPECT_EQ(Stat(2, 25), 5);
    EXPECT_EQ(Has(2, 1300), 0);
}

TEST_F(PlayersPowersTest, SatellitesKeepTheirOrbsAndFollowTheGear)
{
    EXPECT_EQ(CallScript("satelliteGetObject", {31}).AsReal().d, ObjectIndex("spell_enchant_voodoo"));
    EXPECT_EQ(CallScript("satelliteGetObject", {32.7}).AsReal().d, ObjectIndex("spell_enchant_angelic"));
    for (double kind : {27.0, 33.0}) EXPECT_EQ(CallScript("satelliteGetObject", {kind}).AsReal().d, -4);

    CObjectInstance* p = Player(1);
    CObjectInstance* other = Player(0);
    Var(p, I::dmg) = 40;   // its damage for any element: no element bonus
    SetStat(1, 25, 12);
    auto refresh = [&](std::initializer_list<std::pair<const char*, double>> sats) {
        CallScript("playerSatellitesReset", {1});
        for (const auto& s : sats) CallScript("playerSatellitesAdd", {1, s.first, 30, s.second});
        RunAs(p, p, qvx_Script_playerSattelitesRefreshOrbs, {1});
    };
    // Another player's orb is never touched.
    const Value foreign = CallBuiltin("instance_create", {0, 0, ObjectIndex("spell_enchant_molten")});
    Var(Instance(foreign), I::papi) = other->id;
    Var(Instance(foreign), I::ID) = "gone";

    refresh({{"0_3_30", 0.5}, {"1_4_30", 1}});
    ASSERT_EQ(Count("spell_enchant_molten"), 3);
    CObjectInstance* orb = nullptr;
    for (int i = 0; i < 3; ++i) {
        CObjectInstance* o = Instance(CallBuiltin("instance_find", {ObjectIndex("spell_enchant_molten"), i}));
        if (Var(o, I::ID).Get() == Value("0_3_30")) orb = o;
    }
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(Num(orb, I::papi), p->id);
    EXPECT_EQ(Num(orb, I::dmg), 20);
    EXPECT_EQ(Num(orb, I::crit), 12);
    const int32_t kept = orb->id;

    // The same gear keeps the orb with its damage brought up to date; a gone
    // key loses its orb.
    Var(p, I::dmg) = 60;   // its damage for any element: no element bonus
    refresh({{"0_3_30", 0.5}});
    EXPECT_EQ(Count("spell_enchant_molten"), 2);
    EXPECT_NE(Instance_Find(kept), nullptr);
    EXPECT_EQ(Num(orb, I::dmg), 30);
    EXPECT_NE(Instance(foreign), nullptr);
    EXPECT_EQ(Calls("satelliteRealign").size(), 2u);
    refresh({});
    EXPECT_EQ(Count("spell_enchant_molten"), 1);
}

TEST_F(PlayersPowersTest, TheFirstPassAppliesTheClassSetsAndTheStatPowers)
{
    CObjectInstance* p = Player(0);
    for (I::InstanceSlot v : {I::dmgpercentage, I::thornspercentage, I::healthpercentage, I::hprpercentage,
                              I::mprpercentage})
        Var(p, v) = 1;
    Var(p, I::ragetick) = 180;
    Global(G::playerclass).SetAt(0, 3);
    Grant(0, 1300, 0.25);    // a Templar set: not this Warden's
    Grant(0, 1353, 0.25);
    Grant(0, 1079, 20);
    Grant(0, 1060, 10);
    Grant(0, 1068, 1);
    Grant(0, 1039, 10);
    Global(G::playerEquipmentIDs).SetAt(0, 0, 12);
    Global(G::playerEquipmentIDs).SetAt(0, 3, 40);
    RunAs(p, p, qvx_Script_playerCalculatePowers, {0});
    EXPECT_EQ(Stat(0, 44), 0);
    EXPECT_EQ(Stat(0, 42), 0.25);
    EXPECT_DOUBLE_EQ(Stat(0, 77), 0.2);
    EXPECT_DOUBLE_EQ(Stat(0, 108), 0.1);
    EXPECT_EQ(Buff(p, "timeBuff", 3017), -99);    // Nimble for good
    EXPECT_DOUBLE_EQ(Num(p, I::dmgpercentage), 1.2);    // two items of no set

    // A Templar's Shield Maiden turns block chance into shield damage and
    // locks blocking.
    Global(G::playerclass).SetAt(0, 1);
    CallScript("playerFlushPowers", {0});
    Grant(0, 1012, 50);
    SetStat(0, 65, 0.3);
    RunAs(p, p, qvx_Script_playerCalculatePowers, {0});
    EXPECT_DOUBLE_EQ(Stat(0, 71), 0.15);
    EXPECT_EQ(Stored(0, 65), -99325);
}

TEST_F(PlayersPowersTest, TheFinalPassConvertsFinishedStats)
{
    CObjectInstance* p = Player(0);
    for (I::InstanceSlot v : {I::dmgpercentage, I::healthpercentage, I::hprpercentage, I::mprpercentage})
        Var(p, v) = 1;
    Var(p, I::moveSpeed) = 2;
    Var(p, I::hpreg) = 1;
    Var(p, I::manareg) = 1;
    Grant(0, 1036, 1);
    Grant(0, 1004, 10);
    Grant(0, 1001, 40);
    Grant(0, 1041, 50);
    SetStat(0, 26, 25);
    SetStat(0, 25, 60);
    SetStat(0, 28, 4);
    SetStat(0, 27, 6);
    RunAs(p, p, qvx_Script_playerCalculatePowers, {1});
    EXPECT_DOUBLE_EQ(Num(p, I::dmgpercentage), 1.25);
    EXPECT_EQ(Stored(0, 26), -99325);
    CallScript("statAdd", {0, 26, 5});
    EXPECT_EQ(Stored(0, 26), -99325);
    EXPECT_DOUBLE_EQ(Num(p, I::hprpercentage), 1.1);
    EXPECT_DOUBLE_EQ(Num(p, I::mprpercentage), 1.1);
    EXPECT_EQ(Stat(0, 25), 5);    // Jeopardy without Maximum Jeopardy
    EXPECT_EQ(Num(p, I::hpreg), 3);
    EXPECT_EQ(Num(p, I::manareg), 4);
    EXPECT_EQ(Stat(0, 28), 0);
    EXPECT_EQ(Stat(0, 27), 0);

    // While Maximum Jeopardy runs the chance is left as it stands.
    PutBuff(p, 229);
    SetStat(0, 25, 100);
    RunAs(p, p, qvx_Script_playerCalculatePowers, {1});
    EXPECT_EQ(Stat(0, 25), 100);
}

TEST_F(PlayersPowersTest, ElementiumRaisesAllButTheFirstHighestAndHeartstoneTurnsThemIntoHealth)
{
    CObjectInstance* p = Player(0);
    Var(p, I::healthpercentage) = 1;
    Grant(0, 1006, 20);
    SetStat(0, 39, 0.1);
    SetStat(0, 50, 0.37);
    SetStat(0, 54, 0.37);
    RunAs(p, p, qvx_Script_playerCalculatePowers, {1});
    EXPECT_DOUBLE_EQ(Stat(0, 50), 0.37);    // the first at the highest
    EXPECT_DOUBLE_EQ(Stat(0, 54), 0.44);
    EXPECT_DOUBLE_EQ(Stat(0, 39), 0.17);
    EXPECT_DOUBLE_EQ(Stat(0, 57), 0.07);

    // Heartstone after Elementium: the raised total becomes health.
    Grant(0, 1003, 100);
    double total = 0;
    for (double stat : {39, 50, 51, 52, 53, 54, 57}) SetStat(0, stat, 0.1), total += 0.1;
    RunAs(p, p, qvx_Script_playerCalculatePowers, {1});
    EXPECT_NEAR(Num(p, I::healthpercentage), 1 + total + 6 * 0.02, 1e-9);
    for (double stat : {39, 50, 51, 52, 53, 54, 57}) EXPECT_EQ(Stat(0, stat), 0) << stat;
}

TEST_F(PlayersPowersTest, JeopardyStacksUntilTenThenStartsItsMaximum)
{
    CObjectInstance* p = Player(0);
    CObjectInstance* foe = Actor();
    Grant(0, 1001, 40);
    for (int hit = 0; hit < 10; ++hit) RunAs(foe, p, qvx_Script_playerPowerCheckHit, {0, foe->id, hit % 2, 10});
    EXPECT_EQ(Buff(p, "stackBuff", 228), 10);
    EXPECT_NEAR(Buff(p, "valueBuff", 228), 4, 1e-9);
    EXPECT_EQ(Buff(p, "hasBuff", 229), 0);
    RunAs(foe, p, qvx_Script_playerPowerCheckHit, {0, foe->id, 1, 10});    // finds ten stacks
    EXPECT_EQ(Buff(p, "timeBuff", 229), 180);
    EXPECT_EQ(Buff(p, "stackBuff", 228), 10);
    // During the maximum a hit adds nothing.
    CallBuiltin("ds_grid_set", {Var(p, I::buff).Get(), 0, 2, 50});
    RunAs(foe, p, qvx_Script_playerPowerCheckHit, {0, foe->id, 1, 10});
    EXPECT_EQ(Buff(p, "timeBuff", 228), 50);

    // Without the power, or without the player's instance, nothing happens.
    CallScript("buffClearAll", {}, p);
    RunAs(foe, p, qvx_Script_playerPowerCheckHit, {1, foe->id, 0, 10});
    CallScript("playerFlushPowers", {0});
    RunAs(foe, p, qvx_Script_playerPowerCheckHit, {0, foe->id, 0, 10});
    Grant(3, 1001, 40);
    RunAs(foe, p, qvx_Script_playerPowerCheckHit, {3, foe->id, 0, 10});
    EXPECT_EQ(Buff(p, "hasBuff", 228), 0);
}

TEST_F(PlayersPowersTest, DespairRaisesTheHitOnSlowedFoesBeforeTheStrikeCopiesIt)
{
    CObjectInstance* p = Player(0);
    CObjectInstance* foe = Actor();
    Grant(0, 1037, 35);
    struct SCase {
        double slowAm, slowTime, expected;
    };
    for (const SCase& c : {SCase{0.5, 60, 135}, SCase{30, 0, 100}, SCase{0, 60, 100}, SCase{-0.2, 10, 135}}) {
        Var(foe, I::trigpain) = 100;
        Var(foe, I::slowAm) = c.slowAm;
        Var(foe, I::slowTime) = c.slowTime;
        Trigger(foe, 0, 1037, foe->id);
        EXPECT_NEAR(Num(foe, I::trigpain), c.expected, 1e-9) << c.slowAm << " " << c.slowTime;
    }
    CObjectInstance* bush = Make("obj_elven_bush");
    Var(bush, I::trigpain) = 100;
    Trigger(bush, 0, 1037, bush->id);
    EXPECT_EQ(Num(bush, I::trigpain), 100);

    // Through the hook, the lightning strike takes the hit's damage as it
    // stood before Despair raised it.
    Grant(0, 1071, 50);
    Var(foe, I::slowAm) = 0.5;
    Var(foe, I::slowTime) = 60;
    Var(foe, I::trigpain) = 100;
    Var(foe, I::hp) = 1000;
    Var(foe, I::maxhp) = 1000;
    const double seedHp = Num(foe, I::hp);
    NextDraw(99, 3);
    RunAs(foe, p, qvx_Script_playerPowerCheckHit, {0, foe->id, 0, 100});
    EXPECT_NEAR(Num(foe, I::trigpain), 135, 1e-9);
    EXPECT_GT(seedHp - Num(foe, I::hp), 0);    // the strike, Lightning resistance taken off
}

TEST_F(PlayersPowersTest, TheLightningStrikeComesForTheFirstFiveDrawsOnly)
{
    Player(0);
    CObjectInstance* foe = Actor();
    Grant(0, 1071, 20);
    for (double draw : {0.0, 4.0, 5.0, 99.0}) {
        Var(foe, I::hp) = 1000;
        Var(foe, I::maxhp) = 1000;
        NextDraw(99, draw);
        Trigger(foe, 0, 1071, 500);
        EXPECT_EQ(1000 - Num(foe, I::hp) > 0, draw <= 4) << draw;
    }
}

TEST_F(PlayersPowersTest, ChargedArmorReleasesOneOrbPerWholeCharge)
{
    CObjectInstance* p = Player(0);
    Var(p, I::dmg) = 100;
    SetStat(0, 25, 17);
    SetStat(0, 42, 0.25);   // Lightning damage: the orbs' element bonus 1.25
    Grant(0, 1312, 1);
    Trigger(p, 0, 1312, 3.9);
    ASSERT_EQ(Count("spell_lightning_orb"), 3);
    CObjectInstance* orb = First("spell_lightning_orb");
    EXPECT_EQ(Num(orb, I::dmg), 125);
    EXPECT_EQ(Num(orb, I::crit), 17);
    EXPECT_EQ(Num(orb, I::range), 36);
    EXPECT_EQ(Num(orb, I::papi), p->id);
    EXPECT_EQ(Num(orb, I::origdir), Builtin(orb, qvx::B::direction).AsReal().d);
    EXPECT_EQ(Queued().size(), 2u);
    for (double charge : {0.0, -2.0}) Trigger(p, 0, 1312, charge);
    EXPECT_EQ(Count("spell_lightning_orb"), 3);

    // The set powers charge the armor and grant the release.
    CallScript("playerFlushPowers", {0});
    Grant(0, 1308, 1);
    Trigger(p, 0, 1308, 1);
    EXPECT_EQ(Has(0, 1312), 1);
    EXPECT_EQ(Buff(p, "stackBuff", 136), 3);    // one charge a trigger, kept for good
    EXPECT_EQ(Buff(p, "timeBuff", 136), -99);
}

TEST_F(PlayersPowersTest, KillPowersLeaveBurningGroundAndRollForSkeletons)
{
    CObjectInstance* p = Player(0);
    CObjectInstance* dead = Actor("monster", 200, 150);
    SetStat(0, 25, 9);
    Var(p, I::dmg) = 200;   // its damage for any element: no element bonus
    Grant(0, 1072, 50);
    RunAs(p, dead, qvx_Script_playerPowerCheckKill, {0, dead->id});
    ASSERT_EQ(Count("obj_fire_pit"), 1);
    CObjectInstance* pit = First("obj_fire_pit");
    EXPECT_EQ(Builtin(pit, qvx::B::x).AsReal().d, 200);
    EXPECT_EQ(Num(pit, I::papi), p->id);
    EXPECT_EQ(Num(pit, I::trig), 0);
    EXPECT_EQ(Num(pit, I::crit), 9);
    EXPECT_EQ(Num(pit, I::range), 27);
    // A breakable leaves no ground.
    CObjectInstance* bush = Make("obj_elven_bush");
    RunAs(p, bush, qvx_Script_playerPowerCheckKill, {0, bush->id});
    EXPECT_EQ(Count("obj_fire_pit"), 1);

    CallScript("playerFlushPowers", {0});
    Grant(0, 1075, 3);
    for (double draw : {9.0, 10.0}) {
        NextDraw(99, draw);
        RunAs(p, dead, qvx_Script_playerPowerCheckKill, {0, dead->id});
    }
    // One draw raises a skeleton warrior for the player.
    ASSERT_EQ(Count("obj_pet_dl_warrior"), 1);
    EXPECT_EQ(Num(First("obj_pet_dl_warrior"), I::papi), p->id);
    EXPECT_EQ(Queued().size(), 3u);    // the fire's sound, then the two of the skeleton
}

TEST_F(PlayersPowersTest, HooksFireTheirPowersOnlyWhereTheyBelong)
{
    CObjectInstance* p = Player(0);
    Grant(0, 1310, 1);    // hurt: Reckoning
    Grant(0, 1010, 1);    // a cast of Tumble: never fired by a hook
    RunAs(p, p, qvx_Script_playerPowerCheckHurt, {0});
    EXPECT_EQ(Buff(p, "timeBuff", 135), 300);
    EXPECT_NEAR(Buff(p, "valueBuff", 135), 0.3, 1e-9);
    Var(p, I::ID) = -1;
    RunAs(p, p, qvx_Script_playerPowerCheckHurt, {0});
    RunAs(p, p, qvx_Script_playerPowerCheckBlock, {0});
    EXPECT_EQ(Buff(p, "stackBuff", 135), 1);
    Var(p, I::ID) = 0;

    Grant(0, 1076, 100);
    CallScript("skillIndexAll");    // skill 659, Curse of Doom, makes spell_curse_of_doom
    RunAs(p, p, qvx_Script_playerPowerCheckCast, {0, 1, 77});
    RunAs(p, p, qvx_Script_playerPowerCheckCast, {0, 2 + 1e-11, 77});
    ASSERT_EQ(Count("spell_curse_of_doom"), 1);
    CObjectInstance* cast = First("spell_curse_of_doom");
    EXPECT_EQ(Num(cast, I::sID), 659);
    EXPECT_EQ(Num(cast, I::level), 5);
    EXPECT_EQ(Num(cast, I::papi), p->id);
    EXPECT_EQ(Num(cast, I::tar), qvx::ids::object::enemy);
    EXPECT_EQ(Num(cast, I::target), 77);
}

TEST_F(PlayersPowersTest, AreaPowersReachTheirRadiusInSight)
{
    // An open floor: the sight lines cross no wall.
    Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {20, 20});
    CallBuiltin("ds_grid_clear", {Global(G::DUNGEON), 1});
    CObjectInstance* p = Player(0, 100, 100);
    CObjectInstance* near = Actor("monster", 154, 100);
    CObjectInstance* far = Actor("monster", 100, 172);
    CObjectInstance* farther = Actor("monster", 191, 100);
    for (CObjectInstance* m : {near, far, farther}) {
        Var(m, I::hp) = 1000;
        Var(m, I::maxhp) = 1000;
    }
    // Boomer: 54 pixels away is hit, four explosions either way.
    Grant(0, 1000, 50);
    Trigger(p, 0, 1000, 41);
    EXPECT_GT(1000 - Num(near, I::hp), 0);    // 20, less what the roll and resistance take
    EXPECT_EQ(Num(far, I::hp), 1000);
    EXPECT_EQ(Count("obj_explosion"), 4);

    // Meteora pulls up to 90 pixels and drops its meteor.
    Var(p, I::dmg) = 10;
    Grant(0, 1009, 1);
    for (CObjectInstance* m : {near, far, farther}) Var(m, I::knockcd) = 0;
    Trigger(p, 0, 1009, 1);
    EXPECT_EQ(Num(near, I::pulled), 1);
    EXPECT_EQ(Num(far, I::pulled), 1);
    EXPECT_EQ(Num(farther, I::pulled), 0);
    EXPECT_EQ(Num(far, I::pullx), 100);
    ASSERT_EQ(Count("obj_meteor"), 1);
    CObjectInstance* meteor = First("obj_meteor");
    EXPECT_EQ(Num(meteor, I::dmg), 30);
    EXPECT_EQ(Num(meteor, I::knockstr), 0);
    EXPECT_EQ(Num(meteor, I::element), 99);

    // Retaliator: strictly closer than 72 pixels, no procs.
    Var(p, I::thorns) = 10;
    Var(p, I::thornsElement) = 0;
    Grant(0, 1085, 100);
    Var(near, I::hp) = 1000;
    Trigger(p, 0, 1085, 1);
    EXPECT_GT(1000 - Num(near, I::hp), 0);
    EXPECT_EQ(Num(far, I::hp), 1000);
}

TEST_F(PlayersPowersTest, HurtProcsActOnActorAttackersAndNovasStillRoll)
{
    CObjectInstance* p = Player(0);
    CObjectInstance* foe = Actor();
    Proc(p, foe, 76, 120);
    EXPECT_EQ(Num(foe, I::slowAm), 0.5);
    EXPECT_EQ(Num(foe, I::slowTime), 300);
    CObjectInstance* other = Actor();
    Proc(p, other, 76, 0);
    EXPECT_EQ(Num(other, I::slowAm), 0);

    // Not an actor: group A is skipped.
    CObjectInstance* bush = Make("obj_elven_bush");
    Proc(p, bush, 78, 120);
    EXPECT_EQ(Num(bush, I::flee), 0);
    Proc(p, foe, 78, 120);
    EXPECT_EQ(Num(foe, I::flee), 1);
    qvx::Seam_Reset();

    // Gib procs always act; Enrage needs its 5 %.
    Proc(p, foe, 73, 20);
    for (double buff : {115, 114}) {
        EXPECT_EQ(Buff(p, "sourceBuff", buff), 73) << buff;
        EXPECT_EQ(Buff(p, "timeBuff", buff), 300) << buff;
        EXPECT_NEAR(Buff(p, "valueBuff", buff), 0.2, 1e-9) << buff;
    }
    NextDraw(99, 5);
    Proc(p, foe, 62, 20);
    EXPECT_EQ(Buff(p, "hasBuff", 91), 0);
    NextDraw(99, 4);
    Proc(p, foe, 62, 20);
    EXPECT_EQ(Buff(p, "sourceBuff", 91), 62);
    EXPECT_EQ(Buff(p, "valueBuff", 91), 20);

    // Health Injection heals once while Reloading lasts.
    Var(p, I::hp) = 10;
    Var(p, I::maxhp) = 500;
    Proc(p, foe, 1069, 100);
    EXPECT_EQ(Num(p, I::hp), 110);
    Proc(p, foe, 1069, 100);    // reloading
    EXPECT_EQ(Num(p, I::hp), 110);
    // An enchant without a branch, such as Crit Heal, does nothing.
    const size_t seen = qvx::Seam_Calls().size();
    Proc(p, foe, 61, 100);
    EXPECT_EQ(qvx::Seam_Calls().size(), seen + 0);
}

TEST_F(PlayersPowersTest, GripPullsTheNeighboursButNeverTheStruckFoe)
{
    CObjectInstance* p = Player(0);
    CObjectInstance* struck = Actor("monster", 100, 100);
    CObjectInstance* neighbour = Actor("monster", 130, 100);
    CObjectInstance* far = Actor("monster", 400, 100);
    Proc(p, struck, 58, 100);
    EXPECT_EQ(Num(struck, I::pulled), 0);
    EXPECT_EQ(Num(neighbour, I::pulled), 1);
    EXPECT_EQ(Num(far, I::pulled), 0);
}

TEST_F(PlayersPowersTest, ExtraOrdinaryCountsOrdinaryItemsAndSkullMaskItemsOfNoSet)
{
    CObjectInstance* p = Player(1);
    Var(p, I::dmgpercentage) = 1;
    const Value equipment = CallBuiltin("ds_grid_create", {8, 2});
    CallBuiltin("ds_grid_clear", {equipment, ""});
    for (int slot : {1, 2, 4}) {
        const Value item = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_set", {item, "quality", slot == 2 ? 3 : 0});
        CallBuiltin("ds_grid_set", {equipment, slot, 0, CallBuiltin("ds_map_write", {item})});
        CallBuiltin("ds_grid_set", {equipment, slot, 1, 1});
        CallBuiltin("ds_map_destroy", {item});
    }
    Global(G::playerequipment).SetAt(1, equipment);
    Global(G::playerclass).SetAt(1, 2);
    Grant(1, 1005, 10);
    Grant(1, 1039, 10);    // every equipment id is 0: nothing counts
    RunAs(p, p, qvx_Script_playerCalculatePowers, {0});
    for (double stat : {45, 40, 41, 42, 43, 44, 58}) EXPECT_DOUBLE_EQ(Stat(1, stat), 0.2) << stat;
    EXPECT_EQ(Num(p, I::dmgpercentage), 1);
    EXPECT_TRUE(Calls("itemGetSet").empty());
}

TEST_F(PlayersPowersTest, HitPowersOfTheSetsActOnTheStruckActor)
{
    CObjectInstance* p = Player(0);
    CObjectInstance* foe = Actor();
    Grant(0, 1355, 0.2);
    for (double buff : {0.0, 1.0}) {
        if (buff > 0) PutBuff(foe, 2045);
        Var(foe, I::trigpain) = 50;
        Trigger(foe, 0, 1355, foe->id);
        EXPECT_NEAR(Num(foe, I::trigpain), buff > 0 ? 60 : 50, 1e-9);
    }

    // Soulpurger's bonus runs Expulsion only for a player who learned it.
    Global(G::playertalents).SetAt(0, CallBuiltin("ds_map_create"));
    Global(G::playerbonustalents).SetAt(0, CallBuiltin("ds_map_create"));
    Grant(0, 1315, 1);
    Trigger(foe, 0, 1315, foe->id);
    EXPECT_TRUE(Calls("passiveExpulsionTrigger").empty());
    CallBuiltin("ds_map_set", {Global(G::playertalents).At(0), 217, 1});
    Trigger(foe, 0, 1315, foe->id);
    EXPECT_EQ(Calls("passiveExpulsionTrigger"),
              std::vector<std::string>{"passiveExpulsionTrigger(0, " + std::to_string(foe->id) + ", " +
                                       std::to_string(p->id) + ")"});

    // Ayeela's bolt carries Hallowed's output and Judgement with the 4-part
    // bonus.
    Var(p, I::dmg) = 40;    // Hallowed without points: 150%
    Grant(0, 1301, 1);
    Grant(0, 1302, 1);
    Trigger(foe, 0, 1301, 1);
    ASSERT_EQ(Count("spell_holywarrior_bolt"), 1);
    CObjectInstance* bolt = First("spell_holywarrior_bolt");
    EXPECT_EQ(Num(bolt, I::dmg), 60);
    EXPECT_EQ(Num(bolt, I::judge), 1);
    EXPECT_EQ(Num(bolt, I::range), 180);

    // Golden Guard's bolts need thorns even when the one-in-ten comes up.
    Grant(0, 1058, 1);
    Var(p, I::thorns) = 0;
    NextDraw(9, 0);
    Trigger(p, 0, 1058, 1);
    EXPECT_EQ(Count("spell_holywarrior_bolt"), 1);
    Var(p, I::thorns) = 10;
    SetStat(0, 44, 0.5);
    NextDraw(9, 0);
    Trigger(p, 0, 1058, 1);
    EXPECT_EQ(Count("spell_holywarrior_bolt"), 4);
    EXPECT_EQ(FrontParticles(), 10);   // one holy ring, with the bolts only
}

TEST_F(PlayersPowersTest, KillProcsExplodeCorpsesAndDropCrystals)
{
    CObjectInstance* p = Player(0);
    CObjectInstance* dead = Actor("monster", 100, 100);
    CObjectInstance* neighbour = Actor("monster", 120, 100);
    Var(dead, I::maxhp) = 100;
    Var(neighbour, I::hp) = 500;
    Var(neighbour, I::maxhp) = 500;
    // The reference monster at level 10 (909 health) caps the blast above 30.
    CallScript("monsterIniStats");
    Global(G::d_hp) = 1;
    Global(G::monsterlevel) = 10;
    Var(dead, I::myMod).SetAt(0, 9);    // the Explosive mod: no gib
    Proc(p, dead, 66, 100);
    EXPECT_EQ(Count("obj_explosion"), 1);
    EXPECT_EQ(500 - Num(neighbour, I::hp) > 0, true);    // 30 of the corpse's 100 health, less resistance
    EXPECT_EQ(Builtin(dead, qvx::B::visible).AsReal().d, 1);

    // The blast may kill the corpse's neighbours, whose own deaths may drop
    // crystals too: only the drops of the crystal proc count.
    const size_t before = Calls("crystalsDrop").size();
    Global(G::monsterlevel) = 7;
    Proc(p, dead, 65, 100);
    std::vector<std::string> drops = Calls("crystalsDrop");
    drops.erase(drops.begin(), drops.begin() + static_cast<std::ptrdiff_t>(before));
    ASSERT_GE(drops.size(), 5u);
    ASSERT_LE(drops.size(), 7u);
    for (size_t i = 0; i < drops.size(); ++i) EXPECT_EQ(drops[i], "crystalsDrop(7, 0, 0, " + std::to_string(i) + ")");
}

TEST_F(PlayersPowersTest, HurtNovasAndTheRootFollowTheirTables)
{
    CObjectInstance* p = Player(0, 200, 200);
    CObjectInstance* foe = Actor("monster", 230, 200);
    Var(p, I::dmg) = 100;   // its damage for any element: no element bonus
    NextDraw(99, 0);
    Proc(p, foe, 82, 50);
    ASSERT_EQ(Count("obj_deathblast"), 5);
    std::vector<double> headings;
    for (int i = 0; i < 5; ++i) {
        CObjectInstance* b = Instance(CallBuiltin("instance_find", {ObjectIndex("obj_deathblast"), i}));
        EXPECT_EQ(Num(b, I::dmg), 50);
        headings.push_back(std::fmod(Builtin(b, qvx::B::direction).AsReal().d, 360));
    }
    std::sort(headings.begin(), headings.end());
    for (size_t i = 1; i < headings.size(); ++i) EXPECT_NEAR(headings[i] - headings[i - 1], 72, 1e-9);

    // The root comes only when the slow took hold.
    Proc(p, foe, 77, 100);
    EXPECT_EQ(Count("obj_root_effect"), 1);
    EXPECT_EQ(Num(First("obj_root_effect"), I::papi), foe->id);
    CObjectInstance* immune = Actor("monster", 230, 200);
    PutBuff(immune, 3017);    // immune to slows
    Proc(p, immune, 77, 100);
    EXPECT_EQ(Count("obj_root_effect"), 1);
}

TEST_F(PlayersPowersTest, TheTwisterIsLoggedAndStrikesWithoutProcs)
{
    StartLog();
    CObjectInstance* p = Player(0);
    CObjectInstance* foe = Actor("monster", 150, 120);
    Var(p, I::dmg) = 80;   // its damage for any element: no element bonus
    NextDraw(99, 0);
    Proc(p, foe, 59, 50);
    ASSERT_EQ(Count("spell_twister"), 1);
    CObjectInstance* twister = First("spell_twister");
    EXPECT_EQ(Num(twister, I::trig), 0);
    EXPECT_EQ(Num(twister, I::dmg), 20);
    EXPECT_EQ(Builtin(twister, qvx::B::x).AsReal().d, 150);
    EXPECT_EQ(LogMessages().front().find("TWISTERRRRRRRRR") != std::string::npos, true);
}

TEST_F(PlayersPowersTest, AHitOfAPlayerRaisesItsPowersThroughTheDamageResolution)
{
    CObjectInstance* p = Player(0);
    auto dealt = [&](bool despair) {
        CallScript("playerFlushPowers", {0});
        if (despair) Grant(0, 1037, 100);
        CObjectInstance* foe = Actor();
        Var(foe, I::hp) = 1000;
        Var(foe, I::maxhp) = 1000;
        Var(foe, I::slowAm) = 0.5;
        Var(foe, I::slowTime) = 60;
        CallBuiltin("random_set_seed", {5});    // the same roll both times
        Hit(foe, p, 100);
        return 1000 - Num(foe, I::hp);
    };
    const double plain = dealt(false);
    ASSERT_GT(plain, 0);
    EXPECT_NEAR(dealt(true), 2 * plain, 1);
}
