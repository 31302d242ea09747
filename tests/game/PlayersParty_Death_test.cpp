// A player's death: the count, the penalty, the sound, the companions that
// die with it, and the game-over sequence once nobody is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameHarness.h"
#include "game/scripts/players/Players.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

namespace {

// The player's own death event, as the player object's handler will do it:
// dead, no longer alive, and a respawn time by the number of players.
struct PartyDeathEvent : qvx::Script {
    using Script::Script;
    Value Run()
    {
        using namespace qvx;
        Self(I::death) = 1;
        Global(G::isalive).SetAt(ToInt(Self(I::ID).AsReal()), 0);
        const bool many = CallScript(qvx_Script_playersGetNumber).AsReal() > Real(1);
        CallScript(qvx_Script_playerSetSpawnTime, {many ? 300 : 15, many ? 0 : 1});
        return 0;
    }
};

// User event 9, an actor's death: counted in the instance's `step`.
struct PartyNinthEvent : qvx::Script {
    using Script::Script;
    Value Run()
    {
        Self(qvx::I::step) += qvx::Real(1);
        return 0;
    }
};

} // namespace

class PlayersPartyDeathTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        GameHarness::World world;
        world.objectZero = {"obj_player", "friendly",
                            {{7, 10, &GameHarness::Unit<PartyDeathEvent>}, {7, 19, &GameHarness::Unit<PartyNinthEvent>}}};
        std::vector<GameHarness::Object>& o = world.objects;
        for (int i = 1; i <= qvx::ids::object::SYSTEM; ++i) o.push_back({"filler" + std::to_string(i), "", {}});
        o[0].name = "actor";
        o[3] = {"enemy", "actor", {}};
        o[4] = {"friendly", "actor", {}};
        o[5] = {"pet", "friendly", {{7, 19, &GameHarness::Unit<PartyNinthEvent>}}};
        o[qvx::ids::object::SYSTEM - 1].name = "SYSTEM";
        Start(world);
        if (HasFatalFailure()) return;
        ASSERT_EQ(ObjectIndex("obj_player"), qvx::ids::object::obj_player);
        ASSERT_EQ(ObjectIndex("friendly"), qvx::ids::object::friendly);
        Global(G::areaVisited) = CallBuiltin("ds_map_create");
        Global(G::actUnlocked) = CallBuiltin("ds_map_create");
        for (int p = 0; p < 4; ++p) Global(G::activeSkillSelectMap).SetAt(p, CallBuiltin("ds_map_create"));
        CallScript("multiPlayersIni");
        Global(G::sndQlen) = 3;
        Global(G::sndCq) = 0;
        for (int i = 0; i < 3; ++i) Global(G::soundqueue).SetAt(i, CallBuiltin("ds_list_create"));
        Global(G::gameover) = 0;
    }

    CObjectInstance* Hero(int p)
    {
        Global(G::playerisactive).SetAt(p, 1);
        Global(G::isalive).SetAt(p, 1);
        CObjectInstance* hero = Create("obj_player", 100, 100);
        Var(hero, I::ID) = p;
        Var(hero, I::papi) = Builtin(hero, qvx::B::id);
        Var(hero, I::hp) = 50;
        Var(hero, I::death) = 0;
        return hero;
    }
    CObjectInstance* Pet(CObjectInstance* owner)
    {
        CObjectInstance* pet = Create("pet", 90, 90);
        Var(pet, I::papi) = Builtin(owner, qvx::B::id);
        return pet;
    }
    double Num(CObjectInstance* inst, I::InstanceSlot slot) { return Var(inst, slot).AsReal().d; }
    double Deaths(int p) { return CallScript("statGet", {p, 5}).AsReal().d; }
    int Queued(double sound)
    {
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            const Value list = Global(G::soundqueue).At(i);
            const double size = CallBuiltin("ds_list_size", {list}).AsReal().d;
            for (int k = 0; k < size; k += 2)
                if (CallBuiltin("ds_list_find_value", {list, k}).AsReal().d == sound) ++n;
        }
        return n;
    }
};

TEST_F(PlayersPartyDeathTest, OneOfTwoPlayersDiesAndTheGameGoesOn)
{
    CObjectInstance* dying = Hero(0);
    CObjectInstance* other = Hero(1);
    CObjectInstance* pet = Pet(dying);
    CObjectInstance* otherPet = Pet(other);
    const double before = Deaths(0);
    CallScript("playerKill", {}, dying);
    EXPECT_EQ(Deaths(0), before + 1);
    EXPECT_EQ(Deaths(1), 0);
    EXPECT_EQ(Queued(qvx::ids::sound::snd_death), 1);
    EXPECT_EQ(Num(pet, I::step), 1);
    EXPECT_EQ(Num(dying, I::step), 1);   // the player is its own owner
    EXPECT_EQ(Num(otherPet, I::step), 0);
    EXPECT_EQ(Num(dying, I::spawntime), 300);
    EXPECT_EQ(Num(dying, I::hp), 0);
    EXPECT_EQ(Global(G::isalive).At(0).AsReal().d, 0);
    EXPECT_EQ(Global(G::gameover).AsReal().d, 0);
    EXPECT_EQ(Num(other, I::death), 0);

    // A second death of the same player in the same step does nothing.
    CallScript("playerKill", {}, dying);
    EXPECT_EQ(Deaths(0), before + 1);
    EXPECT_EQ(Queued(qvx::ids::sound::snd_death), 1);
    EXPECT_EQ(Num(pet, I::step), 1);
}

TEST_F(PlayersPartyDeathTest, TheLastDeathStartsTheGameOverOnce)
{
    CObjectInstance* alone = Hero(0);
    StartLog();
    CallScript("playerKill", {}, alone);
    EXPECT_EQ(Num(alone, I::spawntime), 9999);
    EXPECT_EQ(Num(alone, I::spawnforce), 0);
    EXPECT_EQ(Global(G::gameover).AsReal().d, 1);
    const std::vector<std::string>& calls = qvx::Seam_Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "killcountEnd()"), 1);
    const std::vector<std::string> log = LogMessages();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("the game is over") != std::string::npos; }),
              1);
}

TEST_F(PlayersPartyDeathTest, ASpawningPlayerKeepsTheGameGoing)
{
    CObjectInstance* spawning = Hero(0);
    CObjectInstance* last = Hero(1);
    Var(spawning, I::death) = 1;
    Var(spawning, I::spawning) = 1;
    Var(spawning, I::spawntime) = 40;
    CallScript("playerKill", {}, last);
    EXPECT_EQ(Global(G::gameover).AsReal().d, 0);
    EXPECT_EQ(Num(spawning, I::spawntime), 40);
    // Once it is dead and not spawning, the next death ends the game, and
    // every player's respawn time is 9999.
    Var(spawning, I::spawning) = 0;
    Var(last, I::death) = 0;
    CallScript("playerKill", {}, last);
    EXPECT_EQ(Global(G::gameover).AsReal().d, 1);
    EXPECT_EQ(Num(spawning, I::spawntime), 9999);
    EXPECT_EQ(Num(last, I::spawntime), 9999);
}
