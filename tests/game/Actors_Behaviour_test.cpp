// The target search, idle wandering, fleeing and evading, cast
// interruption and the sighting lines of monsters.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "game/ActorsWorld.h"

using qvx::Value;
namespace B = qvx::B;
namespace G = qvx::G;
namespace I = qvx::I;

class ActorsBehaviourTest : public ActorMotionTest {
protected:
    void SetUp() override
    {
        ActorMotionTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ViewOver(0, 0, 640, 640);
    }
    double Target(CObjectInstance* a) { return Num(a, I::target); }
    // The texts of the speech bubbles made since the last look.
    std::vector<std::string> Said()
    {
        std::vector<std::pair<int32_t, std::string>> made;
        const int n = qvx::ToInt(CallBuiltin("instance_number", {qvx::ids::object::SPEECH}).AsReal());
        for (int i = 0; i < n; ++i) {
            const int32_t id = qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::SPEECH, i}).AsReal());
            if (bubbles.insert(id).second) made.emplace_back(id, Var(Instance_Find(id), I::str).Get().Text());
        }
        std::sort(made.begin(), made.end());
        std::vector<std::string> out;
        for (const auto& m : made) out.push_back(m.second);
        return out;
    }
    std::set<int32_t> bubbles;
};

TEST_F(ActorsBehaviourTest, AnEnemyTakesAPetInSightAndAsksForAPathBesideIt)
{
    CObjectInstance* pet = Actor("obj_pet_wolf_alpha", 260, 160);
    CObjectInstance* m = Actor("monster", 160, 160);
    Var(m, I::aggro) = 3;
    Var(m, I::returning) = 1;
    Var(m, I::path_update) = 0;
    Run("actorChaseCheck", m);
    EXPECT_EQ(Target(m), pet->id);
    EXPECT_EQ(Num(m, I::chase), 1);
    EXPECT_EQ(Num(m, I::returning), 0);
    EXPECT_EQ(Num(m, I::aggro), 103);
    EXPECT_EQ(Num(m, I::spoken), 1);   // its sighting moment came
    EXPECT_EQ(Num(m, I::path_update), 1);
    EXPECT_NEAR(Num(m, I::pathx), 228, 1e-4);
    EXPECT_NEAR(Num(m, I::pathy), 160, 1e-4);

    // Chasing already: no new search.
    CObjectInstance* other = Actor("obj_pet_wolf_alpha", 170, 160);
    Run("actorChaseCheck", m);
    EXPECT_EQ(Target(m), pet->id);
    (void)other;
}

TEST_F(ActorsBehaviourTest, BusyOrSpecialSearchersTakeNoTarget)
{
    Actor("obj_pet_wolf_alpha", 200, 160);
    struct Case {
        const char* object;
        I::InstanceSlot slot;
        double value;
    };
    const Case cases[] = {
        {"monster", I::peaceful, 1}, {"monster", I::healer, 1},  {"monster", I::knockback, 1},
        {"monster", I::death, 1},    {"monster", I::spawned, 0.5}, {"monster", I::chase, 1},
        {"monster", I::canchase, 0.9}, {"obj_elven_bush", I::txt, 0}, {"obj_player", I::txt, 0},
    };
    for (const Case& c : cases) {
        CObjectInstance* a = Actor(c.object, 160, 160);
        if (std::string(c.object) == "obj_player") {
            Var(a, I::friend_) = 4;   // even on the enemy side
            Var(a, I::foe) = 5;
        }
        Var(a, c.slot) = c.value;
        Run("actorChaseCheck", a);
        EXPECT_EQ(Target(a), -4) << c.object << " " << c.value;
    }
}

