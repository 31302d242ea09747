// The player object: its alarms, the step's respawn and revive, level and
// mastery up, death, pickups, animation and path ends, and drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ActorObjFixture.h"
#include "game/PlayersStatsFixture.h"

using namespace qvx;

namespace {

class PlayerObjTest : public ActorObjTest {
protected:
    void SetUp() override
    {
        ActorObjTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || caller == nullptr) return;
        StatMaps();
        Global(G::worldlocation) = 12;
        Global(G::gamepause) = 0;
        Global(G::popupActive) = 0;
        Global(G::gameover) = 0;
        for (int p = 0; p < 4; ++p) {
            Global(G::GUIpage).SetAt(p, -1);
            Global(G::statrecalc).SetAt(p, 0);
            Global(G::skillQ).SetAt(p, -1);
        }
    }
    CObjectInstance* Hero(int number, float x = 100, float y = 100)
    {
        CObjectInstance* p = Spawn("obj_player", x, y);
        Var(p, I::ID) = number;
        Global(G::playerisactive).SetAt(number, 1);
        return p;
    }
    void Kill(CObjectInstance* p, double spawntime = 300)
    {
        Var(p, I::death) = 1;
        Var(p, I::spawntime) = spawntime;
        Var(p, I::spawnforce) = 0;
    }
    double Instances(int object) { return CallBuiltin("instance_number", {object}).AsReal().d; }
    // What casting reads of player `number`: an empty cooldown grid, a worn
    // weapon of item id 1, level 10, and skill definitions whose object is
    // one without inherited events.
    void CastReady(int number)
    {
        Global(G::cooldownindex).SetAt(number, CallBuiltin("ds_grid_create", {15, 3}));
        CallBuiltin("ds_grid_clear", {Global(G::cooldownindex).At(number), -4});
        const Value weapon = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_set", {weapon, "id", 1});
        Global(G::playerequipment).SetAt(number, CallBuiltin("ds_grid_create", {3, 1}));
        CallBuiltin("ds_grid_set",
                    {Global(G::playerequipment).At(number), 2, 0, CallBuiltin("ds_map_write", {weapon})});
        CallBuiltin("ds_map_destroy", {weapon});
        Global(G::playerlevel).SetAt(number, 10);
        Global(G::playertalents).SetAt(number, CallBuiltin("ds_map_create"));
        Global(G::playerbonustalents).SetAt(number, CallBuiltin("ds_map_create"));
        Global(G::skillIndex) = CallBuiltin("ds_grid_create", {800, 15});
        CallBuiltin("ds_grid_set_region",
                    {Global(G::skillIndex), 0, 10, 799, 10, ids::object::spell_monster_meteor});
    }
    double Cooldown(int number, double skill)
    {
        return CallScript("playerGetSkillCooldown", {number, skill}).AsReal().d;
    }
    CObjectInstance* Nth(int object, int n)
    {
        return Instance_Find(ToInt(CallBuiltin("instance_find", {object, n}).AsReal()));
    }
};

TEST_F(PlayerObjTest, PlayedTimeCountsEverySixtyStepsAliveOrDead)
{
    CObjectInstance* p = Hero(1);
    Alarm(p, 1);
    EXPECT_EQ(AlarmLeft(p, 1), 60);
    Var(p, I::death) = 1;
    Alarm(p, 1);
    EXPECT_EQ(Stat(1, 11), 2);
}

TEST_F(PlayerObjTest, LampsInReachAndSightAreAskedToLight)
{
    CObjectInstance* p = Hero(0, 100, 100);
    CObjectInstance* edge = Spawn("light_torch_1", 300, 100);    // exactly 200 away
    CObjectInstance* near = Spawn("light_torch_1", 100, 299);
    CObjectInstance* lit = Spawn("light_torch_1", 150, 100);
    Var(edge, I::light_on) = 0;
    Var(near, I::light_on) = 0;
    Var(lit, I::light_on) = 1;
    Alarm(p, 2);
    EXPECT_EQ(Calls("LIGHTSOURCE_Other_14"),
              std::vector<std::string>{"LIGHTSOURCE_Other_14(" + std::to_string(near->id) + ")"});
    EXPECT_EQ(AlarmLeft(p, 2), 30);
    // Behind a wall: not seen.
    Cell(3, 6, 10);
    Mark();
    Alarm(p, 2);
    EXPECT_EQ(Count("LIGHTSOURCE_Other_14"), 0u);
    // During a transition nothing, and the alarm still re-arms.
    Cell(3, 6, 1);
    Global(G::transition) = 1;
    Mark();
    Alarm(p, 2);
    EXPECT_EQ(Count("LIGHTSOURCE_Other_14"), 0u);
    EXPECT_EQ(AlarmLeft(p, 2), 30);
}

