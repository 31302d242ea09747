// An actor's death: the kill and its credit, the loot rolls, quest and
// statistic updates, the anomaly chest, the dimension portal, the death
// explosion and the gibs.
#include <cmath>
#include <set>

#include "game/ActorsCombatFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class ActorsDeathTest : public ActorsCombatTest {
protected:
    void Kill(CObjectInstance* dying, const Value& source, const Value& hitter, double gibbed = 0)
    {
        CallScript("actorKill", {source, 10, hitter, gibbed, 0, 1}, dying);
    }
    // The delay argument (second) of each call.
    static std::vector<int> Delays(const std::vector<std::string>& calls)
    {
        std::vector<int> out;
        for (const std::string& c : calls) {
            const size_t comma = c.find(", ");
            out.push_back(std::stoi(c.substr(comma + 2)));
        }
        return out;
    }
    double Count(const char* object) { return CallBuiltin("instance_number", {ObjectIndex(object)}).AsReal().d; }
};

TEST_F(ActorsDeathTest, AKillHappensOnceAndCreditsTheCompanionsOwner)
{
    // The death's own drops are drawn: a fixed seed keeps them the same
    // whatever ran before (none of them an item).
    CallBuiltin("random_set_seed", {2});
    CObjectInstance* p0 = Player(0);
    CObjectInstance* p2 = Player(2);
    CObjectInstance* pet = Actor("obj_pet_wisp");
    Var(pet, I::papi) = p2->id;
    CObjectInstance* m = Actor();
    Var(m, I::expvalue) = 25;
    for (int player : {0, 2}) {
        CallScript("playerIndexEnchantKill", {player, 67, 100});
        CallScript("playerGrantPower", {player, 1072, 50});
    }
    Var(m, I::myMod).SetAt(0, 14);    // a treasurer: two items on its death
    PutBuff(m, 2024, 5, p0->id);      // condemned: its corpse explodes
    Kill(m, pet->id, pet->id, 1);
    EXPECT_EQ(Calls("killcountAdd"), std::vector<std::string>{"killcountAdd(25)"});
    EXPECT_EQ(Calls("playerPassiveOnKill"), std::vector<std::string>{"playerPassiveOnKill(2, 1)"});
    EXPECT_EQ(Calls("itemDrop").size(), 2u);
    EXPECT_EQ(Count("obj_explosion"), 1);
    // Every player present gets the kill enchants and powers: a pickup at
    // each player's feet and burning ground under the corpse.
    EXPECT_EQ(Count("o_manadrop") + Count("o_healthdrop"), 2);
    EXPECT_EQ(Count("obj_fire_pit"), 2);

    // The death event marks the actor dead: a second kill does nothing.
    Var(m, I::death) = 1;
    Kill(m, pet->id, pet->id);
    EXPECT_EQ(Calls("killcountAdd").size(), 1u);
    EXPECT_EQ(Calls("playerPassiveOnKill").size(), 1u);

    // A player's own kill, and a monster's, which credits nobody while every
    // player still gets the on-kill checks.
    CObjectInstance* a = Actor();
    Kill(a, p0->id, p0->id);
    CObjectInstance* b = Actor();
    CObjectInstance* foe = Actor();
    Kill(b, foe->id, foe->id);
    EXPECT_EQ(Calls("playerPassiveOnKill"),
              (std::vector<std::string>{"playerPassiveOnKill(2, 1)", "playerPassiveOnKill(0, 0)",
                                        "playerPassiveOnKill(-4, 0)"}));
    EXPECT_EQ(Count("obj_fire_pit"), 6);
}