TEST_F(ActorsBehaviourTest, SightRangeWallsAndTheViewLimitTheSearch)
{
    // An invisible pet 20 pixels away: seen by a boss only.
    CObjectInstance* pet = Actor("obj_pet_wolf_alpha", 180, 160);
    const int invisible = PutBuff(pet, 2);
    CObjectInstance* m = Actor("monster", 160, 160);
    Run("actorChaseCheck", m);
    EXPECT_EQ(Target(m), -4);
    CObjectInstance* boss = Actor("monster", 160, 160);
    Var(boss, I::isboss) = 1;
    Run("actorChaseCheck", boss);
    EXPECT_EQ(Target(boss), pet->id);
    CallBuiltin("ds_grid_set", {Var(pet, I::buff).Get(), invisible, 0, 0});

    // Exactly at the sight range is out of sight.
    CObjectInstance* far = Actor("monster", 160 - 128, 160);
    Var(far, I::LOS) = 148;
    Run("actorChaseCheck", far);
    EXPECT_EQ(Target(far), -4);
    Var(far, I::LOS) = 148.01;
    Run("actorChaseCheck", far);
    EXPECT_EQ(Target(far), pet->id);

    // Out of view, or behind a wall.
    CObjectInstance* a = Actor("monster", 160, 160);
    ViewOver(0, 0, 170, 640);
    Run("actorChaseCheck", a);
    EXPECT_EQ(Target(a), -4);
    ViewOver(0, 0, 640, 640);
    // The line is sampled from the candidate (180, 160) towards the searcher:
    // a wall in the candidate's cell hides it, a void cell does not.
    Cell(5, 5, 10);
    Run("actorChaseCheck", a);
    EXPECT_EQ(Target(a), -4);
    Cell(5, 5, 0);
    Run("actorChaseCheck", a);
    EXPECT_EQ(Target(a), pet->id);
}

TEST_F(ActorsBehaviourTest, AnEnemyStopsAtTheFirstCandidateACompanionTakesTheNearest)
{
    Actor("obj_pet_wolf_alpha", 180, 160);
    CObjectInstance* farther = Actor("obj_pet_wolf_alpha", 220, 160);
    CObjectInstance* m = Actor("monster", 160, 160);
    Run("actorChaseCheck", m);
    EXPECT_EQ(Target(m), farther->id);    // the first candidate looked at, not the nearest

    CObjectInstance* near = Actor("monster", 300, 300);
    CObjectInstance* nearer = Actor("monster", 280, 300);
    Actor("monster", 330, 300);
    CObjectInstance* pet = Actor("obj_pet_wolf_alpha", 260, 300);
    Run("actorChaseCheck", pet);
    EXPECT_EQ(Target(pet), nearer->id);
    (void)near;
}

TEST_F(ActorsBehaviourTest, AMeleeEnemyKeepsAClosePreyAndAReturningCompanionStaysLeashed)
{
    CObjectInstance* pet = Actor("obj_pet_wolf_alpha", 165, 160);
    CObjectInstance* m = Actor("monster", 160, 160);
    Var(m, I::target) = pet->id;
    Var(m, I::aggro) = 0;
    Run("actorChaseCheck", m);
    EXPECT_EQ(Num(m, I::aggro), 0);   // kept without a search
    Var(m, I::ranged) = 1;
    Run("actorChaseCheck", m);
    EXPECT_EQ(Num(m, I::aggro), 100);   // a ranged one searched anew

    // A companion returning to a master 32 pixels away does not search.
    Actor("monster", 400, 400);
    CObjectInstance* master = Actor("obj_pet_wolf_alpha", 368, 360);
    CObjectInstance* c = Actor("obj_pet_wolf_pack", 400, 360);
    Var(c, I::follower) = 1;
    Var(c, I::returning) = 1;
    Var(c, I::papi) = master->id;
    Run("actorChaseCheck", c);
    EXPECT_EQ(Target(c), -4);
    Put(c, B::x, 399);
    Run("actorChaseCheck", c);
    EXPECT_NE(Target(c), -4);
    EXPECT_EQ(Num(c, I::returning), 0);
}