TEST_F(PlayerObjTest, CompanionCheckWaitsForTheLivingAndKeepsItsRhythm)
{
    CObjectInstance* p = Hero(0);
    Var(p, I::death) = 1;
    Alarm(p, 7);
    EXPECT_EQ(AlarmLeft(p, 7), 300);
    Alarm(p, 9);    // nothing
    Var(p, I::tumble) = 1;
    Var(p, I::SPEED) = 5;
    Alarm(p, 6);
    EXPECT_EQ(Num(p, I::tumble), 0);
    EXPECT_EQ(Num(p, I::SPEED), 0);
    // The cast frame performs the pending skill: its instance appears.
    CastReady(0);
    Var(p, I::death) = 0;
    Var(p, I::myspell) = 6;
    Alarm(p, 4);
    EXPECT_EQ(Instances(ids::object::spell_monster_meteor), 1);
}

TEST_F(PlayerObjTest, AllyWithinReachRevivesOneStepAtATimeWithOneBeam)
{
    CObjectInstance* dead = Hero(0, 200, 200);
    CObjectInstance* ally = Hero(1, 300, 200);    // 100 away
    Kill(dead);
    Step(dead);
    EXPECT_EQ(Num(dead, I::spawntime), 300);
    EXPECT_EQ(Instances(ids::object::obj_spawnbeam), 0);
    Put(ally, B::x, 295);
    Step(dead, 3);
    EXPECT_EQ(Num(dead, I::spawntime), 297);
    ASSERT_EQ(Instances(ids::object::obj_spawnbeam), 1);
    CObjectInstance* beam = Nth(ids::object::obj_spawnbeam, 0);
    EXPECT_EQ(Num(beam, I::papi), ally->id);
    EXPECT_EQ(Num(beam, I::target), dead->id);
    EXPECT_EQ(Count("GUIrefreshDisplay"), 4u);    // the dead player's HUD every step
}

TEST_F(PlayerObjTest, TwoAlliesNearReviveTwiceAsFast)
{
    CObjectInstance* dead = Hero(0, 200, 200);
    Hero(1, 250, 200);
    Hero(2, 200, 250);
    Kill(dead);
    Step(dead, 2);
    EXPECT_EQ(Num(dead, I::spawntime), 296);
    EXPECT_EQ(Instances(ids::object::obj_spawnbeam), 2);
}

TEST_F(PlayerObjTest, LonePlayerCountsDownAndSomeAreasRespawnAtOnce)
{
    CObjectInstance* p = Hero(0);
    Kill(p, 2);
    Var(p, I::spawnforce) = 1;
    Step(p);
    EXPECT_EQ(Num(p, I::spawntime), 1);
    EXPECT_EQ(Num(p, I::spawning), 0);
    Step(p);
    EXPECT_EQ(Num(p, I::spawntime), 0);
    EXPECT_EQ(Num(p, I::spawning), 1);
    EXPECT_EQ(Instances(ids::object::obj_spawner), 1);
    Step(p);    // spawntime 0: only the HUD
    EXPECT_EQ(Instances(ids::object::obj_spawner), 1);

    for (double area : {0.0, 997.0}) {
        CObjectInstance* q = Hero(1, 300, 300);
        Hero(2, 600, 600);    // far away: no revive
        Global(G::worldlocation) = area;
        Kill(q, 300);
        Step(q);
        EXPECT_EQ(Num(q, I::spawntime), 0) << area;
        EXPECT_EQ(Num(q, I::spawning), 1) << area;
    }
}

