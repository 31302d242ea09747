// The resolution of a hit on an actor: entry checks, evasion, the critical
// roll, on-hit procs, thorns, mitigation, and the damage with its reactions,
// death texts and floating numbers.
#include "game/ActorsCombatFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class ActorsDamageTest : public ActorsCombatTest {};

TEST_F(ActorsDamageTest, EntryChecksStopTheCallBeforeAnyDamage)
{
    CObjectInstance* m = Actor();
    CObjectInstance* foe = Actor();
    ASSERT_NE(m, nullptr);
    Hit(m, foe, 0.5);
    EXPECT_EQ(Num(m, I::aggro), 0);
    EXPECT_EQ(Num(m, I::hp), 10);

    // A spawning player takes nothing, yet its aggro has risen.
    CObjectInstance* p = Player(0);
    Var(p, I::spawning) = 1;
    Hit(p, foe, 3);
    EXPECT_EQ(Num(p, I::aggro), 150);
    EXPECT_EQ(Num(p, I::hp), 10);

    for (I::InstanceSlot s : {I::invulnerable, I::death}) {
        CObjectInstance* a = Actor();
        Var(a, s) = 1;
        Hit(a, foe, 3);
        EXPECT_EQ(Num(a, I::hp), 10);
        EXPECT_EQ(Num(a, I::aggro), 0);
    }
}

TEST_F(ActorsDamageTest, AnEvadedHitOnlyShowsItsWordAndSecondaryDamageIsNeverEvaded)
{
    CObjectInstance* m = Actor();
    CObjectInstance* foe = Actor();
    Var(m, I::evasion) = 100;
    Var(foe, I::myMod).SetAt(0, 1);    // a grappler: its landed hits slow
    Hit(m, foe, 3);
    EXPECT_EQ(Num(m, I::trigpain), 0);
    EXPECT_EQ(Num(m, I::hp), 10);
    EXPECT_EQ(StatusWords(), std::vector<std::string>{"Evade!"});
    EXPECT_EQ(Num(m, I::slowAm), 0);

    Hit(m, foe, 3, 0, 0, 0);
    EXPECT_EQ(Num(m, I::hp), 7);

    // A player evades with stat 69 and runs the evasion skills first.
    CObjectInstance* p = Player(1);
    SetStat(1, 69, 1);
    Hit(p, foe, 3);
    EXPECT_EQ(Num(p, I::hp), 10);
    EXPECT_EQ(Calls("evasionTriggerSkill").size(), 1u);
}

TEST_F(ActorsDamageTest, AMonstersCriticalHitUsesItsStatMapAndFloors)
{
    CObjectInstance* m = Actor();
    CObjectInstance* foe = Actor();
    Var(m, I::hp) = 100;
    Var(m, I::maxhp) = 100;
    Hit(m, foe, 3, 100);    // floor(3 * 1.7)
    EXPECT_EQ(Num(m, I::hp), 95);
    SetMapEntry(foe, 59, 20);
    Hit(m, foe, 3, 100);
    EXPECT_EQ(Num(m, I::hp), 35);
    Hit(m, foe, 3, 0);
    EXPECT_EQ(Num(m, I::hp), 32);
}

TEST_F(ActorsDamageTest, SmallDamageRoundsUpToOneAndHalfAPointIsDropped)
{
    CObjectInstance* foe = Actor();
    struct SCase {
        double fireResistance;
        double hpAfter;
    };
    for (const SCase& c : {SCase{0.4, 9}, SCase{0.5, 10}}) {
        CObjectInstance* m = Actor();
        SetMapEntry(m, 50, c.fireResistance);
        Hit(m, foe, 1, 0, 1);
        EXPECT_EQ(Num(m, I::hp), c.hpAfter) << c.fireResistance;
    }
}