TEST_F(ActorsBehaviourTest, AStaticSearcherIgnoresASidewaysMoveOfItsTarget)
{
    CObjectInstance* pet = Actor("obj_pet_wolf_alpha", 260, 170);   // cell (8, 5)
    for (const double still : {0.0, 1.0}) {
        CObjectInstance* m = Actor("monster", 160, 170);
        Var(m, I::static_) = still;
        Var(m, I::targetlastx) = 3;
        Var(m, I::targetlasty) = 5;
        Var(m, I::path_update) = 0;
        Run("actorChaseCheck", m);
        EXPECT_EQ(Target(m), pet->id);
        EXPECT_EQ(Num(m, I::path_update), still > 0 ? 0 : 1);
    }
}

TEST_F(ActorsBehaviourTest, IdleAlliesNearbyJoinTheChaseOneInThree)
{
    CObjectInstance* pet = Actor("obj_pet_wolf_alpha", 100, 300);
    CObjectInstance* m = Actor("monster", 160, 300);
    std::vector<CObjectInstance*> allies;
    for (int i = 0; i < 40; ++i) {
        CObjectInstance* a = Actor("monster", 200, 300);   // 40 pixels away
        Var(a, I::static_) = 1;
        Var(a, I::path_update) = 0;
        Var(a, I::targetlasty) = 9;   // the pet's row: only a column change
        allies.push_back(a);
    }
    CObjectInstance* busy = Actor("monster", 200, 300);
    Var(busy, I::chase) = 1;
    CObjectInstance* healer = Actor("monster", 200, 300);
    Var(healer, I::healer) = 1;
    CObjectInstance* distant = Actor("monster", 160, 396);
    CObjectInstance* bush = Actor("obj_elven_bush", 170, 300);
    Var(m, I::LOS) = 70;   // sees the pet only

    Run("actorChaseCheck", m);
    ASSERT_EQ(Target(m), pet->id);
    int joined = 0;
    for (CObjectInstance* a : allies) {
        if (Num(a, I::chase) < 1) continue;
        ++joined;
        EXPECT_EQ(Target(a), pet->id);
        EXPECT_EQ(Num(a, I::aggro), 0);
        EXPECT_EQ(Num(a, I::path_update), 1);   // no static exception for allies
    }
    EXPECT_GT(joined, 0);
    EXPECT_LT(joined, 40);
    EXPECT_EQ(Target(busy), -4);
    EXPECT_EQ(Target(healer), -4);
    EXPECT_EQ(Target(distant), -4);
    EXPECT_EQ(Num(bush, I::chase), 0);
}

TEST_F(ActorsBehaviourTest, AnIdleActorStandsOrWalksToAFreeSpotTwoCellsAway)
{
    int stood = 0, walked = 0;
    for (int i = 0; i < 60; ++i) {
        CObjectInstance* a = Actor("monster", 320, 320);
        Var(a, I::path_update) = 0;
        OnPath(a);
        Unasked(a);
        Run("actorIdleCheck", a);
        EXPECT_EQ(Num(a, I::idling), 1);
        const double alarm = Num(a, B::alarm, 0);
        if (Num(a, I::walk) == 0) {
            ++stood;
            EXPECT_TRUE(alarm >= 30 && alarm <= 60) << alarm;
            EXPECT_TRUE(Stopped(a));
            EXPECT_FALSE(Asked(a));
            continue;
        }
        ++walked;
        EXPECT_TRUE(alarm >= 30 && alarm <= 120) << alarm;
        EXPECT_EQ(Num(a, I::path_update), 1);
        const double gx = Num(a, I::pathx), gy = Num(a, I::pathy);
        EXPECT_EQ(gx, std::round(gx));
        EXPECT_NEAR(std::hypot(gx - 320, gy - 320), 64, 1);
        // The open floor has a route to the spot, asked for from where it stands.
        EXPECT_TRUE(Routed(a));
        EXPECT_EQ(Num(a, I::mylastx), 20);
        EXPECT_EQ(Num(a, I::mylasty), 20);
        EXPECT_NEAR(Num(a, I::targetlastx), gx / 16, 1.5);
        EXPECT_NEAR(Num(a, I::targetlasty), gy / 16, 1.5);
        // A second call in the same phase does nothing.
        Mark();
        Unasked(a);
        Run("actorIdleCheck", a);
        EXPECT_EQ(Count(""), 0u);
        EXPECT_FALSE(Asked(a));
        EXPECT_TRUE(Routed(a));
        EXPECT_EQ(Num(a, B::alarm, 0), alarm);
        EXPECT_EQ(Num(a, I::pathx), gx);
    }
    EXPECT_GT(stood, 0);
    EXPECT_GT(walked, 0);
}