TEST_F(PlayerObjTest, StepGatesInputUpkeepAndTheWholeStep)
{
    // The cast control is seen taking a queued press of slot 1 (bound to
    // skill 0, which never starts a cast); the cooldowns, a running one
    // counting down.
    CObjectInstance* p = Hero(0);
    for (int number : {0, 1}) {
        CastReady(number);
        CallScript("skillSetCooldown", {number, 6, 10});
    }
    Var(p, I::spell).SetAt(1, 0);
    Var(p, I::playercontrol) = 1;
    Global(G::playeronecontroller) = 0;
    Global(G::skillQ).SetAt(0, 1);
    Step(p);
    EXPECT_EQ(Global(G::skillQ).At(0).AsReal().d, -1);
    EXPECT_EQ(Count("isPlayerNearItem()"), 1u);
    EXPECT_EQ(Count("playerInspectItemMouse()"), 1u);
    EXPECT_EQ(Cooldown(0, 6), 9);
    // A window open: no cast, but cooldowns still tick.
    Global(G::GUIpage).SetAt(0, 2);
    Global(G::skillQ).SetAt(0, 1);
    Mark();
    Step(p);
    EXPECT_EQ(Global(G::skillQ).At(0).AsReal().d, 1);
    EXPECT_EQ(Cooldown(0, 6), 8);
    // Player 1 never inspects with the mouse.
    Global(G::GUIpage).SetAt(0, -1);
    Global(G::GUIpage).SetAt(1, -1);
    Var(p, I::ID) = 1;
    Global(G::skillQ).SetAt(1, 1);
    Mark();
    Step(p);
    EXPECT_EQ(Global(G::skillQ).At(1).AsReal().d, -1);
    EXPECT_EQ(Cooldown(1, 6), 9);
    EXPECT_EQ(Count("playerInspectItemMouse()"), 0u);
    // Suspended: nothing at all.
    for (auto gate : {G::gamepause, G::popupActive}) {
        Global(gate) = 1;
        Mark();
        Step(p);
        EXPECT_TRUE(Calls("").empty());
        EXPECT_EQ(Cooldown(1, 6), 9);
        Global(gate) = 0;
    }
    // A transition of 10 freezes the player: no cast.
    Global(G::transition) = 10;
    Global(G::skillQ).SetAt(1, 1);
    Var(p, I::SPEED) = 3;
    Mark();
    Step(p);
    EXPECT_EQ(Global(G::skillQ).At(1).AsReal().d, 1);
    EXPECT_EQ(Num(p, I::SPEED), 0);
    Global(G::transition) = 0;
}

TEST_F(PlayerObjTest, LevelUpSoundTextAndRefill)
{
    Global(G::sndQlen) = 1;
    CObjectInstance* p = Hero(0);
    Var(p, I::hp) = 3;
    Var(p, I::maxhp) = 50;
    Var(p, I::mana) = 1;
    Var(p, I::maxmana) = 20;
    Global(G::playerlevel).SetAt(0, 100);
    Sounds();
    User(p, 6);
    EXPECT_EQ(Sounds(), (std::vector<std::pair<int, int>>{{ids::sound::snd_levelup_max, 100}}));
    EXPECT_EQ(Num(p, I::hp), 50);
    EXPECT_EQ(Num(p, I::mana), 20);
    EXPECT_EQ(Global(G::statrecalc).At(0).AsReal().d, 1);
    ASSERT_EQ(Instances(ids::object::obj_levelup), 1);
    CObjectInstance* text = Nth(ids::object::obj_levelup, 0);
    EXPECT_TRUE(Var(text, I::txt).Get() == Value("Max level!"));
    EXPECT_EQ(Num(text, I::papi), p->id);

    Global(G::playerlevel).SetAt(0, 7);
    User(p, 6);
    EXPECT_EQ(Sounds(), (std::vector<std::pair<int, int>>{{ids::sound::snd_levelup, 100}}));
    EXPECT_TRUE(Var(Nth(ids::object::obj_levelup, 0), I::txt).Get() == Value("Level up!") ||
                Var(Nth(ids::object::obj_levelup, 1), I::txt).Get() == Value("Level up!"));

    User(p, 7);
    EXPECT_EQ(Sounds(), (std::vector<std::pair<int, int>>{{ids::sound::snd_mastery_up, 100}}));
    ASSERT_EQ(Instances(ids::object::obj_levelup), 3);
    bool mastery = false;
    for (int k = 0; k < 3; ++k) {
        CObjectInstance* t = Nth(ids::object::obj_levelup, k);
        if (Var(t, I::txt).Get() == Value("Mastery up!")) {
            mastery = true;
            EXPECT_EQ(Num(t, B::image_blend), 65280);
        }
    }
    EXPECT_TRUE(mastery);
}