TEST_F(ActorsDamageTest, MitigationByResistanceOverpowerReductionAndBlock)
{
    CObjectInstance* p = Player(0);
    SetStat(0, 59, 20);    // crit of a base of 3: exactly 60
    struct SCase {
        const char* what;
        double key, value, overpower, element;
        double taken;
    };
    for (const SCase& c : {SCase{"plain", 50, 0, 0, 1, 60}, SCase{"overpowered resistance", 50, 0.8, 0.5, 1, 36},
                           SCase{"weakness", 50, -0.5, 0.5, 1, 90}, SCase{"over-resisted", 50, 1.5, 0, 1, 6},
                           SCase{"no element", 50, 0.8, 0, -4, 60}, SCase{"reduction", 108, 0.5, 0, 1, 30},
                           SCase{"full reduction", 108, 1, 0, 1, 0}}) {
        SetStat(0, 67, c.overpower);
        CObjectInstance* m = Actor();
        Var(m, I::hp) = 400;
        Var(m, I::maxhp) = 400;
        SetMapEntry(m, c.key, c.value);
        Hit(m, p, 3, 100, c.element);
        EXPECT_EQ(400 - Num(m, I::hp), c.taken) << c.what;
    }

    // Block halves a direct hit; damage over time is never blocked.
    SetStat(0, 67, 0);
    CObjectInstance* m = Actor();
    Var(m, I::hp) = 400;
    Var(m, I::maxhp) = 400;
    Var(m, I::blockrate) = 1;
    Var(m, I::blockdmg) = 0.5;
    Hit(m, p, 3, 100);
    EXPECT_EQ(Num(m, I::hp), 370);
    EXPECT_EQ(StatusWords(), std::vector<std::string>{"Blocked!"});
    Hit(m, p, 3, 0, 0, 0);
    EXPECT_EQ(Num(m, I::hp), 367);

    // Indirect damage from a monster takes at most a tenth of a player's health.
    CObjectInstance* q = Player(1);
    Var(q, I::hp) = 500;
    Var(q, I::maxhp) = 500;
    CObjectInstance* foe = Actor();
    SetMapEntry(foe, 59, 40);
    Hit(q, foe, 3, 100, 0, 0);
    EXPECT_EQ(Num(q, I::hp), 450);
}

TEST_F(ActorsDamageTest, OverkillBurstsTheBodyUnlessItsAffixForbids)
{
    CObjectInstance* foe = Actor();
    SetMapEntry(foe, 59, 20);    // 60 from a critical base of 3
    struct SCase {
        double base;
        double noGibMod;
        bool gibbed;
    };
    for (const SCase& c : {SCase{3, 0, false}, SCase{4, 0, true}, SCase{4, 1, false}}) {
        qvx::Seam_Reset();
        CObjectInstance* m = Actor();
        if (c.noGibMod > 0.5) Var(m, I::myMod).SetAt(0, 9);    // the Explosive mod
        Var(m, I::hp) = 50;
        Var(m, I::absorb) = 20;
        Var(m, I::maxhp) = 100;
        Hit(m, foe, c.base, 100);
        EXPECT_EQ(Num(m, I::hp), 0) << c.base;
        EXPECT_EQ(Builtin(m, qvx::B::visible).AsReal().d, c.gibbed ? 0 : 1) << c.base;
        // The kill is handed on with the gibbed flag and no credited player.
        const std::vector<std::string> kills = Calls("playerPassiveOnKill");
        ASSERT_EQ(kills.size(), 1u);
        EXPECT_EQ(kills[0], std::string("playerPassiveOnKill(-4, ") + (c.gibbed ? "1" : "0") + ")");
    }
}

TEST_F(ActorsDamageTest, AnAttackerGoneBeforeTheDamageDealsNothing)
{
    StartLog();
    CObjectInstance* m = Actor();
    CObjectInstance* foe = Actor();
    Command_DestroyInstance(foe);
    Hit(m, foe, 3);
    EXPECT_EQ(Num(m, I::hp), 10);
    EXPECT_EQ(LogMessages().front().find("src gone") != std::string::npos, true);
}

TEST_F(ActorsDamageTest, APlayersDeathTextNamesItsKiller)
{
    // Three players from the start: a death leaves the others playing.
    CObjectInstance* trap = Make("trap_temple_spikes");
    CObjectInstance* p = Player(0);
    CObjectInstance* q = Player(1);
    CObjectInstance* r = Player(2);
    Var(p, I::hp) = 2;
    Hit(p, trap, 3);
    EXPECT_EQ(Num(p, I::hp), 0);
    EXPECT_EQ(std::string(Global(G::killer).At(0).Text()), "Hero0 was killed by Trap#");
    EXPECT_EQ(CallScript("statGet", {0, 5}).AsReal().d, 1);   // one death counted

    // A trigger credits nobody: "Karma", also on an entry holding no text.
    CObjectInstance* trigger = Make("trigger_barricade");
    Var(q, I::hp) = 2;
    Global(G::killer).SetAt(1, 0);
    Hit(q, trigger, 3);
    EXPECT_EQ(std::string(Global(G::killer).At(1).Text()), "Karma#");

    // A named monster's direct hit, and the hardcore character's end.
    CObjectInstance* foe = Actor();
    Var(foe, I::name) = "Glod";
    Var(r, I::hp) = 2;
    SetStat(2, 86, 1);
    CallBuiltin("ds_map_set", {Global(G::playerstats).At(2), 87, "H2"});
    Global(G::GRAVEYARD) = CallBuiltin("ds_list_create");
    Global(G::areaNameIndex) = CallBuiltin("ds_map_create");
    Global(G::savedir) = "save\\";
    Global(G::backupdir) = "save\\backups\\";
    Hit(r, foe, 3);
    EXPECT_EQ(std::string(Global(G::killer).At(2).Text()), "Hero2 was killed by Glod#");
    // The hardcore death: the id joins the graveyard and gets its grave.
    EXPECT_EQ(CallScript("hardcoreCheckIfAlive", {"H2"}).AsReal().d, 0);
    EXPECT_EQ(CallBuiltin("file_exists", {"graveyard\\H2.grave"}).AsReal().d, 1);
}