TEST_F(ActorsBehaviourTest, IdleWalksNeedAFreeCellAndBusyActorsDoNotIdle)
{
    // Walls all round: no walk starts, yet the phase is timed.
    Dungeon(20, 20, 10);
    for (int i = 0; i < 20; ++i) {
        CObjectInstance* a = Actor("monster", 320, 320);
        Var(a, I::path_update) = 0;
        Unasked(a);
        Run("actorIdleCheck", a);
        EXPECT_FALSE(Asked(a));
        EXPECT_EQ(Num(a, I::path_update), 0);
        EXPECT_GE(Num(a, B::alarm, 0), 30);
    }
    // A void cell (0) is free for the goal (the route search itself finds
    // no way through void).
    Dungeon(20, 20, 0);
    bool found = false;
    for (int i = 0; i < 30 && !found; ++i) {
        CObjectInstance* a = Actor("monster", 320, 320);
        Unasked(a);
        Run("actorIdleCheck", a);
        // The route through void fails and its stop ends the walk at once:
        // the goal was asked for all the same.
        found = Num(a, I::idling) == 1 && Asked(a);
    }
    EXPECT_TRUE(found);

    Dungeon(20, 20, 1);
    for (I::InstanceSlot busy : {I::knockback, I::static_, I::chase, I::death, I::provoked, I::returning, I::idling}) {
        CObjectInstance* a = Actor("monster", 320, 320);
        Var(a, busy) = 1;
        OnPath(a);
        Unasked(a);
        Run("actorIdleCheck", a);
        EXPECT_EQ(Num(a, B::alarm, 0), -1);
        EXPECT_EQ(Count(""), 0u);
        EXPECT_FALSE(Asked(a));
        EXPECT_FALSE(Stopped(a));
    }
    CObjectInstance* p = Actor("obj_player", 320, 320);
    Run("actorIdleCheck", p);
    EXPECT_EQ(Num(p, I::idling), 0);
}

TEST_F(ActorsBehaviourTest, FearAndEvasion)
{
    CObjectInstance* m = Actor("monster");
    Run("actorFlee", m, {120});
    EXPECT_EQ(Num(m, I::flee), 1);
    EXPECT_EQ(Num(m, I::fleeTime), 120);
    EXPECT_EQ(Run("timeBuff", m, {2007}).AsReal().d, 120);    // the fear shows as buff 2007
    EXPECT_EQ(Run("sourceBuff", m, {2007}).AsReal().d, 0);
    Run("actorFlee", m, {30});   // restarts, not added
    EXPECT_EQ(Num(m, I::fleeTime), 30);

    for (const char* object : {"obj_boss_dadazu", "obj_elven_bush"}) {
        CObjectInstance* a = Actor(object);
        Run("actorFlee", a, {120});
        EXPECT_EQ(Num(a, I::flee), 0) << object;
        EXPECT_EQ(Run("hasBuff", a, {2007}).AsReal().d, 0) << object;
    }
    CObjectInstance* boss = Actor("obj_boss_dadazu");
    Run("actorEvade", boss, {90});
    EXPECT_EQ(Num(boss, I::evade), 1);
    EXPECT_EQ(Num(boss, I::evadeTime), 90);
    CObjectInstance* bush = Actor("obj_elven_bush");
    Run("actorEvade", bush, {90});
    EXPECT_EQ(Num(bush, I::evade), 0);
}