TEST_F(ActorsDeathTest, AChampionsLootComesOutTenStepsApart)
{
    for (int round = 0; round < 8; ++round) {
        qvx::Seam_Reset();
        CObjectInstance* m = Actor();
        Var(m, I::ischampion) = 1;
        Var(m, I::mf) = 5;
        CallScript("actorDeathDrops", {}, m);
        const size_t items = Calls("itemDrop").size();
        EXPECT_TRUE(items >= 1 && items <= 5) << items;
        const size_t gems = Calls("gemDrop").size();
        EXPECT_TRUE(gems == 1 || gems == 2) << gems;
        EXPECT_EQ(Calls("consumableDrop").size(), 3u);
        const std::vector<std::string> materials = Calls("craftingMaterialDropEnchanting");
        ASSERT_EQ(materials.size(), 3u);
        const std::vector<int> delays = Delays(materials);
        EXPECT_EQ(delays[1], delays[0] + 10);
        EXPECT_EQ(delays[2], delays[1] + 10);
        EXPECT_EQ(delays[0], static_cast<int>(10 * (items + gems + 3)));
        EXPECT_EQ(materials[2], "craftingMaterialDropEnchanting(5, " + std::to_string(delays[2]) + ", 297)");
        EXPECT_EQ(Delays(Calls("itemDrop"))[0], 0);
    }
}

TEST_F(ActorsDeathTest, NoHealthOrbDropsWhileThreeLieAbout)
{
    CObjectInstance* hurt = Player(0);   // the party's health is low
    Var(hurt, I::hp) = 0;
    Var(hurt, I::maxhp) = 100;
    CObjectInstance* m = Actor();
    Var(m, I::ischampion) = 1;    // one chance in two
    for (int i = 0; i < 40 && Count("o_healthdrop") < 3; ++i) CallScript("actorDeathDrops", {}, m);
    EXPECT_EQ(Count("o_healthdrop"), 3);
    for (int i = 0; i < 20; ++i) CallScript("actorDeathDrops", {}, m);
    EXPECT_EQ(Count("o_healthdrop"), 3);
    EXPECT_EQ(Count("o_manadrop"), 0);    // the party's mana is full
}

TEST_F(ActorsDeathTest, UniquesDropTheirItemAndLukansKeyOnlyBeforeTheVault)
{
    CObjectInstance* m = Actor();
    Var(m, I::isunique) = 1;
    Var(m, I::monsterVariety) = 30;
    qvx::Seam_SetAnswer("questIsCompleted", 1);
    CallScript("actorUniqueDrops", {}, m);
    EXPECT_TRUE(Calls("itemDropSpecific").empty());
    qvx::Seam_SetAnswer("questIsCompleted", 0);
    CallScript("actorUniqueDrops", {}, m);
    EXPECT_EQ(Calls("itemDropSpecific").size(), 1u);
    Var(m, I::monsterVariety) = 2;    // no signature item
    CallScript("actorUniqueDrops", {}, m);
    Var(m, I::isunique) = 0;
    Var(m, I::monsterVariety) = 1;
    CallScript("actorUniqueDrops", {}, m);
    EXPECT_EQ(Calls("itemDropSpecific").size(), 1u);
}

TEST_F(ActorsDeathTest, BossesHoardAndGiftsComeOnlyAtTheYearsEnd)
{
    Global(G::d_mod) = 1;
    Global(G::monsterlevel) = 12;
    for (int p = 0; p < 4; ++p) Global(G::playerisactive).SetAt(p, p == 1 || p == 3 ? 1 : 0);
    Global(G::playerclass).SetAt(3, 4);
    CObjectInstance* boss = Actor("obj_boss_maddoc");
    CallScript("actorBossDrops", {}, boss);
    const std::vector<std::string> items = Calls("itemDrop");
    EXPECT_GE(items.size(), 7u);
    EXPECT_EQ(items[0].rfind("itemDrop(100, 30, -3, -3, ", 0), 0u);
    EXPECT_EQ(items.back().rfind("itemDrop(3500, ", 0), 0u);
    EXPECT_NE(items.back().find(", -3, 4, "), std::string::npos);
    EXPECT_EQ(Calls("crystalsDrop").size(), 30u);
    EXPECT_EQ(Calls("crystalsDrop").back(), "crystalsDrop(12, 0, 0, 29)");

    Global(G::MONTH) = 12;
    for (const auto& day : {std::pair<double, bool>{21, false}, {22, true}, {31, true}}) {
        qvx::Seam_Reset();
        Global(G::DAY) = day.first;
        CallScript("actorEventDrops", {}, boss);
        const size_t gifts = Calls("itemDropSpecific").size();
        EXPECT_EQ(gifts >= 5 && gifts <= 10, day.second) << day.first << " " << gifts;
    }
    qvx::Seam_Reset();
    Global(G::MONTH) = 1;
    Global(G::DAY) = 1;
    CallScript("actorEventDrops", {}, boss);
    EXPECT_TRUE(Calls("itemDropSpecific").empty());
}