TEST_F(PlayerObjTest, DeadPlayerHearsTheLevelUpButGetsNothingElse)
{
    Global(G::sndQlen) = 1;
    CObjectInstance* p = Hero(2);
    Var(p, I::death) = 1;
    Var(p, I::hp) = 0;
    Var(p, I::maxhp) = 50;
    Global(G::playerlevel).SetAt(2, 4);
    Sounds();
    User(p, 6);
    EXPECT_EQ(Sounds(), (std::vector<std::pair<int, int>>{{ids::sound::snd_levelup, 100}}));
    EXPECT_EQ(Global(G::statrecalc).At(2).AsReal().d, 1);
    EXPECT_EQ(Num(p, I::hp), 0);
    EXPECT_EQ(Instances(ids::object::obj_levelup), 0);
}

TEST_F(PlayerObjTest, DeathStartsTheCountdownAndTheDeathAnimationOnce)
{
    CObjectInstance* p = Hero(0);
    Global(G::skillQ).SetAt(0, 5);
    Var(p, I::canmove) = 1;
    User(p, 0);
    EXPECT_EQ(Num(p, I::death), 1);
    EXPECT_EQ(Global(G::isalive).At(0).AsReal().d, 0);
    EXPECT_EQ(Global(G::skillQ).At(0).AsReal().d, -1);
    EXPECT_EQ(Num(p, I::canmove), 0);
    EXPECT_EQ(Num(p, I::spawntime), 15);
    EXPECT_EQ(Num(p, I::spawnforce), 1);
    EXPECT_EQ(Num(p, I::animstate), 3);
    EXPECT_EQ(Count("GUIflagBarUpdate"), 1u);
    // Two players: 300 steps, not forced; the death animation is not restarted.
    Hero(1);
    Mark();
    User(p, 0);
    EXPECT_EQ(Num(p, I::spawntime), 300);
    EXPECT_EQ(Num(p, I::spawnforce), 0);
    EXPECT_EQ(Count("GUIflagBarUpdate"), 0u);
    // The owner-death notice only clears the slow and the queued skill.
    Var(p, I::slowAm) = 0.4;
    Global(G::skillQ).SetAt(0, 3);
    User(p, 9);
    EXPECT_EQ(Num(p, I::slowAm), 0);
    EXPECT_EQ(Global(G::skillQ).At(0).AsReal().d, -1);
}

TEST_F(PlayerObjTest, PickupsNearThePlayerOrItsCompanionsComeToIt)
{
    CObjectInstance* p = Hero(0, 100, 100);
    CObjectInstance* pet = Spawn("obj_pet_zombie", 500, 500);
    Var(pet, I::papi) = p->id;
    CObjectInstance* stranger = Spawn("obj_pet_zombie", 300, 500);
    CObjectInstance* byPet = Spawn("o_healthdrop", 520, 500);
    CObjectInstance* edge = Spawn("o_healthdrop", 172, 100);    // exactly 72 away
    CObjectInstance* held = Spawn("o_manadrop", 110, 100);
    CObjectInstance* foreign = Spawn("o_currency", 300, 520);
    for (CObjectInstance* d : {byPet, edge, held, foreign}) {
        Var(d, I::papi) = -4;
        Var(d, I::move) = 0;
        Var(d, I::pickupHold) = 0;
    }
    Var(held, I::pickupHold) = 1;
    (void)stranger;
    Var(p, I::death) = 1;
    Alarm(p, 3);
    EXPECT_EQ(Num(byPet, I::papi), -4);    // the dead collect nothing
    EXPECT_EQ(AlarmLeft(p, 3), 10);
    Var(p, I::death) = 0;
    Alarm(p, 3);
    EXPECT_EQ(Num(byPet, I::papi), p->id);
    EXPECT_EQ(Num(edge, I::papi), -4);
    EXPECT_EQ(Num(held, I::papi), -4);
    EXPECT_EQ(Num(foreign, I::papi), -4);
    // A bigger pickup radius reaches the edge.
    CallScript("statAdd", {0, 36, 0.1});
    Alarm(p, 3);
    EXPECT_EQ(Num(edge, I::papi), p->id);
}