TEST_F(ActorsBehaviourTest, AFleeingActorTriesSixRandomHops)
{
    // Hemmed in, every route fails: six tries, the last goal kept. Each try
    // draws a direction, and the route search two spreads of its goal.
    CObjectInstance* a = Actor("monster", 320, 320);
    Var(a, I::flee) = 1;
    HemIn(a);
    OnPath(a);
    Unasked(a);
    CallBuiltin("random_set_seed", {7});
    Run("actorFleeFind", a);
    CallBuiltin("random_set_seed", {7});
    double sixth = -1;
    for (int i = 0; i < 6; ++i) {
        sixth = CallBuiltin("irandom", {359}).AsReal().d;
        CallBuiltin("irandom_range", {-8, 8});
        CallBuiltin("irandom_range", {-8, 8});
    }
    EXPECT_EQ(Num(a, B::direction), sixth);
    EXPECT_TRUE(Asked(a));
    EXPECT_FALSE(Routed(a));
    EXPECT_FALSE(Stopped(a));   // a fleeing actor keeps its old way
    EXPECT_EQ(Num(a, I::pathx), Num(a, I::walkx));
    EXPECT_NEAR(std::hypot(Num(a, I::walkx) - 320, Num(a, I::walky) - 320), 64, 1);
    EXPECT_NEAR(Num(a, I::targetlastx), Num(a, I::walkx) / 16, 1.5);
    const double direction = Num(a, B::direction);
    EXPECT_EQ(direction, std::round(direction));

    // The first route found ends the tries.
    CObjectInstance* b = Actor("monster", 160, 480);
    CallBuiltin("random_set_seed", {7});
    Run("actorFleeFind", b);
    CallBuiltin("random_set_seed", {7});
    EXPECT_EQ(Num(b, B::direction), CallBuiltin("irandom", {359}).AsReal().d);
    EXPECT_TRUE(Routed(b));
    EXPECT_EQ(Num(b, I::pathx), Num(b, I::walkx));
    CallBuiltin("randomize");

    // Only walls around: nothing is tried, the goal stays.
    Dungeon(20, 20, 12);
    CObjectInstance* c = Actor("monster", 320, 320);
    Unasked(c);
    Run("actorFleeFind", c);
    EXPECT_FALSE(Asked(c));
    EXPECT_EQ(Num(c, I::pathx), 320);
}

TEST_F(ActorsBehaviourTest, AnInterruptedAttackIsCalledOff)
{
    Global(G::statustxt) = 1;
    CObjectInstance* m = Actor("monster");
    Var(m, I::sprite_attack) = qvx::ids::sprite::spr_zombie_run_2;
    Var(m, I::sprite_idle) = qvx::ids::sprite::spr_zombie_spawn;
    Var(m, I::idleanim) = 0.3;
    Var(m, I::attacking) = 1;
    Put(m, B::sprite_index, qvx::ids::sprite::spr_zombie_run_2);
    Put(m, B::alarm, 5, 4);
    CObjectInstance* own = Create("spell_flail", 0, 0);
    CObjectInstance* others = Create("spell_flail", 0, 0);
    Var(own, I::papi) = m->id;
    Var(others, I::papi) = 12345;
    const double before = CallBuiltin("instance_number", {qvx::ids::object::leviTxt}).AsReal().d;
    Run("actorInterupt", m, {1});
    EXPECT_EQ(Num(m, B::sprite_index), qvx::ids::sprite::spr_zombie_spawn);
    EXPECT_NEAR(Num(m, B::image_speed), 0.3, 1e-6);
    EXPECT_EQ(Num(m, I::canaim), 1);
    EXPECT_EQ(Num(m, B::alarm, 4), -1);
    EXPECT_EQ(Num(m, B::alarm, 2), 30);
    EXPECT_EQ(Num(m, I::attacking), 0);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::leviTxt}).AsReal().d, before + 1);
    EXPECT_EQ(CallBuiltin("instance_exists", {own->id}).AsReal().d, 0);
    EXPECT_EQ(CallBuiltin("instance_exists", {others->id}).AsReal().d, 1);

    // Walking, not attacking: the sprite stays, no text, alarms reset.
    CObjectInstance* w = Actor("monster");
    Put(w, B::sprite_index, qvx::ids::sprite::spr_zombie_run_2);
    Run("actorInterupt", w, {1});
    EXPECT_EQ(Num(w, B::sprite_index), qvx::ids::sprite::spr_zombie_run_2);
    EXPECT_EQ(Num(w, B::alarm, 2), 30);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::leviTxt}).AsReal().d, before + 1);

    // A boss mod or a breakable: untouched.
    CObjectInstance* b = Actor("monster");
    Var(b, qvx::I::myMod).SetAt(0, 26);
    Run("actorInterupt", b, {1});
    EXPECT_EQ(Num(b, B::alarm, 2), -1);
    CObjectInstance* bush = Actor("obj_elven_bush");
    Run("actorInterupt", bush, {1});
    EXPECT_EQ(Num(bush, B::alarm, 2), -1);
}