TEST_F(ActorsDeathTest, QuestsAdvanceOnlyInTheirAreaAndState)
{
    CObjectInstance* m = Actor();
    Var(m, I::monsterVariety) = 125;    // a Stormcaller
    Global(G::worldlocation) = 31;
    // Another living Stormcaller keeps the quest where it is; once it is
    // dying too, the last one's death moves it.
    CObjectInstance* other = Actor();
    Var(other, I::monsterVariety) = 125;
    Var(m, I::death) = 1;
    CallScript("actorDeathQuestUpdate", {}, m);
    EXPECT_TRUE(Calls("questUpdate").empty());
    Var(other, I::death) = 1;
    CallScript("actorDeathQuestUpdate", {}, m);
    EXPECT_EQ(Calls("questUpdate"), std::vector<std::string>{"questUpdate(14, 1, 2)"});

    Var(m, I::monsterVariety) = 14;    // a spider
    Global(G::worldlocation) = 57;
    CallScript("actorDeathQuestUpdate", {}, m);    // quest 17 not active
    qvx::Seam_SetAnswer("questIsActive", 1);
    Global(G::worldlocation) = 8;
    CallScript("actorDeathQuestUpdate", {}, m);    // elsewhere
    EXPECT_TRUE(Calls("questIncrementObjectiveProgress").empty());
    Global(G::worldlocation) = 57;
    CallScript("actorDeathQuestUpdate", {}, m);
    EXPECT_EQ(Calls("questIncrementObjectiveProgress"),
              std::vector<std::string>{"questIncrementObjectiveProgress(-3, 17, kills, 1)"});

    // Thunderaan's death begins and moves its quest.
    Var(m, I::isunique) = 1;
    Var(m, I::monsterVariety) = 31;
    qvx::Seam_Reset();
    CallScript("actorDeathQuestUpdate", {}, m);
    EXPECT_EQ(Calls("questBegin"), std::vector<std::string>{"questBegin(46)"});
    EXPECT_EQ(Calls("questUpdate"), std::vector<std::string>{"questUpdate(46, 1, 3)"});
}

TEST_F(ActorsDeathTest, KillStatisticsFollowTheMonsterKind)
{
    Global(G::STEAM) = 1;
    Record({"steam_get_stat_int", "steam_set_stat_int"});
    CObjectInstance* m = Actor();
    for (double kind : {8.0, 14.0, 2.0}) {
        Var(m, I::monsterType) = kind;
        CallScript("actorDeathAchieveUpdate", {}, m);
    }
    std::vector<std::string> set;
    for (const std::string& c : Recorded())
        if (c.rfind("steam_set_stat_int", 0) == 0) set.push_back(c);
    EXPECT_EQ(set, (std::vector<std::string>{"steam_set_stat_int(stat_treantkills, 1)",
                                             "steam_set_stat_int(stat_spiderkills, 1)"}));
}

