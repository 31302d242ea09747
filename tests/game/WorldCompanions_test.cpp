// Companions: summoning with limits and trimming, the set-up every new
// companion gets, their numbers derived from the owner, and the two queries.
#include <algorithm>

#include "game/WorldMonstersFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;

class WorldCompanionsTest : public WorldMonstersTest {
protected:
    void SetUp() override
    {
        WorldMonstersTest::SetUp();
        if (IsSkipped()) return;
        StartLog();
        // The owner: player 0, "Ana", with a stat map of her own.
        Var(caller, I::ID) = 0;
        Var(caller, I::maxhp) = 600;
        Var(caller, I::foe) = obj::enemy;
        Var(caller, I::friend_) = obj::friendly;
        Global(G::playername).SetAt(0, Value("Ana"));
        stats = CallBuiltin("ds_map_create");
        Global(G::playerstats).SetAt(0, stats);
    }

    Value Summon(int kind, double wanted, double limit) { return CallScript("companionSummon", {kind, wanted, limit}); }
    // A companion of the owner made by hand.
    CObjectInstance* Owned(const char* object, double papi)
    {
        CObjectInstance* c = Monster(object);
        Var(c, I::papi) = papi;
        return c;
    }
    std::vector<std::string> Lines(const std::string& part)
    {
        std::vector<std::string> out;
        for (const std::string& line : LogMessages())
            if (line.find(part) != std::string::npos) out.push_back(line);
        return out;
    }
    void SetStat(int stat, double value) { CallBuiltin("ds_map_set", {stats, stat, value}); }

    Value stats;
};

TEST_F(WorldCompanionsTest, UnlimitedClotsComeEveryTimeUpToTenACall)
{
    for (int i = 1; i <= 3; ++i) {
        CObjectInstance* clot = Find(Summon(obj::obj_pet_clot, 1, 99));
        ASSERT_NE(clot, nullptr) << i;
        EXPECT_EQ(Num(clot, I::papi), Id(caller));
        EXPECT_EQ(Count(obj::obj_pet_clot), i);
    }
    EXPECT_EQ(Summon(obj::obj_pet_clot, 20, 99).AsReal().d, -4);
    EXPECT_EQ(Count(obj::obj_pet_clot), 13);
}

TEST_F(WorldCompanionsTest, ASurplusIsTrimmedAndNothingIsMade)
{
    Owned("obj_pet_treant", Id(caller));
    Owned("obj_pet_treant", Id(caller));
    Owned("obj_pet_treant", Id(caller) + 1);   // another owner's
    EXPECT_EQ(Summon(obj::obj_pet_treant, 1, 1).AsReal().d, -4);
    EXPECT_EQ(Lines("gonna summon").size(), 1u);
    EXPECT_NE(Lines("gonna summon -1 of them bad boys").size(), 0u);
    EXPECT_EQ(Lines("unsommoning!").size(), 1u);
    EXPECT_EQ(Count(obj::obj_pet_treant), 3);   // no companion was added
}

TEST_F(WorldCompanionsTest, AFullKindChangesNothingAndAnUnlistedKindMakesNothing)
{
    Owned("obj_infernaldemon", Id(caller));
    EXPECT_EQ(Summon(obj::obj_infernaldemon, 1, 1).AsReal().d, -4);
    EXPECT_TRUE(Lines("gonna summon").empty());
    EXPECT_EQ(Count(obj::obj_infernaldemon), 1);
    EXPECT_EQ(Summon(obj::obj_pet_ghost, 1, 5).AsReal().d, -4);
    EXPECT_EQ(Count(obj::obj_pet_ghost), 0);
}