TEST_F(ActorsBehaviourTest, AMonsterGetsOneSightingMoment)
{
    // Not chasing: untouched.
    CObjectInstance* m = Actor("monster");
    Run("actorUniqueSpeech", m);
    EXPECT_EQ(Num(m, I::spoken), 0);

    // Unique 4 always speaks its line, with no voice from here: the one
    // voice is its bubble's (the speaker is an actor); only once.
    Var(m, I::chase) = 1;
    Var(m, I::isunique) = 1;
    Var(m, I::monsterVariety) = 4;
    Var(m, I::monsterType) = 2;
    Run("actorUniqueSpeech", m);
    Run("actorUniqueSpeech", m);
    EXPECT_EQ(Said(), std::vector<std::string>{"ZZzzzzzZzzz..."});
    EXPECT_EQ(Sounds().size(), 1u);
    EXPECT_EQ(Num(m, I::spoken), 1);

    // A unique without a line says nothing.
    CObjectInstance* u = Actor("monster");
    Var(u, I::chase) = 1;
    Var(u, I::isunique) = 1;
    Var(u, I::monsterVariety) = 6;
    Run("actorUniqueSpeech", u);
    EXPECT_TRUE(Said().empty());

    // Champions always voice themselves (kinds 4 and 5 have no spotting
    // voice) and say a line of their kind.
    namespace S = qvx::ids::sound;
    struct Case {
        double kind, variety;
        std::vector<std::string> lines;
        std::vector<int> voices;
    };
    const std::vector<int> zombie = {S::snd_zombie_spot, S::snd_zombie_spot2, S::snd_zombie_spot3};
    const Case cases[] = {
        {2, 105, {"Raaahhh..!", "So... cold...", "Uuuhhh..."}, zombie},
        {2, 3, {"Braaaains...", "Uuuuuhhhh...", "Graaaaahh....!"}, zombie},
        {4, 206, {"Get away from here you vile human!"}, {}},
        {1, 102, {}, {S::snd_skeleton_spot}},
        {5, 1, {}, {}},
    };
    for (const Case& c : cases) {
        CObjectInstance* a = Actor("monster");
        Var(a, I::chase) = 1;
        Var(a, I::ischampion) = 1;
        Var(a, I::monsterType) = c.kind;
        Var(a, I::monsterVariety) = c.variety;
        Run("actorUniqueSpeech", a);
        const std::vector<std::pair<int, int>> voiced = Sounds();
        // Its own voice, and its bubble's when it says a line (a sound is
        // queued once a step, so the two may be one).
        if (c.voices.empty()) {
            EXPECT_TRUE(voiced.empty()) << c.kind;
        } else {
            EXPECT_GE(voiced.size(), 1u) << c.kind;
            EXPECT_LE(voiced.size(), c.lines.empty() ? 1u : 2u) << c.kind;
        }
        for (const auto& v : voiced) EXPECT_NE(std::find(c.voices.begin(), c.voices.end(), v.first), c.voices.end());
        const std::vector<std::string> said = Said();
        ASSERT_EQ(said.size(), c.lines.empty() ? 0u : 1u) << c.kind << " " << c.variety;
        if (!said.empty()) {
            const std::string& line = said.front();
            EXPECT_NE(std::find(c.lines.begin(), c.lines.end(), line), c.lines.end()) << line;
        }
        EXPECT_EQ(Num(a, I::spoken), 1);
    }
}