TEST_F(ActorsDeathTest, AnAnomalyBossLeavesAnUntrappedRewardsChest)
{
    const int chestObject = qvx::ids::object::obj_chest_castle_uber;
    const int nodeObject = qvx::ids::object::node_anomaly_portal_spawn;
    Player(0, 300, 200);
    CObjectInstance* m = Actor("monster", 140, 120);
    CallScript("actorDeathAnomaly", {}, m);
    EXPECT_EQ(CallBuiltin("instance_number", {chestObject}).AsReal().d, 0);
    Var(m, I::anomalyBoss) = 1;
    Global(G::anomalyBossFight) = 1;
    CallScript("actorDeathAnomaly", {}, m);
    EXPECT_EQ(Global(G::anomalyBossFight).AsReal().d, 0);
    // The chest comes where the boss fell, the portal node under the player.
    ASSERT_EQ(CallBuiltin("instance_number", {chestObject}).AsReal().d, 1);
    CObjectInstance* chest = Instance(CallBuiltin("instance_find", {chestObject, 0}));
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(Builtin(chest, qvx::B::x).AsReal().d, 140);
    EXPECT_EQ(Num(chest, I::trap), 0);
    EXPECT_EQ(Num(chest, I::locked), 0);
    EXPECT_EQ(Num(chest, I::reward), 1);
    EXPECT_EQ(std::string(Var(chest, I::name).Get().Text()), "Rewards Chest");
    ASSERT_EQ(CallBuiltin("instance_number", {nodeObject}).AsReal().d, 1);
    CObjectInstance* node = Instance(CallBuiltin("instance_find", {nodeObject, 0}));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Builtin(node, qvx::B::x).AsReal().d, 300);
    EXPECT_EQ(Builtin(node, qvx::B::y).AsReal().d, 200);
    EXPECT_EQ(Num(node, I::destination), 1006);
}

TEST_F(ActorsDeathTest, TheDimensionPortalOpensOnlyOnAFloorSpotInSight)
{
    // A seed whose first draw of irandom(3999) is 0.
    int seed = 0;
    for (; seed < 200000; ++seed) {
        CallBuiltin("random_set_seed", {seed});
        if (CallBuiltin("irandom", {3999}).AsReal().d == 0) break;
    }
    // A 21 x 21 area of `fill` whose cells within one of the player's cell
    // (10, 10) are `ring`.
    auto lay = [&](double fill, double ring) {
        const Value grid = CallBuiltin("ds_grid_create", {21, 21});
        for (int c = 0; c < 21; ++c)
            for (int r = 0; r < 21; ++r)
                CallBuiltin("ds_grid_set", {grid, c, r, std::abs(c - 10) <= 1 && std::abs(r - 10) <= 1 ? ring : fill});
        CallBuiltin("ds_grid_set", {grid, 10, 10, 1});
        Global(G::DUNGEON) = grid;
    };
    auto die = [&](CObjectInstance* m) {
        CallBuiltin("random_set_seed", {seed});
        CallScript("actorDeathDimensionSpawn", {}, m);
    };
    Player(0, 320, 320);
    CObjectInstance* m = Actor();
    lay(1, 1);
    Global(G::gamemode) = 2;
    die(m);
    EXPECT_EQ(Count("obj_portal_challenge"), 0);

    // No floor around, or floor only behind walls: the search gives up and
    // no portal stays.
    Global(G::gamemode) = 1;
    for (double fill : {10.0, 0.0}) {
        lay(fill, fill);
        die(m);
        EXPECT_EQ(Count("obj_portal_challenge"), 0) << fill;
    }
    lay(1, 10);
    die(m);
    EXPECT_EQ(Count("obj_portal_challenge"), 0);

    lay(1, 1);
    die(m);
    ASSERT_EQ(Count("obj_portal_challenge"), 1);
    CObjectInstance* portal = Instance(CallBuiltin("instance_find", {qvx::ids::object::obj_portal_challenge, 0}));
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(Num(portal, I::goal), 1005);
    EXPECT_EQ(Builtin(portal, qvx::B::sprite_index).AsReal().d, qvx::ids::sprite::spr_portal_dimension_open);
    EXPECT_EQ(std::string(Var(portal, I::txt).Get().Text()), "Enter if you dare");
    // Placed on a floor cell one to three cells off in both directions, at
    // the magic portals' spot in it.
    const double x = Builtin(portal, qvx::B::x).AsReal().d - 16;
    const double y = Builtin(portal, qvx::B::y).AsReal().d;
    EXPECT_EQ(std::fmod(x, 32), 0);
    EXPECT_EQ(std::fmod(y, 32), 0);
    const double dc = std::abs(x / 32 - 10), dr = std::abs(y / 32 - 10);
    EXPECT_TRUE(dc >= 1 && dc <= 3 && dr >= 1 && dr <= 3) << x << " " << y;
}

TEST_F(ActorsDeathTest, EveryChallengeBossCanBeDrawn)
{
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(static_cast<int>(CallScript("getRandomChallengeBoss").AsReal().d));
    EXPECT_EQ(seen.size(), 14u);
    EXPECT_EQ(*seen.begin(), 100);
    EXPECT_EQ(*seen.rbegin(), 113);
}