TEST_F(WorldCompanionsTest, SeveralWantedGiveNooneAndOneGivesTheNewCompanion)
{
    Owned("obj_pet_hyena", Id(caller));
    EXPECT_EQ(Summon(obj::obj_pet_hyena, 3, 5).AsReal().d, -4);
    EXPECT_EQ(Count(obj::obj_pet_hyena), 4);
    CObjectInstance* hyena = Find(Summon(obj::obj_pet_hyena, 1, 5));
    ASSERT_NE(hyena, nullptr);
    EXPECT_EQ(Count(obj::obj_pet_hyena), 5);
    EXPECT_EQ(Var(hyena, I::name).Get().Text(), std::string("Rabid Hyena"));
}

TEST_F(WorldCompanionsTest, EveryNewCompanionGetsItsOwnerLinksNameTagAndSpawnEffect)
{
    CObjectInstance* goblin = Find(Summon(obj::obj_pet_goblin, 1, 1));
    CObjectInstance* zombie = Find(Summon(obj::obj_pet_zombie, 1, 1));
    ASSERT_NE(goblin, nullptr);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(Var(goblin, I::txt).Get().Text(), std::string("Ana's unwanted companion"));
    EXPECT_EQ(Var(zombie, I::txt).Get().Text(), std::string("Ana's companion"));
    const struct {
        I::InstanceSlot slot;
        double value;
    } common[] = {{I::reactiontime, -5}, {I::reaction, -1}, {I::LOS, 216},         {I::returndist, 540},
                  {I::tar, obj::enemy},  {I::follower, 1},  {I::foe, obj::enemy}, {I::friend_, obj::friendly}};
    for (const auto& c : common) EXPECT_EQ(Num(zombie, c.slot), c.value);
    EXPECT_EQ(Num(zombie, I::mod_color), 3323308);
    ASSERT_EQ(Count(obj::spell_effect_spawn_nature), 2);
    for (int i = 0; i < 2; ++i) {
        CObjectInstance* effect = Find(CallBuiltin("instance_find", {obj::spell_effect_spawn_nature, i}));
        CObjectInstance* of = Find(Var(effect, I::papi).Get());
        ASSERT_TRUE(of == goblin || of == zombie);
        EXPECT_EQ(Builtin(effect, qvx::B::image_blend).AsReal().d, Num(of, I::mod_color));
    }
    EXPECT_EQ(Lines("summoned new pets, udpateing stats..").size(), 2u);
    // Full health from the stat update: half the owner's health.
    EXPECT_EQ(Num(goblin, I::maxhp), 300);
    EXPECT_EQ(Num(goblin, I::hp), 300);
}

TEST_F(WorldCompanionsTest, LightsUseTheirRowsColourAndTheAreaLight)
{
    Global(G::lighting_src_col) = 1234;
    Summon(obj::obj_pet_wolf_pack, 1, 3);
    Summon(obj::obj_pet_plaguebearer, 1, 3);
    Summon(obj::obj_pet_cerberus, 1, 3);
    // The summon whirls are spells: their parent's dark light is left out.
    std::vector<std::string> lights = Calls("lightIni");
    std::erase(lights, std::string("lightIni(0, 128, 16777215, 1, 0)"));
    EXPECT_EQ(lights, (std::vector<std::string>{"lightIni(1, 48, 1234, 1, 0, 0, 0)",
                                                "lightIni(1, 32, 3323308, 1, 3, 0, 0)"}));
}