TEST_F(PlayerObjTest, AnimationEndHandsBackIdleAndHoldsTheDeathPose)
{
    CObjectInstance* p = Hero(0);
    Var(p, I::animstate) = 5;
    Var(p, I::knockback) = 1;
    Var(p, I::canmove) = 0;
    Var(p, I::attacking) = 1;
    Var(p, I::tumble) = 1;
    Raise(p, kOther, 7);
    EXPECT_EQ(Num(p, I::animstate), 0);
    EXPECT_EQ(Num(p, I::canmove), 0);
    EXPECT_EQ(Num(p, I::attacking), 0);
    EXPECT_EQ(Num(p, I::tumble), 0);
    Var(p, I::knockback) = 0;
    Var(p, I::animstate) = 2;
    Raise(p, kOther, 7);
    EXPECT_EQ(Num(p, I::canmove), 1);

    Var(p, I::animstate) = 3;
    Put(p, B::sprite_index, ids::sprite::spr_fear);
    Put(p, B::image_speed, 1);
    Mark();
    Raise(p, kOther, 7);
    EXPECT_EQ(Num(p, B::image_speed), 0);
    EXPECT_EQ(Num(p, B::image_index), 3);
    EXPECT_EQ(Count("GUIcreateDisplay"), 1u);
    Var(p, I::spawning) = 1;
    Mark();
    Raise(p, kOther, 7);
    EXPECT_EQ(Count("GUIcreateDisplay"), 0u);
}

TEST_F(PlayerObjTest, ClickWalkArrivalInteractsUnlessInTransition)
{
    CObjectInstance* p = Hero(0);
    Global(G::clicktomove) = 1;
    Var(p, I::pathforce) = 1;
    Var(p, I::moveInteractObj) = 123456;
    Var(p, I::walk) = 1;
    Raise(p, kOther, 8);
    EXPECT_EQ(Calls("playerInteractNearest"), std::vector<std::string>{"playerInteractNearest(123456)"});
    EXPECT_EQ(Num(p, I::moveInteractObj), -4);
    EXPECT_EQ(Num(p, I::walk), 0);
    EXPECT_EQ(Num(p, I::pathforce), 0);
    Var(p, I::moveInteractObj) = 123456;
    Global(G::transition) = 1;
    Mark();
    Raise(p, kOther, 8);
    EXPECT_EQ(Count("playerInteractNearest"), 0u);
    EXPECT_EQ(Num(p, I::moveInteractObj), -4);
    // Option off: only the forced path flag goes.
    Global(G::transition) = 0;
    Global(G::clicktomove) = 0;
    Var(p, I::pathforce) = 1;
    Var(p, I::walk) = 1;
    Raise(p, kOther, 8);
    EXPECT_EQ(Num(p, I::pathforce), 0);
    EXPECT_EQ(Num(p, I::walk), 1);
}

TEST_F(PlayerObjTest, DrawRefreshesTheHudOnRequestAndDrawsDebugBoxes)
{
    CObjectInstance* p = Hero(0, 100, 100);
    Var(p, I::updategui) = 1;
    Var(p, I::buffupdated) = 0;
    Global(G::drawhitbox) = 1;
    Global(G::drawcolbox) = 1;
    CallScript("collision_ini", {6, 5, 8, 16, 20}, p);
    RecordNow({"draw_rectangle", "draw_set_colour"});
    Raise(p, kDraw, 0);
    EXPECT_EQ(Calls("GUI"), (std::vector<std::string>{"GUIUpdateBars(0)", "GUIUpdateBuffs(0)", "GUIrefreshDisplay(0)"}));
    EXPECT_EQ(Num(p, I::updategui), 0);
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"draw_set_colour(65280)", "draw_rectangle(92, 64, 108, 96, 1)",
                                                    "draw_set_colour(255)", "draw_rectangle(94, 95, 106, 105, 1)"}));
    Global(G::drawhitbox) = 0;
    Global(G::drawcolbox) = 0;
    Mark();
    Raise(p, kDraw, 0);
    EXPECT_EQ(Calls("GUI"), std::vector<std::string>{"GUIUpdateBuffs(0)"});
    EXPECT_EQ(Num(p, I::buffupdated), 1);
    Mark();
    Raise(p, kDraw, 0);
    EXPECT_TRUE(Calls("GUI").empty());
}

// The end step's merged recalculation, on a fully set-up player.
class PlayerObjRecalcTest : public PlayersStatsTest {};

TEST_F(PlayerObjRecalcTest, ManyRequestsInAFrameMakeOneRecalculation)
{
    CObjectInstance* hero = Hero(0, 1);
    for (int k = 0; k < 3; ++k) Global(G::statrecalc).SetAt(0, 1);
    const int before = LogCount("recalc done");
    PerformInstanceEvent(hero, hero, 3, 2);
    PerformInstanceEvent(hero, hero, 3, 2);
    EXPECT_EQ(LogCount("recalc done"), before + 1);
    EXPECT_EQ(Global(G::statrecalc).At(0).AsReal().d, 0);
}

} // namespace