TEST_F(ActorsDamageTest, ATriggerHitHasNoSourceProcsOrCredit)
{
    CObjectInstance* trigger = Make("trigger_barricade");
    CObjectInstance* m = Actor();
    Var(m, I::hp) = 1;
    Hit(m, trigger, 3);
    EXPECT_EQ(Calls("playerPassiveOnKill"), std::vector<std::string>{"playerPassiveOnKill(-4, 0)"});
}

TEST_F(ActorsDamageTest, APlayersHitRunsItsProcsOncePerCooldown)
{
    CObjectInstance* p = Player(0);
    Var(p, I::hp) = 50;
    Var(p, I::maxhp) = 100;
    Var(p, I::mana) = 0;
    Var(p, I::maxmana) = 100;
    Var(p, I::dmg) = 0.5;
    SetStat(0, 27, 5);
    SetStat(0, 28, 4);
    SetStat(0, 20, 7);
    SetStat(0, 26, 100);
    CObjectInstance* m = Actor();
    Var(m, I::hp) = 400;
    Var(m, I::maxhp) = 400;
    Hit(m, p, 2);
    EXPECT_EQ(Num(p, I::mana), 5);
    EXPECT_EQ(Num(p, I::hp), 54);
    EXPECT_EQ(Num(p, I::leechcd), 6);
    // A burn of 7 per second from the player for 180 steps.
    EXPECT_EQ(CallScript("sourceBuff", {2002}, m).AsReal().d, p->id);
    EXPECT_EQ(CallScript("timeBuff", {2002}, m).AsReal().d, 180);
    EXPECT_EQ(CallScript("valueBuff", {2002}, m).AsReal().d, 7);
    // The knockback proc throws the monster 54 pixels away from the player.
    EXPECT_EQ(Num(m, I::knockback), 1);
    EXPECT_EQ(Num(m, I::knockdist), 54);
    EXPECT_EQ(Num(m, I::knockdir), 0);
    bool knockSound = false;
    for (const auto& q : Queued()) knockSound |= q.first == qvx::ids::sound::snd_proc_knockback && q.second == 60;
    EXPECT_TRUE(knockSound);

    // Within the cool-downs nothing is restored again; a skill hit of four
    // times the base damage restores twice the amounts.
    Hit(m, p, 2);
    EXPECT_EQ(Num(p, I::mana), 5);
    Var(p, I::leechcd) = 0;
    Var(p, I::vampcd) = 0;
    CObjectInstance* bolt = Make("spell_lightning");
    Var(bolt, I::papi) = p->id;
    Hit(m, bolt, 2);
    EXPECT_EQ(Num(p, I::mana), 15);
    EXPECT_EQ(Num(p, I::hp), 62);

    // The hit provoked the monster.
    EXPECT_EQ(Num(m, I::chase), 1);
    EXPECT_EQ(Num(m, I::target), p->id);
}

TEST_F(ActorsDamageTest, AMonsterAttackerRunsOnlyItsOwnHooks)
{
    CObjectInstance* foe = Actor();
    CObjectInstance* p = Player(0);
    // A hit enchant that would stun whatever the player hits, and a hurt
    // enchant that slows whoever hurts the player.
    CallScript("playerIndexEnchantHit", {0, 530, 100});
    CallScript("playerIndexEnchantHurt", {0, 76, 100});
    // A curse whose on-hit proc turns every hit back on the monster, and a
    // grappler's mod: its landed hits slow.
    PutBuff(foe, 2070, 1);
    Var(foe, I::myMod).SetAt(0, 1);
    Hit(p, foe, 2);
    EXPECT_EQ(Num(p, I::slowAm), 0.8);
    EXPECT_LT(Num(foe, I::hp), 10);
    EXPECT_TRUE(Calls("playerPassiveOnHit").empty());
    EXPECT_EQ(Num(p, I::stunned), 0);
    EXPECT_EQ(Num(foe, I::slowAm), 0.5);
    EXPECT_EQ(Calls("playerPassiveOnHurt").size(), 1u);
}