TEST_F(WorldCompanionsTest, TheStatUpdateDerivesEverythingFromTheOwner)
{
    SetStat(25, 7);
    SetStat(59, 1.5);
    SetStat(50, -20);
    SetStat(39, 0.3);
    SetStat(109, 0.1);
    SetStat(67, -2);
    SetStat(56, 1);
    SetStat(55, 0.5);
    CObjectInstance* dog = Owned("obj_pet_cerberus", Id(caller));
    Var(dog, I::maxhp) = 100;
    Var(dog, I::hp) = 50;
    CallScript("companionUpdateStats", {0}, dog);
    // Half the owner's health, raised by companion health; the same fraction.
    EXPECT_EQ(Num(dog, I::maxhp), 450);
    EXPECT_EQ(Num(dog, I::hp), 225);
    EXPECT_EQ(Num(dog, I::critrate), 7);
    const Value map = Var(dog, I::statmap).Get();
    EXPECT_EQ(MapValue(map, 59).AsReal().d, 1.5);
    EXPECT_EQ(MapValue(map, 50).AsReal().d, 0);
    EXPECT_DOUBLE_EQ(MapValue(map, 39).AsReal().d, 0.3);
    EXPECT_DOUBLE_EQ(MapValue(map, 108).AsReal().d, 0.1);
    EXPECT_EQ(MapValue(map, 67).AsReal().d, -2);
    CallScript("companionUpdateStats", {1}, dog);
    EXPECT_EQ(Num(dog, I::hp), 450);
    // No maximum health: a whole fraction, not a division by zero.
    Var(dog, I::maxhp) = 0;
    Var(dog, I::hp) = 0;
    CallScript("companionUpdateStats", {0}, dog);
    EXPECT_EQ(Num(dog, I::hp), 450);
}

TEST_F(WorldCompanionsTest, UntouchedKindsKeepTheirNumbersAndTheStormMenderIgnoresCompanionDamage)
{
    SetStat(56, 1);
    CObjectInstance* ghost = Owned("obj_pet_ghost", Id(caller));
    Var(ghost, I::dmg) = 7;
    Var(ghost, I::maxhp) = 70;
    Var(ghost, I::hp) = 35;
    for (double full : {0.0, 1.0}) {
        CallScript("companionUpdateStats", {full}, ghost);
        EXPECT_EQ(Num(ghost, I::dmg), 7);
        EXPECT_EQ(Num(ghost, I::maxhp), 70);
        EXPECT_EQ(Num(ghost, I::hp), 35);
    }
    // The owner's output for the companion's skill: damage 100 times the
    // skill's factor at level 20 (Sparkie 40%, Storm Mender 23%).
    Var(caller, I::dmg) = 100;
    Global(G::playertalents).SetAt(0, CallBuiltin("ds_map_create"));
    Global(G::playerbonustalents).SetAt(0, CallBuiltin("ds_map_create"));
    CallBuiltin("ds_map_set", {Global(G::playertalents).At(0), 564, 20});
    CallBuiltin("ds_map_set", {Global(G::playertalents).At(0), 565, 20});
    CObjectInstance* mender = Owned("obj_pet_storm_mender", Id(caller));
    CObjectInstance* sparkie = Owned("obj_pet_sparkie", Id(caller));
    CallScript("companionUpdateStats", {1}, mender);
    CallScript("companionUpdateStats", {1}, sparkie);
    EXPECT_EQ(Num(mender, I::dmg), 23);
    EXPECT_EQ(Num(sparkie, I::dmg), 80);
}

TEST_F(WorldCompanionsTest, TheQueries)
{
    EXPECT_EQ(Script("companionIsUnlimited", {88.7}, caller), 1);
    EXPECT_EQ(Script("companionIsUnlimited", {53}, caller), 1);
    EXPECT_EQ(Script("companionIsUnlimited", {54}, caller), 0);
    EXPECT_EQ(Script("companionIsAlive", {0, 127}, caller), 0);   // no pixie yet
    CObjectInstance* other = Monster("obj_player");
    Var(other, I::ID) = 1;
    CObjectInstance* pixie = Owned("obj_pet_pixie", Id(other));
    EXPECT_EQ(Script("companionIsAlive", {0, 127}, caller), 0);
    Var(pixie, I::papi) = Id(caller);
    Var(pixie, I::death) = 1;
    EXPECT_EQ(Script("companionIsAlive", {0, 127}, caller), 0);
    Var(pixie, I::death) = 0;
    EXPECT_EQ(Script("companionIsAlive", {0, 127}, caller), 1);
}