TEST_F(ActorsDeathTest, BodiesBurstByTheirKind)
{
    auto pieces = [&]() { return Count("obj_breakable_fraction"); };
    struct SCase {
        const char* object;
        double pieces;
        size_t blood;
        bool visible;
    };
    for (const SCase& c : {SCase{"monster", 7, 4, false}, SCase{"obj_treant", 19, 0, false},
                           SCase{"obj_ghost", 0, 0, true}, SCase{"obj_boss_maddoc", 0, 0, true},
                           SCase{"obj_player", 0, 0, true}}) {
        qvx::Seam_Reset();
        const double before = pieces();
        const double blood = GroundParticles();
        CObjectInstance* a = Actor(c.object);
        CallScript("actorGib", {}, a);
        EXPECT_EQ(pieces() - before, c.pieces) << c.object;
        EXPECT_EQ(GroundParticles() - blood, c.blood) << c.object;
        EXPECT_EQ(Builtin(a, qvx::B::visible).AsReal().d, c.visible ? 1 : 0) << c.object;
    }
    Global(G::bloodEffects) = 0;
    CObjectInstance* a = Actor();
    const double blood = GroundParticles();
    CallScript("actorGib", {}, a);
    EXPECT_EQ(GroundParticles(), blood);
    EXPECT_EQ(Builtin(a, qvx::B::visible).AsReal().d, 1);
}

TEST_F(ActorsDeathTest, TheDeathExplosionHitsWhatIsNearAndInSight)
{
    CObjectInstance* e = Actor("monster", 200, 200);
    Var(e, I::dmg) = 20;
    Var(e, I::critrate) = 0;
    CallScript("actorPrepareExplode", {}, e);
    EXPECT_EQ(Num(e, I::exploding), 60);
    EXPECT_EQ(Num(e, I::maxexplode), 60);
    EXPECT_EQ(Builtin(e, qvx::B::alarm, 8).AsReal().d, -1);
    Var(e, I::death) = 1;

    CObjectInstance* near = Player(0, 230, 200);    // f = 1: 60 capped to 100
    Var(near, I::hp) = 1000;
    Var(near, I::maxhp) = 1000;
    CObjectInstance* edge = Player(1, 290, 200);    // exactly 90 away
    CObjectInstance* ally = Actor("monster", 272, 200);    // f = 0.7: 42
    Var(ally, I::hp) = 100;
    Var(ally, I::maxhp) = 100;
    RunAs(e, e, qvx_Script_actorExplode);
    const double taken = 1000 - Num(near, I::hp);
    EXPECT_TRUE(taken >= 51 && taken <= 69) << taken;
    EXPECT_EQ(Num(edge, I::hp), 10);
    const double allyTaken = 100 - Num(ally, I::hp);
    EXPECT_TRUE(allyTaken >= 35 && allyTaken <= 49) << allyTaken;
    // Both that were hit are thrown away from the blast, f * 90 pixels.
    for (const auto& [thrown, dist] : {std::pair{near, 90.0}, std::pair{ally, 63.0}}) {
        EXPECT_EQ(Num(thrown, I::knockback), 1);
        EXPECT_NEAR(Num(thrown, I::knockdist), dist, 1e-9);
        EXPECT_EQ(Num(thrown, I::knockdir), 0);
    }
    EXPECT_EQ(Num(edge, I::knockback), 0);
    // The show: an explosion at the monster with the blast's light and sound.
    ASSERT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_explosion}).AsReal().d, 1);
    CObjectInstance* blast =
        Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::obj_explosion, 0}).AsReal()));
    EXPECT_EQ(Builtin(blast, qvx::B::x).AsReal().d, 200);
    EXPECT_EQ(Num(blast, I::light_radius), 128);
    EXPECT_EQ(Num(blast, I::light_flicker), 3);
    EXPECT_EQ(Num(blast, I::snd), 36);
    EXPECT_EQ(CallBuiltin("instance_exists", {e->id}).AsReal().d, 0);
}