TEST_F(ActorsDamageTest, ThornsReturnDamageOncePerCooldown)
{
    CObjectInstance* p = Player(0);
    Var(p, I::hp) = 1000;
    Var(p, I::maxhp) = 1000;
    CObjectInstance* m = Actor();
    Var(m, I::hp) = 400;
    Var(m, I::maxhp) = 400;
    Var(m, I::thorns) = 500;
    Hit(m, p, 2);
    const double taken = 1000 - Num(p, I::hp);    // a tenth of the player's health, spread
    EXPECT_TRUE(taken >= 85 && taken <= 100) << taken;
    EXPECT_EQ(Num(p, I::thornscooldown), 30);
    EXPECT_EQ(Num(m, I::thornscooldown), 30);
    Hit(m, p, 2);
    EXPECT_EQ(1000 - Num(p, I::hp), taken);

    // A player's thorns go back to the monster that hit it.
    Var(p, I::thorns) = 3;
    Var(p, I::thornsElement) = 0;
    CObjectInstance* foe = Actor();
    Var(foe, I::hp) = 100;
    Var(foe, I::maxhp) = 100;
    const size_t refreshed = Calls("killcountRefreshTime").size();
    Hit(p, foe, 2);
    EXPECT_EQ(Num(foe, I::hp), 97);
    EXPECT_EQ(Calls("killcountRefreshTime").size(), refreshed + 1);
}

TEST_F(ActorsDamageTest, AProvokedMonsterAlertsTheAlliesThatSeeIt)
{
    CObjectInstance* p = Player(0);
    CObjectInstance* m = Actor("monster", 100, 100);
    CObjectInstance* near = Actor("monster", 150, 100);
    CObjectInstance* far = Actor("monster", 400, 100);
    // Open floor all around: only the distance keeps an ally from seeing it.
    Global(qvx::G::DUNGEON) = CallBuiltin("ds_grid_create", {20, 10});
    CallBuiltin("ds_grid_clear", {Global(qvx::G::DUNGEON), 1});
    Var(m, I::hp) = 100;
    Hit(m, p, 2);
    EXPECT_EQ(Num(m, I::target), p->id);
    EXPECT_EQ(Num(near, I::chase), 1);
    EXPECT_EQ(Num(near, I::target), p->id);
    EXPECT_EQ(Num(far, I::chase), 0);
    // The struck monster and its alerted ally each had their sighting moment.
    EXPECT_EQ(Num(m, I::spoken), 1);
    EXPECT_EQ(Num(near, I::spoken), 1);
    EXPECT_EQ(Num(far, I::spoken), 0);
    EXPECT_EQ(Num(m, I::hurt), 1);
    EXPECT_EQ(Builtin(m, qvx::B::alarm, 11).AsReal().d, 12);
}

TEST_F(ActorsDamageTest, FloatingNumbersFollowTheDisplayOptions)
{
    Global(G::dmgnumscale) = 1;
    CObjectInstance* p = Player(0);
    SetStat(0, 59, 1.5);
    auto numbers = [&]() { return CallBuiltin("instance_number", {qvx::ids::object::floatNum}).AsReal().d; };
    struct SCase {
        double friendly, dot, critOnly, crit, trigger;
        bool shown;
    };
    for (const SCase& c : {SCase{0, 0, 0, 0, 1, false}, SCase{1, 0, 0, 0, 1, true}, SCase{1, 0, 0, 0, 0, false},
                           SCase{1, 1, 0, 0, 0, true}, SCase{1, 0, 1, 0, 1, false}, SCase{1, 0, 1, 100, 0, true}}) {
        Global(G::dmgnumfriendly) = c.friendly;
        Global(G::dotnum) = c.dot;
        Global(G::critnum) = c.critOnly;
        CObjectInstance* m = Actor();
        Var(m, I::hp) = 100;
        const double before = numbers();
        Hit(m, p, 2, c.crit, 0, c.trigger);
        EXPECT_EQ(numbers() - before, c.shown ? 1 : 0)
            << c.friendly << " " << c.dot << " " << c.critOnly << " " << c.crit << " " << c.trigger;
    }
}
